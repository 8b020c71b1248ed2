// The report-style list view: columns, items, single selection by click and keys, scrolling rows.
#include "platform/controls/list_view.h"
#include "platform/runtime/convert.h"
#include "std_controls_harness.h"

namespace gw::test {
namespace {

class ListViewTest : public StdControlsTest {};

TEST_F(ListViewTest, DeviceListSelectionByClickAndKeys)
{
    auto* lv = new TListView(form);
    lv->SetParent(form);
    lv->SetBounds(10, 10, 300, 120);
    lv->AddColumn(u"IP Address", 120);
    lv->AddColumn(u"MAC Address", 150);
    for (int i = 0; i < 20; ++i) {
        TListItem* item = lv->AddItem(u"192.168.2." + IntToStr(200 + i));
        item->SubItems()->Add(u"00:11:22:33:44:" + IntToStr(10 + i));
    }
    std::vector<std::pair<Integer, bool>> events;
    lv->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) { events.emplace_back(Item->Index(), Selected); };
    ShowForm();
    EXPECT_EQ(lv->ItemIndex(), -1);
    TRect row2 = lv->ItemRect(2);
    Click(lv, 50, (row2.Top + row2.Bottom) / 2);
    EXPECT_EQ(lv->ItemIndex(), 2);
    EXPECT_EQ(lv->Selected()->SubItems()->Strings(0), u"00:11:22:33:44:12");
    Key(VK_DOWN);
    EXPECT_EQ(lv->ItemIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::pair<Integer, bool>>{{2, true}, {2, false}, {3, true}}));
    // Going to the end scrolls the last row into view.
    Key(VK_END);
    EXPECT_EQ(lv->ItemIndex(), 19);
    EXPECT_GT(lv->TopIndex(), 0);
    EXPECT_LE(lv->ItemRect(19).Bottom, lv->ClientHeight());
    Key(VK_HOME);
    EXPECT_EQ(lv->TopIndex(), 0);
    // A click on the header selects nothing; deleting the selected item leaves none.
    Click(lv, 50, 5);
    EXPECT_EQ(lv->ItemIndex(), 0);
    lv->DeleteItem(0);
    EXPECT_EQ(lv->Selected(), nullptr);
    EXPECT_EQ(lv->ItemCount(), 19);
    lv->ClearItems();
    EXPECT_EQ(lv->ItemCount(), 0);
    Key(VK_DOWN);  // nothing to move to
}

// Rows deleted below a view scrolled to its end take the rows they leave: it scrolls back as far
// as the rest needs, and shows every row from the first once they all fit (it kept its first rows
// scrolled out of sight).
TEST_F(ListViewTest, DeletingRowsAtTheEndScrollsBackAsFarAsTheRestNeeds)
{
    auto* lv = new TListView(form);
    lv->SetParent(form);
    lv->SetBounds(10, 10, 300, 120);
    lv->AddColumn(u"IP Address", 120);
    ShowForm();
    const Integer visible = lv->VisibleRowCount();
    for (const Integer left : {2 * visible, visible, 1}) {
        SCOPED_TRACE(left);
        while (lv->ItemCount() < 3 * visible) lv->AddItem(u"192.168.2." + IntToStr(lv->ItemCount()));
        lv->SetFocus();
        Key(VK_END);
        ASSERT_EQ(lv->TopIndex(), lv->ItemCount() - visible);
        while (lv->ItemCount() > left) lv->DeleteItem(lv->ItemCount() - 1);
        EXPECT_EQ(lv->TopIndex(), std::max(0, left - visible));
    }
}

// OnSelectItem's handler may change the list while it is being told of a change: the list view
// then goes on with the items as they are after the handler (no item used after the handler
// deleted it, no item deleted in place of another, never two selected).
class ListViewReentryTest : public StdControlsTest {
protected:
    void SetUp() override
    {
        StdControlsTest::SetUp();
        lv = new TListView(form);
        lv->SetParent(form);
        for (const char16_t* caption : {u"a", u"b", u"c", u"d"}) lv->AddItem(caption);
    }

    String Captions() const
    {
        String all;
        for (Integer i = 0; i < lv->ItemCount(); ++i) all += lv->Items(i)->Caption;
        return all;
    }

    Integer SelectedCount() const
    {
        Integer n = 0;
        for (Integer i = 0; i < lv->ItemCount(); ++i) n += lv->Items(i)->Selected() ? 1 : 0;
        return n;
    }

    // Runs Step once, at the first deselection of the item with that caption.
    void OnDeselecting(const String& Caption, std::function<void()> Step)
    {
        lv->OnSelectItem = [this, Caption, Step, done = false](TObject*, TListItem* Item, bool Selected) mutable {
            events.push_back(Item->Caption + (Selected ? u"+" : u"-"));
            if (Selected || done || Item->Caption != Caption) return;
            done = true;
            Step();
        };
    }

    TListView* lv = nullptr;
    std::vector<String> events;
};

