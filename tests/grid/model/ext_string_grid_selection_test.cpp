// The string grid's selections: disjunct row and column flags with their events and repaints,
// modified and enabled rows, IsSelected's precedence, SelectedText, the counts and the moves.
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/application.h"
#include "platform/ui/window_system.h"
#include "tests/grid/model/ext_string_grid_rows_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Records the rows it is asked to repaint.
class TSpyGrid : public TExtStringGrid {
public:
    using TExtStringGrid::CalcSizingState;
    using TExtStringGrid::FUseEnabledRows;
    using TExtStringGrid::TExtStringGrid;
    std::vector<Integer> RepaintedRows;
    void RepaintRow(Integer ARow) override
    {
        RepaintedRows.push_back(ARow);
        TExtStringGrid::RepaintRow(ARow);
    }
};

class ExtStringGridSelection : public ::testing::Test {
protected:
    ExtStringGridSelection()
    {
        g.SetColCount(4);
        g.SetRowCount(8);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
    }
    void Disjunct() { g.MouseActions()->SetDisjunctRowSelect(true); }

    THarness h;
    TSpyGrid g{nullptr};
};

TEST_F(ExtStringGridSelection, SelectRowsWithoutDisjunctSelectionCutsTheRangeAtTheLastRow)
{
    g.SelectRows(5, 10);
    const TGridRect s = g.Selection();
    EXPECT_EQ((std::vector<Integer>{s.Left, s.Top, s.Right, s.Bottom}), (std::vector<Integer>{1, 5, 3, 7}));
    EXPECT_EQ(g.RowSelectCount(), 3);
    for (const auto& [row, selected] : std::vector<std::pair<Integer, bool>>{{4, false}, {5, true}, {7, true}})
        EXPECT_EQ(g.GetRowSelect(row), selected) << row;
}

TEST_F(ExtStringGridSelection, DisjunctRowsKeepTheirFlagsAndTheSelectedRowsList)
{
    Disjunct();
    g.SelectRows(2, 2);
    EXPECT_EQ(g.RowSelectCount(), 2);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{2, 3}));
    EXPECT_TRUE(g.GetRowSelect(3));
    EXPECT_FALSE(g.GetRowSelect(4));
    g.SetRowSelect(6, true);
    g.SetRowSelect(2, false);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{3, 6})) << "kept in the order selected";
    g.UnSelectRows(3, 1);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{6}));
    g.ClearRowSelect();
    EXPECT_EQ(g.RowSelectCount(), 0);
    EXPECT_EQ(g.SelectedRows()->Count(), 0);
    EXPECT_FALSE(g.GetRowSelect(6));
}

TEST_F(ExtStringGridSelection, TheSelectEventFiresExactlyWhenAFlagChanges)
{
    Disjunct();
    std::vector<std::string> log;
    g.OnRowDisjunctSelect = [&](TObject*, Integer ARow, bool AState, bool&) {
        log.push_back("select " + std::to_string(ARow) + (AState ? " on" : " off"));
    };
    g.OnRowDisjunctSelected = [&](TObject*, Integer ARow) { log.push_back("selected " + std::to_string(ARow)); };
    g.SetRowSelect(5, false);  // past the list's end, already clear
    g.SetRowSelect(5, true);
    g.RepaintedRows.clear();
    g.SetRowSelect(5, true);  // already set
    EXPECT_TRUE(g.RepaintedRows.empty()) << "an unchanged flag repaints nothing";
    g.SetRowSelect(7, true);  // beyond the list's end
    EXPECT_EQ(log,
              (std::vector<std::string>{"selected 5", "select 5 on", "selected 5", "selected 5", "select 7 on",
                                        "selected 7"}));
}

