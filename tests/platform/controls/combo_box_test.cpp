// Harness tests of TComboBox: opening and closing the list (click, Alt+Down, F4, Escape,
// outside click), choosing, notification order, type-to-select, wheel, the combo messages.
#include "platform/controls/combo_box.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 300);
        combo = new TComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 150, 21);
        for (const char16_t* s : {u"red", u"green", u"blue", u"black", u"white"}) combo->Items()->Add(s);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 200, 100, 21);
        combo->OnClick = [this](TObject*) { h.Log.Add("click"); };
        combo->OnChange = [this](TObject*) { h.Log.Add("change " + Narrow(combo->Text())); };
        combo->OnDropDown = [this](TObject*) { h.Log.Add("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { h.Log.Add("closeup"); };
        form->Show();
        combo->SetFocus();
        h.ProcessMessages();
    }
    static std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }
    // A point of the open list, in the combo's client coordinates.
    TPoint ListItem(Integer i) const
    {
        const TRect r = combo->ListPopup()->ItemRect(i);
        return combo->ScreenToClient(combo->ListPopup()->ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2}));
    }
    TPoint Button() const
    {
        const TRect b = combo->ButtonRect();
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }

    THarness h;
    TForm* form = nullptr;
    TComboBox* combo = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(ComboTest, ClickOnTheButtonOpensAndAClickOnAnItemChooses)
{
    h.Click(combo, Button());
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(IsWindowVisible(combo->ListPopup()->Handle()));
    EXPECT_EQ(GetFocus(), combo->Handle()) << "the list never takes the focus";
    h.Click(combo, ListItem(2));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(combo->ListPopup()->Handle()));
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), u"blue");
    EXPECT_EQ(h.Log.Take(), (Events{"dropdown", "closeup", "click", "change blue"}));
}

