// The text editor as a person types into it: the type's character rules with their beeps, the
// length limit, the keypad's decimal key, paste and lookup completion.
#include "platform/controls/message_beep.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/clipboard.h"
#include "tests/grid/interaction/edit_grid_fixture.h"

namespace gw::test {
namespace {

// Drives a grid through the fixture's helper `h`, which types text and presses keys, then compares
// the editor's text, caret, focus, beeps and events with the cell behind it. Rules that vary by
// input sit in case tables, where one row becomes one test through GetParam; the other tests set
// up their own grid state. Handlers, limits and masks go onto the grid before the key that opens
// the editor, and most checks read the editor while it is still open. Event handlers are lambdas
// that record into locals of the test body.
struct TTypingCase {
    const char* What;
    TEditorType Type;
    const char16_t* Typed;
    const char16_t* Text;
    Cardinal Beeps;
    const char16_t* ValidChars = u"ABC";
    Integer Limit = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const TTypingCase& C, std::ostream* Out) { *Out << C.What; }

class EditorTyping : public EditGridTest, public testing::WithParamInterface<TTypingCase> {};

TEST_P(EditorTyping, TheTypeFiltersWhatIsTyped)
{
    const TTypingCase& c = GetParam();
    // The column and row are ignored, so whichever cell is edited gets the type of the case.
    grid->OnGetEditorType = [&](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = c.Type; };
    grid->ValidChars = c.ValidChars;
    grid->SetMaxEditLength(c.Limit);
    // The beep counter keeps running, so the case is judged by the difference and not by the
    // total.
    const Cardinal beeps = BeepCount();
    // No key opens the editor first: the first accepted character does. For the numeric row
    // "1a-2", the 1 is taken, the letter beeps, the minus beeps because it is not leading, and the
    // 2 is added, giving "12" and 2 beeps.
    h.Type(c.Typed);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Utf8(Editor()->Text()), Utf8(c.Text));
    EXPECT_EQ(BeepCount() - beeps, c.Beeps);
    // Nothing has ended the edit yet, so this holds only if each accepted character reaches the
    // cell at once.
    EXPECT_EQ(Utf8(grid->GetCellEx(1, 1)), Utf8(c.Text)) << "the typed text is in the cell as it is typed";
}

// A character beyond the first plane is typed as two halves, the first opening the editor where
// it starts the edit: the type judges the character whole, so that no half of one stays behind.
// U+1F600 and U+1F601 share their first half.
const TTypingCase TypingCases[] = {
    {"numeric: a letter and an inner minus beep", edNumeric, u"1a-2", u"12", 2},
    {"numeric: a leading minus", edNumeric, u"-12", u"-12", 0},
    {"positive float: a second point and a minus are dropped", edPositiveFloat, u"1.5.-3", u"1.53", 0},
    {"upper case", edUpperCase, u"ab", u"AB", 0},
    {"lower case", edLowerCase, u"AB", u"ab", 0},
    {"mixed case: proper case while typing", edMixedCase, u"john smith", u"John Smith", 0},
    {"valid chars: another letter beeps", edValidChars, u"AbC", u"AC", 1},
    {"normal takes anything", edNormal, u"a-1.", u"a-1.", 0},
    {"valid chars: another character of the same first half beeps", edValidChars, u"A\U0001F601B\U0001F600",
     u"AB\U0001F600", 1, u"AB\U0001F600"},
    {"valid chars: a refused one that starts the edit", edValidChars, u"\U0001F601A", u"A", 1, u"A\U0001F600"},
    {"valid chars: a listed one that starts the edit", edValidChars, u"\U0001F600A", u"\U0001F600A", 0,
     u"A\U0001F600"},
    {"numeric: one beep for one character beyond the first plane", edNumeric, u"1\U0001F6002", u"12", 1},
    {"normal: a pair taken whole at a limit with room for both halves", edNormal, u"a\U0001F600b", u"a\U0001F600", 0,
     u"", 3},
    {"normal: a pair dropped whole at a limit with room for one half", edNormal, u"ab\U0001F600c", u"abc", 0, u"", 3},
    {"mixed case: the caret stays after a pair", edMixedCase, u"a\U0001F600b", u"A\U0001F600b", 0},
};

// ValuesIn copies the rows, and GoogleTest names the tests by row index, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Types, EditorTyping, testing::ValuesIn(TypingCases));

TEST_F(EditGridTest, AFullTextTakesNoMoreCharacters)
{
    grid->SetMaxEditLength(3);
    const Cardinal beeps = BeepCount();
    // The limit is 3, so the d has no room. Unlike a character the type refuses, it is dropped
    // silently.
    h.Type(u"abcd");
    EXPECT_EQ(Editor()->Text(), u"abc");
    EXPECT_EQ(BeepCount(), beeps) << "dropped without a sound";
    EXPECT_EQ(Editor()->LengthLimit(), 3);
    // Backspace makes room again: "abc" becomes "ab" and the x then fits, which shows that a full
    // editor is not locked.
    h.Press(VK_BACK);
    h.Type(u"x");
    EXPECT_EQ(Editor()->Text(), u"abx");
}

// F2 in an open editor goes on editing after the text: it never ends the edit, so the next key
// neither replaces what was typed nor loses it, and Escape still gives the cell's text back.
TEST_F(EditGridTest, F2InAnOpenEditKeepsTheEditGoingAfterTheText)
{
    // The cell is put back to this text at the end of each pass, so the Escape pass starts from
    // the same cell as the Enter pass.
    const String before = grid->Cells(grid->Col(), grid->Row());
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "then Escape" : "then Enter");
        h.Type(u"abc");
        // Home moves the caret to 0. Without it the caret would already stand at 3 after typing,
        // and the check after F2 would prove nothing.
        h.Press(VK_HOME);
        h.Press(VK_F2);
        ASSERT_TRUE(grid->EditorMode());
        EXPECT_EQ(Editor()->SelStart(), 3);
        h.Type(u"Z");
        EXPECT_EQ(Editor()->Text(), u"abcZ");
        h.Press(escape ? VK_ESCAPE : VK_RETURN);
        // Messages the key may have posted are handled before the editor mode and the cell are
        // read.
        h.ProcessMessages();
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(grid->Cells(grid->Col(), grid->Row()), escape ? before : u"abcZ");
        grid->SetCells(grid->Col(), grid->Row(), before);
    }
}

