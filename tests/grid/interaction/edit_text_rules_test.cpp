// The text editor's rules: which typed characters each editor type takes, how a paste merges,
// and lookup completion.
#include "grid/interaction/edit_text_rules.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using V = TCharVerdict;

// One row of CharCases, filled by position, so a field added or moved here shifts the values of
// each row below. Text points at a literal, which outlives the copy of the row that the test
// framework keeps.
struct TCharCase {
    const char* What;
    TEditorType Type;
    Char Decimal;  // the locale's decimal separator; the thousand separator is the other of "." and ","
    const char16_t* Text;
    Integer SelStart, SelLength;
    // The character offered to the filter, as it was before any case change. SelStart counts from
    // 0, and the text held in the editor does not contain Ch yet.
    Char Ch;
    bool Ctrl;
    V Expected;
    Char Inserted;  // 0: the character itself
};

// The test framework finds this overload through the namespace of its argument, so it must stay in
// the same namespace as TCharCase. Without it a failing row would be reported as raw bytes instead
// of its name.
void PrintTo(const TCharCase& C, std::ostream* Out) { *Out << C.What; }

class CharFilter : public testing::TestWithParam<TCharCase> {};

// Runs once for each row of CharCases. LengthLimit keeps its default here, as the table has no
// column for it; CharFilterLimit below covers it.
TEST_P(CharFilter, PassesDropsOrRefuses)
{
    const TCharCase& c = GetParam();
    TCharFilterInput in;
    in.Type = c.Type;
    in.Text = c.Text;
    in.SelStart = c.SelStart;
    in.SelLength = c.SelLength;
    in.Ch = c.Ch;
    in.Ctrl = c.Ctrl;
    in.DecimalSeparator = c.Decimal;
    // A row with "," as decimal gets "." for thousands and the other way round. Locales that group
    // with some other character cannot be written in this table and have their own test below.
    in.ThousandSeparator = c.Decimal == u'.' ? u',' : u'.';
    // Set for each row, not just the edValidChars ones: that "%" still passes in an edNormal row
    // shows the list is ignored by that type.
    in.ValidChars = u"ABC";
    const TCharFilterResult r = FilterEditChar(in);
    EXPECT_EQ(r.Verdict, c.Expected);
    // The returned character has a meaning only on a pass, so Inserted goes unchecked in rows that
    // expect Drop or Refuse.
    if (r.Verdict == V::Pass) {
        // The typed "q" under edCapital must come back as "Q", given in Inserted; the digit "7"
        // has 0 there and must come back unchanged.
        EXPECT_EQ(r.Ch, c.Inserted ? c.Inserted : c.Ch);
    }
}