TEST_F(ComboTest, TheParentSeesTheNotificationsInOrder)
{
    std::vector<Word> codes;
    TWndMethod old = form->WindowProc;
    form->WindowProc = [&, old](TMessage& M) {
        if (M.Msg == WM_COMMAND && HWND(M.LParam) == combo->Handle()) codes.push_back(M.WParamHi());
        old(M);
    };
    h.Press(VK_F4);
    h.Press(VK_DOWN);
    h.Press(VK_RETURN);
    EXPECT_EQ(codes, (std::vector<Word>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    codes.clear();
    h.Press(VK_F4);
    h.Click(combo, ListItem(3));
    EXPECT_EQ(codes, (std::vector<Word>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    codes.clear();
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    EXPECT_EQ(codes, (std::vector<Word>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    codes.clear();
    h.Type(u"q");
    EXPECT_EQ(codes, (std::vector<Word>{CBN_EDITCHANGE})) << "typing in the edit field";
    form->WindowProc = old;
}

TEST_F(ComboTest, KeysOpenAndCloseTheList)
{
    struct Case {
        Word key;
        TShiftState shift;
    };
    const Case openers[] = {{VK_DOWN, ssAlt}, {VK_F4, 0}, {VK_UP, ssAlt}};
    for (const Case& c : openers) {
        h.Press(c.key, c.shift);
        EXPECT_TRUE(combo->DroppedDown()) << int(c.key);
        h.Press(c.key, c.shift);
        EXPECT_FALSE(combo->DroppedDown()) << int(c.key);
    }
    h.Press(VK_F4);
    h.Press(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(form->ActiveControl(), combo);
}

TEST_F(ComboTest, EscapeKeepsTheOldItemAndAnOutsideClickCancels)
{
    combo->SetItemIndex(0);
    h.Press(VK_F4);
    h.MoveTo(combo, ListItem(3));  // hovering highlights only
    EXPECT_EQ(combo->ListPopup()->ItemIndex(), 3);
    h.Press(VK_ESCAPE);
    EXPECT_EQ(combo->ItemIndex(), 0);
    h.Log.Clear();
    h.Press(VK_F4);
    h.MoveTo(combo, ListItem(4));
    h.Click(edit);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(h.Log.Take(), (Events{"dropdown", "closeup"}));
}

TEST_F(ComboTest, ArrowsSelectWithOneNotificationEach)
{
    combo->SetItemIndex(0);
    h.Press(VK_DOWN);
    h.Press(VK_DOWN);
    EXPECT_EQ(combo->Text(), u"blue");
    h.Press(VK_UP);
    EXPECT_EQ(h.Log.Take(), (Events{"click", "change green", "click", "change blue", "click", "change green"}));
    combo->SetItemIndex(4);
    h.Press(VK_DOWN);  // already the last: nothing
    EXPECT_TRUE(h.Log.Take().empty());
}

TEST_F(ComboTest, TypingInTheListStyleSelectsByPrefix)
{
    combo->SetStyle(csDropDownList);
    h.Type(u"b");
    EXPECT_EQ(combo->Text(), u"blue");
    h.Type(u"b");
    EXPECT_EQ(combo->Text(), u"black");
    h.Advance(2000);
    h.Type(u"wh");
    EXPECT_EQ(combo->Text(), u"white");
    h.Advance(2000);
    h.Type(u"x");
    EXPECT_EQ(combo->Text(), u"white");
}

TEST_F(ComboTest, TypingAtTheEndCompletesToTheFirstItemItBegins)
{
    combo->SetText(u"");
    h.Log.Clear();
    h.Type(u"B");
    EXPECT_EQ(combo->Text(), u"Blue") << "the typed letter stays as typed";
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 3) << "the completion is selected";
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(h.Log.Take(), (Events{"click", "change Blue"}));
    h.Type(u"l");
    EXPECT_EQ(combo->Text(), u"Blue");
    EXPECT_TRUE(h.Log.Take().empty()) << "the same item and text: nothing to report";
    h.Type(u"a");
    EXPECT_EQ(combo->Text(), u"Black");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(h.Log.Take(), (Events{"click", "change Black"}));
    h.Type(u"z");
    EXPECT_EQ(combo->Text(), u"Blaz") << "no item begins so: the selection is replaced";
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(h.Log.Take(), (Events{"change Blaz"}));
    h.Press(VK_BACK);
    EXPECT_EQ(combo->Text(), u"Bla") << "deleting never completes";
    // Typing inside the text does not complete.
    combo->SetText(u"gn");
    combo->SetSelStart(1);
    h.Type(u"r");
    EXPECT_EQ(combo->Text(), u"grn");
}

TEST_F(ComboTest, TypingInTheEditStyleChangesTheTextNotTheItem)
{
    combo->AutoComplete = false;
    combo->SetItemIndex(1);
    combo->SelectAll();
    h.Type(u"gr");
    EXPECT_EQ(combo->Text(), u"gr");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(h.Log.Take(), (Events{"change g", "change gr"}));
    h.Press(VK_F4);
    EXPECT_EQ(combo->ListPopup()->ItemIndex(), 1) << "the open list follows the typed text";
    h.Type(u"x");
    EXPECT_EQ(combo->ListPopup()->ItemIndex(), -1);
    h.Press(VK_ESCAPE);
    const LRESULT pos = combo->Perform(EM_POSFROMCHAR, 1);
    EXPECT_EQ(combo->Perform(EM_CHARFROMPOS, 0, MakeLParam(GetXLParam(pos) + 1, GetYLParam(pos) + 2)) & 0xFFFF, 1);
}

TEST_F(ComboTest, ListStyleOpensOnAClickAnywhere)
{
    combo->SetStyle(csDropDownList);
    h.Click(combo, {10, 10});
    EXPECT_TRUE(combo->DroppedDown());
    h.Click(combo, {10, 10});  // a second click on the field closes it
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboTest, WheelStepsThroughTheItemsWhileFocused)
{
    combo->SetItemIndex(1);
    h.Wheel(combo, -1);
    EXPECT_EQ(combo->ItemIndex(), 2);
    h.Wheel(combo, 2);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboTest, ComboMessages)
{
    EXPECT_EQ(combo->Perform(CB_GETCOUNT), 5);
    combo->Perform(CB_SETCURSEL, 3);
    EXPECT_EQ(combo->Perform(CB_GETCURSEL), 3);
    EXPECT_EQ(combo->Text(), u"black");
    Char buffer[32] = {};
    EXPECT_EQ(combo->Perform(CB_GETLBTEXT, 1, LPARAM(buffer)), 5);
    EXPECT_EQ(String(buffer), u"green");
    EXPECT_EQ(combo->Perform(CB_GETLBTEXT, 9, LPARAM(buffer)), CB_ERR);
    combo->Perform(CB_SETITEMHEIGHT, 0, 20);
    EXPECT_EQ(combo->ItemHeight(), 20);
    combo->Perform(CB_SETDROPPEDWIDTH, 300);
    EXPECT_EQ(combo->Perform(CB_GETDROPPEDWIDTH), 300);
    h.Press(VK_F4);
    EXPECT_EQ(combo->ListPopup()->Width(), 300);
    EXPECT_EQ(combo->ListPopup()->Height(), 5 * 20 + 2);
    TComboBoxInfo info;
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    EXPECT_EQ(info.hwndList, combo->ListPopup()->Handle());
    EXPECT_EQ(info.hwndItem, combo->Handle());
    EXPECT_EQ(info.stateButton, STATE_SYSTEM_PRESSED);
    combo->Perform(CB_SETITEMHEIGHT, WPARAM(-1), 30);
    EXPECT_EQ(combo->Height(), 36);
}

// CB_INSERTSTRING's index may lie past the end (refused, nothing inserted) and the list may be
// sorted (the item goes where sorting puts it): either way the message answers, nothing leaks out.
TEST_F(ComboTest, InsertStringRefusesAnIndexPastTheEndAndKeepsASortedListSorted)
{
    const String pink = u"pink";
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, 6, LPARAM(pink.c_str())), CB_ERR);
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, WPARAM(-2), LPARAM(pink.c_str())), CB_ERR);
    EXPECT_EQ(combo->Items()->Count(), 5);
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, 5, LPARAM(pink.c_str())), 5);  // at the very end
    EXPECT_EQ(combo->Items()->Strings(5), u"pink");
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, WPARAM(-1), LPARAM(u"grey")), 6);
    EXPECT_EQ(combo->Items()->Strings(6), u"grey");

    combo->SetSorted(true);  // black blue green grey pink red white
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, 0, LPARAM(u"orange")), 4);
    EXPECT_EQ(combo->Items()->Strings(4), u"orange");
    EXPECT_EQ(combo->Items()->Strings(0), u"black");
    // An item reading as one there already goes in too.
    EXPECT_EQ(combo->Perform(CB_ADDSTRING, 0, LPARAM(u"Grey")), 3);
    EXPECT_EQ(combo->Perform(CB_INSERTSTRING, 0, LPARAM(u"grey")), 3);
    EXPECT_EQ(combo->Perform(CB_GETCOUNT), 10);
}

