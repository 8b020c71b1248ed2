// Mouse: double-click synthesis, capture, CM_CANCELMODE before a press elsewhere, focus on press,
// enter and leave, hints after a pause, the wheel, disabled windows being transparent, cursors.
#include "test_controls.h"

#include "platform/runtime/resources.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

class MouseInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application);
        // Both controls start at x 10 in the form, a at y 10 and b at y 40. The 30 pixels between
        // their tops are what the capture test reckons with.
        a = new TLogControl(form, form, h.Log, "a", Rect(10, 10, 90, 34));
        b = new TLogControl(form, form, h.Log, "b", Rect(10, 40, 90, 64));
        for (auto* x : {a, b})
            x->Watched = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, CM_CANCELMODE, WM_CAPTURECHANGED};
        form->Show();
        // The focus starts on a, so a press on b always involves a change of focus. The loop then
        // runs and the log is cleared, so each test begins with no messages left over from the
        // setup.
        a->SetFocus();
        h.ProcessMessages();
        h.Log.Clear();
    }
    // These two only inject the event at the control's point on the screen. The caller has to run
    // the loop before looking at the log, and can move the clock between press and release.
    void Press(TControl* C, TPoint P) { InjectMouse(TMouseAction::Down, C->ClientToScreen(P)); }
    void Release(TControl* C, TPoint P) { InjectMouse(TMouseAction::Up, C->ClientToScreen(P)); }

    // As a member the harness exists before SetUp runs, which needs its log for the controls.
    THarness h;
    TForm* form = nullptr;
    TLogControl *a = nullptr, *b = nullptr;
};

TEST_F(MouseInput, ASecondPressSoonAndCloseBecomesADoubleClick)
{
    struct Case {
        const char* Name;
        Cardinal Pause;
        Integer Dx;
        bool Double;
    };
    // The limits are inclusive. 500 ms still counts as a double click and 501 does not. The width
    // of 4 pixels allows 2 to either side, so a second press 2 pixels away counts and one 3 pixels
    // away does not.
    const Case cases[] = {
        {"at once, same place", 0, 0, true}, {"within 500 ms", 500, 0, true}, {"after 501 ms", 501, 0, false},
        {"2 pixels away", 0, 2, true},       {"3 pixels away", 0, 3, false},
    };
    for (const Case& k : cases) {
        // A second's rest is longer than the double-click time, so the first press of a case
        // cannot pair with the last press of the case before.
        h.Advance(1000);
        a->Watched = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
        h.Log.Clear();
        Press(a, {20, 10});
        Release(a, {20, 10});
        h.ProcessMessages();
        // Only the clock moves here. The pause falls between the first release and the second
        // press, with no loop run in it.
        h.Display().Advance(k.Pause);
        Press(a, {20 + k.Dx, 10});
        Release(a, {20 + k.Dx, 10});
        h.ProcessMessages();
        // The double click stands in place of the second WM_LBUTTONDOWN and does not come on top
        // of it. A release follows in either case.
        Events expected = k.Double
            ? Events{"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDBLCLK", "a WM_LBUTTONUP"}
            : Events{"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"};
        EXPECT_EQ(h.Log.Take(), expected) << k.Name;
    }
    int dbl = 0;
    a->OnDblClick = [&](TObject*) { ++dbl; };
    h.Advance(1000);
    h.DoubleClick(a);
    EXPECT_EQ(dbl, 1);
}

