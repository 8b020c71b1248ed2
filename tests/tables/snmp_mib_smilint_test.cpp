// The MIB read back by an outside SMI checker: every module made from tables that pass the
// window's check is clean for smilint (libsmi), and smidump places the objects where the module
// says. The SMIv2 base modules come from the net-snmp npm package, installed in a scratch folder.
#include "core/snmp_mib.h"
#include "core/snmp_trap_file.h"
#include "core/text_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tables/snmp_trap_check.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Builds pairs of read and write tables, turns each pair into a MIB module through the table's XML
// file, and compares what smilint and smidump print with what the tables imply. The suite set-up
// makes one net-snmp install that the tests share through static members, and it must come first,
// because Smi takes the base modules' path from it. Module runs the window's check, writes the XML
// and hands its bytes to the MIB writer. Tests of refused names call those steps themselves, since
// Module expects the check to pass. A missing tool or a failed install skips the tests instead of
// failing them.
class SnmpMibSmilint : public ::testing::Test {
protected:
    // Installs net-snmp once for the suite; an empty reason means the base modules are there.
    static void SetUpTestSuite()
    {
        // A missing tool only records a reason and returns, so the install below is not tried and
        // s_npm stays null.
        if (runCommand("command -v smilint smidump").empty()) {
            s_skip = "smilint is not installed (tools/setup.sh --test installs smitools): the MIB is not checked";
            return;
        }
        if (runCommand("command -v npm").empty()) {
            s_skip = "npm is not installed: the SMIv2 base modules are missing, the MIB is not checked";
            return;
        }
        s_npm = std::make_unique<ScratchDir>("tables-snmp-npm");
        const std::string prefix = "'" + s_npm->path().string() + "'";
        // Starting at -1 lets the loop run at all; the second attempt is made only when the first
        // ended with a non-zero code, so a passing network failure does not skip the whole suite.
        int rc = -1;
        for (int attempt = 0; attempt < 2 && rc != 0; ++attempt)
            runCommand("npm install --prefix " + prefix +
                           " --no-save --ignore-scripts --no-audit --no-fund --loglevel=error net-snmp@3.29.2 2>&1",
                       &rc);
        if (rc != 0) s_skip = "npm could not install net-snmp 3.29.2 (no registry reachable?): the MIB is not checked";
    }
    // Drops the shared folder once the last test of the suite is done rather than at program exit.
    // When the set-up returned early the pointer is null and the reset does nothing.
    static void TearDownTestSuite() { s_npm.reset(); }

    void SetUp() override
    {
        // Skipping here keeps the test body from running, which matters because Smi dereferences
        // s_npm and that is null when a tool was missing.
        if (!s_skip.empty()) GTEST_SKIP() << s_skip;
    }

    // Runs an SMI tool on the file with the base modules on its path.
    static std::string Smi(const std::string& Tool, const std::filesystem::path& File)
    {
        // The path follows the layout npm gives a package below its prefix. The tools' error
        // output is merged into the result, so a complaint written there also breaks a comparison
        // with the empty string.
        const std::string mibs = (s_npm->path() / "node_modules" / "net-snmp" / "lib" / "mibs").string();
        return runCommand("SMIPATH='" + mibs + "' " + Tool + " '" + File.string() + "' 2>&1");
    }

    // The module made from the tables through their file, as the step makes it.
    std::filesystem::path Module(const TStringTable& Read, const TStringTable& Write, const std::string& Name)
    {
        // An empty text table is enough here, as the message is only shown when the check fails
        // unexpectedly.
        const TTextTable texts;
        TStringList descs;
        const TTableCheck check = Check_SNMP_Tables(Read, Write, texts, descs);
        // An EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        // After a failure the module is still written, so the tools' output adds to the picture.
        EXPECT_TRUE(check.Passed) << StringToUtf8(check.Message);
        const auto table_file = dir / (Name + ".xml");
        TXMLDocument doc;
        const std::vector<const TCellTable*> tables = {&Read, &Write};
        Write_Table_File(doc, Utf8ToString(table_file.string()), SNMP_Trap_Layout(), tables);
        // The XML and the module share the base name, so a second call with the same Name in one
        // test writes to the same two paths. Callers that keep several modules give each its own
        // name.
        const auto mib = dir / (Name + ".mib");
        writeBytes(mib, MIB_Text_From_File(readBytes(table_file)));
        return mib;
    }

