// Tests of dates in cell text, with values checked against python3's datetime.
//
// data/date_values.txt holds the reference values; failures and the century rule of the
// short-date parsers come from tables of cases.
#include "grid/foundation/date_utils.h"

#include "platform/runtime/datetime.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/unicode.h"
#include "tests/support/format_settings.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace gw {
namespace {

// Checks the reading of dates from text, the test for date-like text and steps along the calendar,
// with dates held as day numbers counted from 30 December 1899. ParseDateTimeText and IsDateLike
// follow the shared FormatSettings, so a test sets separators and pattern before calling them; the
// short-date parsers get fixed dot or slash forms instead. Rows from ReadCases drive the
// comparison with reference values, and further cases sit in inline tables. Around the epoch,
// results of IncrementDate are turned back into calendar text by CalendarText before they are
// compared.
class DateUtils : public test::FormatSettingsTest {
protected:
    void DayMonthYear()
    {
        FormatSettings.ShortDateFormat = u"dd/MM/yyyy";
        FormatSettings.DateSeparator = u'/';
        FormatSettings.TimeSeparator = u':';
    }
};

// Returns one vector of fields per data line, split at "|"; blank lines and lines starting with
// "#" are skipped. An empty field between two bars is kept, but one after a final bar is dropped,
// because getline finds nothing left to read.
std::vector<std::vector<std::string>> ReadCases()
{
    std::ifstream in(test::fixture("date_values.txt"));
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failure here the result is simply empty.
    EXPECT_TRUE(in) << "missing fixture";
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '|');) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

TEST_F(DateUtils, ValuesAgreeWithPythonDatetime)
{
    int checked = 0;
    for (const auto& row : ReadCases()) {
        // The last field is the expected value and the one before it is an input, so a row needs
        // at least two fields.
        SCOPED_TRACE(row[0] + " " + row[row.size() - 2]);
        const double expected = std::stod(row.back());
        if (row[0] == "parse") {
            FormatSettings.ShortDateFormat = Utf8ToString(row[1]);
            FormatSettings.DateSeparator = Utf8ToString(row[2])[0];
            TDateTime value = 0;
            // Fatal on purpose of the macro: a row that fails to parse ends the whole test, so
            // value is compared only after a successful parse.
            ASSERT_TRUE(ParseDateTimeText(Utf8ToString(row[3]), value));
            // The unit is days, so 1e-9 allows a difference of about 0.09 milliseconds.
            EXPECT_NEAR(value, expected, 1e-9);
        } else if (row[0] == "eu") {
            EXPECT_DOUBLE_EQ(ParseShortDateEU(Utf8ToString(row[1])), expected);
        } else if (row[0] == "us") {
            EXPECT_DOUBLE_EQ(ParseShortDateUS(Utf8ToString(row[1])), expected);
        } else if (row[0] == "inc") {
            int y = 0, m = 0, d = 0, full = 0;
            // The second field packs years, months, days and full days as four integers; the third
            // is the start value.
            ASSERT_EQ(std::sscanf(row[1].c_str(), "%d,%d,%d,%d", &y, &m, &d, &full), 4);
            EXPECT_NEAR(IncrementDate(static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d),
                                      std::stod(row[2]), full),
                        expected, 1e-9);
        }
        ++checked;
    }
    // Without this floor an unreadable or emptied fixture would run the loop zero times and check
    // no values.
    EXPECT_GE(checked, 30);
}

TEST_F(DateUtils, ParseDateTimeTextRejects)
{
    DayMonthYear();
    // The entries cover days and months out of range, missing parts, stray characters and time
    // limits. 65537 would become year 1 if it were cut to 16 bits, so it shows that the range is
    // checked on the full number.
    const char16_t* rejected[] = {
        u"30/02/2023",
        u"32/01/2023",
        u"1/1",
        u"1/13/2023",
        u"31/04/2023",
        u"29/02/2023",
        u"a/1/2023",
        u"1/1/2023x",
        u"1/1/2023 24:00",
        u"1/1/2023 12:60",
        u"1/1/2023 12:00:61",
        u"1/1/2023 12:00:60",
        u"1/1/0",
        u"1/1/10000",
        u"-1/1/2023",
        u"1/1/65537",
        u"",
        u"1/1/2023 a:1",
    };
    for (const char16_t* text : rejected) {
        // A start value other than 0 also reveals a parser that clears its output on failure.
        TDateTime value = 123.0;
        EXPECT_FALSE(ParseDateTimeText(text, value)) << StringToUtf8(text);
        EXPECT_EQ(value, 123.0) << StringToUtf8(text);  // not written
    }
}

