// Scrolling: the window scroll bars on the 0..127 range, their messages, thumb tracking, the
// wheel, the bars shown only when something is hidden, and OnTopLeftChanged.
#include "platform/ui/window_system.h"
#include "tests/platform/grids/grid_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace gw::test {
namespace {

class GridScrollingTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        grid->SetColCount(12);
        grid->SetRowCount(1000);
        grid->OnTopLeftChanged = [this](TObject*) { h.Log.Add("top left " + std::to_string(grid->TopRow())); };
        grid->OnClick = [this](TObject*) { h.Log.Add("click"); };
    }
    HWND Wnd() { return grid->Handle(); }
    void Scroll(UINT Msg, Word Code, Integer Pos = 0)
    {
        SendMessage(Wnd(), Msg, MakeWParam(Code, Pos), 0);
        h.ProcessMessages();
    }
    Integer BarPos(Integer Bar) { return GetScrollPos(Wnd(), Bar); }
};

TEST_F(GridScrollingTest, BarsShowOnlyWhileSomethingIsHiddenAndSpanZeroTo127)
{
    EXPECT_TRUE(GetWindowStyle(Wnd()) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowStyle(Wnd()) & WS_HSCROLL);
    Integer lo = -1, hi = -1;
    GetScrollRange(Wnd(), SB_VERT, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 127);
    grid->SetColCount(3);
    EXPECT_FALSE(GetWindowStyle(Wnd()) & WS_HSCROLL) << "three columns fit";
    grid->SetRow(500);
    grid->SetRowCount(5);
    EXPECT_FALSE(GetWindowStyle(Wnd()) & WS_VSCROLL);
    EXPECT_EQ(grid->TopRow(), 1) << "with every row shown, none stays scrolled out";
    grid->SetRowCount(1000);
    grid->SetScrollBars(ssHorizontal);
    EXPECT_FALSE(GetWindowStyle(Wnd()) & WS_VSCROLL) << "not wanted";
    grid->SetRow(900);
    EXPECT_GT(grid->TopRow(), 800) << "keys and code still scroll";
}

