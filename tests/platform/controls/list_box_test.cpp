// Harness tests of TListBox and TCheckListBox: selection by mouse and keys, OnClick on user
// changes only, multiple selection, type-to-select, items moving under the selection, checks.
#include "platform/controls/list_box.h"

#include "platform/backends/headless/harness.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 300);
        list = new TListBox(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 150, 100);
        for (const char16_t* s : {u"apple", u"banana", u"blueberry", u"cherry", u"date", u"elder", u"fig", u"grape",
                                  u"kiwi", u"lemon", u"mango"})
            list->Items()->Add(s);
        list->OnClick = [this](TObject*) { ++clicks; };
        form->Show();
        list->SetFocus();
        h.ProcessMessages();
    }
    TPoint ItemCentre(Integer i) const
    {
        const TRect r = list->ItemRect(i);
        return {r.Left + 10, (r.Top + r.Bottom) / 2};
    }

    THarness h;
    TForm* form = nullptr;
    TListBox* list = nullptr;
    int clicks = 0;
};

TEST_F(ListBoxTest, ClickAndKeysSelectAndRaiseOnClickButTheProgramDoesNot)
{
    h.Click(list, ItemCentre(2));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    struct Case {
        Word key;
        Integer index;
    };
    const Case cases[] = {{VK_DOWN, 3}, {VK_UP, 2}, {VK_END, 10}, {VK_HOME, 0}, {VK_NEXT, list->VisibleCount() - 1}};
    for (const Case& c : cases) {
        h.Press(c.key);
        EXPECT_EQ(list->ItemIndex(), c.index) << int(c.key);
    }
    EXPECT_EQ(clicks, 6);
    list->SetItemIndex(4);
    EXPECT_EQ(clicks, 6);
    h.Press(VK_HOME);
    h.Press(VK_HOME);  // no change, no click
    EXPECT_EQ(clicks, 7);
}

TEST_F(ListBoxTest, TheSelectedItemScrollsIntoView)
{
    h.Press(VK_END);
    EXPECT_GT(list->TopIndex(), 0);
    EXPECT_GE(list->ItemIndex(), list->TopIndex());
    EXPECT_LT(list->ItemIndex(), list->TopIndex() + list->VisibleCount());
    h.Wheel(list, 3);
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ListBoxTest, TypingSelectsTheNextMatchingItem)
{
    h.Type(u"b");
    EXPECT_EQ(list->ItemIndex(), 1);
    h.Type(u"b");
    EXPECT_EQ(list->ItemIndex(), 2) << "the same letter steps on";
    h.Advance(2000);
    h.Type(u"ch");
    EXPECT_EQ(list->ItemIndex(), 3);
    h.Advance(2000);
    h.Type(u"l");
    EXPECT_EQ(list->ItemIndex(), 9);
}

// A letter beyond the first plane comes as two halves; the first alone begins every letter of its
// block, so searching for it chose (and told of) another item on the way to the one typed.
TEST_F(ListBoxTest, ALetterBeyondTheFirstPlaneIsSearchedForWhole)
{
    list->Items()->Clear();
    for (const char16_t* s : {u"apple", u"\U0001F600 grin", u"\U0001F60E cool", u"\U0001F60E shades"})
        list->Items()->Add(s);
    std::vector<Integer> told;
    list->OnClick = [&](TObject*) { told.push_back(list->ItemIndex()); };
    h.Type(u"\U0001F60E");
    EXPECT_EQ(list->ItemIndex(), 2);
    h.Type(u"\U0001F60E");
    EXPECT_EQ(list->ItemIndex(), 3) << "the same letter steps on";
    h.Advance(2000);
    h.Type(u"\U0001F600");
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(told, (std::vector<Integer>{2, 3, 1}));
}

TEST_F(ListBoxTest, MultipleSelectionWithCtrlAndShift)
{
    list->SetMultiSelect(true);
    h.Click(list, ItemCentre(1));
    h.Click(list, ItemCentre(3), mbLeft, ssShift);
    EXPECT_EQ(list->SelCount(), 3);
    h.Click(list, ItemCentre(2), mbLeft, ssCtrl);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_FALSE(list->Selected(2));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_THROW(list->Selected(99), EListError);
}

