// INI files: reading with defaults, writing that keeps the rest of the file, and failures.
#include "platform/runtime/ini_file.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

std::vector<String> ItemsOf(const TStrings& list)
{
    std::vector<String> items;
    for (Integer i = 0; i < list.Count(); ++i) items.push_back(list.Get(i));
    return items;
}

TEST(IniFile, ReadsValuesWithoutCaseAndFallsBackToDefaults)
{
    TMemIniFile ini(Path(test::fixture("ini_file_grid.ini")));
    EXPECT_EQ(ini.ReadString(u"grid", u"COL0", u"?"), u"64");
    EXPECT_EQ(ini.ReadInteger(u"Grid", u"Col1", 0), 120);
    EXPECT_EQ(ini.ReadInteger(u"Print", u"FitToPage", 0), 2) << "hexadecimal";
    EXPECT_EQ(ini.ReadInteger(u"Print", u"Orientation", 7), 7) << "not a number";
    EXPECT_EQ(ini.ReadInteger(u"Print", u"Missing", -1), -1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"Print", u"Scale", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(u"Print", u"Title", 2.5), 2.5);
    EXPECT_TRUE(ini.ReadBool(u"Print", u"FitToPage", false));
    EXPECT_FALSE(ini.ReadBool(u"Nowhere", u"x", false));
    EXPECT_EQ(ini.ReadString(u"Print", u"Title", u""), u"\"Report\"") << "kept as written in memory files";

    TStringList list;
    ini.ReadSections(&list);
    EXPECT_EQ(ItemsOf(list), (std::vector<String>{u"Grid", u"Print"}));
    ini.ReadSection(u"GRID", &list);
    EXPECT_EQ(ItemsOf(list), (std::vector<String>{u"Col0", u"Col1"}));
    ini.ReadSectionValues(u"Grid", &list);
    EXPECT_EQ(ItemsOf(list), (std::vector<String>{u"Col0=64", u"Col1=120"}));
    EXPECT_TRUE(ini.SectionExists(u"print"));
    EXPECT_FALSE(ini.SectionExists(u"Nowhere"));
    EXPECT_TRUE(ini.ValueExists(u"Grid", u"col1"));
    EXPECT_FALSE(ini.ValueExists(u"Grid", u"Col2"));
}

TEST(IniFile, MemIniFileWritesOnlyOnUpdateAndKeepsCommentsAndLayout)
{
    test::ScratchDir dir("ini_mem");
    const auto file = dir / "grid.ini";
    std::filesystem::copy_file(test::fixture("ini_file_grid.ini"), file);
    const std::string original = test::readBytes(file);
    TMemIniFile ini(Path(file));
    ini.WriteInteger(u"Grid", u"Col2", 80);
    ini.WriteString(u"grid", u"col0", u"70");
    ini.DeleteKey(u"Print", u"Orientation");
    ini.WriteBool(u"Look", u"Flat", true);
    EXPECT_EQ(test::readBytes(file), original) << "nothing written yet";
    ini.UpdateFile();
    EXPECT_EQ(test::readBytes(file),
              "; Column sizes of the grid\r\n[Grid]\r\nCol0=70\r\nCol1=120\r\nCol2=80\r\n; hand-made note\r\n\r\n"
              "[Print]\r\nTitle=\"Report\"\r\nFitToPage=0x2\r\nScale=1.5\r\n\r\n[Look]\r\nFlat=1\r\n");
    ini.EraseSection(u"PRINT");
    ini.UpdateFile();
    TMemIniFile again(Path(file));
    EXPECT_FALSE(again.SectionExists(u"Print"));
    EXPECT_EQ(again.ReadInteger(u"Grid", u"Col2", 0), 80);
}

