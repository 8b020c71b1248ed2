// The keys: moving the current cell with and without fixed cells, Shift extending the selection,
// whole rows, Tab, and the keys the grid asks the form for.
#include "platform/controls/edit.h"
#include "tests/platform/grids/grid_fixture.h"

namespace gw::test {
namespace {

// Presses keys on a grid of 6 columns and 30 rows and checks where the current cell, the selection
// and the view end up. Plain moves run through a shared table runner that sets the view and the
// start cell anew for each key; paging, range selection and row selection are tested as sequences,
// where each key builds on the one before. The last tests cover a selection parked outside the
// cells and the grid's answers about which keys it wants. The fixture also counts clicks, since a
// key that changes the selection clicks and a move by the program does not.
class GridKeyboardTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        grid->SetColCount(6);
        grid->SetRowCount(30);
        grid->OnClick = [this](TObject*) { ++clicks; };
    }
    int clicks = 0;
};

// One key press: the cell it starts from and the cell that must be current afterwards. Cells are
// given as column, then row.
struct TKeyCase {
    const char* What;
    TGridCoord Start;
    Word Key;
    TShiftState Shift;
    TGridCoord Expected;
};

// Runs the cases on one grid with the options and fixed cells the caller has set. Each case sets
// its own start cell, so their order does not matter.
void RunKeyCases(THarness& h, TTestGrid* grid, const std::vector<TKeyCase>& Cases)
{
    for (const TKeyCase& c : Cases) {
        SCOPED_TRACE(c.What);
        // Brings the view back to the first scrolling row before the start cell is set; the
        // Ctrl+page cases depend on it. With row 1 at the top and page rows shown, the last whole
        // row is 1 + page - 1 = page.
        grid->SetTopRow(grid->FixedRows());
        grid->MoveColRow(c.Start.X, c.Start.Y, true, true);
        h.Press(c.Key, c.Shift);
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.Expected);
        EXPECT_EQ(grid->Selection(), (TGridRect{c.Expected.X, c.Expected.Y, c.Expected.X, c.Expected.Y}))
            << "without Shift the selection is the cell";
    }
}

TEST_F(GridKeyboardTest, ArrowsPagesHomeAndEndMoveWithinTheScrollingCells)
{
    // Read from the grid, not written as a number, so the cases hold for any row height that
    // leaves more than three rows in view. From row 27 a page down then passes the last row and
    // must stop at 29.
    const Integer page = grid->VisibleRowCount();
    ASSERT_GT(page, 3);
    RunKeyCases(h, grid,
                {
                    {"down", {2, 2}, VK_DOWN, 0, {2, 3}},
                    {"up", {2, 2}, VK_UP, 0, {2, 1}},
                    {"up stops at the fixed row", {2, 1}, VK_UP, 0, {2, 1}},
                    {"left stops at the fixed column", {1, 2}, VK_LEFT, 0, {1, 2}},
                    {"right", {2, 2}, VK_RIGHT, 0, {3, 2}},
                    {"right stops at the last column", {5, 2}, VK_RIGHT, 0, {5, 2}},
                    {"down stops at the last row", {2, 29}, VK_DOWN, 0, {2, 29}},
                    {"home", {4, 7}, VK_HOME, 0, {1, 7}},
                    {"end", {2, 7}, VK_END, 0, {5, 7}},
                    {"ctrl home", {4, 7}, VK_HOME, ssCtrl, {1, 1}},
                    {"ctrl end", {2, 7}, VK_END, ssCtrl, {5, 29}},
                    {"page down", {2, 1}, VK_NEXT, 0, {2, 1 + page}},
                    {"page down stops at the last row", {2, 27}, VK_NEXT, 0, {2, 29}},
                    {"page up", {3, 20}, VK_PRIOR, 0, {3, 20 - page}},
                    {"page up stops at the first row", {3, 2}, VK_PRIOR, 0, {3, 1}},
                    {"ctrl page up: the top row", {3, 5}, VK_PRIOR, ssCtrl, {3, 1}},
                    {"ctrl page down: the last row shown whole", {3, 2}, VK_NEXT, ssCtrl, {3, page}},
                });
}

