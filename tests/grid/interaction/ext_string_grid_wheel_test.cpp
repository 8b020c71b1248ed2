// The grid's wheel (scrolling, moving the current row, zooming with Ctrl), the zoom's limits and
// middle-button panning, on a shown form of the headless back end.
#include "grid/foundation/mouse_actions.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/filter.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/message_records.h"
#include "tests/support/fixed_right_columns.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class TWheelGrid : public TExtStringGrid {
public:
    using TExtStringGrid::TExtStringGrid;
    using TExtStringGrid::wheelscrl;
    std::vector<Integer> Deltas;
    bool HandleRowMove = true;

protected:
    void WheelRowMoved(Integer Delta, bool& Handled) override
    {
        Deltas.push_back(Delta);
        Handled = HandleRowMove;
    }
};

// 1 fixed row and 20 data rows of 20 pixels, 10 of them in view; 3 lines per notch.
class GridWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 640, 480);
        grid = new TWheelGrid(form);
        grid->SetParent(form);
        grid->SetColCount(6);
        grid->SetRowCount(21);
        grid->SetDefaultRowHeight(20);
        grid->SetDefaultColWidth(60);
        grid->SetBounds(10, 10, 300, 240);
        form->Show();
        grid->SetFocus();
        h.ProcessMessages();
        grid->wheelscrl = 3;
        ASSERT_EQ(grid->VisibleRowCount(), 10);
    }

    // One notch (down: towards the user) straight to the grid.
    void Notch(bool Down, WPARAM Keys = 0)
    {
        grid->Perform(WM_MOUSEWHEEL, MakeWParam(Integer(Keys), Down ? -WHEEL_DELTA : WHEEL_DELTA), MakeLParam(50, 50));
    }

    THarness h;
    TForm* form = nullptr;
    TWheelGrid* grid = nullptr;
};

TEST_F(GridWheel, NotchesMoveTheCurrentRowOrScrollAndStopAtTheEnds)
{
    const struct {
        TWheelAction Action;
        bool Down;
        Integer Increment, Row, Top, ExpectedRow, ExpectedTop;
        const char* What;
    } cases[] = {
        {waMoveSelection, true, 0, 5, 1, 8, 1, "down by the system's lines"},
        {waMoveSelection, false, 0, 5, 1, 2, 1, "up by the system's lines"},
        {waMoveSelection, true, 1, 5, 1, 6, 1, "down by the setting"},
        {waMoveSelection, true, 3, 18, 11, 20, 11, "two rows from the end: onto the last data row"},
        {waMoveSelection, false, 3, 2, 1, 1, 1, "one row from the start: onto the first data row"},
        {waMoveSelection, true, 0, 20, 11, 20, 11, "at the last row nothing moves"},
        {waScroll, true, 0, 5, 1, 5, 4, "scrolling leaves the current row"},
        {waScroll, false, 3, 5, 2, 5, 1, "one row from the top: scrolls by one"},
        {waScroll, true, 3, 5, 10, 5, 11, "one row short of the last page: onto it, not past"},
        {waScroll, true, 0, 15, 11, 15, 11, "the last rows in view: nothing scrolls"},
        {waScroll, false, 0, 5, 1, 5, 1, "at the top nothing scrolls"},
    };
    for (const auto& c : cases) {
        grid->MouseActions()->SetWheelAction(c.Action);
        grid->MouseActions()->WheelIncrement = c.Increment;
        grid->SetTopRow(c.Top);
        grid->SetRow(c.Row);
        grid->SetTopRow(c.Top);
        ASSERT_EQ(grid->TopRow(), c.Top) << c.What;
        Notch(c.Down);
        EXPECT_EQ(grid->Row(), c.ExpectedRow) << c.What;
        EXPECT_EQ(grid->TopRow(), c.ExpectedTop) << c.What;
    }
}

// A grid whose rows all fit, by their count or because the others are hidden: a scrolling notch
// moves nothing, a moving one stops on the last shown data row.
TEST_F(GridWheel, OverRowsThatAllFitNothingScrolls)
{
    const struct {
        const char* What;
        std::function<void(TWheelGrid&)> Shape;
    } cases[] = {
        {"five rows", [](TWheelGrid& G) { G.SetRowCount(5); }},
        {"rows hidden down to five", [](TWheelGrid& G) { G.HideRows(5, 20); }},
    };
    for (const auto& c : cases) {
        delete form;
        SetUp();
        c.Shape(*grid);
        ASSERT_EQ(grid->RowCount(), 5) << c.What;
        grid->SetRow(2);
        grid->MouseActions()->SetWheelAction(waScroll);
        for (const bool down : {true, false, true}) {
            Notch(down);
            EXPECT_EQ(grid->TopRow(), 1) << c.What << down;
            EXPECT_EQ(grid->Row(), 2) << c.What << down;
        }
        grid->MouseActions()->SetWheelAction(waMoveSelection);
        Notch(true);
        EXPECT_EQ(grid->Row(), 4) << c.What;
        EXPECT_EQ(grid->TopRow(), 1) << c.What;
    }
}

