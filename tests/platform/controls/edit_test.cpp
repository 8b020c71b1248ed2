// Harness tests of TEdit: typing, selection by keys and mouse, clipboard, limits, undo, OnChange,
// key events and the edit messages other controls send.
#include "edit_fixture.h"
#include "platform/controls/edit.h"
#include "platform/controls/message_beep.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/message_records.h"

#include "platform/backends/headless/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace gw::test {
namespace {

class EditTest : public EditFixture<TEdit> {};

TEST_F(EditTest, TypingInsertsAtTheCaretWithOneChangePerCharacter)
{
    h.Type(u"hello");
    EXPECT_EQ(edit->Text(), u"hello");
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(edit->SelStart(), 5);
    EXPECT_TRUE(edit->Modified());
    h.Press(VK_HOME);
    h.Type(u">");
    EXPECT_EQ(edit->Text(), u">hello");
}

TEST_F(EditTest, ProgramTextChangesFireOnceAndOnlyWhenDifferent)
{
    edit->SetText(u"abc");
    edit->SetText(u"abc");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit->Modified());
    EXPECT_FALSE(edit->CanUndo());
}

TEST_F(EditTest, ShiftSelectionByKeys)
{
    struct Case {
        Word key;
        TShiftState shift;
        Integer selStart, selLength;
    };
    const Case cases[] = {
        {VK_LEFT, ssShift, 9, 2},  // caret 11 -> 9 keeps the anchor
        {VK_HOME, ssShift, 0, 11},
        {VK_LEFT, ssShift | ssCtrl, 6, 5},  // back to the start of "world"
        {VK_RIGHT, 0, 11, 0},
    };
    for (const Case& c : cases) {
        edit->SetText(u"hello world");
        edit->SetSelStart(11);
        if (c.key == VK_LEFT && c.shift == ssShift) h.Press(VK_LEFT, ssShift);
        h.Press(c.key, c.shift);
        EXPECT_EQ(edit->SelStart(), c.selStart) << int(c.key);
        EXPECT_EQ(edit->SelLength(), c.selLength) << int(c.key);
    }
}

// "a", then an e under two combining marks (one character as a reader sees it), then "b": the
// keys and the mouse never put the caret between the e and its marks, where a letter typed
// would take the marks over.
TEST_F(EditTest, TheCaretStepsOverALetterAndItsMarksWhole)
{
    struct Case {
        Integer from;
        Word key;
        TShiftState shift;
        Integer selStart, selLength;
    };
    const Case cases[] = {
        {1, VK_RIGHT, 0, 4, 0},
        {4, VK_LEFT, 0, 1, 0},
        {1, VK_RIGHT, ssShift, 1, 3},
        {4, VK_LEFT, ssShift, 1, 3},
    };
    for (const Case& c : cases) {
        edit->SetText(u"ae\u0301\u0323b");
        edit->SetSelStart(c.from);
        h.Press(c.key, c.shift);
        EXPECT_EQ(edit->SelStart(), c.selStart) << c.from << " key " << int(c.key);
        EXPECT_EQ(edit->SelLength(), c.selLength) << c.from << " key " << int(c.key);
    }
    // A click on the accented letter's right half puts the caret after it, on its left half
    // before it.
    edit->SetText(u"ae\u0301\u0323b");
    const Integer before = GetXLParam(edit->Perform(EM_POSFROMCHAR, 1));
    const Integer after = GetXLParam(edit->Perform(EM_POSFROMCHAR, 4));
    ASSERT_GT(after - before, 3);
    h.Click(edit, {after - 1, 10});
    EXPECT_EQ(edit->SelStart(), 4);
    h.Advance(1000);
    h.Click(edit, {before + 1, 10});
    EXPECT_EQ(edit->SelStart(), 1);
    h.Press(VK_DELETE);
    EXPECT_EQ(edit->Text(), u"ab");
}

TEST_F(EditTest, MouseSelectsAndDoubleClickSelectsAWord)
{
    edit->SetText(u"alpha beta");
    const TPoint start{GetXLParam(edit->Perform(EM_POSFROMCHAR, 6)), 10};
    h.Click(edit, start);
    EXPECT_EQ(edit->SelStart(), 6);
    EXPECT_EQ(edit->SelLength(), 0);
    h.Advance(1000);
    h.DoubleClick(edit, {8, 10});
    EXPECT_EQ(edit->SelText(), u"alpha ");
    h.Advance(1000);
    const TPoint end{GetXLParam(edit->Perform(EM_POSFROMCHAR, 9)), 10};
    h.Drag(edit, start, end);
    EXPECT_EQ(edit->SelText(), u"bet");
}

