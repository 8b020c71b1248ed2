// The height of a text laid out in lines of a given width, as DrawText calculates it, for code
// that measures many texts and needs no more than their heights.
#pragma once

#include "platform/graphics/canvas.h"

namespace gw {

// The height DrawText calculates (DT_CALCRECT) in Canvas for a rectangle Width wide, as a length
// (not signed by the mapping). With DT_NOPREFIX the lines are counted without being made.
Integer CalcTextHeight(const TCanvas& Canvas, StringView Text, Integer Width, Cardinal Format);

}  // namespace gw
