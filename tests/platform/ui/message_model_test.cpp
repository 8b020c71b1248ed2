// The message model at window level: procedures and subclassing, send and post, queue order,
// registered messages and timers on the virtual clock.
#include "platform/backends/headless/harness.h"
#include "platform/ui/window_system.h"
#include "tests/support/c_locale.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// A top-level window whose procedure logs "<name> <message>" for the messages asked for.
HWND LoggingWindow(THarness& h, const std::string& Name, std::vector<UINT> Watch, TRect Bounds = Rect(0, 0, 100, 100),
                   Cardinal Style = WS_VISIBLE, HWND Parent = 0)
{
    TCreateWindowParams p;
    p.Style = Style;
    p.Bounds = Bounds;
    p.Parent = Parent;
    // The procedure holds the harness by reference but its own copies of the name and the list,
    // which outlive this call. The harness must therefore outlive the window. Each message goes on
    // to DefWindowProc whether logged or not, so watching a message does not change what the
    // window does with it.
    p.WndProc = [&h, Name, Watch](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (std::find(Watch.begin(), Watch.end(), Msg) != Watch.end()) h.Log.Add(Name + " " + MessageName(Msg));
        return DefWindowProc(Wnd, Msg, W, L);
    };
    return CreateWindow(p);
}

TEST(MessageModel, EveryMessageOfTheListHasItsNameInTheHarness)
{
    EXPECT_EQ(MessageName(WM_WINDOWPOSCHANGED), "WM_WINDOWPOSCHANGED");
    EXPECT_EQ(MessageName(CM_MOUSEWHEEL), "CM_MOUSEWHEEL");
    EXPECT_EQ(MessageName(CN_SYSKEYDOWN), "CN_SYSKEYDOWN");
    EXPECT_EQ(MessageName(WM_KEYFIRST), "WM_KEYDOWN") << "an alias is no message of its own";
    // A number with no name comes out as a dollar sign and four hex digits, the leading zero kept.
    EXPECT_EQ(MessageName(0x0123), "$0123");
}

TEST(MessageModel, SendIsSynchronousAndNestedAndReturnsTheResult)
{
    THarness h;
    HWND b = 0;
    TCreateWindowParams pb;
    pb.WndProc = [&](HWND, UINT Msg, WPARAM W, LPARAM) -> LRESULT {
        // Messages below WM_USER, such as those a window gets while it is created, are answered
        // with 0 and stay out of the log, so the expected list holds only what the test sends.
        if (Msg < WM_USER) return 0;
        h.Log.Add("b " + std::to_string(Msg - WM_USER));
        return LRESULT(W * 2);
    };
    b = CreateWindow(pb);
    TCreateWindowParams pa;
    pa.WndProc = [&](HWND, UINT Msg, WPARAM W, LPARAM) -> LRESULT {
        if (Msg < WM_USER) return 0;
        h.Log.Add("a enter");
        // The procedure of a reads b by reference when a message comes in, so b has to be created
        // before anything is sent to a.
        LRESULT r = SendMessage(b, Msg + 1, W + 1, 0);
        h.Log.Add("a leave " + std::to_string(r));
        return r + 1;
    };
    HWND a = CreateWindow(pa);
    // Traced: a gets 4 and sends WM_USER + 1 with 5 to b, b answers 5 * 2 = 10, and a returns 10 +
    // 1 = 11. The "b 1" in the log is the message's distance from WM_USER, not the parameter.
    EXPECT_EQ(SendMessage(a, WM_USER, 4, 0), 11);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"a enter", "b 1", "a leave 10"}));
    EXPECT_EQ(SendMessage(12345, WM_USER, 1, 0), 0) << "a handle that is no window answers 0";
}

TEST(MessageModel, SubclassProceduresChainAndRestore)
{
    THarness h;
    HWND w = LoggingWindow(h, "class", {WM_USER});
    // The lambda takes the variable original by reference because it gets its value only when
    // SetWindowProc returns the previous procedure. A capture by value would copy it before it is
    // set. It must be filled before the first WM_USER arrives and stay alive while this procedure
    // is installed.
    TWndProc original = SetWindowProc(w, [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_USER) h.Log.Add("outer");
        return CallWindowProc(original, Wnd, Msg, W, L);
    });
    TWndProc middle = GetWindowProc(w);
    SendMessage(w, WM_USER);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"outer", "class WM_USER"}));
    // Putting the returned procedure back takes the outer one out of the chain, so the next send
    // logs the class line alone.
    SetWindowProc(w, original);
    SendMessage(w, WM_USER);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"class WM_USER"}));
    (void)middle;
}

