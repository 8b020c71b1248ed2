// The character filter of the drop-down edits as one table: edit type, decimals, sign, prefix and
// suffix, length limit, value, caret and selection, the character (with Ctrl, from the keypad's
// decimal key) under a locale, giving the value, the caret, Modified and the changes reported.
// Every row written for "." with "," runs again under "," with ".", its separators swapped.
#include "tests/dropdown/drop_down_edit_type_fixture.h"

#include <deque>

namespace gw::test {
namespace {

// Types one character into a prepared drop-down edit and checks what follows from it. The table's
// rows go through a single test: BothLocales adds the comma-locale copies, GoogleTest hands each
// row to CharFilterTest, and that sets up the edit, sends the character and compares the text, the
// caret, Modified and the number of changes reported. Rows hold bare string pointers, so the
// strings made for the copies live in static containers. The tests after the table cover what a
// single row does not: a dropped character followed by a good one, a disabled or read-only edit,
// Enter, and amounts typed key by key.
constexpr Char Back = 8;
// In the lParam of a Windows key message the low 16 bits are the repeat count, here 1, and bits 16
// to 23 the scan code, where bit 22 lies. A character from the main keyboard is sent with a plain
// 1, so this bit is all that tells the two apart.
constexpr LPARAM KeypadDecimal = LPARAM(1) << 22 | 1;

// One row: the edit's settings, its value and caret before, the character, and what has to come
// out. The defaults describe an empty free-text edit, so a row names only what it needs. The rows
// use designated initialisers, which C++ wants in the order of declaration, so moving a field can
// stop rows from compiling. The strings are pointers, and whoever builds a row has to keep their
// text alive.
struct TCharCase {
    const char* Name = "";
    TLocale Locale = English;
    TDropDownEditType Type = etString;
    int16_t Precision = 0;
    bool Signed = false;
    const char16_t* Prefix = u"";
    const char16_t* Suffix = u"";
    // 0 sets no limit. With a limit of 2, "12.5" still takes a 6 behind the point but none in
    // front of it, because only the integer digits count.
    Word Limit = 0;
    const char16_t* Valid = u"";
    // Makes the keypad's decimal key give the locale's decimal separator: a keypad comma behind
    // "1" in the English locale then gives "1.". A point from the main keyboard stays what it is.
    bool Excel = false;
    // Lets a money edit write thousand separators during typing: "123" and a 4 give "1,234" with
    // it and "1234" without.
    bool Group = true;
    const char16_t* Value = u"";
    // Counted from the start of the value, not of the shown text. A negative caret therefore lies
    // in the prefix and one past the value's length in the suffix: with the prefix "$ " a caret of
    // -1 stands between the dollar sign and the blank, and with "12" and the suffix " kg" a caret
    // of 4 stands between k and g.
    Integer Caret = 0;
    Integer Selected = 0;
    Char C = u' ';
    bool Ctrl = false;
    bool Keypad = false;
    const char16_t* Expected = u"";
    Integer ExpectedCaret = 0;
    // Does not follow from Changes. A range separator that is refused sets Modified though no
    // change is reported, and Ctrl+Backspace running into the prefix reports two changes and still
    // ends unmodified.
    bool Modified = false;
    int Changes = 0;
};

// Dropped characters leave everything as it was: value, caret, unmodified, no change reported.
constexpr TCharCase Dropped(TCharCase C)
{
    // The row comes by value, so a copy is filled in. Modified and Changes need no line, as their
    // defaults are already false and 0. A row with a selection does not fit here, because the test
    // expects no selection afterwards.
    C.Expected = C.Value;
    C.ExpectedCaret = C.Caret;
    return C;
}

// The caret moves with what the filter adds or removes in front of it. A 6 at the end of "1234.5"
// in a money edit gives "1,234.56" and takes the caret from 6 to 8, one for the digit and one for
// the new separator. A minus at 1 in "12" gives "-12" with the caret at 2; a minus at 2 in "-12"
// takes the sign away and leaves the caret at 1. A second point writes nothing: in "1.25" the
// caret only steps from 1 to 2.
const TCharCase kCases[] = {
    // Free text and the steps every character takes.
    {.Name = "free text takes a letter", .Value = u"ab", .Caret = 2, .C = u'c', .Expected = u"abc", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    {.Name = "typed over the whole value: one change", .Value = u"abc", .Caret = 0, .Selected = 3, .C = u'x', .Expected = u"x", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "backspace emptying the whole value: one change", .Value = u"ab", .Caret = 0, .Selected = 2, .C = Back, .Expected = u"", .ExpectedCaret = 0, .Modified = true, .Changes = 1},
    {.Name = "a password takes any character", .Type = etPassword, .Value = u"ab", .Caret = 1, .C = u'%', .Expected = u"a%b", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    Dropped({.Name = "Ctrl+Enter's line feed", .Value = u"ab", .Caret = 2, .C = 10, .Ctrl = true}),
    Dropped({.Name = "Ctrl+Enter", .Value = u"ab", .Caret = 1, .C = 13, .Ctrl = true}),
    Dropped({.Name = "Enter", .Value = u"ab", .Caret = 1, .C = 13}),
    Dropped({.Name = "backspace at the prefix", .Prefix = u"$", .Value = u"12", .Caret = 0, .C = Back}),
    {.Name = "backspace behind the prefix", .Prefix = u"$", .Value = u"12", .Caret = 1, .C = Back, .Expected = u"2", .ExpectedCaret = 0, .Modified = true, .Changes = 1},
    {.Name = "backspace with prefix and suffix", .Prefix = u"$", .Suffix = u" kg", .Value = u"12", .Caret = 2, .C = Back, .Expected = u"1", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "typed in the suffix: at the value's end", .Suffix = u" kg", .Value = u"12", .Caret = 4, .C = u'x', .Expected = u"12x", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    {.Name = "typed in the prefix: at the value's start", .Prefix = u"$ ", .Value = u"12", .Caret = -1, .C = u'7', .Expected = u"712", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "Ctrl+Backspace deletes a word", .Prefix = u"$ ", .Value = u"ab", .Caret = 2, .C = 127, .Expected = u"", .ExpectedCaret = 0, .Modified = true, .Changes = 1},
    {.Name = "Ctrl+Backspace's word runs into the prefix: taken back", .Prefix = u"No", .Value = u"12", .Caret = 2, .C = 127, .Expected = u"12", .ExpectedCaret = 2, .Changes = 2},
    // The length limit counts integer digits.
    {.Name = "limit: the last digit allowed", .Type = etNumeric, .Limit = 3, .Value = u"12", .Caret = 2, .C = u'3', .Expected = u"123", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    Dropped({.Name = "limit: one digit more", .Type = etNumeric, .Limit = 3, .Value = u"123", .Caret = 3, .C = u'4'}),
    Dropped({.Name = "limit: with a prefix", .Type = etNumeric, .Prefix = u"#", .Limit = 2, .Value = u"12", .Caret = 2, .C = u'3'}),
    {.Name = "limit: a selection is replaced", .Type = etNumeric, .Limit = 3, .Value = u"123", .Caret = 0, .Selected = 1, .C = u'4', .Expected = u"423", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "limit: decimals behind the separator", .Type = etFloat, .Limit = 2, .Value = u"12.5", .Caret = 4, .C = u'6', .Expected = u"12.56", .ExpectedCaret = 5, .Modified = true, .Changes = 1},
    {.Name = "limit: right behind the separator", .Type = etFloat, .Limit = 2, .Value = u"12.5", .Caret = 3, .C = u'6', .Expected = u"12.65", .ExpectedCaret = 4, .Modified = true, .Changes = 1},
    Dropped({.Name = "limit: right before the separator", .Type = etFloat, .Limit = 2, .Value = u"12.5", .Caret = 2, .C = u'6'}),
    Dropped({.Name = "limit: an integer digit of a float", .Type = etFloat, .Limit = 2, .Value = u"12.5", .Caret = 1, .C = u'3'}),
    {.Name = "limit: the sign still goes", .Type = etNumeric, .Signed = true, .Limit = 2, .Value = u"12", .Caret = 2, .C = u'-', .Expected = u"-12", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    // Integers.
    Dropped({.Name = "integer: minus unsigned", .Type = etNumeric, .Value = u"12", .Caret = 0, .C = u'-'}),
    Dropped({.Name = "integer: a letter", .Type = etNumeric, .Value = u"12", .Caret = 2, .C = u'a'}),
    {.Name = "integer: a letter with Ctrl", .Type = etNumeric, .Value = u"12", .Caret = 2, .C = u'a', .Ctrl = true, .Expected = u"12a", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    {.Name = "integer: a digit", .Type = etNumeric, .Value = u"12", .Caret = 1, .C = u'7', .Expected = u"172", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "sign over the whole value", .Type = etNumeric, .Signed = true, .Value = u"12", .Caret = 0, .Selected = 2, .C = u'-', .Expected = u"-", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "sign into an empty value", .Type = etNumeric, .Signed = true, .Value = u"", .Caret = 0, .C = u'-', .Expected = u"-", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "sign put in front", .Type = etNumeric, .Signed = true, .Value = u"12", .Caret = 1, .C = u'-', .Expected = u"-12", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "sign taken away", .Type = etNumeric, .Signed = true, .Value = u"-12", .Caret = 2, .C = u'-', .Expected = u"12", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    {.Name = "sign with a prefix", .Type = etNumeric, .Signed = true, .Prefix = u"$", .Value = u"-12", .Caret = 0, .C = u'-', .Expected = u"12", .ExpectedCaret = 0, .Modified = true, .Changes = 1},
    Dropped({.Name = "integer: nothing in front of the sign", .Type = etNumeric, .Signed = true, .Value = u"-12", .Caret = 0, .C = u'5'}),
    // Decimal numbers.
    {.Name = "float: the last decimal", .Type = etFloat, .Precision = 2, .Value = u"1.2", .Caret = 3, .C = u'5', .Expected = u"1.25", .ExpectedCaret = 4, .Modified = true, .Changes = 1},
    Dropped({.Name = "float: decimals full at the end", .Type = etFloat, .Precision = 2, .Value = u"1.25", .Caret = 4, .C = u'3'}),
    {.Name = "float: decimals full overwrite", .Type = etFloat, .Precision = 2, .Value = u"1.25", .Caret = 3, .C = u'9', .Expected = u"1.29", .ExpectedCaret = 4, .Modified = true, .Changes = 1},
    {.Name = "float: a second point jumps behind the first", .Type = etFloat, .Precision = 2, .Value = u"1.25", .Caret = 1, .C = u'.', .Expected = u"1.25", .ExpectedCaret = 2},
    Dropped({.Name = "float: no decimals, no point", .Type = etFloat, .Value = u"1", .Caret = 1, .C = u'.'}),
    Dropped({.Name = "float: a comma neither separator is", .Locale = Swiss, .Type = etFloat, .Precision = 2, .Value = u"12", .Caret = 2, .C = u','}),
    {.Name = "float: a comma three from the last", .Type = etFloat, .Precision = 2, .Value = u"1,234", .Caret = 5, .C = u',', .Expected = u"1,234,", .ExpectedCaret = 6, .Modified = true, .Changes = 1},
    Dropped({.Name = "float: a comma two from the last", .Type = etFloat, .Precision = 2, .Value = u"1,234", .Caret = 4, .C = u','}),
    Dropped({.Name = "float: a comma four from the last", .Type = etFloat, .Precision = 2, .Value = u"1,2345", .Caret = 6, .C = u','}),
    Dropped({.Name = "float: a point two from a comma", .Type = etFloat, .Precision = 2, .Value = u"1,23", .Caret = 4, .C = u'.'}),
    {.Name = "float: a point into an empty value", .Type = etFloat, .Precision = 2, .Value = u"", .Caret = 0, .C = u'.', .Expected = u"0.", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "float: the sign", .Type = etFloat, .Precision = 2, .Signed = true, .Value = u"1.5", .Caret = 1, .C = u'-', .Expected = u"-1.5", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    Dropped({.Name = "float: a letter", .Type = etFloat, .Precision = 2, .Value = u"1.5", .Caret = 3, .C = u'e'}),
    {.Name = "keypad comma becomes the point", .Type = etFloat, .Precision = 2, .Excel = true, .Value = u"1", .Caret = 1, .C = u',', .Keypad = true, .Expected = u"1.", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "main keyboard point stays", .Locale = German, .Type = etFloat, .Precision = 2, .Excel = true, .Value = u"1", .Caret = 1, .C = u'.', .Expected = u"1.", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "keypad point without the switch stays", .Locale = German, .Type = etFloat, .Precision = 2, .Value = u"1", .Caret = 1, .C = u'.', .Keypad = true, .Expected = u"1.", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    // Money.
    {.Name = "money groups the fourth digit", .Type = etMoney, .Precision = 2, .Value = u"123", .Caret = 3, .C = u'4', .Expected = u"1,234", .ExpectedCaret = 5, .Modified = true, .Changes = 1},
    {.Name = "money regroups a digit in front", .Type = etMoney, .Precision = 2, .Value = u"1,234", .Caret = 1, .C = u'5', .Expected = u"15,234", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "money keeps its decimals as typed", .Type = etMoney, .Precision = 2, .Value = u"1234.5", .Caret = 6, .C = u'6', .Expected = u"1,234.56", .ExpectedCaret = 8, .Modified = true, .Changes = 1},
    {.Name = "money without grouping", .Type = etMoney, .Precision = 2, .Group = false, .Value = u"123", .Caret = 3, .C = u'4', .Expected = u"1234", .ExpectedCaret = 4, .Modified = true, .Changes = 1},
    Dropped({.Name = "money: the thousand separator", .Type = etMoney, .Precision = 2, .Value = u"1,234", .Caret = 5, .C = u','}),
    Dropped({.Name = "money: a letter", .Type = etMoney, .Precision = 2, .Value = u"1", .Caret = 1, .C = u'x'}),
    Dropped({.Name = "money: minus unsigned", .Type = etMoney, .Precision = 2, .Value = u"1", .Caret = 0, .C = u'-'}),
    Dropped({.Name = "money: no decimals, no point", .Type = etMoney, .Value = u"12", .Caret = 2, .C = u'.'}),
    {.Name = "money: a point over the whole value", .Type = etMoney, .Precision = 2, .Value = u"1,234.00", .Caret = 0, .Selected = 8, .C = u'.', .Expected = u"0.00", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "money: a second point jumps", .Type = etMoney, .Precision = 2, .Value = u"1.50", .Caret = 0, .C = u'.', .Expected = u"1.50", .ExpectedCaret = 2},
    {.Name = "money: a point into an empty value", .Type = etMoney, .Precision = 2, .Value = u"", .Caret = 0, .C = u'.', .Expected = u"0.", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "money: the sign", .Type = etMoney, .Precision = 2, .Signed = true, .Value = u"1,234", .Caret = 5, .C = u'-', .Expected = u"-1,234", .ExpectedCaret = 6, .Modified = true, .Changes = 1},
    Dropped({.Name = "money: decimals full", .Type = etMoney, .Precision = 2, .Value = u"1.25", .Caret = 4, .C = u'7'}),
    // Case (mixed case reports the character and then the capitalising).
    {.Name = "upper case", .Type = etUppercase, .Value = u"ab", .Caret = 2, .C = u'c', .Expected = u"abC", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    {.Name = "lower case", .Type = etLowerCase, .Value = u"AB", .Caret = 2, .C = u'C', .Expected = u"ABc", .ExpectedCaret = 3, .Modified = true, .Changes = 1},
    {.Name = "mixed case: a new word", .Type = etMixedCase, .Value = u"hello ", .Caret = 6, .C = u'w', .Expected = u"Hello W", .ExpectedCaret = 7, .Modified = true, .Changes = 2},
    {.Name = "mixed case: inside a word", .Type = etMixedCase, .Prefix = u"<", .Value = u"ab", .Caret = 1, .C = u'X', .Expected = u"Axb", .ExpectedCaret = 2, .Modified = true, .Changes = 2},
    // Ranges.
    {.Name = "range: a separator after a digit", .Type = etRange, .Value = u"1", .Caret = 1, .C = u'-', .Expected = u"1-", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "range: a second comma in a row", .Type = etRange, .Value = u"1,", .Caret = 2, .C = u',', .Expected = u"1,", .ExpectedCaret = 2, .Modified = true},
    {.Name = "range: a semicolon after a minus", .Type = etRange, .Value = u"1-", .Caret = 2, .C = u';', .Expected = u"1-", .ExpectedCaret = 2, .Modified = true},
    {.Name = "range: a separator at the start", .Type = etRange, .Prefix = u"p", .Value = u"1", .Caret = 0, .C = u';', .Expected = u"1", .ExpectedCaret = 0, .Modified = true},
    {.Name = "range: a separator before one", .Type = etRange, .Value = u"1-2", .Caret = 1, .C = u',', .Expected = u"1-2", .ExpectedCaret = 1, .Modified = true},
    Dropped({.Name = "range: a letter", .Type = etRange, .Value = u"1", .Caret = 1, .C = u'a'}),
    // Hexadecimal, letters and digits, a character set.
    {.Name = "hex: a lower-case letter", .Type = etHex, .Value = u"1", .Caret = 1, .C = u'a', .Expected = u"1a", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    Dropped({.Name = "hex: g", .Type = etHex, .Value = u"1", .Caret = 1, .C = u'g'}),
    {.Name = "letters and digits: Z", .Type = etAlphaNumeric, .Value = u"1", .Caret = 1, .C = u'Z', .Expected = u"1Z", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    Dropped({.Name = "letters and digits: an underscore", .Type = etAlphaNumeric, .Value = u"1", .Caret = 1, .C = u'_'}),
    {.Name = "character set: one of it", .Type = etValidChars, .Valid = u"xyz", .Value = u"x", .Caret = 1, .C = u'y', .Expected = u"xy", .ExpectedCaret = 2, .Modified = true, .Changes = 1},
    {.Name = "character set: backspace", .Type = etValidChars, .Valid = u"xyz", .Value = u"xy", .Caret = 2, .C = Back, .Expected = u"x", .ExpectedCaret = 1, .Modified = true, .Changes = 1},
    Dropped({.Name = "character set: another", .Type = etValidChars, .Valid = u"xyz", .Value = u"x", .Caret = 1, .C = u'a'}),
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TCharCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const TCharCase& C, std::ostream* Out) { *Out << C.Name; }

// The fixture brings the test base class and WithParamInterface adds only the parameter.
// TestWithParam would bring in a second test base.
class CharFilterTest : public EditTypeTest, public ::testing::WithParamInterface<TCharCase> {};

TEST_P(CharFilterTest, GivesValueCaretModifiedAndChanges)
{
    const TCharCase& c = GetParam();
    // The locale comes first, so that the value is put in under the separators the row was written
    // for.
    UseLocale(c.Locale);
    dd->SetEditType(c.Type);
    // These settings are written straight to the fields, not through setters such as SetPrecision,
    // which later tests use. They are complete before Start puts the value in.
    dd->FPrecision = c.Precision;
    dd->FSigned = c.Signed;
    dd->FPrefix = c.Prefix;
    dd->FSuffix = c.Suffix;
    dd->FLengthLimit = c.Limit;
    dd->FValidChars = c.Valid;
    dd->FExcelStyleDecimalSeparator = c.Excel;
    dd->FAutoThousandSeparator = c.Group;
    Start(c.Value, c.Caret, c.Selected);
    // Ctrl is held down as a key around the character, since the character message itself does not
    // carry it. In the row with a letter in an integer edit, this alone decides that the letter
    // gets through.
    if (c.Ctrl) h.KeyDown(VK_CONTROL);
    SendChar(c.C, c.Keypad ? KeypadDecimal : 1);
    if (c.Ctrl) h.KeyUp(VK_CONTROL);
    EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Expected));
    // Text gives the bare value and EditText the whole shown text: after a Backspace behind the
    // prefix the value is "2" and the edit shows "$2".
    EXPECT_EQ(Utf8(dd->EditText()), Utf8(String(c.Prefix) + c.Expected + c.Suffix)) << "prefix and suffix stay";
    EXPECT_EQ(Caret(), c.ExpectedCaret);
    // Rows that start with a selection must end without one too, whether it was typed over or
    // deleted.
    EXPECT_EQ(dd->SelLength(), 0);
    EXPECT_EQ(dd->Modified(), c.Modified);
    EXPECT_EQ(dd->GetIsModified(), c.Modified) << "the mirror follows";
    EXPECT_EQ(changes, c.Changes);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one unique.
// Blanks and signs are dropped and the index is put behind, so "Ctrl+Enter" becomes "CtrlEnter_5".
// A row inserted in the table therefore renames the tests after it.
std::string CaseName(const ::testing::TestParamInfo<TCharCase>& Info)
{
    std::string name;
    // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
    // which a plain char may hold.
    for (const char* p = Info.param.Name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name + "_" + std::to_string(Info.index);
}

// The row under the other locale: "." and "," trade places in the value, the character and the
// result (a range's and a character set's "," is no separator and stays).
bool Swappable(const TCharCase& C)
{
    const auto hasSeparator = [](StringView S) { return S.find_first_of(u".,") != StringView::npos; };
    // Rows with the separators of another locale are left out, and so are rows where the swap
    // would change nothing. The result has to be looked at as well: "123" and a 4 hold no
    // separator, but the expected "1,234" does.
    return C.Locale.Decimal == English.Decimal && C.Locale.Thousand == English.Thousand && C.Type != etRange &&
           C.Type != etValidChars && (hasSeparator(C.Value) || hasSeparator(C.Expected) || C.C == u'.' || C.C == u',');
}

const char16_t* Swapped(StringView S)
{
    // The rows keep the bare pointer, so each string has to outlive them and must not move. A
    // deque leaves its elements in place when it grows at the end; a vector would move them, and
    // the pointer to a short string kept inside its object would dangle.
    static std::deque<String> kept;
    String out(S);
    // Both directions are decided in one pass over the characters, so "1,234.5" becomes "1.234,5".
    // Two replacements in a row would turn both separators into the same one.
    for (Char& c : out) c = c == u'.' ? u',' : c == u',' ? u'.' : c;
    return kept.emplace_back(std::move(out)).c_str();
}

// The rows as written come first and the swapped copies after them, so the copies carry the higher
// indices in the test names.
std::vector<TCharCase> BothLocales()
{
    // Static for the same reason as the strings in Swapped: Name is a pointer too and is read long
    // after this function has returned.
    static std::deque<std::string> names;
    std::vector<TCharCase> all(std::begin(kCases), std::end(kCases));
    // The loop runs over kCases and not over the vector, since adding to the vector while walking
    // it would invalidate its iterators.
    for (const TCharCase& c : kCases) {
        if (!Swappable(c)) continue;
        // All else is copied unchanged. Caret, selection and expected caret stay right because
        // each separator is exchanged for exactly one character.
        TCharCase g = c;
        g.Name = names.emplace_back(std::string(c.Name) + " (comma locale)").c_str();
        g.Locale = German;
        g.Value = Swapped(c.Value);
        g.Expected = Swapped(c.Expected);
        // A single character goes through the same function as a view of length 1 and comes back
        // as the first of the result; a digit or a sign passes unchanged.
        g.C = *Swapped(StringView(&c.C, 1));
        all.push_back(g);
    }
    return all;
}

// ValuesIn copies the rows, so the returned vector may go. The copies still point at the literals
// and the static strings.
INSTANTIATE_TEST_SUITE_P(Cases, CharFilterTest, ::testing::ValuesIn(BothLocales()), CaseName);

// A character typed over a wholly selected value counts as one change in the table. This checks
// that nothing of that handling is left over when the character is dropped: x is refused over the
// selected "12", and the 3 typed next has to be reported as usual.
TEST_F(EditTypeTest, ADroppedCharacterOverTheWholeValueSwallowsNoLaterChange)
{
    dd->SetEditType(etNumeric);
    Start(u"12", 0, 2);
    SendChar(u'x');
    EXPECT_EQ(dd->Text(), u"12");
    EXPECT_EQ(changes, 0);
    // Puts the caret behind the 2 and gives up the selection that the dropped character left; with
    // "12" still selected the 3 would replace it.
    dd->SetSelStart(2);
    SendChar(u'3');
    EXPECT_EQ(dd->Text(), u"123");
    EXPECT_EQ(changes, 1) << "the next typed change is reported";
}

TEST_F(EditTypeTest, TheEditorDisabledDropsEveryCharacter)
{
    Start(u"ab", 2);
    // Disabled only after Start, so that the preparation runs with the editor enabled and only the
    // character meets the disabled one.
    dd->SetEditorEnabled(false);
    SendChar(u'c');
    EXPECT_EQ(dd->Text(), u"ab");
    EXPECT_EQ(changes, 0);
}

// The rules that write the value themselves (the sign, a separator into an empty number, the
// money's decimals typed over it, the capitals of mixed case) write nothing into a read-only edit.
TEST_F(EditTypeTest, AReadOnlyEditTakesNoTypedCharacter)
{
    // Most rows pick a character that an editable edit would take by rewriting the value itself,
    // not by plain insertion. The 8 selected characters of the separator row are the whole of
    // "1,234.00", and the caret at 5 in the digit row stands right before the point.
    struct Case {
        const char* Name;
        TDropDownEditType Type;
        int16_t Precision;
        const char16_t* Value;
        Integer Caret, Selected;
        Char Typed;
    } cases[] = {
        {"a letter", etString, 0, u"ab", 2, 0, u'c'},
        {"the sign of a whole number", etNumeric, 0, u"12", 1, 0, u'-'},
        {"the sign of a number with decimals", etFloat, 2, u"1.50", 1, 0, u'-'},
        {"the separator into an empty number", etFloat, 2, u"", 0, 0, u'.'},
        {"the separator over a whole amount", etMoney, 2, u"1,234.00", 0, 8, u'.'},
        {"a digit of an amount", etMoney, 2, u"1,234.00", 5, 0, u'5'},
        {"a letter of mixed case", etMixedCase, 0, u"ab cd", 5, 0, u'e'},
        {"Backspace", etNumeric, 0, u"12", 2, 0, Char(VK_BACK)},
    };
    for (const Case& c : cases) {
        // The row before left the edit read-only. That is lifted first, so that type, precision
        // and value are set on an editable edit, and put back just before the character is sent.
        dd->SetReadOnly(false);
        dd->SetEditType(c.Type);
        dd->SetPrecision(c.Precision);
        Start(c.Value, c.Caret, c.Selected);
        dd->SetReadOnly(true);
        SendChar(c.Typed);
        EXPECT_EQ(Utf8(dd->Text()), Utf8(c.Value)) << c.Name;
        EXPECT_EQ(changes, 0) << c.Name;
        EXPECT_FALSE(dd->Modified()) << c.Name;
    }
}

TEST_F(EditTypeTest, EnterFiresOneKeyPressAndChangesNothing)
{
    int presses = 0;
    // The comparison adds 1 for Enter and 0 for any other key, so a count of 1 means that Enter
    // arrived exactly once. The key comes by reference, but the handler leaves it as it is.
    dd->OnKeyPress = [&](TObject*, Char& Key) { presses += Key == VK_RETURN; };
    Start(u"ab", 1);
    h.Press(VK_RETURN);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(dd->Text(), u"ab");
}

// Grouping happens during typing, the filling up of the decimals only when the focus leaves:
// "1,234" becomes "1,234.00".
TEST_F(EditTypeTest, TypingMoneyGroupsAsItGoesAndCompletesOnLeaving)
{
    dd->SetEditType(etMoney);
    dd->SetPrecision(2);
    Start(u"", 0);
    h.Type(u"1234");
    EXPECT_EQ(dd->Text(), u"1,234");
    // Four digits and the one separator put in front of the last three make 5.
    EXPECT_EQ(Caret(), 5) << "the caret stays at the end";
    // The focus has to go to another control and the messages have to be handled before the text
    // is complete.
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(dd->Text(), u"1,234.00");
}

TEST_F(EditTypeTest, TypingAFloatWithTwoDecimals)
{
    // Type and precision are set before the value, because the empty value is taken under them: it
    // is remembered as "0.00", which the last check reads.
    dd->SetEditType(etFloat);
    dd->SetPrecision(2);
    dd->SetText(u"");
    Start(u"", 0);
    h.Type(u"1.25");
    EXPECT_EQ(dd->Text(), u"1.25");
    h.Type(u"7");
    EXPECT_EQ(dd->Text(), u"1.25") << "a third decimal at the end is refused";
    // The caret stands between the 2 and the 5. Both decimals are there already, so the 9 replaces
    // the 5 instead of being refused as the 7 was at the end.
    dd->SetSelStart(3);
    h.Type(u"9");
    EXPECT_EQ(dd->Text(), u"1.29");
    // From the very start of "1.29" the caret goes to 2, right behind the existing point, and no
    // second point is written.
    dd->SetSelStart(0);
    h.Type(u".");
    EXPECT_EQ(dd->SelStart(), 2) << "a second point moves behind the first";
    EXPECT_EQ(dd->FOldText, u"0.00") << "what a cancel restores is the value last set, not what was typed";
}

}  // namespace
}  // namespace gw::test
