// Tests of the main window's GSDML and GSD steps with scripted dialogs: where the files land, the
// questions before replacing one, cancelling, failures, and the GSD step's refusals; and where the
// dialogs the main window keeps (EDE, MIB) open again.
#include "core/gsd_writer.h"
#include "core/gsdml_writer.h"

#include "core/main_window.h"
#include "core/profinet_file_name_window.h"
#include "imagebutton/img_button.h"
#include "platform/controls/edit.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/file_dialogs.h"
#include "tests/core/program_fixture.h"
#include "tests/support/wall_clock.h"

#include <sys/stat.h>

namespace gw::test {
namespace {

constexpr const char* GSDML_Name = "GSDML-V2.31-Quorda-GW52814_plc-20240305.xml";

class DescriptionStepsTest : public ProgramFixture {
protected:
    // A configuration "Plant" opened in German, whose two overwrite questions differ.
    void Start_In_Plant(const char* Par_Gen = "<Par_Gen><PROFINET_NB_OUT>100</PROFINET_NB_OUT></Par_Gen>")
    {
        Make_Conf("Plant");
        Write_Settings("Plant", false, false, "Deutsch");
        Write_Language("Deutsch", "STR911 = GSDML ersetzen?\nSTR1103 = GSD ersetzen?\n");
        if (Par_Gen) writeBytes(Conf("Plant") / "ParGen.xml", Par_Gen);
        Start();
    }
    // The GSDML step with "plc" typed in the name window and the save dialog answered.
    void Run_GSDML(const std::filesystem::path& Answer)
    {
        h.AnswerModal(u"TFProfinetFileName", [this](TCustomForm&) {
            FProfinetFileName->E_XML_User->SetText(u"plc");
            h.Click(FProfinetFileName->Btn_OK);
        });
        h.AnswerFileDialog(Answer.empty() ? String() : Path(Answer));
        main->Btn_Click(main->Btn_PROFINET_XML);
    }
    void Run_GSD(const std::filesystem::path& Answer)
    {
        h.AnswerFileDialog(Answer.empty() ? String() : Path(Answer));
        main->Btn_Click(main->Btn_PROFIBUS_GSD);
    }

