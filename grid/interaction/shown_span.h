// How a cell's merge shows across the columns: how far it reaches to the right, and where it stands.
#pragma once

#include "grid/model/ext_string_grid.h"

#include <algorithm>

namespace gw {

// The shown columns right of the displayed column ACol that its merge covers: a hidden column
// inside the merge takes no place, so the column shown after the merge is ACol + this + 1.
inline Integer ShownSpanCols(const TExtStringGrid& Grid, Integer ACol, Integer ARow)
{
    const TPoint base = Grid.BaseCell(Grid.RealColIndex(ACol), ARow);
    const TPoint span = Grid.CellSpan(base.X, base.Y);
    if (span.X <= 0) return 0;
    return std::max(Grid.DisplColIndex(base.X + span.X + 1) - ACol - 1, 0);
}

// Whether the displayed cell (ACol, ARow) is where its merge shows its base: the base itself, or,
// with the base's column hidden, the merge's first shown column on the base row, where the cursor
// stops on the merge. Any cell of no merge is.
inline bool ShowsMergeBase(TExtStringGrid& Grid, Integer ACol, Integer ARow)
{
    const Integer real = Grid.RealColIndex(ACol);
    if (Grid.IsBaseCell(real, ARow)) return true;
    const TPoint base = Grid.BaseCell(real, ARow);
    return Grid.DisplColIndex(base.X) == ACol && base.Y == ARow;
}

}  // namespace gw