// The search starts after the item WParam names and wraps round; -1 and an index naming no item
// (even the largest one, where a start one further on would overflow) search from the first.
TEST_F(ComboTest, FindStringStartsAfterTheNamedItemAndWrapsRound)
{
    combo->Items()->Add(u"blue");  // red green blue black white blue
    const struct {
        UINT msg;
        WPARAM after;
        const char16_t* text;
        LRESULT found;
    } cases[] = {
        {CB_FINDSTRING, WPARAM(-1), u"bl", 2},
        {CB_FINDSTRING, 2, u"bl", 3},
        {CB_FINDSTRING, 3, u"bl", 5},
        {CB_FINDSTRING, 5, u"bl", 2},  // the last item: wraps to the top
        {CB_FINDSTRING, 6, u"bl", 2},
        {CB_FINDSTRING, 0x7FFFFFFF, u"bl", 2},
        {CB_FINDSTRING, WPARAM(-7), u"bl", 2},
        {CB_FINDSTRINGEXACT, 2, u"BLUE", 5},
        {CB_FINDSTRINGEXACT, 0x7FFFFFFF, u"blue", 2},
        {CB_FINDSTRINGEXACT, WPARAM(-1), u"bl", CB_ERR},
        {CB_FINDSTRING, 0x7FFFFFFF, u"pink", CB_ERR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combo->Perform(c.msg, c.after, LPARAM(c.text)), c.found)
            << Narrow(c.text) << " after " << c.after;
    EXPECT_EQ(combo->Perform(CB_SELECTSTRING, 0x7FFFFFFF, LPARAM(u"wh")), 4);
    EXPECT_EQ(combo->ItemIndex(), 4);
    combo->Clear();
    EXPECT_EQ(combo->Perform(CB_FINDSTRING, WPARAM(-1), LPARAM(u"")), CB_ERR);
}

// Beyond ASCII the exact search ignores case as the prefix search does: an item the prefix search
// finds with the whole text must be found by the exact one.
TEST_F(ComboTest, ExactSearchIgnoresCaseBeyondAsciiAsThePrefixSearchDoes)
{
    combo->Items()->Add(u"\u00C4pfel");  // Äpfel, at 5
    combo->Items()->Add(u"\u00D6l");  // Öl, at 6
    const struct {
        UINT msg;
        const char16_t* text;
        LRESULT found;
    } cases[] = {
        {CB_FINDSTRING, u"\u00E4PFEL", 5},   {CB_FINDSTRINGEXACT, u"\u00E4PFEL", 5},
        {CB_FINDSTRINGEXACT, u"\u00F6L", 6}, {CB_FINDSTRINGEXACT, u"\u00E4pfe", CB_ERR},
        {CB_SELECTSTRING, u"\u00F6l", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combo->Perform(c.msg, WPARAM(-1), LPARAM(c.text)), c.found) << c.msg << " " << c.found;
}

// Type-to-select matches without case, so the same letter typed again in the other case steps
// on to the next item it begins, as the same letter in the same case does.
TEST_F(ComboTest, TheSameLetterInTheOtherCaseStepsOnInTheListStyle)
{
    combo->Items()->Add(u"\u00C4pfel");  // Äpfel
    combo->Items()->Add(u"\u00E4sche");  // äsche
    combo->Items()->Add(u"\u00C4rger");  // Ärger
    combo->SetStyle(csDropDownList);
    const struct {
        const char16_t* typed;
        Integer item;
    } steps[] = {
        {u"b", 2}, {u"B", 3}, {u"b", 2}, {nullptr, 0}, {u"\u00E4", 5}, {u"\u00C4", 6}, {u"\u00E4", 7}, {u"\u00C4", 5},
    };
    for (const auto& s : steps) {
        if (!s.typed) {
            h.Advance(2000);  // a new search
            continue;
        }
        h.Type(s.typed);
        EXPECT_EQ(combo->ItemIndex(), s.item) << int(s.typed[0]);
    }
}

// The list style chooses by letters whatever AutoComplete says (a grid's list editor turns the
// field's completion off): all the letters typed choose the first item they begin, in list order
// and either case, wherever the selection stood - "12" is 12 from 13, where stepping on from the
// item "1" chose found 120. A letter no item goes on with is passed over; a space goes on a name.
TEST_F(ComboTest, TypedLettersChooseTheFirstItemTheyBeginWhereverTheSelectionStood)
{
    combo->Items()->Clear();
    for (Integer n = 1; n <= 120; ++n) combo->Items()->Add(IntToStr(n));
    combo->Items()->Add(u"Dim");
    combo->Items()->Add(u"Dim Header");
    combo->Items()->Add(u"\U0001F600 smile");  // a letter of two halves
    combo->SetStyle(csDropDownList);
    const struct {
        const char16_t* Start;  // the item selected before the typing
        const char16_t* Typed;
        const char16_t* Chosen;
    } cases[] = {
        {u"13", u"12", u"12"},  {u"13", u"1", u"1"},
        {u"5", u"11", u"11"},   {u"1", u"1", u"1"},
        {u"100", u"12", u"12"}, {u"13", u"1x2", u"12"},
        {u"2", u"x", u"2"},     {u"5", u"dim h", u"Dim Header"},
        {u"5", u"DIM", u"Dim"}, {u"5", u"\U0001F600", u"\U0001F600 smile"},
    };
    for (const bool autoComplete : {false, true}) {
        combo->AutoComplete = autoComplete;
        for (const auto& c : cases) {
            h.Advance(2000);  // a new search
            combo->SetItemIndex(combo->Items()->IndexOf(c.Start));
            h.Type(c.Typed);
            EXPECT_EQ(combo->Text(), c.Chosen)
                << Narrow(c.Typed) << " from " << Narrow(c.Start) << " AutoComplete " << autoComplete;
        }
    }
}

// The letters typed begin anew where the list opens or closes and where the combo is focused or
// shown again - a list reused for another value must not go on with the last one's letters,
// however quickly they follow - and go on otherwise.
TEST_F(ComboTest, ANewLetterSearchBeginsWhereTheListOpensClosesOrTheComboIsShownOrFocusedAgain)
{
    combo->Items()->Clear();
    for (Integer n = 1; n <= 120; ++n) combo->Items()->Add(IntToStr(n));
    combo->SetStyle(csDropDownList);
    const auto refocus = [this] {
        edit->SetFocus();
        combo->SetFocus();
    };
    const auto showAgain = [this] {
        combo->SetVisible(false);
        combo->SetVisible(true);
        combo->SetFocus();
    };
    const struct {
        const char* Name;
        std::function<void()> Before;  // before the "1"
        std::function<void()> Between;  // between the "1" and the "2"
        const char16_t* Chosen;
    } cases[] = {
        {"nothing between", [] {}, [] {}, u"12"},
        {"the list opens", [] {}, [this] { h.Press(VK_F4); }, u"2"},
        {"the list closes", [this] { h.Press(VK_F4); }, [this] { h.Press(VK_RETURN); }, u"2"},
        {"the focus returns", [] {}, refocus, u"2"},
        {"shown again", [] {}, showAgain, u"2"},
    };
    for (const auto& c : cases) {
        h.Advance(2000);
        combo->SetItemIndex(40);
        c.Before();
        h.Type(u"1");
        EXPECT_EQ(combo->Text(), u"1") << c.Name;
        c.Between();
        h.Type(u"2");
        EXPECT_EQ(combo->Text(), c.Chosen) << c.Name;
        if (combo->DroppedDown()) h.Press(VK_ESCAPE);
    }
}

// In the list style the field shows the selected item: when that item is deleted, renamed or
// moved, or the items are cleared, the text follows. With an edit the typed text stays.
TEST_F(ComboTest, TheListStyleTextFollowsChangesOfTheSelectedItem)
{
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(2);
    ASSERT_EQ(combo->Text(), u"blue");
    combo->Items()->Insert(0, u"pink");
    EXPECT_EQ(combo->Text(), u"blue");
    combo->Items()->Put(combo->ItemIndex(), u"navy");
    EXPECT_EQ(combo->Text(), u"navy");
    combo->Items()->Move(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Text(), u"navy");
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Perform(CB_DELETESTRING, 0), 5);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), u"");
    combo->SetItemIndex(1);
    combo->Items()->Delete(1);
    EXPECT_EQ(combo->Text(), u"");
    combo->SetItemIndex(0);
    combo->Items()->Clear();
    EXPECT_EQ(combo->Text(), u"");

    combo->SetStyle(csDropDown);
    combo->Items()->Add(u"red");
    combo->SetItemIndex(0);
    combo->Items()->Delete(0);
    EXPECT_EQ(combo->Text(), u"red") << "the edit keeps what it shows";
}

