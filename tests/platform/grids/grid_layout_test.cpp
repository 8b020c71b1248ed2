// Where cells show: CellRect and MouseToCell agree on unequal sizes, fixed and scrolled parts,
// lines of any width; visible counts, the grid's extent, and the limits of the counts.
#include "platform/ui/window_system.h"
#include "tests/platform/grids/grid_fixture.h"

#include <climits>

namespace gw::test {
namespace {

// Checks the grid's geometry by asking it where a cell lies and which cell a point hits, and
// comparing the answers with each other or with pixels added up by hand. GridLayoutTest builds one
// uneven grid in SetUp, and the sums in its tests start from those numbers: a cell takes its size
// plus one grid line. The last two tests use the plain GridTest setting: THookedGrid records its
// hook calls in order, and the invalidation test reads the window's pending update rectangle,
// which has to be emptied by painting before each step.
class GridLayoutTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // Scroll bars would take pixels from the client area that the sums below count on.
        grid->SetScrollBars(ssNone);
        // The counts come first: row 5, sized below, exists only once the default five rows have
        // grown.
        grid->SetColCount(8);
        grid->SetRowCount(40);
        grid->SetFixedCols(2);
        grid->SetFixedRows(1);
        // With column 1 at the default 64, the fixed columns end at 31 + 65 = 96, where the first
        // scrolled column starts.
        grid->SetColWidths(0, 30);
        grid->SetColWidths(3, 100);
        grid->SetColWidths(4, 1);
        grid->SetRowHeights(0, 30);
        grid->SetRowHeights(5, 50);
    }
};

TEST_F(GridLayoutTest, CellRectAndMouseToCellRoundTripOnEveryPixel)
{
    // Width 0 lets the cells touch, and 3 makes a line wider than column 4 itself. Top row 4
    // scrolls rows 1 to 3 out.
    for (Integer line : {1, 0, 3}) {
        for (Integer top : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "line " << line << ", top row " << top);
            grid->SetGridLineWidth(line);
            grid->SetLeftCol(3);
            grid->SetTopRow(top);
            const TRect client = grid->ClientRect();
            // Every shown cell's rectangle maps back to the cell, and its grid line too.
            for (Integer r = 0; r < grid->RowCount(); ++r)
                for (Integer c = 0; c < grid->ColCount(); ++c) {
                    const TRect cell = grid->CellRect(c, r);
                    if (IsRectEmpty(cell)) continue;
                    // CellRect gives the full size even where the client's edge cuts the cell, so
                    // nothing is clipped before comparing.
                    EXPECT_EQ(cell.Width(), grid->ColWidths(c));
                    EXPECT_EQ(cell.Height(), grid->RowHeights(r));
                    // The first pixel, the last one, and the corner just past the cell where its
                    // right and bottom lines cross. In column 4, one pixel wide, Left and Right -
                    // 1 are the same x.
                    for (TPoint p : {cell.TopLeft(), TPoint{cell.Right - 1, cell.Bottom - 1}, cell.BottomRight()}) {
                        // A cut cell has corners beyond the client, where no cell is to be found.
                        if (p.X >= client.Right || p.Y >= client.Bottom) continue;
                        const TGridCoord at = grid->MouseCoord(p.X, p.Y);
                        // A point on the lines right of or below a cell belongs to the cell.
                        const bool onLine = p.X == cell.Right || p.Y == cell.Bottom;
                        // Without a line, BottomRight already lies past the cell, in its neighbour
                        // or in none.
                        if (onLine && line == 0) continue;
                        EXPECT_EQ(at, (TGridCoord{c, r})) << "point " << p.X << "," << p.Y;
                    }
                }
            // Every client pixel hits a cell whose rectangle (with its lines) holds it, or none.
            for (Integer y = 0; y < client.Bottom; y += 3)
                for (Integer x = 0; x < client.Right; x += 2) {
                    Integer c = 0, r = 0;
                    grid->MouseToCell(x, y, c, r);
                    if (c < 0 || r < 0) continue;
                    TRect cell = grid->CellRect(c, r);
                    cell.Right += line;
                    cell.Bottom += line;
                    ASSERT_TRUE(PtInRect(cell, {x, y})) << x << "," << y << " -> " << c << "," << r;
                }
        }
    }
}

