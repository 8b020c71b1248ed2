// The string grid's hidden columns and rows: widths kept and given back, the conversions, cells,
// heights and cell properties (by identity) held while hidden and put back in place, filter
// levels, cells by real row, the used cells and the save range.
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "tests/grid/model/labelled_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace gw::test {
namespace {

class ExtStringGridHidden : public ::testing::Test {
protected:
    THarness h;
    TExtStringGrid g{nullptr};

    // Rows 0 .. Rows - 1 of "r:c" texts, each row its own height, column 1 of every row with
    // properties; Props[r] is that cell's properties, to check identity after moves.
    void Fill(Integer Cols, Integer Rows)
    {
        FillLabelled(g, Cols, Rows);
        Props.clear();
        for (Integer r = 0; r < Rows; ++r) {
            g.SetRowHeights(r, 20 + r);
            Props.push_back(g.GetCellProperties(1, r));
        }
    }

    // Every real row holds its own texts, height and properties, shown in place or hidden.
    void ExpectEveryRowInPlace(Integer Rows, const char* Where)
    {
        ASSERT_EQ(g.TotalRowCount(), Rows) << Where;
        Integer shown = 0;
        for (Integer r = 0; r < Rows; ++r) {
            EXPECT_EQ(g.GetCellsEx(0, r), CellText(0, r)) << Where << " row " << r;
            EXPECT_EQ(g.GetCellsEx(2, r), CellText(2, r)) << Where << " row " << r;
            EXPECT_EQ(g.RealRowGridObject(1, r), Props[static_cast<size_t>(r)]) << Where << " row " << r;
            if (g.IsHiddenRow(r)) continue;
            const Integer d = g.DisplRowIndex(r);
            EXPECT_EQ(d, shown++) << Where << " row " << r;
            EXPECT_EQ(g.RealRowIndex(d), r) << Where;
            EXPECT_EQ(g.GetCellEx(2, d), CellText(2, r)) << Where << " row " << r;
            EXPECT_EQ(g.RowHeights(d), 20 + r) << Where << " row " << r;
        }
        EXPECT_EQ(shown, g.RowCount()) << Where;
        EXPECT_EQ(g.RealRowIndex(g.RowCount()), Rows) << Where;
        EXPECT_EQ(g.RealRowIndex(-1), -1) << Where;
        EXPECT_EQ(g.DisplRowIndex(-1), -1) << Where;
    }

    std::vector<TCellProperties*> Props;
};

// --- columns -------------------------------------------------------------------------------------

TEST_F(ExtStringGridHidden, AHiddenColumnKeepsItsCellsAndTheIndexesConvert)
{
    Fill(6, 4);
    g.HideColumn(2);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    EXPECT_EQ(g.TotalColCount(), 6);
    EXPECT_EQ(g.RealColIndex(2), 3);
    EXPECT_EQ(g.DisplColIndex(3), 2);
    EXPECT_TRUE(g.IsHiddenColumn(2));
    EXPECT_EQ(g.GetCellEx(2, 1), CellText(2, 1)) << "cells stay at their real column";
    EXPECT_EQ(g.GetCellsEx(5, 3), CellText(5, 3));

    g.HideColumn(2);  // already hidden
    g.HideColumn(600);  // beyond the hideable columns
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_FALSE(g.IsHiddenColumn(600));
    g.UnHideColumn(4);  // not hidden
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
}

TEST_F(ExtStringGridHidden, HidingEveryColumnLeavesTheLastOneShown)
{
    Fill(6, 2);
    g.HideColumns(0, 5);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.NumHiddenColumns(), 5);
    EXPECT_EQ(g.RealColIndex(0), 5);
    EXPECT_FALSE(g.IsHiddenColumn(5));
}

TEST_F(ExtStringGridHidden, WidthsFollowTheShownColumnsAndComeBack)
{
    Fill(6, 2);
    for (Integer c = 0; c < 6; ++c) g.SetColWidths(c, 10 * (c + 1));
    g.SetColWidths(1, 200);
    const std::vector<Integer> all = {10, 200, 30, 40, 50, 60};
    const auto widths = [&] {
        std::vector<Integer> w;
        for (Integer c = 0; c < g.ColCount(); ++c) w.push_back(g.ColWidths(c));
        return w;
    };

    g.HideColumn(1);
    EXPECT_EQ(widths(), (std::vector<Integer>{10, 30, 40, 50, 60}));
    g.UnHideColumn(1);
    EXPECT_EQ(widths(), all);

    g.HideColumn(1);
    g.HideColumn(3);
    EXPECT_EQ(widths(), (std::vector<Integer>{10, 30, 50, 60}));
    g.UnHideColumn(3);  // shown back between columns 2 and 4 while 1 stays hidden
    EXPECT_EQ(widths(), (std::vector<Integer>{10, 30, 40, 50, 60}));
    g.HideColumn(3);
    g.UnHideColumnsAll();
    EXPECT_EQ(widths(), all);
    EXPECT_EQ(g.NumHiddenColumns(), 0);
}