// The items' own OnChange handler may change the items again: the combo's chosen item and its
// text stay on their item.
TEST_F(ComboTest, ItemsChangedAgainByTheirOnChangeKeepTheChosenItem)
{
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(3);
    ASSERT_EQ(combo->Text(), u"black");
    auto& items = static_cast<TStringList&>(*combo->Items());
    bool again = true;
    items.OnChange = [&](TObject*) {
        if (std::exchange(again, false)) items.Delete(0);
    };
    items.Delete(1);  // green, and red by the handler
    items.OnChange = nullptr;
    ASSERT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), u"black");
}

// Setting the list style's text to the selected item's own keeps that item, also where another
// item before it has the same text (two devices of one name): only another text looks the item up.
TEST_F(ComboTest, TheListStyleTextKeepsTheSelectedItemAmongItsDuplicates)
{
    combo->SetStyle(csDropDownList);
    combo->Items()->Add(u"red");
    combo->SetItemIndex(5);
    combo->SetText(combo->Text());
    EXPECT_EQ(combo->ItemIndex(), 5);
    combo->Perform(WM_SETTEXT, 0, LPARAM(u"red"));
    EXPECT_EQ(combo->ItemIndex(), 5);
    combo->SetText(u"blue");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetText(u"red");
    EXPECT_EQ(combo->ItemIndex(), 0) << "from another item: the first of that text";
}

