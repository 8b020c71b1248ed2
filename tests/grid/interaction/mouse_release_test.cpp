// The grid's mouse release, double click and right click, driven on the headless display: the
// header click's sort cycle, a header border's double click fitting its column, the right click
// with row marks and a pop-up menu, and the bookkeeping of a moved column.
#include "grid/foundation/int_list.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/foundation/sync_grid.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/floating_footer.h"
#include "grid/model/grouping.h"
#include "grid/model/sort_settings.h"
#include "platform/ui/menus.h"
#include "tests/grid/interaction/mouse_grid_fixture.h"

namespace gw::test {
namespace {

using Log = std::vector<std::string>;

// --- the click sort -------------------------------------------------------------------------------

TEST_F(MouseGridTest, HeaderClicksCycleThroughBothDirectionsAndUndoTheSort)
{
    struct TCase {
        bool UndoSort;
        std::string Third;
        Integer ThirdColumn;
    };
    for (const TCase& c : {TCase{true, "cadb", -1}, TCase{false, "abcd", 1}}) {
        SCOPED_TRACE(c.UndoSort);
        SetUp();
        grid->SortSettings()->SetShow(true);
        grid->SortSettings()->UndoSort = c.UndoSort;
        Log sorts;
        grid->OnClickSort = [&](TObject*, Integer ACol) { sorts.push_back(std::to_string(ACol)); };
        ClickHeader(1);
        EXPECT_EQ(Column(1), "abcd");
        EXPECT_EQ(Column(0), "2413") << "whole rows move";
        ClickHeader(1);
        EXPECT_EQ(Column(1), "dcba");
        EXPECT_EQ(grid->SortSettings()->Direction, sdDescending);
        ClickHeader(1);
        EXPECT_EQ(Column(1), c.Third);
        EXPECT_EQ(grid->SortSettings()->Column, c.ThirdColumn);
        EXPECT_EQ(sorts, (Log{"1", "1", std::to_string(c.ThirdColumn)}));
        // Another column starts again in the initial direction.
        ClickHeader(2);
        EXPECT_EQ(Column(2), "6789");
        EXPECT_EQ(grid->SortSettings()->Column, 2);
        EXPECT_EQ(grid->SortSettings()->Direction, sdAscending);
    }
}

TEST_F(MouseGridTest, AHeaderClickSortsOnlyWhenEverythingAllowsIt)
{
    struct TCase {
        const char* Name;
        std::function<void(TMouseGrid&)> Setup;
        Integer Row;
    };
    const TCase cases[] = {
        {"sorting off", [](TMouseGrid& g) { g.SortSettings()->SetShow(false); }, 0},
        {"two rows only", [](TMouseGrid& g) { g.SetRowCount(2); }, 0},
        {"OnCanSort refuses",
         [](TMouseGrid& g) { g.OnCanSort = [](TObject*, Integer ACol, bool& DoSort) { DoSort = ACol != 1; }; }, 0},
        {"ignored column", [](TMouseGrid& g) { g.IgnoreColumns()->Add(1); }, 0},
        {"a data row", [](TMouseGrid&) {}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        grid->SortSettings()->SetShow(true);
        c.Setup(*grid);
        const std::string before = Column(1);
        Integer clickSorts = 0;
        grid->OnClickSort = [&](TObject*, Integer) { ++clickSorts; };
        h.Advance(1000);
        h.Click(grid, Centre(1, c.Row));
        EXPECT_EQ(Column(1), before);
        EXPECT_EQ(grid->SortSettings()->Column, -1);
        EXPECT_EQ(clickSorts, 0);
    }
}

TEST_F(MouseGridTest, IndexedSortAddsColumnsWithTheModifierAndStartsAnewWithout)
{
    grid->SortSettings()->SetShow(true);
    grid->SortSettings()->IndexShow = true;
    auto list = [this] { return Utf8(grid->SortIndexes().SaveToString()); };
    ClickHeader(3, ssShift);
    ClickHeader(5, ssShift);
    EXPECT_EQ(list(), "u3;u5");
    EXPECT_EQ(grid->SortSettings()->Column, 3);
    ClickHeader(3, ssShift);
    EXPECT_EQ(list(), "d3;u5") << "the modifier flips a listed column";
    ClickHeader(5);
    EXPECT_EQ(list(), "u5") << "a plain click leaves only its column";
    ClickHeader(5);
    EXPECT_EQ(list(), "d5") << "and flips it when it is the only one";
    grid->SortSettings()->IndexSortKey = ikCtrl;
    ClickHeader(1, ssShift);
    EXPECT_EQ(list(), "u1") << "with the Ctrl key set Shift is a plain click";
    ClickHeader(2, ssCtrl);
    EXPECT_EQ(list(), "u1;u2");
    EXPECT_EQ(Column(1), "abcd");
}

// --- column moves -------------------------------------------------------------------------------

TEST_F(MouseGridTest, TheSortColumnStaysWithItsCellsWhenAColumnMoves)
{
    struct TCase {
        Integer From, To, Sorted, Expected;
    };
    const TCase cases[] = {
        {1, 3, 1, 3}, {1, 3, 2, 1}, {1, 3, 3, 2}, {1, 3, 4, 4}, {1, 3, 0, 0},
        {3, 1, 3, 1}, {3, 1, 1, 2}, {3, 1, 2, 3}, {3, 1, 4, 4}, {3, 1, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + "->" + std::to_string(c.To) + " sorted " + std::to_string(c.Sorted));
        grid->SortSettings()->Column = c.Sorted;
        grid->SortIndexes().Clear();
        grid->SortIndexes().AddIndex(c.Sorted, false);
        grid->MoveColumn(c.From, c.To);
        EXPECT_EQ(grid->SortSettings()->Column, c.Expected);
        EXPECT_EQ(grid->SortIndexes().GetSortColumns(0), c.Expected);
        EXPECT_FALSE(grid->SortIndexes().GetSortDirections(0)) << "the direction stays";
        grid->MoveColumn(c.To, c.From);
    }
}

TEST_F(MouseGridTest, ASynchronisedGridFollowsAMoveOnceWithoutMovingBack)
{
    auto* other = new TMouseGrid(form);
    other->SetParent(form);
    other->SetColCount(6);
    for (Integer c = 0; c < 6; ++c) {
        grid->SetCellEx(c, 0, IntToStr(c));
        other->SetCellEx(c, 0, IntToStr(c));
    }
    grid->SyncGrid()->SetGrid(other);
    grid->SyncGrid()->MoveColumn = true;
    other->SyncGrid()->SetGrid(grid);
    other->SyncGrid()->MoveColumn = true;
    grid->MoveColumn(1, 4);
    for (TMouseGrid* g : {grid, other}) {
        std::string headers;
        for (Integer c = 0; c < 6; ++c) headers += Utf8(g->GetCellEx(c, 0));
        EXPECT_EQ(headers, "023415");
    }
}

TEST_F(MouseGridTest, DraggingAHeaderMovesTheColumnWithItsWidthAndDoesNotSort)
{
    grid->SetOptions(grid->Options() | goColMoving);
    grid->SortSettings()->SetShow(true);
    grid->SetColWidths(1, 90);
    for (Integer c = 0; c < 6; ++c) grid->SetCellEx(c, 0, u"H" + IntToStr(c));
    h.Drag(grid, Centre(1, 0), Centre(3, 0));
    h.ProcessMessages();
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 0)), "H1");
    EXPECT_EQ(grid->ColWidths(3), 90);
    EXPECT_EQ(grid->SortSettings()->Column, -1);
    EXPECT_EQ(grid->MoveForm(), nullptr) << "the drag image is gone";
    EXPECT_EQ(grid->BlockFocusStarts, 1);
    EXPECT_EQ(grid->BlockFocusEnds, 1);
}

