// Tests of the program state: folders, creating and opening configurations, derived paths.
#include "core/program_state.h"

#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

namespace fs = std::filesystem;

String PathOf(const fs::path& p) { return Utf8ToString(p.string()); }

class ProgramStateTest : public ::testing::Test {
protected:
    ScratchDir dir{"program_state"};
    TProgramState state;

    ProgramStateTest()
    {
        state.Set_Folders(PathOf(dir.path()) + u"/");
        state.Create_Folders();
    }
    fs::path Projects() const { return dir / "PROJECTS"; }
    void MakeFolder(const std::string& name) { fs::create_directories(Projects() / name); }

    // Every derived path names its file directly inside the open configuration's folder, which lies
    // inside PROJECTS, links resolved.
    void ExpectPathsInside(const String& folder) const
    {
        const std::pair<const String*, const char16_t*> paths[] = {
            {&state.Path_ParGen, u"ParGen.xml"},
            {&state.Path_EtherNetIP_Master_Rules, u"EtherNetIP_Master_Rules.xml"},
            {&state.Path_SNMP_Trap, u"SNMP_Trap.xml"},
            {&state.Path_CAN_Rec_Frames, u"CAN_Rec_Frames.xml"},
            {&state.Path_CAN_Send_Frames, u"CAN_Send_Frames.xml"},
            {&state.Path_BACnet_Slave_SetAccess, u"BACnet_Slave_SetAccess.xml"},
            {&state.Path_KNX_SetAccess, u"KNX_SetAccess.xml"},
            {&state.Path_MQTT_Set_Topic, u"MQTT_Set_Topic.xml"},
            {&state.Path_SDO_Server_CANopen, u"SDO_Server_CANopen.xml"},
            {&state.Path_SDO_Client_CANopen, u"SDO_Client_CANopen.xml"},
            {&state.Path_PDO_CANopen, u"PDO_CANopen.xml"},
        };
        ASSERT_EQ(state.Opened_Conf_Dir, folder);
        const fs::path base = fs::weakly_canonical(fs::path(StringToUtf8(folder)));
        ASSERT_TRUE(base.string().starts_with(fs::weakly_canonical(Projects()).string() + "/")) << base;
        for (const auto& [path, file] : paths) {
            EXPECT_EQ(*path, folder + u"/" + file);
            EXPECT_EQ(fs::weakly_canonical(fs::path(StringToUtf8(*path))).parent_path(), base);
        }
    }
    void ExpectNoPaths() const
    {
        EXPECT_FALSE(state.Conf_Opened());
        EXPECT_EQ(state.Path_ParGen, u"");
        EXPECT_EQ(state.Path_PDO_CANopen, u"");
    }
};

TEST_F(ProgramStateTest, FoldersLieBesideTheExecutable)
{
    const String exe = PathOf(dir.path());
    EXPECT_EQ(state.Exe_Dir, exe);
    EXPECT_EQ(state.Master_Dir, exe + u"/MASTER");
    EXPECT_EQ(state.Projects_Dir, exe + u"/PROJECTS");
    EXPECT_EQ(state.Language_Dir, exe + u"/LANGUAGE");
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(dir / sub)) << sub;
    EXPECT_EQ(state.SW_Code, u"CF52818");
    EXPECT_EQ(state.Main_Title.back(), u' ');
}

TEST_F(ProgramStateTest, WithNoConfigurationOpenThePathsAreEmpty)
{
    state.Set_Files();
    ExpectNoPaths();
}

TEST_F(ProgramStateTest, NewConfigurationCreatesItsFoldersAndPaths)
{
    ASSERT_EQ(state.New_Project(u"Plant \u00C4 1"), TNewProjectResult::npCreated);
    EXPECT_EQ(state.Opened_Conf_Name, u"Plant \u00C4 1");
    EXPECT_TRUE(fs::is_directory(Projects() / "Plant \xC3\x84 1" / "bin"));
    ExpectPathsInside(state.Projects_Dir + u"/Plant \u00C4 1");
}