TEST_F(EditTest, ClipboardRoundTripByKeysAndMessages)
{
    edit->SetText(u"copy me");
    edit->SelectAll();
    h.Press('C', ssCtrl);
    other->SetFocus();
    h.Press('V', ssCtrl);
    EXPECT_EQ(other->Text(), u"copy me");
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    edit->Perform(WM_CUT);
    EXPECT_EQ(edit->Text(), u"me");
    edit->Perform(WM_PASTE);
    EXPECT_EQ(edit->Text(), u"copy me");
    edit->SelectAll();
    edit->Perform(WM_CLEAR);
    EXPECT_EQ(edit->Text(), u"");
}

// An edit that keeps the clipboard messages it is sent and lets none through: a control that
// handles them must see the clipboard keys as those messages, as the system's edit sends them.
class TClipboardWatchingEdit : public TEdit {
public:
    using TEdit::TEdit;
    std::vector<UINT> Seen;
    void Dispatch(TMessage& M) override
    {
        if (M.Msg == WM_PASTE || M.Msg == WM_CUT || M.Msg == WM_COPY) return Seen.push_back(M.Msg);
        TEdit::Dispatch(M);
    }
};

class ClipboardKeysTest : public EditFixture<TClipboardWatchingEdit> {};

TEST_F(ClipboardKeysTest, EachClipboardKeyIsSentAsItsMessage)
{
    struct TCase {
        Word Key;
        TShiftState Shift;
        UINT Msg;
    };
    for (const TCase& c : {TCase{'V', ssCtrl, WM_PASTE}, TCase{VK_INSERT, ssShift, WM_PASTE},
                           TCase{'X', ssCtrl, WM_CUT}, TCase{VK_DELETE, ssShift, WM_CUT},
                           TCase{'C', ssCtrl, WM_COPY}, TCase{VK_INSERT, ssCtrl, WM_COPY}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " shift " << int(c.Shift));
        edit->SetText(u"abc");
        edit->SelectAll();
        edit->Seen.clear();
        h.Press(c.Key, c.Shift);
        EXPECT_EQ(edit->Seen, std::vector<UINT>{c.Msg});
        // Nothing was cut or pasted past the control's own handling.
        EXPECT_EQ(edit->Text(), u"abc");
    }
}

// SelLength counts from SelStart and stops at the end of the text: the largest length selects
// the rest, a negative one nothing.
TEST_F(EditTest, SelLengthSelectsAtMostTheRestOfTheText)
{
    const struct {
        Integer start, length;
        const char16_t* selected;
    } cases[] = {
        {3, 4, u"lo w"},
        {3, std::numeric_limits<Integer>::max(), u"lo world"},
        {11, std::numeric_limits<Integer>::max(), u""},
        {3, -5, u""},
    };
    edit->SetText(u"hello world");
    for (const auto& c : cases) {
        edit->SetSelStart(c.start);
        edit->SetSelLength(c.length);
        EXPECT_EQ(edit->SelText(), c.selected) << c.start << " + " << c.length;
        EXPECT_EQ(edit->SelStart(), c.start);
    }
}

TEST_F(EditTest, PasswordTextCannotBeCopied)
{
    other->SetText(u"kept");
    other->SelectAll();
    other->CopyToClipboard();
    edit->SetPasswordChar(u'*');
    edit->SetText(u"secret");
    edit->SelectAll();
    edit->CopyToClipboard();
    edit->CutToClipboard();
    EXPECT_EQ(edit->Text(), u"secret");
    other->SetText(u"");
    other->PasteFromClipboard();
    EXPECT_EQ(other->Text(), u"kept");
}

TEST_F(EditTest, MaxLengthRefusesWithABeepAndCutsPastes)
{
    edit->SetMaxLength(3);
    const Cardinal beeps = BeepCount();
    h.Type(u"abcd");
    EXPECT_EQ(edit->Text(), u"abc");
    EXPECT_EQ(BeepCount(), beeps + 1);
    edit->SetText(u"");
    edit->SetSelText(u"12345");
    EXPECT_EQ(edit->Text(), u"123");
}