// Hiding every normal column, or a fixed one, and showing them all again: the widths and the
// cells come back as they were, and the current column stays on a shown column meanwhile.
TEST_F(ExtStringGridHidden, ColumnsHiddenDownToTheFixedOnesComeBackWithTheirWidthsAndFixedCount)
{
    const struct {
        const char* What;
        Integer From, To;
    } cases[] = {
        {"every normal column", 2, 4},
        {"the last normal column", 4, 4},
        {"a fixed column", 0, 0},
        {"every column", 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        g.UnHideColumnsAll();
        Fill(5, 4);
        g.SetFixedCols(2);
        g.SetFixedRows(1);
        for (Integer col = 0; col < 5; ++col) g.SetColWidths(col, 30 + 10 * col);
        g.FocusCell(3, 2);
        g.HideColumns(c.From, c.To);
        EXPECT_GE(g.ColCount(), 1);
        EXPECT_LT(g.Col(), g.ColCount());
        g.UnHideColumnsAll();
        EXPECT_EQ(g.ColCount(), 5);
        EXPECT_EQ(g.FixedCols(), 2) << "hiding lowered the fixed count with the column count";
        for (Integer col = 0; col < 5; ++col) {
            EXPECT_EQ(g.ColWidths(col), 30 + 10 * col) << "column " << col;
            EXPECT_EQ(g.GetCellEx(col, 1), CellText(col, 1)) << "column " << col;
        }
    }
}

// Fewer displayed columns take the hidden ones after the first column that goes with them; the
// hidden ones before it stay hidden and come back in their place with their widths.
TEST_F(ExtStringGridHidden, LoweringTheColumnCountTakesTheHiddenColumnsBeyondItAlong)
{
    struct TCase {
        std::vector<Integer> Hidden;  // real columns of six, hidden in this order
        Integer Count;                // the displayed columns left
        std::vector<Integer> Shown;   // the real columns shown after UnHideColumnsAll
    };
    const TCase cases[] = {
        {{3}, 2, {0, 1}},           // the hidden column lies past the cut
        {{1}, 2, {0, 1, 2}},        // before it: it stays
        {{2}, 2, {0, 1, 2}},        // right before the first displayed column that goes
        {{5}, 3, {0, 1, 2}},        // the last column hidden
        {{1, 4}, 2, {0, 1, 2}},     // one of each
        {{0, 1, 2}, 1, {0, 1, 2, 3}},
    };
    for (const TCase& t : cases) {
        const std::string where = "hiding " + std::to_string(t.Hidden.front()) + ".. to " + std::to_string(t.Count);
        Fill(6, 2);
        for (Integer c = 0; c < 6; ++c) g.SetColWidths(c, 10 * (c + 1));
        for (const Integer c : t.Hidden) g.HideColumn(c);
        g.SetColCount(t.Count);
        EXPECT_EQ(g.ColCount(), t.Count) << where;
        EXPECT_EQ(g.TotalColCount(), Integer(t.Shown.size())) << where;
        EXPECT_EQ(g.RealColIndex(g.ColCount()), g.TotalColCount()) << where;
        ASSERT_NO_THROW(g.UnHideColumnsAll()) << where;
        EXPECT_EQ(g.NumHiddenColumns(), 0) << where;
        ASSERT_EQ(g.ColCount(), Integer(t.Shown.size())) << where;
        for (Integer d = 0; d < g.ColCount(); ++d) {
            EXPECT_EQ(g.ColWidths(d), 10 * (t.Shown[size_t(d)] + 1)) << where << " column " << d;
            EXPECT_EQ(g.Cells(d, 1), CellText(t.Shown[size_t(d)], 1)) << where << " column " << d;
        }
    }
}

// Removing every displayed column while hidden ones remain shows the first of them again, with
// its width, as hiding leaves the last one shown: the displayed column is one of the grid's own.
TEST_F(ExtStringGridHidden, RemovingEveryShownColumnShowsAHiddenOneAgain)
{
    struct TCase {
        const char* Name;
        std::vector<Integer> Hidden;  // of five columns
        std::function<void(TExtStringGrid&)> Remove;
        std::vector<Integer> Left;  // the columns left, by their former real index
        Integer Hides;              // of which still hidden (from the second on)
    };
    const TCase cases[] = {
        {"the columns after the hidden one", {0}, [](TExtStringGrid& G) { G.RemoveCols(1, 4); }, {0}, 0},
        {"two hidden ones left",
         {1, 3},
         [](TExtStringGrid& G) {
             G.RemoveCols(4, 1);
             G.RemoveCols(2, 1);
             G.RemoveCols(0, 1);
         },
         {1, 3}, 1},
        {"a range over the hidden ones",
         {2, 3},
         [](TExtStringGrid& G) {
             G.RemoveCols(0, 2);
             G.RemoveCols(2, 1);
         },
         {2, 3}, 1},
        {"the selected columns",
         {4},
         [](TExtStringGrid& G) {
             G.SetSelection({0, 1, G.ColCount() - 1, 1});
             G.RemoveSelectedCols();
         },
         {4}, 0},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Fill(5, 2);
        g.SetFixedCols(0);
        for (Integer c = 0; c < 5; ++c) g.SetColWidths(c, 10 * (c + 1));
        for (const Integer c : t.Hidden) g.HideColumn(c);
        t.Remove(g);
        ASSERT_EQ(g.ColCount(), 1);
        EXPECT_EQ(g.NumHiddenColumns(), t.Hides);
        ASSERT_EQ(g.TotalColCount(), Integer(t.Left.size()));
        EXPECT_EQ(g.RealColIndex(0), 0);
        EXPECT_FALSE(g.IsHiddenColumn(0));
        EXPECT_EQ(g.Cells(0, 1), CellText(t.Left.front(), 1)) << "the displayed column is one of the grid's";
        EXPECT_EQ(g.ColWidths(0), 10 * (t.Left.front() + 1)) << "with its width";
        for (Integer c = 1; c < g.TotalColCount(); ++c) EXPECT_EQ(g.GetCellEx(c, 1), CellText(t.Left[size_t(c)], 1));
        g.UnHideColumnsAll();
        EXPECT_EQ(g.ColCount(), Integer(t.Left.size()));
    }
}

TEST_F(ExtStringGridHidden, HidingTheCurrentLastColumnMovesTheCurrentColumnLeft)
{
    Fill(5, 4);
    g.SetCol(4);
    g.HideColumn(4);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.GetRealCol(), 3);
    g.HideColumn(1);
    EXPECT_EQ(g.GetRealCol(), g.RealColIndex(g.Col()));
}