TEST_F(GridScrollingTest, ScrollMessagesMoveTheViewAndTheThumbFollowsOnTheRange)
{
    const Integer page = grid->VisibleRowCount();
    const Integer span = 1000 - page - 1;  // positions 0..127 cover top rows 1..1 + span
    struct Case {
        const char* What;
        Word Code;
        Integer Pos;
        Integer Top;  // the top row afterwards, from top row 100
    };
    const Case cases[] = {
        {"line down", SB_LINEDOWN, 0, 101},
        {"line up", SB_LINEUP, 0, 99},
        {"page down", SB_PAGEDOWN, 0, 100 + page},
        {"page up", SB_PAGEUP, 0, 100 - page},
        {"thumb at 64", SB_THUMBPOSITION, 64, (64 * span + 63) / 127 + 1},
        {"thumb at 127: the last page", SB_THUMBPOSITION, 127, 1000 - page},
        {"thumb at 0", SB_THUMBPOSITION, 0, 1},
        {"top", SB_TOP, 0, 1},
        {"bottom", SB_BOTTOM, 0, 1000 - page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        grid->SetTopRow(100);
        Scroll(WM_VSCROLL, c.Code, c.Pos);
        EXPECT_EQ(grid->TopRow(), c.Top);
        EXPECT_EQ(BarPos(SB_VERT), (int64_t(c.Top - 1) * 127 + span / 2) / span) << "the thumb shows the view";
    }
    grid->SetTopRow(1);
    Scroll(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(grid->TopRow(), 1) << "not above the first scrolling row";
    const Integer left = grid->LeftCol();
    Scroll(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_EQ(grid->LeftCol(), left + 1);
    EXPECT_GT(BarPos(SB_HORZ), 0);
}

// The current cell walked down every row and back, and the view scrolled by lines: after each step
// the bars show the thumbs where the view puts them (the last drawing is what a fresh one draws),
// and they are drawn again only at the steps that move a thumb (the 0..127 range), not at every
// row the view scrolls by.
TEST_F(GridScrollingTest, TheBarsAreDrawnAgainOnlyWhenAThumbMoves)
{
    struct TDrawn {
        Integer Vert = -1, Horz = -1;
        Integer Draws = 0;
    } drawn;
    SetScrollBarPainter(Wnd(), [&](TCanvas&, const TRect&, TScrollBarKind Kind, const TScrollBarLayout& L, bool,
                                   TScrollBarPart) {
        (Kind == sbVertical ? drawn.Vert : drawn.Horz) = L.Position;
        ++drawn.Draws;
    });
    Integer steps = 0, scrolls = 0, moves = 0, draws = 0;
    const auto step = [&](const std::function<void()>& Move) {
        const Integer top = grid->TopRow(), vert = BarPos(SB_VERT), horz = BarPos(SB_HORZ);
        drawn.Draws = 0;
        Move();
        ++steps;
        scrolls += grid->TopRow() != top;
        moves += BarPos(SB_VERT) != vert || BarPos(SB_HORZ) != horz;
        draws += drawn.Draws;
        const TDrawn last = drawn;
        SendMessage(Wnd(), WM_NCPAINT, 1, 0);
        ASSERT_EQ(last.Vert, drawn.Vert) << "step " << steps << ": the vertical bar shows the view";
        ASSERT_EQ(last.Horz, drawn.Horz) << "step " << steps;
    };
    for (Integer r = 1; r < 1000; ++r) step([&] { grid->SetRow(r); });
    for (Integer r = 998; r >= 1; r -= 3) step([&] { grid->SetRow(r); });
    // The messages alone: a paint would draw the bars again after it, as it must.
    for (int i = 0; i < 300; ++i) step([&] { SendMessage(Wnd(), WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0), 0); });
    for (Integer c = 1; c < 12; ++c) step([&] { grid->SetCol(c); });
    EXPECT_GT(scrolls, 1000);
    EXPECT_GT(moves, 200) << "the thumbs went to and fro";
    // Each move sets both bars' positions, each setting drawing both bars.
    EXPECT_EQ(draws, moves * 4);
}

TEST_F(GridScrollingTest, TheThumbScrollsWhileDraggedOnlyWithThumbTracking)
{
    grid->SetTopRow(1);
    Scroll(WM_VSCROLL, SB_THUMBTRACK, 50);
    EXPECT_EQ(grid->TopRow(), 1) << "the view waits for the release";
    Scroll(WM_VSCROLL, SB_THUMBPOSITION, 50);
    const Integer at50 = grid->TopRow();
    EXPECT_GT(at50, 1);
    grid->SetTopRow(1);
    grid->SetOptions(grid->Options() | goThumbTracking);
    Scroll(WM_VSCROLL, SB_THUMBTRACK, 50);
    EXPECT_EQ(grid->TopRow(), at50);
}

TEST_F(GridScrollingTest, DraggingTheBarsThumbScrollsThroughTheWindowSystem)
{
    grid->SetOptions(grid->Options() | goThumbTracking);
    // The vertical bar lies along the right edge, outside the client area; its thumb starts
    // below the up arrow.
    const Integer bar = grid->ClientWidth() + 3, arrow = 17;
    h.Drag(grid, {bar, arrow + 4}, {bar, grid->ClientHeight() - arrow - 4});
    EXPECT_EQ(grid->TopRow(), 1000 - grid->VisibleRowCount()) << "the thumb at the bottom shows the last rows";
    EXPECT_EQ(BarPos(SB_VERT), 127);
    h.Click(grid, {bar, 5});  // the up arrow
    EXPECT_EQ(grid->TopRow(), 999 - grid->VisibleRowCount());
}

TEST_F(GridScrollingTest, TheWheelMovesTheCurrentRowAndTheViewFollows)
{
    grid->SetRow(5);
    h.Log.Clear();
    h.Wheel(grid, -3);
    EXPECT_EQ(grid->Row(), 8);
    EXPECT_EQ(h.Log.Count("click"), 3u) << "each notch moves, as a key would";
    h.Wheel(grid, 20);
    EXPECT_EQ(grid->Row(), 1) << "not into the fixed row";
    grid->SetRow(997);
    h.Wheel(grid, -5);
    EXPECT_EQ(grid->Row(), 999);
    EXPECT_EQ(grid->TopRow(), 1000 - grid->VisibleRowCount());
    // A handler that takes the wheel keeps it from the grid.
    grid->OnMouseWheelUp = [](TObject*, TShiftState, TPoint, bool& Handled) { Handled = true; };
    h.Wheel(grid, 1);
    EXPECT_EQ(grid->Row(), 999);
}

TEST_F(GridScrollingTest, TopLeftChangedComesOncePerChangeOfTheView)
{
    grid->SetTopRow(10);
    grid->SetTopRow(10);
    grid->SetRow(12);  // already in view
    h.Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"top left 10", "top left 11"}));
    grid->SetTopRow(5000);
    EXPECT_EQ(grid->TopRow(), 999) << "code may scroll up to the last row";
}