TEST_F(EditGridTest, TheKeypadsDecimalKeyTypesTheLocaleSeparator)
{
    // FormatSettings is shared by the whole program, so it is copied here and put back at the end.
    // The checks in between are EXPECTs, which carry on after a failure; an ASSERT would return
    // early and leave the changed separators to later tests.
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = edFloat; };
    grid->ExcelStyleDecimalSeparator = true;
    // Opens the editor, so that the messages below have a window to go to.
    h.Type(u"1");
    // Bits 16 to 23 of a WM_CHAR lParam carry the scan code, so bit 22 is its 0x40 bit. The
    // keypad's decimal key (0x53) has that bit set, while the main keyboard's point on a US layout
    // (0x34) does not.
    const LPARAM keypad = LPARAM(1) << 22;
    // The same character is sent twice with different key data: here it becomes the comma, giving
    // "1,", then the 5 makes "1,5", and the later point without the keypad bit adds nothing.
    Editor()->Perform(WM_CHAR, u'.', keypad);
    Editor()->Perform(WM_CHAR, u'5', 0);
    Editor()->Perform(WM_CHAR, u'.', 0);  // the main keyboard's point: the thousand separator here
    EXPECT_EQ(Editor()->Text(), u"1,5");
    FormatSettings = saved;
}

