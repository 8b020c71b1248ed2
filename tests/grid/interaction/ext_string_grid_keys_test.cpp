// The string grid's keys: Home and End, the Tab walk, appending, inserting and deleting rows,
// select-all, scrolling without moving, wrap-around, disabled rows, moving rows, check boxes by
// Space and the clipboard keys, driven as key presses on the headless back end.
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/navigation.h"
#include "grid/foundation/search_footer.h"
#include "grid/foundation/sync_grid.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/controls/button.h"
#include "platform/grids/inplace_edit.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gw::test {
namespace {

std::string Cell(Integer C, Integer R) { return std::to_string(C) + "," + std::to_string(R); }

// The grid with its check-box report noted.
class TKeyTestGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    // The base grid's own flag: its last row kept out of view.
    bool& HideLastRow = FHideLastRow;
    TEventLog* Log = nullptr;

protected:
    void DoCheckBoxClick(Integer ACol, Integer ARow, bool State) override
    {
        if (Log) Log->Add("check box click " + Cell(ACol, ARow) + (State ? " on" : " off"));
    }
    // Stands in for the inline editors of mark-up controls.
    void ShowNextControlEditor(Integer ACol, Integer ARow, const String& ID) override
    {
        if (Log) Log->Add("next control " + Cell(ACol, ARow) + " after '" + StringToUtf8(ID) + "'");
    }
};

// 6 columns (column 0 fixed, column 5 fixed right) by 8 rows (row 0 fixed, row 7 a footer):
// data cells are columns 1-4 of rows 1-6. Each data cell holds its own "c,r".
class KeyGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 640, 480);
        grid = new TKeyTestGrid(form);
        grid->Log = &h.Log;
        grid->SetParent(form);
        grid->SetBounds(10, 10, 560, 400);
        grid->SetColCount(6);
        grid->SetRowCount(8);
        grid->SetFixedRightCols(1);
        grid->SetFixedFooters(1);
        grid->Navigation()->AdvanceAutoEdit = false;
        for (Integer c = 0; c < 6; ++c)
            for (Integer r = 0; r < 8; ++r) grid->SetCellEx(c, r, Utf8ToString(Cell(c, r)));
        form->Show();
        grid->SetFocus();
        grid->FocusCell(3, 4);
        h.ProcessMessages();
        h.Log.Clear();
    }

    std::string Current() const { return Cell(grid->Col(), grid->Row()); }
    std::string Text(Integer C, Integer R) const { return StringToUtf8(grid->GetCellEx(C, R)); }
    void HideEditorIfShown()
    {
        if (grid->EditorMode()) grid->HideInplaceEdit();
    }

    THarness h;
    TForm* form = nullptr;
    TKeyTestGrid* grid = nullptr;
};

TEST_F(KeyGridTest, HomeAndEndJumpByTheirSettingModifiersAndRowSelection)
{
    struct Case {
        THomeEndAction Action;
        Word Key;
        TShiftState Shift;
        bool RowSelect;
        std::string Current;
        TGridRect Selection;
    };
    const Case cases[] = {
        {heFirstLastCell, VK_HOME, 0, false, "1,1", {1, 1, 1, 1}},
        // The very last cell: fixed right column and footer row included.
        {heFirstLastCell, VK_END, 0, false, "5,7", {5, 7, 5, 7}},
        {heFirstLastRow, VK_HOME, 0, false, "3,1", {3, 1, 3, 1}},
        {heFirstLastRow, VK_END, 0, false, "3,6", {3, 6, 3, 6}},
        // Shift: from column 0 of the start row to the last column of the target row.
        {heFirstLastRow, VK_END, ssShift, false, "5,6", {0, 4, 5, 6}},
        {heFirstLastColumn, VK_HOME, 0, false, "1,4", {1, 4, 1, 4}},
        {heFirstLastColumn, VK_END, 0, false, "5,4", {5, 4, 5, 4}},
        {heFirstLastColumn, VK_HOME, ssCtrl, false, "1,1", {1, 1, 1, 1}},
        // Shift keeps the anchor in the former column; End stops before the fixed right column.
        {heFirstLastColumn, VK_HOME, ssShift, false, "1,4", {1, 4, 3, 4}},
        {heFirstLastColumn, VK_END, ssShift, false, "4,4", {3, 4, 4, 4}},
        // Under row selection the column variants are the base grid's: Home goes to the top.
        {heFirstLastColumn, VK_HOME, 0, true, "3,1", {1, 1, 4, 1}},
        // It stops on the last data row, above the footer row.
        {heFirstLastColumn, VK_END, 0, true, "3,6", {}},
        {heFirstLastRow, VK_END, 0, true, "3,6", {}},
        {heFirstLastCell, VK_HOME, 0, true, "1,1", {}},
        // Shift Home: from column 0 of the start row up to the last column of the first data row.
        {heFirstLastRow, VK_HOME, ssShift, false, "5,1", {0, 1, 5, 4}},
        // Ctrl with the row variant is the base grid's: the first data cell, not the column's top.
        {heFirstLastRow, VK_HOME, ssCtrl, false, "1,1", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Action) + " key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift) +
                     (c.RowSelect ? " row select" : ""));
        grid->SetOptions(c.RowSelect ? grid->Options() | goRowSelect : grid->Options() & ~TGridOptions(goRowSelect));
        grid->SetOptions(grid->Options() | goRangeSelect);
        grid->Navigation()->HomeEndKey = c.Action;
        grid->FocusCell(3, 4);
        h.Press(c.Key, c.Shift);
        EXPECT_EQ(Current(), c.Current);
        if (!c.RowSelect) {
            EXPECT_EQ(grid->Selection(), c.Selection);
        }
    }
}

// A grid of its fixed row alone (FixedRowAlways) has no data cell for Home or End to go to: the
// keys leave the current cell in the fixed row, whatever the setting. Home under heFirstLastCell
// raised "Grid index out of range" going to the first data row.
TEST_F(KeyGridTest, HomeAndEndInAGridOfItsFixedRowAloneStayAndRaiseNothing)
{
    grid->SetFixedFooters(0);
    grid->FixedRowAlways = true;
    grid->SetRowCount(1);
    for (const THomeEndAction action : {heFirstLastColumn, heFirstLastRow, heFirstLastCell})
        for (const TShiftState shift : {TShiftState(0), TShiftState(ssShift)})
            for (const Word key : {VK_HOME, VK_END}) {
                SCOPED_TRACE(std::to_string(action) + " key " + std::to_string(key) + " shift " + std::to_string(shift));
                grid->Navigation()->HomeEndKey = action;
                EXPECT_NO_THROW(h.Press(key, shift));
                EXPECT_EQ(grid->RowCount(), 1);
                EXPECT_EQ(grid->Row(), 0);
            }
}

// End is a move like any other: the application may refuse it (OnCellChanging, OnColChanging,
// OnSelectCell), and the cell reached switches editing on or off for itself. Only its way into
// the fixed right column or the footer row is forced past the cell selection, after the same
// questions. The move was forced everywhere: refusals were passed over, and on a read-only last
// column goEditing stayed on.
TEST_F(KeyGridTest, EndAsksTheApplicationAndSwitchesEditingForTheCellItReaches)
{
    struct Case {
        std::string Name;
        THomeEndAction Action;
        Integer FixedRight;
        std::function<void()> Refuse;
        std::string Current;
    };
    const Case cases[] = {
        {"a data column", heFirstLastColumn, 0, [] {}, "5,4"},
        {"a data column refused by OnCellChanging", heFirstLastColumn, 0,
         [&] { grid->OnCellChanging = [](TObject*, Integer, Integer, Integer, Integer, bool& A) { A = false; }; },
         "3,4"},
        {"a data column refused by OnSelectCell", heFirstLastColumn, 0,
         [&] { grid->OnSelectCell = [](TObject*, Integer ACol, Integer, bool& S) { S = ACol != 5; }; }, "3,4"},
        {"the fixed right column refused by OnColChanging", heFirstLastColumn, 1,
         [&] { grid->OnColChanging = [](TObject*, Integer, Integer, bool& A) { A = false; }; }, "3,4"},
        {"the fixed right column refused by OnSelectCell", heFirstLastColumn, 1,
         [&] { grid->OnSelectCell = [](TObject*, Integer ACol, Integer, bool& S) { S = ACol != 5; }; }, "3,4"},
        {"the last cell refused by OnRowChanging", heFirstLastCell, 1,
         [&] { grid->OnRowChanging = [](TObject*, Integer, Integer, bool& A) { A = false; }; }, "3,4"},
        {"the last cell", heFirstLastCell, 1, [] {}, "5,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetFixedRightCols(c.FixedRight);
        grid->Navigation()->HomeEndKey = c.Action;
        grid->FocusCell(3, 4);
        c.Refuse();
        h.Press(VK_END);
        EXPECT_EQ(Current(), c.Current);
        grid->OnCellChanging = nullptr;
        grid->OnColChanging = nullptr;
        grid->OnRowChanging = nullptr;
        grid->OnSelectCell = nullptr;
    }
    // A read-only last column switches editing off, and takes no typed text.
    grid->SetFixedRightCols(0);
    grid->Navigation()->HomeEndKey = heFirstLastColumn;
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 5; };
    grid->FocusCell(3, 4);
    h.Press(VK_END);
    ASSERT_EQ(Current(), "5,4");
    EXPECT_FALSE(grid->Options() & goEditing);
    h.Type(u"x");
    HideEditorIfShown();
    EXPECT_EQ(Text(5, 4), "5,4");
}

// A selection the program hid is parked past the last cell: it has no row or column to go
// along, so the row and column variants leave it parked; the cell variant takes it to the first
// or last cell (Ctrl is the base grid's). None raises.
TEST_F(KeyGridTest, HomeAndEndWithASelectionTheProgramHid)
{
    for (const THomeEndAction action : {heFirstLastColumn, heFirstLastRow, heFirstLastCell})
        for (const TShiftState shift : {TShiftState(0), TShiftState(ssCtrl), TShiftState(ssShift)})
            for (const Word key : {VK_HOME, VK_END}) {
                SCOPED_TRACE(std::to_string(action) + " key " + std::to_string(key) + " shift " + std::to_string(shift));
                grid->Navigation()->HomeEndKey = action;
                grid->FocusCell(3, 4);
                grid->HideSelection();
                ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
                EXPECT_NO_THROW(h.Press(key, shift));
                const bool parked = grid->Row() >= grid->RowCount() || grid->Col() >= grid->ColCount();
                if (action != heFirstLastCell && !(shift & ssCtrl)) EXPECT_TRUE(parked);
                if (action == heFirstLastCell && !(shift & ssCtrl)) EXPECT_FALSE(parked);
                if (!parked) EXPECT_EQ(Current(), key == VK_HOME ? "1,1" : "5,7");
                grid->UnHideSelection();
            }
}

