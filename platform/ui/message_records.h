// Typed views of the message record: each reads the fields one kind of message carries, so
// handlers say Mouse.Pos or Scroll.Code instead of unpacking WParam and LParam themselves.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/ui/messages.h"

#include <utility>

namespace gw {

class TCanvas;
class TControl;
class TCustomForm;
struct THintInfo;

// Shift state of mouse message key flags (MK_*), with Alt from the key-state table.
TShiftState KeysToShiftState(WPARAM Keys);
// Shift, Ctrl from the key-state table and Alt from key data (window_system.cpp).
TShiftState KeyDataToShiftState(LPARAM KeyData);

// What a mouse-button message says happened to its button.
enum class TMouseButtonEvent { Down, Up, Double };

// The message of a button event: WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDBLCLK...
constexpr UINT ButtonMessage(TMouseButton Button, TMouseButtonEvent Event)
{
    UINT base = Button == mbLeft ? WM_LBUTTONDOWN : Button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    return base + UINT(Event);
}

constexpr LPARAM PointToLParam(TPoint P) { return MakeLParam(P.X, P.Y); }
constexpr TPoint LParamToPoint(LPARAM L) { return {GetXLParam(L), GetYLParam(L)}; }

// WM_MOUSEMOVE and the button messages: key flags and the client point. Made of a message the
// handler may change, the record can also move the point the handlers after it see.
struct TWMMouse {
    explicit TWMMouse(const TMessage& M) : Keys(M.WParam), Pos(LParamToPoint(M.LParam)) {}
    explicit TWMMouse(TMessage& M) : TWMMouse(std::as_const(M)) { m_message = &M; }
    WPARAM Keys;
    TPoint Pos;
    TShiftState Shift() const { return KeysToShiftState(Keys); }
    bool LeftDown() const { return (Keys & MK_LBUTTON) != 0; }
    void MoveTo(TPoint P)
    {
        Pos = P;
        m_message->LParam = PointToLParam(P);
    }

private:
    TMessage* m_message = nullptr;
};

// WM_MOUSEWHEEL and CM_MOUSEWHEEL: key flags, the signed turn (WHEEL_DELTA a notch, positive
// away from the user) and the screen point.
struct TWMMouseWheel {
    explicit TWMMouseWheel(const TMessage& M)
        : Keys(M.WParam & 0xFFFF), WheelDelta(int16_t(M.WParamHi())), Pos(LParamToPoint(M.LParam))
    {
    }
    WPARAM Keys;
    Integer WheelDelta;
    TPoint Pos;
    TShiftState Shift() const { return KeysToShiftState(Keys); }
};

// Key messages (WM_KEYDOWN, WM_SYSKEYUP, CN_KEYDOWN, CM_DIALOGKEY, CM_WANTSPECIALKEY...). Made of
// a message the handler may change, the record can also swallow the key (the handlers after it
// see none, and the message is answered as handled) or replace it by another, as the peers'
// accept and ignore do.
struct TWMKey {
    explicit TWMKey(const TMessage& M) : Key(Word(M.WParam)), KeyData(M.LParam) {}
    explicit TWMKey(TMessage& M) : TWMKey(std::as_const(M)) { m_message = &M; }
    Word Key;
    LPARAM KeyData;
    TShiftState Shift() const { return KeyDataToShiftState(KeyData); }
    void Replace(Word AKey)
    {
        Key = AKey;
        m_message->WParam = AKey;
    }
    void Swallow()
    {
        Replace(0);
        m_message->Result = 1;
    }

private:
    TMessage* m_message = nullptr;
};

// Character messages (WM_CHAR, WM_SYSCHAR, CN_CHAR, CM_DIALOGCHAR); swallowed or replaced as a
// key is.
struct TWMChar {
    explicit TWMChar(const TMessage& M) : CharCode(Char(M.WParam)), KeyData(M.LParam) {}
    explicit TWMChar(TMessage& M) : TWMChar(std::as_const(M)) { m_message = &M; }
    Char CharCode;
    LPARAM KeyData;
    // The key's scan code, from bits 16 to 23 of the key data.
    Word ScanCode() const { return Word((KeyData >> 16) & 0xFF); }
    void Replace(Char ACharCode)
    {
        CharCode = ACharCode;
        m_message->WParam = ACharCode;
    }
    void Swallow()
    {
        Replace(0);
        m_message->Result = 1;
    }

private:
    TMessage* m_message = nullptr;
};

// WM_SIZE: the kind of sizing (0 here: the window's size changed) and its new client size.
struct TWMSize {
    explicit TWMSize(const TMessage& M) : SizeType(UINT(M.WParam)), Width(M.LParamLo()), Height(M.LParamHi()) {}
    UINT SizeType;
    Integer Width;
    Integer Height;
};

// WM_HSCROLL / WM_VSCROLL and their reflections: the SB_* request and, for the thumb
// requests, the position.
struct TWMScroll {
    explicit TWMScroll(const TMessage& M)
        : Code(M.WParamLo()), Pos(int16_t(M.WParamHi())), ScrollBar(HWND(M.LParam))
    {
    }
    Word Code;
    Integer Pos;
    // The scroll bar control that sent it; 0 for the window's own bars.
    HWND ScrollBar;
};

// Messages that carry a text in LParam (WM_SETTEXT, EM_REPLACESEL, CB_ADDSTRING...): a
// null-terminated string, 0 for none.
struct TWMText {
    explicit TWMText(const TMessage& M) : Text(reinterpret_cast<const Char*>(M.LParam)) {}
    const Char* Text;
    String Value() const { return Text ? String(Text) : String(); }
    StringView View() const { return Text ? StringView(Text) : StringView(); }
};

// WM_COMMAND and CN_COMMAND: the notification, the control's id and window.
struct TWMCommand {
    explicit TWMCommand(const TMessage& M) : NotifyCode(M.WParamHi()), ItemId(M.WParamLo()), Ctl(HWND(M.LParam)) {}
    Word NotifyCode;
    Word ItemId;
    HWND Ctl;
};

// WM_NOTIFY and CN_NOTIFY: the header every notification record starts with, and the whole
// record as its notification defines it.
struct TWMNotify {
    explicit TWMNotify(const TMessage& M) : Header(reinterpret_cast<NMHDR*>(M.LParam)) {}
    NMHDR* Header;
    UINT Code() const { return Header ? Header->code : 0; }
    template <class T>
    const T& Record() const
    {
        return *reinterpret_cast<const T*>(Header);
    }
    // A record the notification asks the receiver to fill in (a tooltip's text request).
    template <class T>
    T& Answer() const
    {
        return *reinterpret_cast<T*>(Header);
    }
};

// WM_PAINT and WM_ERASEBKGND: the canvas to paint into, nullptr for the window's own pixels.
struct TWMPaint {
    explicit TWMPaint(const TMessage& M) : Canvas(reinterpret_cast<TCanvas*>(M.WParam)) {}
    TCanvas* Canvas;
};

// WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse message.
struct TWMSetCursor {
    explicit TWMSetCursor(const TMessage& M)
        : Wnd(HWND(M.WParam)), HitTest(int16_t(M.LParamLo())), MouseMsg(M.LParamHi())
    {
    }
    HWND Wnd;
    Integer HitTest;
    Word MouseMsg;
};

// WM_NCHITTEST: the screen point asked about.
struct TWMNCHitTest {
    explicit TWMNCHitTest(const TMessage& M) : Pos(LParamToPoint(M.LParam)) {}
    TPoint Pos;
};

// WM_NCMOUSEMOVE and WM_NCLBUTTONDOWN: the hit-test code of the place and the screen point.
struct TWMNCMouse {
    explicit TWMNCMouse(const TMessage& M) : HitTest(Integer(M.WParam)), Pos(LParamToPoint(M.LParam)) {}
    Integer HitTest;
    TPoint Pos;
};

// WM_SIZING: the edge being dragged (WMSZ_*) and the screen rectangle the window is about to
// take, which a handler may change.
struct TWMSizing {
    explicit TWMSizing(const TMessage& M) : Edge(M.WParam), DragRect(reinterpret_cast<TRect*>(M.LParam)) {}
    WPARAM Edge;
    TRect* DragRect;
};

// What WM_GETMINMAXINFO asks a top-level window to fill in: the smallest and largest size the
// user may drag it to.
struct TMinMaxInfo {
    TPoint MinTrackSize{1, 1};
    TPoint MaxTrackSize{32767, 32767};
};
struct TWMGetMinMaxInfo {
    explicit TWMGetMinMaxInfo(const TMessage& M) : Info(reinterpret_cast<TMinMaxInfo*>(M.LParam)) {}
    TMinMaxInfo* Info;
};

// WM_NCACTIVATE: whether the window's frame is to show active.
struct TWMNCActivate {
    explicit TWMNCActivate(const TMessage& M) : Active(M.WParam != 0) {}
    bool Active;
};

// WM_SETFOCUS / WM_KILLFOCUS: the window that lost (gets) the focus, 0 for none.
struct TWMFocus {
    explicit TWMFocus(const TMessage& M) : Other(HWND(M.WParam)) {}
    HWND Other;
};

// WM_CAPTURECHANGED: the window that takes the mouse, 0 for none.
struct TWMCaptureChanged {
    explicit TWMCaptureChanged(const TMessage& M) : NewCapture(HWND(M.LParam)) {}
    HWND NewCapture;
};

// WM_TIMER.
struct TWMTimer {
    explicit TWMTimer(const TMessage& M) : TimerId(M.WParam) {}
    uintptr_t TimerId;
};

// WM_ACTIVATE: WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE, and the window on the other side.
struct TWMActivate {
    explicit TWMActivate(const TMessage& M) : State(M.WParamLo()), Other(HWND(M.LParam)) {}
    Word State;
    HWND Other;
    bool Active() const { return State != WA_INACTIVE; }
};

// WM_CONTEXTMENU: the screen point; (-1, -1) when the keyboard asked.
struct TWMContextMenu {
    explicit TWMContextMenu(const TMessage& M) : Wnd(HWND(M.WParam)), Pos(LParamToPoint(M.LParam)) {}
    HWND Wnd;
    TPoint Pos;
    bool FromKeyboard() const { return Pos.X == -1 && Pos.Y == -1; }
};

// CM_MOUSEENTER / CM_MOUSELEAVE: the child the mouse entered or left, nullptr for the control
// itself.
struct TCMMouseEnterLeave {
    explicit TCMMouseEnterLeave(const TMessage& M) : Child(reinterpret_cast<TControl*>(M.LParam)) {}
    TControl* Child;
};

// CM_CONTROLCHANGE: the control put on (Inserting) or taken off the parent.
struct TCMControlChange {
    explicit TCMControlChange(const TMessage& M)
        : Control(reinterpret_cast<TControl*>(M.WParam)), Inserting(M.LParam != 0)
    {
    }
    TControl* Control;
    bool Inserting;
};

// CM_BUTTONPRESSED: a grouped button went down; the others of its group come up.
struct TCMButtonPressed {
    explicit TCMButtonPressed(const TMessage& M)
        : GroupIndex(Integer(M.WParam)), Control(reinterpret_cast<TControl*>(M.LParam))
    {
    }
    Integer GroupIndex;
    TControl* Control;
};

// CM_RELEASE: the form to free once the messages before it are handled.
struct TCMRelease {
    explicit TCMRelease(const TMessage& M) : Form(reinterpret_cast<TCustomForm*>(M.LParam)) {}
    TCustomForm* Form;
};

// The message's parameters sent on to Target as message Msg: a reflection, or an offer to a
// parent of what the control received.
LRESULT PerformAs(TControl& Target, UINT Msg, const TMessage& M);

// CM_HINTSHOW: the hint about to show, which a handler may change.
struct TCMHintShow {
    explicit TCMHintShow(const TMessage& M) : Info(reinterpret_cast<THintInfo*>(M.LParam)) {}
    THintInfo* Info;
};

}  // namespace gw
