// Undo and redo after rows moved under a recorded change: the step writes the row the change was
// made in, wherever a sort, an insert, a removal, a move or hiding put it; a row removed since
// takes nothing, and no other row is written in its place.
#include "grid/foundation/int_list.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/floating_footer.h"
#include "grid/model/sort_settings.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/exchange/clipboard_grid.h"
#include "tests/support/test_support.h"

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// A grid whose data rows 1..5 hold "<column><row>" in columns 1..4, with an undo record linked.
struct TUndoGrid {
    TUndoGrid()
    {
        ShapeClipboardGrid(g);
        for (Integer r = 1; r <= 5; ++r)
            for (Integer c = 1; c <= 4; ++c) g.SetCellEx(c, r, Utf8ToString(std::to_string(c) + std::to_string(r)));
        g.SetUndoRedo(&undo);
    }
    ~TUndoGrid() { g.SetUndoRedo(nullptr); }
    TUndoGrid(const TUndoGrid&) = delete;
    TUndoGrid& operator=(const TUndoGrid&) = delete;

    void Paste(Integer ACol, Integer ARow, const String& Text)
    {
        Integer cols = -1, rows = -1;
        g.PasteTextAt(ACol, ARow, cols, rows, Text);
    }
    // Every row by real index, hidden ones too, its cells of columns 1..4 joined by "|", rows by
    // "/" (column 1 names the row the texts were filled in).
    std::string AllRows()
    {
        std::string s;
        for (Integer r = 1; r < g.TotalRowCount(); ++r) {
            if (r > 1) s += "/";
            for (Integer c = 1; c <= 4; ++c) s += (c > 1 ? "|" : "") + StringToUtf8(g.GetAllGridCells(c, r));
        }
        return s;
    }

    TClipGrid g{nullptr};
    TExtGridUndoRedo undo{nullptr};
};

using UndoAfterRowMovesTest = ClipboardGridTest;

// The texts of the filled rows 1..5 in the order a row operation leaves them.
std::string Rows(std::initializer_list<const char*> Each)
{
    std::string s;
    for (const char* r : Each) s += (s.empty() ? "" : "/") + std::string(r);
    return s;
}
constexpr const char* R1 = "11|21|31|41";
constexpr const char* R2 = "12|22|32|42";
constexpr const char* R3 = "13|23|33|43";
constexpr const char* R4 = "14|24|34|44";
constexpr const char* R5 = "15|25|35|45";
constexpr const char* Empty = "|||";

struct TRowMove {
    const char* What;
    std::function<void(TClipGrid&)> Move;
    // Every row after the move and the undo (real order, hidden rows included).
    std::string Undone;
    // The same after the redo: the changed row holds "X" in column 2 again.
    std::string Redone;
};

