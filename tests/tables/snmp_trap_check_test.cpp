// Tests of the SNMP object tables' check: every message compared whole, the walk over the rows the
// file keeps, the distinct Descriptions.
#include "core/snmp_mib.h"
#include "core/snmp_trap_file.h"
#include "core/text_table.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tables/snmp_trap_check.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, const char*>;

// Feeds small hand-made tables to Check_SNMP_Tables and compares the message, and in places the
// collected Descriptions, with the expected ones. Read and Write give a row that passes, and a
// case names only the cells it changes; Table lays the rows into a full-size grid and Check turns
// the outcome into plain text, "pass" or the message. Most tests are lists of cases run by
// Check_Cases. Two go further: one passes smaller area sizes to the check, another gives the same
// names to the MIB writer and asks for the same verdict.
TStringTable Table(Integer ColCount, const std::vector<TRowCells>& Rows)
{
    TStringTable table(ColCount, SNMP_Rows + 1);
    for (Integer r = 1; r <= SNMP_Rows; ++r) table.SetCellEx(1, r, u"Y");
    // The first row of the list goes into grid row 1, below the header row, so the row numbers in
    // the messages are list positions plus one. Columns a case does not name stay empty.
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (const auto& [col, text] : Rows[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text));
    return table;
}

// Row is a copy, so the caller's row is unchanged. A column has one entry in the map, so a change
// replaces the default text. The map holds bare pointers, and a text built at run time must
// outlive the table's making.
TRowCells Changed(TRowCells Row, const TRowCells& Changes)
{
    for (const auto& [col, text] : Changes) Row[col] = text;
    return Row;
}

// The defaults pass as they are: Time may be empty because On_Timer is N. The Description is empty
// too, so two unchanged rows are refused as alike once every row has passed its own checks.
TRowCells Read(const TRowCells& Changes = {})
{
    return Changed({{srEnable, "Y"},
                    {srCommunity_Name, "public"},
                    {srType, "Int"},
                    {srOn_Change, "N"},
                    {srOn_Command, "N"},
                    {srOn_Timer, "N"},
                    {srTime, ""},
                    {srPosition, "0"},
                    {srBit, "0"},
                    {srNumBits, "16"},
                    {srDescription, ""},
                    {srIP_Address, "192.168.1.10"},
                    {srConversion, "None"},
                    {srMnemonic, ""}},
                   Changes);
}

// As in the read row, the Description is empty, so a write row used beside an enabled read row
// needs a name in one of them.
TRowCells Write(const TRowCells& Changes = {})
{
    return Changed({{swEnable, "Y"},
                    {swCommunity_Name, "private"},
                    {swType, "Int"},
                    {swPosition, "0"},
                    {swBit, "0"},
                    {swNumBits, "16"},
                    {swDescription, ""},
                    {swConversion, "None"},
                    {swMnemonic, ""}},
                   Changes);
}

// An empty row: enabled, as the window's reset leaves it.
const TRowCells Empty = {};

// Message keeps its default when the check passes, so one string comparison covers both outcomes.
struct TResult {
    std::string Message = "pass";
    std::vector<std::string> Descriptions;
};

TResult Check(const std::vector<TRowCells>& ReadRows, const std::vector<TRowCells>& WriteRows)
{
    const TTextTable texts;
    TStringList descs;
    // An entry put in beforehand shows that the check empties the list: the expected lists never
    // contain it.
    descs.Add(u"left from before");
    const TTableCheck check = Check_SNMP_Tables(Table(SNMP_Read_Col_Count, ReadRows),
                                                Table(SNMP_Write_Col_Count, WriteRows), texts, descs);
    TResult result;
    if (!check.Passed) result.Message = StringToUtf8(check.Message);
    // The list is copied whether or not the check passed, as the cases with equal names also
    // compare what was collected.
    for (Integer k = 0; k < descs.Count(); ++k) result.Descriptions.push_back(StringToUtf8(descs.Strings(k)));
    return result;
}

