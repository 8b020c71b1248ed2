// The detail drop-down: completion while typing, the keys over its rows, the row size and what a
// cancelled close gives back.
#include "dropdown/ext_detail_drop_down.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/forms.h"
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

class DetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 500, 400);
        dd = new TExtDetailDropDown(form);
        dd->SetParent(form);
        dd->SetBounds(20, 30, 200, 21);
        dd->OnSelect = [this](TObject*) { h.Log.Add("select " + std::to_string(dd->ItemIndex())); };
        form->Show();
        dd->SetFocus();
        h.ProcessMessages();
    }
    void TearDown() override { delete form; }
    void Fill(std::initializer_list<const char16_t*> Captions)
    {
        for (const char16_t* c : Captions) {
            TDetailItem* i = dd->Items()->Add();
            i->SetCaption(c);
            i->Notes = u"<i>note</i>";
        }
    }
    // The text with the selected part in brackets.
    std::string Shown() const
    {
        const std::string t = StringToUtf8(dd->EditText());
        const std::size_t s = std::size_t(dd->SelStart()), l = std::size_t(dd->SelLength());
        return t.substr(0, s) + "[" + t.substr(s, l) + "]" + t.substr(s + l);
    }
    bool Open() const { return dd->DroppedDown() && dd->DropDownForm()->Visible(); }

    THarness h;
    TForm* form = nullptr;
    TExtDetailDropDown* dd = nullptr;
};

TEST_F(DetailTest, TypingCompletesFromTheFirstCaptionThatBeginsWithIt)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    struct Step {
        const char* Name;
        std::function<void()> Keys;
        const char* Shown;
        Integer Index;
    };
    const Step steps[] = {
        {"A", [&] { h.Type(u"A"); }, "A[pple]", 0},
        {"p", [&] { h.Type(u"p"); }, "Ap[ple]", 0},
        {"r", [&] { h.Type(u"r"); }, "Apr[icot]", 1},
        {"Backspace", [&] { h.Press(VK_BACK); }, "Apr[]", 1},
    };
    for (const Step& s : steps) {
        s.Keys();
        EXPECT_EQ(Shown(), s.Shown) << s.Name;
        EXPECT_EQ(dd->ItemIndex(), s.Index) << s.Name;
    }
}

// The completed text holds at most 255 characters, cut between characters: a character beyond
// the basic plane across the limit stays out whole.
TEST_F(DetailTest, ALongCompletionIsCutBetweenCharacters)
{
    const String pairCaption = u"z" + String(253, u'y') + u"\U0001F600x";
    const String longCaption = u"q" + String(300, u'w');
    dd->Items()->Add()->SetCaption(pairCaption);
    dd->Items()->Add()->SetCaption(longCaption);
    h.Type(u"z");
    EXPECT_EQ(dd->EditText(), pairCaption.substr(0, 254));
    dd->SetText(u"");
    h.Type(u"q");
    EXPECT_EQ(dd->EditText(), longCaption.substr(0, 255));
}

TEST_F(DetailTest, TheTypedCharactersKeepTheirCaseAndTheRestComesFromTheCaption)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    struct Case {
        const char* Name;
        const char16_t* Typed;
        bool MatchCase;
        const char* Shown;
    };
    const Case cases[] = {
        {"b", u"b", false, "b[anana]"},
        {"bA", u"bA", false, "bA[nana]"},
        {"no match", u"Bx", false, "Bx[]"},
        {"case kept apart", u"b", true, "b[]"},
    };
    for (const Case& c : cases) {
        dd->MatchCase = c.MatchCase;
        dd->SetItemIndex(-1);
        h.Type(c.Typed);
        EXPECT_EQ(Shown(), c.Shown) << c.Name;
    }
}

// A letter beyond the first plane comes as its two halves, and the first alone begins every letter
// of its block: the completion waits for the second, so that no other caption is written (over
// which the second half was refused).
TEST_F(DetailTest, ALetterBeyondTheFirstPlaneIsCompletedWhole)
{
    Fill({u"Apple", u"\U0001F600 grin", u"\U0001F60E cool"});
    h.Type(u"\U0001F60E");
    EXPECT_EQ(dd->EditText(), u"\U0001F60E cool");
    EXPECT_EQ(dd->SelStart(), 2);
    EXPECT_EQ(dd->SelLength(), 5);
}

