// Tests of the gateway parameter file: element order, writer and the two readers' defaults.
#include "core/par_gen_file.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// Order, name, window default and image default (-1: the builder does not read it).
struct ElementCase {
    const char* name;
    const char* window;
    Integer image;
};

const ElementCase kTable[ParGen_Count] = {
    {"EtherNetIP_Master_IP1", "192", 192},
    {"EtherNetIP_Master_IP2", "168", 168},
    {"EtherNetIP_Master_IP3", "0", 0},
    {"EtherNetIP_Master_IP4", "5", 5},
    {"EtherNetIP_Master_SM1", "255", 255},
    {"EtherNetIP_Master_SM2", "255", 255},
    {"EtherNetIP_Master_SM3", "255", 255},
    {"EtherNetIP_Master_SM4", "0", 0},
    {"EtherNetIP_Master_GAT1", "192", 192},
    {"EtherNetIP_Master_GAT2", "168", 168},
    {"EtherNetIP_Master_GAT3", "0", 0},
    {"EtherNetIP_Master_GAT4", "1", 1},
    {"EtherNetIP_Master_EN_GAT", "0", 0},
    {"EtherNetIP_Master_Port", "44818", -1},
    {"Ethernet_IP1", "192", 192},
    {"Ethernet_IP2", "168", 168},
    {"Ethernet_IP3", "0", 0},
    {"Ethernet_IP4", "10", 6},
    {"Ethernet_SM1", "255", 255},
    {"Ethernet_SM2", "255", 255},
    {"Ethernet_SM3", "255", 255},
    {"Ethernet_SM4", "0", 0},
    {"Ethernet_GAT1", "192", 192},
    {"Ethernet_GAT2", "168", 168},
    {"Ethernet_GAT3", "0", 0},
    {"Ethernet_GAT4", "1", 1},
    {"Ethernet_EN_GAT", "0", 0},
    {"Ethernet_DNS1", "8", -1},
    {"Ethernet_DNS2", "8", -1},
    {"Ethernet_DNS3", "8", -1},
    {"Ethernet_DNS4", "8", -1},
    {"Ethernet_EN_DNS", "0", -1},
    {"Ethernet_TCP_Port", "10001", 10001},
    {"Ethernet_UDP_Port", "10001", 10001},
};

TEST(ParGenFile, ElementTableAndBothReadersDefaultsWithoutAFile)
{
    TXMLDocument doc;
    const TParGenTexts window = Read_ParGen_Window(doc, u"/nonexistent/ParGen.xml");
    const TParGenNumbers image = Read_ParGen_Image(doc, u"/nonexistent/ParGen.xml");
    for (int i = 0; i < ParGen_Count; ++i) {
        const TParGenElement& e = ParGen_Elements()[i];
        EXPECT_EQ(e.Name, S(kTable[i].name)) << i;
        EXPECT_EQ(window[i], S(kTable[i].window)) << kTable[i].name;
        EXPECT_EQ(e.ImageReads, kTable[i].image >= 0) << kTable[i].name;
        EXPECT_EQ(image[i], kTable[i].image >= 0 ? kTable[i].image : 0) << kTable[i].name;
    }
}

