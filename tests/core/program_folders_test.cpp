// Tests of the program's folders met as they are found on a user's disk: names that are not
// UTF-8 and configurations that are links.
#include "core/bank_image.h"
#include "core/main_window.h"
#include "core/program_windows.h"
#include "imagebutton/img_button.h"
#include "platform/controls/label.h"
#include "platform/xml/xml_document.h"
#include "tests/core/program_fixture.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

size_t EntriesIn(const fs::path& Folder) { return size_t(std::distance(fs::directory_iterator(Folder), {})); }

// A program installed under a folder whose name is Latin-1, with a configuration and a language
// file named so too: before, the program's folder was decoded with U+FFFD and grew a phantom
// sibling tree, and the update wrote an image of defaults into a new configuration folder. Every
// file is now the real one, and nothing new appears beside them.
TEST(ProgramFolders, AProgramUnderNamesThatAreNotUtf8UsesItsOwnFiles)
{
    ScratchDir each("core-program-latin1");
    const fs::path exe = each / "Pr\xF6gramm";
    const fs::path conf = exe / "PROJECTS" / "Anlage S\xFC";
    fs::create_directories(conf / "bin");
    writeBytes(conf / "ParGen.xml", "<Par_Gen><Ethernet_IP1>172</Ethernet_IP1></Par_Gen>");
    writeBytes(exe / "LANGUAGE" / "Fran\xE7" "ais.lng", "STR15 = Nouvelle configuration\n");
    // The settings file keeps names as text, U+FFFD for the bytes that are not UTF-8.
    writeBytes(exe / "Plenator.xml",
               "<Conf_Settings><lastproj><projectname>Anlage S\xEF\xBF\xBD</projectname></lastproj>"
               "<lastlang><language>Fran\xEF\xBF\xBD" "ais</language></lastlang></Conf_Settings>");
    THarness h;
    TFPlenatoreFirmWare* main = Create_Program({FileNameToString(exe.native())});
    main->Show();
    h.ProcessMessages();
    const TProgramState& s = ProgramState;
    EXPECT_EQ(s.Exe_Dir, FileNameToString(exe.native()));
    EXPECT_EQ(s.Language_Name, u"Fran\xDCE7" u"ais");
    EXPECT_EQ(main->Btn_New->Caption(), u"Nouvelle configuration");
    ASSERT_TRUE(s.Conf_Opened());
    EXPECT_EQ(s.Opened_Conf_Dir, FileNameToString(conf.native()));

    std::string seen;
    Answer_Next_Modal(h, seen);
    h.Click(main->Btn_CreateBin);
    EXPECT_EQ(seen, "TFBoot");
    // The image the configuration's own ParGen.xml gives, built in a folder of a plain name.
    ScratchDir plain("core-program-plain");
    fs::copy(conf / "ParGen.xml", plain / "ParGen.xml");
    TXMLDocument doc;
    TBankImage expected;
    expected.Build_Bank(doc, Path(plain.path()));
    const std::string image = readBytes(conf / "bin" / "bank.bin");
    EXPECT_EQ(image, std::string(expected.Image().begin(), expected.Image().end()));
    EXPECT_EQ(EntriesIn(each.path()), 1u);
    EXPECT_EQ(EntriesIn(exe / "PROJECTS"), 1u);
    EXPECT_EQ(EntriesIn(exe), 4u) << "MASTER, PROJECTS, LANGUAGE and the settings file";
}

// A configuration stored in the settings file that is a link is not opened at start, and the
// user is told why; the Open window does not list it.
TEST(ProgramFolders, AStoredConfigurationThatIsALinkIsRefusedAtStart)
{
    ScratchDir each("core-program-link");
    fs::create_directories(each / "PROJECTS");
    fs::create_directories(each / "elsewhere");
    fs::create_directory_symlink(each / "elsewhere", each / "PROJECTS" / "evil");
    writeBytes(each / "Plenator.xml", "<Conf_Settings><lastproj><projectname>evil</projectname></lastproj>"
                                      "</Conf_Settings>");
    THarness h;
    h.AnswerMessage(u"The configuration \"evil\" is a link", mrOk);
    TFPlenatoreFirmWare* main = Create_Program({Path(each.path())});
    EXPECT_EQ(h.PendingAnswers(), 0u);
    ASSERT_EQ(h.MessagesShown().size(), 1u);
    EXPECT_TRUE(h.MessagesShown()[0].starts_with(u"Error! Project not Valid\n\n")) << StringToUtf8(h.MessagesShown()[0]);
    EXPECT_FALSE(ProgramState.Conf_Opened());
    EXPECT_EQ(main->L_Name_Conf->Caption(), u"None Configuration Opened ");
    EXPECT_TRUE(ProgramState.Load_Existing_Configuration().empty());
    EXPECT_TRUE(fs::is_empty(each / "elsewhere"));
}

}  // namespace
}  // namespace gw::test
