// Tests of reading and writing the settings file Plenator.xml.
#include "core/settings_file.h"

#include "core/program_state.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gw::test {
namespace {

// Checks that the program's settings come back unchanged through Plenator.xml, that damaged or
// absent input gives defaults, and that a failing save does not spoil what is on disk. Every test
// has its own scratch folder, and the state's Exe_Dir leads Save_Setting and Read_Setting to the
// file in it. A test either saves a state and looks at the bytes, or writes raw bytes and reads
// them into a state. The parameterised suite at the end sends a table of file contents through the
// same reading and compares seven values for each.
class SettingsFileTest : public ::testing::Test {
protected:
    ScratchDir dir{"settings_file"};
    TXMLDocument xml;
    TProgramState state;

    // Exe_Dir is how both calls find File(), so a test that makes a second TProgramState has to
    // copy it over before reading or saving.
    SettingsFileTest() { state.Exe_Dir = Utf8ToString(dir.path().string()); }
    std::filesystem::path File() const { return dir / "Plenator.xml"; }
};

TEST_F(SettingsFileTest, EveryValueSurvivesWritingAndReading)
{
    // Two switch patterns so that each switch is seen both on and off.
    for (int pattern = 0; pattern < 2; ++pattern) {
        // The leading blank, the characters outside ASCII and the markup characters each guard one
        // thing: trimming, a wrong encoding or missing escaping would all change this string.
        state.Opened_Conf_Name = u" Anlage S\u00FCd \u20AC <&> \"x\"";
        state.Device_IP_Address = u"10.0.0.7";
        state.Language_Name = u"Fran\u00E7ais";
        // Pattern 0 turns on internet and the jump field, pattern 1 update and auto size. Internet
        // and update thus always differ, as do the jump field and auto size, so mixing up either
        // pair fails.
        state.Internet_Enabled = pattern == 0;
        state.Update_Enabled = pattern == 1;
        state.Jump_Field_Enabled = pattern == 0;
        state.Auto_Size_Enabled = pattern == 1;
        Save_Setting(state, xml);

        // Reading into a second state makes sure that the values compared come from the file and
        // not from the state that was saved.
        TProgramState back;
        back.Exe_Dir = state.Exe_Dir;
        // Filled beforehand so that the check for an empty folder below proves that the reading
        // clears it.
        back.Opened_Conf_Dir = u"stale";
        Read_Setting(back, xml);
        EXPECT_EQ(back.Opened_Conf_Name, state.Opened_Conf_Name);
        EXPECT_EQ(back.Opened_Conf_Dir, u"");
        EXPECT_EQ(back.Device_IP_Address, state.Device_IP_Address);
        EXPECT_EQ(back.Language_Name, state.Language_Name);
        EXPECT_EQ(back.Internet_Enabled, state.Internet_Enabled);
        EXPECT_EQ(back.Update_Enabled, state.Update_Enabled);
        EXPECT_EQ(back.Jump_Field_Enabled, state.Jump_Field_Enabled);
        EXPECT_EQ(back.Auto_Size_Enabled, state.Auto_Size_Enabled);
    }
}

TEST_F(SettingsFileTest, WrittenFileIsWellFormedWithTheRootFirst)
{
    state.Opened_Conf_Name = u"";  // empty values are written as empty elements
    state.Update_Enabled = true;
    Save_Setting(state, xml);
    const std::string bytes = readBytes(File());
    // A search from position 0 backwards can match only at the very start, so the result 0 means
    // that nothing, not even an XML declaration, comes before the root.
    EXPECT_EQ(bytes.rfind("<Conf_Settings>", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<enable_update>1</enable_update>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<enable_internet>0</enable_internet>"), std::string::npos) << bytes;
    // A separate parser judges the file: xmllint exits with 0 only if it is well-formed, so this
    // test needs that program installed. The quotes keep a path with blanks together as one
    // argument.
    const std::string command = "xmllint --noout '" + File().string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << bytes;
}

TEST_F(SettingsFileTest, FailedWriteRaisesAndLeavesNoFile)
{
    // The save must raise rather than create the folder, which is why the second check looks for
    // the folder and not for a file in it.
    state.Exe_Dir = Utf8ToString((dir / "missing_folder").string());
    EXPECT_THROW(Save_Setting(state, xml), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing_folder"));
}

TEST_F(SettingsFileTest, InterruptedWriteKeepsTheOldFileWhole)
{
    state.Language_Name = u"Deutsch";
    Save_Setting(state, xml);
    // The first save ran without a fault, so there is a whole file to hold against the one found
    // after the interrupted save.
    const std::string before = readBytes(File());
    state.Language_Name = u"Italiano";
    SetAtomicWriteFaultForTesting(20);
    EXPECT_THROW(Save_Setting(state, xml), EStreamError);
    // The fault is set through a free function and not through the fixture, so the test puts -1
    // back itself before other tests write files.
    SetAtomicWriteFaultForTesting(-1);
    EXPECT_EQ(readBytes(File()), before);
    // The single entry is the settings file: a partial or temporary file left behind by the
    // interrupted save would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A settings file that is there but could not be read gave the defaults without a word, and the
// save at close replaced it: the user's settings were lost. Now the reading says so once, naming
// the copy, and the first save keeps the file byte for byte beside the new one before replacing
// it (later saves leave that copy alone). A missing file, or a folder or a link to nothing in
// its place, holds no settings: defaults, no message, no copy.
TEST_F(SettingsFileTest, AFileThatCouldNotBeReadIsKeptBeforeTheFirstSave)
{
    // content must be set where place is "file", because only then is it written and later
    // compared with the copy. unreadable chooses which half of the loop body checks the case.
    struct TCase {
        const char* label;
        const char* content;  // nullptr: nothing written
        const char* place;  // "file", "folder", "dangling link" or "missing"
        bool unreadable;
    };
    // An empty file counts as unreadable although it holds nothing to lose: what matters is that a
    // file is there and does not parse.
    const TCase cases[] = {
        {"not well-formed", "<Conf_Settings><lastproj><projectname>P1</projectname>", "file", true},
        {"not XML at all", "settings of another program", "file", true},
        {"empty", "", "file", true},
        {"well-formed", "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>", "file",
         false},
        {"missing", nullptr, "missing", false},
        {"a folder in its place", nullptr, "folder", false},
        {"a link to nothing", nullptr, "dangling link", false},
    };
    const auto kept = dir / "Plenator.xml.unreadable";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one folder, so whatever the previous one left at either path goes first.
        // remove_all copes with the folder case too, and removes a link itself rather than its
        // target.
        std::filesystem::remove_all(File());
        std::filesystem::remove(kept);
        const std::string place = c.place;
        if (place == "file") writeBytes(File(), c.content);
        if (place == "folder") std::filesystem::create_directory(File());
        if (place == "dangling link") std::filesystem::create_symlink("elsewhere.xml", File());
        TProgramState read;
        read.Exe_Dir = state.Exe_Dir;
        const String said = Read_Setting(read, xml);
        EXPECT_EQ(read.Settings_Unreadable, c.unreadable);
        if (!c.unreadable) {
            EXPECT_EQ(said, u"");
            // The well-formed file is left out because it names Deutsch; the default is expected
            // only where there was no file to read.
            if (place != "file") EXPECT_EQ(read.Language_Name, u"English");
            if (place == "folder") continue;  // no save can replace a folder
            // The missing file and the dangling link get here as well as the readable file, so a
            // save has to succeed for all three without making a copy.
            Save_Setting(read, xml);
            EXPECT_FALSE(std::filesystem::exists(kept));
            continue;
        }
        EXPECT_EQ(read.Language_Name, u"English");
        EXPECT_EQ(read.Opened_Conf_Name, u"");
        const String path = state.Exe_Dir + u"/Plenator.xml";
        // Only the start and the end of the message are fixed. The reason between them depends on
        // what is wrong with the file and is left open.
        EXPECT_TRUE(said.starts_with(u"The settings file could not be read: \"" + path + u"\": "))
            << StringToUtf8(said);
        EXPECT_TRUE(said.ends_with(u"\r\n\r\nThe default settings are used. Before the settings are saved, the "
                                   u"file as it is now is kept as " +
                                   path + u".unreadable."))
            << StringToUtf8(said);
        EXPECT_FALSE(std::filesystem::exists(kept)) << "nothing written by the reading";
        read.Language_Name = u"Italiano";
        Save_Setting(read, xml);
        EXPECT_EQ(readBytes(kept), c.content);
        EXPECT_NE(readBytes(File()).find("<language>Italiano</language>"), std::string::npos);
        // The first save clears the flag, so the second save below starts from a state that has
        // nothing left to keep.
        EXPECT_FALSE(read.Settings_Unreadable);
        // The language changes once more so that a copy taken again would hold Italiano and fail
        // the next comparison.
        read.Language_Name = u"Deutsch";
        Save_Setting(read, xml);
        EXPECT_EQ(readBytes(kept), c.content) << "a later save keeps the copy as it is";
        EXPECT_NE(readBytes(File()).find("<language>Deutsch</language>"), std::string::npos);
    }
}

// A file the user may write but not read cannot be kept: rather than replace it, the save is
// refused with the reason, and the file stays as it is.
TEST_F(SettingsFileTest, AFileThatCannotBeCopiedIsNotReplaced)
{
    namespace fs = std::filesystem;
    // The content is well-formed and names Deutsch, so getting English below shows that the
    // permissions alone prevented the reading.
    writeBytes(File(), "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    fs::permissions(File(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    // With the folder open to everyone, its permissions cannot be what makes the save fail.
    fs::permissions(dir.path(), fs::perms::all);
    // Root is not held back by the permission bits, so the reading and the saving have to run
    // without its rights.
    AsUnprivileged([&] {
        EXPECT_NE(Read_Setting(state, xml), u"");
        EXPECT_EQ(state.Language_Name, u"English");
        EXPECT_THROW(Save_Setting(state, xml), Exception);
    });
    // The test needs read permission again to compare the bytes when it does not run as root
    // itself.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes(File()), "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    EXPECT_FALSE(fs::exists(dir / "Plenator.xml.unreadable"));
}

// The label also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct DamagedCase {
    const char* label;
    const char* content;  // nullptr: no file at all
    const char16_t* name;
    const char16_t* address;
    const char16_t* language;
    // The table fills these by position, so changing their order here changes the meaning of every
    // row.
    bool internet, update, jump, autoSize;
};

// GoogleTest finds this through the argument's namespace and shows the label for a case; without
// it, the struct would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

// Only the parameter interface is added, because TestWithParam would bring in a second
// ::testing::Test base beside the one from SettingsFileTest.
class DamagedSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<DamagedCase> {};

constexpr const char16_t* Ip = u"192.168.2.205";

TEST_P(DamagedSettingsTest, EachDamagedValueTakesItsDefault)
{
    const DamagedCase& c = GetParam();
    if (c.content) writeBytes(File(), c.content);
    // These differ from the defaults, so a case that expects an empty name or a switch turned off
    // also proves that old values do not survive the reading.
    state.Opened_Conf_Name = u"before";
    state.Internet_Enabled = true;
    Read_Setting(state, xml);
    EXPECT_EQ(state.Opened_Conf_Name, c.name);
    EXPECT_EQ(state.Device_IP_Address, c.address);
    EXPECT_EQ(state.Language_Name, c.language);
    EXPECT_EQ(state.Internet_Enabled, c.internet);
    EXPECT_EQ(state.Update_Enabled, c.update);
    EXPECT_EQ(state.Jump_Field_Enabled, c.jump);
    EXPECT_EQ(state.Auto_Size_Enabled, c.autoSize);
}

// A macro rather than a constant, because only literals join with their neighbours into one string
// at compile time.
#define ALL_SWITCHES                                                                                                   \
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"                               \
    "<enable_jump_field_tables>1</enable_jump_field_tables>"                                                           \
    "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"
// The root is left out so that each case supplies its own, or leaves it unclosed as
// not_well_formed does.
#define FULL_BODY                                                                                                      \
    "<lastproj><projectname>P1</projectname></lastproj>"                                                               \
    "<lastipadd><ipaddress>10.1.1.1</ipaddress></lastipadd>"                                                           \
    "<lastlang><language>Deutsch</language></lastlang>" ALL_SWITCHES

// A file that does not parse, or has no root, gives every default, while in a parsed file each
// value falls back by itself: address_group_missing loses only the address and keeps P1, Deutsch
// and the four switches. A switch is on only for the exact text 1, so "1 ", "01" and "true" are
// off. A value with any child node, even a comment, takes its default. Of duplicates the first
// counts, so A wins over B and C.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(
        DamagedCase{"missing", nullptr, u"", Ip, u"English", false, false, false, false},
        DamagedCase{"complete", "<Conf_Settings>" FULL_BODY "</Conf_Settings>", u"P1", u"10.1.1.1", u"Deutsch", true,
                    true, true, true},
        DamagedCase{"any_root_name", "<Other>" FULL_BODY "</Other>", u"P1", u"10.1.1.1", u"Deutsch", true, true, true,
                    true},
        DamagedCase{"not_well_formed", "<Conf_Settings>" FULL_BODY, u"", Ip, u"English", false, false, false, false},
        DamagedCase{"empty_file", "", u"", Ip, u"English", false, false, false, false},
        // A hand-edited file or another tool's may put these before the root; the values count.
        DamagedCase{"declaration_first", "<?xml version=\"1.0\"?><Conf_Settings>" FULL_BODY "</Conf_Settings>", u"P1",
                    u"10.1.1.1", u"Deutsch", true, true, true, true},
        DamagedCase{"comment_first", "<!-- x --><Conf_Settings>" FULL_BODY "</Conf_Settings>", u"P1", u"10.1.1.1",
                    u"Deutsch", true, true, true, true},
        DamagedCase{"instruction_first", "<?editor x?>\n<Conf_Settings>" FULL_BODY "</Conf_Settings><!-- y -->", u"P1",
                    u"10.1.1.1", u"Deutsch", true, true, true, true},
        DamagedCase{"comments_only", "<!-- x --><!-- y -->", u"", Ip, u"English", false, false, false, false},
        DamagedCase{"address_group_missing",
                    "<Conf_Settings><lastproj><projectname>P1</projectname></lastproj>"
                    "<lastlang><language>Deutsch</language></lastlang>" ALL_SWITCHES "</Conf_Settings>",
                    u"P1", Ip, u"Deutsch", true, true, true, true},
        DamagedCase{"switch_group_missing",
                    "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>", u"", Ip,
                    u"Deutsch", false, false, false, false},
        DamagedCase{"update_value_missing",
                    "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                    "</lastinternet></Conf_Settings>",
                    u"", Ip, u"English", true, false, false, false},
        DamagedCase{"switch_texts_not_exactly_1",
                    "<Conf_Settings><lastinternet><enable_internet>1 </enable_internet>"
                    "<enable_update>true</enable_update><enable_jump_field_tables>01"
                    "</enable_jump_field_tables><Double_Click_Auto_Size> 1</Double_Click_Auto_Size>"
                    "</lastinternet></Conf_Settings>",
                    u"", Ip, u"English", false, false, false, false},
        DamagedCase{"names_are_case_sensitive",
                    "<Conf_Settings><LastLang><language>Deutsch</language></LastLang><lastinternet>"
                    "<double_click_auto_size>1</double_click_auto_size></lastinternet></Conf_Settings>",
                    u"", Ip, u"English", false, false, false, false},
        DamagedCase{"duplicates_first_counts",
                    "<Conf_Settings><lastproj><projectname>A</projectname><projectname>B</projectname>"
                    "</lastproj><lastproj><projectname>C</projectname></lastproj></Conf_Settings>",
                    u"A", Ip, u"English", false, false, false, false},
        DamagedCase{"element_with_children",
                    "<Conf_Settings><lastproj><projectname>P<b>1</b></projectname></lastproj>"
                    "<lastipadd><ipaddress><!-- c -->10.1.1.1</ipaddress></lastipadd>"
                    "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
                    u"", Ip, u"Deutsch", false, false, false, false},
        DamagedCase{"other_order_and_extras",
                    "<Conf_Settings x=\"1\"><extra/><lastlang a=\"b\"><language>Deutsch</language>"
                    "</lastlang><lastproj><projectname>P1</projectname></lastproj></Conf_Settings>",
                    u"P1", Ip, u"Deutsch", false, false, false, false}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace gw::test
