// Typed message records read what their messages carry: signed points and turns, the scroll
// request and position, absent texts, and the button messages of each event.
#include "platform/ui/message_records.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(MessageRecords, SignedHalvesAndAbsentFields)
{
    // Each coordinate travels in 16 bits: -3 is stored as 0xFFFD and must be sign-extended when
    // read back, while 70000 - 65536 = 4464 fits as it is.
    TMessage mouse{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MakeLParam(-3, 70000 - 65536), 0};
    TWMMouse m(mouse);
    EXPECT_EQ(m.Pos, (TPoint{-3, 4464}));
    EXPECT_TRUE(m.LeftDown());
    EXPECT_NE(m.Shift() & ssShift, 0);
    EXPECT_EQ(LParamToPoint(PointToLParam({-1, -1})), (TPoint{-1, -1}));

    // The upper half of WParam carries the turn and the lower half the key flags. Two notches of
    // 120 towards the user make -240, whose sign must not spill into the flags.
    TMessage wheel{WM_MOUSEWHEEL, MakeWParam(MK_CONTROL, -2 * WHEEL_DELTA), MakeLParam(500, 20), 0};
    TWMMouseWheel w(wheel);
    EXPECT_EQ(w.WheelDelta, -240) << "towards the user is negative";
    EXPECT_EQ(w.Keys, WPARAM(MK_CONTROL)) << "the turn is not part of the key flags";
    EXPECT_EQ(w.Pos, (TPoint{500, 20}));

    TMessage scroll{WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 40000), 0, 0};
    EXPECT_EQ(TWMScroll(scroll).Code, SB_THUMBTRACK);
    // 40000 has the top bit of its 16-bit half set, so it reads as 40000 - 65536 = -25536. A
    // handler that needs a larger range cannot get it from this message.
    EXPECT_EQ(TWMScroll(scroll).Pos, 40000 - 65536) << "a 16-bit signed position, as the message has it";
    EXPECT_EQ(TWMScroll(scroll).ScrollBar, HWND(0)) << "the window's own bar";
    TMessage fromControl{WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0), LPARAM(0x1234), 0};
    EXPECT_EQ(TWMScroll(fromControl).ScrollBar, HWND(0x1234));

    TMessage none{WM_SETTEXT, 0, 0, 0};
    // A null text pointer reads as an empty string and is not followed.
    EXPECT_EQ(TWMText(none).Value(), u"");
    const Char text[] = u"abc";
    TMessage some{WM_SETTEXT, 0, LPARAM(text), 0};
    EXPECT_EQ(TWMText(some).View(), u"abc");

    // The point (-1, -1) is how WM_CONTEXTMENU says that the request came from the keyboard, so it
    // must not be used as a place on the screen.
    TMessage menu{WM_CONTEXTMENU, 0, MakeLParam(-1, -1), 0};
    EXPECT_TRUE(TWMContextMenu(menu).FromKeyboard());
}

// Made of a message its handler may change, a record swallows or replaces its key or character
// and moves its point for the handlers after it; WM_SIZE's size is two unsigned halves.
TEST(MessageRecords, ChangeableMessagesAndTheSize)
{
    // Message is the input, Change the call under test, and the last three fields are what the
    // message must hold afterwards.
    struct TCase {
        const char* What;
        TMessage Message;
        void (*Change)(TMessage&);
        WPARAM WParam;
        LPARAM LParam;
        LRESULT Result;
    };
    // The key data is not zero so that a change to LParam would show: swallowing or replacing a
    // key has to leave it as it came.
    const LPARAM keyData = 0x00470001;
    const TCase cases[] = {
        {"a key swallowed", {WM_KEYDOWN, VK_DOWN, keyData, 0}, [](TMessage& M) { TWMKey(M).Swallow(); }, 0, keyData, 1},
        {"a key replaced", {WM_KEYDOWN, VK_RETURN, keyData, 0}, [](TMessage& M) { TWMKey(M).Replace(VK_TAB); },
         VK_TAB, keyData, 0},
        {"a character swallowed", {WM_CHAR, 'a', keyData, 0}, [](TMessage& M) { TWMChar(M).Swallow(); }, 0, keyData,
         1},
        {"a character replaced", {WM_CHAR, '.', keyData, 0}, [](TMessage& M) { TWMChar(M).Replace(u','); }, u',',
         keyData, 0},
        {"a press moved", {WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6), 0},
         [](TMessage& M) { TWMMouse(M).MoveTo({-2, 300}); }, MK_LBUTTON, MakeLParam(-2, 300), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The change is made on a copy, since the record writes through to the message it was made
        // of and the table is constant.
        TMessage m = c.Message;
        c.Change(m);
        EXPECT_EQ(m.WParam, c.WParam);
        EXPECT_EQ(m.LParam, c.LParam);
        // Swallowing sets the result to 1 as well as clearing the key. Replacing leaves the result
        // at 0.
        EXPECT_EQ(m.Result, c.Result);
    }
    TMessage key{WM_KEYDOWN, VK_RETURN, 0, 0};
    TWMKey record(key);
    record.Replace(VK_ESCAPE);
    EXPECT_EQ(record.Key, VK_ESCAPE) << "the record reads what it wrote";

    const TMessage size{WM_SIZE, 0, MakeLParam(40000, 300), 0};
    EXPECT_EQ(TWMSize(size).SizeType, 0u);
    // Read as a signed half, 40000 would come out as -25536.
    EXPECT_EQ(TWMSize(size).Width, 40000) << "sizes are unsigned";
    EXPECT_EQ(TWMSize(size).Height, 300);
}

TEST(MessageRecords, ButtonMessagesOfEachEvent)
{
    // Three checks take each button once and each event once, so mixing up either of the two
    // arguments shows in at least one of them.
    EXPECT_EQ(ButtonMessage(mbLeft, TMouseButtonEvent::Down), WM_LBUTTONDOWN);
    EXPECT_EQ(ButtonMessage(mbRight, TMouseButtonEvent::Up), WM_RBUTTONUP);
    EXPECT_EQ(ButtonMessage(mbMiddle, TMouseButtonEvent::Double), WM_MBUTTONDBLCLK);
}

}  // namespace
}  // namespace gw::test
