// TExtStringGrid: the grid's one message entrance. WndProc takes every message first: it guards
// the key and mouse handlers (a raising one leaves the grid unlocked, uncaptured and repainting),
// lets a pan and the wheel take theirs, and names one handler per message. Dispatch is where the
// base grid's window preprocessing hands the rest on: the scroll bars and the notes of a sizing
// press and release, around the base grid's own handling.
#include "grid/interaction/edit_done_message.h"
#include "grid/interaction/grid_combo.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/scope.h"
#include "platform/ui/message_records.h"

#include <exception>
#include <utility>

namespace gw {

namespace {

bool IsInputMessage(UINT Msg)
{
    return (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) || (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST);
}

}  // namespace

void TExtStringGrid::WndProc(TMessage& Message)
{
    if (FDestroying) {
        TBaseGrid::WndProc(Message);
        return;
    }
    if (Message.Msg == GridEditDoneMessage()) {
        WMGridEditDone(Message);
        return;
    }
    if (Message.Msg == GridShowEditMessage()) {
        if (std::exchange(m_edit.ShowAfterMove, false)) ShowInplaceEdit();
        return;
    }
    // A key or mouse handler that raises leaves no update lock, mouse capture or pointer mode
    // behind, and the grid repaints.
    const Integer level = FUpdateCount;
    const int raising = std::uncaught_exceptions();
    const TScopeExit recover([&] {
        if (std::uncaught_exceptions() > raising && IsInputMessage(Message.Msg)) RecoverFromRaisingInput(level);
    });
    if (m_pointer.wheelpan() && PanningMessage(Message)) return;
    if (wheelmsg != 0 && Message.Msg == UINT(wheelmsg) && !m_pointer.wheelpan()) {
        WMWheel(Message);
        return;
    }
    // The release reports the selection against the one its press found.
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN) m_pointer.FPressSelection = Selection();
    switch (Message.Msg) {
    case WM_CHAR: WMChar(Message); return;
    case WM_SETCURSOR: WMSetCursorCell(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
    case WM_RBUTTONUP: WMRButtonUp(Message); return;
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_TIMER: WMTimer(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_NOTIFY: WMNotify(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_OFFICETHEMECHANGE:
    case WM_THEMECHANGED: WMThemeChanged(Message); return;
    case WM_DESTROY: WMDestroy(Message); return;
    case CM_HINTSHOW: CMHintShow(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_CURSORCHANGED: CMCursorChanged(Message); return;
    default: TBaseGrid::WndProc(Message); return;
    }
}

void TExtStringGrid::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_HSCROLL: HorzScroll(Message); return;
    case WM_VSCROLL: VertScroll(Message); return;
    case WM_LBUTTONDOWN: NoteSizingPress(Message); return;
    case WM_LBUTTONUP: NoteSizingRelease(Message); return;
    default: TBaseGrid::Dispatch(Message); return;
    }
}

// An editor's text change is written through; the combo editor's notifications are relayed.
void TExtStringGrid::WMCommand(TMessage& Message)
{
    const TWMCommand command(Message);
    if (command.NotifyCode == EN_CHANGE && command.Ctl != HandleIfAllocated())
        WMEditChange(Message);
    else if (IsComboNotification(command.NotifyCode))
        WMComboCommand(Message);
    else
        TBaseGrid::WndProc(Message);
}

}  // namespace gw