// An edit counting the EN_MAXTEXT notifications it gets back from its parent.
class MaxTextEdit : public TEdit {
public:
    using TEdit::TEdit;
    int maxTexts = 0;

protected:
    void Dispatch(TMessage& M) override
    {
        if (M.Msg == CN_COMMAND && TWMCommand(M).NotifyCode == EN_MAXTEXT) ++maxTexts;
        TEdit::Dispatch(M);
    }
};

class EditLimitTest : public EditFixture<MaxTextEdit> {};

// Text that does not fit, typed, pasted or set as the selection, tells the parent of the limit
// (EN_MAXTEXT), also when none of it fitted; text that fits does not.
TEST_F(EditLimitTest, TextBeyondTheLimitIsReportedAlsoWhenNoneOfItFits)
{
    const struct {
        const char16_t* before;
        const char16_t* pasted;  // nullptr: typed "x"
        const char16_t* after;
        int maxTexts;
    } cases[] = {
        {u"abc", nullptr, u"abc", 1}, {u"abc", u"xy", u"abc", 1},  {u"ab", u"xy", u"abx", 1},
        {u"a", u"xy", u"axy", 0},     {u"ab", nullptr, u"abx", 0},
    };
    edit->SetMaxLength(3);
    for (const auto& c : cases) {
        edit->SetText(c.before);
        edit->SetSelStart(3);
        edit->maxTexts = 0;
        if (c.pasted)
            edit->SetSelText(c.pasted);
        else
            h.Type(u"x");
        EXPECT_EQ(edit->Text(), c.after) << StringToUtf8(c.before) << (c.pasted ? " pasted" : " typed");
        EXPECT_EQ(edit->maxTexts, c.maxTexts) << StringToUtf8(c.before) << (c.pasted ? " pasted" : " typed");
    }
}

TEST_F(EditTest, UndoRestoresTheLastChangeAndAgainRedoes)
{
    edit->SetText(u"base");
    edit->SetSelStart(4);
    h.Type(u"XY");
    EXPECT_TRUE(edit->CanUndo());
    h.Press('Z', ssCtrl);
    EXPECT_EQ(edit->Text(), u"base");
    EXPECT_EQ(edit->Perform(EM_CANUNDO), 1);
    edit->Perform(EM_UNDO);
    EXPECT_EQ(edit->Text(), u"baseXY");
}

// EM_REPLACESEL with WParam 0 makes a change that cannot be undone: the step before it is gone
// too, or undoing it would bring back the text from before both and drop the replacement.
TEST_F(EditTest, AReplacementThatCannotBeUndoneLeavesNothingToUndo)
{
    h.Type(u"ab");
    edit->Perform(EM_REPLACESEL, 0, LPARAM(u"X"));
    EXPECT_EQ(edit->Text(), u"abX");
    EXPECT_EQ(edit->Perform(EM_CANUNDO), 0);
    EXPECT_EQ(edit->Perform(EM_UNDO), 0);
    EXPECT_EQ(edit->Text(), u"abX");
    // One that can be undone still is, back to the text just before it.
    edit->Perform(EM_REPLACESEL, 1, LPARAM(u"Y"));
    edit->Perform(EM_UNDO);
    EXPECT_EQ(edit->Text(), u"abX");
}