// Refuse is the verdict that beeps, Drop the silent one: a letter is refused by edNumeric but
// dropped by edFloat. Selected text counts as already gone. In "1.5" with the caret at 3 the old
// point remains and a second is dropped; with SelStart 1 and SelLength 1 the point itself is
// selected, so typing one passes.
const TCharCase CharCases[] = {
    {"normal takes anything", edNormal, u'.', u"ab", 2, 0, u'%', false, V::Pass, 0},
    {"password takes anything", edPassword, u'.', u"", 0, 0, u'x', false, V::Pass, 0},
    {"numeric digit", edNumeric, u'.', u"12", 2, 0, u'7', false, V::Pass, 0},
    {"numeric letter beeps", edNumeric, u'.', u"12", 2, 0, u'x', false, V::Refuse, 0},
    {"numeric minus in front", edNumeric, u'.', u"12", 0, 0, u'-', false, V::Pass, 0},
    {"numeric minus elsewhere beeps", edNumeric, u'.', u"12", 1, 0, u'-', false, V::Refuse, 0},
    {"numeric second minus beeps", edNumeric, u'.', u"-12", 0, 0, u'-', false, V::Refuse, 0},
    {"numeric backspace, tab, enter, escape", edNumeric, u'.', u"1", 1, 0, 8, false, V::Pass, 0},
    {"numeric tab passes", edNumeric, u'.', u"1", 1, 0, 9, false, V::Pass, 0},
    {"numeric separator beeps", edNumeric, u'.', u"1", 1, 0, u'.', false, V::Refuse, 0},
    {"positive numeric minus beeps", edPositiveNumeric, u'.', u"", 0, 0, u'-', false, V::Refuse, 0},
    {"positive numeric digit", edPositiveNumeric, u'.', u"", 0, 0, u'0', false, V::Pass, 0},
    {"float first decimal point", edFloat, u'.', u"1", 1, 0, u'.', false, V::Pass, 0},
    {"float second decimal point dropped", edFloat, u'.', u"1.5", 3, 0, u'.', false, V::Drop, 0},
    {"float decimal point over the selected one", edFloat, u'.', u"1.5", 1, 1, u'.', false, V::Pass, 0},
    {"float thousand separator dropped", edFloat, u'.', u"1", 1, 0, u',', false, V::Drop, 0},
    {"comma locale: point is the thousand separator", edFloat, u',', u"1", 1, 0, u'.', false, V::Drop, 0},
    {"comma locale: first comma", edFloat, u',', u"1", 1, 0, u',', false, V::Pass, 0},
    {"comma locale: second comma dropped", edFloat, u',', u"1,2", 3, 0, u',', false, V::Drop, 0},
    {"comma locale: comma over the selected comma", edFloat, u',', u"1,2", 0, 3, u',', false, V::Pass, 0},
    {"float minus in front", edFloat, u'.', u"1", 0, 0, u'-', false, V::Pass, 0},
    {"float minus elsewhere beeps", edFloat, u'.', u"1", 1, 0, u'-', false, V::Refuse, 0},
    {"float minus over the selected minus", edFloat, u'.', u"-1", 0, 1, u'-', false, V::Pass, 0},
    {"float letter dropped", edFloat, u'.', u"1", 1, 0, u'x', false, V::Drop, 0},
    {"float letter with Ctrl passes", edFloat, u'.', u"1", 1, 0, 22, true, V::Pass, 0},
    {"positive float minus dropped silently", edPositiveFloat, u'.', u"", 0, 0, u'-', false, V::Drop, 0},
    {"capital upper-cases", edCapital, u'.', u"", 0, 0, u'q', false, V::Pass, u'Q'},
    {"upper case upper-cases", edUpperCase, u'.', u"", 0, 0, u'\u00e9', false, V::Pass, u'\u00c9'},
    {"lower case lower-cases", edLowerCase, u'.', u"", 0, 0, u'Q', false, V::Pass, u'q'},
    {"mixed case passes as typed", edMixedCase, u'.', u"", 0, 0, u'q', false, V::Pass, 0},
    {"valid chars: listed", edValidChars, u'.', u"", 0, 0, u'B', false, V::Pass, 0},
    {"valid chars: other case beeps", edValidChars, u'.', u"", 0, 0, u'a', false, V::Refuse, 0},
    {"valid chars: tab beeps", edValidChars, u'.', u"", 0, 0, 9, false, V::Refuse, 0},
    {"valid chars: escape beeps", edValidChars, u'.', u"", 0, 0, 27, false, V::Refuse, 0},
    {"valid chars: backspace", edValidChars, u'.', u"A", 1, 0, 8, false, V::Pass, 0},
    {"valid chars: enter", edValidChars, u'.', u"A", 1, 0, 13, false, V::Pass, 0},
    {"a special editor's type takes nothing", edComboList, u'.', u"", 0, 0, u'a', false, V::Drop, 0},
};

// No name generator is given, so the tests are numbered by row: a row put in the middle renumbers
// those after it. The table has to be defined above this line.
INSTANTIATE_TEST_SUITE_P(Types, CharFilter, testing::ValuesIn(CharCases));

