// The BACnet windows in the running program: created at start-up in their place, re-labelled by a
// language change, shown by their hidden step buttons, and pictures of both.
#include "core/main_window.h"
#include "core/step_dispatch.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "tables/bacnet_eng_unit.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/receive_can.h"
#include "tables/table_windows.h"
#include "tables/transmit_can.h"
#include "tests/core/program_fixture.h"

#include <algorithm>

namespace gw::test {
namespace {

// Registers the table windows in the constructor, which runs before each test body, so they are
// known by the time a test calls Start() and the program creates its windows.
class BACnetProgramTest : public ProgramFixture {
protected:
    BACnetProgramTest() { RegisterTableWindows(); }
};

// The null checks are ASSERTs because the lines after them read through both pointers. The
// program's own lookup by window number must give the same objects as the global pointers.
TEST_F(BACnetProgramTest, StartUpCreatesBothWindowsAfterTheCANTables)
{
    Start();
    ASSERT_NE(FBACnet_Eng_Unit, nullptr);
    ASSERT_NE(FBACnetSlaveSetAccess, nullptr);
    EXPECT_EQ(main->Window(pwBACnet_Eng_Unit), FBACnet_Eng_Unit);
    EXPECT_EQ(main->Window(pwBACnetSlaveSetAccess), FBACnetSlaveSetAccess);
    EXPECT_LT(Creation_Index(FTransmitCAN), Creation_Index(FBACnet_Eng_Unit));
    EXPECT_LT(Creation_Index(FBACnet_Eng_Unit), Creation_Index(FBACnetSlaveSetAccess));
    EXPECT_EQ(FBACnet_Eng_Unit->L_SW_Code->Caption(), ProgramState.SW_Code);
    EXPECT_EQ(FBACnetSlaveSetAccess->L_SW_Code->Caption(), ProgramState.SW_Code);
}

// Every text in the language file is "T" and its own number, so a control that took its
// neighbour's text fails with the wrong number in view.
TEST_F(BACnetProgramTest, ALanguageFileReachesEveryText)
{
    std::string lines;
    for (Integer n = 1500; n <= 1531; ++n) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
    for (Integer n = 1600; n <= 1608; ++n) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
    Write_Language("Test", lines);
    Start();
    // The order matters: the name selects the file, loading reads its texts, and Change_Language
    // then hands them to windows that Start() has already created.
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    auto T = [](Integer N) { return u"T" + IntToStr(N); };
    TFBACnetSlaveSetAccess& a = *FBACnetSlaveSetAccess;
    EXPECT_EQ(a.Caption(), T(1500));
    EXPECT_EQ(a.L_SW_Desc->Caption(), T(1501));
    // Listed in the order of their text numbers, since the index is added to both bases:
    // Btn_DelRow is element 2 and must show caption 1504 and hint 1512.
    const std::vector<TImgButton*> buttons = {a.Btn_OK,     a.Btn_Cancel,  a.Btn_DelRow,
                                              a.Btn_InsRow, a.Btn_CopyRow, a.Btn_PasteRow};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(buttons[k]->Caption(), T(1502 + static_cast<Integer>(k)));
        EXPECT_EQ(buttons[k]->Hint, T(1510 + static_cast<Integer>(k)));
    }
    EXPECT_EQ(a.TS_BACnet_in_Read->Caption(), T(1508));
    EXPECT_EQ(a.TS_BACnet_in_Write->Caption(), T(1509));
    // The two grids have separate header numbers, 1516 to 1523 for Read and 1524 to 1531 for
    // Write, even though their columns correspond.
    for (Integer c = 0; c < 8; ++c) {
        EXPECT_EQ(a.ACG_BACnet_in_Read->Columns()->Items(c)->Header(), T(1516 + c)) << c;
        EXPECT_EQ(a.ACG_BACnet_in_Write->Columns()->Items(c)->Header(), T(1524 + c)) << c;
    }
    TFBACnet_Eng_Unit& u = *FBACnet_Eng_Unit;
    const std::vector<std::pair<String, Integer>> unit_texts = {
        {u.Caption(), 1600},
        {u.L_SW_Desc->Caption(), 1601},
        {u.Btn_OK->Caption(), 1602},
        {u.Btn_Cancel->Caption(), 1603},
        {u.Label1->Caption(), 1604},
        {u.Label2->Caption(), 1605},
        {u.Label3->Caption(), 1606},
        {u.Label4->Caption(), 1607},
        {u.Btn_Select_Eng_Unit->Caption(), 1608},
    };
    for (const auto& [text, number] : unit_texts) EXPECT_EQ(text, T(number)) << number;
}

// This model hides both BACnet steps' buttons; they are part of the program all the same.
TEST_F(BACnetProgramTest, TheHiddenButtonsNeedAConfigurationAndRunTheirSteps)
{
    Start();
    // The pass without a project has to come first, because the project opened in the second pass
    // stays open.
    for (bool configuration : {false, true}) {
        if (configuration) {
            Make_Conf("Plant");
            ProgramState.Open_Project(u"Plant");
        }
        EXPECT_FALSE(main->Btn_BACnet_SetAccess->Visible());
        EXPECT_FALSE(main->Btn_BACnet_EDE_File->Visible());
        std::string seen;
        // The answer is arranged before the click, since the modal window opens and closes inside
        // Btn_Click. The hidden buttons are driven by calling that handler directly.
        Answer_Next_Modal(h, seen);
        main->Btn_Click(main->Btn_BACnet_SetAccess);
        EXPECT_EQ(seen, configuration ? "TFBACnetSlaveSetAccess" : "TMessageForm: Error! Project not Valid");
        // The list of file dialogs keeps growing through the test, so the count before the click
        // is subtracted to find those this click opened.
        const std::size_t dialogs = h.FileDialogsShown().size();
        seen.clear();
        // With a project the EDE step asks for a file name; without one it shows the error window
        // instead. The answer "objects" has no extension, and the file read at the end is
        // "objects.csv".
        if (configuration)
            h.AnswerFileDialog(Path(Conf("Plant") / "objects"));
        else
            Answer_Next_Modal(h, seen);
        main->Btn_Click(main->Btn_BACnet_EDE_File);
        EXPECT_EQ(seen, configuration ? "" : "TMessageForm: Error! Project not Valid");
        EXPECT_EQ(h.FileDialogsShown().size() - dialogs, configuration ? 1u : 0u);
    }
    EXPECT_EQ(ProgramState.Path_BACnet_Slave_SetAccess,
              Utf8ToString((Conf("Plant") / "BACnet_Slave_SetAccess.xml").string()));
    // No table file yet: the header lines alone.
    const std::string text = readBytes(Conf("Plant") / "objects.csv");
    // Counting line feeds shows that seven header lines were written and no object rows followed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

TEST_F(BACnetProgramTest, PicturesOfBothWindows)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    // Written before Start() and before the step runs, so the window finds two read rows and one
    // write row to show.
    writeBytes(Conf("Plant") / "BACnet_Slave_SetAccess.xml",
               "<BACnet_to_Modbus><BACnet_in_Read>"
               "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" "
               "Mnemonic=\"Supply temperature\"/>"
               "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"4\" Bit=\"2\" Length=\"1\" Swap=\"N\" "
               "Mnemonic=\"Pump fault\"/></BACnet_in_Read><BACnet_in_Write>"
               "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"\" "
               "Mnemonic=\"Valve\"/></BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.002-->");
    Start();
    std::string cell;
    // This handler runs while the click further down is still in progress, with the table window
    // open. It arms a second handler for the unit chooser before the double click that opens it,
    // because that call also returns only after the chooser has closed.
    h.AnswerModal(u"TFBACnetSlaveSetAccess", [&](TCustomForm& Form) {
        h.ProcessMessages();
        h.SavePng(&Form, Utf8ToString(picturePath("bacnet_objects_table.png").string()));
        cell = StringToUtf8(FBACnetSlaveSetAccess->ACG_BACnet_in_Read->GetCellEx(7, 1));
        FBACnet_Eng_Unit->Set_Selected(u"62");
        FBACnet_Eng_Unit->CB_Select_Type->SetItemIndex(16);
        h.AnswerModal(u"TFBACnet_Eng_Unit", [this](TCustomForm& Chooser) {
            h.ProcessMessages();
            h.SavePng(&Chooser, Utf8ToString(picturePath("bacnet_unit_chooser.png").string()));
            Chooser.ModalResult = mrCancel;
        });
        FBACnetSlaveSetAccess->ACG_BACnet_in_Read->OnDblClickCell(FBACnetSlaveSetAccess->ACG_BACnet_in_Read, 1, 2);
        // Cancelling ends the modal window, without which the click would not return.
        Form.ModalResult = mrCancel;
    });
    main->Btn_Click(main->Btn_BACnet_SetAccess);
    // If the window never opened, the handler would not have run and the text would still be
    // empty, so this also proves that the step showed its table.
    EXPECT_EQ(cell, "Supply temperature");
    EXPECT_TRUE(std::filesystem::exists(picturePath("bacnet_objects_table.png")));
    EXPECT_TRUE(std::filesystem::exists(picturePath("bacnet_unit_chooser.png")));
}

}  // namespace
}  // namespace gw::test
