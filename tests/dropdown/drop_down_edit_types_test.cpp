// The drop-down edits' values by edit type: the caret and deletion keys and the mouse around a
// prefix and suffix, the type and decimals normalising the value, the number setters and readers,
// the completion when the focus leaves, and paste, cut and copy with their events.
#include "tests/dropdown/drop_down_edit_type_fixture.h"

#include "platform/ui/clipboard.h"
#include "tests/support/test_support.h"

#include <cstdio>

namespace gw::test {
namespace {

using EditKeysTest = EditTypeTest;

// One key press and what it leaves behind. Caret and ExpectedStart count from the start of the
// value, not of the whole text, so 0 is the place right behind the prefix. The defaults describe
// "123" between "$" and " kg", and a row names only what differs from them.
struct TKeyCase {
    const char* Name = "";
    TDropDownEditType Type = etString;
    const char16_t* Prefix = u"$";
    const char16_t* Suffix = u" kg";
    Word Limit = 0;
    const char16_t* Value = u"123";
    Integer Caret = 0;
    Word Key = 0;
    TShiftState Shift = 0;
    const char16_t* Expected = u"123";
    Integer ExpectedStart = 0;
    Integer ExpectedLength = 0;
    bool Modified = false;
};

TEST_F(EditKeysTest, CaretAndDeletionKeysKeepToTheValue)
{
    // With a limit of 2, deleting the separator of "12.34" would leave the four integer digits
    // "1234", so the key does nothing; deleting the "3" leaves "12.4" with two and is allowed. For
    // money, "1,234" with the caret at 2 loses its "2" and the remaining "1,34" is regrouped as
    // "134"; the comma before the caret is gone, so the caret moves from 2 to 1.
    const TKeyCase cases[] = {
        {.Name = "Home goes to the value's start", .Caret = 3, .Key = VK_HOME, .ExpectedStart = 0},
        {.Name = "Shift+Home selects the value", .Caret = 2, .Key = VK_HOME, .Shift = ssShift, .ExpectedStart = 0, .ExpectedLength = 3},
        {.Name = "End goes to the value's end", .Caret = 1, .Key = VK_END, .ExpectedStart = 3},
        {.Name = "Shift+End selects to the value's end", .Caret = 1, .Key = VK_END, .Shift = ssShift, .ExpectedStart = 1, .ExpectedLength = 2},
        {.Name = "Right stops before the suffix", .Caret = 3, .Key = VK_RIGHT, .ExpectedStart = 3},
        {.Name = "Right moves inside the value", .Caret = 2, .Key = VK_RIGHT, .ExpectedStart = 3},
        {.Name = "Left stops behind the prefix", .Caret = 0, .Key = VK_LEFT, .ExpectedStart = 0},
        {.Name = "Left moves inside the value", .Caret = 1, .Key = VK_LEFT, .ExpectedStart = 0},
        {.Name = "Delete at the suffix deletes nothing", .Caret = 3, .Key = VK_DELETE, .ExpectedStart = 3},
        {.Name = "Delete inside the value", .Caret = 1, .Key = VK_DELETE, .Expected = u"13", .ExpectedStart = 1, .Modified = true},
        {.Name = "Backspace at the prefix deletes nothing", .Caret = 0, .Key = VK_BACK, .ExpectedStart = 0},
        {.Name = "Backspace one behind the prefix", .Caret = 1, .Key = VK_BACK, .Expected = u"23", .ExpectedStart = 0, .Modified = true},
        {.Name = "Home without a prefix", .Prefix = u"", .Caret = 3, .Key = VK_HOME, .ExpectedStart = 0},
        {.Name = "End without a suffix", .Suffix = u"", .Caret = 0, .Key = VK_END, .ExpectedStart = 3},
        {.Name = "Delete joining integer digits beyond the limit", .Type = etFloat, .Prefix = u"", .Suffix = u"", .Limit = 2, .Value = u"12.34", .Caret = 2, .Key = VK_DELETE, .Expected = u"12.34", .ExpectedStart = 2},
        {.Name = "Delete of a decimal under the limit", .Type = etFloat, .Prefix = u"", .Suffix = u"", .Limit = 2, .Value = u"12.34", .Caret = 3, .Key = VK_DELETE, .Expected = u"12.4", .ExpectedStart = 3, .Modified = true},
        {.Name = "Delete regroups money", .Type = etMoney, .Value = u"1,234", .Caret = 2, .Key = VK_DELETE, .Expected = u"134", .ExpectedStart = 1, .Modified = true},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One edit serves every row, so each row sets all of these again. The type comes before
        // the text because changing it can rewrite the value, and the prefix and suffix come
        // before Start, which builds the whole text from them.
        dd->SetEditType(c.Type);
        dd->FPrefix = c.Prefix;
        dd->FSuffix = c.Suffix;
        dd->FLengthLimit = c.Limit;
        Start(c.Value, c.Caret);
        h.Press(c.Key, c.Shift);
        // EditText is the whole text with prefix and suffix, so this also shows that the key left
        // both of them intact.
        EXPECT_EQ(Utf8(dd->EditText()), Utf8(String(c.Prefix) + c.Expected + c.Suffix));
        EXPECT_EQ(Caret(), c.ExpectedStart);
        EXPECT_EQ(dd->SelLength(), c.ExpectedLength);
        EXPECT_EQ(dd->Modified(), c.Modified);
    }
}

TEST_F(EditKeysTest, MouseReleaseKeepsCaretAndSelectionInTheValue)
{
    dd->FPrefix = u"$";
    dd->FSuffix = u" kg";
    Start(u"123", 0);
    // Character 0 of "$123 kg" is the prefix and character 3 is the digit "3". The message returns
    // the position packed into one number, or -1 when there is none.
    const LRESULT first = dd->Perform(EM_POSFROMCHAR, 0, 0);
    ASSERT_NE(first, -1);
    const TPoint at0 = LParamToPoint(first), at3 = LParamToPoint(dd->Perform(EM_POSFROMCHAR, 3, 0));
    const Integer y = at0.Y + 4;
    // One pixel right of a character's left edge is still in its left half, so the caret lands
    // before that character.
    const TPoint onPrefix{at0.X + 1, y};
    const TPoint onThird{at3.X + 1, y};
    // Left of the drop-down button, so that the click reaches the edit, yet to the right of the
    // short text.
    const TPoint pastText{dd->ClientWidth() - dd->DropDownButtonWidth() - 10, y};

    h.Click(dd, onPrefix);
    EXPECT_EQ(dd->SelStart(), 1) << "a caret in the prefix selects the value";
    EXPECT_EQ(dd->SelLength(), 3);
    h.Click(dd, pastText);
    EXPECT_EQ(dd->SelStart(), 4) << "a caret in the suffix goes to the value's end";
    EXPECT_EQ(dd->SelLength(), 0);
    // The drag starts before the "3", at 3 in the whole text, and ends behind the suffix. The
    // selection is cut back to the value's end at 4, which leaves one character.
    h.Drag(dd, onThird, pastText);
    EXPECT_EQ(dd->SelStart(), 3) << "a selection into the suffix ends at the value's end";
    EXPECT_EQ(dd->SelLength(), 1);
}

TEST_F(EditKeysTest, AfterSelectingEverythingTypingDeletingAndCuttingKeepPrefixAndSuffix)
{
    dd->FPrefix = u"$ ";
    dd->FSuffix = u" kg";
    const std::function<void()> steps[] = {
        [&] { SendChar(u'x'); },
        [&] { h.Press(VK_DELETE); },
        [&] { h.Press('X', ssCtrl); },
    };
    // The value each step should leave between prefix and suffix, by the same index as the steps.
    const char16_t* left[] = {u"x", u"", u""};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Each step starts from a fresh "123", since the one before it has replaced or emptied the
        // value.
        Start(u"123", 0);
        SendChar(1);  // Ctrl+A: the edit selects its whole text
        steps[i]();
        EXPECT_EQ(Utf8(dd->EditText()), "$ " + Utf8(left[i]) + " kg");
    }
    // The cut is the last step, so the clipboard still holds its result, although the selection
    // had covered the prefix and suffix too.
    EXPECT_EQ(Clipboard()->AsText(), u"123") << "the cut took the value only";
}

// --- the type and the decimals ---------------------------------------------------------------------------

struct TTypeCase {
    // The value is first stored as free text and then has to pass as the new type.
    const char16_t* Value;
    TDropDownEditType Type;
    const char16_t* Expected;
};

TEST_F(EditTypeTest, SettingTheTypeNormalisesTheValue)
{
    // A value that does not fit the new number type becomes "0" as a whole and is not cut down:
    // "1.5" as an integer gives "0", not "1". Letter case is left alone by the change, so "1f"
    // stays "1f" as hexadecimal and "xyz" stays "xyz" as upper case.
    const TTypeCase cases[] = {
        {u"abc", etNumeric, u"0"},   {u"12", etNumeric, u"12"}, {u"1.5", etNumeric, u"0"}, {u"-7", etNumeric, u"-7"},
        {u"1.5", etFloat, u"1.5"},   {u"abc", etFloat, u"0"},   {u"1,234", etMoney, u"1,234"},
        {u"1f", etHex, u"1f"},       {u"xyz", etHex, u"0"},     {u"xyz", etUppercase, u"xyz"},
        {u"12", etHex, u"12"},
    };
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Value) + " as type " + std::to_string(c.Type));
        // Free text takes any value as it is, and SetText clears the modified flag. Whatever
        // Modified says at the end therefore comes from the second change of type.
        dd->SetEditType(etString);
        dd->SetText(c.Value);
        dd->SetEditType(c.Type);
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
        EXPECT_EQ(dd->Modified(), String(c.Value) != c.Expected) << "a rewritten value is modified";
    }
}

