// The SNMP object tables window and the MIB step in the running program: created at start-up,
// re-labelled by a language change, reached through both hidden step buttons, and pictured.
#include "core/snmp_trap_file.h"
#include "core/step_dispatch.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/ui/file_dialogs.h"
#include "tables/snmp_trap_access.h"
#include "tables/table_windows.h"
#include "tests/core/program_fixture.h"

namespace gw::test {
namespace {

// Drives the SNMP tables window and the MIB step inside the started program, with the fixture
// standing in for the user. The constructor registers the table windows before a test calls Start,
// since Start is what creates them. Files a test relies on are written first, and answers to
// dialogs are queued before the click that opens the dialog. The tests then read captions,
// creation order, shown messages and saved pictures.
class SNMPProgramTest : public ProgramFixture {
protected:
    SNMPProgramTest() { RegisterTableWindows(); }
};

TEST_F(SNMPProgramTest, TheWindowStartsWithTheProgramAndFollowsTheLanguage)
{
    // The file only holds the texts; the captions stay the built-in ones until the language is
    // named, loaded and applied further down, which lets the test see both states.
    Write_Language("Test", "STR1200 = SNMP box\nSTR1201 = SNMP desc\nSTR1209 = Write page\nSTR1218 = Community\n"
                           "STR1240 = Community hint\nSTR1284 = Conversion hint\nSTR29 = SNMP tables\nSTR31 = MIB\n");
    Start();
    ASSERT_NE(FSNMP_Trap_Access, nullptr);
    EXPECT_EQ(main->Window(pwSNMP_Trap_Access), FSNMP_Trap_Access);
    // Created after the update window, before the CAN receive window.
    EXPECT_LT(Creation_Index(main->Window(pwBoot)), Creation_Index(FSNMP_Trap_Access));
    EXPECT_GT(Creation_Index(main->Window(pwReceiveCAN)), Creation_Index(FSNMP_Trap_Access));
    EXPECT_EQ(FSNMP_Trap_Access->L_SW_Code->Caption(), ProgramState.SW_Code);
    EXPECT_EQ(FSNMP_Trap_Access->Caption(), u"Set SNMP Trap Access");
    EXPECT_FALSE(main->Btn_SNMP_Trap->Visible());
    EXPECT_FALSE(main->Btn_SNMP_MIB->Visible());
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    EXPECT_EQ(FSNMP_Trap_Access->Caption(), u"SNMP box");
    EXPECT_EQ(FSNMP_Trap_Access->L_SW_Desc->Caption(), u"SNMP desc");
    EXPECT_EQ(FSNMP_Trap_Access->TS_SNMP_Write->Caption(), u"Write page");
    EXPECT_EQ(FSNMP_Trap_Access->ACG_SNMP_Read->Columns()->Items(srCommunity_Name)->Header(), u"Community");
    // The hint lists have no entry for grid column 0, so the hint of a column stands at its number
    // minus one.
    EXPECT_EQ(FSNMP_Trap_Access->Hint_SNMP_Read().Strings(srCommunity_Name - 1), u"Community hint");
    EXPECT_EQ(FSNMP_Trap_Access->Hint_SNMP_Write().Strings(swConversion - 1), u"Conversion hint");
    EXPECT_EQ(main->Btn_SNMP_Trap->Caption(), u"SNMP tables");
    EXPECT_EQ(main->Btn_SNMP_MIB->Caption(), u"MIB");
}

TEST_F(SNMPProgramTest, BothHiddenButtonsNeedAConfiguration)
{
    Start();
    // The first entry is the message shown without a configuration, the second the window that
    // opens once there is one. Btn_Click is called directly, so the button need not be visible.
    EXPECT_EQ(Click_Without_Then_With_Conf(main->Btn_SNMP_Trap),
              (std::vector<std::string>{"TMessageForm: Error! Project not Valid", "TFSNMP_Trap_Access"}));
    EXPECT_EQ(ProgramState.Path_SNMP_Trap, Utf8ToString((Conf("Plant") / "SNMP_Trap.xml").string()));
    // The MIB step asks for a file name in the configuration, and is cancelled there.
    h.AnswerFileDialog(String());
    // The empty answer queued above counts as a cancelled dialog. The single message counted below
    // is the one from the first click without a configuration, so cancelling adds none.
    main->Btn_Click(main->Btn_SNMP_MIB);
    ASSERT_EQ(h.FileDialogsShown().size(), 1u);
    EXPECT_EQ(h.FileDialogsShown().back().InitialDir, Path(Conf("Plant")));
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_EQ(h.MessagesShown().size(), 1u);
}

TEST_F(SNMPProgramTest, PicturesOfBothPages)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    writeBytes(Conf("Plant") / "SNMP_Trap.xml",
               "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" "
               "On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" Position=\"10\" Bit=\"0\" NumBits=\"16\" "
               "Description=\"speed\" IP_Address=\"192.168.1.10\" Conversion=\"None\" Mnemonic=\"motor speed\"/>"
               "<row Enable=\"N\" Community_Name=\"public\" Type=\"String\"/></SNMP_Trap_Read><SNMP_Trap_Write>"
               "<row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"0\" Bit=\"0\" NumBits=\"8\" "
               "Description=\"setpoint\" Conversion=\"Float * 10\" Mnemonic=\"set point\"/></SNMP_Trap_Write>"
               "</SNMP_Trap>");
    Start();
    std::vector<std::string> names;
    // The handler must be in place before the click, because it runs while the modal window is
    // open. It fills names by reference, so the list is complete when Btn_Click returns.
    h.AnswerModal(u"TFSNMP_Trap_Access", [&](TCustomForm& Form) {
        for (Integer p = 0; p < 2; ++p) {
            FSNMP_Trap_Access->PageControl1->SetActivePageIndex(p);
            // Lets the page change take effect before the picture is taken.
            h.ProcessMessages();
            names.push_back("snmp_tables_page" + std::to_string(p + 1) + ".png");
            h.SavePng(&Form, Utf8ToString(picturePath(names.back()).string()));
        }
        // Goes back to the first page, then the ModalResult closes the window; without it the
        // click would not return.
        FSNMP_Trap_Access->PageControl1->SetActivePageIndex(0);
        Form.ModalResult = mrCancel;
    });
    main->Btn_Click(main->Btn_SNMP_Trap);
    // Two names prove that the window opened and the handler ran; with an empty list the loop
    // below would check nothing.
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(picturePath(name))) << name;
}

}  // namespace
}  // namespace gw::test