TEST_F(ExtStringGridHidden, IgnoredColumnsAreThoseListed)
{
    g.IgnoreColumns()->Add(2);
    EXPECT_TRUE(g.IsIgnoredColumn(2));
    EXPECT_FALSE(g.IsIgnoredColumn(1));
    EXPECT_FALSE(g.IsIgnoredColumn(-1));
}

// --- rows ----------------------------------------------------------------------------------------

TEST_F(ExtStringGridHidden, HiddenRowsLeaveTheDisplayAndComeBackWithTheirCells)
{
    Fill(4, 10);
    g.HideRows(3, 5);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(g.NumHiddenRows(), 3);
    EXPECT_EQ(g.TotalRowCount(), 10);
    EXPECT_EQ(g.RealRowIndex(3), 6);
    EXPECT_EQ(g.DisplRowIndex(6), 3);
    EXPECT_TRUE(g.IsHiddenRow(4));
    EXPECT_FALSE(g.IsHiddenRow(6));
    ExpectEveryRowInPlace(10, "hidden 3-5");
    EXPECT_EQ(g.GetCellEx(0, 7), u"") << "the rows below the display hold nothing";

    g.UnHideRows(3, 5);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.NumHiddenRows(), 0);
    ExpectEveryRowInPlace(10, "shown again");
}

