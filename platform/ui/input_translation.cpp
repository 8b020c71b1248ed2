// Input translation: the key-state table, the standard keyboard layout and scan codes, and the
// conversion of the display's key and mouse input into messages (double clicks, activation on
// a press, the cursor query).
#include "platform/ui/message_records.h"
#include "platform/ui/window_system_state.h"

#include "platform/ui/system_metrics.h"

#include <algorithm>

namespace gw {

namespace detail {

// The table has a place for each of the 256 virtual keys; a code beyond them (injected input
// may carry any 16-bit value) is never down and changes nothing.
bool KeyDown(Word Vk) { return Vk < State().Keys.size() && (State().Keys[Vk] & 0x80) != 0; }

}  // namespace detail

using namespace detail;

namespace {

// Bit 0x80 of a table entry means down. ConvertMouse records a button before it calls this, so a
// left press carries MK_LBUTTON and its release does not.
WPARAM MouseKeyFlags()
{
    auto& k = State().Keys;
    WPARAM f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

void SetKeyDown(Word Vk, bool Down)
{
    auto& k = State().Keys;
    if (Vk >= k.size()) return;
    if (Down) {
        // Bit 0x01 flips only when the key goes from up to down, so auto-repeat leaves it alone.
        // Caps Lock from 0x00: press 0x81, repeat 0x81, release 0x01, next press 0x80, release
        // 0x00.
        if (!(k[Vk] & 0x80)) k[Vk] ^= 0x01;
        k[Vk] |= 0x80;
    } else {
        k[Vk] &= 0x7F;
    }
}

// Left/right variants and the generic modifier keys move together.
void UpdateKeyState(Word Vk, bool Down)
{
    SetKeyDown(Vk, Down);
    auto pair = [&](Word generic, Word left, Word right) {
        if (Vk == generic) SetKeyDown(left, Down);
        // The generic key stays down while either side is held: with both Shift keys down,
        // releasing the left one leaves VK_SHIFT down because VK_RSHIFT still is. Vk's own entry
        // must be updated before this runs.
        if (Vk == left || Vk == right) SetKeyDown(generic, Down || KeyDown(left == Vk ? right : left));
    };
    pair(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    pair(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    pair(VK_MENU, VK_LMENU, VK_RMENU);
}

// The character a key gives on the standard layout, 0 for none.
Char CharOfKey(Word Vk)
{
    bool shift = KeyDown(VK_SHIFT);
    bool ctrl = KeyDown(VK_CONTROL);
    bool caps = (State().Keys[VK_CAPITAL] & 0x01) != 0;
    if (Vk >= 'A' && Vk <= 'Z') {
        // Ctrl with a letter gives its control character whatever Shift and Caps Lock say: Ctrl+A
        // is 1, Ctrl+Z is 26.
        if (ctrl) return Char(Vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: either one alone gives a capital, both together a
        // small letter.
        return (shift != caps) ? Char(Vk) : Char(Vk - 'A' + 'a');
    }
    if (ctrl) {
        if (Vk == VK_RETURN) return 10;
        if (Vk == VK_BACK) return 127;
        if (Vk == VK_ESCAPE) return 27;
        // Ctrl with another key gives no character, so TranslateMessage posts nothing for it.
        return 0;
    }
    if (Vk >= '0' && Vk <= '9') {
        // Indexed by the digit, so the string starts with the shifted 0: Shift+2 takes element 2,
        // '@'.
        static const char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[Vk - '0'] : Char(Vk);
    }
    if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD0 + 9) return Char('0' + (Vk - VK_NUMPAD0));
    switch (Vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return 32;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    case VK_OEM_1: return shift ? u':' : u';';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_2: return shift ? u'?' : u'/';
    default: return 0;
    }
}

Word ButtonKey(TMouseButton B) { return B == mbLeft ? VK_LBUTTON : B == mbRight ? VK_RBUTTON : VK_MBUTTON; }

}  // namespace

namespace detail {

// Updates the key table, then fills M for the focused window, or the active one when none has the
// focus. False means there is no message to deliver, though the table may have changed.
bool ConvertKey(const TInputEvent& In, TMsg& M)
{
    if (In.StateOnly) {
        UpdateKeyState(In.VirtKey, In.Down);
        return false;
    }
    // Read before the table is updated; afterwards every press would look like a repeat.
    bool wasDown = KeyDown(In.VirtKey);
    // VK_PACKET carries a character rather than a real key, so it is never recorded as held.
    if (In.VirtKey != VK_PACKET) UpdateKeyState(In.VirtKey, In.Down);
    HWND target = State().Focus ? State().Focus : State().Active;
    if (!target) return false;
    bool alt = KeyDown(VK_MENU);
    // Alt makes a key a system key unless Ctrl is down too. VK_MENU is tested by itself because
    // alt is read after the update: when Alt is released it is already false, yet the message must
    // be WM_SYSKEYUP.
    bool sys = (alt && !KeyDown(VK_CONTROL)) || In.VirtKey == VK_F10 || In.VirtKey == VK_MENU;
    bool ext = false;
    Word scan = ScanCodeOfKey(In.VirtKey, ext);
    // The event's own scan code, when it has one, wins over the standard layout's.
    if (In.HasScan) {
        scan = In.ScanCode;
        ext = In.Extended;
    }
    // The low word is a repeat count of 1 and the scan code starts at bit 16: Enter, 0x1C, gives
    // 0x1C0001 before the flags are added.
    LPARAM data = 1 | (LPARAM(scan) << 16);
    if (ext) data |= KF_EXTENDED_BIT;
    if (alt) data |= KF_ALTDOWN_BIT;
    // This bit tells whether the key was down before the event: for a press that is wasDown, for a
    // release it is taken as true.
    if (In.Down ? wasDown : true) data |= KF_REPEAT_BIT;
    if (!In.Down) data |= KF_UP_BIT;
    M.hwnd = target;
    M.message = In.Down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    M.wParam = In.VirtKey;
    M.lParam = data;
    M.packetChar = In.PacketChar;
    return true;
}

namespace {

// A press on a window of a top-level window that is not active asks it whether to activate;
// false when the press is eaten or its window is gone or disabled meanwhile.
bool ActivateOnPress(HWND Target, LRESULT Hit, UINT Msg)
{
    HWND top = GetTopLevelWindow(Target);
    // While a window holds the capture the press belongs to it, and nobody is asked about
    // activation.
    if (top == State().Active || State().Capture) return true;
    LRESULT r = SendMessage(Target, WM_MOUSEACTIVATE, top, MakeLParam(Integer(Hit), Integer(Msg)));
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) SetActiveWindow(top);
    // The two answers that eat the press end it here; MA_NOACTIVATE leaves the active window as it
    // is but lets the press through.
    if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
    // The query and the activation both run handlers, which may have destroyed or disabled the
    // target.
    return IsWindow(Target) && IsEnabledDeep(Target);
}

// The mouse on a part of a window the window says is not its client area: the cursor is set for
// that part, a move and a left press become WM_NCMOUSEMOVE and WM_NCLBUTTONDOWN (whose default
// handling starts sizing on HTBOTTOMRIGHT), and nothing at all happens over HTNOWHERE.
bool NonClientMouse(HWND Target, LRESULT Hit, const TInputEvent& In, TMsg& M)
{
    const bool press = In.Action == TMouseAction::Down && In.Button == mbLeft;
    // Releases and presses of the other buttons outside the client area produce no message.
    if (In.Action != TMouseAction::Move && !press) return false;
    const UINT msg = press ? WM_NCLBUTTONDOWN : WM_NCMOUSEMOVE;
    SendMessage(Target, WM_SETCURSOR, Target, MakeLParam(Integer(Hit), Integer(msg)));
    // The window is asked for its cursor even over HTNOWHERE; its handler may also destroy it,
    // hence the second test.
    if (Hit == HTNOWHERE || !IsWindow(Target)) return false;
    if (press && !ActivateOnPress(Target, Hit, msg)) return false;
    M.hwnd = Target;
    M.message = msg;
    // Unlike a client-area message, this one carries the hit code in place of the key flags, and
    // its point stays in screen coordinates.
    M.wParam = WPARAM(Hit);
    M.lParam = MakeLParam(In.Point.X, In.Point.Y);
    return true;
}

}  // namespace

// Turns one mouse event into at most one message in M. On the way it sends hit-test, activation
// and cursor messages, whose handlers may destroy the target, so the window is tested again after
// them. False means the event was dropped or dealt with here.
bool ConvertMouse(const TInputEvent& In, TMsg& M)
{
    TState& s = State();
    s.Cursor = In.Point;
    // The button is recorded before any early return, so the table stays right even when the event
    // reaches no window.
    if (In.Action == TMouseAction::Down) SetKeyDown(ButtonKey(In.Button), true);
    if (In.Action == TMouseAction::Up) SetKeyDown(ButtonKey(In.Button), false);
    if (In.Action == TMouseAction::Wheel) {
        // The wheel goes to the focused window, not to the one under the pointer, and its point
        // stays in screen coordinates.
        HWND target = s.Focus ? s.Focus : s.Active;
        if (!target) return false;
        M.hwnd = target;
        M.message = WM_MOUSEWHEEL;
        M.wParam = MakeWParam(Integer(MouseKeyFlags()), In.WheelDelta);
        M.lParam = MakeLParam(In.Point.X, In.Point.Y);
        return true;
    }
    // A scroll bar drag, then a sizing in progress, gets the event first and may use it up.
    if (s.Track.Wnd && TrackBar(In)) return false;
    if (s.Sizing.Wnd && TrackSizing(In)) return false;
    // A capturing window gets the mouse wherever it is, and the scroll bar and hit tests below are
    // skipped for it.
    HWND target = s.Capture ? s.Capture : WindowFromPoint(In.Point);
    if (!target || !IsEnabledDeep(target)) return false;
    // Outside the client area (on a scroll bar) only a left press means something.
    Integer bar = s.Capture ? -1 : BarAt(*Find(target), ScreenToClient(target, In.Point));
    if (bar >= 0 && !(In.Action == TMouseAction::Down && In.Button == mbLeft)) return false;
    if (!s.Capture && bar < 0) {
        const LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, MakeLParam(In.Point.X, In.Point.Y));
        if (!IsWindow(target)) return false;
        if (hit != HTCLIENT) return NonClientMouse(target, hit, In, M);
    }
    UINT msg = WM_MOUSEMOVE;
    if (In.Action == TMouseAction::Down) {
        msg = ButtonMessage(In.Button, TMouseButtonEvent::Down);
        if (!ActivateOnPress(target, bar >= 0 ? HTCAPTION : HTCLIENT, msg)) return false;
        // PressBar takes over a press on a scroll bar, so it makes no button message and does not
        // count as a first click.
        if (bar >= 0) {
            PressBar(target, bar, ScreenToClient(target, In.Point));
            return false;
        }
        TLastClick& lc = s.LastClick;
        // A program busy between two presses takes them together: their own times decide.
        Cardinal pressTime = In.Time ? In.Time : Now();
        // Half the metric lies on each side of the first press: with a width of 4, a press at X
        // 100 pairs with one from 98 to 102.
        Integer dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        bool dbl = lc.Valid && lc.Wnd == target && lc.Button == In.Button && (GetClassStyle(target) & CS_DBLCLKS) &&
            pressTime - lc.Time <= GetDoubleClickTime() && std::abs(lc.Point.X - In.Point.X) <= dx &&
            std::abs(lc.Point.Y - In.Point.Y) <= dy;
        if (dbl) {
            msg = ButtonMessage(In.Button, TMouseButtonEvent::Double);
            // A double click uses up the pair, so a third quick press is a plain Down that starts
            // a new one.
            lc.Valid = false;
        } else {
            lc = {true, target, In.Button, pressTime, In.Point};
        }
    } else if (In.Action == TMouseAction::Up) {
        msg = ButtonMessage(In.Button, TMouseButtonEvent::Up);
    }
    // A move or a press asks the window to set the cursor first; a release does not.
    if (msg != ButtonMessage(In.Button, TMouseButtonEvent::Up)) {
        SendMessage(target, WM_SETCURSOR, target, MakeLParam(HTCLIENT, Integer(msg)));
        if (!IsWindow(target)) return false;
    }
    // Worked out after the messages above, as their handlers may have moved the window.
    TPoint cp = ScreenToClient(target, In.Point);
    M.hwnd = target;
    M.message = msg;
    M.wParam = MouseKeyFlags();
    M.lParam = MakeLParam(cp.X, cp.Y);
    return true;
}

}  // namespace detail

// --- keyboard and mouse -------------------------------------------------------------------------------

bool TranslateMessage(const TMsg& M)
{
    // CharOfKey reads the key table as it stands now, so call this before later key input is
    // converted, or Shift and Ctrl may no longer match M.
    if (M.message != WM_KEYDOWN && M.message != WM_SYSKEYDOWN) return false;
    // A display's layout may give another character than the standard one.
    Char c = (M.wParam == VK_PACKET || M.packetChar) ? M.packetChar : CharOfKey(Word(M.wParam));
    if (!c) return false;
    UINT msg = M.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    return PostMessage(M.hwnd, msg, c, M.lParam);
}

int16_t GetKeyState(Integer VirtKey)
{
    if (VirtKey < 0 || VirtKey >= Integer(State().Keys.size())) return 0;
    const uint8_t k = State().Keys[std::size_t(VirtKey)];
    // A key that is down gives a negative result: 0xFF80 is -128, and 0xFF81, down and toggled on,
    // is -127.
    return int16_t(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

// Reads the same table as GetKeyState, so input still queued does not show here either; the toggle
// bit is dropped.
int16_t GetAsyncKeyState(Integer VirtKey) { return int16_t(GetKeyState(VirtKey) & 0x8000); }

TShiftState KeyboardStateToShiftState()
{
    TShiftState s = 0;
    if (KeyDown(VK_SHIFT)) s |= ssShift;
    if (KeyDown(VK_CONTROL)) s |= ssCtrl;
    if (KeyDown(VK_MENU)) s |= ssAlt;
    if (KeyDown(VK_LBUTTON)) s |= ssLeft;
    if (KeyDown(VK_RBUTTON)) s |= ssRight;
    if (KeyDown(VK_MBUTTON)) s |= ssMiddle;
    return s;
}

TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    TShiftState s = 0;
    if (KeyDown(VK_SHIFT)) s |= ssShift;
    if (KeyDown(VK_CONTROL)) s |= ssCtrl;
    // Alt comes from the message's own data, Shift and Ctrl from the table at the time of the
    // call. Mouse buttons are left out.
    if (KeyData & KF_ALTDOWN_BIT) s |= ssAlt;
    return s;
}

TPoint GetCursorPos() { return State().Cursor; }
// Only the stored position changes: no mouse message follows, and the next mouse event overwrites
// it.
void SetCursorPos(TPoint P) { State().Cursor = P; }

// Gives the standard layout's code for a key, or 0 with Extended false for a key it does not list.
// Extended is written on every call.
Word ScanCodeOfKey(Word Vk, bool& Extended)
{
    Extended = false;
    static const char* letters =
        "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (Vk >= 'A' && Vk <= 'Z') return Word(Byte(letters[Vk - 'A']));
    // 1 to 9 run from 0x02 to 0x0A; 0 follows 9 on the keyboard, so it has 0x0B and a test of its
    // own.
    if (Vk >= '1' && Vk <= '9') return Word(Vk - '1' + 0x02);
    if (Vk == '0') return 0x0B;
    if (Vk >= VK_F1 && Vk <= VK_F10) return Word(0x3B + (Vk - VK_F1));
    static const Byte numpad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD0 + 9) return numpad[Vk - VK_NUMPAD0];
    // Some keys share a code and differ only by this flag: the main slash and the keypad's divide
    // are both 0x35, the left and right Ctrl both 0x1D.
    auto ext = [&](Word code) {
        Extended = true;
        return code;
    };
    switch (Vk) {
    case VK_ESCAPE: return 0x01;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL:
    case VK_LCONTROL: return 0x1D;
    case VK_RCONTROL: return ext(0x1D);
    case VK_OEM_1: return 0x27;
    case VK_SHIFT:
    case VK_LSHIFT: return 0x2A;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_RSHIFT: return 0x36;
    case VK_MULTIPLY: return 0x37;
    case VK_MENU:
    case VK_LMENU: return 0x38;
    case VK_RMENU: return ext(0x38);
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_SUBTRACT: return 0x4A;
    case VK_ADD: return 0x4E;
    case VK_DECIMAL: return 0x53;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_DIVIDE: return ext(0x35);
    case VK_HOME: return ext(0x47);
    case VK_UP: return ext(0x48);
    case VK_PRIOR: return ext(0x49);
    case VK_LEFT: return ext(0x4B);
    case VK_RIGHT: return ext(0x4D);
    case VK_END: return ext(0x4F);
    case VK_DOWN: return ext(0x50);
    case VK_NEXT: return ext(0x51);
    case VK_INSERT: return ext(0x52);
    case VK_DELETE: return ext(0x53);
    case VK_APPS: return ext(0x5D);
    default: return 0;
    }
}

// Only queues the event; the key table changes when ConvertKey takes it.
void InjectKey(Word VirtKey, bool Down, Char PacketChar)
{
    TInputEvent e;
    e.IsKey = true;
    e.VirtKey = VirtKey;
    e.Down = Down;
    e.PacketChar = PacketChar;
    State().Input.push_back(e);
}

void InjectKeyEx(Word VirtKey, bool Down, Word ScanCode, bool Extended, Char LayoutChar)
{
    InjectKey(VirtKey, Down, LayoutChar);
    // The event InjectKey has just queued is the last one, so it is completed in place.
    TInputEvent& e = State().Input.back();
    e.HasScan = true;
    e.ScanCode = ScanCode;
    e.Extended = Extended;
}

void InjectKeyState(Word VirtKey, bool Down)
{
    InjectKey(VirtKey, Down);
    // ConvertKey will bring the table up to date from this event without making a message.
    State().Input.back().StateOnly = true;
}

void InjectMouse(TMouseAction Action, TPoint ScreenPoint, TMouseButton Button, Integer WheelDelta, Cardinal Time)
{
    TInputEvent e;
    e.IsKey = false;
    e.Action = Action;
    e.Point = ScreenPoint;
    e.Button = Button;
    e.WheelDelta = WheelDelta;
    // A Time of 0 makes ConvertMouse use the time at which it converts the press.
    e.Time = Time;
    State().Input.push_back(e);
}

}  // namespace gw
