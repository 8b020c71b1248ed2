// The table windows in the running program: created at start-up in their place, re-labelled by a
// language change, shown by their step buttons (the CAN tables' hidden ones too), and the slaves
// file reaching the configuration image.
#include "core/bank_image.h"
#include "core/boot_window.h"
#include "core/par_gen_window.h"
#include "core/slaves_file.h"
#include "core/step_dispatch.h"
#include "grid/model/ext_column_grid.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/controls/page_control.h"
#include "platform/runtime/convert.h"
#include "tables/ethernetip_eds.h"
#include "tables/ethernetip_master_access.h"
#include "tables/bacnet_slave_set_access.h"
#include "tables/knx_access.h"
#include "tables/knx_access_file.h"
#include "tables/receive_can.h"
#include "tables/set_pdo_access.h"
#include "tables/set_sdo_client_access.h"
#include "tables/set_sdo_server_access.h"
#include "tables/table_windows.h"
#include "tables/transmit_can.h"
#include "tests/core/program_fixture.h"

#include <algorithm>

namespace gw::test {
namespace {

// Drives the table windows through the running program instead of testing them alone. Most tests
// follow one path: write the language or configuration files, call Start(), then reach the windows
// through their global pointers or through the main window's step buttons. A modal window has to
// be answered by a callback armed before the click that opens it, because the click does not
// return until the window closes. Results are read back from captions, grid cells, files of the
// "Plant" configuration, the bank image and saved pictures.
class TableWindowsProgramTest : public ProgramFixture {
protected:
    // GoogleTest builds a new fixture for each test and runs this constructor before the test
    // body, so the windows are registered by the time Start() is called.
    TableWindowsProgramTest() { RegisterTableWindows(); }
};

TEST_F(TableWindowsProgramTest, StartUpCreatesTheWindowsInTheirPlace)
{
    Start();
    // These checks are fatal because later lines dereference the pointers; a window that was not
    // created ends the test here.
    ASSERT_NE(FEtherNetIP_Master_Access, nullptr);
    ASSERT_NE(FEtherNEtIP_EDS, nullptr);
    ASSERT_NE(FReceiveCAN, nullptr);
    ASSERT_NE(FTransmitCAN, nullptr);
    EXPECT_EQ(main->Window(pwEtherNetIP_Master_Access), FEtherNetIP_Master_Access);
    EXPECT_EQ(main->Window(pwEtherNEtIP_EDS), FEtherNEtIP_EDS);
    EXPECT_EQ(main->Window(pwReceiveCAN), FReceiveCAN);
    EXPECT_EQ(main->Window(pwTransmitCAN), FTransmitCAN);
    // After the parameters window, before the update window, then the CAN tables receive first;
    // the chooser last.
    EXPECT_LT(Creation_Index(FParGen), Creation_Index(FEtherNetIP_Master_Access));
    // The comparisons form a chain through neighbours, so together they fix the full order:
    // FParGen, master access, FBoot, receive, transmit, EDS chooser. Another window may stand
    // between two of them without failing the test.
    EXPECT_LT(Creation_Index(FEtherNetIP_Master_Access), Creation_Index(FBoot));
    EXPECT_LT(Creation_Index(FBoot), Creation_Index(FReceiveCAN));
    EXPECT_LT(Creation_Index(FReceiveCAN), Creation_Index(FTransmitCAN));
    EXPECT_LT(Creation_Index(FTransmitCAN), Creation_Index(FEtherNEtIP_EDS));
    for (TTableWindow* w : std::vector<TTableWindow*>{FEtherNetIP_Master_Access, FReceiveCAN, FTransmitCAN})
        EXPECT_EQ(w->L_SW_Code->Caption(), ProgramState.SW_Code);
}

TEST_F(TableWindowsProgramTest, EveryImageButtonOfEveryWindowHasTheConfiguratorsLook)
{
    Start();
    Integer seen = 0;
    // The helper returns a description of each button that departs from the look and counts the
    // buttons it visited in seen. Comparing with an empty list makes a failure print the
    // offenders.
    EXPECT_EQ(Image_Button_Styles_Off_The_Look(*main, seen), std::vector<std::string>{});
    // An empty list would also come from a walk that found no buttons, so the count has to exceed
    // the step buttons by more than 24.
    EXPECT_GT(seen, Step_Button_Count + 6 * 4) << "the row buttons of the table windows are among them";
}

// Each text in the language file carries its own number, for example "STR800 = T800". A caption
// that shows T801 where T800 is expected therefore tells which number was wired to the wrong
// control.
TEST_F(TableWindowsProgramTest, ALanguageFileReachesEveryCaptionHeaderAndHint)
{
    std::string lines;
    std::vector<Integer> numbers;
    for (Integer n = 800; n <= 860; ++n) numbers.push_back(n);
    for (Integer n = 1300; n <= 1458; ++n) numbers.push_back(n);
    for (Integer n = 2300; n <= 2315; ++n) numbers.push_back(n);
    for (Integer n : numbers) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
    Write_Language("Test", lines);
    Start();
    // The windows already exist with their start-up texts, so this covers re-labelling and not
    // creation. The name has to be set before Load_Language(), and Change_Language() then carries
    // the loaded texts to the windows.
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    auto T = [](Integer N) { return u"T" + IntToStr(N); };
    TFEtherNetIP_Master_Access& s = *FEtherNetIP_Master_Access;
    EXPECT_EQ(s.Caption(), T(800));
    EXPECT_EQ(s.L_SW_Desc->Caption(), T(801));
    // The import button stands outside the run of the row buttons: its caption is 859 and its hint
    // 860, while the others take 802 to 807 and 808 to 813.
    const std::vector<std::pair<TImgButton*, Integer>> buttons = {
        {s.Btn_OK, 802},      {s.Btn_Cancel, 803},   {s.Btn_DelRow, 804},     {s.Btn_InsRow, 805},
        {s.Btn_CopyRow, 806}, {s.Btn_PasteRow, 807}, {s.Btn_Import_EDS, 859},
    };
    // Runs parallel to the buttons list by position, so a button added there needs its hint number
    // at the same place here.
    const std::vector<Integer> hints = {808, 809, 810, 811, 812, 813, 860};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(buttons[k].first->Caption(), T(buttons[k].second));
        EXPECT_EQ(buttons[k].first->Hint, T(hints[k]));
    }
    // Listed by grid column, and the numbers do not rise evenly: columns 0 to 7 take 814 to 821,
    // columns 8 to 13 take later numbers, and column 14 returns to 822. The loop below is bounded
    // by Slaves_Col_Count, so both lists must grow with the grid or it reads past their end.
    const std::vector<Integer> headers = {814, 815, 816, 817, 818, 819, 820, 821, 841, 847, 842, 848, 853, 854, 822};
    const std::vector<Integer> column_hints = {823, 824, 825, 826, 827, 828, 829, 843, 849, 844, 850, 855, 856, 830};
    for (Integer c = 0; c < Slaves_Col_Count; ++c) {
        EXPECT_EQ(s.ACG->GetCellEx(c, 0), T(headers[c])) << c;
        // Column 0 has a header but no hint, which is why the hint list is one shorter and is read
        // at c - 1.
        if (c == 0) continue;
        String hint;
        // The grid's hint event is called directly for row 0, the header row, and hands its text
        // back through the last argument.
        s.ACG->OnGridHint(s.ACG, 0, c, hint);
        EXPECT_EQ(hint, T(column_hints[c - 1])) << c;
    }
    // The CAN tables: caption, description, buttons, every header and every header hint.
    struct TCANTexts {
        TTableWindow* Win;
        // First number of a run: the description is Caption + 1 and the six buttons are Caption +
        // 2 to Caption + 7. For the receive table that is 1400, 1401 and 1402 to 1407.
        Integer Caption;
        // Hint of the first button; the other five follow, so 1423 covers 1423 to 1428.
        Integer Button_Hints;
        std::vector<Integer> Headers;  // by real column
        std::vector<Integer> Hints;  // real columns 1 ..
    };
    // Both ends are included: range(1308, 1313) gives six numbers.
    auto range = [](Integer From, Integer To) {
        std::vector<Integer> list;
        for (Integer n = From; n <= To; ++n) list.push_back(n);
        return list;
    };
    // Number 1433 is left out. The 4 + 10 = 14 hints belong to columns 1 to 14 of a table with 15
    // headers.
    std::vector<Integer> receiveHints = range(1429, 1432);
    for (Integer n : range(1434, 1443)) receiveHints.push_back(n);
    std::vector<Integer> transmitHeaders = range(1308, 1313);
    // 1362 stands between 1313 and 1314, at real column 6. Its hint 1363 has to sit at the same
    // column, which is position 5 of the hint list because that list starts at column 1.
    transmitHeaders.push_back(1362);
    for (Integer n : range(1314, 1324)) transmitHeaders.push_back(n);
    std::vector<Integer> transmitHints = range(1331, 1335);
    transmitHints.push_back(1363);
    for (Integer n : range(1336, 1346)) transmitHints.push_back(n);
    for (const TCANTexts& c : {TCANTexts{FReceiveCAN, 1400, 1423, range(1408, 1422), receiveHints},
                               TCANTexts{FTransmitCAN, 1300, 1325, transmitHeaders, transmitHints}}) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        EXPECT_EQ(c.Win->Caption(), T(c.Caption));
        EXPECT_EQ(c.Win->L_SW_Desc->Caption(), T(c.Caption + 1));
        // The order of this list is the order of the text numbers, so it must not be rearranged:
        // position k is added to the first caption and the first hint number.
        const std::vector<TImgButton*> row_buttons = {c.Win->Btn_OK,     c.Win->Btn_Cancel,  c.Win->Btn_DelRow,
                                                      c.Win->Btn_InsRow, c.Win->Btn_CopyRow, c.Win->Btn_PasteRow};
        for (std::size_t k = 0; k < row_buttons.size(); ++k) {
            EXPECT_EQ(row_buttons[k]->Caption(), T(c.Caption + 2 + static_cast<Integer>(k)));
            EXPECT_EQ(row_buttons[k]->Hint, T(c.Button_Hints + static_cast<Integer>(k)));
        }
        for (std::size_t col = 0; col < c.Headers.size(); ++col)
            EXPECT_EQ(c.Win->Grid(0)->Columns()->Items(static_cast<Integer>(col))->Header(), T(c.Headers[col])) << col;
        // Fatal, because the loop below reads as many entries as are expected and would run past
        // the end of a shorter list.
        ASSERT_EQ(c.Win->Hints(0).Count(), static_cast<Integer>(c.Hints.size()));
        for (std::size_t k = 0; k < c.Hints.size(); ++k)
            EXPECT_EQ(c.Win->Hints(0).Strings(static_cast<Integer>(k)), T(c.Hints[k])) << k;
    }
    TFEtherNEtIP_EDS& e = *FEtherNEtIP_EDS;
    EXPECT_EQ(e.Caption(), T(2300));
    EXPECT_EQ(e.L_SW_Desc->Caption(), T(2301));
    EXPECT_EQ(e.Btn_OK->Caption(), T(2302));
    EXPECT_EQ(e.Btn_Cancel->Caption(), T(2303));
    EXPECT_EQ(e.Btn_OK->Hint, T(2304));
    EXPECT_EQ(e.Btn_Cancel->Hint, T(2305));
    // The EDS headers are one unbroken run from 2306. The language file above stops at 2315, which
    // is enough for columns 0 to 9.
    for (Integer c = 0; c < Eds_Col_Count; ++c) EXPECT_EQ(e.ACG->GetCellEx(c, 0), T(2306 + c)) << c;
}