TEST_F(ExtStringGridHidden, RowsHandedOverWholeAtTheEdgesComeBackToTheirOwnPlaces)
{
    struct Case {
        const char* Name;
        std::vector<Integer> Rows;  // displayed rows hidden as one list
    };
    const Case cases[] = {
        {"the first row", {0}},
        {"the last row", {9}},
        {"first and last", {0, 9}},
        {"two neighbours", {4, 5}},
        {"every other row", {1, 3, 5, 7, 9}},
        {"all but the first", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fill(4, 10);
        TIntList list(0, 0);
        for (Integer r : c.Rows) list.Add(r);
        g.HideRowList(list);
        ExpectEveryRowInPlace(10, "hidden");
        // The rows vacated below the display hold nothing: no text, no properties.
        for (Integer d = g.RowCount(); d < 10; ++d)
            for (Integer col = 0; col < 4; ++col) {
                EXPECT_EQ(g.GetGridCell(col, d), u"") << "vacated row " << d;
                EXPECT_EQ(g.GetGridObject(col, d), nullptr) << "vacated row " << d;
            }
        g.UnHideRowList();
        EXPECT_EQ(g.RowCount(), 10);
        ExpectEveryRowInPlace(10, "shown");
        g.RemoveLastFilter();
    }
}

TEST_F(ExtStringGridHidden, HidingAndShowingRangesThatOverlapHiddenRows)
{
    Fill(4, 10);
    g.HideRow(4);
    g.HideRows(3, 5);  // row 4 stays as it is, 3 and 5 join it
    EXPECT_EQ(g.NumHiddenRows(), 3);
    ExpectEveryRowInPlace(10, "3-5 around 4");
    g.UnHideRows(3, 5);
    ExpectEveryRowInPlace(10, "shown");

    g.HideRow(3);
    g.UnHideRows(4, 5);  // 4 is not hidden: nothing happens
    EXPECT_TRUE(g.IsHiddenRow(3));
    EXPECT_EQ(g.RowCount(), 9);
    g.UnHideRow(5);  // not hidden
    EXPECT_EQ(g.RowCount(), 9);
    g.UnHideRow(3);
    EXPECT_EQ(g.RowCount(), 10);
    ExpectEveryRowInPlace(10, "one row back");

    g.HideRows(8, 40);  // beyond the last row: only the rows that exist
    EXPECT_EQ(g.NumHiddenRows(), 2);
    g.UnHideRowsAll();
    ExpectEveryRowInPlace(10, "all back");
}

TEST_F(ExtStringGridHidden, RowListsHideAsFilterLevelsTakenBackLastFirst)
{
    Fill(4, 10);
    TIntList first(0, 0);
    first.Add(2);
    first.Add(5);
    g.HideRowList(first);
    EXPECT_EQ(g.RowCount(), 8);
    const std::vector<Integer> shown = {0, 1, 3, 4, 6, 7, 8, 9};
    for (Integer d = 0; d < 8; ++d) EXPECT_EQ(g.GetCellEx(0, d), CellText(0, shown[static_cast<size_t>(d)]));
    ExpectEveryRowInPlace(10, "level 0");

    TIntList second(0, 0);  // displayed rows: real rows 1 and 9
    second.Add(1);
    second.Add(7);
    g.HideRowList(second);
    EXPECT_EQ(g.RowCount(), 6);
    ExpectEveryRowInPlace(10, "level 1");
    g.HideRow(3);  // by index, beside the filters
    g.UnHideRowList();
    EXPECT_TRUE(g.IsHiddenRow(2));
    EXPECT_TRUE(g.IsHiddenRow(5));
    EXPECT_TRUE(g.IsHiddenRow(3)) << "a row hidden by index stays hidden";
    EXPECT_FALSE(g.IsHiddenRow(1));
    EXPECT_FALSE(g.IsHiddenRow(9));
    ExpectEveryRowInPlace(10, "level 1 back");
    g.UnHideRowsAll();
    EXPECT_TRUE(g.IsHiddenRow(2)) << "filtered rows stay hidden";
    EXPECT_FALSE(g.IsHiddenRow(3));

    TIntList unordered(0, 0);
    unordered.Add(4);
    unordered.Add(1);
    EXPECT_THROW(g.HideRowList(unordered), EListError);
    TIntList outside(0, 0);
    outside.Add(g.RowCount());
    EXPECT_THROW(g.HideRowList(outside), EListError);
    ExpectEveryRowInPlace(10, "after refused lists");
}

TEST_F(ExtStringGridHidden, CellsByRealRowReachHiddenRows)
{
    Fill(4, 6);
    g.HideRows(2, 3);
    g.SetCellsEx(3, 2, u"hidden write");
    g.SetCellsEx(6, 3, u"past the row");
    g.SetCellsEx(1, 4, u"shown write");
    EXPECT_EQ(g.GetCellsEx(3, 2), u"hidden write");
    EXPECT_EQ(g.GetCellEx(1, 2), u"shown write") << "real row 4 is displayed row 2";
    EXPECT_EQ(g.GetCellsEx(-1, 2), u"");
    EXPECT_EQ(g.GetCellsEx(1, -1), u"");
    EXPECT_EQ(g.RealRowGridObject(1, -1), nullptr);
    g.UnHideRows(2, 3);
    EXPECT_EQ(g.GetCellEx(3, 2), u"hidden write");
    EXPECT_EQ(g.GetCellEx(6, 3), u"past the row");
    EXPECT_EQ(g.GetCellEx(1, 4), u"shown write");
}

TEST_F(ExtStringGridHidden, HidingRowsExKeepsTheCurrentRowOnItsRow)
{
    Fill(4, 12);
    g.SetFixedRows(1);
    g.SetRow(8);
    g.HideRowsEx(2, 4);
    EXPECT_EQ(g.RowCount(), 9);
    EXPECT_EQ(g.RealRowIndex(g.Row()), 8);
    g.HideRowsEx(2, 5);  // row 2 is hidden already: nothing
    EXPECT_EQ(g.RowCount(), 9);
    g.SetRow(g.DisplRowIndex(6));
    g.HideRowsEx(6, 6);  // the current row goes: the first normal row becomes current
    EXPECT_EQ(g.Row(), 1);
    g.UnHideRowsAll();
    ExpectEveryRowInPlace(12, "all back");
}

TEST_F(ExtStringGridHidden, TheFixedRowsStayFixedWhenEveryRowBelowThemWasHidden)
{
    Fill(4, 4);
    g.SetFixedRows(1);
    g.HideRows(1, 3);
    EXPECT_EQ(g.RowCount(), 1);
    g.UnHideRows(1, 3);
    EXPECT_EQ(g.FixedRows(), 1);
    ExpectEveryRowInPlace(4, "shown again");
    TIntList all(0, 0);
    for (Integer r = 1; r < 4; ++r) all.Add(r);
    g.HideRowList(all);
    g.UnHideRowList();
    EXPECT_EQ(g.FixedRows(), 1);
}

// The row selection flags go by displayed row: hiding a row takes its flag away and the rows
// below move up with theirs; showing it again opens an unflagged place. A removal of the selected
// rows while a row is hidden takes the rows the user selected.
TEST_F(ExtStringGridHidden, SelectionFlagsStayWithTheirRowsWhileRowsHideAndShow)
{
    Fill(3, 8);
    g.SetFixedRows(1);
    g.MouseActions()->SetDisjunctRowSelect(true);
    const auto flagged = [this] {
        std::vector<Integer> rows;
        for (Integer r = 0; r < g.RowCount(); ++r)
            if (g.GetRowSelect(r)) rows.push_back(g.RealRowIndex(r));
        return rows;
    };
    g.SetRowSelect(2, true);
    g.SetRowSelect(3, true);
    g.SetRowSelect(5, true);
    g.HideRows(2, 2);
    EXPECT_EQ(flagged(), (std::vector<Integer>{3, 5}));
    EXPECT_EQ(g.SelectedRowCount(), 2);
    g.UnHideRows(2, 2);
    EXPECT_EQ(flagged(), (std::vector<Integer>{3, 5})) << "a row shown again comes back unselected";
    g.HideRows(4, 4);
    g.RemoveSelectedRows();
    g.UnHideRowsAll();
    std::vector<String> left;
    for (Integer r = 0; r < g.RowCount(); ++r) left.push_back(g.GetCellEx(2, r));
    EXPECT_EQ(left, (std::vector<String>{CellText(2, 0), CellText(2, 1), CellText(2, 2), CellText(2, 4),
                                         CellText(2, 6), CellText(2, 7)}));
}

// Hiding the rows without a selection flag takes the normal rows only, and comes back when every
// row below the header is hidden already: the header row, which the count makes the display's
// only row then, stays shown, and the grid's kept empty row is none to hide.
TEST_F(ExtStringGridHidden, HidingUnselectedRowsKeepsTheHeaderAndEndsWhenNothingIsLeft)
{
    Fill(4, 6);
    g.SetFixedRows(1);
    g.MouseActions()->SetDisjunctRowSelect(true);
    g.HideUnSelectedRows();
    EXPECT_EQ(g.NumHiddenRows(), 5);
    EXPECT_EQ(g.RowCount(), 1);
    g.HideUnSelectedRows();
    EXPECT_EQ(g.NumHiddenRows(), 5) << "nothing more to hide";
    EXPECT_FALSE(g.IsHiddenRow(0)) << "the header row is no row of the selection";
    g.UnHideRowsAll();
    EXPECT_EQ(g.FixedRows(), 1);
    ExpectEveryRowInPlace(6, "shown again");
    g.SetRowSelect(3, true);
    g.HideUnSelectedRows();
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.RealRowIndex(1), 3) << "the selected row stays";
}