TEST_F(DetailTest, EnterChoosesTheItemWhoseCaptionTheTextIs)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    dd->SetText(u"Banana");
    h.Log.Clear();
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(h.Log.Take(), (Events{"select 2"}));
    dd->SetItemIndex(-1);
    EXPECT_EQ(StringToUtf8(dd->EditText()), "") << "-1 empties the text";
    EXPECT_TRUE(h.Log.Take().empty()) << "without OnSelect";
    dd->SetText(u"banana");
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->ItemIndex(), -1) << "captions compare with case";
}

// Captions may repeat (two pumps, told apart by their notes or tags): Enter and Esc in the edit
// look the text up, and the item chosen of those with that caption stays the entry.
TEST_F(DetailTest, EnterAndEscKeepTheChosenOfItemsSharingTheirCaption)
{
    Fill({u"Pump", u"Valve", u"Pump"});
    for (Word key : {VK_RETURN, VK_ESCAPE}) {
        dd->SetItemIndex(2);
        h.Press(key);
        EXPECT_EQ(dd->ItemIndex(), 2) << key;
        EXPECT_EQ(dd->Text(), u"Pump") << key;
    }
    dd->SetItemIndex(1);
    dd->SetText(u"Pump");
    h.Press(VK_RETURN);
    EXPECT_EQ(dd->ItemIndex(), 0) << "the chosen item has another caption: the first with this one";
}

TEST_F(DetailTest, KeysOverTenRowsStayInsideAndDoNotMoveTheCaret)
{
    for (const char16_t* c : {u"r0", u"r1", u"r2", u"r3", u"r4", u"r5", u"r6", u"r7", u"r8", u"r9"})
        dd->Items()->Add()->SetCaption(c);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    h.Press(VK_UP);
    EXPECT_EQ(dd->ItemIndex(), 0) << "Up with nothing selected selects 0";
    h.Press(VK_END);
    EXPECT_EQ(dd->ItemIndex(), 9);
    EXPECT_TRUE(Open());
    const Integer caret = dd->SelStart();
    h.Press(VK_DOWN);
    EXPECT_EQ(dd->ItemIndex(), 9) << "nothing after the last";
    EXPECT_EQ(dd->SelStart(), caret) << "the key is consumed";
    h.Press(VK_PRIOR);
    const Integer page = dd->ItemSelector()->GetVisibleItemCount();
    EXPECT_EQ(dd->ItemIndex(), std::max(0, 9 - page));
    h.Press(VK_NEXT);
    EXPECT_EQ(dd->ItemIndex(), 9);
    EXPECT_EQ(StringToUtf8(dd->EditText()), "r9") << "the text follows at once";
}

// In the open pop-up a step back from an entry whose item and the ones before it the program took
// away reaches the last row; the wheel and Up asked for a row that was gone too and did nothing.
TEST_F(DetailTest, AStepBackInTheOpenPopUpFromAnEntryPastTheItemsLeftReachesTheLastRow)
{
    struct Case {
        const char* Name;
        std::function<void()> Step;
    } cases[] = {
        {"Up", [&] { h.Press(VK_UP); }},
        {"wheel up", [&] { h.Wheel(dd->ItemSelector(), 1); }},
    };
    for (const Case& c : cases) {
        dd->Items()->Clear();
        Fill({u"r0", u"r1", u"r2", u"r3", u"r4", u"r5"});
        dd->SetItemIndex(5);
        for (Integer i : {5, 4, 3}) dd->Items()->Delete(i);
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        c.Step();
        EXPECT_EQ(dd->ItemIndex(), 2) << c.Name;
        EXPECT_EQ(StringToUtf8(dd->EditText()), "r2") << c.Name;
        EXPECT_TRUE(Open()) << c.Name;
        h.Press(VK_ESCAPE);
    }
}

TEST_F(DetailTest, RowsSpanThePopUpLessItsBordersAndARowOfNoHeightIsSafe)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    dd->SetDropDownWidth(0);
    h.Press(VK_F4);
    ASSERT_TRUE(Open());
    EXPECT_EQ(dd->DropDownForm()->Width(), dd->Width()) << "as wide as the edit";
    const TRect row = dd->ItemSelector()->Panel()->GetItemRect(0);
    EXPECT_EQ(row.Width(), dd->DropDownForm()->Width() - 2 * GetSystemMetrics(SM_CXBORDER) - 4);
    EXPECT_EQ(row.Height(), 22);
    h.Press(VK_ESCAPE);
    dd->ItemHeight = 0;
    h.Press(VK_F4);
    h.Press(VK_NEXT);
    h.Press(VK_PRIOR);
    EXPECT_TRUE(Open()) << "Page Down over rows of no height neither divides by zero nor closes";
}