TEST_F(ListBoxTest, TheSelectionStaysOnItsItemWhenItemsMove)
{
    list->SetItemIndex(3);  // cherry
    list->Items()->Insert(0, u"first");
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), u"cherry");
    list->Items()->Delete(1);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), u"cherry");
    list->Items()->Delete(list->ItemIndex());
    EXPECT_EQ(list->ItemIndex(), -1);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    h.Press(VK_DOWN);  // nothing to select
    EXPECT_EQ(list->ItemIndex(), -1);
}

// Items deleted below a list scrolled to its end take the rows they leave: the list scrolls back
// as far as the rest needs, as it does when scrolled by the wheel, and shows every item from the
// first once they all fit, where it kept its first rows scrolled out of sight without a scroll bar.
TEST_F(ListBoxTest, DeletingItemsAtTheEndScrollsBackAsFarAsTheRestNeeds)
{
    const Integer visible = list->VisibleCount();
    ASSERT_LT(visible + 2, list->Count());
    struct Case {
        const char* What;
        Integer Left;  // the items left
    };
    const Case cases[] = {
        {"one item deleted", list->Count() - 1},
        {"all but as many as fit", visible},
        {"all but one", 1},
    };
    const std::unique_ptr<TStringList> all(new TStringList);
    all->Assign(list->Items());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        list->Items()->Assign(all.get());
        h.Press(VK_END);
        ASSERT_EQ(list->TopIndex(), list->Count() - visible);
        while (list->Count() > k.Left) list->Items()->Delete(list->Count() - 1);
        EXPECT_EQ(list->TopIndex(), std::max(0, k.Left - visible));
        EXPECT_LE(list->ItemRect(k.Left - 1).Bottom, list->ClientHeight()) << "the last item shows";
        h.Wheel(list, -1);
        EXPECT_EQ(list->TopIndex(), std::max(0, k.Left - visible)) << "nothing more to scroll to";
    }
}

// A click in the scroll bar's track pages towards the click from the thumb: up above it, down below
// it, whichever half of the track it lies in; a click on the thumb pages neither way.
TEST_F(ListBoxTest, AClickInTheScrollBarTrackPagesTowardsItFromTheThumb)
{
    while (list->Count() < 100) list->Items()->Add(u"item " + IntToStr(list->Count()));
    const Integer page = list->VisibleCount();
    const Integer bar = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
    const Integer x = list->Width() - 2 - bar / 2;
    const Integer trackTop = 2 + arrow, trackBottom = list->Height() - 2 - arrow;
    // Points along the track, in eighths of it from its top.
    auto along = [&](Integer Eighths) { return trackTop + (trackBottom - trackTop) * Eighths / 8; };
    struct Case {
        const char* What;
        Integer StartTop;
        Integer At;
        Integer Expected;
    };
    const Integer last = list->Count() - page;
    const Case cases[] = {
        {"at the end, above the thumb in the track's lower half", last, along(5), last - page},
        {"at the end, above the thumb in the track's upper half", last, along(1), last - page},
        {"at the top, below the thumb in the track's upper half", 0, along(3), page},
        {"at the top, below the thumb in the track's lower half", 0, along(7), page},
        {"at the top, on the thumb", 0, trackTop + 2, 0},
        {"at the end, on the thumb", last, trackBottom - 2, last},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        list->SetTopIndex(k.StartTop);
        h.Advance(1000);  // no double click
        h.Click(list, {x, k.At});
        EXPECT_EQ(list->TopIndex(), k.Expected);
    }
}