// Where headers may be dragged a press on one starts a move, but a click that never moved the
// mouse is a click and sorts. A drag that ends where it began (the move shown on the way) is a
// move put back, and sorts nothing.
TEST_F(MouseGridTest, AHeaderClickSortsWhereHeadersMayBeDraggedButADragPutBackDoesNot)
{
    for (const bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "the grid's own move" : "the base grid's move");
        SetUp();
        grid->EnhRowColMove = enhanced;
        grid->SetOptions(grid->Options() | goColMoving);
        grid->SortSettings()->SetShow(true);
        Log sorts;
        grid->OnClickSort = [&](TObject*, Integer ACol) { sorts.push_back(std::to_string(ACol)); };
        ClickHeader(1);
        EXPECT_EQ(Column(1), "abcd");
        EXPECT_EQ(sorts, Log{"1"});
        EXPECT_EQ(grid->GridState(), gsNormal);
        if (!enhanced) continue;
        h.Advance(1000);
        h.Drag(grid, Centre(1, 0), Centre(3, 0));
        const TPoint moved = Centre(3, 0);
        h.Drag(grid, moved, {moved.X + 6, moved.Y});
        h.ProcessMessages();
        EXPECT_EQ(Column(3), "abcd") << "moved, not sorted again";
        EXPECT_EQ(sorts, Log{"1"});
        EXPECT_EQ(grid->GridState(), gsNormal);
    }
}

