// The string grid's walk over the nodes of many rows, shared by the outline and the grouping:
// each row's node lookup waits on memory three times (slot, properties, record), so the rows a
// stretch ahead are asked for while the rows before are visited.
#pragma once

#include "grid/foundation/cell_properties.h"
#include "grid/model/cell_graphic.h"
#include "grid/model/ext_string_grid.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace gw {

// How many rows ahead of an outline walk each stage of a row's node lookup is asked for.
inline constexpr Integer NodeLookupStretch = 32;

template <class RowAt, class Visit>
bool TExtStringGrid::VisitNodeRows(std::size_t Count, RowAt Row, Visit&& V) const
{
    // A row's lookup reads its object slot, then its properties, then (for a node) its record,
    // each found through the one before. The slot is read two stretches of rows ahead (the
    // properties' graphic slot asked for), the record asked for one stretch ahead: the loads of
    // rows apart overlap, and the walk waits on memory about once per stretch. What a stage
    // read is kept for the next in a ring, so no row's slot is read twice. (Asking for the slot
    // itself a stretch earlier still, through the store's row, cost more than it saved.)
    constexpr std::size_t Stretch = NodeLookupStretch, Ring = 4 * Stretch;
    static_assert((Ring & (Ring - 1)) == 0 && Ring > 2 * Stretch);
    std::array<const TCellProperties*, Ring> props{};
    const auto readProps = [&](std::size_t I) {
        const TCellProperties* p = GetGridObject(0, Row(I));
        props[I % Ring] = p;
        if (p) p->PrefetchGraphicSlot();
    };
    const auto askRecord = [&](std::size_t I) {
        const TCellProperties* p = props[I % Ring];
        if (p && (p->GraphicKind() == ctNode || p->GraphicKind() == NoGraphicKind)) __builtin_prefetch(p->GraphicObject());
    };
    for (std::size_t i = 0; i < std::min(2 * Stretch, Count); ++i) readProps(i);
    for (std::size_t i = 0; i < std::min(Stretch, Count); ++i) askRecord(i);
    for (std::size_t i = 0; i < Count; ++i) {
        if (i + 2 * Stretch < Count) readProps(i + 2 * Stretch);
        if (i + Stretch < Count) askRecord(i + Stretch);
        if (!V(Row(i), NodeOf(props[i % Ring]))) return false;
    }
    return true;
}

}  // namespace gw