TEST_F(ListViewReentryTest, DeletingTheSelectedItemWhoseHandlerChangesTheList)
{
    struct Case {
        const char* name;
        std::function<void(TListView*)> step;
        String captions;
    };
    const Case cases[] = {
        {"deletes it itself", [](TListView* v) { v->DeleteItem(1); }, u"acd"},
        {"inserts before it", [](TListView* v) { v->InsertItem(0, u"x"); }, u"xacd"},
        {"deletes an item before it", [](TListView* v) { v->DeleteItem(0); }, u"cd"},
        {"clears the list", [](TListView* v) { v->ClearItems(); }, u""},
        {"clears and refills",
         [](TListView* v) {
             v->ClearItems();
             v->AddItem(u"y");
         },
         u"y"},
    };
    for (const auto& c : cases) {
        lv->ClearItems();
        for (const char16_t* caption : {u"a", u"b", u"c", u"d"}) lv->AddItem(caption);
        lv->SetItemIndex(1);
        OnDeselecting(u"b", [&] { c.step(lv); });
        lv->DeleteItem(1);
        EXPECT_EQ(Captions(), c.captions) << c.name;
        EXPECT_EQ(lv->Selected(), nullptr) << c.name;
        lv->OnSelectItem = nullptr;
    }
}

TEST_F(ListViewReentryTest, SelectingWhileTheFormerItemsHandlerChangesTheList)
{
    lv->SetItemIndex(0);
    // The handler of a's deselection deletes c, the item being selected: nothing stays selected.
    OnDeselecting(u"a", [&] { lv->DeleteItem(2); });
    lv->SetItemIndex(2);
    EXPECT_EQ(Captions(), u"abd");
    EXPECT_EQ(lv->Selected(), nullptr);
    EXPECT_EQ(events, (std::vector<String>{u"a-"}));

    // The handler selects a third item, b: d ends selected, alone, and b was told of both changes.
    lv->SetItemIndex(0);
    events.clear();
    OnDeselecting(u"a", [&] { lv->SetItemIndex(1); });
    lv->SetItemIndex(2);
    EXPECT_EQ(lv->ItemIndex(), 2);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(events, (std::vector<String>{u"a-", u"b+", u"b-", u"d+"}));

    // The handler selects the very item being selected: told once.
    lv->SetItemIndex(0);
    events.clear();
    OnDeselecting(u"a", [&] { lv->SetItemIndex(1); });
    lv->SetItemIndex(1);
    EXPECT_EQ(lv->ItemIndex(), 1);
    EXPECT_EQ(events, (std::vector<String>{u"a-", u"b+"}));

    // The handler replaces itself while it runs.
    events.clear();
    lv->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
        lv->OnSelectItem = nullptr;
        events.push_back(Item->Caption + (Selected ? u"+" : u"-"));
    };
    lv->SetItemIndex(0);
    EXPECT_EQ(lv->ItemIndex(), 0);
    EXPECT_EQ(events, (std::vector<String>{u"b-"}));
}

// A click or a key choosing an item, with the former item's handler deleting items (the one being
// chosen among them) or the list view itself: nothing that went is touched, and what stays is
// chosen only if it is still there.
TEST_F(ListViewReentryTest, ClicksAndKeysWhoseHandlerDeletesItems)
{
    struct Case {
        const char* name;
        bool byClick;
        std::function<void(TListView*)> step;
        String captions;
        Integer index;
    };
    const Case cases[] = {
        {"a click, the chosen item deleted", true, [](TListView* v) { v->DeleteItem(2); }, u"abd", -1},
        {"a click, an item before it deleted", true, [](TListView* v) { v->DeleteItem(1); }, u"acd", 1},
        {"a click, the list cleared", true, [](TListView* v) { v->ClearItems(); }, u"", -1},
        {"Down, the chosen item deleted", false, [](TListView* v) { v->DeleteItem(2); }, u"abd", -1},
        {"Down, the list cleared", false, [](TListView* v) { v->ClearItems(); }, u"", -1},
    };
    lv->SetBounds(10, 10, 300, 120);
    ShowForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lv->OnSelectItem = nullptr;
        lv->ClearItems();
        for (const char16_t* caption : {u"a", u"b", u"c", u"d"}) lv->AddItem(caption);
        lv->SetItemIndex(1);
        lv->SetFocus();
        OnDeselecting(u"b", [&] { c.step(lv); });
        if (c.byClick) {
            const TRect row = lv->ItemRect(2);
            Click(lv, 50, (row.Top + row.Bottom) / 2);
        } else {
            Key(VK_DOWN);
        }
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(lv->ItemIndex(), c.index);
        EXPECT_LE(SelectedCount(), 1);
    }
    lv->OnSelectItem = nullptr;
}

TEST_F(ListViewReentryTest, AClickWhoseHandlerFreesTheListView)
{
    lv->SetBounds(10, 10, 300, 120);
    ShowForm();
    lv->SetItemIndex(1);
    const TRect row = lv->ItemRect(2);
    lv->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) { ADD_FAILURE() << "a freed view"; };
    OnDeselecting(u"b", [&] {
        delete lv;
        lv = nullptr;
    });
    Click(form, 10 + 50, 10 + (row.Top + row.Bottom) / 2);
    EXPECT_EQ(lv, nullptr);
}

}  // namespace
}  // namespace gw::test