// Taller rows at the end: fewer of them fill the view, and the notches stop where the last row
// shows whole at the bottom, with no blank stripe below it.
TEST_F(GridWheel, ScrollingNotchesStopWhereTheLastRowShowsWholeAmongTallerRows)
{
    grid->MouseActions()->SetWheelAction(waScroll);
    for (Integer r = 16; r <= 20; ++r) grid->SetRowHeights(r, 60);
    const Integer last = grid->LastTopRow();
    ASSERT_LT(last, grid->RowCount() - 1) << "several rows fill the last view";
    for (int i = 0; i < 10; ++i) Notch(true);
    EXPECT_EQ(grid->TopRow(), last);
    const TRect lastRow = grid->CellRect(1, 20);
    EXPECT_FALSE(IsRectEmpty(lastRow));
    EXPECT_LE(lastRow.Bottom, grid->ClientHeight());
    EXPECT_GT(lastRow.Bottom + 60, grid->ClientHeight()) << "no room for another row below";
}

TEST_F(GridWheel, ARefusedRowMovesHalfTheWayAndTheViewOneUp)
{
    // Row 8 will not be current: the notch from 5 goes half of the remaining 3 (1.5 -> 2) to 7.
    grid->OnSelectCell = [](TObject*, Integer, Integer ARow, bool& Allow) { Allow = ARow != 8; };
    grid->SetRow(5);
    grid->SetTopRow(3);
    Notch(true);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(grid->TopRow(), 2);
    // From 7 the target 10 is open again.
    Notch(true);
    EXPECT_EQ(grid->Row(), 10);
}

TEST_F(GridWheel, TheHookHearsTheMoveAndTheEventFiresOnlyWithAStepOfItsOwn)
{
    std::vector<std::string> log;
    grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        log.push_back(Handled ? "down handled" : "down");
    };
    grid->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { log.push_back("up"); };
    grid->SetRow(5);
    Notch(true);
    EXPECT_EQ(grid->Deltas, std::vector<Integer>{3});
    EXPECT_TRUE(log.empty()) << "no step of its own (the system's lines): no event";
    grid->MouseActions()->WheelIncrement = 2;
    Notch(false);
    EXPECT_EQ(grid->Deltas, (std::vector<Integer>{3, -2}));
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    grid->HandleRowMove = false;
    Notch(true);
    EXPECT_EQ(log, std::vector<std::string>{"up"}) << "the hook took it: no event";
    EXPECT_EQ(grid->Row(), 8);
}

TEST_F(GridWheel, TheWheelIsIgnoredWhenSwitchedOffOrWithoutDataRows)
{
    grid->SetRow(5);
    grid->EnableWheel = false;
    Notch(true);
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_TRUE(grid->Deltas.empty());
    grid->EnableWheel = true;
    grid->FixedRowAlways = true;
    grid->SetRowCount(1);
    Notch(true);
    EXPECT_TRUE(grid->Deltas.empty()) << "only the fixed row left";
}

// With every data row hidden only the footer row is shown and the selection parks past the last
// cell: a notch, moving or scrolling, neither raises nor brings the current row onto the footer.
TEST_F(GridWheel, ANotchLeavesASelectionParkedOffTheFooterRow)
{
    grid->SetGridCell(1, 20, u"total");
    grid->SetFixedFooters(1);
    grid->SetRow(5);
    grid->HideRows(1, 19);
    ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
    for (const TWheelAction action : {waMoveSelection, waScroll}) {
        for (const bool down : {true, false}) {
            grid->MouseActions()->SetWheelAction(action);
            EXPECT_NO_THROW(Notch(down)) << action << down;
            EXPECT_GE(grid->Row(), grid->RowCount()) << "still parked " << action << down;
        }
    }
    EXPECT_EQ(grid->GetGridCell(1, grid->RowCount() - 1), u"total");
}

