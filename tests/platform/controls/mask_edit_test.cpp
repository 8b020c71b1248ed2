// Harness tests of TMaskEdit: masks accepting and refusing input, literals, Text versus
// EditText, validation on leaving and Escape.
#include "edit_fixture.h"
#include "platform/controls/mask_edit.h"
#include "platform/controls/message_beep.h"

#include "platform/backends/headless/harness.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

class MaskEditTest : public EditFixture<TMaskEdit> {};

TEST_F(MaskEditTest, TypingFillsInputPositionsAndSkipsLiterals)
{
    edit->SetEditMask(u"000-000;0;_");
    EXPECT_EQ(edit->EditText(), u"___-___");
    edit->SetSelStart(0);
    changes = 0;
    h.Type(u"12345");
    EXPECT_EQ(edit->EditText(), u"123-45_");
    EXPECT_EQ(edit->Text(), u"12345 ");
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(edit->SelStart(), 6);
}

TEST_F(MaskEditTest, RefusedCharactersBeepAndChangeNothing)
{
    struct Case {
        const char16_t* mask;
        const char16_t* typed;
        const char16_t* edit;
        Cardinal beeps;
    };
    const Case cases[] = {
        {u"00;1;_", u"a1", u"1_", 1}, {u"LL;1;_", u"a1b", u"ab", 1}, {u">LL;1;_", u"ab", u"AB", 0},
        {u"##;1;_", u"-5", u"-5", 0}, {u"0;1;_", u"12", u"1", 1},  // no position left
    };
    for (const Case& c : cases) {
        edit->SetEditMask(c.mask);
        edit->SetEditText(u"");
        edit->SetSelStart(0);
        const Cardinal beeps = BeepCount();
        h.Type(c.typed);
        EXPECT_EQ(edit->EditText(), c.edit) << "typed into a mask";
        EXPECT_EQ(BeepCount() - beeps, c.beeps);
    }
}

TEST_F(MaskEditTest, TypingTheLiteralStepsOverIt)
{
    edit->SetEditMask(u"00/00;1;_");
    edit->SetSelStart(0);
    h.Type(u"1/2");
    EXPECT_EQ(edit->EditText(), u"1_/2_");
}

TEST_F(MaskEditTest, BackspaceAndDeleteEmptyPositions)
{
    edit->SetEditMask(u"000-000;1;_");
    edit->SetText(u"123-456");
    edit->SetSelStart(4);
    h.Press(VK_BACK);  // over the literal to the 3
    EXPECT_EQ(edit->EditText(), u"12_-456");
    EXPECT_EQ(edit->SelStart(), 2);
    edit->SetSelStart(4);
    h.Press(VK_DELETE);
    EXPECT_EQ(edit->EditText(), u"12_-_56");
}

// The plain edit's other forms of cut, paste and delete would pull the text together or push it
// apart (Shift+Delete cut "123-456" to "1_56", a mask of seven positions holding four): cutting
// and pasting go through the mask, and deleting a word, which a mask has no room for, is refused.
TEST_F(MaskEditTest, EveryKeyThatCutsPastesOrDeletesKeepsTheMask)
{
    struct Case {
        Word key;
        TShiftState shift;
        const char16_t* edit;
        const char16_t* clipboard;
    };
    const Case cases[] = {
        {VK_DELETE, ssShift, u"1__-_56", u"23-4"},
        {VK_INSERT, ssShift, u"198-_56", u"98"},
        {VK_BACK, ssCtrl, u"123-456", u"98"},
        {'X', ssCtrl, u"1__-_56", u"23-4"},
    };
    edit->SetEditMask(u"000-000;1;_");
    for (const Case& c : cases) {
        edit->SetText(u"123-456");
        SetClipboardText(u"98");
        edit->SetSelStart(1);
        edit->SetSelLength(4);
        h.Press(c.key, c.shift);
        EXPECT_EQ(edit->EditText(), c.edit) << "key " << c.key << " shift " << c.shift;
        EXPECT_EQ(ClipboardText(), c.clipboard) << "key " << c.key;
    }
}

