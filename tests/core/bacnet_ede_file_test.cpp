// Tests of the BACnet EDE file writer: a golden file written by hand from two fixture files,
// the object types and their instance counters, the device instance and name length from
// ParGen.xml, the fields refused, the runs that write nothing, and the file read by Python's csv.
#include "core/bacnet_ede_file.h"

#include "core/program_state.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"
#include "tests/support/wall_clock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& P) { return Utf8ToString(P.string()); }

// The object lines of a file (after the seven header lines), every line ended by CR LF.
std::vector<std::string> Object_Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = Text.find("\r\n"); at != std::string::npos; at = Text.find("\r\n", start)) {
        lines.push_back(Text.substr(start, at - start));
        start = at + 2;
    }
    EXPECT_EQ(start, Text.size()) << "the last line is not ended by CR LF";
    EXPECT_GE(lines.size(), 7u);
    return lines.size() < 7 ? lines : std::vector<std::string>(lines.begin() + 7, lines.end());
}

std::string Objects_File(const std::string& Read, const std::string& Write)
{
    return "<BACnet_to_Modbus><BACnet_in_Read>" + Read + "</BACnet_in_Read><BACnet_in_Write>" + Write +
        "</BACnet_in_Write></BACnet_to_Modbus>";
}

std::string Object(const std::string& Type, const std::string& Name, const std::string& Unit = "62")
{
    return "<row Data_Type=\"" + Type + "\" Eng_Unit=\"" + Unit +
        "\" Position=\"0\" Bit=\"\" Length=\"1\" Mnemonic=\"" + Name + "\"/>";
}

class BACnetEdeTest : public ::testing::Test {
protected:
    BACnetEdeTest()
    {
        m_saved = {ProgramState.Path_ParGen, ProgramState.Path_BACnet_Slave_SetAccess, ProgramState.Opened_Conf_Name};
        Use_Configuration("Plant");
    }
    ~BACnetEdeTest() override
    {
        ProgramState.Path_ParGen = m_saved[0];
        ProgramState.Path_BACnet_Slave_SetAccess = m_saved[1];
        ProgramState.Opened_Conf_Name = m_saved[2];
    }
    void Use_Configuration(const std::string& Name)
    {
        conf = dir / Name;
        std::filesystem::create_directories(conf);
        ProgramState.Opened_Conf_Name = S(Name.c_str());
        ProgramState.Path_ParGen = Path(conf / "ParGen.xml");
        ProgramState.Path_BACnet_Slave_SetAccess = Path(conf / "BACnet_Slave_SetAccess.xml");
    }
    void Write_ParGen(const std::string& Elements)
    {
        writeBytes(conf / "ParGen.xml", "<Par_Gen>" + Elements + "</Par_Gen>");
    }
    void Write_Objects(const std::string& Text) { writeBytes(conf / "BACnet_Slave_SetAccess.xml", Text); }
    // Runs the step onto Target, where an earlier file stands. A Message must be the one error box
    // shown, the earlier file left; without one no box shows and the file is written.
    void Expect_Run(const std::filesystem::path& Target, const std::string& Message)
    {
        writeBytes(Target, "an earlier file");
        const std::size_t shown = h.MessagesShown().size();
        if (!Message.empty()) h.AnswerMessage(u"Error!!", mrOk);
        EXPECT_EQ(Create_EDE_File(Path(Target)), Message.empty());
        if (Message.empty()) {
            EXPECT_EQ(h.MessagesShown().size(), shown);
            EXPECT_NE(readBytes(Target), "an earlier file");
            return;
        }
        ASSERT_EQ(h.MessagesShown().size(), shown + 1);
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), Message);
        EXPECT_EQ(readBytes(Target), "an earlier file");
    }
    // The run into memory over the configuration's files.
    std::string Text() const
    {
        return EDE_File_Text(ProgramState.Path_ParGen, ProgramState.Path_BACnet_Slave_SetAccess,
                             ProgramState.Opened_Conf_Name, u"09:05:03 01/02/2024");
    }

    THarness h;
    ScratchDir dir{"core-bacnet-ede"};
    std::filesystem::path conf;
    FixedWallClock clock{EncodeDate(2024, 2, 1) + EncodeTime(9, 5, 3, 0)};