TEST_F(TableWindowsProgramTest, StepSevenNeedsAConfigurationAndItsTableReachesTheImage)
{
    // Without a configuration the step is refused.
    Start();
    std::string seen;
    // Armed before the click, since the message box is modal. The callback records the box in
    // seen, and the text compared afterwards is the form's class followed by its message.
    Answer_Next_Modal(h, seen);
    h.Click(main->Btn_EtherNetIP_Access);
    EXPECT_EQ(seen, "TMessageForm: Error! Project not Valid");
}

// This model hides the CAN and CANopen steps' buttons; they are part of the program all the same.
TEST_F(TableWindowsProgramTest, TheHiddenTableButtonsNeedAConfigurationAndShowTheirTables)
{
    struct TCase {
        // A pointer to member names the button without needing a main window, so the table can be
        // built before Start(). It is resolved by main->*c.Button inside the loop.
        TImgButton* TFPlenatoreFirmWare::*Button;
        const char* Window;
    };
    const std::vector<TCase> cases = {{&TFPlenatoreFirmWare::Btn_CAN_Rec_Frame, "TFReceiveCAN"},
                                      {&TFPlenatoreFirmWare::Btn_CAN_Send_Frame, "TFTransmitCAN"},
                                      {&TFPlenatoreFirmWare::Btn_PDO_CANopen, "TFSet_PDO_Access"},
                                      {&TFPlenatoreFirmWare::Btn_SDO_Client_CANopen, "TFSet_SDO_Client_Access"},
                                      {&TFPlenatoreFirmWare::Btn_SDO_Server_CANopen, "TFSet_SDO_Server_Access"}};
    Start();
    // The pass without a configuration has to come first, because the project opened in the second
    // pass stays open. Every button is thus tried twice, ten calls in all.
    for (bool configuration : {false, true}) {
        if (configuration) {
            Make_Conf("Plant");
            ProgramState.Open_Project(u"Plant");
        }
        for (const TCase& c : cases) {
            TImgButton* button = main->*c.Button;
            // Checked in both passes: opening a configuration must not make the button appear.
            EXPECT_FALSE(button->Visible());
            std::string seen;
            Answer_Next_Modal(h, seen);
            // The button is hidden, so the main window's handler is called with it as the sender
            // in place of a simulated click.
            main->Btn_Click(button);
            EXPECT_EQ(seen, configuration ? std::string(c.Window) : "TMessageForm: Error! Project not Valid");
        }
    }
    // Read after the loop, when "Plant" is open: each path has to point to the table's file inside
    // that configuration's own folder.
    EXPECT_EQ(ProgramState.Path_CAN_Rec_Frames, Utf8ToString((Conf("Plant") / "CAN_Rec_Frames.xml").string()));
    EXPECT_EQ(ProgramState.Path_CAN_Send_Frames, Utf8ToString((Conf("Plant") / "CAN_Send_Frames.xml").string()));
    EXPECT_EQ(ProgramState.Path_PDO_CANopen, Utf8ToString((Conf("Plant") / "PDO_CANopen.xml").string()));
    EXPECT_EQ(ProgramState.Path_SDO_Server_CANopen, Utf8ToString((Conf("Plant") / "SDO_Server_CANopen.xml").string()));
}