TEST_F(GridKeyboardTest, WithoutFixedCellsTheFirstRowAndColumnAreReached)
{
    // With nothing fixed the lowest column and row are 0 instead of 1, so Up, Left, Home and
    // Ctrl+Home must all stop one cell further out.
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    RunKeyCases(h, grid,
                {
                    {"up to row 0", {2, 1}, VK_UP, 0, {2, 0}},
                    {"up stops at row 0", {2, 0}, VK_UP, 0, {2, 0}},
                    {"left to column 0", {1, 2}, VK_LEFT, 0, {0, 2}},
                    {"home", {4, 3}, VK_HOME, 0, {0, 3}},
                    {"ctrl home", {4, 3}, VK_HOME, ssCtrl, {0, 0}},
                });
}

TEST_F(GridKeyboardTest, TheViewFollowsAndPagesKeepTheCellsPlaceInIt)
{
    const Integer page = grid->VisibleRowCount();
    // Starts on the top row of the view, so after a page down the cell must again be the top row:
    // a distance of 0.
    grid->SetRow(1);
    h.Press(VK_NEXT);
    EXPECT_EQ(grid->TopRow(), 1 + page) << "the view moves by a page with the cell";
    EXPECT_EQ(grid->Row() - grid->TopRow(), 0);
    // Moves the cell one below the top row, to 2 + page. Page up must keep that distance, giving
    // top row 1 and row 2.
    h.Press(VK_DOWN);
    h.Press(VK_PRIOR);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->Row(), 2);
    // Ctrl+Down scrolls the view and leaves the cell.
    h.Press(VK_DOWN, ssCtrl);
    // Two steps take the top row from 1 to 3. The current cell stays at row 2, now above the view.
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(grid->Row(), 2);
    h.Press(VK_END, ssCtrl);
    EXPECT_EQ(grid->Row(), 29);
    const TRect last = grid->CellRect(5, 29);
    // An empty rectangle would pass the check below without the cell being in view, so it is ruled
    // out first.
    ASSERT_FALSE(IsRectEmpty(last));
    EXPECT_LE(last.Bottom, grid->ClientHeight()) << "the last row is shown whole";
}

TEST_F(GridKeyboardTest, ShiftExtendsTheSelectionFromTheAnchorWithRangeSelect)
{
    // Sets the anchor for the Shift keys: two Downs and a Right take the current cell to (3, 4)
    // while the anchor stays at (2, 2).
    grid->MoveColRow(2, 2, true, true);
    h.Press(VK_DOWN, ssShift);
    h.Press(VK_DOWN, ssShift);
    h.Press(VK_RIGHT, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 3, 4}));
    EXPECT_EQ(Current(), (TGridCoord{3, 4}));
    EXPECT_EQ(grid->Anchor(), (TGridCoord{2, 2}));
    h.Press(VK_UP, ssShift | ssCtrl);  // Ctrl+Up scrolls; the selection stays
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 3, 4}));
    // The current cell goes to column 1, left of the anchor in column 2. The selection is still
    // given with its smaller column first: 1 to 2.
    h.Press(VK_HOME, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 2, 4})) << "the anchor may be the right corner";
    // Moves on from the current cell (1, 4), not from the anchor, so the selection becomes the
    // single cell (1, 5).
    h.Press(VK_DOWN);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 5, 1, 5})) << "a plain move collapses it";

    grid->SetOptions(grid->Options() & ~goRangeSelect);
    h.Press(VK_DOWN, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 6, 1, 6})) << "no range without goRangeSelect";
    // Two Downs, Right, Home, the plain Down and the last Shift+Down make 6; Ctrl+Shift+Up only
    // scrolled and is not counted.
    EXPECT_EQ(clicks, 6) << "every key that changed the selection clicked";
    grid->SetRow(9);
    EXPECT_EQ(clicks, 6) << "the program's moves do not click";
}

