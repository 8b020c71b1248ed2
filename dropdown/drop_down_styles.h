// The colour presets of the drop-down controls: what a component style gives the pop-up, its
// bars and the bar buttons, and the selection colour styles of list-like pop-ups.
#pragma once

#include "dropdown/drop_down_types.h"
#include "grid/foundation/theme_style.h"

#include <array>
#include <optional>

namespace gw {

// A bar's colours under a style.
struct TBarStyleColors {
    TColor Color = clNone;
    TColor ColorTo = clNone;
    TColor FontColor = clNone;
    TColor BorderColor = clNone;
};

struct TDropDownStyleColors {
    TColor DropDownColor = clNone;
    TColor DropDownColorTo = clNone;
    // Left as it is when empty.
    std::optional<TColor> DropDownBorderColor;
    TBarStyleColors Header;
    TBarStyleColors Footer;
    // The bar buttons' fourteen colours in the order TExtButtonColor lists them.
    std::array<TColor, 14> Buttons{};
};

// The colours of a style; empty for tsCustom, which changes nothing.
std::optional<TDropDownStyleColors> DropDownStyleColors(TZEQStyle Style);

// A selection colour style: its two fill colours and the rounded box's own colours (inner
// corner pixels, outer border, lower and upper inner lines, the lower half's gradient to and
// from). Empty for scCustom, which keeps the colours set by hand.
struct TSelectionStyleColors {
    TColor Selection = clNone;
    TColor SelectionTo = clNone;
    TColor InnerCorner = clNone;
    TColor Border = clNone;
    TColor LowerLine = clNone;
    TColor UpperLine = clNone;
    TColor LowerTo = clNone;
    TColor LowerFrom = clNone;
};
std::optional<TSelectionStyleColors> SelectionStyleColors(TSelectionColorStyle Style);

}  // namespace gw
