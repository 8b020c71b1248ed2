// Dragging controls: the session's nested loop, drag-over states, drops, cancelling.
#include "test_controls.h"

#include <gtest/gtest.h>

#include <utility>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Drives whole drags between two logging controls on a shown form and checks the order of the
// events they log. SetUp wires the handlers of source and target to one log, h.Log, and empties
// it, so a test reads nothing but its own drag. A drag runs a loop of its own inside message
// handling, so tests that inject input by hand queue it all, release included, before
// ProcessMessages. Afterwards the log is taken and, in several tests, the drag control and the
// mouse capture must be gone.
class Dragging : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application);
        source = new TLogControl(form, form, h.Log, "source", Rect(10, 10, 90, 34));
        target = new TLogControl(form, form, h.Log, "target", Rect(10, 100, 190, 200));
        // With nothing watched, window messages stay out of the log; a test that needs one sets
        // Watched again.
        source->Watched.clear();
        target->Watched.clear();
        source->DragMode = dmAutomatic;
        source->OnStartDrag = [&](TObject*, TObject*&) { h.Log.Add("start"); };
        source->OnEndDrag = [&](TObject*, TObject* Target, Integer X, Integer Y) {
            // Whatever is not target reads as "nowhere", be it null or another control that took
            // the drop.
            h.Log.Add(std::string("end ") + (Target == target ? "on target " : "nowhere ") + std::to_string(X) + "," +
                      std::to_string(Y));
        };
        target->OnDragOver = [&](TObject*, TObject* Source, Integer, Integer, TDragState State, bool& Accept) {
            // Indexed by the state's number, so the order must stay that of TDragState's values.
            static const char* names[] = {"enter", "leave", "move"};
            h.Log.Add(std::string("over ") + names[State]);
            // AcceptDrop is read at each call, so a test can change it after SetUp.
            Accept = Source == source && AcceptDrop;
        };
        target->OnDragDrop = [&](TObject*, TObject*, Integer X, Integer Y) {
            h.Log.Add("drop " + std::to_string(X) + "," + std::to_string(Y));
        };
        form->Show();
        h.ProcessMessages();
        h.Log.Clear();
    }

    THarness h;
    TForm* form = nullptr;
    TLogControl *source = nullptr, *target = nullptr;
    bool AcceptDrop = true;
};

TEST_F(Dragging, ADropOnAnAcceptingTarget)
{
    // Both points are relative to their controls: {50, 40} in target, which lies at 10,100, is
    // 60,140 in the form, yet the handlers must get 50,40.
    h.Drag(source, {10, 10}, target, {50, 40});
    Events e = h.Log.Take();
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e.front(), "start");
    EXPECT_EQ(std::count(e.begin(), e.end(), "over enter"), 1);
    EXPECT_EQ(e[e.size() - 2], "drop 50,40") << "target coordinates";
    EXPECT_EQ(e.back(), "end on target 50,40");
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST_F(Dragging, ARefusingTargetGetsNoDrop)
{
    AcceptDrop = false;
    h.Drag(source, {10, 10}, target, {50, 40});
    Events e = h.Log.Take();
    EXPECT_FALSE(std::count(e.begin(), e.end(), "drop 50,40"));
    // A refusing target hears a leave where an accepting one gets the drop, and the end carries no
    // target and 0,0.
    EXPECT_EQ(e[e.size() - 2], "over leave");
    EXPECT_EQ(e.back(), "end nowhere 0,0");
}

TEST_F(Dragging, EscapeCancelsAndAPressWithoutMovingDragsNothing)
{
    TPoint a = source->ClientToScreen({10, 10}), b = target->ClientToScreen({50, 40});
    InjectMouse(TMouseAction::Move, a);
    InjectMouse(TMouseAction::Down, a);
    InjectMouse(TMouseAction::Move, b);
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    // This release comes after Escape has ended the drag, so it must add no drop.
    InjectMouse(TMouseAction::Up, b);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Events{"start", "over enter", "over leave", "end nowhere 0,0"}));

    h.Advance(1000);
    // The mouse travels 3 and 2 pixels, so the drag starts and ends without any drag-over event.
    h.Drag(source, {10, 10}, {13, 12});  // within the threshold of 5 pixels
    EXPECT_EQ(h.Log.Take(), (Events{"start", "end nowhere 0,0"}));
}