TEST_F(DetailTest, CancelGivesBackTheChoiceAndTheTextOfTheOpening)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    struct Case {
        const char* Name;
        Integer AtOpening;
        const char* Text;
    };
    for (const Case& c : {Case{"a choice", 1, "Apricot"}, Case{"no choice", -1, ""}}) {
        dd->SetItemIndex(c.AtOpening);
        h.Press(VK_F4);
        h.Press(VK_DOWN);
        h.Press(VK_DOWN);
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.AtOpening) << c.Name;
        EXPECT_EQ(StringToUtf8(dd->EditText()), c.Text) << c.Name;
    }
}

// Also where the entry setter cannot give them back: it refuses an entry whose item the program
// has taken away since (the browsed one stayed), and it writes the entry's caption over a text
// typed after the choice.
TEST_F(DetailTest, CancelGivesBackTheEntryAndTextOfTheOpeningWhereTheSetterWouldNot)
{
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        Integer Entry;
        const char* Text;
    } cases[] = {
        {"an entry whose item was taken away", [&] { dd->SetItemIndex(3), dd->Items()->Delete(3); }, 3, "Cherry"},
        {"a text typed after a choice", [&] { dd->SetItemIndex(1), h.Type(u"xyz"); }, 1, "xyz"},
    };
    for (const Case& c : cases) {
        dd->Items()->Clear();
        Fill({u"Apple", u"Apricot", u"Banana", u"Cherry"});
        dd->SetItemIndex(-1);
        c.Arrange();
        ASSERT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        ASSERT_EQ(StringToUtf8(dd->EditText()), c.Text) << c.Name;
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        h.Press(VK_UP);
        ASSERT_NE(dd->ItemIndex(), c.Entry) << c.Name << ": the browsing chose a row";
        h.Press(VK_ESCAPE);
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Entry) << c.Name;
        EXPECT_EQ(StringToUtf8(dd->EditText()), c.Text) << c.Name;
    }
}

TEST_F(DetailTest, AClickOnARowChoosesItsCaptionAndCloses)
{
    Fill({u"Apple", u"Apricot", u"Banana"});
    h.Press(VK_F4);
    h.Log.Clear();
    TCustomItemSelector* panel = dd->ItemSelector()->Panel();
    const TRect r = panel->GetItemRect(2);
    h.Click(panel, {r.Left + 5, r.Top + 5});
    EXPECT_FALSE(Open());
    EXPECT_EQ(dd->ItemIndex(), 2);
    EXPECT_EQ(StringToUtf8(dd->EditText()), "Banana");
    EXPECT_EQ(h.Log.Take(), (Events{"select 2"}));
}

// The items may change while the pop-up is open, which goes on showing those of its opening: a
// click on a row takes the item it shows, where it now stands; on a row whose item is gone, none.
TEST_F(DetailTest, AClickOnARowTakesItsItemAfterTheItemsChangedWhileOpen)
{
    struct Case {
        const char* Name;
        Integer Deleted, Row, Item;
        const char* Text;
    } cases[] = {
        {"an item moved up by the deletion", 0, 2, 1, "Banana"},
        {"the item taken away", 2, 2, -1, ""},
    };
    for (const Case& c : cases) {
        dd->Items()->Clear();
        dd->SetItemIndex(-1);
        Fill({u"Apple", u"Apricot", u"Banana"});
        h.Press(VK_F4);
        ASSERT_TRUE(Open()) << c.Name;
        dd->Items()->Delete(c.Deleted);
        h.Log.Clear();
        TCustomItemSelector* panel = dd->ItemSelector()->Panel();
        const TRect r = panel->GetItemRect(c.Row);
        h.Click(panel, {r.Left + 5, r.Top + 5});
        EXPECT_FALSE(Open()) << c.Name;
        EXPECT_EQ(dd->ItemIndex(), c.Item) << c.Name;
        EXPECT_EQ(StringToUtf8(dd->EditText()), c.Text) << c.Name;
    }
}

}  // namespace
}  // namespace gw::test