// The list of selected rows holds a row exactly while its flag is set and the row was a normal
// one when it was selected, whatever moved the flags since: selecting and deselecting rely on
// that instead of searching the list. Each step's list and flags follow the steps before.
TEST_F(ExtStringGridSelection, TheSelectedRowsListFollowsTheFlagsOnEveryPath)
{
    Disjunct();
    g.SetRowCount(10);
    struct Step {
        const char* Name;
        std::function<void()> Do;
        std::vector<Integer> Listed;
        std::vector<Integer> Flagged;
    };
    const std::vector<Step> steps = {
        {"rows selected one by one", [&] { for (Integer r : {3, 5, 4}) g.SetRowSelect(r, true); }, {3, 5, 4}, {3, 4, 5}},
        {"a selected row selected again", [&] { g.SetRowSelect(5, true); }, {3, 5, 4}, {3, 4, 5}},
        {"the middle entry deselected", [&] { g.SetRowSelect(5, false); }, {3, 4}, {3, 4}},
        {"a row deselected that was not selected", [&] { g.SetRowSelect(6, false); }, {3, 4}, {3, 4}},
        {"a fixed row flagged", [&] { g.SetRowSelect(0, true); }, {3, 4}, {0, 3, 4}},
        {"a row inserted above moves the fixed row's flag to a normal row", [&] { g.InsertRows(0, 1, true); },
         {4, 5}, {1, 4, 5}},
        {"that row selected again is listed", [&] { g.SetRowSelect(1, true); }, {4, 5, 1}, {1, 4, 5}},
        {"and deselected leaves the list", [&] { g.SetRowSelect(1, false); }, {4, 5}, {4, 5}},
        {"a fixed row flagged again", [&] { g.SetRowSelect(0, true); }, {4, 5}, {0, 4, 5}},
        {"the fixed rows grow over a listed row", [&] { g.SetFixedRows(5); }, {4, 5}, {0, 4, 5}},
        {"the listed fixed row deselected leaves the list", [&] { g.SetRowSelect(4, false); }, {5}, {0, 5}},
        {"the fixed rows shrink under the flagged row 0", [&] { g.SetFixedRows(0); }, {5}, {0, 5}},
        {"the unlisted row deselected", [&] { g.SetRowSelect(0, false); }, {5}, {5}},
        {"the fixed rows back to one", [&] { g.SetFixedRows(1); }, {5}, {5}},
        {"a range selected", [&] { g.SelectRows(6, 3); }, {5, 6, 7, 8}, {5, 6, 7, 8}},
        {"the range deselected from its front", [&] { g.UnSelectRows(5, 2); }, {7, 8}, {7, 8}},
        {"rows removed above the selected ones", [&] { g.RemoveRows(2, 3); }, {4, 5}, {4, 5}},
        {"a selected row removed", [&] { g.RemoveRows(4, 1); }, {4}, {4}},
        {"the rows selected from the bottom up", [&] { for (Integer r = 6; r >= 1; --r) g.SetRowSelect(r, true); },
         {4, 6, 5, 3, 2, 1}, {1, 2, 3, 4, 5, 6}},
        {"and deselected from the bottom up", [&] { for (Integer r = 6; r >= 5; --r) g.SetRowSelect(r, false); },
         {4, 3, 2, 1}, {1, 2, 3, 4}},
        {"and from the top down", [&] { for (Integer r = 1; r <= 3; ++r) g.SetRowSelect(r, false); }, {4}, {4}},
        {"a row selected after clearing", [&] {
             g.ClearRowSelect();
             g.SetRowSelect(2, true);
         },
         {2}, {2}},
    };
    for (const Step& step : steps) {
        step.Do();
        EXPECT_EQ(Entries(*g.SelectedRows()), step.Listed) << step.Name;
        std::vector<Integer> flagged;
        for (Integer r = 0; r < g.AllRowCount(); ++r)
            if (g.GetRowSelect(r)) flagged.push_back(r);
        EXPECT_EQ(flagged, step.Flagged) << step.Name;
    }
}

// A change of the grid's shape with the row flags and the list of selected rows it leaves. Each
// case starts from rows 2 and 5 selected and the fixed row 0 flagged (flagged, not listed) in a
// grid of 8 rows; flags go by displayed rows, or by real rows with a persistent selection.
struct TRowFlagCase {
    const char* Name;
    bool Persistent;
    std::function<void(TSpyGrid&)> Do;
    std::vector<Integer> Flagged;  // the rows GetRowSelect answers for, up to AllRowCount
    std::vector<Integer> Listed;
};

void CheckRowFlagCases(const std::vector<TRowFlagCase>& Cases)
{
    for (const TRowFlagCase& c : Cases) {
        TSpyGrid grid{nullptr};
        grid.SetColCount(4);
        grid.SetRowCount(8);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        for (Integer r = 1; r < 8; ++r) grid.SetCellEx(1, r, Utf8ToString(std::to_string(9 - r)));
        grid.MouseActions()->SetDisjunctRowSelect(true);
        grid.MouseActions()->RowSelectPersistent = c.Persistent;
        for (const Integer r : {2, 5, 0}) grid.SetRowSelect(r, true);
        c.Do(grid);
        EXPECT_EQ(Entries(*grid.SelectedRows()), c.Listed) << c.Name;
        std::vector<Integer> flagged;
        for (Integer r = 0; r < grid.AllRowCount(); ++r)
            if (grid.GetRowSelect(r)) flagged.push_back(r);
        EXPECT_EQ(flagged, c.Flagged) << c.Name;
    }
}