TEST(ParGenFile, WrittenFileHasRootCommentAndTheElementsInOrder)
{
    ScratchDir dir("core-pargen-order");
    TXMLDocument doc;
    Write_ParGen(doc, Path(dir / "ParGen.xml"), ParGen_Window_Defaults());
    const std::string bytes = readBytes(dir / "ParGen.xml");
    EXPECT_EQ(bytes.rfind("<Par_Gen>", 0), 0u) << "no declaration, root first";

    std::string expected = "[(1, 'Par_Gen'), (8, 'SW_VERSION = 1.001')]\n";
    for (const ElementCase& e : kTable) expected += std::string(e.name) + "=" + e.window + "\n";
    EXPECT_EQ(pythonDom(dir / "ParGen.xml",
                        "print([(n.nodeType, n.nodeName if n.nodeType == 1 else n.data) for n in d.childNodes]); "
                        "[print(e.tagName + '=' + ''.join(t.data for t in e.childNodes)) "
                        "for e in d.documentElement.childNodes if e.nodeType == 1]"),
              expected);
    EXPECT_EQ(bytes.find("PROFINET_"), std::string::npos);
    EXPECT_EQ(bytes.find("BACnet_"), std::string::npos);
    String value = u"kept";
    EXPECT_FALSE(Read_ParGen_Key(doc, Path(dir / "ParGen.xml"), ParGen_PROFINET_NAME_STA, value));
    EXPECT_FALSE(Read_ParGen_Key(doc, Path(dir / "ParGen.xml"), ParGen_BACnet_Type, value));
    EXPECT_EQ(value, u"kept");
}

TEST(ParGenFile, WindowRoundTripFixesTheMasterPortAndNormalisesFlags)
{
    ScratchDir dir("core-pargen-roundtrip");
    const String file = Path(dir / "ParGen.xml");
    TParGenTexts values;
    for (int i = 0; i < ParGen_Count; ++i) values[i] = u"v" + Utf8ToString(std::to_string(i));
    values[pgMaster_EN_GAT] = u"1";
    values[pgEthernet_EN_GAT] = u"yes";
    values[pgEthernet_EN_DNS] = u"1";
    values[pgEthernet_DNS1] = u" 8.8 \u00e9";
    TXMLDocument doc;
    Write_ParGen(doc, file, values);
    const TParGenTexts back = Read_ParGen_Window(doc, file);
    for (int i = 0; i < ParGen_Count; ++i) {
        String expected = values[i];
        if (i == pgMaster_Port)
            expected = u"44818";
        else if (i == pgEthernet_EN_GAT)
            expected = u"0";
        EXPECT_EQ(back[i], expected) << kTable[i].name;
    }
    EXPECT_NE(readBytes(dir / "ParGen.xml").find("<EtherNetIP_Master_Port>44818<"), std::string::npos);
}

TEST(ParGenFile, ReadersTakeTheirOwnDefaultsElementByElement)
{
    TXMLDocument doc;
    const String file = Path(fixture("par_gen_file_odd_values.xml"));
    const TParGenTexts w = Read_ParGen_Window(doc, file);
    // The image reader refuses a number its element cannot hold (refusedBy, the element's text):
    // cut to its low bits it would reach the gateway as another value. The rest of the fixture
    // is read without those elements, which then take the builder's defaults.
    struct Case {
        TParGenKey key;
        const char* window;
        Integer image;
        Integer refusedBy = 0;
    };
    const Case cases[] = {
        {pgMaster_IP1, "10", 10},
        {pgMaster_IP2, "0x14", 0x14},
        {pgMaster_IP3, "$1E", 0x1E},
        {pgMaster_IP4, "300", 5, 453},
        {pgMaster_SM1, "", 255},  // present but empty
        {pgMaster_SM2, "abc", 255},  // not a number
        {pgMaster_SM3, "255", 255},  // more than text: a failed read
        {pgMaster_SM4, "0", 0},  // missing
        {pgMaster_EN_GAT, "0", 0},  // "true" is not set
        {pgMaster_Port, "44818", 0},  // fixed; the builder never reads it
        {pgEthernet_IP1, "-1", 192, 735},
        {pgEthernet_IP4, "10", 6},  // missing: the readers differ on purpose
        {pgEthernet_EN_GAT, "0", 0},  // " 1" is not set
        {pgEthernet_EN_DNS, "1", 0},
        {pgEthernet_DNS1, "not checked", 0},
        {pgEthernet_DNS2, "8", 0},
        {pgEthernet_TCP_Port, "70000", 10001, 751},
        {pgEthernet_UDP_Port, "502", 502},
    };
    ScratchDir dir("core-pargen-odd-in-range");
    std::string inRange;
    std::istringstream lines(readBytes(fixture("par_gen_file_odd_values.xml")));
    for (std::string line; std::getline(lines, line);) {
        const bool refused = std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) {
            return c.refusedBy && line.find(std::string("<") + kTable[c.key].name + ">") != std::string::npos;
        });
        if (!refused) inRange += line + "\n";
    }
    writeBytes(dir / "ParGen.xml", inRange);
    const TParGenNumbers n = Read_ParGen_Image(doc, Path(dir / "ParGen.xml"));
    for (const Case& c : cases) {
        EXPECT_EQ(w[c.key], S(c.window)) << kTable[c.key].name;
        EXPECT_EQ(n[c.key], c.image) << kTable[c.key].name;
        if (!c.refusedBy) continue;
        const std::string element = kTable[c.key].name;
        writeBytes(dir / "ParGen.xml", "<Par_Gen><" + element + ">" + c.window + "</" + element + "></Par_Gen>");
        try {
            Read_ParGen_Image(doc, Path(dir / "ParGen.xml"));
            ADD_FAILURE() << element << " not refused";
        } catch (const EParGenRangeError& e) {
            EXPECT_EQ(e.Text_Number(), c.refusedBy) << element;
        }
    }
    // In file order, the first such number is the one named.
    try {
        Read_ParGen_Image(doc, file);
        ADD_FAILURE() << "the fixture is not refused";
    } catch (const EParGenRangeError& e) {
        EXPECT_EQ(e.Text_Number(), 453);
        EXPECT_EQ(e.Message(), u"Error RarudUra/ZU Vidira!! IP Address 4 must be between 0 and 255");
    }
    String name;
    EXPECT_TRUE(Read_ParGen_Key(doc, file, ParGen_PROFINET_NAME_STA, name));
    EXPECT_EQ(name, u"station-7");
}