// A list made taller, or given room for more items otherwise, scrolls back as far as the items
// need: no blank rows below the last item while items above it lie scrolled out.
TEST_F(ListBoxTest, MoreRoomForItemsScrollsBackAsFarAsTheItemsNeed)
{
    struct Case {
        const char* What;
        std::function<void()> GiveRoom;
    };
    const Case cases[] = {
        {"taller", [this] { list->SetBounds(10, 10, 150, 180); }},
        {"much taller than the items need", [this] { list->SetBounds(10, 10, 150, 280); }},
        {"smaller items", [this] { list->SetItemHeight(8); }},
        {"no border", [this] { list->SetBorderStyle(bsNone); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        list->SetBounds(10, 10, 150, 100);
        list->SetItemHeight(0);
        list->SetBorderStyle(bsSingle);
        h.Press(VK_END);
        ASSERT_GT(list->TopIndex(), 0);
        k.GiveRoom();
        EXPECT_EQ(list->TopIndex(), std::max(0, list->Count() - list->VisibleCount()));
        if (list->TopIndex() > 0)
            EXPECT_GT(list->ItemRect(list->Count() - 1).Bottom + list->ItemHeight(), list->ClientHeight() - 2)
                << "no room left for another item below the last";
    }
}

class ListBoxScrollBarTest : public ListBoxTest {
protected:
    void SetUp() override
    {
        ListBoxTest::SetUp();
        while (list->Count() < 100) list->Items()->Add(u"item " + IntToStr(list->Count()));
        h.Advance(1000);  // no double click with the setup's presses
    }
    Integer BarX() const { return list->Width() - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2; }
    Integer TrackTop() const { return 2 + GetSystemMetrics(SM_CYVSCROLL); }
    Integer TrackBottom() const { return list->Height() - 2 - GetSystemMetrics(SM_CYVSCROLL); }
    Integer LastTop() const { return list->Count() - list->VisibleCount(); }
};

// The thumb follows the mouse while it is held, to either end and back, and stays where it was let
// go; a move after the release scrolls nothing, and neither the press nor the release selects.
TEST_F(ListBoxScrollBarTest, TheThumbFollowsTheMouseUntilTheRelease)
{
    const Integer x = BarX();
    h.MouseDown(list, {x, TrackTop() + 2});  // on the thumb, at the top
    h.MoveTo(list, {x, list->Height() + 50});
    EXPECT_EQ(list->TopIndex(), LastTop()) << "dragged past the bottom";
    h.MoveTo(list, {x, (TrackTop() + TrackBottom()) / 2});
    const Integer middle = list->TopIndex();
    EXPECT_GT(middle, LastTop() / 4);
    EXPECT_LT(middle, LastTop() * 3 / 4);
    h.MoveTo(list, {x, -40});
    EXPECT_EQ(list->TopIndex(), 0) << "dragged past the top";
    h.MoveTo(list, {x, (TrackTop() + TrackBottom()) / 2});
    EXPECT_EQ(list->TopIndex(), middle) << "the same place, the same items";
    h.MouseUp(list, {x, (TrackTop() + TrackBottom()) / 2});
    h.MoveTo(list, {x, TrackBottom() - 1});
    EXPECT_EQ(list->TopIndex(), middle) << "let go";
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

// An arrow or the track held down scrolls again after a pause and then steadily, until the release;
// the track stops once the thumb has come under the pointer, and a press ends without a repeat
// when another window takes the mouse. The release raises no OnMouseUp: the bar is no item.
TEST_F(ListBoxScrollBarTest, AnArrowOrTheTrackHeldDownRepeatsUntilTheRelease)
{
    int ups = 0;
    list->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++ups; };
    const Integer x = BarX();
    const TPoint down{x, list->Height() - 4};
    h.MouseDown(list, down);
    EXPECT_EQ(list->TopIndex(), 1) << "the press steps at once";
    h.Advance(350);
    EXPECT_EQ(list->TopIndex(), 1) << "a pause before the repeat";
    h.Advance(60);
    EXPECT_EQ(list->TopIndex(), 2);
    h.Advance(500);
    const Integer held = list->TopIndex();
    EXPECT_GE(held, 10) << "then steadily";
    h.MouseUp(list, down);
    h.Advance(1000);
    EXPECT_EQ(list->TopIndex(), held) << "released";
    EXPECT_EQ(ups, 0);

    // The track below the thumb pages towards the pointer, and no further.
    list->SetTopIndex(0);
    h.Advance(1000);
    const TPoint low{x, TrackBottom() - 3};
    h.MouseDown(list, low);
    h.Advance(5000);
    EXPECT_GT(list->TopIndex(), LastTop() / 2);
    EXPECT_LT(list->TopIndex(), LastTop()) << "the thumb stops under the pointer";
    const Integer reached = list->TopIndex();
    h.MouseUp(list, low);
    EXPECT_EQ(list->TopIndex(), reached);

    // Another window takes the mouse: the press ends.
    list->SetTopIndex(0);
    h.Advance(1000);
    h.MouseDown(list, down);
    ASSERT_EQ(list->TopIndex(), 1);
    SetCapture(form->Handle());
    h.Advance(1000);
    EXPECT_EQ(list->TopIndex(), 1);
    ReleaseCapture();
}

// A Shift+click marks from the item last clicked: the anchor moves with that item when items are
// inserted or deleted before it, and is gone with it (even past the new end of the list).
TEST_F(ListBoxTest, TheShiftClickAnchorStaysOnItsItem)
{
    list->SetMultiSelect(true);
    const auto marked = [&] {
        std::vector<Integer> m;
        for (Integer i = 0; i < list->Count(); ++i)
            if (list->Selected(i)) m.push_back(i);
        return m;
    };
    h.Click(list, ItemCentre(2));  // blueberry
    list->Items()->Insert(0, u"aardvark");
    h.Click(list, ItemCentre(5), mbLeft, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{3, 4, 5}));
    list->Items()->Delete(0);
    h.Click(list, ItemCentre(0), mbLeft, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{0, 1, 2}));

    list->SetTopIndex(list->Count());
    h.Click(list, ItemCentre(list->Count() - 1));  // the last item becomes the anchor
    while (list->Count() > 3) list->Items()->Delete(list->Count() - 1);
    list->SetTopIndex(0);
    h.Click(list, ItemCentre(1), mbLeft, ssShift);
    EXPECT_EQ(marked(), (std::vector<Integer>{1}));
}