// The row flags and the list of selected rows through the changes of the grid's shape.
TEST(ExtStringGridRowFlags, FollowTheShapeOfTheGrid)
{
    using Case = TRowFlagCase;
    THarness h;
    const std::vector<Case> cases = {
        {"nothing done", false, [](TSpyGrid&) {}, {0, 2, 5}, {2, 5}},
        {"two rows inserted between the selected ones",
         false,
         [](TSpyGrid& g) { g.InsertRows(3, 2, true); },
         {0, 2, 7},
         {2, 7}},
        {"a row inserted at the top", false, [](TSpyGrid& g) { g.InsertRows(0, 1, true); }, {1, 3, 6}, {3, 6}},
        {"a row inserted right at a selected row",
         false,
         [](TSpyGrid& g) { g.InsertRows(5, 1, true); },
         {0, 2, 6},
         {2, 6}},
        {"a row added at the end", false, [](TSpyGrid& g) { g.AddRow(); }, {0, 2, 5}, {2, 5}},
        {"rows removed over a selected row", false, [](TSpyGrid& g) { g.RemoveRows(1, 2); }, {0, 3}, {3}},
        {"the last rows removed", false, [](TSpyGrid& g) { g.RemoveRows(4, 4); }, {0, 2}, {2}},
        {"a row removed after the selected ones", false, [](TSpyGrid& g) { g.RemoveRows(6, 1); }, {0, 2, 5}, {2, 5}},
        // Hiding takes a row's flag with it and the rows below move up with theirs, as a removal
        // does; showing opens an unflagged place. Rows inserted after a hidden row move the flags
        // after them by displayed rows, or by real rows when persistent.
        {"a selected row hidden", false, [](TSpyGrid& g) { g.HideRow(2); }, {0, 4}, {4}},
        {"a row hidden, one inserted at displayed row 5",
         false,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.InsertRows(5, 1, true);
         },
         {0, 2, 4},
         {2, 4}},
        {"a row hidden and shown again",
         false,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.UnHideRow(3);
         },
         {0, 2, 5},
         {2, 5}},
        {"persistent: a row hidden, one inserted at displayed row 5",
         true,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.InsertRows(5, 1, true);
         },
         {0, 2, 5},
         {2, 5}},
        {"persistent: a row hidden, one inserted at displayed row 4",
         true,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.InsertRows(4, 1, true);
         },
         {0, 2, 6},
         {2, 6}},
        {"persistent: a row hidden and shown again",
         true,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.UnHideRow(3);
         },
         {0, 2, 5},
         {2, 5}},
        {"the rows sorted", false, [](TSpyGrid& g) { g.SortByColumn(1); }, {0, 2, 5}, {2, 5}},
        {"the fixed rows grow over a selected row", false, [](TSpyGrid& g) { g.SetFixedRows(3); }, {0, 2, 5}, {2, 5}},
        {"the fixed rows gone", false, [](TSpyGrid& g) { g.SetFixedRows(0); }, {0, 2, 5}, {2, 5}},
        {"the rows cut below the selected ones", false, [](TSpyGrid& g) { g.SetRowCount(3); }, {0, 2}, {2, 5}},
        {"the rows cut and grown again",
         false,
         [](TSpyGrid& g) {
             g.SetRowCount(3);
             g.SetRowCount(10);
         },
         {0, 2, 5},
         {2, 5}},
        {"the rows grown", false, [](TSpyGrid& g) { g.SetRowCount(12); }, {0, 2, 5}, {2, 5}},
    };
    CheckRowFlagCases(cases);
}

// Moved rows take their flags along, as the current row goes with its row: by displayed rows, or
// by real rows past the hidden ones, which keep their places. A block's flags come back after its
// removal and insertion, its listed rows at the list's end. The flags stayed at their places (a
// block's were lost), so that other rows showed as selected and went with the selected ones.
TEST(ExtStringGridRowFlags, GoWithMovedRows)
{
    using Case = TRowFlagCase;
    THarness h;
    const std::vector<Case> cases = {
        {"a row moved over the selected ones", false, [](TSpyGrid& g) { g.MoveRow(1, 6); }, {0, 1, 4}, {1, 4}},
        {"a selected row moved down", false, [](TSpyGrid& g) { g.MoveRow(2, 6); }, {0, 4, 6}, {6, 4}},
        {"a selected row moved up", false, [](TSpyGrid& g) { g.MoveRow(5, 1); }, {0, 1, 3}, {3, 1}},
        {"a block holding a selected row moved up", false, [](TSpyGrid& g) { g.MoveRows(4, 1, 2); }, {0, 2, 4}, {4, 2}},
        {"a block holding a selected row moved down",
         false,
         [](TSpyGrid& g) { g.MoveRows(2, 6, 2); },
         {0, 3, 4},
         {3, 4}},
        {"persistent: a selected row moved past a hidden row",
         true,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.MoveRow(2, 5);
         },
         {0, 4, 6},
         {6, 4}},
        {"persistent: a block moved up past a hidden row",
         true,
         [](TSpyGrid& g) {
             g.HideRow(3);
             g.MoveRows(4, 1, 2);
         },
         {0, 1, 4},
         {4, 1}},
    };
    CheckRowFlagCases(cases);
}