// A gateway's octets are used only while its flag is set; unused, they are not refused (the
// parameter window does not check them either) and take the builder's default.
TEST(ParGenFile, TheImageReaderChecksAGatewaysOctetsOnlyWhileItIsOn)
{
    ScratchDir dir("core-pargen-gated");
    TXMLDocument doc;
    for (const char* flag : {"0", "1"}) {
        SCOPED_TRACE(flag);
        writeBytes(dir / "ParGen.xml",
                   std::string("<Par_Gen><Ethernet_GAT4>1000</Ethernet_GAT4><Ethernet_EN_GAT>") + flag +
                       "</Ethernet_EN_GAT></Par_Gen>");
        if (std::string(flag) == "1") {
            EXPECT_THROW(Read_ParGen_Image(doc, Path(dir / "ParGen.xml")), EParGenRangeError);
        } else {
            EXPECT_EQ(Read_ParGen_Image(doc, Path(dir / "ParGen.xml"))[pgEthernet_GAT4], 1);
        }
    }
}

// Each of the eight gateway octets, the first and the last of each side included, is gated by its
// own side's flag alone; the octets just outside the gateway rows (the masks' last octets) are
// checked whatever the flags say. A gate one octet too narrow or too wide, or one that listens to
// the other side's flag, would refuse the image of a configuration the window saved, or pass one
// it refuses.
TEST(ParGenFile, EveryGatewayOctetIsGatedByItsOwnSideFlagAlone)
{
    struct Case {
        TParGenKey key;
        TParGenKey ownFlag;  // ParGen_Count: the octet is not a gateway's
        TParGenKey otherFlag;
    } const cases[] = {
        {pgMaster_GAT1, pgMaster_EN_GAT, pgEthernet_EN_GAT},   {pgMaster_GAT2, pgMaster_EN_GAT, pgEthernet_EN_GAT},
        {pgMaster_GAT3, pgMaster_EN_GAT, pgEthernet_EN_GAT},   {pgMaster_GAT4, pgMaster_EN_GAT, pgEthernet_EN_GAT},
        {pgEthernet_GAT1, pgEthernet_EN_GAT, pgMaster_EN_GAT}, {pgEthernet_GAT2, pgEthernet_EN_GAT, pgMaster_EN_GAT},
        {pgEthernet_GAT3, pgEthernet_EN_GAT, pgMaster_EN_GAT}, {pgEthernet_GAT4, pgEthernet_EN_GAT, pgMaster_EN_GAT},
        {pgMaster_SM4, ParGen_Count, pgMaster_EN_GAT},         {pgEthernet_SM4, ParGen_Count, pgEthernet_EN_GAT},
    };
    const auto& elements = ParGen_Elements();
    const auto element = [&elements](TParGenKey Key, const std::string& Text) {
        const std::string name = StringToUtf8(String(elements[Key].Name));
        return "<" + name + ">" + Text + "</" + name + ">";
    };
    ScratchDir dir("core-pargen-gates");
    TXMLDocument doc;
    for (const Case& c : cases) {
        const std::string name = StringToUtf8(String(elements[c.key].Name));
        // Which flags are set: none, the other side's alone, the own side's alone.
        for (int flags = 0; flags < 3; ++flags) {
            SCOPED_TRACE(name + " with flags " + std::to_string(flags));
            std::string body = element(c.key, "1000");
            if (flags == 1) body += element(c.otherFlag, "1");
            if (flags == 2 && c.ownFlag != ParGen_Count) body += element(c.ownFlag, "1");
            writeBytes(dir / "ParGen.xml", "<Par_Gen>" + body + "</Par_Gen>");
            const bool used = c.ownFlag == ParGen_Count || flags == 2;
            if (used) {
                try {
                    Read_ParGen_Image(doc, Path(dir / "ParGen.xml"));
                    ADD_FAILURE() << "an octet of 1000 in use was taken";
                } catch (const EParGenRangeError& E) {
                    EXPECT_EQ(E.Text_Number(), elements[c.key].Range_Text);
                }
            } else {
                TParGenNumbers numbers{};
                EXPECT_NO_THROW(numbers = Read_ParGen_Image(doc, Path(dir / "ParGen.xml")));
                EXPECT_EQ(numbers[c.key], elements[c.key].ImageDefault);
            }
        }
    }
}

