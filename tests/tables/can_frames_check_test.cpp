// Tests of the CAN frame tables' checks: every message compared whole.
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "tables/can_frames_check.h"
#include "tables/can_frames_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, const char*>;

// A table of ColCount columns whose rows 1, 2, ... hold the given cells (others empty).
TStringTable Table(Integer ColCount, const std::vector<TRowCells>& Rows)
{
    // Two rows more than the cells given: row 0 above the data and one empty row below it. Three
    // rows of cells make a table of five, with the data in rows 1 to 3.
    TStringTable table(ColCount, static_cast<Integer>(Rows.size()) + 2);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (const auto& [col, text] : Rows[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text));
    return table;
}

// A receive frame that passes: enabled, 11-bit, two bytes.
TRowCells Receive(TRowCells Changes = {})
{
    // Dimension 2 puts just Byte1 and Byte2 under the check, so one holds a number and the other
    // the word None, two forms a byte may take.
    TRowCells row = {{ccEnable, "Y"},    {ccCobID, "0x181"}, {ccType, "2.0A (11 bits)"}, {ccDim, "2"},
                     {rcTimeOut, "100"}, {rcByte1, "0"},     {rcByte1 + 1, "None"},      {rcMnemonic, "speed"}};
    // A change replaces the good cell of its column or adds one the row lacks. The map stores the
    // pointer and not the text, so the text must outlive the row; string literals do.
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

// A transmit frame that passes. OnTimer is N, so the empty Time is not tested; a case that turns
// OnTimer to Y must also give a Time or expect the Time message.
TRowCells Transmit(TRowCells Changes = {})
{
    TRowCells row = {{ccEnable, "Y"},   {ccCobID, "0x181"}, {ccType, "2.0A (11 bits)"}, {ccDim, "2"},
                     {tcOnChange, "Y"}, {tcOnCMD, "N"},     {tcOnTimer, "N"},           {tcTime, ""},
                     {tcByte1, "0"},    {tcByte1 + 1, "1"}, {tcMnemonic, "cmd"}};
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

// One table and the whole message its check must give. Rows[0] becomes table row 1, so the row
// number in a message is the index plus one.
struct TCheckCase {
    const char* Name;
    std::vector<TRowCells> Rows;
    const char* Message;  // "" when the table passes
};

// Folds a check's result into one string so that a case needs a single comparison: a pass gives
// the empty string without a look at Message, a failure gives Message as UTF-8.
std::string Outcome(const TTableCheck& Check) { return Check.Passed ? "" : StringToUtf8(Check.Message); }

TEST(CANFramesCheck, ReceiveTable)
{
    const TTextTable texts;
    // Text that is not a clean number, such as "12 " with its trailing blank, gets the same range
    // message as a number out of range.
    const char* cobid11 = "Error row 1!! CobID must be between 0 and 2047";
    const char* dimension = "Error row 1!! Dimension must be between 1 and 8";
    // The limits follow the field widths: 11 bits reach 2047, which is 0x7FF, so 2048 is the first
    // value refused, while 29 bits reach 0x1FFFFFFF. An empty Type gets the 29-bit range. In the
    // gap case row 2 has a blank CobID, so its Dimension 0 is passed over and the message names
    // row 3. With two bad rows the first one, row 2, is reported, and there CobID is tested before
    // Dimension.
    const std::vector<TCheckCase> cases = {
        {"a good frame", {Receive()}, ""},
        {"2048 with 11 bits", {Receive({{ccCobID, "2048"}})}, cobid11},
        {"2048 with 29 bits", {Receive({{ccCobID, "2048"}, {ccType, "2.0B (29 bits)"}})}, ""},
        {"2048, Type blank-padded 11 bits", {Receive({{ccCobID, "2048"}, {ccType, " 2.0A (11 bits) "}})}, cobid11},
        {"2048, Type empty: 29 bits", {Receive({{ccCobID, "2048"}, {ccType, ""}})}, ""},
        {"0x7FF with 11 bits", {Receive({{ccCobID, "0x7FF"}})}, ""},
        {"x7ff with 11 bits", {Receive({{ccCobID, "x7ff"}})}, ""},
        {"0 passes", {Receive({{ccCobID, "0"}})}, ""},
        {"-1", {Receive({{ccCobID, "-1"}})}, cobid11},
        {"a trailing blank", {Receive({{ccCobID, "12 "}})}, cobid11},
        {"29 bits at the top", {Receive({{ccCobID, "$1FFFFFFF"}, {ccType, "2.0B (29 bits)"}})}, ""},
        {"29 bits beyond the top",
         {Receive({{ccCobID, "0x20000000"}, {ccType, "2.0B (29 bits)"}})},
         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"Dimension 0", {Receive({{ccDim, "0"}})}, dimension},
        {"Dimension empty", {Receive({{ccDim, ""}})}, dimension},
        {"Dimension 9", {Receive({{ccDim, "9"}})}, dimension},
        {"TimeOut empty",
         {Receive({{rcTimeOut, ""}})},
         "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"TimeOut at the top", {Receive({{rcTimeOut, "100000000"}})}, ""},
        {"TimeOut beyond the top",
         {Receive({{rcTimeOut, "100000001"}})},
         "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"garbage beyond the Dimension", {Receive({{rcByte1, "10"}, {rcByte1 + 2, "5000"}, {rcByte1 + 7, "x"}})}, ""},
        {"Byte8 1500",
         {Receive({{ccDim, "8"}, {rcByte1 + 7, "1500"}})},
         "Error row 1!! Byte8 must be between 0 and 1499 or None"},
        {"Byte8 1499", {Receive({{ccDim, "8"}, {rcByte1 + 7, "1499"}})}, ""},
        {"Byte1 1500", {Receive({{rcByte1, "1500"}})}, "Error row 1!! Byte1 must be between 0 and 1499 or None"},
        {"Byte2 none in small letters",
         {Receive({{rcByte1 + 1, "none"}})},
         "Error row 1!! Byte2 must be between 0 and 1499 or None"},
        {"Byte2 None with blanks, Byte1 blanks", {Receive({{rcByte1, "  "}, {rcByte1 + 1, " None "}})}, ""},
        {"Byte2 -1", {Receive({{rcByte1 + 1, "-1"}})}, "Error row 1!! Byte2 must be between 0 and 1499 or None"},
        {"a disabled 99999", {Receive({{ccEnable, "N"}, {ccCobID, "99999"}, {ccDim, "abc"}})}, ""},
        {"Enable in small letters with blanks", {Receive({{ccEnable, " y "}, {ccCobID, "99999"}})}, cobid11},
        {"Enable empty: disabled", {Receive({{ccEnable, ""}, {ccCobID, "99999"}})}, ""},
        {"a bad row after a gap",
         {Receive(), Receive({{ccCobID, "  "}, {ccDim, "0"}}), Receive({{ccDim, "0"}})},
         "Error row 3!! Dimension must be between 1 and 8"},
        {"the first of two bad rows, the first field of the row",
         {Receive(), Receive({{ccCobID, "4096"}, {ccDim, "0"}}), Receive({{ccDim, "0"}})},
         "Error row 2!! CobID must be between 0 and 2047"},
    };
    for (const TCheckCase& c : cases)
        EXPECT_EQ(Outcome(Check_Receive_CAN(Table(Receive_CAN_Col_Count, c.Rows), texts)), c.Message) << c.Name;
}

TEST(CANFramesCheck, TransmitTable)
{
    // With no language loaded the table gives its default English wording, which the expected
    // messages spell out.
    const TTextTable texts;
    const char* time = "Error row 1!! Time must be between 0 and 100000000 milliseconds";
    // Time counts when OnTimer, trimmed and in either case, is Y: the same "abc" passes under N
    // and fails under Y. Under Y an empty Time fails but 0 passes. Dimension 3 stops the byte test
    // at Byte3, so 9999 in Byte4 goes unnoticed. In the gap case the message keeps the table's row
    // number, 3, although that frame is the second one with a CobID.
    const std::vector<TCheckCase> cases = {
        {"a good frame", {Transmit()}, ""},
        {"OnTimer N with Time abc", {Transmit({{tcOnTimer, "N"}, {tcTime, "abc"}})}, ""},
        {"OnTimer Y with Time abc", {Transmit({{tcOnTimer, "Y"}, {tcTime, "abc"}})}, time},
        {"OnTimer y with blanks, Time empty", {Transmit({{tcOnTimer, " y "}, {tcTime, ""}})}, time},
        {"OnTimer Y with Time 0", {Transmit({{tcOnTimer, "Y"}, {tcTime, "0"}})}, ""},
        {"OnTimer Y with Time 100000001", {Transmit({{tcOnTimer, "Y"}, {tcTime, "100000001"}})}, time},
        {"2048 with 11 bits", {Transmit({{ccCobID, "2048"}})}, "Error row 1!! CobID must be between 0 and 2047"},
        {"2048 with 29 bits", {Transmit({{ccCobID, "2048"}, {ccType, "2.0B (29 bits)"}})}, ""},
        {"Dimension 0", {Transmit({{ccDim, "0"}})}, "Error row 1!! Dimension must be between 1 and 8"},
        {"Byte4 beyond the Dimension",
         {Transmit({{ccDim, "3"}, {tcByte1, "0"}, {tcByte1 + 1, "None"}, {tcByte1 + 2, ""}, {tcByte1 + 3, "9999"}})},
         ""},
        {"Dimension 1 and Byte1 1500",
         {Transmit({{ccDim, "1"}, {tcByte1, "1500"}})},
         "Error row 1!! Byte1 must be between 0 and 1499 or None"},
        {"Byte2 1500", {Transmit({{tcByte1 + 1, "1500"}})}, "Error row 1!! Byte2 must be between 0 and 1499 or None"},
        {"Byte8 1500",
         {Transmit({{ccDim, "8"}, {tcByte1 + 7, "1500"}})},
         "Error row 1!! Byte8 must be between 0 and 1499 or None"},
        {"OnChange, OnCMD and Mnemonic not tested",
         {Transmit({{tcOnChange, "?"}, {tcOnCMD, "?"}, {tcMnemonic, "\xE2\x82\xAC"}})},
         ""},
        {"a bad row after a gap",
         {Transmit(), Transmit({{ccCobID, ""}, {ccDim, "0"}}), Transmit({{tcOnTimer, "Y"}})},
         "Error row 3!! Time must be between 0 and 100000000 milliseconds"},
    };
    for (const TCheckCase& c : cases)
        EXPECT_EQ(Outcome(Check_Transmit_CAN(Table(Transmit_CAN_Col_Count, c.Rows), texts)), c.Message) << c.Name;
}

// The messages come from the text table by number: a language with every number's own text
// shows which text each check takes.
TEST(CANFramesCheck, MessagesTakeTheirOwnTextNumbers)
{
    TTextTable texts;
    std::string lines;
    // Each text is its own number in angle brackets, so a message shows the parts it was built
    // from. The range spans the texts expected below, 1347 to 1354 for transmit and 1444 to 1457
    // for receive.
    for (Integer n = 1300; n <= 1460; ++n) lines += "STR" + std::to_string(n) + " = <" + std::to_string(n) + ">\n";
    texts.Load_Lang_Lines(S(lines));
    // Transmit picks both the good row that Changes is laid over and the check that is run on it.
    struct TCase {
        bool Transmit;
        TRowCells Changes;
        const char* Message;
    };
    // A message reads piece by piece: <1444>1<1445> is the opening text, the row number and the
    // text of the failed field. A byte message also has the highest position, 1499, between two
    // texts, the last of them shared by the bytes. The "-5" cases empty the Type to reach the
    // 29-bit text.
    const std::vector<TCase> cases = {
        {false, {{ccCobID, "2048"}}, "<1444>1<1445>"},
        {false, {{ccCobID, "-5"}, {ccType, ""}}, "<1444>1<1446>"},
        {false, {{ccDim, "0"}}, "<1444>1<1447>"},
        {false, {{rcTimeOut, "-1"}}, "<1444>1<1448>"},
        {false, {{rcByte1, "x"}}, "<1444>1<1449>1499<1450>"},
        {false, {{rcByte1 + 1, "x"}}, "<1444>1<1451>1499<1450>"},
        {true, {{ccCobID, "2048"}}, "<1347>1<1348>"},
        {true, {{ccCobID, "-5"}, {ccType, ""}}, "<1347>1<1349>"},
        {true, {{ccDim, "0"}}, "<1347>1<1350>"},
        {true, {{tcOnTimer, "Y"}}, "<1347>1<1351>"},
        {true, {{tcByte1, "x"}}, "<1347>1<1352>1499<1353>"},
        {true, {{tcByte1 + 1, "x"}}, "<1347>1<1354>1499<1353>"},
    };
    for (const TCase& c : cases) {
        const TTableCheck check = c.Transmit
            ? Check_Transmit_CAN(Table(Transmit_CAN_Col_Count, {Transmit(c.Changes)}), texts)
            : Check_Receive_CAN(Table(Receive_CAN_Col_Count, {Receive(c.Changes)}), texts);
        EXPECT_EQ(Outcome(check), c.Message);
        // The row must also come back as a value of its own, not just inside the message.
        EXPECT_EQ(check.Row, 1);
    }
    // Byte3 .. Byte8 follow on; the bound follows the exchange array's size.
    for (Integer k = 3; k <= 8; ++k) {
        // Dimension 8 brings all eight bytes under the check, and those left empty pass, so Byte k
        // alone can fail. With a size of 100 the highest position is 99, which makes 100 the first
        // value refused.
        const TTableCheck check = Check_Receive_CAN(
            Table(Receive_CAN_Col_Count, {Receive({{ccDim, "8"}, {rcByte1 + k - 1, "100"}})}), texts, 100);
        // The text number rises with the byte: Byte3 takes 1452 and Byte8 takes 1457.
        EXPECT_EQ(Outcome(check), "<1444>1<" + std::to_string(1449 + k) + ">99<1450>") << k;
    }
}

}  // namespace
}  // namespace gw::test
