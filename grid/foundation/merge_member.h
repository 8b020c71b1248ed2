// Whether a cell's properties hold a given piece of a merge: a cell of that merge (by its
// MergeId), not its base, at the given offsets from the base. Merges are followed through their
// pieces by the base grid and by the find over hidden rows alike.
#pragma once

#include "grid/foundation/cell_properties.h"

#include <cstdint>

namespace gw {

inline bool IsMergePiece(const TCellProperties* Props, uint32_t MergeId, Integer OffsetX, Integer OffsetY)
{
    return Props && !Props->IsBaseCell && Props->MergeId == MergeId && Props->CellSpanX == OffsetX &&
        Props->CellSpanY == OffsetY;
}

}  // namespace gw