    // GoogleTest makes a new fixture object for each test, so this folder is fresh every time,
    // while the two static members below live as long as the suite.
    ScratchDir dir{"tables-snmp-mib"};
    static inline std::string s_skip;
    static inline std::unique_ptr<ScratchDir> s_npm;
};

// Row 0 comes on top of the SNMP_Rows data rows, hence the + 1, and the loop starts at 1. A row
// left as it is here is enabled but has no Community Name, which the check takes for a gap and not
// for an object.
TStringTable Table(Integer Cols)
{
    TStringTable table(Cols, SNMP_Rows + 1);
    for (Integer r = 1; r <= SNMP_Rows; ++r) table.SetCellEx(1, r, u"Y");
    return table;
}

// Fills a row the check accepts. The Position is the row number, so even row 256 with 8 bytes ends
// at byte 263, well inside the default area of 1438 bytes.
void Read_Row(TStringTable& T, Integer R, const String& Enable, const String& Type, const String& Description)
{
    // The comparison is exact: "int" is not taken for "Int" and gets the small size of 8, which is
    // still a valid number of bits.
    const bool is_int = Type == u"Int";
    const std::vector<std::pair<Integer, String>> cells = {
        {srEnable, Enable},     {srCommunity_Name, u"public"}, {srType, Type},
        {srOn_Change, u"N"},    {srOn_Command, u"N"},         {srOn_Timer, u"N"},
        {srPosition, IntToStr(R)}, {srBit, u"0"},              {srNumBits, is_int ? u"32" : u"8"},
        {srDescription, Description}, {srIP_Address, u"192.168.1.10"}, {srConversion, u"None"}};
    for (const auto& [col, text] : cells) T.SetCellEx(col, R, text);
}

// The row is always enabled; a caller that wants another spelling in the Enable cell must
// overwrite it afterwards. Sizes are 16 bits for "Int" and 4 for the rest, so "int" makes a 4-bit
// object.
void Write_Row(TStringTable& T, Integer R, const String& Type, const String& Description)
{
    const bool is_int = Type == u"Int";
    const std::vector<std::pair<Integer, String>> cells = {
        {swEnable, u"Y"},    {swCommunity_Name, u"private"},   {swType, Type},
        {swPosition, IntToStr(R)}, {swBit, u"0"}, {swNumBits, is_int ? u"16" : u"4"},
        {swDescription, Description}, {swConversion, u"None"}};
    for (const auto& [col, text] : cells) T.SetCellEx(col, R, text);
}

// The error names smilint reports (-m puts each in braces).
std::set<std::string> Error_Names(const std::string& Output)
{
    // A set drops repeats, so a note given for many objects counts once and count() returns 0 or
    // 1.
    std::set<std::string> names;
    const std::regex name(R"(\{([a-z0-9-]+)\})");
    // The default-made iterator marks the end. The expression is a named local because the
    // iterators refer to it while they run; group 1 is the text without its braces.
    for (std::sregex_iterator it(Output.begin(), Output.end(), name), end; it != end; ++it) names.insert((*it)[1].str());
    return names;
}

struct TFixture {
    const char* Name;
    TStringTable Read, Write;
};