TEST(MessageModel, RegisteredMessagesAreStableAndAboveC000)
{
    // These four registrations run before any harness exists, so the table of names cannot depend
    // on a session being open.
    UINT a = RegisterWindowMessage(u"GridEditDone");
    UINT b = RegisterWindowMessage(u"GridEditDone");
    UINT c = RegisterWindowMessage(u"griDEDITdone");
    UINT d = RegisterWindowMessage(u"SomethingElse");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c) << "names are compared without case";
    EXPECT_NE(a, d);
    THarness h;  // a new session keeps the numbers
    EXPECT_EQ(RegisterWindowMessage(u"GridEditDone"), a);
}

// Under a Turkish locale the C library's toupper leaves "i" alone: "griDEDITdone" was another
// message than "GridEditDone".
TEST(MessageModel, RegisteredNamesIgnoreCaseUnderATurkishLocale)
{
    const test::TScopedCLocale turkish("tr_TR");
    if (!turkish.Set()) GTEST_SKIP() << "no locale sources to make tr_TR.UTF-8 from";
    EXPECT_EQ(RegisterWindowMessage(u"ListInserted"), RegisterWindowMessage(u"LISTINSERTED"));
    EXPECT_EQ(RegisterWindowMessage(u"ListInserted"), RegisterWindowMessage(u"listinserted"));
}

TEST(MessageModel, PostedMessagesRunAfterTheHandlerThatPostedThemFirstInFirstOut)
{
    THarness h;
    HWND w = 0;
    TCreateWindowParams p;
    p.WndProc = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_USER) {
            h.Log.Add("handler " + std::to_string(W));
            // Only the message with parameter 0 posts more. Without this test, messages 1 and 2
            // would post again in turn and the queue would never run dry.
            if (W == 0) {
                PostMessage(Wnd, WM_USER, 1, 0);
                PostMessage(Wnd, WM_USER, 2, 0);
                h.Log.Add("handler 0 done");
            }
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    w = CreateWindow(p);
    PostMessage(w, WM_USER, 0, 0);
    // One call is enough for all three messages: the loop also takes what a handler posts while
    // the loop is running.
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"handler 0", "handler 0 done", "handler 1", "handler 2"}));
}

TEST(MessageModel, PostedMessagesReachHiddenAndDisabledWindowsButNotDestroyedOnes)
{
    THarness h;
    // Style 0 lacks WS_VISIBLE, which is what makes this window hidden.
    HWND hidden = LoggingWindow(h, "hidden", {WM_USER}, Rect(0, 0, 10, 10), 0);
    HWND disabled = LoggingWindow(h, "disabled", {WM_USER}, Rect(0, 0, 10, 10), WS_VISIBLE | WS_DISABLED);
    HWND gone = LoggingWindow(h, "gone", {WM_USER});
    EXPECT_TRUE(PostMessage(hidden, WM_USER));
    EXPECT_TRUE(PostMessage(disabled, WM_USER));
    EXPECT_TRUE(PostMessage(gone, WM_USER));
    // The message for this window is already in the queue when the window goes. It is dropped with
    // it, which is why the log below has no "gone" line although the post succeeded.
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessage(gone, WM_USER)) << "posting to a dead handle fails at once";
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"hidden WM_USER", "disabled WM_USER"}));
}

TEST(MessageModel, QueueOrderIsPostedThenInputThenPaintThenTimers)
{
    THarness h;
    HWND w = LoggingWindow(h, "w", {WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER});
    SetActiveWindow(w);
    SetFocus(w);
    // Activation, focus and the first paint leave messages of their own. They are run and cleared
    // here so that they do not mix with the four under test.
    h.ProcessMessages();
    h.Log.Clear();
    // The four sources are set off in the reverse of the order expected: timer, paint, key, post.
    // The log can therefore only come out right if the loop ranks them by kind and not by arrival.
    SetTimer(w, 7, 10);
    h.Display().Advance(10);  // due, but only handed out when nothing else waits
    InvalidateRect(w, nullptr, true);
    InjectKey('A', true);
    PostMessage(w, WM_USER);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"w WM_USER", "w WM_KEYDOWN", "w WM_PAINT", "w WM_TIMER"}));
}

TEST(MessageModel, TimersFireOnTheVirtualClockWithAtMostOnePending)
{
    THarness h;
    HWND w = LoggingWindow(h, "w", {WM_TIMER});
    SetTimer(w, 1, 100);
    h.Advance(99);
    EXPECT_TRUE(h.Log.Items().empty()) << "time only moves when told";
    h.Advance(1);
    EXPECT_EQ(h.Log.Take().size(), 1u);
    // The harness's own Advance runs the message loop as the clock moves, so ten periods of 100 ms
    // give ten ticks. Advancing the display, as below, moves the clock alone and leaves the due
    // timer waiting.
    h.Advance(1000);
    EXPECT_EQ(h.Log.Take().size(), 10u) << "one tick per period when the loop keeps up";
    h.Display().Advance(1000);  // the loop did not run for a second
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take().size(), 1u) << "a late timer is handed out once, not ten times";

    SetTimer(w, 1, 100);
    h.Advance(50);
    // The restart comes 50 ms into the period, so the timer is now due at 150 instead of 100. At
    // 110 nothing has fired, which the first arming would have done, and at 150 there is one tick.
    SetTimer(w, 1, 100);  // the same id re-arms from now
    h.Advance(60);
    EXPECT_TRUE(h.Log.Items().empty());
    h.Advance(40);
    EXPECT_EQ(h.Log.Take().size(), 1u);
    EXPECT_TRUE(KillTimer(w, 1));
    // The first call removed the id, so a second finds nothing to stop and says so.
    EXPECT_FALSE(KillTimer(w, 1));
    h.Advance(500);
    EXPECT_TRUE(h.Log.Items().empty());
    EXPECT_EQ(GetTickCount(), GetTickCountUI()) << "the program's clock is the virtual one";
}