// The same for the arrows: what the grid does after the base grid's move (skipping disabled rows,
// wrapping around, moving rows with Ctrl, a synchronised grid following) has no cell to start
// from either. The old code raised "Grid index out of range" making a row current in the parked
// column.
TEST_F(KeyGridTest, ArrowsWithASelectionTheProgramHidRaiseNothing)
{
    auto* other = new TExtStringGrid(form);
    other->SetParent(form);
    other->SetColCount(6);
    other->SetRowCount(8);
    struct Case {
        const char* What;
        std::function<void()> Set;
    };
    const Case cases[] = {
        {"disabled rows skipped",
         [&] {
             grid->Navigation()->SkipDisabledRows = true;
             grid->SetRowEnabled(3, false);
         }},
        {"wrapping in a loop", [&] { grid->Navigation()->CursorAdvance = caLoop; }},
        {"wrapping as a snake", [&] { grid->Navigation()->CursorAdvance = caSnake; }},
        {"rows moved with Ctrl", [&] { grid->Navigation()->CursorMoveRows = true; }},
        {"a grid following the selection",
         [&] {
             grid->SyncGrid()->SetGrid(other);
             grid->SyncGrid()->SelectionRow = true;
             grid->SyncGrid()->SelectionColumn = true;
         }},
    };
    // Parked by the program, or with every data row hidden (then past the last column too).
    const auto parkings = {false, true};
    for (const Case& c : cases) {
        c.Set();
        for (const bool rowsHidden : parkings)
            for (const Word key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT})
                for (const TShiftState shift : {TShiftState(0), TShiftState(ssCtrl), TShiftState(ssShift),
                                                TShiftState(ssAlt), TShiftState(ssShift | ssAlt)}) {
                    SCOPED_TRACE(std::string(c.What) + (rowsHidden ? ", every data row hidden" : "") + " key " +
                                 std::to_string(key) + " shift " + std::to_string(shift));
                    grid->FocusCell(3, 4);
                    if (rowsHidden)
                        grid->HideRows(1, 6);
                    else
                        grid->HideSelection();
                    ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
                    EXPECT_NO_THROW(h.Press(key, shift));
                    const bool parked = grid->Row() >= grid->RowCount() || grid->Col() >= grid->ColCount();
                    EXPECT_TRUE(parked || grid->Row() < grid->RowCount() - 1) << "not onto the footer row";
                    if (rowsHidden) EXPECT_TRUE(parked) << "no data row to go to";
                    if (rowsHidden)
                        grid->UnHideRowsAll();
                    else
                        grid->UnHideSelection();
                    for (Integer r = 1; r < 7; ++r) EXPECT_EQ(Text(3, r), Cell(3, r)) << "no row moved";
                }
    }
}

// A grid of its fixed and footer rows alone: with the selection parked, the old code took the
// current cell onto the footer row by Page Down (or raised "Grid index out of range" where the
// last row is kept hidden). A key held with Alt comes as a system key, past the window
// procedure's own keys: it took the cell there too, Shift stretching the selection to the parked
// row past the grid.
TEST_F(KeyGridTest, KeysInAGridOfFixedAndFooterRowsAloneLeaveTheSelectionParked)
{
    grid->SetFixedRightCols(0);
    grid->SetColCount(2);
    grid->SetFixedFooters(1);
    const TGridOptions options = grid->Options();
    for (const bool hideLastRow : {false, true})
        for (const bool rowSelect : {false, true}) {
            grid->HideLastRow = hideLastRow;
            grid->SetOptions(rowSelect ? options | goRowSelect : options);
            for (const Word key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END})
                for (const TShiftState shift : {TShiftState(0), TShiftState(ssCtrl), TShiftState(ssShift),
                                                TShiftState(ssAlt), TShiftState(ssShift | ssAlt)}) {
                    SCOPED_TRACE(std::string(hideLastRow ? "last row hidden, " : "") +
                                 (rowSelect ? "row select, " : "") + "key " + std::to_string(key) + " shift " +
                                 std::to_string(shift));
                    // The last data row removed under the current cell parks the selection.
                    grid->SetRowCount(3);
                    grid->FocusCell(1, 1);
                    grid->RemoveRows(1, 1);
                    ASSERT_TRUE(grid->Row() >= grid->RowCount() || grid->Col() >= grid->ColCount()) << "parked";
                    EXPECT_NO_THROW(h.Press(key, shift));
                    EXPECT_TRUE(grid->Row() >= grid->RowCount() || grid->Col() >= grid->ColCount()) << "still parked";
                    const TGridRect s = grid->Selection();
                    EXPECT_TRUE(s.Top == s.Bottom && s.Left == s.Right) << "no range stretched from the parked cell";
                }
        }
}

TEST_F(KeyGridTest, HomeAndEndReportTheKeyOnceAndKeepTheRowSelection)
{
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("keydown " + std::to_string(Key)); };
    grid->Navigation()->HomeEndKey = heFirstLastRow;
    h.Press(VK_HOME);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"keydown 36"}));
    EXPECT_EQ(Current(), "3,1");
}

// Each walk: where it ends, what TabToNextCell answers, whether the Tab went on to the parent
// (the next control took the focus) and whether a row was appended above the footer.
TEST_F(KeyGridTest, TabWalksOverMergedReadOnlyFixedRightAndFooterCellsBothWays)
{
    enum TEnd { eWrap, eAppend, eHandOver };
    struct Case {
        std::string Name;
        TAdvanceDirection Direction;
        bool Backward;
        TPoint Start;
        std::string Current;
        Integer ReadOnlyCol = -1;  // with goEditing, the column OnCanEditCell refuses
        TEnd End = eWrap;
        bool Result = true, Posted = false, Appended = false;
    };
    const Case cases[] = {
        {"next column", adLeftRight, false, {1, 1}, "2,1"},
        {"over the merged cell", adLeftRight, false, {2, 2}, "4,2"},
        {"row end skips the fixed right column", adLeftRight, false, {4, 1}, "1,2"},
        {"last data row wraps above the footer", adLeftRight, false, {4, 6}, "1,1"},
        {"back onto the merged base", adLeftRight, true, {4, 2}, "2,2"},
        {"back from the first cell to the last data cell", adLeftRight, true, {1, 1}, "4,6"},
        {"back to the previous row end", adLeftRight, true, {1, 3}, "4,2"},
        {"down the column", adTopBottom, false, {1, 1}, "1,2"},
        {"column end to the next column's top", adTopBottom, false, {1, 6}, "2,1"},
        {"up from the top to the previous column's last data row", adTopBottom, true, {2, 1}, "1,6"},
        {"up from the first cell wraps to the last column before the fixed right one", adTopBottom, true, {1, 1},
         "4,6"},
        {"back from the first cell top to bottom never hands on", adTopBottom, true, {1, 1}, "4,6", -1, eHandOver},
        {"in-row direction walks the column too", adLeftRightInRow, false, {1, 1}, "1,2"},
        {"over a read-only cell", adLeftRight, false, {2, 3}, "4,3", 3},
        {"back over a read-only cell", adLeftRight, true, {4, 3}, "2,3", 3},
        {"read-only down the column: on to the next column", adTopBottom, false, {1, 6}, "3,1", 2},
        {"last data cell appends a row above the footer", adLeftRight, false, {4, 6}, "1,7", -1, eAppend, true, false,
         true},
        {"last data cell hands the Tab on", adLeftRight, false, {4, 6}, "1,1", -1, eHandOver, false, true},
        {"back from the first cell never hands on", adLeftRight, true, {1, 1}, "4,6", -1, eHandOver},
    };
    auto* next = new TButton(form);
    next->SetParent(form);
    next->SetBounds(10, 420, 80, 24);
    grid->MergeCells(2, 2, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetRowCount(8);
        grid->SetOptions(c.ReadOnlyCol >= 0 ? grid->Options() | goEditing : grid->Options() & ~TGridOptions(goEditing));
        grid->OnCanEditCell = [&c](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != c.ReadOnlyCol; };
        grid->Navigation()->SetAdvanceInsert(c.End == eAppend);
        grid->Navigation()->TabToNextAtEnd = c.End == eHandOver;
        grid->Navigation()->TabAdvanceDirection = c.Direction;
        grid->SetFocus();
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.ProcessMessages();
        EXPECT_EQ(grid->TabToNextCell(c.Backward), c.Result);
        h.ProcessMessages();
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(next->Focused(), c.Posted);
        EXPECT_EQ(grid->RowCount(), c.Appended ? 9 : 8);
        if (c.Appended) {
            EXPECT_EQ(Text(1, 8), "1,7") << "the footer row stays last";
        }
        HideEditorIfShown();
    }
    grid->OnCanEditCell = nullptr;
}

// Shift+Tab ends on a merged cell's base whichever way it comes to the merge: from the first cell
// of the next row onto a merge at the end of the row before, and up the column onto a merge's
// lower row. It stopped on the merge's piece there (with range selection a piece may be current),
// and the next key or edit worked on a cell hidden under the merge.
TEST_F(KeyGridTest, ShiftTabEndsOnAMergesBaseFromTheNextRowAndFromBelow)
{
    struct Case {
        const char* What;
        TAdvanceDirection Direction;
        TPoint Start;
        std::string Current;
    };
    const Case cases[] = {
        {"from the next row's first cell", adLeftRight, {1, 3}, "3,2"},
        {"from the first data cell round to the last row", adLeftRight, {1, 1}, "3,6"},
        {"up the column", adTopBottom, {2, 5}, "2,3"},
        {"up from the top round to the column before", adTopBottom, {2, 1}, "1,5"},
    };
    grid->SetOptions(grid->Options() | goRangeSelect | goTabs);
    grid->MergeCells(3, 2, 2, 1);
    grid->MergeCells(3, 6, 2, 1);
    grid->MergeCells(2, 3, 1, 2);
    grid->MergeCells(1, 5, 1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        grid->Navigation()->TabAdvanceDirection = c.Direction;
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.Press(VK_TAB, ssShift);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_TRUE(grid->IsBaseCell(grid->Col(), grid->Row()));
    }
}