// Follows one slave the whole way: typed into the grid, saved by OK to the XML file, read again by
// the create step and laid out as binary in bank.bin. A change to the column order, the file or
// the record layout shows up here.
TEST_F(TableWindowsProgramTest, SlavesSavedByStepSevenBecomeTheImagesSlaveRecord)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    Start();
    // The callback runs while the window is open, so it stands in for the user who fills the row
    // and presses OK.
    h.AnswerModal(u"TFEtherNetIP_Master_Access", [](TCustomForm& Form) {
        auto& s = dynamic_cast<TFEtherNetIP_Master_Access&>(Form);
        // Values for columns 1 to 14 of the first data row; column 0 is left alone, hence c + 1
        // below. Neighbouring number fields differ, so two swapped columns would change the
        // record. "$64" is hexadecimal for 100, and "default" exercises the header size given as a
        // word.
        const std::vector<String> row = {u"Y", u"192.168.1.20", u"2", u"16",  u"3",       u"8", u"$64",
                                         u"1", u"100",          u"2", u"101", u"default", u"3", u"pump"};
        for (std::size_t c = 0; c < row.size(); ++c) s.ACG->SetCellEx(static_cast<Integer>(c) + 1, 1, row[c]);
        s.Btn_OKClick();
    });
    h.Click(main->Btn_EtherNetIP_Access);
    EXPECT_EQ(FEtherNetIP_Master_Access->ModalResult, mrOk);
    const auto slaves = Conf("Plant") / "EtherNetIP_Master_Rules.xml";
    // Fatal, since the image built next depends on this file.
    ASSERT_TRUE(std::filesystem::exists(slaves));
    std::string seen;
    // The create step opens a modal window too, so it needs its own answer; seen proves that it
    // got as far as the update window.
    Answer_Next_Modal(h, seen);
    h.Click(main->Btn_CreateBin);
    EXPECT_EQ(seen, "TFBoot");
    const std::string bank = readBytes(Conf("Plant") / "bin" / "bank.bin");
    // The size is settled first because the helpers below index the image without checking bounds.
    ASSERT_EQ(bank.size(), Bank_Image_Size);
    // The step through unsigned char matters for bytes of 128 and above. Where char is signed, 192
    // would be read as -64 and turn into a huge unsigned number.
    auto byte = [&](std::size_t At) { return static_cast<unsigned>(static_cast<unsigned char>(bank[At])); };
    // Low byte first. The shift binds tighter than the |, so bytes 0x10 0x00 give 16.
    auto word = [&](std::size_t At) { return byte(At) | byte(At + 1) << 8; };
    // The slave record starts one block into the image, and the offsets below count from there.
    const std::size_t r = Bank_Block_Size;
    EXPECT_EQ(std::vector<unsigned>({byte(r), byte(r + 1), byte(r + 2), byte(r + 3)}),
              std::vector<unsigned>({192, 168, 1, 20}));
    // Offsets follow the record and not the grid: the poll time is column 7 in the grid but comes
    // after the four instance and point words here.
    EXPECT_EQ(word(r + 4), 2u);  // start input
    EXPECT_EQ(word(r + 6), 16u);  // num input
    EXPECT_EQ(word(r + 10), 3u);  // start output
    EXPECT_EQ(word(r + 12), 8u);  // num output
    EXPECT_EQ(word(r + 16), 1u);  // instance T > O
    EXPECT_EQ(word(r + 18), 100u);  // point T > O
    EXPECT_EQ(word(r + 20), 2u);  // instance O > T
    EXPECT_EQ(word(r + 22), 101u);  // point O > T
    // The poll time takes four bytes, low word first: 0x64 in the low word and 0 in the high word
    // give 100.
    EXPECT_EQ(word(r + 24) | word(r + 26) << 16, 100u);  // poll "$64"
    // Both sizes share one word. T > O sits in the lowest bits and O > T starts at bit 3, so 0 and
    // 3 give 0 | 24 = 24.
    EXPECT_EQ(word(r + 28), 0u | 3u << 3);  // header sizes: "default" = 0, O > T 3
    // Only the one enabled row was entered, so the count is 1.
    EXPECT_EQ(byte(boSlave_Count), 1u);
}