// The line that starts a section is kept as written, like every line the program does not write:
// rewritten as "[name]" it lost the comment after the "]" and the hand-made spelling. A section
// erased takes its line with it; a new one is written plainly.
TEST(IniFile, ASectionsOwnLineKeepsItsCommentWhenTheFileIsWritten)
{
    TMemIniFile ini(u"");
    TStringList lines;
    lines.SetText(u"[ Ports ] ; serial ports\r\nCOM1=9600\r\n[Net]x\r\nip=1\r\n[Old] ; to go\r\na=1\r\n");
    ini.SetStrings(&lines);
    ini.WriteString(u"ports", u"COM2", u"19200");
    ini.WriteString(u"NET", u"mask", u"2");
    ini.EraseSection(u"old");
    ini.WriteString(u"New", u"k", u"v");
    EXPECT_EQ(ini.ReadString(u"Ports", u"com1", u"?"), u"9600");
    TStringList out;
    ini.GetStrings(&out);
    EXPECT_EQ(ItemsOf(out),
              (std::vector<String>{u"[ Ports ] ; serial ports", u"COM1=9600", u"COM2=19200", u"[Net]x", u"ip=1",
                                   u"mask=2", u"", u"[New]", u"k=v"}));
    TMemIniFile again(u"");
    again.SetStrings(&out);
    EXPECT_EQ(again.ReadString(u"Ports", u"COM2", u"?"), u"19200");
    EXPECT_EQ(again.ReadString(u"Net", u"mask", u"?"), u"2");
}

// Sections and keys are found by hash: what is found must stay what a search from the top finds
// (the first of two names equal without case), through deletions and erasures that move the
// lines and sections after them, and new keys put before a section's closing comment.
TEST(IniFile, FindsTheFirstOfEqualNamesThroughDeletionsAndErasures)
{
    TMemIniFile ini(u"");
    TStringList lines;
    lines.SetText(u"[A]\r\nk=1\r\nK=2\r\nx=3\r\n[\u00c9t\u00e9]\r\nk=4\r\n[a]\r\nk=5\r\n"
                  u"[B]\r\np=6\r\nq=7\r\n; end of B\r\n");
    ini.SetStrings(&lines);
    EXPECT_EQ(ini.ReadString(u"a", u"K", u"?"), u"1") << "the first section and the first key win";
    EXPECT_EQ(ini.ReadString(u"\u00e9T\u00c9", u"k", u"?"), u"4") << "accented letters fold their case";
    EXPECT_EQ(ini.ReadString(u"ete", u"k", u"?"), u"?") << "but keep their accents";

    ini.DeleteKey(u"A", u"k");  // both spellings go, and x moves up
    EXPECT_EQ(ini.ReadString(u"A", u"x", u"?"), u"3");
    ini.WriteString(u"A", u"X", u"30");
    ini.WriteString(u"B", u"r", u"8");  // before the comment
    ini.WriteString(u"b", u"R", u"80");
    ini.WriteString(u"B", u"P", u"60");
    ini.EraseSection(u"A");  // both [A] and [a] go; the sections after them move up
    EXPECT_EQ(ini.ReadString(u"a", u"k", u"?"), u"?");
    ini.WriteString(u"\u00c9T\u00c9", u"new", u"9");
    ini.WriteString(u"C", u"c", u"10");
    ini.WriteString(u"c", u"C", u"11");

    TStringList out;
    ini.GetStrings(&out);
    EXPECT_EQ(ItemsOf(out), (std::vector<String>{u"[\u00c9t\u00e9]", u"k=4", u"new=9", u"[B]", u"p=60", u"q=7", u"r=80",
                                                 u"; end of B", u"", u"[C]", u"c=11"}));
}