// The column marks stand at displayed columns and go with their columns: moved, with columns
// inserted or removed before them, and with columns hidden or shown again before them; a removed
// or hidden marked column takes its mark along. They stayed at their places, marking other columns.
// Each case starts from columns 1 and 3 marked in a grid of 6 columns.
TEST(ExtStringGridColumnMarks, FollowTheirColumns)
{
    struct Case {
        const char* Name;
        std::function<void(TExtStringGrid&)> Do;
        std::vector<Integer> Marked;
    };
    THarness h;
    const std::vector<Case> cases = {
        {"nothing done", [](TExtStringGrid&) {}, {1, 3}},
        {"a marked column moved right", [](TExtStringGrid& g) { g.MoveColumn(1, 4); }, {2, 4}},
        {"a column moved left over a marked one", [](TExtStringGrid& g) { g.MoveColumn(5, 2); }, {1, 4}},
        {"a marked column moved past the last marked entry", [](TExtStringGrid& g) { g.MoveColumn(3, 5); }, {1, 5}},
        {"a column inserted between", [](TExtStringGrid& g) { g.InsertCols(2, 1); }, {1, 4}},
        {"a column added at the end", [](TExtStringGrid& g) { g.AddColumn(); }, {1, 3}},
        {"a column removed between", [](TExtStringGrid& g) { g.RemoveCols(2, 1); }, {1, 2}},
        {"a marked column removed", [](TExtStringGrid& g) { g.RemoveCols(1, 1); }, {2}},
        {"a column hidden between", [](TExtStringGrid& g) { g.HideColumn(2); }, {1, 2}},
        {"a marked column hidden", [](TExtStringGrid& g) { g.HideColumn(1); }, {2}},
        {"a column hidden and shown again",
         [](TExtStringGrid& g) {
             g.HideColumn(2);
             g.UnHideColumn(2);
         },
         {1, 3}},
        {"a column removed past a hidden one",
         [](TExtStringGrid& g) {
             g.HideColumn(1);  // its mark goes; real column 3 shows as column 2
             g.RemoveCols(2, 1);
         },
         {1}},
    };
    for (const Case& c : cases) {
        TExtStringGrid grid{nullptr};
        grid.SetColCount(6);
        grid.SetRowCount(4);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.MouseActions()->SetDisjunctColSelect(true);
        for (const Integer col : {1, 3}) grid.SetColSelect(col, true);
        c.Do(grid);
        std::vector<Integer> marked;
        for (Integer col = 0; col < grid.ColCount(); ++col)
            if (grid.GetColSelect(col)) marked.push_back(col);
        EXPECT_EQ(marked, c.Marked) << c.Name;
    }
}

// With persistent selection the flags and the list go by real rows, and hidden rows keep theirs.
TEST_F(ExtStringGridSelection, PersistentSelectionListsRealRowsThroughHiding)
{
    Disjunct();
    g.MouseActions()->RowSelectPersistent = true;
    g.HideRow(2);        // real indexes
    g.SelectRows(2, 2);  // displayed 2 and 3: real 3 and 4
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{3, 4}));
    g.HideRow(3);        // selected, goes out of sight
    g.SelectRows(2, 1);  // displayed 2 is real 4: already listed
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{3, 4}));
    g.UnHideRows(2, 3);
    g.UnSelectRows(3, 1);  // displayed 3 is real 3
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4}));
    EXPECT_FALSE(g.GetRowSelect(3));
    EXPECT_TRUE(g.GetRowSelect(4));
}

// Selecting and deselecting the shown rows by their places reaches the last of them whatever
// rows are hidden above: their real rows lie past the count of shown rows, and were passed over.
// Rows 1 .. 7, rows 1 .. 3 hidden: shown rows 1 .. 4 are real rows 4 .. 7.
TEST_F(ExtStringGridSelection, PersistentSelectionReachesTheLastShownRowsPastHiddenOnes)
{
    Disjunct();
    g.MouseActions()->RowSelectPersistent = true;
    g.HideRows(1, 3);
    ASSERT_EQ(g.RowCount(), 5);
    g.SelectRows(1, 4);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4, 5, 6, 7}));
    for (Integer r = 5; r <= 7; ++r) g.SetRowSelect(r, true);
    g.UnSelectRows(2, 3);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4}));
    for (Integer r = 5; r <= 7; ++r) EXPECT_FALSE(g.GetRowSelect(r)) << r;
    // A count past the last shown row names no more rows, and raises nothing.
    g.SelectRows(3, 10);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4, 6, 7}));
    g.UnSelectRows(1, 10);
    EXPECT_TRUE(Entries(*g.SelectedRows()).empty());
}

TEST_F(ExtStringGridSelection, ARefusedSelectChangesNothing)
{
    Disjunct();
    g.SetRowSelect(3, true);
    g.OnRowDisjunctSelect = [](TObject*, Integer, bool, bool& Allow) { Allow = false; };
    bool told = false;
    g.OnRowDisjunctSelected = [&](TObject*, Integer) { told = true; };
    g.SetRowSelect(3, false);
    g.SetRowSelect(4, true);
    EXPECT_TRUE(g.GetRowSelect(3));
    EXPECT_FALSE(g.GetRowSelect(4));
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{3}));
    EXPECT_FALSE(told);
}

TEST_F(ExtStringGridSelection, AFixedRowIsFlaggedButNotListed)
{
    Disjunct();
    g.SetRowSelect(0, true);
    EXPECT_TRUE(g.GetRowSelect(0));
    EXPECT_EQ(g.SelectedRows()->Count(), 0);
    EXPECT_EQ(g.RowSelectCount(), 1);
}

