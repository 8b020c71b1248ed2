// Tests of the CANopen tables' checks: PDOs, SDO client requests and SDO server objects, every
// message compared whole.
#include "core/canopen_files.h"
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "tables/canopen_check.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, const char*>;

// Row is taken by value, so the shared constant it starts from stays as it is and each case gets
// its own changed copy.
TRowCells With(TRowCells Row, const TRowCells& Changes)
{
    // Indexing the map overwrites a cell that is there and inserts one that is not, so a case can
    // fill a column the base row lacks. No cell is removed: a case that needs an empty cell sets
    // it to "", as the Send Time and Add Byte1 cases do.
    for (const auto& [col, text] : Changes) Row[col] = text;
    return Row;
}

// A table of ColCount columns and Rows data rows whose rows 1, 2, ... hold the given cells.
TStringTable Table(Integer ColCount, Integer Rows, const std::vector<TRowCells>& Cells)
{
    // The extra row is row 0, above the data. It is left unfilled, and data rows count from 1 as
    // in the expected messages.
    TStringTable table(ColCount, Rows + 1);
    // Cells[r] lands in row r + 1: with {{}, X}, the empty map leaves row 1 blank and X stands in
    // row 2, which is how the cases build gaps. Nothing here compares Cells with Rows, so a case
    // must not give more rows than the table holds.
    for (std::size_t r = 0; r < Cells.size(); ++r)
        for (const auto& [col, text] : Cells[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text));
    return table;
}

// Folds the two result fields into one string, so a single comparison covers both pass and
// refusal. Message is read on a refusal and converted to UTF-8 to match the narrow literals of the
// cases.
std::string Outcome(const TTableCheck& Check) { return Check.Passed ? "" : StringToUtf8(Check.Message); }

// Rows that pass.
const TRowCells kReceive = {{pdoCOB_ID, "0x181"}, {pdoDimension, "2"}, {pdoAdd_B1, "0"},
                            {pdoAdd_B1 + 1, "1439"}, {pdoTimeOut, "100"}, {pdoReceive_Mnemonic, " speed "}};
// Dimension 1 calls for one address, so pdoAdd_B1 alone is filled. The empty On Change cell
// belongs to a row that passes.
const TRowCells kTransmit = {{pdoCOB_ID, "0x201"},   {pdoDimension, "1"}, {pdoAdd_B1, "12"},
                             {pdoSend_Time, "100"}, {pdoOn_Change, ""},  {pdoTransmit_Mnemonic, "cmd"}};
// N Byte 2 goes with two filled addresses. Poll Time has to be at least 1 here, since the read
// table refuses 0.
const TRowCells kClientRead = {{sdcDevice_ID, "1"}, {sdcIndex, "0x6000"}, {sdcSubIndex, "1"},
                               {sdcNByte, "2"},     {sdcPoll_Time, "100"}, {sdcRead_Add_B1, "0"},
                               {sdcRead_Add_B1 + 1, "1"}};
// Takes values at the edge of their ranges: Device ID 127 is the highest accepted, and Poll Time 0
// passes in the write table though the read table refuses it. N Byte 1 needs the single address.
const TRowCells kClientWrite = {{sdcDevice_ID, "127"}, {sdcIndex, "0x6200"}, {sdcSubIndex, "0"},
                                {sdcNByte, "1"},       {sdcPoll_Time, "0"},  {sdcOn_Change, ""},
                                {sdcWrite_Add_B1, "5"}};
// Serves the read and the write table alike. An index and sub-index pair may stand once across
// both, so a case that puts this row in both tables and expects a pass has to change one of the
// two numbers.
const TRowCells kServer = {{sdsIndex, "0x2000"}, {sdsSubIndex, "1"}, {sdsNByte, "2"}, {sdsAdd_B1, "0"},
                           {sdsAdd_B1 + 1, "1"}};

// A case: the rows of the first and of the second table, and the whole message (empty: passes).
struct TCase {
    // Shown by SCOPED_TRACE when a comparison fails, which tells the cases of one loop apart.
    const char* Name;
    // Receive or read rows; element 0 is row 1 of the table. An empty list gives a table of blank
    // rows.
    std::vector<TRowCells> First;
    std::vector<TRowCells> Second;
    // Compared with the std::string from Outcome, so EXPECT_EQ compares the characters, not the
    // pointers.
    const char* Message;
};