// A handler may free its own control (a panel that closes itself): what the press or release had
// left to do for it is dropped, and the form goes on taking the mouse.
TEST_F(MouseInput, AControlItsOwnHandlerFreesTakesNoMoreOfTheMessage)
{
    struct Case {
        const char* What;
        // Hook puts the freeing handler on one event of the control, and Act then brings that
        // event about by mouse or keyboard.
        std::function<void(TLogControl* C, TNotifyEvent Free)> Hook;
        std::function<void(TLogControl* C)> Act;
    };
    const Case cases[] = {
        {"OnClick on the release", [](TLogControl* C, TNotifyEvent F) { C->OnClick = F; },
         [&](TLogControl* C) { h.Click(C); }},
        {"OnDblClick on the second press", [](TLogControl* C, TNotifyEvent F) { C->OnDblClick = F; },
         [&](TLogControl* C) { h.DoubleClick(C); }},
        {"OnContextPopup on the right release",
         [](TLogControl* C, TNotifyEvent F) { C->OnContextPopup = [F](TObject* S, TPoint, bool&) { F(S); }; },
         [&](TLogControl* C) { h.Click(C, mbRight); }},
        {"OnContextPopup on the menu key",
         [](TLogControl* C, TNotifyEvent F) { C->OnContextPopup = [F](TObject* S, TPoint, bool&) { F(S); }; },
         [&](TLogControl* C) {
             // The menu key goes to the focused control, so the control needs the focus before the
             // key is pressed. The wheel cases below set it for the same reason.
             C->SetFocus();
             h.Press(VK_APPS);
         }},
        {"OnMouseWheel",
         [](TLogControl* C, TNotifyEvent F) {
             C->OnMouseWheel = [F](TObject* S, TShiftState, Integer, TPoint, bool&) { F(S); };
         },
         [&](TLogControl* C) {
             C->SetFocus();
             h.Wheel(C, -2);
         }},
        {"OnMouseWheelDown of the first of two notches",
         [](TLogControl* C, TNotifyEvent F) {
             C->OnMouseWheelDown = [F](TObject* S, TShiftState, TPoint, bool&) { F(S); };
         },
         [&](TLogControl* C) {
             C->SetFocus();
             // Two notches mean two steps for OnMouseWheelDown. The first frees the control, so
             // the second must not be delivered; a second call would log another line and delete
             // again.
             h.Wheel(C, -2);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        h.Advance(1000);  // no double click left over from the case before
        auto* c = new TLogControl(form, form, h.Log, "c", Rect(100, 10, 190, 34));
        // With nothing watched, the log holds only the lines of the three handlers below, and its
        // last entry tells which of them ran last.
        c->Watched.clear();
        c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { h.Log.Add("c up"); };
        c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { h.Log.Add("c down"); };
        k.Hook(c, [&](TObject*) {
            // The line is written before the delete, so whatever reaches the control afterwards,
            // such as the "c up" of the release, would stand behind it in the log.
            h.Log.Add("c freed");
            delete c;
        });
        k.Act(c);
        ASSERT_FALSE(h.Log.Items().empty());
        EXPECT_EQ(h.Log.Items().back(), "c freed") << "nothing of the control after its handler";
        // The form owns the control and must have dropped it from its components, or it would free
        // it a second time when it goes.
        EXPECT_EQ(form->FindComponent(u"c"), nullptr);
        h.Log.Clear();
        // A click elsewhere shows that neither the capture nor the record of the last press still
        // points at the freed control.
        h.Click(b);
        EXPECT_TRUE(h.Log.Contains("b WM_LBUTTONUP")) << "the form takes input as before";
    }
}

TEST_F(MouseInput, AWindowWithoutTheDoubleClickStyleGetsASecondPress)
{
    b->ControlStyle &= ~csDoubleClicks;
    // The flag ends up in the class style of the window, so the window has to be made anew before
    // the change shows.
    b->RecreateWnd();
    b->Watched = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
    a->Watched.clear();
    h.DoubleClick(b);
    EXPECT_EQ(h.Log.Take(), (Events{"b WM_LBUTTONDOWN", "b WM_LBUTTONDOWN"}));
    EXPECT_FALSE(GetClassStyle(b->Handle()) & CS_DBLCLKS);
    EXPECT_TRUE(GetClassStyle(a->Handle()) & CS_DBLCLKS);
}

TEST_F(MouseInput, EachMoveAndPressAsksForTheCursorFirst)
{
    a->Watched = {WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    h.MoveTo(a);
    h.Click(a, {3, 3});
    // MoveTo gives the first pair. Click goes to another point and so moves first, which gives the
    // second pair; its press asks for the cursor once more before the button message.
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_SETCURSOR", "a WM_MOUSEMOVE", "a WM_SETCURSOR", "a WM_MOUSEMOVE", "a WM_SETCURSOR",
                      "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}))
        << "the release asks nothing";
}

TEST_F(MouseInput, APressOnAnotherControlCancelsTheActiveControlsModeFirst)
{
    LPARAM sender = 0;
    TWndMethod old = a->WindowProc;
    // The previous procedure is kept and called for each message, so the hook only listens and the
    // control behaves as before.
    a->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == CM_CANCELMODE) sender = M.LParam;
        old(M);
    };
    a->Watched.insert(WM_KILLFOCUS);
    b->Watched.insert(WM_SETFOCUS);
    h.Click(b);
    // The press reaches b first, and the rest happens while b handles it: a is told to give up its
    // mode while it still has the focus, and only then does the focus move. An open editor or list
    // in a can thus close before it loses the focus.
    EXPECT_EQ(h.Log.Take(),
              (Events{"b WM_LBUTTONDOWN", "a CM_CANCELMODE", "a WM_KILLFOCUS", "b WM_SETFOCUS", "b WM_LBUTTONUP",
                      "b WM_CAPTURECHANGED"}));
    // The message carries the pressed control in LParam, so the receiver can tell whether the
    // press was on a part of its own.
    EXPECT_EQ(sender, LPARAM(b));
    h.Click(b);
    EXPECT_FALSE(h.Log.Contains("a CM_CANCELMODE")) << "a press on the active control itself cancels nothing";
}

TEST_F(MouseInput, APressGoesOnOnlyWhenTheFocusLanded)
{
    int downs = 0;
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++downs; };
    // The press gives b the focus, and its OnEnter at once hands it back to a. The press checks
    // where the focus ended up before it goes on, so OnMouseDown is not called.
    b->OnEnter = [&](TObject*) { a->SetFocus(); };  // refuses the focus
    h.Click(b);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(GetFocus(), a->Handle());
}

