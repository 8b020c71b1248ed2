// Keys: translation order, key data, dialog keys (Tab order, Default and Cancel buttons, controls
// that claim keys), KeyPreview, dialog characters, child-key notices, sent versus posted keys.
#include "test_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Fixture for the key tests: one form with three logging controls, stacked from top to bottom, and
// a Default and a Cancel button. The form owns and parents them all, so the Tab order starts out
// as a, b, c, ok, cancel, and the fixture itself deletes nothing. Tests drive keys through the
// harness h and compare the whole log with an exact list, so one extra or missing message fails
// them.
class Keyboard : public ::testing::Test {
protected:
    // Leaves a focused and the log empty. The queue is drained before the log is cleared;
    // otherwise messages left from showing the form could appear in a test's first comparison.
    void SetUp() override
    {
        form = MakeForm(Application);
        a = new TLogControl(form, form, h.Log, "a", Rect(10, 10, 90, 34));
        b = new TLogControl(form, form, h.Log, "b", Rect(10, 40, 90, 64));
        c = new TLogControl(form, form, h.Log, "c", Rect(10, 70, 90, 94));
        ok = new TTestButton(form, form, h.Log, "ok", Rect(10, 200, 85, 225));
        cancel = new TTestButton(form, form, h.Log, "cancel", Rect(100, 200, 175, 225));
        ok->Default = true;
        cancel->Cancel = true;
        form->Show();
        a->SetFocus();
        // Replaces the set of logged messages, so focus and mouse traffic stays out of the
        // expected lists. WM_SYSKEYDOWN is not in the set either, which is why Alt keys show only
        // their character.
        for (auto* x : {a, b, c}) {
            x->Watched = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSCHAR, CM_DIALOGCHAR};
            // Asks for plain characters directly. With 0 here, each character would first be
            // offered around the form as CM_DIALOGCHAR and add a line per control to the log.
            x->DlgCode = DLGC_WANTCHARS;
        }
        h.ProcessMessages();
        h.Log.Clear();
    }

    THarness h;
    TForm* form = nullptr;
    TLogControl *a = nullptr, *b = nullptr, *c = nullptr;
    TTestButton *ok = nullptr, *cancel = nullptr;
};

TEST_F(Keyboard, KeyDownThenCharacterThenKeyUp)
{
    // The virtual key of a letter is its upper-case code, 65 for A, while the character follows
    // the shift state and so comes out as a small a.
    h.Press('A');
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 65", "a WM_CHAR a", "a WM_KEYUP 65"}));
    // Shift wraps the key: 16 goes down first and comes up last, so the character is made while
    // Shift is held.
    h.Press('A', ssShift);
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_KEYDOWN 16", "a WM_KEYDOWN 65", "a WM_CHAR A", "a WM_KEYUP 65", "a WM_KEYUP 16"}));
    // x and 1 have keys of their own, 88 and 49. The ä arrives under key code 231, and its
    // character is logged as the single byte E4.
    h.Type(u"x1ä");
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_KEYDOWN 88", "a WM_CHAR x", "a WM_KEYUP 88", "a WM_KEYDOWN 49", "a WM_CHAR 1",
                      "a WM_KEYUP 49", "a WM_KEYDOWN 231", "a WM_CHAR \xE4", "a WM_KEYUP 231"}));
}