// Row 2's cell (2, 2) is pasted over, rows move, then undo and redo. The old code wrote "22" into
// whatever row stood at index 2 then, and "X" again at the redo.
std::vector<TRowMove> RowMoves()
{
    const char* X2 = "12|X|32|42";
    return {
        {"a sort turning the rows round", [](TClipGrid& G) { G.Sort(1, sdDescending); },
         Rows({R5, R4, R3, R2, R1}), Rows({R5, R4, R3, X2, R1})},
        {"a row inserted above", [](TClipGrid& G) { G.InsertRows(1, 1, true); },
         Rows({Empty, R1, R2, R3, R4, R5}), Rows({Empty, R1, X2, R3, R4, R5})},
        {"a row removed above", [](TClipGrid& G) { G.RemoveRows(1, 1); }, Rows({R2, R3, R4, R5}),
         Rows({X2, R3, R4, R5})},
        {"a row removed above, the other way", [](TClipGrid& G) { G.RemoveRowsEx(1, 1); },
         Rows({R2, R3, R4, R5}), Rows({X2, R3, R4, R5})},
        {"the row moved down", [](TClipGrid& G) { G.MoveRow(2, 5); }, Rows({R1, R3, R4, R5, R2}),
         Rows({R1, R3, R4, R5, X2})},
        {"a block of rows moved", [](TClipGrid& G) { G.MoveRows(1, 4, 2); }, Rows({R3, R1, R2, R4, R5}),
         Rows({R3, R1, X2, R4, R5})},
        {"two rows swapped", [](TClipGrid& G) { G.SwapRows(2, 5); }, Rows({R1, R5, R3, R4, R2}),
         Rows({R1, R5, R3, R4, X2})},
        // Hidden rows keep their real places: the shown row under index 2 is another one.
        {"a row above hidden", [](TClipGrid& G) { G.HideRow(1); }, Rows({R1, R2, R3, R4, R5}),
         Rows({R1, X2, R3, R4, R5})},
        {"a row above filtered out",
         [](TClipGrid& G) {
             TIntList rows(0, 0);
             rows.Add(1);
             G.HideRowList(rows);
         },
         Rows({R1, R2, R3, R4, R5}), Rows({R1, X2, R3, R4, R5})},
        {"the row itself hidden", [](TClipGrid& G) { G.HideRow(2); }, Rows({R1, R2, R3, R4, R5}),
         Rows({R1, X2, R3, R4, R5})},
        {"a row below hidden, then one above removed",
         [](TClipGrid& G) {
             G.HideRow(4);
             G.RemoveRows(1, 1);
         },
         Rows({R2, R3, R4, R5}), Rows({X2, R3, R4, R5})},
        // Gone, the row takes nothing back, and the row now at its index keeps its texts.
        {"the row removed", [](TClipGrid& G) { G.RemoveRows(2, 1); }, Rows({R1, R3, R4, R5}),
         Rows({R1, R3, R4, R5})},
        {"the row removed with others", [](TClipGrid& G) { G.RemoveRows(1, 3); }, Rows({R4, R5}), Rows({R4, R5})},
        // A sort of the changed column alone moves its cells, not the rows: the step follows the
        // cell ("X" went to row 4), and the cell now in row 2 ("24") keeps its text.
        {"the changed column sorted alone",
         [](TClipGrid& G) {
             G.SortSettings()->SingleColumn = true;
             G.Sort(2, sdDescending);
         },
         Rows({"11|25|31|41", "12|24|32|42", "13|23|33|43", "14|22|34|44", "15|21|35|45"}),
         Rows({"11|25|31|41", "12|24|32|42", "13|23|33|43", "14|X|34|44", "15|21|35|45"})},
        {"the changed cell exchanged by a line of a sort of its column alone",
         [](TClipGrid& G) {
             G.SortSettings()->SingleColumn = true;
             G.SortSettings()->Column = 2;
             ASSERT_TRUE(G.SortLine(2, 2, 5));
         },
         Rows({"11|21|31|41", "12|25|32|42", "13|23|33|43", "14|24|34|44", "15|22|35|45"}),
         Rows({"11|21|31|41", "12|25|32|42", "13|23|33|43", "14|24|34|44", "15|X|35|45"})},
        {"another column sorted alone",
         [](TClipGrid& G) {
             G.SortSettings()->SingleColumn = true;
             G.Sort(3, sdDescending);
         },
         Rows({"11|21|35|41", "12|22|34|42", "13|23|33|43", "14|24|32|44", "15|25|31|45"}),
         Rows({"11|21|35|41", "12|X|34|42", "13|23|33|43", "14|24|32|44", "15|25|31|45"})},
        // Rows added where a lowered count cut the row off are new rows: none of them is it.
        {"the row cut off by the count, new rows added there",
         [](TClipGrid& G) {
             G.SetRowCount(2);
             for (int i = 0; i < 4; ++i) G.AddRow();
         },
         Rows({R1, Empty, Empty, Empty, Empty}), Rows({R1, Empty, Empty, Empty, Empty})},
    };
}

TEST_F(UndoAfterRowMovesTest, AnUndoAndARedoWriteTheRowTheChangeWasMadeIn)
{
    for (const TRowMove& m : RowMoves()) {
        SCOPED_TRACE(m.What);
        TUndoGrid t;
        t.Paste(2, 2, u"X");
        m.Move(t.g);
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), m.Undone);
        t.undo.Redo();
        EXPECT_EQ(t.AllRows(), m.Redone);
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), m.Undone) << "a second undo finds the row again";
    }
}