// Items that change while the list is open (a refresh on a timer) are followed: closing it
// without a choice keeps the item that was selected, wherever it went, and the list style's
// text shows that item as it is now.
TEST_F(ComboTest, ItemsChangedWhileTheListIsOpenAreFollowedWhenItCloses)
{
    struct Case {
        const char* What;
        std::function<void(TStrings&)> Change;
        Word CloseKey;
        Integer Index;
        const char16_t* Text;
    };
    const Case cases[] = {
        {"an item before it deleted", [](TStrings& I) { I.Delete(0); }, VK_ESCAPE, 2, u"black"},
        {"an item inserted before it", [](TStrings& I) { I.Insert(0, u"pink"); }, VK_ESCAPE, 4, u"black"},
        {"it renamed", [](TStrings& I) { I.Put(3, u"navy"); }, VK_ESCAPE, 3, u"navy"},
        {"it moved", [](TStrings& I) { I.Move(3, 0); }, VK_ESCAPE, 0, u"black"},
        {"it deleted", [](TStrings& I) { I.Delete(3); }, VK_ESCAPE, -1, u""},
        {"it deleted, closed by Enter", [](TStrings& I) { I.Delete(3); }, VK_RETURN, -1, u""},
        {"an item before it deleted, Enter", [](TStrings& I) { I.Delete(0); }, VK_RETURN, 2, u"black"},
    };
    combo->SetStyle(csDropDownList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        combo->Items()->Clear();
        for (const char16_t* s : {u"red", u"green", u"blue", u"black", u"white"}) combo->Items()->Add(s);
        combo->SetItemIndex(3);
        h.Press(VK_F4);
        ASSERT_TRUE(combo->DroppedDown());
        c.Change(*combo->Items());
        h.Press(c.CloseKey);
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(combo->ItemIndex(), c.Index);
        EXPECT_EQ(combo->Text(), c.Text);
    }
}