// A descendant's key hook sees the editor's keys before the edit control acts on them.
TEST_F(EditGridTest, TheKeyHookSeesEveryKeyAndCanSwallowIt)
{
    std::vector<Word> seen;
    // The key comes by reference: it is recorded first, then set to 0 for Delete, which stops the
    // editor from acting on it.
    grid->KeyHook = [&](Word& Key, TShiftState) {
        seen.push_back(Key);
        if (Key == VK_DELETE) Key = 0;
    };
    grid->SetCellEx(3, 2, u"abc");
    grid->FocusCell(3, 2);
    h.Press(VK_F2);
    ASSERT_TRUE(EditorShown());
    // With the caret after the a, a Delete that got through would leave "ac", while Backspace
    // leaves "bc", so the two keys cannot be confused.
    Editor()->SetSelStart(1);
    h.Press(VK_DELETE);
    EXPECT_EQ(Editor()->Text(), u"abc") << "swallowed";
    h.Press(VK_BACK);
    EXPECT_EQ(Editor()->Text(), u"bc");
    // The F2 that opened the editor is not in the list: only the keys pressed inside the open
    // editor reach the hook.
    EXPECT_EQ(seen, (std::vector<Word>{VK_DELETE, VK_BACK}));
}

TEST_F(EditGridTest, APasteMergesByTheTypeAndWritesTheCell)
{
    std::vector<std::string> log;
    // The text is passed as a modifiable reference and the flag is left as it came, so this
    // handler only watches the paste.
    grid->OnClipboardBeforePasteCell = [&](TObject*, Integer c, Integer r, String& v, bool&) {
        log.push_back("before " + std::to_string(c) + "," + std::to_string(r) + " " + Utf8(v));
    };
    grid->OnClipboardAfterPasteCell = [&](TObject*, Integer, Integer, const String& v) {
        log.push_back("after " + Utf8(v));
    };
    h.Type(u"10.");
    Clipboard()->SetAsText(u"0.7\r\n");
    Editor()->Perform(WM_PASTE);
    // The caret stands after "10.", so "0.7" is added there: 3 characters plus 3 give the caret
    // position 6 checked below.
    EXPECT_EQ(Editor()->Text(), u"10.0.7") << "the trailing line break goes";
    EXPECT_EQ(grid->GetCellEx(1, 1), u"10.0.7");
    EXPECT_EQ(Editor()->SelStart(), 6);
    // The event before the paste gets the raw clipboard text, line break included, and the one
    // after it gets the whole merged text.
    EXPECT_EQ(log, (std::vector<std::string>{"before 1,1 0.7\r\n", "after 10.0.7"}));

    // The clipboard still holds the same text, so only the refusal can keep a second "0.7" out.
    grid->OnClipboardPaste = [](TObject*, bool& Allow) { Allow = false; };
    Editor()->Perform(WM_PASTE);
    EXPECT_EQ(Editor()->Text(), u"10.0.7") << "refused by OnClipboardPaste";
}

TEST_F(EditGridTest, APasteANumericTypeRefusesLeavesTheText)
{
    grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& AEditor) { AEditor = edNumeric; };
    h.Type(u"12");
    Clipboard()->SetAsText(u"x");
    // The type judges the merged text "12x" as a whole, and a refusal leaves what was there
    // before.
    Editor()->Perform(WM_PASTE);
    EXPECT_EQ(Editor()->Text(), u"12");
}

// One clipboard key pressed in an editor holding "12". ClipAfter equals Clip after a paste or a
// refused key, and becomes the selected "12" after an allowed cut or copy.
struct TClipboardKeyCase {
    const char* What;
    Word Key;
    TShiftState Shift;
    TEditorType Type;
    const char16_t* Clip;  // on the clipboard before the key
    bool Refuse;           // the clipboard event of the key says no
    bool SelectAll;        // the text is selected first
    const char16_t* Text;  // the editor's text after the key
    const char16_t* ClipAfter;
    const char* Event;  // the clipboard event asked
    Integer Limit = 0;
};

void PrintTo(const TClipboardKeyCase& C, std::ostream* Out) { *Out << C.What; }