TEST_F(MouseInput, TheCaptureHolderGetsTheMouseUntilRelease)
{
    int clicks = 0;
    a->OnClick = [&](TObject*) { ++clicks; };
    std::vector<TPoint> moves;
    a->OnMouseMove = [&](TObject*, TShiftState, Integer X, Integer Y) { moves.push_back({X, Y}); };
    h.MouseDown(a, {5, 5});
    EXPECT_TRUE(a->MouseCapture());
    h.MoveTo(b, {5, 5});  // over b, 35 pixels below a's top
    ASSERT_FALSE(moves.empty());
    // The point is 5 pixels below b's top, at 40 + 5 = 45 in the form. Less a's top of 10 this
    // gives 35, which is below a's own height of 24: a captured control must expect points outside
    // itself.
    EXPECT_EQ(moves.back(), (TPoint{5, 35})) << "in a's coordinates";
    h.MouseUp(b, {5, 5});
    // The release goes to a although the cursor is over b, and it ends the capture, hence the last
    // message.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_CAPTURECHANGED"}));
    EXPECT_EQ(clicks, 0) << "released outside: no click";
    h.Click(a);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseInput, TakingTheCaptureTellsTheLoser)
{
    h.MouseDown(a, {5, 5});
    h.Log.Clear();
    b->SetMouseCapture(true);
    // Only the control that loses the capture is told. b watches the same message and logs nothing
    // on gaining it.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_CAPTURECHANGED"}));
    EXPECT_EQ(GetCaptureControl(), b);
}

TEST_F(MouseInput, EnterAndLeaveFollowTheWindowUnderTheCursor)
{
    for (auto* x : {a, b}) x->Watched = {CM_MOUSEENTER, CM_MOUSELEAVE};
    h.MoveTo(a);
    // A second move within the same control brings no second CM_MOUSEENTER, as the list below
    // shows.
    h.MoveTo(a, {1, 1});
    h.MoveTo(b);
    EXPECT_EQ(h.Log.Take(), (Events{"a CM_MOUSEENTER", "a CM_MOUSELEAVE", "b CM_MOUSEENTER"}));
}

TEST_F(MouseInput, AHintShowsAfterThePauseAndHidesAgain)
{
    // The part before the bar is the text of the hint window; the part after it does not appear
    // there.
    a->Hint = u"Short|Long text";
    a->SetShowHint(true);
    a->Watched = {CM_HINTSHOW};
    h.MoveTo(a);
    h.Advance(499);
    EXPECT_FALSE(h.Log.Contains("a CM_HINTSHOW"));
    // The pause is 500 ms: nothing at 499, and the request for the hint goes out with the next
    // millisecond.
    h.Advance(1);
    EXPECT_EQ(h.Log.Take(), (Events{"a CM_HINTSHOW"}));
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_TRUE(Application->HintWindow()->IsShowing());
    EXPECT_EQ(Application->HintWindow()->Caption(), u"Short");
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "the hint takes no activation";
    // Left alone, the hint goes by itself after 2500 ms.
    h.Advance(2500);
    EXPECT_FALSE(Application->HintWindow()->IsShowing());

    // The mouse has to leave a and come back, since a hint that ran out does not return while the
    // mouse stays in its area.
    h.MoveTo(b);
    h.MoveTo(a);
    h.Advance(600);
    EXPECT_TRUE(Application->HintWindow()->IsShowing());
    h.MoveTo(b);
    EXPECT_FALSE(Application->HintWindow()->IsShowing()) << "leaving the control ends the hint";
}