// A password shows no blanks, so the word keys and the double click must not find any: the
// whole text is one word (a stop at a blank would tell where the blanks are). A plain edit with
// the same text shows what the keys do where words may be seen.
TEST_F(EditTest, PasswordTextIsOneWordForTheWordKeysAndTheDoubleClick)
{
    const struct {
        Char password;
        Integer caret;
        Word key;
        TShiftState shift;
        const char16_t* text;
        Integer selStart, selLength;
    } cases[] = {
        {u'*', 8, VK_LEFT, ssCtrl, u"ab cd ef", 0, 0},
        {u'*', 4, VK_RIGHT, ssCtrl, u"ab cd ef", 8, 0},
        {u'*', 4, VK_LEFT, ssCtrl | ssShift, u"ab cd ef", 0, 4},
        {u'*', 4, VK_BACK, ssCtrl, u"d ef", 0, 0},
        {u'*', 4, VK_DELETE, ssCtrl, u"ab c", 4, 0},
        {u'*', 0, VK_BACK, ssCtrl, u"ab cd ef", 0, 0},
        {0, 8, VK_LEFT, ssCtrl, u"ab cd ef", 6, 0},
        {0, 4, VK_RIGHT, ssCtrl, u"ab cd ef", 6, 0},
        {0, 4, VK_BACK, ssCtrl, u"ab d ef", 3, 0},
        {0, 4, VK_DELETE, ssCtrl, u"ab cef", 4, 0},
    };
    for (const auto& c : cases) {
        edit->SetPasswordChar(c.password);
        edit->SetText(u"ab cd ef");
        edit->SetSelStart(c.caret);
        h.Press(c.key, c.shift);
        EXPECT_EQ(edit->Text(), c.text) << int(c.password) << " " << c.caret << " " << int(c.key);
        EXPECT_EQ(edit->SelStart(), c.selStart) << int(c.password) << " " << c.caret << " " << int(c.key);
        EXPECT_EQ(edit->SelLength(), c.selLength) << int(c.password) << " " << c.caret << " " << int(c.key);
    }
    const struct {
        Char password;
        const char16_t* selected;
    } clicks[] = {{u'*', u"ab cd ef"}, {0, u"cd "}};
    for (const auto& c : clicks) {
        edit->SetPasswordChar(c.password);
        edit->SetText(u"ab cd ef");
        h.Advance(1000);
        const LRESULT pos = edit->Perform(EM_POSFROMCHAR, 4);
        h.DoubleClick(edit, {GetXLParam(pos) + 1, 10});
        EXPECT_EQ(edit->SelText(), c.selected) << int(c.password);
    }
}

TEST_F(EditTest, ReadOnlyRefusesEditingButAllowsSelection)
{
    edit->SetText(u"fixed");
    edit->SetReadOnly(true);
    h.Type(u"x");
    h.Press(VK_BACK);
    h.Press(VK_DELETE);
    EXPECT_EQ(edit->Text(), u"fixed");
    h.Press(VK_END);
    h.Press(VK_HOME, ssShift);
    EXPECT_EQ(edit->SelLength(), 5);
    edit->Perform(EM_SETREADONLY, 0);
    EXPECT_FALSE(edit->ReadOnly());
}

// Read-only stops what the user does, not what the program asks: EM_REPLACESEL (SelText),
// WM_SETTEXT and EM_SETSEL still work; the clipboard's changes and undo stay refused as they
// are for the user. EM_REPLACESEL was refused with a beep.
TEST_F(EditTest, ReadOnlyStopsTheUserButNotTheProgram)
{
    struct Case {
        const char* step;
        std::function<void()> act;
        const char16_t* text;
        Integer selStart, selLength;
    };
    const Case cases[] = {
        {"EM_REPLACESEL", [&] { edit->Perform(EM_REPLACESEL, 1, LPARAM(u"X")); }, u"fXed", 2, 0},
        {"SelText", [&] { edit->SetSelText(u""); }, u"fed", 1, 0},
        {"WM_SETTEXT", [&] { edit->Perform(WM_SETTEXT, 0, LPARAM(u"new")); }, u"new", 0, 0},
        {"EM_SETSEL", [&] { edit->Perform(EM_SETSEL, 3, 5); }, u"fixed", 3, 2},
        {"WM_PASTE", [&] { edit->Perform(WM_PASTE); }, u"fixed", 1, 2},
        {"Ctrl+V", [&] { h.Press('V', ssCtrl); }, u"fixed", 1, 2},
        {"WM_CLEAR", [&] { edit->Perform(WM_CLEAR); }, u"fixed", 1, 2},
        {"WM_CUT", [&] { edit->Perform(WM_CUT); }, u"fixed", 1, 2},
    };
    SetClipboardText(u"P");
    for (const Case& c : cases) {
        edit->SetReadOnly(false);
        edit->SetText(u"fixed");
        edit->SetReadOnly(true);
        edit->Perform(EM_SETSEL, 1, 3);
        changes = 0;
        c.act();
        EXPECT_EQ(edit->Text(), c.text) << c.step;
        EXPECT_EQ(edit->SelStart(), c.selStart) << c.step;
        EXPECT_EQ(edit->SelLength(), c.selLength) << c.step;
        EXPECT_EQ(changes, edit->Text() == u"fixed" ? 0 : 1) << c.step;
    }
    // The program's replacement can be undone, but not while the edit is read-only.
    edit->SetReadOnly(false);
    edit->SetText(u"fixed");
    edit->SetReadOnly(true);
    edit->Perform(EM_SETSEL, 0, 1);
    edit->Perform(EM_REPLACESEL, 1, LPARAM(u"m"));
    EXPECT_EQ(edit->Perform(EM_UNDO), 0);
    EXPECT_EQ(edit->Text(), u"mixed");
    edit->SetReadOnly(false);
    EXPECT_EQ(edit->Perform(EM_UNDO), 1);
    EXPECT_EQ(edit->Text(), u"fixed");
}

