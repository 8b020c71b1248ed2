// Focus rules: kill/set order, enter/exit along the parents, nested changes, disabled and hidden
// focus, pop-ups that take the focus without enter/exit.
#include "test_controls.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Moves the focus among logging controls and compares the messages they log with the exact order
// expected. SetUp leaves three siblings, a, b and c, on a shown form, with the focus on a and the
// log empty; Take also empties the log, so successive checks see only what happened in between.
// Window messages (WM_) follow the window focus, while CM_EXIT and CM_ENTER follow the form's
// active control, and most tests turn on where the two differ. Hook lets a test look into a
// message or act inside it, and TDropDown adds a second form that competes for activation.
class Focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeForm(Application);
        a = new TLogControl(form, form, h.Log, "a", Rect(10, 10, 90, 34));
        b = new TLogControl(form, form, h.Log, "b", Rect(10, 40, 90, 64));
        c = new TLogControl(form, form, h.Log, "c", Rect(10, 70, 90, 94));
        form->Show();
        a->SetFocus();
        // Messages still queued from showing and focusing are handled before the log is emptied,
        // or they would turn up in the first check of a test.
        h.ProcessMessages();
        h.Log.Clear();
    }
    // Subclasses a control at object level: After runs once its own handling is done.
    static void Hook(TControl* Control, std::function<void(TMessage&)> After)
    {
        // The previous procedure is kept by value in the new one, so hooks can be stacked and the
        // control still handles and logs its messages.
        TWndMethod old = Control->WindowProc;
        Control->WindowProc = [old, After](TMessage& M) {
            old(M);
            After(M);
        };
    }

    THarness h;
    TForm* form = nullptr;
    TLogControl *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(Focus, KillThenSetThenExitAndEnter)
{
    HWND focusDuringKill = 0;
    WPARAM killWParam = 0, setWParam = 0;
    Hook(a, [&](TMessage& M) {
        // The focus has already moved when the old window hears of it, so GetFocus gives b here.
        // WM_KILLFOCUS carries the window gaining the focus, WM_SETFOCUS the one losing it.
        if (M.Msg == WM_KILLFOCUS) focusDuringKill = GetFocus(), killWParam = M.WParam;
    });
    Hook(b, [&](TMessage& M) {
        if (M.Msg == WM_SETFOCUS) setWParam = M.WParam;
    });
    b->SetFocus();
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KILLFOCUS", "b WM_SETFOCUS", "a CM_EXIT", "b CM_ENTER"}));
    EXPECT_EQ(focusDuringKill, b->Handle()) << "GetFocus inside WM_KILLFOCUS names the new window";
    EXPECT_EQ(killWParam, b->Handle());
    EXPECT_EQ(setWParam, a->Handle());
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_EQ(Screen->ActiveControl(), b);
}

TEST_F(Focus, NestedSetFocusInKillFocusWins)
{
    // Only the first loss of focus is redirected; without the flag each later one would send the
    // focus to c again.
    bool once = true;
    Hook(a, [&](TMessage& M) {
        if (M.Msg == WM_KILLFOCUS && once) {
            once = false;
            c->SetFocus();
        }
    });
    b->SetFocus();
    // The active control goes straight from a to c, so a exits once and b gets neither a window
    // message nor an enter.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KILLFOCUS", "c WM_SETFOCUS", "a CM_EXIT", "c CM_ENTER"}))
        << "b, overtaken inside a's WM_KILLFOCUS, hears nothing";
    EXPECT_EQ(GetFocus(), c->Handle());
    EXPECT_EQ(form->ActiveControl(), c);
}

TEST_F(Focus, ExitHandlerThatMovesFocusStopsTheWalk)
{
    // The exit runs after the window focus has reached b, so the walk has to look again after the
    // handler before it enters b.
    a->OnExit = [&](TObject*) { a->SetFocus(); };  // a refusing validation takes the focus back
    b->SetFocus();
    Events e = h.Log.Take();
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_FALSE(std::count(e.begin(), e.end(), "b CM_ENTER")) << "b is not entered after the focus went back";
}