class ClipboardKeys : public EditGridTest, public testing::WithParamInterface<TClipboardKeyCase> {};

// The edit control's own clipboard keys are the clipboard messages: the grid's clipboard events
// are asked, and a paste keeps to the length limit and the type's rules, as WM_PASTE does.
TEST_P(ClipboardKeys, GoThroughTheEditorsClipboardRules)
{
    const TClipboardKeyCase& c = GetParam();
    // Only column 1 gets the type of the case, which is the column edited below; other columns
    // keep the type they came with.
    grid->OnGetEditorType = [&](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == 1) AEditor = c.Type;
    };
    grid->SetMaxEditLength(c.Limit);
    std::vector<std::string> asked;
    // Builds a handler that notes its event's name and gives the answer of the case. Name is
    // captured by value because the parameter is gone once this lambda returns, while the grid
    // calls the handler later.
    auto answer = [&](const char* Name) {
        return [&, Name](TObject*, bool& Allow) {
            asked.push_back(Name);
            Allow = !c.Refuse;
        };
    };
    grid->OnClipboardPaste = answer("paste");
    grid->OnClipboardCut = answer("cut");
    grid->OnClipboardCopy = answer("copy");
    grid->FocusCell(1, 2);
    h.Press(VK_F2);
    // Empties the editor, so the text is exactly "12" whatever the cell held before.
    Editor()->SetText(u"");
    h.Type(u"12");
    if (c.SelectAll) Editor()->SelectAll();
    // Set just before the key, so any change found afterwards comes from that key.
    Clipboard()->SetAsText(c.Clip);
    h.Press(c.Key, c.Shift);
    EXPECT_EQ(Utf8(Editor()->Text()), Utf8(c.Text));
    EXPECT_EQ(Utf8(Clipboard()->AsText()), Utf8(c.ClipAfter));
    // The list must hold exactly one name: the key asks its own event once and no other, even
    // where the type or the limit then refuses the paste.
    EXPECT_EQ(asked, std::vector<std::string>{c.Event});
}

// A paste lands at the caret after "12" unless the text is selected, so "3" gives "123", while a
// selected "12" is replaced by "45". With limit 3, pasting "abc" would make 5 characters, and the
// paste is refused whole instead of being cut to "12a". The rows refused by an event use the
// normal type, so that no character rule can be the cause.
const TClipboardKeyCase ClipboardKeyCases[] = {
    {"Ctrl+V, a float type refusing the merged text", 'V', ssCtrl, edFloat, u"3x", false, false, u"12", u"3x", "paste"},
    {"Shift+Insert, a numeric type refusing the merged text", VK_INSERT, ssShift, edNumeric, u"3x", false, false, u"12",
     u"3x", "paste"},
    {"Shift+Insert, a numeric type taking digits", VK_INSERT, ssShift, edNumeric, u"3", false, false, u"123", u"3",
     "paste"},
    {"Ctrl+V, a numeric type taking digits", 'V', ssCtrl, edNumeric, u"3", false, false, u"123", u"3", "paste"},
    {"Ctrl+V, a numeric type refusing the merged text", 'V', ssCtrl, edNumeric, u"3x", false, false, u"12", u"3x",
     "paste"},
    {"Ctrl+V, a positive numeric type refusing a minus", 'V', ssCtrl, edPositiveNumeric, u"-3", false, true, u"12",
     u"-3", "paste"},
    {"Ctrl+V, a positive numeric type taking digits", 'V', ssCtrl, edPositiveNumeric, u"45", false, true, u"45", u"45",
     "paste"},
    {"Ctrl+V, a float type taking a number", 'V', ssCtrl, edFloat, u"5", false, false, u"125", u"5", "paste"},
    {"Ctrl+X, a numeric type", 'X', ssCtrl, edNumeric, u"old", false, true, u"", u"12", "cut"},
    {"Ctrl+C, a positive numeric type", 'C', ssCtrl, edPositiveNumeric, u"old", false, true, u"12", u"12", "copy"},
    {"Ctrl+V, the merged text past the limit", 'V', ssCtrl, edNormal, u"abc", false, false, u"12", u"abc", "paste", 3},
    {"Ctrl+V refused by OnClipboardPaste", 'V', ssCtrl, edNormal, u"ab", true, false, u"12", u"ab", "paste"},
    {"Shift+Insert refused by OnClipboardPaste", VK_INSERT, ssShift, edNormal, u"ab", true, false, u"12", u"ab", "paste"},
    {"Ctrl+X refused by OnClipboardCut", 'X', ssCtrl, edNormal, u"old", true, true, u"12", u"old", "cut"},
    {"Shift+Delete allowed by OnClipboardCut", VK_DELETE, ssShift, edNormal, u"old", false, true, u"", u"12", "cut"},
    {"Ctrl+C refused by OnClipboardCopy", 'C', ssCtrl, edNormal, u"old", true, true, u"12", u"old", "copy"},
    {"Ctrl+Insert allowed by OnClipboardCopy", VK_INSERT, ssCtrl, edNormal, u"old", false, true, u"12", u"12", "copy"},
};

