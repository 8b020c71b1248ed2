// The look new cell properties start from, kept with what it was computed from, so that the next
// new cell whose look is the same by construction copies it instead of computing it again (nodes
// added one after another each make the properties of their row's first cell).
#pragma once

#include "grid/foundation/base_grid.h"
#include "grid/model/grid_look.h"

namespace gw {

// Everything the string grid's default look of a new cell reads once no hook and no rule that
// asks about the row itself (selection, bands, enabled rows, the active header cell, numbers
// aligned by their text) takes part: two new cells with equal keys get equal looks.
struct TNewCellLookKey {
    Integer Col = -1;
    // The cell's kind as the look tells it: a normal cell, one painted in the fixed colour, a fixed one.
    bool NormalCell = false;
    bool FixedColour = false;
    bool Fixed = false;
    // The fonts by identity and change count: any change of a font counts.
    const TFont* Font = nullptr;
    Integer FontChange = 0;
    const TFont* FixedFont = nullptr;
    Integer FixedFontChange = 0;
    TColor Color = clNone;
    TColor FixedColor = clNone;
    TGridLook GridLook = glClassic;
    TColor GradientFrom = clNone;
    TColor GradientTo = clNone;
    TColor MirrorFrom = clNone;
    TColor MirrorTo = clNone;
    bool DisabledFont = false;
    TColor DisabledFontColor = clNone;
    bool WordWrap = true;
    TVAlignment VAlignment = vtaTop;
    bool RowCheckBoxes = false;
    bool BackgroundGradient = false;

    bool operator==(const TNewCellLookKey&) const = default;
};

// The look the cell of Key got.
struct TNewCellLook {
    TNewCellLookKey Key;
    TCellDefaultLook Look;
};

}  // namespace gw
