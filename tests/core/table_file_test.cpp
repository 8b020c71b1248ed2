// Tests of the table-file convention and of the slaves file that follows it.
#include "core/bacnet_ede_file.h"
#include "core/canopen_eds_writer.h"
#include "core/canopen_files.h"
#include "core/slaves_file.h"
#include "core/snmp_mib.h"
#include "core/table_file.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// A slaves grid (header row + 10 data rows, 15 columns) with the given data rows filled.
TStringTable SlavesGrid(const std::vector<std::vector<const char*>>& rows)
{
    TStringTable grid(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Reset_Table(grid, Slaves_File_Layout().Tables.front());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCellEx(static_cast<Integer>(c) + 1, static_cast<Integer>(r) + 1, S(rows[r][c]));
    return grid;
}

std::vector<const char*> FullRow(const char* enable, const char* ip, const char* mnemonic)
{
    return {enable, ip, "1", "10", "2", "20", "1000", "1", "100", "1", "101", "Default", "4", mnemonic};
}

TEST(TableFile, SlavesRoundTripKeepsEveryCellAndResetsTheRest)
{
    ScratchDir dir("core-table-roundtrip");
    const String file = Path(dir / "EtherNetIP_Master_Rules.xml");
    const TStringTable written =
        SlavesGrid({FullRow("Y", "192.168.1.10", "first"), FullRow("N", "192.168.1.11", "zweite \xC3\xA4\xE2\x82\xAC"),
                    FullRow("Y", "192.168.1.12", "<&\"'>")});
    TXMLDocument doc;
    Write_Slaves_File(doc, file, written);

    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    read.SetCellEx(5, 7, u"stale");
    Read_Slaves_File(doc, file, read);
    for (Integer row = 1; row <= 3; ++row)
        for (Integer col = 1; col < Slaves_Col_Count; ++col)
            EXPECT_EQ(read.GetCellEx(col, row), written.GetCellEx(col, row)) << row << "," << col;
    // Rows beyond the file: their number, "Y" to enable, the rest empty.
    for (Integer row = 4; row <= Slaves_Data_Rows; ++row) {
        EXPECT_EQ(read.GetCellEx(0, row), IntToStr(row));
        EXPECT_EQ(read.GetCellEx(scEnable, row), u"Y");
        for (Integer col = scIP_Address; col < Slaves_Col_Count; ++col)
            EXPECT_EQ(read.GetCellEx(col, row), u"") << row << "," << col;
    }
}

TEST(TableFile, RowsAfterAGapInTheKeyColumnAreKept)
{
    ScratchDir dir("core-table-gap");
    const String file = Path(dir / "EtherNetIP_Master_Rules.xml");
    // Row 3 has no address (as the Insert Row button leaves it), even though it is disabled and
    // holds other cells; rows 4-10 are filled. Row 6's key is blanks only.
    std::vector<std::vector<const char*>> rows;
    const char* ips[] = {"10.0.0.1", "10.0.0.2", "",         "10.0.0.4", "10.0.0.5",
                         "   ",      "10.0.0.7", "10.0.0.8", "10.0.0.9", "10.0.0.10"};
    for (const char* ip : ips) rows.push_back(FullRow("Y", ip, ip));
    rows[2][0] = "N";
    TXMLDocument doc;
    Write_Slaves_File(doc, file, SlavesGrid(rows));

    EXPECT_EQ(pythonDom(dir / "EtherNetIP_Master_Rules.xml",
                        "print(' '.join(r.getAttribute('IP_Address') for r in d.getElementsByTagName('row')))"),
              "10.0.0.1 10.0.0.2 10.0.0.4 10.0.0.5 10.0.0.7 10.0.0.8 10.0.0.9 10.0.0.10\n");

    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Read_Slaves_File(doc, file, read);
    const char* expected[] = {"10.0.0.1", "10.0.0.2", "10.0.0.4",  "10.0.0.5", "10.0.0.7",
                              "10.0.0.8", "10.0.0.9", "10.0.0.10", "",         ""};
    for (Integer row = 1; row <= Slaves_Data_Rows; ++row)
        EXPECT_EQ(read.GetCellEx(scIP_Address, row), S(expected[row - 1])) << row;
}

TEST(TableFile, SlavesRowsCarryTheirAttributesInColumnOrder)
{
    ScratchDir dir("core-table-order");
    TXMLDocument doc;
    Write_Slaves_File(doc, Path(dir / "s.xml"), SlavesGrid({FullRow("Y", "1.2.3.4", "m")}));
    EXPECT_EQ(pythonDom(dir / "s.xml", "print(' '.join(d.getElementsByTagName('row')[0].attributes.keys()))"),
              "Enable IP_Address Start_Input Num_Input Start_Output Num_Output Time_Poll Instance_T_O "
              "Connection_Point_T_O Instance_O_T Connection_Point_O_T Dim_Header_T_O Dim_Header_O_T Mnemonic\n");
}

TEST(TableFile, CellsAreWrittenUntrimmed)
{
    ScratchDir dir("core-table-blanks");
    const String file = Path(dir / "t.xml");
    std::vector<const char*> row = FullRow("Y", " 10.0.0.1 ", "  two  words  ");
    row[scNum_Input - 1] = " 12 ";
    TXMLDocument doc;
    Write_Slaves_File(doc, file, SlavesGrid({row}));
    EXPECT_EQ(pythonDom(dir / "t.xml",
                        "r = d.getElementsByTagName('row')[0]; "
                        "print(repr([r.getAttribute(a) for a in ('IP_Address', 'Num_Input', 'Mnemonic')]))"),
              "[' 10.0.0.1 ', ' 12 ', '  two  words  ']\n");
    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    Read_Slaves_File(doc, file, read);
    EXPECT_EQ(read.GetCellEx(scNum_Input, 1), u" 12 ");
    EXPECT_EQ(read.GetCellEx(scMnemonic, 1), u"  two  words  ");
}

TEST(TableFile, MissingAttributesTakeTheirColumnDefaults)
{
    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    TXMLDocument doc;
    Read_Slaves_File(doc, Path(fixture("table_file_missing_attributes.xml")), read);
    struct Expect {
        Integer row;
        Integer col;
        const char* text;
    };
    const Expect cases[] = {
        {1, scEnable, "Y"},
        {1, scTime_Poll, "500"},
        {1, scDim_Header_O_T, "3"},
        {1, scMnemonic, "full"},
        {2, scEnable, "N"},
        {2, scIP_Address, "10.0.0.2"},
        {2, scNum_Input, "20"},
        {2, scStart_Input, ""},
        {2, scDim_Header_T_O, "Default"},
        {2, scDim_Header_O_T, "Default"},
        {2, scMnemonic, ""},
        // The comment is a child of the root too: its row takes every default.
        {3, scEnable, "N"},
        {3, scIP_Address, ""},
        {3, scDim_Header_T_O, "Default"},
        {4, scEnable, "N"},
        {4, scIP_Address, " 10.0.0.3 "},
        {4, scMnemonic, "  keep blanks  "},
        // Past the file: reset only.
        {5, 0, "5"},
        {5, scEnable, "Y"},
        {5, scDim_Header_T_O, ""},
    };
    for (const Expect& e : cases)
        EXPECT_EQ(read.GetCellEx(e.col, e.row), S(e.text)) << "row " << e.row << " col " << e.col;
}

TEST(TableFile, VersionCommentFollowsTheRootAtDocumentLevel)
{
    ScratchDir dir("core-table-version");
    TXMLDocument doc;
    Write_Slaves_File(doc, Path(dir / "s.xml"), SlavesGrid({FullRow("Y", "1.2.3.4", "")}));
    EXPECT_EQ(readBytes(dir / "s.xml").rfind("<EtherNetIP_Master_Access", 0), 0u) << "root first";
    EXPECT_EQ(pythonDom(dir / "s.xml",
                        "print([(n.nodeType, n.nodeName, n.nodeValue) for n in d.childNodes]); "
                        "print(len(d.documentElement.getElementsByTagName('row')))"),
              "[(1, 'EtherNetIP_Master_Access', None), (8, '#comment', 'SW_VERSION = 1.009')]\n1\n");
}

// A file of two tables, each under its own element, with a check-box column of enabling.
TTableFileLayout TwoTables()
{
    const std::vector<TTableColumn> columns = {{u"Enable", u"N", true}, {u"Name", u"?"}, {u"Value", u"0"}};
    return {u"Two_Tables", u"1.001", {{u"First", 2, columns}, {u"Second", 1, columns}}};
}

TEST(TableFile, SeveralTablesGoUnderTheirElementsInOrder)
{
    ScratchDir dir("core-table-several");
    const String file = Path(dir / "two.xml");
    const TTableFileLayout layout = TwoTables();
    TStringTable first(4, 4);
    TStringTable second(4, 3);
    first.SetCellEx(2, 1, u"a");
    first.SetCellEx(3, 1, u"1");
    first.SetCellEx(1, 3, u"N");
    first.SetCellEx(2, 3, u"c");
    second.SetCellEx(1, 2, u"Y");  // key column 1: only this row of the second table
    second.SetCellEx(2, 2, u"z");
    TXMLDocument doc;
    const TCellTable* out[] = {&first, &second};
    Write_Table_File(doc, file, layout, out);
    EXPECT_EQ(pythonDom(dir / "two.xml",
                        "r = d.documentElement; "
                        "print([(t.tagName, [(x.getAttribute('Name'), x.getAttribute('Value')) "
                        "for x in t.getElementsByTagName('row')]) for t in r.childNodes if t.nodeType == 1])"),
              "[('First', [('a', '1'), ('c', '')]), ('Second', [('z', '')])]\n");

    TStringTable back1(4, 4);
    TStringTable back2(4, 3);
    TCellTable* in[] = {&back1, &back2};
    Read_Table_File(doc, file, layout, in);
    EXPECT_EQ(back1.GetCellEx(2, 2), u"c");
    EXPECT_EQ(back1.GetCellEx(1, 2), u"N");
    EXPECT_EQ(back1.GetCellEx(1, 3), u"Y");  // reset
    EXPECT_EQ(back2.GetCellEx(2, 1), u"z");
    EXPECT_EQ(back2.GetCellEx(0, 2), u"2");
}

// A cell holding a character no XML file can carry (a pasted control character) was refused
// naming only its attribute, the column: among ten rows, or two tables, the user could not find
// it. The refusal names the row and the table too, and nothing is written.
TEST(TableFile, AValueTheFileCannotHoldIsRefusedNamingItsRowAndColumn)
{
    ScratchDir dir("core-table-refused");
    const String file = Path(dir / "two.xml");
    struct TCase {
        int table;  // 0: First (key column 2), 1: Second (key column 1)
        Integer col, row;
        const char16_t* says;
    };
    const TCase cases[] = {
        {0, 2, 1, u"Row 1 of First: The attribute \"Name\""},
        {0, 3, 3, u"Row 3 of First: The attribute \"Value\""},
        {1, 1, 2, u"Row 2 of Second: The attribute \"Enable\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.says));
        TStringTable first(4, 4);
        TStringTable second(4, 3);
        for (Integer row = 1; row <= 3; ++row) first.SetCellEx(2, row, u"key" + IntToStr(row));
        for (Integer row = 1; row <= 2; ++row) second.SetCellEx(1, row, u"Y");
        TStringTable& table = c.table == 0 ? first : second;
        table.SetCellEx(c.col, c.row, table.GetCellEx(c.col, c.row) + u"\x07");
        const TCellTable* out[] = {&first, &second};
        TXMLDocument doc;
        try {
            Write_Table_File(doc, file, TwoTables(), out);
            ADD_FAILURE() << "saved";
        } catch (const EXmlError& e) {
            EXPECT_EQ(e.Message(), u"Cannot save \"" + file + u"\". " + c.says +
                                       u" holds the control character U+0007, which an XML file cannot store");
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "two.xml"));
    }
}

TEST(TableFile, AMissingTableElementLeavesItsTableReset)
{
    ScratchDir dir("core-table-missing-table");
    writeBytes(dir / "t.xml", "<Two_Tables><Second><row Name=\"only\"/></Second></Two_Tables>");
    TStringTable first(4, 3);
    TStringTable second(4, 3);
    first.SetCellEx(2, 1, u"stale");
    TCellTable* in[] = {&first, &second};
    TXMLDocument doc;
    Read_Table_File(doc, Path(dir / "t.xml"), TwoTables(), in);
    EXPECT_EQ(first.GetCellEx(2, 1), u"");
    EXPECT_EQ(second.GetCellEx(2, 1), u"only");
    EXPECT_EQ(second.GetCellEx(1, 1), u"N");
    EXPECT_EQ(second.GetCellEx(3, 1), u"0");
}

TEST(TableFile, TheRootIsTheDocumentElementWhateverComesBeforeIt)
{
    ScratchDir dir("core-table-prolog");
    for (const char* prolog : {"<?xml version=\"1.0\"?>\n", "<!-- from another tool -->", "<?pi x?><!--c-->"}) {
        writeBytes(dir / "s.xml",
                   std::string(prolog) +
                       "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"10.0.0.9\"/>"
                       "</EtherNetIP_Master_Access><!--SW_VERSION = 1.009-->");
        TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
        TXMLDocument doc;
        Read_Slaves_File(doc, Path(dir / "s.xml"), read);
        EXPECT_EQ(read.GetCellEx(scIP_Address, 1), u"10.0.0.9") << prolog;
    }
}

TEST(TableFile, MoreRowsThanTheGridAreIgnored)
{
    ScratchDir dir("core-table-overflow");
    std::string xml = "<EtherNetIP_Master_Access>";
    for (int i = 1; i <= 14; ++i) xml += "<row IP_Address=\"10.0.0." + std::to_string(i) + "\"/>";
    writeBytes(dir / "s.xml", xml + "</EtherNetIP_Master_Access>");
    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    TXMLDocument doc;
    Read_Slaves_File(doc, Path(dir / "s.xml"), read);
    EXPECT_EQ(read.GetCellEx(scIP_Address, Slaves_Data_Rows), u"10.0.0.10");
    TCellTable* tables[] = {&read};
    EXPECT_EQ(Read_Table_File(doc, Path(dir / "s.xml"), Slaves_File_Layout(), tables).Rows_Beyond,
              std::vector<Integer>{4});
}

TEST(TableFile, FailuresAreReportedAndLoseNothing)
{
    ScratchDir dir("core-table-failures");
    const String file = Path(dir / "s.xml");
    // Cut short, and hand-edited with an attribute given twice (which of the two the user meant
    // no reader can tell).
    const std::pair<const char*, const char*> damaged[] = {
        {"cut short", "<EtherNetIP_Master_Access><row IP_Address=\"1.2.3.4\">"},
        {"an attribute twice",
         "<EtherNetIP_Master_Access><row Enable=\"Y\" IP_Address=\"1.2.3.4\" IP_Address=\"5.6.7.8\"/>"
         "</EtherNetIP_Master_Access>"},
    };
    TXMLDocument doc;
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        writeBytes(dir / "s.xml", bytes);
        TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
        read.SetCellEx(scIP_Address, 1, u"stale");
        EXPECT_THROW(Read_Slaves_File(doc, file, read), EXmlError);
        EXPECT_EQ(read.GetCellEx(scIP_Address, 1), u"") << "reset before the load";
    }

    // A write that fails half-way leaves the earlier file as it was.
    const std::string before = readBytes(dir / "s.xml");
    SetAtomicWriteFaultForTesting(10);
    EXPECT_THROW(Write_Slaves_File(doc, file, SlavesGrid({FullRow("Y", "1.1.1.1", "")})), EWriteError);
    SetAtomicWriteFaultForTesting(-1);
    EXPECT_EQ(readBytes(dir / "s.xml"), before);
}