    FixedWallClock clock{EncodeDate(2024, 3, 5) + 0.5};
};

// What one run of a step meets and leaves; the last one leaves a new file.
struct FlowCase {
    const char* name;
    bool exists;  // the target holds "old" before
    TModalResult overwrite;  // the answer to the question; mrNone: no question expected
    bool cancel;  // the save dialog is cancelled
    bool locked;  // the folder takes no new files
    const char* result;  // "new", "old" or "none"
};

const FlowCase Flow_Cases[] = {
    {"dialog cancelled", false, mrNone, true, false, "none"},  // nothing asked, nothing written
    {"folder locked", false, mrNone, false, true, "none"},  // the error shown, nothing left
    {"a new file", false, mrNone, false, false, "new"},  // no question
    {"replacing refused", true, mrNo, false, false, "old"},  // the old file kept
    {"replacing allowed", true, mrYes, false, false, "new"},  // replaced whole
};

// Runs the case with Run and checks the target against the golden text, the question asked and
// the error shown.
template <class TRun>
void Check_Flow(THarness& H, const FlowCase& C, const std::filesystem::path& Target, const char* Question,
                const std::string& Golden, TRun Run)
{
    std::filesystem::remove(Target);
    if (C.exists) writeBytes(Target, "old");
    const std::size_t before = H.MessagesShown().size();
    if (C.overwrite != mrNone) H.AnswerMessage(S(Question), C.overwrite);
    if (C.locked) H.AnswerMessage(u"Cannot create file", mrOk);
    if (C.locked) {
        ASSERT_EQ(::chmod(Target.parent_path().c_str(), 0555), 0);
        AsUnprivileged([&] { Run(C.cancel); });
        ASSERT_EQ(::chmod(Target.parent_path().c_str(), 0755), 0);
    } else {
        Run(C.cancel);
    }
    EXPECT_EQ(H.PendingAnswers(), 0u);
    const std::size_t shown = H.MessagesShown().size() - before;
    EXPECT_EQ(shown, C.overwrite != mrNone || C.locked ? 1u : 0u);
    const std::string result = !std::filesystem::exists(Target) ? "none" : readBytes(Target) == "old" ? "old" : "new";
    EXPECT_EQ(result, C.result);
    if (result == "new") {
        EXPECT_EQ(readBytes(Target), Golden);
    }
    // No file is left half-written beside it.
    for (const auto& entry : std::filesystem::directory_iterator(Target.parent_path()))
        EXPECT_TRUE(entry.path() == Target || entry.path().filename() == "ParGen.xml" || entry.is_directory())
            << entry.path();
}

TEST_F(DescriptionStepsTest, GSDMLLandsInTheChosenFolderUnderTheBuiltName)
{
    Start_In_Plant();
    std::filesystem::create_directories(Conf("Plant") / "out");
    // Whatever name is typed in the dialog, the file bears the built one.
    for (const FlowCase& c : Flow_Cases) {
        SCOPED_TRACE(c.name);
        Check_Flow(
            h, c, Conf("Plant") / "out" / GSDML_Name, "GSDML ersetzen?", readBytes(fixture("gsdml_no_slaves.xml")),
            [this](bool Cancel) { Run_GSDML(Cancel ? std::filesystem::path() : Conf("Plant") / "out" / "typed.xml"); });
        EXPECT_FALSE(std::filesystem::exists(Conf("Plant") / "out" / "typed.xml"));
    }
    ASSERT_FALSE(h.FileDialogsShown().empty());
    const TFileDialogRequest& r = h.FileDialogsShown().front();
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.InitialDir, Path(Conf("Plant")));
    EXPECT_EQ(r.Filter, S(std::string("PROFINET XML (*.xml)|") + GSDML_Name));
    EXPECT_EQ(r.FileName, S(GSDML_Name));
    int status = -1;
    runCommand("xmllint --noout '" + (Conf("Plant") / "out" / GSDML_Name).string() + "'", &status);
    EXPECT_EQ(status, 0);
}

TEST_F(DescriptionStepsTest, GSDLandsUnderTheChosenName)
{
    Start_In_Plant();
    for (const FlowCase& c : Flow_Cases) {
        SCOPED_TRACE(c.name);
        Check_Flow(h, c, Conf("Plant") / "plant.gsd", "GSD ersetzen?", readBytes(fixture("gsd_input_100.gsd")),
                   [this](bool Cancel) { Run_GSD(Cancel ? std::filesystem::path() : Conf("Plant") / "plant"); });
    }
    const TFileDialogRequest& r = h.FileDialogsShown().front();
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.InitialDir, Path(Conf("Plant")));
    EXPECT_EQ(r.Filter, u"Generic Station Description (*.gsd)|*.gsd");
    // An outside reader: Python takes the file as text of the ANSI code page.
    EXPECT_EQ(runCommand("python3 -c \"import sys; t = open(sys.argv[1], encoding='cp1252', newline='').read(); "
                         "l = t.split('\\r\\n'); print(len(l) - 1, l[152], l[-6])\" '" +
                         (Conf("Plant") / "plant.gsd").string() + "'"),
              "206 Max_Module=2 EndSlotDefinition\n");
}

TEST_F(DescriptionStepsTest, GSDNamesFollowTheFilesOwnName)
{
    Start_In_Plant();
    std::filesystem::create_directories(Conf("Plant") / "p.gsd");
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a.gsd"},
        {"a.gsd", "a.gsd"},
        {"A.GSD", "A.GSD"},
        {"a.gsd.txt", "a.gsd.txt.gsd"},
        {"p.gsd/a", "p.gsd/a.gsd"},
    };
    for (const auto& [chosen, written] : cases) {
        SCOPED_TRACE(chosen);
        Run_GSD(Conf("Plant") / chosen);
        EXPECT_EQ(readBytes(Conf("Plant") / written), readBytes(fixture("gsd_input_100.gsd")));
        std::filesystem::remove(Conf("Plant") / written);
    }
    EXPECT_TRUE(h.MessagesShown().empty());
}