TEST(IniFile, IniFileWritesThroughAndSeesChangesOnDisk)
{
    test::ScratchDir dir("ini_through");
    const auto file = dir / "Settings.ini";
    TIniFile ini(Path(file));
    EXPECT_EQ(ini.ReadString(u"Main", u"Lang", u"EN"), u"EN") << "a missing file is empty";
    ini.WriteString(u"Main", u"Lang", u"IT");
    ini.WriteInteger(u"Main", u"Port", 502);
    EXPECT_EQ(test::readBytes(file), "[Main]\r\nLang=IT\r\nPort=502\r\n");
    // Someone else changes the file: the next read sees it.
    test::writeBytes(file, "[Main]\r\nLang='DE'\r\n");
    EXPECT_EQ(ini.ReadString(u"Main", u"Lang", u""), u"DE") << "quotes removed";
    EXPECT_EQ(ini.ReadInteger(u"Main", u"Port", 0), 0);
    // The section's values read as ReadString reads each of them.
    test::writeBytes(file, "[Main]\r\nLang='DE'\r\nName=\"a=b\"\r\nOdd=\"x'\r\nOne=\"\r\nEmpty=''\r\n");
    TStringList values;
    ini.ReadSectionValues(u"Main", &values);
    EXPECT_EQ(ItemsOf(values), (std::vector<String>{u"Lang=DE", u"Name=a=b", u"Odd=\"x'", u"One=\"", u"Empty="}));
    EXPECT_EQ(ini.ReadString(u"Main", u"Name", u""), u"a=b");
}

TEST(IniFile, WritingWhereNoFileCanBeRaisesTheRuntimesErrors)
{
    test::ScratchDir dir("ini_fail");
    const String name = Path(dir / "missing" / "Settings.ini");
    TIniFile ini(name);
    try {
        ini.WriteString(u"Main", u"Lang", u"IT");
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), u"Unable to write to " + name);
    }
    EXPECT_EQ(ini.ReadString(u"Main", u"Lang", u"none"), u"none") << "the failed change is not kept";

    TMemIniFile mem(name);
    mem.WriteString(u"Main", u"Lang", u"IT");
    EXPECT_THROW(mem.UpdateFile(), EFCreateError);
    EXPECT_EQ(mem.ReadString(u"Main", u"Lang", u""), u"IT");
}

// What is written reads back from the file as written (blanks around it aside). A line break, a section name holding
// "]", or a key that is empty, holds "=" or starts as a section or a comment does would make other
// lines of the file, or lose the entry: such a write is refused and changes nothing, in memory or
// on the disk. Values may hold the characters that mean something at the start of a line.
TEST(IniFile, WritesThatTheFileCannotHoldAreRefused)
{
    test::ScratchDir dir("ini_refused");
    const auto file = dir / "Settings.ini";
    TIniFile through(Path(file));
    through.WriteString(u"Main", u"Lang", u"IT");
    const std::string before = test::readBytes(file);
    struct TCase {
        const char16_t *Section, *Key, *Value;
    };
    for (const TCase c :
         {TCase{u"Main", u"Note", u"x\r\n[Main]\r\nLang=DE"}, TCase{u"Main", u"Note", u"line\nbreak"},
          TCase{u"Main", u"Note", u"cr\ronly"}, TCase{u"Ma]in", u"k", u"v"}, TCase{u"Ma\nin", u"k", u"v"},
          TCase{u"Main", u"", u"v"}, TCase{u"Main", u"  ", u"v"}, TCase{u"Main", u"a=b", u"v"},
          TCase{u"Main", u"[Other", u"v"}, TCase{u"Main", u" ;note", u"v"}, TCase{u"Main", u"k\r\nx", u"v"}}) {
        SCOPED_TRACE(StringToUtf8(String(c.Section) + u"/" + c.Key + u"=" + c.Value));
        EXPECT_THROW(through.WriteString(c.Section, c.Key, c.Value), EIniFileException);
        EXPECT_EQ(test::readBytes(file), before);
        TMemIniFile mem(Path(file));
        EXPECT_THROW(mem.WriteString(c.Section, c.Key, c.Value), EIniFileException);
        EXPECT_FALSE(mem.ValueExists(c.Section, c.Key));
        mem.UpdateFile();
        EXPECT_EQ(test::readBytes(file), before);
        EXPECT_EQ(through.ReadString(u"Main", u"Lang", u""), u"IT");
    }
    // Odd but whole: each reads back as written.
    TMemIniFile mem(Path(file));
    mem.WriteString(u"Main", u"Formula", u"=a;[b]=c");
    mem.WriteString(u"[Odd", u"Key with spaces", u";not a comment");
    mem.UpdateFile();
    TMemIniFile again(Path(file));
    EXPECT_EQ(again.ReadString(u"Main", u"Formula", u""), u"=a;[b]=c");
    EXPECT_EQ(again.ReadString(u"[Odd", u"Key with spaces", u""), u";not a comment");
    EXPECT_EQ(again.ReadString(u"Main", u"Lang", u""), u"IT");
}