TEST_F(Dragging, OtherMessagesAreHandledDuringTheDrag)
{
    TPoint a = source->ClientToScreen({10, 10}), b = target->ClientToScreen({50, 40});
    InjectMouse(TMouseAction::Move, a);
    InjectMouse(TMouseAction::Down, a);
    InjectMouse(TMouseAction::Move, b);
    target->Watched = {WM_USER};
    // Queued between the move and the release, so it must be handled before the drop.
    PostMessage(target->Handle(), WM_USER);
    InjectMouse(TMouseAction::Up, b);
    h.ProcessMessages();
    Events e = h.Log.Take();
    auto user = std::find(e.begin(), e.end(), "target WM_USER");
    auto drop = std::find(e.begin(), e.end(), "drop 50,40");
    ASSERT_NE(user, e.end());
    EXPECT_LT(user, drop) << "the posted message ran inside the drag's loop";
}

TEST_F(Dragging, ATargetFreedByTheLeaveOfTheOneBeforeIsNotDraggedOver)
{
    // next covers a windowless control of the form; target's leave frees next on the way to it.
    auto* beneath = new TGraphicControl(form);
    // Same bounds as next: at 250,150 the mouse is over next, and once that is freed over beneath,
    // at 50,50 within it.
    beneath->SetBounds(200, 100, 100, 100);
    beneath->SetParent(form);
    auto* next = new TLogControl(form, form, h.Log, "next", Rect(200, 100, 300, 200));
    next->Watched.clear();
    auto logged = [&](const std::string& Name) {
        // Name is captured by value because the parameter is gone when the returned handler runs.
        return [&, Name](TObject*, TObject*, Integer, Integer, TDragState State, bool& Accept) {
            static const char* names[] = {"enter", "leave", "move"};
            h.Log.Add(Name + " over " + names[State]);
            Accept = true;
        };
    };
    next->OnDragOver = logged("next");
    beneath->OnDragOver = logged("beneath");
    beneath->OnDragDrop = [&](TObject*, TObject*, Integer X, Integer Y) {
        h.Log.Add("beneath drop " + std::to_string(X) + "," + std::to_string(Y));
    };
    target->OnDragOver = [&](TObject*, TObject*, Integer, Integer, TDragState State, bool& Accept) {
        Accept = true;
        if (State == dsDragLeave && next) {
            h.Log.Add("next freed");
            // next is nulled before the delete, so a second leave cannot free it again.
            delete std::exchange(next, nullptr);
        }
    };
    TPoint a = source->ClientToScreen({10, 10}), b = target->ClientToScreen({50, 40});
    TPoint c = form->ClientToScreen({250, 150});
    InjectMouse(TMouseAction::Move, a);
    InjectMouse(TMouseAction::Down, a);
    InjectMouse(TMouseAction::Move, b);
    InjectMouse(TMouseAction::Move, c);
    InjectMouse(TMouseAction::Up, c);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(),
              (Events{"start", "next freed", "beneath over enter", "beneath drop 50,50", "end nowhere 50,50"}))
        << "the drag goes on over what is under the mouse now";
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST_F(Dragging, ADragWithoutInputToComeFailsInsteadOfHanging)
{
    source->DragMode = dmManual;
    // No input is queued, so the loop could never end; the throw must also undo the drag and the
    // capture.
    EXPECT_THROW(source->BeginDrag(true), EInvalidOperation);
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), HWND(0));
}

}  // namespace
}  // namespace gw::test
