// Tests of the GSDML writer's inputs and document: hand-written golden files, the rules that read
// the slaves and parameter files, and station names read back by an outside XML reader.
#include "core/gsdml_writer.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// The three slaves of the example: the second disabled, sizes 10/0, 4/4 and 0/8.
constexpr const char* Example_Slaves = "<EtherNetIP_Master_Access>"
                                       "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Num_Input=\"10\" Num_Output=\"0\"/>"
                                       "<row Enable=\"N\" IP_Address=\"10.0.0.2\" Num_Input=\"4\" Num_Output=\"4\"/>"
                                       "<row Enable=\"Y\" IP_Address=\"10.0.0.3\" Num_Input=\"0\" Num_Output=\"8\"/>"
                                       "</EtherNetIP_Master_Access><!--SW_VERSION = 1.009-->";

// Name goes into the file as it stands, so a caller must pass XML text: "A&amp;B" stores the name
// A&B.
std::string Par_Gen_With_Station(const std::string& Name)
{
    return "<Par_Gen><Ethernet_IP1>192</Ethernet_IP1><PROFINET_NAME_STA>" + Name +
        "</PROFINET_NAME_STA></Par_Gen><!--SW_VERSION = 1.001-->";
}

class GsdmlWriterTest : public ::testing::Test {
protected:
    // The document built from the given files (nullptr: the file is missing).
    std::string Build(const char* ParGen, const char* Slaves)
    {
        // A test may call Build many times in the same folder. Without the removals, a nullptr
        // would find the file of the call before.
        std::filesystem::remove(dir / "ParGen.xml");
        std::filesystem::remove(dir / "EtherNetIP_Master_Rules.xml");
        if (ParGen) writeBytes(dir / "ParGen.xml", ParGen);
        if (Slaves) writeBytes(dir / "EtherNetIP_Master_Rules.xml", Slaves);
        return GSDML_Text(Load_PROFINET_Data(Path(dir / "ParGen.xml"), Path(dir / "EtherNetIP_Master_Rules.xml")));
    }
    // Writes the text where xmllint can read it; runs xmllint with the arguments on it.
    std::string Lint(const std::string& Text, const std::string& Arguments, int* Status = nullptr)
    {
        // Each call overwrites out.xml, so only the latest text is on disk.
        writeBytes(dir / "out.xml", Text);
        // The arguments reach the command line unquoted; a caller quotes what needs it, as XPath
        // does.
        return runCommand("xmllint " + Arguments + " '" + (dir / "out.xml").string() + "'", Status);
    }
    // What xmllint's XPath gives, without the line end it prints after it.
    std::string XPath(const std::string& Text, const std::string& Expression)
    {
        // The expression stands in double quotes, so its own strings must use single ones.
        std::string result = Lint(Text, "--xpath \"" + Expression + "\"");
        // Takes off one line end and no other blanks, because station names are compared with the
        // blanks around them.
        if (!result.empty() && result.back() == '\n') result.pop_back();
        return result;
    }
    // local-name() matches in any namespace, where a bare name in XPath would match only elements
    // in none. The comparison is with the whole name, so ModuleItem does not count ModuleItemRef.
    // The count comes back as text, hence "10" and not 10.
    std::string Count(const std::string& Text, const std::string& Element)
    {
        return XPath(Text, "count(//*[local-name()='" + Element + "'])");
    }

    // The test framework makes a new fixture object for each test, so no file passes from one test
    // to the next.
    ScratchDir dir{"core-gsdml"};
};

