// The combo editor's pure rules: completion of the typed prefix, and the drop-down width.
#include "grid/interaction/combo_type_ahead.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// One row of the completion table. Item holds the index in the item list, or -1 when the text came
// from the lookup list instead. Text is the whole edit text, while Caret says how many of its
// leading characters count as typed.
struct CompletionCase {
    const char* Name;
    const char16_t* Text;
    Integer Caret;
    bool CaseSensitive;
    Integer Item;  // -2: no match
    const char16_t* Result;  // the completed text
};

class TypeAhead : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(TypeAhead, CompletesTheTypedPrefixToTheFirstMatchingEntry)
{
    const CompletionCase& c = GetParam();
    TStringList items;
    // Both Abc and Abd begin with "ab", so their order here decides which one a short prefix
    // completes to.
    items.SetCommaText(u"Abc,Abd,x");
    TStringList lookup;
    lookup.SetCommaText(u"Lookup,Loop");
    const TTypeAheadResult r = CompleteTypeAhead(c.Text, c.Caret, items, &lookup, c.CaseSensitive);
    ASSERT_EQ(r.Found, c.Item != -2);
    // A miss ends the row here, so the empty Result of the -2 rows is not compared with anything.
    if (!r.Found) return;
    EXPECT_EQ(r.ItemIndex, c.Item);
    EXPECT_EQ(StringToUtf8(r.Text), StringToUtf8(c.Result));
    EXPECT_EQ(r.SelStart, c.Caret) << "the completion after the typed letters is selected";
    // The selection runs to the end of the text: "ab" with the caret at 2 becomes "abc" with
    // SelStart 2 and SelLength 1, so the next typed letter would replace the "c".
    EXPECT_EQ(r.SelStart + r.SelLength, Integer(r.Text.size()));
}

// The expected texts keep the typed letters' case and take only the rest from the entry: "LOOK"
// against "Lookup" gives "LOOKup", and "ab" against "Abc" gives "abc".
INSTANTIATE_TEST_SUITE_P(Cases, TypeAhead,
                         ::testing::Values(CompletionCase{"FirstOfTwoWins", u"ab", 2, false, 0, u"abc"},
                                           CompletionCase{"OnlyTheTextBeforeTheCaret", u"abz", 2, false, 0, u"abc"},
                                           CompletionCase{"CaseSensitiveMisses", u"ab", 2, true, -2, u""},
                                           CompletionCase{"CaseSensitiveHits", u"Abd", 3, true, 1, u"Abd"},
                                           CompletionCase{"EmptyPrefixMatchesNothing", u"abc", 0, false, -2, u""},
                                           CompletionCase{"LookupListWhenNoItem", u"LOOK", 4, false, -1, u"LOOKup"},
                                           CompletionCase{"NoEntryAtAll", u"q", 1, false, -2, u""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(TypeAheadLimit, ACompletionAddsAtMost255Characters)
{
    TStringList items;
    items.Add(u"a" + String(400, u'b'));
    const TTypeAheadResult r = CompleteTypeAhead(u"a", 1, items, nullptr, false);
    ASSERT_TRUE(r.Found);
    // The entry has 401 characters; the typed one plus 255 added ones make 256.
    EXPECT_EQ(r.Text.size(), 256u);
    // A character beyond the basic plane across the limit stays out whole.
    items.Clear();
    // The emoji takes two char16_t units, the 255th and 256th after the typed letter. The limit
    // would fall between them, so the completion stops at 254 added units.
    items.Add(u"a" + String(254, u'b') + u"\U0001F600c");
    const TTypeAheadResult pair = CompleteTypeAhead(u"a", 1, items, nullptr, false);
    ASSERT_TRUE(pair.Found);
    EXPECT_EQ(pair.Text, u"a" + String(254, u'b'));
    EXPECT_EQ(pair.SelLength, 254);
}

TEST(DropDownWidth, WidensForTheWidestTextWithRoomForTheScrollBarOnlyWhenThereIsOne)
{
    // 96 + 5 exceeds the current 100, so the width becomes 96 + 8 = 104; in the next case 95 + 5
    // only reaches 100 and nothing changes.
    EXPECT_EQ(DropDownWidthFor(100, 8, {50, 96}), 104) << "no scroll bar: text + 8 once within 5 pixels";
    EXPECT_EQ(DropDownWidthFor(100, 8, {50, 95}), 100);
    // Two texts against a second argument of 1 bring in the scroll bar: 80 + 25 = 105, although 80
    // + 5 alone would have fitted.
    EXPECT_EQ(DropDownWidthFor(100, 1, {50, 80}), 105) << "scroll bar: text + 25";
    EXPECT_EQ(DropDownWidthFor(100, 2, {75, 60}), 100);
    EXPECT_EQ(DropDownWidthFor(100, 8, {}), 100);
}

}  // namespace
}  // namespace gw
