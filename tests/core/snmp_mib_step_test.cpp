// Tests of the main window's MIB step with scripted dialogs: the dialog, the question before a
// file is replaced, and the error box that stands for a file not written.
#include "core/snmp_mib.h"

#include "core/main_window.h"
#include "imagebutton/img_button.h"
#include "platform/ui/file_dialogs.h"
#include "tests/core/program_fixture.h"

namespace gw::test {
namespace {

// Clicks through the MIB step of the main window as a user would and checks the files and messages
// that result. A test prepares the configuration Plant, starts the program on it and queues the
// answers before the click, because the dialogs open while the click is being handled. Afterwards
// it compares the target's content and looks at which dialogs and messages the harness recorded.
// The last test sets up a harness and a program for each case, since its table files differ.
class SnmpMibStepTest : public ProgramFixture {
protected:
    // An empty Table_File leaves SNMP_Trap.xml out altogether, so this helper cannot set up a
    // table file that exists but is empty.
    void Start_In_Plant(const std::string& Table_File)
    {
        Make_Conf("Plant");
        Write_Settings("Plant");
        if (!Table_File.empty()) writeBytes(Conf("Plant") / "SNMP_Trap.xml", Table_File);
        Start();
    }
    // The step with the save dialog answered (empty: cancelled).
    void Run(const std::filesystem::path& Answer)
    {
        h.AnswerFileDialog(Answer.empty() ? String() : Path(Answer));
        // The handler is called directly with the button as its sender, so the step runs although
        // the first test finds the button not visible.
        main->Btn_Click(main->Btn_SNMP_MIB);
    }
};

TEST_F(SnmpMibStepTest, TheDialogStartsInTheConfigurationAndTheFileIsTheExample)
{
    Start_In_Plant(readBytes(fixture("snmp_trap_example.xml")));
    EXPECT_FALSE(main->Btn_SNMP_MIB->Visible());
    // The name is given without an extension, yet gateway.mib is expected, so the ending has to be
    // added on the way.
    Run(Conf("Plant") / "gateway");
    ASSERT_EQ(h.FileDialogsShown().size(), 1u);
    const TFileDialogRequest& dialog = h.FileDialogsShown().front();
    EXPECT_TRUE(dialog.Save);
    EXPECT_EQ(dialog.Filter, u"Management Information Base (*.mib)|*.mib");
    EXPECT_EQ(dialog.InitialDir, Path(Conf("Plant")));
    EXPECT_EQ(readBytes(Conf("Plant") / "gateway.mib"), readBytes(fixture("snmp_mib_example.mib")));
    EXPECT_EQ(ProgramState.SL_MIB_Read.Count(), 2);
    // The step leaves its objects in the program's state: of the two write objects, the first is
    // an integer and the second a string.
    EXPECT_EQ(ProgramState.MIB_Write_Int, (std::vector<bool>{true, false}));
    EXPECT_TRUE(h.MessagesShown().empty());
    // Cancelled: nothing asked, nothing written.
    Run({});
    EXPECT_TRUE(h.MessagesShown().empty());
    // A file written by the cancelled run would be a fourth entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Conf("Plant")), {}), 3);
}

TEST_F(SnmpMibStepTest, WithoutTheTableFileTheFixedModuleIsWritten)
{
    Start_In_Plant("");
    Run(Conf("Plant") / "fixed.mib");
    EXPECT_EQ(readBytes(Conf("Plant") / "fixed.mib"), readBytes(fixture("snmp_mib_no_objects.mib")));
    EXPECT_TRUE(h.MessagesShown().empty());
}

TEST_F(SnmpMibStepTest, OnlyYesReplacesAFile)
{
    Start_In_Plant("");
    const auto target = Conf("Plant") / "gateway.mib";
    struct TCase {
        TModalResult Answer;
        bool Replaced;
    };
    for (const TCase& c : {TCase{mrNo, false}, TCase{mrYes, true}}) {
        // The old content is put back for each answer, so the Yes case does not depend on what the
        // No case left.
        writeBytes(target, "old");
        h.AnswerMessage(u"File already exists! Do you want to overwrite the file?", c.Answer);
        Run(target);
        EXPECT_EQ(readBytes(target) != "old", c.Replaced) << int(c.Answer);
        // No answer left over means that the question was really asked. After No the file alone
        // could not show this, as it would look the same had the step done nothing.
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
}

TEST_F(SnmpMibStepTest, ATargetThatCannotBeWrittenShowsTheError)
{
    Start_In_Plant(readBytes(fixture("snmp_trap_example.xml")));
    // The parent folder is never made, so the write fails whatever rights the test runs with.
    const auto target = Conf("Plant") / "no such folder" / "gateway.mib";
    h.AnswerMessage(u"", mrOk);
    Run(target);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_NE(StringToUtf8(h.MessagesShown().back()).find("gateway.mib"), std::string::npos)
        << StringToUtf8(h.MessagesShown().back());
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A table file it cannot read, or a name that would clash, shows an error box and writes no file;
// an old file stays as it was.
TEST_F(SnmpMibStepTest, AFailureShowsAnErrorAndWritesNothing)
{
    struct TCase {
        const char* Name;
        std::string File;
        const char* Message;
    };
    // In the clash, the first row takes bufferinval2 as its description. The second row has none
    // and gets its name from its number, 2, which gives bufferinval2 again.
    const std::vector<TCase> cases = {
        {"not well-formed", "<SNMP_Trap><SNMP_Trap_Read>", "SNMP_Trap.xml: "},
        {"no write table", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", "SNMP_Trap.xml: the element SNMP_Trap_Write"},
        {"a clash",
         "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"c\" Description=\"bufferinval2\"/>"
         "<row Enable=\"Y\" Community_Name=\"c\"/>"
         "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>",
         "Error!! The MIB file was not written, this object name is already used: bufferinval2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchDir each("core-mib-step");
        THarness harness;
        std::filesystem::create_directories(each / "PROJECTS" / "Plant" / "bin");
        // The opened configuration's name is read from this element, so the program starts with
        // Plant.
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        writeBytes(each / "PROJECTS" / "Plant" / "SNMP_Trap.xml", c.File);
        TFPlenatoreFirmWare* program = Create_Program({Path(each.path())});
        program->Show();
        harness.ProcessMessages();
        const auto target = each / "PROJECTS" / "Plant" / "gateway.mib";
        // The first pass finds no target, the second an old one. Although the second answers Yes
        // to replacing it, "old" must remain, so the failure has to come before the target is
        // touched.
        for (bool old : {false, true}) {
            if (old) {
                writeBytes(target, "old");
                // The question comes before the error box, so its answer is queued ahead of the
                // mrOk below.
                harness.AnswerMessage(u"File already exists!", mrYes);
            }
            harness.AnswerFileDialog(Path(target));
            harness.AnswerMessage(u"", mrOk);
            program->Btn_Click(program->Btn_SNMP_MIB);
            ASSERT_FALSE(harness.MessagesShown().empty());
            // The last message is the error; in the second pass the question about the existing
            // file precedes it.
            EXPECT_EQ(StringToUtf8(harness.MessagesShown().back()).rfind(c.Message, 0), 0u)
                << StringToUtf8(harness.MessagesShown().back());
            EXPECT_EQ(std::filesystem::exists(target), old);
            if (old) EXPECT_EQ(readBytes(target), "old");
        }
    }
}

}  // namespace
}  // namespace gw::test