// A section or key named with blanks at its ends reads back from the file without them; the name
// is matched without them too, so what was written is found after a reload, under either spelling,
// by both kinds of file, and removing it removes the one entry.
TEST(IniFile, NamesWithBlanksAtTheirEndsAreFoundAfterAReload)
{
    test::ScratchDir dir("ini_blanks");
    const auto file = dir / "Settings.ini";
    struct TCase {
        const char16_t *Section, *Key;
    };
    for (const TCase c : {TCase{u" Grid ", u" Col0 "}, TCase{u"\tGrid", u"Col0\t"}, TCase{u"Grid", u"  Col0"}}) {
        SCOPED_TRACE(StringToUtf8(String(u"[") + c.Section + u"]" + c.Key));
        std::filesystem::remove(file);
        {
            TMemIniFile mem(Path(file));
            mem.WriteString(c.Section, c.Key, u"64");
            mem.WriteString(u"Grid", u"Col0", u"70");  // the same entry
            mem.UpdateFile();
        }
        EXPECT_EQ(test::readBytes(file), "[Grid]\r\nCol0=70\r\n");
        TIniFile through(Path(file));
        through.WriteString(c.Section, c.Key, u"80");
        EXPECT_EQ(test::readBytes(file), "[Grid]\r\nCol0=80\r\n");
        for (const StringView section : {StringView(c.Section), StringView(u"grid")}) {
            TMemIniFile again(Path(file));
            EXPECT_EQ(again.ReadString(section, c.Key, u"?"), u"80");
            EXPECT_EQ(again.ReadString(section, u"col0", u"?"), u"80");
            EXPECT_EQ(through.ReadString(section, c.Key, u"?"), u"80");
            EXPECT_TRUE(through.ValueExists(section, c.Key));
            EXPECT_TRUE(again.SectionExists(section));
            TStringList keys;
            again.ReadSection(section, &keys);
            EXPECT_EQ(ItemsOf(keys), (std::vector<String>{u"Col0"}));
        }
        through.DeleteKey(c.Section, c.Key);
        EXPECT_EQ(test::readBytes(file), "[Grid]\r\n");
        through.EraseSection(c.Section);
        EXPECT_EQ(test::readBytes(file), "");
    }
}

TEST(IniFile, KeepsTheEncodingOfTheFile)
{
    test::ScratchDir dir("ini_encoding");
    const auto file = dir / "utf16.ini";
    test::writeBytes(file, std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xFC\0\r\0\n\0", 22));
    TMemIniFile ini(Path(file));
    EXPECT_EQ(ini.ReadString(u"A", u"k", u""), u"ü");
    ini.WriteString(u"A", u"k", u"ö");
    ini.UpdateFile();
    EXPECT_EQ(test::readBytes(file), std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xF6\0\r\0\n\0", 22));
}

TEST(IniFile, WithoutAByteOrderMarkTheFileIsWindows1252)
{
    test::ScratchDir dir("ini_ansi");
    const auto file = dir / "plain.ini";
    // Bytes that would also be valid UTF-8 ("\xC3\xA9" is an e with acute there).
    test::writeBytes(file, "[A]\r\nk=\xC3\xA9\r\n");
    TMemIniFile ini(Path(file));
    EXPECT_EQ(ini.ReadString(u"A", u"k", u""), u"\u00C3\u00A9");
    ini.WriteString(u"A", u"e", u"\u00E9");
    ini.UpdateFile();
    EXPECT_EQ(test::readBytes(file), "[A]\r\nk=\xC3\xA9\r\ne=\xE9\r\n");
}

}  // namespace
}  // namespace gw