std::vector<TFixture> Fixtures()
{
    std::vector<TFixture> fixtures;
    {
        // Row 2 is disabled and row 3 has no Description, so the read objects are speed as number
        // 1 and bufferinval2 as number 2. Several tests take this fixture as fixtures[0], so it
        // must stay first in the list.
        TFixture f{"example", Table(SNMP_Read_Col_Count), Table(SNMP_Write_Col_Count)};
        Read_Row(f.Read, 1, u"Y", u"Int", u"speed");
        Read_Row(f.Read, 2, u"N", u"Int", u"Not checked");
        Read_Row(f.Read, 3, u"Y", u"String", u"");
        Write_Row(f.Write, 1, u"int", u"setpoint");
        fixtures.push_back(std::move(f));
    }
    fixtures.push_back({"no objects", Table(SNMP_Read_Col_Count), Table(SNMP_Write_Col_Count)});
    {
        // Every row an object, the types alternating; one unnamed object (the check lets one
        // Description be empty), in either table.
        for (const bool unnamed_read : {true, false}) {
            TFixture f{unnamed_read ? "full, a read object unnamed" : "full, a write object unnamed",
                       Table(SNMP_Read_Col_Count), Table(SNMP_Write_Col_Count)};
            // Odd rows are Int and even rows String, so the unnamed read object in row 3 is an Int
            // and the unnamed write object in row 200 a String. The prefixes "in" and "out" keep
            // the names of the two tables apart.
            for (Integer r = 1; r <= SNMP_Rows; ++r) {
                const String type = r % 2 ? u"Int" : u"String";
                Read_Row(f.Read, r, u"Y", type, unnamed_read && r == 3 ? String() : u"in" + IntToStr(r));
                Write_Row(f.Write, r, type, !unnamed_read && r == 200 ? String() : u"out" + IntToStr(r));
            }
            fixtures.push_back(std::move(f));
        }
    }
    {
        // These names have the module's own pattern but are free: three read objects give trapval1
        // to trapval3, so trapval4 is unused, and with no write objects there is no bufferoutval1.
        TFixture f{"read only, names like the module's", Table(SNMP_Read_Col_Count), Table(SNMP_Write_Col_Count)};
        Read_Row(f.Read, 1, u"Y", u"String", u"trapval4");
        Read_Row(f.Read, 2, u"Y", u"Int", u"bufferinblk9");
        Read_Row(f.Read, 3, u"Y", u"Int", u"bufferoutval1");
        fixtures.push_back(std::move(f));
    }
    return fixtures;
}

TEST_F(SnmpMibSmilint, EveryModuleIsCleanAtLevelThreeAndShowsOnlyStyleNotesAtSix)
{
    // Only these notes are accepted at level 6; a new kind of note fails the test until it is
    // added here.
    const std::set<std::string> style = {"group-membership",  "integer-misuse",    "empty-description",
                                         "module-name-suffix", "import-unused",     "obsolete-import",
                                         "notification-not-reversible"};
    Integer k = 0;
    for (const TFixture& f : Fixtures()) {
        SCOPED_TRACE(f.Name);
        // Counting up gives gateway1, gateway2 and so on, so each fixture has its own module file.
        const auto mib = Module(f.Read, f.Write, "gateway" + std::to_string(++k));
        EXPECT_EQ(Smi("smilint -l 3 -m", mib), "");
        const std::string notes = Smi("smilint -l 6 -m", mib);
        const std::set<std::string> names = Error_Names(notes);
        EXPECT_FALSE(notes.empty() && !names.empty());
        for (const std::string& name : names) EXPECT_TRUE(style.count(name)) << name << "\n" << notes;
        std::istringstream lines(notes);
        // Every line must carry a name in braces. A line without one, such as a message that a
        // module could not be read, would otherwise slip past the check of the names above.
        for (std::string line; std::getline(lines, line);) EXPECT_FALSE(Error_Names(line).empty()) << line;
    }
}

