// How the paper lies in the printer; the grid's print settings store it by ordinal.
#pragma once

#include <cstdint>

namespace gw {

enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

}  // namespace gw
