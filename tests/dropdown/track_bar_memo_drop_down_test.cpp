// The track bar and memo drop-downs as a person uses them: keys, drag, the edit text made from
// the value, and what Esc and a click outside keep of an edit in the pop-up.
#include "dropdown/ext_memo_drop_down.h"
#include "dropdown/ext_track_bar_drop_down.h"
#include "platform/runtime/convert.h"
#include "tests/dropdown/pop_up_fixture.h"

#include <limits>

namespace gw::test {
namespace {

// Adds mouse helpers to the pop-up fixture for both drop-downs. The base class depends on TDrop,
// so dd and h have to be named by using declarations; without them the helpers below could not
// find them.
template <class TDrop>
class DropTest : public PopUpTest<TDrop> {
protected:
    using PopUpTest<TDrop>::dd;
    using PopUpTest<TDrop>::h;
    // The user drags the track bar's thumb to a value.
    void DragThumbTo(Integer Value)
    {
        // The branch is compiled only for the track bar drop-down; for the memo the helper does
        // nothing.
        if constexpr (std::is_same_v<TDrop, TExtTrackBarDropDown>) {
            TTrackBar* bar = dd->TrackBar();
            // The rectangle is read anew at each call because the thumb moves with the position.
            // The drag keeps to the middle height of the thumb, so only x changes.
            const TRect thumb = bar->ThumbRect();
            const Integer y = (thumb.Top + thumb.Bottom) / 2;
            h.Drag(bar, {(thumb.Left + thumb.Right) / 2, y}, {bar->PixelOf(Value), y});
        }
    }
    // Sends the message straight to the drop-down's edit, with x in the low word and a fixed y of
    // 5 in the high word. The cast to Word keeps a negative x from spilling into y.
    void MouseMessage(Cardinal Msg, Integer X) { dd->Perform(Msg, MK_LBUTTON, LPARAM(Word(X)) | (LPARAM(5) << 16)); }
};

using TrackBarTest = DropTest<TExtTrackBarDropDown>;
using MemoTest = DropTest<TExtMemoDropDown>;

TEST_F(TrackBarTest, DownAndUpStepByFrequencyWithinTheRangeAndTheEditFollows)
{
    EXPECT_FALSE(dd->EditorEnabled());
    EXPECT_EQ(dd->EditType(), etNumeric);
    EXPECT_EQ(dd->Text(), u"0");
    for (Integer expected = 1; expected <= 10; ++expected) {
        h.Press(VK_DOWN);
        EXPECT_EQ(dd->Position(), expected);
    }
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->Position(), 10) << "stops at Max";
    EXPECT_EQ(dd->Text(), u"10");
    for (Integer expected = 9; expected >= 0; --expected) {
        h.Press(VK_UP);
        EXPECT_EQ(dd->Position(), expected);
    }
    h.Press(VK_UP);
    EXPECT_EQ(dd->Position(), 0) << "stops at Min";
    EXPECT_EQ(dd->Text(), u"0");

    // With a step of 1, refusing a step and clamping it look the same at the ends of the range. A
    // step of 3 tells them apart: 8 + 3 = 11 is refused and leaves 8, where clamping would give
    // 10.
    dd->SetFrequency(3);
    dd->SetPosition(8);
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->Position(), 8) << "8 + 3 is above Max: nothing";
    h.Press(VK_UP);
    EXPECT_EQ(dd->Position(), 5);
    EXPECT_FALSE(Open());
    h.Press(VK_DOWN, ssAlt);
    EXPECT_TRUE(Open()) << "Alt+Down opens and does not step";
    EXPECT_EQ(dd->Position(), 5);
}