// No area sizes are passed here, so the addresses are held to the default range of 0 to 1439. One
// message comes back per check, hence the cases with two faults, which pin down the order: receive
// before transmit, and within a row COB-ID, Dimension, addresses, TimeOut.
TEST(CANopenCheck, PDOTables)
{
    // No language lines are loaded, so the expected messages are the table's own English texts.
    const TTextTable texts;
    const auto R = [](const TRowCells& Changes) { return With(kReceive, Changes); };
    const auto T = [](const TRowCells& Changes) { return With(kTransmit, Changes); };
    const char* rx_cob = "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF";
    const char* tx_cob = "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF";
    // The COB-ID cases fix how numbers are read: 0x7FF, $7FF and x7ff are hexadecimal and equal
    // the decimal 2047, and a leading blank is accepted while a trailing one is refused. Dimension
    // sets how many address cells count: with the base row's 2, "abc" in pdoAdd_B1 + 2 passes, but
    // in pdoAdd_B1 + 1 it is refused as Address Byte2. The Dimension 8 cases fill bytes 3 to 7 as
    // well, so that byte 8 alone decides the result.
    const std::vector<TCase> cases = {
        {"good rows", {kReceive}, {kTransmit}, ""},
        {"empty tables", {}, {}, ""},
        {"COB-ID 0x7FF", {R({{pdoCOB_ID, "0x7FF"}})}, {}, ""},
        {"COB-ID $7FF", {R({{pdoCOB_ID, "$7FF"}})}, {}, ""},
        {"COB-ID 2047", {R({{pdoCOB_ID, "2047"}})}, {}, ""},
        {"COB-ID x7ff", {R({{pdoCOB_ID, "x7ff"}})}, {}, ""},
        {"COB-ID 0", {R({{pdoCOB_ID, "0"}})}, {}, ""},
        {"COB-ID 0x800", {R({{pdoCOB_ID, "0x800"}})}, {}, rx_cob},
        {"COB-ID -1", {R({{pdoCOB_ID, "-1"}})}, {}, rx_cob},
        {"COB-ID leading blank", {R({{pdoCOB_ID, " 385"}})}, {}, ""},
        {"COB-ID trailing blank", {R({{pdoCOB_ID, "385 "}})}, {}, rx_cob},
        {"transmit COB-ID 0x800", {}, {T({{pdoCOB_ID, "0x800"}})}, tx_cob},
        {"transmit COB-ID trailing blank", {}, {T({{pdoCOB_ID, "385 "}})}, tx_cob},
        {"Dimension 0", {R({{pdoDimension, "0"}})}, {}, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
        {"Dimension 9", {}, {T({{pdoDimension, "9"}})}, "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
        {"abc beyond the Dimension", {R({{pdoAdd_B1 + 2, "abc"}})}, {T({{pdoAdd_B1 + 7, "abc"}})}, ""},
        {"abc within the Dimension", {R({{pdoAdd_B1 + 1, "abc"}})}, {},
         "Error row 1!! [Receive PDO] Address Byte2 must be between 0 and 1439"},
        {"Add B8 1440", {R({{pdoDimension, "8"}, {pdoAdd_B1 + 2, "2"}, {pdoAdd_B1 + 3, "3"}, {pdoAdd_B1 + 4, "4"},
                            {pdoAdd_B1 + 5, "5"}, {pdoAdd_B1 + 6, "6"}, {pdoAdd_B1 + 7, "1440"}})},
         {}, "Error row 1!! [Receive PDO] Address Byte8 must be between 0 and 1439"},
        {"Add B8 1439", {R({{pdoDimension, "8"}, {pdoAdd_B1 + 2, "2"}, {pdoAdd_B1 + 3, "3"}, {pdoAdd_B1 + 4, "4"},
                            {pdoAdd_B1 + 5, "5"}, {pdoAdd_B1 + 6, "6"}, {pdoAdd_B1 + 7, "1439"}})},
         {}, ""},
        {"transmit Add B1 -1", {}, {T({{pdoAdd_B1, "-1"}})},
         "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 1439"},
        {"TimeOut 0", {R({{pdoTimeOut, "0"}})}, {}, ""},
        {"TimeOut 65535", {R({{pdoTimeOut, "65535"}})}, {}, ""},
        {"TimeOut 65536", {R({{pdoTimeOut, "65536"}})}, {},
         "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
        {"Send Time 100000000", {}, {T({{pdoSend_Time, "100000000"}})}, ""},
        {"Send Time 100000001", {}, {T({{pdoSend_Time, "100000001"}})},
         "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
        {"Send Time empty", {}, {T({{pdoSend_Time, ""}})},
         "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
        {"two PDOs share a COB-ID", {kReceive, kReceive}, {kTransmit, T({{pdoCOB_ID, "0x181"}})}, ""},
        {"the receive table first", {{}, R({{pdoDimension, "x"}})}, {T({{pdoCOB_ID, "-5"}})},
         "Error row 2!! [Receive PDO] Dimension must be between 1 and 8"},
        // The COB-ID's fault comes before the Dimension's, the Dimension's before the addresses'.
        {"first fault of the row", {R({{pdoCOB_ID, "0x800"}, {pdoDimension, "0"}})}, {}, rx_cob},
        {"Dimension before addresses", {R({{pdoDimension, "9"}, {pdoAdd_B1, "abc"}})}, {},
         "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
        {"addresses before TimeOut", {R({{pdoAdd_B1, "1440"}, {pdoTimeOut, "-1"}})}, {},
         "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1439"},
        // A gap: row 1's COB-ID blank, row 3 below it still checked.
        {"a gap", {{{pdoCOB_ID, "  "}, {pdoDimension, "junk"}}, {}, R({{pdoTimeOut, "70000"}})}, {},
         "Error row 3!! [Receive PDO] TimeOut must be between 0 and 65535"},
        {"a gap in the transmit table", {}, {{}, T({{pdoCOB_ID, "2048"}})},
         "Error row 2!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
    };
    for (const TCase& c : cases) {
        // Lives until the end of the loop body, so the name covers the comparison below and is
        // gone before the next case.
        SCOPED_TRACE(c.Name);
        // The tables have their full PDO_Rows, so the check also walks the blank rows below the
        // given ones. A row with a blank COB-ID is passed over whatever else it holds: the gap
        // case has "junk" as its Dimension and still reports row 3.
        const TStringTable receive = Table(PDO_Receive_Col_Count, PDO_Rows, c.First);
        const TStringTable transmit = Table(PDO_Transmit_Col_Count, PDO_Rows, c.Second);
        // EXPECT rather than ASSERT lets the remaining cases run after one has failed.
        EXPECT_EQ(Outcome(Check_PDO_Tables(receive, transmit, texts)), c.Message);
    }
}

// The last two arguments are sizes in bytes, the first for the receive addresses and the second
// for the transmit ones. The highest address accepted is the size less one.
TEST(CANopenCheck, TheAddressesFollowTheAreaSizes)
{
    const TTextTable texts;
    // Byte2 is lowered from the base row's 1439, which would be refused with an area of about 100
    // and hide what Byte1 is meant to show.
    const TStringTable receive = Table(PDO_Receive_Col_Count, PDO_Rows, {With(kReceive, {{pdoAdd_B1, "99"}, {pdoAdd_B1 + 1, "1"}})});
    const TStringTable transmit = Table(PDO_Transmit_Col_Count, PDO_Rows, {With(kTransmit, {{pdoAdd_B1, "50"}})});
    // With 100 and 50, receive address 99 is the last that fits, while transmit address 50 is one
    // past its last, 49.
    EXPECT_EQ(Outcome(Check_PDO_Tables(receive, transmit, texts, 100, 50)),
              "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 49");
    // One less on the receive side moves the refusal there: 99 exceeds 98, and transmit address 50
    // fits an area of 51.
    EXPECT_EQ(Outcome(Check_PDO_Tables(receive, transmit, texts, 99, 51)),
              "Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 98");
    // Both addresses are now the last of their areas, 99 of 100 and 50 of 51, so the check passes.
    EXPECT_EQ(Outcome(Check_PDO_Tables(receive, transmit, texts, 100, 51)), "");
}

// Both client tables share most limits but differ in Poll Time, which starts at 1 for reads and at
// 0 for writes, and in where their address columns begin. The cases therefore try both sides of a
// limit and repeat some of them for the write table.
TEST(CANopenCheck, SDOClientTables)
{
    const TTextTable texts;
    const auto R = [](const TRowCells& Changes) { return With(kClientRead, Changes); };
    const auto W = [](const TRowCells& Changes) { return With(kClientWrite, Changes); };
    const char* rd_device = "Error row 1!! [SDO Read] Device ID must be between 1 and 127";
    // Without a prefix a number is decimal: "1018" is 0x3FA, below 0x1000 (4096), and gets this
    // message.
    const char* rd_index = "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF";
    // N Byte decides how many address cells are read. In the base read row it is 2, so "abc" is
    // refused in Byte2 and ignored in Byte3. With N Byte 4 and Byte3 left blank the row is
    // refused, so a blank cell within the count is not taken as 0. A blank Device ID marks a row
    // as unused: in the gap case rows 1 and 2 are skipped and row 3 is reported.
    const std::vector<TCase> cases = {
        {"good rows", {kClientRead}, {kClientWrite}, ""},
        {"Device 0", {R({{sdcDevice_ID, "0"}})}, {}, rd_device},
        {"Device 1", {R({{sdcDevice_ID, "1"}})}, {}, ""},
        {"Device 127", {R({{sdcDevice_ID, "127"}})}, {}, ""},
        {"Device 128", {R({{sdcDevice_ID, "128"}})}, {}, rd_device},
        {"Device 0x7F", {R({{sdcDevice_ID, "0x7F"}})}, {}, ""},
        {"write Device 128", {}, {W({{sdcDevice_ID, "128"}})},
         "Error row 1!! [SDO Write] Device ID must be between 1 and 127"},
        {"Index 0x0FFF", {R({{sdcIndex, "0x0FFF"}})}, {}, rd_index},
        {"Index 0x1000", {R({{sdcIndex, "0x1000"}})}, {}, ""},
        {"Index 0xFFFF", {R({{sdcIndex, "0xFFFF"}})}, {}, ""},
        {"Index 0x10000", {R({{sdcIndex, "0x10000"}})}, {}, rd_index},
        {"Index 1018 is decimal", {R({{sdcIndex, "1018"}})}, {}, rd_index},
        {"write Index 0x0FFF", {}, {W({{sdcIndex, "0x0FFF"}})},
         "Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
        {"SubIndex 255", {R({{sdcSubIndex, "255"}})}, {}, ""},
        {"SubIndex 256", {R({{sdcSubIndex, "256"}})}, {},
         "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
        {"write SubIndex -1", {}, {W({{sdcSubIndex, "-1"}})},
         "Error row 1!! [SDO Write] SubIndex must be between 0x00 and 0xFF"},
        {"N Byte 3", {R({{sdcNByte, "3"}})}, {}, "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
        {"write N Byte 0", {}, {W({{sdcNByte, "0"}})}, "Error row 1!! [SDO Write] N Byte must be 1 or 2 or 4"},
        {"Poll Time 0 in Read", {R({{sdcPoll_Time, "0"}})}, {},
         "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
        {"Poll Time 0 in Write", {}, {W({{sdcPoll_Time, "0"}})}, ""},
        {"Poll Time 100000001 in Write", {}, {W({{sdcPoll_Time, "100000001"}})},
         "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"},
        {"N Byte 1, abc in Add Byte2", {R({{sdcNByte, "1"}, {sdcRead_Add_B1 + 1, "abc"}})}, {}, ""},
        {"N Byte 2, abc in Add Byte2", {R({{sdcRead_Add_B1 + 1, "abc"}})}, {},
         "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1439"},
        {"N Byte 2, abc in Add Byte3", {R({{sdcRead_Add_B1 + 2, "abc"}})}, {}, ""},
        {"N Byte 4, Add Byte3 empty", {R({{sdcNByte, "4"}, {sdcRead_Add_B1 + 3, "3"}})}, {},
         "Error row 1!! [SDO Read] Address Byte3 must be between 0 and 1439"},
        {"write row 2, N Byte 4, Add Byte4 1440", {},
         {kClientWrite, W({{sdcNByte, "4"}, {sdcWrite_Add_B1 + 1, "1"}, {sdcWrite_Add_B1 + 2, "2"},
                           {sdcWrite_Add_B1 + 3, "1440"}})},
         "Error row 2!! [SDO Write] Address Byte4 must be between 0 and 1439"},
        {"write N Byte 4, Add Byte4 1439", {},
         {W({{sdcNByte, "4"}, {sdcWrite_Add_B1 + 1, "1"}, {sdcWrite_Add_B1 + 2, "2"}, {sdcWrite_Add_B1 + 3, "1439"}})},
         ""},
        // The write table's addresses are its own columns: On Change is no address.
        {"write On Change not checked", {}, {W({{sdcOn_Change, "maybe"}})}, ""},
        {"Poll Time before addresses", {R({{sdcPoll_Time, "0"}, {sdcRead_Add_B1, "abc"}})}, {},
         "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
        {"a gap", {{}, {{sdcDevice_ID, " "}}, R({{sdcDevice_ID, "200"}})}, {},
         "Error row 3!! [SDO Read] Device ID must be between 1 and 127"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two tables have their own column counts, so a read row must go into First and a
        // write row into Second.
        const TStringTable read = Table(SDO_Client_Read_Col_Count, SDO_Client_Rows, c.First);
        const TStringTable write = Table(SDO_Client_Write_Col_Count, SDO_Client_Rows, c.Second);
        EXPECT_EQ(Outcome(Check_SDO_Client_Tables(read, write, texts)), c.Message);
    }
}

// Beyond the ranges of single cells, this check compares rows with one another, within a table and
// across both. The duplicate search comes after the rows' own checks: in "a row's own fault first"
// row 2 repeats row 1, yet the N Byte of row 3 is reported.
TEST(CANopenCheck, SDOServerTables)
{
    const TTextTable texts;
    // One helper does for both tables, as they share the sds columns.
    const auto S_ = [](const TRowCells& Changes) { return With(kServer, Changes); };
    // The range is 8192 to 24575 in decimal, so "8192" passes, while "2000" without a prefix is
    // 0x7D0 and too low.
    const char* rd_index = "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF";
    // Duplicates are matched by value, not by spelling: 8192 with 0xFF in the read table meets
    // 0x2000 with $FF in the write table. The message names the later row first, then the earlier
    // one, and prints both numbers in hexadecimal, so sub-index 2 appears as 0x02. In the four-row
    // case row 4 holds 0x2000 and 2, which is the pair of row 2, not of row 1, so row 2 is named.
    // Sharing just the index or just the sub-index is no duplicate.
    const std::vector<TCase> cases = {
        {"good rows", {kServer}, {S_({{sdsSubIndex, "2"}})}, ""},
        {"Index $2000", {S_({{sdsIndex, "$2000"}})}, {}, ""},
        {"Index 8192", {S_({{sdsIndex, "8192"}})}, {}, ""},
        {"Index 0x5FFF", {S_({{sdsIndex, "0x5FFF"}})}, {}, ""},
        {"Index 2000 is decimal", {S_({{sdsIndex, "2000"}})}, {}, rd_index},
        {"Index 0x6000", {S_({{sdsIndex, "0x6000"}})}, {}, rd_index},
        {"Index 0x1FFF", {S_({{sdsIndex, "0x1FFF"}})}, {}, rd_index},
        {"write Index 0x6000", {}, {S_({{sdsIndex, "0x6000"}})},
         "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
        {"SubIndex 0xFF", {S_({{sdsSubIndex, "0xFF"}})}, {}, ""},
        {"SubIndex 256", {S_({{sdsSubIndex, "256"}})}, {},
         "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
        {"write SubIndex 256", {}, {S_({{sdsSubIndex, "256"}})},
         "Error row 1!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"},
        {"N Byte 3", {S_({{sdsNByte, "3"}})}, {}, "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4"},
        {"write N Byte 8", {}, {S_({{sdsNByte, "8"}})}, "Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4"},
        {"N Byte 2, abc in Add Byte3", {S_({{sdsAdd_B1 + 2, "abc"}})}, {}, ""},
        {"N Byte 1, empty Add Byte2", {S_({{sdsNByte, "1"}, {sdsAdd_B1 + 1, ""}})}, {}, ""},
        {"write row 7, Add Byte4 1440", {},
         {kServer, kServer, kServer, kServer, kServer, kServer,
          S_({{sdsNByte, "4"}, {sdsAdd_B1 + 2, "2"}, {sdsAdd_B1 + 3, "1440"}})},
         "Error row 7!! [SDO in Write] Address Byte4 must be between 0 and 1439"},
        {"read Add Byte1 empty", {S_({{sdsAdd_B1, ""}})}, {},
         "Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 1439"},
        // The EDS writer refuses an index and sub-index of two rows: the later row is refused.
        {"the same object twice in one table", {kServer, S_({{sdsSubIndex, "0x01"}})}, {},
         "Error row 2!! [SDO in Read] Index 0x2000 SubIndex 0x01 stands also in [SDO in Read] row 1: keep one of the rows"},
        {"in both tables, written otherwise, below a gap", {S_({{sdsIndex, "8192"}, {sdsSubIndex, "0xFF"}})},
         {{}, S_({{sdsSubIndex, "$FF"}})},
         "Error row 2!! [SDO in Write] Index 0x2000 SubIndex 0xFF stands also in [SDO in Read] row 1: keep one of the rows"},
        {"the third row names the first", {kServer, S_({{sdsSubIndex, "2"}}), S_({{sdsIndex, "0x5FFF"}}), S_({{sdsSubIndex, "2"}})}, {},
         "Error row 4!! [SDO in Read] Index 0x2000 SubIndex 0x02 stands also in [SDO in Read] row 2: keep one of the rows"},
        {"one index, sub-indexes apart", {kServer, S_({{sdsSubIndex, "2"}})}, {S_({{sdsSubIndex, "0"}})}, ""},
        {"one sub-index, indexes apart", {kServer}, {S_({{sdsIndex, "0x2001"}})}, ""},
        {"a row's own fault first", {kServer, kServer, S_({{sdsNByte, "3"}})}, {},
         "Error row 3!! [SDO in Read] N Byte must be 1 or 2 or 4"},
        {"a gap", {{{sdsSubIndex, "junk"}}, S_({{sdsNByte, "3"}})}, {},
         "Error row 2!! [SDO in Read] N Byte must be 1 or 2 or 4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Read and write use the same column and row counts, unlike the client tables.
        const TStringTable read = Table(SDO_Server_Col_Count, SDO_Server_Rows, c.First);
        const TStringTable write = Table(SDO_Server_Col_Count, SDO_Server_Rows, c.Second);
        EXPECT_EQ(Outcome(Check_SDO_Server_Tables(read, write, texts)), c.Message);
    }
}

TEST(CANopenCheck, TheCheckFollowsTheLanguage)
{
    TTextTable texts;
    // Replaces the two texts this refusal is built from. The blanks around the first equals sign
    // do not become part of the text, and the colon that opens STR2253 does.
    texts.Load_Lang_Lines(S("STR2250 = Fehler Zeile\nSTR2253 = : N Byte 1, 2, 4\n"));
    // Row 1 is left blank so that the row number in the message is 2, the table's own row and not
    // a count of the filled ones.
    const TStringTable read = Table(SDO_Server_Col_Count, SDO_Server_Rows, {{}, With(kServer, {{sdsNByte, "3"}})});
    const TStringTable write = Table(SDO_Server_Col_Count, SDO_Server_Rows, {});
    // The message is STR2250, the row number and STR2253 joined with nothing between: "Fehler
    // Zeile" + "2" + ": N Byte 1, 2, 4". The "!!" and the "[SDO in Read]" of the English message
    // are absent, so they belong to the texts and a translation has to supply its own.
    EXPECT_EQ(Outcome(Check_SDO_Server_Tables(read, write, texts)), "Fehler Zeile2: N Byte 1, 2, 4");
}

}  // namespace
}  // namespace gw::test
