// Window messages: the message record, message numbers, key codes and the flags they carry.
#pragma once

#include "platform/runtime/types.h"

#include <cstdint>

namespace gw {

// A window handle is a number that is never reused, so a stale handle is recognised as dead.
using HWND = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT = Cardinal;

// The record every window procedure and message handler receives.
// WM_PAINT and WM_ERASEBKGND carry in WParam the TCanvas* to paint into when a caller paints
// into a canvas of its own (double buffering, PaintTo); 0 means the window's own pixels.
struct TMessage {
    // Decides how the other fields are read: the same WParam is key flags in a mouse message, a
    // key code in a key message and a TCanvas* in WM_PAINT.
    UINT Msg = 0;
    // As wide as a pointer, so it can carry one; messages that pack two values into it use only
    // the low 32 bits, through the halves below.
    WPARAM WParam = 0;
    // Signed, but also wide enough for a pointer: WM_NOTIFY passes its NMHDR* here and WM_SIZING
    // its TRect*. The sender's record has to stay alive while the message is handled.
    LPARAM LParam = 0;
    // Starts at 0. Swallowing a key or character sets it to 1, which reports the message as
    // handled.
    LRESULT Result = 0;

    // The halves come back unsigned. A reader of a signed value casts to int16_t first, as
    // TWMMouseWheel does: 0xFF88 is 65416 as a Word but -120 as a wheel turn.
    Word WParamLo() const { return Word(WParam & 0xFFFF); }
    // The mask after the shift cuts off anything above bit 31, which a 64-bit WPARAM may hold.
    Word WParamHi() const { return Word((WParam >> 16) & 0xFFFF); }
    Word LParamLo() const { return Word(LParam & 0xFFFF); }
    // Shifts the unsigned bit pattern, so the sign of LParam does not enter into it: the low 32
    // bits 0xFFFB000A give 0xFFFB here and 0x000A in LParamLo.
    Word LParamHi() const { return Word((uintptr_t(LParam) >> 16) & 0xFFFF); }
};

// Packs two numbers into the low and high 16 bits; GetXLParam and GetYLParam take them out again.
// Only -32768 to 32767 survives the round trip as signed values: 40000 comes back as -25536.
constexpr LPARAM MakeLParam(int32_t lo, int32_t hi)
{
    // Masking keeps a negative low half from spilling into the high one. The step through int32_t
    // then extends the sign, so (-1, -1) becomes the LPARAM -1 whatever the pointer width, not
    // 0xFFFFFFFF.
    return LPARAM(int32_t(uint32_t(lo & 0xFFFF) | (uint32_t(hi & 0xFFFF) << 16)));
}
// The unsigned counterpart of MakeLParam, for values read back with WParamLo and WParamHi. A wheel
// turn of -120 in the high half with no key flags gives 0xFF880000.
constexpr WPARAM MakeWParam(int32_t lo, int32_t hi)
{
    // Stays unsigned up to the cast, so on a 64-bit WPARAM the bits above 31 are zero even when
    // the high half is negative.
    return WPARAM(uint32_t(lo & 0xFFFF) | (uint32_t(hi & 0xFFFF) << 16));
}
// Mouse positions travel as two signed 16-bit halves.
constexpr int32_t GetXLParam(LPARAM l) { return int16_t(l & 0xFFFF); }
// The cast to int16_t restores the sign: 0xFFFB in the high half gives -5. Points left of or above
// the origin, as on a second monitor or during a mouse capture, depend on it.
constexpr int32_t GetYLParam(LPARAM l) { return int16_t((uintptr_t(l) >> 16) & 0xFFFF); }

// The one list of message numbers, as X(Name, Number): the enumerations below are made from it,
// and so are the names the test harness prints (MessageName).
#define GW_WINDOW_MESSAGES(X)                                                                                          \
    X(WM_NULL, 0x0000)                                                                                                 \
    X(WM_CREATE, 0x0001)                                                                                               \
    X(WM_DESTROY, 0x0002)                                                                                              \
    X(WM_MOVE, 0x0003)                                                                                                 \
    X(WM_SIZE, 0x0005)                                                                                                 \
    X(WM_ACTIVATE, 0x0006)                                                                                             \
    X(WM_SETFOCUS, 0x0007)                                                                                             \
    X(WM_KILLFOCUS, 0x0008)                                                                                            \
    X(WM_ENABLE, 0x000A)                                                                                               \
    X(WM_SETREDRAW, 0x000B)                                                                                            \
    X(WM_SETTEXT, 0x000C)                                                                                              \
    X(WM_GETTEXT, 0x000D)                                                                                              \
    X(WM_GETTEXTLENGTH, 0x000E)                                                                                        \
    X(WM_PAINT, 0x000F)                                                                                                \
    X(WM_CLOSE, 0x0010)                                                                                                \
    X(WM_QUIT, 0x0012)                                                                                                 \
    X(WM_ERASEBKGND, 0x0014)                                                                                           \
    X(WM_SHOWWINDOW, 0x0018)                                                                                           \
    X(WM_ACTIVATEAPP, 0x001C)                                                                                          \
    X(WM_CANCELMODE, 0x001F)                                                                                           \
    X(WM_SETCURSOR, 0x0020)                                                                                            \
    X(WM_MOUSEACTIVATE, 0x0021)                                                                                        \
    X(WM_GETMINMAXINFO, 0x0024)                                                                                        \
    X(WM_WINDOWPOSCHANGING, 0x0046)                                                                                    \
    X(WM_WINDOWPOSCHANGED, 0x0047)                                                                                     \
    X(WM_NOTIFY, 0x004E)                                                                                               \
    X(WM_CONTEXTMENU, 0x007B)                                                                                          \
    X(WM_NCDESTROY, 0x0082)                                                                                            \
    X(WM_NCHITTEST, 0x0084)                                                                                            \
    X(WM_NCPAINT, 0x0085)                                                                                              \
    X(WM_NCACTIVATE, 0x0086)                                                                                           \
    X(WM_GETDLGCODE, 0x0087)                                                                                           \
    X(WM_NCMOUSEMOVE, 0x00A0)                                                                                          \
    X(WM_NCLBUTTONDOWN, 0x00A1)                                                                                        \
    X(WM_KEYDOWN, 0x0100)                                                                                              \
    X(WM_KEYUP, 0x0101)                                                                                                \
    X(WM_CHAR, 0x0102)                                                                                                 \
    X(WM_DEADCHAR, 0x0103)                                                                                             \
    X(WM_SYSKEYDOWN, 0x0104)                                                                                           \
    X(WM_SYSKEYUP, 0x0105)                                                                                             \
    X(WM_SYSCHAR, 0x0106)                                                                                              \
    X(WM_COMMAND, 0x0111)                                                                                              \
    X(WM_SYSCOMMAND, 0x0112)                                                                                           \
    X(WM_TIMER, 0x0113)                                                                                                \
    X(WM_HSCROLL, 0x0114)                                                                                              \
    X(WM_VSCROLL, 0x0115)                                                                                              \
    X(WM_MOUSEMOVE, 0x0200)                                                                                            \
    X(WM_LBUTTONDOWN, 0x0201)                                                                                          \
    X(WM_LBUTTONUP, 0x0202)                                                                                            \
    X(WM_LBUTTONDBLCLK, 0x0203)                                                                                        \
    X(WM_RBUTTONDOWN, 0x0204)                                                                                          \
    X(WM_RBUTTONUP, 0x0205)                                                                                            \
    X(WM_RBUTTONDBLCLK, 0x0206)                                                                                        \
    X(WM_MBUTTONDOWN, 0x0207)                                                                                          \
    X(WM_MBUTTONUP, 0x0208)                                                                                            \
    X(WM_MBUTTONDBLCLK, 0x0209)                                                                                        \
    X(WM_MOUSEWHEEL, 0x020A)                                                                                           \
    X(WM_SIZING, 0x0214)                                                                                               \
    X(WM_CAPTURECHANGED, 0x0215)                                                                                       \
    X(WM_CUT, 0x0300)                                                                                                  \
    X(WM_COPY, 0x0301)                                                                                                 \
    X(WM_PASTE, 0x0302)                                                                                                \
    X(WM_CLEAR, 0x0303)                                                                                                \
    X(WM_UNDO, 0x0304)                                                                                                 \
    X(WM_THEMECHANGED, 0x031A)                                                                                         \
    X(WM_USER, 0x0400)                                                                                                 \
    X(WM_APP, 0x8000)

// Each number is written out as an offset, so adding or dropping an entry shifts no other; the
// offsets have gaps, such as 56 to 58. Two entries with one offset would still compile, but
// handlers could not tell the messages apart. CM_BASE need not exist yet here, because the macro
// is expanded only inside the enumeration that defines it first.
#define GW_COMPONENT_MESSAGES(X)                                                                                       \
    X(CM_ACTIVATE, CM_BASE + 0)                                                                                        \
    X(CM_DEACTIVATE, CM_BASE + 1)                                                                                      \
    X(CM_GOTFOCUS, CM_BASE + 2)                                                                                        \
    X(CM_LOSTFOCUS, CM_BASE + 3)                                                                                       \
    X(CM_CANCELMODE, CM_BASE + 4)                                                                                      \
    X(CM_DIALOGKEY, CM_BASE + 5)                                                                                       \
    X(CM_DIALOGCHAR, CM_BASE + 6)                                                                                      \
    X(CM_FOCUSCHANGED, CM_BASE + 7)                                                                                    \
    X(CM_PARENTFONTCHANGED, CM_BASE + 8)                                                                               \
    X(CM_PARENTCOLORCHANGED, CM_BASE + 9)                                                                              \
    X(CM_HITTEST, CM_BASE + 10)                                                                                        \
    X(CM_VISIBLECHANGED, CM_BASE + 11)                                                                                 \
    X(CM_ENABLEDCHANGED, CM_BASE + 12)                                                                                 \
    X(CM_COLORCHANGED, CM_BASE + 13)                                                                                   \
    X(CM_FONTCHANGED, CM_BASE + 14)                                                                                    \
    X(CM_CURSORCHANGED, CM_BASE + 15)                                                                                  \
    X(CM_CTL3DCHANGED, CM_BASE + 16)                                                                                   \
    X(CM_PARENTCTL3DCHANGED, CM_BASE + 17)                                                                             \
    X(CM_TEXTCHANGED, CM_BASE + 18)                                                                                    \
    X(CM_MOUSEENTER, CM_BASE + 19)                                                                                     \
    X(CM_MOUSELEAVE, CM_BASE + 20)                                                                                     \
    X(CM_MENUCHANGED, CM_BASE + 21)                                                                                    \
    X(CM_APPKEYDOWN, CM_BASE + 22)                                                                                     \
    X(CM_APPSYSCOMMAND, CM_BASE + 23)                                                                                  \
    X(CM_BUTTONPRESSED, CM_BASE + 24)                                                                                  \
    X(CM_SHOWINGCHANGED, CM_BASE + 25)                                                                                 \
    X(CM_ENTER, CM_BASE + 26)                                                                                          \
    X(CM_EXIT, CM_BASE + 27)                                                                                           \
    X(CM_DESIGNHITTEST, CM_BASE + 28)                                                                                  \
    X(CM_ICONCHANGED, CM_BASE + 29)                                                                                    \
    X(CM_WANTSPECIALKEY, CM_BASE + 30)                                                                                 \
    X(CM_INVOKEHELP, CM_BASE + 31)                                                                                     \
    X(CM_WINDOWHOOK, CM_BASE + 32)                                                                                     \
    X(CM_RELEASE, CM_BASE + 33)                                                                                        \
    X(CM_SHOWHINTCHANGED, CM_BASE + 34)                                                                                \
    X(CM_PARENTSHOWHINTCHANGED, CM_BASE + 35)                                                                          \
    X(CM_SYSCOLORCHANGE, CM_BASE + 36)                                                                                 \
    X(CM_WININICHANGE, CM_BASE + 37)                                                                                   \
    X(CM_FONTCHANGE, CM_BASE + 38)                                                                                     \
    X(CM_TIMECHANGE, CM_BASE + 39)                                                                                     \
    X(CM_TABSTOPCHANGED, CM_BASE + 40)                                                                                 \
    X(CM_UIACTIVATE, CM_BASE + 41)                                                                                     \
    X(CM_UIDEACTIVATE, CM_BASE + 42)                                                                                   \
    X(CM_DOCWINDOWACTIVATE, CM_BASE + 43)                                                                              \
    X(CM_CONTROLLISTCHANGE, CM_BASE + 44)                                                                              \
    X(CM_GETDATALINK, CM_BASE + 45)                                                                                    \
    X(CM_CHILDKEY, CM_BASE + 46)                                                                                       \
    X(CM_DRAG, CM_BASE + 47)                                                                                           \
    X(CM_HINTSHOW, CM_BASE + 48)                                                                                       \
    X(CM_DIALOGHANDLE, CM_BASE + 49)                                                                                   \
    X(CM_ISTOOLCONTROL, CM_BASE + 50)                                                                                  \
    X(CM_RECREATEWND, CM_BASE + 51)                                                                                    \
    X(CM_INVALIDATE, CM_BASE + 52)                                                                                     \
    X(CM_SYSFONTCHANGED, CM_BASE + 53)                                                                                 \
    X(CM_CONTROLCHANGE, CM_BASE + 54)                                                                                  \
    X(CM_CHANGED, CM_BASE + 55)                                                                                        \
    X(CM_BORDERCHANGED, CM_BASE + 59)                                                                                  \
    X(CM_BIDIMODECHANGED, CM_BASE + 60)                                                                                \
    X(CM_PARENTBIDIMODECHANGED, CM_BASE + 61)                                                                          \
    X(CM_ACTIONUPDATE, CM_BASE + 63)                                                                                   \
    X(CM_ACTIONEXECUTE, CM_BASE + 64)                                                                                  \
    X(CM_HINTSHOWPAUSE, CM_BASE + 65)                                                                                  \
    X(CM_MOUSEWHEEL, CM_BASE + 67)                                                                                     \
    X(CM_ISSHORTCUT, CM_BASE + 68)                                                                                     \
    X(CM_STYLECHANGED, CM_BASE + 81)

// A reflection is the original number moved up by CN_BASE: WM_COMMAND, 0x0111, becomes CN_COMMAND,
// 0xBD11. The child can so tell its own notification, sent back by the parent, from a WM_COMMAND
// that one of its children sent to it. The highest component message, 0xB051, stays below this
// range.
#define GW_REFLECTED_MESSAGES(X)                                                                                       \
    X(CN_COMMAND, CN_BASE + WM_COMMAND)                                                                                \
    X(CN_NOTIFY, CN_BASE + WM_NOTIFY)                                                                                  \
    X(CN_KEYDOWN, CN_BASE + WM_KEYDOWN)                                                                                \
    X(CN_KEYUP, CN_BASE + WM_KEYUP)                                                                                    \
    X(CN_CHAR, CN_BASE + WM_CHAR)                                                                                      \
    X(CN_SYSKEYDOWN, CN_BASE + WM_SYSKEYDOWN)                                                                          \
    X(CN_SYSCHAR, CN_BASE + WM_SYSCHAR)

// Turns one list entry into one enumerator. The comma it leaves after the last entry is allowed in
// an enumeration. It is undefined after its last use, while the lists stay defined for other
// expansions.
#define GW_MESSAGE_ENUMERATOR(Name, Number) Name = Number,

// Window messages.
enum : UINT { GW_WINDOW_MESSAGES(GW_MESSAGE_ENUMERATOR) };
// Range bounds, kept out of the message list because they are second names for numbers or mere
// limits; in the list they would give one number two names.
enum : UINT {
    // Both bounds belong to the range: a key test is Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST, and
    // it takes in the character messages as well as the key presses and releases.
    WM_KEYFIRST = WM_KEYDOWN,
    // Lies above WM_SYSCHAR, 0x0106, the highest key message in the list, so it is a limit rather
    // than a message with a name.
    WM_KEYLAST = 0x0108,
    WM_MOUSEFIRST = WM_MOUSEMOVE,
    // The wheel is the last of the mouse range, so a range test catches it too. Its point is in
    // screen coordinates, unlike that of the moves and buttons before it, so code handling the
    // whole range has to treat it apart.
    WM_MOUSELAST = WM_MOUSEWHEEL,
};

// Component messages of the class library.
enum : UINT { CM_BASE = 0xB000, GW_COMPONENT_MESSAGES(GW_MESSAGE_ENUMERATOR) };

// Notifications a parent reflects back to the child that sent them.
enum : UINT { CN_BASE = 0xBC00, GW_REFLECTED_MESSAGES(GW_MESSAGE_ENUMERATOR) };

#undef GW_MESSAGE_ENUMERATOR

// Numbers handed out by RegisterWindowMessage start here.
constexpr UINT RegisteredMessageBase = 0xC000;

// Answers to WM_GETDLGCODE.
enum : LRESULT {
    // These are bits, joined with | in one answer: a control that wants arrows and characters
    // answers 0x0081. An answer of 0 asks for nothing special.
    DLGC_WANTARROWS = 0x0001,
    // Without this bit a dialog normally uses Tab to move the focus, and the control does not see
    // it as input.
    DLGC_WANTTAB = 0x0002,
    // Shares its bit with DLGC_WANTMESSAGE, so an answer cannot say which of the two was meant; a
    // test for one is a test for both.
    DLGC_WANTALLKEYS = 0x0004,
    DLGC_WANTMESSAGE = 0x0004,
    DLGC_HASSETSEL = 0x0008,
    // This bit and the next describe a push button that is, or is not, the default one at the
    // moment; a dialog uses them to move the default mark as the focus moves.
    DLGC_DEFPUSHBUTTON = 0x0010,
    DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040,
    DLGC_WANTCHARS = 0x0080,
    DLGC_STATIC = 0x0100,
    DLGC_BUTTON = 0x2000,
};

// WM_ACTIVATE states (low word of wParam).
enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Answers to WM_MOUSEACTIVATE.
enum : LRESULT { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// Hit-test codes: the answer to WM_NCHITTEST, and the low word of WM_SETCURSOR's lParam.
enum : LRESULT {
    // The two negative codes need a signed read. In WM_SETCURSOR the code travels as a 16-bit
    // half, so -1 arrives as 0xFFFF and becomes -1 again only through int16_t, as in TWMSetCursor.
    HTERROR = -2,
    // Says that the window lets the mouse through at this point, so that what lies beneath it can
    // be asked instead.
    HTTRANSPARENT = -1,
    HTNOWHERE = 0,
    // Inside the client area, where the ordinary mouse messages apply; the WM_NC mouse messages
    // belong to the other places of the window.
    HTCLIENT = 1,
    HTCAPTION = 2,
    // The sizing corner. WM_SIZING names the same corner by another number, WMSZ_BOTTOMRIGHT, 8
    // against 17 here, so the two codes cannot stand in for each other.
    HTBOTTOMRIGHT = 17,
};

// The edge WM_SIZING names (wParam): the one the user drags.
enum : WPARAM { WMSZ_BOTTOMRIGHT = 8 };

// Mouse key flags carried in wParam of mouse messages.
enum : WPARAM {
    // Flags for what was held during the mouse event, joined with |: a drag with the left button
    // and Ctrl carries 0x0009. There is no flag for Alt, which is why KeysToShiftState has to look
    // it up elsewhere.
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    // Not the same bit as ssShift, which is 1: MK flags go through KeysToShiftState and are never
    // cast to TShiftState.
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// One notch of the wheel. Finer wheels may send parts of it, such as 40, which a receiver adds up
// until a full 120 is reached. Being signed, it divides turns towards the user rightly: -240 /
// WHEEL_DELTA is -2.
constexpr int32_t WHEEL_DELTA = 120;

// Notification codes of WM_COMMAND (high word of wParam) used by the controls.
enum : Word {
    // Codes are unique only within one kind of control, as their prefixes show, so a handler has
    // to know which control sent the command before it reads the code.
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    // In the Win32 convention EN_UPDATE comes before the edit control shows altered text and
    // EN_CHANGE after it.
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
    // Zero is a real notification here, so a code of 0 cannot be taken to mean that there was
    // none.
    BN_CLICKED = 0,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
};

// The header of every WM_NOTIFY record (lParam points to it).
struct NMHDR {
    // Has to be the first member of any larger notification record, at offset 0: TWMNotify casts
    // the pointer to this header to the whole record, and data placed before it would shift every
    // field.
    HWND hwndFrom = 0;
    uintptr_t idFrom = 0;
    // Tells the receiver which record follows the header, so it is checked before
    // TWMNotify::Record or Answer picks a type; a wrong type would read past or across the real
    // fields.
    UINT code = 0;
};

// Virtual key codes.
enum : Word {
    // Mouse buttons have key codes too, so a key-state lookup can ask for them like keys. They are
    // not the MK flags: the middle button is 0x04 here and 0x0010 there.
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_CANCEL = 0x03,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    // Shift, Ctrl and Alt without a side; the codes from VK_LSHIFT on tell left from right.
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    // The Alt key, under its Win32 name.
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    // Page Up; VK_NEXT is Page Down.
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_EXECUTE = 0x2B,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    // The digits follow in character order up to 0x39, so VK_0 + 7 is 0x37, the character '7'. The
    // digits of the number pad have codes of their own from VK_NUMPAD0.
    VK_0 = 0x30,
    // The letters follow up to 0x5A with the codes of the capitals, whatever Shift says: VK_A + 2
    // is 'C'. Small letters must not be used as key codes: 'a' is 0x61, which is the 1 of the
    // number pad.
    VK_A = 0x41,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    // The key that asks for a context menu from the keyboard.
    VK_APPS = 0x5D,
    // The pad's digits run on to 0x69, just below VK_MULTIPLY, so VK_NUMPAD0 + 9 is the 9.
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    // The function keys are consecutive, so key n is VK_F1 + n - 1: F12 is 0x70 + 11 = 0x7B.
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
    // The VK_OEM keys with a number depend on the keyboard layout; on a US keyboard this one is
    // the semicolon and VK_OEM_2 the slash. For the text typed, WM_CHAR is the message to read.
    VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF,
};

// Key data (lParam of key messages): repeat count, scan code, extended and context bits.
constexpr LPARAM KF_EXTENDED_BIT = LPARAM(1) << 24;
// Set while Alt is held; it lets a key message tell of Alt by itself, where Shift and Ctrl have to
// come from the key-state table.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;
// In a key-down message, set when the key was already down, so a handler that should act once per
// press tests that it is clear.
constexpr LPARAM KF_REPEAT_BIT = LPARAM(1) << 30;
// Set for a release. Test it with &, not by the sign: in a 64-bit LPARAM this bit alone leaves the
// value positive.
constexpr LPARAM KF_UP_BIT = LPARAM(1) << 31;

// Modifier and button state handed to key and mouse events.
enum TShiftStateBit : uint8_t {
    // One bit each, so a state is a set: Shift with Ctrl is 1 + 4 = 5. Test with &, since
    // comparing for equality fails as soon as a mouse button is held as well.
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    // Marks a double click beside the button's own bit. It is bit 6, so the whole set still fits
    // the eight bits of TShiftState.
    ssDouble = 1 << 6,
};
using TShiftState = uint8_t;

// Plain numbers, not bits, unlike ssLeft and the MK flags. ButtonMessage turns one into a message
// by adding the event to the button's down message: the middle button with Double is 0x0207 + 2 =
// 0x0209, WM_MBUTTONDBLCLK. It tests for left and right and takes anything else as middle, so a
// new button needs a case there.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

}  // namespace gw
