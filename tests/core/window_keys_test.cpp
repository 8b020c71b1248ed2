// Tests of the configurator's windows as a keyboard user meets them: the control that has the
// focus when a window opens, the way Tab and Shift+Tab walk it, and what a first Enter does.
#include "core/about_window.h"
#include "core/boot_window.h"
#include "core/new_project_window.h"
#include "core/open_conf_window.h"
#include "core/par_gen_window.h"
#include "core/profinet_file_name_window.h"
#include "core/soft_options_window.h"

#include "platform/controls/category_panel.h"
#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/page_control.h"
#include "tests/core/program_fixture.h"
#include "tests/core/tab_walk.h"

#include <functional>

namespace gw::test {
namespace {

class WindowKeysTest : public ProgramFixture {
protected:
    // Opens the window of that class through Open and hands it to Action; the window is cancelled after
    // unless Action closed it.
    void With_Window(const String& Class, const std::function<void()>& Open,
                     const std::function<void(TCustomForm&)>& Action)
    {
        h.AnswerModal(Class, [&](TCustomForm& Form) {
            h.ProcessMessages();
            Action(Form);
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        Open();
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
};

TEST_F(WindowKeysTest, EachWindowOpensOnItsFirstFieldAndTabWalksItAsItStandsOnTheScreen)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    struct TCase {
        const char16_t* window;
        std::function<void()> open;
        std::vector<std::string> ring;  // from the control that has the focus when it opens
    };
    const std::vector<std::string> ethernet = {
        "E_Ethernet_IP1",  "E_Ethernet_IP2",  "E_Ethernet_IP3",  "E_Ethernet_IP4",      "E_Ethernet_SM1",
        "E_Ethernet_SM2",  "E_Ethernet_SM3",  "E_Ethernet_SM4",  "CB_Ethernet_En_GAT",  "E_Ethernet_GAT1",
        "E_Ethernet_GAT2", "E_Ethernet_GAT3", "E_Ethernet_GAT4", "E_Ethernet_TCP_Port", "E_Ethernet_UDP_Port"};
    std::vector<std::string> par_gen = ethernet;
    par_gen.push_back("CP_EtherNetIP_Master");
    for (const char* row : {"IP", "SM"})
        for (int k = 1; k <= 4; ++k) par_gen.push_back("E_EtherNetIP_Master_" + std::string(row) + std::to_string(k));
    par_gen.push_back("CB_EtherNetIP_Master_GAT");
    for (int k = 1; k <= 4; ++k) par_gen.push_back("E_EtherNetIP_Master_GAT" + std::to_string(k));
    for (const char* last : {"Btn_OK", "Btn_Cancel", "CP_Ethernet"}) par_gen.push_back(last);
    const TCase cases[] = {
        {u"TFNew_Project", [&] { h.Click(main->Btn_New); }, {"E_New_Proj", "Btn_OK", "Btn_Cancel"}},
        {u"TFOpenConf", [&] { h.Click(main->Btn_Open); }, {"ListBox1", "Btn_OK", "Btn_Cancel"}},
        {u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); }, {"PC_Options", "Btn_OK", "Btn_Cancel"}},
        {u"TFParGen", [&] { h.Click(main->Btn_Prm_Gen); }, par_gen},
        {u"TFProfinetFileName",
         [&] { main->Btn_Click(main->Btn_PROFINET_XML); },
         {"E_XML_User", "Btn_OK", "Btn_Cancel"}},
        {u"TFBoot",
         [&] {
             FBoot->Form_Type = bmEthernet;
             FBoot->ShowModal();
         },
         {"E_IP1", "E_IP2", "E_IP3", "E_IP4", "CB_Update_Options", "CB_Update_Option_Read_Back", "Btn_Update",
          "Btn_Cancel"}},
        {u"TFAbout", [&] { h.Click(main->Btn_Info); }, {"ImgButton1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.window));
        // Twice: a window is reused, and its second showing starts as its first did.
        for (int showing = 0; showing < 2; ++showing) {
            With_Window(c.window, c.open, [&](TCustomForm& Form) {
                EXPECT_EQ(Walk(h, Form), c.ring);
                EXPECT_EQ(Walk(h, Form, ssShift), Reversed_Ring(c.ring));
                // Leave the focus elsewhere for the next showing.
                h.Press(VK_TAB, ssShift);
            });
        }
    }
}

TEST_F(WindowKeysTest, TheMainWindowWalksTheStepsInTheirOrderThenItsThreeSmallButtons)
{
    Start();
    const std::vector<std::string> ring = {"Btn_New",       "Btn_Open", "Btn_Prm_Gen", "Btn_EtherNetIP_Access",
                                           "Btn_CreateBin", "Btn_Info", "Btn_Opz",     "Btn_Close"};
    EXPECT_EQ(Walk(h, *main), ring);
    EXPECT_EQ(Walk(h, *main, ssShift), Reversed_Ring(ring));
}

// The known trap: the options and the parameters window opened on Cancel, so that the first
// Enter threw away what the window was opened for and typing went nowhere.
TEST_F(WindowKeysTest, AFirstEnterDoesNotCancelAndTypingReachesTheFirstField)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    With_Window(
        u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); },
        [&](TCustomForm& Form) {
            h.Press(VK_RETURN);
            EXPECT_EQ(Form.ModalResult, mrNone);
            // The arrows on the focused tabs turn the pages.
            h.Press(VK_RIGHT);
            EXPECT_EQ(FSoftOptions->PC_Options->ActivePage(), FSoftOptions->TS_Con_Options);
        });
    With_Window(
        u"TFParGen", [&] { h.Click(main->Btn_Prm_Gen); },
        [&](TCustomForm& Form) {
            TEdit* first = FParGen->Field_Edit(pgEthernet_IP1);
            first->SelectAll();
            h.Type(u"10");
            h.Press(VK_RETURN);
            EXPECT_EQ(Form.ModalResult, mrNone);
            EXPECT_EQ(first->Text(), u"10");
        });
}

// The parameters window opens on the first field of the panel shown first; while that panel is
// collapsed its fields are hidden and the focus goes to its header, never to a hidden field.
TEST_F(WindowKeysTest, ACollapsedFirstPanelTakesTheFocusOnItsHeader)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    TCategoryPanel* first = FParGen->CP(nwEthernet);
    first->SetCollapsed(true);
    With_Window(
        u"TFParGen", [&] { h.Click(main->Btn_Prm_Gen); },
        [&](TCustomForm& Form) {
            EXPECT_EQ(Form.ActiveControl(), first);
            const std::vector<std::string> walk = Walk(h, Form);
            EXPECT_EQ(walk.front(), "CP_Ethernet");
            EXPECT_EQ(walk.at(1), "CP_EtherNetIP_Master");
            for (const std::string& name : walk) EXPECT_EQ(name.find("hidden"), std::string::npos) << name;
            // Space on the header opens the panel again, and Tab goes into its fields.
            h.Press(VK_SPACE);
            EXPECT_FALSE(first->Collapsed());
            h.Press(VK_TAB);
            EXPECT_EQ(Name_Of(Form.ActiveControl()), "E_Ethernet_IP1");
        });
}