// With every row hidden the grid shows one empty row that is none of the user's. Rows added then
// make it one of the grid's rows (an empty one, of the default height): hiding the added rows
// again must not take it for the kept row, which the showing drops, putting the rows back one
// place off and losing the added rows' texts.
TEST_F(ExtStringGridHidden, RowsAddedWhileEveryRowIsHiddenComeBackWithTheirTexts)
{
    for (const bool appended : {true, false}) {
        TExtStringGrid grid(nullptr);
        FillLabelled(grid, 2, 3);
        grid.SetFixedRows(0);
        grid.HideRows(0, 2);
        ASSERT_EQ(grid.RowCount(), 1);
        if (appended)
            grid.AddRow();
        else
            grid.InsertRows(0, 1, true);
        const Integer added = appended ? 1 : 0;
        grid.SetCells(1, added, u"new");
        EXPECT_EQ(grid.RowHeights(1 - added), grid.DefaultRowHeight()) << appended;
        grid.HideRow(grid.RealRowIndex(added));
        grid.UnHideRowsAll();
        String texts;
        for (Integer r = 0; r < grid.RowCount(); ++r) texts += grid.Cells(1, r) + u"|";
        EXPECT_EQ(texts, appended ? u"0:1|1:1|2:1||new|" : u"0:1|1:1|2:1|new||") << appended;
    }
}

// Rows added below the header while every other row is hidden make the header fixed again, as rows
// shown again do: a filter then tests the rows below it and leaves the header shown.
TEST_F(ExtStringGridHidden, RowsAddedWhileEveryRowIsHiddenLeaveTheHeaderFixed)
{
    for (const bool appended : {true, false}) {
        TExtStringGrid grid(nullptr);
        FillLabelled(grid, 2, 4);
        grid.SetFixedRows(1);
        grid.HideRows(1, 3);
        ASSERT_EQ(grid.RowCount(), 1);
        if (appended)
            grid.AddRow();
        else
            grid.InsertRows(1, 1, true);
        EXPECT_EQ(grid.FixedRows(), 1) << appended;
        grid.NarrowDown(u"nothing", 1);
        EXPECT_FALSE(grid.IsHiddenRow(0)) << appended;
        EXPECT_EQ(grid.Cells(1, 0), CellText(1, 0)) << appended;
        grid.NarrowDown(u"", 1);
        grid.UnHideRowsAll();
        EXPECT_EQ(grid.RowCount(), 5) << appended;
        EXPECT_EQ(grid.FixedRows(), 1) << appended;
    }
}