// The image builder takes what the parameter window takes and refuses what it refuses, also
// where the value is in its field's range: a data port on the application port 10000 (its
// neighbours pass) and a mask whose ones do not all lead (any run of leading ones passes, the
// empty and the full one too).
TEST(ParGenFile, TheImageReaderRefusesTheApplicationPortAndMasksWithGaps)
{
    struct Case {
        const char* name;
        const char* elements;
        bool refused;
    } const cases[] = {
        {"TCP port 9999", "<Ethernet_TCP_Port>9999</Ethernet_TCP_Port>", false},
        {"TCP port 10001", "<Ethernet_TCP_Port>10001</Ethernet_TCP_Port>", false},
        {"TCP port 10000", "<Ethernet_TCP_Port>10000</Ethernet_TCP_Port>", true},
        {"UDP port $2710", "<Ethernet_UDP_Port>$2710</Ethernet_UDP_Port>", true},
        {"master mask 255.255.254.0",
         "<EtherNetIP_Master_SM3>254</EtherNetIP_Master_SM3><EtherNetIP_Master_SM4>0</EtherNetIP_Master_SM4>", false},
        {"master mask 0.0.0.0",
         "<EtherNetIP_Master_SM1>0</EtherNetIP_Master_SM1><EtherNetIP_Master_SM2>0</EtherNetIP_Master_SM2>"
         "<EtherNetIP_Master_SM3>0</EtherNetIP_Master_SM3>",
         false},
        {"Ethernet mask 255.255.255.255", "<Ethernet_SM4>255</Ethernet_SM4>", false},
        {"Ethernet mask 255.255.255.252", "<Ethernet_SM4>252</Ethernet_SM4>", false},
        {"Ethernet mask 255.255.255.253", "<Ethernet_SM4>253</Ethernet_SM4>", true},
        {"master mask 254.255.255.0", "<EtherNetIP_Master_SM1>254</EtherNetIP_Master_SM1>", true},
        {"Ethernet mask 255.127.255.0", "<Ethernet_SM2>127</Ethernet_SM2>", true},
    };
    ScratchDir dir("core-pargen-window-rules");
    TXMLDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir / "ParGen.xml", std::string("<Par_Gen>") + c.elements + "</Par_Gen>");
        if (c.refused)
            EXPECT_THROW(Read_ParGen_Image(doc, Path(dir / "ParGen.xml")), EParGenRangeError);
        else
            EXPECT_NO_THROW(Read_ParGen_Image(doc, Path(dir / "ParGen.xml")));
    }
}

