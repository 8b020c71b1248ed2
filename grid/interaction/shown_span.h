// How far a cell's merge reaches to the right as the grid shows it.
#pragma once

#include "grid/model/ext_string_grid.h"

#include <algorithm>

namespace gw {

// The shown columns right of the displayed column ACol that its merge covers: a hidden column
// inside the merge takes no place, so the column shown after the merge is ACol + this + 1.
inline Integer ShownSpanCols(const TExtStringGrid& Grid, Integer ACol, Integer ARow)
{
    const Integer real = Grid.RealColIndex(ACol);
    const TPoint span = Grid.CellSpan(real, ARow);
    if (span.X <= 0) return 0;
    const TPoint base = Grid.BaseCell(real, ARow);
    return std::max(Grid.DisplColIndex(base.X + span.X + 1) - ACol - 1, 0);
}

}  // namespace gw