TEST_F(EditTypeTest, ThePasswordTypeHidesTheTextAndTheOthersShowIt)
{
    dd->SetText(u"secret");
    dd->SetEditType(etPassword);
    EXPECT_EQ(dd->PasswordChar(), u'*');
    EXPECT_FALSE(dd->FCanUndo) << "Esc does not bring a hidden value back";
    EXPECT_EQ(dd->Text(), u"secret");
    auto* copy = new TTypedDropDown(form);
    copy->SetParent(form);
    // Assign has to carry the password character along with the type, and the second Assign below
    // shows that it is taken away again as well.
    copy->Assign(dd);
    EXPECT_EQ(copy->PasswordChar(), u'*') << "a copied password type hides its text too";
    dd->SetEditType(etString);
    EXPECT_EQ(dd->PasswordChar(), 0);
    copy->Assign(dd);
    EXPECT_EQ(copy->PasswordChar(), 0);
}

TEST_F(EditTypeTest, AFloatMadeAtDesignTimeTakesTwoDecimals)
{
    dd->SetDesigning(true);
    dd->SetEditType(etFloat);
    EXPECT_EQ(dd->Precision(), 2);
    dd->SetDesigning(false);
    // The decimals are brought down to 0 by way of the money type, so that going back to float at
    // run time would show if it set them to 2 again.
    dd->SetEditType(etMoney);
    dd->SetPrecision(0);
    dd->SetEditType(etFloat);
    EXPECT_EQ(dd->Precision(), 0) << "at run time the decimals stay";
}