// The footer row stays out of the wheel's reach: notches near the end stop on the last data row.
TEST_F(GridWheel, NotchesStopOnTheLastDataRowAboveAFooter)
{
    grid->SetFixedFooters(1);
    for (const Integer increment : {Integer(0), Integer(1), Integer(3)}) {
        grid->MouseActions()->WheelIncrement = increment;
        grid->SetRow(18);
        Notch(true);
        Notch(true);
        EXPECT_EQ(grid->Row(), 19) << increment;
    }
}

// A selection hidden by the program (HideSelection) is parked past the last cell while data rows
// are shown: a notch scrolls the view, raises nothing and leaves the selection where it was put.
TEST_F(GridWheel, ANotchScrollsPastASelectionTheProgramHid)
{
    grid->SetRow(5);
    grid->HideSelection();
    ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
    for (const TWheelAction action : {waMoveSelection, waScroll}) {
        grid->MouseActions()->SetWheelAction(action);
        grid->SetTopRow(1);
        EXPECT_NO_THROW(Notch(true)) << action;
        EXPECT_GT(grid->TopRow(), 1) << "the view scrolled " << action;
        EXPECT_NO_THROW(Notch(false)) << action;
        EXPECT_GE(grid->Row(), grid->RowCount()) << "still parked " << action;
    }
    grid->UnHideSelection();
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(GridWheel, CtrlWheelZoomsUntilTheLimitAndAutoSizes)
{
    std::vector<Integer> factors;
    for (int i = 0; i < 4; ++i) {
        Notch(true, MK_CONTROL);
        factors.push_back(grid->ZoomFactor());
    }
    EXPECT_EQ(factors, (std::vector<Integer>{3, 6, 9, 9})) << "a notch past 10 leaves the factor";
    EXPECT_EQ(grid->Row(), 1) << "a zooming notch moves no row";
    Notch(false, MK_CONTROL);
    EXPECT_EQ(grid->ZoomFactor(), 6);
}

TEST_F(GridWheel, ZoomChangesPositiveSizesWithinTheLimits)
{
    grid->SetColWidths(1, 0);
    grid->SetColWidths(2, 4);
    grid->Zoom(-5);
    EXPECT_EQ(grid->ZoomFactor(), -5);
    EXPECT_EQ(grid->ColWidths(0), 55);
    EXPECT_EQ(grid->ColWidths(1), 0) << "a hidden column stays hidden";
    EXPECT_EQ(grid->ColWidths(2), 4) << "a size that would not stay positive is kept";
    EXPECT_EQ(grid->RowHeights(3), 15);
    grid->Zoom(15);
    EXPECT_EQ(grid->ZoomFactor(), 10);
    EXPECT_EQ(grid->ColWidths(0), 70);
    grid->Zoom(1);
    EXPECT_EQ(grid->ZoomFactor(), 10) << "beyond 10: ignored as a whole";
    EXPECT_EQ(grid->ColWidths(0), 70);
    grid->Zoom(-21);
    EXPECT_EQ(grid->ZoomFactor(), 10) << "beyond -10: ignored as a whole";
    grid->Zoom(-20);
    EXPECT_EQ(grid->ZoomFactor(), -10);
}

// A step from the far ends of the Integer range is beyond the limits like any other: ignored as a
// whole, whatever the factor it would be added to.
TEST_F(GridWheel, AZoomStepAtTheEndsOfTheIntegerRangeIsIgnored)
{
    const Integer width = grid->ColWidths(1), height = grid->RowHeights(3);
    const struct {
        Integer Before, Step;
    } cases[] = {{3, std::numeric_limits<Integer>::max()}, {-3, std::numeric_limits<Integer>::min()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        grid->Zoom(c.Before);
        grid->Zoom(c.Step);
        EXPECT_EQ(grid->ZoomFactor(), c.Before);
        EXPECT_EQ(grid->ColWidths(1), width + c.Before);
        EXPECT_EQ(grid->RowHeights(3), height + c.Before);
        grid->Zoom(-c.Before);
    }
}

// Columns that come while the grid is zoomed, added at the end or put in between, come at the
// zoom the others show, and zooming back gives them the default width: they came at the default
// width, and zooming back left them the zoom's steps narrower than the others.
TEST_F(GridWheel, ColumnsAddedWhileZoomedComeAtTheZoomOfTheOthers)
{
    const struct {
        const char* What;
        Integer Zoom;
        std::function<void()> Add;
        Integer Col;  // a new column
    } cases[] = {
        {"added at the end, zoomed in", 5, [this] { grid->SetColCount(8); }, 7},
        {"added at the end, zoomed out", -4, [this] { grid->SetColCount(7); }, 6},
        {"put in between", 3, [this] { grid->InsertCols(2, 1); }, 2},
        {"put in after the last", 3, [this] { grid->InsertCols(6, 2); }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        delete form;
        SetUp();
        grid->Zoom(c.Zoom);
        c.Add();
        EXPECT_EQ(grid->ColWidths(c.Col), 60 + c.Zoom);
        EXPECT_EQ(grid->ColWidths(1), 60 + c.Zoom) << "an old column";
        grid->Zoom(-c.Zoom);
        EXPECT_EQ(grid->ColWidths(c.Col), 60);
        EXPECT_EQ(grid->ColWidths(c.Col - 1), 60);
    }
    // Not zoomed (or zoomed back), a new column takes the default width.
    grid->SetColCount(9);
    EXPECT_EQ(grid->ColWidths(8), 60);
}

// A hidden column or row takes every zoom step made while it is hidden, so that it comes back at
// the zoom the others show, and zooming back gives it its own size again (not one step off).
TEST_F(GridWheel, HiddenColumnsAndRowsComeBackAtTheZoomOfTheOthers)
{
    const struct {
        const char* What;
        std::vector<Integer> BeforeHiding, WhileHidden, AfterShowing;
        Integer Width, Height;  // of column 2 and row 4 at the end
    } cases[] = {
        {"zoomed while hidden", {}, {4}, {}, 94, 39},
        {"zoomed in shown, back while hidden", {4}, {-4}, {}, 90, 35},
        {"zoomed while hidden, back once shown", {}, {3, 2}, {-5}, 90, 35},
        {"the largest step down", {}, {-10}, {}, 80, 25},
    };
    auto fresh = [this] {
        delete form;
        SetUp();
    };
    for (const auto& c : cases) {
        fresh();
        grid->SetColWidths(2, 90);
        grid->SetRowHeights(4, 35);
        for (Integer z : c.BeforeHiding) grid->Zoom(z);
        grid->HideColumn(2);
        grid->HideColumn(4);
        grid->HideRow(4);
        grid->HideRows(7, 8);
        for (Integer z : c.WhileHidden) grid->Zoom(z);
        grid->UnHideColumnsAll();
        grid->UnHideRow(4);
        grid->UnHideRows(7, 8);
        for (Integer z : c.AfterShowing) grid->Zoom(z);
        EXPECT_EQ(grid->ColWidths(2), c.Width) << c.What;
        EXPECT_EQ(grid->RowHeights(4), c.Height) << c.What;
        EXPECT_EQ(grid->ColWidths(3), 60 + grid->ZoomFactor()) << c.What << ": a shown neighbour";
        EXPECT_EQ(grid->ColWidths(4), 60 + grid->ZoomFactor()) << c.What << ": another hidden column";
        EXPECT_EQ(grid->RowHeights(5), 20 + grid->ZoomFactor()) << c.What << ": a shown row";
        EXPECT_EQ(grid->RowHeights(8), 20 + grid->ZoomFactor()) << c.What << ": another hidden row";
    }
    // A row a filter hid comes back at the zoom too.
    fresh();
    grid->SetRowHeights(4, 35);
    for (Integer r = 1; r < grid->RowCount(); ++r) grid->SetCellEx(1, r, r == 4 ? u"out" : u"in");
    TFilterData* condition = grid->Filter()->Add();
    condition->Column = 1;
    condition->Condition = u"in";
    grid->SetFilterActive(true);
    ASSERT_EQ(grid->RowCount(), 20);
    grid->Zoom(5);
    grid->SetFilterActive(false);
    EXPECT_EQ(grid->RowHeights(4), 40);
    EXPECT_EQ(grid->RowHeights(5), 25);
}

// A bar kept shown by ScrollBarAlways follows the zoom: rows grown past the view make it work,
// shrunk back into it grey it again, as a change of the row count does.
TEST_F(GridWheel, ABarKeptShownWorksOnceZoomedRowsNoLongerFit)
{
    grid->SetRowCount(9);
    grid->SetScrollBarAlways(saVert);
    const HWND w = grid->Handle();
    auto expectBar = [&](bool Works, const char* What) {
        EXPECT_TRUE(GetWindowStyle(w) & WS_VSCROLL) << What;
        EXPECT_EQ(GetScrollBarArrowsOff(w, SB_VERT), Works ? UINT(ESB_ENABLE_BOTH) : UINT(ESB_DISABLE_BOTH)) << What;
        Integer lo = -1, hi = -1;
        GetScrollRange(w, SB_VERT, lo, hi);
        EXPECT_EQ(hi, Works ? 127 : 0) << What;
    };
    expectBar(false, "nine rows fit");
    grid->Zoom(10);
    ASSERT_LT(grid->VisibleRowCount() + grid->FixedRows(), grid->RowCount());
    expectBar(true, "zoomed in, rows hidden below");
    SendMessage(w, WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(grid->TopRow(), 2) << "the bar scrolls";
    grid->Zoom(-10);
    expectBar(false, "zoomed back, all fit");
    grid->SetColWidths(1, 400);
    grid->SetScrollBarAlways(saHorz);
    EXPECT_EQ(GetScrollBarArrowsOff(w, SB_HORZ), UINT(ESB_ENABLE_BOTH)) << "a wide column: columns hidden";
    grid->SetColCount(2);
    grid->SetColWidths(1, 100);
    EXPECT_EQ(GetScrollBarArrowsOff(w, SB_HORZ), UINT(ESB_DISABLE_BOTH)) << "narrowed until the columns fit";
}

class GridPanning : public GridWheel {
protected:
    void StartAt(TPoint P)
    {
        grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(P));
        ASSERT_TRUE(grid->Panning());
    }
};

TEST_F(GridPanning, ThePointerOffsetSteersRowsAndColumnsPerTick)
{
    const struct {
        TIntelliPan Pan;
        TWheelAction Action;
        TPoint Offset;
        Integer Cursor, Col, Row, LeftCol, TopRow;
    } cases[] = {
        {ipBoth, waMoveSelection, {-6, -6}, 8006, 2, 4, 1, 1},
        {ipVertical, waMoveSelection, {-6, -6}, 8004, 3, 4, 1, 1},
        {ipHorizontal, waMoveSelection, {6, 6}, 8003, 4, 5, 2, 1},
        {ipBoth, waMoveSelection, {3, 4}, 8000, 3, 5, 1, 1},
        {ipBoth, waScroll, {6, 6}, 8007, 3, 5, 2, 2},
    };
    for (const auto& c : cases) {
        grid->IntelliPan = c.Pan;
        grid->MouseActions()->SetWheelAction(c.Action);
        grid->SetLeftCol(1);
        grid->SetTopRow(1);
        grid->FocusCell(3, 5);
        const TPoint start{120, 100};
        StartAt(start);
        EXPECT_EQ(grid->PanCursorNumber(), 8000);
        EXPECT_EQ(grid->Cursor(), TCursor(8000)) << "the program's own picture, not a stock arrow";
        h.MoveTo(grid, {start.X + c.Offset.X, start.Y + c.Offset.Y});
        h.Advance(10);
        EXPECT_EQ(grid->PanCursorNumber(), c.Cursor) << int(c.Pan);
        EXPECT_EQ(grid->Cursor(), TCursor(c.Cursor)) << int(c.Pan);
        EXPECT_EQ(grid->Col(), c.Col) << int(c.Pan);
        EXPECT_EQ(grid->Row(), c.Row) << int(c.Pan);
        EXPECT_EQ(grid->LeftCol(), c.LeftCol) << int(c.Pan);
        EXPECT_EQ(grid->TopRow(), c.TopRow) << int(c.Pan);
        grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(start));
        EXPECT_FALSE(grid->Panning()) << "a second middle press ends it";
    }
}

// Right to left the columns run leftwards on the screen: the pointer moved right of the start
// steps the current cell (or scrolls the view) towards the first columns, as the arrow key does,
// with the cursor still pointing where the pointer went.
TEST_F(GridPanning, RightToLeftThePointerSteersTheColumnsTheWayTheyShow)
{
    grid->IntelliPan = ipHorizontal;
    grid->SetBiDiMode(bdRightToLeft);
    h.ProcessMessages();
    const struct {
        TWheelAction Action;
        Integer OffsetX;
        Integer Cursor, Col, LeftCol;
    } cases[] = {
        {waMoveSelection, 6, 8003, 2, 2},
        {waMoveSelection, -6, 8002, 4, 2},
        {waScroll, 6, 8003, 3, 1},
        {waScroll, -6, 8002, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Action == waScroll ? "scroll " : "move ") + (c.OffsetX > 0 ? "right" : "left"));
        grid->MouseActions()->SetWheelAction(c.Action);
        grid->FocusCell(3, 5);
        grid->SetLeftCol(2);
        const TPoint start{120, 100};
        StartAt(start);
        // On the screen the current cell's right neighbour is the column before it.
        ASSERT_GT(grid->CellRect(2, 5).Left, grid->CellRect(3, 5).Left);
        h.MoveTo(grid, {start.X + c.OffsetX, start.Y});
        h.Advance(10);
        EXPECT_EQ(grid->PanCursorNumber(), c.Cursor);
        EXPECT_EQ(grid->Col(), c.Col);
        EXPECT_EQ(grid->LeftCol(), c.LeftCol);
        grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(start));
    }
}