// The exception to the rule that a failed parse leaves value alone: the date part is stored before
// the lone "12" is refused as a time, so a caller cannot rely on the old value after false.
TEST_F(DateUtils, ParseDateTimeTextTimeWithoutSeparatorWritesTheDate)
{
    DayMonthYear();
    TDateTime value = 123.0;
    EXPECT_FALSE(ParseDateTimeText(u"31/12/2023 12", value));
    EXPECT_EQ(value, 45291.0);
}

TEST_F(DateUtils, ShortDatesWindowOnlyShortYears)
{
    // Full years stay as written (they used to gain 1900: 2023 became 3923, 8100 raised).
    EXPECT_EQ(ParseShortDateEU(u"31.12.2023"), ParseShortDateEU(u"31.12.23"));
    // 1 January 1900 is day 2; 6200 years of 365 days and 1504 leap days later gives 2264506.
    EXPECT_EQ(ParseShortDateUS(u"1/1/8100"), 2264506.0);
    EXPECT_EQ(ParseShortDateEU(u"1.1.25"), ParseShortDateEU(u"1.1.2025"));
    // The window turns between 25 and 26: 25 reads as 2025, 26 as 1926.
    EXPECT_EQ(ParseShortDateEU(u"1.1.26"), ParseShortDateEU(u"1.1.1926"));
    EXPECT_EQ(ParseShortDateEU(u"1.1. +7"), ParseShortDateEU(u"1.1.2007"));
    // Shorter than four digits, a year is windowed by its value, leading zeros or not; four
    // digits stay as typed.
    EXPECT_EQ(ParseShortDateEU(u"1.1.025"), ParseShortDateEU(u"1.1.2025"));
    EXPECT_EQ(ParseShortDateEU(u"1.1.099"), ParseShortDateEU(u"1.1.1999"));
    EXPECT_EQ(ParseShortDateUS(u"1/1/007"), ParseShortDateUS(u"1/1/2007"));
    EXPECT_EQ(ParseShortDateEU(u"1.1.0025"), -684827.0);  // 1 January of the year 25
    // Three digits still count as short: 100 gives 2000, just as 99 gives 1999.
    EXPECT_EQ(ParseShortDateEU(u"1.1.100"), ParseShortDateEU(u"1.1.2000"));
    EXPECT_LT(ParseShortDateEU(u"31.12.1999"), ParseShortDateEU(u"1.1.2000"));
    // Text of the wrong shape yields 0.0 without an exception; even a trailing space is enough.
    const char16_t* zero[] = {u"", u"31122023", u"1.2/2023", u"a.1.2023", u"1.1.", u"1.1.2023 "};
    for (const char16_t* text : zero) EXPECT_EQ(ParseShortDateEU(text), 0.0) << StringToUtf8(text);
    // These have the right shape but name no calendar day, and so raise instead of returning 0.0.
    const char16_t* impossible[] = {u"31.4.2023", u"29.2.2023", u"1.13.2023", u"0.1.2023", u"1.1.10000"};
    for (const char16_t* text : impossible) EXPECT_THROW(ParseShortDateEU(text), EConvertError) << StringToUtf8(text);
    EXPECT_THROW(ParseShortDateUS(u"13/1/2023"), EConvertError);
}

TEST_F(DateUtils, IsDateLike)
{
    DayMonthYear();
    // Only the separators matter: two are needed, the first not at the start and the two not
    // adjacent. Letters pass, and so does a separator at the end.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"1/2/3", true}, {u"/1/2", false}, {u"1//2", false}, {u"1/2", false}, {u"ab/cd/", true}, {u"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(IsDateLike(text), expected) << StringToUtf8(text);
}