// The same for columns: cell (2, 2) pasted over, then columns inserted, removed, moved or
// swapped. The step writes the column the change was made in wherever it went, and nothing once
// it is gone; the old code wrote into whatever column stood at index 2 then.
TEST_F(UndoAfterRowMovesTest, AnUndoAndARedoWriteTheColumnTheChangeWasMadeIn)
{
    // Grouped in the rows' order (unsorted), then ungrouped.
    const auto groupedAndBack = [](TClipGrid& G, Integer ACol) {
        G.SortSettings()->AutoSortForGrouping = false;
        G.Group(ACol);
        G.UnGroup();
    };
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Move;
        std::string Undone;  // row 2 from column 1 on, trailing empty cells left out
        std::string Redone;
    };
    const TCase cases[] = {
        {"a column inserted before it", [](TClipGrid& G) { G.InsertCols(1, 1); }, "|12|22|32|42", "|12|X|32|42"},
        {"a column removed before it", [](TClipGrid& G) { G.RemoveCols(1, 1); }, "22|32|42", "X|32|42"},
        {"the column removed", [](TClipGrid& G) { G.RemoveCols(2, 1); }, "12|32|42", "12|32|42"},
        {"the column moved right", [](TClipGrid& G) { G.MoveColumn(2, 4); }, "12|32|42|22", "12|32|42|X"},
        {"a column moved over it", [](TClipGrid& G) { G.MoveColumn(4, 1); }, "42|12|22|32", "42|12|X|32"},
        {"two columns swapped", [](TClipGrid& G) { G.SwapColumns(2, 3); }, "12|32|22|42", "12|32|X|42"},
        // Grouped by it the column leaves the grid, and ungrouped it comes back with its values:
        // its step with it (the old code counted it gone for good).
        {"the rows grouped by the column and ungrouped", [groupedAndBack](TClipGrid& G) { groupedAndBack(G, 2); },
         "12|22|32|42", "12|X|32|42"},
        {"the rows grouped by a column before it and ungrouped",
         [groupedAndBack](TClipGrid& G) { groupedAndBack(G, 1); }, "12|22|32|42", "12|X|32|42"},
        // Cut off by a lowered count, the column is gone as a removed one is: the columns added
        // since are new ones, whatever the store kept past the count, and none takes its texts.
        {"the column cut off by the count, the count raised again",
         [](TClipGrid& G) {
             G.SetColCount(2);
             G.SetColCount(5);
         },
         "12|X|32|42", "12|X|32|42"},
        {"the column cut off by the count, columns added there",
         [](TClipGrid& G) {
             G.SetColCount(2);
             for (int i = 0; i < 3; ++i) G.AddColumn();
         },
         "12", "12"},
        {"the column cut off by the count, a column inserted before it",
         [](TClipGrid& G) {
             G.SetColCount(2);
             G.InsertCols(1, 3);
         },
         "|||12", "|||12"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        const auto row2 = [&] {
            std::string s;
            for (Integer col = 1; col < t.g.TotalColCount(); ++col)
                s += (col > 1 ? "|" : "") + StringToUtf8(t.g.GetAllGridCells(col, 2));
            while (!s.empty() && s.back() == '|') s.pop_back();
            return s;
        };
        t.Paste(2, 2, u"X");
        c.Move(t.g);
        t.undo.Undo();
        EXPECT_EQ(row2(), c.Undone);
        t.undo.Redo();
        EXPECT_EQ(row2(), c.Redone);
        t.undo.Undo();
        EXPECT_EQ(row2(), c.Undone) << "a second undo";
    }
}