// A hint pops up below the cursor, over whatever lies there: a user who moves on and clicks where
// it shows means the control under it, and the hint goes. Moving over it is moving over that
// control too.
TEST_F(MouseInput, AHintLetsTheMouseThroughToTheControlUnderIt)
{
    a->Hint = u"A hint wide enough";
    a->SetShowHint(true);
    b->Watched.insert(WM_MOUSEMOVE);
    h.MoveTo(a, {20, 12});
    h.Advance(600);
    ASSERT_TRUE(Application->HintWindow() && Application->HintWindow()->IsShowing());
    const TRect hint = GetWindowRect(Application->HintWindow()->Handle());
    // Four pixels in from the corner is surely inside the hint. The next line makes sure that b
    // lies at the same point, as the rest of the test would otherwise prove nothing.
    const TPoint over = {hint.Left + 4, hint.Top + 4};
    ASSERT_TRUE(PtInRect(GetWindowRect(b->Handle()), over)) << "the hint lies over b";
    // The lookup passes over the hint window, and the injected mouse events below then find b in
    // the same way.
    EXPECT_EQ(WindowFromPoint(over), b->Handle());

    h.Log.Clear();
    InjectMouse(TMouseAction::Move, over);
    h.ProcessMessages();
    EXPECT_TRUE(h.Log.Contains("b WM_MOUSEMOVE"));
    EXPECT_FALSE(Application->HintWindow()->IsShowing()) << "the mouse left a for b";
    InjectMouse(TMouseAction::Down, over);
    InjectMouse(TMouseAction::Up, over);
    h.ProcessMessages();
    EXPECT_TRUE(h.Log.Contains("b WM_LBUTTONDOWN"));
    EXPECT_TRUE(h.Log.Contains("b WM_LBUTTONUP"));
}

TEST_F(MouseInput, AHintWaitsForRestAndComesBackForANewPlace)
{
    a->Hint = u"Short";
    a->SetShowHint(true);
    a->Watched = {CM_HINTSHOW};
    TWndMethod old = a->WindowProc;
    a->WindowProc = [old](TMessage& M) {
        old(M);
        if (M.Msg == CM_HINTSHOW) {  // one hint per 40 pixels, like cells
            THintInfo* info = TCMHintShow(M).Info;
            // Integer division rounds down to the start of a 40-pixel cell: x 30 gives 0 and the
            // area 0 to 40, x 50 gives 40 and the area 40 to 80. The rectangle is set after the
            // old procedure has run, so this value stands.
            Integer left = info->CursorPos.X / 40 * 40;
            info->CursorRect = Rect(left, 0, left + 40, 24);
        }
    };
    auto showing = [&] { return Application->HintWindow() && Application->HintWindow()->IsShowing(); };
    h.MoveTo(a, {5, 5});
    h.Advance(300);
    // The one-pixel move starts the pause again. 600 ms have passed in all after the next step but
    // only 300 since this move; 200 more complete the 500.
    h.MoveTo(a, {6, 5});
    h.Advance(300);
    EXPECT_FALSE(showing()) << "the pause counts from the last move";
    h.Advance(200);
    EXPECT_TRUE(showing());
    h.MoveTo(a, {30, 5});
    EXPECT_TRUE(showing()) << "still inside the area the hint was given for";
    h.MoveTo(a, {50, 5});
    EXPECT_FALSE(showing()) << "outside it the hint goes";
    h.Advance(500);
    EXPECT_TRUE(showing()) << "and comes back for the new place";
    Application->CancelHint();  // as a grid does when the cell under the mouse changes
    h.MoveTo(a, {52, 5});
    h.Advance(500);
    EXPECT_TRUE(showing());
    // The three requests are the ones at x 6, at x 50 after leaving the first cell, and at x 52
    // after CancelHint. The move to x 30 stayed in its cell and asked for nothing.
    EXPECT_EQ(h.Log.Count("a CM_HINTSHOW"), 3u);
    h.Advance(2500);
    EXPECT_FALSE(showing());
    // x 53 lies in the cell 40 to 80 of the hint that just ran out, so no new one is due.
    // CancelHint above differs in this: it forgets the area, and the next move in the same cell
    // could bring the hint back.
    h.MoveTo(a, {53, 5});
    h.Advance(1000);
    EXPECT_FALSE(showing()) << "a hint that timed out stays away while the mouse stays in its area";
}