// A locale with "." or "-" between the date parts and "." between hours and minutes (with ","
// decimals and "." thousands, as in much of Europe).
TEST_F(DateUtils, OtherSeparatorsFollowTheLocale)
{
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.TimeSeparator = u'.';
    // In the first round "." is the date, time and thousand separator at once, so only position
    // tells the parts apart.
    for (const Char sep : {u'.', u'-'}) {
        FormatSettings.DateSeparator = sep;
        FormatSettings.ShortDateFormat = String(u"dd") + sep + u"mm" + sep + u"yyyy";
        // Builds the text for the current round by replacing each "|" with sep.
        auto text = [&](const char16_t* pattern) {
            String out = pattern;
            for (Char& c : out)
                if (c == u'|') c = sep;
            return out;
        };
        const std::pair<String, bool> dateLike[] = {
            {text(u"1|2|3"), true},
            {text(u"|1|2"), false},
            {text(u"1||2"), false},
            {u"1/2/3", false},
        };
        for (const auto& [t, expected] : dateLike) EXPECT_EQ(IsDateLike(t), expected) << StringToUtf8(t);
        TDateTime value = 0;
        ASSERT_TRUE(ParseDateTimeText(text(u"31|12|2023 23.59.58"), value)) << static_cast<char>(sep);
        EXPECT_DOUBLE_EQ(value, 45291.0 + (23 * 3600 + 59 * 60 + 58) / 86400.0);
        ASSERT_TRUE(ParseDateTimeText(text(u"31|12|2023 12.30"), value));
        EXPECT_DOUBLE_EQ(value, 45291.5 + 30 * 60 / 86400.0);
        EXPECT_FALSE(ParseDateTimeText(text(u"31|12|2023 12:30"), value));  // ":" is no separator here
        EXPECT_FALSE(ParseDateTimeText(u"31/12/2023", value));
    }
}

// A date-time as the calendar reads it, to the minute.
std::string CalendarText(TDateTime Value)
{
    Word y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(Value, y, mo, d);
    DecodeTime(Value, h, mi, s, ms);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", y, mo, d, h, mi);
    return text;
}

// Before 30 December 1899 the value's fraction counts forward from midnight, so a step is taken
// along the calendar, not along the raw number: bare times live on that day, and a series of
// times running back past midnight must reach the evening before.
TEST_F(DateUtils, IncrementDateStepsAlongTheCalendarAroundAndBeforeTheEpoch)
{
    // Date and time are not simply added: 29 December 1899 06:00 is -1.25, day -1 and a quarter
    // forward, whereas -1 + 0.25 = -0.75 has whole part 0 and falls on another day.
    auto at = [](Word y, Word mo, Word d, Word h, Word mi) {
        return ComposeDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi, 0, 0));
    };
    const TDateTime halfHour = 1.0 / 48;
    // In the first case the start is 0 and plain subtraction would give -1/48, which reads as
    // 00:30 on 30 December. The right result, 23:30 the evening before, is -1 - 47/48.
    const struct {
        TDateTime start;
        int16_t days;
        TDateTime full;
        const char* expected;
    } cases[] = {
        {at(1899, 12, 30, 0, 0), 0, -halfHour, "1899-12-29 23:30"},  // "00:30", "00:00", ...
        {at(1899, 12, 30, 0, 30), 0, -2 * halfHour, "1899-12-29 23:30"},
        {at(1899, 12, 29, 23, 0), 0, halfHour, "1899-12-29 23:30"},
        {at(1899, 12, 29, 23, 30), 0, 2 * halfHour, "1899-12-30 00:30"},
        {at(1800, 1, 1, 12, 0), 0, -0.75, "1799-12-31 18:00"},
        {at(1800, 1, 1, 12, 0), 0, 0.25, "1800-01-01 18:00"},
        {at(2024, 1, 31, 12, 0), 0, 1.5, "2024-02-02 00:00"},
        {at(1899, 12, 30, 6, 0), -1, 0, "1899-12-29 06:00"},
        {at(1899, 12, 29, 6, 0), 2, 0, "1899-12-31 06:00"},
        {at(1800, 1, 1, 6, 0), -1, 0, "1799-12-31 06:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarText(IncrementDate(0, 0, c.days, c.start, c.full)), c.expected)
            << "from " << CalendarText(c.start) << " by " << c.days << " days or " << c.full;
}

TEST_F(DateUtils, IncrementDateFailures)
{
    const TDateTime jan31 = 45322.0;  // 31 January 2024
    // This would be 31 February: the day is not pulled back to the month's end.
    EXPECT_THROW(IncrementDate(0, 1, 0, jan31, 0), EConvertError);
    EXPECT_THROW(IncrementDate(1, 0, 0, 45351.0, 0), EConvertError);  // 29 Feb 2024 + 1 year
    EXPECT_THROW(IncrementDate(0, -2, 0, jan31, 0), EConvertError);  // below minus the month
    EXPECT_THROW(IncrementDate(0, 25, 0, 45306.0, 0), EConvertError);  // beyond 24 - month
    // From 15 January, 1 + 23 = 24 is the last month sum accepted; day 15 exists in every month,
    // so only the range decides here and in the line above.
    EXPECT_NO_THROW(IncrementDate(0, 23, 0, 45306.0, 0));
}

}  // namespace
}  // namespace gw