// smilint takes names that differ in letter case alone for one (identifier-case-match): the
// window's check and the writer refuse such names before a module holds them.
TEST_F(SnmpMibSmilint, NamesThatDifferInCaseAloneAreRefusedBeforeAModuleHoldsThem)
{
    const std::vector<TFixture> fixtures = Fixtures();
    const auto clean = Module(fixtures[0].Read, fixtures[0].Write, "case");
    std::string text = readBytes(clean);
    // The search goes on from the replaced place without stepping over it. It ends because the new
    // name does not contain "setpoint".
    for (std::size_t at = text.find("setpoint"); at != std::string::npos; at = text.find("setpoint", at))
        text.replace(at, 8, "speeD");
    const auto clashing = dir / "case-by-hand.mib";
    writeBytes(clashing, text);
    // The unchanged module is the control: with no such note there, the note in the changed copy
    // must come from speeD standing beside speed.
    EXPECT_EQ(Error_Names(Smi("smilint -l 6 -m", clean)).count("identifier-case-match"), 0u);
    EXPECT_EQ(Error_Names(Smi("smilint -l 6 -m", clashing)).count("identifier-case-match"), 1u);

    struct TCase {
        const char* Name;
        String Read_Name, Write_Name;
    };
    // The clashes are with the other table's object, with a name the module defines, and with the
    // name of a block.
    for (const TCase& c : {TCase{"one per table", u"speed", u"speeD"}, TCase{"one beside the module's", u"countIn", u"x"},
                           TCase{"one beside a block", u"x", u"bufferOutBlk1"}}) {
        SCOPED_TRACE(c.Name);
        // The steps of Module are repeated by hand because Module expects the check to pass, while
        // here both the writer and the check have to refuse.
        TStringTable read = Table(SNMP_Read_Col_Count), write = Table(SNMP_Write_Col_Count);
        Read_Row(read, 1, u"Y", u"Int", c.Read_Name);
        Write_Row(write, 1, u"Int", c.Write_Name);
        const auto table_file = dir / "case.xml";
        TXMLDocument doc;
        const std::vector<const TCellTable*> tables = {&read, &write};
        Write_Table_File(doc, Utf8ToString(table_file.string()), SNMP_Trap_Layout(), tables);
        EXPECT_THROW(MIB_Text_From_File(readBytes(table_file)), EMibError);
        const TTextTable texts;
        TStringList descs;
        // The window's check refuses what the writer refuses, its own names and the module's.
        EXPECT_FALSE(Check_SNMP_Tables(read, write, texts, descs).Passed);
    }
}

// A name the imported modules (or the SMI itself, its base types among them) define, in any letter
// case, is one smilint takes for a redefinition of theirs: the window's check refuses it, as the writer does.
TEST_F(SnmpMibSmilint, NamesTheImportedModulesDefineAreRefusedBeforeAModuleHoldsThem)
{
    const std::vector<TFixture> fixtures = Fixtures();
    const std::string clean = readBytes(Module(fixtures[0].Read, fixtures[0].Write, "imported"));
    for (const char* name : {"timeStamp", "displaystring", "ipAddress", "counter32", "networkAddress", "truthValue",
                             "private", "internet", "iso", "zeroDotZero", "octetString", "integer64", "unsigned64",
                             "float32", "float64", "float128", "enumeration", "pointer"}) {
        SCOPED_TRACE(name);
        // Each name starts from the clean text, so the changes do not pile up from one name to the
        // next.
        std::string text = clean;
        for (std::size_t at = text.find("setpoint"); at != std::string::npos; at = text.find("setpoint", at))
            text.replace(at, 8, name);
        const auto by_hand = dir / "imported-by-hand.mib";
        writeBytes(by_hand, text);
        const std::set<std::string> notes = Error_Names(Smi("smilint -l 6 -m", by_hand));
        // Each count is 0 or 1, so the sum asks for exactly one of the two notes. Which one
        // smilint gives may differ from name to name.
        EXPECT_EQ(notes.count("identifier-external-case-match") + notes.count("identifier-external-redefined"), 1u);

        TStringTable read = Table(SNMP_Read_Col_Count), write = Table(SNMP_Write_Col_Count);
        // The read table stays without objects, so the write name is the only one that can be
        // refused.
        Write_Row(write, 1, u"Int", Utf8ToString(name));
        const TTextTable texts;
        TStringList descs;
        EXPECT_FALSE(Check_SNMP_Tables(read, write, texts, descs).Passed);
        const auto table_file = dir / "imported.xml";
        TXMLDocument doc;
        const std::vector<const TCellTable*> tables = {&read, &write};
        Write_Table_File(doc, Utf8ToString(table_file.string()), SNMP_Trap_Layout(), tables);
        EXPECT_THROW(MIB_Text_From_File(readBytes(table_file)), EMibError);
    }
}

