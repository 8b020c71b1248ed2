// The string grid's cell ranges: clears by rectangle with and without hidden columns, trimming,
// row colours that keep merges and controls whole, merging and splitting runs, MergeCols, IsCell,
// and the column order record.
#include "grid/foundation/mouse_actions.h"
#include "grid/model/cell_graphic.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/graphics/font.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/ext_string_grid_rows_support.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class ExtStringGridCells : public ::testing::Test {
protected:
    ExtStringGridCells()
    {
        g.SetColCount(5);
        g.SetRowCount(6);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        Fill();
    }
    void Fill() { Label(g); }
    // Every cell of every real column holds its "cr" pair.
    static void Label(TExtStringGrid& G)
    {
        for (Integer r = 0; r < G.RowCount(); ++r)
            for (Integer c = 0; c < G.TotalColCount(); ++c)
                G.SetGridCell(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
    }
    // The cells still holding text, as "cr" pairs.
    std::string Filled()
    {
        std::string s;
        for (Integer r = 0; r < g.RowCount(); ++r)
            for (Integer c = 0; c < g.TotalColCount(); ++c)
                if (!g.GetGridCell(c, r).empty()) s += std::to_string(c) + std::to_string(r) + " ";
        return s;
    }

    // Row R's texts of every real column, by a blank.
    std::string RowTexts(Integer R) { return RowTexts(R, g); }
    static std::string RowTexts(Integer R, TExtStringGrid& G)
    {
        std::string s;
        for (Integer c = 0; c < G.TotalColCount(); ++c) s += (c ? " " : "") + StringToUtf8(G.GetGridCell(c, R));
        return s;
    }
    static void LabelColumns(TExtStringGrid& G, Integer Cols)
    {
        G.SetColCount(Cols);
        Label(G);
    }
    void SelectAndClear(const TGridRect& Cells)
    {
        g.SetSelection(Cells);
        g.ClearSelection();
    }
    // Displayed columns selected one by one.
    void SelectColumnsAndClear(const std::vector<Integer>& Cols)
    {
        g.MouseActions()->SetDisjunctColSelect(true);
        for (const Integer c : Cols) g.SetColSelect(c, true);
        g.ClearSelection();
        g.ClearColSelect();
        g.MouseActions()->SetDisjunctColSelect(false);
    }

    THarness h;
    TRowsGrid g{nullptr};
};

TEST_F(ExtStringGridCells, ClearsByRectangleReachTheRealColumns)
{
    struct Case {
        const char* Name;
        bool SaveHidden;
        std::function<void()> Clear;
        std::string Left;
    };
    const std::vector<Case> cases = {
        // Column 2 is hidden: displayed column 2 is real column 3.
        {"ClearRect displayed, mapped", true, [&] { g.ClearRect(2, 1, 2, 2); },
         "00 10 20 30 40 01 11 21 41 02 12 22 42 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearRect unmapped", false, [&] { g.ClearRect(2, 1, 2, 2); },
         "00 10 20 30 40 01 11 31 41 02 12 32 42 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearRows reaches the hidden column", true, [&] { g.ClearRows(2, 1); },
         "00 10 20 30 40 01 11 21 31 41 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearNormalRows", true, [&] { g.ClearNormalRows(2, 1); },
         "00 10 20 30 40 01 11 21 31 41 02 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearNormalCells keeps fixed and footer cells", true, [&] { g.ClearNormalCells(); },
         "00 10 20 30 40 01 02 03 04 05 15 25 35 45 "},
        {"Clear", true, [&] { g.Clear(); }, ""},
        {"ClearCols", false, [&] { g.ClearCols(1, 2); }, "00 30 40 01 31 41 02 32 42 03 33 43 04 34 44 05 35 45 "},
        // The selection names displayed columns, whatever SaveHiddenCells says: the hidden
        // column between them keeps its cells.
        {"ClearSelection unmapped", false,
         [&] {
             SelectAndClear({1, 1, 2, 2});
         },
         "00 10 20 30 40 01 21 41 02 22 42 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearSelection mapped", true,
         [&] {
             SelectAndClear({1, 1, 2, 2});
         },
         "00 10 20 30 40 01 21 41 02 22 42 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 "},
        {"ClearSelection of disjunct columns", false,
         [&] {
             SelectColumnsAndClear({1, 3});
         },
         "00 20 30 01 21 31 02 22 32 03 23 33 04 24 34 05 25 35 "},
        {"ClearSelection of disjunct columns, mapped", true, [&] { SelectColumnsAndClear({2}); },
         "00 10 20 40 01 11 21 41 02 12 22 42 03 13 23 43 04 14 24 44 05 15 25 45 "},
    };
    g.HideColumnForTest(2);
    g.SetFixedFooters(1);
    for (const Case& c : cases) {
        Fill();
        g.SaveHiddenCells = c.SaveHidden;
        c.Clear();
        EXPECT_EQ(Filled(), c.Left) << c.Name;
    }
}

TEST_F(ExtStringGridCells, ClearingFreesPropertiesUnlessOnlyTextIsCleared)
{
    g.SetColors(2, 2, clRed);
    g.ClearTextOnly = true;
    g.ClearRect(1, 1, 3, 3);
    EXPECT_EQ(g.GetGridCell(2, 2), u"");
    EXPECT_EQ(g.GetColors(2, 2), clRed);
    g.ClearTextOnly = false;
    g.ClearRect(1, 1, 3, 3);
    EXPECT_EQ(g.GetGridObject(2, 2), nullptr);
    EXPECT_TRUE(g.FHasCellProps) << "only a clear of the whole grid resets the flag";
    g.ClearRect(0, 0, 4, 5);
    EXPECT_FALSE(g.FHasCellProps);
}

// Clearing the texts of the whole grid keeps every cell's properties, so they must still be found:
// the old code reset the grid's has-properties flag all the same, and merges, colours and fonts
// went out of sight (IsMergedCell false, the colour the default) while still stored.
TEST_F(ExtStringGridCells, ClearingTheWholeGridsTextsKeepsItsPropertiesInSight)
{
    for (const bool hiddenCells : {false, true}) {
        SCOPED_TRACE(hiddenCells ? "SaveHiddenCells" : "displayed cells");
        g.SaveHiddenCells = hiddenCells;
        g.SetColors(2, 2, clRed);
        g.MergeCells(1, 3, 2, 2);
        g.ClearTextOnly = true;
        g.Clear();
        EXPECT_EQ(g.GetGridCell(2, 2), u"");
        EXPECT_EQ(g.GetColors(2, 2), clRed);
        EXPECT_TRUE(g.IsMergedCell(1, 3));
        g.ClearRect(0, 0, g.ColCount() - 1, g.RowCount() - 1);
        EXPECT_EQ(g.GetColors(2, 2), clRed);
        EXPECT_TRUE(g.IsMergedCell(2, 4));
        g.ClearTextOnly = false;
        g.Clear();
        EXPECT_FALSE(g.IsMergedCell(1, 3));
    }
}

