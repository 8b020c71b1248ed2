// Tests of the SNMP MIB writer: the module's text against hand-written golden files, which rows
// become objects, the names it refuses, and the files it cannot read.
#include "core/snmp_mib.h"

#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::test {
namespace {

std::string Table(const char* Element, const std::string& Rows)
{
    return "<" + std::string(Element) + ">" + Rows + "</" + Element + ">";
}

// A row the file keeps: it has a Community Name.
std::string Kept(const std::string& Attributes) { return "<row Community_Name=\"c\" " + Attributes + "/>"; }

std::string File(const std::string& Read_Rows, const std::string& Write_Rows)
{
    return "<SNMP_Trap>" + Table("SNMP_Trap_Read", Read_Rows) + Table("SNMP_Trap_Write", Write_Rows) + "</SNMP_Trap>";
}

// The objects of a list as "name:i" (integer) or "name:s", joined by blanks.
std::string Objects(const TStringList& Names, const std::vector<bool>& Int)
{
    std::string text;
    for (Integer k = 0; k < Names.Count(); ++k)
        text += (k ? " " : "") + StringToUtf8(Names.Strings(k)) + (Int.at(static_cast<std::size_t>(k)) ? ":i" : ":s");
    return Names.Count() == static_cast<Integer>(Int.size()) ? text : "lists of different lengths";
}

class SnmpObjects {
public:
    std::string Load(const std::string& Bytes)
    {
        Load_SNMP_Objects(Bytes, read, write);
        return Objects(read_names, read_int) + " | " + Objects(write_names, write_int);
    }
    std::string Text(const std::vector<String>& Read, const std::vector<String>& Write)
    {
        for (const String& name : Read) Add(read, name);
        for (const String& name : Write) Add(write, name);
        return MIB_Text(read, write);
    }