// Saves a picture of each window for a person to look at; the test itself checks only that the
// files exist.
TEST_F(TableWindowsProgramTest, PicturesOfBothWindows)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    // The second row leaves out most attributes, so the window also has to load a row that is only
    // partly filled.
    writeBytes(Conf("Plant") / "EtherNetIP_Master_Rules.xml",
               "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"192.168.1.20\" Start_Input=\"0\" "
               "Num_Input=\"16\" Start_Output=\"0\" Num_Output=\"8\" Time_Poll=\"100\" Instance_T_O=\"1\" "
               "Connection_Point_T_O=\"100\" Instance_O_T=\"1\" Connection_Point_O_T=\"101\" "
               "Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" Mnemonic=\"pump\"/>"
               "<row Enable=\"N\" IP_Address=\"192.168.1.21\" Mnemonic=\"spare\"/></EtherNetIP_Master_Access>");
    Start();
    h.AnswerModal(u"TFEtherNetIP_Master_Access", [this](TCustomForm& Form) {
        // Pending messages are handled first so that the picture shows the window after it has
        // been painted.
        h.ProcessMessages();
        h.SavePng(&Form, Utf8ToString(picturePath("ethernetip_slaves_table.png").string()));
        // Setting a result ends the modal state; without it the click that opened the window would
        // never return.
        Form.ModalResult = mrCancel;
    });
    h.Click(main->Btn_EtherNetIP_Access);
    // The chooser is opened directly here and not through the import button, so its file has to be
    // set before ShowModal().
    FEtherNEtIP_EDS->EDS_FileName = Utf8ToString(std::string(GW_TEST_DATA) + "/DEVICE.EDS");
    h.AnswerModal(u"TFEtherNEtIP_EDS", [this](TCustomForm& Form) {
        h.ProcessMessages();
        h.SavePng(&Form, Utf8ToString(picturePath("ethernetip_eds_chooser.png").string()));
        Form.ModalResult = mrCancel;
    });
    FEtherNEtIP_EDS->ShowModal();
    EXPECT_TRUE(std::filesystem::exists(picturePath("ethernetip_slaves_table.png")));
    EXPECT_TRUE(std::filesystem::exists(picturePath("ethernetip_eds_chooser.png")));
}

