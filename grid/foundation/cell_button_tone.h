// The tone a cell button's state takes in the custom look: its face's colours and its caption's.
#pragma once

#include "grid/foundation/cell_button_faces.h"

namespace gw {

// Normal: Background; hot: Hover; pressed: Selected; disabled: Disabled.
const TColorTone& StateTone(const TColorTones& Tones, TCellButtonState State);

}  // namespace gw