// From the last column before the fixed right one into the next row, the walk asks the same
// events as any move to another row, once each, and a refusal keeps the cell.
// The fixed right columns are the last stored ones: hidden, one takes its place out of the display
// and leaves the shown column before it a data column the keys reach, walk past and select up to.
// Shown again, or hidden elsewhere, nothing changes.
TEST_F(KeyGridTest, AHiddenFixedRightColumnLeavesTheLastShownColumnToTheKeys)
{
    struct Case {
        const char* What;
        Integer FixedRight;
        std::vector<Integer> Hidden;  // real columns
        bool ShownAgain;
        TGridOptions Options;
        TPoint Start;
        Word Key;
        TShiftState Shift;
        std::string Current;
        TGridRect Selection;
        TCursorAdvance Wrap = caDefault;
        bool F9MadeTab = false;  // a key-down handler turns F9 into Tab
    };
    const TGridOptions edit = goEditing | goTabs, range = goRangeSelect;
    const Case cases[] = {
        // Real column 5 hidden: displayed columns 1-4 are all data.
        {"Tab onto it", 1, {5}, false, edit, {3, 4}, VK_TAB, 0, "4,4", {4, 4, 4, 4}},
        {"Tab on from it to the next row", 1, {5}, false, edit, {4, 4}, VK_TAB, 0, "1,5", {1, 5, 1, 5}},
        {"Shift+Tab back onto it from the row below",
         1,
         {5},
         false,
         edit,
         {1, 4},
         VK_TAB,
         ssShift,
         "4,3",
         {4, 3, 4, 3}},
        {"Tab without editing", 1, {5}, false, goTabs, {3, 4}, VK_TAB, 0, "4,4", {4, 4, 4, 4}},
        {"Right onto it", 1, {5}, false, 0, {3, 4}, VK_RIGHT, 0, "4,4", {4, 4, 4, 4}},
        {"Right while editing", 1, {5}, false, edit, {3, 4}, VK_RIGHT, 0, "4,4", {4, 4, 4, 4}},
        {"Shift+End selects up to it", 1, {5}, false, range, {2, 4}, VK_END, ssShift, "4,4", {2, 4, 4, 4}},
        {"End goes to it", 1, {5}, false, range, {2, 4}, VK_END, 0, "4,4", {4, 4, 4, 4}},
        {"Ctrl+A takes it in", 1, {5}, false, range, {2, 4}, 'A', ssCtrl, "4,6", {1, 1, 4, 6}},
        {"Left wraps round onto it", 1, {5}, false, 0, {1, 4}, VK_LEFT, 0, "4,4", {4, 4, 4, 4}, caLoop},
        {"Left wraps round onto it a row up", 1, {5}, false, 0, {1, 4}, VK_LEFT, 0, "4,3", {4, 3, 4, 3}, caSnake},
        // Of two fixed right columns one hidden: the other, shown last, stays fixed.
        {"two, the last hidden: Tab onto the column before the shown one",
         2,
         {5},
         false,
         edit,
         {2, 4},
         VK_TAB,
         0,
         "3,4",
         {3, 4, 3, 4}},
        {"two, the last hidden: Tab past the shown one", 2, {5}, false, edit, {3, 4}, VK_TAB, 0, "1,5", {1, 5, 1, 5}},
        {"two, the first hidden: Right onto the last data column",
         2,
         {4},
         false,
         0,
         {2, 4},
         VK_RIGHT,
         0,
         "3,4",
         {3, 4, 3, 4}},
        {"two, the first hidden: Right stops before the shown one",
         2,
         {4},
         false,
         0,
         {3, 4},
         VK_RIGHT,
         0,
         "3,4",
         {3, 4, 3, 4}},
        {"two, the first hidden: Shift+End", 2, {4}, false, range, {1, 4}, VK_END, ssShift, "3,4", {1, 4, 3, 4}},
        {"two, both hidden: Ctrl+A", 2, {4, 5}, false, range, {1, 4}, 'A', ssCtrl, "3,6", {1, 1, 3, 6}},
        {"two, the last hidden: Left wraps round before the shown one",
         2,
         {5},
         false,
         0,
         {1, 4},
         VK_LEFT,
         0,
         "3,4",
         {3, 4, 3, 4},
         caLoop},
        // Shown again: fixed again.
        {"shown again: Tab past it", 1, {5}, true, edit, {4, 4}, VK_TAB, 0, "1,5", {1, 5, 1, 5}},
        {"a key made Tab on it: the next row",
         1,
         {5},
         false,
         goTabs,
         {4, 4},
         VK_F9,
         0,
         "1,5",
         {1, 5, 1, 5},
         caDefault,
         true},
        {"shown again: a key made Tab before it: the next row",
         1,
         {5},
         true,
         goTabs,
         {4, 4},
         VK_F9,
         0,
         "1,5",
         {1, 5, 1, 5},
         caDefault,
         true},
        {"a data column hidden: a key made Tab before the fixed one",
         1,
         {2},
         false,
         goTabs,
         {3, 4},
         VK_F9,
         0,
         "1,5",
         {1, 5, 1, 5},
         caDefault,
         true},
        {"shown again: Right stops before it", 1, {5}, true, 0, {4, 4}, VK_RIGHT, 0, "4,4", {4, 4, 4, 4}},
        {"shown again: Shift+End", 1, {5}, true, range, {2, 4}, VK_END, ssShift, "4,4", {2, 4, 4, 4}},
        // A data column hidden (real 2): the fixed right column, displayed 4, stays fixed.
        {"a data column hidden: Tab past the fixed one", 1, {2}, false, edit, {3, 4}, VK_TAB, 0, "1,5", {1, 5, 1, 5}},
        {"a data column hidden: Shift+Tab", 1, {2}, false, edit, {1, 4}, VK_TAB, ssShift, "3,3", {3, 3, 3, 3}},
        {"a data column hidden: Ctrl+A", 1, {2}, false, range, {1, 4}, 'A', ssCtrl, "3,6", {1, 1, 3, 6}},
        {"nothing hidden: Shift+End", 1, {}, false, range, {2, 4}, VK_END, ssShift, "4,4", {2, 4, 4, 4}},
    };
    const TGridOptions base = grid->Options() & ~TGridOptions(goEditing | goTabs | goRangeSelect);
    grid->Navigation()->HomeEndKey = heFirstLastColumn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ArrangeFixedRight(*grid, c.FixedRight, c.Hidden, c.ShownAgain);
        grid->SetOptions(base | c.Options);
        grid->Navigation()->CursorAdvance = c.Wrap;
        grid->OnKeyDown = [&c](TObject*, Word& Key, TShiftState) {
            if (c.F9MadeTab && Key == VK_F9) Key = VK_TAB;
        };
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.ProcessMessages();
        h.Press(c.Key, c.Shift);
        HideEditorIfShown();
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
    grid->OnKeyDown = nullptr;
}

TEST_F(KeyGridTest, TabIntoTheNextRowAsksTheChangeEventsAndARefusalStopsIt)
{
    std::string refuse;
    grid->OnRowChanging = [&](TObject*, Integer OldRow, Integer NewRow, bool& Allow) {
        h.Log.Add("row changing " + std::to_string(OldRow) + ">" + std::to_string(NewRow));
        if (refuse == "row") Allow = false;
    };
    grid->OnCellChanging = [&](TObject*, Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow) {
        h.Log.Add("cell changing " + Cell(OldCol, OldRow) + ">" + Cell(NewCol, NewRow));
        if (refuse == "cell") Allow = false;
    };
    grid->OnColChanging = [&](TObject*, Integer OldCol, Integer NewCol, bool& Allow) {
        h.Log.Add("col changing " + std::to_string(OldCol) + ">" + std::to_string(NewCol));
        if (refuse == "col") Allow = false;
    };
    const std::vector<std::string> asked{"row changing 2>3", "cell changing 4,2>1,3", "col changing 4>1"};
    struct Case {
        std::string Refuse;
        std::string Current;
    };
    for (const Case& c : {Case{"", "1,3"}, Case{"row", "4,2"}, Case{"cell", "4,2"}, Case{"col", "4,2"}}) {
        SCOPED_TRACE(c.Refuse);
        refuse = "";
        grid->FocusCell(4, 2);
        h.Log.Clear();
        refuse = c.Refuse;
        EXPECT_TRUE(grid->TabToNextCell(false));
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(h.Log.Take(), asked);
    }
    refuse = "";
}

// Type-to-find: in a grid that does not edit, the keys typed find the first row of the sort
// column starting with them; Backspace takes the last key back and a rest on the grid's timer
// starts the text afresh.
TEST_F(KeyGridTest, TypingFindsTheRowAndTheTimerForgetsTheText)
{
    const char16_t* values[] = {u"AA", u"AB", u"B", u"ABC", u"C"};
    for (Integer r = 1; r <= 5; ++r) grid->SetCellEx(1, r, values[r - 1]);
    grid->Navigation()->AutoGotoWhenSorted = true;
    grid->Navigation()->AutoGotoIncremental = true;
    grid->OnKeyPress = [this](TObject*, Char& Key) { h.Log.Add("key " + StringToUtf8(String(1, Key))); };
    grid->FocusCell(1, 5);
    struct Step {
        const char* Keys;  // typed; "\b" is Backspace
        Integer Row;
        const char* Text;
    };
    const Step steps[] = {{"a", 1, "a"}, {"b", 2, "ab"}, {"\b", 1, "a"}, {"bc", 4, "abc"}, {"x", 4, ""}, {"c", 5, "c"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Keys);
        if (step.Keys[0] == '\b')
            h.Press(VK_BACK);
        else
            h.Type(Utf8ToString(step.Keys));
        EXPECT_EQ(grid->Row(), step.Row);
        EXPECT_EQ(StringToUtf8(grid->IncrSearchText()), step.Text);
    }
    h.Log.Clear();
    // Four quiet ticks of the grid's timer forget the text: "b" then finds B, not AB.
    h.Type(u"a");
    h.Advance(2100);
    EXPECT_EQ(grid->IncrSearchText(), u"");
    h.Type(u"b");
    EXPECT_EQ(grid->Row(), 3) << "B alone";
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"key a", "key b"})) << "every key still reaches OnKeyPress";

    // Without the incremental setting each key is a search of its own; with editing on typing edits.
    grid->Navigation()->AutoGotoIncremental = false;
    h.Type(u"ab");
    EXPECT_EQ(grid->Row(), 3) << "b alone";
    grid->Navigation()->AutoGotoIncremental = true;
    grid->SetOptions(grid->Options() | goEditing);
    grid->FocusCell(1, 1);
    HideEditorIfShown();
    h.Type(u"c");
    EXPECT_EQ(grid->Row(), 1);
    HideEditorIfShown();
}