TEST_F(TableWindowsProgramTest, PicturesOfTheCANTables)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    // One enabled row with a short COBID and one disabled row with a long one, so the picture
    // shows both CAN types and both states.
    writeBytes(Conf("Plant") / "CAN_Rec_Frames.xml",
               "<Receive_Frames><row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
               "TimeOut=\"100\" Byte1=\"0\" Byte2=\"1\" Byte3=\"None\" Mnemonic=\"speed\"/>"
               "<row Enable=\"N\" COBID=\"0x18FF50E5\" CAN_Type=\"2.0B (29 bits)\" Dim=\"8\" TimeOut=\"0\" "
               "Mnemonic=\"engine\"/></Receive_Frames><!--SW_VERSION = 1.000-->");
    writeBytes(Conf("Plant") / "CAN_Send_Frames.xml",
               "<Transmit_Frames><row Enable=\"Y\" COBID=\"0x201\" Dim=\"1\" OnChange=\"Y\" OnTimer=\"Y\" "
               "Time=\"250\" Byte1=\"12\" Mnemonic=\"setpoint\"/></Transmit_Frames><!--SW_VERSION = 1.000-->");
    Start();
    struct TCase {
        TImgButton* Button;
        const char* Window;
        const char* Picture;
    };
    // These cases hold the button pointers themselves, so the list can only be built after
    // Start().
    for (const TCase& c : {TCase{main->Btn_CAN_Rec_Frame, "TFReceiveCAN", "can_receive_table.png"},
                           TCase{main->Btn_CAN_Send_Frame, "TFTransmitCAN", "can_transmit_table.png"}}) {
        // Declared inside the loop so that each window starts from an empty text, and outside the
        // callback because it is read after the window has closed.
        std::string cell;
        h.AnswerModal(S(c.Window), [&](TCustomForm& Form) {
            h.ProcessMessages();
            h.SavePng(&Form, Utf8ToString(picturePath(c.Picture).string()));
            // Row 0 holds the headers, so (2, 1) is the COBID of the first row in the file. This
            // proves that the picture shows loaded data and not an empty table.
            cell = StringToUtf8(dynamic_cast<TTableWindow&>(Form).Grid(0)->GetCellEx(2, 1));
            Form.ModalResult = mrCancel;
        });
        main->Btn_Click(c.Button);
        EXPECT_TRUE(std::filesystem::exists(picturePath(c.Picture)));
        EXPECT_EQ(cell, c.Button == main->Btn_CAN_Rec_Frame ? "0x181" : "0x201");
    }
}

