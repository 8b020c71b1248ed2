// Number <-> text conversions: the integer rule, float reading and writing, pictures, rounding.
#include "platform/runtime/convert.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/integer_text.h"
#include "platform/runtime/unicode.h"
#include "tests/support/c_locale.h"
#include "tests/support/format_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace gw {
namespace {

// Restores the program-wide settings after a test that changes them.
using ConvertTest = test::FormatSettingsTest;

struct IntCase {
    const char16_t* text;
    bool ok;
    Int64 value;
};

TEST(Convert, StrToIntFollowsTheIntegerRule)
{
    const IntCase cases[] = {
        {u"12", true, 12},
        {u"  -12", true, -12},
        {u"+12", true, 12},
        {u"\t5", true, 5},
        {u"0012", true, 12},
        {u"$1F", true, 31},
        {u"-$10", true, -16},
        {u"0x1f", true, 31},
        {u"0X1F", true, 31},
        {u"x1F", false, 0},  // only "$" and "0x" introduce hexadecimal
        {u"X1f", false, 0},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, -2147483647 - 1},
        {u"$7FFFFFFF", true, 2147483647},
        {u"$FFFFFFFF", true, -1},  // a full 32-bit pattern
        {u"-$80000000", true, -2147483647 - 1},
        {u"2147483648", false, 0},  // one past the range is an error, not a wrap
        {u"-2147483649", false, 0},
        {u"99999999999", false, 0},
        {u"$100000000", false, 0},
        {u"-$80000001", false, 0},
        {u"12 ", false, 0},  // nothing after the digits
        {u"12a", false, 0},
        {u"1e3", false, 0},
        {u"1.0", false, 0},
        {u"", false, 0},
        {u" ", false, 0},
        {u"-", false, 0},
        {u"+-1", false, 0},
        {u"--1", false, 0},
        {u"- 5", false, 0},
        {u"$", false, 0},
        {u"0x", false, 0},
        {u"$ 5", false, 0},
        {u"$-5", false, 0},
        {u"00x12", false, 0},
        {u"#12", false, 0},
        {u"\uFF11", false, 0},  // a full-width digit is not a digit here
    };
    for (const auto& c : cases) {
        const std::string what = StringToUtf8(c.text);
        Integer value = 77;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << what;
        EXPECT_EQ(StrToIntDef(c.text, -5), c.ok ? c.value : -5) << what;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << what;
            EXPECT_EQ(StrToInt(c.text), c.value) << what;
        } else {
            EXPECT_EQ(value, 77) << what << ": failure leaves the target alone";
            try {
                StrToInt(c.text);
                ADD_FAILURE() << what << " was accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), u"'" + String(c.text) + u"' is not a valid integer value");
            }
        }
    }
}

TEST(Convert, StrToInt64HasItsOwnRange)
{
    const IntCase cases[] = {
        {u"2147483648", true, 2147483648LL},
        {u"9223372036854775807", true, std::numeric_limits<Int64>::max()},
        {u"-9223372036854775808", true, std::numeric_limits<Int64>::min()},
        {u"$FFFFFFFFFFFFFFFF", true, -1},
        {u"0x8000000000000000", true, std::numeric_limits<Int64>::min()},
        {u"9223372036854775808", false, 0},
        {u"-9223372036854775809", false, 0},
        {u"$10000000000000000", false, 0},
        {u"7 7", false, 0},
    };
    for (const auto& c : cases) {
        Int64 value = 0;
        EXPECT_EQ(TryStrToInt64(c.text, value), c.ok) << StringToUtf8(c.text);
        EXPECT_EQ(StrToInt64Def(c.text, 3), c.ok ? c.value : 3) << StringToUtf8(c.text);
    }
    EXPECT_THROW(StrToInt64(u"x"), EConvertError);
}

