// Page controls: switching by click, arrows and Ctrl+Tab, the changing veto, hidden tabs.
#include "platform/controls/button.h"
#include "platform/controls/page_control.h"
#include "std_controls_harness.h"

namespace gw::test {
namespace {

class PageControlTest : public StdControlsTest {
protected:
    void Build()
    {
        pc = new TPageControl(form);
        pc->SetParent(form);
        pc->SetBounds(10, 10, 400, 300);
        for (const char16_t* caption : {u"Language", u"Connection", u"Settings"}) {
            auto* s = new TTabSheet(form);
            s->SetPageControl(pc);
            s->SetCaption(caption);
            sheets.push_back(s);
        }
        pc->OnChange = [this](TObject*) { changes.push_back(pc->ActivePageIndex()); };
    }

    TPageControl* pc = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<Integer> changes;
};

TEST_F(PageControlTest, ActivePageShowsOneSheetInTheDisplayRect)
{
    Build();
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    pc->SetActivePage(sheets[1]);
    EXPECT_TRUE(sheets[1]->Visible());
    EXPECT_FALSE(sheets[0]->Visible());
    EXPECT_EQ(sheets[1]->BoundsRect(), pc->DisplayRect());
    EXPECT_GT(pc->DisplayRect().Top, pc->TabHeight());
    EXPECT_TRUE(changes.empty()) << "the program's switch raises no OnChange";
    pc->SetActivePageIndex(2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
}

TEST_F(PageControlTest, ClickingATabSwitchesUnlessVetoed)
{
    Build();
    pc->SetActivePage(sheets[0]);
    ShowForm();
    TRect tab2 = pc->TabRect(2);
    Click(pc, (tab2.Left + tab2.Right) / 2, (tab2.Top + tab2.Bottom) / 2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(changes, std::vector<Integer>{2});

    bool allow = false;
    pc->OnChanging = [&](TObject*, bool& Allow) { Allow = allow; };
    TRect tab0 = pc->TabRect(0);
    Click(pc, (tab0.Left + tab0.Right) / 2, (tab0.Top + tab0.Bottom) / 2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    allow = true;
    Click(pc, (tab0.Left + tab0.Right) / 2, (tab0.Top + tab0.Bottom) / 2);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    // Below the tabs nothing switches.
    Click(pc, 200, 200);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
}

TEST_F(PageControlTest, CtrlTabCyclesFromInsideAPageAndSkipsHiddenTabs)
{
    Build();
    auto* inside = new TButton(form);
    inside->SetParent(sheets[0]);
    auto* outside = new TButton(form);
    outside->SetParent(form);
    outside->SetBounds(10, 320, 75, 25);
    pc->SetActivePage(sheets[0]);
    sheets[1]->SetTabVisible(false);
    ShowForm();
    inside->SetFocus();
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_TRUE(pc->Focused()) << "the focus leaves the page that went away";
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    Key(VK_TAB, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(changes, (std::vector<Integer>{2, 0, 2}));
    EXPECT_EQ(pc->TabCount(), 2);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    // Arrows on the focused page control move between neighbouring tabs.
    Key(VK_LEFT);
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
    // Ctrl+Tab elsewhere on the form leaves the pages alone.
    outside->SetFocus();
    Key(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(pc->ActivePage(), sheets[0]);
}

TEST_F(PageControlTest, RemovingTheActivePageActivatesAnother)
{
    Build();
    pc->SetActivePage(sheets[1]);
    sheets[1]->SetPageControl(nullptr);
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    delete sheets[1];
    sheets[2]->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), sheets[2]);
}

// The active page leaving its page control (for another one, or none) is hidden as any page that
// stops being the active one: another page control it joins shows only its own active page, and
// the focus inside it goes to the page control it left.
TEST_F(PageControlTest, TheActivePageLeavingIsHidden)
{
    Build();
    auto* other = new TPageControl(form);
    other->SetParent(form);
    other->SetBounds(10, 320, 400, 30);
    auto* own = new TTabSheet(form);
    own->SetPageControl(other);
    other->SetActivePage(own);
    auto* inside = new TButton(form);
    inside->SetParent(sheets[1]);
    std::vector<std::string> log;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        sheets[i]->OnShow = [&log, i](TObject*) { log.push_back("show " + std::to_string(i)); };
        sheets[i]->OnHide = [&log, i](TObject*) { log.push_back("hide " + std::to_string(i)); };
    }
    pc->SetActivePage(sheets[1]);
    ShowForm();
    inside->SetFocus();
    log.clear();
    sheets[1]->SetPageControl(other);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(other->ActivePage(), own);
    EXPECT_FALSE(sheets[1]->Visible()) << "not shown over the other control's own page";
    EXPECT_TRUE(own->Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"show 2", "hide 1"}));
    EXPECT_TRUE(pc->Focused()) << "the focus leaves the page that went";
    // The last page going leaves none active, and hides it too.
    other->SetActivePage(sheets[1]);
    sheets[1]->SetPageControl(nullptr);
    own->SetPageControl(nullptr);
    EXPECT_EQ(other->ActivePage(), nullptr);
    EXPECT_FALSE(own->Visible());
    for (TTabSheet* s : sheets) s->OnShow = s->OnHide = nullptr;  // the log goes with the test
}

// A form prepared before it is shown, its active control on a page: another page made active
// moves the form's choice to the page control, which takes the focus when the form shows.
TEST_F(PageControlTest, APageChangedOnAHiddenFormMovesItsActiveControlToThePageControl)
{
    Build();
    auto* inside = new TButton(form);
    inside->SetParent(sheets[1]);
    pc->SetActivePage(sheets[1]);
    form->SetActiveControl(inside);
    pc->SetActivePageIndex(2);
    EXPECT_EQ(pc->ActivePage(), sheets[2]);
    EXPECT_EQ(form->ActiveControl(), pc);
    ShowForm();
    EXPECT_TRUE(pc->Focused());
}

// A shown form that is not the active window, its active control on a page: another page made
// active by the program moves the form's choice to the page control and leaves the activation and
// the focus where they are; the page control takes the focus when the form is activated again.
TEST_F(PageControlTest, APageChangedOnAnInactiveFormTakesNeitherActivationNorFocus)
{
    Build();
    auto* inside = new TButton(form);
    inside->SetParent(sheets[1]);
    pc->SetActivePage(sheets[1]);
    ShowForm();
    inside->SetFocus();
    auto* other = new TForm(Application);
    other->SetBounds(600, 100, 200, 100);
    auto* there = new TButton(other);
    there->SetParent(other);
    other->Show();
    there->SetFocus();
    Pump();
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    pc->SetActivePageIndex(2);
    EXPECT_EQ(GetActiveWindow(), other->Handle());
    EXPECT_TRUE(there->Focused());
    EXPECT_EQ(form->ActiveControl(), pc);
    form->Show();  // activates it
    Pump();
    EXPECT_TRUE(pc->Focused());
    delete other;
}

// The page that takes the removed one's place is the next one whose tab shows, round the end;
// with no tab showing, no page is active.
TEST_F(PageControlTest, RemovingTheActivePageSkipsHiddenTabs)
{
    struct Case {
        std::vector<bool> tabVisible;  // of the three sheets
        Integer active;
        Integer expected;  // sheet index, -1 for none
    };
    const Case cases[] = {
        {{true, true, true}, 0, 1},    {{true, false, true}, 0, 2}, {{true, true, false}, 1, 0},
        {{false, true, false}, 1, -1}, {{false, true, true}, 2, 1}, {{true, false, false}, 0, -1},
    };
    for (const auto& c : cases) {
        Build();
        for (std::size_t i = 0; i < sheets.size(); ++i) sheets[i]->SetTabVisible(c.tabVisible[i]);
        pc->SetActivePage(sheets[std::size_t(c.active)]);
        sheets[std::size_t(c.active)]->SetPageControl(nullptr);
        TTabSheet* expected = c.expected < 0 ? nullptr : sheets[std::size_t(c.expected)];
        EXPECT_EQ(pc->ActivePage(), expected) << "removing sheet " << c.active;
        for (TTabSheet* s : sheets)
            if (s->PageControl()) EXPECT_EQ(s->Visible(), s == expected);
        for (TTabSheet* s : sheets) delete s;
        sheets.clear();
        delete pc;
    }
}

}  // namespace
}  // namespace gw::test