struct NameCase {
    const char* name;
    TNewProjectResult result;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// One byte more than a folder name may hold here.
const std::string Too_Long_Name(256, 'a');

class NewNameTest : public ProgramStateTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NewNameTest, RefusedNamesChangeNothing)
{
    MakeFolder("Existing");
    MakeFolder("sub");
    MakeFolder("\xC3\xA4rger");
    // Names taken by what is no configuration folder: a file, links to a folder, to a file and
    // to nothing.
    writeBytes(Projects() / "Notes", "kept");
    fs::create_directory_symlink(dir.path(), Projects() / "Linked");
    fs::create_symlink(Projects() / "Notes", Projects() / "Note link");
    fs::create_symlink(dir / "gone", Projects() / "Dangling");
    ASSERT_EQ(state.New_Project(u"Before"), TNewProjectResult::npCreated);
    const auto entriesBefore = std::distance(fs::recursive_directory_iterator(dir.path()), {});

    EXPECT_EQ(state.New_Project(Utf8ToString(GetParam().name)), GetParam().result);
    EXPECT_EQ(state.Opened_Conf_Name, u"Before");
    ExpectPathsInside(state.Projects_Dir + u"/Before");
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), {}), entriesBefore);
    EXPECT_EQ(readBytes(Projects() / "Notes"), "kept");
    EXPECT_TRUE(fs::is_symlink(Projects() / "Dangling"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewNameTest,
    ::testing::Values(
        NameCase{"", TNewProjectResult::npEmptyName}, NameCase{"Existing", TNewProjectResult::npExists},
        NameCase{"EXISTING", TNewProjectResult::npExists}, NameCase{"existing", TNewProjectResult::npExists},
        NameCase{"\xC3\x84RGER", TNewProjectResult::npExists}, NameCase{"Notes", TNewProjectResult::npExists},
        NameCase{"NOTES", TNewProjectResult::npExists}, NameCase{"Linked", TNewProjectResult::npExists},
        NameCase{"linked", TNewProjectResult::npExists}, NameCase{"Note link", TNewProjectResult::npExists},
        NameCase{"Dangling", TNewProjectResult::npExists}, NameCase{"dANGLING", TNewProjectResult::npExists},
        NameCase{"sub/nested", TNewProjectResult::npCannotCreate},
        NameCase{"sub\\nested", TNewProjectResult::npCannotCreate},
        NameCase{"../escaped", TNewProjectResult::npCannotCreate},
        NameCase{"/tmp/absolute", TNewProjectResult::npCannotCreate}, NameCase{".", TNewProjectResult::npCannotCreate},
        NameCase{"..", TNewProjectResult::npCannotCreate}, NameCase{".hidden", TNewProjectResult::npCannotCreate},
        NameCase{Too_Long_Name.c_str(), TNewProjectResult::npCannotCreate},
        NameCase{"trailing ", TNewProjectResult::npCannotCreate},
        NameCase{"trailing.", TNewProjectResult::npCannotCreate}, NameCase{"a:b", TNewProjectResult::npCannotCreate},
        NameCase{"a*b", TNewProjectResult::npCannotCreate}, NameCase{"a?b", TNewProjectResult::npCannotCreate},
        NameCase{"a\"b", TNewProjectResult::npCannotCreate}, NameCase{"a<b", TNewProjectResult::npCannotCreate},
        NameCase{"a>b", TNewProjectResult::npCannotCreate}, NameCase{"a|b", TNewProjectResult::npCannotCreate},
        NameCase{"tab\tin", TNewProjectResult::npCannotCreate}, NameCase{"CON", TNewProjectResult::npCannotCreate},
        NameCase{"con", TNewProjectResult::npCannotCreate}, NameCase{"Nul.txt", TNewProjectResult::npCannotCreate},
        NameCase{"aux .old", TNewProjectResult::npCannotCreate}, NameCase{"PRN", TNewProjectResult::npCannotCreate},
        NameCase{"COM1", TNewProjectResult::npCannotCreate}, NameCase{"lpt9.x", TNewProjectResult::npCannotCreate},
        NameCase{"Com0", TNewProjectResult::npCannotCreate},
        NameCase{"COM\xC2\xB9", TNewProjectResult::npCannotCreate},
        NameCase{"a\xEF\xBF\xBF", TNewProjectResult::npCannotCreate},
        NameCase{"\xEF\xBF\xBE" "b", TNewProjectResult::npCannotCreate}));

// Only the whole name takes it: names that a file or a link merely begins or ends are free.
TEST_F(ProgramStateTest, NamesNearTakenOnesAreCreated)
{
    writeBytes(Projects() / "Notes", "kept");
    fs::create_symlink(dir / "gone", Projects() / "Dangling");
    for (const char16_t* name : {u"Notes2", u"Note", u"Dangling old", u"angling"}) {
        EXPECT_EQ(state.New_Project(name), TNewProjectResult::npCreated) << StringToUtf8(name);
        EXPECT_EQ(state.Opened_Conf_Name, name);
    }
}

// Names near the device names stay valid: only the whole stem before the first dot counts.
TEST_F(ProgramStateTest, NamesNearDeviceNamesAreCreated)
{
    for (const char16_t* name : {u"CONFIG", u"Console", u"COM10", u"LPT", u"my.CON", u"NULL", u"AUX1"}) {
        EXPECT_EQ(state.New_Project(name), TNewProjectResult::npCreated) << StringToUtf8(name);
        EXPECT_EQ(state.Opened_Conf_Name, name);
    }
}

// A surrogate without its partner cannot name a folder: the folder would carry U+FFFD or a
// byte that is not UTF-8 instead of the name typed. A whole pair is a character like any other.
TEST_F(ProgramStateTest, NameWithLoneSurrogateIsRefused)
{
    for (const String& name : {String(u"a\xD800"), String(u"\xDCFF" u"b"), String(u"a\xDC80\xD800z")}) {
        EXPECT_EQ(state.New_Project(name), TNewProjectResult::npCannotCreate);
        EXPECT_FALSE(state.Conf_Opened());
    }
    EXPECT_TRUE(fs::is_empty(Projects()));
    EXPECT_EQ(state.New_Project(u"Plant \U0001F600"), TNewProjectResult::npCreated);
    EXPECT_TRUE(fs::is_directory(Projects() / "Plant \xF0\x9F\x98\x80"));
}

TEST_F(ProgramStateTest, NewConfigurationWithoutProjectsFolderIsRefused)
{
    fs::remove(Projects());
    EXPECT_EQ(state.New_Project(u"Plant"), TNewProjectResult::npCannotCreate);
    ExpectNoPaths();
    EXPECT_FALSE(fs::exists(Projects()));
}

TEST_F(ProgramStateTest, OpenListsConfigurationsSortedWithoutHiddenEntries)
{
    for (const char* name : {"gamma", "Alpha", ".hidden", "beta"}) MakeFolder(name);
    writeBytes(Projects() / "file.txt", "x");
    EXPECT_EQ(state.Load_Existing_Configuration(), (std::vector<String>{u"Alpha", u"beta", u"gamma"}));
}

// The open configuration's name goes into the settings file: a folder whose name it cannot
// hold is neither listed nor opened, so that the settings stay savable.
TEST_F(ProgramStateTest, FoldersTheSettingsFileCannotNameAreNotConfigurations)
{
    for (const char* name : {"Plant", "Odd\xEF\xBF\xBF", "Ctl\x01"}) MakeFolder(name);
    EXPECT_EQ(state.Load_Existing_Configuration(), std::vector<String>{u"Plant"});
    EXPECT_NE(state.Open_Project(u"Odd\xFFFF"), String());
    EXPECT_FALSE(state.Conf_Opened());
    state.Opened_Conf_Name = u"Ctl\x01";
    state.Reopen_Last_Configuration();
    EXPECT_FALSE(state.Conf_Opened());
}

TEST_F(ProgramStateTest, OpenPreselectsTheOpenConfigurationLetterCaseAside)
{
    for (const char* name : {"Alpha", "beta"}) MakeFolder(name);
    const std::vector<String> list = state.Load_Existing_Configuration();
    EXPECT_EQ(state.Open_Preselection(list), 0);
    state.Opened_Conf_Dir = state.Projects_Dir + u"/BETA";
    EXPECT_EQ(state.Current_Conf_Folder_Name(), u"BETA");
    EXPECT_EQ(state.Open_Preselection(list), 1);
    state.Opened_Conf_Dir = state.Projects_Dir + u"/deleted";
    EXPECT_EQ(state.Open_Preselection(list), 0);
    EXPECT_EQ(state.Open_Preselection({}), -1);
    EXPECT_EQ(Search_Open_Conf(list, u"ALPHA"), 0);
    EXPECT_EQ(Search_Open_Conf(list, u"Alph"), -1);
}

// Here letter case makes two folders: "beta" open, the window must not preselect "Beta", which OK
// would then open in its place, whichever of the two the folder listing gives first.
TEST_F(ProgramStateTest, OpenPreselectsTheOpenFolderItselfBeforeOneThatDiffersInCase)
{
    for (const char* name : {"Beta", "beta", "BETA"}) MakeFolder(name);
    const std::vector<String> orders[] = {{u"Beta", u"beta", u"BETA"}, {u"BETA", u"Beta", u"beta"}};
    for (const std::vector<String>& list : orders) {
        for (const String& open : list) {
            state.Opened_Conf_Dir = state.Projects_Dir + u"/" + open;
            const Integer chosen = state.Open_Preselection(list);
            ASSERT_GE(chosen, 0);
            EXPECT_EQ(list[static_cast<size_t>(chosen)], open);
        }
    }
    // Without the folder itself, letter case aside as before.
    state.Opened_Conf_Dir = state.Projects_Dir + u"/bEtA";
    EXPECT_EQ(state.Open_Preselection(orders[0]), 0);
}

TEST_F(ProgramStateTest, OpenProjectDerivesThePathsOrLeavesNoneOpen)
{
    MakeFolder("beta");
    state.Open_Project(u"beta");
    ExpectPathsInside(state.Projects_Dir + u"/beta");

    state.Open_Project(u"");
    EXPECT_EQ(state.Opened_Conf_Name, u"");
    ExpectNoPaths();

    state.Open_Project(u"../beta");
    ExpectNoPaths();
}

// A configuration is a folder of its own inside PROJECTS. A link there - to any folder, to /etc -
// was listed and opened, and OK in a window then wrote its file wherever the link led: links are
// not listed, and a name given or stored that names one, or that leads out, is refused with a
// message that names it. A folder that went away after the Open window listed it closed the open
// configuration without a word: it is refused with a message too. A refusal changes nothing: the
// configuration open before stays open, under its name (which the settings file keeps).
TEST_F(ProgramStateTest, LinkedOrMissingConfigurationFoldersAreRefusedByNameAndTheOpenOneStays)
{
    MakeFolder("beta");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", Projects() / "evil");
    fs::create_directory_symlink("/etc", Projects() / "etc");
    fs::create_directory_symlink("beta", Projects() / "alias");
    fs::create_directories(dir / "elsewhere" / "inner");
    fs::create_directory_symlink(dir / "elsewhere", Projects() / "beta" / "evil");
    EXPECT_EQ(state.Load_Existing_Configuration(), (std::vector<String>{u"beta"}));

    struct TCase {
        const char16_t* Name;
        const char16_t* Says;
        bool Said_At_Start;  // a stored name that is simply missing is not opened without a word
    };
    const TCase cases[] = {
        {u"evil", u"The configuration \"evil\" is a link, not a folder of its own in \"", true},
        {u"EVIL", u"The configuration \"EVIL\" is a link, not a folder of its own in \"", true},
        {u"etc", u"The configuration \"etc\" is a link, not a folder of its own in \"", true},
        {u"alias", u"The configuration \"alias\" is a link, not a folder of its own in \"", true},
        {u"../elsewhere", u"The configuration name \"../elsewhere\" leads outside the folder \"", true},
        {u"..", u"The configuration name \"..\" leads outside the folder \"", true},
        {u"deleted", u"The configuration \"deleted\" could not be opened: its folder is not in \"", false},
        // Inside another configuration's folder, named as Windows writes the path.
        {u"beta\\evil", u"The configuration \"beta\\evil\" is a link, not a folder of its own in \"", true},
        {u"evil\\inner", u"The configuration \"evil\\inner\" lies behind the link \"", true},
        {u"beta\\..\\..", u"The configuration name \"beta\\..\\..\" leads outside the folder \"", true},
        {u"beta\\deleted", u"The configuration \"beta\\deleted\" could not be opened: its folder is not in \"", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.Name));
        ASSERT_EQ(state.Open_Project(u"beta"), u"");
        const String refusal = state.Open_Project(c.Name);
        EXPECT_TRUE(refusal.starts_with(c.Says)) << StringToUtf8(refusal);
        EXPECT_TRUE(refusal.ends_with(state.Projects_Dir + u"\"; it is not opened.") ||
                    refusal.ends_with(state.Projects_Dir + u"\"."))
            << "names the folder: " << StringToUtf8(refusal);
        EXPECT_EQ(state.Opened_Conf_Name, u"beta");
        ExpectPathsInside(state.Projects_Dir + u"/beta");

        TProgramState starting;
        starting.Set_Folders(state.Exe_Dir);
        starting.Opened_Conf_Name = c.Name;
        EXPECT_EQ(starting.Reopen_Last_Configuration(), c.Said_At_Start ? refusal : String())
            << "stored in the settings file";
        EXPECT_FALSE(starting.Conf_Opened());
        EXPECT_EQ(starting.Path_ParGen, u"");
    }
    EXPECT_NE(state.New_Project(u"evil"), TNewProjectResult::npCreated);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir / "elsewhere"), {}), 1)
        << "nothing made where the link leads";
}