TEST_F(Keyboard, TheKeyStateIsUpdatedBeforeAnyHandlerRuns)
{
    std::vector<bool> shiftDown;
    // Records true only if both sources agree: the key-state table, where a negative value means
    // down, and the shift state handed to the handler.
    a->OnKeyDown = [&](TObject*, Word&, TShiftState s) {
        shiftDown.push_back(GetKeyState(VK_SHIFT) < 0 && (s & ssShift));
    };
    h.Press('Q', ssShift);
    // Two entries, because the handler runs once for Shift itself and once for Q. The first shows
    // that a key already counts as down in its own key-down.
    EXPECT_EQ(shiftDown, (std::vector<bool>{true, true}));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// A modifier the display finds held without having seen it go down (pressed while another
// program had the keyboard) changes the key state in queue order and sends no key message: the
// click after it is a Ctrl+click, the click before it is not, and letting it go is a key-up.
TEST_F(Keyboard, AKeyFoundHeldChangesTheStateWithoutAMessage)
{
    std::vector<std::string> clicks;
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, Integer, Integer) {
        clicks.push_back((Shift & ssCtrl) ? "ctrl" : "plain");
    };
    const TPoint at = b->ClientToScreen({5, 5});
    InjectMouse(TMouseAction::Down, at);
    InjectMouse(TMouseAction::Up, at);
    // Queued between the two clicks, so only the second one may see Ctrl.
    InjectKeyState(VK_CONTROL, true);
    InjectMouse(TMouseAction::Down, at);
    InjectMouse(TMouseAction::Up, at);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "the state changed before its turn in the queue";
    h.ProcessMessages();
    EXPECT_EQ(clicks, (std::vector<std::string>{"plain", "ctrl"}));
    // Reporting the generic Ctrl key as held also marks the left Ctrl key as down.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
    for (const std::string& e : h.Log.Take()) EXPECT_EQ(e.find("WM_KEY"), std::string::npos) << e;
    InjectKey(VK_CONTROL, false);
    h.ProcessMessages();
    // The log names b and not a because the clicks on b moved the focus there.
    EXPECT_EQ(h.Log.Take(), (Events{"b WM_KEYUP 17"}));
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

// The key-state table holds the 256 virtual keys. A code beyond them still reaches the focused
// control, but is never down and writes nowhere: 0x100 landed on the cursor position stored
// after the table, 0x141 was read back as 'A'.
TEST_F(Keyboard, KeysBeyondTheStateTableChangeNoState)
{
    // A known cursor position, so that a write past the end of the table would show up as a moved
    // cursor.
    SetCursorPos({0, 0});
    // The first code past the table, one whose low byte is 'A' (0x41), one whose low byte is 0xFF,
    // and the largest Word.
    for (const Word key : {Word(0x100), Word(0x141), Word(0x1FF), Word(0xFFFF)}) {
        InjectKey(key, true);
        h.ProcessMessages();
        EXPECT_EQ(GetKeyState(key), 0) << key;
        // Looks at the entry the code would hit if it were cut to 8 bits: 0x141 must not press
        // 0x41.
        EXPECT_EQ(GetKeyState(key & 0xFF), 0) << key;
        EXPECT_EQ(KeyboardStateToShiftState(), TShiftState(0)) << key;
        EXPECT_EQ(GetCursorPos(), (TPoint{0, 0})) << key;
        InjectKey(key, false);
        h.ProcessMessages();
    }
    const Events log = h.Log.Take();
    EXPECT_EQ(log.front(), "a WM_KEYDOWN 256");
    EXPECT_EQ(log.back(), "a WM_KEYUP 65535");
    // A negative index is out of range too and reads as a key that is up.
    EXPECT_EQ(GetKeyState(-1), 0);
}

TEST_F(Keyboard, ClearingTheKeyInKeyDownKeepsTheCharacter)
{
    // Setting Key to 0 ends the handling of the key-down only. The character travels as a WM_CHAR
    // message of its own and still reaches OnKeyPress.
    a->OnKeyDown = [](TObject*, Word& Key, TShiftState) { Key = 0; };
    Char got = 0;
    a->OnKeyPress = [&](TObject*, Char& Key) { got = Key; };
    h.Press('K');
    EXPECT_EQ(got, u'k');
}

TEST_F(Keyboard, KeyPreviewGivesTheFormTheKeyFirst)
{
    // The message itself still goes to the focused control, as "a WM_KEYDOWN" at the head of the
    // log shows. The control then offers the key to the form before it runs its own OnKeyDown.
    form->KeyPreview = true;
    form->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        h.Log.Add("form keydown");
        if (Key == VK_F3) Key = 0;
    };
    a->OnKeyDown = [&](TObject*, Word&, TShiftState) { h.Log.Add("a keydown"); };
    h.KeyDown(VK_F2);
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 113", "form keydown", "a keydown"}));
    h.KeyDown(VK_F3);
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 114", "form keydown"})) << "a key the form clears stops there";
    form->OnKeyPress = [&](TObject*, Char& Key) {
        h.Log.Add("form keypress");
        if (Key == u'q') Key = 0;
    };
    form->OnKeyUp = [&](TObject*, Word&, TShiftState) { h.Log.Add("form keyup"); };
    a->OnKeyPress = [&](TObject*, Char& Key) { h.Log.Add(std::string("a keypress ") + char(Key)); };
    // With no messages watched, the log holds only what the handlers add, which keeps the order of
    // form and control easy to read.
    a->Watched.clear();
    h.Type(u"pq");
    // For q the form clears the character, so "a keypress q" is absent, yet the key-up still
    // reaches the form: clearing one stage does not cancel the later ones.
    EXPECT_EQ(h.Log.Take(),
              (Events{"form keydown", "a keydown", "form keypress", "a keypress p", "form keyup", "form keydown",
                      "a keydown", "form keypress", "form keyup"}));
}