// Check boxes address rows by their real index: a hidden row's box is read and set in its item.
TEST_F(ExtStringGridHidden, CheckBoxStatesFollowRealRowsWhileRowsAreHidden)
{
    Fill(4, 8);
    for (Integer r = 1; r < 8; ++r) g.AddCheckBox(3, r, r % 2 == 1, false);
    g.AddCheckBox(2, 5, true, true);  // a data check box: its text holds the state
    g.HideRows(2, 5);
    struct Case {
        Integer Col, Row;
        bool Checked;
    };
    for (const Case& c : {Case{3, 1, true}, Case{3, 2, false}, Case{3, 3, true}, Case{3, 6, false}, Case{3, 7, true},
                          Case{2, 5, true}}) {
        bool state = !c.Checked;
        EXPECT_TRUE(g.GetCheckBoxState(c.Col, c.Row, state)) << c.Col << "," << c.Row;
        EXPECT_EQ(state, c.Checked) << c.Col << "," << c.Row;
    }
    EXPECT_TRUE(g.SetCheckBoxState(3, 2, true));  // hidden
    EXPECT_TRUE(g.SetCheckBoxState(2, 5, false));  // hidden, data
    EXPECT_TRUE(g.SetCheckBoxState(3, 7, false));  // shown, displayed row 3
    EXPECT_EQ(g.GetCellsEx(2, 5), g.CheckFalse);
    g.UnHideRowsAll();
    for (const Case& c : {Case{3, 2, true}, Case{2, 5, false}, Case{3, 7, false}, Case{3, 6, false}}) {
        bool state = !c.Checked;
        EXPECT_TRUE(g.GetCheckBoxState(c.Col, c.Row, state));
        EXPECT_EQ(state, c.Checked) << c.Col << "," << c.Row << " shown again";
    }
}

// Random hiding and showing of every kind, one filter level open at a time, keeps every row in
// its real place; showing all restores the grid; the grid is destroyed with rows still hidden.
TEST_F(ExtStringGridHidden, RandomHidingKeepsEveryRowInItsRealPlace)
{
    std::mt19937 random(26);
    for (Integer round = 0; round < 25; ++round) {
        Fill(4, 30);
        bool filterOpen = false;
        for (Integer step = 0; step < 30; ++step) {
            const Integer a = static_cast<Integer>(random() % 30);
            const Integer b = a + static_cast<Integer>(random() % 5);
            switch (random() % 7) {
            case 0: g.HideRows(a, b); break;
            case 1: g.HideRowsEx(a, b); break;
            case 2: g.UnHideRows(a, b); break;
            case 3: g.UnHideRow(a); break;
            case 4: g.UnHideRowsAll(); break;
            default:
                if (filterOpen) {
                    g.UnHideRowList();
                } else {
                    TIntList rows(0, 0);
                    for (Integer d = 0; d < g.RowCount() - 1; ++d)
                        if (random() % 3 == 0) rows.Add(d);
                    g.HideRowList(rows);
                }
                filterOpen = !filterOpen;
            }
            ExpectEveryRowInPlace(30, "random step");
            if (HasFailure()) return;
        }
        if (filterOpen) g.UnHideRowList();
        g.UnHideRowsAll();
        EXPECT_EQ(g.RowCount(), 30);
        ExpectEveryRowInPlace(30, "all shown");
    }
    g.HideRows(3, 6);  // left hidden for the destructor
}

// A merge after a hidden column is found at its real columns: the arrows step over it and land
// on its base cell, as they do without a hidden column.
TEST(ExtStringGridHiddenKeys, ArrowsStepOverAMergeAfterAHiddenColumn)
{
    THarness h;
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 640, 480);
    auto* g = new TExtStringGrid(form);
    g->SetParent(form);
    g->SetBounds(10, 10, 560, 400);
    g->SetColCount(7);
    g->SetRowCount(5);
    g->Navigation()->AdvanceAutoEdit = false;
    g->MergeCells(3, 2, 2, 1);  // real columns 3 and 4 of row 2
    g->HideColumn(1);           // shown at 2 and 3; real column 5 at 4
    form->Show();
    g->SetFocus();
    g->FocusCell(1, 2);
    h.ProcessMessages();
    const std::vector<std::pair<Word, Integer>> steps = {{VK_RIGHT, 2}, {VK_RIGHT, 4}, {VK_LEFT, 2}, {VK_LEFT, 1}};
    for (const auto& [key, col] : steps) {
        h.Press(key);
        EXPECT_EQ(g->Col(), col) << "after key " << key;
        EXPECT_EQ(g->Row(), 2) << "after key " << key;
    }
    delete form;
}