// A sorted list keeps every item added, also one that reads as another does (the same text, or
// the same but for case): such items were dropped, though Add answered an index as if added.
// The new item goes in before its equals, and the chosen item stays chosen.
TEST_F(ListBoxTest, ASortedListKeepsItemsThatReadTheSame)
{
    list->Clear();
    list->SetSorted(true);
    for (const char16_t* s : {u"b", u"a", u"c"}) list->Items()->Add(s);
    list->SetItemIndex(1);
    const struct {
        const char16_t* added;
        Integer at;
    } adds[] = {{u"b", 1}, {u"B", 1}, {u"\u00E4", 1}, {u"\u00C4", 1}, {u"c", 6}};
    Integer count = list->Count();
    for (const auto& a : adds) {
        EXPECT_EQ(list->Items()->Add(a.added), a.at) << int(a.added[0]);
        EXPECT_EQ(list->Count(), ++count) << int(a.added[0]);
        EXPECT_EQ(list->Items()->Strings(a.at), a.added) << int(a.added[0]);
    }
    // a, Ä, ä, B, b, b, c, c
    EXPECT_EQ(list->Items()->IndexOf(u"b"), 3) << "the first of its equals";
    EXPECT_EQ(list->Items()->IndexOf(u"\u00E4"), 1);
    EXPECT_EQ(list->ItemIndex(), 5) << "the chosen b moved on with the items added before it";
    for (Integer i = 1; i < list->Count(); ++i)
        EXPECT_LE(AnsiCompareText(list->Items()->Strings(i - 1), list->Items()->Strings(i)), 0) << i;
}

TEST_F(ListBoxTest, MarksStayOnTheirItemsThroughSortedAddsAndDeletes)
{
    // The marks move with the items wherever a sorted list puts a new one or takes one out;
    // the set of marked texts is the oracle.
    list->SetMultiSelect(true);
    list->SetSorted(true);
    std::set<String> marked;
    std::mt19937 rng(11);
    for (int step = 0; step < 400; ++step) {
        const int what = int(rng() % 4);
        if (what < 2 || list->Count() == 0) {
            const String s = u"w" + IntToStr(Integer(rng() % 1000));
            if (list->Items()->IndexOf(s) < 0) list->Items()->Add(s);
        } else if (what == 2) {
            const Integer i = Integer(rng() % Cardinal(list->Count()));
            marked.erase(list->Items()->Strings(i));
            list->Items()->Delete(i);
        } else {
            const Integer i = Integer(rng() % Cardinal(list->Count()));
            const bool mark = !list->Selected(i);
            list->SetSelected(i, mark);
            if (mark)
                marked.insert(list->Items()->Strings(i));
            else
                marked.erase(list->Items()->Strings(i));
        }
        for (Integer i = 0; i < list->Count(); ++i)
            ASSERT_EQ(list->Selected(i), marked.count(list->Items()->Strings(i)) == 1) << "step " << step << " item " << i;
        ASSERT_EQ(list->SelCount(), Integer(marked.size())) << "step " << step;
    }
}

