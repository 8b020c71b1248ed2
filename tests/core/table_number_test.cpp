// Tests of the table checks' number rule.
#include "core/table_number.h"

#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gw::test
