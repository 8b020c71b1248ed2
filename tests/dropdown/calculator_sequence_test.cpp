// The calculator's arithmetic as a person drives it: key-pad clicks and typed characters with the
// pop-up open or closed, float and money displays, both decimal separators, pending operators and
// memory; plus generated sequences whose displays a decimal model computed.
#include "tests/dropdown/calculator_fixture.h"
#include "tests/support/test_support.h"

#include "platform/runtime/exceptions.h"

#include <fstream>

namespace gw::test {
namespace {

struct SequenceCase {
    const char* Steps;
    const char* Display;
    TDropDownEditType Type = etFloat;
    Char Decimal = u'.';
};

TEST_F(CalculatorTest, SequencesEndWithTheDisplayOfTheirRow)
{
    const SequenceCase cases[] = {
        {"1 + 2 =", "3.00"},
        {"2 + 3 * 4 =", "20.00"},  // left to right, no precedence
        {"1 0 / 4 =", "2.50"},
        {"5 + +", "10.00"},  // the pending operation once more on the result
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        {"7 / 0 =", "Error"},
        {"7 / 0 = 5", "5.00"},
        {"7 / 0 = +", "0.00"},  // an operator on "Error" starts again from 0
        {"3 + . 5 =", "3.50"},  // "." then 5 after an operator is 0.50
        {"1 . 2 5", "1.25"},
        {"5 3 . 7 Back", "53.00"},  // the shortest form "53.7" loses its last character
        {"5 3 + Back", "53.00"},  // with a pending operator Back does nothing
        {"9 Back", "0.00"},
        {"4 . 5 MS C MR", "4.50"},
        {"2 MC M+ M+ C MR", "4.00"},
        {"5 + 3 CE 2 =", "2.00"},  // CE drops the pending operator
        {"5 + 3 ON 2 =", "2.00"},  // so does the blank key
        {"1 . 5 CE 3", "3.00"},  // and both end the decimal entry, as C does
        {"1 . 5 ON 3", "3.00"},
        {"1 . 5 C 3", "3.00"},
        {"5 +/-", "-5.00"},
        {"5 +/- +/-", "5.00"},
        // A digit on a negative display extends the number as written, its decimals too.
        {"5 +/- 3", "-53.00"},
        {"5 +/- . 2 5", "-5.25"},
        {"5 . +/- 2", "-5.20"},
        {"5 . 2 +/- 5", "-5.25"},
        {"5 . 2 +/- +/- 5", "5.25"},
        {"1 2 +/- 3 +/- 4", "1,234.00", etMoney},
        {"9 sqrt", "3.00"},
        {"9 +/- sqrt", "Error"},
        {"4 1/x", "0.25"},
        {"0 1/x", "Error"},
        {"3 1/x * 3 =", "0.99"},  // 1/x shows 0.33 and the next operator reads the display
        {"1 0 / 3 * 3 =", "10.00"},  // the running value is kept unrounded between operators
        {"1 0 / 3 = * 3 =", "9.99"},  // equals takes the shown value as the running one
        {"0 . 1 2 5", "0.13"},  // ties round away from zero
        {"2 . 6 7 5", "2.68"},
        {"0 - 2 . 6 7 5 =", "-2.68"},
        {"0 - 0 . 1 2 5 =", "-0.13"},
        {"1 2 3 4 5 6 7", "1,234,567.00", etMoney},
        {"1 2 3 4 + 1 =", "1,235.00", etMoney},
        {"1 2 3 4 . 5", "1.234,50", etMoney, u','},
        {"1 . 5 + 1 =", "2,50", etFloat, u','},
        {"0 . 1 2 5", "0,13", etFloat, u','},
        {"2 0 0 + 1 0 % =", "220,00", etMoney, u','},
        {"set=12 '+3' Enter", "15.00"},  // closed: the typed operator runs the calculation
        {"set=12 '+3='", "15.00"},
        {"set=12 '*2%'", "0.24"},
        {"set=12 '+3c'", "0.00"},
        {"set=12 '+3' Enter", "15,00", etFloat, u','},
        {"open '12+3' Enter", "15.00"},  // open: the pop-up's keys reach the calculator
        {"open 2 + 3 Enter", "5.00"},
        {"open '7/0='", "Error"},
        {"open '5' BkSp", "5.00"},  // Backspace reformats what is left
        {"max=4 set=1 1", "1.00"},  // a full display takes no digit
        {"max=4 set=1 . +/-", "1.00"},
        {"max=4 set=1 + 2 =", "2.00"},  // operators still work; the digit does not
    };
    for (const SequenceCase& c : cases) ExpectSequence(c.Steps, c.Display, c.Type == etMoney, c.Decimal);
}

// A digit typed on a display that reads zero (a money display starts as "0.00", C shows it so)
// or on "Error" begins a new number, as a key-pad digit does; behind the separator it is a
// decimal.
TEST_F(CalculatorTest, TypedDigitsOnAZeroOrErrorDisplayStartANewNumber)
{
    const SequenceCase cases[] = {
        {"'1234.5'", "1,234.50", etMoney},
        {"'1234.5*2='", "2,469.00", etMoney},
        {"'1234,5*2='", "2.469,00", etMoney, u','},
        {"'12+3=' '*2='", "30.00", etMoney},
        {"'0.5'", "0.50", etMoney},
        {"'0.05'", "0.05", etMoney},
        {"'0' '5'", "5.00", etMoney},  // a leading zero gives way
        {"'0.5'", "0.50"},
        {"1 2 C '5'", "5.00"},
        {"open 1 2 C '5'", "5.00"},
        {"open 1 2 CE '5'", "5.00", etMoney},
        {"open 1 2 C '.5'", "0.50"},  // behind the separator: a decimal
        {"'7/0=5'", "5.00"},
        {"open '7/0=5'", "5.00"},
        {"open '7/0=5'", "5.00", etMoney},
        {"'7/0=5+1='", "6.00"},
    };
    for (const SequenceCase& c : cases) ExpectSequence(c.Steps, c.Display, c.Type == etMoney, c.Decimal);
}

TEST_F(CalculatorTest, GeneratedSequencesMatchTheDecimalModel)
{
    std::ifstream in(fixture("calculator_sequences.txt"));
    ASSERT_TRUE(in) << "the generated fixture";
    std::string line;
    Integer rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream cols(line);
        for (std::string col; std::getline(cols, col, '\t');) f.push_back(col);
        ASSERT_EQ(f.size(), 4u) << line;
        Restart();
        UseSeparators(Char(f[1][0]), f[1] == "." ? u',' : u'.');
        calc->SetShowThousandSeparator(f[0] == "money");
        Run(f[2]);
        EXPECT_EQ(Display(), f[3]) << f[0] << " " << f[1] << ": " << f[2];
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

TEST_F(CalculatorTest, StateAndModifiedFlagFollowTheKeys)
{
    Run("4 + 5");
    EXPECT_EQ(calc->PendingOperator(), coAdd);
    EXPECT_EQ(calc->PrevValue(), 4);
    EXPECT_TRUE(calc->Modified());
    Run("= MS");
    EXPECT_EQ(calc->PendingOperator(), coNone);
    EXPECT_EQ(calc->PrevValue(), 9);
    EXPECT_EQ(calc->Memory(), 9);
    // A key ignored for a full display leaves the edit unmodified.
    calc->SetText(u"1");
    calc->SetMaxLength(4);
    Run("7");
    EXPECT_FALSE(calc->Modified());
    Run("MC");
    EXPECT_TRUE(calc->Modified()) << "every other key marks the edit modified";
    EXPECT_EQ(calc->Memory(), 0);
}

// The sign key changes the number's own sign: a minus inside it (a small number's exponent, as the
// general format writes it without decimals to round to) is no sign of the number.
TEST_F(CalculatorTest, TheSignKeyTogglesTheLeadingSignOnlyNotTheExponents)
{
    calc->SetPrecision(0);
    struct Case {
        double Value;
        const char* Shown;
        const char* Toggled;
    } cases[] = {{0.00001, "1E-5", "-1E-5"}, {-0.00001, "-1E-5", "1E-5"}, {5, "5", "-5"}, {-5, "-5", "5"}};
    for (const Case& c : cases) {
        calc->SetValue(c.Value);
        ASSERT_EQ(Display(), c.Shown);
        Run("+/-");
        EXPECT_EQ(Display(), c.Toggled) << c.Shown;
        EXPECT_DOUBLE_EQ(calc->Value(), -c.Value) << c.Shown;
    }
    // Reached by keys alone: percents of percents.
    Run("C 1 + 1 % % % +/- =");
    EXPECT_EQ(Display(), "1") << "1 + -0.000001, shown without decimals";
}

// Decimals clicked on the key pad one after another, far more than a double holds: the ones past
// the display's precision change nothing, and the divisor of the next decimal never overflows.
TEST_F(CalculatorTest, ManyDecimalsClickedKeepTheDisplaysOwn)
{
    struct Case {
        int16_t Precision;
        const char* Shown;
    } cases[] = {{2, "0.12"}, {12, "0.123456789123"}};
    for (const Case& c : cases) {
        calc->SetPrecision(c.Precision);
        Run("C 0 . 1 2 3 4 5 6 7 8 9 1 2 3");
        for (int i = 0; i < 30; ++i) Run("1");
        EXPECT_EQ(Display(), c.Shown) << c.Precision;
        Run("+ 1 =");
        EXPECT_DOUBLE_EQ(calc->Value(), std::stod(c.Shown) + 1) << c.Precision;
    }
}

// Back on the key pad takes the last digit off the number, and Backspace in the open pop-up the
// last character off the display, also where the number is written with an exponent: a digit of
// the exponent taken off would change its size (1E20 became 100) or leave no number ("1E-", on
// which the next operator raised).
TEST_F(CalculatorTest, BackAndBackspaceTakeADigitOffANumberWrittenWithAnExponent)
{
    struct Case {
        int16_t Precision;
        double Value;
        // After Back, and after Backspace in the pop-up.
        double Back, Backspace;
        Char Decimal = u'.';
    } cases[] = {
        {0, 0.00001, 0, 0},
        {0, -1.5e-7, -1e-7, -1e-7},
        {2, 1e20, 1e19, 1e19},
        // Shown fixed ("10000000000000000.00"): Backspace takes a decimal off.
        {2, 1e16, 1e15, 1e16},
        {2, 123456789012345678.0, 12345678901234600.0, 123456789012346000.0},
        {2, 53.7, 53, 53.7},  // the display "53.70" less its last character
        {0, 1.5e-7, 1e-7, 1e-7, u','},
        {2, 2.5e21, 2.5e20, 2.5e20, u','},
    };
    for (const Case& c : cases) {
        for (bool popUp : {false, true}) {
            Restart();
            UseSeparators(c.Decimal, c.Decimal == u'.' ? u',' : u'.');
            calc->SetPrecision(c.Precision);
            calc->SetValue(c.Value);
            const std::string shown = Display() + (popUp ? " (Backspace)" : " (Back)");
            Run(popUp ? "open BkSp" : "Back");
            EXPECT_DOUBLE_EQ(calc->Value(), popUp ? c.Backspace : c.Back) << shown;
            EXPECT_NO_THROW(Run(popUp ? "'+1' Enter" : "+ 1 =")) << shown << ": the next operator reads a number";
        }
    }
    Restart();
    EXPECT_NO_THROW(Run("7 / 0 = open BkSp")) << "\"Error\" is no number with an exponent";
}

TEST_F(CalculatorTest, AnOperatorOnADisplayThatIsNoNumberRaisesAndChangesNothing)
{
    Run("4 +");
    calc->SetEditType(etString);
    calc->SetText(u"-");
    EXPECT_THROW(calc->CalcResult(), EConvertError);
    EXPECT_EQ(calc->PendingOperator(), coAdd);
    EXPECT_EQ(calc->PrevValue(), 4);
}

TEST_F(CalculatorTest, ValueReadsAndWritesTheDisplay)
{
    calc->SetValue(1.0 / 3);
    EXPECT_EQ(Display(), "0.33");
    calc->SetText(u"");
    EXPECT_EQ(calc->Value(), 0);
    calc->SetShowThousandSeparator(true);
    calc->SetValue(1234567.891);
    EXPECT_EQ(Display(), "1,234,567.89");
    EXPECT_DOUBLE_EQ(calc->Value(), 1234567.89);
    calc->SetShowThousandSeparator(false);
    EXPECT_EQ(Display(), "1234567.89") << "switching back rewrites the display";
    UseSeparators(u',', u'.');
    calc->SetText(u"2,5");
    EXPECT_DOUBLE_EQ(calc->Value(), 2.5);
}

TEST_F(CalculatorTest, DeleteThatEmptiesTheDisplayShowsZero)
{
    calc->SetText(u"Error");
    calc->SelectAll();
    h.Press(VK_DELETE);
    EXPECT_EQ(Display(), "0.00");
}

}  // namespace
}  // namespace gw::test

namespace gw::test {
namespace {

// The generated tables are what their decimal models compute now, not a stale copy.
TEST(GeneratedTables, AreWhatTheirScriptsWrite)
{
    const ScratchDir scratch("generated_tables");
    for (const char* name : {"calculator_sequences", "watch_hands"}) {
        const std::filesystem::path script = fixture(std::string("../") + name + ".py");
        const std::filesystem::path out = scratch / (std::string(name) + ".txt");
        runCommand("python3 '" + script.string() + "' '" + out.string() + "'");
        EXPECT_EQ(readBytes(out), readBytes(fixture(std::string(name) + ".txt"))) << name;
        EXPECT_FALSE(readBytes(out).empty()) << name;
    }
}

}  // namespace
}  // namespace gw::test