// OnCloseUp comes between the choice and its selection: items it changes move the item chosen,
// which is still the one selected (it was taken by its old index, another item's).
TEST_F(ComboTest, ItemsChangedAsTheListClosesAreFollowedByTheChoice)
{
    struct Case {
        const char* What;
        std::function<void(TStrings&)> Change;
        bool ByClick;  // else Down, then Enter
        Integer Index;
        const char16_t* Text;
    };
    const Case cases[] = {
        {"an item before it deleted, click", [](TStrings& I) { I.Delete(0); }, true, 1, u"blue"},
        {"an item before it deleted, Enter", [](TStrings& I) { I.Delete(0); }, false, 1, u"blue"},
        {"an item inserted before it, click", [](TStrings& I) { I.Insert(0, u"pink"); }, true, 3, u"blue"},
        {"an item inserted before it, Enter", [](TStrings& I) { I.Insert(0, u"pink"); }, false, 3, u"blue"},
        {"it moved, click", [](TStrings& I) { I.Move(2, 4); }, true, 4, u"blue"},
        {"an item after it deleted, click", [](TStrings& I) { I.Delete(3); }, true, 2, u"blue"},
        {"it deleted, click: the item before stays", [](TStrings& I) { I.Delete(2); }, true, 1, u"green"},
        {"it deleted, Enter", [](TStrings& I) { I.Delete(2); }, false, -1, u""},
    };
    combo->SetStyle(csDropDownList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        combo->OnCloseUp = nullptr;
        combo->Items()->Clear();
        for (const char16_t* s : {u"red", u"green", u"blue", u"black", u"white"}) combo->Items()->Add(s);
        combo->SetItemIndex(1);
        h.Press(VK_F4);
        ASSERT_TRUE(combo->DroppedDown());
        combo->OnCloseUp = [&](TObject*) { c.Change(*combo->Items()); };
        if (c.ByClick) {
            h.Click(combo, ListItem(2));
        } else {
            h.Press(VK_DOWN);
            h.Press(VK_RETURN);
        }
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_EQ(combo->ItemIndex(), c.Index);
        EXPECT_EQ(combo->Text(), c.Text);
    }
    combo->OnCloseUp = nullptr;
}

// The edit field's SelLength stops at the end of the text, the largest length included.
TEST_F(ComboTest, SelLengthSelectsAtMostTheRestOfTheText)
{
    combo->SetText(u"hello world");
    combo->SetSelStart(3);
    combo->SetSelLength(std::numeric_limits<Integer>::max());
    EXPECT_EQ(combo->SelText(), u"lo world");
    combo->SetSelLength(-1);
    EXPECT_EQ(combo->SelText(), u"");
    EXPECT_EQ(combo->SelStart(), 3);
}

TEST_F(ComboTest, DropDownCountLimitsTheListAndSortedSorts)
{
    combo->DropDownCount = 3;
    combo->SetSorted(true);
    EXPECT_EQ(combo->Items()->Strings(0), u"black");
    h.Press(VK_F4);
    EXPECT_EQ(combo->ListPopup()->Height(), 3 * combo->ItemHeight() + 2);
}

TEST_F(ComboTest, LosingTheFocusClosesTheList)
{
    h.Press(VK_F4);
    edit->SetFocus();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(GetCapture(), HWND(0));
}

}  // namespace
}  // namespace gw::test
