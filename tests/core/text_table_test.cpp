// Tests of the built-in text table, language-file lines, encodings and the fall-back chain.
#include "core/text_table.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gw::test {
namespace {

// path::string() gives the native narrow form, which is read here as UTF-8. The tests pass folders
// and fixture files through it; names with other bytes are given to Load_Language as String
// literals instead.
String PathOf(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

TEST(TextTableTest, BuiltInTableHoldsTheEnglishTextsAsWritten)
{
    const TTextTable table;
    ASSERT_EQ(table.Count(), 2400);
    EXPECT_EQ(table.Max_Num_Str(), 2400);
    EXPECT_EQ(table[0], u"Begin");
    // Indexes run from 0 to 2399, so this is the last entry. It is a single blank, not an empty
    // text.
    EXPECT_EQ(table[2399], u" ");
    EXPECT_EQ(table[55], u" ");
    EXPECT_EQ(table[9], u"None Configuration Opened ");
    EXPECT_EQ(table[11], u"Opened Configuration of the Converter : ");
    EXPECT_EQ(table[306], u" / ");
    EXPECT_EQ(table[317], u" to ");
    EXPECT_EQ(table[831], u"Error row ");
    EXPECT_EQ(table[105], u"Error! Name project is not valid");
    EXPECT_EQ(table[1926], u"Description for the M-Bus meter (defined in the section \u201CM-Bus\u201D)");
    EXPECT_EQ(table[1276],
              u"!! [SNMP Read] Community Name is not correct (allowed characters are "
              u"\"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")");
    EXPECT_EQ(table[2315], u"Error!! No Valid Connection found");
    EXPECT_EQ(table[1931], u" ");
    // These texts end in a blank that belongs to them, so a table whose entries were trimmed would
    // fail here.
    for (Integer n : {304, 305, 316}) EXPECT_EQ(table[n].back(), u' ') << n;
    // An entry without a text holds one blank, and this counts the entries equal to exactly that.
    // Giving such an entry a text lowers the count by one, so the expected number below has to
    // change with the table.
    const auto blanks = std::count(English_Texts.begin(), English_Texts.end(), StringView(u" "));
    // Fourteen of the blanks carry texts now: the EDE writer's (1561-1563), the EDS writer's
    // refusals (2092, 2093, 2266, 2268, 2269), the MIB writer's (1287), and the SNMP and SDO server
    // windows' refusals of what those writers refuse (1288-1291, 2267).
    EXPECT_EQ(blanks, 1060);
    EXPECT_EQ(table[1287], u"Error!! The MIB file was not written, this object name is already used: ");
    EXPECT_EQ(table[2093], u"Error!! [%s] row %d: Index must be between 0x2000 and 0x5FFF. The EDS file was not written");
    // No entry may be empty, so a blank entry must be written as " " and not as "".
    EXPECT_TRUE(std::none_of(English_Texts.begin(), English_Texts.end(), [](StringView t) { return t.empty(); }));
}

TEST(TextTableTest, LookupOutsideTheTableRaises)
{
    const TTextTable table;
    // The two nearest indexes outside the table: one below the first entry, and the count itself,
    // which is one past the last.
    EXPECT_THROW(table.Text(-1), EStringListError);
    EXPECT_THROW(table.Text(2400), EStringListError);
}

// One language-file line and the single text it should set. With number -1 the text is nullptr, so
// it must not be turned into a string before the number has matched.
struct LineCase {
    const char* line;
    Integer number;  // -1: the line changes nothing
    const char16_t* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class LangLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LangLineTest, OneLineSetsAtMostOneText)
{
    const LineCase& c = GetParam();
    TTextTable table;
    // The case lines are UTF-8, so \xC2\xB6 becomes the one character U+00B6 before the line is
    // parsed.
    table.Load_Lang_Lines(Utf8ToString(c.line));
    // The whole table is compared, so a line that also changed a neighbouring text would fail.
    // Since n starts at 0 it can't equal -1, which keeps the nullptr texts of those cases from
    // being read.
    for (Integer n = 0; n < table.Count(); ++n) {
        const StringView expected = n == c.number ? StringView(c.text) : English_Texts[size_t(n)];
        ASSERT_EQ(table[n], expected) << "text " << n << " after line '" << c.line << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LangLineTest,
    ::testing::Values(
        LineCase{"STR15 = New Configuration X", 15, u"New Configuration X"}, LineCase{"STR0 = First", 0, u"First"},
        LineCase{"STR2399 = Last", 2399, u"Last"}, LineCase{"STR2400 = Beyond", -1, nullptr},
        LineCase{"STR-1 = Negative", -1, nullptr},
        // The character before "=" is always dropped, so without a separator "12" reads as 1.
        LineCase{"STR12=Hello", 1, u"Hello"}, LineCase{"   STR12   =   Hello world   ", 12, u"Hello world"},
        LineCase{"\tSTR12 = Tabbed\t", 12, u"Tabbed"}, LineCase{"STR12 = a = b", 12, u"a = b"},
        LineCase{"STR$1F = Hex", 31, u"Hex"}, LineCase{"STR0x1F = Hex", 31, u"Hex"},
        LineCase{"STRab = Not a number", -1, nullptr}, LineCase{"STR = No number", -1, nullptr},
        LineCase{"STR12 without equals", -1, nullptr}, LineCase{"STR12 = ", -1, nullptr},
        LineCase{"str12 = lower case", -1, nullptr}, LineCase{"Heading STR12 = x", -1, nullptr},
        LineCase{"STR12 = Text /#/ a note", 12, u"Text"}, LineCase{"STR12 = /#/ only a note", -1, nullptr},
        LineCase{"STR12 = \xC2\xB6 word \xC2\xB6", 12, u" word "}, LineCase{"STR12 = Text \xC2\xB6 tail", 12, u"Text "},
        LineCase{"STR12 = \xC2\xB6 lead", 12, u" lead"}, LineCase{"STR12 = \xC2\xB6", 12, u""},
        LineCase{"STR12 = \xC2\xB6\xC2\xB6", 12, u""},
        LineCase{"STR12 = \xC2\xB6 kept \xC2\xB6 /#/ note", 12, u" kept "}));

TEST(TextTableTest, LaterLinesWinAndAllLineEndsSplit)
{
    TTextTable table;
    // If a lone \r did not end a line, STR3 would be swallowed by the text of STR2 and both checks
    // below would fail. STR1 is set twice, first to "a" and then to "d", to show that the later
    // line wins.
    table.Load_Lang_Lines(u"STR1 = a\r\nSTR2 = b\rSTR3 = c\nSTR1 = d");
    EXPECT_EQ(table[1], u"d");
    EXPECT_EQ(table[2], u"b");
    EXPECT_EQ(table[3], u"c");
}

class LangEncodingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LangEncodingTest, EveryEncodingGivesTheSameTexts)
{
    TTextTable table;
    // An assertion, because the texts below mean nothing if the file was not loaded.
    ASSERT_TRUE(table.Load_Lang_File(PathOf(fixture(GetParam()))));
    EXPECT_EQ(table[15], u"Neue Konfiguration");
    EXPECT_EQ(table[16], u"Konfiguration \u00F6ffnen");
    EXPECT_EQ(table[14], u"Schlie\u00DFen ");
    // The blanks at both ends have to survive loading in each encoding, as does the one that ends
    // text 14.
    EXPECT_EQ(table[9], u" Keine Konfiguration ge\u00F6ffnet ");
    // The euro sign tells Windows-1252 from Latin-1: byte 0x80 is the sign in the first and a
    // control code in the second.
    EXPECT_EQ(table[12], u"Preis 5 \u20AC");
    EXPECT_EQ(table[13], English_Texts[13]);
}

INSTANTIATE_TEST_SUITE_P(Files, LangEncodingTest,
                         ::testing::Values("text_table_utf8_bom.lng", "text_table_utf8.lng", "text_table_utf16le.lng",
                                           "text_table_utf16be.lng", "text_table_cp1252.lng"));

TEST(TextTableTest, UnreadableFileLeavesTheTextsAsTheyWere)
{
    TTextTable table;
    // Text 15 is changed first so that a failed load which reset the table would show: it would
    // then read "New Configuration" instead of "Before".
    table.Load_Lang_Lines(u"STR15 = Before");
    EXPECT_FALSE(table.Load_Lang_File(u"/nonexistent/folder/Missing.lng"));
    EXPECT_EQ(table[15], u"Before");
}

// GoogleTest builds a new fixture for each test, so each one starts from a fresh table with the
// built-in texts.
class LanguageChainTest : public ::testing::Test {
protected:
    ScratchDir dir{"text_table_chain"};
    // Initialised from dir, so dir has to be declared before it.
    String langDir = PathOf(dir.path());
    TTextTable table;

    void Write(const std::string& name, const std::string& content) { writeBytes(dir / name, content); }
};

TEST_F(LanguageChainTest, NamedFileIsUsedAndTheNameKept)
{
    Write("Deutsch.lng", "STR15 = Neue Konfiguration\n");
    Write("English.lng", "STR15 = English file\n");
    String name = u"Deutsch";
    Load_Language(table, langDir, name);
    EXPECT_EQ(name, u"Deutsch");
    EXPECT_EQ(table[15], u"Neue Konfiguration");
    // Deutsch.lng has no line for text 16, so the built-in text shows through.
    EXPECT_EQ(table[16], u"Open Configuration");
}

TEST_F(LanguageChainTest, MissingFileFallsBackToEnglishFile)
{
    Write("English.lng", "STR15 = English file\n");
    // The name goes in as the wanted language and comes back as the one in use, so after a
    // fall-back the caller holds "English" and not the missing name.
    String name = u"Deleted";
    Load_Language(table, langDir, name);
    EXPECT_EQ(name, u"English");
    EXPECT_EQ(table[15], u"English file");
}

TEST_F(LanguageChainTest, WithoutFilesTheBuiltInTextsStay)
{
    String name = u"Deleted";
    Load_Language(table, langDir, name);
    EXPECT_EQ(name, u"English");
    for (Integer n = 0; n < table.Count(); ++n) ASSERT_EQ(table[n], English_Texts[size_t(n)]) << n;
}

TEST_F(LanguageChainTest, SwitchingBackRebuildsTheEnglishTexts)
{
    // No English.lng is written, so the switch back has to restore the built-in texts itself. Text
    // 2399 is a blank in English, and a leftover "Ende" would show there.
    Write("Deutsch.lng", "STR15 = Neue Konfiguration\nSTR2399 = Ende\n");
    String name = u"Deutsch";
    Load_Language(table, langDir, name);
    ASSERT_EQ(table[15], u"Neue Konfiguration");
    name = u"English";
    Load_Language(table, langDir, name);
    EXPECT_EQ(table[15], u"New Configuration");
    EXPECT_EQ(table[2399], u" ");
}

// A language file named in another encoding (Latin-1 "Fran\xE7ais.lng") is read by the name it
// was listed with, and found again by the name the settings file keeps (U+FFFD for the byte).
TEST_F(LanguageChainTest, AFileNameThatIsNotUtf8IsReadByItsListedOrStoredName)
{
    // The literal is split because a hex escape takes as many hex digits as follow, and the "a" of
    // "ais" is one.
    Write("Fran\xE7" "ais.lng", "STR15 = Nouvelle configuration\n");
    Write("Dansk\xE6.lng", "STR15 = Ny\n");
    Write("Dansk\xF8.lng", "STR15 = Ny igen\n");
    Write("English.lng", "STR15 = English file\n");
    struct Case {
        String name;
        const char16_t* text15;
        String nameAfter;
    };
    // A byte that is not UTF-8 is listed as 0xDC00 plus the byte, so 0xE7 becomes U+DCE7. That
    // form names one exact file, here the second of the two Dansk files. The U+FFFD form has lost
    // the byte and works when a single file matches; the name then comes back in the listed form.
    const Case cases[] = {
        {u"Fran\xDCE7" u"ais", u"Nouvelle configuration", u"Fran\xDCE7" u"ais"},
        {u"Fran\uFFFD" u"ais", u"Nouvelle configuration", u"Fran\xDCE7" u"ais"},
        {u"Dansk\xDCF8", u"Ny igen", u"Dansk\xDCF8"},
        {u"Dansk\uFFFD", u"English file", u"English"},  // two files show so: neither is guessed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.name));
        String name = c.name;
        Load_Language(table, langDir, name);
        EXPECT_EQ(table[15], c.text15);
        EXPECT_EQ(name, c.nameAfter);
    }
}

TEST_F(LanguageChainTest, ANameThatLeavesTheLanguageFolderFallsBackToEnglish)
{
    // The layout: <scratch>/secret.lng and <scratch>/LANGUAGE/{English,..x}.lng.
    writeBytes(dir / "secret.lng", "STR15 = secret\n");
    // The files outside the folder do exist, so "../secret" and "../sub/inner" would load if the
    // name were simply joined to the path. Falling back to English therefore comes from the name,
    // not from a missing file.
    writeBytes(dir / "sub" / "inner.lng", "STR15 = inner\n");
    writeBytes(dir / "LANGUAGE" / "English.lng", "STR15 = English file\n");
    writeBytes(dir / "LANGUAGE" / "..x.lng", "STR15 = dots inside a name\n");
    const String folder = PathOf(dir / "LANGUAGE");
    struct Case {
        const char16_t* name;
        const char16_t* text15;
        const char16_t* nameAfter;
    };
    const Case cases[] = {
        {u"../secret", u"English file", u"English"},    {u"..\\secret", u"English file", u"English"},
        {u"../sub/inner", u"English file", u"English"}, {u"", u"English file", u"English"},
        {u"..", u"English file", u"English"},           {u"English\n", u"English file", u"English"},
        {u"..x", u"dots inside a name", u"..x"},  // a plain name that merely starts with dots
    };
    for (const Case& c : cases) {
        // A copy, since Load_Language writes the name it settled on into its argument.
        String name = c.name;
        Load_Language(table, folder, name);
        EXPECT_EQ(table[15], c.text15) << StringToUtf8(c.name);
        EXPECT_EQ(name, c.nameAfter) << StringToUtf8(c.name);
    }
}

}  // namespace
}  // namespace gw::test
