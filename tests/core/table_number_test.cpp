// Tests of the table checks' number rule.
#include "core/table_number.h"

#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace gw::test {
namespace {

TEST(TableNumber, ReadsTheCellAsTheChecksDo)
{
    struct TCase {
        const char* Text;
        Integer Expected;
    };
    const TCase cases[] = {
        {"12", 12},
        {"  12", 12},
        {"\t12", 12},
        {"12 ", -1},  // trailing blanks make it no number
        {"x1F", 31},
        {"X1f", 31},
        {"0X1f", 31},
        {"0x7FF", 2047},
        {"$1F", 31},
        {"+5", 5},
        {"-1", -1},
        {"-7", -7},
        {"-x10", -16},
        {"+X10", 16},
        {"  x10", 16},
        {"", -1},
        {"x", -1},
        {"0xx1", -1},
        {"xx1", -1},
        {"- 5", -1},
        {"1e3", -1},
        {"1 2", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"-2147483648", -2147483647 - 1},
        {"x7FFFFFFF", 2147483647},
        {"None", -1},
    };
    for (const TCase& c : cases) EXPECT_EQ(Table_Number(S(c.Text)), c.Expected) << '"' << c.Text << '"';
}

// The same rule where -1 is a value of its own: a number is told from a text that is none.
TEST(TableNumber, TryTellsMinusOneFromNoNumber)
{
    struct TCase {
        const char* Text;
        bool Number;
        Integer Value;  // when a number
    };
    const TCase cases[] = {{"-1", true, -1}, {"x-1", false, 0}, {"-x1", true, -1}, {"$FFFFFFFF", true, -1},
                           {"abc", false, 0}, {"", false, 0},    {"12 ", false, 0},  {" x181", true, 0x181}};
    for (const TCase& c : cases) {
        Integer value = 12345;
        EXPECT_EQ(Try_Table_Number(S(c.Text), value), c.Number) << c.Text;
        if (c.Number) EXPECT_EQ(value, c.Value) << c.Text;
    }
}

// The image builder's rule: a number too large for any field still reads as a number (the
// nearest 64-bit value), so that the range checks refuse it rather than its passing for a word.
TEST(TableNumber, TheImageRuleKeepsHugeNumbersNumbers)
{
    constexpr Int64 kMax = std::numeric_limits<Int64>::max();
    constexpr Int64 kMin = std::numeric_limits<Int64>::min();
    struct TCase {
        const char* Text;
        bool Number;
        Int64 Value;  // when a number
    };
    const TCase cases[] = {
        {"192", true, 192},
        {" \t+0x1F", true, 31},
        {"$ff", true, 255},
        {"9223372036854775807", true, kMax},
        {"9223372036854775808", true, kMax},
        {"99999999999999999999999999", true, kMax},
        {"-99999999999999999999999999", true, kMin},
        {"$10000000000000000", true, kMax},
        {"-0x10000000000000000", true, kMin},
        {"00000000000000000000000000192", true, 192},
        {"x10", false, 0},  // no bare "x" here
        {"99999999999999999999 ", false, 0},
        {"9999999999999999999a", false, 0},
        {"$FFFFFFFFFFFFFFFFFG", false, 0},
        {"1e30", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"--1", false, 0},
    };
    for (const TCase& c : cases) {
        Int64 value = 12345;
        EXPECT_EQ(Try_Image_Number(S(c.Text), value), c.Number) << c.Text;
        if (c.Number) EXPECT_EQ(value, c.Value) << c.Text;
    }
}

}  // namespace
}  // namespace gw::test