// A key handler may free the focused control itself (an editor that closes on a key): the key's
// default handling for it is dropped, and the form goes on taking keys.
TEST_F(Keyboard, AControlAKeyHandlerFreesTakesNoMoreOfTheKey)
{
    struct Case {
        const char* What;
        // Installs a handler on C, or on the form, that calls Free. The handlers copy Free, since
        // they run after Hook has returned.
        std::function<void(TLogControl* C, TNotifyEvent Free)> Hook;
    };
    const Case cases[] = {
        {"its OnKeyDown",
         [](TLogControl* C, TNotifyEvent F) { C->OnKeyDown = [F](TObject* S, Word&, TShiftState) { F(S); }; }},
        {"its OnKeyPress", [](TLogControl* C, TNotifyEvent F) { C->OnKeyPress = [F](TObject* S, Char&) { F(S); }; }},
        {"its OnKeyUp",
         [](TLogControl* C, TNotifyEvent F) { C->OnKeyUp = [F](TObject* S, Word&, TShiftState) { F(S); }; }},
        {"the form's OnKeyDown by KeyPreview",
         [this](TLogControl*, TNotifyEvent F) {
             form->KeyPreview = true;
             form->OnKeyDown = [F](TObject* S, Word&, TShiftState) { F(S); };
         }},
    };
    // Each round makes a fresh control d, lets one handler free it in the middle of a key press,
    // then checks that b can take a whole key.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        auto* d = new TLogControl(form, form, h.Log, "d", Rect(100, 10, 190, 34));
        d->Watched.clear();
        d->DlgCode = DLGC_WANTCHARS;
        d->SetFocus();
        // Captures d by reference and sets it to null before the delete, so a second call does
        // nothing and the log holds "d freed" once. The sender is ignored, because in the
        // KeyPreview case it is the form and not d.
        k.Hook(d, [&](TObject*) {
            if (!d) return;
            h.Log.Add("d freed");
            delete std::exchange(d, nullptr);
        });
        h.Press('K');
        EXPECT_EQ(h.Log.Take(), (Events{"d freed"}));
        EXPECT_EQ(form->FindComponent(u"d"), nullptr);
        // Only the last case sets these two, but they are reset in each round so that the press of
        // X below goes to b alone.
        form->KeyPreview = false;
        form->OnKeyDown = nullptr;
        b->SetFocus();
        h.Press('X');
        EXPECT_EQ(h.Log.Take(), (Events{"b WM_KEYDOWN 88", "b WM_CHAR x", "b WM_KEYUP 88"}))
            << "the form takes keys as before";
    }
}

TEST_F(Keyboard, AControlItsParentFreesOnAChildKeyTakesNoMoreOfTheKey)
{
    // The parent hears every key of its children first (CM_CHILDKEY) and may free the child
    // without taking the key; the child must not go on to ask itself about the key.
    for (Word key : {Word(VK_TAB), Word(VK_RETURN), Word(VK_ESCAPE), Word(VK_LEFT), Word('K')}) {
        SCOPED_TRACE(key);
        auto* d = new TLogControl(form, form, h.Log, "d", Rect(100, 10, 190, 34));
        d->Watched.clear();
        d->SetFocus();
        TWndMethod old = form->WindowProc;
        form->WindowProc = [&, old](TMessage& M) {
            // LParam carries the child control as a pointer. Testing d first keeps the match from
            // running again once d is gone.
            if (M.Msg == CM_CHILDKEY && d && LPARAM(d) == M.LParam) {
                h.Log.Add("d freed");
                delete std::exchange(d, nullptr);
                return;  // the key is not taken
            }
            old(M);
        };
        h.Press(key);
        // Put back before anything else happens, because the replacement refers to d, which is
        // local to this round.
        form->WindowProc = old;
        EXPECT_EQ(h.Log.Count("d freed"), 1u);
        EXPECT_EQ(form->FindComponent(u"d"), nullptr);
        b->SetFocus();
        // Drops what the rest of the first press left behind, such as a key-up sent to whichever
        // control had the focus by then.
        h.Log.Clear();
        h.Press('X');
        EXPECT_EQ(h.Log.Take(), (Events{"b WM_KEYDOWN 88", "b WM_CHAR x", "b WM_KEYUP 88"}))
            << "the form takes keys as before";
    }
}