// A step that would leave the range is no step, also where the range or the step reaches the
// ends of the integers (the sum itself must not overflow on the way).
TEST_F(TrackBarTest, StepsAtTheEndsOfTheIntegersStayInTheRange)
{
    constexpr Integer most = std::numeric_limits<Integer>::max(), least = std::numeric_limits<Integer>::min();
    // In the huge steps that must be refused, the plain sum overflows: 5 + most, wrapped round to
    // a negative number, would pass a simple comparison with Max. The last row is a huge step that
    // does fit: -1 + most = most - 1.
    struct Case {
        const char* Name;
        Integer Min, Max, Start, Frequency;
        Word Key;
        Integer Expected;
    } cases[] = {
        {"Down at the largest Max", 0, most, most, 1, VK_DOWN, most},
        {"Down to the largest Max", 0, most, most - 1, 1, VK_DOWN, most},
        {"Up at the smallest Min", least, 0, least, 1, VK_UP, least},
        {"Up to the smallest Min", least, 0, least + 1, 1, VK_UP, least},
        {"a huge step down", 0, 10, 5, most, VK_DOWN, 5},
        {"a huge step up", -10, 10, -5, most, VK_UP, -5},
        {"a huge step inside", least, most, -1, most, VK_DOWN, most - 1},
    };
    for (const Case& c : cases) {
        // Max is set before and after Min, so that the final range does not depend on the one the
        // previous case left. The check of Start below confirms that the range took it.
        dd->SetMax(c.Max);
        dd->SetMin(c.Min);
        dd->SetMax(c.Max);
        dd->SetFrequency(c.Frequency);
        dd->SetPosition(c.Start);
        ASSERT_EQ(dd->Position(), c.Start) << c.Name;
        h.Press(c.Key);
        EXPECT_EQ(dd->Position(), c.Expected) << c.Name;
        EXPECT_EQ(dd->Text(), IntToStr(c.Expected)) << c.Name;
    }
    // A drag past the largest position ends there.
    dd->SetMin(0);
    dd->SetMax(most);
    dd->SetPageSize(1);
    // A drag is clamped where a key step is refused: 50 px at a page size of 1 ask for 50 steps,
    // only 3 are left, and the position ends at most instead of staying at most - 3.
    dd->SetPosition(most - 3);
    MouseMessage(WM_LBUTTONDOWN, 10);
    MouseMessage(WM_MOUSEMOVE, 60);
    MouseMessage(WM_LBUTTONUP, 60);
    EXPECT_EQ(dd->Position(), most);
}

TEST_F(TrackBarTest, ADragOverTheEditStepsByWholePageSizesBetweenTwoEvents)
{
    // Each move adds the distance from the previous event divided by PageSize, with the remainder
    // dropped. 7 / 2 gives 3 steps, but seven moves of 1 px give 1 / 2 = 0 each time, as nothing
    // is carried over. To the left, -5 / 2 is -2, so 5 becomes 3; rounding down would give 2. In
    // the last row 8 + 50 is clamped to 10.
    struct Case {
        const char* Name;
        Integer PageSize, Start;
        std::vector<Integer> Xs;  // the press, then the moves
        Integer Expected;
    } cases[] = {
        {"7 px at once", 2, 0, {50, 57}, 3},
        {"seven 1 px moves", 2, 0, {50, 51, 52, 53, 54, 55, 56, 57}, 0},
        {"to the left, truncated toward zero", 2, 5, {50, 45}, 3},
        {"page size 0 makes no step", 0, 4, {50, 90}, 4},
        {"clamped by the range", 1, 8, {10, 60}, 10},
    };
    for (const Case& c : cases) {
        dd->SetPosition(c.Start);
        dd->SetPageSize(c.PageSize);
        MouseMessage(WM_LBUTTONDOWN, c.Xs.front());
        for (std::size_t i = 1; i < c.Xs.size(); ++i) MouseMessage(WM_MOUSEMOVE, c.Xs[i]);
        MouseMessage(WM_LBUTTONUP, c.Xs.back());
        EXPECT_EQ(dd->Position(), c.Expected) << c.Name;
        EXPECT_EQ(dd->Text(), IntToStr(c.Expected)) << c.Name;
        // If the drag were still on, 40 px at a page size of 2 would add 20 steps and push the
        // first row from 3 to the upper end.
        MouseMessage(WM_MOUSEMOVE, c.Xs.back() + 40);
        EXPECT_EQ(dd->Position(), c.Expected) << c.Name << ": the release ends the drag";
        // Each case starts with the pop-up closed, whatever the press did to it.
        dd->HideDropDown(false);
    }
}

TEST_F(TrackBarTest, APositionSetByTheProgramIsClampedByTheTrackBarAndShown)
{
    // The rows run in order on one control, and a changed range stays for the rows after it. That
    // is why the last row puts Max back to 10 before it raises Min.
    struct Case {
        const char* Name;
        std::function<void()> Set;
        Integer Position;
    } cases[] = {
        {"inside", [&] { dd->SetPosition(7); }, 7},
        {"beyond Max", [&] { dd->SetPosition(99); }, 10},
        {"below Min", [&] { dd->SetPosition(-3); }, 0},
        {"Max lowered under it", [&] { dd->SetPosition(7), dd->SetMax(5); }, 5},
        {"Min raised over it", [&] { dd->SetMax(10), dd->SetPosition(2), dd->SetMin(4); }, 4},
    };
    for (const Case& c : cases) {
        c.Set();
        // The position, the text and the inner track bar are read separately, so that a setter
        // which updates only some of them is noticed.
        EXPECT_EQ(dd->Position(), c.Position) << c.Name;
        EXPECT_EQ(dd->Text(), IntToStr(c.Position)) << c.Name;
        EXPECT_EQ(dd->TrackBar()->Position(), c.Position) << c.Name;
    }
}