TEST_F(GridKeyboardTest, RowSelectSelectsWholeRowsAndScrollsSideways)
{
    // More columns than the view can show, so that there is something to scroll sideways.
    grid->SetColCount(20);
    grid->SetOptions(grid->Options() | goRowSelect);
    grid->MoveColRow(1, 3, true, true);
    // Column 1 alone was given, yet the selection runs to the last column, 19; the fixed column 0
    // stays out of it.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 19, 3}));
    h.Press(VK_DOWN, ssShift);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 19, 4}));
    h.Press(VK_RIGHT);
    // The second Right takes the left column from 2 to 3, while the current column stays 1.
    h.Press(VK_RIGHT);
    EXPECT_EQ(grid->LeftCol(), 3) << "Right scrolls the columns";
    EXPECT_EQ(grid->Col(), 1) << "and leaves the current column";
    h.Press(VK_LEFT);
    EXPECT_EQ(grid->LeftCol(), 2);
    // With whole rows selected Home and End work on rows; without goRowSelect they go to the ends
    // of the current row.
    h.Press(VK_END);
    EXPECT_EQ(grid->Row(), 29) << "End goes to the last row";
    h.Press(VK_HOME);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridKeyboardTest, TabWalksTheCellsWithGoTabsAndLeavesTheGridWithout)
{
    // Tab then walks the cells row by row and wraps around at both ends of the grid, skipping the
    // fixed cells: after (5, 3) comes (1, 4), after (5, 29) comes (1, 1).
    grid->SetOptions(grid->Options() | goTabs);
    RunKeyCases(h, grid,
                {
                    {"tab", {2, 3}, VK_TAB, 0, {3, 3}},
                    {"tab at the row's end: the next row", {5, 3}, VK_TAB, 0, {1, 4}},
                    {"tab in the last cell: the first one", {5, 29}, VK_TAB, 0, {1, 1}},
                    {"shift tab", {3, 3}, VK_TAB, ssShift, {2, 3}},
                    {"shift tab at the row's start", {1, 4}, VK_TAB, ssShift, {5, 3}},
                    {"shift tab in the first cell: the last one", {1, 1}, VK_TAB, ssShift, {5, 29}},
                });
    EXPECT_TRUE(grid->Focused());

    // Made only now, to give Tab somewhere to go once goTabs is off.
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(450, 10, 100, 21);
    grid->SetFocus();
    grid->SetOptions(grid->Options() & ~goTabs);
    const TGridCoord before = Current();
    h.Press(VK_TAB);
    EXPECT_TRUE(other->Focused()) << "without goTabs Tab goes to the next control";
    // Leaving the grid must not move its current cell as well.
    EXPECT_EQ(Current(), before);
}

// With the selection parked past the last cell (no cell current), Tab, Shift+Tab, the arrows and
// the wheel bring the current cell back into the grid rather than naming a cell outside it.
TEST_F(GridKeyboardTest, FromAParkedSelectionKeysAndTheWheelComeBackIntoTheGrid)
{
    grid->SetOptions(grid->Options() | goTabs);
    struct Case {
        const char* What;
        // A function rather than a key code, because one of the inputs is the wheel.
        std::function<void()> Input;
        TGridCoord Expected;
    };
    const Case cases[] = {
        {"tab: the first cell", [this] { h.Press(VK_TAB); }, {1, 1}},
        {"shift tab: the last cell", [this] { h.Press(VK_TAB, ssShift); }, {5, 29}},
        {"up", [this] { h.Press(VK_UP); }, {5, 29}},
        {"wheel up", [this] { h.Wheel(grid, 1); }, {5, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Parked anew for each case, as the input before brought the current cell back into the
        // grid.
        grid->ParkSelectionOutside();
        // 6 columns and 30 rows make the last cell (5, 29), so the parked position equals the two
        // counts. Tab goes round to the first cell; the other inputs come back to the last.
        ASSERT_EQ(Current(), (TGridCoord{6, 30}));
        c.Input();
        EXPECT_EQ(Current(), c.Expected);
    }
}

TEST_F(GridKeyboardTest, TheGridAsksForArrowsTabsAndCharactersByItsOptions)
{
    struct Case {
        TGridOptions Options;
        LRESULT Expected;
    };
    const Case cases[] = {
        {0, DLGC_WANTARROWS},
        {goTabs, DLGC_WANTARROWS | DLGC_WANTTAB},
        {goEditing, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {goEditing | goTabs | goRowSelect, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
    };
    for (const Case& c : cases) {
        // Replaces all the options, so each answer depends on this row alone. Characters are asked
        // for with goEditing even when goRowSelect keeps the editor from opening.
        grid->SetOptions(c.Options);
        EXPECT_EQ(grid->Perform(WM_GETDLGCODE), c.Expected) << c.Options;
    }
    // Enter opens the editor of an editable grid rather than pressing the form's default button.
    EXPECT_EQ(grid->Perform(CM_WANTSPECIALKEY, VK_RETURN), 1);
    // Without goEditing there is no editor for Enter to open, so the grid leaves the key to the
    // form. The check before relied on the goEditing left by the table's last row.
    grid->SetOptions(0);
    EXPECT_EQ(grid->Perform(CM_WANTSPECIALKEY, VK_RETURN), 0);
}

}  // namespace
}  // namespace gw::test