// Text 1104 (set the parameters first) only when nothing is at ParGen.xml's path. A folder or a
// link to nothing in its place was told to set parameters that the window could then not save
// over it; such a file is one that cannot be read, and its reading error names it.
TEST_F(DescriptionStepsTest, GSDRefusesWithoutParametersOrWithLengthsOutOfRange)
{
    enum TPlace { pFile, pNothing, pFolder, pLinkToNothing };
    struct Case {
        const char* name;
        TPlace place;
        const char* parGen;  // the file's text when place is pFile
        const char* message;  // a part of the one message shown
    } const cases[] = {
        {"no ParGen.xml", pNothing, nullptr,
         "Error! Please set the Set Communication Parameter before to create the GSD file"},
        {"a folder in its place", pFolder, nullptr, "ParGen.xml"},
        {"a link to nothing in its place", pLinkToNothing, nullptr, "ParGen.xml"},
        {"input 1439", pFile, "<Par_Gen><PROFINET_NB_OUT>1439</PROFINET_NB_OUT></Par_Gen>", "between 0 and 1438"},
        {"output -1", pFile, "<Par_Gen><PROFINET_NB_IN>-1</PROFINET_NB_IN></Par_Gen>", "between 0 and 1438"},
        {"input 2147483647", pFile, "<Par_Gen><PROFINET_NB_OUT>2147483647</PROFINET_NB_OUT></Par_Gen>",
         "between 0 and 1438"},
        {"not well-formed", pFile, "<Par_Gen><PROFINET_NB_OUT>", "ParGen.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir each("core-gsd-refused");
        THarness harness;
        const std::filesystem::path conf = each / "PROJECTS" / "Plant";
        std::filesystem::create_directories(conf);
        writeBytes(each / "Plenator.xml",
                   "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        if (c.place == pFile) writeBytes(conf / "ParGen.xml", c.parGen);
        if (c.place == pFolder) std::filesystem::create_directory(conf / "ParGen.xml");
        if (c.place == pLinkToNothing) std::filesystem::create_symlink("gone.xml", conf / "ParGen.xml");
        TFPlenatoreFirmWare* m = Create_Program({Path(each.path())});
        harness.AnswerMessage(S(c.message), mrOk);
        m->Btn_Click(m->Btn_PROFIBUS_GSD);
        EXPECT_EQ(harness.PendingAnswers(), 0u);
        ASSERT_EQ(harness.MessagesShown().size(), 1u);
        if (c.place != pNothing)
            EXPECT_EQ(StringToUtf8(harness.MessagesShown()[0]).find("Set Communication Parameter"), std::string::npos)
                << StringToUtf8(harness.MessagesShown()[0]);
        EXPECT_TRUE(harness.FileDialogsShown().empty()) << "no file is asked for";
    }
}

TEST_F(DescriptionStepsTest, AnUnreadableSlavesFileStopsTheGSDMLStep)
{
    Start_In_Plant(nullptr);
    writeBytes(Conf("Plant") / "EtherNetIP_Master_Rules.xml", "<EtherNetIP_Master_Access><row");
    h.AnswerMessage(u"EtherNetIP_Master_Rules.xml", mrOk);
    Run_GSDML(Conf("Plant") / "x.xml");
    EXPECT_EQ(h.PendingAnswers(), 0u);
    EXPECT_FALSE(std::filesystem::exists(Conf("Plant") / GSDML_Name));
}

// The EDE and MIB steps reuse the main window's dialogs, which keep the name chosen last: the
// next run opens in the configuration open now, proposing that name alone, not in the folder of
// the configuration the name was chosen in (where Save would have replaced the other one's file).
TEST_F(DescriptionStepsTest, AKeptDialogOpensAgainInTheConfigurationOpenNow)
{
    Start_In_Plant();
    Make_Conf("Other");
    struct TCase {
        const char* Name;
        TImgButton* Button;
        const char* Chosen;
    };
    for (const TCase& c : {TCase{"EDE", main->Btn_BACnet_EDE_File, "objects.csv"},
                           TCase{"MIB", main->Btn_SNMP_MIB, "gateway.mib"}}) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(ProgramState.Open_Project(u"Plant").empty());
        for (const char* conf : {"Plant", "Other"}) {
            if (std::string(conf) == "Other") ASSERT_TRUE(ProgramState.Open_Project(u"Other").empty());
            h.AnswerFileDialog(Path(Conf(conf) / c.Chosen));
            main->Btn_Click(c.Button);
            ASSERT_FALSE(h.FileDialogsShown().empty());
            const TFileDialogRequest& r = h.FileDialogsShown().back();
            EXPECT_EQ(r.InitialDir, Path(Conf(conf)));
            EXPECT_EQ(r.FileName, std::string(conf) == "Plant" ? String() : S(c.Chosen));
            EXPECT_TRUE(std::filesystem::exists(Conf(conf) / c.Chosen));
        }
    }
    EXPECT_TRUE(h.MessagesShown().empty());
}

}  // namespace
}  // namespace gw::test