TEST_F(TrackBarTest, EscapeGoesBackToThePositionOfTheOpeningAndAClickOutsideKeepsTheMove)
{
    Integer changes = 0;
    // The sender has to be the drop-down, not the track bar inside its pop-up.
    dd->OnTrackChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, dd);
        ++changes;
    };
    dd->SetPosition(3);
    EXPECT_EQ(changes, 0) << "a position set by the program is no move of the track bar";
    // First opening accepted, second cancelled: the cancel returns to the first one's choice.
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(dd->TrackBar()->Parent(), dd->DropDownForm());
    DragThumbTo(6);
    EXPECT_EQ(dd->Position(), 6);
    EXPECT_EQ(dd->Text(), u"6");
    // Only a lower bound, because one drag may report several positions on its way.
    EXPECT_GE(changes, 1);
    h.Click(other);
    EXPECT_FALSE(Open()) << "losing the activation closes";
    EXPECT_EQ(dd->Position(), 6) << "and keeps the move";

    // The click gave the focus to the other control, so the edit needs it back before F4 can open
    // the pop-up.
    dd->SetFocus();
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    DragThumbTo(9);
    EXPECT_EQ(dd->Position(), 9);
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->Position(), 6) << "not 3 (the text SetText wrote last) and not 0";
    EXPECT_EQ(dd->Text(), u"6");

    // Esc returns to the position held at the latest opening. Here that is the 6 that the
    // cancelled drag to 9 fell back to.
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    EXPECT_EQ(dd->Position(), 6) << "an untouched opening cancelled changes nothing";
}

