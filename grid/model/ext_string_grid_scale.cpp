// The string grid's scaling: its own fonts follow the scale as the controls' fonts do.
#include "grid/model/ext_string_grid.h"

#include <cmath>

namespace gw {

void TExtStringGrid::ChangeScale(Integer M, Integer D)
{
    TBaseGrid::ChangeScale(M, D);
    if (IsDesigning() || M == D || D == 0) return;
    for (TFont* font : {FixedFont(), ActiveCellFont()})
        font->SetSize(static_cast<Integer>(std::lround(static_cast<double>(font->Size()) * M / D)));
}

}  // namespace gw