// A pan keeps the current cell among the data cells: beside a hidden fixed right column (the last
// stored one) the shown column before it is one, and the cell stays there.
TEST_F(GridPanning, APanKeepsTheCurrentCellInTheShownColumnBeforeAHiddenFixedRightOne)
{
    grid->IntelliPan = ipBoth;
    grid->MouseActions()->SetWheelAction(waMoveSelection);
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        ArrangeFixedRight(*grid, 1, hidden ? std::vector<Integer>{5} : std::vector<Integer>{});
        grid->FocusCell(4, 5);
        const TPoint start{120, 100};
        StartAt(start);
        h.MoveTo(grid, {start.X + 3, start.Y + 4});  // no direction yet
        h.Advance(10);
        EXPECT_EQ(grid->Col(), 4);
        EXPECT_EQ(grid->Row(), 5);
        grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(start));
        EXPECT_FALSE(grid->Panning());
    }
}

TEST_F(GridPanning, AKeyEndsPanningAndIsHandledAsUsual)
{
    grid->FocusCell(2, 5);
    StartAt({100, 100});
    h.Press(VK_DOWN);
    EXPECT_FALSE(grid->Panning());
    EXPECT_EQ(grid->Row(), 6) << "the key still moves the current row";
    h.Advance(50);
    EXPECT_EQ(grid->Row(), 6) << "no pan step after the end";
}

