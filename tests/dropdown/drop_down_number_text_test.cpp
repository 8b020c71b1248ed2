// The number-text arithmetic of the drop-down edits: where a typed separator may stand, when the
// decimals are full, the integer length, the sign toggled, the money regrouping and the reading of
// free text as a number whatever the locale.
#include "dropdown/drop_down_number_text.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw::test {
namespace {

TEST(DropDownNumberText, ASeparatorStandsOnlyThreeFromTheNearestOne)
{
    struct TCase {
        const char16_t* Value;
        Integer K;
        bool Misplaced;
    };
    const TCase cases[] = {
        {u"1234", 1, false},       // no separator yet: anywhere
        {u"1,234", 5, false},      // three behind the last
        {u"1,234", 4, true},       // two behind
        {u"1,2345", 6, true},      // four behind
        {u"12,345", 0, false},     // in front, three from the first one
        {u"12,345", 1, true},
        {u"1,234,567", 9, false},  // measured from the last one walked
        {u"1,234,567", 5, true},   // beside the second one
        {u"1,234,567", 4, true},
        {u"1,234,567", 7, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.K));
        EXPECT_EQ(SeparatorMisplaced(c.Value, c.K, u','), c.Misplaced);
    }
}

TEST(DropDownNumberText, DecimalsAreFullBehindTheSeparatorOnly)
{
    struct TCase {
        const char16_t* Value;
        Integer K;
        Integer Precision;
        bool Reached;
    };
    const TCase cases[] = {
        {u"1.25", 4, 2, true},  {u"1.25", 3, 2, true},   {u"1.25", 2, 2, true},  {u"1.25", 1, 2, false},
        {u"1.2", 3, 2, false},  {u"1.25", 4, 0, false},  {u"125", 3, 2, false},  {u"1.250", 2, 2, false},
        {u"1.250", 5, 3, true}, {u"12.5", 2, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.K) + " with " + std::to_string(c.Precision));
        EXPECT_EQ(PrecisionReached(c.Value, c.K, c.Precision, u'.'), c.Reached);
    }
}

TEST(DropDownNumberText, IntegerLengthSignAndMoney)
{
    const TNumberSeparators english{u'.', u','}, german{u',', u'.'};
    EXPECT_EQ(IntegerLength(u"1,234.5", false, english), 5);
    EXPECT_EQ(IntegerLength(u"1.234,5", false, german), 5);
    EXPECT_EQ(IntegerLength(u"-12", true, english), 3);
    EXPECT_EQ(IntegerLength(u"-12", false, english), 4);
    EXPECT_EQ(IntegerLength(u"", false, english), 1);

    EXPECT_EQ(ToggleSign(u"12", 1).Value, u"-12");
    EXPECT_EQ(ToggleSign(u"12", 1).Caret, 2);
    EXPECT_EQ(ToggleSign(u"-12", 2).Value, u"12");
    EXPECT_EQ(ToggleSign(u"-12", 2).Caret, 1);
    EXPECT_EQ(ToggleSign(u"-12", 0).Caret, 0) << "a caret in front of the sign stays";

    KeepFormatSettings keep;
    EXPECT_EQ(MoneyText(u"1234567.8", 1234567.8, true, u'.'), u"1,234,567.8");
    EXPECT_EQ(MoneyText(u"-1234.", -1234, true, u'.'), u"-1,234.");
    EXPECT_EQ(MoneyText(u"1,234", 1234, false, u'.'), u"1234");
    EXPECT_EQ(MoneyText(u"0.5", 0.5, true, u'.'), u"0.5");
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(MoneyText(u"1234,25", 1234.25, true, u','), u"1.234,25");
}

TEST(DropDownNumberText, FreeTextReadsAsFarAsItIsANumber)
{
    struct TCase {
        const char16_t* Text;
        double Value;
    };
    const TCase cases[] = {
        {u"12.5abc", 12.5}, {u"  -3", -3},   {u"+4", 4},       {u".5", 0.5},     {u"5.", 5},
        {u"1e3", 1000},     {u"1e", 1},      {u"2E-2x", 0.02}, {u"1,5", 1},      {u"abc", 0},
        {u"-", 0},          {u".", 0},       {u"", 0},         {u"1e400", 0},    {u"0x10", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)));
        EXPECT_DOUBLE_EQ(LeadingInvariantNumber(c.Text), c.Value);
    }
}

}  // namespace
}  // namespace gw::test
