// One of the grid's two axes as the routines written once for columns and rows see it.
#include "grid/model/grid_axis_side.h"

#include "grid/model/ext_string_grid.h"

namespace gw {

TAxisSide AxisSide(const TExtStringGrid& G, bool Vertical)
{
    if (Vertical) return {G.RowAxis(), G.FixedRows(), G.TopRow(), G.VisibleRowCount()};
    return {G.ColAxis(), G.FixedCols(), G.LeftCol(), G.VisibleColCount()};
}

Integer SizesSum(const TGridAxis& Axis)
{
    Integer sum = 0;
    for (Integer i = 0; i < Axis.Count(); ++i) sum += Axis.Size(i);
    return sum;
}

}  // namespace gw
