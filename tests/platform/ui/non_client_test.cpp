// The parts of a window that are not its client area: the hit test every free press and move
// asks, places that take no press, sizing by the bottom-right corner with the window's limits,
// a form's size constraints, the display's monitors and the frame's activation message.
#include "test_controls.h"

#include "platform/ui/application.h"
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

std::string RectText(const TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
        std::to_string(R.Bottom);
}

// A frameless form that says which part of it a point is (Zone, from client points) and logs
// what the mouse does to it.
class TZonedForm : public TForm {
public:
    // With bsNone the client area fills the whole window, so client points double as offsets from
    // the window's top-left corner and CornerZone can compare them with Width and Height.
    TZonedForm(TComponent* AOwner, TEventLog& Log) : TForm(AOwner), m_log(Log) { SetBorderStyle(bsNone); }
    String ClassName() const override { return u"TZonedForm"; }

    std::function<LRESULT(TPoint)> Zone;
    // What the form does to a size the user is dragging it to.
    std::function<void(TRect&)> Adjust;

    // Both hooks sit in front of TForm's handling: a Zone answer replaces it, while an Adjust
    // change is made first and then passed on to it.
    void Dispatch(TMessage& M) override
    {
        switch (M.Msg) {
        case WM_NCHITTEST:
            if (!Zone) break;
            // The message carries a screen point. For a form at 100,100 the screen point 295,245
            // reaches Zone as 195,145.
            M.Result = Zone(ScreenToClient(TWMNCHitTest(M).Pos));
            return;
        case WM_SIZING:
            // Logged before Adjust runs, so the log shows the rectangle the form was offered, not
            // the one it answers with.
            m_log.Add("sizing " + RectText(*TWMSizing(M).DragRect));
            // The rectangle is edited in place through the message's pointer; that is how the
            // form's answer gets back to the sizing code.
            if (Adjust) Adjust(*TWMSizing(M).DragRect);
            break;
        case WM_LBUTTONDOWN: m_log.Add("press"); break;
        case WM_NCLBUTTONDOWN: m_log.Add("corner press " + std::to_string(TWMNCMouse(M).HitTest)); break;
        default: break;
        }
        TForm::Dispatch(M);
    }

private:
    TEventLog& m_log;
};

// The bottom-right 10 x 10 pixels are the sizing corner, the rest is client area.
LRESULT CornerZone(const TControl& Form, TPoint P)
{
    // On the 200 x 150 form of SetUp the corner starts at 190,140 inclusive. The size is read at
    // each call, so the corner follows the form as it grows or shrinks.
    return P.X >= Form.Width() - 10 && P.Y >= Form.Height() - 10 ? HTBOTTOMRIGHT : HTCLIENT;
}

class NonClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TZonedForm(Application, h.Log);
        form->SetBoundsRect(Rect(100, 100, 300, 250));
        form->Zone = [this](TPoint P) { return CornerZone(*form, P); };
        form->Show();
        // Showing the form may send messages of its own; they are run and their log entries
        // dropped here, so that a test starts with an empty log.
        h.ProcessMessages();
        h.Log.Clear();
    }

    THarness h;
    TZonedForm* form = nullptr;
};