// A letter beyond the first plane comes as two halves; the first alone begins every letter of its
// block. Typing one finds the row that begins with it, incrementally or not, and Backspace takes
// it back whole.
TEST_F(KeyGridTest, TypingALetterBeyondTheFirstPlaneFindsItsRow)
{
    const char16_t* values[] = {u"\U0001D400 one", u"\U0001D401 two", u"B"};
    for (Integer r = 1; r <= 3; ++r) grid->SetCellEx(1, r, values[r - 1]);
    grid->Navigation()->AutoGotoWhenSorted = true;
    for (const bool incremental : {true, false}) {
        SCOPED_TRACE(incremental ? "incremental" : "one key");
        grid->Navigation()->AutoGotoIncremental = incremental;
        grid->FocusCell(1, 3);
        // The current row after each half.
        std::vector<Integer> rows;
        grid->OnKeyPress = [&](TObject*, Char&) { rows.push_back(grid->Row()); };
        h.Type(u"\U0001D401");
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(rows, (std::vector<Integer>{3, 2})) << "no row of another letter of the block on the way";
        EXPECT_EQ(grid->IncrSearchText(), u"\U0001D401");
        grid->OnKeyPress = nullptr;
    }
    grid->Navigation()->AutoGotoIncremental = true;
    h.Advance(2100);
    h.Type(u"\U0001D401");
    h.Press(VK_BACK);
    EXPECT_EQ(grid->IncrSearchText(), u"") << "the whole letter goes";
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(KeyGridTest, TabSkipsCellsThatMayNotBeEditedAndEndsWhenNoneMay)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 2; };
    grid->FocusCell(1, 1);
    EXPECT_TRUE(grid->TabToNextCell(false));
    EXPECT_EQ(Current(), "3,1");

    // Nothing may be edited: the walk ends after one round instead of walking for ever.
    grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
    EXPECT_TRUE(grid->TabToNextCell(false));
}

// Where disabled rows are skipped, Tab leaving a row passes over them as Down does, wrapping to
// the top from the last data row; where they are not, it stops in them.
TEST_F(KeyGridTest, TabOutOfARowPassesOverDisabledRowsThatAreSkipped)
{
    struct TCase {
        const char* What;
        bool Skip;
        std::vector<Integer> Disabled;
        TGridCoord From;
        std::string To;
    };
    const TCase cases[] = {
        {"the next row disabled", true, {2}, {4, 1}, "1,3"},
        {"two rows disabled", true, {2, 3}, {4, 1}, "1,4"},
        {"the rows below disabled: round to the top", true, {5, 6}, {4, 4}, "1,1"},
        {"disabled rows not skipped", false, {2}, {4, 1}, "1,2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->Navigation()->SkipDisabledRows = c.Skip;
        for (Integer r = 1; r < 7; ++r) grid->SetRowEnabled(r, true);
        grid->FocusCell(c.From.X, c.From.Y);
        for (const Integer r : c.Disabled) grid->SetRowEnabled(r, false);
        grid->TabToNextCell(false);
        EXPECT_EQ(Current(), c.To);
    }
}

TEST_F(KeyGridTest, TabAtTheEndAppendsARowOrHandsTheTabToTheParent)
{
    auto* next = new TButton(form);
    next->SetParent(form);
    next->SetBounds(10, 420, 80, 24);
    grid->OnAutoAddRow = [this](TObject*, Integer ARow) { h.Log.Add("auto add " + std::to_string(ARow)); };
    grid->Navigation()->SetAdvanceInsert(true);
    grid->FocusCell(4, 6);
    EXPECT_TRUE(grid->TabToNextCell(false));
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Current(), "1,7");
    EXPECT_EQ(Text(1, 8), "1,7") << "the footer row stays last";
    EXPECT_EQ(Text(1, 7), "");
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"auto add 7"}));

    grid->OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; };
    grid->FocusCell(4, 7);
    EXPECT_TRUE(grid->TabToNextCell(false));
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Current(), "1,1");

    grid->Navigation()->TabToNextAtEnd = true;
    grid->FocusCell(4, 7);
    EXPECT_FALSE(grid->TabToNextCell(false));
    EXPECT_EQ(Current(), "1,1");
    h.ProcessMessages();
    EXPECT_TRUE(next->Focused()) << "the parent took the posted Tab to the next control";
}

TEST_F(KeyGridTest, TabKeyWalksWithGoTabsAndAKeyHandlerChangingTheKeyStopsIt)
{
    grid->SetOptions(grid->Options() | goTabs);
    h.Press(VK_TAB);
    EXPECT_EQ(Current(), "4,4");
    h.Press(VK_TAB, ssShift);
    EXPECT_EQ(Current(), "3,4");
    grid->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
        if (Key == VK_TAB) Key = 0;
    };
    EXPECT_TRUE(grid->TabToNextCell(false));
    EXPECT_EQ(Current(), "3,4");
}

TEST_F(KeyGridTest, DownOnTheLastDataRowAppendsARowWhenAllowed)
{
    grid->Navigation()->AppendOnArrowDown = true;
    grid->OnAutoAddRow = [this](TObject*, Integer ARow) { h.Log.Add("auto add " + std::to_string(ARow)); };
    grid->FocusCell(2, 6);
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Text(2, 8), "2,7") << "the fixed footer row stays last";
    EXPECT_EQ(Text(2, 7), "");
    EXPECT_EQ(Current(), "2,7");
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"auto add 7"}));

    grid->OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; };
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->RowCount(), 9);
}

TEST_F(KeyGridTest, AppendingKeepsTheFloatingFooterRowLast)
{
    grid->SetFixedFooters(0);
    grid->FloatingFooter()->SetVisible(true);
    const Integer rows = grid->RowCount();
    const String footer = grid->GetCellEx(1, rows - 1);
    grid->FocusCell(1, rows - 2);
    grid->AutoAppendRow();
    EXPECT_EQ(grid->RowCount(), rows + 1);
    EXPECT_EQ(grid->GetCellEx(1, rows), footer);
    EXPECT_EQ(grid->GetCellEx(1, rows - 1), u"");
    EXPECT_EQ(grid->Row(), rows - 1);
}

TEST_F(KeyGridTest, InsertAndDeleteRowsByKeyWithRefusals)
{
    grid->Navigation()->AllowInsertRow = true;
    grid->Navigation()->AllowDeleteRow = true;
    grid->OnAutoInsertRow = [this](TObject*, Integer ARow) { h.Log.Add("inserted " + std::to_string(ARow)); };

    h.Press(VK_INSERT);
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Text(3, 4), "");
    EXPECT_EQ(Text(3, 5), "3,4");
    EXPECT_EQ(Current(), "3,4");
    EXPECT_TRUE(grid->Modified);

    grid->Navigation()->InsertPosition = pInsertAfter;
    grid->FocusCell(3, 5);
    h.Press(VK_INSERT);
    EXPECT_EQ(Text(3, 6), "");
    EXPECT_EQ(Current(), "3,6");
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"inserted 4", "inserted 6"}));

    grid->OnCanInsertRow = [](TObject*, Integer, bool& CanInsert) { CanInsert = false; };
    h.Press(VK_INSERT);
    EXPECT_EQ(grid->RowCount(), 10);

    grid->FocusCell(3, 5);
    h.Press(VK_DELETE);
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Text(3, 5), "");

    grid->OnCanDeleteRow = [this](TObject*, Integer ARow, bool& CanDelete) {
        h.Log.Add("can delete " + std::to_string(ARow) + (grid->FilterActive() ? " filtered" : " unfiltered"));
        CanDelete = false;
    };
    grid->SetFilterActive(true);
    h.Press(VK_DELETE);
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_TRUE(grid->FilterActive()) << "the filter comes back after the refusal";
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"can delete 5 unfiltered"}));

    // Alt held, or with Ctrl/Shift for Insert: no row changes.
    grid->OnCanDeleteRow = nullptr;
    grid->OnCanInsertRow = nullptr;
    h.Press(VK_INSERT, ssCtrl);
    EXPECT_EQ(grid->RowCount(), 9);
}