TEST_F(ExtStringGridSelection, RowAndColumnFlagsRefuseIndexesOutsideTheGrid)
{
    struct Case {
        const char* Name;
        bool Persistent;
        std::function<void()> Call;
        const char16_t* Message;
    };
    const std::vector<Case> cases = {
        {"read -1", false, [&] { g.GetRowSelect(-1); }, u"Invalid row -1 accessed"},
        {"read -1 persistent", true, [&] { g.GetRowSelect(-1); }, u"Invalid row -1 accessed"},
        {"read past the rows", false, [&] { g.GetRowSelect(12); }, u"Invalid row 12 accessed"},
        {"write -1", false, [&] { g.SetRowSelect(-1, true); }, u"Invalid row accessed"},
        {"write past the rows", false, [&] { g.SetRowSelect(8, true); }, u"Invalid row accessed"},
        {"column -1", false, [&] { g.GetColSelect(-1); }, u"Invalid column accessed"},
        {"column past", false, [&] { g.SetColSelect(4, true); }, u"Invalid column accessed"},
    };
    for (const bool disjunct : {false, true}) {
        g.MouseActions()->SetDisjunctRowSelect(disjunct);
        for (const Case& c : cases) {
            g.MouseActions()->RowSelectPersistent = c.Persistent;
            try {
                c.Call();
                ADD_FAILURE() << c.Name;
            } catch (const EExtGridError& e) {
                EXPECT_EQ(e.Message(), c.Message) << c.Name;
            }
        }
    }
    g.MouseActions()->RowSelectPersistent = true;
    Disjunct();
    EXPECT_FALSE(g.GetRowSelect(1000)) << "a persistent read past the end is no selection";
    EXPECT_EQ(g.RowSelectCount(), 0);
}

TEST_F(ExtStringGridSelection, ColumnFlagsAndTheirRanges)
{
    g.SelectCols(2, 5);
    EXPECT_EQ(g.Selection().Left, 2);
    EXPECT_EQ(g.Selection().Right, 3);
    EXPECT_EQ(g.Selection().Top, 1);
    EXPECT_EQ(g.ColSelectCount(), 2);
    g.MouseActions()->SetDisjunctColSelect(true);
    g.SelectCols(2, 5);
    EXPECT_EQ(g.ColSelectCount(), 2);
    EXPECT_TRUE(g.GetColSelect(3));
    g.UnSelectCols(3, 1);
    EXPECT_FALSE(g.GetColSelect(3));
    EXPECT_TRUE(g.GetColSelect(2));
    g.ClearColSelect();
    EXPECT_EQ(g.ColSelectCount(), 0);
}

TEST_F(ExtStringGridSelection, TheRectangleCopiesIntoTheRowFlags)
{
    Disjunct();
    g.SetRowSelect(6, true);
    g.SetFixedFooters(1);
    g.SelectCells(1, 3, 2, 7);
    g.UpdateRowSelectFromSelection(false);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{6, 3, 4, 5})) << "the footer row stays out";
    g.SelectCells(1, 4, 1, 4);
    g.UpdateRowSelectFromSelection(true);
    EXPECT_EQ(Entries(*g.SelectedRows()), (std::vector<Integer>{4}));
}

TEST_F(ExtStringGridSelection, ModifiedAndEnabledRows)
{
    EXPECT_FALSE(g.GetRowModified(5));
    EXPECT_TRUE(g.GetRowEnabled(5));
    g.SetRowModified(5, true);
    g.SetRowModified(2, true);
    g.SetRowModified(2, false);
    EXPECT_TRUE(g.GetRowModified(5));
    EXPECT_FALSE(g.GetRowModified(4));
    EXPECT_EQ(g.ModifiedRowCount(), 1);
    g.ClearModifiedRows();
    EXPECT_EQ(g.ModifiedRowCount(), 0);

    g.SetRowEx(1);
    g.SetRowEnabled(1, false);
    EXPECT_FALSE(g.GetRowEnabled(1));
    EXPECT_TRUE(g.FUseEnabledRows);
    EXPECT_EQ(g.Row(), 2) << "the current row moves to the first enabled row";
    for (Integer r = 3; r < 8; ++r) g.SetRowEnabled(r, false);
    g.SetRowEnabled(2, false);
    EXPECT_EQ(g.Row(), 2) << "no other enabled row: it stays";
    g.SetRowEnabled(1, true);
    EXPECT_TRUE(g.GetRowEnabled(1));
    // A footer row below the last enabled data row is no row to go on to.
    g.SetFixedFooters(1);
    g.SetRowEnabled(1, false);
    g.SetRowEnabled(7, true);
    g.SetRowEx(6);
    g.SetRowEnabled(6, false);
    EXPECT_EQ(g.Row(), 6) << "the footer row is not current";
}