// A mask may hold a line break (as a literal or as its blank, from a cell's mark-up): emptying
// positions wrote the line break back through the single-line edit's rule that cuts a text at
// its first break, so the text lost its tail ("12\r34" emptied whole became "__"); and a
// position before the second half of a pair was written as an insertion before the pair.
TEST_F(MaskEditTest, LineBreaksAndPairHalvesInAMaskStayInPlace)
{
    struct Case {
        const char16_t* mask;
        const char16_t* typed;
        const char16_t* filled;
        const char16_t* emptied;
    };
    const Case cases[] = {
        {u"00\r00;1;_", u"1234", u"12\r34", u"__\r__"},
        {u"0\n0;1;_", u"12", u"1\n2", u"_\n_"},
        {u"000;1;\r", u"12", u"12\r", u"\r\r\r"},
        {u"0\r0;1;\n", u"12", u"1\r2", u"\n\r\n"},
        // A blank and a literal that join into a surrogate pair hold a position each.
        {u"0\xDE00;1;\xD83D", u"5", u"5\xDE00", u"\xD83D\xDE00"},
    };
    for (const Case& c : cases) {
        edit->SetEditMask(c.mask);
        edit->SetEditText(u"");
        edit->SetSelStart(0);
        h.Type(c.typed);
        EXPECT_EQ(edit->EditText(), c.filled) << "mask " << testing::PrintToString(String(c.mask));
        h.Press(VK_BACK);
        h.Press(VK_DELETE);
        edit->SelectAll();
        h.Press(VK_DELETE);
        EXPECT_EQ(edit->EditText(), c.emptied) << "mask " << testing::PrintToString(String(c.mask));
    }
}

TEST_F(MaskEditTest, PasteGoesThroughTheMask)
{
    other->SetText(u"98x7");
    other->SelectAll();
    other->CopyToClipboard();
    edit->SetEditMask(u"0000;1;_");
    edit->SetSelStart(0);
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->EditText(), u"98__") << "the paste stops at the refused character";
}

// What a masked edit gives (its EditText copied, or a formatted value) pastes back whole: the
// paste stopped at a literal the caret had already stepped over ("123-456" gave "123-___") and
// at an empty position's blank ("12_-456" gave "12_-___"), and the rest was lost.
TEST_F(MaskEditTest, FormattedTextPastesBackWhole)
{
    struct Case {
        const char16_t* mask;
        const char16_t* pasted;
        const char16_t* edit;
    };
    const Case cases[] = {
        {u"000-000;1;_", u"123-456", u"123-456"},
        {u"000-000;1;_", u"12_-456", u"12_-456"},
        {u"000-000;1;_", u"12 -4 6", u"12_-4_6"},
        {u"(000) 000;1;_", u"(555) 123", u"(555) 123"},
        {u"00/00;1;*", u"1*/*2", u"1*/*2"},
        {u"000-000;1;_", u"123-x56", u"123-___"},  // a character no position takes still stops it
    };
    for (const Case& c : cases) {
        edit->SetEditMask(c.mask);
        edit->SetText(u"");
        edit->SelectAll();
        SetClipboardText(c.pasted);
        edit->PasteFromClipboard();
        EXPECT_EQ(edit->EditText(), c.edit) << testing::PrintToString(String(c.pasted));
    }
    // Copied and pasted back over itself, a half-filled field stays as it was.
    edit->SetEditMask(u"000-000;1;_");
    edit->SetText(u"12 -456");
    edit->SelectAll();
    edit->CopyToClipboard();
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->EditText(), u"12_-456");
}

// A character beyond the first plane takes two units, and a position one: it is refused whole,
// typed or pasted, instead of its halves landing on two positions round a literal.
TEST_F(MaskEditTest, NoHalfOfASurrogatePairEntersAPosition)
{
    edit->SetEditMask(u"c-cc;1;_");
    edit->SetSelStart(0);
    h.Type(u"\U0001F600");
    EXPECT_EQ(edit->EditText(), u"_-__");
    edit->Perform(EM_REPLACESEL, 0, LPARAM(u"x\U0001F600y"));
    EXPECT_EQ(edit->EditText(), u"x-__") << "the paste stops at the refused character";
}

TEST_F(MaskEditTest, SaveLiteralsDecidesWhatTextHolds)
{
    edit->SetEditMask(u"(000) 000;1;_");
    edit->SetText(u"(555) 123");
    EXPECT_EQ(edit->Text(), u"(555) 123");
    edit->SetEditMask(u"(000) 000;0;_");
    EXPECT_EQ(edit->EditText(), u"(555) 123");
    EXPECT_EQ(edit->Text(), u"555123");
}