// A folder whose name is not UTF-8 was listed with U+FFFD, opened as a folder that did not exist,
// and had its image written into a new folder of that name. It is listed by its own bytes and
// opens itself; stored in the settings file as shown, its name finds it again.
TEST_F(ProgramStateTest, AFolderWhoseNameIsNotUtf8OpensItself)
{
    MakeFolder("caf\xE9");
    writeBytes(Projects() / "caf\xE9" / "ParGen.xml", "<Par_Gen/>");
    const std::vector<String> list = state.Load_Existing_Configuration();
    ASSERT_EQ(list, (std::vector<String>{u"caf\xDCE9"}));
    EXPECT_EQ(state.Open_Project(list[0]), u"");
    EXPECT_EQ(state.Opened_Conf_Dir, state.Projects_Dir + u"/caf\xDCE9");
    EXPECT_EQ(FileToBytes(state.Path_ParGen), "<Par_Gen/>");
    EXPECT_EQ(state.Open_Preselection(list), 0);

    state.Opened_Conf_Name = u"caf\uFFFD";  // as the settings file keeps it
    EXPECT_EQ(state.Reopen_Last_Configuration(), u"");
    EXPECT_EQ(state.Opened_Conf_Dir, state.Projects_Dir + u"/caf\xDCE9");
    MakeFolder("caf\xE8");
    state.Reopen_Last_Configuration();
    ExpectNoPaths();  // two folders show so: neither is guessed
    EXPECT_EQ(std::distance(fs::directory_iterator(Projects()), {}), 2);
}

