// The clipboard keys of an edit control as the clipboard messages they stand for, so that a cell
// editor's own paste, cut and copy rules see them rather than the control's native handling; and
// the paste of the number editors.
#pragma once

#include "grid/foundation/editor_types.h"
#include "platform/ui/messages.h"

namespace gw {

// WM_PASTE for Ctrl+V and Shift+Insert, WM_CUT for Ctrl+X and Shift+Delete, WM_COPY for Ctrl+C
// and Ctrl+Insert (a WM_CHAR or WM_KEYDOWN message); 0 for any other message.
UINT ClipboardMessageOf(const TMessage& M);

class TCustomEdit;

// A paste into a number control's text by the rule of the number type Type (edNumeric or edFloat):
// the clipboard's text merged at the selection, or nothing when the result is no such number. A
// number control commits its value, and a text that is none would reach the cell as 0.
void PasteNumber(TCustomEdit& Edit, TEditorType Type);

}  // namespace gw