// With rows hidden above the current row (by the user, or by a contracted node) Insert puts the
// new row where the user sees the current row, before or after it (a row after the footer row
// above that one), makes it current without passing through another row, and reports the real
// row it went in at; the hidden rows stay hidden, in their places.
TEST_F(KeyGridTest, InsertGoesWhereTheCurrentRowShowsWithRowsHiddenAbove)
{
    struct Case {
        const char* Name;
        std::function<void(TKeyTestGrid&)> Hide;
        TInsertPosition Position;
        Integer Current;  // shown row; -1 the footer row, which End reaches
        std::string Shown, AllShown;  // the rows' numbers in column 2, "-" the new row
        Integer NewCurrent;
        std::string Moves;  // the current row's changes
        Integer Reported;
    };
    const auto user = [](TKeyTestGrid& G) { G.HideRow(2); };
    const auto node = [](TKeyTestGrid& G) {
        G.AddNode(1, 3);
        G.ContractNode(1);
    };
    const Case cases[] = {
        {"before", user, pInsertBefore, 4, "0 1 3 4 - 5 6 7", "0 1 2 3 4 - 5 6 7", 4, "", 5},
        {"after", user, pInsertAfter, 4, "0 1 3 4 5 - 6 7", "0 1 2 3 4 5 - 6 7", 5, "4>5 ", 6},
        {"before the last data row", user, pInsertBefore, 5, "0 1 3 4 5 - 6 7", "0 1 2 3 4 5 - 6 7", 5, "", 6},
        {"after the footer row", user, pInsertAfter, -1, "0 1 3 4 5 6 - 7", "0 1 2 3 4 5 6 - 7", 6, "", 7},
        {"after, below a contracted node", node, pInsertAfter, 3, "0 1 4 5 - 6 7", "0 1 2 3 4 5 - 6 7", 4, "3>4 ", 6},
    };
    const auto rows = [this] {
        std::string numbers;
        for (Integer r = 0; r < grid->RowCount(); ++r) {
            const std::string t = Text(2, r);
            numbers += (t.empty() ? "-" : t.substr(2)) + " ";
        }
        numbers.pop_back();
        return numbers;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        delete form;  // a fresh grid for each case
        SetUp();
        grid->Navigation()->AllowInsertRow = true;
        grid->Navigation()->InsertPosition = c.Position;
        c.Hide(*grid);
        grid->Navigation()->HomeEndKey = heFirstLastCell;
        if (c.Current < 0)
            h.Press(VK_END);
        else
            grid->FocusCell(3, c.Current);
        grid->SetRowEx(grid->Row());  // reported: what is reported below is the key's
        std::string moves;
        grid->OnRowChanged = [&](TObject*, Integer From, Integer To) {
            moves += std::to_string(From) + ">" + std::to_string(To) + " ";
        };
        Integer reported = -1;
        grid->OnAutoInsertRow = [&](TObject*, Integer ARow) { reported = ARow; };
        h.Press(VK_INSERT);
        EXPECT_EQ(rows(), c.Shown);
        EXPECT_EQ(grid->Row(), c.NewCurrent);
        EXPECT_EQ(moves, c.Moves);
        EXPECT_EQ(reported, c.Reported);
        grid->OnRowChanged = nullptr;
        grid->ExpandAll();
        grid->UnHideRowsAll();
        EXPECT_EQ(rows(), c.AllShown);
    }
}

TEST_F(KeyGridTest, CtrlASelectsTheDataAreaOnlyWithRowOrRangeSelection)
{
    grid->SetOptions(grid->Options() & ~TGridOptions(goRangeSelect | goRowSelect));
    h.Press('A', ssCtrl);
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 4, 3, 4}));
    grid->SetOptions(grid->Options() | goRangeSelect);
    h.Press('A', ssCtrl);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 4, 6}));
    EXPECT_EQ(Current(), "4,6");
}

// Persistent row marks are kept by real row: Ctrl+A marks the rows shown, a hidden row among them
// none (it took the mark of the last shown row, which the mouse-up then marked as well).
TEST_F(KeyGridTest, CtrlAMarksTheShownRowsByTheirRealRowsWhereMarksPersist)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->RowSelectPersistent = true;
    grid->HideRow(2);  // real rows 1 and 3 to 6 shown as rows 1 to 5, the footer row below
    h.Press('A', ssCtrl);
    std::vector<Integer> marked;
    for (Integer real = 0; real < 8; ++real)
        if (grid->GetRowSelect(real)) marked.push_back(real);
    EXPECT_EQ(marked, (std::vector<Integer>{1, 3, 4, 5, 6}));
}

TEST_F(KeyGridTest, MoveScrollOnlyScrollsWithoutMovingTheCell)
{
    grid->SetRowCount(60);
    grid->SetFixedFooters(0);
    grid->Navigation()->MoveScrollOnly = true;
    const Integer page = grid->VisibleRowCount();
    struct Case {
        Integer Top;
        Word Key;
        Integer NewTop;
    };
    const Case cases[] = {
        {1, VK_DOWN, 2},         {5, VK_UP, 4},    {1, VK_UP, 1},    {1, VK_NEXT, 1 + page},
        {3 + page, VK_PRIOR, 3}, {3, VK_PRIOR, 1}, {10, VK_HOME, 1}, {1, VK_END, 60 - page},
    };
    grid->FocusCell(2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key) + " from top row " + std::to_string(c.Top));
        grid->SetTopRow(c.Top);
        h.Press(c.Key);
        EXPECT_EQ(grid->TopRow(), c.NewTop);
        EXPECT_EQ(Current(), "2,3");
    }
}

// With a fixed right column shown, the wraps go round at the last data column, the one before it:
// the cursor never stands in the fixed column to wrap from there.
TEST_F(KeyGridTest, ArrowsWrapAroundInLoopAndSnakeMode)
{
    struct Case {
        TCursorAdvance Mode;
        TPoint Start;
        Word Key;
        std::string Current;
        bool Footer = true;
        Integer FixedRight = 0;
    };
    const Case cases[] = {
        {caDefault, {5, 3}, VK_RIGHT, "5,3"},
        {caLoop, {5, 3}, VK_RIGHT, "1,3"},
        {caSnake, {5, 3}, VK_RIGHT, "1,4"},
        // Not onto the footer row.
        {caSnake, {5, 6}, VK_RIGHT, "1,6"},
        {caLoop, {1, 3}, VK_LEFT, "5,3"},
        {caSnake, {1, 3}, VK_LEFT, "5,2"},
        {caSnake, {1, 1}, VK_LEFT, "5,1"},
        // Up wraps to the last row before the footer.
        {caLoop, {2, 1}, VK_UP, "2,6"},
        {caSnake, {2, 1}, VK_UP, "1,6"},
        // Down wraps only from the grid's very last row.
        {caLoop, {2, 6}, VK_DOWN, "2,6"},
        {caSnake, {2, 7}, VK_DOWN, "3,1", false},
        // Column 5 a fixed right column: column 4 is the last the cursor reaches.
        {caDefault, {4, 3}, VK_RIGHT, "4,3", true, 1},
        {caLoop, {4, 3}, VK_RIGHT, "1,3", true, 1},
        {caSnake, {4, 3}, VK_RIGHT, "1,4", true, 1},
        {caSnake, {4, 6}, VK_RIGHT, "1,6", true, 1},
        {caLoop, {3, 3}, VK_RIGHT, "4,3", true, 1},
        {caLoop, {1, 3}, VK_LEFT, "4,3", true, 1},
        {caSnake, {1, 3}, VK_LEFT, "4,2", true, 1},
        {caSnake, {4, 7}, VK_DOWN, "4,1", false, 1},
        {caSnake, {3, 7}, VK_DOWN, "4,1", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " key " + std::to_string(c.Key) + " from " + Cell(c.Start.X, c.Start.Y) +
                     (c.FixedRight ? " with a fixed right column" : ""));
        grid->SetFixedRightCols(c.FixedRight);
        grid->SetFixedFooters(c.Footer ? 1 : 0);
        grid->Navigation()->CursorAdvance = c.Mode;
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.Press(c.Key);
        EXPECT_EQ(Current(), c.Current);
    }
}

// With the search footer shown and the grid scrolled to its end, Right at the end of the last row and
// Left at its start are only reported: they do not wrap round. With a fixed right column shown the
// row ends at the last data column, which is as far as the arrows go (End may go on into the fixed
// one). From any other cell the keys move and wrap as ever.
TEST_F(KeyGridTest, WithTheSearchFooterRightAndLeftStayAtTheLastRowsEnds)
{
    struct Case {
        TCursorAdvance Mode;
        Integer FixedRight;
        TPoint Start;
        Word Key;
        std::string Current;
    };
    const Case cases[] = {
        {caLoop, 0, {5, 7}, VK_RIGHT, "5,7"},
        // Column 5 a fixed right column: the row ends at column 4, or at 5 where End went.
        {caLoop, 1, {4, 7}, VK_RIGHT, "4,7"},
        {caSnake, 1, {4, 7}, VK_RIGHT, "4,7"},
        {caLoop, 1, {5, 7}, VK_RIGHT, "5,7"},
        {caLoop, 1, {1, 7}, VK_LEFT, "1,7"},
        // Before the end, or above the last row, the keys move and wrap.
        {caLoop, 1, {3, 7}, VK_RIGHT, "4,7"},
        {caLoop, 1, {4, 6}, VK_RIGHT, "1,6"},
        {caLoop, 0, {5, 6}, VK_RIGHT, "1,6"},
    };
    grid->SetFixedFooters(0);
    grid->SearchFooter()->SetVisible(true);
    grid->Navigation()->HomeEndKey = heFirstLastColumn;
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("keydown " + std::to_string(Key)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " key " + std::to_string(c.Key) + " from " + Cell(c.Start.X, c.Start.Y) +
                     (c.FixedRight ? " with a fixed right column" : ""));
        grid->SetFixedRightCols(c.FixedRight);
        grid->Navigation()->CursorAdvance = c.Mode;
        // The fixed right column is reached by End alone.
        const bool intoFixed = c.FixedRight > 0 && c.Start.X == 5;
        grid->FocusCell(intoFixed ? 4 : c.Start.X, c.Start.Y);
        if (intoFixed) h.Press(VK_END);
        ASSERT_EQ(Current(), Cell(c.Start.X, c.Start.Y));
        ASSERT_GE(grid->TopRow(), grid->RowCount() - grid->VisibleRowCount()) << "scrolled to the end";
        h.Log.Clear();
        h.Press(c.Key);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"keydown " + std::to_string(c.Key)}));
    }
    grid->OnKeyDown = nullptr;
}