TEST_F(Keyboard, KeyDataCarriesTheScanCode)
{
    std::vector<LPARAM> data;
    a->OnKeyPress = [&](TObject*, Char&) {};
    TWndMethod old = a->WindowProc;
    // Wraps the window procedure because OnKeyPress passes only the character, while the key data
    // is in the LParam of WM_CHAR.
    a->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == WM_CHAR) data.push_back(M.LParam);
        old(M);
    };
    h.Press(VK_DECIMAL);
    h.Press(VK_OEM_PERIOD);
    ASSERT_EQ(data.size(), 2u);
    // Bits 16 to 23 of the key data hold the scan code, so bit 22 is its 0x40 bit. Scan code 0x53
    // is binary 0101 0011 and has that bit set, which tells the keypad's decimal key from the full
    // stop although both type a separator.
    EXPECT_TRUE(data[0] & (LPARAM(1) << 22)) << "numeric keypad decimal key";
    EXPECT_FALSE(data[1] & (LPARAM(1) << 22)) << "main keyboard full stop";
    EXPECT_EQ((data[0] >> 16) & 0xFF, 0x53);
}

TEST_F(Keyboard, TabFollowsTheTabOrderAndIsSwallowed)
{
    struct Case {
        TShiftState Shift;
        TWinControl* Expected;
    };
    // The key-down is used up by the move from a to b, so the key-up already goes to the new
    // focus.
    h.Press(VK_TAB);
    EXPECT_EQ(GetFocus(), b->Handle());
    EXPECT_EQ(h.Log.Take(), (Events{"b WM_KEYUP 9"})) << "no key-down and no character for a dialog key";
    h.Press(VK_TAB, ssShift);
    EXPECT_EQ(GetFocus(), a->Handle());
    // The order is now c, a, b, ok, cancel, and the focus is on a.
    c->SetTabOrder(0);
    h.Press(VK_TAB, ssShift);
    EXPECT_EQ(GetFocus(), c->Handle()) << "c is now first, before a";
    // cancel is last in the order, so one more Tab has to start again at c.
    cancel->SetFocus();
    h.Press(VK_TAB);
    EXPECT_EQ(GetFocus(), c->Handle()) << "the walk wraps around";
    b->SetTabStop(false);
    a->SetFocus();
    h.Press(VK_TAB);
    EXPECT_EQ(GetFocus(), ok->Handle()) << "b is no tab stop";
}

TEST_F(Keyboard, EnterAndEscapeGoToTheDefaultAndCancelButtons)
{
    // The button is clicked without taking the focus: the key-up that follows still goes to a.
    h.Press(VK_RETURN);
    EXPECT_EQ(h.Log.Take(), (Events{"ok click", "a WM_KEYUP 13"}));
    h.Press(VK_ESCAPE);
    EXPECT_EQ(h.Log.Take(), (Events{"cancel click", "a WM_KEYUP 27"}));
    h.Press(VK_ESCAPE, ssShift);
    EXPECT_FALSE(h.Log.Contains("cancel click")) << "not with a shift key held";
}

TEST_F(Keyboard, AControlThatClaimsAKeyGetsIt)
{
    // Claims this one key although DlgCode does not ask for it. Enter is then handled as an
    // ordinary key, with its character, and ok is not clicked.
    a->SpecialKeys = {VK_RETURN};
    h.Press(VK_RETURN);
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 13", "a WM_CHAR \r", "a WM_KEYUP 13"}));
    a->SpecialKeys.clear();
    // Claims whole groups of keys through the dialog code. Tab brings a character with it and Down
    // has none, hence three lines for the one and two for the other.
    a->DlgCode = DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTARROWS;
    h.Press(VK_TAB);
    h.Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_KEYDOWN 9", "a WM_CHAR \t", "a WM_KEYUP 9", "a WM_KEYDOWN 40", "a WM_KEYUP 40"}));
    a->DlgCode = DLGC_WANTCHARS;
    h.Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), b->Handle()) << "arrows move the focus among siblings otherwise";
}

