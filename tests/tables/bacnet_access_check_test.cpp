// Tests of the BACnet object tables' check: every message compared whole, each type's Length
// range at its bounds, the kept rows with their gaps and the joint object limit.
#include "core/bacnet_ede_file.h"
#include "core/program_state.h"
#include "core/table_file.h"
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "platform/xml/xml_document.h"
#include "tables/bacnet_access_check.h"
#include "tables/bacnet_access_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, std::string>;

// A table whose rows 1, 2, ... hold the given cells (others empty), two spare rows below.
TStringTable Table(const std::vector<TRowCells>& Rows)
{
    // Row 0 stays unfilled and data starts at row 1, so the extra three are row 0 and the two
    // spare rows: one object gives four rows, and an empty list still gives three.
    TStringTable table(BACnet_Col_Count, static_cast<Integer>(Rows.size()) + 3);
    // Element r lands in grid row r + 1, which is the number the messages print: a fault in
    // Rows[1] is told as "row 2". Columns missing from a map are not written at all.
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (const auto& [col, text] : Rows[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text.c_str()));
    return table;
}

// An object that passes in either table unless changed.
TRowCells Object(const std::string& Type, TRowCells Changes = {})
{
    // Length 1 lies within every Length range tested here, even the 1 to 1 of "Access Door", so
    // one set of defaults serves many types. Bit is empty, so a type the table treats as binary
    // passes only once the caller adds one.
    TRowCells row = {{bcData_Type, Type}, {bcEng_Unit, "62"}, {bcPosition, "0"},  {bcBit, ""},
                     {bcLength, "1"},     {bcSwap, ""},       {bcMnemonic, "obj"}};
    // A change overwrites the default for its column. A change to "" stays in the map as an empty
    // text, which is how the cases blank a cell that would otherwise be valid.
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

// Runs the check on two lists of rows and gives back its message as UTF-8, "" for a pass, so a
// test can compare the whole text with a literal. Max bounds the objects of both tables together.
std::string Check(const std::vector<TRowCells>& Read, const std::vector<TRowCells>& Write, Integer Max = 2000)
{
    TTextTable texts;
    texts.Build_Default_Texts();
    const TTableCheck check = Check_BACnet_Access(Table(Read), Table(Write), texts, {.Max_Objects = Max});
    // Every call also ties the two halves of the result together: Passed must be true exactly when
    // there is no message. A mismatch is recorded without ending the call, so the message still
    // reaches the caller's own comparison.
    EXPECT_EQ(check.Passed, check.Message.empty());
    return StringToUtf8(check.Message);
}

// The tag starts with the "!!" that follows the row number directly, without a blank: "Error row
// 1" + kRead gives "Error row 1!! [BACnet in Read] " and the rule's wording comes after it.
const std::string kRead = "!! [BACnet in Read] ";
const std::string kWrite = "!! [BACnet in Write] ";

// Each case puts a single object in row 1 of one table and leaves the other table empty, so the
// expected message can come from that object alone.
TEST(BACnetAccessCheck, FieldRulesAndTheEdgeCases)
{
    struct TCase {
        const char* Name;
        // Selects the table that holds the row. It matters beyond the tag in the message, since
        // the same type can have other rules in the other table: "Integer Value" with Length 9
        // passes in Read and is refused in Write.
        bool Write;
        TRowCells Row;
        std::string Message;  // "" when it passes
    };
    const std::string unitR = "Error row 1" + kRead + "Eng. Unit must be between 0 and 65535";
    const std::string unitW = "Error row 1" + kWrite + "Eng. Unit must be between 0 and 65535";
    // Positions count from 0, so 1549 is the last of 1550 bytes. An object fits when Position +
    // Length is at most 1550: 1548 + 2 and 1547 + 3 just fit, while 1548 + 4 = 1552 and 1547 + 4 =
    // 1551 run over.
    const std::string posR = "Error row 1" + kRead + "Position must be between 0 and 1549";
    const std::string posW = "Error row 1" + kWrite + "Position must be between 0 and 1549";
    const std::string bytesR = "Error row 1" + kRead + "Too many bytes to save starting from the Position indicate";
    const std::string bytesW = "Error row 1" + kWrite + "Too many bytes to save starting from the Position indicate";
    // Numbers may be hexadecimal ("$FFFF" is 65535, "x10" is 16) and may have a leading blank but
    // no trailing one. Binary types need a Bit from 0 to 7 and their Length is not looked at, so
    // Length 8 at byte 1549 passes. A type without a Length range still has to end within the
    // bytes: 1540 + 11 = 1551 is refused. Length 2147483647 at Position 1549 guards the addition,
    // because a signed 32-bit sum would overflow there.
    const std::vector<TCase> cases = {
        {"unit 0", false, Object("Analog Input", {{bcEng_Unit, "0"}}), ""},
        {"unit 65535", false, Object("Analog Input", {{bcEng_Unit, "65535"}}), ""},
        {"unit 65536", false, Object("Analog Input", {{bcEng_Unit, "65536"}}), unitR},
        {"unit -1", false, Object("Analog Input", {{bcEng_Unit, "-1"}}), unitR},
        {"unit empty (read)", false, Object("Analog Input", {{bcEng_Unit, ""}}), unitR},
        {"unit empty (write)", true, Object("Analog Out", {{bcEng_Unit, ""}}), unitW},
        {"unit $FFFF", false, Object("Analog Input", {{bcEng_Unit, "$FFFF"}}), ""},
        {"unit bare x", false, Object("Analog Input", {{bcEng_Unit, "x10"}}), ""},
        {"unit leading blank", false, Object("Analog Input", {{bcEng_Unit, " 5"}}), ""},
        {"unit trailing blank", false, Object("Analog Input", {{bcEng_Unit, "5 "}}), unitR},
        {"unit not a number", true, Object("Analog Out", {{bcEng_Unit, "abc"}}), unitW},
        {"position 1549", false, Object("Analog Input", {{bcPosition, "1549"}}), ""},
        {"position 1550", false, Object("Analog Input", {{bcPosition, "1550"}}), posR},
        {"position -1", true, Object("Analog Out", {{bcPosition, "-1"}}), posW},
        {"position 1550 (write)", true, Object("Analog Out", {{bcPosition, "1550"}}), posW},
        {"position empty", false, Object("Analog Input", {{bcPosition, ""}}), posR},
        {"1548 with Length 4", false, Object("Analog Input", {{bcPosition, "1548"}, {bcLength, "4"}}), bytesR},
        {"1548 with Length 2", false, Object("Analog Input", {{bcPosition, "1548"}, {bcLength, "2"}}), ""},
        {"1547 with Length 3 (write)", true, Object("Analog Out", {{bcPosition, "1547"}, {bcLength, "3"}}), ""},
        {"1547 with Length 4 (write)", true, Object("Analog Out", {{bcPosition, "1547"}, {bcLength, "4"}}), bytesW},
        {"binary without bit", false, Object("Binary Input", {{bcLength, "99"}}),
         "Error row 1" + kRead + "Bit must be between 0 and 7"},
        {"binary value without bit (write)", true, Object("Binary Value"),
         "Error row 1" + kWrite + "Bit must be between 0 and 7"},
        {"binary out without bit", true, Object("Binary Out"), "Error row 1" + kWrite + "Bit must be between 0 and 7"},
        {"binary with bit, any Length", false, Object("Binary Input", {{bcBit, "3"}, {bcLength, "99"}}), ""},
        {"binary bit 0", false, Object("Binary Input", {{bcBit, "0"}}), ""},
        {"binary bit 8", false, Object("Binary Input", {{bcBit, "8"}}),
         "Error row 1" + kRead + "Bit must be between 0 and 7"},
        {"binary bit -1 (write)", true, Object("Binary Out", {{bcBit, "-1"}}),
         "Error row 1" + kWrite + "Bit must be between 0 and 7"},
        {"binary bit blank", true, Object("Binary Value", {{bcBit, " "}}),
         "Error row 1" + kWrite + "Bit must be between 0 and 7"},
        {"binary bit not a number", false, Object("Binary Value", {{bcBit, "x"}}),
         "Error row 1" + kRead + "Bit must be between 0 and 7"},
        {"binary bit $7", false, Object("Binary Value", {{bcBit, "$7"}}), ""},
        {"binary at the last byte", true, Object("Binary Out", {{bcBit, "7"}, {bcPosition, "1549"}, {bcLength, "8"}}),
         ""},
        {"read Integer Value, Length 9", false, Object("Integer Value", {{bcLength, "9"}}), ""},
        {"read Integer Value past the end", false, Object("Integer Value", {{bcPosition, "1540"}, {bcLength, "11"}}),
         bytesR},
        {"read Integer Value, Length at the 32-bit limit", false,
         Object("Integer Value", {{bcPosition, "1549"}, {bcLength, "2147483647"}}), bytesR},
        {"write Integer Value, Length 9", true, Object("Integer Value", {{bcLength, "9"}}),
         "Error row 1" + kWrite + "Length with variable \"Integer Value\" must be between 1 and 4"},
        {"write Access Door, Length 2", true, Object("Access Door", {{bcLength, "2"}}),
         "Error row 1" + kWrite + "Length with variable \"Access Door\" must be equal to 1"},
        {"Length not a number", false, Object("Analog Input", {{bcLength, "four"}}),
         "Error row 1" + kRead + "Length with variable \"Analog Input\" must be between 1 and 4"},
        {"a type compared exactly has no range", false, Object("analog input", {{bcLength, "9"}}), ""},
        {"a write type in the read table", false, Object("Analog Out", {{bcLength, "9"}}), ""},
        {"Binary Out is no binary in the read table", false, Object("Binary Out", {{bcLength, "9"}}), ""},
    };
    for (const TCase& c : cases) {
        const std::vector<TRowCells> rows = {c.Row};
        // The table not under test gets an empty list. The case name is streamed into the failure
        // text, since the loop runs on after a mismatch and the messages alone would not tell the
        // cases apart.
        EXPECT_EQ(c.Write ? Check({}, rows) : Check(rows, {}), c.Message) << c.Name;
    }
}

// Tries four Lengths for each type, one step outside and one on each bound. For 1 to 4 these are
// 0, 1, 4 and 5, of which 1 and 4 pass. Position stays 0, so the end of the bytes cannot cause a
// refusal instead.
TEST(BACnetAccessCheck, EveryTypesLengthRangeHoldsAtItsBounds)
{
    struct TRange {
        bool Write;
        const char* Type;
        int Low;
        int High;
        // The end of the message after the quoted type. It is written out for each type because
        // the phrasing changes with the range: "between" for wider ranges, "1 or 2" for two values
        // and "equal to 1" for one.
        const char* Wording;
    };
    // "Integer Value" stands only among the write types, as the read table sets no range for it.
    // The binary types are absent because their Length is not checked. A type found in both tables
    // is listed twice, since each table is checked on its own.
    const std::vector<TRange> ranges = {
        {false, "Analog Input", 1, 4, " must be between 1 and 4"},
        {false, "Positive Integer Value", 1, 4, " must be between 1 and 4"},
        {false, "Large Analog Value", 1, 8, " must be between 1 and 8"},
        {false, "Analog Value", 1, 4, " must be between 1 and 4"},
        {false, "Multi State Input", 1, 4, " must be between 1 and 4"},
        {false, "Multi State Value", 1, 4, " must be between 1 and 4"},
        {false, "Life Safety Point", 1, 2, " must be 1 or 2"},
        {false, "Life Safety Zone", 1, 2, " must be 1 or 2"},
        {false, "Access Door", 1, 1, " must be equal to 1"},
        {false, "Accumulator", 1, 4, " must be between 1 and 4"},
        {true, "Analog Out", 1, 4, " must be between 1 and 4"},
        {true, "Analog Value", 1, 4, " must be between 1 and 4"},
        {true, "Positive Integer Value", 1, 4, " must be between 1 and 4"},
        {true, "Large Analog Value", 1, 8, " must be between 1 and 8"},
        {true, "Integer Value", 1, 4, " must be between 1 and 4"},
        {true, "Multi State Output", 1, 4, " must be between 1 and 4"},
        {true, "Multi State Value", 1, 4, " must be between 1 and 4"},
        {true, "Access Door", 1, 1, " must be equal to 1"},
    };
    for (const TRange& r : ranges) {
        const std::string fault =
            "Error row 2" + (r.Write ? kWrite : kRead) + "Length with variable \"" + r.Type + "\"" + r.Wording;
        // Where Low equals High, as for "Access Door", the list is 0, 1, 1, 2: the allowed value
        // is simply tried twice.
        for (int length : {r.Low - 1, r.Low, r.High, r.High + 1}) {
            // Row 1 passes, so the fault is row 2's.
            const std::vector<TRowCells> rows = {Object(r.Type), Object(r.Type, {{bcLength, std::to_string(length)}})};
            const bool passes = length >= r.Low && length <= r.High;
            EXPECT_EQ(r.Write ? Check({}, rows) : Check(rows, {}), passes ? "" : fault)
                << (r.Write ? "write " : "read ") << r.Type << " Length " << length;
        }
    }
}

TEST(BACnetAccessCheck, KeptRowsGapsAndTheJointObjectLimit)
{
    // The blanks in Data_Type make this row a gap. Its unit and position are deliberately bad, so
    // a check that looked at them would report row 2.
    TRowCells gap = {{bcData_Type, "  "}, {bcEng_Unit, "bad"}, {bcPosition, "bad"}};
    // A gap is passed over: the row below it is checked, with its own number.
    EXPECT_EQ(Check({Object("Analog Input"), gap, Object("Analog Input", {{bcEng_Unit, "x"}})}, {}),
              "Error row 3" + kRead + "Eng. Unit must be between 0 and 65535");
    // With row 3 valid the same tables pass, which shows that the bad cells of the gap raise
    // nothing themselves.
    EXPECT_EQ(Check({Object("Analog Input"), gap, Object("Analog Input")}, {}), "");
    // The read table first, whatever the write table holds.
    EXPECT_EQ(Check({Object("Analog Input"), Object("Analog Input", {{bcPosition, "2000"}})},
                    {Object("Analog Out", {{bcEng_Unit, ""}})}),
              "Error row 2" + kRead + "Position must be between 0 and 1549");

    // 600 read and 500 write objects, all valid, with long names: the limit holds both together.
    // (The write objects' Mnemonic is their own: "obj" on both types would number two objects
    // alike, one keyname in the EDE file.)
    std::vector<TRowCells> read(600, Object("Analog Input"));
    std::vector<TRowCells> write(500, Object("Analog Out", {{bcMnemonic, "out"}}));
    // Each table alone is under 1000, so only the sum, 600 + 500 = 1100, can break the limit.
    EXPECT_EQ(Check(read, write, 1000), "Error!! Too many Requests. Max requests 1000");
    // The same rows pass under a higher limit, so the refusal above came from the count and not
    // from a row.
    EXPECT_EQ(Check(read, write, 2000), "");
    // Exactly the limit passes; gaps do not count.
    read.resize(500);
    // The gap brings the read list to 501 rows but leaves 500 objects. With the 500 write objects
    // that makes exactly 1000.
    read.insert(read.begin() + 10, gap);
    EXPECT_EQ(Check(read, write, 1000), "");
    // One more object gives 501 + 500 = 1001, the smallest count that is refused.
    read.push_back(Object("Analog Input"));
    EXPECT_EQ(Check(read, write, 1000), "Error!! Too many Requests. Max requests 1000");
    // A row's fault is told before the limit.
    write.back() = Object("Analog Out", {{bcLength, "5"}, {bcMnemonic, "out"}});
    // The count is still 1001 here, so both faults are present at once and the message shows which
    // is told first. The changed object is the last of 500, so the whole write table is gone
    // through before the limit is judged.
    EXPECT_EQ(Check(read, write, 1000),
              "Error row 500" + kWrite + "Length with variable \"Analog Out\" must be between 1 and 4");
}

// The check refuses, before the file is saved, the Mnemonics the EDE writer would refuse, in the
// writer's words and naming the rows of the grids.
TEST(BACnetAccessCheck, MnemonicsTheEDEFileCannotHoldAreRefused)
{
    // The two lengths match the places where object names are cut, 16 characters normally and 32
    // with long names. One character added to either text lies just past its cut: n16 + "1" and
    // n16 + "2" both become n16 when cut to 16, yet stay whole and different at 32.
    const std::string n16 = "ABCDEFGHIJKLMNOP", n32 = n16 + "QRSTUVWXYZ012345";
    // All rows share one type that is valid in both tables. Each object then has an instance of
    // its own, so the refusal of one keyname on two types cannot mix into these cases.
    const auto named = [](const std::string& Mnemonic) { return Object("Analog Value", {{bcMnemonic, Mnemonic}}); };
    // Unlike the field rules, this message carries no "Error row" start and no table tag. The
    // place comes last, as in "2 (BACnet in Read)".
    const auto field = [](const std::string& Place) {
        return "Error!! A field of the EDE file cannot hold \";\" or a line break, nor begin with \"\"\" (Mnemonic or "
               "Eng. Unit). Row " +
            Place;
    };
    // Name is the text after the cut, the one both rows would share, and not either Mnemonic as
    // typed. Cut is 16 or 32, following Long_Names.
    const auto clash = [](const std::string& First, const std::string& Second, const std::string& Name, int Cut) {
        return "Error!! Rows " + First + " and " + Second + " have Mnemonics that give one object name in the EDE file (\"" +
            Name + "\", cut to " + std::to_string(Cut) + " characters): make them differ within it.";
    };
    // Its Mnemonic would clash with the other n16 names if the gap were counted as an object. The
    // rows below it keep their grid numbers, so the third row is told as row 3.
    const TRowCells gap = {{bcData_Type, " "}, {bcMnemonic, n16 + "3"}};
    struct TCase {
        const char* Name;
        bool Long_Names;
        std::vector<TRowCells> Read, Write;
        std::string Message;  // "" when it passes
    };
    // Only different Mnemonics that become one name clash; the same Mnemonic repeated passes.
    // "ABCDEFGHIJKLMNOX1" differs from n16 in character 16, the last one kept, and so passes.
    // Names are compared as the file will hold them: U+0081 becomes "?", so it clashes with a
    // typed "x?". A double quote is refused only as the first character. In the last case rows 1
    // and 2 clash, yet the empty unit of row 3 is told first.
    const std::vector<TCase> cases = {
        {"a semicolon", false, {named("ok"), named("a;b")}, {}, field("2 (BACnet in Read)")},
        {"a line feed", false, {}, {named("a\nb")}, field("1 (BACnet in Write)")},
        {"a carriage return below a gap", false, {named("ok"), gap, named("a\rb")}, {}, field("3 (BACnet in Read)")},
        {"a double quote first", false, {}, {named("ok"), named("\"a\"")}, field("2 (BACnet in Write)")},
        {"a double quote inside", false, {named("a\"b\"")}, {}, ""},
        {"two read rows cut alike", false, {named(n16 + "1"), named(n16 + "2")}, {},
         clash("1 (BACnet in Read)", "2 (BACnet in Read)", n16, 16)},
        {"read and write, past a gap", false, {named(n16 + "x")}, {gap, named("ok"), named(n16 + "y")},
         clash("1 (BACnet in Read)", "3 (BACnet in Write)", n16, 16)},
        {"one uncut", false, {named(n16)}, {named(n16 + "Q")}, clash("1 (BACnet in Read)", "1 (BACnet in Write)", n16, 16)},
        {"differing in the last character kept", false, {named(n16 + "1"), named("ABCDEFGHIJKLMNOX1")}, {}, ""},
        {"the same Mnemonic twice", false, {named(n16 + "1"), named(n16 + "1")}, {named(n16 + "1")}, ""},
        {"long names keep 32", true, {named(n16 + "1"), named(n16 + "2")}, {}, ""},
        {"long names cut at 32", true, {named(n32 + "a")}, {named(n32 + "b")},
         clash("1 (BACnet in Read)", "1 (BACnet in Write)", n32, 32)},
        {"alike as the file's bytes", false, {named("x\u0081"), named("x?")}, {},
         clash("1 (BACnet in Read)", "2 (BACnet in Read)", "x?", 16)},
        {"a row's own fault first", false, {named(n16 + "1"), named(n16 + "2"), Object("Analog Value", {{bcEng_Unit, ""}})}, {},
         "Error row 3" + kRead + "Eng. Unit must be between 0 and 65535"},
    };
    TTextTable texts;
    for (const TCase& c : cases) {
        // Only the name length is set; the object limit keeps the default of the options.
        const TTableCheck check = Check_BACnet_Access(Table(c.Read), Table(c.Write), texts, {.Long_Names = c.Long_Names});
        EXPECT_EQ(StringToUtf8(check.Message), c.Message) << c.Name;
        EXPECT_EQ(check.Passed, c.Message.empty()) << c.Name;
    }
}

// The EDE file keys its objects by device instance, Mnemonic and object instance, each type
// counting its own instances across both tables: the check refuses one Mnemonic on two types
// whose instances stand alike, numbering the kept rows as the writer numbers the file's rows, and
// names both rows of the grids.
TEST(BACnetAccessCheck, OneKeynameTwiceIsRefused)
{
    // Bit is filled for every type so that the binary ones pass the field rules. The other types
    // used here are not refused for having one.
    const auto typed = [](const std::string& Type, const std::string& Mnemonic) {
        return Object(Type, {{bcMnemonic, Mnemonic}, {bcBit, "0"}});
    };
    // Instances count from 0 separately for each type, so the first object of any type is instance
    // 0. The two rows named are of different types but share both Mnemonic and instance.
    const auto clash = [](const std::string& First, const std::string& Second, const std::string& Name, int Instance) {
        return "Error!! Rows " + First + " and " + Second + " would have one keyname in the EDE file (the Mnemonic \"" +
            Name + "\" on two object types, each its object instance " + std::to_string(Instance) +
            "): give them different Mnemonics.";
    };
    // It carries the clashing Mnemonic "t", so counting it as an object would change which rows
    // are named or which instance numbers they get.
    const TRowCells gap = {{bcData_Type, " "}, {bcMnemonic, "t"}};
    // Fifteen letters, then one character outside the 16-bit range, then "b". That character takes
    // two UTF-16 units but is expected as a single "?". The message shows all 17 characters, so
    // the keyname is not cut at 16 as an object name is.
    const std::string a15 = std::string(15, 'a');
    struct TCase {
        const char* Name;
        std::vector<TRowCells> Read, Write;
        std::string Message;  // "" when it passes
        // Has a default so that only the last case needs to give a limit. Its three objects exceed
        // 2 and also hold a keyname clash, which shows that the limit is told first.
        Integer Max_Objects = 2000;
    };
    // In the third case the read table numbers "u" 0 and "t" 1 as Analog Value, and the write
    // table numbers "v" 0 and "t" 1 as Analog Out, the gap taking no number: both "t" are instance
    // 1 and clash. "Thermostat" shares the Analog Input counter and gets 1 after 0, so it passes.
    // " analog VALUE " likewise continues the Analog Value counter; with a counter of its own it
    // would be 0 and clash.
    const std::vector<TCase> cases = {
        {"read and write",
         {typed("Analog Input", "t")},
         {typed("Analog Out", "t")},
         clash("1 (BACnet in Read)", "1 (BACnet in Write)", "t", 0)},
        {"two types of the read table, past a gap",
         {typed("Analog Input", "t"), gap, typed("Binary Input", "t")},
         {},
         clash("1 (BACnet in Read)", "3 (BACnet in Read)", "t", 0)},
        {"the counters run on into the write table",
         {typed("Analog Value", "u"), typed("Analog Value", "t")},
         {typed("Analog Out", "v"), gap, typed("Analog Out", "t")},
         clash("2 (BACnet in Read)", "3 (BACnet in Write)", "t", 1)},
        {"a gap is no instance",
         {typed("Analog Value", "t")},
         {gap, typed("Analog Out", "t")},
         clash("1 (BACnet in Read)", "2 (BACnet in Write)", "t", 0)},
        {"numbered apart", {typed("Analog Value", "t")}, {typed("Analog Out", "v"), typed("Analog Out", "t")}, ""},
        {"one type twice", {typed("Analog Value", "t"), typed("Analog Value", "t")}, {typed("Analog Value", "t")}, ""},
        {"letter case parts Mnemonics", {typed("Analog Input", "t")}, {typed("Analog Out", "T")}, ""},
        {"an unknown type counts as Analog Input", {typed("Analog Input", "t"), typed("Thermostat", "t")}, {}, ""},
        {"a type in other letters keeps its counter", {typed("Analog Value", "t")}, {typed(" analog VALUE ", "t")}, ""},
        {"alike as the file's bytes",
         {typed("Analog Input", a15 + "\xf0\x9f\x98\x80" + "b")},
         {typed("Analog Out", a15 + "?b")},
         clash("1 (BACnet in Read)", "1 (BACnet in Write)", a15 + "?b", 0)},
        {"the object limit first",
         std::vector<TRowCells>(2, typed("Analog Input", "t")),
         {typed("Analog Out", "t")},
         "Error!! Too many Requests. Max requests 2",
         2},
    };
    TTextTable texts;
    texts.Build_Default_Texts();
    for (const TCase& c : cases) {
        const TTableCheck check =
            Check_BACnet_Access(Table(c.Read), Table(c.Write), texts, {.Max_Objects = c.Max_Objects});
        EXPECT_EQ(StringToUtf8(check.Message), c.Message) << c.Name;
        EXPECT_EQ(check.Passed, c.Message.empty()) << c.Name;
    }
}

// The check and the EDE writer judge alike: over tables of random types and Mnemonics (the
// object names and keynames they can clash on among them), the check passes exactly the tables
// whose saved file the writer writes, and refuses the others in the writer's words.
TEST(BACnetAccessCheck, TheCheckPassesExactlyWhatTheEDEWriterWrites)
{
    // Besides plain types, the lists hold an unknown one and spellings with other letter case or
    // outer blanks, which must feed the same instance counters in the check and in the writer.
    const std::vector<std::string> read_types = {"Analog Input",      "Analog Value",      "Binary Input",
                                                 "Multi State Input", "Multi State Value", "Accumulator",
                                                 "Thermostat",        " analog value "};
    const std::vector<std::string> write_types = {"Analog Out",  "Analog Value", "Binary Out", "Multi State Output",
                                                  "Access Door", "Thermostat",   "ANALOG OUT"};
    const std::string n16 = "ABCDEFGHIJKLMNOP";
    // Chosen to collide: "t" and U+0081 becomes "t?" in the file, the two n16 names are equal once
    // cut to 16, and "T" must stay apart from "t".
    const std::vector<std::string> names = {"t", "u", "T", "t\xc2\x81", "t?", n16 + "1", n16 + "2"};
    ScratchDir dir("tables-bacnet-ede-agree");
    const auto file = dir.path() / "BACnet_Slave_SetAccess.xml";
    // The fixed seed lets a given build draw the same tables on each run, so the round number in a
    // failure is enough to find the case again.
    std::mt19937 random(33);
    const auto pick = [&](const std::vector<std::string>& From) { return From[random() % From.size()]; };
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::array<std::vector<TRowCells>, 2> rows;
        for (std::size_t t = 0; t < rows.size(); ++t)
            for (unsigned k = random() % 5; k > 0; --k)
                rows[t].push_back(
                    Object(pick(t == 0 ? read_types : write_types), {{bcMnemonic, pick(names)}, {bcBit, "0"}}));
        // The same two tables go to the check and into the saved file, so any difference in the
        // answers comes from the judging and not from the input. Each holds 0 to 4 rows, and an
        // empty table is a valid draw.
        const TStringTable read = Table(rows[0]), write = Table(rows[1]);
        const TTableCheck check = Check_BACnet_Access(read, write, ProgramState.SL_Lang);
        TXMLDocument doc;
        const std::array<const TCellTable*, 2> tables = {&read, &write};
        Write_Table_File(doc, Utf8ToString(file.string()), BACnet_Access_Layout(), tables);
        // Stays empty when the writer does not throw, which matches the empty message of a passed
        // check. One comparison below therefore covers both outcomes.
        std::string written;
        try {
            // The text returned is not used; only whether the writer throws counts. Nothing in
            // this test creates "none.xml". Only the name error is caught, so any other exception
            // fails the test instead of passing for a refusal.
            EDE_File_Text(Utf8ToString((dir.path() / "none.xml").string()), Utf8ToString(file.string()), u"Plant",
                          u"now");
        } catch (const EEDENameError& E) {
            written = StringToUtf8(E.Message());
        }
        EXPECT_EQ(StringToUtf8(check.Message), written) << "round " << round;
        // Adds 1 for each refused table, for the balance check after the loop.
        refused += !check.Passed;
    }
    // Both answers come up often enough to mean something.
    EXPECT_GT(refused, 30);
    // Refusals must number from 31 to 269 of the 300 rounds. Without these bounds the test would
    // also succeed if both sides accepted, or refused, every table drawn.
    EXPECT_LT(refused, 270);
}

}  // namespace
}  // namespace gw::test
