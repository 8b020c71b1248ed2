// Tests of the main window's EDE step with scripted dialogs (the name's ending, the question
// before replacing a file) and of its reading of the BACnet device type.
#include "core/bacnet_ede_file.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/ui/file_dialogs.h"
#include "tests/core/program_fixture.h"

namespace gw::test {
namespace {

// Drives the EDE step by clicking its button on the main window, with the dialogs' answers queued
// beforehand, and judges it by the files left in the configuration folder and the dialogs recorded
// by the harness. A test calls Start_In_Plant once, then Run for each save; the device type test
// reads its value from the window directly.
class BACnetEdeStepTest : public ProgramFixture {
protected:
    void Start_In_Plant()
    {
        Make_Conf("Plant");
        Write_Settings("Plant");
        // One input row with mnemonic "t" and unit 62 and no output rows, so that an export has a
        // single object to find. It is written before Start, as are the settings naming Plant.
        writeBytes(Conf("Plant") / "BACnet_Slave_SetAccess.xml",
                   "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Value\" Eng_Unit=\"62\" "
                   "Mnemonic=\"t\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
        Start();
    }
    // The step with the save dialog answered (empty: cancelled).
    void Run(const std::filesystem::path& Answer)
    {
        // The answer has to be queued before the click, because the dialog opens while the click
        // is being handled.
        h.AnswerFileDialog(Answer.empty() ? String() : Path(Answer));
        main->Btn_Click(main->Btn_BACnet_EDE_File);
    }
};

TEST_F(BACnetEdeStepTest, TheChosenNameEndsInCsv)
{
    Start_In_Plant();
    struct TCase {
        const char* Chosen;
        const char* Written;
    };
    // An ending of .csv in either case is kept as typed; another ending is not replaced but
    // extended, so "c.txt" gives "c.txt.csv".
    for (const TCase& c : {TCase{"a.CSV", "a.CSV"}, TCase{"b", "b.csv"}, TCase{"c.txt", "c.txt.csv"}}) {
        Run(Conf("Plant") / c.Chosen);
        EXPECT_TRUE(std::filesystem::exists(Conf("Plant") / c.Written)) << c.Chosen;
        // The 2 is BACnet's object type number for an analog value, and 62 is the row's Eng_Unit.
        EXPECT_NE(readBytes(Conf("Plant") / c.Written).find("_t_0;;t;2;0;t;62;\r\n"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(Conf("Plant") / "c.txt"));
    // An assertion that stops the test, since front() below needs a non-empty list.
    ASSERT_EQ(h.FileDialogsShown().size(), 3u);
    const TFileDialogRequest& dialog = h.FileDialogsShown().front();
    EXPECT_TRUE(dialog.Save);
    EXPECT_EQ(dialog.Filter, u"CSV (MS-DOS) (*.csv)|*.csv");
    EXPECT_EQ(dialog.InitialDir, Path(Conf("Plant")));
    EXPECT_TRUE(h.MessagesShown().empty());
    // Cancelled: nothing asked, nothing written.
    Run({});
    EXPECT_FALSE(std::filesystem::exists(Conf("Plant") / ".csv"));
    EXPECT_TRUE(h.MessagesShown().empty());
}

TEST_F(BACnetEdeStepTest, OnlyYesReplacesAFile)
{
    Start_In_Plant();
    const auto target = Conf("Plant") / "objects.csv";
    struct TCase {
        TModalResult Answer;
        bool Replaced;
    };
    for (const TCase& c : {TCase{mrNo, false}, TCase{mrCancel, false}, TCase{mrYes, true}}) {
        writeBytes(target, "old");
        h.AnswerMessage(u"File already exists! Do you want to overwrite the file?", c.Answer);
        // Chosen without its ending, so the question must come from checking the completed name,
        // "objects.csv".
        Run(Conf("Plant") / "objects");
        EXPECT_EQ(readBytes(target) != "old", c.Replaced) << int(c.Answer);
        // Shows that the question was really asked: after No or Cancel the unchanged file alone
        // would not prove it.
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
    EXPECT_EQ(h.MessagesShown().size(), 3u);
}

TEST_F(BACnetEdeStepTest, TheDeviceTypeOfParGen)
{
    Start_In_Plant();
    struct TCase {
        const char* Name;
        std::string ParGen;  // "-": no file
        Integer Type;
    };
    // "$10" is hexadecimal, hence 16; a missing file or element, a word and broken XML all give 0.
    const std::vector<TCase> cases = {
        {"no file", "-", 0},
        {"1", "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", 1},
        {"$10", "<Par_Gen><BACnet_Type>$10</BACnet_Type></Par_Gen>", 16},
        {"abc", "<Par_Gen><BACnet_Type>abc</BACnet_Type></Par_Gen>", 0},
        {"no element", "<Par_Gen><BACnet_DEV_IDE>1</BACnet_DEV_IDE></Par_Gen>", 0},
        {"not well-formed", "<Par_Gen><BACnet_Type>1</BACnet", 0},
    };
    for (const TCase& c : cases) {
        // Each case starts without a file, so "-" does not depend on its place in the list;
        // removing a missing file is no error.
        std::filesystem::remove(Conf("Plant") / "ParGen.xml");
        if (c.ParGen != "-") writeBytes(Conf("Plant") / "ParGen.xml", c.ParGen);
        EXPECT_EQ(main->Get_Type_BACnet(), c.Type) << c.Name;
    }
    EXPECT_TRUE(h.MessagesShown().empty());
}

}  // namespace
}  // namespace gw::test
