// One of the grid's axes as the routines written once for columns and rows see it: each side
// reads its own axis, fixed items, first shown item and shown count, never the other's.
#include "grid/model/ext_string_grid.h"
#include "grid/model/grid_axis_side.h"
#include "platform/backends/headless/harness.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// Columns and rows set apart in every figure, so that a side that reads the other axis shows.
TEST(GridAxisSide, EachSideReadsItsOwnAxis)
{
    THarness h;
    TExtStringGrid g(nullptr);
    g.SetBounds(0, 0, 200, 150);
    g.SetColCount(30);
    g.SetRowCount(50);
    g.SetFixedCols(2);
    g.SetFixedRows(1);
    g.SetDefaultColWidth(30);
    g.SetDefaultRowHeight(20);
    g.SetColWidths(4, 55);
    g.SetRowHeights(7, 9);
    g.SetLeftCol(5);
    g.SetTopRow(9);
    struct TCase {
        bool Vertical;
        const TGridAxis* Axis;
        Integer Fixed, First, Visible, Count, SizesSum;
    };
    const TCase cases[] = {
        {false, &g.ColAxis(), 2, g.LeftCol(), g.VisibleColCount(), 30, 29 * 30 + 55},
        {true, &g.RowAxis(), 1, g.TopRow(), g.VisibleRowCount(), 50, 49 * 20 + 9},
    };
    ASSERT_NE(g.VisibleColCount(), g.VisibleRowCount());
    ASSERT_EQ(g.LeftCol(), 5);
    ASSERT_EQ(g.TopRow(), 9);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Vertical ? "rows" : "columns");
        const TAxisSide side = AxisSide(g, c.Vertical);
        EXPECT_EQ(&side.Axis, c.Axis);
        EXPECT_EQ(side.Fixed, c.Fixed);
        EXPECT_EQ(side.First, c.First);
        EXPECT_EQ(side.Visible, c.Visible);
        EXPECT_EQ(side.Axis.Count(), c.Count);
        EXPECT_EQ(SizesSum(side.Axis), c.SizesSum) << "the grid lines are left out";
        EXPECT_EQ(side.Axis.Start(3), (c.Vertical ? g.RowStart(3) : g.ColStart(3)));
    }
}

// A grid without fixed items that keeps one always counts it as fixed: each side counts as the
// grid does, not as the base grid stores it.
TEST(GridAxisSide, AFixedItemKeptAlwaysCounts)
{
    THarness h;
    TExtStringGrid g(nullptr);
    g.SetColCount(5);
    g.SetRowCount(5);
    g.SetFixedCols(0);
    g.SetFixedRows(0);
    g.FixedColAlways = true;
    EXPECT_EQ(AxisSide(g, false).Fixed, 1);
    EXPECT_EQ(AxisSide(g, true).Fixed, 0);
    g.FixedColAlways = false;
    g.FixedRowAlways = true;
    EXPECT_EQ(AxisSide(g, false).Fixed, 0);
    EXPECT_EQ(AxisSide(g, true).Fixed, 1);
}

}  // namespace
}  // namespace gw::test