// The CANopen tables: created after the MQTT windows' slots and before the EDS chooser, texts by
// number after a language change, their hidden step buttons, a picture of each page.
TEST_F(TableWindowsProgramTest, TheCANopenTablesStartWithTheProgram)
{
    Start();
    const std::vector<std::pair<TProgramWindow, TTableWindow*>> windows = {
        {pwSet_PDO_Access, FSet_PDO_Access},
        {pwSet_SDO_Client_Access, FSet_SDO_Client_Access},
        {pwSet_SDO_Server_Access, FSet_SDO_Server_Access},
    };
    for (const auto& [slot, win] : windows) {
        // Fatal, because the lines below dereference the window.
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(main->Window(slot), win);
        EXPECT_EQ(win->L_SW_Code->Caption(), ProgramState.SW_Code);
        // A two-page window has to start on its first page, whichever page was active when the
        // form was designed.
        EXPECT_EQ(win->PageControl1->ActivePageIndex(), 0);
    }
    EXPECT_LT(Creation_Index(FTransmitCAN), Creation_Index(FSet_PDO_Access));
    EXPECT_LT(Creation_Index(FSet_PDO_Access), Creation_Index(FSet_SDO_Client_Access));
    EXPECT_LT(Creation_Index(FSet_SDO_Client_Access), Creation_Index(FSet_SDO_Server_Access));
    EXPECT_LT(Creation_Index(FSet_SDO_Server_Access), Creation_Index(FEtherNEtIP_EDS));
}

TEST_F(TableWindowsProgramTest, ALanguageFileReachesTheCANopenTables)
{
    std::string lines;
    // One file serves all three windows, whose numbers start at 2000, 2100 and 2200.
    for (Integer n = 2000; n <= 2265; ++n) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
    Write_Language("Test", lines);
    Start();
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    auto T = [](Integer N) { return u"T" + IntToStr(N); };
    struct TCase {
        TTableWindow* Win;
        Integer Caption;  // the description, buttons and button hints follow
        Integer Button_Hints;
        // Caption of the first page's tab; the second page takes the next number.
        Integer Pages;
        std::vector<Integer> Headers_A;  // first and last
        std::vector<Integer> Headers_B;
        std::vector<Integer> Hints_A;  // first and last
        std::vector<Integer> Hints_B;
    };
    // In each row the runs follow one another. For the PDO window: buttons 2002 to 2007, their
    // hints 2008 to 2013, tabs 2014 and 2015, then headers from 2016. Every hint run is one
    // shorter than its header run, as 13 headers against 12 hints on the first PDO page, because
    // column 0 has no hint.
    const std::vector<TCase> cases = {
        {FSet_PDO_Access, 2000, 2008, 2014, {2016, 2028}, {2029, 2042}, {2043, 2054}, {2055, 2067}},
        {FSet_SDO_Client_Access, 2100, 2108, 2114, {2116, 2126}, {2127, 2138}, {2139, 2148}, {2149, 2159}},
        {FSet_SDO_Server_Access, 2200, 2208, 2214, {2216, 2224}, {2225, 2233}, {2234, 2241}, {2242, 2249}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Win->ClassName()));
        EXPECT_EQ(c.Win->Caption(), T(c.Caption));
        EXPECT_EQ(c.Win->L_SW_Desc->Caption(), T(c.Caption + 1));
        const std::vector<TImgButton*> buttons = {c.Win->Btn_OK,     c.Win->Btn_Cancel,  c.Win->Btn_DelRow,
                                                  c.Win->Btn_InsRow, c.Win->Btn_CopyRow, c.Win->Btn_PasteRow};
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            EXPECT_EQ(buttons[k]->Caption(), T(c.Caption + 2 + static_cast<Integer>(k)));
            EXPECT_EQ(buttons[k]->Hint, T(c.Button_Hints + static_cast<Integer>(k)));
        }
        for (Integer p = 0; p < 2; ++p) {
            EXPECT_EQ(c.Win->Sheet(p)->Caption(), T(c.Pages + p));
            TExtColumnGrid* g = c.Win->Grid(p);
            const std::vector<Integer>& headers = p ? c.Headers_B : c.Headers_A;
            const std::vector<Integer>& hints = p ? c.Hints_B : c.Hints_A;
            // Every header and hint in number order, one per column.
            for (Integer col = 0; col < g->ColCount(); ++col)
                EXPECT_EQ(g->Columns()->Items(col)->Header(), T(headers[0] + col)) << p << " " << col;
            // The loop above runs over the grid's own columns and would accept a grid with too
            // few. This pins the count: 2016 + 13 - 1 = 2028.
            EXPECT_EQ(headers[0] + g->ColCount() - 1, headers[1]);
            // Both ends count, hence the + 1: 2054 - 2043 + 1 = 12.
            ASSERT_EQ(c.Win->Hints(p).Count(), hints[1] - hints[0] + 1);
            for (Integer k = 0; k < c.Win->Hints(p).Count(); ++k)
                EXPECT_EQ(c.Win->Hints(p).Strings(k), T(hints[0] + k)) << p << " " << k;
        }
    }
}

