// The clipboard keys of an edit control as the clipboard messages they stand for, so that a cell
// editor's own paste, cut and copy rules see them rather than the control's native handling.
#pragma once

#include "platform/ui/messages.h"

namespace gw {

// WM_PASTE for Ctrl+V and Shift+Insert, WM_CUT for Ctrl+X and Shift+Delete, WM_COPY for Ctrl+C
// and Ctrl+Insert (a WM_CHAR or WM_KEYDOWN message); 0 for any other message.
UINT ClipboardMessageOf(const TMessage& M);

}  // namespace gw