TEST_F(SnmpMibSmilint, SmidumpPlacesTheObjectsAndNotifications)
{
    const std::vector<TFixture> fixtures = Fixtures();
    const std::string identifiers = Smi("smidump -f identifiers", Module(fixtures[0].Read, fixtures[0].Write, "example"));
    struct TCase {
        const char* Name;
        const char* Kind;
        const char* Oid;
    };
    // An empty Kind means the name must not be there. With two enabled read rows and one write row
    // there is no trapval3 and no bufferoutval2, and the disabled row 2 takes no number, so row 3
    // ends in .4.9.2.
    for (const TCase& c : {TCase{"speed", "scalar", "1.3.6.1.4.1.61877.1.1.1.4.9.1"},
                           TCase{"bufferinval2", "scalar", "1.3.6.1.4.1.61877.1.1.1.4.9.2"},
                           TCase{"setpoint", "scalar", "1.3.6.1.4.1.61877.1.1.1.5.9.1"},
                           TCase{"bufferoutval2", "", ""},
                           TCase{"trapval1", "notification", "1.3.6.1.4.1.61877.1.1.2.1.1"},
                           TCase{"trapval2", "notification", "1.3.6.1.4.1.61877.1.1.2.1.2"},
                           TCase{"trapval3", "", ""}, TCase{"identity", "node", "1.3.6.1.4.1.61877.2"}}) {
        // The first word of a line is passed over, then come the name, the kind and the number.
        // Group 1 is the start of the line, so the kind is group 2 and the number group 3.
        const std::regex line("(^|\\n)\\S+\\s+" + std::string(c.Name) + "\\s+(\\S+)\\s+(\\S+)");
        std::smatch m;
        if (!*c.Kind) {
            EXPECT_FALSE(std::regex_search(identifiers, m, line)) << c.Name << "\n" << identifiers;
            continue;
        }
        // An ASSERT, because the groups read below exist only after a match.
        ASSERT_TRUE(std::regex_search(identifiers, m, line)) << c.Name << "\n" << identifiers;
        EXPECT_EQ(m[2].str(), c.Kind) << c.Name;
        EXPECT_EQ(m[3].str(), c.Oid) << c.Name;
    }
}

// Every object's name, number, syntax, access and description, and every notification, as
// smidump gives them in its Python form, one line each.
const char* const Smidump_Reader = R"(import sys
base = '1.3.6.1.4.1.61877.1.1.'
for name in sys.argv[1:]:
    env = {}
    exec(open(name, encoding='utf-8').read(), env)
    nodes, out = env['MIB'].get('nodes', {}), ['== ' + name.rsplit('/', 1)[1]]
    for kind, tree in (('R', '1.4.9.'), ('W', '1.5.9.')):
        found = sorted((int(n['oid'][len(base + tree):]), k, n) for k, n in nodes.items() if n['oid'].startswith(base + tree))
        out += ['%s %d %s %s %s "%s"' % (kind, i, k, n['syntax']['type']['name'], n['access'], n['description']) for i, k, n in found]
    traps = env['MIB'].get('notifications', {})
    found = sorted((int(n['oid'][len(base + '2.1.'):]), k, n) for k, n in traps.items())
    out += ['N %d %s "%s"' % (i, k, n['description']) for i, k, n in found]
    print('\n'.join(out))
)";