TEST_F(EditTypeTest, DecimalsRewriteTheValueOnlyForFreeTextFloatAndMoney)
{
    struct TCase {
        TDropDownEditType Type;
        const char16_t* Value;
        int16_t Before;
        int16_t Precision;
        const char16_t* Expected;
        int16_t Stored;
    };
    // A precision of -1 is stored but leaves the text alone, and setting the precision already in
    // force rewrites nothing: "1.5" stays "1.5" when 2 is set over 2. Going from 1 to 0 decimals
    // rounds "1.5" to "2". Free text that is no number becomes "0.00". The integer and hexadecimal
    // types refuse the setting, so their stored precision stays 0.
    const TCase cases[] = {
        {etFloat, u"1.5", 0, 2, u"1.50", 2},      {etFloat, u"1.5", 1, 0, u"2", 0},
        {etFloat, u"1.25", 2, -1, u"1.25", -1},   {etMoney, u"1234", 0, 2, u"1,234.00", 2},
        {etString, u"abc", 0, 2, u"0.00", 2},     {etFloat, u"1.5", 2, 2, u"1.5", 2},
        {etNumeric, u"1234", 0, 2, u"1234", 0},   {etHex, u"FF", 0, 3, u"FF", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Value) + " with " + std::to_string(c.Precision));
        dd->SetEditType(c.Type);
        // The field is written directly because the setter would already reformat the text.
        // SetTextDirect likewise stores the value without formatting, so that only the
        // SetPrecision call below can change it.
        dd->FPrecision = c.Before;
        dd->SetTextDirect(c.Value);
        dd->SetPrecision(c.Precision);
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
        EXPECT_EQ(dd->Precision(), c.Stored);
    }
}

// --- the value and numbers -----------------------------------------------------------------------------------

struct TSetTextCase {
    // The locale gives the separators for both the value passed in and the expected text.
    TLocale Locale;
    TDropDownEditType Type;
    int16_t Precision;
    const char16_t* Value;
    const char16_t* Expected;
};

TEST_F(EditTypeTest, SetTextFormatsByType)
{
    // An empty value stays empty as free text but becomes a zero in the number types, with
    // decimals if the precision asks for them. The word "Error" passes through a float unchanged,
    // while other text such as "abc" turns into "0.00". An integer edit keeps "abc" here, although
    // changing the type to integer would replace it with "0".
    const TSetTextCase cases[] = {
        {English, etString, 0, u"", u""},
        {English, etNumeric, 0, u"", u"0"},
        {English, etFloat, 0, u"", u"0"},
        {English, etHex, 0, u"", u"0"},
        {English, etMoney, 2, u"", u"0.00"},
        {English, etString, 2, u"1.5", u"1.5"},
        {English, etHex, 0, u"ab", u"AB"},
        {English, etFloat, 2, u"1234.5", u"1234.50"},
        {English, etFloat, 2, u"abc", u"0.00"},
        {English, etFloat, 2, u"Error", u"Error"},
        {English, etMoney, 2, u"1234.5", u"1,234.50"},
        {English, etMoney, 2, u"1,234.5", u"1,234.50"},
        {English, etMoney, 0, u"1234", u"1234"},
        {German, etMoney, 2, u"1.234,5", u"1.234,50"},
        {German, etFloat, 3, u"-0,5", u"-0,500"},
        {English, etNumeric, 2, u"abc", u"abc"},
    };
    for (const TSetTextCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Value) + " as type " + std::to_string(c.Type));
        // The separators must be in place before the type and the value are set, as both steps
        // read numbers with them.
        UseLocale(c.Locale);
        dd->SetEditType(c.Type);
        dd->FPrecision = c.Precision;
        dd->FPrefix = u"<";
        dd->FSuffix = u">";
        // Set to true beforehand, so that the check at the end shows SetText clearing the flag.
        dd->SetModified(true);
        // SetText takes the bare value and puts the prefix and suffix around it itself, whereas
        // SetTextDirect expects them in the text it is given.
        dd->SetText(c.Value);
        EXPECT_EQ(Utf8(dd->EditText()), "<" + Utf8(c.Expected) + ">");
        EXPECT_EQ(Utf8(dd->FOldText), Utf8(c.Expected)) << "the value a cancel restores";
        EXPECT_FALSE(dd->Modified());
    }
}

// A number for one of the setters and the text it should leave; the integer test converts Value
// before passing it on.
struct TFloatCase {
    TDropDownEditType Type;
    int16_t Precision;
    double Value;
    const char16_t* Expected;
};