INSTANTIATE_TEST_SUITE_P(Keys, ClipboardKeys, testing::ValuesIn(ClipboardKeyCases));

// Under an edit mask a paste, by either key or by the message, fills the mask's positions from the
// caret on, its literals staying where they are, and the cell takes the editor's text.
TEST_F(EditGridTest, APasteUnderAMaskFillsTheMasksPositions)
{
    // Both ways of pasting share the same expectations; a Key of 0 stands for sending the message
    // directly, without a key press.
    struct TCase {
        const char* What;
        Word Key;  // 0: WM_PASTE
        TShiftState Shift;
        const char16_t* Clip;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {"Ctrl+V", 'V', ssCtrl, u"1234", u"12-34"},
        {"Shift+Insert", VK_INSERT, ssShift, u"1234", u"12-34"},
        {"WM_PASTE", 0, 0, u"1234", u"12-34"},
        {"WM_PASTE, the literal pasted too", 0, 0, u"12-34", u"12-34"},
    };
    // Two digits, a literal dash and two digits: "1234" puts 12 before the dash and 34 after it. A
    // pasted dash falls on the literal and is not doubled, so "12-34" gives the same text.
    grid->EditMask = u"!99-99;1;_";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears what the previous pass wrote; otherwise a paste that did nothing would still find
        // "12-34".
        grid->SetCellEx(1, 2, u"");
        grid->FocusCell(1, 2);
        h.Press(VK_F2);
        ASSERT_TRUE(EditorShown());
        // The filling starts at the caret, so it is set to the first position, with nothing
        // selected.
        Editor()->SetSelStart(0);
        Editor()->SetSelLength(0);
        Clipboard()->SetAsText(c.Clip);
        if (c.Key)
            h.Press(c.Key, c.Shift);
        else
            Editor()->Perform(WM_PASTE);
        EXPECT_EQ(Utf8(Editor()->Text()), Utf8(c.Text));
        h.Press(VK_RETURN);
        h.ProcessMessages();
        EXPECT_EQ(Utf8(grid->GetCellEx(1, 2)), Utf8(c.Text));
    }
}

TEST_F(EditGridTest, TypingCompletesFromTheLookupItems)
{
    grid->Lookup = true;
    grid->LookupItems()->Add(u"Abacus");
    grid->LookupItems()->Add(u"Abbey");
    // Both items fit "ab" regardless of case, and the first one added is taken. The typed letters
    // keep their own case, and the added "acus" is selected, from 2 with length 4, so the next key
    // replaces it.
    h.Type(u"ab");
    EXPECT_EQ(Editor()->Text(), u"abacus");
    EXPECT_EQ(Editor()->SelStart(), 2);
    EXPECT_EQ(Editor()->SelLength(), 4);
    h.Type(u"b");
    EXPECT_EQ(Editor()->Text(), u"abbey") << "typing over the completed part completes again";
    // Deletes the selected "ey". If this completed again, "abbey" would come straight back and
    // Backspace could never shorten the text.
    h.Press(VK_BACK);
    EXPECT_EQ(Editor()->Text(), u"abb") << "Backspace takes the completion away and does not complete";
}