TEST_F(Focus, MovingBetweenAControlAndItsChildEditorEntersOnlyTheEditor)
{
    // The editor is a child of the grid. Exit and enter run only over the part of the parent chain
    // that differs, so between these two the grid is neither left nor entered, while a move to or
    // from a passes through both.
    auto* grid = new TLogControl(form, form, h.Log, "grid", Rect(100, 10, 300, 200));
    auto* editor = new TLogControl(form, grid, h.Log, "editor", Rect(10, 10, 80, 30));
    grid->SetFocus();
    h.Log.Clear();
    editor->SetFocus();
    EXPECT_EQ(h.Log.Take(), (Events{"grid WM_KILLFOCUS", "editor WM_SETFOCUS", "editor CM_ENTER"}));
    grid->SetFocus();
    EXPECT_EQ(h.Log.Take(), (Events{"editor WM_KILLFOCUS", "grid WM_SETFOCUS", "editor CM_EXIT"}));
    editor->SetFocus();
    h.Log.Clear();
    a->SetFocus();
    EXPECT_EQ(h.Log.Take(),
              (Events{"editor WM_KILLFOCUS", "a WM_SETFOCUS", "editor CM_EXIT", "grid CM_EXIT", "a CM_ENTER"}))
        << "exit innermost first";
    editor->SetFocus();
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_KILLFOCUS", "editor WM_SETFOCUS", "a CM_EXIT", "grid CM_ENTER", "editor CM_ENTER"}))
        << "enter outermost first";
}

TEST_F(Focus, TheFocusChangeNoticeFollowsTheEnterAndReachesNestedControls)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    LPARAM told = 0;
    // Hooked on the innermost control, to show that the notice keeps its LParam on the way down
    // through panel.
    Hook(inner, [&](TMessage& M) {
        if (M.Msg == CM_FOCUSCHANGED) told = M.LParam;
    });
    // Watching only these messages keeps WM_KILLFOCUS and WM_SETFOCUS out of the comparisons
    // below.
    for (auto* x : {a, b, c, panel, inner}) x->Watched = {CM_ENTER, CM_EXIT, CM_FOCUSCHANGED};
    b->SetFocus();
    EXPECT_EQ(h.Log.Take(),
              (Events{"a CM_EXIT", "b CM_ENTER", "a CM_FOCUSCHANGED", "b CM_FOCUSCHANGED", "c CM_FOCUSCHANGED",
                      "panel CM_FOCUSCHANGED", "inner CM_FOCUSCHANGED"}));
    EXPECT_EQ(told, LPARAM(b)) << "the notice names the control that has the focus now";
    // The answer must be set before the dialog opens, as MessageDlg does not return until it is
    // answered.
    h.AnswerMessage(u"Go on", mrOk);
    MessageDlg(u"Go on", mtInformation, mbOK);
    EXPECT_EQ(h.Log.Take(),
              (Events{"a CM_FOCUSCHANGED", "b CM_FOCUSCHANGED", "c CM_FOCUSCHANGED", "panel CM_FOCUSCHANGED",
                      "inner CM_FOCUSCHANGED"}))
        << "the focus back from another form: no exit or enter, but the notice";
}

TEST_F(Focus, NoChangeForHiddenDisabledOrDestroyedWindows)
{
    // The handle is kept because it is used again after b is deleted, to show that a destroyed
    // window's handle is refused too.
    HWND bh = b->Handle();
    b->Hide();
    EXPECT_EQ(SetFocus(bh), HWND(0));
    b->Show();
    b->SetEnabled(false);
    EXPECT_EQ(SetFocus(bh), HWND(0));
    // The control's method throws where the window function just returns 0 and leaves the focus
    // alone.
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
    delete b;
    EXPECT_EQ(SetFocus(bh), HWND(0));
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_EQ(h.Log.Take(), Events{"b WM_CANCELMODE"}) << "disabling cancels modes, and nothing else";
}