// Each case written over "keep" by Write; a type that takes no number keeps it.
void ExpectWritten(TTypedDropDown* Edit, std::initializer_list<TFloatCase> Cases,
                   const std::function<void(const TFloatCase&)>& Write)
{
    for (const TFloatCase& c : Cases) {
        SCOPED_TRACE(std::to_string(c.Value) + " as type " + std::to_string(c.Type));
        // The type is set before "keep" is written, because changing to a number type would turn
        // that word into "0".
        Edit->SetEditType(c.Type);
        Edit->FPrecision = c.Precision;
        Edit->SetTextDirect(u"keep");
        Edit->SetModified(false);
        Write(c);
        EXPECT_EQ(Utf8(Edit->Text()), Utf8(c.Expected));
        // This holds for the rows that still read "keep" as well: the setter marks the edit as
        // modified even when its type takes no number.
        EXPECT_TRUE(Edit->Modified()) << "set by the program, the value counts as changed";
    }
}

TEST_F(EditTypeTest, SetFloatValueWritesTheTypesForm)
{
    // A precision of -1 shows just the decimals the number has, so 1234.5 as money gives
    // "1,234.5". An integer edit groups its digits at precision 0 but not at -1: 1234 gives
    // "1,234" and then "1234". Hexadecimal drops the fraction instead of rounding, so 255.9 is
    // written as 255, "FF".
    ExpectWritten(dd,
                  {
                      {etString, 0, 1.5, u"2"},         {etString, -1, 1.5, u"1.5"},          {etFloat, 2, 2.5, u"2.50"},
                      {etFloat, -1, 0.25, u"0.25"},     {etNumeric, 0, 1234, u"1,234"},       {etNumeric, -1, 1234, u"1234"},
                      {etMoney, 2, 1234567.891, u"1,234,567.89"}, {etMoney, -1, 1234.5, u"1,234.5"}, {etMoney, 0, -1234, u"-1,234"},
                      {etHex, 0, 255.9, u"FF"},         {etUppercase, 2, 5, u"keep"},         {etRange, 0, 5, u"keep"},
                  },
                  [this](const TFloatCase& c) { dd->SetFloatValue(c.Value); });
}

TEST_F(EditTypeTest, SetIntValueWritesTheTypesForm)
{
    // Free text keeps its old value here, unlike with SetFloatValue, which writes into it. An
    // integer is not grouped by this setter, but money is, and a float still gets its decimals: 42
    // becomes "42.00".
    ExpectWritten(dd,
                  {
                      {etNumeric, 0, 42, u"42"}, {etNumeric, 0, -42, u"-42"}, {etFloat, 2, 42, u"42.00"},
                      {etMoney, 0, 1234567, u"1,234,567"}, {etHex, 0, 255, u"FF"}, {etString, 0, 7, u"keep"},
                      {etAlphaNumeric, 0, 7, u"keep"},
                  },
                  [this](const TFloatCase& c) { dd->SetIntValue(Integer(c.Value)); });
}

TEST_F(EditTypeTest, GetFloatValueReadsByType)
{
    struct TCase {
        TLocale Locale;
        TDropDownEditType Type;
        const char16_t* Value;
        double Expected;
    };
    // Free text yields the number it starts with and reads "." as the decimal separator even under
    // the German locale. Float and money drop the thousand separators first, so the German
    // "-1.234,5" gives -1234.5. A lone minus, an empty value, a second decimal separator as in
    // "1.2.3", or a type that holds no number gives 0.
    const TCase cases[] = {
        {English, etString, u"12.5abc", 12.5}, {German, etString, u"12.5", 12.5},   {English, etString, u"abc", 0},
        {English, etNumeric, u"-", 0},         {English, etNumeric, u"-12", -12},   {English, etFloat, u"Error", 0},
        {English, etFloat, u"1,234.5", 1234.5}, {English, etFloat, u"", 0},         {English, etMoney, u"1,234.", 1234},
        {German, etMoney, u"-1.234,5", -1234.5}, {English, etMoney, u"-", 0},        {English, etHex, u"ff", 255},
        {English, etHex, u"", 0},              {English, etUppercase, u"12", 0},   {English, etFloat, u"1.2.3", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Value) + " as type " + std::to_string(c.Type));
        UseLocale(c.Locale);
        dd->SetEditType(c.Type);
        // Written directly, so that the reader meets unfinished values such as "-" or "1,234."
        // exactly as they stand.
        dd->SetTextDirect(c.Value);
        EXPECT_DOUBLE_EQ(dd->GetFloatValue(), c.Expected);
    }
}