// A selection parked past the last cell (hidden by the program, or every data row hidden above a
// footer row) is not brought back onto a row by the pan: the view scrolls where there are data
// rows, and nothing raises.
TEST_F(GridPanning, APanLeavesAParkedSelectionParked)
{
    for (const bool dataRows : {true, false}) {
        for (const TWheelAction action : {waMoveSelection, waScroll}) {
            SCOPED_TRACE(std::string(dataRows ? "data rows" : "only the footer row") + ", action " + std::to_string(int(action)));
            grid->UnHideRowsAll();
            grid->UnHideSelection();
            grid->SetFixedFooters(0);
            grid->SetGridCell(1, 20, u"total");
            grid->SetFixedFooters(1);
            grid->MouseActions()->SetWheelAction(action);
            grid->SetLeftCol(1);
            grid->SetTopRow(1);
            grid->FocusCell(3, 5);
            if (dataRows)
                grid->HideSelection();
            else
                grid->HideRows(1, 19);
            ASSERT_GE(grid->Row(), grid->RowCount()) << "parked";
            const TPoint start{120, 60};
            grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(start));
            // Without a data row shown a pan may not start at all: nothing to check then.
            if (dataRows) ASSERT_TRUE(grid->Panning());
            if (!grid->Panning()) continue;
            h.MoveTo(grid, {start.X + 6, start.Y + 6});
            EXPECT_NO_THROW(h.Advance(10));
            EXPECT_GE(grid->Row(), grid->RowCount()) << "still parked";
            if (dataRows) EXPECT_EQ(grid->TopRow(), 2) << "the view scrolled";
            grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam(start));
            EXPECT_EQ(grid->GetGridCell(1, grid->RowCount() - 1), u"total");
        }
    }
}

TEST_F(GridPanning, PanningNeedsDataRowsAndADirection)
{
    grid->IntelliPan = ipNone;
    grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam({100, 100}));
    EXPECT_FALSE(grid->Panning());
    grid->IntelliPan = ipBoth;
    grid->FixedRowAlways = true;
    grid->SetRowCount(1);
    ASSERT_EQ(grid->FixedRows(), 1);
    grid->Perform(WM_MBUTTONDOWN, 0, PointToLParam({100, 100}));
    EXPECT_FALSE(grid->Panning());
}

}  // namespace
}  // namespace gw::test