private:
    std::vector<String> m_saved;
};

TEST_F(BACnetEdeTest, TwoFixtureFilesGiveTheHandWrittenGoldenFile)
{
    std::filesystem::copy_file(fixture("ede_par_gen.xml"), conf / "ParGen.xml");
    std::filesystem::copy_file(fixture("ede_objects.xml"), conf / "BACnet_Slave_SetAccess.xml");
    const auto target = dir / "Plant.csv";
    EXPECT_TRUE(Create_EDE_File(Path(target)));
    EXPECT_TRUE(h.MessagesShown().empty());
    EXPECT_EQ(readBytes(target), readBytes(fixture("ede_golden.csv")));
    // An outside reader: every line eight fields, the last empty; the accented name whole; the unit
    // stored as "0x5F" a decimal number.
    EXPECT_EQ(runCommand(
                  "python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', "
                  "newline=''), delimiter=';', quoting=csv.QUOTE_NONE)); "
                  "print(len(rows), set(len(r) for r in rows), set(r[-1] for r in rows), rows[9][0], rows[13][6])\" '" +
                  target.string() + "'"),
              "15 {8} {''} 4711_Vanne ouverte à 50%_1 95\n");
}

// Readers take the unit code for a decimal number: a unit the BACnet window passes in another form
// is written as that number; a text the window refuses stays as stored.
TEST_F(BACnetEdeTest, UnitCodesTheWindowPassesAreWrittenInDecimal)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"95", "95"},       {"0x5F", "95"},        {"$5f", "95"},   {"x5F", "95"},      {"  62", "62"},
        {"+62", "62"},      {"00062", "62"},       {"0", "0"},      {"65535", "65535"}, {"0xFFFF", "65535"},
        {"65536", "65536"}, {"0x10000", "0x10000"}, {"-1", "-1"},   {"62 ", "62 "},     {"abc", "abc"},
        {"", ""},
    };
    std::string rows;
    for (const auto& [stored, written] : cases) rows += Object("Analog Value", "n", stored);
    Write_Objects(Objects_File(rows, ""));
    const std::vector<std::string> lines = Object_Lines(Text());
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
        EXPECT_EQ(lines[k], "_n_" + std::to_string(k) + ";;n;2;" + std::to_string(k) + ";n;" + cases[k].second + ";")
            << cases[k].first;
}

TEST_F(BACnetEdeTest, ObjectTypeCodes)
{
    const std::vector<std::pair<const char*, Integer>> codes = {
        {"ANALOG INPUT", 0},
        {"ANALOG OUT", 1},
        {"ANALOG VALUE", 2},
        {"BINARY INPUT", 3},
        {"BINARY OUT", 4},
        {"BINARY VALUE", 5},
        {"MULTI STATE INPUT", 13},
        {"MULTI STATE OUTPUT", 14},
        {"MULTI STATE VALUE", 19},
        {"LIFE SAFETY POINT", 21},
        {"LIFE SAFETY ZONE", 22},
        {"ACCUMULATOR", 23},
        {"ACCESS DOOR", 30},
        {"CHARACTERSTRING VALUE", 40},
        {"DATETIME VALUE", 44},
        {"INTEGER VALUE", 45},
        {"LARGE ANALOG VALUE", 46},
        {"POSITIVE INTEGER VALUE", 48},
        {"ANALOG OUTPUT", 0},
        {"BINARY OUTPUT", 0},
        {"analog out", 0},
        {" ANALOG OUT", 0},
        {"", 0},
    };
    for (const auto& [name, code] : codes) EXPECT_EQ(Object_Type_Code(S(name)), code) << name;
    // Every counter is its own: each of the 18 types numbers from 0, twice in a row.
    TBACnet_EDE_Run run;
    run.Reset_Instance_Counters();
    std::vector<Integer> instances;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, code] : codes) {
            if (std::string(name) == "ANALOG OUTPUT") break;
            instances.push_back(run.Next_Object_Instance(code));
        }
    std::vector<Integer> expected(18, 0);
    expected.resize(36, 1);
    EXPECT_EQ(instances, expected);
    // A type without a counter answers 0 and changes nothing.
    EXPECT_EQ(run.Next_Object_Instance(7), 0);
    EXPECT_EQ(run.Next_Object_Instance(7), 0);
    EXPECT_EQ(run.Next_Object_Instance(0), 2);
}

