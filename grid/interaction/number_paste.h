// The paste of the number editors: a paste into a number control's text that leaves a number of
// its kind, or nothing.
#pragma once

#include "grid/foundation/editor_types.h"

namespace gw {

class TCustomEdit;

// A paste into a number control's text by the rule of the number type Type (edNumeric or edFloat):
// the clipboard's text merged at the selection, or nothing when the result is no such number. A
// number control commits its value, and a text that is none would reach the cell as 0.
void PasteNumber(TCustomEdit& Edit, TEditorType Type);

}  // namespace gw