// --- used cells, save range ------------------------------------------------

TEST_F(ExtStringGridHidden, UsedCellsSpanTheNonEmptyCells)
{
    g.SetColCount(7);
    g.SetRowCount(6);
    const TGridRect none = g.GetUsedCells();
    EXPECT_EQ((std::vector<Integer>{none.Left, none.Top, none.Right, none.Bottom}), (std::vector<Integer>{0, 0, 0, 0}));
    g.SetCellEx(2, 3, u"a");
    g.SetCellEx(5, 1, u"b");
    const TGridRect used = g.GetUsedCells();
    EXPECT_EQ((std::vector<Integer>{used.Left, used.Top, used.Right, used.Bottom}), (std::vector<Integer>{2, 1, 5, 3}));

    // Displayed columns: a hidden column's text is none of them, a column after it counts where
    // it is shown.
    g.SetCellEx(6, 2, u"c");
    g.SetCellEx(1, 0, u"hidden");
    g.HideColumn(1);
    const TGridRect shown = g.GetUsedCells();
    EXPECT_EQ((std::vector<Integer>{shown.Left, shown.Top, shown.Right, shown.Bottom}),
              (std::vector<Integer>{1, 1, 5, 3}));
}

TEST_F(ExtStringGridHidden, TheSaveRangeLeavesOutFixedCellsUnlessTheyAreSaved)
{
    g.SetColCount(6);
    g.SetRowCount(8);
    g.SetFixedCols(1);
    g.SetFixedRows(2);
    g.SetFixedRightCols(1);
    g.SetFixedFooters(1);
    struct Case {
        bool Cells, Cols, Rows;
        std::vector<Integer> Expected;  // start, end, count: columns then rows
    };
    for (const Case& c : {Case{false, false, false, {1, 4, 4, 2, 6, 5}}, Case{true, false, false, {0, 5, 6, 0, 7, 8}},
                          Case{false, true, false, {0, 5, 6, 2, 6, 5}}, Case{false, false, true, {1, 4, 4, 0, 7, 8}}}) {
        g.SaveFixedCells = c.Cells;
        g.SaveFixedCols = c.Cols;
        g.SaveFixedRows = c.Rows;
        EXPECT_EQ((std::vector<Integer>{g.SaveStartCol(), g.SaveEndCol(), g.SaveColCount(), g.SaveStartRow(),
                                        g.SaveEndRow(), g.SaveRowCount()}),
                  c.Expected)
            << c.Cells << c.Cols << c.Rows;
    }
}