// A table element that stands twice (a file merged or edited by hand): which of them holds the
// table no reader can tell. Taking the first left the other's rows out without a word: a window's
// next save dropped them, and the description files went without their objects.
TEST(TableFile, ATableElementThatStandsTwiceIsRefusedByEveryReader)
{
    ScratchDir dir("core-table-twice");
    const String file = Path(dir / "t.xml");
    const auto windows = [&file] {
        TStringTable receive(PDO_Receive_Col_Count, PDO_Rows + 1), transmit(PDO_Transmit_Col_Count, PDO_Rows + 1);
        TCellTable* tables[] = {&receive, &transmit};
        TXMLDocument doc;
        Read_Table_File(doc, file, PDO_CANopen_Layout(), tables);
    };
    const auto bytes = [&dir] { return readBytes(dir / "t.xml"); };
    struct TCase {
        const char* Name;
        std::function<void()> Read;
        std::string Xml;
        const char* Twice;
    };
    const std::string pdo_row = R"(<row COB-ID="0x181" Dimension="1" Add_B1="0" Add_B2="" Add_B3="" Add_B4="" )"
                                R"(Add_B5="" Add_B6="" Add_B7="" Add_B8="" TimeOut="0" Mnemonic="m"/>)";
    const std::string snmp_row = R"(<row Enable="Y" Community_Name="public" Type="INT" Description="speed"/>)";
    const std::string bacnet_row = R"(<row Data_Type="Analog Input" Eng_Unit="62" Mnemonic="t"/>)";
    const std::vector<TCase> cases = {
        {"windows, the first table", windows,
         "<PDO_CANopen><Receive_PDO/><Transmit_PDO/><Receive_PDO>" + pdo_row + "</Receive_PDO></PDO_CANopen>",
         "Receive_PDO"},
        {"windows, the second table", windows,
         "<PDO_CANopen><Receive_PDO/><Transmit_PDO/><!-- x --><Transmit_PDO>" + pdo_row + "</Transmit_PDO></PDO_CANopen>",
         "Transmit_PDO"},
        {"EDS writer", [&] { EDS_Text_From_Files(bytes(), std::nullopt, 0); },
         "<PDO_CANopen><Receive_PDO>" + pdo_row + "</Receive_PDO><Receive_PDO>" + pdo_row +
             "</Receive_PDO><Transmit_PDO/></PDO_CANopen>",
         "Receive_PDO"},
        {"MIB writer", [&] { MIB_Text_From_File(bytes()); },
         "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/><SNMP_Trap_Read>" + snmp_row + "</SNMP_Trap_Read></SNMP_Trap>",
         "SNMP_Trap_Read"},
        {"EDE writer", [&] { EDE_File_Text(Path(dir / "none.xml"), file, u"conf", u"now"); },
         "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/><BACnet_in_Write>" + bacnet_row +
             "</BACnet_in_Write></BACnet_to_Modbus>",
         "BACnet_in_Write"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        writeBytes(dir / "t.xml", c.Xml);
        try {
            c.Read();
            ADD_FAILURE() << "read as if the element stood once";
        } catch (const EXmlError& E) {
            const std::string message = StringToUtf8(E.Message());
            EXPECT_NE(message.find(std::string("element ") + c.Twice + " stands twice"), std::string::npos) << message;
        }
    }
}

// Only a file that is not there at all reads as the reset tables; a folder or a link to nothing
// in its place was shown as an empty table without a word, as if the file had never been saved.
TEST(TableFile, OnlyAFileThatIsNotThereReadsAsEmpty)
{
    ScratchDir dir("core-table-in-place");
    const String file = Path(dir / "s.xml");
    TStringTable read(Slaves_Col_Count, Slaves_Data_Rows + 1);
    TXMLDocument doc;
    EXPECT_NO_THROW(Read_Slaves_File(doc, file, read));
    EXPECT_TRUE(Conf_File_Missing(Path(dir / "none" / "s.xml")));
    EXPECT_TRUE(Conf_File_Missing(String()));
    for (const char* kind : {"folder", "link to nothing"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(dir / "s.xml");
        if (std::string(kind) == "folder")
            std::filesystem::create_directory(dir / "s.xml");
        else
            std::filesystem::create_symlink("gone.xml", dir / "s.xml");
        EXPECT_FALSE(Conf_File_Missing(file));
        EXPECT_THROW(Read_Slaves_File(doc, file, read), EFOpenError);
    }
}

// A file of two tables with the reading rules of the later windows: a required table element
// and required attributes, a default, a read hook that looks at the row read so far, a write hook.
TTableFileLayout RuledTables()
{
    TTableLayout first{.Element = u"First", .KeyColumn = 1, .Required = true};
    first.Columns = {
        {.Attribute = u"Key", .Required = true},
        {.Attribute = u"Mode", .ReaderDefault = u"Normal"},
        {.Attribute = u"Period",
         .Read =
             [](const String* Value, const TCellTable& Table, Integer Row) {
                 return Value ? u"<" + *Value + u">" : Table.GetCellEx(2, Row) == u"Timer" ? String(u"0") : String();
             }},
        {.Attribute = u"Flag",
         .Read = [](const String*, const TCellTable&, Integer) { return String(u"N"); },
         .Write = [](const TCellTable&, Integer) { return String(u"N"); }},
        {.Attribute = u"Name", .Required = true},
    };
    TTableLayout second{.Element = u"Second", .KeyColumn = 2};
    second.Columns = {{.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true}, {.Attribute = u"Key"}};
    return {.Root = u"Ruled", .Version = u"", .Tables = {first, second}};
}

struct TRuledRead {
    std::vector<std::string> First;  // rows 1 to 4, "Key|Mode|Period|Flag|Name"
    std::vector<std::string> Second;  // rows 1 to 2, "Enable|Key"
    std::string Error;  // what the reading raised, empty when nothing
    std::vector<Integer> Beyond;
};

TRuledRead ReadRuled(const std::string& Xml)
{
    ScratchDir dir("core-table-ruled");
    writeBytes(dir / "t.xml", Xml);
    TStringTable first(6, 5);
    TStringTable second(3, 3);
    first.SetCellEx(1, 4, u"stale");
    TCellTable* in[] = {&first, &second};
    TXMLDocument doc;
    TRuledRead result;
    try {
        result.Beyond = Read_Table_File(doc, Path(dir / "t.xml"), RuledTables(), in).Rows_Beyond;
    } catch (const EXmlError& E) {
        const std::string message = StringToUtf8(E.Message());
        result.Error = message.substr(message.find(": ") + 2);
    }
    auto row = [](const TStringTable& T, Integer R) {
        std::string text;
        for (Integer c = 1; c < T.ColCount(); ++c) text += (c > 1 ? "|" : "") + StringToUtf8(T.GetCellEx(c, R));
        return text;
    };
    for (Integer r = 1; r <= 4; ++r) result.First.push_back(row(first, r));
    for (Integer r = 1; r <= 2; ++r) result.Second.push_back(row(second, r));
    return result;
}

TEST(TableFile, ReadingRulesOfRequiredAttributesElementsDefaultsAndHooks)
{
    const std::string row1 = "<row Key=\"a\" Mode=\"Timer\" Flag=\"Y\" Name=\"one\"/>";
    const std::string row2 = "<row Key=\" b \" Period=\"5\" Name=\"two\"/>";
    const std::string second = "<Second><row Key=\"s1\"/><row Enable=\"N\" Key=\"s2\"/><row Key=\"s3\"/></Second>";
    const std::vector<std::string> reset = {"||||", "||||", "||||", "||||"};
    struct TCase {
        const char* Name;
        std::string Xml;
        TRuledRead Expected;
    };
    const std::vector<TCase> cases = {
        {"every rule",
         "<Ruled><First>" + row1 + row2 + "</First>" + second + "</Ruled>",
         {{"a|Timer|0|N|one", " b |Normal|<5>|N|two", "||||", "||||"}, {"Y|s1", "N|s2"}, "", {0, 1}}},
        // The third row lacks Name: the reading ends there, the rows before it stay, the third
        // shows none of its cells read before Name (no row half the file's, half blank), and the
        // table after it is not read.
        {"required attribute missing in row 3",
         "<Ruled><First>" + row1 + row2 + "<row Key=\"c\" Mode=\"Low\"/><row Key=\"d\" Name=\"four\"/></First>" +
             second + "</Ruled>",
         {{"a|Timer|0|N|one", " b |Normal|<5>|N|two", "||||", "||||"},
          {"Y|", "Y|"},
          "row 3 of First has no attribute \"Name\"",
          {}}},
        // The same in the first row, its hooked cells read: the table stays as the reset left it.
        {"required attribute missing in row 1",
         "<Ruled><First><row Key=\"a\" Mode=\"Timer\" Flag=\"Y\"/>" + row2 + "</First>" + second + "</Ruled>",
         {reset, {"Y|", "Y|"}, "row 1 of First has no attribute \"Name\"", {}}},
        {"required table element missing",
         "<Ruled>" + second + "</Ruled>",
         {reset, {"Y|", "Y|"}, "the element First is missing under Ruled", {}}},
        {"other table element missing",
         "<Ruled><First>" + row1 + "</First></Ruled>",
         {{"a|Timer|0|N|one", "||||", "||||", "||||"}, {"Y|", "Y|"}, "", {0, 0}}},
        {"malformed", "<Ruled><First>" + row1, {reset, {"Y|", "Y|"}, "?", {}}},
        // The white space left in a table emptied by hand is no row (it was read as a row
        // without its required attributes, and the file as unreadable).
        {"tables emptied by hand",
         "<Ruled><First>\n  \n</First><Second>\r\n</Second></Ruled>",
         {reset, {"Y|", "Y|"}, "", {0, 0}}},
        {"white space beside the rows",
         "<Ruled><First>\n" + row1 + "\n  " + row2 + "\n</First><Second> <row Key=\"s1\"/> </Second></Ruled>",
         {{"a|Timer|0|N|one", " b |Normal|<5>|N|two", "||||", "||||"}, {"Y|s1", "Y|"}, "", {0, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRuledRead read = ReadRuled(c.Xml);
        EXPECT_EQ(read.First, c.Expected.First);
        EXPECT_EQ(read.Second, c.Expected.Second);
        // The parser's own message names the fault with its line and column.
        if (c.Expected.Error == "?")
            EXPECT_FALSE(read.Error.empty());
        else
            EXPECT_EQ(read.Error, c.Expected.Error);
        EXPECT_EQ(read.Beyond, c.Expected.Beyond);
    }
}

TEST(TableFile, WritingKeepsEveryKeyedRowAppliesWriteHooksAndLeavesOutAnEmptyVersion)
{
    ScratchDir dir("core-table-ruled-write");
    TStringTable first(6, 6);
    TStringTable second(3, 3);
    const std::vector<std::vector<const char*>> rows = {
        {"a", "Timer", " 7 ", "Y", "one"},
        {"", "Low", "", "", "gap: no key"},
        {"   ", "", "", "", "blank key"},
        {" d ", "", "", "X", " four "},
        {"e", "", "", "", ""},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            first.SetCellEx(static_cast<Integer>(c) + 1, static_cast<Integer>(r) + 1, S(rows[r][c]));
    const TCellTable* out[] = {&first, &second};
    TXMLDocument doc;
    Write_Table_File(doc, Path(dir / "t.xml"), RuledTables(), out);
    EXPECT_EQ(pythonDom(dir / "t.xml",
                        "print([n.nodeName for n in d.childNodes]); "
                        "print([[(k, r.getAttribute(k)) for k in r.attributes.keys()] "
                        "for r in d.getElementsByTagName('First')[0].getElementsByTagName('row')]); "
                        "print(len(d.getElementsByTagName('Second')[0].childNodes))"),
              "['Ruled']\n"
              "[[('Key', 'a'), ('Mode', 'Timer'), ('Period', ' 7 '), ('Flag', 'N'), ('Name', 'one')], "
              "[('Key', ' d '), ('Mode', ''), ('Period', ''), ('Flag', 'N'), ('Name', ' four ')], "
              "[('Key', 'e'), ('Mode', ''), ('Period', ''), ('Flag', 'N'), ('Name', '')]]\n"
              "0\n");
    const TTableFileLayout layout = RuledTables();
    std::vector<bool> kept;
    for (Integer r = 1; r <= 5; ++r) kept.push_back(Table_Row_Kept(first, layout.Tables.front(), r));
    EXPECT_EQ(kept, (std::vector<bool>{true, false, false, true, true}));
}

TEST(TableFile, AnUnreadableFileIsKeptByteForByteAndReplacedByTheNextCopy)
{
    ScratchDir dir("core-table-unreadable");
    const String file = Path(dir / "t.xml");
    EXPECT_EQ(Unreadable_File_Name(file), Path(dir / "t.xml.unreadable"));
    Keep_Unreadable_File(file);
    EXPECT_FALSE(std::filesystem::exists(dir / "t.xml.unreadable")) << "nothing to keep";
    for (const std::string& bytes : {std::string("<Ruled><First>\xFF\0\r\n"), std::string("<other/>")}) {
        writeBytes(dir / "t.xml", bytes);
        Keep_Unreadable_File(file);
        EXPECT_EQ(readBytes(dir / "t.xml.unreadable"), bytes);
        EXPECT_EQ(readBytes(dir / "t.xml"), bytes);
    }
}

// A file larger than a reader takes whole cannot be copied: it is kept as a second name of
// itself, which a save replacing the file leaves holding the old contents; keeping it again (the
// second name already the same file) replaces an earlier copy and leaves nothing else behind.
TEST(TableFile, AFileTooLargeToReadIsKeptUnderItsUnreadableName)
{
    ScratchDir dir("core-table-unreadable-large");
    const String file = Path(dir / "t.xml");
    const auto size = static_cast<std::uintmax_t>(MaxReadFileSize + 1);
    writeBytes(dir / "t.xml.unreadable", "an earlier copy");
    writeBytes(dir / "t.xml", "<Ruled>");
    std::filesystem::resize_file(dir / "t.xml", size);
    Keep_Unreadable_File(file);
    Keep_Unreadable_File(file);
    EXPECT_EQ(std::filesystem::file_size(dir / "t.xml.unreadable"), size);
    WriteFileAtomic(file, "<Ruled/>");
    EXPECT_EQ(readBytes(dir / "t.xml"), "<Ruled/>");
    EXPECT_EQ(std::filesystem::file_size(dir / "t.xml.unreadable"), size);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(TableFile, StringTableRefusesCellsOutsideIt)
{
    TStringTable table(3, 2);
    table.SetCellEx(2, 1, u"x");
    EXPECT_EQ(table.GetCellEx(2, 1), u"x");
    EXPECT_THROW(table.GetCellEx(3, 0), EListError);
    EXPECT_THROW(table.SetCellEx(0, 2, u"y"), EListError);
    EXPECT_THROW(table.GetCellEx(-1, 0), EListError);
}

// The three rules by which a check-box column's text is on, and the reader that shows every text
// its column's rule takes as "Y" (ticked) while it keeps every other text, and the default of a
// missing attribute, as stored.
TEST(TableFile, AnEnableColumnShowsAsTickedExactlyWhatItsRuleTakes)
{
    struct TCase {
        const char* Text;
        bool Exact, AnyCase, Trimmed;
    };
    const std::vector<TCase> cases = {
        {"Y", true, true, true},     {"y", false, true, true},      {" Y ", false, false, true},
        {"\tY", false, false, true}, {"Y\r\n", false, false, true}, {" y", false, false, true},
        {"N", false, false, false},  {"", false, false, false},     {"yes", false, false, false},
        {"YY", false, false, false}, {"Y Y", false, false, false},  {"\u00FF", false, false, false},
    };
    const std::pair<TCheckOn, bool TCase::*> rules[] = {{TCheckOn::Exact, &TCase::Exact},
                                                        {TCheckOn::AnyCase, &TCase::AnyCase},
                                                        {TCheckOn::AnyCaseTrimmed, &TCase::Trimmed}};
    for (const auto& [rule, expected] : rules) {
        TTableLayout table{.KeyColumn = 2};
        table.Columns = {{.Attribute = u"Enable", .ReaderDefault = u"N", .IsEnable = true, .On = rule},
                         {.Attribute = u"Key"}};
        const TTableFileLayout layout{.Root = u"T", .Tables = {table}};
        ScratchDir dir("core-table-check-on");
        TStringTable stored(3, Integer(cases.size()) + 2);
        for (std::size_t k = 0; k < cases.size(); ++k) {
            stored.SetCellEx(1, Integer(k) + 1, Utf8ToString(cases[k].Text));
            stored.SetCellEx(2, Integer(k) + 1, u"k");
        }
        const TCellTable* out[] = {&stored};
        TXMLDocument doc;
        Write_Table_File(doc, Path(dir / "t.xml"), layout, out);
        // The last row has no Enable: its default stays as it is.
        TStringTable read(3, Integer(cases.size()) + 2);
        TCellTable* in[] = {&read};
        writeBytes(dir / "m.xml", "<T><row Enable=\"y\" Key=\"k\"/><row Key=\"k\"/></T>");
        Read_Table_File(doc, Path(dir / "t.xml"), layout, in);
        for (std::size_t k = 0; k < cases.size(); ++k) {
            SCOPED_TRACE(std::string("rule ") + std::to_string(int(rule)) + ", text \"" + cases[k].Text + "\"");
            EXPECT_EQ(Table_Check_On(Utf8ToString(cases[k].Text), rule), cases[k].*expected);
            const String shown = read.GetCellEx(1, Integer(k) + 1);
            EXPECT_EQ(shown == Table_Check_True, cases[k].*expected);
            if (!(cases[k].*expected)) EXPECT_EQ(shown, Utf8ToString(cases[k].Text));
        }
        Read_Table_File(doc, Path(dir / "m.xml"), layout, in);
        EXPECT_EQ(read.GetCellEx(1, 2), u"N");
    }
}

// Every check-box column follows its own rule, not only the enabling one: a trigger flag whose
// rule takes " y" reads as "Y" beside an Enable whose rule does not, and a text column (Exact)
// keeps every text, "y" included. Table_Cell_On asks the cell's own column.
TEST(TableFile, EveryCheckBoxColumnShowsAsTickedByItsOwnRule)
{
    TTableLayout table{.KeyColumn = 3};
    table.Columns = {{.Attribute = u"Enable", .ReaderDefault = u"Y", .IsEnable = true, .On = TCheckOn::Exact},
                     {.Attribute = u"Timer", .ReaderDefault = u"N", .On = TCheckOn::AnyCaseTrimmed},
                     {.Attribute = u"Key"},
                     {.Attribute = u"Flag", .On = TCheckOn::AnyCase, .Required = true}};
    const TTableFileLayout layout{.Root = u"T", .Tables = {table}};
    ScratchDir dir("core-table-check-columns");
    writeBytes(dir / "t.xml",
               "<T><row Enable=\" y\" Timer=\" y\" Key=\"y\" Flag=\"y\"/>"
               "<row Enable=\"y\" Timer=\"yes\" Key=\"Y\" Flag=\" y\"/><row Key=\"k\" Flag=\"N\"/></T>");
    TStringTable read(5, 4);
    TCellTable* in[] = {&read};
    TXMLDocument doc;
    Read_Table_File(doc, Path(dir / "t.xml"), layout, in);
    const std::vector<std::vector<String>> expected = {
        {u" y", u"Y", u"y", u"Y"}, {u"y", u"yes", u"Y", u" y"}, {u"Y", u"N", u"k", u"N"}};
    for (Integer r = 1; r <= 3; ++r)
        for (Integer c = 1; c <= 4; ++c) EXPECT_EQ(read.GetCellEx(c, r), expected[r - 1][c - 1]) << c << "," << r;
    // A cell is on by its own column's rule: the same " y" is on as a Timer, off as an Enable.
    TStringTable cells(5, 2);
    for (Integer c = 1; c <= 4; ++c) cells.SetCellEx(c, 1, u" y");
    EXPECT_FALSE(Table_Cell_On(cells, table, 1, 1));
    EXPECT_TRUE(Table_Cell_On(cells, table, 2, 1));
    EXPECT_FALSE(Table_Cell_On(cells, table, 4, 1));
    cells.SetCellEx(4, 1, u"y");
    EXPECT_TRUE(Table_Cell_On(cells, table, 4, 1));
}

}  // namespace
}  // namespace gw::test