// End takes the current cell into the fixed right column (and with heFirstLastCell onto the footer
// row), which no click or arrow reaches. No key opens an editor there, a text or a special one,
// nor does the editor that always shows follow: the fixed cell keeps its text.
TEST_F(KeyGridTest, NoEditorOpensWhereEndPutTheCurrentCell)
{
    struct Case {
        const char* What;
        THomeEndAction Action;
        TEditorType Editor;
        TGridOptions Options;
        std::function<void()> Edit;
        std::string Current;
    };
    const auto typed = [this] { h.Type(u"zz"); };
    const auto f2 = [this] {
        h.Press(VK_F2);
        h.Type(u"zz");
    };
    const auto enter = [this] {
        h.Press(VK_RETURN);
        h.Type(u"zz");
    };
    const Case cases[] = {
        {"typing in the fixed right column", heFirstLastColumn, edNormal, 0, typed, "5,4"},
        {"F2 in the fixed right column", heFirstLastColumn, edNormal, 0, f2, "5,4"},
        {"Enter in the fixed right column", heFirstLastColumn, edNormal, 0, enter, "5,4"},
        {"a combo's F2 in the fixed right column", heFirstLastColumn, edComboEdit, 0, f2, "5,4"},
        {"the editor always shown", heFirstLastColumn, edNormal, goAlwaysShowEditor, typed, "5,4"},
        {"typing in the footer's fixed right cell", heFirstLastCell, edNormal, 0, typed, "5,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        grid->OnGetEditorType = [&c](TObject*, Integer, Integer, TEditorType& Type) { Type = c.Editor; };
        grid->SetOptions((grid->Options() & ~TGridOptions(goAlwaysShowEditor)) | goEditing | c.Options);
        grid->Navigation()->HomeEndKey = c.Action;
        grid->SetCellEx(5, 4, u"5,4");
        grid->SetCellEx(5, 7, u"5,7");
        grid->FocusCell(3, 4);
        HideEditorIfShown();
        h.ProcessMessages();
        h.Press(VK_END);
        ASSERT_EQ(Current(), c.Current);
        c.Edit();
        h.ProcessMessages();
        EXPECT_FALSE(grid->InplaceEditor() && grid->InplaceEditor()->Visible()) << "the text editor";
        EXPECT_FALSE(grid->Combobox()->Visible()) << "the combo";
        h.Press(VK_LEFT);
        h.ProcessMessages();
        EXPECT_EQ(Text(5, 4), "5,4");
        EXPECT_EQ(Text(5, 7), "5,7");
    }
    grid->OnGetEditorType = nullptr;
}

TEST_F(KeyGridTest, DownAndUpSkipDisabledRows)
{
    grid->SetRowEnabled(4, false);
    grid->SetRowEnabled(5, false);
    grid->FocusCell(2, 3);
    h.Press(VK_DOWN);
    EXPECT_EQ(Current(), "2,6");
    h.Press(VK_UP);
    EXPECT_EQ(Current(), "2,3");
    grid->SetRowEnabled(6, false);
    grid->SetRowEnabled(7, false);
    h.Press(VK_DOWN);
    EXPECT_EQ(Current(), "2,3") << "no enabled row follows: the cursor stays";
}

// Shift with Down or Up past disabled rows grows the range from where it started, as over enabled
// rows: the step past the disabled rows took the anchor along, so the range shrank to the row
// reached.
TEST_F(KeyGridTest, ShiftArrowsPastDisabledRowsGrowTheRange)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->SetRowEnabled(5, false);
    struct Case {
        Word Key;
        TShiftState Shift;
        std::string Current;
        TGridRect Selection;
    };
    const Case cases[] = {
        {VK_DOWN, ssShift, "2,6", {2, 3, 2, 6}},
        {VK_UP, ssShift, "2,3", {2, 3, 2, 3}},
        {VK_DOWN, 0, "2,6", {2, 6, 2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift));
        // From row 4, the range's anchor on row 3.
        grid->SetSelection({2, 3, 2, 4});
        h.Press(c.Key, c.Shift);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
    // Up from below the disabled row, the anchor below the range.
    grid->SetSelection({2, 6, 2, 6});
    h.Press(VK_UP, ssShift);
    EXPECT_EQ(Current(), "2,4");
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 6}));
}

// Down past disabled rows goes no further than the last data row: with only the footer row
// enabled below, the cursor stays, also under row selection, where a fixed row may be current.
TEST_F(KeyGridTest, DownSkippingDisabledRowsStopsBeforeTheFooterRow)
{
    grid->SetRowEnabled(5, false);
    grid->SetRowEnabled(6, false);
    for (const bool rowSelect : {false, true}) {
        SCOPED_TRACE(rowSelect ? "row selection" : "cell selection");
        grid->SetOptions(rowSelect ? grid->Options() | goRowSelect : grid->Options() & ~TGridOptions(goRowSelect));
        grid->FocusCell(2, 4);
        h.Press(VK_DOWN);
        EXPECT_EQ(grid->Row(), 4);
    }
}

// The keys the editor hands on, and a click, leave the footer row to the footer: the current cell
// stays on the last data row.
TEST_F(KeyGridTest, DownFromTheEditorOnTheLastDataRowStaysAboveTheFooter)
{
    grid->SetOptions(grid->Options() | goEditing);
    for (const Word key : {VK_DOWN, VK_NEXT}) {
        grid->FocusCell(2, 6);
        h.Press(VK_F2);
        ASSERT_TRUE(grid->EditorMode());
        h.Press(key);
        EXPECT_EQ(Current(), "2,6") << key;
        HideEditorIfShown();
    }
    h.Click(grid, {grid->CellRect(2, 7).Left + 5, grid->CellRect(2, 7).Top + 5});
    EXPECT_EQ(grid->Row(), 6) << "a click on the footer row";
}

TEST_F(KeyGridTest, CtrlDownAndUpMoveTheSelectedRows)
{
    grid->Navigation()->CursorMoveRows = true;
    grid->FocusCell(2, 2);
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Text(2, 3), "2,2");
    EXPECT_EQ(Text(2, 2), "2,3");
    EXPECT_EQ(Current(), "2,3");

    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->SetSelection({1, 3, 1, 5});
    h.Press(VK_UP, ssCtrl);
    // Rows 3-5 held "1,2", "1,4", "1,5" after the first move; they go up by one over row 2.
    EXPECT_EQ(Text(1, 2), "1,2");
    EXPECT_EQ(Text(1, 3), "1,4");
    EXPECT_EQ(Text(1, 4), "1,5");
    EXPECT_EQ(Text(1, 5), "1,3");
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 5, 4}));

    grid->FocusCell(2, 7);
    const std::string last = Text(2, 7);
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Text(2, 7), last) << "the last row has nowhere to go";
}

// Shift+Tab passes over a disabled row as Tab does: from a row's first cell it stood still below
// one (the move into it was refused), and from further along the row, the cells before refused,
// it selected a cell of the disabled row without asking; wrapping from the first row, the last
// data row disabled took it. Walking up the columns it stood still below one.
TEST_F(KeyGridTest, ShiftTabPassesOverADisabledRow)
{
    grid->SetOptions(grid->Options() | goTabs);
    grid->SetRowEnabled(3, false);
    grid->SetRowEnabled(6, false);
    struct Case {
        TPoint Start;
        bool FirstColumnRefused;
        std::string Current;
        TAdvanceDirection Direction = adLeftRight;
    };
    const Case cases[] = {
        {{1, 4}, false, "4,2"},
        {{2, 4}, true, "4,2"},
        {{1, 1}, false, "4,5"},
        // Up the column, and from its top round to the column before.
        {{2, 4}, false, "2,2", adTopBottom},
        {{2, 1}, false, "1,5", adTopBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cell(c.Start.X, c.Start.Y) + (c.FirstColumnRefused ? " column 1 refused" : "") +
                     (c.Direction == adLeftRight ? "" : " up the column"));
        grid->Navigation()->TabAdvanceDirection = c.Direction;
        grid->OnSelectCell = nullptr;
        grid->FocusCell(c.Start.X, c.Start.Y);
        if (c.FirstColumnRefused)
            grid->OnSelectCell = [](TObject*, Integer ACol, Integer, bool& S) { S = S && ACol != 1; };
        h.Press(VK_TAB, ssShift);
        EXPECT_EQ(Current(), c.Current);
    }
    grid->OnSelectCell = nullptr;
}

// Shift with an arrow grows the range through a merged cell from where it started, its moving end
// on the merge's base cell while inside it: the step to the merge's far side, and the one onto its
// base cell, moved the anchor, so the range started afresh inside the merge. The merge covers
// columns 2-3 of rows 3-4; each case presses its key twice, into the merge and past it.
TEST_F(KeyGridTest, ShiftArrowsGrowTheRangeThroughAMergedCell)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MergeCells(2, 3, 2, 2);
    struct Case {
        Word Key;
        TPoint Start;
        std::string Current;
        TGridRect Selection;
    };
    const Case cases[] = {
        {VK_DOWN, {2, 2}, "2,5", {2, 2, 2, 5}},
        {VK_UP, {2, 5}, "2,2", {2, 2, 2, 5}},
        {VK_RIGHT, {1, 3}, "4,3", {1, 3, 4, 3}},
        {VK_LEFT, {4, 4}, "1,3", {1, 3, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key));
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.Press(c.Key, ssShift);
        h.Press(c.Key, ssShift);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
}

// Shift with the arrows marks the selection's columns, as it marks its rows.
TEST_F(KeyGridTest, ShiftArrowsMarkTheSelectedColumns)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    grid->MouseActions()->SetDisjunctColSelect(true);
    const auto marked = [&] {
        std::vector<Integer> cols;
        for (Integer c = 0; c < grid->ColCount(); ++c)
            if (grid->GetColSelect(c)) cols.push_back(c);
        return cols;
    };
    grid->FocusCell(2, 4);
    h.Press(VK_RIGHT, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{2, 3}));
    h.Press(VK_RIGHT, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{2, 3, 4}));
    h.Press(VK_LEFT, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{2, 3}));
    h.Press(VK_DOWN);
    EXPECT_EQ(marked(), std::vector<Integer>{});
}