// A grid of its fixed row alone (FixedRowAlways) has no first cell to select and no rows in its
// columns: ClearSelectedCells and SelectCols raised "Grid index out of range" there.
TEST_F(ExtStringGridSelection, OperationsOnAGridOfItsFixedRowAloneRaiseNothing)
{
    g.FixedRowAlways = true;
    g.SetRowCount(1);
    const TGridRect before = g.Selection();
    EXPECT_NO_THROW(g.ClearSelectedCells());
    EXPECT_NO_THROW(g.SelectCols(1, 2));
    EXPECT_EQ(g.Selection(), before);
}

TEST_F(ExtStringGridSelection, IsSelectedFollowsTheActiveKindInOrder)
{
    g.SelectCells(1, 2, 2, 3);
    g.SetSelectedCells(3, 6, true);
    g.SetColSelect(3, true);
    struct Case {
        const char* Kind;
        bool Cell, Row, ColSel;
        std::vector<std::pair<TGridCoord, bool>> Expected;
    };
    const std::vector<Case> cases = {
        {"rectangle", false, false, false, {{{1, 2}, true}, {{3, 6}, false}, {{0, 2}, false}, {{1, 5}, false}}},
        {"columns", false, false, true, {{{1, 2}, false}, {{3, 5}, true}, {{3, 0}, false}}},
        {"rows", false, true, true, {{{1, 2}, false}, {{2, 5}, true}, {{0, 5}, false}, {{3, 6}, false}}},
        {"cells", true, true, true, {{{3, 6}, true}, {{2, 5}, false}, {{1, 2}, false}}},
    };
    g.SetRowSelect(5, true);
    for (const Case& c : cases) {
        g.MouseActions()->SetDisjunctCellSelect(c.Cell);
        g.MouseActions()->SetDisjunctRowSelect(c.Row);
        g.MouseActions()->SetDisjunctColSelect(c.ColSel);
        for (const auto& [cell, selected] : c.Expected)
            EXPECT_EQ(g.IsSelected(cell.X, cell.Y), selected) << c.Kind << " " << cell.X << "," << cell.Y;
    }
}

TEST_F(ExtStringGridSelection, SelectedTextJoinsCellsWithTabsAndRowsWithLineBreaks)
{
    g.SetCellEx(1, 2, u"a");
    g.SetCellEx(2, 2, u"b");
    g.SetCellEx(1, 3, u"c");
    g.SetCellEx(2, 3, u"d");
    g.SelectCells(1, 2, 2, 3);
    EXPECT_EQ(g.SelectedText(), u"a\tb\r\nc\td");

    Disjunct();
    for (const Integer r : {7, 2, 5}) {
        g.SetCellEx(1, r, u"r" + Utf8ToString(std::to_string(r)));
        g.SetRowSelect(r, true);
    }
    EXPECT_EQ(g.SelectedText(), u"r2\tb\r\nr5\t\r\nr7\t");
}

TEST_F(ExtStringGridSelection, SelectedTextTakesThePlainTextOfRichCellsOnly)
{
    struct Case {
        const char16_t* Cell;
        bool Excel;
        const char16_t* Expected;
    };
    const std::vector<Case> cases = {
        {u"{\\rtf1\\ansi {\\b bold} text}", false, u"bold text"},
        {u"x{\\b y}", false, u"x{\\b y}"},  // braces inside a plain text are no rich text
        {u"one\r\ntwo", true, u"\"one\x0Btwo\""},
        {u"one\r\ntwo", false, u"one\r\ntwo"},
        {u"single", true, u"single"},
    };
    g.SelectCells(2, 4, 2, 4);
    for (const Case& c : cases) {
        g.ExcelClipboardFormat = c.Excel;
        g.SetCellEx(2, 4, c.Cell);
        EXPECT_EQ(g.SelectedText(), c.Expected) << StringToUtf8(c.Cell);
    }
}

TEST_F(ExtStringGridSelection, CountsAndListsOfTheRectangle)
{
    g.SelectCells(2, 3, 2, 3);
    EXPECT_EQ(g.SelectedCellsCount(), 1);
    g.SelectCells(1, 2, 3, 3);
    EXPECT_EQ(g.SelectedCellsCount(), 6);
    EXPECT_EQ(g.SelectedCell(0), (TGridCoord{1, 2}));
    EXPECT_EQ(g.SelectedRowCount(), 2);
    EXPECT_EQ(g.SelectedColCount(), 3);
    EXPECT_EQ(g.SelectedRow(1), 3);
    EXPECT_EQ(g.SelectedRow(2), -1);

    g.MergeCells(1, 2, 1, 4);
    g.SelectCells(1, 3, 1, 4);
    EXPECT_EQ(g.SelectedRowCount(), 4) << "a selection inside a merge over four rows";
    g.SelectCells(1, 1, 2, 1);
    g.MergeCells(2, 1, 2, 1);
    EXPECT_EQ(g.SelectedColCount(), 3) << "the merge at the right edge reaches one column further";
}