TEST_F(MouseInput, AHintTextMayComeFromTheHandlerAloneAndStaysOnTheScreen)
{
    // The form's right edge is at 1910 and its bottom at 1090 on a screen of 1920 by 1080, so a
    // long hint below the cursor fits in neither direction.
    form->SetBounds(1850, 1030, 60, 60);  // in the bottom right corner
    a->SetBounds(0, 0, 50, 50);
    b->Hide();
    a->SetShowHint(true);  // no Hint text of its own
    TWndMethod old = a->WindowProc;
    a->WindowProc = [old](TMessage& M) {
        if (M.Msg == CM_HINTSHOW) {
            // The control has no text, so the window can appear only if the text is looked at
            // after the handler has run. Returning here keeps the old procedure out of it.
            TCMHintShow(M).Info->HintStr = u"A cell text far too long for the corner";
            return;
        }
        old(M);
    };
    h.MoveTo(a, {5, 40});
    h.Advance(500);
    ASSERT_NE(Application->HintWindow(), nullptr);
    ASSERT_TRUE(Application->HintWindow()->IsShowing());
    TRect r = GetWindowRect(Application->HintWindow()->Handle());
    TPoint cursor = GetCursorPos();
    EXPECT_LE(r.Right, 1920) << "moved left from the screen's right edge";
    EXPECT_LE(r.Bottom, cursor.Y) << "above the cursor rather than below the screen or over the mouse";
    EXPECT_GT(r.Width(), 0);
    h.MoveTo(a, {6, 40});
    EXPECT_TRUE(Application->HintWindow()->IsShowing());
}

// A hint window of its own that keeps the data its hint carried.
class TDataHintWindow : public THintWindow {
public:
    using THintWindow::THintWindow;
    String ClassName() const override { return u"TDataHintWindow"; }
    void ActivateHintData(const TRect& R, const String& Hint, void* Data) override
    {
        // Only the pointer is kept. What it points at belongs to whoever filled in the hint and
        // has to live as long as the hint uses it.
        Given = Data;
        THintWindow::ActivateHintData(R, Hint, Data);
    }
    void* Given = nullptr;
};

TEST_F(MouseInput, AHintCanAskForAWindowClassOfItsOwnWithData)
{
    int cellData = 7;
    // The switch lets the same handler ask for its own window class on the first hint and leave
    // the choice open on the later ones.
    bool own = true;
    a->Hint = u"plain";
    a->SetShowHint(true);
    TWndMethod old = a->WindowProc;
    a->WindowProc = [&, old](TMessage& M) {
        old(M);
        if (M.Msg == CM_HINTSHOW && own) {
            THintInfo* info = TCMHintShow(M).Info;
            info->HintWindowClass = &MakeHintWindow<TDataHintWindow>;
            info->HintData = &cellData;
        }
    };
    auto showAgain = [&](Integer X) {
        // Dropping the current hint and moving to a new x makes the next pause end in a fresh
        // request. Each call passes another x so that the mouse really moves.
        Application->CancelHint();
        h.MoveTo(a, {X, 3});
        h.Advance(500);
    };
    showAgain(2);
    auto* own1 = dynamic_cast<TDataHintWindow*>(Application->HintWindow());
    ASSERT_NE(own1, nullptr);
    EXPECT_EQ(own1->Given, &cellData);
    EXPECT_TRUE(own1->IsShowing());
    // From here the handler names no class. The window must then fall back to the plain one, so a
    // class asked for in one hint does not stick to the next.
    own = false;
    showAgain(3);
    EXPECT_EQ(dynamic_cast<TDataHintWindow*>(Application->HintWindow()), nullptr) << "the next hint is a plain one";
    EXPECT_TRUE(Application->HintWindow()->IsShowing());
    // The application's class is the default for hints whose handler names none. The switch is
    // still off here, so the window can only come from this line.
    Application->HintWindowClass = &MakeHintWindow<TDataHintWindow>;
    showAgain(4);
    EXPECT_NE(dynamic_cast<TDataHintWindow*>(Application->HintWindow()), nullptr) << "the application's class";
}