TEST(ParGenFile, TheRootIsTheDocumentElementWhateverComesBeforeIt)
{
    ScratchDir dir("core-pargen-comment-first");
    for (const char* prolog : {"<!--x-->", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<?tool a?><!--x-->"}) {
        writeBytes(dir / "ParGen.xml", std::string(prolog) + "<Par_Gen><Ethernet_IP4>99</Ethernet_IP4></Par_Gen>");
        TXMLDocument doc;
        EXPECT_EQ(Read_ParGen_Window(doc, Path(dir / "ParGen.xml"))[pgEthernet_IP4], u"99") << prolog;
        EXPECT_EQ(Read_ParGen_Image(doc, Path(dir / "ParGen.xml"))[pgEthernet_IP4], 99) << prolog;
        String value;
        EXPECT_TRUE(Read_ParGen_Key(doc, Path(dir / "ParGen.xml"), u"Ethernet_IP4", value)) << prolog;
    }
}

TEST(ParGenFile, AFileThatIsNotWellFormedStopsTheReader)
{
    ScratchDir dir("core-pargen-broken");
    writeBytes(dir / "ParGen.xml", "<Par_Gen><Ethernet_IP1>1</Ethernet_IP2></Par_Gen>");
    TXMLDocument doc;
    EXPECT_THROW(Read_ParGen_Window(doc, Path(dir / "ParGen.xml")), EXmlError);
    EXPECT_THROW(Read_ParGen_Image(doc, Path(dir / "ParGen.xml")), EXmlError);
}

// A folder or a link to nothing where the file should be is no file never saved: the window says
// it could not read it (and keeps it on OK) rather than showing the defaults as the file's values.
TEST(ParGenFile, OnlyAFileThatIsNotThereGivesTheDefaults)
{
    ScratchDir dir("core-pargen-in-place");
    const String file = Path(dir / "ParGen.xml");
    TXMLDocument doc;
    EXPECT_EQ(Read_ParGen_Window(doc, file), ParGen_Window_Defaults()) << "missing";
    String value;
    EXPECT_FALSE(Read_ParGen_Key(doc, file, u"Ethernet_IP4", value));
    for (const char* kind : {"folder", "link to nothing"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(dir / "ParGen.xml");
        if (std::string(kind) == "folder")
            std::filesystem::create_directory(dir / "ParGen.xml");
        else
            std::filesystem::create_symlink("gone.xml", dir / "ParGen.xml");
        EXPECT_THROW(Read_ParGen_Window(doc, file), EFOpenError);
        EXPECT_THROW(Read_ParGen_Image(doc, file), EFOpenError);
        EXPECT_THROW(Read_ParGen_Key(doc, file, u"Ethernet_IP4", value), EFOpenError);
    }
    // A configuration folder the program may not look into hides its file, which is still there.
    std::filesystem::create_directory(dir / "locked");
    writeBytes(dir / "locked" / "ParGen.xml", "<Par_Gen/>");
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0700), 0);
    AsUnprivileged([&] { EXPECT_THROW(Read_ParGen_Window(doc, Path(dir / "locked" / "ParGen.xml")), EFOpenError); });
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0755), 0);
}

}  // namespace
}  // namespace gw::test
