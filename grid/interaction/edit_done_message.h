// The window message an ended edit posts to its grid ("GridEditDone": wParam the real column,
// lParam the row), registered once for the program.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace gw {

inline UINT GridEditDoneMessage()
{
    static const UINT id = RegisterWindowMessage(u"GridEditDone");
    return id;
}

// The report of an ended edit: the cell by real column.
struct TWMGridEditDone {
    explicit TWMGridEditDone(const TMessage& M) : Col(Integer(M.WParam)), Row(Integer(M.LParam)) {}
    Integer Col;
    Integer Row;
};

}  // namespace gw