// Random tables the window's check passes (rows enabled or not by every spelling, gaps where no
// Community Name keeps a row, types in either case, one object sometimes unnamed): smidump finds
// exactly the enabled objects, numbered among the enabled rows of their table, under their names
// with their syntax, and a notification for each read object.
TEST_F(SnmpMibSmilint, SmidumpFindsEveryEnabledObjectOfRandomTables)
{
    std::vector<std::filesystem::path> dumps;
    std::string expected;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // The C++ standard fixes this engine's sequence, and the code uses % instead of a
        // distribution, whose results may differ between libraries, so a seed gives the same
        // tables everywhere.
        std::mt19937 random(seed);
        TStringTable read = Table(SNMP_Read_Col_Count), write = Table(SNMP_Write_Col_Count);
        // About half the seeds allow one row without a Description. The flag is cleared once it is
        // used, since the check refuses two objects that are both unnamed.
        bool unnamed = random() % 2 == 0;
        std::string read_lines, write_lines, trap_lines;
        for (TStringTable* table : {&read, &write}) {
            const bool is_read = table == &read;
            int number = 0;
            for (Integer row = 1; row <= SNMP_Rows; row += 1 + static_cast<Integer>(random() % 12)) {
                if (random() % 5 == 0) continue;  // a gap: no Community Name
                const std::array<const char*, 5> enables = {"Y", "y", "N", " Y", ""};
                const std::string enable = enables[random() % enables.size()];
                const std::array<const char*, 4> types = {"Int", "int", "String", "STRING"};
                const String type = S(types[random() % types.size()]);
                String description;
                if (!unnamed || random() % 4) {
                    // Names differ even with letter case ignored: the row number ends at a letter,
                    // and that letter is r for read and W for write. Row 12 gives v12r or v12W.
                    // With up to 11 more characters a name has at most 16, below the limit of 64.
                    description = u"v" + IntToStr(row) + (is_read ? u"r" : u"W");
                    for (int k = static_cast<int>(random() % 12); k > 0; --k)
                        description += Char(std::string("abcXYZ019")[random() % 9]);
                } else {
                    unnamed = false;
                }
                // The helpers see "Int" for "int" so that they choose the Int sizes; the two cells
                // set afterwards bring back the drawn spelling of Type and Enable.
                if (is_read)
                    Read_Row(*table, row, S(enable.c_str()), type == u"int" ? u"Int" : type, description);
                else
                    Write_Row(*table, row, type == u"int" ? u"Int" : type, description);
                table->SetCellEx(is_read ? Integer{srType} : Integer{swType}, row, type);
                table->SetCellEx(is_read ? Integer{srEnable} : Integer{swEnable}, row, S(enable.c_str()));
                // A disabled row has its cells written but gets no number and no expected line, so
                // it would show up as a difference if the module held it.
                if (enable != "Y" && enable != "y") continue;
                // Numbers rise with the rows, which is the order in which the reader script sorts
                // what it finds, so the lines can be compared as one text.
                const std::string n = std::to_string(++number);
                const std::string desc = StringToUtf8(description);
                const std::string name = desc.empty() ? (is_read ? "bufferinval" : "bufferoutval") + n : desc;
                const std::string syntax = UpperCase(type) == u"INT" ? "Integer32" : "OctetString";
                (is_read ? read_lines : write_lines) += std::string(is_read ? "R " : "W ") + n + " " + name + " " +
                    syntax + (is_read ? " readonly \"" : " readwrite \"") + desc + "\"\n";
                if (is_read) trap_lines += "N " + n + " trapval" + n + " \"" + desc + "\"\n";
            }
        }
        const std::string name = "random" + std::to_string(seed);
        const std::filesystem::path mib = Module(read, write, name);
        EXPECT_EQ(Smi("smilint -l 3 -m", mib), "") << name;
        dumps.push_back(dir / (name + ".py"));
        writeBytes(dumps.back(), Smi("smidump -f python", mib));
        // Read, write and notification lines follow in the order the script prints them, and the
        // seeds in the order the dumps are named on its command line.
        expected += "== " + name + ".py\n" + read_lines + write_lines + trap_lines;
    }
    writeBytes(dir / "reader.py", Smidump_Reader);
    std::string command = "python3 '" + (dir / "reader.py").string() + "'";
    for (const auto& dump : dumps) command += " '" + dump.string() + "'";
    // One run reads all the dumps, and its error output is part of the text compared, so a Python
    // exception also fails here.
    EXPECT_EQ(runCommand(command + " 2>&1"), expected);
}

}  // namespace
}  // namespace gw::test