TEST_F(EditTest, CharCaseConvertsTypedText)
{
    edit->SetCharCase(ecUpperCase);
    h.Type(u"abc");
    EXPECT_EQ(edit->Text(), u"ABC");
}

TEST_F(EditTest, KeyEventsCanSwallowKeys)
{
    edit->OnKeyPress = [](TObject*, Char& Key) {
        if (Key == u'x') Key = 0;
    };
    edit->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
        if (Key == VK_HOME) Key = 0;
    };
    h.Type(u"axb");
    EXPECT_EQ(edit->Text(), u"ab");
    h.Press(VK_HOME);
    EXPECT_EQ(edit->SelStart(), 2);
}

TEST_F(EditTest, AutoSelectSelectsAllOnEnteringByKeyboard)
{
    other->SetText(u"select me");
    edit->SetFocus();
    h.Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(other->SelLength(), 9);
}

TEST_F(EditTest, EditMessagesOfTheGridEditor)
{
    edit->SetText(u"abcdef");
    edit->Perform(EM_SETSEL, 1, 3);
    Cardinal s = 0, e = 0;
    edit->Perform(EM_GETSEL, WPARAM(&s), LPARAM(&e));
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 3u);
    const LRESULT pos = edit->Perform(EM_POSFROMCHAR, 2);
    ASSERT_NE(pos, -1);
    const LRESULT hit = edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(GetXLParam(pos) + 1, GetYLParam(pos) + 2));
    EXPECT_EQ(hit & 0xFFFF, 2);
    EXPECT_EQ(edit->Perform(EM_POSFROMCHAR, 6), -1);
    EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, 3), 0);
    // The formatting rectangle moves the text.
    const TRect r = Rect(20, 3, 140, 21);
    edit->Perform(EM_SETRECTNP, 0, LPARAM(&r));
    EXPECT_EQ(GetXLParam(edit->Perform(EM_POSFROMCHAR, 0)), 20);
    edit->Perform(EM_LIMITTEXT, 2);
    EXPECT_EQ(edit->MaxLength(), 2);
}

TEST_F(EditTest, HiddenCaretCountsAndComesBackWithTheFocus)
{
    EXPECT_TRUE(HideCaret(edit->Handle()));
    EXPECT_TRUE(HideCaret(edit->Handle()));
    EXPECT_TRUE(ShowCaret(edit->Handle()));
    EXPECT_FALSE(edit->CaretVisible());
    EXPECT_TRUE(ShowCaret(edit->Handle()));
    EXPECT_TRUE(edit->CaretVisible());
    HideCaret(edit->Handle());
    other->SetFocus();
    edit->SetFocus();
    EXPECT_TRUE(edit->CaretVisible());
    EXPECT_FALSE(HideCaret(form->Handle()));
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretVisible)
{
    edit->SetText(String(60, u'm'));
    edit->SetSelStart(60);
    const LRESULT last = edit->Perform(EM_POSFROMCHAR, 59);
    EXPECT_LT(GetXLParam(last), edit->Width());
    edit->SetSelStart(0);
    EXPECT_EQ(GetXLParam(edit->Perform(EM_POSFROMCHAR, 0)), 3);
    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 0) << "re-creating the window is no new entry";
    EXPECT_EQ(GetXLParam(edit->Perform(EM_POSFROMCHAR, 0)), 1) << "without the border the text moves out";
    EXPECT_FALSE(GetWindowStyle(edit->Handle()) & WS_BORDER);
}

TEST_F(EditTest, RightAlignedTextEndsAtTheRightEdgeAndLongTextStillScrolls)
{
    edit->SetAlignment(taRightJustify);
    edit->SetText(u"42");
    EXPECT_GT(GetXLParam(edit->Perform(EM_POSFROMCHAR, 0)), 100);
    edit->SetText(String(60, u'9'));
    edit->SetSelStart(60);
    const Integer last = GetXLParam(edit->Perform(EM_POSFROMCHAR, 59));
    EXPECT_GT(last, 0);
    EXPECT_LT(last, edit->Width());
}

}  // namespace
}  // namespace gw::test