// A click on the selected row, which a drag of cells could have carried, keeps the row marks as
// a click anywhere else does: a plain one leaves its row the only one marked, a Ctrl one takes
// its mark away and leaves the others.
TEST_F(MouseGridTest, AClickOnTheSelectedRowKeepsTheRowMarksAlsoWhereCellsMayBeDragged)
{
    struct TCase {
        const char* Name;
        TShiftState Shift;
        std::vector<bool> Marked;  // rows 1 .. 4
    };
    const TCase cases[] = {
        {"plain", 0, {false, false, true, false}},
        {"ctrl", ssCtrl, {true, false, false, false}},
    };
    for (const bool dragSource : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (dragSource ? " with cells to drag" : ""));
            grid->MouseActions()->SetDisjunctRowSelect(true);
            grid->DragDropSettings()->OleDropSource = dragSource;
            grid->FocusCell(2, 3);
            grid->ClearRowSelect();
            grid->SetRowSelect(1, true);
            grid->SetRowSelect(3, true);
            Log ups;
            grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState Shift, Integer, Integer) {
                ups.push_back((Shift & ssCtrl) ? "ctrl up" : "up");
            };
            h.Advance(1000);
            h.Click(grid, Centre(2, 3), mbLeft, c.Shift);
            std::vector<bool> marked;
            for (Integer r = 1; r < 5; ++r) marked.push_back(grid->GetRowSelect(r));
            EXPECT_EQ(marked, c.Marked);
            EXPECT_EQ(ups, Log{c.Shift ? "ctrl up" : "up"}) << "one release reported";
            EXPECT_EQ(grid->Row(), 3);
        }
    }
}

// --- the right button -----------------------------------------------------------------------------

