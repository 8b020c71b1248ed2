// Tests of the table windows and their dialogs as a keyboard user meets them: the control that
// has the focus when a window opens, the way Tab and Shift+Tab walk it, and the grid of a page not
// shown never taking the focus.
#include "grid/model/ext_column_grid.h"
#include "platform/controls/page_control.h"
#include "tables/table_window.h"
#include "tables/table_windows.h"
#include "tests/core/program_fixture.h"
#include "tests/core/tab_walk.h"

namespace gw::test {
namespace {

class TableWindowKeysTest : public ProgramFixture {
protected:
    TableWindowKeysTest()
    {
        RegisterTableWindows();
        Make_Conf("Plant");
        Write_Settings("Plant");
        Start();
    }

    void With_Window(TProgramWindow Window, const std::function<void(TCustomForm&)>& Action)
    {
        h.AnswerModal(String(Program_Window_Class(Window)), [&](TCustomForm& Form) {
            h.ProcessMessages();
            Action(Form);
            if (Form.ModalResult == mrNone) Form.ModalResult = mrCancel;
        });
        main->Show_Window(Window);
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
};

TEST_F(TableWindowKeysTest, EachWindowOpensOnItsGridOrFirstFieldAndTabWalksItInOrder)
{
    const std::vector<std::string> rows = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                                           "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
    auto table = [&rows](const char* Grid, std::vector<std::string> After = {}) {
        std::vector<std::string> ring{Grid};
        ring.insert(ring.end(), rows.begin(), rows.end());
        ring.insert(ring.end(), After.begin(), After.end());
        return ring;
    };
    struct TCase {
        TProgramWindow window;
        std::vector<std::string> ring;
    };
    const TCase cases[] = {
        {pwEtherNetIP_Master_Access, table("ACG", {"Btn_Import_EDS"})},
        {pwSNMP_Trap_Access, table("ACG_SNMP_Read", {"PageControl1"})},
        {pwReceiveCAN, table("ACG_CAN_Receive")},
        {pwTransmitCAN, table("ACG_CAN_Transmit")},
        {pwBACnet_Eng_Unit,
         {"E_Selected_EU", "CB_Select_Type", "CB_Select_Unit", "Btn_Select_Eng_Unit", "Btn_OK", "Btn_Cancel"}},
        {pwBACnetSlaveSetAccess, table("ACG_BACnet_in_Read", {"PageControl1"})},
        {pwKNXAccess, table("ACG_KNX_in_Write")},
        {pwMQTT_Set_Topic, table("ACG_Pub", {"PageControl1"})},
        // Down the window: the template, the keywords under it, the buttons.
        {pwTopicTemplate, {"RE_TopicTemplate", "ESG_Keywords", "Btn_OK", "Btn_Cancel"}},
        {pwSet_PDO_Access, table("sga", {"PageControl1"})},
        {pwSet_SDO_Client_Access, table("sga", {"PageControl1"})},
        {pwSet_SDO_Server_Access, table("sga", {"PageControl1"})},
        // The connections list, then OK left of Cancel.
        {pwEtherNEtIP_EDS, {"ACG", "Btn_OK", "Btn_Cancel"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(Program_Window_Class(c.window)));
        for (int showing = 0; showing < 2; ++showing) {
            With_Window(c.window, [&](TCustomForm& Form) {
                EXPECT_EQ(Walk(h, Form), c.ring);
                EXPECT_EQ(Walk(h, Form, ssShift), Reversed_Ring(c.ring));
                h.Press(VK_TAB, ssShift);
            });
        }
    }
}

// With a second page shown, Tab from the page tabs goes to that page's grid; the grid of the page
// left behind is never reached.
TEST_F(TableWindowKeysTest, TabReachesTheGridOfThePageShownOnly)
{
    for (TProgramWindow w : {pwSNMP_Trap_Access, pwBACnetSlaveSetAccess, pwMQTT_Set_Topic, pwSet_PDO_Access}) {
        SCOPED_TRACE(StringToUtf8(Program_Window_Class(w)));
        With_Window(w, [&](TCustomForm& Form) {
            auto& window = dynamic_cast<TTableWindow&>(Form);
            TExtColumnGrid* first = window.Active_Grid();
            h.Press(VK_TAB, ssShift);
            ASSERT_EQ(Form.ActiveControl(), window.PageControl1);
            h.Press(VK_RIGHT);
            ASSERT_EQ(window.Active_Page(), 1);
            h.Press(VK_TAB);
            EXPECT_EQ(Form.ActiveControl(), window.Active_Grid());
            EXPECT_NE(Form.ActiveControl(), first);
            for (const std::string& name : Walk(h, Form)) EXPECT_EQ(name.find("hidden"), std::string::npos) << name;
        });
    }
}

}  // namespace
}  // namespace gw::test