TEST_F(MouseInput, AHintShowHandlerCanChangeOrRefuseTheHint)
{
    a->Hint = u"plain";
    a->SetShowHint(true);
    TWndMethod old = a->WindowProc;
    bool refuse = false;
    a->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == CM_HINTSHOW) {
            TCMHintShow(M).Info->HintStr = u"cell text";
            // A result other than 0 refuses the hint, even though a text was given.
            M.Result = refuse ? 1 : 0;
            return;
        }
        old(M);
    };
    h.MoveTo(a);
    h.Advance(500);
    EXPECT_EQ(Application->HintWindow()->Caption(), u"cell text");
    // Leaving a and entering it again brings a new request, now with the refusal switched on.
    h.MoveTo(b);
    refuse = true;
    h.MoveTo(a);
    h.Advance(500);
    EXPECT_FALSE(Application->HintWindow()->IsShowing());
}

TEST_F(MouseInput, TheWheelGoesToTheFocusAndUpTheParentsToTheForm)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    inner->SetFocus();
    h.Log.Clear();
    // This handler logs the turn and leaves Handled alone, so the wheel climbs to the parents. The
    // panel has no handler, and the form ends the climb by setting the flag.
    inner->OnMouseWheel = [&](TObject*, TShiftState, Integer D, TPoint, bool&) {
        h.Log.Add("inner " + std::to_string(D));
    };
    form->OnMouseWheel = [&](TObject*, TShiftState, Integer D, TPoint, bool& Handled) {
        h.Log.Add("form " + std::to_string(D));
        Handled = true;
    };
    h.Wheel(b, -2);  // over another control: the focus still gets it
    // Two notches of 120 give -240, and the form gets the full turn, not a remainder.
    EXPECT_EQ(h.Log.Take(), (Events{"inner -240", "form -240"}));
    EXPECT_EQ(gw::Mouse->WheelScrollLines(), 3);
}

TEST_F(MouseInput, AnUnhandledWheelIsOfferedToEachControlOnce)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    inner->SetFocus();
    for (auto* x : {a, b, panel, inner}) x->Watched.clear();
    auto log = [&](TControl* c, const std::string& name) {
        // The name is copied into the handler because the parameter refers to a temporary string
        // that is gone once this call returns.
        c->OnMouseWheel = [&, name](TObject*, TShiftState, Integer, TPoint, bool&) { h.Log.Add(name); };
    };
    log(inner, "inner");
    log(panel, "panel");
    log(form, "form");
    h.Log.Clear();
    h.Wheel(inner, 1);
    // No handler sets the flag, so the wheel takes the whole way from the focused control to the
    // form. A control reached both as a parent and by some other route would appear twice.
    EXPECT_EQ(h.Log.Take(), (Events{"inner", "panel", "form"}));
}

TEST_F(MouseInput, AWheelNobodyTookComesInWholeNotchesDownAndUp)
{
    for (auto* x : {a, b}) x->Watched.clear();
    auto step = [&](const std::string& Name) {
        // Name is captured by value for the handler, which runs long after this call has ended and
        // its parameter with it.
        return [&, Name](TObject*, TShiftState, TPoint, bool& Handled) {
            h.Log.Add(Name);
            Handled = true;
        };
    };
    a->OnMouseWheelDown = step("down");
    a->OnMouseWheelUp = step("up");
    h.Wheel(a, -2);
    EXPECT_EQ(h.Log.Take(), (Events{"down", "down"})) << "towards the user is down";
    TPoint p = a->ClientToScreen({5, 5});
    // A notch is 120, so 60 is half of one. The control adds up what comes in: 60 gives no step,
    // and 60 + 60 = 120 gives exactly one step up.
    InjectMouse(TMouseAction::Wheel, p, mbLeft, 60);
    h.ProcessMessages();
    EXPECT_TRUE(h.Log.Items().empty()) << "half a notch waits";
    InjectMouse(TMouseAction::Wheel, p, mbLeft, 60);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Events{"up"}));
    // OnMouseWheel is asked before the turn is split into notches. Once it sets the flag, the step
    // handlers are not called.
    a->OnMouseWheel = [](TObject*, TShiftState, Integer, TPoint, bool& Handled) { Handled = true; };
    h.Wheel(a, 1);
    EXPECT_TRUE(h.Log.Items().empty()) << "OnMouseWheel took it first";
}