// The form alone: what the integer rule reads, whatever the size of the value.
TEST(Convert, IsIntegerTextTellsTheFormWhateverTheSize)
{
    const std::pair<const char16_t*, bool> cases[] = {
        {u"0", true},
        {u" \t-12", true},
        {u"+$fF", true},
        {u"0X1a", true},
        {u"99999999999999999999999", true},
        {u"-$10000000000000000", true},
        {u"", false},
        {u" ", false},
        {u"-", false},
        {u"$", false},
        {u"0x", false},
        {u"12 ", false},
        {u"1a", false},
        {u"$1g", false},
        {u"x10", false},
        {u"+-1", false},
        {u"0x-1", false},
        {u"\u0661", false},  // a digit of another script
    };
    for (const auto& [text, integer] : cases) EXPECT_EQ(IsIntegerText(text), integer) << StringToUtf8(text);
}

// The edges of each digit range, and the characters just outside them (and one far outside that
// would wrap to a digit if only its low byte were looked at).
TEST(Convert, HexDigitOfTakesTheThreeDigitRangesOnly)
{
    const std::pair<Char, int> cases[] = {{u'0', 0},  {u'9', 9},  {u'a', 10}, {u'f', 15}, {u'A', 10},
                                          {u'F', 15}, {u'/', -1}, {u':', -1}, {u'`', -1}, {u'g', -1},
                                          {u'@', -1}, {u'G', -1}, {u' ', -1}, {Char(0x0130), -1}};
    for (const auto& [c, value] : cases) EXPECT_EQ(HexDigitOf(c), value) << int(c);
}

TEST(Convert, IntToStrAndIntToHex)
{
    EXPECT_EQ(IntToStr(0), u"0");
    EXPECT_EQ(IntToStr(-2147483648LL), u"-2147483648");
    EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), u"-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 1), u"FF");
    EXPECT_EQ(IntToHex(255, 4), u"00FF");
    EXPECT_EQ(IntToHex(-1, 4), u"FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64{-1}, 4), u"FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(Cardinal{0x80000000u}, 0), u"80000000");
    EXPECT_EQ(IntToHex(0, 0), u"0");
}

TEST_F(ConvertTest, StrToFloatUsesTheDecimalSeparator)
{
    struct Case {
        const char16_t* text;
        bool ok;
        double value;
    };
    const Case dot[] = {
        {u"1.5", true, 1.5},  {u" -1.5 ", true, -1.5}, {u"+.5", true, 0.5},
        {u"5.", true, 5},     {u"1e3", true, 1000},    {u"1.25E-2", true, 0.0125},
        {u"0.1", true, 0.1},  {u"1e-400", true, 0},  // underflow reads as zero
        {u"1e400", false, 0},  // overflow is an error
        {u"1,5", false, 0},   {u"1,000.5", false, 0},  {u".", false, 0},
        {u"", false, 0},      {u"1e", false, 0},       {u"e5", false, 0},
        {u"1.5x", false, 0},  {u"--1", false, 0},      {u"INF", false, 0},
        {u"NAN", false, 0},
    };
    for (const auto& c : dot) {
        double v = -7;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << StringToUtf8(c.text);
        EXPECT_EQ(v, c.ok ? c.value : -7) << StringToUtf8(c.text);
    }
    // Whether a number no double holds is too large or too small is its magnitude, whatever the
    // exponent's sign: the mantissa's own digits count too.
    const String zeros(400, u'0');
    const struct {
        String text;
        bool ok;
    } outOfRange[] = {
        {u"1" + zeros + u"e-1", false},  // 1e399
        {u"-1" + zeros + u".5E-2", false},
        {u"0." + zeros + u"1", true},  // 1e-401, no exponent at all
        {u"0." + zeros + u"1e5", true},  // 1e-396
        {u"0.0" + zeros + u"1e+99999999999999999999", false},
        {u"1e-99999999999999999999", true},
        {u"1" + zeros + u"e-700", true},  // 1e-300 is in range
    };
    for (const auto& c : outOfRange) {
        double v = -7;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << StringToUtf8(c.text);
        if (c.ok) EXPECT_LT(std::fabs(v), 1e-299) << StringToUtf8(c.text);
    }
    EXPECT_EQ(StrToFloatDef(u"zz", 2.5), 2.5);
    try {
        StrToFloat(u"1,5");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1,5' is not a valid floating point value");
    }
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(StrToFloat(u"1,5"), 1.5);
    EXPECT_THROW(StrToFloat(u"1.5"), EConvertError);
}

