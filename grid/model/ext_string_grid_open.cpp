// The string grid's overrides of base-grid hooks that keep the base grid's behaviour.
#include "grid/model/ext_string_grid.h"

namespace gw {

// --- overrides of the base grid's hooks ---
void TExtStringGrid::CellChanged(Integer ACol, Integer ARow) { TBaseGrid::CellChanged(ACol, ARow); }
bool TExtStringGrid::HasCustomBorders() const { return TBaseGrid::HasCustomBorders(); }

}  // namespace gw
