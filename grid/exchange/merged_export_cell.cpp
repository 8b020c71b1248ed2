// Which stored cell a cell of an export shows where a merge meets the export's edges.
#include "grid/exchange/merged_export_cell.h"

#include "grid/model/ext_string_grid.h"

#include <algorithm>

namespace gw {

bool ExportShowsCell(const TExtStringGrid& Grid, TPoint First, Integer ExportCol, Integer StoredCol, Integer ARow,
                     bool StoreColumns, TPoint& Shown)
{
    Shown = {StoredCol, ARow};
    if (Grid.IsBaseCell(StoredCol, ARow)) return true;
    Shown = Grid.BaseCell(StoredCol, ARow);
    const Integer baseCol = StoreColumns ? Shown.X : Grid.DisplColIndex(Shown.X);
    return ExportCol == std::max(baseCol, First.X) && ARow == std::max(Shown.Y, First.Y);
}

}  // namespace gw