TEST_F(ExtStringGridSelection, DisjunctCellsKeepRowsFrom32768On)
{
    g.SetRowCount(40010);
    g.MouseActions()->SetDisjunctCellSelect(true);
    g.SetSelectedCells(3, 40000, true);
    g.SetSelectedCells(2, 5, true);
    EXPECT_EQ(g.SelectedCellsCount(), 2);
    EXPECT_EQ(g.SelectedCell(0), (TGridCoord{3, 40000}));
    EXPECT_TRUE(g.GetSelectedCells(3, 40000));
    EXPECT_TRUE(g.IsSelected(3, 40000));
    EXPECT_FALSE(g.IsSelected(3, 40000 - 32768)) << "no sign slip folds the row onto another";
    g.SetSelectedCells(3, 40000, false);
    EXPECT_EQ(g.SelectedCellsCount(), 1);
    g.ClearSelectedCells();
    EXPECT_EQ(g.SelectedCellsCount(), 0);
}

// The disjunct cell marks go with their cells when rows and columns come, go, move, hide and show:
// each cell holds its own place as text, and the marked cells hold the texts of the cells marked
// before (less those whose row or column went or is hidden).
TEST_F(ExtStringGridSelection, DisjunctCellMarksFollowTheirCells)
{
    struct Case {
        const char* Name;
        std::function<void(TSpyGrid&)> Change;
        std::vector<std::string> Marked;
    };
    const std::vector<std::string> all = {"2,3", "3,8", "4,5"};
    const std::vector<Case> cases = {
        {"rows inserted above a mark", [](TSpyGrid& G) { G.InsertRows(4, 2, true); }, all},
        {"a marked row removed", [](TSpyGrid& G) { G.RemoveRows(5, 1); }, {"2,3", "3,8"}},
        {"a row moved down", [](TSpyGrid& G) { G.MoveRow(3, 6); }, all},
        {"a row moved up", [](TSpyGrid& G) { G.MoveRow(8, 1); }, all},
        {"a block of rows moved", [](TSpyGrid& G) { G.MoveRows(2, 7, 3); }, all},
        {"a marked row hidden", [](TSpyGrid& G) { G.HideRow(5); }, {"2,3", "3,8"}},
        {"a row above hidden and shown",
         [](TSpyGrid& G) {
             G.HideRow(2);
             G.UnHideRow(2);
         },
         all},
        {"a column inserted", [](TSpyGrid& G) { G.InsertCols(1, 1); }, all},
        {"a marked column removed", [](TSpyGrid& G) { G.RemoveCols(4, 1); }, {"2,3", "3,8"}},
        {"a column moved", [](TSpyGrid& G) { G.MoveColumn(2, 4); }, all},
        {"a marked column hidden", [](TSpyGrid& G) { G.HideColumn(4); }, {"2,3", "3,8"}},
        {"a column left of the marks hidden and shown",
         [](TSpyGrid& G) {
             G.HideColumn(1);
             G.UnHideColumn(1);
         },
         all},
    };
    for (const Case& c : cases) {
        TSpyGrid grid{nullptr};
        grid.SetColCount(6);
        grid.SetRowCount(10);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        for (Integer col = 0; col < 6; ++col)
            for (Integer r = 0; r < 10; ++r) grid.SetGridCell(col, r, IntToStr(col) + u"," + IntToStr(r));
        grid.MouseActions()->SetDisjunctCellSelect(true);
        grid.SetSelectedCells(2, 3, true);
        grid.SetSelectedCells(4, 5, true);
        grid.SetSelectedCells(3, 8, true);
        c.Change(grid);
        std::vector<std::string> marked;
        for (Integer i = 0; i < grid.SelectedCellsCount(); ++i) {
            const TGridCoord cell = grid.SelectedCell(i);
            EXPECT_TRUE(grid.IsSelected(cell.X, cell.Y)) << c.Name;
            marked.push_back(StringToUtf8(grid.GetGridCell(grid.RealColIndex(cell.X), cell.Y)));
        }
        std::sort(marked.begin(), marked.end());
        EXPECT_EQ(marked, c.Marked) << c.Name;
    }
}

TEST_F(ExtStringGridSelection, SwapCellsExchangesTextsAndObjects)
{
    g.SetCellEx(1, 1, u"one");
    g.SetColors(1, 1, clRed);
    g.SetCellEx(2, 5, u"two");
    TCellProperties* props = g.GetGridObject(1, 1);
    g.SwapCells({1, 1}, {2, 5});
    EXPECT_EQ(g.GetGridCell(1, 1), u"two");
    EXPECT_EQ(g.GetGridCell(2, 5), u"one");
    EXPECT_EQ(g.GetGridObject(2, 5), props);
    EXPECT_EQ(g.GetGridObject(1, 1), nullptr);
    EXPECT_EQ(g.GetColors(2, 5), clRed);
}

TEST_F(ExtStringGridSelection, GotoCellAndSelectRangeMoveTheCurrentCell)
{
    g.GotoCell(3, 6);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 6);
    g.SelectRange(1, 2, 3, 4);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Selection().Left, 1);
    EXPECT_EQ(g.Selection().Top, 3);
}

// A grid on a shown form, for what needs a window.
struct TShownGrid {
    TShownGrid()
    {
        Form->SetBounds(0, 0, 500, 400);
        Grid->SetParent(Form.get());
        Grid->SetBounds(0, 0, 480, 380);
        Form->Show();
    }
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(Application);
    TSpyGrid* Grid = new TSpyGrid(Form.get());
};