// A station name that is blank, absent or not plain text must give the same document as no
// parameter file at all, and a slaves file without rows the same as no slaves file.
TEST_F(GsdmlWriterTest, DocumentsMatchTheHandWrittenGoldenFiles)
{
    // The cases keep only a pointer into this string, so it must outlive them.
    const std::string station = Par_Gen_With_Station("plant-io");
    struct Case {
        const char* name;
        const char* parGen;
        const char* slaves;
        const char* golden;
    } const cases[] = {
        {"the example: three slaves, the second disabled", station.c_str(), Example_Slaves, "gsdml_three_slaves.xml"},
        {"neither file", nullptr, nullptr, "gsdml_no_slaves.xml"},
        {"a blank station name", "<Par_Gen><PROFINET_NAME_STA> \t </PROFINET_NAME_STA></Par_Gen>", nullptr,
         "gsdml_no_slaves.xml"},
        {"no station element", "<Par_Gen><Ethernet_IP1>1</Ethernet_IP1></Par_Gen>", nullptr, "gsdml_no_slaves.xml"},
        {"a station element holding more than text", "<Par_Gen><PROFINET_NAME_STA><x/></PROFINET_NAME_STA></Par_Gen>",
         nullptr, "gsdml_no_slaves.xml"},
        {"a slaves file with no rows", nullptr, "<EtherNetIP_Master_Access/>", "gsdml_no_slaves.xml"},
        {"a slaves file whose rows were removed by hand", nullptr,
         "<EtherNetIP_Master_Access>\n  \n</EtherNetIP_Master_Access>", "gsdml_no_slaves.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Build(c.parGen, c.slaves);
        EXPECT_EQ(text, readBytes(fixture(c.golden)));
        // Starts at -1 so that a status never filled in fails the check for 0.
        int status = -1;
        EXPECT_EQ(Lint(text, "--noout", &status), "");
        EXPECT_EQ(status, 0);
        // The program's own reader must take the document too, not just xmllint.
        TXMLDocument back;
        back.LoadFromBytes(text);
        EXPECT_EQ(back.DocumentElement().NodeName(), u"ISO15745Profile");
    }
}

// Twelve rows are given and ten are kept. Enable plays no part: row 1 is disabled and row 4 has no
// attributes, yet both count. Sizes follow number rules: "0x10" is 16, "$20" is 32, " 7" is 7,
// while "abc", a missing attribute and 4294967296, which is too big for 32 bits, give 0. The -5 is
// loaded as it stands.
TEST_F(GsdmlWriterTest, EveryRowCountsUpToTenAndSizesReadAsNumbers)
{
    std::string slaves = "<EtherNetIP_Master_Access>";
    // Rows 1-5 carry odd sizes; rows 6-12 carry 1/1, of which rows 11 and 12 get no module.
    slaves += "<row Enable=\"N\" Num_Input=\"0x10\" Num_Output=\"$20\"/>";
    slaves += "<row Enable=\"Y\" Num_Input=\"abc\" Num_Output=\" 7\"/>";
    slaves += "<row Enable=\"Y\" Num_Input=\"-5\"/>";
    slaves += "<row/>";
    slaves += "<row Num_Input=\"2147483647\" Num_Output=\"4294967296\"/>";
    for (int r = 6; r <= 12; ++r) slaves += "<row Enable=\"Y\" Num_Input=\"1\" Num_Output=\"1\"/>";
    slaves += "</EtherNetIP_Master_Access>";
    writeBytes(dir / "s.xml", slaves);
    // none.xml is never written, so the station name checked below is the one used when the
    // parameter file is missing.
    const TProfinetData data = Load_PROFINET_Data(Path(dir / "none.xml"), Path(dir / "s.xml"));
    EXPECT_EQ(data.Station_Name, u"SERIAL");
    // The loop below reads ten slaves, so a wrong count ends the test here.
    ASSERT_EQ(data.Slave_Count, 10);
    const std::pair<Integer, Integer> expected[] = {{16, 32}, {0, 7}, {-5, 0}, {0, 0}, {2147483647, 0},
                                                    {1, 1},   {1, 1}, {1, 1},  {1, 1}, {1, 1}};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(data.Slaves[k].Num_Input, expected[k].first);
        EXPECT_EQ(data.Slaves[k].Num_Output, expected[k].second);
    }

    // Only a size above 0 gets an Input or Output element: the -5 of row 3 is in the data, but
    // leaves no trace in the document.
    const std::string text = GSDML_Text(data);
    EXPECT_EQ(Count(text, "ModuleItem"), "10");
    EXPECT_EQ(Count(text, "ModuleItemRef"), "10");
    // 14 fixed texts before the modules, 4 per module, 22 after them.
    EXPECT_EQ(Count(text, "Text"), "76");
    // Inputs of rows 1, 5 and 6-10; outputs of rows 1, 2 and 6-10.
    EXPECT_EQ(Count(text, "Input"), "7");
    EXPECT_EQ(Count(text, "Output"), "7");
    // The "$20" of row 1 is written in decimal, while the identification number below is the
    // module's number as eight hexadecimal digits.
    EXPECT_EQ(XPath(text, "string(//*[@ID='IDM_1']//*[local-name()='Output']/*/@Length)"), "32");
    EXPECT_EQ(XPath(text, "string(//*[local-name()='VirtualSubmoduleItem'][@ID='IDM_10']/@SubmoduleIdentNumber)"),
              "0x0000000A");
    // Rows 3 and 4 keep their IOData, empty.
    for (const std::string module : {"IDM_3", "IDM_4"})
        EXPECT_EQ(XPath(text, "count(//*[@ID='" + module + "']/*[local-name()='IOData']/*)"), "0") << module;
    // XPath cannot tell a self-closing tag from an empty pair, so the raw text is searched, with
    // its tabs and CR LF.
    EXPECT_NE(
        text.find("\t\t\t\t\t\t\t<IOData IOPS_Length=\"1\" IOCS_Length=\"1\"/>\r\n\t\t\t\t\t\t\t<RecordDataList>"),
        std::string::npos);
}