TEST_F(GridLayoutTest, CellsNotShownHaveNoRectangleAndPointsOutsideNoCell)
{
    grid->SetLeftCol(4);
    grid->SetTopRow(10);
    EXPECT_TRUE(IsRectEmpty(grid->CellRect(3, 12))) << "scrolled out to the left";
    EXPECT_TRUE(IsRectEmpty(grid->CellRect(4, 5))) << "scrolled out at the top";
    // With row 10 on top, row 39 would start at 31 + 29 * 25 = 756.
    EXPECT_TRUE(IsRectEmpty(grid->CellRect(4, 39))) << "below the client";
    EXPECT_TRUE(IsRectEmpty(grid->CellRect(8, 12))) << "beyond the columns";
    EXPECT_TRUE(IsRectEmpty(grid->CellRect(-1, 12)));
    EXPECT_EQ(grid->CellRect(4, 10).Left, 30 + 1 + 64 + 1) << "the first scrolled column follows the fixed ones";
    EXPECT_EQ(grid->CellRect(1, 0), Bounds(31, 0, 64, 30)) << "fixed cells do not scroll";
    // The last column ends before the client's right edge: right of it is no cell.
    const Integer gridRight = grid->GridWidth();
    // The extent is 96 for the fixed columns, 2 for column 4 and 3 * 65 for columns 5 to 7, so
    // 293. The checks to its right need a client wider than that.
    ASSERT_LT(gridRight, grid->ClientWidth());
    EXPECT_EQ(grid->MouseCoord(gridRight, 100).X, -1);
    // The last pixel of the extent is column 7's grid line, which counts as part of the cell.
    EXPECT_EQ(grid->MouseCoord(gridRight - 1, 100).X, 7);
    EXPECT_EQ(grid->MouseCoord(-1, 100).X, -1);
    EXPECT_EQ(grid->MouseCoord(50, grid->ClientHeight()).Y, -1);
}

TEST_F(GridLayoutTest, VisibleCountsCountCellsShownWhole)
{
    // Column 5 gets 64 pixels, one short of its 65 with the line, so it does not count as whole.
    // Below the header, rows 1 to 3 take 75 pixels and row 4 is left with 10.
    grid->SetBounds(10, 10, 31 + 65 + 65 + 101 + 2 + 64, 31 + 25 * 3 + 10);
    // Columns after the two fixed ones: 2 (65), 3 (101), 4 (2) whole, 5 cut.
    EXPECT_EQ(grid->VisibleColCount(), 3);
    EXPECT_EQ(grid->VisibleRowCount(), 3);
    grid->SetTopRow(4);  // rows 4 (25) and 5 (51) fit in 85 pixels, 6 does not
    EXPECT_EQ(grid->VisibleRowCount(), 2);
    EXPECT_EQ(grid->GridHeight(), grid->ClientHeight()) << "a cut row reaches the bottom";
}

TEST_F(GridLayoutTest, CountsKeepAScrollingCellAndTheCurrentCellInside)
{
    grid->SetRow(30);
    grid->SetCol(7);
    // Shrinking a count pulls the current cell back from (7, 30) to the last column and row left,
    // while asking for a row outside the count, as SetRow(10) does below, throws.
    grid->SetRowCount(10);
    grid->SetColCount(5);
    EXPECT_EQ(Current(), (TGridCoord{4, 9}));
    // Ten fixed rows out of ten would leave none to scroll.
    EXPECT_THROW(grid->SetFixedRows(10), EInvalidGridOperation);
    EXPECT_THROW(grid->SetFixedCols(-1), EInvalidGridOperation);
    EXPECT_THROW(grid->SetColWidths(5, 20), EInvalidGridOperation);
    EXPECT_EQ(grid->ColWidths(5), grid->DefaultColWidth()) << "reading outside gives the default";
    EXPECT_THROW(grid->SetRow(10), EInvalidGridOperation);
    // A count of 0 is raised to 1, and the fixed row gives way so that the remaining row can
    // scroll.
    grid->SetRowCount(0);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0) << "one row left, and it scrolls";
    grid->SetFixedCols(3);
    EXPECT_EQ(grid->Col(), 4);
    grid->SetColCount(6);
    grid->SetCol(5);
    // Columns 0 to 4 become fixed, which leaves column 5 as the only place for both Col and
    // LeftCol.
    grid->SetFixedCols(5);
    EXPECT_EQ(grid->Col(), 5) << "the current cell leaves the fixed columns";
    EXPECT_EQ(grid->LeftCol(), 5);
}