TEST_F(MouseInput, DisabledChildWindowsAreTransparent)
{
    b->SetEnabled(false);
    int formDowns = 0;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++formDowns; };
    h.Click(b);
    // The click aimed at b lands on the form behind it, since a disabled child is passed over when
    // the window under the mouse is looked for.
    EXPECT_EQ(formDowns, 1);
    EXPECT_FALSE(h.Log.Contains("b WM_LBUTTONDOWN"));
}

TEST_F(MouseInput, ControlCursorsAndTheScreenCursor)
{
    b->SetCursor(crHandPoint);
    h.MoveTo(b);
    EXPECT_EQ(h.Display().CursorShape(), crHandPoint);
    h.MoveTo(a);
    EXPECT_EQ(h.Display().CursorShape(), crArrow);
    // The new shape shows at once, without waiting for the next move of the mouse.
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(h.Display().CursorShape(), crHourGlass);
    h.MoveTo(b);
    EXPECT_EQ(h.Display().CursorShape(), crHourGlass) << "the screen cursor overrides the controls'";
    // Going back to crDefault lifts the override, and the shape is taken again from b, which the
    // mouse reached in the meantime.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(h.Display().CursorShape(), crHandPoint);
}

TEST_F(MouseInput, TheRightButtonAsksForAContextMenuUpThePanels)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    auto* label = new TGraphicControl(form);
    label->SetBounds(10, 50, 50, 20);
    label->SetParent(panel);
    std::vector<TPoint> asked;
    panel->OnContextPopup = [&](TObject*, TPoint P, bool& Handled) {
        asked.push_back(P);
        Handled = true;
    };
    // The label logs the request but does not set the flag, so the panel is asked after it. This
    // is why the count below goes up to two.
    label->OnContextPopup = [&](TObject*, TPoint P, bool&) { h.Log.Add("label " + std::to_string(P.X)); };
    h.Click(inner, {5, 5}, mbRight);
    ASSERT_EQ(asked.size(), 1u) << "the inner control leaves it to its parent";
    // The point is turned into the coordinates of the control being asked: (5, 5) in inner, which
    // sits at (10, 10) in the panel, becomes (15, 15).
    EXPECT_EQ(asked[0], (TPoint{15, 15}));
    h.Click(label, {7, 7}, mbRight);
    EXPECT_TRUE(h.Log.Contains("label 7"));
    EXPECT_EQ(asked.size(), 2u);
    // The key's request starts at the focused control and climbs as the mouse's does, from inner
    // to the panel.
    inner->SetFocus();
    h.Press(VK_APPS);
    EXPECT_EQ(asked.size(), 3u) << "the menu key asks too";
}