// Files are written for the PDO and SDO server tables only, so the SDO client window is pictured
// without one.
TEST_F(TableWindowsProgramTest, PicturesOfTheCANopenTables)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    writeBytes(Conf("Plant") / "PDO_CANopen.xml",
               "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
               "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
               "TimeOut=\"100\" Mnemonic=\"speed\"/></Receive_PDO><Transmit_PDO><row COB-ID=\"0x201\" "
               "Dimension=\"1\" Address_B1=\"12\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
               "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"250\" On_Change=\"Y\" "
               "Mnemonic=\"setpoint\"/></Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.001-->");
    writeBytes(Conf("Plant") / "SDO_Server_CANopen.xml",
               "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" "
               "Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"level\"/></SDO_Read><SDO_Write/>"
               "</SDO_Server_CANopen><!--SW_VERSION = 1.001-->");
    Start();
    struct TCase {
        TImgButton* Button;
        const char* Window;
        const char* Picture;
    };
    for (const TCase& c : {TCase{main->Btn_PDO_CANopen, "TFSet_PDO_Access", "canopen_pdo"},
                           TCase{main->Btn_SDO_Client_CANopen, "TFSet_SDO_Client_Access", "canopen_sdo_client"},
                           TCase{main->Btn_SDO_Server_CANopen, "TFSet_SDO_Server_Access", "canopen_sdo_server"}}) {
        std::vector<std::string> names;
        h.AnswerModal(S(c.Window), [&](TCustomForm& Form) {
            auto& win = dynamic_cast<TTableWindow&>(Form);
            for (Integer p = 0; p < 2; ++p) {
                // The page is switched before the messages are handled, so that the picture shows
                // the new page and not the previous one.
                win.PageControl1->SetActivePageIndex(p);
                h.ProcessMessages();
                // Pages count from 0 in the code and from 1 in the file names: p = 0 gives
                // "canopen_pdo_page1.png".
                names.push_back(std::string(c.Picture) + "_page" + std::to_string(p + 1) + ".png");
                h.SavePng(&Form, Utf8ToString(picturePath(names.back()).string()));
            }
            Form.ModalResult = mrCancel;
        });
        main->Btn_Click(c.Button);
        // If the callback never ran, names would be empty and the loop below would pass without
        // checking anything.
        ASSERT_EQ(names.size(), 2u);
        for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(picturePath(name))) << name;
    }
}

// The KNX rule table: created in its place, re-labelled by a language change, shown by its hidden
// step button once a configuration is open, and pictured with rules read from its file.
TEST_F(TableWindowsProgramTest, TheKNXTableStartsWithTheProgramInItsPlace)
{
    Start();
    ASSERT_NE(FKNXAccess, nullptr);
    EXPECT_EQ(main->Window(pwKNXAccess), FKNXAccess);
    EXPECT_EQ(FKNXAccess->L_SW_Code->Caption(), ProgramState.SW_Code);
    // Places the KNX window after the BACnet slave window and before the first CANopen table.
    EXPECT_LT(Creation_Index(FBACnetSlaveSetAccess), Creation_Index(FKNXAccess));
    EXPECT_LT(Creation_Index(FKNXAccess), Creation_Index(FSet_PDO_Access));
}