// A size or a line width at the Integer limit: the cell still shows from its place, a point in it
// finds it, the cells after it (past the client) do not show, and the grid paints.
TEST_F(GridLayoutTest, SizesAtTheIntegerLimitLayOutAndPaint)
{
    struct Case {
        const char* What;
        std::function<void(TTestGrid&)> Set;
        TGridCoord Cell;  // the last cell that shows
        TGridCoord After;  // a cell beyond it
    };
    // Column 2 starts at x = 96, and 96 + INT_MAX no longer fits an Integer. A sum that wrapped to
    // a negative value would put later cells back inside the client.
    const Case cases[] = {
        {"column width", [](TTestGrid& g) { g.SetColWidths(2, INT_MAX); }, {2, 1}, {3, 1}},
        {"row height", [](TTestGrid& g) { g.SetRowHeights(1, INT_MAX); }, {2, 1}, {2, 2}},
        {"grid line width", [](TTestGrid& g) { g.SetGridLineWidth(INT_MAX); }, {0, 0}, {1, 1}},
        {"default sizes",
         [](TTestGrid& g) {
             g.SetDefaultColWidth(INT_MAX);
             g.SetDefaultRowHeight(INT_MAX);
         },
         {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one grid, so the limit set by the previous one is undone first. Setting
        // a default also replaces the sizes of single items, hence column 0 gets its 30 back
        // afterwards.
        grid->SetDefaultColWidth(64);
        grid->SetDefaultRowHeight(24);
        grid->SetGridLineWidth(1);
        grid->SetColWidths(0, 30);
        c.Set(*grid);
        const TRect client = grid->ClientRect();
        const TRect cell = grid->CellRect(c.Cell.X, c.Cell.Y);
        ASSERT_FALSE(IsRectEmpty(cell));
        EXPECT_LT(cell.Left, client.Right);
        EXPECT_LT(cell.Top, client.Bottom);
        EXPECT_EQ(grid->MouseCoord(cell.Left, cell.Top), c.Cell);
        EXPECT_TRUE(IsRectEmpty(grid->CellRect(c.After.X, c.After.Y)));
        grid->Invalidate();
        // UpdateWindow paints at once, so the painting happens while this case's sizes are still
        // set.
        UpdateWindow(grid->Handle());
    }
}

TEST_F(GridLayoutTest, DefaultSizesGiveEveryItemTheNewSize)
{
    // The defaults replace the sizes SetUp gave to single items: column 3 was 100 wide and row 0
    // was 30 high. Cell (1, 1) then starts at 50 + 1 and 18 + 1.
    grid->SetDefaultColWidth(50);
    grid->SetDefaultRowHeight(18);
    EXPECT_EQ(grid->ColWidths(3), 50);
    EXPECT_EQ(grid->RowHeights(0), 18);
    EXPECT_EQ(grid->CellRect(1, 1), Bounds(51, 19, 50, 18));
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A grid that tells which of its hooks ran.
class THookedGrid : public TTestGrid {
public:
    using TTestGrid::TTestGrid;
    // One entry per hook call, oldest first, so a missing, extra or misplaced call fails the
    // comparison.
    std::vector<std::string> Calls;

protected:
    // Gets the counts from before the change. The inherited hook still runs, so recording does not
    // replace the grid's own handling.
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override
    {
        Calls.push_back("size " + std::to_string(OldColCount) + "x" + std::to_string(OldRowCount));
        TTestGrid::SizeChanged(OldColCount, OldRowCount);
    }
    void ColWidthsChanged() override
    {
        Calls.push_back("widths");
        TTestGrid::ColWidthsChanged();
    }
    void RowHeightsChanged() override
    {
        Calls.push_back("heights");
        TTestGrid::RowHeightsChanged();
    }
};

TEST_F(GridTest, SizeHooksRunOncePerChange)
{
    auto* g = new THookedGrid(form);
    g->SetParent(form);
    g->SetColCount(7);
    // Setting the value already in force runs no hook; the repeated column width below is the same
    // case.
    g->SetColCount(7);
    g->SetRowCount(9);
    g->SetColWidths(2, 30);
    g->SetColWidths(2, 30);
    // One call, although all nine rows get a new height.
    g->SetDefaultRowHeight(20);
    g->SetRowHeights(1, 5);
    // The size entries hold the old counts: going from 5 to 7 columns logs 5x5, and the change to
    // nine rows after it logs 7x5.
    EXPECT_EQ(g->Calls, (std::vector<std::string>{"size 5x5", "size 7x5", "widths", "heights", "heights"}));
}

TEST_F(GridTest, InvalidatingCellsRowsAndColumnsTouchesOnlyWhatShows)
{
    grid->SetRowCount(100);
    grid->SetTopRow(50);
    const HWND h = grid->Handle();
    auto invalidated = [&](const std::function<void()>& Step) {
        // Paints whatever is still pending, so the update rectangle read below comes from Step
        // alone.
        UpdateWindow(h);
        Step();
        TRect r;
        // GetUpdateRect returns false when nothing is waiting to be painted, which becomes an
        // empty rectangle.
        return GetUpdateRect(h, r) ? r : TRect{};
    };
    const TRect cell = grid->CellRect(2, 52);
    EXPECT_EQ(invalidated([&] { grid->InvalidateCell(2, 52); }),
              Rect(cell.Left, cell.Top, cell.Right + 1, cell.Bottom + 1))
        << "the cell with its grid lines";
    EXPECT_EQ(invalidated([&] { grid->InvalidateCell(2, 10); }), TRect{}) << "scrolled out: nothing";
    const TRect row = invalidated([&] { grid->InvalidateRow(53); });
    EXPECT_EQ(row.Left, 0);
    EXPECT_EQ(row.Top, grid->CellRect(0, 53).Top);
    // The default height of 24 plus the grid line below the row.
    EXPECT_EQ(row.Bottom - row.Top, 25);
    const TRect col = invalidated([&] { grid->InvalidateCol(3); });
    EXPECT_EQ(col.Top, 0) << "the header row too";
    EXPECT_EQ(col.Bottom, grid->ClientHeight());
    EXPECT_EQ(col.Left, grid->CellRect(3, 0).Left);
}

}  // namespace
}  // namespace gw::test
