// One of the grid's two axes as the routines written once for columns and rows see it: the sizes,
// the fixed items, the first scrolling item shown and how many scrolling items show.
#pragma once

#include "platform/grids/grid_axis.h"
#include "platform/runtime/types.h"

namespace gw {

class TExtStringGrid;

struct TAxisSide {
    const TGridAxis& Axis;
    // The fixed items as the grid counts them (a fixed row or column kept always counts).
    Integer Fixed = 0;
    // The first scrolling item shown (left column, top row).
    Integer First = 0;
    // The scrolling items that show whole.
    Integer Visible = 0;
};

// The rows when Vertical, else the columns.
TAxisSide AxisSide(const TExtStringGrid& G, bool Vertical);

// The sum of the axis' item sizes, grid lines left out.
Integer SizesSum(const TGridAxis& Axis);

}  // namespace gw