TEST(ExtStringGridRepaint, RepaintRectInvalidatesTheCellsBetweenItsCorners)
{
    THarness h;
    TShownGrid shown;
    TSpyGrid* grid = shown.Grid;
    h.ProcessMessages();
    struct Case {
        TGridRect Cells;
        bool Repaints;
    };
    for (const Case& c : std::vector<Case>{{{-1, 1, 2, 2}, false}, {{1, 1, 2, -3}, false}, {{1, 1, 2, 2}, true}}) {
        const Cardinal before = h.Invalidations();
        grid->RepaintRect(c.Cells);
        EXPECT_EQ(h.Invalidations() > before, c.Repaints) << c.Cells.Left << "," << c.Cells.Bottom;
    }
    TRect update;
    ASSERT_TRUE(GetUpdateRect(grid->Handle(), update));
    TRect expected;
    UnionRect(expected, grid->CellRect(1, 1), grid->CellRect(2, 2));
    EXPECT_EQ(update, expected);
}

// RepaintRow leaves a row that cannot be seen without working out where it would be, and
// invalidates exactly what the whole row's invalidation does otherwise: a row in the view, a
// fixed row, and a row out of the view that a merged cell reaching into the view crosses.
TEST(ExtStringGridRepaint, RepaintRowInvalidatesWhatTheRowShows)
{
    THarness h;
    TShownGrid shown;
    TSpyGrid* grid = shown.Grid;
    grid->SetRowCount(200);
    grid->MergeCells(2, 3, 1, 100);  // rows 3 .. 102 of column 2
    h.ProcessMessages();
    struct Case {
        const char* Name;
        Integer Top;
        Integer Row;
        bool Repaints;
    };
    const std::vector<Case> cases = {
        {"the fixed row", 1, 0, true},
        {"the first row", 1, 1, true},
        {"a row in the middle of the view", 1, 5, true},
        {"a row far below the view", 1, 150, false},
        {"the row right below the view", 120, -1, false},
        {"the last row shown, in part", 120, -2, true},
        {"a row above the view", 120, 110, false},
        {"a fixed row with the view scrolled", 120, 0, true},
        {"a row below the view under the merge", 1, 90, true},
        {"a row above the view under the merge", 50, 30, true},
        {"a row above the view under a merge above it too", 120, 102, false},
        {"a row past the rows", 1, 500, false},
    };
    const auto updateOf = [&](const std::function<void()>& Invalidate) {
        h.ProcessMessages();
        Invalidate();
        TRect update;
        return GetUpdateRect(grid->Handle(), update) ? update : TRect{};
    };
    for (const Case& c : cases) {
        grid->SetTopRow(c.Top);
        h.ProcessMessages();
        // -1: the first row below the view; -2: the last row that shows, if only in part.
        Integer lastShown = grid->TopRow();
        while (!IsRectEmpty(grid->CellRect(0, lastShown + 1))) ++lastShown;
        const Integer row = c.Row == -1 ? lastShown + 1 : c.Row == -2 ? lastShown : c.Row;
        const TRect repainted = updateOf([&] { grid->RepaintRow(row); });
        const TRect whole = updateOf([&] { grid->InvalidateRow(row); });
        EXPECT_EQ(!IsRectEmpty(repainted), c.Repaints) << c.Name;
        EXPECT_EQ(repainted, whole) << c.Name;
    }
}

TEST(ExtStringGridSizing, ColumnAndRowSizingFromTheFixedCellsMayBeVetoed)
{
    THarness h;
    TShownGrid shown;
    TSpyGrid* grid = shown.Grid;
    grid->SetOptions(grid->Options() | goColSizing | goRowSizing);
    h.ProcessMessages();
    const Integer colLine = grid->CellRect(1, 0).Right + 1;
    const Integer rowLine = grid->CellRect(0, 1).Bottom + 1;
    std::vector<std::string> log;
    bool allow = true;
    grid->OnColumnSize = [&](TObject*, Integer ACol, bool& Allow) {
        log.push_back("column " + std::to_string(ACol));
        Allow = allow;
    };
    grid->OnRowSize = [&](TObject*, Integer ARow, bool& Allow) {
        log.push_back("row " + std::to_string(ARow));
        Allow = allow;
    };
    EXPECT_TRUE(grid->CalcSizingState(colLine, 5));
    EXPECT_TRUE(grid->CalcSizingState(5, rowLine));
    allow = false;
    EXPECT_FALSE(grid->CalcSizingState(colLine, 5));
    EXPECT_FALSE(grid->CalcSizingState(5, rowLine));
    EXPECT_FALSE(grid->CalcSizingState(colLine + 30, rowLine + 30)) << "no line near: nothing to veto";
    EXPECT_EQ(log, (std::vector<std::string>{"column 1", "row 1", "column 1", "row 1"}));
}

}  // namespace
}  // namespace gw::test