// Anything outside ASCII is written as a decimal reference: U+00E4 becomes &#228;. U+1F600 is two
// units in a UTF-16 string but must come out as the one reference &#128512;. A tab needs a
// reference as well, because an XML reader turns a bare tab in an attribute into a blank.
TEST_F(GsdmlWriterTest, StationNamesReadBackExactlyAndTheDeclarationStaysTrue)
{
    struct Case {
        const char* stored;  // as ParGen.xml holds it
        const char* readBack;  // as xmllint reads the written attribute, UTF-8
        const char* written;  // a part of the written attribute
    } const cases[] = {
        {"A&amp;B&lt;\"C", "A&B<\"C", "\"A&amp;B&lt;&quot;C\""},
        {"Gr\xC3\xA4tz", "Gr\xC3\xA4tz", "\"Gr&#228;tz\""},
        {" plc&gt;1 ", " plc>1 ", "\" plc&gt;1 \""},  // blanks around a name stay
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\"&#128512;\""},  // outside the basic plane
        {"a&#9;b", "a\tb", "\"a&#9;b\""},  // a tab stays a tab
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        // The temporary string lives until the end of this statement, long enough for Build to
        // write it to the file.
        const std::string text = Build(Par_Gen_With_Station(c.stored).c_str(), nullptr);
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as below 0x80.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            << "iso-8859-1 and UTF-8 agree only on ASCII";
        EXPECT_NE(text.find(std::string("ImplementationType=") + c.written), std::string::npos);
        EXPECT_NE(text.find(std::string("DNS_CompatibleName=") + c.written), std::string::npos);
        int status = -1;
        EXPECT_EQ(Lint(text, "--noout", &status), "");
        EXPECT_EQ(status, 0);
        // The name stands in two attributes, and both must read back as the same text.
        for (const std::string attribute : {"ImplementationType", "DNS_CompatibleName"})
            EXPECT_EQ(XPath(text, "string(//*[local-name()='DeviceAccessPointItem']/@" + attribute + ")"), c.readBack);
    }
}

TEST_F(GsdmlWriterTest, AStationNameXmlCannotCarryIsRefusedNamingTheCharacter)
{
    struct Case {
        String name;
        const char16_t* character;
    } const cases[] = {
        {u"a\u0001b", u"U+0001"},
        {u"x\uFFFE", u"U+FFFE"},
        {String(u"lone ") + Char(0xD800) + u" unit", u"U+D800"},
        {String(u"end ") + Char(0xDC00), u"U+DC00"},
    };
    for (const Case& c : cases) {
        TProfinetData data;
        data.Station_Name = c.name;
        try {
            GSDML_Text(data);
            ADD_FAILURE() << "accepted " << StringToUtf8(c.character);
        } catch (const EXmlError& E) {
            // The whole message is compared, so the code must have four hexadecimal digits, as in
            // U+0001.
            EXPECT_EQ(E.Message(),
                      u"The station name holds the character " + String(c.character) +
                          u", which an XML file cannot store");
        }
    }
}

}  // namespace
}  // namespace gw::test