// A typed number moves the bar at once, clamped, but the edit keeps what was typed until it is
// left or the pop-up opens: clamped at each key, "25" over a Min of 10 would read 2 -> 10 -> 105.
TEST_F(TrackBarTest, WithTheEditorOnATypedNumberMovesTheBarAndSettlesWhenTheEditIsLeft)
{
    dd->SetEditorEnabled(true);
    // Max goes up first: raising Min to 10 while Max is still 10 would leave a range of one value.
    dd->SetMax(100);
    dd->SetMin(10);
    dd->SetPosition(40);
    // Position is expected while typing, SettledPosition after the edit is left. "105" passes
    // through 1, 10 and 105, so the bar stands at 10, 10 and 100 while the edit keeps the typed
    // digits. The empty text leaves 40 alone until the edit is left; then it counts as 0 and is
    // clamped to 10.
    struct Case {
        const char* Typed;
        Integer Position;
        const char* Settled;  // the edit once left
        Integer SettledPosition;
    } cases[] = {
        {"25", 25, "25", 25},    {"105", 100, "100", 100}, {"5", 10, "10", 10},
        {"100", 100, "100", 100}, {"2", 10, "10", 10},
        // No number keeps the position; the number edit reads an empty text as 0 when left.
        {"", 40, "10", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Every row starts from 40, which is what lets the empty row show that the position was
        // kept.
        dd->SetPosition(40);
        dd->SetFocus();
        dd->SelectAll();
        // Typing an empty string would press no key, so the selected text is deleted instead.
        if (*c.Typed)
            h.Type(Utf8ToString(c.Typed));
        else
            h.Press(VK_DELETE);
        EXPECT_EQ(dd->Position(), c.Position);
        EXPECT_EQ(dd->TrackBar()->Position(), c.Position) << "the bar follows the clamped value";
        EXPECT_EQ(dd->Text(), Utf8ToString(c.Typed)) << "no key rewrites what is being typed";
        h.Click(other);
        EXPECT_EQ(dd->Position(), c.SettledPosition);
        EXPECT_EQ(dd->Text(), Utf8ToString(c.Settled));
    }

    dd->SetFocus();
    dd->SelectAll();
    h.Type(u"7");
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(dd->Text(), u"10") << "the pop-up opens on the settled value";
    h.Press(VK_ESCAPE);
    // The 7 was settled to 10 before the pop-up opened, so Esc goes back to 10 and not to the
    // typed number.
    EXPECT_EQ(dd->Position(), 10);

    dd->SetText(u"500");
    EXPECT_EQ(dd->Text(), u"100") << "a text the program sets is settled at once, as before";
    EXPECT_EQ(dd->Position(), 100);
}

// --- the memo ----------------------------------------------------------------------------------------------

using TLines = std::vector<String>;

// The list lives only during this call, while the tests read the lines back later through
// MemoText(). They rely on the drop-down holding lines of its own.
void SetMemo(TExtMemoDropDown* Drop, const TLines& Lines)
{
    TStringList list;
    for (const String& s : Lines) list.Add(s);
    Drop->SetMemoText(&list);
}

// Ends every line with a line break, the last one too, as the Text of a string list does: "Short"
// and "two" give "Short\r\ntwo\r\n", and no lines give an empty string.
String Joined(const TLines& Lines)
{
    String text;
    for (const String& s : Lines) text += s + u"\r\n";
    return text;
}

TEST_F(MemoTest, TheEditShowsTheFirstLineFittedOrTheWholeTextWithTheEditorOn)
{
    const String wide(80, u'W');
    struct Case {
        const char* Name;
        bool Editor;
        TLines Text;
        String Shown;
    };
    const Case cases[] = {
        {"one short line", false, {u"Short"}, u"Short"},
        {"more lines follow", false, {u"Short", u"two", u"three"}, u"Short..."},
        {"empty", false, {}, u""},
        {"editor on: everything", true, {u"Short", u"two"}, u"Short\r\ntwo\r\n"},
    };
    for (const Case& c : cases) {
        dd->SetEditorEnabled(c.Editor);
        SetMemo(dd, c.Text);
        // The qualified call reads the text of the underlying mask edit, which is what the edit
        // shows. The whole value is read separately through MemoText().
        EXPECT_EQ(dd->TCustomMaskEdit::Text(), c.Shown) << c.Name;
        EXPECT_EQ(dd->MemoText()->Text(), Joined(c.Text)) << c.Name << ": the value stays whole";
    }
    dd->SetEditorEnabled(false);
    // The first line is too wide for the edit. How many letters fit depends on the font, so the
    // checks ask only for a shorter beginning of the line followed by the dots.
    SetMemo(dd, {wide, u"second"});
    const String shown = dd->TCustomMaskEdit::Text();
    // Needed before the next lines: size() - 3 is unsigned and would wrap round for a shorter
    // text.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_LT(shown.size(), wide.size()) << "shortened";
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...") << "with the ellipsis";
    EXPECT_EQ(shown.substr(0, shown.size() - 3), wide.substr(0, shown.size() - 3));
}

TEST_F(MemoTest, TypingIntoTheEditWithTheEditorOnReplacesTheWholeValue)
{
    // The editor is not switched on here; the test relies on it being on from the start.
    SetMemo(dd, {u"one", u"two"});
    dd->SelectAll();
    h.Type(u"new");
    EXPECT_EQ(dd->MemoText()->Count(), 1);
    EXPECT_EQ(dd->MemoText()->Strings(0), u"new");
    EXPECT_EQ(dd->TCustomMaskEdit::Text(), u"new") << "the edit is not rewritten while typing";
}

TEST_F(MemoTest, EscapeDropsTheMemoEditsAndAClickOutsideTakesThemAlsoOnTheSecondOpening)
{
    dd->SetEditorEnabled(false);
    SetMemo(dd, {u"alpha", u"beta"});
    // The steps build on each other. The first types "gamma" and drops it, the second keeps it as
    // a third line, and the third types it once more and must fall back to the three lines, not to
    // the two set by the program.
    struct Step {
        const char* Name;
        bool Cancel;
        String Value;
    } steps[] = {
        {"Esc on a value set by the program", true, u"alpha\r\nbeta\r\n"},
        {"click outside takes the edit", false, u"alpha\r\nbeta\r\ngamma\r\n"},
        {"Esc on the second opening keeps the first one's", true, u"alpha\r\nbeta\r\ngamma\r\n"},
    };
    for (const Step& s : steps) {
        dd->SetFocus();
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << s.Name;
        EXPECT_EQ(GetFocus(), dd->Memo()->Handle()) << s.Name;
        EXPECT_EQ(dd->Memo()->Text(), dd->MemoText()->Text()) << s.Name << ": the memo gets the value";
        // The text ends with a line break, so the caret at its very end is on a new line and
        // "gamma" does not join the last word.
        dd->Memo()->SetSelStart(Integer(dd->Memo()->Text().size()));
        h.Type(u"gamma");
        if (s.Cancel)
            h.Press(VK_ESCAPE);
        else
            h.Click(other);
        EXPECT_FALSE(Open()) << s.Name;
        EXPECT_EQ(dd->MemoText()->Text(), s.Value) << s.Name;
        EXPECT_EQ(dd->TCustomMaskEdit::Text(), u"alpha...") << s.Name;
    }
}

TEST_F(MemoTest, KeysInTheOpenMemoEditItExceptEscF4AndAltWhichReachTheEdit)
{
    dd->SetEditorEnabled(false);
    SetMemo(dd, {u"ab"});
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    // The caret stands between the two letters, so Enter splits "ab" into "a" and "b". Only the
    // first line is compared afterwards, since Tab goes into the second.
    dd->Memo()->SetSelStart(1);
    h.Press(VK_RETURN);
    h.Press(VK_TAB);
    h.Press(VK_UP);
    h.Press(VK_RIGHT);
    EXPECT_TRUE(Open()) << "Enter, Tab and the arrows stay with the memo";
    EXPECT_EQ(GetFocus(), dd->Memo()->Handle());
    EXPECT_EQ(dd->Memo()->Lines()->Strings(0), u"a") << "Enter broke the line in the memo";
    h.Press('A', ssCtrl);
    EXPECT_EQ(dd->Memo()->SelLength(), Integer(dd->Memo()->Text().size())) << "Ctrl+A selects the whole memo";

    struct Case {
        const char* Name;
        Word Key;
        TShiftState Shift;
        bool Kept;
    } cases[] = {{"F4", VK_F4, 0, true}, {"Alt+Up", VK_UP, ssAlt, true}, {"Esc", VK_ESCAPE, 0, false}};
    for (const Case& c : cases) {
        // The first row uses the pop-up that is still open from above; the later ones open it
        // again.
        if (!Open()) h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        dd->Memo()->SetText(u"typed");
        h.Press(c.Key, c.Shift);
        EXPECT_FALSE(Open()) << c.Name << " closes";
        // Compares two truth values: F4 and Alt+Up must have stored "typed", Esc must not have.
        EXPECT_EQ(dd->MemoText()->Text() == u"typed\r\n", c.Kept) << c.Name;
        // Puts the old value back. Otherwise the "typed" kept by one row would still be the value
        // when the Esc row opens, and Esc would rightly return to it.
        SetMemo(dd, {u"ab"});
    }
}

TEST_F(MemoTest, AutoDropOpensOnEnteringAndTheFocusComingBackDoesNotReopen)
{
    dd->AutoDrop = true;
    // The focus has to be elsewhere first, so that setting it on the drop-down is a real entering.
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_FALSE(Open());
    dd->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(Open()) << "entering opens";
    h.Press(VK_ESCAPE);
    // Closing gives the focus back to the edit, which is an entering too. Waiting messages are
    // handled before the check, so that a late reopening would show.
    h.ProcessMessages();
    EXPECT_FALSE(Open());
    EXPECT_EQ(GetFocus(), dd->Handle()) << "the focus is back in the edit";
    EXPECT_TRUE(dd->AutoDrop) << "and the switch is restored";
    h.Press(VK_F4);
    h.Click(other);
    h.ProcessMessages();
    EXPECT_FALSE(Open());
}

TEST_F(MemoTest, TheSettingsReachTheMemoAtTheOpening)
{
    dd->MemoScrollBars = ssVertical;
    dd->SetMemoReadOnly(true);
    dd->SetMaxLength(12);
    Integer changes = 0;
    dd->OnMemoChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, dd);
        ++changes;
    };
    h.Press(VK_F4);
    EXPECT_EQ(dd->Memo()->ScrollBars(), ssVertical);
    EXPECT_TRUE(dd->Memo()->ReadOnly());
    EXPECT_EQ(dd->Memo()->MaxLength(), 12);
    // Also lets the typed letter below change the memo, which a read-only memo would not take.
    dd->SetMemoReadOnly(false);
    EXPECT_FALSE(dd->Memo()->ReadOnly()) << "while open at once";
    h.Type(u"x");
    EXPECT_GE(changes, 1);
}

}  // namespace
}  // namespace gw::test
