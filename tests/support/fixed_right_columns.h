// The fixed right columns of a test grid: how many there are and which stored columns are hidden,
// for the tests of a hidden fixed right column.
#pragma once

#include "grid/model/ext_string_grid.h"

#include <vector>

namespace gw::test {

// Count fixed right columns with the real columns Hidden hidden (every other one shown); with
// ShownAgain all of them shown again afterwards.
inline void ArrangeFixedRight(TExtStringGrid& G, Integer Count, const std::vector<Integer>& Hidden,
                              bool ShownAgain = false)
{
    G.UnHideColumnsAll();
    G.SetFixedRightCols(Count);
    for (const Integer c : Hidden) G.HideColumn(c);
    if (ShownAgain) G.UnHideColumnsAll();
}

}  // namespace gw::test