TEST_F(MouseGridTest, ARightClickKeepsTheMarksForThePopupMenuOnlyOnAMarkedRow)
{
    struct TCase {
        const char* Name;
        bool Menu;
        Integer Row;
        TShiftState Shift;
        std::vector<bool> Marks;  // rows 1 to 4 afterwards
    };
    const TCase cases[] = {
        {"menu, marked row", true, 2, 0, {true, true, false, false}},
        {"menu, unmarked row", true, 3, 0, {false, false, true, false}},
        {"no menu, marked row", false, 2, 0, {false, true, false, false}},
        {"ctrl flips a marked row", true, 2, ssCtrl, {true, false, false, false}},
        {"ctrl flips an unmarked row", false, 4, ssCtrl, {true, true, false, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        grid->MouseActions()->SelectOnRightClick = true;
        grid->MouseActions()->SetDisjunctRowSelect(true);
        TPopupMenu menu(form);
        auto* item = new TMenuItem(&menu);
        item->Caption = u"Copy";
        menu.Items()->Add(item);
        if (c.Menu) grid->SetPopupMenu(&menu);
        grid->SetRowSelect(1, true);
        grid->SetRowSelect(2, true);
        Log clicks;
        grid->OnRightClickCell = [&](TObject*, Integer ARow, Integer ACol) {
            clicks.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
        };
        if (c.Menu) h.AnswerPopupMenu(u"");
        h.Advance(1000);
        h.Click(grid, Centre(2, c.Row), mbRight, c.Shift);
        std::vector<bool> marks;
        for (Integer r = 1; r < 5; ++r) marks.push_back(grid->GetRowSelect(r));
        EXPECT_EQ(marks, c.Marks);
        EXPECT_EQ(clicks, (Log{"2," + std::to_string(c.Row)}));
        EXPECT_EQ(grid->Row(), c.Row) << "the clicked cell became current";
        grid->SetPopupMenu(nullptr);
    }
}

// Persistent row marks are kept by real row: a right click marks, or with Ctrl flips, the real
// row of the row it is on, not the row a hidden one above moved there.
TEST_F(MouseGridTest, ARightClickMarksTheRealRowOfTheShownRowWhereMarksPersist)
{
    grid->MouseActions()->SelectOnRightClick = true;
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->RowSelectPersistent = true;
    grid->OnRightClickCell = [](TObject*, Integer, Integer) {};
    grid->HideRow(2);  // real rows 1, 3 and 4 shown as rows 1 to 3
    const auto marked = [this] {
        std::vector<Integer> rows;
        for (Integer real = 0; real < 5; ++real)
            if (grid->GetRowSelect(real)) rows.push_back(real);
        return rows;
    };
    const struct {
        Integer Row;
        TShiftState Shift;
        std::vector<Integer> Marked;
    } clicks[] = {{2, 0, {3}}, {3, ssCtrl, {3, 4}}, {2, ssCtrl, {4}}, {1, 0, {1}}};
    for (const auto& c : clicks) {
        SCOPED_TRACE("row " + std::to_string(c.Row) + (c.Shift ? " with Ctrl" : ""));
        h.Advance(1000);
        h.Click(grid, Centre(2, c.Row), mbRight, c.Shift);
        EXPECT_EQ(marked(), c.Marked);
    }
}

// The right button makes a cell with a control current but clicks no control: no release of a
// left click reports the check box or the radio group, and the box keeps its state. A plain cell
// takes the left click as before.
TEST_F(MouseGridTest, ARightClickOnACellWithAControlMakesItCurrentWithoutReportingTheControl)
{
    grid->MouseActions()->SelectOnRightClick = true;
    grid->SetOptions(grid->Options() | goEditing);
    grid->AddCheckBox(3, 2, false, true);
    TStrings* items = grid->CreateRadio(4, 3, 0, 0);
    items->Add(u"one");
    items->Add(u"two");
    Log events;
    grid->OnCheckBoxMouseUp = [&](TObject*, Integer ACol, Integer ARow, bool) {
        events.push_back("check box up " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    grid->OnRadioMouseUp = [&](TObject*, Integer ACol, Integer ARow, Integer) {
        events.push_back("radio up " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    grid->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
        events.push_back(Button == mbLeft ? "left up" : "right up");
    };
    const struct {
        const char* Name;
        Integer Col, Row;
        Log Events;
    } cases[] = {
        {"a check box", 3, 2, {"right up"}},
        {"a radio group", 4, 3, {"right up"}},
        {"a plain cell", 1, 4, {"left up", "right up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        events.clear();
        h.Advance(1000);
        h.Click(grid, Centre(c.Col, c.Row), mbRight);
        EXPECT_EQ(events, c.Events);
        EXPECT_EQ(grid->Col(), c.Col);
        EXPECT_EQ(grid->Row(), c.Row);
    }
    EXPECT_EQ(Utf8(grid->GetCellEx(3, 2)), "N");
}

TEST_F(MouseGridTest, ARightClickOnAHeaderOnlyReportsIt)
{
    grid->MouseActions()->SelectOnRightClick = true;
    Log clicks;
    grid->OnRightClickCell = [&](TObject*, Integer ARow, Integer ACol) {
        clicks.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const Integer row = grid->Row();
    h.Click(grid, Centre(3, 0), mbRight);
    EXPECT_EQ(clicks, (Log{"3,0"}));
    EXPECT_EQ(grid->Row(), row);
}

TEST_F(MouseGridTest, WithEditOnDblClickOnlyADoubleClickOpensTheEditor)
{
    grid->MouseActions()->SetEditOnDblClickOnly(true);
    Log cells;
    grid->OnDblClickCell = [&](TObject*, Integer ARow, Integer ACol) {
        cells.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    h.Advance(1000);
    h.DoubleClick(grid, Centre(1, 2));
    EXPECT_EQ(cells, (Log{"1,2"}));
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
}

// An edit the grid's focus ended (a press on a cell refused, here column 0 of a grid with
// nodes) waits for its validation with the text editor still showing; the base grid's part of a
// double click then moves as a press does not: onto a footer or fixed right cell, the editor left
// over the cell it had, away from the current one.
TEST_F(MouseGridTest, ADoubleClickOnAFixedLookingCellMovesNoEditWaitingOffItsCell)
{
    struct TCase {
        const char* Name;
        bool Footer;  // a fixed footer row, else a fixed right column
    };
    for (const TCase c : {TCase{"footer", true}, TCase{"fixed right", false}}) {
        SCOPED_TRACE(c.Name);
        SetUp();
        grid->SetRowCount(7);
        grid->AddNode(1, 2);
        if (c.Footer)
            grid->SetFixedFooters(1);
        else
            grid->SetFixedRightCols(1);
        grid->SetOptions(grid->Options() | goEditing | goAlwaysShowEditor);
        grid->FocusCell(1, 3);
        h.ProcessMessages();
        h.Advance(1000);
        h.Click(grid, Centre(1, 3));
        h.Type(u"q");
        ASSERT_TRUE(grid->InplaceEditor()->Visible());
        const String typed = grid->InplaceEditor()->Text();
        h.Advance(1000);
        h.Click(grid, Centre(0, 4));
        ASSERT_EQ(grid->Col(), 1);
        const TPoint fixedCell = c.Footer ? Centre(2, grid->RowCount() - 1) : Centre(grid->ColCount() - 1, 2);
        const String fixedText = c.Footer ? grid->Cells(2, grid->RowCount() - 1) : grid->Cells(grid->ColCount() - 1, 2);
        h.Advance(1000);
        h.DoubleClick(grid, fixedCell);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->Row(), 3);
        // The typed value went into its own cell, none into the fixed one.
        EXPECT_EQ(Utf8(grid->Cells(1, 3)), Utf8(typed));
        EXPECT_EQ(c.Footer ? grid->Cells(2, grid->RowCount() - 1) : grid->Cells(grid->ColCount() - 1, 2), fixedText);
        const TRect cell = grid->CellRect(grid->Col(), grid->Row());
        if (grid->InplaceEditor()->Visible()) EXPECT_EQ(grid->InplaceEditor()->BoundsRect().TopLeft(), cell.TopLeft());
    }
}

// --- held cell buttons, the simulated click, the right release during a move --------------------

// --- the release's own steps ------------------------------------------------------------------------

TEST_F(MouseGridTest, AColumnSizingLetGoOutsideTheGridIsCancelled)
{
    grid->SetOptions(grid->Options() | goColSizing);
    const TRect header = grid->CellRect(4, 0);
    const TPoint edge{header.Right - 1, (header.Top + header.Bottom) / 2};
    const Integer width = grid->ColWidths(4);
    h.Drag(grid, edge, {grid->Width() + 30, edge.Y});
    EXPECT_EQ(grid->ColWidths(4), width);
    EXPECT_EQ(grid->GridState(), gsNormal);
    h.Advance(1000);
    h.Drag(grid, edge, {edge.X + 20, edge.Y});
    EXPECT_EQ(grid->ColWidths(4), width + 20) << "inside the grid the sizing takes";
}

TEST_F(MouseGridTest, ClicksChooseDisjunctCellsAndReportTheSelectionOnce)
{
    grid->MouseActions()->SetDisjunctCellSelect(true);
    Log reports;
    grid->OnSelectionChanged = [&](TObject*, Integer L, Integer T, Integer R, Integer B) {
        reports.push_back(std::to_string(L) + "," + std::to_string(T) + "-" + std::to_string(R) + "," +
                          std::to_string(B));
    };
    grid->OnSelectCell = [](TObject*, Integer ACol, Integer, bool& CanSelect) { CanSelect = ACol != 4; };
    const auto listed = [this] {
        std::string s;
        for (Integer i = 0; i < grid->SelectedCellsCount(); ++i) {
            const TGridCoord c = grid->SelectedCell(i);
            s += (s.empty() ? "" : " ") + std::to_string(c.X) + "," + std::to_string(c.Y);
        }
        return s;
    };
    const struct {
        TPoint Cell;
        TShiftState Shift;
        std::string Listed;
        Log Reports;
    } steps[] = {
        // already the current cell: listed, nothing to report
        {{1, 1}, 0, "1,1", {}},
        {{2, 2}, ssCtrl, "1,1 2,2", {"2,2-2,2"}},
        // Ctrl on a listed cell, the current one or another, takes only that cell out
        {{2, 2}, ssCtrl, "1,1", {}},
        {{2, 2}, ssCtrl, "1,1 2,2", {}},
        {{1, 1}, ssCtrl, "2,2", {"1,1-1,1"}},
        {{2, 2}, ssCtrl, "", {"2,2-2,2"}},
        {{3, 3}, 0, "3,3", {"3,3-3,3"}},
        {{4, 2}, ssCtrl, "3,3", {}},  // refused by OnSelectCell: the release ends
    };
    Integer step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        reports.clear();
        h.Advance(1000);
        h.Click(grid, Centre(s.Cell.X, s.Cell.Y), mbLeft, s.Shift);
        EXPECT_EQ(listed(), s.Listed);
        EXPECT_EQ(reports, s.Reports);
    }
}

TEST_F(MouseGridTest, AHeldCellButtonClicksOnlyWhenReleasedOnIt)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->AddButton(2, 2, 24, 16, u"...", haRight, vaCenter);
    h.ProcessMessages();  // painting places the button in its cell
    Log clicks;
    grid->OnButtonClick = [&](TObject*, Integer ACol, Integer ARow) {
        clicks.push_back(std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const TRect button = grid->CellButtonRect(2, 2);
    struct TCase {
        const char* Name;
        TPoint At;
        Log Clicks;
    };
    const TCase cases[] = {
        {"on the button", {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2}, {"2,2"}},
        {"in the cell beside it", {grid->CellRect(2, 2).Left + 2, (button.Top + button.Bottom) / 2}, {}},
        {"in another cell", Centre(4, 3), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        clicks.clear();
        grid->PointerSession().FPushedCellButton = {2, 2};
        h.Advance(1000);
        h.MouseUp(grid, c.At);
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(grid->PointerSession().FPushedCellButton, (TPoint{-1, -1})) << "the release always lets it go";
    }
}

// A button or expand glyph of a cell that may not be edited (here: read-only) is drawn pushed
// while held like any other, and comes up again on the release, without a click or a change.
TEST_F(MouseGridTest, AHeldButtonThatMayNotBeClickedComesUpAgain)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->AddButton(2, 2, 24, 16, u"...", haRight, vaCenter);
    grid->AddExpand(3, 3, 60);
    grid->SetReadOnly(2, 2, true);
    grid->SetReadOnly(3, 3, true);
    h.ProcessMessages();  // painting places the button in its cell
    Log clicks;
    grid->OnButtonClick = [&](TObject*, Integer ACol, Integer ARow) {
        clicks.push_back("button " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    grid->OnExpandClick = [&](TObject*, Integer ACol, Integer ARow, bool) {
        clicks.push_back("expand " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const struct {
        const char* Name;
        TPoint Cell;
        TRect Glyph;
    } cases[] = {
        {"a button", {2, 2}, grid->CellButtonRect(2, 2)},
        {"an expand glyph", {3, 3}, grid->CellExpandRect(3, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPoint at{(c.Glyph.Left + c.Glyph.Right) / 2, (c.Glyph.Top + c.Glyph.Bottom) / 2};
        h.Advance(1000);
        h.MouseDown(grid, at);
        ASSERT_TRUE(grid->GetCellGraphic(c.Cell.X, c.Cell.Y)->CellBoolean) << "drawn pushed while held";
        h.MouseUp(grid, at);
        EXPECT_FALSE(grid->GetCellGraphic(c.Cell.X, c.Cell.Y)->CellBoolean) << "up again";
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(grid->GetExpandState(3, 3));
}

TEST_F(MouseGridTest, ASimulatedClickOpensTheEditorWithoutTheMouseEvents)
{
    grid->SetOptions(grid->Options() | goEditing);
    grid->FocusCell(1, 2);
    Log events;
    grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { events.push_back("down"); };
    grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { events.push_back("up"); };
    grid->SimulateCellClick(1, 2);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_TRUE(events.empty());
    grid->HideEditor();
    h.Advance(1000);
    h.Click(grid, Centre(3, 3));
    EXPECT_EQ(events, (Log{"down", "up"})) << "the events are back afterwards";
}

TEST_F(MouseGridTest, TheRightReleaseDuringAColumnMoveOpensNoMenu)
{
    grid->SetOptions(grid->Options() | goColMoving);
    TPopupMenu menu(form);
    auto* item = new TMenuItem(&menu);
    item->Caption = u"Copy";
    menu.Items()->Add(item);
    grid->SetPopupMenu(&menu);
    h.MouseDown(grid, Centre(1, 0));
    h.MoveTo(grid, Centre(2, 0));
    ASSERT_EQ(grid->GridState(), gsColMoving);
    grid->Perform(WM_RBUTTONUP, 0, MakeLParam(Centre(2, 0).X, Centre(2, 0).Y));
    h.ProcessMessages();
    EXPECT_TRUE(h.MenusShown().empty());
    h.MouseUp(grid, Centre(2, 0));
    grid->SetPopupMenu(nullptr);
}

TEST_F(MouseGridTest, ARowMoveOntoTheFloatingFootersRowIsIgnored)
{
    for (Integer r = 1; r < 5; ++r) grid->SetCellEx(4, r, u"r" + IntToStr(r));
    grid->FloatingFooter()->SetVisible(true);
    grid->MoveRow(1, 4);
    EXPECT_EQ(Utf8(grid->GetCellEx(4, 1)), "r1") << "the footer row stays the last one";
    grid->FloatingFooter()->SetVisible(false);
    grid->MoveRow(1, 3);
    EXPECT_EQ(Utf8(grid->GetCellEx(4, 3)), "r1");
}

// --- a release on a group's node ---------------------------------------------------------------

// A click off column 0 on an expanded node's row takes in the node's group: the rows of its span
// (real rows: a hidden one counts) across the scrolling columns, the footer rows left out.
TEST_F(MouseGridTest, AReleaseOnAnExpandedNodeSelectsItsGroup)
{
    struct TCase {
        const char* Name;
        std::function<void(TMouseGrid&)> Setup;
        Integer Col, Row;
        TGridRect Selected;
    };
    const TCase cases[] = {
        {"the node's span", [](TMouseGrid&) {}, 2, 1, {0, 1, 5, 3}},
        {"a row hidden inside the span", [](TMouseGrid& g) { g.HideRow(2); }, 2, 1, {0, 1, 5, 2}},
        {"a row hidden below the span", [](TMouseGrid& g) { g.HideRow(4); }, 2, 1, {0, 1, 5, 3}},
        {"fixed columns stay out", [](TMouseGrid& g) { g.SetFixedCols(1); }, 2, 1, {1, 1, 5, 3}},
        {"the footer rows stay out",
         [](TMouseGrid& g) {
             g.SetFixedFooters(2);
             g.AddNode(5, 3);
         },
         2,
         5,
         {0, 5, 5, 5}},
        {"the floating footer's row stays out",
         [](TMouseGrid& g) {
             g.FloatingFooter()->SetVisible(true);
             g.AddNode(5, 3);
         },
         2,
         5,
         {0, 5, 5, 6}},
        {"a contracted node", [](TMouseGrid& g) { g.ContractNode(1); }, 2, 1, {2, 1, 2, 1}},
        // Column 0 of a grid with nodes takes no click at all: the cell current before stays.
        {"column 0", [](TMouseGrid&) {}, 0, 1, {1, 1, 1, 1}},
        {"a row of the group", [](TMouseGrid&) {}, 2, 2, {2, 2, 2, 2}},
        {"the setting off", [](TMouseGrid& g) { g.Grouping()->AutoSelectGroup = false; }, 2, 1, {2, 1, 2, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        grid->SetRowCount(8);
        grid->SetOptions(grid->Options() | goRangeSelect);
        grid->Grouping()->AutoSelectGroup = true;
        grid->AddNode(1, 3);
        c.Setup(*grid);
        std::vector<TGridRect> reported;
        grid->OnSelectionChanged = [&](TObject*, Integer L, Integer T, Integer R, Integer B) {
            reported.push_back({L, T, R, B});
        };
        h.Advance(1000);
        h.Click(grid, Centre(c.Col, c.Row));
        const TGridRect sel = grid->Selection();
        EXPECT_EQ((std::vector<Integer>{sel.Left, sel.Top, sel.Right, sel.Bottom}),
                  (std::vector<Integer>{c.Selected.Left, c.Selected.Top, c.Selected.Right, c.Selected.Bottom}));
        if (c.Selected.Left == c.Selected.Right) continue;
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ((std::vector<Integer>{reported.back().Top, reported.back().Bottom}),
                  (std::vector<Integer>{c.Selected.Top, c.Selected.Bottom}))
            << "the last report names the group";
    }
}

// With disjunct rows the same release marks the node's child rows: persistent marks by real row,
// hidden ones too; others by shown row, where a hidden child has none.
TEST_F(MouseGridTest, AReleaseOnAnExpandedNodeMarksItsChildRows)
{
    struct TCase {
        const char* Name;
        bool Persistent;
        Integer Hidden;  // a real row hidden, -1 for none
        std::vector<Integer> Marked;  // the indexes the marks go by
        Integer Node = 1, Span = 3;
        Integer FixedFooters = 0;
        bool Floating = false;
    };
    // A node whose span reaches into the footer rows marks its row and its children above them:
    // the fixed footer rows and a visible floating footer's row alike stay unmarked.
    const TCase cases[] = {
        {"shown rows", false, -1, {1, 2, 3}},
        {"shown rows, a child hidden", false, 2, {1, 2}},
        {"real rows", true, -1, {1, 2, 3}},
        {"real rows, a child hidden", true, 2, {1, 2, 3}},
        {"real rows, a row below hidden", true, 4, {1, 2, 3}},
        {"a fixed footer row", false, -1, {4, 5, 6}, 4, 4, 1},
        {"the floating footer's row", false, -1, {4, 5, 6}, 4, 4, 0, true},
        {"two fixed footer rows", false, -1, {4, 5}, 4, 4, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        grid->SetRowCount(8);
        grid->MouseActions()->SetDisjunctRowSelect(true);
        grid->MouseActions()->RowSelectPersistent = c.Persistent;
        grid->Grouping()->AutoSelectGroup = true;
        grid->FloatingFooter()->SetVisible(c.Floating);
        grid->SetFixedFooters(c.FixedFooters);
        grid->AddNode(c.Node, c.Span);
        if (c.Hidden >= 0) grid->HideRow(c.Hidden);
        h.Advance(1000);
        h.Click(grid, Centre(2, c.Node));
        std::vector<Integer> marked;
        for (Integer r = 0; r < 8; ++r)
            if (grid->GetRowSelect(r)) marked.push_back(r);
        EXPECT_EQ(marked, c.Marked);
    }
}

}  // namespace
}  // namespace gw::test