// The counts or the fixed ones taking the top-left cell along move the view as scrolling does:
// OnTopLeftChanged comes once for it (a synchronised grid or the cell controls follow it).
TEST_F(GridScrollingTest, TopLeftChangedComesWhenTheCountsOrFixedOnesMoveTheView)
{
    struct TCase {
        const char* What;
        std::function<void(TTestGrid&)> Change;
        std::vector<std::string> Log;  // from left column 5, top row 900
    };
    grid->SetTopRow(1);
    const Integer page = grid->VisibleRowCount();
    const TCase cases[] = {
        {"rows cut below the top row: the last page shows",
         [](TTestGrid& g) { g.SetRowCount(100); },
         {"view 5," + std::to_string(100 - page)}},
        {"rows cut until all fit", [](TTestGrid& g) { g.SetRowCount(5); }, {"view 5,1"}},
        {"columns cut until all fit", [](TTestGrid& g) { g.SetColCount(3); }, {"view 1,900"}},
        {"fixed rows over the top row", [](TTestGrid& g) { g.SetFixedRows(950); }, {"view 5,950"}},
        {"fixed columns over the left column", [](TTestGrid& g) { g.SetFixedCols(7); }, {"view 7,900"}},
        {"rows added", [](TTestGrid& g) { g.SetRowCount(2000); }, {}},
        {"fixed rows below the top row", [](TTestGrid& g) { g.SetFixedRows(3); }, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->SetFixedRows(1);
        grid->SetFixedCols(1);
        grid->SetColCount(12);
        grid->SetRowCount(1000);
        grid->SetLeftCol(5);
        grid->SetTopRow(900);
        grid->OnTopLeftChanged = [this](TObject*) {
            h.Log.Add("view " + std::to_string(grid->LeftCol()) + "," + std::to_string(grid->TopRow()));
        };
        h.Log.Clear();
        c.Change(*grid);
        EXPECT_EQ(h.Log.Take(), c.Log);
        grid->OnTopLeftChanged = nullptr;
    }
}

// Whatever shrinks what there is to scroll (fewer or lower rows, fewer or narrower columns, a larger
// window) leaves the view no further than where the last row and column show whole: no blank
// stripe stays below or right of them. Programs may still scroll further on purpose.
TEST_F(GridScrollingTest, ShrinkingWhatScrollsLeavesNoBlankStripeAtTheEnd)
{
    struct TCase {
        const char* What;
        std::function<void(TTestGrid&)> Change;
    };
    const TCase cases[] = {
        {"fewer rows", [](TTestGrid& g) { g.SetRowCount(950); }},
        {"lower rows",
         [](TTestGrid& g) {
             for (Integer r = 990; r < 1000; ++r) g.SetRowHeights(r, 5);
         }},
        {"fewer columns", [](TTestGrid& g) { g.SetColCount(9); }},
        {"narrower columns", [](TTestGrid& g) { g.SetColWidths(11, 5); }},
        {"a larger window", [](TTestGrid& g) { g.SetBounds(10, 10, 600, 450); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        grid->SetBounds(10, 10, 400, 300);
        grid->SetColCount(12);
        grid->SetRowCount(1000);
        for (Integer r = 990; r < 1000; ++r) grid->SetRowHeights(r, grid->DefaultRowHeight());
        for (Integer col = 0; col < 12; ++col) grid->SetColWidths(col, grid->DefaultColWidth());
        grid->SetTopRow(grid->LastTopRow());
        grid->SetLeftCol(grid->LastLeftCol());
        ASSERT_GT(grid->LeftCol(), 1);
        c.Change(*grid);
        h.ProcessMessages();
        EXPECT_EQ(grid->TopRow(), grid->LastTopRow());
        EXPECT_EQ(grid->LeftCol(), grid->LastLeftCol());
        const TRect corner = grid->CellRect(grid->ColCount() - 1, grid->RowCount() - 1);
        ASSERT_FALSE(IsRectEmpty(corner)) << "the last cell shows";
        EXPECT_LE(corner.Bottom, grid->ClientHeight());
        EXPECT_LE(corner.Right, grid->ClientWidth());
        // The row above the top one would not fit too: the view is not short of the end either.
        const Integer above = grid->RowHeights(grid->TopRow() - 1) + grid->GridLineWidth();
        EXPECT_GT(corner.Bottom + above, grid->ClientHeight());
    }
    grid->SetTopRow(5000);
    EXPECT_EQ(grid->TopRow(), grid->RowCount() - 1) << "code may still scroll up to the last row";
}

}  // namespace
}  // namespace gw::test