TEST_F(MouseInput, AContextMenuRequestTouchesNoControlItsHandlerFreed)
{
    // A windowless label on a panel: the label's release asks the panel, which asks the label.
    struct Case {
        // Three flags say who frees what, and the last field says whether the panel's handler is
        // expected to run.
        const char* What;
        bool LabelFreesItself;
        bool PanelFreesLabel;
        bool PanelFreesItself;
        bool PanelAsked;
    };
    const Case cases[] = {
        {"the label frees itself, the panel is asked next", true, false, false, true},
        {"the panel frees the label it was asked for", false, true, false, true},
        {"the panel frees itself with the label", false, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
        panel->Watched.clear();
        auto* label = new TGraphicControl(form);
        label->SetBounds(10, 50, 50, 20);
        label->SetParent(panel);
        // This is the line that gives a mistake away: if it came last, the release would still
        // have been handed to the label after the label was freed.
        label->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { h.Log.Add("label up"); };
        label->OnContextPopup = [&](TObject*, TPoint, bool&) {
            if (!k.LabelFreesItself) return;
            h.Log.Add("label freed");
            delete label;
        };
        panel->OnContextPopup = [&](TObject*, TPoint, bool&) {
            h.Log.Add("panel asked");
            if (k.PanelFreesLabel) {
                h.Log.Add("label freed");
                // The panel is running on behalf of the label here, so the label's own release is
                // still on the stack when the label goes.
                delete label;
            }
            if (k.PanelFreesItself) {
                h.Log.Add("panel freed");
                // Deleting the panel takes the label inside it along, so both the control being
                // asked and the one that began the request are gone when this handler returns.
                delete panel;
            }
        };
        h.Log.Clear();
        h.Click(label, {7, 7}, mbRight);
        EXPECT_EQ(h.Log.Contains("panel asked"), k.PanelAsked);
        ASSERT_FALSE(h.Log.Items().empty());
        EXPECT_NE(h.Log.Items().back(), "label up") << "nothing of the label after it went";
        EXPECT_EQ(form->FindComponent(u"panel") != nullptr, !k.PanelFreesItself);
        // A panel that survived is removed here, so that the next case starts with one panel at
        // this place. In these cases the label is already freed.
        if (!k.PanelFreesItself) delete panel;
        h.Log.Clear();
        h.Click(b);
        EXPECT_TRUE(h.Log.Contains("b WM_LBUTTONUP")) << "the form takes input as before";
    }
}

TEST_F(MouseInput, AHintShowHandlerThatFreesItsControlShowsNoHint)
{
    auto* c = new TLogControl(form, form, h.Log, "c", Rect(100, 10, 190, 34));
    c->Watched.clear();
    c->Hint = u"going";
    c->SetShowHint(true);
    c->WindowProc = [&](TMessage& M) {
        if (M.Msg == CM_HINTSHOW) {
            h.Log.Add("c freed");
            delete c;
            // The return is needed: the line after this block reads c, which no longer exists.
            return;
        }
        c->WndProc(M);
    };
    h.MoveTo(c);
    h.Advance(500);
    EXPECT_TRUE(h.Log.Contains("c freed"));
    // Either answer will do, since no hint window need have been made by the time the control is
    // gone.
    EXPECT_TRUE(!Application->HintWindow() || !Application->HintWindow()->IsShowing());
    a->Hint = u"still here";
    a->SetShowHint(true);
    h.MoveTo(a);
    h.Advance(500);
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_TRUE(Application->HintWindow()->IsShowing()) << "the next control's hint shows as ever";
    EXPECT_EQ(Application->HintWindow()->Caption(), u"still here");
}

TEST_F(MouseInput, CursorsFromResources)
{
    static const unsigned char bytes[] = {0, 0, 2, 0};
    RegisterResource("grabhand", "CURSOR", bytes, sizeof bytes);
    // Resource names are matched without regard to case: registered in small letters, found in two
    // other spellings. The second lookup gives the same handle back and not a new one.
    Integer handle = LoadCursorFromResource(u"GrabHand");
    ASSERT_NE(handle, 0);
    EXPECT_EQ(LoadCursorFromResource(u"GRABHAND"), handle);
    EXPECT_EQ(CursorResource(handle)->Data.size(), sizeof bytes);
    // An unknown name answers 0, so 0 is no valid handle and callers can test for it.
    EXPECT_EQ(LoadCursorFromResource(u"nosuchcursor"), 0);
    // The program picks a number of its own for the cursor and ties it to the handle through the
    // screen. Controls use the number, while the display ends up with the handle.
    const TCursor crGrab = 5;
    Screen->SetCursors(crGrab, handle);
    b->SetCursor(crGrab);
    h.MoveTo(b);
    EXPECT_EQ(h.Display().CursorShape(), handle);
}

TEST(Metrics, ThePlatformsFixedMetricsAndOneScreen)
{
    THarness h;
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    // This width and the time below are the limits that the double-click cases rely on: 2 pixels
    // to either side and 500 ms. The screen size further down is likewise what the hint in the
    // corner is measured against.
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    EXPECT_EQ(Screen->Width(), 1920);
    EXPECT_EQ(Screen->Height(), 1080);
    EXPECT_EQ(Screen->MonitorCount(), 1);
    EXPECT_TRUE(Screen->Monitors(0).Primary);
    EXPECT_EQ(Screen->Monitors(0).BoundsRect, Rect(0, 0, 1920, 1080));
}

}  // namespace
}  // namespace gw::test