struct ReopenCase {
    const char* stored;
    const char* folder;  // nullptr: no configuration open
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class ReopenTest : public ProgramStateTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(ReopenTest, LastConfigurationReopensOnlyFromItsFolder)
{
    MakeFolder("beta");
    MakeFolder("beta/inner");
    state.Opened_Conf_Name = Utf8ToString(GetParam().stored);
    state.Reopen_Last_Configuration();
    EXPECT_EQ(state.Opened_Conf_Name, Utf8ToString(GetParam().stored));
    if (GetParam().folder)
        ExpectPathsInside(state.Projects_Dir + u"/" + Utf8ToString(GetParam().folder));
    else
        ExpectNoPaths();
}

INSTANTIATE_TEST_SUITE_P(Stored, ReopenTest,
                         ::testing::Values(ReopenCase{"beta", "beta"}, ReopenCase{"BETA", "beta"},
                                           ReopenCase{"", nullptr}, ReopenCase{"deleted", nullptr},
                                           ReopenCase{"beta/inner", nullptr}, ReopenCase{"../PROJECTS/beta", nullptr},
                                           ReopenCase{".", nullptr},
                                           // Inside another configuration's folder, as Windows
                                           // writes the path: the settings file keeps it so.
                                           ReopenCase{"beta\\inner", "beta/inner"},
                                           ReopenCase{"BETA\\Inner", "beta/inner"},
                                           ReopenCase{"beta\\inner\\", nullptr}, ReopenCase{"\\beta", nullptr},
                                           ReopenCase{"beta\\..\\beta", nullptr}, ReopenCase{"beta\\.", nullptr},
                                           ReopenCase{"beta\\missing", nullptr}));

}  // namespace
}  // namespace gw::test