// The grid's length limit holds for a completed text as for a typed one, in the text editor and
// in the button editor alike.
TEST_F(EditGridTest, ACompletionStaysWithinTheLengthLimit)
{
    grid->Lookup = true;
    grid->LookupItems()->Add(u"Abcdefgh");
    grid->SetMaxEditLength(5);
    // Column 3 gets the button editor and column 1 keeps the type it came with, so the loop covers
    // both editors.
    grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
        if (ACol == 3) AEditor = edEditBtn;
    };
    grid->SetCellEx(3, 1, u"");
    for (const Integer col : {1, 3}) {
        SCOPED_TRACE(col);
        grid->FocusCell(col, 1);
        // The item would complete to 8 characters; the limit of 5 leaves room for "cde" after the
        // typed "ab".
        h.Type(u"ab");
        h.Press(VK_RETURN);
        EXPECT_EQ(Utf8(grid->GetCellEx(col, 1)), "abcde");
    }
}

TEST_F(EditGridTest, LookupHistoryKeepsWhatWasTyped)
{
    grid->LookupHistory = true;
    h.Type(u"gateway");
    h.Press(VK_RETURN);
    // IndexOf gives a negative result for a missing text, so 0 or more means that the entry was
    // added; its place in the list does not matter.
    EXPECT_GE(grid->LookupItems()->IndexOf(u"gateway"), 0);
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(EditGridTest, TheCursorWalksOutOfTheTextIntoTheNeighbourCells)
{
    grid->OnGetEditorType = nullptr;
    grid->Navigation()->CursorWalkEditor = true;
    h.Type(u"ab");
    // The caret goes from 2 to 1, still inside the text, so the key belongs to the editor.
    h.Press(VK_LEFT);
    EXPECT_EQ(grid->Col(), 1) << "the caret was not at the start";
    h.Press(VK_RIGHT);  // back at the end
    h.Press(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2);
    // Walking out of the cell keeps the typed text, with no Enter needed.
    EXPECT_EQ(grid->GetCellEx(1, 1), u"ab");
    ASSERT_TRUE(EditorShown()) << "the walk opens the editor on the new cell";
    EXPECT_TRUE(Editor()->Focused());
    h.Press(VK_LEFT);  // an empty text: the caret is at its start
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(EditorShown());
    grid->Navigation()->CursorWalkEditor = false;
    h.Press(VK_HOME);
    h.Press(VK_LEFT);
    EXPECT_EQ(grid->Col(), 1) << "without CursorWalkEditor the caret stays in the text";
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

TEST_F(EditGridTest, ShiftAtAnEndOfTheTextValidatesAndLeavesTheEditorForTheGrid)
{
    std::vector<std::string> changed;
    // Records the top left cell of each reported range, so the log shows both which cell changed
    // and how often.
    grid->OnCellsChanged = [&](TObject*, const TGridRect& R) {
        changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top));
    };
    grid->Navigation()->CursorWalkEditor = true;
    h.Type(u"ab");
    // After typing, the caret is already at the end of "ab", so this first Shift+Right leaves the
    // editor instead of extending a selection.
    h.Press(VK_RIGHT, ssShift);
    // One entry is expected: the edit is reported once, on leaving, and not for each typed
    // character.
    EXPECT_EQ(changed, std::vector<std::string>{"1,1"});
    EXPECT_FALSE(EditorShown());
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(grid->Col(), 1) << "the key was the editor's: the grid did not move";
    EXPECT_EQ(grid->GetCellEx(1, 1), u"ab");
}

}  // namespace
}  // namespace gw::test