    TStringList read_names, write_names;
    std::vector<bool> read_int, write_int;
    TMIBObjects read{read_names, read_int}, write{write_names, write_int};

private:
    static void Add(const TMIBObjects& Objects, const String& Name)
    {
        Objects.Descriptions.Add(Name);
        Objects.Int.push_back(false);
    }
};

TEST(SnmpMibTest, TheModuleOfTheExampleAndOfNoFileAsWrittenByHand)
{
    const std::string example = readBytes(fixture("snmp_trap_example.xml"));
    ASSERT_FALSE(example.empty());
    EXPECT_EQ(MIB_Text_From_File(example), readBytes(fixture("snmp_mib_example.mib")));
    const std::string fixed = readBytes(fixture("snmp_mib_no_objects.mib"));
    ASSERT_FALSE(fixed.empty());
    EXPECT_EQ(MIB_Text_From_File(std::nullopt), fixed);
    // Tables without an enabled row give the fixed part alone too.
    EXPECT_EQ(MIB_Text_From_File(File("<row Enable=\"N\" Community_Name=\"c\" Description=\"x\"/>", "")), fixed);
}

TEST(SnmpMibTest, WhichRowsBecomeObjectsAndWhichAreIntegers)
{
    struct TCase {
        const char* Name;
        std::string File;
        std::string Expected;
    };
    const std::vector<TCase> cases = {
        {"Enable and Type upper-cased, untrimmed",
         File(Kept("Enable=\"y\" Type=\"int\" Description=\"a\"") +
                  Kept("Enable=\" Y\" Type=\"Int\" Description=\"b\"") + Kept("Enable=\"Y\" Type=\"INT \" Description=\"c\"") +
                  Kept("Enable=\"Y\" Type=\"Integer\" Description=\"d\""),
              ""),
         "a:i c:s d:s | "},
        {"a missing Enable is not enabled, a missing Type or Description is a string without name",
         File(Kept("Type=\"Int\" Description=\"a\"") + Kept("Enable=\"Y\""),
              Kept("Enable=\"N\"") + Kept("Enable=\"Y\" Type=\"Int\"")),
         ":s | :i"},
        {"only row elements count, behind a comment and a declaration",
         "<?xml version=\"1.0\"?><!--made by hand--><SNMP_Trap><SNMP_Trap_Read><!--x--><item Enable=\"Y\"/>" +
             Kept("Enable=\"Y\" Description=\"r\"") + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
             Kept("Enable=\"Y\" Description=\"w\"") + "</SNMP_Trap_Write></SNMP_Trap>",
         "r:s | w:s"},
        // The file keeps only rows with a Community Name and the window numbers only those: a
        // hand-edited row without one, above a later object, would shift every number after it.
        {"a row without a Community Name (or one of blanks) is no object",
         File("<row Enable=\"Y\" Description=\"a\"/><row Enable=\"Y\" Community_Name=\" \"/>" +
                  Kept("Enable=\"Y\" Description=\"b\""),
              "<row Enable=\"Y\" Community_Name=\"\" Type=\"Int\"/>" + Kept("Enable=\"Y\" Description=\"w\"")),
         "b:s | w:s"},
    };
    for (const TCase& c : cases) {
        SnmpObjects objects;
        EXPECT_EQ(objects.Load(c.File), c.Expected) << c.Name;
    }
    // A loading starts afresh.
    SnmpObjects objects;
    objects.Load(File(Kept("Enable=\"Y\" Description=\"a\""), ""));
    EXPECT_EQ(objects.Load(File("", Kept("Enable=\"Y\" Description=\"b\""))), " | b:s");
}

TEST(SnmpMibTest, AnUnreadableFileOrAMissingTableNamesTheFileAndGivesNoText)
{
    for (const std::string& bytes : {std::string("<SNMP_Trap><SNMP_Trap_Read>"),
                                     "<SNMP_Trap>" + Table("SNMP_Trap_Write", "") + "</SNMP_Trap>",
                                     "<SNMP_Trap>" + Table("SNMP_Trap_Read", "") + "</SNMP_Trap>", std::string()}) {
        try {
            MIB_Text_From_File(bytes);
            ADD_FAILURE() << bytes << " was read";
        } catch (const EXmlError& E) {
            EXPECT_EQ(StringToUtf8(E.Message()).rfind("SNMP_Trap.xml: ", 0), 0u) << StringToUtf8(E.Message());
        }
    }
}

TEST(SnmpMibTest, MoreObjectsThanTheWindowHoldsAreAllWritten)
{
    std::string rows;
    for (int i = 0; i < 600; ++i) rows += Kept("Enable=\"Y\" Type=\"Int\"");
    const std::string text = MIB_Text_From_File(File(rows, rows));
    for (const char* line : {"bufferinval600 OBJECT-TYPE SYNTAX INTEGER", "{ bufferinval 600 }", "{ bufferoutval 600 }",
                             "trapval600 NOTIFICATION-TYPE STATUS current DESCRIPTION \"\" ::= { trapsval 600 }\r\nEND"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("trapval601"), std::string::npos);
}

// A name the module defines or an earlier object took is refused, as is one that is no
// identifier; the message names it.
TEST(SnmpMibTest, NamesThatClashOrAreNoIdentifiersAreRefused)
{
    const std::string used = "Error!! The MIB file was not written, this object name is already used: ";
    const std::string bad_read = "!! [SNMP Read] Description is not correct";
    const std::string bad_write = "!! [SNMP Write] Descrtiption is not correct";
    struct TCase {
        std::vector<String> Read, Write;
        std::string Message;  // its start and, after "|", its end; empty: written
    };
    const std::vector<TCase> cases = {
        {{u"bufferinval2", u""}, {}, used + "bufferinval2"},
        {{u"", u"bufferinval1"}, {}, used + "bufferinval1"},
        {{}, {u"bufferoutval2", u""}, used + "bufferoutval2"},
        {{u"speed"}, {u"speed"}, used + "speed"},
        {{u"a", u"b", u"a"}, {}, used + "a"},
        {{u"countin"}, {}, used + "countin"},
        // Names that differ in letter case alone are one name to SMI tools.
        {{u"countIn"}, {}, used + "countIn"},
        {{u"speedA"}, {u"speeda"}, used + "speeda"},
        {{u"bufferInval2", u""}, {}, used + "bufferinval2"},
        {{}, {u"bufferOutBlk3"}, used + "bufferOutBlk3"},
        {{u"identity"}, {}, used + "identity"},
        {{}, {u"bufferoutblk8"}, used + "bufferoutblk8"},
        {{}, {u"bufferinblk1"}, used + "bufferinblk1"},
        {{u"trapsval"}, {}, used + "trapsval"},
        {{u"x", u"trapval2"}, {}, used + "trapval2"},
        {{u"x"}, {u"trapval1"}, used + "trapval1"},
        {{}, {u"enterprises"}, used + "enterprises"},
        // What the imported modules define: their types and nodes, in any letter case.
        {{u"timeStamp"}, {}, used + "timeStamp"},
        {{}, {u"displaystring"}, used + "displaystring"},
        {{u"ipAddress"}, {}, used + "ipAddress"},
        {{u"counter32"}, {}, used + "counter32"},
        {{u"networkAddress"}, {}, used + "networkAddress"},
        {{u"truthValue"}, {}, used + "truthValue"},
        {{}, {u"private"}, used + "private"},
        {{u"internet"}, {}, used + "internet"},
        {{u"iso"}, {}, used + "iso"},
        {{u"zeroDotZero"}, {}, used + "zeroDotZero"},
        // The SMI's own base types, which an SMI checker knows in every module.
        {{u"pointer"}, {}, used + "pointer"},
        {{}, {u"float32"}, used + "float32"},
        {{u"octetstring"}, {}, used + "octetstring"},
        {{u"Speed"}, {}, bad_read + "|(Speed)"},
        {{}, {u"a-b"}, bad_write + "|(a-b)"},
        {{u"a" + String(64, u'b')}, {}, bad_read + "|b)"},
        // Not defined by the module: written.
        {{u"trapval2"}, {}, ""},
        {{u"bufferinblk9", u"trapval"}, {u"bufferinval1", u"a" + String(63, u'b')}, ""},
        {{u"speed", u""}, {u"bufferinval3", u""}, ""},
    };
    for (const TCase& c : cases) {
        SnmpObjects objects;
        std::string message;
        try {
            objects.Text(c.Read, c.Write);
        } catch (const EMibError& E) {
            message = StringToUtf8(E.Message());
        }
        const std::size_t bar = c.Message.find('|');
        if (bar == std::string::npos) {
            EXPECT_EQ(message, c.Message);
        } else {
            EXPECT_EQ(message.rfind(c.Message.substr(0, bar), 0), 0u) << message;
            const std::string end = c.Message.substr(bar + 1);
            EXPECT_EQ(message.substr(message.size() - std::min(message.size(), end.size())), end) << message;
        }
    }
}

}  // namespace
}  // namespace gw::test