TEST_F(ConvertTest, FloatToStrIsShortestUpToFifteenDigits)
{
    struct Case {
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0"},
        {-0.0, u"0"},
        {1.5, u"1.5"},
        {-1.5, u"-1.5"},
        {0.1 + 0.2, u"0.3"},
        {1e15, u"1E15"},
        {123456789012345.6, u"123456789012346"},
        {1e20, u"1E20"},
        {1.5e-7, u"1.5E-7"},
        {0.0001, u"0.0001"},
        {0.00001, u"1E-5"},
        {1.0 / 3.0, u"0.333333333333333"},
        {std::numeric_limits<double>::infinity(), u"INF"},
        {-std::numeric_limits<double>::infinity(), u"-INF"},
        {std::nan(""), u"NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(FloatToStr(1.5), u"1,5");
    EXPECT_EQ(FloatToStr(1.5e-7), u"1,5E-7");
}

// A double may hold a half exactly at the sixteenth significant digit (a large amount with a
// fraction of .5, .25 or .125): cut to the fifteen digits shown, it goes away from zero as every
// other half does, whichever the digit before it (the C library's rounding sent it to the even
// neighbour: ".125" gave ".12" where ".375" gave ".38").
TEST_F(ConvertTest, AHalfHeldExactlyBeyondFifteenDigitsRoundsAwayFromZero)
{
    struct Case {
        String shown, text;
    };
    const Case cases[] = {
        {FloatToStr(244905503008346.5), u"244905503008347"},
        {FloatToStr(244905503008347.5), u"244905503008348"},
        {FloatToStr(-123456789012346.5), u"-123456789012347"},
        {FloatToStrF(1234567890123.125, ffFixed, 15, 2), u"1234567890123.13"},
        {FloatToStrF(1234567890123.375, ffFixed, 15, 2), u"1234567890123.38"},
        {FloatToStrF(-12345678901234.25, ffNumber, 15, 1), u"-12,345,678,901,234.3"},
        {FloatToStrF(244905503008346.5, ffExponent, 15, 2), u"2.44905503008347E+14"},
        {FormatFloat(u"0.00", 1234567890123.125), u"1234567890123.13"},
        // Just below a half stays below it; the digits beyond the seventeenth never count.
        {FloatToStr(244905503008346.47), u"244905503008346"},
        {FloatToStr(0.1 + 0.7), u"0.8"},
        {FloatToStr(5e-324), u"4.94065645841247E-324"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.text) << &c - cases;
}

TEST_F(ConvertTest, FloatToStrFFormats)
{
    struct Case {
        double value;
        TFloatFormat format;
        Integer precision, digits;
        const char16_t* text;
    };
    const Case cases[] = {
        {1234.5, ffGeneral, 3, 0, u"1.23E3"},
        {1234.5, ffGeneral, 15, 0, u"1234.5"},
        {1234.5, ffExponent, 4, 2, u"1.235E+03"},
        {1234.5, ffExponent, 4, 0, u"1.235E+3"},
        {-0.000123, ffExponent, 3, 3, u"-1.23E-004"},
        {0, ffExponent, 3, 2, u"0.00E+00"},
        {1.5, ffFixed, 15, 2, u"1.50"},
        {123.456, ffFixed, 4, 2, u"123.50"},  // precision limits the significant digits
        {2.675, ffFixed, 15, 2, u"2.68"},  // halves as displayed round away from zero
        {0.125, ffFixed, 15, 2, u"0.13"},
        {-0.001, ffFixed, 15, 2, u"0.00"},  // no "-0.00"
        {0.5, ffFixed, 15, 0, u"1"},
        {1e20, ffFixed, 15, 2, u"1E20"},
        {1e16, ffFixed, 15, 2, u"1E16"},  // more integer digits than the precision
        {1e16, ffFixed, 17, 2, u"10000000000000000.00"},
        {1234567.891, ffNumber, 15, 2, u"1,234,567.89"},
        {-1234.5, ffNumber, 15, 0, u"-1,235"},
        {999.999, ffNumber, 15, 2, u"1,000.00"},
        {-1234.5, ffCurrency, 15, 2, u"-$1,234.50"},
        {1234.5, ffCurrency, 15, 2, u"$1,234.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text) << &c - cases;

    FormatSettings.CurrencyString = u"EUR";
    FormatSettings.CurrencyFormat = 3;
    FormatSettings.NegCurrFormat = 8;
    FormatSettings.ThousandSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), u"1.234,50 EUR");
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), u"-1.234,50 EUR");
    FormatSettings.NegCurrFormat = 0;
    FormatSettings.CurrencyString = u"$";
    EXPECT_EQ(FloatToStrF(-1, ffCurrency, 15, 0), u"($1)");
}

TEST_F(ConvertTest, FormatFloatPictures)
{
    struct Case {
        const char16_t* format;
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"0.00", 1.5, u"1.50"},
        {u"#,##0.00", 1234567.891, u"1,234,567.89"},
        {u"#,##0", -1234, u"-1,234"},
        {u"#,##0", 12, u"12"},
        {u"#.##", 0.5, u".5"},
        {u"0.0#", 1.25, u"1.25"},
        {u"0.0#", 1.5, u"1.5"},
        {u"0000", 12, u"0012"},
        {u"00", 12345, u"12345"},
        {u"0.00E+00", 12345, u"1.23E+04"},
        {u"0.###E-0", 0.00012345, u"1.235E-4"},
        {u"00.0E+0", 12345, u"12.3E+3"},
        {u"0.00;(0.00);zero", -3.5, u"(3.50)"},
        {u"0.00;(0.00);zero", 0, u"zero"},
        {u"0.00;(0.00);zero", 0.001, u"zero"},  // shows as zero, so it is the zero section
        {u"0.00;;zero", -3.5, u"-3.50"},  // empty negative section: the positive one, signed
        // A negative value is zero or not by the digits of the section its sign picks.
        {u"0;(0.00);zero", -0.25, u"(0.25)"},
        {u"0;(0.00);zero", 0.25, u"zero"},
        {u"0.00;(0);zero", -0.25, u"zero"},
        {u"0.00;(0);zero", -0.5, u"(1)"},
        {u"0.00;(0)", -0.25, u"(0)"},
        {u"0;;zero", -0.25, u"zero"},
        {u";(0.00);z", -0.001, u"z"},
        {u"", 1.5, u"1.5"},
        {u"\"abc\"0", 5, u"abc5"},
        {u"'#'0", 5, u"#5"},
        {u"x0y", 5, u"x5y"},
        {u"#", 0, u""},
        {u"#,###", 0, u""},
        {u"0.", 1, u"1"},
        {u"0.00", 0.125, u"0.13"},
        {u"0.00", -0.001, u"0.00"},
        {u"0", 2.5, u"3"},
        {u"0 %", 42, u"42 %"},
        // The first point places the decimal separator; later ones show nothing, and a comma
        // asks for grouping wherever it stands.
        {u"0.0.0", 1.5, u"1.50"},
        {u"#,##0.0.0", 1234.5, u"1,234.50"},
        {u"#.0,0", 1234.5678, u"1,234.57"},
        {u"0.00 \"a.b,c\"", 1.5, u"1.50 a.b,c"},
        // No integer placeholder: the integer part still shows, where the point stands.
        {u".00", 12.5, u"12.50"},
        {u".00", -12.5, u"-12.50"},
        {u".00", 0.5, u".50"},
        {u"x.00", 5, u"x5.00"},
        {u",.00", 1234.5, u"1,234.50"},
        {u".0;(.0)", -7.25, u"(7.3)"},
        // ... and a scientific mantissa is all fraction.
        {u".00E+00", 12.5, u".13E+02"},
        {u".##E-0", 0.000125, u".13E-3"},
        {u".00E+00", 0, u".00E+00"},
        // A grouped scientific picture: every digit placeholder before the point is a digit of
        // the mantissa, grouped in threes; a comma with fewer than four digits shows nothing.
        {u"#,##0.00E+00", 1234567.891, u"1,234.57E+03"},
        {u"#,##0.00E+00", 0.000123456, u"1,234.56E-07"},
        {u"#,##0.00E+00", -98765.4321, u"-9,876.54E+01"},
        {u"#,##0.00E+00", 1, u"1,000.00E-03"},
        {u"#,##0.00E+00", 9999.999, u"1,000.00E+01"},
        {u"#,##0.00E+00", 0, u"0,000.00E+00"},
        {u"###,##0.00E+00", 1234567.891, u"123,456.79E+01"},
        {u"##,##0.0E-0", 1234567.891, u"12,345.7E2"},
        {u"#,##0E+0", 5, u"5,000E-3"},
        {u"#,0.0E+0", 1234567.891, u"12.3E+5"},
        {u",0.00E+00", 12345, u"1.23E+04"},
        {u"#,##0.0,0E+00", 1234567.891, u"1,234.57E+03"},
        {u"#,##0.00E+00;(#,##0.00E+00)", -1234567.891, u"(1,234.57E+03)"},
        // Quoted text after an exponent shows without its quotes, as anywhere else.
        {u"0.0E+00 \"m\"", 123, u"1.2E+02 m"},
        {u"0.0E+00 'm'", -123, u"-1.2E+02 m"},
        {u"0.0E+00\" a;b\"", 5, u"5.0E+00 a;b"},
        // No positive picture: the plain form rather than nothing; the other sections still count.
        {u";;", 1.25, u"1.25"},
        {u";;", 0, u"0"},
        {u";;", -2.5, u"-2.5"},
        {u";(0)", -5, u"(5)"},
        {u";(0)", 5, u"5"},
        {u";;z", 0, u"z"},
        {u";;z", 0.3, u"0.3"},
        // Eighteen integer digits or more without an exponent in the picture: the plain form,
        // sign and sections aside; seventeen still fill the picture.
        {u"#,##0", 1e300, u"1E300"},
        {u"0.00", -2.5e18, u"-2.5E18"},
        {u"0;(0)", -1e20, u"-1E20"},
        {u"0.0", 1e17, u"1E17"},
        {u"\"n=\"0", 1.5e17, u"1.5E17"},
        {u"0", 9.9e16, u"99000000000000000"},
        {u"#,##0", -1e16, u"-10,000,000,000,000,000"},
        {u"0.00E+00", 1e300, u"1.00E+300"},
        {u"0.0E+0;0", 1e20, u"1.0E+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << StringToUtf8(c.format) << " " << c.value;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    EXPECT_EQ(FormatFloat(u"#,##0.00", 1234.5), u"1.234,50");
}

// The program's numbers never follow the C library's locale, which the display's toolkit sets
// from the user's environment: under a locale whose decimal separator is more than one byte (the
// Arabic separator of Pashto or Persian) every float written came out garbled. The locale is made
// for the test; without the system's locale sources the test is skipped.
TEST_F(ConvertTest, TheCLibrarysLocaleChangesNoNumberWritten)
{
    const test::TScopedCLocale pashto("ps_AF");
    if (!pashto.Set()) GTEST_SKIP() << "no locale sources to make ps_AF.UTF-8 from";
    ASSERT_STRNE(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(FloatToStr(3.25), u"3.25");
    EXPECT_EQ(FloatToStr(-1234567.125), u"-1234567.125");
    EXPECT_EQ(FloatToStr(1e-20), u"1E-20");
    EXPECT_EQ(FormatFloat(u"0.00", 1234.5), u"1234.50");
    EXPECT_EQ(FloatToStrF(2.5, ffFixed, 15, 3), u"2.500");
    EXPECT_EQ(StrToFloat(u"3.25"), 3.25);
}

TEST(Convert, RoundHalvesToEvenTruncCutsTowardZero)
{
    struct Case {
        double value;
        Int64 rounded, truncated;
    };
    const Case cases[] = {
        {0.5, 0, 0},    {1.5, 2, 1},
        {2.5, 2, 2},    {-0.5, 0, 0},
        {-1.5, -2, -1}, {-2.5, -2, -2},
        {2.4999, 2, 2}, {2.5001, 3, 2},
        {-2.7, -3, -2}, {1e15 + 0.5, 1000000000000000, 1000000000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Trunc(c.value), c.truncated) << c.value;
    }
    EXPECT_THROW(Round(1e19), EMathError);
    EXPECT_THROW(Trunc(std::nan("")), EMathError);
    EXPECT_EQ(BoolToStr(true), u"-1");
    EXPECT_EQ(BoolToStr(false, true), u"False");
}

}  // namespace
}  // namespace gw