TEST_F(MaskEditTest, LeavingWithARequiredPositionEmptyRaisesAndKeepsTheFocus)
{
    edit->SetEditMask(u"00-99;1;_");
    edit->SetSelStart(0);
    h.Type(u"1");
    EXPECT_THROW(other->SetFocus(), EDBEditError);
    h.ProcessMessages();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 1);
    h.Type(u"2");
    other->SetFocus();
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(edit->Text(), u"12-  ");
}

TEST_F(MaskEditTest, ChangingTheLookOfTheFocusedEditIsNoLeaving)
{
    edit->SetEditMask(u"00-99;1;_");
    edit->SetSelStart(0);
    h.Type(u"1");
    int exits = 0;
    edit->OnExit = [&](TObject*) { ++exits; };
    EXPECT_NO_THROW(edit->SetBorderStyle(bsNone)) << "a half-filled mask is not validated";
    EXPECT_NO_THROW(edit->SetAlignment(taRightJustify));
    EXPECT_NO_THROW(edit->SetCharCase(ecUpperCase));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(edit->EditText(), u"1_-__");
}

TEST_F(MaskEditTest, UntouchedEmptyFieldMayBeLeft)
{
    edit->SetEditMask(u"00;1;_");
    other->SetFocus();
    EXPECT_TRUE(other->Focused());
}

TEST_F(MaskEditTest, EscapeAbandonsTheChanges)
{
    edit->SetEditMask(u"000;1;_");
    edit->SetText(u"123");
    other->SetFocus();
    edit->SetFocus();
    edit->SetSelStart(0);
    h.Type(u"9");
    EXPECT_EQ(edit->EditText(), u"923");
    h.Press(VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), u"123");
    EXPECT_FALSE(edit->Modified());
}

TEST_F(MaskEditTest, UndoTakesBackTheLastCharacter)
{
    edit->SetEditMask(u"000;1;_");
    edit->SetSelStart(0);
    h.Type(u"12");
    h.Press('Z', ssCtrl);
    EXPECT_EQ(edit->EditText(), u"1__");
    EXPECT_EQ(edit->Text(), u"1  ");
}

// Deleting where nothing can be emptied (a literal, the end, an empty position) is no step of its
// own: it took the place of the last one, so that undo no longer took back the character typed
// before it.
TEST_F(MaskEditTest, DeletingNothingKeepsTheLastUndoStep)
{
    struct Case {
        Integer caret;
        Word key;
    };
    edit->SetEditMask(u"00-00;1;_");
    for (const Case c : {Case{2, VK_DELETE}, Case{5, VK_DELETE}, Case{4, VK_BACK}, Case{3, VK_DELETE}}) {
        edit->SetText(u"");
        edit->SetSelStart(0);
        h.Type(u"1");
        edit->SetSelStart(c.caret);
        h.Press(c.key);
        h.Press('Z', ssCtrl);
        EXPECT_EQ(edit->EditText(), u"__-__") << "caret " << c.caret << " key " << c.key;
    }
}