// Tab reaches the controls of the page shown and only those; a control disabled by the state of
// another is skipped; the next showing starts on the tabs of the first page again.
TEST_F(WindowKeysTest, OptionsTabReachesThePageShownAndSkipsWhatIsDisabled)
{
    Start();
    struct TCase {
        const char* label;
        bool internet;
        bool update;
        std::vector<std::string> ring;
    };
    const TCase cases[] = {
        {"both ticked",
         true,
         true,
         {"PC_Options", "CB_En_Con", "CB_Update", "Btn_Check_Update", "Btn_OK", "Btn_Cancel"}},
        {"update unticked: no check", true, false, {"PC_Options", "CB_En_Con", "CB_Update", "Btn_OK", "Btn_Cancel"}},
        {"no internet: neither", false, true, {"PC_Options", "CB_En_Con", "Btn_OK", "Btn_Cancel"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramState.Internet_Enabled = c.internet;
        ProgramState.Update_Enabled = c.update;
        With_Window(
            u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); },
            [&](TCustomForm& Form) {
                h.Press(VK_RIGHT);
                ASSERT_EQ(FSoftOptions->PC_Options->ActivePage(), FSoftOptions->TS_Con_Options);
                EXPECT_EQ(Walk(h, Form), c.ring);
                EXPECT_EQ(Walk(h, Form, ssShift), Reversed_Ring(c.ring));
            });
    }
    // The focus left on the last page goes with the window; it opens on the first page's tabs.
    With_Window(
        u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); },
        [&](TCustomForm&) {
            h.Press(VK_RIGHT);
            h.Press(VK_RIGHT);
            ASSERT_EQ(FSoftOptions->PC_Options->ActivePage(), FSoftOptions->TS_Soft_Settings);
            h.Press(VK_TAB);
            EXPECT_TRUE(FSoftOptions->CB_Soft_Set_Jump_Table->Focused());
        });
    With_Window(
        u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); },
        [&](TCustomForm& Form) {
            EXPECT_EQ(FSoftOptions->PC_Options->ActivePage(), FSoftOptions->TS_Language);
            EXPECT_EQ(Form.ActiveControl(), FSoftOptions->PC_Options);
            EXPECT_TRUE(FSoftOptions->PC_Options->Focused());
        });
}

// The language pages turned from the keyboard: the page button that hides itself on the first or
// the last page hands the focus to the other one, so that the keys go on working.
TEST_F(WindowKeysTest, ThePageButtonsHandTheFocusOnWhenTheyHide)
{
    for (int k = 0; k < 13; ++k) Write_Language("Lang" + std::to_string(k), "");  // three pages
    Start();
    With_Window(
        u"TFSoftOptions", [&] { h.Click(main->Btn_Opz); },
        [&](TCustomForm& Form) {
            h.Press(VK_TAB);
            ASSERT_EQ(Form.ActiveControl(), FSoftOptions->Btn_Next);
            std::vector<std::string> seen;
            for (int press = 0; press < 4; ++press) {
                h.Press(VK_SPACE);
                TWinControl* focus = Form.ActiveControl();
                seen.push_back(std::to_string(FSoftOptions->Show_Page) + " " + Name_Of(focus) +
                               (focus && focus->Focused() && focus->Showing() ? "" : " (not shown)"));
            }
            EXPECT_EQ(seen, (std::vector<std::string>{"2 Btn_Next", "3 Btn_Prev", "2 Btn_Prev", "1 Btn_Next"}));
        });
}

}  // namespace
}  // namespace gw::test