// Removing the last shown row while the others are hidden leaves the base grid its one row: the
// kept empty row, none of the user's. Showing the rows again drops it, whichever removal took the
// row: every row comes back in place and no empty row is left over.
TEST_F(ExtStringGridHidden, TheRowKeptAfterRemovingTheLastShownRowGoesWhenRowsAreShown)
{
    struct Case {
        const char* What;
        void (*Remove)(TExtStringGrid&);
    };
    const Case cases[] = {
        {"RemoveRows", [](TExtStringGrid& G) { G.RemoveRows(0, 1); }},
        {"RemoveRowsEx", [](TExtStringGrid& G) { G.RemoveRowsEx(0, 1); }},
        {"RemoveChildRow", [](TExtStringGrid& G) { G.RemoveChildRow(0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TExtStringGrid grid(nullptr);
        FillLabelled(grid, 2, 4);
        grid.SetFixedRows(0);
        grid.HideRows(1, 3);
        ASSERT_EQ(grid.RowCount(), 1);
        k.Remove(grid);
        EXPECT_EQ(grid.TotalRowCount(), 3) << "the kept row is none of the grid's rows";
        grid.UnHideRowsAll();
        std::vector<String> texts;
        for (Integer r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(1, r));
        EXPECT_EQ(texts, (std::vector<String>{CellText(1, 1), CellText(1, 2), CellText(1, 3)}));
    }
}

}  // namespace
}  // namespace gw::test
namespace gw::test {
namespace {

// Rows hidden past the rows a lower count keeps go with the rows it cuts off, however hidden:
// none stays hidden standing past the grid's end, showing rows again (or taking the filter away)
// brings none of them back, not even after rows came since, and a count raised again shows the
// rows the store kept past the count in their order, as it does where nothing was hidden. A row
// hidden before the cut stays hidden. (The old code kept them hidden and showed them again after
// the rows left, or after rows added since.)
TEST_F(ExtStringGridHidden, RowsHiddenPastALoweredCountGoWithTheRowsCutOff)
{
    enum TThen { ShowAll, ShowRange, TakeFilter, Raise, AddAndShowAll };
    struct Case {
        Integer Footers;
        std::vector<Integer> Hidden;
        bool Filter;  // hidden as a filter's rows, else one by one
        TThen Then;
        std::string Shown;  // column 0's first letters, "-" for an empty row
        Integer StillHidden;
    };
    const Case cases[] = {
        {0, {4}, false, ShowAll, "0/1/2", 0},
        {0, {4, 5}, false, ShowRange, "0/1/2", 0},
        {0, {1, 4}, false, ShowAll, "0/1/2/3", 0},
        {1, {4}, false, ShowAll, "0/1/2", 0},
        // Places at the grid's new end exactly: past the rows kept all the same.
        {1, {3}, false, ShowRange, "0/1/2", 0},
        {1, {3, 4}, false, ShowAll, "0/1/2", 0},
        {0, {6}, false, ShowAll, "0/1/2", 0},
        {0, {4}, true, TakeFilter, "0/1/2", 0},
        {0, {4}, false, Raise, "0/1/2/3/4/5/6", 0},
        {0, {1, 4}, false, Raise, "0/2/3/4/5/6/-", 1},
        {1, {3, 4}, false, Raise, "0/1/2/3/4/5/6", 0},
        {0, {4}, true, Raise, "0/1/2/3/4/5/6", 0},
        {0, {4}, false, AddAndShowAll, "0/1/2/-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Footers) + " footers, " + std::to_string(c.Hidden.size()) + " hidden" +
                     (c.Filter ? " by a filter" : "") + ", then " + std::to_string(c.Then));
        Fill(3, 7);
        g.SetFixedRows(1);
        g.SetFixedFooters(c.Footers);
        if (c.Filter) {
            TIntList rows(0, 0);
            for (const Integer r : c.Hidden) rows.Add(r);
            g.HideRowList(rows);
        } else {
            for (auto r = c.Hidden.rbegin(); r != c.Hidden.rend(); ++r) g.HideRow(*r);
        }
        // The rows shown are cut to three.
        g.SetRowCount(3);
        ASSERT_EQ(g.RowCount(), 3);
        Integer within = 0;
        for (Integer r = 0; r < g.TotalRowCount(); ++r) within += g.IsHiddenRow(r);
        EXPECT_EQ(within, g.NumHiddenRows()) << "every hidden row within the grid";
        switch (c.Then) {
        case ShowAll: g.UnHideRowsAll(); break;
        case ShowRange: g.UnHideRows(c.Hidden.front(), c.Hidden.back()); break;
        case TakeFilter: g.RemoveLastFilter(); break;
        case Raise: g.SetRowCount(7); break;
        case AddAndShowAll:
            g.AddRow();
            g.UnHideRowsAll();
            break;
        }
        std::string shown;
        for (Integer r = 0; r < g.RowCount(); ++r) {
            const std::string text = StringToUtf8(g.GetCellEx(0, r)).substr(0, 1);
            shown += (r ? "/" : "") + (text.empty() ? std::string("-") : text);
        }
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(g.NumHiddenRows(), c.StillHidden);
        EXPECT_EQ(g.FixedRows(), 1);
        g.UnHideRowsAll();
        if (c.Filter) g.RemoveLastFilter();
    }
}

// Rows hidden from the grid's end - a footer row, or the last row of a grid without footers -
// come back there, the footer last again, however they are hidden and shown: one by one, in
// blocks, the footer hidden after the row above it or shown after it.
TEST_F(ExtStringGridHidden, RowsHiddenFromTheEndComeBackThereTheFooterLast)
{
    struct Case {
        const char* What;
        Integer Footers;
        std::vector<Integer> Hidden;  // one by one, in this order
        std::vector<Integer> Shown;  // one by one, in this order; none: UnHideRowsAll
        Integer FootersAfter = -1;  // set while the rows are hidden, when not -1
    };
    const Case cases[] = {
        {"the footer", 1, {6}, {}},
        {"the footer and the row above it", 1, {5, 6}, {}},
        {"the row above the footer, then the footer", 1, {5, 6}, {5, 6}},
        {"the row above the footer, then the footer, shown the other way", 1, {5, 6}, {6, 5}},
        {"both footers", 2, {5, 6}, {6, 5}},
        {"the last row, footers set afterwards", 0, {6}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Fill(3, 7);
        g.SetFixedRows(1);
        g.SetFixedFooters(c.Footers);
        for (const Integer r : c.Hidden) g.HideRow(r);
        if (c.FootersAfter >= 0) g.SetFixedFooters(c.FootersAfter);
        if (c.Shown.empty()) g.UnHideRowsAll();
        for (const Integer r : c.Shown) g.UnHideRow(r);
        std::string shown;
        for (Integer r = 0; r < g.RowCount(); ++r)
            shown += (r ? "/" : "") + StringToUtf8(g.GetCellEx(0, r)).substr(0, 1);
        EXPECT_EQ(shown, "0/1/2/3/4/5/6");
        EXPECT_EQ(g.NumHiddenRows(), 0);
    }
}

}  // namespace
}  // namespace gw::test