// Page Down, Ctrl+Page Down and Ctrl+End go as far as the last data row (Ctrl+End to the last data
// column): the footer row and the fixed right column they reached are no place for the cursor, and
// refused there the keys left it where it was. With Shift they grow the range to that cell.
TEST_F(KeyGridTest, PageDownAndCtrlEndStopOnTheLastDataCell)
{
    grid->SetOptions(grid->Options() | goRangeSelect);
    struct Case {
        Word Key;
        TShiftState Shift;
        Integer Footers;
        std::string Current;
        TGridRect Selection;
    };
    const Case cases[] = {
        {VK_NEXT, 0, 1, "3,6", {3, 6, 3, 6}},
        {VK_NEXT, ssCtrl, 1, "3,6", {3, 6, 3, 6}},
        {VK_END, ssCtrl, 1, "4,6", {4, 6, 4, 6}},
        {VK_NEXT, ssShift, 1, "3,6", {3, 4, 3, 6}},
        {VK_END, ssCtrl | ssShift, 1, "4,6", {3, 4, 4, 6}},
        // Without a footer row the last row is a data row.
        {VK_NEXT, 0, 0, "3,7", {3, 7, 3, 7}},
        {VK_END, ssCtrl, 0, "4,7", {4, 7, 4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift) + " footers " +
                     std::to_string(c.Footers));
        grid->SetFixedFooters(c.Footers);
        grid->FocusCell(3, 4);
        h.Press(c.Key, c.Shift);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
}

// Shift with a key that runs to the grid's end or start grows the range from where it started,
// under row selection too, where the base grid's move reaches the footer row and comes back to the
// last data row: that step back, and Ctrl+Home's jump to the first cell (the default Home and End
// setting), took the anchor along, so the range shrank to the one row or cell reached.
TEST_F(KeyGridTest, ShiftKeysToTheEndsGrowTheRangeUnderRowSelectionToo)
{
    struct Case {
        Word Key;
        TShiftState Shift;
        bool RowSelect;
        Integer FromRow;
        std::string Current;
        TGridRect Selection;
    };
    const Case cases[] = {
        {VK_DOWN, ssShift, true, 6, "3,6", {1, 4, 5, 6}},
        {VK_NEXT, ssShift, true, 4, "3,6", {1, 4, 5, 6}},
        {VK_END, ssShift | ssCtrl, true, 4, "5,6", {1, 4, 5, 6}},
        {VK_DOWN, ssShift, false, 6, "3,6", {3, 4, 3, 6}},
        {VK_HOME, ssShift | ssCtrl, false, 4, "1,1", {1, 1, 3, 4}},
        {VK_HOME, ssShift | ssCtrl, true, 4, "1,1", {1, 1, 5, 4}},
        // Without Shift the range starts afresh where the key ends.
        {VK_DOWN, 0, true, 6, "3,6", {1, 6, 5, 6}},
        {VK_HOME, ssCtrl, false, 4, "1,1", {1, 1, 1, 1}},
    };
    grid->SetOptions(grid->Options() | goRangeSelect);
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift) +
                     (c.RowSelect ? " row select" : ""));
        grid->SetOptions(c.RowSelect ? grid->Options() | goRowSelect : grid->Options() & ~TGridOptions(goRowSelect));
        grid->FocusCell(3, 4);
        // Down with Shift from row 4 to the starting row, the range's anchor staying on row 4.
        while (grid->Row() < c.FromRow) h.Press(VK_DOWN, ssShift);
        h.Press(c.Key, c.Shift);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
}

// Where the floating footer paints the last row, Page Down with the view at the end stops on the
// row above it; with Shift the range grows to that row from where it started. The step onto it
// took the anchor along, so the range shrank to the one cell reached.
TEST_F(KeyGridTest, PageDownAboveTheFloatingFooterRowGrowsTheRangeWithShift)
{
    grid->SetFixedFooters(0);
    grid->FloatingFooter()->SetVisible(true);
    grid->SetOptions(grid->Options() | goRangeSelect);
    h.ProcessMessages();
    struct Case {
        TShiftState Shift;
        TGridRect Selection;
    };
    const Case cases[] = {{ssShift, {3, 2, 3, 6}}, {0, {3, 6, 3, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.Shift));
        grid->FocusCell(3, 2);
        h.Press(VK_NEXT, c.Shift);
        EXPECT_EQ(Current(), "3,6");
        EXPECT_EQ(grid->Selection(), c.Selection);
    }
}

TEST_F(KeyGridTest, SpaceOnACheckBoxTogglesItBeforeTheKeyEventAndEnterDoesNot)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->AddCheckBox(2, 3, false, false);
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("keydown " + std::to_string(Key)); };
    grid->FocusCell(2, 3);
    h.Press(VK_RETURN);
    bool state = true;
    grid->GetCheckBoxState(2, 3, state);
    EXPECT_FALSE(state);
    h.Log.Clear();
    h.Press(VK_SPACE);
    grid->GetCheckBoxState(2, 3, state);
    EXPECT_TRUE(state);
    ASSERT_GE(h.Log.Items().size(), 2u);
    EXPECT_EQ(h.Log.Items()[0], "check box click 2,3 on");
    EXPECT_EQ(h.Log.Items()[1], "keydown 32");
}

TEST_F(KeyGridTest, EnterOnACellThatMayNotBeEditedOnlyReportsTheKey)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("keydown " + std::to_string(Key)); };
    h.Press(VK_RETURN);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"keydown 13"}));
    EXPECT_FALSE(grid->EditMode());
}

TEST_F(KeyGridTest, EnterAndF2StartEditingUnderTheEditingStartModes)
{
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { h.Log.Add("keydown " + std::to_string(Key)); };
    grid->OnCanEditCell = [](TObject*, Integer ARow, Integer, bool& CanEdit) { CanEdit = CanEdit && ARow != 2; };
    grid->MouseActions()->RangeSelectAndEdit = true;
    ASSERT_FALSE(grid->Options() & goEditing);
    grid->FocusCell(3, 2);
    h.Press(VK_F2);
    EXPECT_FALSE(grid->Options() & goEditing) << "a cell that may not be edited";
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"keydown 113"}));
    grid->FocusCell(3, 4);
    h.Press(VK_F2);
    EXPECT_TRUE(grid->Options() & goEditing);
    EXPECT_TRUE(grid->EditMode()) << "range-select-and-edit opens the editor";
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"keydown 113"})) << "the key is told once";

    grid->MouseActions()->RangeSelectAndEdit = false;
    grid->HideInplaceEdit();
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing));
    grid->MouseActions()->SetEditOnDblClickOnly(true);
    grid->FocusCell(3, 2);
    h.Press(VK_RETURN);
    EXPECT_FALSE(grid->Options() & goEditing);
    grid->FocusCell(3, 4);
    h.Press(VK_RETURN);
    EXPECT_TRUE(grid->Options() & goEditing) << "double-click-only editing takes Enter as its start";
}

// Typing under double-click-only editing asks the edit permission of the cell typed into, by its
// real column: with a column hidden before it, the shown index names another column.
TEST_F(KeyGridTest, TypingUnderDoubleClickOnlyEditingAsksTheRealColumnsPermission)
{
    std::vector<Integer> asked;
    grid->OnCanEditCell = [&](TObject*, Integer, Integer ACol, bool& CanEdit) {
        asked.push_back(ACol);
        CanEdit = CanEdit && ACol != 2;
    };
    grid->MouseActions()->SetEditOnDblClickOnly(true);
    grid->HideColumn(1);
    grid->FocusCell(2, 4);
    ASSERT_EQ(grid->RealColIndex(2), 3);
    h.Type(u"x");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 3) << "the shown index was asked for";
    EXPECT_TRUE(grid->Options() & goEditing) << "column 3 may be edited; column 2's refusal is not its own";
}

TEST_F(KeyGridTest, EnterAndF2OnMarkupControlsShownAsTextStartTheFirstControlsEditor)
{
    grid->SetOptions(grid->Options() | goEditing);
    const String controls = u"IP <control type=\"EDIT\" id=\"ip\" value=\"1\"> mask";
    const struct {
        const char* Name;
        bool Html;
        String Text;
        Word Key;
        std::vector<std::string> Log;
    } cases[] = {
        {"Enter", false, controls, VK_RETURN, {"next control 3,4 after ''"}},
        {"F2", false, controls, VK_F2, {"next control 3,4 after ''"}},
        {"shown as mark-up the key stops at the cell", true, controls, VK_RETURN, {}},
        {"no control", false, u"<b>bold</b>", VK_F2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->HideInplaceEdit();
        grid->EnableHTML = c.Html;
        grid->SetCellEx(3, 4, c.Text);
        grid->FocusCell(3, 4);
        h.Log.Clear();
        h.Press(c.Key);
        EXPECT_EQ(h.Log.Take(), c.Log);
    }
}

TEST_F(KeyGridTest, TabWithAutoEditOpensTheEditorAsAClickOnTheCellWould)
{
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation()->AdvanceAutoEdit = true;
    // A click on the current cell switches editing on under range-select-and-edit; a Tab that
    // only showed the editor would find editing off and open nothing.
    grid->MouseActions()->RangeSelectAndEdit = true;
    ASSERT_FALSE(grid->Options() & goEditing);
    h.Press(VK_TAB);
    EXPECT_EQ(Current(), "4,4");
    EXPECT_TRUE(grid->Options() & goEditing);
    EXPECT_TRUE(grid->EditMode());
    grid->HideInplaceEdit();
    grid->Navigation()->AdvanceAutoEdit = false;
    h.Press(VK_TAB, ssShift);
    EXPECT_EQ(Current(), "3,4");
    EXPECT_FALSE(grid->EditMode()) << "without AdvanceAutoEdit";
}

TEST_F(KeyGridTest, ClipboardKeysAskTheirEventThenReachTheClipboard)
{
    struct Case {
        Word Key;
        TShiftState Shift;
        std::string Event;
        const char* Clipboard;  // after the key, which starts as "p"
        const char* Cell;       // the current cell 3,4 after the key
    };
    const Case cases[] = {
        {'C', ssCtrl, "copy", "3,4", "3,4"},
        {VK_INSERT, ssCtrl, "copy", "3,4", "3,4"},
        {'X', ssCtrl, "cut", "3,4", ""},
        {VK_DELETE, ssShift, "cut", "3,4", ""},
        {'V', ssCtrl, "paste", "p", "p"},
        {VK_INSERT, ssShift, "paste", "p", "p"},
    };
    bool allow = true;
    auto note = [&](const char* Name) {
        return [&, Name](TObject*, bool& Allow) {
            h.Log.Add(Name);
            Allow = allow;
        };
    };
    grid->OnClipboardCopy = note("copy");
    grid->OnClipboardCut = note("cut");
    grid->OnClipboardPaste = note("paste");
    grid->SetOptions(grid->Options() | goEditing);
    grid->Navigation()->AllowClipboardShortCuts = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Event + " " + std::to_string(c.Key));
        for (const bool allowed : {false, true}) {
            allow = allowed;
            grid->SetCellEx(3, 4, u"3,4");
            grid->FocusCell(3, 4);
            Clipboard()->SetAsText(u"p");
            h.Press(c.Key, c.Shift);
            EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{c.Event}));
            EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), allowed ? c.Clipboard : "p") << allowed;
            EXPECT_EQ(Text(3, 4), allowed ? c.Cell : "3,4") << allowed;
            EXPECT_FALSE(grid->EditMode()) << "the key's character does not reach an editor";
        }
    }
    // Off, the keys reach no grid operation (an open editor may still take its own paste): a
    // grid paste would spread the two fields over two cells, a grid cut or copy replace them.
    grid->Navigation()->AllowClipboardShortCuts = false;
    Clipboard()->SetAsText(u"p\tq");
    for (const Case& c : cases) h.Press(c.Key, c.Shift);
    EXPECT_TRUE(h.Log.Items().empty());
    EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "p\tq");
    EXPECT_EQ(Text(4, 4), "4,4");
}