// A disabled control gives up the focus to its form at once, with its exit, and is no longer the
// form's active control: enabled again, a click focuses it anew (it was dropped while the form
// still named it).
TEST_F(Focus, DisablingTheFocusedControlGivesTheFocusToItsForm)
{
    // Starts at a value other than 0, so a message that named no window would not pass for one
    // that never came.
    WPARAM killWParam = 99;
    Hook(a, [&](TMessage& M) {
        if (M.Msg == WM_KILLFOCUS) killWParam = M.WParam;
    });
    a->SetEnabled(false);
    // The exit runs before the cancel message. The form is no logging control, so its own
    // WM_SETFOCUS does not show.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KILLFOCUS", "a CM_EXIT", "a WM_CANCELMODE"}));
    EXPECT_EQ(killWParam, WPARAM(form->Handle()));
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_EQ(form->ActiveControl(), nullptr);

    a->SetEnabled(true);
    h.Log.Clear();
    h.Click(a, {5, 5});
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_EQ(form->ActiveControl(), a);
    b->SetFocus();
    EXPECT_EQ(h.Log.Take().back(), "b CM_ENTER");
}

TEST_F(Focus, HidingTheFocusedWindowMovesTheFocusToItsParentAtOnce)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    inner->SetFocus();
    h.Log.Clear();
    inner->Hide();
    EXPECT_EQ(GetFocus(), panel->Handle());
    // The panel gets the window focus but no CM_ENTER: it was already entered as the parent of
    // inner.
    EXPECT_EQ(h.Log.Take(), (Events{"inner WM_KILLFOCUS", "panel WM_SETFOCUS", "inner CM_EXIT"}));

    inner->Show();
    inner->SetFocus();
    h.Log.Clear();
    // Hiding the panel hides inner with it, so the focus skips the panel and goes to the form, and
    // both are exited, innermost first.
    panel->Hide();  // an ancestor
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_EQ(h.Log.Take(), (Events{"inner WM_KILLFOCUS", "inner CM_EXIT", "panel CM_EXIT"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(Focus, TheFocusLeavesADestroyedControlWithoutMessagesToIt)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    inner->SetFocus();
    h.Log.Clear();
    delete inner;
    EXPECT_EQ(GetFocus(), panel->Handle());
    // inner is being destroyed and hears neither a kill nor an exit. The panel counts as entered
    // already, which is why it gets its CM_EXIT when b takes the focus below.
    EXPECT_EQ(h.Log.Take(), (Events{"panel WM_SETFOCUS"}));
    EXPECT_EQ(form->FocusedControl(), panel);
    b->SetFocus();
    EXPECT_EQ(h.Log.Take(), (Events{"panel WM_KILLFOCUS", "b WM_SETFOCUS", "panel CM_EXIT", "b CM_ENTER"}));
}

// An editor may free itself as the focus reaches it (its OnEnter), or a panel it lies on may go
// with it: the focus walk stops there, nothing of them is touched again, and the form goes on.
TEST_F(Focus, AControlFreedAsTheFocusEntersItStopsTheWalk)
{
    struct Case {
        const char* What;
        bool FreePanel;  // the editor's OnEnter frees its panel, and the editor with it
        std::function<void(TLogControl* Editor)> Focus;
    };
    const Case cases[] = {
        {"a click on it", false, [&](TLogControl* E) { h.Click(E); }},
        {"a click, its panel freed", true, [&](TLogControl* E) { h.Click(E); }},
        {"SetFocus", false, [](TLogControl* E) { E->SetFocus(); }},
        {"SetFocus, its panel freed", true, [](TLogControl* E) { E->SetFocus(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // Each round starts from a, which outlives every case.
        a->SetFocus();
        auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
        // In two cases the panel survives the editor; without this the Tab below could stop on it
        // instead of on a, b or c.
        panel->SetTabStop(false);
        auto* editor = new TLogControl(form, panel, h.Log, "editor", Rect(10, 10, 80, 30));
        editor->Watched.clear();
        panel->Watched.clear();
        editor->OnEnter = [&, panel](TObject*) {
            // Logged before the delete, because the editor holds this handler and nothing captured
            // should be read once it is gone.
            h.Log.Add("editor freed");
            if (k.FreePanel)
                delete panel;
            else
                delete editor;
        };
        h.Log.Clear();
        k.Focus(editor);
        const Events events = h.Log.Take();
        ASSERT_FALSE(events.empty());
        // a, b and c still log their messages, so an entry after this one would mean that the
        // focus had gone on to one of them.
        EXPECT_EQ(events.back(), "editor freed");
        EXPECT_EQ(form->FindComponent(u"editor"), nullptr);
        EXPECT_TRUE(GetFocus() == form->Handle() || IsChild(form->Handle(), GetFocus()))
            << "the focus rests in the form";
        h.Press(VK_TAB);
        EXPECT_TRUE(GetFocus() == a->Handle() || GetFocus() == b->Handle() || GetFocus() == c->Handle())
            << "Tab moves on among the controls left";
        // The panel left over goes before the next round makes another of the same name.
        if (!k.FreePanel) delete panel;
    }
}

// A drop-down: an owned, frameless pop-up form that takes the focus and closes itself when it
// loses activation.
class TDropDown : public TForm {
public:
    TDropDown(TComponent* AOwner, TEventLog& Log) : TForm(AOwner), m_log(Log) { SetBorderStyle(bsNone); }
    void Dispatch(TMessage& M) override
    {
        if (M.Msg == WM_ACTIVATE && M.WParam == WA_INACTIVE) {
            // On deactivation LParam holds the window being activated, which tells a return to the
            // form from a dialog opening.
            TWinControl* towards = FindControl(HWND(M.LParam));
            m_log.Add(std::string("dropdown deactivated towards ") +
                      (towards == Application->MainForm() || towards == Owner() ? "form" : "other"));
            // Hides before the base class handles the message; with BlockClose set it stays open
            // while another window is active.
            if (!BlockClose) Hide();
        }
        TForm::Dispatch(M);
    }
    bool BlockClose = false;

protected:
    void CreateParams(TCreateParams& P) override
    {
        // The base class fills in P first, so the pop-up style is added to what it chose.
        TForm::CreateParams(P);
        P.Style |= WS_POPUP;
    }

private:
    TEventLog& m_log;
};

// A drop-down of the form, shown, with the focus on the list in it.
TDropDown* ShowDropDown(TForm* Form, TEventLog& Log, TLogControl*& List)
{
    // Form owns the drop-down, so deleting the form frees it as well. Its parent window and bounds
    // are set before it is shown.
    auto* drop = new TDropDown(Form, Log);
    drop->SetParentWindow(Form->Handle());
    drop->SetBoundsRect(Rect(150, 300, 350, 400));
    List = new TLogControl(drop, drop, Log, "list", Rect(0, 0, 200, 100));
    drop->Show();
    // Must follow Show, since a hidden window cannot take the focus.
    List->SetFocus();
    return drop;
}

TEST_F(Focus, APopUpTakesTheFocusWithoutExitAndGivesItBackWithoutEnter)
{
    TLogControl* list = nullptr;
    TDropDown* drop = ShowDropDown(form, h.Log, list);
    // The list is entered in its own form, while a is not exited: each form keeps its own active
    // control.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KILLFOCUS", "list WM_SETFOCUS", "list CM_ENTER"}));
    EXPECT_EQ(form->ActiveControl(), a);

    h.Click(a);  // outside the pop-up
    // a gets WM_SETFOCUS but no CM_ENTER, as it never stopped being the form's active control.
    EXPECT_EQ(h.Log.Take(),
              (Events{"a CM_MOUSEENTER", "dropdown deactivated towards form", "list WM_KILLFOCUS", "a WM_SETFOCUS",
                      "a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_CAPTURECHANGED"}))
        << "the pop-up hears of the press before the window pressed on";
    EXPECT_FALSE(drop->Showing());
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

TEST_F(Focus, APopUpCanStayOpenWhileADialogOfItsOwnIsShown)
{
    TLogControl* list = nullptr;
    TDropDown* drop = ShowDropDown(form, h.Log, list);
    h.Log.Clear();
    h.AnswerMessage(u"Delete the entry", mrYes);
    // Without this the drop-down would hide when the dialog is activated, and the focus could not
    // return to the list.
    drop->BlockClose = true;
    EXPECT_EQ(MessageDlg(u"Delete the entry?", mtConfirmation, mbYesNo), mrYes);
    drop->BlockClose = false;
    EXPECT_EQ(h.Log.Take(), (Events{"list WM_KILLFOCUS", "dropdown deactivated towards other", "list WM_SETFOCUS"}))
        << "told of the dialog's activation, and given the focus back without enter";
    EXPECT_TRUE(drop->Showing());
    EXPECT_EQ(GetActiveWindow(), drop->Handle());
    EXPECT_EQ(GetFocus(), list->Handle());
    EXPECT_EQ(form->ActiveControl(), a) << "the form underneath kept its own active control";
}

TEST_F(Focus, FreeingAFormWhosePopUpIsActiveLeavesNothingOnTheScreen)
{
    TLogControl* list = nullptr;
    ShowDropDown(form, h.Log, list);
    delete form;  // the pop-up goes first and hands the activation back to the form going away
    form = nullptr;
    EXPECT_EQ(Screen->FormCount(), 0);
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    EXPECT_EQ(GetActiveWindow(), HWND(0));
}

TEST_F(Focus, ANonActivatingPopUpNeverTakesActivationOrFocus)
{
    TCreateWindowParams p;
    // Visible from the start, so the refusals below come from WS_EX_NOACTIVATE and not from a
    // hidden window.
    p.Style = WS_POPUP | WS_VISIBLE;
    p.ExStyle = WS_EX_NOACTIVATE;
    p.Bounds = Rect(600, 100, 700, 200);
    HWND hint = CreateWindow(p);
    EXPECT_EQ(SetActiveWindow(hint), HWND(0));
    EXPECT_EQ(SetFocus(hint), HWND(0));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), a->Handle());
    // 650,150 lies inside the pop-up's bounds, 600 to 700 by 100 to 200.
    InjectMouse(TMouseAction::Down, {650, 150});
    InjectMouse(TMouseAction::Up, {650, 150});
    h.ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "a press on it does not activate it";
    // a has not even heard a WM_KILLFOCUS, so the focus did not leave and come back.
    EXPECT_TRUE(h.Log.Take().empty());
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// A windowed child freed while still parented must leave its parent's tab order, or the next
// Tab walks a freed control.
TEST_F(Focus, FreedWindowedChildLeavesTheTabOrder)
{
    delete b;
    b = nullptr;
    std::vector<TWinControl*> order;
    form->GetTabOrderList(order);
    EXPECT_EQ(order, (std::vector<TWinControl*>{a, c}));
    // The focus is on a, so with b gone from the order the next stop is c.
    h.Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), c);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// Rebuilding the focused control's window (a style change does it) is no leaving: the focus
// comes back to the new window without CM_EXIT or CM_ENTER.
TEST_F(Focus, RecreatingTheFocusedWindowIsNoExitAndEnter)
{
    const HWND old = a->Handle();
    a->RecreateWnd();
    // Handles what the rebuild may have posted, so a late exit or enter would be counted too.
    h.ProcessMessages();
    const Events e = h.Log.Take();
    EXPECT_EQ(std::count(e.begin(), e.end(), "a CM_EXIT"), 0);
    EXPECT_EQ(std::count(e.begin(), e.end(), "a CM_ENTER"), 0);
    // A changed handle proves that the window really was rebuilt.
    EXPECT_NE(a->Handle(), old);
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_EQ(form->ActiveControl(), a);
}

}  // namespace
}  // namespace gw::test