// MaxLength belongs to the plain edit: a mask neither drops it (it holds again once the mask is
// cleared, whether set before the mask or while it was in force) nor is cut by it (a limit
// shorter than the mask took the typed character out of the buffer, shifting the literals).
TEST_F(MaskEditTest, MaxLengthLimitsOnlyThePlainEdit)
{
    struct Case {
        bool limitBeforeMask;
        Integer limit;
    };
    for (const Case c : {Case{true, 3}, Case{false, 3}, Case{true, 20}, Case{false, 20}}) {
        edit->SetEditMask(u"");
        edit->SetText(u"");
        if (c.limitBeforeMask) edit->SetMaxLength(c.limit);
        edit->SetEditMask(u"000-000;1;_");
        if (!c.limitBeforeMask) edit->SetMaxLength(c.limit);
        EXPECT_EQ(edit->MaxLength(), c.limit);
        edit->SetSelStart(0);
        h.Type(u"12345");
        EXPECT_EQ(edit->EditText(), u"123-45_") << "limit " << c.limit;
        h.Press(VK_BACK);
        EXPECT_EQ(edit->EditText(), u"123-4__");

        edit->SetEditMask(u"");
        EXPECT_EQ(edit->MaxLength(), c.limit);
        edit->SetText(u"");
        h.Type(u"abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(edit->Text(), String(u"abcdefghijklmnopqrstuvwxyz").substr(0, std::size_t(c.limit)));
        edit->SetMaxLength(0);
    }
}

// The blank character may be one a position takes ('5' under "00;1;5"): what the user types is
// typed, though it looks like an empty position. Typing "55" read as nothing typed, so the edit
// neither changed nor validated, and Text gave two spaces.
TEST_F(MaskEditTest, ATypedBlankCharacterCountsAsTyped)
{
    struct Case {
        const char16_t* mask;
        const char16_t* typed;
        const char16_t* text;
        bool complete;
    };
    const Case cases[] = {
        {u"00;1;5", u"55", u"55", true},
        {u"00;1;5", u"5", u"5 ", false},
        {u"0-0;0;5", u"55", u"55", true},
        {u"0-0;1;5", u"55", u"5-5", true},
        {u"LL;1;x", u"xx", u"xx", true},
        {u"CC;1; ", u"  ", u"  ", true},
    };
    for (const Case& c : cases) {
        const std::string name =
            testing::PrintToString(String(c.mask)) + " typed " + testing::PrintToString(String(c.typed));
        edit->SetEditMask(c.mask);
        edit->SetText(u"");
        edit->SetModified(false);
        edit->SetSelStart(0);
        changes = 0;
        h.Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text) << name;
        EXPECT_EQ(changes, int(String(c.typed).size())) << name;
        EXPECT_TRUE(edit->Modified()) << name;
        if (c.complete)
            EXPECT_NO_THROW(edit->ValidateEdit()) << name;
        else
            EXPECT_THROW(edit->ValidateEdit(), EDBEditError) << name;
        // The Text it gives, set again, gives itself.
        edit->SetText(edit->Text());
        EXPECT_EQ(edit->Text(), c.text) << name;
    }
}

TEST_F(MaskEditTest, TypedBlankCharactersFollowUndoEscapeAndDeletion)
{
    edit->SetEditMask(u"00;1;5");
    other->SetFocus();
    edit->SetFocus();
    edit->SetSelStart(0);
    h.Type(u"5");
    EXPECT_EQ(edit->Text(), u"5 ");
    h.Press('Z', ssCtrl);
    EXPECT_EQ(edit->Text(), u"  ") << "undo empties the position again";
    h.Press('Z', ssCtrl);
    EXPECT_EQ(edit->Text(), u"5 ") << "undo again redoes";
    h.Press(VK_BACK);
    EXPECT_EQ(edit->Text(), u"  ");
    EXPECT_EQ(edit->EditText(), u"55");
    edit->SetSelStart(0);
    h.Type(u"55");
    h.Press(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), u"  ") << "Escape gives back the empty field";
    edit->SetText(u"5 ");
    EXPECT_EQ(edit->Text(), u"5 ");
    edit->SetEditText(u"55");
    EXPECT_EQ(edit->Text(), u"  ") << "in the edit text as shown, the blank is an empty position";
}

// CharCase converts what the user enters; the literals (and the blanks) stay as the mask writes
// them, and a position's own case switch wins over it. Upper case made "\a\b-LL" show "AB-..".
TEST_F(MaskEditTest, CharCaseConvertsOnlyWhatIsEntered)
{
    struct Case {
        const char16_t* mask;
        TEditCharCase charCase;
        const char16_t* typed;
        const char16_t* edit;
    };
    const Case cases[] = {
        {u"\\a\\b-LL;1;_", ecUpperCase, u"cd", u"ab-CD"},
        {u"\\A\\B-LL;1;_", ecLowerCase, u"CD", u"AB-cd"},
        {u"LL;1;x", ecUpperCase, u"y", u"Yx"},  // the blank stays: "YX" read as full
        {u"<L>L;1;_", ecUpperCase, u"QQ", u"qQ"},
        {u"CC;1;_", ecUpperCase, u"a-", u"A-"},
    };
    for (const Case& c : cases) {
        const std::string name = testing::PrintToString(String(c.mask));
        edit->SetCharCase(ecNormal);
        edit->SetEditMask(c.mask);
        edit->SetText(u"");
        edit->SetCharCase(c.charCase);
        edit->SetSelStart(0);
        h.Type(c.typed);
        EXPECT_EQ(edit->EditText(), c.edit) << name;
        // Set from the program, and switched on over text already there.
        const String text = edit->Text();
        edit->SetText(u"");
        edit->SetText(text);
        EXPECT_EQ(edit->EditText(), c.edit) << name;
        edit->SetCharCase(ecNormal);
        edit->SetEditMask(u"");
        edit->SetText(u"");
        edit->SetEditMask(c.mask);
        edit->SetSelStart(0);
        h.Type(c.typed);
        edit->SetCharCase(c.charCase);
        EXPECT_EQ(edit->EditText(), c.edit) << name << " switched on after typing";
    }
    edit->SetCharCase(ecNormal);
}

