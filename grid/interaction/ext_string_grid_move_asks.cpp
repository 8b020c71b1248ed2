// TExtStringGrid: a column or row the user drags to a new place is asked for: the move itself
// while the mouse moves, and each drop place it passes; a refused drop place shows the no-drop
// cursor and a release there moves nothing.
#include "grid/model/ext_string_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"

namespace gw {

bool TExtStringGrid::AskMove(Integer ACol, Integer ARow)
{
    const bool columns = GridState() == gsColMoving;
    if ((!columns && GridState() != gsRowMoving) || IsDesigning()) {
        m_moveTarget = -1;
        m_moveDropRefused = false;
        return true;
    }
    Integer c = -1, r = -1;
    MouseToCell(m_pointer.Clickposx, m_pointer.Clickposy, c, r);
    bool allow = true;
    if (const TMoveAllowEvent& ask = columns ? OnColumnMove : OnRowMove) ask(this, columns ? c : r, allow);
    if (!allow) {
        EndMoveVisuals();
        SetGridState(gsNormal);
        m_moveTarget = -1;
        m_moveDropRefused = false;
        return false;
    }
    const Integer target = columns ? ACol : ARow;
    if (target >= 0 && target != m_moveTarget) {
        m_moveTarget = target;
        bool drop = true;
        if (const TMoveAllowEvent& moving = columns ? OnColumnMoving : OnRowMoving) moving(this, target, drop);
        m_moveDropRefused = !drop;
    }
    if (Screen) Screen->SetCursor(m_moveDropRefused ? crNoDrop : crDrag);
    return true;
}

void TExtStringGrid::DropRefusedMove()
{
    if (m_moveDropRefused) SetGridState(gsNormal);
    m_moveTarget = -1;
    m_moveDropRefused = false;
}

}  // namespace gw