TEST_F(EditTypeTest, IntegerLengthDecimalPlaceAndSignKey)
{
    dd->FPrefix = u"ab";
    dd->FSuffix = u"cde";
    dd->SetEditType(etFloat);
    dd->SetTextDirect(u"ab1,234.5cde");
    // In "1,234.5" the separator is the sixth character, and the two characters of the prefix make
    // it 8.
    EXPECT_EQ(dd->GetDecimalPos(), 8) << "1-based in the value, plus the prefix";
    dd->SetTextDirect(u"ab1234cde");
    // Without a separator the result lies one past the whole text: prefix 2, value 4 and suffix 3,
    // plus 1.
    EXPECT_EQ(dd->GetDecimalPos(), 2 + 4 + 3 + 1);
    // The thousand separator counts as part of the integer length: "1,234" is five characters.
    EXPECT_EQ(dd->GetIntLength(u"1,234.5"), 5);
    EXPECT_EQ(dd->GetIntLength(u"-12"), 4) << "unsigned, the minus counts";
    dd->FSigned = true;
    EXPECT_EQ(dd->GetIntLength(u"-12"), 3);
    EXPECT_TRUE(dd->IsSignKey(u'-'));
    EXPECT_FALSE(dd->IsSignKey(u'+'));
    dd->SetEditType(etString);
    EXPECT_EQ(dd->GetIntLength(u"-12"), 4) << "free text has no sign";
    EXPECT_FALSE(dd->IsSignKey(u'-'));
}

TEST_F(EditTypeTest, SelectionsAroundTheDecimalSeparator)
{
    dd->FPrefix = u"$";
    dd->SetTextDirect(u"$12.50");
    // A selection is made first, so that the length of 0 below shows it being cleared and not
    // merely missing.
    dd->SetSelLength(2);
    dd->SelectBeforeDecimal();
    // In "$12.50" the separator has index 3, so the caret stands at 3 before it and at 4 behind
    // it. SelectAll covers the value's five characters from 1 and leaves out the prefix.
    EXPECT_EQ(dd->SelStart(), 3);
    EXPECT_EQ(dd->SelLength(), 0);
    dd->SelectAfterDecimal();
    EXPECT_EQ(dd->SelStart(), 4);
    dd->SelectAll();
    EXPECT_EQ(dd->SelStart(), 1);
    EXPECT_EQ(dd->SelLength(), 5);
    dd->SetTextDirect(u"$12");
    dd->SelectAfterDecimal();
    EXPECT_EQ(dd->SelStart(), 1) << "without a separator: the value's start";
}