TEST_F(BACnetEdeTest, DeviceInstanceNameLengthAndInstancesAcrossTables)
{
    const std::string name20 = "ABCDEFGHIJKLMNOPQRST";
    Write_Objects(Objects_File(Object("Analog Value", "av1") + Object("Multi State Value", name20) +
                                   Object("Analog Value", "av2") + Object("Multi State Input", "msi"),
                               Object("Analog Value", "av3") + Object("Multi State Value", "msv")));
    struct TCase {
        const char* Name;
        std::string ParGen;  // "-": no file
        std::vector<std::string> Lines;
    };
    auto lines = [](const std::string& Dev, const std::string& Cut) {
        return std::vector<std::string>{
            Dev + "_av1_0;" + Dev + ";av1;2;0;av1;62;",
            Dev + "_" + "ABCDEFGHIJKLMNOPQRST_0;" + Dev + ";" + Cut + ";19;0;" + Cut + ";62;",
            Dev + "_av2_1;" + Dev + ";av2;2;1;av2;62;",
            Dev + "_msi_0;" + Dev + ";msi;13;0;msi;62;",
            Dev + "_av3_2;" + Dev + ";av3;2;2;av3;62;",
            Dev + "_msv_1;" + Dev + ";msv;19;1;msv;62;",
        };
    };
    const std::string cut16 = "ABCDEFGHIJKLMNOP";
    const std::string ids = "<BACnet_DEV_IDE>4711</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>99</BACnet_Ser_DEV_IDE>";
    const std::vector<TCase> cases = {
        {"BACnet_Type 1: the serial instance", "<BACnet_Type>1</BACnet_Type>" + ids, lines("99", cut16)},
        {"BACnet_Type 2", "<BACnet_Type>2</BACnet_Type>" + ids, lines("4711", cut16)},
        {"no BACnet_Type", ids, lines("4711", cut16)},
        {"BACnet_Type no number", "<BACnet_Type>one</BACnet_Type>" + ids, lines("4711", cut16)},
        {"BACnet_Type 1, no serial instance", "<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>4711</BACnet_DEV_IDE>",
         lines("", cut16)},
        {"long names", ids + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", lines("4711", name20)},
        {"a blank before the 1", ids + "<BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit>", lines("4711", cut16)},
        {"no ParGen.xml", "-", lines("", cut16)},
    };
    for (const TCase& c : cases) {
        std::filesystem::remove(conf / "ParGen.xml");
        if (c.ParGen != "-") Write_ParGen(c.ParGen);
        EXPECT_EQ(Object_Lines(Text()), c.Lines) << c.Name;
    }
    // Without ParGen.xml each object line begins with "_" and its second field is empty.
    EXPECT_EQ(Object_Lines(Text()).front().substr(0, 8), "_av1_0;;");
    // A name of 40 characters with long names: cut to 32.
    Write_ParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    Write_Objects(Objects_File(Object("Accumulator", std::string(40, 'n')), ""));
    EXPECT_EQ(Object_Lines(Text()),
              std::vector<std::string>{"_" + std::string(40, 'n') + "_0;;" + std::string(32, 'n') + ";23;0;" +
                                       std::string(32, 'n') + ";62;"});
}

TEST_F(BACnetEdeTest, EveryRunStartsAfresh)
{
    Write_ParGen("<BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    Write_Objects(Objects_File(Object("Analog Value", "ABCDEFGHIJKLMNOPQRST"), Object("Analog Value", "b")));
    const auto first = dir / "first.csv";
    ASSERT_TRUE(Create_EDE_File(Path(first)));
    EXPECT_EQ(Object_Lines(readBytes(first)),
              (std::vector<std::string>{"7_ABCDEFGHIJKLMNOPQRST_0;7;ABCDEFGHIJKLMNOPQRST;2;0;ABCDEFGHIJKLMNOPQRST;62;",
                                        "7_b_1;7;b;2;1;b;62;"}));
    // Another configuration without ParGen.xml: short names, no instance, counters from 0.
    Use_Configuration("Other");
    Write_Objects(Objects_File(Object("Analog Value", "ABCDEFGHIJKLMNOPQRST"), ""));
    const auto second = dir / "second.csv";
    ASSERT_TRUE(Create_EDE_File(Path(second)));
    const std::string text = readBytes(second);
    EXPECT_EQ(Object_Lines(text),
              (std::vector<std::string>{"_ABCDEFGHIJKLMNOPQRST_0;;ABCDEFGHIJKLMNOP;2;0;ABCDEFGHIJKLMNOP;62;"}));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "PROJECT_NAME; QuordaGate--Other;;;;;;");
}

TEST_F(BACnetEdeTest, FieldsThatWouldSplitTheFileAreRefusedAndNothingIsWritten)
{
    struct TCase {
        const char* Name;
        std::string Conf;
        std::string ParGen;
        std::string Objects;
        std::string Message;
    };
    const std::string field = "Error!! A field of the EDE file cannot hold \";\" or a line break, nor begin with "
                              "\"\"\" (Mnemonic or Eng. Unit). Row ";
    const std::string whole = "Error!! The configuration name and the device instance cannot hold \";\" or a line "
                              "break, nor begin with \"\"\", in the EDE file: ";
    const std::string good = Object("Analog Value", "ok");
    const std::vector<TCase> cases = {
        {"; in a Mnemonic", "Plant", "", Objects_File(good, good + Object("Analog Value", "a;b")),
         field + "2 (BACnet in Write)"},
        {"a line break in a Mnemonic", "Plant", "", Objects_File(good + good + Object("Analog Value", "a&#10;b"), ""),
         field + "3 (BACnet in Read)"},
        {"a carriage return in a Mnemonic", "Plant", "", Objects_File(Object("Analog Value", "a&#13;b"), ""),
         field + "1 (BACnet in Read)"},
        {"; in an Eng. Unit", "Plant", "", Objects_File(Object("Analog Value", "ok", "6;2"), ""),
         field + "1 (BACnet in Read)"},
        {"; in the configuration name", "Pl;ant", "", Objects_File(good, ""), whole + "\"Pl;ant\""},
        {"; in the device instance", "Plant", "<BACnet_DEV_IDE>47;11</BACnet_DEV_IDE>", Objects_File(good, ""),
         whole + "\"47;11\""},
        // A field that begins with a double quote is a quoted one for CSV readers, which then run
        // it on over the ";" after it.
        {"a double quote first in a Mnemonic", "Plant", "", Objects_File(good, Object("Analog Value", "&quot;T&quot;")),
         field + "1 (BACnet in Write)"},
        {"a double quote first in an Eng. Unit", "Plant", "", Objects_File(Object("Analog Value", "ok", "&quot;62"), ""),
         field + "1 (BACnet in Read)"},
        {"a double quote first in the device instance", "Plant", "<BACnet_DEV_IDE>\"47</BACnet_DEV_IDE>",
         Objects_File(good, ""), whole + "\"\"47\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Use_Configuration(c.Conf);
        std::filesystem::remove(conf / "ParGen.xml");
        if (!c.ParGen.empty()) Write_ParGen(c.ParGen);
        Write_Objects(c.Objects);
        const auto target = dir / "refused.csv";
        writeBytes(target, "an earlier file");
        h.AnswerMessage(u"Error!!", mrOk);
        EXPECT_FALSE(Create_EDE_File(Path(target)));
        ASSERT_FALSE(h.MessagesShown().empty());
        EXPECT_EQ(StringToUtf8(h.MessagesShown().back()), c.Message);
        EXPECT_EQ(readBytes(target), "an earlier file");
        std::filesystem::remove(target);
        h.AnswerMessage(u"Error!!", mrOk);
        EXPECT_FALSE(Create_EDE_File(Path(target)));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // Double quotes inside a field are plain text to a reader that knows quoted fields, too.
    std::filesystem::remove(conf / "ParGen.xml");
    Write_Objects(Objects_File(Object("Analog Value", "a&quot;b&quot;") + Object("Analog Value", "x"), ""));
    const auto target = dir / "quotes.csv";
    ASSERT_TRUE(Create_EDE_File(Path(target)));
    EXPECT_EQ(runCommand("python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', "
                         "newline=''), delimiter=';')); print(len(rows), set(len(r) for r in rows), rows[7][2])\" '" +
                         target.string() + "'"),
              "9 {8} a\"b\"\n");
}

// The cut may make two Mnemonics one object name, which engineering tools cannot tell apart: the
// run names both rows and writes nothing. The same Mnemonic twice is left as the user wrote it.
TEST_F(BACnetEdeTest, NamesThatTheCutMakesAlikeStopTheRunNamingBothRows)
{
    const std::string n16 = "ABCDEFGHIJKLMNOP", n32 = n16 + "QRSTUVWXYZ012345";
    auto av = [](const std::string& Name) { return Object("Analog Value", Name); };
    auto clash = [](const std::string& First, const std::string& Second, const std::string& Name, int Cut) {
        return "Error!! Rows " + First + " and " + Second + " have Mnemonics that give one object name in the EDE file (\"" +
            Name + "\", cut to " + std::to_string(Cut) + " characters): make them differ within it.";
    };
    const std::string read = "BACnet in Read", write = "BACnet in Write";
    struct TCase {
        const char* Name;
        bool Long_Names;
        std::string Objects;
        std::string Message;  // empty: written
    };
    const std::vector<TCase> cases = {
        {"two read rows", false, Objects_File(av("ok") + av(n16 + "1") + av(n16 + "2"), ""),
         clash("2 (" + read + ")", "3 (" + read + ")", n16, 16)},
        {"read then write", false, Objects_File(av(n16 + "x"), av("ok") + av(n16 + "y")),
         clash("1 (" + read + ")", "2 (" + write + ")", n16, 16)},
        {"one name uncut", false, Objects_File(av(n16), av(n16 + "Q")), clash("1 (" + read + ")", "1 (" + write + ")", n16, 16)},
        {"differing in the last character kept", false, Objects_File(av(n16 + "1") + av("ABCDEFGHIJKLMNOX1"), ""), ""},
        {"the same Mnemonic twice", false, Objects_File(av(n16 + "1") + av(n16 + "1"), av(n16 + "1")), ""},
        {"long names keep 32", true, Objects_File(av(n16 + "1") + av(n16 + "2"), ""), ""},
        {"long names cut at 32", true, Objects_File(av(n32 + "a"), av(n32 + "b")),
         clash("1 (" + read + ")", "1 (" + write + ")", n32, 32)},
        {"alike in the code page", false, Objects_File(av("t\u00b0\u6e29") + av("t\u00b0\u6e7f"), ""),
         clash("1 (" + read + ")", "2 (" + read + ")", "t\u00b0\u6e7f", 16)},
        {"the cut between characters", false,
         Objects_File(av(std::string(15, 'a') + "\xf0\x9f\x98\x80") + av(std::string(15, 'a')), ""),
         clash("1 (" + read + ")", "2 (" + read + ")", std::string(15, 'a'), 16)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(conf / "ParGen.xml");
        if (c.Long_Names) Write_ParGen("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
        Write_Objects(c.Objects);
        Expect_Run(dir / "names.csv", c.Message);
    }
}

// A tool reading the file keys its objects by keyname, device instance, Mnemonic and object
// instance, and the instances count per type: one Mnemonic on two types whose counters stand at
// one number would give two objects one keyname. The run names both rows and writes nothing; the
// same Mnemonic on instances that differ is written, and a CSV reader finds every keyname once.
TEST_F(BACnetEdeTest, OneKeynameTwiceStopsTheRunNamingBothRows)
{
    auto row = [](const std::string& Type, const std::string& Name) { return Object(Type, Name); };
    auto clash = [](const std::string& First, const std::string& Second, const std::string& Name, int Instance) {
        return "Error!! Rows " + First + " and " + Second + " would have one keyname in the EDE file (the Mnemonic \"" +
            Name + "\" on two object types, each its object instance " + std::to_string(Instance) +
            "): give them different Mnemonics.";
    };
    const std::string read = " (BACnet in Read)", write = " (BACnet in Write)";
    const std::string a15 = std::string(15, 'a');
    struct TCase {
        const char* Name;
        std::string Objects;
        std::string Message;  // empty: written
    };
    const std::vector<TCase> cases = {
        {"read and write", Objects_File(row("Analog Input", "t"), row("Analog Out", "t")),
         clash("1" + read, "1" + write, "t", 0)},
        {"two types of the read table",
         Objects_File(row("Analog Value", "ok") + row("Analog Input", "t") + row("Binary Input", "t"), ""),
         clash("2" + read, "3" + read, "t", 0)},
        {"the counters run on into the write table",
         Objects_File(row("Analog Value", "u") + row("Analog Value", "t"),
                      row("Analog Out", "v") + row("Analog Out", "t")),
         clash("2" + read, "2" + write, "t", 1)},
        {"numbered apart", Objects_File(row("Analog Value", "t"), row("Analog Out", "v") + row("Analog Out", "t")), ""},
        {"one type twice", Objects_File(row("Analog Value", "t") + row("Analog Value", "t"), row("Analog Value", "t")),
         ""},
        // A text the file does not know is type 0 and counts with Analog Input; a type's letter
        // case and blanks do not part it from its counter.
        {"an unknown type counts as Analog Input", Objects_File(row("Analog Input", "t") + row("Thermostat", "t"), ""),
         ""},
        {"a type in other letters", Objects_File(row("Analog Value", "t"), row(" analog VALUE ", "t")), ""},
        {"an unknown type against another type", Objects_File(row("Thermostat", "t"), row("Analog Out", "t")),
         clash("1" + read, "1" + write, "t", 0)},
        // Alike only as the file's bytes: the pair and the "?" each give one "?", while the cut to
        // 16 leaves the pair out and keeps the "?", so the object names differ.
        {"alike as the file's bytes",
         Objects_File(row("Analog Input",
                          a15 +
                              "\xf0\x9f\x98\x80"
                              "b"),
                      row("Analog Out", a15 + "?b")),
         clash("1" + read, "1" + write, a15 + "?b", 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Write_Objects(c.Objects);
        const auto target = dir / "keynames.csv";
        Expect_Run(target, c.Message);
        if (!c.Message.empty()) continue;
        const std::string keys = runCommand(
            "python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
            "delimiter=';'))[7:]; keys = [r[0] for r in rows]; print(len(keys), len(set(keys)))\" '" +
            target.string() + "'");
        const std::size_t objects = Object_Lines(readBytes(target)).size();
        EXPECT_EQ(keys, std::to_string(objects) + " " + std::to_string(objects) + "\n");
    }
}

// Windows-1252 leaves five bytes undefined, and a strict reader (Python's codec) refuses a file
// that holds one: the characters of those code points are written as "?", as every character the
// code page lacks is, while the code page's own characters keep their bytes.
TEST_F(BACnetEdeTest, CharactersTheCodePageLeavesUndefinedAreWrittenAsAQuestionMark)
{
    auto av = [](const std::string& Name) { return Object("Analog Value", Name); };
    Write_Objects(Objects_File(av("a\u0081b") + av("c\u008Dd\u008Fe"), av("f\u0090g\u009Dh") + av("\u20ac\u00e9\u6e29")));
    const auto target = dir / "undefined.csv";
    ASSERT_TRUE(Create_EDE_File(Path(target)));
    const std::vector<std::string> lines = Object_Lines(readBytes(target));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "_a?b_0;;a?b;2;0;a?b;62;");
    EXPECT_EQ(lines[3], "_\x80\xe9?_3;;\x80\xe9?;2;3;\x80\xe9?;62;");
    EXPECT_EQ(runCommand("python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', "
                         "errors='strict', newline=''), delimiter=';', quoting=csv.QUOTE_NONE)); "
                         "print('|'.join(r[2] for r in rows[7:]))\" '" +
                         target.string() + "'"),
              "a?b|c?d?e|f?g?h|\u20ac\u00e9?\n");
    // The names compare as the file holds them: one of these and a "?" are one name.
    h.AnswerMessage(u"Error!!", mrOk);
    Write_Objects(Objects_File(av("x\u0081"), av("x?")));
    EXPECT_FALSE(Create_EDE_File(Path(dir / "alike.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir / "alike.csv"));
}

TEST_F(BACnetEdeTest, FilesThatCannotBeReadStopTheRunWithoutAFile)
{
    struct TCase {
        const char* Name;
        std::string ParGen;  // "": none
        std::string Objects;  // "-": no file
        const char* Message;  // "": the run writes the file
        std::size_t Lines;
    };
    const std::vector<TCase> cases = {
        {"no objects file", "", "-", "", 7},
        {"both tables empty", "", Objects_File("", ""), "", 7},
        {"both tables emptied by hand", "", Objects_File("\n  ", "\r\n"), "", 7},
        {"white space beside a row", "", Objects_File("\n" + Object("Analog Value", "a") + "\n", ""), "", 8},
        {"not well-formed", "", "<BACnet_to_Modbus><BACnet_in_Read>", "BACnet_Slave_SetAccess.xml", 0},
        {"no write table", "",
         "<BACnet_to_Modbus><BACnet_in_Read>" + Object("Analog Value", "a") + "</BACnet_in_Read></BACnet_to_Modbus>",
         "BACnet_in_Write is missing", 0},
        {"no Mnemonic", "", Objects_File("<row Data_Type=\"Analog Value\" Eng_Unit=\"1\"/>", ""),
         "has no attribute \"Mnemonic\"", 0},
        {"no Eng_Unit", "", Objects_File("", "<row Data_Type=\"Analog Value\" Mnemonic=\"m\"/>"),
         "has no attribute \"Eng_Unit\"", 0},
        {"no Data_Type", "", Objects_File("<row Eng_Unit=\"1\" Mnemonic=\"m\"/>", ""), "has no attribute \"Data_Type\"",
         0},
        {"only the other attributes missing", "",
         Objects_File("<row Data_Type=\"Analog Value\" Eng_Unit=\"1\" Mnemonic=\"m\"/>", ""), "", 8},
        {"ParGen.xml not well-formed", "<Par_Gen><BACnet_DEV_IDE>", Objects_File("", ""), "ParGen.xml", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(conf / "ParGen.xml");
        if (!c.ParGen.empty()) writeBytes(conf / "ParGen.xml", c.ParGen);
        std::filesystem::remove(conf / "BACnet_Slave_SetAccess.xml");
        if (c.Objects != "-") Write_Objects(c.Objects);
        const auto target = dir / "run.csv";
        std::filesystem::remove(target);
        const std::size_t shown = h.MessagesShown().size();
        if (*c.Message) h.AnswerMessage(S(c.Message), mrOk);
        EXPECT_EQ(Create_EDE_File(Path(target)), !*c.Message);
        EXPECT_EQ(h.MessagesShown().size() - shown, *c.Message ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(target), !*c.Message);
        if (!*c.Message) EXPECT_EQ(Object_Lines(readBytes(target)).size() + 7, c.Lines);
    }
}

// What the window lets a Mnemonic hold besides the field breakers stands in the file as typed, for
// a CSV reader too: blanks at either end (also where the cut ends a long name), the separators and
// marks of other dialects and files, a tab, characters of the code page.
TEST_F(BACnetEdeTest, MnemonicsReachACsvReaderAsTyped)
{
    struct TCase {
        const char* Name;
        std::string Stored;  // as the table file holds it
        std::string Read;  // the Mnemonic as the reader gives it, UTF-8
        std::string Cut;  // its object name, cut to 32
    };
    const std::string long_name = std::string(31, 'n') + " tail";
    const std::vector<TCase> cases = {
        {"blanks first", "  lead", "  lead", "  lead"},
        {"a blank last", "trail ", "trail ", "trail "},
        {"a blank where the cut ends", long_name, long_name, std::string(31, 'n') + " "},
        {"another dialect's separator", "a,b", "a,b", "a,b"},
        {"ini marks", "k=v [s]", "k=v [s]", "k=v [s]"},
        {"a tab", "x&#9;y", "x\ty", "x\ty"},
        {"a comment mark first", "#first", "#first", "#first"},
        {"single quotes", "'q'", "'q'", "'q'"},
        {"the code page's own characters", "\xC3\xBC\xE2\x82\xAC \xC3\xA9", "\xC3\xBC\xE2\x82\xAC \xC3\xA9",
         "\xC3\xBC\xE2\x82\xAC \xC3\xA9"},
    };
    Write_ParGen("<BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
    std::string rows;
    for (const TCase& c : cases) rows += Object("Analog Value", c.Stored);
    Write_Objects(Objects_File(rows, ""));
    const auto target = dir / "typed.csv";
    ASSERT_TRUE(Create_EDE_File(Path(target)));
    const auto script = dir / "read.py";
    writeBytes(script, "import csv, sys\n"
                       "rows = list(csv.reader(open(sys.argv[1], encoding='cp1252', errors='strict', newline=''),"
                       " delimiter=';'))\n"
                       "out = [str(len(rows))] + ['|'.join((r[0], r[2], r[5])) for r in rows[7:]]\n"
                       "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n");
    std::string expected = std::to_string(7 + cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
        expected += "\n7_" + cases[k].Read + "_" + std::to_string(k) + "|" + cases[k].Cut + "|" + cases[k].Cut;
    EXPECT_EQ(runCommand("python3 '" + script.string() + "' '" + target.string() + "'"), expected);
}

TEST_F(BACnetEdeTest, TimeStampAndFileName)
{
    EXPECT_EQ(StringToUtf8(Get_Time_Stamp()), "09:05:03 01/02/2024");
    clock.Set(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
    EXPECT_EQ(StringToUtf8(Get_Time_Stamp()), "23:59:59 31/12/1999");
    clock.Set(EncodeDate(2026, 10, 9) + EncodeTime(0, 0, 0, 0));
    EXPECT_EQ(StringToUtf8(Get_Time_Stamp()), "00:00:00 09/10/2026");
    EXPECT_EQ(Empty_Name_Part(), u"");
    const std::vector<std::pair<const char*, const char*>> names = {
        {"a.CSV", "a.CSV"}, {"a.csv", "a.csv"}, {"a", "a.csv"},           {"a.txt", "a.txt.csv"},
        {".csv", ".csv"},   {"csv", "csv.csv"}, {"/x/a.CsV", "/x/a.CsV"}, {"", ".csv"},
    };
    for (const auto& [chosen, written] : names) EXPECT_EQ(StringToUtf8(EDE_File_Name(S(chosen))), written) << chosen;
}

}  // namespace
}  // namespace gw::test