TEST_F(Keyboard, CharactersAControlDoesNotWantAreOfferedToTheFormFirst)
{
    // Without DLGC_WANTCHARS the character is tried as an accelerator on a, b and c in turn before
    // a receives it as WM_CHAR.
    a->DlgCode = 0;
    h.Press('X');
    EXPECT_EQ(h.Log.Take(),
              (Events{"a WM_KEYDOWN 88", "a CM_DIALOGCHAR", "b CM_DIALOGCHAR", "c CM_DIALOGCHAR", "a WM_CHAR x",
                      "a WM_KEYUP 88"}))
        << "the form broadcasts the accelerator; nobody takes it, so the character goes on";
    a->DlgCode = DLGC_WANTCHARS;
    h.Press('X');
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 88", "a WM_CHAR x", "a WM_KEYUP 88"}));
    // a wants characters again, but a system character is offered around all the same.
    h.Press('X', ssAlt);
    EXPECT_EQ(h.Log.Take(), (Events{"a CM_DIALOGCHAR", "b CM_DIALOGCHAR", "c CM_DIALOGCHAR", "a WM_SYSCHAR x"}))
        << "Alt makes system keys and characters, offered as accelerators";
    a->DlgCode = 0;
    TWndMethod old = b->WindowProc;
    // Calls the old procedure first so that the message is logged, then answers for x only. The
    // nonzero result ends the broadcast, so c is not asked and a gets no WM_CHAR.
    b->WindowProc = [old](TMessage& M) {
        old(M);
        if (M.Msg == CM_DIALOGCHAR && M.WParam == u'x') M.Result = 1;  // b's accelerator
    };
    h.Press('X');
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 88", "a CM_DIALOGCHAR", "b CM_DIALOGCHAR", "a WM_KEYUP 88"}))
        << "a character taken as an accelerator goes no further";
}

TEST_F(Keyboard, TheChildKeyNoticeGoesUpTheParentsAndCanSwallowTheKey)
{
    auto* panel = new TLogControl(form, form, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* inner = new TLogControl(form, panel, h.Log, "inner", Rect(10, 10, 80, 30));
    // Panel logs only the notice and inner only its key-downs, so the log shows which of the two
    // came first.
    panel->Watched = {CM_CHILDKEY};
    inner->Watched = {WM_KEYDOWN};
    TWndMethod old = panel->WindowProc;
    panel->WindowProc = [old](TMessage& M) {
        old(M);
        if (M.Msg == CM_CHILDKEY && M.WParam == VK_F5) M.Result = 1;
    };
    inner->SetFocus();
    h.Log.Clear();
    h.KeyDown(VK_F4);
    h.KeyDown(VK_F5);
    // F4 (115) passes the panel and reaches inner. For F5 the panel answers 1, so its notice is
    // the last entry and inner hears nothing.
    EXPECT_EQ(h.Log.Take(), (Events{"panel CM_CHILDKEY", "inner WM_KEYDOWN 115", "panel CM_CHILDKEY"}));
}

TEST_F(Keyboard, SentKeysBypassTranslationPostedOnesGoThroughIt)
{
    // SendMessage calls the window directly and skips the message loop, so Tab is neither a dialog
    // key nor turned into a character, and the focus stays on a.
    SendMessage(a->Handle(), WM_KEYDOWN, VK_TAB, 0);
    h.ProcessMessages();
    EXPECT_EQ(GetFocus(), a->Handle());
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 9"}));
    // Posted keys pass through the loop: Z gains its character, small because Shift is up, and Tab
    // moves the focus without reaching a. No key-up is logged because none was posted.
    PostMessage(a->Handle(), WM_KEYDOWN, 'Z', 0);
    PostMessage(a->Handle(), WM_KEYDOWN, VK_TAB, 0);
    h.ProcessMessages();
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_KEYDOWN 90", "a WM_CHAR z"}));
    EXPECT_EQ(GetFocus(), b->Handle());
}

}  // namespace
}  // namespace gw::test