// Typing over a selection empties it and takes the character in one step, as in the plain edit:
// one undo gave back the emptied selection, a second the text before it. A paste is one step too.
TEST_F(MaskEditTest, TypingOrPastingOverASelectionIsOneUndoStep)
{
    edit->SetEditMask(u"000-000;1;_");
    edit->SetText(u"123-456");
    edit->SetSelStart(1);
    edit->SetSelLength(4);
    h.Type(u"9");
    EXPECT_EQ(edit->EditText(), u"19_-_56");
    edit->Undo();
    EXPECT_EQ(edit->EditText(), u"123-456");

    SetClipboardText(u"987");
    edit->SelectAll();
    changes = 0;
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->EditText(), u"987-___");
    EXPECT_EQ(changes, 1) << "one change for one paste";
    edit->Undo();
    EXPECT_EQ(edit->EditText(), u"123-456");
}

// SelText replaces the selection through the mask; an empty text empties the selected positions
// (it left them as they were).
TEST_F(MaskEditTest, SelTextReplacesTheSelectionThroughTheMask)
{
    struct Case {
        const char16_t* value;
        const char16_t* edit;
    };
    const Case cases[] = {{u"", u"1__-_56"}, {u"98", u"198-_56"}, {u"x", u"123-456"}};
    edit->SetEditMask(u"000-000;1;_");
    for (const Case& c : cases) {
        edit->SetText(u"123-456");
        edit->SetSelStart(1);
        edit->SetSelLength(4);
        edit->SetSelText(c.value);
        EXPECT_EQ(edit->EditText(), c.edit) << testing::PrintToString(String(c.value));
    }
}

// A read-only masked edit takes the program's replacement through the mask, emptying
// positions too; the user's paste stays refused.
TEST_F(MaskEditTest, AReadOnlyMaskTakesTheProgramsReplacement)
{
    edit->SetEditMask(u"000-000;1;_");
    SetClipboardText(u"77");
    const struct {
        const char16_t* value;
        const char16_t* edit;
    } cases[] = {{u"98", u"198-456"}, {u"", u"1__-456"}};
    for (const auto& c : cases) {
        edit->SetReadOnly(false);
        edit->SetText(u"123-456");
        edit->SetReadOnly(true);
        edit->SetSelStart(1);
        edit->SetSelLength(2);
        h.Press('V', ssCtrl);
        EXPECT_EQ(edit->EditText(), u"123-456") << "the user's paste";
        edit->SetSelText(c.value);
        EXPECT_EQ(edit->EditText(), c.edit) << testing::PrintToString(String(c.value));
    }
}

// The grid's in-place editor is a multi-line masked edit: Enter and Tab there are keys of the
// grid, not characters of the mask. Enter wrote a line break into the middle of the positions.
class TMultiLineMaskEdit : public TMaskEdit {
public:
    using TMaskEdit::TMaskEdit;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TMaskEdit::CreateParams(Params);
        Params.Style |= ES_MULTILINE | ES_WANTRETURN;
    }
};

TEST(MaskEditKeys, LineBreaksAndTabsTypeNothingIntoAMask)
{
    THarness h;
    auto* form = new TForm(Application);
    auto* edit = new TMultiLineMaskEdit(form);
    edit->SetParent(form);
    form->Show();
    edit->SetFocus();
    edit->SetEditMask(u"00-00;1;_");
    edit->SetSelStart(0);
    h.Type(u"1\r\n\t2");
    EXPECT_EQ(edit->EditText(), u"12-__");
    delete form;
}

TEST_F(MaskEditTest, WithoutAMaskItIsThePlainEdit)
{
    h.Type(u"free text");
    EXPECT_EQ(edit->Text(), u"free text");
    EXPECT_FALSE(edit->IsMasked());
}

}  // namespace
}  // namespace gw::test