// Grouped or sub-grouped by the changed column, the grid holds that column's values aside (in
// its group headers) until it is ungrouped: a step of the column waits until then, neither
// written nor counted as done, and the steps of other columns wait behind it. Ungrouped, the
// step is undone and redone in its cell. The old code counted the step undone while writing
// nothing (grouped) or a text the ungrouping wrote over (sub-grouped): the cell kept "X".
TEST_F(UndoAfterRowMovesTest, AStepOfAGroupedColumnWaitsUntilTheColumnIsBack)
{
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Group;
        std::function<void(TClipGrid&)> UnGroup;
    };
    const TCase cases[] = {
        {"grouped by it", [](TClipGrid& G) { G.Group(3); }, [](TClipGrid& G) { G.UnGroup(); }},
        {"sub-grouped by it", [](TClipGrid& G) { G.SubGroup(3); }, [](TClipGrid& G) { G.SubUnGroup(3); }},
        {"grouped by a column before it, then sub-grouped by it",
         [](TClipGrid& G) {
             G.Group(1);
             G.SubGroup(2);  // the changed column, one to the left while column 1 is out
         },
         [](TClipGrid& G) { G.UnGroup(); }},
        {"sub-grouped by it, then by another column, that one taken back first",
         [](TClipGrid& G) {
             G.SubGroup(3);
             G.SubGroup(4);
         },
         [](TClipGrid& G) {
             G.SubUnGroup(4);
             G.SubUnGroup(3);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        t.g.SortSettings()->AutoSortForGrouping = false;
        t.Paste(2, 1, u"A");  // a step of another column, older
        const Integer older = t.undo.Level();
        t.Paste(3, 2, u"X");
        const Integer both = t.undo.Level();
        c.Group(t.g);
        EXPECT_FALSE(t.undo.CanUndo()) << "the newest step waits";
        t.undo.Undo();
        EXPECT_EQ(t.undo.Level(), both) << "nothing counted as done";
        c.UnGroup(t.g);
        ASSERT_EQ(t.AllRows(), Rows({"11|A|31|41", "12|22|X|42", R3, R4, R5}));
        ASSERT_TRUE(t.undo.CanUndo());
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), Rows({"11|A|31|41", R2, R3, R4, R5}));
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), Rows({R1, R2, R3, R4, R5}));
        // Grouped again, the redo of the older step goes on; the one of the column waits.
        c.Group(t.g);
        t.undo.Redo();
        EXPECT_EQ(t.undo.Level(), older);
        EXPECT_FALSE(t.undo.CanRedo());
        t.undo.Redo();
        EXPECT_EQ(t.undo.Level(), older);
        c.UnGroup(t.g);
        t.undo.Redo();
        EXPECT_EQ(t.AllRows(), Rows({"11|A|31|41", "12|22|X|42", R3, R4, R5}));
    }
}

// A change made inside a merged cell is the change of its base cell, whose text it wrote, and a
// step writes the cell whose text it changed: merged since, that cell's own text, under the merge;
// split since, the base cell, not the piece the change was typed into. Every text is stored, as
// AllRows reads it. The old code wrote the piece after a split (leaving "X" in the base and the
// base's old text in the piece) and the merge's base after a merge (giving it another cell's text).
TEST_F(UndoAfterRowMovesTest, AStepWritesTheCellItChangedWhateverMergesCameOrWent)
{
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Before;  // before the paste
        Integer Col, Row;  // where "X" is pasted
        std::function<void(TClipGrid&)> After;
        std::string Done, Undone;  // rows 1..5 after the redo and after the undo
    };
    const auto none = [](TClipGrid&) {};
    const TCase cases[] = {
        {"into a piece of a merge, which stays", [](TClipGrid& G) { G.MergeCells(2, 2, 2, 1); }, 3, 2, none,
         Rows({R1, "12|X|32|42", R3, R4, R5}), Rows({R1, R2, R3, R4, R5})},
        {"into a piece of a merge, split since", [](TClipGrid& G) { G.MergeCells(2, 2, 2, 1); }, 3, 2,
         [](TClipGrid& G) { G.SplitCells(2, 2); }, Rows({R1, "12|X|32|42", R3, R4, R5}), Rows({R1, R2, R3, R4, R5})},
        {"into a piece below the base, split since", [](TClipGrid& G) { G.MergeCells(2, 2, 1, 2); }, 2, 3,
         [](TClipGrid& G) { G.SplitCells(2, 3); }, Rows({R1, "12|X|32|42", R3, R4, R5}), Rows({R1, R2, R3, R4, R5})},
        {"into a plain cell, merged since with the cell before it", none, 3, 2,
         [](TClipGrid& G) { G.MergeCells(2, 2, 2, 1); }, Rows({R1, "12|22|X|42", R3, R4, R5}),
         Rows({R1, R2, R3, R4, R5})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        c.Before(t.g);
        t.Paste(c.Col, c.Row, u"X");
        c.After(t.g);
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), c.Undone);
        t.undo.Redo();
        EXPECT_EQ(t.AllRows(), c.Done);
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), c.Undone) << "a second undo";
    }
}

