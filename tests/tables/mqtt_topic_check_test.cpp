// Tests of the MQTT topic tables' checks: every message compared whole, hidden columns skipped.
#include "core/text_table.h"
#include "platform/runtime/unicode.h"
#include "tables/mqtt_topic_check.h"
#include "tables/mqtt_topic_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gw::test {
namespace {

using TRowCells = std::map<Integer, const char*>;

// Builds a table as large as the window's from sparse rows. Rows[0] lands in table row 1, because
// row 0 is the header, so the row numbers in the messages count from 1. An empty map leaves its
// row blank, which is how the cases make a gap.
TStringTable Table(Integer ColCount, const std::vector<TRowCells>& Rows)
{
    TStringTable table(ColCount, MQTT_Topic_Rows + 1);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (const auto& [col, text] : Rows[r]) table.SetCellEx(col, static_cast<Integer>(r) + 1, S(text));
    return table;
}

// Gives a publish row that passes the check, with Changes laid over it column by column.
// Pub({{mpDimension, "3"}}) is therefore an Int at Position 10 whose one fault is its size, and
// the message can be traced to that cell. The three columns in Pub_Hidden are left unset.
TRowCells Pub(TRowCells Changes = {})
{
    TRowCells row = {{mpTopic, "plant/temp"}, {mpRetained, "N"},  {mpQoS, "0"},         {mpDataType, "Int"},
                     {mpDimension, "2"},      {mpPosition, "10"}, {mpTemplate, "$VALUE$"}, {mpMnemonic, "t"}};
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

// The subscribe counterpart: a Float of 4 bytes at Position 0, valid until a change is laid over
// it. Its columns need the ms constants, as the two tables part ways after Position.
TRowCells Sub(TRowCells Changes = {})
{
    TRowCells row = {{msTopic, "plant/set"}, {msQoS, "1"},       {msDataType, "Float"},    {msDimension, "4"},
                     {msPosition, "0"},      {msTemplate, ""},   {msMnemonic, "s"}};
    for (const auto& [col, text] : Changes) row[col] = text;
    return row;
}

// The window's column set: publish 7, 8, 10 and subscribe 2, 7, 8, 9, 10 hidden.
const std::set<Integer> Pub_Hidden = {mpIPAddress, mpInputTemplate, mpOnChange};
const std::set<Integer> Sub_Hidden = {msRetained, msIPAddress, msPort, msEthType, msInputTemplate};

// The set is captured by value, so the returned predicate stays valid after the argument has gone,
// for instance when a test passes a temporary set.
TColumnHidden Hidden(const std::set<Integer>& Cols)
{
    return [Cols](Integer Col) { return Cols.count(Col) > 0; };
}

// Runs the check on both tables and reduces the result to one string, "pass" or the whole message,
// so that a case compares wording, table name and row number at once. The default sets are the
// window's own; a test passes others to bring a column into the check or take it out.
std::string Check(const std::vector<TRowCells>& PubRows, const std::vector<TRowCells>& SubRows,
                  const std::set<Integer>& PubHidden = Pub_Hidden, const std::set<Integer>& SubHidden = Sub_Hidden)
{
    // No language is loaded into this table, so the expected messages are the built-in English
    // ones.
    const TTextTable texts;
    const TStringTable pub = Table(MQTT_Pub_Col_Count, PubRows);
    const TStringTable sub = Table(MQTT_Sub_Col_Count, SubRows);
    const TTableCheck result = Check_MQTT_Topics(pub, Hidden(PubHidden), sub, Hidden(SubHidden), texts);
    if (result.Passed) return "pass";
    return StringToUtf8(result.Message);
}

TEST(MQTTTopicCheck, EachFieldGivesItsWholeMessage)
{
    struct Case {
        const char* Name;
        std::vector<TRowCells> Pub;
        std::vector<TRowCells> Sub;
        const char* Expected;
    };
    // The cases also pin how cells are read: " base64 " and "int" show that blanks and letter case
    // do not matter in a Data Type, and "0x8" and "x4" that a Dimension may be hexadecimal. A
    // Position that is no number gets the same message as one out of range. Where two rows are
    // given, the first is valid, so the number in the message proves that the walk went on.
    const std::vector<Case> cases = {
        {"valid tables", {Pub(), Pub({{mpDataType, " base64 "}, {mpDimension, "100"}})}, {Sub()}, "pass"},
        {"Int 3", {Pub({{mpDimension, "3"}})}, {}, "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"int 8", {Pub({{mpDataType, "int"}, {mpDimension, "8"}})}, {}, "pass"},
        {"hex Int 0x8, bare x4", {Pub({{mpDimension, "0x8"}}), Pub({{mpDimension, "x4"}})}, {}, "pass"},
        {"Float 2", {Pub({{mpDataType, "Float"}, {mpDimension, "2"}})}, {}, "Error row 1!! [MQTT Publish] Dimension must be equal to 4 or 8"},
        {"String 0", {Pub(), Pub({{mpDataType, "String"}, {mpDimension, "0"}})}, {}, "Error row 2!! [MQTT Publish] Dimension must be major of 0"},
        {"Base64 100", {Pub({{mpDataType, "Base64"}, {mpDimension, "100"}})}, {}, "pass"},
        {"Data Type blank", {Pub({{mpDataType, "  "}})}, {}, "Error row 1!! [MQTT Publish] Data Type must be selected"},
        {"Template $VALUE", {Pub({{mpTemplate, "$VALUE"}})}, {}, "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
        {"two keywords", {Pub({{mpTemplate, "$VALUE$ $VALUE$"}})}, {}, "pass"},
        {"empty Template", {Pub({{mpTemplate, ""}})}, {}, "pass"},
        {"Position 1439", {Pub({{mpDimension, "1"}, {mpPosition, "1439"}})}, {}, "pass"},
        {"Position 1440", {Pub({{mpPosition, "1440"}})}, {}, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439"},
        {"Position -1", {Pub({{mpPosition, "-1"}})}, {}, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439"},
        {"Position text", {Pub({{mpPosition, "ten"}})}, {}, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439"},
        // Hidden columns keep bad values without a fault.
        {"hidden bad IP, input template, port", {Pub({{mpIPAddress, "999.1.1.1"}, {mpInputTemplate, "$X"}})},
         {Sub({{msIPAddress, "x"}, {msPort, "70000"}, {msInputTemplate, "$"}})}, "pass"},
        // A gap on each page is passed over; the row under it is checked.
        {"gap on publish", {Pub(), {}, Pub({{mpDimension, "3"}})}, {}, "Error row 3!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"gap on subscribe", {Pub()}, {{}, {}, Sub({{msTemplate, "$"}})}, "Error row 3!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
        {"a row without Topic is not checked", {Pub({{mpTopic, " "}, {mpDimension, "3"}})}, {}, "pass"},
        // The subscribe messages.
        {"sub Data Type", {}, {Sub({{msDataType, ""}})}, "Error row 1!! [MQTT Subscribe] Data Type must be selected"},
        {"sub Int 5", {}, {Sub({{msDataType, "INT"}, {msDimension, "5"}})}, "Error row 1!! [MQTT Subscribe] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"sub Float 8 passes, 1 fails", {}, {Sub({{msDimension, "8"}}), Sub({{msDimension, "1"}})}, "Error row 2!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
        {"sub String 0", {}, {Sub({{msDataType, "String"}, {msDimension, ""}})}, "Error row 1!! [MQTT Subscribe] Dimension must be major of 0"},
        {"sub Position 1440", {}, {Sub({{msPosition, "1440"}})}, "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1439"},
        {"sub Template", {}, {Sub({{msTemplate, "a$b$c$"}})}, "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
        // Publish is walked first.
        {"publish first", {Pub({{mpPosition, "2000"}})}, {Sub({{msDataType, ""}})}, "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439"},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.Pub, c.Sub), c.Expected) << c.Name;
}

// A value takes its Dimension's bytes from its Position on, and the gateway's exchange area ends
// after byte 1439: the last Position that holds the whole value passes, the next one is refused
// with the Position's message, whatever the type.
TEST(MQTTTopicCheck, AValueMustEndWithinTheExchangeArea)
{
    const std::string pub_position = "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439";
    const std::string sub_position = "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1439";
    struct Case {
        const char* Type;
        const char* Dimension;
        const char* Last;  // the last Position that holds the value
        const char* Past;  // one further
    };
    // Last is 1440 less the Dimension: an 8-byte value at 1432 takes bytes 1432 to 1439, and at
    // 1433 it would need byte 1440. A Base64 of 1440 bytes fills the area and fits at 0 alone. In
    // the last case 0x59F is 1439 and 0x5A0 is 1440.
    const Case cases[] = {
        {"Int", "1", "1439", "1440"},     {"Int", "2", "1438", "1439"},   {"Int", "4", "1436", "1437"},
        {"Int", "8", "1432", "1433"},     {"Float", "4", "1436", "1437"}, {"Float", "8", "1432", "1433"},
        {"String", "16", "1424", "1425"}, {"Base64", "1440", "0", "1"},   {"String", "1", "0x59F", "0x5A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " of " + c.Dimension);
        const TRowCells fits = {{mpDataType, c.Type}, {mpDimension, c.Dimension}, {mpPosition, c.Last}};
        EXPECT_EQ(Check({Pub(fits)}, {}), "pass");
        EXPECT_EQ(Check({Pub({{mpDataType, c.Type}, {mpDimension, c.Dimension}, {mpPosition, c.Past}})}, {}),
                  pub_position);
        EXPECT_EQ(Check({}, {Sub({{msDataType, c.Type}, {msDimension, c.Dimension}, {msPosition, c.Last}})}), "pass");
        EXPECT_EQ(Check({}, {Sub({{msDataType, c.Type}, {msDimension, c.Dimension}, {msPosition, c.Past}})}),
                  sub_position);
    }
    // An 8-byte Int at the last byte; a Dimension near the integers' end does not wrap round.
    EXPECT_EQ(Check({Pub({{mpDimension, "8"}, {mpPosition, "1439"}})}, {}), pub_position);
    // Added in 32 bits, 2147483647 + 1 would become -2147483648 and look like an end well inside
    // the area. The refusal shows that the comparison does not go through such a sum.
    EXPECT_EQ(Check({Pub({{mpDataType, "String"}, {mpDimension, "2147483647"}, {mpPosition, "1"}})}, {}), pub_position);
    // The row is named: a fitting row above passes.
    EXPECT_EQ(Check({Pub(), Pub({{mpDimension, "4"}, {mpPosition, "1437"}})}, {}),
              "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1439");
    // Without the Data Type or the Dimension checked the size is not known: the Position alone counts.
    const TRowCells at_last = {{mpDimension, "8"}, {mpPosition, "1439"}};
    // The set given here replaces the window's own, so the usual hidden columns are listed again
    // beside the Dimension. An 8-byte Int at 1439 was refused above; with its size out of the
    // check, 1439 is simply a Position within 0 to 1439.
    EXPECT_EQ(Check({Pub(at_last)}, {}, {mpDimension, mpIPAddress, mpInputTemplate, mpOnChange}), "pass");
    EXPECT_EQ(Check({Pub(at_last)}, {}, {mpDataType, mpIPAddress, mpInputTemplate, mpOnChange}), "pass");
}

// With no column hidden, the IP Address, Port and Input Template checks come into play, which the
// window's own column set leaves out.
TEST(MQTTTopicCheck, ShownColumnsOfOtherSetsAreChecked)
{
    struct Case {
        const char* Name;
        std::vector<TRowCells> Pub;
        std::vector<TRowCells> Sub;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"IP", {Pub({{mpIPAddress, "192.168.2.300"}})}, {}, "Error row 1!! [MQTT Publish] IP Address must be a Valid IP Address (Ex. 192.168.2.167)"},
        {"input template", {Pub({{mpIPAddress, " 192.168.2.167 "}, {mpInputTemplate, "$A"}})}, {}, "Error row 1!! [MQTT Publish] Input Template not Correct, Check the Keywords"},
        {"port", {}, {Sub({{msIPAddress, "10.0.0.1"}, {msPort, "65536"}})}, "Error row 1!! [MQTT Subscribe] Port must be between 0 and 65535"},
        {"port 65535", {}, {Sub({{msIPAddress, "10.0.0.1"}, {msPort, "65535"}})}, "pass"},
        {"sub input template", {}, {Sub({{msIPAddress, "10.0.0.1"}, {msPort, "0"}, {msInputTemplate, "$"}})}, "Error row 1!! [MQTT Subscribe] Input Template not Correct, Check the Keywords"},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.Pub, c.Sub, {}, {}), c.Expected) << c.Name;
    // A hidden Data Type skips the Dimension check with it.
    EXPECT_EQ(Check({Pub({{mpDataType, ""}, {mpDimension, "3"}})}, {}, {mpDataType, mpIPAddress, mpInputTemplate}), "pass");
}

TEST(MQTTTopicCheck, TemplateIsWellFormedWithAnEvenNumberOfDollars)
{
    // The second value is the expected return, where true means a fault. "$a$$b$" has four dollars
    // and is accepted, "$a$ $b" has three and is not. Text without a dollar counts as even, so the
    // empty template is well formed, and line breaks round a keyword do no harm.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"", false}, {"$", true}, {"$VALUE$", false}, {"$a$$b$", false}, {"$a$ $b", true}, {"\r\n$V$\r\n", false}};
    for (const auto& [text, error] : cases) EXPECT_EQ(Error_In_Topic_Template(S(text)), error) << text;
}

}  // namespace
}  // namespace gw::test