TEST_F(ExtStringGridCells, ClearAllEmptiesHiddenRowsToo)
{
    g.HideRowForTest(3);
    g.Clear();
    EXPECT_EQ(g.FHiddenRows.Items(0).Items.Strings(1), u"13");
    g.ClearAll();
    EXPECT_EQ(g.FHiddenRows.Items(0).Items.Strings(1), u"");
    EXPECT_EQ(Filled(), "");
}

// A merge over columns 2-3, rows 2-3 ("22" its text). A piece its merge no longer reaches (the
// base row hidden) is its own base: read and written there, never through the row above. A
// merge whose columns are all hidden, or whose base row comes back, is whole.
TEST_F(ExtStringGridCells, APieceItsMergeNoLongerReachesIsItsOwnBase)
{
    struct Case {
        const char* What;
        std::function<void()> Change;
        TPoint Piece, Base;  // the piece (real column, displayed row) and its base after the change
        String Text;         // GetCellEx of the piece
    };
    const Case cases[] = {
        {"the merge whole", [] {}, {3, 3}, {2, 2}, u"22"},
        {"the base row hidden", [this] { g.HideRow(2); }, {3, 2}, {3, 2}, u"33"},
        {"the base row hidden and shown again", [this] { g.HideRow(2); g.UnHideRowsAll(); }, {3, 3}, {2, 2}, u"22"},
        {"its columns and those after hidden", [this] { g.HideColumns(2, 4); }, {3, 3}, {2, 2}, u"22"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        g.SplitAllCells();
        Fill();
        g.MergeCells(2, 2, 2, 2);
        k.Change();
        EXPECT_EQ(g.BaseCell(k.Piece.X, k.Piece.Y), k.Base);
        EXPECT_EQ(g.GetCellEx(k.Piece.X, k.Piece.Y), k.Text);
        g.SetCellEx(k.Piece.X, k.Piece.Y, u"new");
        EXPECT_EQ(g.GetGridCell(k.Base.X, k.Base.Y), u"new");
        EXPECT_EQ(g.GetGridCell(3, 1), u"31") << "the row above keeps its text";
        EXPECT_EQ(g.GetGridCell(2, 1), u"21");
    }
}

// Two merges stacked: columns 2-3 of row 1, and columns 2-3 of rows 2-3. Once the lower one's
// base row went, its pieces name a cell of the upper merge as their base by their offsets: each
// is a cell of its own, with no span, no extent and no part in any merge, until the merge is
// whole again. A merge whose base column is hidden keeps its cells, so it stays whole.
TEST_F(ExtStringGridCells, APieceItsMergeNoLongerReachesHasNoMergedExtent)
{
    struct Case {
        const char* What;
        std::function<void()> Change;
        TPoint Piece;  // real column, displayed row
        TPoint Span, Ext;
        TRect Full;
        bool XMerged, YMerged;
        TRect AboveFull = {2, 1, 3, 1};  // the merge above, by its base cell's place
    };
    const Case cases[] = {
        {"the merge whole", [] {}, {3, 3}, {1, 1}, {0, 0}, {2, 2, 3, 3}, true, true},
        {"its first piece on the second row", [] {}, {2, 3}, {1, 1}, {1, 0}, {2, 2, 3, 3}, true, true},
        {"the base row hidden", [this] { g.HideRow(2); }, {3, 2}, {0, 0}, {0, 0}, {3, 2, 3, 2}, false, false},
        {"the base row hidden, the piece under the base", [this] { g.HideRow(2); }, {2, 2}, {0, 0}, {0, 0},
         {2, 2, 2, 2}, false, false},
        {"the base row removed", [this] { g.RemoveRows(2, 1); }, {3, 2}, {0, 0}, {0, 0}, {3, 2, 3, 2}, false,
         false},
        {"the base row hidden and shown again", [this] { g.HideRow(2); g.UnHideRowsAll(); }, {3, 3}, {1, 1},
         {0, 0}, {2, 2, 3, 3}, true, true},
        {"the base column hidden", [this] { g.HideColumn(2); }, {3, 3}, {1, 1}, {0, 0}, {2, 2, 3, 3}, true, true},
        // Both merges lose their base column: their pieces come to column 2.
        {"the base column removed", [this] { g.RemoveCols(2, 1); }, {2, 3}, {0, 0}, {0, 0}, {2, 3, 2, 3}, false,
         false, {2, 1, 2, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.UnHideRowsAll();
        g.UnHideColumnsAll();
        g.SplitAllCells();
        g.SetColCount(5);
        g.SetRowCount(6);
        Fill();
        g.MergeCells(2, 1, 2, 1);
        g.MergeCells(2, 2, 2, 2);
        k.Change();
        EXPECT_EQ(g.CellSpan(k.Piece.X, k.Piece.Y), k.Span);
        EXPECT_EQ(g.CellExt(k.Piece.X, k.Piece.Y), k.Ext);
        EXPECT_EQ(g.FullCell(k.Piece.X, k.Piece.Y), k.Full);
        EXPECT_EQ(g.IsXMergedCell(k.Piece.X, k.Piece.Y), k.XMerged);
        EXPECT_EQ(g.IsYMergedCell(k.Piece.X, k.Piece.Y), k.YMerged);
        EXPECT_EQ(g.FullCell(2, 1), k.AboveFull) << "the merge above";
    }
}

// A merge of columns 2-3 and rows 2-4 whose lower rows went (hidden or removed): it covers the
// rows below its base only as far as they still hold its pieces, never the row that moved up into
// its place, and is whole again once its rows are back. A hidden middle row is passed over: the
// merge covers its base row and its last one, shown below it.
TEST_F(ExtStringGridCells, AMergeWhoseLowerRowsWentCoversOnlyTheRowsStillItsOwn)
{
    const struct {
        const char* What;
        std::function<void()> Change;
        TRect Full;  // the merge, by its base cell
        TRect Below;  // the cell of column 2 shown in row 4
    } cases[] = {
        {"the merge whole", [] {}, {2, 2, 3, 4}, {2, 2, 3, 4}},
        {"its last row hidden", [this] { g.HideRow(4); }, {2, 2, 3, 3}, {2, 4, 2, 4}},
        {"its middle row hidden", [this] { g.HideRow(3); }, {2, 2, 3, 3}, {2, 4, 2, 4}},
        {"its last row removed", [this] { g.RemoveRows(4, 1); }, {2, 2, 3, 3}, {2, 4, 2, 4}},
        {"its last row hidden and shown again",
         [this] {
             g.HideRow(4);
             g.UnHideRowsAll();
         },
         {2, 2, 3, 4},
         {2, 2, 3, 4}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        g.UnHideRowsAll();
        g.SplitAllCells();
        g.SetRowCount(6);
        Fill();
        g.MergeCells(2, 2, 2, 3);
        k.Change();
        EXPECT_EQ(g.FullCell(2, 2), k.Full);
        EXPECT_EQ(g.CellSpan(3, 2), (TPoint{1, k.Full.Bottom - 2}));
        EXPECT_EQ(g.IsYMergedCell(2, 2), k.Full.Bottom > 2);
        EXPECT_EQ(g.FullCell(2, 4), k.Below);
        EXPECT_EQ(g.CellRect(2, 2).Bottom, g.CellRect(4, k.Full.Bottom).Bottom) << "painted over its own rows";
        EXPECT_EQ(g.GetCellEx(2, 4), k.Below.Top == 2 ? u"22" : u"25") << "the merge's text, or the row's own";
    }
}

// The same two merges, the lower one's base row hidden: a split of one of its pieces lets that
// piece alone go, by whichever way the split comes; the merge above, which the piece's offset
// names, stays whole.
TEST_F(ExtStringGridCells, SplittingAPieceItsMergeNoLongerReachesLeavesTheMergeItNames)
{
    const struct {
        const char* What;
        std::function<void()> Split;
    } splits[] = {
        {"SplitCells", [this] { g.SplitCells(3, 2); }},
        {"SplitRowCells", [this] { g.SplitRowCells(2); }},
        {"SplitColumnCells", [this] { g.SplitColumnCells(3); }},
    };
    for (const auto& k : splits) {
        SCOPED_TRACE(k.What);
        g.UnHideRowsAll();
        g.SplitAllCells();
        g.MergeCells(2, 1, 2, 1);
        g.MergeCells(2, 2, 2, 2);
        g.HideRow(2);
        const Integer merges = g.MergeCount();
        k.Split();
        EXPECT_FALSE(g.IsMergedNonBaseCell(3, 2));
        EXPECT_EQ(g.FullCell(2, 1), (TRect{2, 1, 3, 1}));
        EXPECT_TRUE(g.IsMergedCell(2, 1));
        EXPECT_TRUE(g.IsMergedNonBaseCell(3, 1));
        EXPECT_EQ(g.MergeCount(), merges) << "no merge ended";
    }
}

TEST_F(ExtStringGridCells, TrimmingKeepsBlanksBetweenWords)
{
    g.SetCellEx(2, 3, u"  a b  ");
    g.SetCellEx(3, 3, u"\t x\r\n");
    g.SetCellEx(2, 4, u"  untouched ");
    g.TrimRow(3);
    EXPECT_EQ(g.GetCellEx(2, 3), u"a b");
    EXPECT_EQ(g.GetCellEx(3, 3), u"x");
    EXPECT_EQ(g.GetCellEx(2, 4), u"  untouched ");
    g.TrimColumn(2);
    EXPECT_EQ(g.GetCellEx(2, 4), u"untouched");
}

// With a column hidden the row and the grid are trimmed to their last column, shown or hidden:
// the displayed count of real columns left the last one's blanks.
TEST_F(ExtStringGridCells, TrimmingReachesTheLastColumnPastAHiddenOne)
{
    g.HideColumn(1);
    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "SaveHiddenCells" : "real columns");
        g.SaveHiddenCells = mapped;
        g.SetCellEx(4, 2, u" row ");
        g.TrimRow(2);
        EXPECT_EQ(g.GetCellEx(4, 2), u"row");
        g.SetCellEx(4, 3, u" all ");
        g.TrimAll();
        EXPECT_EQ(g.GetCellEx(4, 3), u"all");
    }
}

TEST_F(ExtStringGridCells, RowColoursSetToNoneKeepMergesAndControlsWhole)
{
    g.SetColors(1, 2, clRed);
    g.SetAlignments(1, 2, taRightJustify);
    g.MergeCells(2, 2, 2, 1);
    g.SetColors(2, 2, clBlue);
    TButton button(nullptr);
    g.GetCellProperties(4, 2)->Control = &button;
    g.SetRowColor(2, clNone);
    EXPECT_EQ(g.GetColors(1, 2), clNone);
    EXPECT_EQ(g.GetGridObject(1, 2)->Alignment, taRightJustify) << "a cell without a graphic keeps its looks";
    EXPECT_TRUE(g.IsMergedCell(3, 2));

    g.SetRowColorTo(2, clYellow);
    g.SetRowColorTo(2, clNone);
    EXPECT_EQ(g.GetGridObject(1, 2), nullptr) << "a plain cell loses its whole object";
    ASSERT_NE(g.GetGridObject(2, 2), nullptr);
    EXPECT_EQ(g.GetGridObject(2, 2)->BrushColorTo(), clNone);
    EXPECT_EQ(g.CellSpan(2, 2).X, 1) << "the merge keeps its base";
    ASSERT_NE(g.GetGridObject(4, 2), nullptr);
    EXPECT_EQ(g.GetGridObject(4, 2)->Control, &button);

    g.SetRowFontColor(3, clGreen);
    EXPECT_EQ(g.GetGridObject(2, 3)->FontColor, clGreen);
    g.SetColors(2, 3, clNone);
    g.SetRowFontColor(3, clNone);
    EXPECT_EQ(g.GetGridObject(2, 3), nullptr) << "a cell without a colour loses its object";
    ASSERT_NE(g.GetGridObject(1, 3), nullptr) << "a cell with the grid's colour keeps it";
    EXPECT_EQ(g.GetGridObject(1, 3)->FontColor, clNone);
    EXPECT_EQ(g.GetGridObject(0, 3), nullptr) << "fixed columns are left alone";
}

TEST_F(ExtStringGridCells, ColorRectColoursEveryCell)
{
    g.ColorRect(1, 1, 2, 2, clRed);
    for (Integer r = 1; r <= 2; ++r)
        for (Integer c = 1; c <= 2; ++c) EXPECT_EQ(g.GetColors(c, r), clRed);
    EXPECT_EQ(g.GetColors(3, 2), clNone);
    EXPECT_EQ(g.GetGridObject(3, 2), nullptr) << "reading creates nothing";
}

TEST_F(ExtStringGridCells, MergingRunsOfEqualTexts)
{
    g.SetRowCount(7);
    const std::vector<const char16_t*> texts = {u"head", u"x", u"x", u"y", u"y", u"y", u"z"};
    for (Integer r = 0; r < 7; ++r) g.SetCellEx(2, r, texts[r]);
    g.MergeColumnCells(2, true);
    EXPECT_EQ(g.CellSpan(2, 1), (TPoint{0, 1}));
    EXPECT_EQ(g.CellSpan(2, 3), (TPoint{0, 2}));
    EXPECT_FALSE(g.IsMergedCell(2, 6)) << "a lone value";
    EXPECT_FALSE(g.IsMergedCell(2, 0));

    g.SplitColumnCells(2);
    EXPECT_FALSE(g.IsMergedCell(2, 1));
    EXPECT_FALSE(g.IsMergedCell(2, 4));
    for (Integer r = 0; r < 7; ++r) g.SetCellEx(3, r, texts[r]);
    g.MergeColumnCells(2, true);
    g.MergeColumnCells(3, false);
    EXPECT_EQ(g.CellSpan(3, 1), (TPoint{0, 1})) << "merged alike in the other column";
    EXPECT_FALSE(g.IsMergedCell(3, 6));
    g.SplitColumnCells(2);
    g.SplitColumnCells(3);
    g.SetCellEx(3, 3, u"other");
    g.MergeColumnCells(3, true);
    g.MergeColumnCells(2, false);
    EXPECT_EQ(g.CellSpan(2, 1), (TPoint{0, 1}));
    EXPECT_FALSE(g.IsMergedCell(2, 3)) << "row 3 is merged otherwise in column 3";

    g.SetRowCount(3);
    for (Integer c = 0; c < 5; ++c) g.SetCellEx(c, 2, c == 4 ? u"w" : u"v");
    g.MergeRowCells(2, true);
    EXPECT_EQ(g.CellSpan(1, 2), (TPoint{2, 0}));
    g.SplitRowCells(2);
    EXPECT_FALSE(g.IsMergedCell(2, 2));
    g.MergeCells(1, 1, 2, 2);
    g.SplitAllCells();
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 5; ++c) EXPECT_FALSE(g.IsMergedCell(c, r)) << c << "," << r;

    // With a column hidden, the merges of the last real columns come apart too.
    g.HideColumn(1);
    const std::vector<std::pair<const char*, std::function<void()>>> splits = {
        {"SplitAllCells", [&] { g.SplitAllCells(); }}, {"SplitAllColumnCells", [&] { g.SplitAllColumnCells(); }}};
    for (const auto& [name, split] : splits) {
        g.MergeCells(4, 1, 1, 2);
        split();
        EXPECT_FALSE(g.IsMergedCell(4, 1)) << name;
        EXPECT_FALSE(g.IsMergedCell(4, 2)) << name;
    }
}

// A merge covers real columns side by side, so a run of equal texts never joins across a hidden
// column (its cell would lie inside the merge, out of sight) and reaches the last shown column
// past it; splitting the row reaches a merge that stands past the displayed count.
TEST_F(ExtStringGridCells, RowMergesStopAtHiddenColumns)
{
    struct Case {
        const char* What;
        std::vector<Integer> Hidden;
        std::vector<const char16_t*> Texts;  // real columns 1 .. 4 of row 2
        std::vector<Integer> MergedFrom;  // the real columns a merge starts at
        std::vector<Integer> Spans;  // and how far each reaches
    };
    const Case cases[] = {
        {"equal texts around a hidden column", {2}, {u"v", u"v", u"v", u"w"}, {}, {}},
        {"a run after the hidden column", {2}, {u"v", u"h", u"u", u"u"}, {3}, {1}},
        {"runs on both sides", {3}, {u"v", u"v", u"h", u"v"}, {1}, {1}},
        {"no column hidden", {}, {u"v", u"v", u"v", u"w"}, {1}, {2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.SplitAllCells();
        g.UnHideColumnsAll();
        for (Integer c = 1; c <= 4; ++c) g.SetGridCell(c, 2, k.Texts[std::size_t(c - 1)]);
        for (const Integer c : k.Hidden) g.HideColumn(c);
        g.MergeRowCells(2, true);
        for (Integer c = 1; c <= 4; ++c) {
            const auto at = std::find(k.MergedFrom.begin(), k.MergedFrom.end(), c);
            const Integer span = at == k.MergedFrom.end() ? -1 : k.Spans[std::size_t(at - k.MergedFrom.begin())];
            if (span >= 0) EXPECT_EQ(g.CellSpan(c, 2), (TPoint{span, 0})) << c;
        }
        for (const Integer c : k.Hidden) EXPECT_FALSE(g.IsMergedCell(c, 2)) << "hidden " << c;
        if (k.MergedFrom.empty())
            for (Integer c = 1; c <= 4; ++c) EXPECT_FALSE(g.IsMergedCell(c, 2)) << c;
        g.UnHideColumnsAll();
    }
    // Two columns hidden: the merge of the last two stands past the three displayed columns.
    g.SplitAllCells();
    g.HideColumn(1);
    g.HideColumn(2);
    ASSERT_EQ(g.ColCount(), 3);
    g.MergeCells(3, 2, 2, 1);
    g.SplitRowCells(2);
    EXPECT_FALSE(g.IsMergedCell(3, 2));
    EXPECT_FALSE(g.IsMergedCell(4, 2));
}

// The fixed right columns are the last stored ones: a run of equal texts reaches the shown column
// before a hidden one, and stops before a fixed right column still shown; splitting the row reaches
// a merge of that column.
TEST_F(ExtStringGridCells, RowMergesReachTheShownColumnBeforeAHiddenFixedRightOne)
{
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;
        Integer Span;  // of the merge from real column 1, -1 for none
    };
    const Case cases[] = {
        {"the fixed right column hidden", 1, {4}, 2},
        {"two, the last hidden: up to the shown one", 2, {4}, 1},
        {"two, the first hidden: up to the shown one", 2, {3}, 1},
        {"nothing hidden", 1, {}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        g.SplitAllCells();
        g.UnHideColumnsAll();
        for (Integer c = 1; c <= 4; ++c) g.SetGridCell(c, 2, u"v");
        ArrangeFixedRight(g, k.FixedRight, k.Hidden);
        g.MergeRowCells(2, true);
        EXPECT_EQ(g.CellSpan(1, 2), (TPoint{k.Span, 0}));
        g.UnHideColumnsAll();
    }
    g.SplitAllCells();
    g.SetFixedRightCols(1);
    g.HideColumn(4);
    g.MergeCells(2, 2, 2, 1);
    g.MergeCells(3, 3, 1, 2);
    g.SplitRowCells(2);
    g.SplitRowCells(3);
    EXPECT_FALSE(g.IsMergedCell(2, 2));
    EXPECT_FALSE(g.IsMergedCell(3, 3)) << "the merge of the last shown column";
}

// A merge laid over another leaves cells whose base no longer reaches them, or reaches them
// from a cell the later merge took. Splitting the row ends all the same, with no merge left on
// the row, another row's merge kept, and the row free to be merged anew; splitting a column
// leaves none of those cells merged either.
TEST_F(ExtStringGridCells, SplitRowCellsEndsOverMergesLaidOverOneAnother)
{
    struct Merge {
        Integer From, Span;
    };
    struct Case {
        const char* What;
        std::vector<Merge> Merges;  // in row 2, in the order made
    };
    const Case cases[] = {
        {"overlap at the end", {{1, 3}, {2, 3}}},
        {"overlap at the start", {{2, 3}, {1, 3}}},
        {"one inside another", {{1, 4}, {2, 2}}},
        {"one around another", {{2, 2}, {1, 4}}},
        {"the same cell twice, shorter", {{1, 3}, {1, 2}}},
        {"the same cell twice, alike", {{1, 3}, {1, 3}}},
        {"three in a chain", {{1, 2}, {2, 2}, {3, 2}}},
        {"apart, then one over both", {{1, 2}, {4, 2}, {2, 3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TRowsGrid grid{nullptr};
        grid.SetColCount(7);
        grid.SetRowCount(4);
        for (const Merge& m : k.Merges) grid.MergeCells(m.From, 2, m.Span, 1);
        grid.MergeCells(1, 1, 3, 1);
        grid.SplitRowCells(2);
        for (Integer c = 0; c < grid.TotalColCount(); ++c) {
            EXPECT_FALSE(grid.IsMergedCell(c, 2)) << c;
            EXPECT_EQ(grid.CellSpan(c, 2), (TPoint{0, 0})) << c;
        }
        EXPECT_EQ(grid.CellSpan(1, 1), (TPoint{2, 0})) << "another row's merge";
        EXPECT_EQ(grid.CellSpan(3, 1), (TPoint{2, 0}));
        grid.MergeCells(2, 2, 3, 1);
        EXPECT_EQ(grid.CellSpan(4, 2), (TPoint{2, 0}));
        EXPECT_EQ(grid.BaseCell(4, 2), (TPoint{2, 2}));

        // The same merges stood upright in column 2, split by SplitColumnCells.
        TRowsGrid upright{nullptr};
        upright.SetColCount(4);
        upright.SetRowCount(7);
        for (const Merge& m : k.Merges) upright.MergeCells(2, m.From, 1, m.Span);
        upright.MergeCells(1, 1, 1, 3);
        upright.SplitColumnCells(2);
        for (Integer r = 0; r < upright.RowCount(); ++r) {
            EXPECT_FALSE(upright.IsMergedCell(2, r)) << r;
            EXPECT_EQ(upright.CellSpan(2, r), (TPoint{0, 0})) << r;
        }
        EXPECT_EQ(upright.CellSpan(1, 3), (TPoint{0, 2})) << "another column's merge";
    }
}

TEST_F(ExtStringGridCells, MergeColsJoinsAndRemovesTheSecondColumn)
{
    g.SetCellEx(1, 2, u"a");
    g.SetCellEx(3, 2, u"b");
    g.SetCellEx(1, 3, u"");
    g.SetCellEx(3, 3, u"");
    g.MergeCols(1, 3, u", ");
    EXPECT_EQ(g.GetCellEx(1, 2), u"a, b");
    EXPECT_EQ(g.GetCellEx(1, 3), u",");
    EXPECT_EQ(g.GetCellEx(1, 0), u"10") << "fixed rows are not joined";
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GetCellEx(3, 2), u"42");
}

// Columns 1 and 3 joined where merges reach over rows 2 and 3 of either: the text of a cell of the
// second column is joined once into the cell of the first that shows beside it, so a merge over
// both columns alike does not get the second column's text once for each of its rows, and a text
// of the second column beside a merge of the first is kept.
TEST_F(ExtStringGridCells, MergeColsJoinsTheTextOfAMergedCellOnce)
{
    struct Case {
        const char* Name;
        TRect First, Second;  // merges (base column and row, width, height); width 0 for none
        std::vector<std::u16string> Joined;  // column 1 of rows 1..5 as shown afterwards
    };
    const Case cases[] = {
        {"both merged alike", {1, 2, 1, 2}, {3, 2, 1, 2}, {u"11, 31", u"12, 32", u"12, 32", u"14, 34", u"15, 35"}},
        {"the first merged", {1, 2, 1, 2}, {}, {u"11, 31", u"12, 32, 33", u"12, 32, 33", u"14, 34", u"15, 35"}},
        {"the second merged", {}, {3, 2, 1, 2}, {u"11, 31", u"12, 32", u"13, 32", u"14, 34", u"15, 35"}},
        {"the first longer",
         {1, 2, 1, 3},
         {3, 2, 1, 2},
         {u"11, 31", u"12, 32, 34", u"12, 32, 34", u"12, 32, 34", u"15, 35"}},
        {"the second from the row above",
         {1, 2, 1, 2},
         {3, 1, 1, 3},
         {u"11, 31", u"12, 31", u"12, 31", u"14, 34", u"15, 35"}},
        {"the second a row lower",
         {1, 2, 1, 2},
         {3, 3, 1, 2},
         {u"11, 31", u"12, 32, 33", u"12, 32, 33", u"14, 33", u"15, 35"}},
    };
    for (const Case& k : cases) {
        g.SplitAllCells();
        Fill();
        for (const TRect& m : {k.First, k.Second})
            if (m.Right > 0) g.MergeCells(m.Left, m.Top, m.Right, m.Bottom);
        g.MergeCols(1, 3, u", ");
        for (Integer r = 1; r <= 5; ++r) EXPECT_EQ(g.GetCellEx(1, r), k.Joined[r - 1]) << k.Name << " row " << r;
        g.SetColCount(5);
    }
}

TEST_F(ExtStringGridCells, MergeColsOfAColumnWithItselfOrOneOutsideChangesNothing)
{
    for (const auto& [first, second] : std::vector<std::pair<Integer, Integer>>{{2, 2}, {1, 5}, {-1, 2}, {2, -1}}) {
        g.MergeCols(first, second, u",");
        EXPECT_EQ(g.ColCount(), 5) << first << " " << second;
        EXPECT_EQ(Filled(), "00 10 20 30 40 01 11 21 31 41 02 12 22 32 42 03 13 23 33 43 04 14 24 34 44 05 15 25 35 45 ")
            << first << " " << second;
        EXPECT_EQ(g.GetCellEx(1, 2), u"12") << first << " " << second;
        EXPECT_EQ(g.GetCellEx(2, 2), u"22") << first << " " << second;
    }
}

TEST_F(ExtStringGridCells, IsCellFindsWholeTextsRowByRow)
{
    g.SetCellEx(3, 1, u"needle");
    g.SetCellEx(1, 2, u"needle");
    g.SetCellEx(2, 1, u"a needle");
    Integer c = -7, r = -7;
    ASSERT_TRUE(g.IsCell(u"needle", c, r));
    EXPECT_EQ(c, 3);
    EXPECT_EQ(r, 1);
    c = r = -7;
    EXPECT_FALSE(g.IsCell(u"needl", c, r));
    EXPECT_EQ(c, -7);
    EXPECT_EQ(r, -7);
    // While a column is hidden, the columns after it are searched as well.
    g.HideColumn(2);
    g.SetCellEx(4, 5, u"last");
    ASSERT_TRUE(g.IsCell(u"last", c, r));
    EXPECT_EQ(c, 4);
    EXPECT_EQ(r, 5);
    g.UnHideColumnsAll();
    g.SetCellEx(2, 2, u"|\\x");
    EXPECT_TRUE(g.IsWideCell(2, 2));
    EXPECT_FALSE(g.IsWideCell(2, 1));
}

// A cell inside a merged cell shows the merge's text, not the text it held before the merge: it is
// not found by that text, and the merge's text is found once, at its base. A piece its merge no
// longer covers (its base row hidden) shows its own text again and is found by it.
TEST_F(ExtStringGridCells, IsCellFindsAMergedCellAtItsBaseOnly)
{
    struct Case {
        const char* Text;
        bool BaseRowHidden;
        bool Found;
        TPoint At;
    };
    const Case cases[] = {
        {"22", false, true, {2, 2}}, {"32", false, false, {}},   {"23", false, false, {}}, {"33", false, false, {}},
        {"34", false, true, {3, 4}}, {"23", true, true, {2, 2}}, {"22", true, false, {}},
    };
    for (const Case& k : cases) {
        g.SplitAllCells();
        g.UnHideRowsAll();
        Fill();
        g.MergeCells(2, 2, 2, 2);
        if (k.BaseRowHidden) g.HideRow(2);
        Integer c = -7, r = -7;
        EXPECT_EQ(g.IsCell(Utf8ToString(k.Text), c, r), k.Found) << k.Text << " " << k.BaseRowHidden;
        if (k.Found) EXPECT_EQ((TPoint{c, r}), k.At) << k.Text << " " << k.BaseRowHidden;
    }
}

TEST_F(ExtStringGridCells, ColumnOrderAnswersForEveryColumn)
{
    for (Integer col = 0; col < 5; ++col) {
        EXPECT_EQ(g.ColumnPosition(col), col);
        EXPECT_EQ(g.ColumnAtPosition(col), col);
    }
    EXPECT_EQ(g.ColumnAtPosition(9), 9) << "past the record";
    EXPECT_EQ(g.ColumnByHeader(u"30"), 3);
    EXPECT_EQ(g.ColumnByHeader(u"3"), -1);
    g.SetGridCell(2, 0, u"Name");
    EXPECT_EQ(g.ColumnByHeader(u"name"), -1) << "case-sensitive";
    g.HideColumnForTest(2);
    EXPECT_EQ(g.ColumnByHeader(u"Name"), 2) << "a hidden column is found";
    g.FGroupColumn = 1;
    EXPECT_EQ(g.ColumnPosition(3), 2);
    EXPECT_EQ(g.ColumnAtPosition(1), 2);
}

TEST_F(ExtStringGridCells, AMovedColumnIsFollowedByTheRecordAndResetPutsItBack)
{
    g.SetColCount(3);
    g.SetFixedCols(0);
    g.SetColumnOrder();
    g.HideRowForTest(2);
    g.TBaseGrid::MoveColumn(0, 2);
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.ColumnAtPosition(0), 1);
    EXPECT_EQ(g.GetGridCell(2, 1), u"01");
    EXPECT_EQ(g.FHiddenRows.Items(0).Items.Strings(2), u"02") << "the hidden row's cells move too";
    g.ResetColumnOrder();
    for (Integer c = 0; c < 3; ++c) {
        EXPECT_EQ(g.GetGridCell(c, 1), Utf8ToString(std::to_string(c) + "1"));
        EXPECT_EQ(g.ColumnAtPosition(c), c);
    }
    EXPECT_EQ(g.FHiddenRows.Items(0).Items.Strings(0), u"02");
}

// The record is kept by real position: made while a column is hidden it holds that column too,
// so that a move of the last column is recorded, the reset puts it back and the column-state text
// names every column (it named the shown ones only, and a grid refused to read it back).
TEST_F(ExtStringGridCells, ARecordMadeWhileAColumnIsHiddenCoversIt)
{
    g.SetFixedCols(0);
    g.HideColumn(1);
    g.MoveColumn(3, 0);
    ASSERT_EQ(RowTexts(1), "41 01 11 21 31");
    const String states = g.ColumnStatesToString();
    TRowsGrid other{nullptr};
    LabelColumns(other, 5);
    other.SetFixedCols(0);
    ASSERT_NO_THROW(other.StringToColumnStates(states)) << StringToUtf8(states);
    EXPECT_EQ(RowTexts(1, other), "41 01 11 21 31");
    EXPECT_TRUE(other.IsHiddenColumn(2)) << "the hidden column moved one place right";
    g.ResetColumnOrder();
    EXPECT_EQ(RowTexts(1), "01 11 21 31 41");
    EXPECT_EQ(g.NumHiddenColumns(), 0);
}

// Columns added, put in or taken out after the record was made come into it or leave it: the
// reset puts the recorded columns back in their order with a new column where it was put, and
// the column-state text stays one a grid reads back (the record named columns that were gone, or
// too few, and the text was refused).
TEST_F(ExtStringGridCells, TheRecordFollowsColumnsAddedAndRemoved)
{
    struct Case {
        const char* Name;
        std::function<void(TRowsGrid&)> Change;
        std::string Changed, Reset;
    };
    const std::vector<Case> cases = {
        {"count raised", [](TRowsGrid& G) { G.SetColCount(4); }, "11 21 01 ", "01 11 21 "},
        {"column put in", [](TRowsGrid& G) { G.InsertCols(1, 1); }, "11  21 01", "01  11 21"},
        {"column added", [](TRowsGrid& G) { G.AddColumn(); }, "11 21 01 ", "01 11 21 "},
        {"column removed", [](TRowsGrid& G) { G.RemoveCols(0, 1); }, "21 01", "01 21"},
        {"count lowered", [](TRowsGrid& G) { G.SetColCount(2); }, "11 21", "11 21"},
        {"columns joined", [](TRowsGrid& G) { G.MergeCols(2, 0, u""); }, "21 0111", "0111 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRowsGrid grid{nullptr};
        grid.SetFixedCols(0);
        LabelColumns(grid, 3);
        grid.SetColumnOrder();
        grid.MoveColumn(0, 2);
        c.Change(grid);
        ASSERT_EQ(RowTexts(1, grid), c.Changed);
        const String states = grid.ColumnStatesToString();
        TRowsGrid other{nullptr};
        other.SetFixedCols(0);
        EXPECT_NO_THROW(other.StringToColumnStates(states)) << StringToUtf8(states);
        grid.ResetColumnOrder();
        EXPECT_EQ(RowTexts(1, grid), c.Reset);
        for (Integer col = 0; col < grid.ColCount(); ++col) EXPECT_EQ(grid.ColumnAtPosition(col), col);
    }
}

TEST_F(ExtStringGridCells, TheCurrentCellIsReadAndWrittenAtTheBaseOfItsMerge)
{
    g.SetCellEx(2, 2, u"<b>base</b>");
    g.MergeCells(2, 2, 2, 2);
    g.GotoCell(3, 3);
    EXPECT_EQ(g.GetCurrentCell(), u"<b>base</b>");
    g.SetCurrentCell(u"new");
    EXPECT_EQ(g.GetGridCell(2, 2), u"new");
    EXPECT_EQ(g.GetCurrentCellText(), u"new");
    g.GotoCell(1, 1);
    g.SetCurrentCellEditText(u"edited");
    EXPECT_EQ(g.GetGridCell(1, 1), u"edited");
}

TEST_F(ExtStringGridCells, PropertyArraysReadDefaultsWithoutCreatingAndKeepWhatIsWritten)
{
    struct Case {
        const char* Name;
        std::function<bool()> ReadsDefault;
        std::function<void()> Write;
        std::function<bool()> ReadsWritten;
    };
    const std::vector<Case> cases = {
        {"Colors", [&] { return g.GetColors(2, 2) == clNone; }, [&] { g.SetColors(2, 2, clRed); },
         [&] { return g.GetColors(2, 2) == clRed; }},
        {"ColorsTo", [&] { return g.GetColorsTo(2, 2) == clNone; }, [&] { g.SetColorsTo(2, 2, clRed); },
         [&] { return g.GetColorsTo(2, 2) == clRed; }},
        {"FontColors", [&] { return g.GetFontColors(2, 2) == clNone; }, [&] { g.SetFontColors(2, 2, clBlue); },
         [&] { return g.GetFontColors(2, 2) == clBlue; }},
        {"Alignments", [&] { return g.GetAlignments(2, 2) == taLeftJustify; }, [&] { g.SetAlignments(2, 2, taCenter); },
         [&] { return g.GetAlignments(2, 2) == taCenter; }},
        {"Gradients", [&] { return g.GetGradients(2, 2) == GradientVertical; },
         [&] { g.SetGradients(2, 2, GradientHorizontal); }, [&] { return g.GetGradients(2, 2) == GradientHorizontal; }},
        {"ReadOnly", [&] { return !g.GetReadOnly(2, 2); }, [&] { g.SetReadOnly(2, 2, true); },
         [&] { return g.GetReadOnly(2, 2); }},
        {"FontStyles", [&] { return g.GetFontStyles(2, 2) == 0; }, [&] { g.SetFontStyles(2, 2, fsItalic); },
         [&] { return g.GetFontStyles(2, 2) == fsItalic; }},
        {"FontNames", [&] { return g.GetFontNames(2, 2).empty(); }, [&] { g.SetFontNames(2, 2, u"Courier"); },
         [&] { return g.GetFontNames(2, 2) == u"Courier"; }},
        {"FontSizes", [&] { return g.GetFontSizes(2, 2) == 0; }, [&] { g.SetFontSizes(2, 2, 14); },
         [&] { return g.GetFontSizes(2, 2) == 14; }},
    };
    for (const Case& c : cases) {
        g.SetCellProperties(2, 2, nullptr);
        EXPECT_TRUE(c.ReadsDefault()) << c.Name;
        EXPECT_EQ(g.GetGridObject(2, 2), nullptr) << c.Name << ": a read creates nothing";
        c.Write();
        EXPECT_TRUE(c.ReadsWritten()) << c.Name;
    }
    TFont font;
    font.SetName(u"Courier");
    font.SetSize(13);
    font.SetStyle(fsBold);
    font.SetColor(clMaroon);
    g.SetFonts(3, 3, &font);
    EXPECT_EQ(g.GetFontNames(3, 3), u"Courier");
    EXPECT_EQ(g.GetFontSizes(3, 3), 13);
    EXPECT_EQ(g.GetFontStyles(3, 3), fsBold);
    EXPECT_EQ(g.GetFontColors(3, 3), clMaroon);

    g.SetCellProperties(2, 2, nullptr);
    g.SetWordWrap(false);
    EXPECT_FALSE(g.GetWordWraps(2, 2));
    EXPECT_NE(g.GetGridObject(2, 2), nullptr) << "WordWraps reads through new properties";
    g.SetWordWraps(2, 2, true);
    EXPECT_TRUE(g.GetWordWraps(2, 2));
}

TEST_F(ExtStringGridCells, ACellControlIsListedOnceAndClearedOnce)
{
    TButton button(nullptr);
    TButton other(nullptr);
    g.SetCellControls(2, 3, &button);
    g.SetCellControls(2, 3, &other);
    EXPECT_EQ(g.CellControlCount(), 1) << "a second control replaces the first";
    EXPECT_EQ(g.GetCellControls(2, 3), &other);
    EXPECT_EQ(other.Parent(), &g);
    g.SetCellControls(2, 3, nullptr);
    g.SetCellControls(2, 3, nullptr);
    EXPECT_EQ(g.CellControlCount(), 0);
    EXPECT_EQ(g.GetCellControls(2, 3), nullptr);
    other.SetParent(nullptr);
    button.SetParent(nullptr);
}

// A control stands in its cell: columns put in or taken out before it take it along, and a
// column taken out takes its controls away, so that each can still be cleared from its cell.
TEST_F(ExtStringGridCells, CellControlsFollowColumnsPutInAndTakenOut)
{
    TButton right(nullptr), middle(nullptr), left(nullptr);
    g.SetCellControls(3, 2, &right);
    g.SetCellControls(2, 4, &middle);
    g.SetCellControls(1, 1, &left);

    g.InsertCols(2, 1);  // right to column 4, middle to 3, left stays
    EXPECT_EQ(g.GetCellControls(4, 2), &right);
    EXPECT_EQ(g.GetCellControls(3, 4), &middle);
    g.SetCellControls(3, 2, nullptr);  // the empty cell where right stood
    EXPECT_EQ(g.CellControlCount(), 3);
    g.SetCellControls(4, 2, nullptr);
    EXPECT_EQ(g.CellControlCount(), 2) << "cleared from the cell it moved to";

    g.SetCellControls(4, 2, &right);
    g.RemoveCols(3, 1);  // middle goes with its column, right moves back to column 3
    EXPECT_FALSE(middle.Visible());
    EXPECT_EQ(g.CellControlCount(), 2);
    EXPECT_EQ(g.GetCellControls(3, 2), &right);
    g.SetCellControls(3, 2, nullptr);
    g.SetCellControls(1, 1, nullptr);
    EXPECT_EQ(g.CellControlCount(), 0);
    for (TButton* b : {&right, &middle, &left}) b->SetParent(nullptr);
}

// A cell's object is stored beside its text: a text the display hook shows blank (a zero left
// out) is no empty cell, and stays as it was stored.
TEST_F(ExtStringGridCells, StoringAnObjectKeepsATextTheDisplayShowsBlank)
{
    g.OnGetDisplText = [](TObject*, Integer, Integer, String& Value) {
        if (Value == u"0") Value.clear();
    };
    g.MergeCells(1, 3, 2, 1);
    struct Case {
        Integer Col, Row;  // where the object goes
        Integer TextCol;  // the cell holding the text: the merge's base for its piece
        const char16_t* Stored;
    };
    TObject tag;
    for (const Case& c : std::vector<Case>{{2, 2, 2, u"0"}, {2, 3, 1, u"0"}, {3, 4, 3, u""}, {4, 4, 4, u"5"}}) {
        g.SetGridCell(c.TextCol, c.Row, c.Stored);
        g.SetAllObjects(c.Col, c.Row, &tag);
        EXPECT_EQ(g.GetAllObjects(c.Col, c.Row), &tag) << c.Col << "," << c.Row;
        EXPECT_EQ(g.GetGridCell(c.TextCol, c.Row), c.Stored) << c.Col << "," << c.Row;
    }
}

TEST_F(ExtStringGridCells, SmallAccessors)
{
    g.SetColWidths(2, 77);
    g.HideColumnForTest(2);
    EXPECT_EQ(g.GetAllColWidths(2), 77) << "the width the hidden column had";
    EXPECT_EQ(g.GetAllColWidths(3), g.ColWidths(2));
    g.SetCellEx(1, 2, u"one\r\ntwo\r\nthree");
    EXPECT_EQ(g.LinesInCell(1, 2), 3);
    EXPECT_EQ(g.LinesInCell(1, 3), 1);
}

TEST_F(ExtStringGridCells, OriginalCellsReadTheColumnWhereItStandsNow)
{
    g.SetFixedCols(0);
    g.SetColumnOrder();
    g.TBaseGrid::MoveColumn(0, 2);
    EXPECT_EQ(g.GetOriginalCells(0, 1), u"01");
    EXPECT_EQ(g.GetCellEx(2, 1), u"01");
    g.SetOriginalCells(0, 1, u"x");
    EXPECT_EQ(g.GetCellEx(2, 1), u"x");
}

TEST_F(ExtStringGridCells, RealRowAccessorsReadHiddenRowsFromTheirItems)
{
    g.HideColumnForTest(2);
    g.HideRowForTest(3);
    struct Case {
        Integer Col, Row;
        const char16_t* Expected;
    };
    for (const Case& c : std::vector<Case>{
             {1, 3, u"13"}, {1, 4, u"14"}, {2, 4, u"24"}, {2, 3, u"23"}, {-1, 2, u""}, {1, -1, u""}, {1, 5, u"15"}})
        EXPECT_EQ(g.GetAllGridCells(c.Col, c.Row), c.Expected) << c.Col << "," << c.Row;
    EXPECT_EQ(g.HiddenRowTexts(4), nullptr);
    ASSERT_NE(g.HiddenRowTexts(3), nullptr);

    g.SetAllGridCells(1, 3, u"hidden");
    g.SetAllGridCells(9, 3, u"beyond");
    g.SetAllGridCells(2, 4, u"shown");
    EXPECT_EQ(g.HiddenRowTexts(3)->Strings(1), u"hidden");
    EXPECT_EQ(g.HiddenRowTexts(3)->Count(), 5) << "a hidden row is not lengthened";
    EXPECT_EQ(g.GetGridCell(2, 3), u"shown");

    TObject tag;
    g.SetAllObjects(1, 3, &tag);
    g.SetAllObjects(4, 4, &tag);
    EXPECT_EQ(g.GetAllObjects(1, 3), &tag);
    EXPECT_EQ(g.GetAllGridObject(1, 3), g.HiddenRowTexts(3)->Objects(1));
    EXPECT_EQ(g.GetObjectEx(4, 3), &tag);
    EXPECT_EQ(g.GetAllObjects(4, 5), nullptr);
}

// An object stored through AllObjects in a row a contracted node hides keeps the row in its node:
// the row's outline level (its text's indent, the node lines), kept without properties until then,
// goes into the properties made for the object, and the node expanded shows every row at its level.
TEST_F(ExtStringGridCells, AnObjectStoredInARowANodeHidesKeepsTheRowsLevel)
{
    struct TLevelGrid : TExtStringGrid {
        using TExtStringGrid::RowNodeLevel;
        using TExtStringGrid::TExtStringGrid;
    };
    TObject tag;
    for (const Integer col : {0, 3}) {
        SCOPED_TRACE(col);
        TLevelGrid grid{nullptr};
        grid.SetColCount(5);
        grid.SetRowCount(7);
        Label(grid);
        grid.AddNode(1, 4);
        std::vector<Integer> levels;
        for (Integer r = 0; r < grid.RowCount(); ++r) levels.push_back(grid.RowNodeLevel(r));
        ASSERT_GT(levels[3], 0) << "a row of the node's block";
        grid.ContractNode(1);
        ASSERT_EQ(grid.RowCount(), 4);
        grid.SetAllObjects(col, 3, &tag);
        EXPECT_EQ(grid.GetAllObjects(col, 3), &tag);
        grid.ExpandNode(1);
        ASSERT_EQ(grid.RowCount(), 7);
        EXPECT_EQ(grid.GetObjectEx(col, 3), &tag);
        for (Integer r = 0; r < grid.RowCount(); ++r) EXPECT_EQ(grid.RowNodeLevel(r), levels[size_t(r)]) << "row " << r;
        EXPECT_EQ(grid.GetNodeSpan(1), 4);
        EXPECT_EQ(grid.GetCellEx(1, 3), u"13");
    }
}

}  // namespace
}  // namespace gw::test