// A float cell must read back under the locale: of the separators only the locale's decimal one
// is typed, whatever the locale groups thousands with.
TEST(CharFilterFloat, OnlyTheLocaleDecimalSeparatorIsTyped)
{
    struct TCase {
        Char Decimal, Thousand, Ch;
        V Expected;
    };
    // A character that is neither separator must be dropped too: with "," as decimal and a
    // no-break space for thousands, "." matches neither and still may not enter. A check against
    // the thousand separator alone would let it through.
    const TCase cases[] = {
        {u',', u'\u00a0', u'.', V::Drop}, {u',', u'\u00a0', u',', V::Pass}, {u'.', u'\u2019', u',', V::Drop},
        {u'.', u'\'', u'.', V::Pass},     {u'.', u',', u',', V::Drop},       {u',', u'.', u'.', V::Drop},
        {u'\u066b', u'\u066c', u'\u066b', V::Pass}, {u'\u066b', u'\u066c', u'.', V::Drop},
        {u'\u066b', u'\u066c', u',', V::Drop},
    };
    for (const TCase& c : cases) {
        TCharFilterInput in;
        in.Type = edFloat;
        // The text holds no separator, so a Drop here cannot come from the rule against a second
        // decimal point.
        in.Text = u"12";
        in.SelStart = 2;
        in.Ch = c.Ch;
        in.DecimalSeparator = c.Decimal;
        in.ThousandSeparator = c.Thousand;
        EXPECT_EQ(FilterEditChar(in).Verdict, c.Expected)
            << "decimal U+" << std::hex << int(c.Decimal) << ", thousand U+" << int(c.Thousand) << ", typed U+" << int(c.Ch);
    }
}

TEST(CharFilterLimit, AFullTextTakesOnlyTheEditKeysAndALimitAbove32767IsALimit)
{
    // One input serves the whole test and each step changes only what it needs, so the order of
    // the steps matters: SelLength, set for the selection check, has to go back to 0 before the
    // long texts.
    TCharFilterInput in;
    in.Text = u"abcde";
    in.SelStart = 5;
    in.LengthLimit = 5;
    // Tab is dropped like a letter once the text is full, although edNumeric lets it pass when
    // there is room.
    for (Char c : {u'x', Char(9)}) {
        in.Ch = c;
        EXPECT_EQ(FilterEditChar(in).Verdict, V::Drop) << int(c);
    }
    // Backspace, Enter and Escape must get through a full text, or the user could neither shorten
    // it nor end the edit from the keyboard.
    for (Char c : {Char(8), Char(13), Char(27)}) {
        in.Ch = c;
        EXPECT_EQ(FilterEditChar(in).Verdict, V::Pass) << int(c);
    }
    in.Ch = u'x';
    in.SelLength = 1;
    EXPECT_EQ(FilterEditChar(in).Verdict, V::Pass) << "a selection is typed over";

    // A 16-bit signed limit would read 40,000 as "none" and 70,000 as 4,464.
    for (Integer limit : {40000, 70000}) {
        // The text is exactly as long as the limit, so one more character is too many. Taking one
        // away leaves room for exactly one: 39,999 characters under a limit of 40,000 still take a
        // key.
        in.Text.assign(size_t(limit), u'1');
        in.SelStart = limit;
        in.SelLength = 0;
        in.LengthLimit = limit;
        EXPECT_EQ(FilterEditChar(in).Verdict, V::Drop) << limit;
        in.Text.pop_back();
        EXPECT_EQ(FilterEditChar(in).Verdict, V::Pass) << limit << " - 1";
    }
}

TEST(KeypadDecimal, OnlyTheKeypadKeyTypesTheLocaleSeparator)
{
    // Stands for the key data of a keypad key; the calls passing 0 stand for the main keyboard.
    // The replacement needs the point, this mark and the style switch together, and each later
    // check takes away one of the three.
    const intptr_t keypad = intptr_t(1) << 22;
    EXPECT_EQ(KeypadDecimal(u'.', keypad, true, u','), u',');
    EXPECT_EQ(KeypadDecimal(u'.', 0, true, u','), u'.') << "the main keyboard's point";
    EXPECT_EQ(KeypadDecimal(u'.', keypad, false, u','), u'.') << "only with the Excel style";
    EXPECT_EQ(KeypadDecimal(u'5', keypad, true, u','), u'5');
}

// One row of PasteCases, filled by position. A Limit of 0 means no limit.
struct TPasteCase {
    const char* What;
    TEditorType Type;
    const char16_t* Text;
    Integer SelStart, SelLength;
    const char16_t* Pasted;
    Integer Limit;
    // False only when the length is the obstacle. A paste the type rejects still counts as fitting
    // and shows itself by Result being the old text.
    bool Fits;
    const char16_t* Result;
    Integer ResultSelStart, ResultSelLength;
};