// Periods of 2^31 ms and more are held at the longest one: on the wrapping tick clock they
// read as already past, and the timer fired at once and on every pass of the loop.
TEST(MessageModel, TimersOfTheLongestPeriodsWaitTheirTurn)
{
    THarness h;
    HWND w = LoggingWindow(h, "w", {WM_TIMER});
    for (const UINT elapse : {UserTimerMaximum, UserTimerMaximum + 1, UINT(0xFFFFFFFF)}) {
        SetTimer(w, 1, elapse);
        h.Advance(1000);
        EXPECT_TRUE(h.Log.Items().empty()) << elapse;
        // The time left is the longest period less the 1000 ms already gone, for each of the three
        // values. This shows that the larger two were cut down to the first and not wrapped round.
        EXPECT_EQ(NextTimerDue(), UserTimerMaximum - 1000) << elapse;
        KillTimer(w, 1);
    }
}

TEST(MessageModel, TimersDoNotInterruptAHandlerExceptInsideANestedLoop)
{
    THarness h;
    HWND w = 0;
    TCreateWindowParams p;
    p.WndProc = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_TIMER) h.Log.Add("timer");
        if (Msg == WM_USER) {
            h.Log.Add("handler begins");
            // This passes five periods of the 100 ms timer while the handler is still on the
            // stack. Nothing is logged between its two lines, and the loop afterwards hands out
            // one tick for all five.
            h.Display().Advance(500);
            h.Log.Add("handler ends");
        }
        if (Msg == WM_USER + 1) {
            h.Log.Add("nested loop");
            h.Display().Advance(500);
            // Running the loop from inside a handler lets the due timer in, so the window
            // procedure is entered again before this call returns. A handler that does this must
            // expect its state to change here.
            Application->ProcessMessages();
            h.Log.Add("nested loop ends");
        }
        return DefWindowProc(Wnd, Msg, W, L);
    };
    w = CreateWindow(p);
    SetTimer(w, 1, 100);
    SendMessage(w, WM_USER);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"handler begins", "handler ends", "timer"}));
    // No loop runs after this send: the tick was already taken by the one inside the handler.
    SendMessage(w, WM_USER + 1);
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"nested loop", "timer", "nested loop ends"}));
}

TEST(MessageModel, PostMessageFromAnotherThreadIsQueued)
{
    THarness h;
    HWND w = LoggingWindow(h, "w", {WM_USER});
    std::thread t([w] { PostMessage(w, WM_USER); });
    // The thread is joined before the loop runs, so the message is surely in the queue by then and
    // the result does not depend on scheduling. Only the handle, copied into the lambda, crosses
    // over.
    t.join();
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"w WM_USER"}));
}

TEST(MessageModel, DestroyingAWindowDestroysItsChildrenAndOwnedWindows)
{
    THarness h;
    HWND top = LoggingWindow(h, "top", {WM_DESTROY});
    HWND child = LoggingWindow(h, "child", {WM_DESTROY}, Rect(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, top);
    HWND owned = LoggingWindow(h, "owned", {WM_DESTROY}, Rect(0, 0, 10, 10), WS_POPUP, top);
    // The timer belongs to the child, while only the top window is destroyed by name. It can
    // vanish only if the cleanup reaches down to the children.
    SetTimer(child, 1, 10);
    EXPECT_TRUE(DestroyWindow(top));
    // Owned windows go first, while their owner still lives. Then the window hears of its own end
    // before its child does, so a parent's WM_DESTROY handler can still find its children.
    EXPECT_EQ(h.Log.Take(), (std::vector<std::string>{"owned WM_DESTROY", "top WM_DESTROY", "child WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(top) || IsWindow(child) || IsWindow(owned));
    EXPECT_FALSE(DestroyWindow(top));
    // Infinite is the answer when no timer is armed at all.
    EXPECT_EQ(NextTimerDue(), TBackend::Infinite) << "timers of destroyed windows are gone";
}

}  // namespace
}  // namespace gw::test