// The shared endings stand first because constants of one file are initialised in the order they
// are written; the messages below are built from them.
const std::string Chars = " is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")";
const std::string Lower = ". First character must be a letter and must be lowercase";
const std::string R_Community = "!! [SNMP Read] Community Name" + Chars;
const std::string R_Description = "!! [SNMP Read] Description" + Chars + Lower;
const std::string W_Community = "!! [SNMP Write] Community Name" + Chars;
// The text is compared whole, so the wording here has to match the check's message letter for
// letter.
const std::string W_Description = "!! [SNMP Write] Descrtiption" + Chars + Lower;

// The rows are given per table; an empty list leaves that table with enabled rows that have no
// Community Name, which count as gaps.
struct TCase {
    const char* Name;
    std::vector<TRowCells> Read_Rows, Write_Rows;
    std::string Expected;  // "pass" or the whole message
};

// An EXPECT lets the remaining cases run after a failure, and the case name tells which one it
// was.
void Check_Cases(const std::vector<TCase>& Cases)
{
    for (const TCase& c : Cases) EXPECT_EQ(Check(c.Read_Rows, c.Write_Rows).Message, c.Expected) << c.Name;
}

TEST(SnmpTrapCheck, ReadRowsInTheirOrder)
{
    // The checks of one row stop at the first failure: with a bad Community Name and an empty Type
    // only the first is reported. Numbers may be hexadecimal, so "$10" is 16 and "0x40" is 64.
    // "Int" is recognised in either letter case but not with a blank behind it: "Int " falls under
    // the String limit, so 17 is refused.
    Check_Cases({
        {"a good row", {Read()}, {}, "pass"},
        {"community with a blank", {Read(), Read({{srCommunity_Name, "pub lic"}})}, {}, "Error row 2" + R_Community},
        {"community with a leading blank", {Read({{srCommunity_Name, " public"}})}, {}, "Error row 1" + R_Community},
        {"community first, then type", {Read({{srCommunity_Name, "p_1"}, {srType, ""}})}, {}, "Error row 1" + R_Community},
        {"type blank", {Read({{srType, "  "}})}, {}, "Error row 1!! [SNMP Read] Type must be selected"},
        {"on timer, time 0", {Read({{srOn_Timer, "Y"}, {srTime, "0"}})}, {}, "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {"on timer off, time 0", {Read({{srTime, "0"}})}, {}, "pass"},
        {"on timer y, time hex", {Read({{srOn_Timer, "y"}, {srTime, "$10"}})}, {}, "pass"},
        {"on timer, time at the top", {Read({{srOn_Timer, "Y"}, {srTime, "1000000000"}})}, {}, "pass"},
        {"on timer, time beyond", {Read({{srOn_Timer, "Y"}, {srTime, "1000000001"}})}, {}, "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {"on timer, a bare x is no number", {Read({{srOn_Timer, "Y"}, {srTime, "x10"}})}, {}, "Error row 1!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {"position blank", {Read({{srPosition, " "}})}, {}, "Error row 1!! [SNMP Read] Position must be selected"},
        {"start bit empty", {Read({{srBit, ""}})}, {}, "Error row 1!! [SNMP Read] Start Bit must be selected"},
        {"string at bit 3", {Read({{srType, "String"}, {srBit, "3"}, {srNumBits, "4"}})}, {}, "Error row 1!! [SNMP Read] Start Bit must be 0 if Type is String"},
        {"string at bit \" 0 \"", {Read({{srType, "String"}, {srBit, " 0 "}, {srNumBits, "16"}})}, {}, "pass"},
        {"int at bit 3", {Read({{srBit, "3"}})}, {}, "pass"},
        {"int of 64 bits", {Read({{srNumBits, "64"}})}, {}, "pass"},
        {"int of 65 bits", {Read({{srNumBits, "65"}})}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
        {"int of 0 bits", {Read({{srNumBits, "0"}})}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
        {"lower-case int of 64 bits", {Read({{srType, "int"}, {srNumBits, "0x40"}})}, {}, "pass"},
        {"\"Int \" is a string type", {Read({{srType, "Int "}, {srNumBits, "17"}})}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
        {"string of 0 bytes", {Read({{srType, "String"}, {srNumBits, "0"}})}, {}, "Error row 1!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
        {"description with a capital first", {Read({{srDescription, "Speed"}})}, {}, "Error row 1" + R_Description},
        {"description with a digit first", {Read({{srDescription, "1speed"}})}, {}, "Error row 1" + R_Description},
        {"description mixed", {Read({{srDescription, "sPeed2"}})}, {}, "pass"},
        {"ip address short", {Read({{srIP_Address, "192.168.1"}})}, {}, "Error row 1!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"ip address in blanks", {Read({{srIP_Address, " 10.0.0.1 "}})}, {}, "pass"},
        {"conversion empty", {Read({{srConversion, ""}})}, {}, "Error row 1!! [SNMP Read] Conversion must be selected"},
    });
}

// The Position and Start Bit lists offer 0 .. 1437 and 0 .. 7: a text written into the file by hand
// or pasted into the cell that is none of them is not selected, as an empty one is not, since the
// object would lie outside its area or its byte. Blanks around a number are passed over.
TEST(SnmpTrapCheck, APositionOrStartBitNoListOffersIsNotSelected)
{
    const std::string r_position = "Error row 1!! [SNMP Read] Position must be selected";
    const std::string r_bit = "Error row 1!! [SNMP Read] Start Bit must be selected";
    const std::string w_position = "Error row 1!! [SNMP Write] Position must be selected";
    const std::string w_bit = "Error row 1!! [SNMP Write] Start Bit must be selected";
    // The case at position 1437 sets 8 bits, because the default 16 would need a second byte
    // beyond the last one, and the refusal would then be about the size and not the list.
    Check_Cases({
        {"read, the last position", {Read({{srPosition, "1437"}, {srNumBits, "8"}})}, {}, "pass"},
        {"read, one past the area", {Read({{srPosition, "1438"}})}, {}, r_position},
        {"read, a negative position", {Read({{srPosition, "-1"}})}, {}, r_position},
        {"read, a position that is no number", {Read({{srPosition, "abc"}})}, {}, r_position},
        {"read, a position in blanks", {Read({{srPosition, " 12 "}})}, {}, "pass"},
        {"read, a hexadecimal position", {Read({{srPosition, "$10"}})}, {}, "pass"},
        {"read, the last bit", {Read({{srBit, "7"}})}, {}, "pass"},
        {"read, bit 8", {Read({{srBit, "8"}})}, {}, r_bit},
        {"read, a bit that is no number", {Read({{srBit, "x"}})}, {}, r_bit},
        {"read, a bit in blanks", {Read({{srBit, " 3 "}})}, {}, "pass"},
        {"read, a disabled row is not looked at", {Read({{srEnable, "N"}, {srPosition, "abc"}})}, {}, "pass"},
        {"write, one past the area", {}, {Write({{swPosition, "1438"}})}, w_position},
        {"write, bit 9", {}, {Write({{swBit, "9"}})}, w_bit},
    });
    // Each table against its own area.
    const TTextTable texts;
    TStringList descs;
    // The last two arguments replace the default area sizes: 100 bytes for the read table and 50
    // for the write table. One-byte values are used so that only the Position itself decides.
    const auto check = [&](const char* Read_Position, const char* Write_Position) {
        const TTableCheck result =
            Check_SNMP_Tables(Table(SNMP_Read_Col_Count, {Read({{srPosition, Read_Position}, {srNumBits, "8"}})}),
                              Table(SNMP_Write_Col_Count,
                                    {Write({{swPosition, Write_Position}, {swNumBits, "8"}, {swDescription, "out"}})}),
                              texts, descs, 100, 50);
        return result.Passed ? std::string("pass") : StringToUtf8(result.Message);
    };
    // Positions count from 0, so 99 and 49 are the last bytes of the two areas.
    EXPECT_EQ(check("99", "49"), "pass");
    EXPECT_EQ(check("100", "49"), r_position);
    // The read row is good here; read rows are checked first, and a bad one would hide the write
    // message.
    EXPECT_EQ(check("99", "50"), w_position);
}

// An Int takes its bits from the Start Bit of its Position on, a String its bytes from its
// Position on, and each must end within its area (1438 bytes, or the size the window gives): the
// last place that holds the whole value passes, one further is refused with the Position's message.
TEST(SnmpTrapCheck, AValueMustEndWithinItsArea)
{
    const std::string r_position = "Error row 1!! [SNMP Read] Position must be selected";
    const std::string w_position = "Error row 1!! [SNMP Write] Position must be selected";
    // Last and Past are neighbours, so each case pins the limit from both sides.
    struct Case {
        const char* Type;
        const char* Size;
        const char* Bit;
        const char* Last;  // the last Position that holds the value
        const char* Past;  // one further
    };
    // The bytes needed are the Start Bit plus the size, rounded up to whole bytes. 64 bits from
    // bit 0 take 8 bytes, so 1430 to 1437 is the last place; from bit 1 they take 65 bits, hence 9
    // bytes and 1429. 57 bits from bit 7 are 64 again, so 1430. A String of 16 bytes ends at 1437
    // when it starts at 1422.
    const Case cases[] = {
        {"Int", "64", "0", "1430", "1431"}, {"Int", "64", "1", "1429", "1430"},    {"Int", "8", "0", "1437", "1438"},
        {"Int", "9", "0", "1436", "1437"},  {"Int", "1", "7", "1437", "1438"},     {"Int", "2", "7", "1436", "1437"},
        {"Int", "57", "7", "1430", "1431"}, {"String", "16", "0", "1422", "1423"}, {"String", "1", "0", "1437", "1438"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " of " + c.Size + " from bit " + c.Bit);
        // Both tables get the same type, size and bit, each through its own column numbers, since
        // the two layouts differ.
        const auto read = [&](const char* Position) {
            return Read({{srType, c.Type}, {srNumBits, c.Size}, {srBit, c.Bit}, {srPosition, Position}});
        };
        const auto write = [&](const char* Position) {
            return Write({{swType, c.Type}, {swNumBits, c.Size}, {swBit, c.Bit}, {swPosition, Position}});
        };
        EXPECT_EQ(Check({read(c.Last)}, {}).Message, "pass");
        // Where Past is 1438 the number is already outside the list; in the other cases it is a
        // valid Position and only the length of the value makes it fail. The message is the same.
        EXPECT_EQ(Check({read(c.Past)}, {}).Message, r_position);
        EXPECT_EQ(Check({}, {write(c.Last)}).Message, "pass");
        EXPECT_EQ(Check({}, {write(c.Past)}).Message, w_position);
    }
    // A 64-bit Int at the last byte.
    EXPECT_EQ(Check({Read({{srNumBits, "64"}, {srPosition, "1437"}})}, {}).Message, r_position);
    // Each table against the size of its own area.
    const TTextTable texts;
    TStringList descs;
    // The default 16 bits take two bytes, so with areas of 100 and 50 bytes the last good
    // positions are 98 and 48, one lower than for the one-byte values of the test before.
    const auto check = [&](const char* Read_Position, const char* Write_Position) {
        const TTableCheck result = Check_SNMP_Tables(
            Table(SNMP_Read_Col_Count, {Read({{srPosition, Read_Position}})}),
            Table(SNMP_Write_Col_Count, {Write({{swPosition, Write_Position}, {swDescription, "out"}})}), texts, descs,
            100, 50);
        return result.Passed ? std::string("pass") : StringToUtf8(result.Message);
    };
    EXPECT_EQ(check("98", "48"), "pass");
    EXPECT_EQ(check("99", "48"), r_position);
    EXPECT_EQ(check("98", "49"), w_position);
}

TEST(SnmpTrapCheck, WriteRowsInTheirOrder)
{
    // The case with three rows also shows the order of the whole check: the first two rows have
    // equal empty Descriptions, yet the Type of row 3 is reported, so the comparison of names
    // comes after the rows. In the last case both tables are bad and the read table's message
    // wins.
    Check_Cases({
        {"a good row", {}, {Write()}, "pass"},
        {"community", {}, {Write({{swCommunity_Name, "priv!"}})}, "Error row 1" + W_Community},
        {"type", {}, {Write(), Write(), Write({{swType, ""}})}, "Error row 3!! [SNMP Write] Type must be selected"},
        {"position", {}, {Write({{swPosition, ""}})}, "Error row 1!! [SNMP Write] Position must be selected"},
        {"start bit", {}, {Write({{swBit, " "}})}, "Error row 1!! [SNMP Write] Start Bit must be selected"},
        {"string at bit 3", {}, {Write({{swType, "String"}, {swBit, "3"}})}, "Error row 1!! [SNMP Write] Start Bit must be 0 if Type is String"},
        {"int of 65 bits", {}, {Write({{swNumBits, "65"}})}, "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
        {"string of 17 bytes", {}, {Write({{swType, "String"}, {swNumBits, "17"}})}, "Error row 1!! [SNMP Write] Num Bits/Bytes must be between 1 and 16 bytes"},
        {"description", {}, {Write({{swDescription, "Set"}})}, "Error row 1" + W_Description},
        {"conversion", {}, {Write({{swConversion, " "}})}, "Error row 1!! [SNMP Write] Conversion must be selected"},
        {"read rows first", {Read({{srType, ""}})}, {Write({{swType, ""}})}, "Error row 1!! [SNMP Read] Type must be selected"},
    });
}

TEST(SnmpTrapCheck, WhichRowsAreWalked)
{
    // Only the capital first letter is wrong, so whether the message appears tells whether the row
    // was looked at.
    const TRowCells bad_read = Read({{srDescription, "Bad"}});
    // A row is walked when Enable is "Y" or "y" exactly; " Y" leaves it out. The reported number
    // is the grid row, with gaps counted, so a bad row below one gap is row 3.
    Check_Cases({
        {"a disabled bad row is not checked", {Read(), Changed(bad_read, {{srEnable, "N"}})}, {}, "pass"},
        {"enabled it fails", {Read(), bad_read}, {}, "Error row 2" + R_Description},
        {"\"y\" is enabled", {Changed(bad_read, {{srEnable, "y"}})}, {}, "Error row 1" + R_Description},
        {"\" Y\" is not", {Changed(bad_read, {{srEnable, " Y"}})}, {}, "pass"},
        // A row without a Community Name is a gap: the rows below it are checked all the same.
        {"a bad row below a gap", {Read(), Empty, bad_read}, {}, "Error row 3" + R_Description},
        {"a blank community is a gap", {Read(), Read({{srCommunity_Name, "  "}, {srType, ""}}), Read({{srDescription, "b"}})}, {}, "pass"},
        {"a bad write row below a gap", {}, {Write(), Empty, Empty, Write({{swNumBits, "x"}})}, "Error row 4!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
        {"the last row", {}, {}, "pass"},
    });
    // All rows but the last are gaps, so the message for row 256 proves that the walk neither
    // stops at a gap nor ends one row early.
    std::vector<TRowCells> rows(SNMP_Rows, Empty);
    rows.back() = bad_read;
    EXPECT_EQ(Check(rows, {}).Message, "Error row 256" + R_Description);
}

TEST(SnmpTrapCheck, DescriptionsMustAllDiffer)
{
    // The message names both rows, the earlier first.
    const auto differ = [](const char* First, const char* Second) {
        return "Error!! The Descriptions must be all differents: " + std::string(First) + " and " + Second;
    };
    // Descriptions is the list the check should hand back, which is compared even where the names
    // are refused.
    struct TDescCase {
        const char* Name;
        std::vector<TRowCells> Read_Rows, Write_Rows;
        std::string Expected;
        std::vector<std::string> Descriptions;
    };
    // Names are compared without regard to letter case, and an empty one counts as a name. With
    // ab, cd and cD in the read table and aB in the write table the pair reported is ab and aB,
    // since the earliest row is compared with all later ones before the next row is taken. The
    // rows named are grid rows and not list positions: after a disabled row 2, cc is second in the
    // list but reported as row 3.
    const std::vector<TDescCase> cases = {
        {"one per grid alike", {Read({{srDescription, "speed"}})}, {Write({{swDescription, "speed"}})}, differ("[SNMP Read] row 1", "[SNMP Write] row 1"), {"speed", "speed"}},
        {"differing in case", {Read({{srDescription, "speedA"}})}, {Write({{swDescription, "speeda"}})}, differ("[SNMP Read] row 1", "[SNMP Write] row 1"), {"speedA", "speeda"}},
        {"differing in case in one grid", {Read({{srDescription, "tempOut"}}), Read({{srDescription, "tempout"}})}, {}, differ("[SNMP Read] row 1", "[SNMP Read] row 2"), {"tempOut", "tempout"}},
        {"differing in a digit", {Read({{srDescription, "speed1"}})}, {Write({{swDescription, "speed2"}})}, "pass", {"speed1", "speed2"}},
        {"one empty", {Read(), Read({{srDescription, "a"}})}, {}, "pass", {"", "a"}},
        {"two empty", {Read()}, {Write()}, differ("[SNMP Read] row 1", "[SNMP Write] row 1"), {"", ""}},
        {"two empty in one grid", {Read(), Read()}, {}, differ("[SNMP Read] row 1", "[SNMP Read] row 2"), {"", ""}},
        {"a disabled twin", {Read({{srDescription, "a"}}), Read({{srEnable, "N"}, {srDescription, "a"}})}, {}, "pass", {"a"}},
        {"a twin below a gap", {Read({{srDescription, "a"}}), Empty, Read({{srDescription, "a"}})}, {}, differ("[SNMP Read] row 1", "[SNMP Read] row 3"), {"a", "a"}},
        {"the first pair found", {Read({{srDescription, "ab"}}), Read({{srDescription, "cd"}}), Read({{srDescription, "cD"}})}, {Write({{swDescription, "aB"}})}, differ("[SNMP Read] row 1", "[SNMP Write] row 1"), {"ab", "cd", "cD", "aB"}},
        {"a disabled row between", {Read({{srDescription, "b"}}), Read({{srEnable, "N"}}), Read({{srDescription, "cc"}})}, {Write({{swDescription, "cC"}})}, differ("[SNMP Read] row 3", "[SNMP Write] row 1"), {"b", "cc", "cC"}},
        {"read first, in row order", {Read({{srDescription, "b"}}), Read({{srDescription, "a"}})}, {Write({{swDescription, "c"}})}, "pass", {"b", "a", "c"}},
    };
    for (const TDescCase& c : cases) {
        const TResult result = Check(c.Read_Rows, c.Write_Rows);
        EXPECT_EQ(result.Message, c.Expected) << c.Name;
        // The names come back as typed, read table first and in row order, and disabled rows and
        // gaps add no entry.
        EXPECT_EQ(result.Descriptions, c.Descriptions) << c.Name;
    }
}

// The check refuses every name the MIB writer would refuse, before the file is saved: each case
// is also given to the writer, which must refuse exactly what the check refuses.
TEST(SnmpTrapCheck, NamesTheMIBWouldRefuseAreRefusedHere)
{
    // One letter and 64 more make 65 characters, one over the limit. Both strings are named locals
    // because the rows keep only pointers to their text.
    const std::string long65 = "a" + std::string(64, 'b');
    const std::string long64 = "a" + std::string(63, 'b');
    // Inside this lambda Table is the table's title in the message and hides the function of the
    // same name.
    const auto taken = [](const char* Row, const char* Table, const char* Name) {
        return "Error row " + std::string(Row) + "!! [" + Table + "] Description \"" + Name +
            "\" is a name the MIB file defines itself: choose another";
    };
    // An object without a Description gets a name from its number among the enabled rows. With
    // read row 1 disabled, the unnamed row 2 is number 1, so bufferinval1 in the write table
    // clashes with row 2, while bufferinval2 in row 3 is free. Likewise one read object makes
    // trapval1 a taken name but not trapval2.
    Check_Cases({
        {"a name of the module", {Read({{srDescription, "data"}})}, {}, taken("1", "SNMP Read", "data")},
        {"in another letter case", {}, {Write(), Write({{swDescription, "countIn"}})}, taken("2", "SNMP Write", "countIn")},
        {"a name the imports define", {Read({{srDescription, "timeStamp"}})}, {}, taken("1", "SNMP Read", "timeStamp")},
        {"a notification of a read object", {Read({{srDescription, "a"}})}, {Write({{swDescription, "trapval1"}})}, taken("1", "SNMP Write", "trapval1")},
        {"a notification there is none of", {Read({{srDescription, "a"}})}, {Write({{swDescription, "trapval2"}})}, "pass"},
        {"a disabled row is no object", {Read({{srEnable, "N"}, {srDescription, "data"}})}, {}, "pass"},
        {"the name of an object without Description", {Read(), Read({{srDescription, "bufferinval1"}})}, {},
         "Error row 2!! [SNMP Read] Description \"bufferinval1\" is the MIB file's name of the object in [SNMP Read] row 1: choose another"},
        {"that object's name counts the enabled rows", {Read({{srEnable, "N"}}), Read(), Read({{srDescription, "bufferinval2"}})}, {Write({{swDescription, "bufferinval1"}})},
         "Error row 1!! [SNMP Write] Description \"bufferinval1\" is the MIB file's name of the object in [SNMP Read] row 2: choose another"},
        {"over 64 characters", {Read({{srDescription, "x"}}), Read({{srDescription, long65.c_str()}})}, {},
         "Error row 2!! [SNMP Read] Description must be at most 64 characters"},
        {"over 64 in the write table", {}, {Write({{swDescription, long65.c_str()}})},
         "Error row 1!! [SNMP Write] Description must be at most 64 characters"},
        {"64 characters", {Read({{srDescription, long64.c_str()}})}, {}, "pass"},
    });
}

// The refusals above are the writer's own: the same objects make the writer refuse or write.
TEST(SnmpTrapCheck, TheCheckAndTheMIBWriterRefuseAlike)
{
    // Each pair holds the read names and the write names. An empty string is an object without a
    // Description; an empty list is a table without objects.
    const std::vector<std::pair<std::vector<const char*>, std::vector<const char*>>> cases = {
        {{"data"}, {}}, {{"", "bufferinval1"}, {}}, {{"a"}, {"trapval1"}}, {{"a"}, {"trapval2"}},
        {{"speed"}, {"Speed2"}}, {{"identity"}, {}}, {{}, {"bufferoutval1"}}, {{}, {"", "bufferoutval1"}},
        {{"x", "y"}, {"z"}},
    };
    for (const auto& [read_names, write_names] : cases) {
        // The same names are built twice, as rows for the check and as lists for the writer. Each
        // name adds one entry to the list of types as well, so the two lists stay equally long;
        // every object is an Int.
        std::vector<TRowCells> read_rows, write_rows;
        TStringList read_descs, write_descs;
        std::vector<bool> read_int, write_int;
        for (const char* name : read_names) {
            read_rows.push_back(Read({{srDescription, name}}));
            read_descs.Add(S(name));
            read_int.push_back(true);
        }
        for (const char* name : write_names) {
            write_rows.push_back(Write({{swDescription, name}}));
            write_descs.Add(S(name));
            write_int.push_back(true);
        }
        // Only EMibError counts as a refusal; an exception of another type leaves the loop and
        // fails the test.
        bool written = true;
        try {
            MIB_Text({read_descs, read_int}, {write_descs, write_int});
        } catch (const EMibError&) {
            written = false;
        }
        const std::string message = Check(read_rows, write_rows).Message;
        // A capital first letter fails the check's character rule, and the writer's alike.
        EXPECT_EQ(message == "pass", written) << message;
    }
}

TEST(SnmpTrapCheck, TheCharacterRule)
{
    // The two flags hold the expected result of the same text under the Community Name rule and
    // under the Description rule.
    struct TCharCase {
        const char* Text;
        bool Community_Bad, Description_Bad;
    };
    // The single signs are the direct neighbours of the allowed ranges in ASCII: "`" and "{"
    // around a to z, "@" and "[" around A to Z, "/" and ":" around 0 to 9. They catch a limit that
    // is off by one. The accented letters show that a letter outside ASCII is refused, and the
    // empty text passes both rules.
    for (const TCharCase& c : {TCharCase{"", false, false}, TCharCase{"abc9", false, false},
                               TCharCase{"Abc", false, true}, TCharCase{"9ab", false, true},
                               TCharCase{"zZ09", false, false}, TCharCase{"a b", true, true},
                               TCharCase{"a_b", true, true}, TCharCase{"\xC3\xA9t\xC3\xA9", true, true},
                               TCharCase{"`", true, true}, TCharCase{"{", true, true}, TCharCase{"@", true, true},
                               TCharCase{"[", true, true}, TCharCase{"/", true, true}, TCharCase{":", true, true}}) {
        // The second argument chooses the rule: 0 tests the characters alone, 1 also asks for a
        // lower-case letter at the start, so "Abc" and "9ab" are bad only with 1.
        EXPECT_EQ(Check_Error_CommName_Desc(S(c.Text), 0), c.Community_Bad) << c.Text;
        EXPECT_EQ(Check_Error_CommName_Desc(S(c.Text), 1), c.Description_Bad) << c.Text;
    }
}

}  // namespace
}  // namespace gw::test