void PrintTo(const TPasteCase& C, std::ostream* Out) { *Out << C.What; }

// Empty, but the parameterised tests need a class of their own to hang the table on.
class Paste : public testing::TestWithParam<TPasteCase> {};

TEST_P(Paste, MergesByType)
{
    const TPasteCase& c = GetParam();
    TPasteInput in;
    in.Type = c.Type;
    in.Text = c.Text;
    in.SelStart = c.SelStart;
    in.SelLength = c.SelLength;
    in.Pasted = c.Pasted;
    in.ValidChars = u"AB";
    in.LengthLimit = c.Limit;
    const TPasteResult r = MergePaste(in);
    EXPECT_EQ(r.Fits, c.Fits);
    // Checked for each row, also when the paste does not fit: the text must then come back as it
    // was. Both sides go through UTF-8 so that a mismatch prints readably.
    EXPECT_EQ(StringToUtf8(r.Text), StringToUtf8(c.Result));
    // A paste that does not fit promises nothing about the selection, so the last two columns of
    // those rows are only fillers.
    if (c.Fits) {
        EXPECT_EQ(r.SelStart, c.ResultSelStart);
        EXPECT_EQ(r.SelLength, c.ResultSelLength);
    }
}

// Without a selection the caret lands at SelStart plus the pasted length: 2 + 2 = 4 for "XY" in
// "abcd". That sum holds even where the type rejects the paste, so "-2" refused at 1 gives 3. Type
// checks are all or nothing: "Bc" against "AB" is rejected whole, not cut to "B". Case changes
// reach the text already there, so "a" plus "bc" becomes "ABC".
const TPasteCase PasteCases[] = {
    {"inserted at the caret, caret after it", edNormal, u"abcd", 2, 0, u"XY", 0, true, u"abXYcd", 4, 0},
    {"a selection is replaced and stays selected", edNormal, u"abcd", 1, 2, u"XYZ", 0, true, u"aXYZd", 1, 3},
    {"one trailing line break goes", edNormal, u"", 0, 0, u"row\r\n", 0, true, u"row", 3, 0},
    {"two lines keep their breaks", edNormal, u"", 0, 0, u"a\r\nb\r\n", 0, true, u"a\r\nb\r\n", 6, 0},
    {"pasted text longer than the limit does nothing", edNormal, u"", 0, 0, u"123456", 5, false, u"", 0, 0},
    {"merged text longer than the limit does nothing", edNormal, u"1234", 4, 0, u"56", 5, false, u"1234", 0, 0},
    {"numeric takes an integer", edNumeric, u"1", 1, 0, u"23", 0, true, u"123", 3, 0},
    {"numeric refuses a minus inside", edNumeric, u"1", 1, 0, u"-2", 0, true, u"1", 3, 0},
    {"numeric takes a negative integer", edNumeric, u"", 0, 0, u"-12", 0, true, u"-12", 3, 0},
    {"numeric refuses a word, the text stays", edNumeric, u"1", 1, 0, u"x", 0, true, u"1", 2, 0},
    {"positive numeric refuses a minus", edPositiveNumeric, u"", 0, 0, u"-12", 0, true, u"", 3, 0},
    {"float takes a decimal", edFloat, u"", 0, 0, u"-1.5", 0, true, u"-1.5", 4, 0},
    {"positive float refuses a minus", edPositiveFloat, u"", 0, 0, u"-1.5", 0, true, u"", 4, 0},
    {"mixed case proper-cases the whole text", edMixedCase, u"", 0, 0, u"john smith", 0, true, u"John Smith", 10, 0},
    {"lower case", edLowerCase, u"a", 1, 0, u"BC", 0, true, u"abc", 3, 0},
    {"upper case, the whole merged text", edUpperCase, u"a", 1, 0, u"bc", 0, true, u"ABC", 3, 0},
    {"capital leaves the paste as it is", edCapital, u"", 0, 0, u"bc", 0, true, u"bc", 2, 0},
    {"valid chars all listed", edValidChars, u"A", 1, 0, u"BA", 0, true, u"ABA", 3, 0},
    {"valid chars with one unlisted", edValidChars, u"A", 1, 0, u"Bc", 0, true, u"A", 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Types, Paste, testing::ValuesIn(PasteCases));

TEST(LookupComplete, TheFirstItemBeginningWithTheTypedTextCompletesIt)
{
    // Both items begin with "ab", so their order decides: "ab" finds Abacus, and only the third
    // letter of "abb" passes over it to Abbey.
    const std::vector<String> items{u"Abacus", u"Abbey"};
    String text;
    // Starts at a value no completion can give, so the later check for 2 proves that the call
    // wrote it. It is the place where the added part begins: "ab" typed, "acus" added.
    Integer from = -1;
    ASSERT_TRUE(LookupComplete(u"ab", 2, items, false, text, from));
    EXPECT_EQ(StringToUtf8(text), "abacus") << "typed letters stay as typed";
    EXPECT_EQ(from, 2);
    ASSERT_TRUE(LookupComplete(u"abb", 3, items, false, text, from));
    EXPECT_EQ(StringToUtf8(text), "abbey");
    EXPECT_FALSE(LookupComplete(u"ab", 2, items, true, text, from)) << "case-sensitive: no item begins with ab";
    EXPECT_FALSE(LookupComplete(u"abx", 3, items, false, text, from));
    EXPECT_FALSE(LookupComplete(u"ab", 0, items, false, text, from)) << "nothing typed before the caret";
    // The caret stands after "Ab", so "zz" is neither compared nor kept: the rest of the item
    // takes its place.
    ASSERT_TRUE(LookupComplete(u"Abzz", 2, items, true, text, from)) << "only the text before the caret counts";
    EXPECT_EQ(StringToUtf8(text), "Abacus");
}

// The completion adds at most 255 characters, and never half of a character beyond the basic plane.
TEST(LookupComplete, ALongCompletionIsCutBetweenCharacters)
{
    // The first item has 300 characters to add and is cut at 255. In the second, 254 letters leave
    // room for one more 16-bit unit, but the next character needs two, so the completion ends at
    // 254.
    const std::vector<String> items{u"a" + String(300, u'b'), u"c" + String(254, u'd') + u"\U0001F600e"};
    String text;
    Integer from = -1;
    ASSERT_TRUE(LookupComplete(u"a", 1, items, false, text, from));
    EXPECT_EQ(text, u"a" + String(255, u'b'));
    ASSERT_TRUE(LookupComplete(u"c", 1, items, false, text, from));
    EXPECT_EQ(text, u"c" + String(254, u'd')) << "the pair across the limit stays out whole";
}

// The editor's length limit cuts the completion too, between characters; a text already at the
// limit is left as it is.
TEST(LookupComplete, TheCompletionStaysWithinTheLengthLimit)
{
    const std::vector<String> items{u"Abcdefgh", u"x\U0001F600y"};
    String text;
    Integer from = -1;
    ASSERT_TRUE(LookupComplete(u"ab", 2, items, false, text, from, 5));
    EXPECT_EQ(StringToUtf8(text), "abcde");
    ASSERT_TRUE(LookupComplete(u"ab", 2, items, false, text, from, 0));
    EXPECT_EQ(StringToUtf8(text), "abcdefgh") << "no limit";
    // The limit of 2 leaves one unit after "x" and the pair needs two. Nothing is added, yet the
    // call still reports a match, unlike the one below, where the typed text already fills the
    // limit.
    ASSERT_TRUE(LookupComplete(u"x", 1, items, false, text, from, 2));
    EXPECT_EQ(StringToUtf8(text), "x") << "the pair that does not fit whole stays out";
    // Replaces the result of the call before, so that the last check can show a failed call leaves
    // the caller's text untouched.
    text = u"kept";
    EXPECT_FALSE(LookupComplete(u"ab", 2, items, false, text, from, 2));
    EXPECT_EQ(StringToUtf8(text), "kept");
}

}  // namespace
}  // namespace gw