TEST_F(NonClient, FreeMouseInputAsksTheHitTestWhoseDefaultIsTheClientArea)
{
    auto* a = new TLogControl(form, form, h.Log, "a", Rect(10, 10, 90, 34));
    a->Watched = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    TWndMethod old = a->WindowProc;
    // The old procedure is captured by value because the control outlives the test body: a
    // reference to the local variable would dangle when a later message arrives.
    a->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == WM_NCHITTEST) h.Log.Add("a hit test at " + std::to_string(TWMNCHitTest(M).Pos.X));
        old(M);
    };
    // Client 5,5 of a control at 10,10 in a form at 100,100 is screen 115,115, which is the 115 in
    // the log.
    h.Click(a, {5, 5});
    EXPECT_EQ(h.Log.Take(), (Events{"a hit test at 115", "a hit test at 115", "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}))
        << "the move and the press ask; the release goes to the window holding the mouse without asking";
    EXPECT_EQ(DefWindowProc(a->Handle(), WM_NCHITTEST, 0, MakeLParam(115, 115)), HTCLIENT);
}

TEST_F(NonClient, WhatTheHitTestAnswersDecidesWhatAPressDoes)
{
    struct Case {
        const char* Name;
        LRESULT Hit;
        Events Logged;
        TCursor Shape;
        bool Activates;
    };
    const Case cases[] = {
        {"client area", HTCLIENT, {"press"}, crArrow, true},
        {"nowhere", HTNOWHERE, {}, crArrow, false},
        {"sizing corner", HTBOTTOMRIGHT, {"corner press 17"}, crSizeNWSE, true},
    };
    // Placed clear of the form, which ends at x 300, so it can hold the activation without
    // covering the point pressed.
    TForm* other = MakeForm(Application, Rect(600, 100, 800, 300));
    for (const Case& k : cases) {
        // Takes the activation back before each case; otherwise the form, once activated by an
        // earlier case, would look activated by a press that did nothing.
        other->Show();
        ASSERT_EQ(GetActiveWindow(), other->Handle());
        form->Zone = [&](TPoint) { return k.Hit; };
        // The hourglass is a shape no case expects, so a matching shape afterwards proves that the
        // move set it.
        h.Display().SetCursorShape(crHourGlass);
        h.MoveTo(form, {50, 50});
        EXPECT_EQ(h.Display().CursorShape(), k.Shape) << k.Name;
        h.Log.Clear();
        // Press and release share one point, so the corner case logs its press but no sizing step.
        InjectMouse(TMouseAction::Down, form->ClientToScreen({50, 50}));
        InjectMouse(TMouseAction::Up, form->ClientToScreen({50, 50}));
        h.ProcessMessages();
        EXPECT_EQ(h.Log.Take(), k.Logged) << k.Name;
        EXPECT_EQ(GetActiveWindow() == form->Handle(), k.Activates) << k.Name;
        EXPECT_EQ(GetCapture(), HWND(0)) << k.Name;
    }
}

TEST_F(NonClient, APressOnTheCornerSizesTheWindowUntilTheRelease)
{
    // The press at 195,145 lies in the corner. The drag covers 60 x 40 in four moves, so each adds
    // 15 x 10: right goes 300, 315, 330, 345, 360.
    h.Drag(form, {195, 145}, {255, 185});
    EXPECT_EQ(h.Log.Take(),
              (Events{"corner press 17", "sizing 100,100,315,260", "sizing 100,100,330,270", "sizing 100,100,345,280",
                      "sizing 100,100,360,290"}))
        << "one WM_SIZING per move, the left and top edges staying";
    EXPECT_EQ(form->BoundsRect(), Rect(100, 100, 360, 290));
    EXPECT_EQ(GetCapture(), HWND(0));
    h.MoveTo(form, {100, 100});
    EXPECT_TRUE(h.Log.Take().empty()) << "after the release a move sizes nothing";

    // Rounds the width down to a multiple of 50. The drag below takes 56 from a width of 260,
    // leaving 204, which becomes 200, so the right edge lands on 300.
    form->Adjust = [](TRect& R) { R.Right = R.Left + (R.Width() / 50) * 50; };
    h.Drag(form, {255, 185}, {199, 185});
    EXPECT_EQ(form->BoundsRect(), Rect(100, 100, 300, 290)) << "the window's answer to WM_SIZING is the size taken";

    form->Adjust = nullptr;
    form->Constraints()->SetMinWidth(80);
    form->Constraints()->SetMinHeight(50);
    h.Log.Clear();
    // The pointer moves 495 left and 485 up, which would turn the 200 x 190 form inside out; the
    // limits stop it at 80 x 50, so right is 180 and bottom 150.
    h.Drag(form, {195, 185}, {-300, -300});
    EXPECT_EQ(h.Log.Items().back(), "sizing 100,100,180,150") << "WM_SIZING already sees the form's limits";
    EXPECT_EQ(form->BoundsRect(), Rect(100, 100, 180, 150));
    form->Constraints()->SetMaxWidth(120);
    // The form is now 80 x 50, so its corner starts at 70,40 and the press at 75,45 still hits it.
    h.Drag(form, {75, 45}, {400, 45});
    EXPECT_EQ(form->Width(), 120);
}

TEST_F(NonClient, AControlCanHandTheSizingToItsFormAsTheFootersGripDoes)
{
    // The grip covers the form's own corner zone, so the press lands on the child and the form
    // hears of it through the handler below.
    auto* grip = new TLogControl(form, form, h.Log, "grip", Rect(180, 130, 200, 150));
    grip->Watched.clear();
    grip->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        // The grip lets go of the mouse first, so that the form can capture it when the sizing
        // starts.
        ReleaseCapture();
        // The point sent is 0, yet the form grows by the 30 x 20 dragged, so the sizing does not
        // measure from the message's point.
        SendMessage(form->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, 0);
    };
    h.Drag(grip, {10, 10}, {40, 30});
    EXPECT_EQ(form->BoundsRect(), Rect(100, 100, 330, 270));
    // A quarter of the 30 pixels is 7.5, and the fractions are cut off: the right edge goes 307,
    // 315, 322, 330.
    EXPECT_EQ(h.Log.Take(),
              (Events{"corner press 17", "sizing 100,100,307,255", "sizing 100,100,315,260", "sizing 100,100,322,265",
                      "sizing 100,100,330,270"}))
        << "one WM_SIZING per move";

    // Whoever takes the mouse away ends the sizing.
    InjectMouse(TMouseAction::Move, grip->ClientToScreen({10, 10}));
    InjectMouse(TMouseAction::Down, grip->ClientToScreen({10, 10}));
    h.ProcessMessages();
    // The capture has passed from the grip to the form, and ProcessMessages has returned with the
    // sizing still under way: it is a state kept between messages, not a loop that blocks.
    ASSERT_EQ(GetCapture(), form->Handle());
    ReleaseCapture();
    // This move would have added 40 x 40 had the sizing still been on.
    InjectMouse(TMouseAction::Move, grip->ClientToScreen({50, 50}));
    InjectMouse(TMouseAction::Up, grip->ClientToScreen({50, 50}));
    h.ProcessMessages();
    EXPECT_EQ(form->BoundsRect(), Rect(100, 100, 330, 270));
}

TEST_F(NonClient, AFormKeepsItsConstraintsWhateverSizeItIsGiven)
{
    TSizeConstraints* c = form->Constraints();
    c->SetMinWidth(80);
    c->SetMinHeight(50);
    // The width 30 is raised to 80 and the height 40 to 50, so the right edge is 10 + 80 = 90 and
    // the bottom 20 + 50 = 70.
    form->SetBounds(10, 20, 30, 40);
    EXPECT_EQ(form->BoundsRect(), Rect(10, 20, 90, 70)) << "raised to the minimum, the place as asked";
    EXPECT_EQ(GetWindowRect(form->Handle()), Rect(10, 20, 90, 70));
    c->SetMaxHeight(60);
    // Only the height has a maximum so far: 500 is cut to 60, giving bottom 20 + 60 = 80, while
    // the width stays 500 and right is 510.
    form->SetBounds(10, 20, 500, 500);
    EXPECT_EQ(form->BoundsRect(), Rect(10, 20, 510, 80)) << "no largest width: any";
    c->SetMaxWidth(100);
    EXPECT_EQ(form->Width(), 100) << "a new limit applies at once";
    c->SetMinWidth(0);
    c->SetMaxWidth(0);
    form->SetWidth(5);
    EXPECT_EQ(form->Width(), 5) << "0 is no limit";
    TFont font;
    // A source of an unrelated class is refused with an exception rather than ignored.
    EXPECT_THROW(c->Assign(&font), EConvertError);
    TSizeConstraints copy;
    copy.Assign(c);
    EXPECT_EQ(copy.MaxHeight(), 60);
}

TEST_F(NonClient, TheFrameActivationMessageChangesNothing)
{
    // SetUp showed the form, so it is the active window here; sending 0 asks for an inactive frame
    // and must not take the activation away.
    const HWND active = GetActiveWindow();
    EXPECT_EQ(SendMessage(form->Handle(), WM_NCACTIVATE, 1, 0), 1);
    EXPECT_EQ(SendMessage(form->Handle(), WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_TRUE(form->Active());
}

TEST(Monitors, TheScriptedMonitorsAndTheOneNearestAPoint)
{
    THarness h;
    // The second monitor lies left of the primary, so its x values are negative, and its top is at
    // 56, which leaves a strip above it that belongs to no monitor.
    h.Display().SetMonitors({{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), true},
                             {Rect(-1280, 56, 0, 1080), Rect(-1280, 56, 0, 1000), false}});
    EXPECT_EQ(Screen->MonitorCount(), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    EXPECT_EQ(Screen->Width(), 1920) << "the screen is the primary monitor";
    EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1920, 1040));
    const TMonitor left = Screen->Monitors(1);
    EXPECT_EQ(left.MonitorNum, 1);
    EXPECT_EQ(left.BoundsRect, Rect(-1280, 56, 0, 1080));
    EXPECT_EQ(left.WorkareaRect, Rect(-1280, 56, 0, 1000));
    EXPECT_FALSE(left.Primary);
    EXPECT_TRUE(Screen->Monitors(0).Primary);
    EXPECT_THROW(Screen->Monitors(2), EListError);
    EXPECT_THROW(Screen->Monitors(-1), EListError);

    struct Case {
        TPoint P;
        Integer Monitor;
    };
    // Right and bottom edges are exclusive: 0,500 is on the primary, -1,500 on the left one.
    // Points on neither go to the nearer: -1,40 is 1 pixel from the primary and 16 from the left
    // one, while -100,20 is 100 and 36 away.
    const Case cases[] = {
        {{100, 100}, 0}, {{-1, 500}, 1},    {{0, 500}, 0},     {{-1, 40}, 0},
        {{-100, 20}, 1}, {{-2000, 500}, 1}, {{5000, 5000}, 0}, {{1919, 1079}, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(Screen->MonitorFromPoint(k.P).MonitorNum, k.Monitor) << k.P.X << "," << k.P.Y;
    // An empty list is refused, so there is at least one monitor to be found.
    EXPECT_THROW(h.Display().SetMonitors({}), EInvalidOperation);
}

}  // namespace
}  // namespace gw::test