TEST_F(TableWindowsProgramTest, ALanguageFileReachesTheKNXTable)
{
    std::string lines;
    for (Integer n = 1700; n <= 1760; ++n) lines += "STR" + std::to_string(n) + " = T" + std::to_string(n) + "\n";
    Write_Language("Test", lines);
    Start();
    ProgramState.Language_Name = u"Test";
    ProgramState.Load_Language();
    main->Change_Language();
    auto T = [](Integer N) { return u"T" + IntToStr(N); };
    TFKNXAccess& k = *FKNXAccess;
    EXPECT_EQ(k.Caption(), T(1700));
    EXPECT_EQ(k.L_SW_Desc->Caption(), T(1701));
    const std::vector<TImgButton*> buttons = {k.Btn_OK,     k.Btn_Cancel,  k.Btn_DelRow,
                                              k.Btn_InsRow, k.Btn_CopyRow, k.Btn_PasteRow};
    // Captions run from 1702 to 1707 and hints from 1708 to 1713, both in the order of the list
    // above. The headers carry on at 1714.
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        EXPECT_EQ(buttons[b]->Caption(), T(1702 + static_cast<Integer>(b)));
        EXPECT_EQ(buttons[b]->Hint, T(1708 + static_cast<Integer>(b)));
    }
    for (Integer c = 0; c < KNX_Col_Count; ++c) EXPECT_EQ(k.ACG_KNX_in_Write->GetCellEx(c, 0), T(1714 + c)) << c;
    // Text 1739 is skipped: columns 1 .. 8 take 1731 .. 1738, columns 9 .. 16 take 1740 .. 1747.
    ASSERT_EQ(k.Hint().Count(), 16);
    // The hint list has no entry for column 0, so column c is read at c - 1.
    for (Integer c = 1; c <= 16; ++c) EXPECT_EQ(k.Hint().Strings(c - 1), T(c <= 8 ? 1730 + c : 1731 + c)) << c;
}

TEST_F(TableWindowsProgramTest, TheHiddenKNXButtonNeedsAConfigurationAndShowsItsTable)
{
    Start();
    EXPECT_FALSE(main->Btn_KNX_Access->Visible());
    // The helper clicks the button first without and then with a configuration and returns what
    // opened each time, so the order of the two expected texts matters. The path check below
    // relies on "Plant" being open afterwards.
    EXPECT_EQ(Click_Without_Then_With_Conf(main->Btn_KNX_Access),
              (std::vector<std::string>{"TMessageForm: Error! Project not Valid", "TFKNXAccess"}));
    EXPECT_EQ(ProgramState.Path_KNX_SetAccess, Utf8ToString((Conf("Plant") / "KNX_SetAccess.xml").string()));
}

TEST_F(TableWindowsProgramTest, PictureOfTheKNXTable)
{
    Make_Conf("Plant");
    Write_Settings("Plant");
    // The second row has no Priority attribute, an empty Poll_Time and a numeric Bit_Mode, so it
    // tests how gaps and other forms of a value are loaded.
    writeBytes(Conf("Plant") / "KNX_SetAccess.xml",
               "<BACnet_to_KNX><KNX_in_Write>"
               "<row Enable=\"Y\" Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
               "Priority=\"Low\" Format=\"Swap16\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
               "On_Timer=\"Y\" Poll_Time=\"1000\" Position=\"0\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"lamp\"/>"
               "<row Enable=\"N\" Source_Address=\"1.1.21\" Destination_Address=\"1.1.30\" APCI=\"Read\" "
               "Extended=\"Y\" ReTest=\"Y\" On_Change=\"N\" Poll_Time=\"\" Position=\"2\" Bit_Mode=\"3\" "
               "Length=\"9\" Mnemonic=\"shutter\"/>"
               "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
    Start();
    std::vector<std::string> cells;
    h.AnswerModal(u"TFKNXAccess", [&](TCustomForm& Form) {
        h.ProcessMessages();
        h.SavePng(&Form, Utf8ToString(picturePath("knx_table.png").string()));
        auto& win = dynamic_cast<TFKNXAccess&>(Form);
        // Row 2 is the second rule of the file. Its source address shows that the rows arrived in
        // order, and its priority shows what a missing attribute becomes.
        cells = {StringToUtf8(win.ACG_KNX_in_Write->GetCellEx(kcSource, 2)),
                 StringToUtf8(win.ACG_KNX_in_Write->GetCellEx(kcPriority, 2))};
        Form.ModalResult = mrCancel;
    });
    main->Btn_Click(main->Btn_KNX_Access);
    EXPECT_TRUE(std::filesystem::exists(picturePath("knx_table.png")));
    // "Normal" appears nowhere in the file: it is the value the table gives a rule without a
    // Priority, while the first rule carries "Low".
    EXPECT_EQ(cells, (std::vector<std::string>{"1.1.21", "Normal"}));
}

}  // namespace
}  // namespace gw::test