TEST_F(KeyGridTest, ArrowsJumpOverFixedCellsInsideTheDataArea)
{
    grid->OnIsFixedCell = [](TObject*, Integer ARow, Integer ACol, bool& IsFixed) {
        IsFixed = IsFixed || ACol == 2 || ARow == 3;
    };
    struct Case {
        TPoint Start;
        Word Key;
        std::string Current;
        TBiDiMode Mode = bdLeftToRight;
    };
    const Case cases[] = {
        {{1, 4}, VK_RIGHT, "3,4"},
        {{3, 4}, VK_LEFT, "1,4"},
        {{1, 4}, VK_UP, "1,2"},
        {{1, 2}, VK_DOWN, "1,4"},
        // With right-to-left alignment the columns run leftwards: Left jumps on, Right back.
        {{1, 4}, VK_LEFT, "3,4", bdRightToLeft},
        {{3, 4}, VK_RIGHT, "1,4", bdRightToLeft},
        // No fixed cell that way: the ordinary step, which runs leftwards too.
        {{3, 4}, VK_LEFT, "4,4", bdRightToLeft},
        {{4, 4}, VK_RIGHT, "3,4", bdRightToLeft},
        {{1, 4}, VK_UP, "1,2", bdRightToLeft},
        // Right-to-left reading alone keeps the layout, and so the arrows.
        {{1, 4}, VK_RIGHT, "3,4", bdRightToLeftNoAlign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key) + " from " + Cell(c.Start.X, c.Start.Y) + " mode " +
                     std::to_string(c.Mode));
        grid->SetBiDiMode(c.Mode);
        grid->FocusCell(c.Start.X, c.Start.Y);
        h.Press(c.Key);
        EXPECT_EQ(Current(), c.Current);
    }
}

TEST_F(KeyGridTest, CtrlFShowsTheSearchFooter)
{
    ASSERT_FALSE(grid->SearchFooter()->Visible());
    h.Press('F', ssCtrl);
    EXPECT_TRUE(grid->SearchFooter()->Visible());
}

TEST_F(KeyGridTest, ASynchronisedGridFollowsTheKeys)
{
    auto* other = new TExtStringGrid(form);
    other->SetParent(form);
    other->SetBounds(10, 420, 300, 50);
    other->SetColCount(6);
    other->SetRowCount(8);
    grid->SyncGrid()->SetGrid(other);
    grid->SyncGrid()->SelectionColumn = true;
    grid->SyncGrid()->SelectionRow = true;
    h.Press(VK_DOWN);
    h.Press(VK_RIGHT);
    EXPECT_EQ(Cell(other->Col(), other->Row()), "4,5");
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The keys that go down stop on the last data row: the footer row below it is no place for the
// current cell, under row selection too.
TEST_F(KeyGridTest, TheKeysDownwardsStopOnTheLastDataRow)
{
    struct Case {
        Word Key;
        TShiftState Shift;
        bool RowSelect;
    };
    const Case cases[] = {{VK_DOWN, 0, false}, {VK_NEXT, 0, false}, {VK_END, ssCtrl, false}, {VK_END, 0, false},
                          {VK_DOWN, 0, true},  {VK_NEXT, 0, true},  {VK_END, ssCtrl, true},  {VK_END, 0, true}};
    grid->Navigation()->HomeEndKey = heFirstLastRow;
    for (const Case& c : cases) {
        for (const Integer from : {Integer(3), Integer(6)}) {
            SCOPED_TRACE("key " + std::to_string(c.Key) + " shift " + std::to_string(c.Shift) +
                         (c.RowSelect ? " row select" : "") + " from row " + std::to_string(from));
            grid->SetOptions(c.RowSelect ? grid->Options() | goRowSelect : grid->Options() & ~TGridOptions(goRowSelect));
            grid->FocusCell(2, from);
            h.Press(c.Key, c.Shift);
            EXPECT_LE(grid->Row(), 6);
            EXPECT_GE(grid->Row(), from);
        }
    }
}

// The footer row stays the grid's last row under the row keys: Ctrl+Down does not move the last
// data row below it, Ctrl+Up does not move it among the data, Delete does not delete it and Insert
// after it puts the new row above it.
TEST_F(KeyGridTest, TheRowKeysLeaveTheFooterRowLast)
{
    grid->Navigation()->CursorMoveRows = true;
    grid->Navigation()->AllowDeleteRow = true;
    auto column = [this] {
        std::string texts;
        for (Integer r = 0; r < grid->RowCount(); ++r) texts += Text(2, r) + " ";
        return texts;
    };
    const std::string before = column();
    grid->FocusCell(2, 6);
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(column(), before) << "Ctrl+Down on the last data row";
    // End reaches the very last cell, the footer's.
    grid->Navigation()->HomeEndKey = heFirstLastCell;
    h.Press(VK_END);
    ASSERT_EQ(Current(), "5,7");
    h.Press(VK_UP, ssCtrl);
    EXPECT_EQ(column(), before) << "Ctrl+Up on the footer row";
    h.Press(VK_DELETE);
    EXPECT_EQ(column(), before) << "Delete on the footer row";
    grid->Navigation()->AllowInsertRow = true;
    grid->Navigation()->InsertPosition = pInsertAfter;
    h.Press(VK_INSERT);
    ASSERT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Text(2, 8), "2,7") << "a row inserted after the footer row goes above it";
    EXPECT_EQ(Text(2, 7), "");
    EXPECT_EQ(Current(), "5,7");
    grid->RemoveRows(7, 1);
    grid->FocusCell(2, 5);
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Text(2, 6), "2,5") << "a data row still moves down to the last data row";
    h.Press(VK_DELETE);
    EXPECT_EQ(grid->RowCount(), 7) << "and the last data row is deleted";
    EXPECT_EQ(Text(2, 6), "2,7");
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The inline editor of a mark-up control edits the cell: F2 opens none where the cell may not be
// edited, as a click on the control opens none there.
TEST_F(KeyGridTest, F2OpensNoControlEditorInACellThatMayNotBeEdited)
{
    grid->EnableHTML = false;
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCellEx(3, 4, u"IP <control type=\"EDIT\" id=\"ip\" value=\"1\"> mask");
    const struct {
        const char* Name;
        bool ReadOnly;
        bool CellEditable;
        std::vector<std::string> Log;
    } cases[] = {
        {"a read-only cell", true, true, {}},
        {"a cell the application refuses", false, false, {}},
        {"an editable cell", false, true, {"next control 3,4 after ''"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->SetReadOnly(3, 4, c.ReadOnly);
        grid->OnCanEditCell = [&](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
            if (ACol == 3 && ARow == 4) CanEdit = CanEdit && c.CellEditable;
        };
        grid->FocusCell(2, 4);
        grid->FocusCell(3, 4);
        h.Log.Clear();
        h.Press(VK_F2);
        EXPECT_EQ(h.Log.Take(), c.Log);
    }
}

// A handler of the cell move (a drop-down's pop-up grid goes with the drop-down its choice
// frees) may free the grid: the key or press that moved touches nothing of it afterwards.
TEST_F(KeyGridTest, AGridFreedByTheCellMovesHandlersIsNotTouchedAfterwards)
{
    using TFree = std::function<void()>;
    struct Case {
        const char* What;
        std::function<void(TKeyTestGrid&, TFree)> Arm;
        std::function<void(TKeyTestGrid&)> Input;
    };
    const auto down = [this](TKeyTestGrid&) { h.Press(VK_DOWN); };
    const Case cases[] = {
        {"OnCellChanging", [](TKeyTestGrid& G, TFree Free) { G.OnCellChanging = [Free](auto&&...) { Free(); }; },
         down},
        {"OnSelectCell", [](TKeyTestGrid& G, TFree Free) { G.OnSelectCell = [Free](auto&&...) { Free(); }; }, down},
        {"OnRowChanged", [](TKeyTestGrid& G, TFree Free) { G.OnRowChanged = [Free](auto&&...) { Free(); }; }, down},
        {"OnSelectCell of a press",
         [](TKeyTestGrid& G, TFree Free) { G.OnSelectCell = [Free](auto&&...) { Free(); }; },
         [this](TKeyTestGrid& G) {
             const TRect r = G.CellRect(3, 3);
             h.Click(&G, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
         }},
        // Into a merge's other cell: the move goes on to its base cell, whose handler frees.
        {"OnSelectCell of a merge's base cell",
         [](TKeyTestGrid& G, TFree Free) {
             G.OnSelectCell = [Free](TObject*, Integer ACol, Integer ARow, bool&) {
                 if (ACol == 2 && ARow == 1) Free();
             };
         },
         [this](TKeyTestGrid& G) {
             G.SetOptions(G.Options() & ~TGridOptions(goRangeSelect));
             G.MergeCells(2, 1, 2, 2);
             G.FocusCell(1, 2);
             h.Press(VK_RIGHT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto* doomed = new TKeyTestGrid(form);
        doomed->SetParent(form);
        doomed->SetBounds(10, 10, 560, 400);
        doomed->SetColCount(5);
        doomed->SetRowCount(6);
        doomed->FocusCell(1, 1);
        doomed->SetFocus();
        h.ProcessMessages();
        bool freed = false;
        // The flag first: the handler's own storage goes with the grid.
        c.Arm(*doomed, [&] {
            freed = true;
            delete doomed;
        });
        c.Input(*doomed);
        h.ProcessMessages();
        EXPECT_TRUE(freed);
    }
}

}  // namespace
}  // namespace gw::test
