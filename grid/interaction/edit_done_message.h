// The window messages an edit posts to its grid: the end of an edit ("GridEditDone": wParam the
// real column, lParam the row) and an opening put off, each registered once for the program.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace gw {

inline UINT GridEditDoneMessage()
{
    static const UINT id = RegisterWindowMessage(u"GridEditDone");
    return id;
}

// The grid's note to itself to open the editor of its current cell once the move that asked for
// it (from a handler the move raised) is over ("GridShowEdit", no parameters).
inline UINT GridShowEditMessage()
{
    static const UINT id = RegisterWindowMessage(u"GridShowEdit");
    return id;
}

// The report of an ended edit: the cell by real column.
struct TWMGridEditDone {
    explicit TWMGridEditDone(const TMessage& M) : Col(Integer(M.WParam)), Row(Integer(M.LParam)) {}
    Integer Col;
    Integer Row;
};

}  // namespace gw
