// The named web colours: the CSS colour names, each colour value once, spelled "clWeb" + name.
#pragma once

#include "platform/graphics/colour.h"

#include <span>

namespace gw {

struct TWebColor {
    TColor Value;  // stored TColor ($BBGGRR)
    const char16_t* Name;  // "clWebAliceBlue"
};

// 138 names in alphabetical order: the CSS colour names without the "grey" spellings and without
// "cyan" and "magenta", whose values "aqua" and "fuchsia" already name.
std::span<const TWebColor> WebColors();
// The name of the first table entry with exactly this RGB value, empty when none.
String WebColorName(TColor Value);

}  // namespace gw