// A change in a data row that becomes a footer row since (fixed footers added, the floating
// footer shown over the last row), or that a footer row takes the place of while the count
// changes: the footer's cells are not the step's to write, and a row the footer's row leaves
// behind is a new one. The old code wrote the old text into the footer, or into the row left.
TEST_F(UndoAfterRowMovesTest, AStepWritesNoFooterRowAndNoRowTheFooterLeft)
{
    const auto footer = [](TClipGrid& G) { G.FloatingFooter()->SetVisible(true); };
    struct TCase {
        const char* What;
        Integer Row;  // the changed row
        std::function<void(TClipGrid&)> Before;  // before the change
        std::function<void(TClipGrid&)> Move;
        bool Writes;  // the row stays a data row of its own: the step writes it
    };
    const TCase cases[] = {
        {"fixed footers added over the row", 5, [](TClipGrid&) {}, [](TClipGrid& G) { G.SetFixedFooters(2); }, false},
        {"fixed footers added below the row", 3, [](TClipGrid&) {}, [](TClipGrid& G) { G.SetFixedFooters(2); }, true},
        {"the floating footer shown over the row", 5, [](TClipGrid&) {}, footer, false},
        {"the count lowered under the floating footer, whose row lands on the row", 4, footer,
         [](TClipGrid& G) { G.SetRowCount(5); }, false},
        {"the floating footer shown over the row, then the count raised", 5, [](TClipGrid&) {},
         [&](TClipGrid& G) {
             footer(G);
             G.SetRowCount(8);
         },
         false},
        {"the floating footer shown and hidden again", 5, [](TClipGrid&) {},
         [&](TClipGrid& G) {
             footer(G);
             G.FloatingFooter()->SetVisible(false);
         },
         true},
        {"the count raised under the floating footer", 4, footer, [](TClipGrid& G) { G.SetRowCount(8); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        c.Before(t.g);
        t.Paste(2, c.Row, u"X");
        ASSERT_EQ(StringToUtf8(t.g.GetCellEx(2, c.Row)), "X");
        c.Move(t.g);
        const std::string moved = t.AllRows();
        const std::string old = "2" + std::to_string(c.Row);
        t.undo.Undo();
        if (c.Writes)
            EXPECT_EQ(StringToUtf8(t.g.GetCellEx(2, c.Row)), old);
        else
            EXPECT_EQ(t.AllRows(), moved) << "nothing written";
        t.undo.Redo();
        if (c.Writes)
            EXPECT_EQ(StringToUtf8(t.g.GetCellEx(2, c.Row)), "X");
        else
            EXPECT_EQ(t.AllRows(), moved);
    }
}

// A sort that keeps column 0 in place beside the fixed column (NormalCellsOnly) moves the rows'
// other cells: a step of another column goes with its row, a step of column 0 stays with its
// cell. The old code led both with the row: the undo wrote column 0 of the row the changed one
// was sorted to, and left the changed cell as it was.
TEST_F(UndoAfterRowMovesTest, ASortKeepingColumnZeroLeavesItsStepsWithItsCells)
{
    // Columns 0..2 of rows 1..5 (row 2's data is "12|22" before the sort, at row 4 after it).
    const auto columns = [](TClipGrid& G) {
        std::string s;
        for (Integer r = 1; r <= 5; ++r)
            s += (r > 1 ? "/" : "") +
                StringToUtf8(G.GetCellEx(0, r) + u"|" + G.GetCellEx(1, r) + u"|" + G.GetCellEx(2, r));
        return s;
    };
    for (const bool unsort : {false, true}) {
        SCOPED_TRACE(unsort ? "sorted back" : "sorted");
        TUndoGrid t;
        for (Integer r = 1; r <= 5; ++r) t.g.SetCellEx(0, r, u"0" + IntToStr(r));
        t.g.SortSettings()->NormalCellsOnly = true;
        // A change of column 0 (as a row header's box would record it) and one of column 2.
        t.undo.RegisterChange(0, 2, u"02", u"Z");
        t.g.SetCellEx(0, 2, u"Z");
        t.Paste(2, 3, u"X");
        t.g.Sort(1, sdDescending);
        if (unsort) t.g.Sort(1, sdAscending);
        const std::string sorted =
            unsort ? "01|11|21/Z|12|22/03|13|X/04|14|24/05|15|25" : "01|15|25/Z|14|24/03|13|X/04|12|22/05|11|21";
        ASSERT_EQ(columns(t.g), sorted);
        t.undo.Undo();
        t.undo.Undo();
        EXPECT_EQ(columns(t.g),
                  unsort ? "01|11|21/02|12|22/03|13|23/04|14|24/05|15|25"
                         : "01|15|25/02|14|24/03|13|23/04|12|22/05|11|21");
        t.undo.Redo();
        t.undo.Redo();
        EXPECT_EQ(columns(t.g), sorted);
    }
}

// The grid's data replaced as a whole after a change (cleared and filled anew, or read from a
// file): the record's steps name rows whose texts are gone, and they go. The old code wrote the
// old text (and at the redo the pasted one) into the new data, whose rows kept their names.
TEST_F(UndoAfterRowMovesTest, NoStepWritesIntoDataThatReplacedTheGrids)
{
    const ScratchDir dir{"undo_after_row_moves"};
    const String file = FileNameToString((dir / "new.txt").native());
    // The new data: "n" before each text, saved in the form the case reads.
    const auto saved = [&](void (TExtStringGrid::*Save)(const String&, bool)) {
        return [&, Save](TClipGrid& G) {
            TClipGrid other{nullptr};
            ShapeClipboardGrid(other);
            for (Integer r = 1; r <= 5; ++r)
                for (Integer c = 1; c <= 4; ++c) other.SetCellEx(c, r, u"n" + G.GetCellEx(c, r));
            (other.*Save)(file, false);
        };
    };
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Prepare;  // before the change
        std::function<void(TClipGrid&)> Replace;
    };
    const TCase cases[] = {
        {"cleared and filled anew", [](TClipGrid&) {},
         [](TClipGrid& G) {
             G.Clear();
             for (Integer r = 1; r <= 5; ++r)
                 for (Integer c = 1; c <= 4; ++c) G.SetCellEx(c, r, u"n" + IntToStr(c) + IntToStr(r));
         }},
        {"cleared with the hidden rows and filled anew", [](TClipGrid&) {},
         [](TClipGrid& G) {
             G.HideRow(2);
             G.ClearAll();
             G.UnHideRowsAll();
             for (Integer r = 1; r <= 5; ++r)
                 for (Integer c = 1; c <= 4; ++c) G.SetCellEx(c, r, u"n" + IntToStr(c) + IntToStr(r));
         }},
        {"the grid's text file", saved(&TExtStringGrid::SaveToFile), [&](TClipGrid& G) { G.LoadFromFile(file); }},
        {"a CSV file", saved(&TExtStringGrid::SaveToCSV), [&](TClipGrid& G) { G.LoadFromCSV(file); }},
        {"a cell stream file",
         [&](TClipGrid& G) {
             saved (&TExtStringGrid::SaveToFile)(G);
             TClipGrid other{nullptr};
             ShapeClipboardGrid(other);
             other.LoadFromFile(file);
             other.SaveToBinFile(file);
         },
         [&](TClipGrid& G) { G.LoadFromBinFile(file); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        c.Prepare(t.g);
        t.Paste(2, 2, u"X");
        c.Replace(t.g);
        ASSERT_EQ(StringToUtf8(t.g.GetCellEx(2, 3)), "n23");
        const std::string replaced = t.AllRows();
        EXPECT_FALSE(t.undo.CanUndo());
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), replaced) << "nothing written";
        t.undo.Redo();
        EXPECT_EQ(t.AllRows(), replaced);
    }
}

// A sequence (a cut over two rows) after rows moved: each cell goes back into its own row, the
// row hidden since included, and the sequence stays one step.
TEST_F(UndoAfterRowMovesTest, ASequenceWritesEachCellIntoItsOwnRow)
{
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Move;
        std::string Undone;
    };
    const TCase cases[] = {
        {"a sort", [](TClipGrid& G) { G.Sort(1, sdDescending); }, Rows({R5, R4, R3, R2, R1})},
        {"one of the rows hidden, one above removed",
         [](TClipGrid& G) {
             G.HideRow(3);
             G.RemoveRows(1, 1);
         },
         Rows({R2, R3, R4, R5})},
        {"one of the rows removed", [](TClipGrid& G) { G.RemoveRows(2, 1); }, Rows({R1, R3, R4, R5})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        t.g.SetSelection({2, 2, 3, 3});
        t.g.CutSelectionToClipboard();
        c.Move(t.g);
        t.undo.Undo();
        EXPECT_EQ(t.AllRows(), c.Undone);
        EXPECT_EQ(t.undo.Level(), 0);
    }
}

// What the step reports and where it leaves the current cell: the row where it stands now, and
// the real row for a hidden one, which stays hidden and leaves the current cell where it was.
TEST_F(UndoAfterRowMovesTest, TheEventAndTheCurrentCellNameTheRowWhereItStandsNow)
{
    struct TCase {
        const char* What;
        std::function<void(TClipGrid&)> Move;
        Integer EventRow;
        Integer CurrentRow;  // after the undo
        bool Hidden;
    };
    const TCase cases[] = {
        {"rows turned round", [](TClipGrid& G) { G.Sort(1, sdDescending); }, 2, 2, false},
        {"rows inserted above", [](TClipGrid& G) { G.InsertRows(2, 2, true); }, 6, 6, false},
        {"a row above hidden", [](TClipGrid& G) { G.HideRow(2); }, 3, 3, false},
        {"the row hidden", [](TClipGrid& G) { G.HideRow(4); }, 4, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TUndoGrid t;
        t.Paste(2, 4, u"X");
        t.g.SetCol(1);
        t.g.SetRow(1);
        c.Move(t.g);
        Integer eventRow = -1;
        std::string eventOld, eventNew;
        t.undo.OnUndo = [&](TObject*, TBaseGrid*, Integer, Integer Row, const String& Orig, const String& New) {
            eventRow = Row;
            eventOld = StringToUtf8(Orig);
            eventNew = StringToUtf8(New);
        };
        t.undo.Undo();
        EXPECT_EQ(eventRow, c.EventRow);
        EXPECT_EQ(eventOld, "X");
        EXPECT_EQ(eventNew, "24");
        EXPECT_EQ(t.g.Row(), c.CurrentRow);
        EXPECT_EQ(t.g.IsHiddenRow(4), c.Hidden) << "a hidden row stays hidden";
    }
}

// A check box changed in row 2 (toggled, or pasted into), then rows move: the undo gives that
// row's box its state back wherever the row went, hidden or not, and the box of the row standing
// at index 2 now keeps its own; the redo sets the changed row's box again. Rows 2 and 4 hold the
// same kind of box, both off.
TEST_F(UndoAfterRowMovesTest, ACheckBoxChangeIsUndoneInItsRow)
{
    enum TKind { kData, kPlain, kTri };
    struct TMove {
        const char* What;
        std::function<void(TClipGrid&)> Move;
        Integer Changed;  // the real row the changed row stands in afterwards
        Integer Other;  // the real row of the other box
    };
    const TMove moves[] = {
        {"a sort turning the rows round", [](TClipGrid& G) { G.Sort(1, sdDescending); }, 4, 2},
        {"a row removed above", [](TClipGrid& G) { G.RemoveRows(1, 1); }, 1, 3},
        {"the row hidden", [](TClipGrid& G) { G.HideRow(2); }, 2, 4},
        {"a row above hidden", [](TClipGrid& G) { G.HideRow(1); }, 2, 4},
    };
    struct TChange {
        const char* What;
        TKind Kind;
        std::function<void(TUndoGrid&)> Change;
        TCheckBoxState After;
    };
    const TChange changes[] = {
        {"a data box toggled", kData, [](TUndoGrid& T) { T.g.ToggleCheckBox(4, 2); }, cbChecked},
        {"a plain box toggled", kPlain, [](TUndoGrid& T) { T.g.ToggleCheckBox(4, 2); }, cbChecked},
        {"a tri-state box toggled", kTri, [](TUndoGrid& T) { T.g.ToggleCheckBox(4, 2); }, cbGrayed},
        {"a plain box pasted into", kPlain, [](TUndoGrid& T) { T.Paste(3, 2, u"x\tY"); }, cbChecked},
    };
    for (const TChange& c : changes)
        for (const TMove& m : moves) {
            SCOPED_TRACE(std::string(c.What) + ", " + m.What);
            TUndoGrid t;
            for (const Integer r : {2, 4}) {
                if (c.Kind == kTri)
                    t.g.AddCheckBox(4, r, cbUnchecked);
                else
                    t.g.AddCheckBox(4, r, false, c.Kind == kData);
            }
            t.undo.Reset();
            c.Change(t);
            m.Move(t.g);
            const auto state = [&t](Integer ARealRow) {
                TCheckBoxState s = cbGrayed;
                EXPECT_TRUE(t.g.GetCheckBoxState(4, ARealRow, s));
                return s;
            };
            ASSERT_EQ(state(m.Changed), c.After);
            t.undo.Undo();
            EXPECT_EQ(state(m.Changed), cbUnchecked) << "the changed row's box is off again";
            EXPECT_EQ(state(m.Other), cbUnchecked) << "the other row's box stays off";
            t.undo.Redo();
            EXPECT_EQ(state(m.Changed), c.After);
            EXPECT_EQ(state(m.Other), cbUnchecked);
        }
}

}  // namespace
}  // namespace gw::test