// Python's grouping, one formatted number a line, for the values given.
std::vector<std::string> PythonFormats(const std::vector<double>& Values, const std::string& Spec, bool AsInteger)
{
    // The numbers become the inside of a Python list, each followed by a comma; Python accepts the
    // one after the last.
    std::string list;
    for (double v : Values) {
        char text[40];
        // Seventeen significant digits let Python read back exactly the same double. The integers
        // are printed without a decimal point because Python's "d" format takes no float. The
        // buffer has room for the numbers used here, but "%.0f" writes out every digit, so a
        // number of 39 digits or more would be cut short.
        std::snprintf(text, sizeof text, AsInteger ? "%.0f," : "%.17g,", v);
        list += text;
    }
    const std::string out =
        runCommand("python3 -c \"for x in [" + list + "]: print(format(x, '" + Spec + "'))\"");
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Only lines that end in a newline are collected. If the command prints nothing, the list
    // stays empty, and the callers check its size before they index into it.
    for (std::size_t at; (at = out.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(out.substr(from, at - from));
    return lines;
}

TEST_F(EditTypeTest, MoneyAndIntegerGroupingAgreeWithPython)
{
    // No value here lies on a rounding tie: those are shown on their own below.
    const std::vector<double> amounts{0,         1,          12,        123,         999.994,     1234,
                                      12345.67,  -1234.5,    -0.25,     1000000,     98765432.1,  1234567.891,
                                      100000.01, 7654321.98, -999999.9, 50000000000, 0.01,        314159.2653};
    const std::vector<std::string> money = PythonFormats(amounts, ",.2f", false);
    ASSERT_EQ(money.size(), amounts.size()) << "python3 answered";
    dd->SetEditType(etMoney);
    dd->FPrecision = 2;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        dd->SetFloatValue(amounts[i]);
        EXPECT_EQ(Utf8(dd->Text()), money[i]) << amounts[i];
    }
    // The last value lies beyond the 32-bit range, so the numbers go in through SetFloatValue and
    // not SetIntValue.
    const std::vector<double> integers{0, 7, 999, 1000, -1000, 123456789, 2147483647, -987654, 1000000000000};
    const std::vector<std::string> grouped = PythonFormats(integers, ",d", true);
    ASSERT_EQ(grouped.size(), integers.size());
    dd->SetEditType(etNumeric);
    // An integer edit groups its digits only at precision 0; at -1 the text would have no commas
    // to compare.
    dd->FPrecision = 0;
    for (std::size_t i = 0; i < integers.size(); ++i) {
        dd->SetFloatValue(integers[i]);
        EXPECT_EQ(Utf8(dd->Text()), grouped[i]) << integers[i];
    }
}

TEST_F(EditTypeTest, RoundingTiesGoAwayFromZeroAfterFifteenDigits)
{
    struct TCase {
        TDropDownEditType Type;
        int16_t Precision;
        double Value;
        const char16_t* Expected;
    };
    // The double nearest to 2.675 lies slightly below it, so rounding it directly to two decimals
    // would give 2.67. Rounded to fifteen significant digits first, it is a true tie again and
    // goes up to 2.68; -1.005 becomes -1.01 in the same way. 0.125 and 2.5 are exact in binary,
    // and rounding to the even digit would make them 0.12 and 2 instead of 0.13 and 3.
    const TCase cases[] = {
        {etMoney, 2, 0.125, u"0.13"},    {etMoney, 2, 2.675, u"2.68"},     {etMoney, 2, -1.005, u"-1.01"},
        {etMoney, 2, 1234.565, u"1,234.57"}, {etFloat, 1, 0.25, u"0.3"},   {etFloat, 1, -0.25, u"-0.3"},
        {etNumeric, 0, 2.5, u"3"},       {etNumeric, 0, -2.5, u"-3"},      {etNumeric, 0, 1234.5, u"1,235"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        dd->SetEditType(c.Type);
        dd->FPrecision = c.Precision;
        dd->SetFloatValue(c.Value);
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
    }
}

// --- leaving the edit ------------------------------------------------------------------------------------------

TEST_F(EditTypeTest, LeavingCompletesTheValue)
{
    struct TCase {
        TDropDownEditType Type;
        int16_t Precision;
        bool AllowNull;
        const char16_t* Value;
        bool Modified;
        const char16_t* Expected;
    };
    // An empty number edit is filled with a zero on leaving unless a null value is allowed, and
    // then it stays empty. A value that is there gets its decimals in either case, modified or
    // not. Free text is left alone even with a precision of 2.
    const TCase cases[] = {
        {etNumeric, 0, false, u"", false, u"0"},     {etNumeric, 0, true, u"", false, u""},
        {etFloat, 2, false, u"", false, u"0.00"},    {etFloat, 2, true, u"", false, u""},
        {etFloat, 0, false, u"", false, u"0"},       {etMoney, 2, false, u"1234", true, u"1,234.00"},
        {etFloat, 2, true, u"1.5", true, u"1.50"},   {etFloat, 2, false, u"1.5", false, u"1.50"},
        {etString, 2, false, u"", false, u""},       {etNumeric, 0, false, u"12", true, u"12"},
        {etMoney, 2, true, u"", false, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf8(c.Value) + " as type " + std::to_string(c.Type) + (c.AllowNull ? " null allowed" : ""));
        // The previous row left the focus on the list. Without taking it back, the move below
        // would not leave the edit and nothing would be completed. The row's type and text are set
        // only after that, so entering the edit works on the old ones.
        dd->SetFocus();
        h.ProcessMessages();
        dd->SetEditType(c.Type);
        dd->FPrecision = c.Precision;
        dd->FAllowNumericNullValue = c.AllowNull;
        dd->SetTextDirect(c.Value);
        dd->SetModified(c.Modified);
        other->SetFocus();
        h.ProcessMessages();
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
        // Rows with an empty value are left out, so the flag is checked only where an existing
        // value was reformatted.
        if (c.Precision > 0 && String(c.Value) != u"") EXPECT_EQ(dd->Modified(), c.Modified) << "reformatting keeps it";
    }
}

TEST_F(EditTypeTest, EnteringAFloatPutsTheCaretBeforeTheDecimals)
{
    dd->SetEditType(etMoney);
    dd->SetPrecision(2);
    dd->SetText(u"1234");
    dd->AutoSelect = false;
    // The fixture has already given the edit the focus, so it must go elsewhere before the edit
    // can be entered again.
    other->SetFocus();
    h.ProcessMessages();
    dd->SetFocus();
    h.ProcessMessages();
    // The value reads "1,234.00", and 5 is the place right before its decimal separator.
    EXPECT_EQ(dd->SelStart(), 5);
    EXPECT_EQ(dd->SelLength(), 0);
}

// --- the clipboard ------------------------------------------------------------------------------------------------

struct TPasteCase {
    // The edit before a paste, the pasted text and the state after it. These rows use no prefix,
    // so SelStart equals the caret in the value.
    const char* Name = "";
    TDropDownEditType Type = etString;
    bool Signed = false;
    int16_t Precision = 0;
    const char16_t* Valid = u"";
    const char16_t* Value = u"";
    Integer Caret = 0;
    Integer Selected = 0;
    const char16_t* Pasted = u"";
    const char16_t* Expected = u"";
    Integer ExpectedStart = 0;
    Integer ExpectedLength = 0;
    bool Modified = false;
};

using ClipboardTest = EditTypeTest;

TEST_F(ClipboardTest, PasteByType)
{
    // A paste the type refuses keeps the text but still moves the caret on by the pasted length,
    // at most to the value's end: "9a" at 0 in "12" ends at 2. Text pasted over a selection stays
    // selected, while without one the caret goes behind it, before any added decimals, as in
    // "-5.00" with the caret at 2. Four pasted characters of money select the whole amount; three
    // do not. The case types convert the whole value, so "a" with "bc" becomes "ABC".
    const TPasteCase cases[] = {
        {.Name = "free text at the caret", .Value = u"ab", .Caret = 1, .Pasted = u"XY", .Expected = u"aXYb", .ExpectedStart = 3, .Modified = true},
        {.Name = "free text over a selection", .Value = u"abcd", .Caret = 1, .Selected = 2, .Pasted = u"Z", .Expected = u"aZd", .ExpectedStart = 1, .ExpectedLength = 1, .Modified = true},
        {.Name = "a password", .Type = etPassword, .Value = u"ab", .Caret = 2, .Pasted = u"!", .Expected = u"ab!", .ExpectedStart = 3, .Modified = true},
        {.Name = "an integer", .Type = etNumeric, .Value = u"12", .Caret = 2, .Pasted = u"34", .Expected = u"1234", .ExpectedStart = 4, .Modified = true},
        {.Name = "not an integer", .Type = etNumeric, .Value = u"12", .Caret = 0, .Pasted = u"9a", .Expected = u"12", .ExpectedStart = 2},
        {.Name = "a minus unsigned", .Type = etNumeric, .Value = u"", .Pasted = u"-5", .Expected = u"", .ExpectedStart = 0},
        {.Name = "a minus signed", .Type = etNumeric, .Signed = true, .Value = u"", .Pasted = u"-5", .Expected = u"-5", .ExpectedStart = 2, .Modified = true},
        {.Name = "a minus inside", .Type = etNumeric, .Signed = true, .Value = u"12", .Caret = 1, .Pasted = u"-", .Expected = u"12", .ExpectedStart = 2},
        {.Name = "a float minus unsigned", .Type = etFloat, .Precision = 2, .Value = u"", .Pasted = u"-5", .Expected = u"", .ExpectedStart = 0},
        {.Name = "a float signed", .Type = etFloat, .Signed = true, .Precision = 2, .Value = u"", .Pasted = u"-5", .Expected = u"-5.00", .ExpectedStart = 2, .Modified = true},
        {.Name = "a fraction without decimals", .Type = etFloat, .Value = u"1", .Caret = 1, .Pasted = u".5", .Expected = u"1", .ExpectedStart = 1},
        {.Name = "a fraction with decimals", .Type = etFloat, .Precision = 2, .Value = u"1", .Caret = 1, .Pasted = u".5", .Expected = u"1.50", .ExpectedStart = 3, .Modified = true},
        {.Name = "not a number", .Type = etFloat, .Precision = 2, .Value = u"1", .Caret = 1, .Pasted = u"x", .Expected = u"1", .ExpectedStart = 1},
        {.Name = "money selects the amount", .Type = etMoney, .Precision = 2, .Value = u"", .Pasted = u"1234", .Expected = u"1,234.00", .ExpectedStart = 0, .ExpectedLength = 8, .Modified = true},
        {.Name = "three characters of money keep the caret", .Type = etMoney, .Value = u"", .Pasted = u"123", .Expected = u"123", .ExpectedStart = 3, .Modified = true},
        {.Name = "four characters of money select it", .Type = etMoney, .Value = u"", .Pasted = u"1234", .Expected = u"1,234", .ExpectedStart = 0, .ExpectedLength = 5, .Modified = true},
        {.Name = "short money keeps the caret", .Type = etMoney, .Value = u"", .Pasted = u"12", .Expected = u"12", .ExpectedStart = 2, .Modified = true},
        {.Name = "upper case", .Type = etUppercase, .Value = u"a", .Caret = 1, .Pasted = u"bc", .Expected = u"ABC", .ExpectedStart = 3, .Modified = true},
        {.Name = "lower case", .Type = etLowerCase, .Value = u"X", .Caret = 1, .Pasted = u"YZ", .Expected = u"xyz", .ExpectedStart = 3, .Modified = true},
        {.Name = "mixed case", .Type = etMixedCase, .Value = u"", .Pasted = u"hello wORLD", .Expected = u"Hello World", .ExpectedStart = 11, .Modified = true},
        {.Name = "letters and digits", .Type = etAlphaNumeric, .Value = u"", .Pasted = u"a1", .Expected = u"a1", .ExpectedStart = 2, .Modified = true},
        {.Name = "not letters and digits", .Type = etAlphaNumeric, .Value = u"", .Pasted = u"a_1", .Expected = u"", .ExpectedStart = 0},
        {.Name = "the character set", .Type = etValidChars, .Valid = u"xyz", .Value = u"x", .Caret = 1, .Pasted = u"zy", .Expected = u"xzy", .ExpectedStart = 3, .Modified = true},
        {.Name = "outside the character set", .Type = etValidChars, .Valid = u"xyz", .Value = u"x", .Caret = 0, .Pasted = u"a", .Expected = u"x", .ExpectedStart = 1},
        {.Name = "a range takes nothing but moves the caret", .Type = etRange, .Value = u"1-3", .Caret = 0, .Pasted = u"9", .Expected = u"1-3", .ExpectedStart = 1},
        {.Name = "hexadecimal takes nothing", .Type = etHex, .Value = u"AB", .Caret = 0, .Pasted = u"C", .Expected = u"AB", .ExpectedStart = 1},
    };
    for (const TPasteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        dd->SetEditType(c.Type);
        dd->FSigned = c.Signed;
        dd->FPrecision = c.Precision;
        dd->FValidChars = c.Valid;
        // Start comes after the type, since a change of type can rewrite the text, and it clears
        // the modified flag, which leaves only the paste to set it.
        Start(c.Value, c.Caret, c.Selected);
        Clipboard()->SetAsText(c.Pasted);
        h.Press('V', ssCtrl);
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
        EXPECT_EQ(dd->SelStart(), c.ExpectedStart);
        EXPECT_EQ(dd->SelLength(), c.ExpectedLength);
        EXPECT_EQ(dd->Modified(), c.Modified);
    }
}

TEST_F(ClipboardTest, ThePasteEventSeesTheWouldBeValueAndMayRefuse)
{
    dd->FPrefix = u"$";
    String seen;
    bool answer = false;
    // The handler gets the value without the "$" and decides through Allow whether the paste takes
    // place.
    dd->OnClipboardPaste = [&](TObject*, const String& Value, bool& Allow) {
        seen = Value;
        Allow = answer;
    };
    Start(u"abcd", 1, 2);
    Clipboard()->SetAsText(u"XY");
    h.Press(VK_INSERT, ssShift);
    EXPECT_EQ(seen, u"aXYd") << "the whole value as it would read";
    EXPECT_EQ(dd->Text(), u"abcd");
    // 2 is the prefix plus the caret at 1. A refusal by the event leaves the caret where it was,
    // unlike one by the edit type, which moves it on.
    EXPECT_EQ(dd->SelStart(), 2) << "caret and selection stay";
    EXPECT_EQ(dd->SelLength(), 2);
    EXPECT_FALSE(dd->Modified());
    answer = true;
    // The refused attempt left "bc" selected, so the same paste now goes through without a new
    // Start.
    h.Press('V', ssCtrl);
    EXPECT_EQ(dd->Text(), u"aXYd");
}

TEST_F(ClipboardTest, MaxLengthRefusesALongPaste)
{
    dd->SetMaxLength(3);
    // "ab" with "cd" would be four characters against a limit of 3, and the paste is refused as a
    // whole instead of being shortened to fit. A single "c" reaches exactly 3 and is taken.
    Start(u"ab", 1);
    Clipboard()->SetAsText(u"cd");
    h.Press('V', ssCtrl);
    EXPECT_EQ(dd->Text(), u"ab");
    EXPECT_EQ(Caret(), 1);
    Clipboard()->SetAsText(u"c");
    h.Press('V', ssCtrl);
    EXPECT_EQ(dd->Text(), u"acb");
}

TEST_F(ClipboardTest, ACutFiresOnlyTheCutEventAndMayBeRefused)
{
    dd->FPrefix = u"$";
    std::vector<std::string> events;
    bool answer = false;
    // A cut hands over only the selected part of the value, "bc", whereas the paste event receives
    // the whole value as it would become.
    dd->OnClipboardCut = [&](TObject*, const String& Value, bool& Allow) {
        events.push_back("cut " + Utf8(Value));
        Allow = answer;
    };
    // Records any copy event, so that the comparisons below fail if a cut raises one as well.
    dd->OnClipboardCopy = [&](TObject*, const String& Value, bool&) { events.push_back("copy " + Utf8(Value)); };
    Start(u"abcd", 1, 2);
    Clipboard()->SetAsText(u"before");
    h.Press('X', ssCtrl);
    EXPECT_EQ(events, std::vector<std::string>{"cut bc"});
    EXPECT_EQ(dd->Text(), u"abcd") << "refused: nothing cut";
    EXPECT_EQ(Clipboard()->AsText(), u"before") << "and the clipboard untouched";
    answer = true;
    events.clear();
    // Shift+Delete is the second key for a cut. The refused one left the selection in place, so it
    // applies to the same "bc".
    h.Press(VK_DELETE, ssShift);
    EXPECT_EQ(events, std::vector<std::string>{"cut bc"});
    EXPECT_EQ(dd->Text(), u"ad");
    EXPECT_EQ(Clipboard()->AsText(), u"bc");
}

TEST_F(ClipboardTest, ACopyFiresTheCopyEventWithTheSelectedValue)
{
    dd->FPrefix = u"$";
    std::vector<std::string> events;
    bool answer = false;
    dd->OnClipboardCopy = [&](TObject*, const String& Value, bool& Allow) {
        events.push_back("copy " + Utf8(Value));
        Allow = answer;
    };
    Start(u"abcd", 2, 2);
    Clipboard()->SetAsText(u"before");
    // The handler refuses this copy, and the marker text put on the clipboard beforehand shows
    // that nothing was written.
    h.Press('C', ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), u"before");
    answer = true;
    h.Press(VK_INSERT, ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), u"cd");
    // The event came both times, for the refused Ctrl+C and for the allowed Ctrl+Insert, each with
    // the same selected text.
    EXPECT_EQ(events, (std::vector<std::string>{"copy cd", "copy cd"}));
    EXPECT_EQ(dd->Text(), u"abcd");
}

TEST_F(ClipboardTest, AHiddenPasswordIsNeitherCopiedNorCut)
{
    int events = 0;
    dd->OnClipboardCopy = [&](TObject*, const String&, bool&) { ++events; };
    dd->OnClipboardCut = [&](TObject*, const String&, bool&) { ++events; };
    dd->SetEditType(etPassword);
    // All six characters are selected, so a copy or cut would have something to take, and the
    // paste at the end replaces the whole value.
    Start(u"secret", 0, 6);
    Clipboard()->SetAsText(u"before");
    h.Press('C', ssCtrl);
    h.Press('X', ssCtrl);
    h.Press(VK_INSERT, ssCtrl);
    EXPECT_EQ(Clipboard()->AsText(), u"before");
    EXPECT_EQ(dd->Text(), u"secret");
    // The handlers are not even asked: for this type the copy and cut keys stop before either
    // event is raised.
    EXPECT_EQ(events, 0);
    Clipboard()->SetAsText(u"typed");
    h.Press('V', ssCtrl);
    EXPECT_EQ(dd->Text(), u"typed") << "pasting into it still works";
}

}  // namespace
}  // namespace gw::test