// The items' own OnChange handler may change the items again (a program keeping a list trimmed):
// the list box then follows both changes, its chosen item and its marks still on their items and
// none of them past the end.
TEST_F(ListBoxTest, ItemsChangedAgainByTheirOnChangeAreFollowed)
{
    struct TCase {
        const char* Name;
        std::function<void(TStrings&)> Change;
        std::function<void(TStrings&)> Again;
    };
    auto dropFirst = [](TStrings& S) { S.Delete(0); };
    const TCase cases[] = {
        {"a delete, then the first one", [](TStrings& S) { S.Delete(1); }, dropFirst},
        {"an add, then the first one dropped", [](TStrings& S) { S.Add(u"e"); }, dropFirst},
        {"an insert, then the first one dropped", [](TStrings& S) { S.Insert(0, u"z"); }, dropFirst},
        {"a move, then the first one dropped", [](TStrings& S) { S.Move(3, 0); }, dropFirst},
        {"an exchange, then the first one dropped", [](TStrings& S) { S.Exchange(0, 3); }, dropFirst},
        {"a new text, then the first one dropped", [](TStrings& S) { S.Put(1, u"b2"); }, dropFirst},
        {"a delete, then two added", [](TStrings& S) { S.Delete(1); },
         [](TStrings& S) {
             S.Add(u"x");
             S.Add(u"y");
         }},
        {"a clear, then one added", [](TStrings& S) { S.Clear(); }, [](TStrings& S) { S.Add(u"x"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& items = static_cast<TStringList&>(*list->Items());
        items.OnChange = nullptr;
        list->SetMultiSelect(true);
        items.Clear();
        for (const char16_t* s : {u"a", u"b", u"c", u"d"}) items.Add(s);
        list->SetSelected(2, true);  // c
        list->SetItemIndex(3);       // d
        bool again = true;
        items.OnChange = [&](TObject*) {
            if (std::exchange(again, false)) c.Again(items);
        };
        c.Change(items);
        items.OnChange = nullptr;
        EXPECT_FALSE(again) << "the handler ran";
        const Integer at = list->ItemIndex();
        ASSERT_LT(at, list->Count());
        EXPECT_EQ(at < 0 ? String() : items.Strings(at), items.IndexOf(u"d") < 0 ? String() : String(u"d"));
        for (Integer i = 0; i < list->Count(); ++i)
            EXPECT_EQ(list->Selected(i), items.Strings(i) == u"c" || items.Strings(i) == u"d") << "item " << i;
        list->SetItemIndex(list->Count() - 1);
        EXPECT_EQ(list->ItemIndex(), list->Count() - 1);
    }
}

TEST_F(ListBoxTest, OwnerDrawCallsTheEventForEachVisibleItem)
{
    std::vector<Integer> drawn;
    list->SetStyle(lbOwnerDrawFixed);
    list->OnDrawItem = [&](TWinControl*, Integer Index, TRect, TOwnerDrawState State) {
        drawn.push_back(Index);
        if (Index == 0) {
            EXPECT_TRUE(State & odSelected);
        }
    };
    list->SetItemIndex(0);
    list->Repaint();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
    // The fully visible items and the one cut by the bottom edge.
    EXPECT_EQ(Integer(drawn.size()), list->VisibleCount() + 1);
}

TEST_F(ListBoxTest, DoubleClickRaisesOnDblClick)
{
    int dbl = 0;
    list->OnDblClick = [&](TObject*) { ++dbl; };
    h.DoubleClick(list, ItemCentre(1));
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(list->ItemIndex(), 1);
}

// Items rearranged in place (sorted, custom-sorted, exchanged, moved) take their selection, their
// mark, their check and their enabled state along: each is read back by the item's text.
TEST(CheckListBox, ChecksMarksAndTheSelectionFollowTheirItemsWhenItemsAreRearranged)
{
    THarness h;
    auto* form = new TForm(Application);
    auto* list = new TCheckListBox(form);
    list->SetParent(form);
    const auto byText = [&](const char16_t* s) { return list->Items()->IndexOf(s); };
    const std::vector<std::pair<const char*, std::function<void(TStringList&)>>> rearrangements = {
        {"sort", [](TStringList& l) { l.Sort(); }},
        {"sorted", [](TStringList& l) { l.SetSorted(true); }},
        {"custom sort",
         [](TStringList& l) {
             l.CustomSort([](TStringList* L, Integer A, Integer B) {
                 return Integer(L->Strings(B).size()) - Integer(L->Strings(A).size());  // longest first
             });
         }},
        {"exchange", [](TStringList& l) { l.Exchange(0, 3); }},
        {"move down", [](TStringList& l) { l.Move(0, 3); }},
        {"move up", [](TStringList& l) { l.Move(3, 0); }},
    };
    for (const auto& [name, rearrange] : rearrangements) {
        list->SetMultiSelect(false);
        list->SetSorted(false);
        list->Clear();
        for (const char16_t* s : {u"delta", u"alpha", u"charlie", u"bravo"}) list->Items()->Add(s);
        list->SetChecked(0, true);       // delta
        list->SetState(2, cbGrayed);     // charlie
        list->SetItemEnabled(1, false);  // alpha
        list->SetItemIndex(3);           // bravo
        rearrange(*static_cast<TStringList*>(list->Items()));
        EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), u"bravo") << name;
        EXPECT_EQ(list->State(byText(u"delta")), cbChecked) << name;
        EXPECT_EQ(list->State(byText(u"charlie")), cbGrayed) << name;
        EXPECT_EQ(list->State(byText(u"bravo")), cbUnchecked) << name;
        EXPECT_EQ(list->State(byText(u"alpha")), cbUnchecked) << name;
        EXPECT_FALSE(list->ItemEnabled(byText(u"alpha"))) << name;
        EXPECT_TRUE(list->ItemEnabled(byText(u"delta"))) << name;
    }
    // The marks of a multiple selection.
    list->SetSorted(false);
    list->Clear();
    for (const char16_t* s : {u"delta", u"alpha", u"charlie", u"bravo"}) list->Items()->Add(s);
    list->SetMultiSelect(true);
    list->SetSelected(0, true);  // delta
    list->SetSelected(3, true);  // bravo
    list->SetSorted(true);
    EXPECT_FALSE(list->Selected(byText(u"alpha")));
    EXPECT_TRUE(list->Selected(byText(u"bravo")));
    EXPECT_FALSE(list->Selected(byText(u"charlie")));
    EXPECT_TRUE(list->Selected(byText(u"delta")));
}

TEST(CheckListBox, BoxClicksAndSpaceToggleAndRaiseOnClickCheck)
{
    THarness h;
    auto* form = new TForm(Application);
    form->SetBounds(100, 100, 300, 300);
    auto* list = new TCheckListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 150, 100);
    list->Items()->Add(u"one");
    list->Items()->Add(u"two");
    list->Items()->Add(u"three");
    int checks = 0;
    list->OnClickCheck = [&](TObject*) { ++checks; };
    form->Show();
    list->SetFocus();
    const TRect r = list->ItemRect(1);
    h.Click(list, {r.Left + 6, (r.Top + r.Bottom) / 2});
    EXPECT_TRUE(list->Checked(1));
    h.Click(list, {r.Left + 60, (r.Top + r.Bottom) / 2});  // on the text: selects only
    EXPECT_TRUE(list->Checked(1));
    h.Press(VK_SPACE);
    EXPECT_FALSE(list->Checked(1));
    EXPECT_EQ(checks, 2);
    list->AllowGrayed = true;
    h.Press(VK_SPACE);
    h.Press(VK_SPACE);
    EXPECT_EQ(list->State(1), cbGrayed);
    list->Items()->Insert(0, u"zero");
    EXPECT_EQ(list->State(2), cbGrayed) << "the check moves with its item";
    list->SetItemEnabled(2, false);
    h.Press(VK_SPACE);
    EXPECT_EQ(list->State(2), cbGrayed);
}

}  // namespace
}  // namespace gw::test
