// Tests of the KNX rule table's check: every message compared whole, each check's bounds on both
// sides, the order of the checks and the rows the walk takes.
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "tables/knx_access_check.h"
#include "tables/knx_access_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, const char*>;

// A rule table whose rows 1, 2, ... hold the given cells (others empty).
TStringTable Table(const std::vector<TRowCells>& Rows)
{
    // Row 0 is the header row, so KNX_Rows + 1 rows give rules 1 to KNX_Rows. The table always has
    // its full height, however few rules a case names, and the rows left over stay empty.
    TStringTable table(KNX_Col_Count, KNX_Rows + 1);
    // The entry at index r lands in row r + 1, so a fault in the third entry is reported as "Error
    // row 3".
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (const auto& [col, text] : Rows[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text));
    return table;
}

// A rule that passes: enabled, byte mode, two bytes at position 10.
TRowCells Rule(TRowCells Changes = {})
{
    // A case changes just the cells it is about, so a failure can come from nothing else. The
    // empty Poll Time passes only because OnTimer is "N"; a case that turns the timer on must give
    // a Poll Time too, unless it wants that error.
    TRowCells row = {{kcEnable, "Y"},     {kcSource, "1.1.20"}, {kcDest, "1/2/3"}, {kcAPCI, "Write"},
                     {kcPriority, "Low"}, {kcFormat, "None"},   {kcExtended, "N"}, {kcReTest, "N"},
                     {kcOnCMD, "N"},      {kcOnChange, "Y"},    {kcOnTimer, "N"},  {kcPollTime, ""},
                     {kcPosition, "10"},  {kcBitMode, "No"},    {kcLength, "2"},   {kcMnemonic, "lamp"}};
    // Assigning through the map replaces the good value, where insert would keep it and the change
    // would be lost.
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

struct TCheckCase {
    const char* Name;
    std::vector<TRowCells> Rows;
    const char* Message;  // "" when the table passes
};

// A passing check gives "" whatever its Message holds, so one string comparison covers both the
// verdict and the whole text.
std::string Outcome(const TTableCheck& Check) { return Check.Passed ? "" : StringToUtf8(Check.Message); }

// Each case gets a freshly built table, so nothing carries over from the one before. The
// expectation does not stop the loop: every failing case is reported, and its name tells which.
void Check_Cases(const std::vector<TCheckCase>& Cases)
{
    const TTextTable texts;
    for (const TCheckCase& c : Cases) {
        const TTableCheck check = Check_KNX_Access(Table(c.Rows), texts);
        EXPECT_EQ(Outcome(check), c.Message) << c.Name;
    }
}

// The texts carry "row 1" because the cases put their faulty rule there; a fault further down
// needs a text of its own, as in the last test.
const char* const kSource = "Error row 1!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)";
const char* const kDestDot =
    "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)";
// Which destination text is expected depends on the form typed: "16.1.1" and "a.b" have a dot and
// get the text above, while "32/1" and an empty cell have none and get this one.
const char* const kDestGroup =
    "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)";
const char* const kAPCI = "Error row 1!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write";
const char* const kPriority = "Error row 1!! [KNX in Write] Priority must be System or Urgent or Normal or Low";
const char* const kFormat = "Error row 1!! [KNX in Write] Format is not correct";
const char* const kPoll = "Error row 1!! [KNX in Write] Poll Time must be between 1 and 100000000";
// The upper bound is the last index of the default size of 1560 bytes, so it moves with the size
// given to the check.
const char* const kPosition = "Error row 1!! [KNX in Write] Position must be between 0 and 1559";
const char* const kBitMode = "Error row 1!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7";
// The Length limit follows from two cells. Byte mode allows 14, or 255 when extended; bit mode
// counts bits, so the limits are eight times as large: 14 * 8 = 112 and 255 * 8 = 2040.
const char* const kLength14 = "Error row 1!! [KNX in Write] Length must be between 1 and 14";
const char* const kLength255 = "Error row 1!! [KNX in Write] Length must be between 1 and 255";
const char* const kLength112 = "Error row 1!! [KNX in Write] Length must be between 1 and 112";
const char* const kLength2040 = "Error row 1!! [KNX in Write] Length must be between 1 and 2040";
const char* const kBeyond = "Error row 1!! [KNX in Write] Position plus Length must be minor or equal to 1560";

// The upper bounds meet at the same 16-bit value: 15.15.255 is 15 * 4096 + 15 * 256 + 255 = 65535,
// and 31/2047 is 31 * 2048 + 2047 = 65535. Two dotted parts are two bytes, each at most 255. Zero
// is where the forms differ: 0.0.0 passes in both columns, 0/0/0 is refused as a group.
TEST(KNXAccessCheck, Addresses)
{
    Check_Cases({
        {"a good rule", {Rule()}, ""},
        {"source all zero", {Rule({{kcSource, "0.0.0"}})}, ""},
        {"source blanks around", {Rule({{kcSource, " 15.15.255 "}})}, ""},
        {"source plain number", {Rule({{kcSource, "65535"}})}, ""},
        {"source area 16", {Rule({{kcSource, "16.1.1"}})}, kSource},
        {"source device 256", {Rule({{kcSource, "1.1.256"}})}, kSource},
        {"source group form", {Rule({{kcSource, "1/2/3"}})}, kSource},
        {"source text", {Rule({{kcSource, "abc"}})}, kSource},
        {"source two parts", {Rule({{kcSource, "230.240"}})}, ""},
        {"source two parts, not numbers", {Rule({{kcSource, "x.y"}})}, kSource},
        {"source two parts, one empty", {Rule({{kcSource, "1."}})}, kSource},
        {"source two parts, high byte 256", {Rule({{kcSource, "256.1"}})}, kSource},
        {"dest three-level group", {Rule({{kcDest, "1/2/3"}})}, ""},
        {"dest two-level group", {Rule({{kcDest, "31/2047"}})}, ""},
        {"dest plain number", {Rule({{kcDest, "65535"}})}, ""},
        {"dest individual", {Rule({{kcDest, " 15.15.255"}})}, ""},
        {"dest main group 32", {Rule({{kcDest, "32/1"}})}, kDestGroup},
        {"dest middle group 8", {Rule({{kcDest, "1/8/1"}})}, kDestGroup},
        {"dest group all zero", {Rule({{kcDest, "0/0/0"}})}, kDestGroup},
        {"dest empty", {Rule({{kcDest, ""}})}, kDestGroup},
        {"dest dotted area 16", {Rule({{kcDest, "16.1.1"}})}, kDestDot},
        {"dest two parts as the example shows", {Rule({{kcDest, "230.240"}})}, ""},
        {"dest two parts, not numbers", {Rule({{kcDest, "a.b"}})}, kDestDot},
        {"dest two parts, low byte 256", {Rule({{kcDest, "1.256"}})}, kDestDot},
        {"dest dotted all zero passes as individual", {Rule({{kcDest, "0.0.0"}})}, ""},
        // The source is checked before the destination.
        {"both bad", {Rule({{kcSource, "x"}, {kcDest, "x"}})}, kSource},
    });
}

// The fields differ in strictness. APCI takes its words in either case, but not with a trailing
// blank, and takes numbers in decimal or hexadecimal (0x3FF is 1023, the upper bound). Priority
// must match exactly. Format only has to be more than blanks. Poll Time is looked at only when the
// timer is on. In the order cases two cells are wrong at once, and the text expected shows which
// check ran first.
TEST(KNXAccessCheck, MessageFields)
{
    Check_Cases({
        {"APCI read", {Rule({{kcAPCI, "read"}})}, ""},
        {"APCI Write", {Rule({{kcAPCI, "Write"}})}, ""},
        {"APCI 0", {Rule({{kcAPCI, "0"}})}, ""},
        {"APCI 0x3FF", {Rule({{kcAPCI, "0x3FF"}})}, ""},
        {"APCI $3FF", {Rule({{kcAPCI, "$3FF"}})}, ""},
        {"APCI bare x3FF", {Rule({{kcAPCI, "x3FF"}})}, ""},
        {"APCI -1", {Rule({{kcAPCI, "-1"}})}, kAPCI},
        {"APCI 1024", {Rule({{kcAPCI, "1024"}})}, kAPCI},
        {"APCI Read with a blank", {Rule({{kcAPCI, "Read "}})}, kAPCI},
        {"APCI empty", {Rule({{kcAPCI, ""}})}, kAPCI},
        {"priority System", {Rule({{kcPriority, "System"}})}, ""},
        {"priority Urgent", {Rule({{kcPriority, "Urgent"}})}, ""},
        {"priority Normal", {Rule({{kcPriority, "Normal"}})}, ""},
        {"priority normal", {Rule({{kcPriority, "normal"}})}, kPriority},
        {"priority with a blank", {Rule({{kcPriority, "Low "}})}, kPriority},
        {"format any text", {Rule({{kcFormat, "anything"}})}, ""},
        {"format blank", {Rule({{kcFormat, "  "}})}, kFormat},
        {"timer N, poll abc", {Rule({{kcOnTimer, "N"}, {kcPollTime, "abc"}})}, ""},
        {"timer Y, poll 0", {Rule({{kcOnTimer, "Y"}, {kcPollTime, "0"}})}, kPoll},
        {"timer y, poll 0", {Rule({{kcOnTimer, "y"}, {kcPollTime, "0"}})}, kPoll},
        {"timer Y, poll 1", {Rule({{kcOnTimer, "Y"}, {kcPollTime, "1"}})}, ""},
        {"timer Y, poll 100000000", {Rule({{kcOnTimer, "Y"}, {kcPollTime, "100000000"}})}, ""},
        {"timer Y, poll 100000001", {Rule({{kcOnTimer, "Y"}, {kcPollTime, "100000001"}})}, kPoll},
        // The order: APCI, Priority, Format, Poll Time, then the data's place.
        {"APCI before priority", {Rule({{kcAPCI, "x"}, {kcPriority, "x"}})}, kAPCI},
        {"priority before format", {Rule({{kcPriority, "x"}, {kcFormat, ""}})}, kPriority},
        {"format before poll", {Rule({{kcFormat, ""}, {kcOnTimer, "Y"}})}, kFormat},
        {"poll before position", {Rule({{kcOnTimer, "Y"}, {kcPosition, "x"}})}, kPoll},
    });
}

// Position plus the bytes touched may reach 1560 but not pass it. In bit mode the bytes are (start
// bit + length + 7) / 8. Eight bits from bit 0 give 15 / 8 = 1 byte, which fits at 1559; eight
// bits from bit 1 give 16 / 8 = 2 bytes, which fit only up to 1558. Position 1560 fails on its own
// range before any sum is made.
TEST(KNXAccessCheck, PlaceOfTheData)
{
    Check_Cases({
        {"position 0", {Rule({{kcPosition, "0"}})}, ""},
        {"position -1", {Rule({{kcPosition, "-1"}})}, kPosition},
        {"position 1560", {Rule({{kcPosition, "1560"}, {kcLength, "1"}})}, kPosition},
        {"position 1559, one byte", {Rule({{kcPosition, "1559"}, {kcLength, "1"}})}, ""},
        {"bit mode no", {Rule({{kcBitMode, "no"}, {kcLength, "14"}})}, ""},
        {"bit mode 8", {Rule({{kcBitMode, "8"}})}, kBitMode},
        {"bit mode -1", {Rule({{kcBitMode, "-1"}})}, kBitMode},
        {"bit mode empty", {Rule({{kcBitMode, ""}})}, kBitMode},
        {"bit mode 0", {Rule({{kcBitMode, "0"}, {kcLength, "1"}})}, ""},
        {"byte mode, length 0", {Rule({{kcLength, "0"}})}, kLength14},
        {"byte mode, length 15", {Rule({{kcLength, "15"}})}, kLength14},
        {"byte mode extended, length 255", {Rule({{kcExtended, "y"}, {kcLength, "255"}})}, ""},
        {"byte mode extended, length 256", {Rule({{kcExtended, "Y"}, {kcLength, "256"}})}, kLength255},
        {"bit mode, length 112", {Rule({{kcBitMode, "0"}, {kcLength, "112"}})}, ""},
        {"bit mode, length 113", {Rule({{kcBitMode, "0"}, {kcLength, "113"}})}, kLength112},
        {"bit mode extended, length 2041",
         {Rule({{kcBitMode, "0"}, {kcExtended, "Y"}, {kcLength, "2041"}})},
         kLength2040},
        {"byte mode, 1546 + 14", {Rule({{kcPosition, "1546"}, {kcLength, "14"}})}, ""},
        {"byte mode, 1547 + 14", {Rule({{kcPosition, "1547"}, {kcLength, "14"}})}, kBeyond},
        // (7 + 2040 + 7) / 8 = 256 bytes.
        {"bit 7, 2040 extended at 1304",
         {Rule({{kcBitMode, "7"}, {kcExtended, "Y"}, {kcLength, "2040"}, {kcPosition, "1304"}})},
         ""},
        {"bit 7, 2040 extended at 1305",
         {Rule({{kcBitMode, "7"}, {kcExtended, "Y"}, {kcLength, "2040"}, {kcPosition, "1305"}})},
         kBeyond},
        // Start bit 0, 9 bits: two bytes (rounded up, not down, not one more).
        {"bit 0, 9 bits at 1558", {Rule({{kcBitMode, "0"}, {kcLength, "9"}, {kcPosition, "1558"}})}, ""},
        {"bit 0, 9 bits at 1559", {Rule({{kcBitMode, "0"}, {kcLength, "9"}, {kcPosition, "1559"}})}, kBeyond},
        {"bit 1, 8 bits at 1558", {Rule({{kcBitMode, "1"}, {kcLength, "8"}, {kcPosition, "1558"}})}, ""},
        {"bit 0, 8 bits at 1559", {Rule({{kcBitMode, "0"}, {kcLength, "8"}, {kcPosition, "1559"}})}, ""},
        // The order: Position, Bit Mode, Length, then their sum.
        {"position before bit mode", {Rule({{kcPosition, "x"}, {kcBitMode, "9"}})}, kPosition},
        {"bit mode before length", {Rule({{kcBitMode, "9"}, {kcLength, "0"}})}, kBitMode},
    });
}

// A row is checked only when Enable is exactly "Y" and its source is not blank. Other rows are
// stepped over and do not end the walk, so a bad rule below a gap is still found and keeps its own
// row number.
TEST(KNXAccessCheck, TheWalkTakesEveryKeptEnabledRow)
{
    const char* row3 = "Error row 3!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write";
    Check_Cases({
        {"a disabled bad row", {Rule({{kcEnable, "N"}, {kcAPCI, "bad"}, {kcDest, "x"}})}, ""},
        {"Enable y is not enabled", {Rule({{kcEnable, "y"}, {kcAPCI, "bad"}})}, ""},
        {"Enable with a blank is not enabled", {Rule({{kcEnable, "Y "}, {kcAPCI, "bad"}})}, ""},
        {"a bad row after a gap fails with its own number", {Rule(), {{kcEnable, "Y"}}, Rule({{kcAPCI, "bad"}})}, row3},
        {"a blank source is a gap", {Rule(), Rule({{kcSource, "  "}, {kcAPCI, "bad"}}), Rule({{kcAPCI, "bad"}})}, row3},
        {"an empty first row hides nothing", {{{kcEnable, "Y"}}, {}, Rule({{kcAPCI, "bad"}})}, row3},
    });
    // Row 1024, the last, is walked; the caller's array size gives the bounds.
    TStringTable table = Table({});
    // The rule is written straight into the last row, with only empty rows above it. Position 99
    // is the highest one valid for a size of 100, so the position check passes and only the sum,
    // 99 + 2 = 101, fails.
    for (const auto& [col, text] : Rule({{kcPosition, "99"}, {kcLength, "2"}})) table.SetCellEx(col, KNX_Rows, S(text));
    const TTextTable texts;
    // The third argument replaces the default of 1560, and the expected text must show the 100 in
    // its place.
    EXPECT_EQ(Outcome(Check_KNX_Access(table, texts, 100)),
              "Error row 1024!! [KNX in Write] Position plus Length must be minor or equal to 100");
}

}  // namespace
}  // namespace gw::test
