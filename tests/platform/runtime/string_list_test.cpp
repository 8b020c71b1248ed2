// TStringList: comma and delimited text, sorting with duplicates, names and values, text and
// line breaks, change events, and reading and writing files in their encodings.
#include "platform/runtime/string_list.h"

#include "platform/runtime/exceptions.h"
#include "platform/runtime/format.h"
#include "platform/runtime/streams.h"
#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw {
namespace {

using Items = std::vector<String>;

// Reads the list through Count and Get of the base class, so it serves any TStrings. A whole
// vector is compared at once, which shows a wrong count and a wrong order in one failure.
Items ItemsOf(const TStrings& list)
{
    Items items;
    for (Integer i = 0; i < list.Count(); ++i) items.push_back(list.Get(i));
    return items;
}

// Adds the items one at a time after clearing, so that no text parser takes part. The tests of the
// writing side thus do not depend on the reading side.
void Fill(TStrings& list, const Items& items)
{
    list.Clear();
    for (const auto& s : items) list.Add(s);
}

String Path(const std::filesystem::path& p) { return Utf8ToString(p.string()); }

// Writing and reading are each held against the same literal text, so two mistakes that cancel out
// in a round trip would still show.
TEST(StringList, CommaTextRoundTripsQuotesBlanksAndEmptyItems)
{
    struct Case {
        Items items;
        String text;
    };
    // A single empty item is written as a pair of quotes because an empty text already means no
    // items; two empty items need just the comma between them. The item made of two quotes becomes
    // six: each is doubled, which gives four, and two enclose them.
    const Case cases[] = {
        {{u"a", u"b c", u"", u"d\"e", u" lead"}, u"a,\"b c\",,\"d\"\"e\",\" lead\""},
        {{u""}, u"\"\""},
        {{}, u""},
        {{u"a", u""}, u"a,"},
        {{u"", u""}, u","},
        {{u"", u"x"}, u",x"},
        {{u"x,y", u"tab\there"}, u"\"x,y\",\"tab\there\""},
        {{u"Grüße", u"\"\""}, u"Grüße,\"\"\"\"\"\""},
    };
    for (const auto& c : cases) {
        TStringList list;
        Fill(list, c.items);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(ItemsOf(back), c.items) << StringToUtf8(c.text);
    }
}

// Covers input that the writer would not produce: loose blanks, a quote left open and text
// directly after a closing quote.
TEST(StringList, CommaTextReadingSplitsAtBlanksUnlessQuoted)
{
    struct Case {
        String text;
        Items items;
    };
    // Blanks around a comma add no item, while two commas in a row enclose an empty one. An open
    // quote runs to the end of the text, and a closing quote ends its item, so "a"b gives a and b.
    const Case cases[] = {
        {u"a b,c", {u"a", u"b", u"c"}}, {u"  \"a b\" ,  c  ", {u"a b", u"c"}}, {u"a,,b", {u"a", u"", u"b"}},
        {u"\"open", {u"open"}},         {u"\"a\"b,c", {u"a", u"b", u"c"}},     {u"   ", {}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(ItemsOf(list), c.items) << StringToUtf8(c.text);
    }
}

TEST(StringList, DelimitedTextFollowsDelimiterQuoteCharAndStrictDelimiter)
{
    TStringList list;
    list.Delimiter = u';';
    list.QuoteChar = u'\'';
    // Without StrictDelimiter a blank separates as well as the delimiter does, hence three items
    // from a text with one semicolon.
    list.SetDelimitedText(u"a b;c");
    EXPECT_EQ(ItemsOf(list), (Items{u"a", u"b", u"c"}));

    // Now the semicolon alone separates and blanks belong to the items, so the second one keeps a
    // blank on both sides. The quote character still protects the delimiter in 'd;e'.
    list.StrictDelimiter = true;
    list.SetDelimitedText(u"a b; c ;'d;e'");
    EXPECT_EQ(ItemsOf(list), (Items{u"a b", u" c ", u"d;e"}));

    const Items items{u"a b", u"c;d", u"e'f", u" ", u""};
    Fill(list, items);
    // In strict mode a blank is no reason to quote: "a b" and the single blank stand bare. Quotes
    // appear where the item holds the delimiter or the quote character, which is doubled inside
    // them, and the last, empty item shows as the trailing semicolon.
    EXPECT_EQ(list.DelimitedText(), u"a b;'c;d';'e''f'; ;");
    TStringList back;
    back.Delimiter = u';';
    back.QuoteChar = u'\'';
    back.StrictDelimiter = true;
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(ItemsOf(back), items);
    // CommaText ignores Delimiter and QuoteChar and leaves them as they were.
    EXPECT_EQ(list.CommaText(), u"a b,c;d,e'f, ,");
    // StrictDelimiter, unlike these two, did shape the CommaText above: "a b" stands there without
    // quotes, which a list with default settings would have written.
    EXPECT_EQ(list.Delimiter, u';');
}

// Where the delimiter is itself a blank, a reader that passes over blanks around items cannot see
// an empty item between two delimiters: it is written quoted, so that every item reads back.
TEST(StringList, ABlankDelimiterKeepsEmptyItems)
{
    struct Case {
        Char delimiter;
        bool strict;
        Items items;
        String text;
    };
    const Case cases[] = {
        {u'\t', false, {u"a", u"", u"b"}, u"a\t\"\"\tb"},
        {u'\t', false, {u"", u"a"}, u"\"\"\ta"},
        {u'\t', false, {u"a", u""}, u"a\t\"\""},
        {u'\t', false, {u"", u""}, u"\"\"\t\"\""},
        {u' ', false, {u"a", u"", u"b"}, u"a \"\" b"},
        {u' ', false, {u"x y", u"", u""}, u"\"x y\" \"\" \"\""},
        // A strict reader splits at every delimiter, and other delimiters are seen between blanks.
        {u'\t', true, {u"a", u"", u"b"}, u"a\t\tb"},
        {u';', false, {u"a", u"", u"b"}, u"a;;b"},
    };
    // The text does not tell which delimiter and mode it was written with, so the reading list
    // gets the same settings before it parses.
    for (const auto& c : cases) {
        TStringList list;
        list.Delimiter = c.delimiter;
        list.StrictDelimiter = c.strict;
        Fill(list, c.items);
        // The case number is printed because the delimiters are mostly blanks and hard to tell
        // apart in a message. It is the distance of c from the array's start, so c has to stay a
        // reference into the array.
        EXPECT_EQ(list.DelimitedText(), c.text) << &c - cases;
        TStringList back;
        back.Delimiter = c.delimiter;
        back.StrictDelimiter = c.strict;
        back.SetDelimitedText(list.DelimitedText());
        EXPECT_EQ(ItemsOf(back), c.items) << &c - cases;
    }
}

TEST(StringList, SortedListsHonourDuplicatesAndCase)
{
    TStringList list;
    list.SetSorted(true);
    // Compared without case, the second "apple" equals "Apple", and the one added first stays.
    for (const char16_t* s : {u"pear", u"Apple", u"fig", u"apple"}) list.Add(s);
    EXPECT_EQ(ItemsOf(list), (Items{u"Apple", u"fig", u"pear"})) << "dupIgnore drops apple";
    // Adding a duplicate that is dropped returns the index of the text already there, here 1 for
    // "fig".
    EXPECT_EQ(list.Add(u"FIG"), 1);

    // Duplicates is consulted when a text is added, so one list can go through the three settings
    // in turn.
    list.Duplicates = dupError;
    try {
        list.Add(u"PEAR");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), u"String list does not allow duplicates");
    }

    list.Duplicates = dupAccept;
    list.Add(u"fig");
    EXPECT_EQ(ItemsOf(list), (Items{u"Apple", u"fig", u"fig", u"pear"}));

    // With case counted, "apple" no longer equals "Apple", so even dupIgnore lets it in and the
    // count goes from 4 to 5. IndexOf follows the same setting.
    list.SetCaseSensitive(true);
    list.Duplicates = dupIgnore;
    list.Add(u"apple");
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.IndexOf(u"APPLE"), -1);

    Integer index = -1;
    EXPECT_TRUE(list.Find(u"fig", index));
    EXPECT_EQ(index, list.IndexOf(u"fig"));
    // A failed Find still sets the index, to the place where the text would go. "kiwi" belongs
    // after both figs and before "pear", which is index 4 of the five items.
    EXPECT_FALSE(list.Find(u"kiwi", index));
    EXPECT_EQ(list.Get(index - 1), u"fig") << "insertion point";
    EXPECT_EQ(list.Get(index), u"pear");
}

// Counts the comparisons a sorted list makes.
class CountingStringList : public TStringList {
public:
    // Mutable because CompareStrings is const and still has to count.
    mutable Integer Comparisons = 0;

protected:
    // Counts and then leaves the result to the base class, so the order of the list is the same as
    // without counting.
    Integer CompareStrings(StringView S1, StringView S2) const override
    {
        ++Comparisons;
        return TStringList::CompareStrings(S1, S2);
    }
};

TEST(StringList, FillingASortedListInOrderComparesOncePerText)
{
    CountingStringList list;
    list.SetSorted(true);
    Integer changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    const Integer n = 2000;
    // The number is padded to five digits so that text order equals number order: k00009 comes
    // before k00010, while k9 would come after k10. Each text therefore belongs at the end, and
    // Add returns i.
    for (Integer i = 0; i < n; ++i) EXPECT_EQ(list.Add(Format(u"k%05d", {i})), i);
    // The bound allows two comparisons per text, 4000 in total, so it leaves some room but fails
    // for a binary search on each Add.
    EXPECT_LE(list.Comparisons, 2 * n) << "a search per text would make about 11 each";
    EXPECT_EQ(changes, n);

    // A text equal to the last one still finds the first match; one before it goes in its place.
    TStringList small;
    small.SetSorted(true);
    small.Duplicates = dupAccept;
    for (const char16_t* s : {u"a", u"b", u"b"}) small.Add(s);
    struct Case {
        TDuplicates duplicates;
        const char16_t* text;
        Integer index;
    };
    // The list holds a, b, b. "B" equals b without case: dupIgnore returns the first match, 1, and
    // dupAccept inserts before the matches, also at 1. "ab" falls between a and b, and "c" goes to
    // the end at 3.
    const Case cases[] = {{dupIgnore, u"B", 1}, {dupAccept, u"B", 1}, {dupAccept, u"ab", 1}, {dupAccept, u"c", 3}};
    for (const Case& c : cases) {
        TStringList l;
        // Each case works on a fresh copy, since an accepted text changes the list and would shift
        // the indexes of the next case.
        l.Assign(&small);
        l.SetSorted(true);
        l.Duplicates = c.duplicates;
        EXPECT_EQ(l.Add(c.text), c.index) << StringToUtf8(c.text);
        Integer at = -1;
        EXPECT_TRUE(l.Find(c.text, at));
        EXPECT_EQ(at, c.index) << StringToUtf8(c.text);
    }
}

TEST(StringList, PositionalEditsOfASortedListAreRefusedAndChangeNothing)
{
    TStringList list;
    // The items go in while the list is still unsorted; turning sorting on then orders what it
    // already holds.
    list.SetCommaText(u"c,a,b");
    list.SetSorted(true);
    const Items before = ItemsOf(list);
    EXPECT_EQ(before, (Items{u"a", u"b", u"c"}));
    // In these three the caller picks the position, which could break the order that searching a
    // sorted list relies on.
    const std::function<void()> ops[] = {
        [&] { list.Insert(0, u"z"); },
        [&] { list.Put(0, u"z"); },
        [&] { list.Move(0, 2); },
    };
    for (const auto& op : ops) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), u"Operation not allowed on sorted list");
        }
        // Compared after each operation: the refusal has to come before anything is removed or
        // moved.
        EXPECT_EQ(ItemsOf(list), before);
    }
}

TEST(StringList, IndexErrorsNameThePosition)
{
    TStringList list;
    list.Add(u"a");
    // Each operation has one bad index, and the message must name that one: Exchange(0, 1) reports
    // 1, not the valid 0. Insert is tried at 2 because in a list of one item position 1 is the
    // end, where a text may be appended.
    const std::function<void()> ops[] = {
        [&] { list.Get(1); },
        [&] { list.Delete(-1); },
        [&] { list.Insert(2, u"x"); },
        [&] { list.Exchange(0, 1); },
        [&] { list.SetObjects(1, nullptr); },
    };
    // Matched to the operations by position, so both arrays must keep the same length and order.
    const char16_t* messages[] = {u"List index out of bounds (1)", u"List index out of bounds (-1)",
                                  u"List index out of bounds (2)", u"List index out of bounds (1)",
                                  u"List index out of bounds (1)"};
    for (size_t i = 0; i < std::size(ops); ++i) {
        try {
            ops[i]();
            // ADD_FAILURE lets the loop go on to the other operations, where FAIL would leave the
            // test.
            ADD_FAILURE() << i;
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), messages[i]);
        }
    }
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    // The three lines cover a plain pair, one with blanks and a second equals sign, and one with
    // no separator. The split is at the first separator and trims nothing, so the name "Host "
    // keeps its blank and the value is " a=b".
    list.SetText(u"Port=502\r\nHost = a=b\r\nplain\r\n");
    EXPECT_EQ(list.Names(0), u"Port");
    EXPECT_EQ(list.Names(1), u"Host ");
    // A line without a separator has neither name nor value; both come back empty instead of
    // raising an error.
    EXPECT_EQ(list.Names(2), u"");
    EXPECT_EQ(list.Values(u"port"), u"502");
    EXPECT_EQ(list.Values(u"Host "), u" a=b");
    EXPECT_EQ(list.ValueFromIndex(2), u"");
    EXPECT_EQ(list.Values(u"missing"), u"");
    EXPECT_EQ(list.IndexOfName(u"PORT"), 0);

    // An existing name has its line replaced in place, and an unknown one is appended as a new
    // line.
    list.SetValues(u"Port", u"503");
    list.SetValues(u"Timeout", u"10");
    EXPECT_EQ(ItemsOf(list), (Items{u"Port=503", u"Host = a=b", u"plain", u"Timeout=10"}));
    // Setting an empty value deletes the line. The Host line thereby moves up to index 0, which
    // the next step uses.
    list.SetValues(u"port", u"");
    EXPECT_EQ(list.IndexOfName(u"Port"), -1);
    list.SetValueFromIndex(0, u"x");
    EXPECT_EQ(list.Get(0), u"Host =x");

    // From here a name ends at the colon, and names are still matched without case.
    list.NameValueSeparator = u':';
    list.Add(u"Key:Value");
    EXPECT_EQ(list.Values(u"key"), u"Value");
}

TEST(StringList, TextUsesLineBreakAndReadsEveryLineEnd)
{
    struct Case {
        String text;
        Items items;
    };
    // A line break ends a line and does not begin another, so "a\r\n" is one item and it takes a
    // second break to get an empty one. By the same rule "\n" is one empty item and an empty text
    // is none.
    const Case cases[] = {
        {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {u"a\r\n", {u"a"}},
        {u"a\r\n\r\n", {u"a", u""}},
        {u"\n", {u""}},
        {u"", {}},
    };
    // One list serves all cases, which also shows that SetText replaces the former items.
    TStringList list;
    for (const auto& c : cases) {
        list.SetText(c.text);
        EXPECT_EQ(ItemsOf(list), c.items) << StringToUtf8(c.text);
    }
    list.SetText(u"x\ny");
    // Writing uses LineBreak whatever break was read, and puts one after the last item too.
    EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
    list.LineBreak = u"|";
    EXPECT_EQ(list.Text(), u"x|y|");
    // With its own LineBreak set, the list splits at that alone, and the "\n" stays inside the
    // second item.
    list.SetText(u"1|2\n3|");
    EXPECT_EQ(ItemsOf(list), (Items{u"1", u"2\n3"}));
}

TEST(StringList, ACutUtf16FileEndsInAReplacementCharacterHoweverItIsLoaded)
{
    test::ScratchDir dir("string_list_cut_utf16");
    const auto file = dir / "cut.txt";
    // Seven bytes: the mark FF FE, two whole units for O and K, and a single byte that is half a
    // unit. That half becomes U+FFFD instead of being dropped. The length is given because the
    // text contains zero bytes.
    test::writeBytes(file, std::string("\xFF\xFEO\0K\0!", 7));
    TStringList detected;
    detected.LoadFromFile(Path(file));
    TStringList given;
    // Loading with detection and loading with a named encoding must treat the cut end alike, so
    // the two results are compared with each other below.
    given.LoadFromFile(Path(file), TTextEncoding::Utf16LE);
    EXPECT_EQ(ItemsOf(detected), (Items{u"OK\uFFFD"}));
    EXPECT_EQ(ItemsOf(given), ItemsOf(detected));

    test::writeBytes(file, std::string("O\0K\0!", 5));
    given.LoadFromFile(Path(file), TTextEncoding::Utf16LE);
    EXPECT_EQ(ItemsOf(given), (Items{u"OK\uFFFD"})) << "no mark: the given encoding";
}

TEST(StringList, ChangeEventsAreHeldBackDuringAnUpdate)
{
    TStringList list;
    int changing = 0;
    int changed = 0;
    // The handler also checks that the list passes itself as the sender, not some inner object.
    list.OnChanging = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &list);
        ++changing;
    };
    list.OnChange = [&](TObject*) { ++changed; };
    list.Add(u"a");
    list.Add(u"b");
    EXPECT_EQ(changed, 2);
    // Up to here each Add raised both events once. The whole update adds one OnChanging at its
    // start and one OnChange at its end, which makes three of each, however many edits lie
    // between.
    list.BeginUpdate();
    list.SetCommaText(u"x,y,z");
    list.Delete(0);
    EXPECT_EQ(changed, 2);
    list.EndUpdate();
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
}

TEST(StringList, ObjectsTravelWithTheirTextsThroughSortsAndAssign)
{
    // Declared before the list, so they outlive it: the list holds plain pointers to them.
    TObject one;
    TObject two;
    TStringList list;
    list.AddObject(u"b", &two);
    list.AddObject(u"a", &one);
    list.Sort();
    EXPECT_EQ(list.Objects(0), &one);
    EXPECT_EQ(list.IndexOfObject(&two), 1);

    list.Add(u"ccc");
    list.Add(u"dd");
    // The callback gets two indexes, not texts, and has to look the items up itself. Subtracting
    // a's length from b's puts longer texts first; "a" and "b" tie and keep their order.
    list.CustomSort([](TStringList* l, Integer a, Integer b) {
        return static_cast<Integer>(l->Get(b).size()) - static_cast<Integer>(l->Get(a).size());
    });
    EXPECT_EQ(ItemsOf(list), (Items{u"ccc", u"dd", u"a", u"b"})) << "stable: a before b";

    TStringList copy;
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(&list));
    EXPECT_EQ(copy.Objects(2), &one);
    // Assigning a list to itself must not clear the source before it is copied.
    copy.Assign(&copy);
    EXPECT_EQ(copy.Count(), 4);
    // A source that is no list of strings has nothing to convert from, which raises an error.
    TComponent other(nullptr);
    EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(StringList, LoadFromFileDetectsTheEncodingAndSaveKeepsIt)
{
    const Items expected{u"Grüße €", u"Zeile 2"};
    struct Case {
        const char* file;
        TTextEncoding encoding;
        bool bom;
    };
    // Two of the files carry no mark and are told apart by their bytes. In the ANSI file "ü" is
    // FC, which cannot occur in UTF-8, so the file is not taken for UTF-8.
    const Case cases[] = {
        {"string_list_utf8_bom.txt", TTextEncoding::Utf8, true},
        {"string_list_utf8.txt", TTextEncoding::Utf8, false},
        {"string_list_ansi.txt", TTextEncoding::Ansi, false},
        {"string_list_utf16le.txt", TTextEncoding::Utf16LE, true},
        {"string_list_utf16be.txt", TTextEncoding::Utf16BE, true},
    };
    test::ScratchDir dir("string_list_files");
    for (const auto& c : cases) {
        TStringList list;
        list.LoadFromFile(Path(test::fixture(c.file)));
        EXPECT_EQ(ItemsOf(list), expected) << c.file;
        EXPECT_EQ(list.Encoding(), c.encoding) << c.file;
        EXPECT_EQ(list.HadBOM(), c.bom) << c.file;
        const auto copy = dir / c.file;
        // No encoding is passed, so the one found on loading is used, along with whether there was
        // a mark. The copy must equal the source byte for byte.
        list.SaveToFile(Path(copy));
        EXPECT_EQ(test::readBytes(copy), test::readBytes(test::fixture(c.file))) << c.file;
    }
}

TEST(StringList, AGivenEncodingAppliesWhenThereIsNoByteOrderMark)
{
    TStringList list;
    // Without a mark the given encoding overrules detection. The UTF-8 bytes C3 BC of "ü" are then
    // read as two characters, Ã and ¼.
    list.LoadFromFile(Path(test::fixture("string_list_utf8.txt")), TTextEncoding::Ansi);
    EXPECT_EQ(list.Get(0), u"GrÃ¼ÃŸe â‚¬") << "valid UTF-8 read as ANSI when asked to";
    list.LoadFromFile(Path(test::fixture("string_list_utf16le.txt")), TTextEncoding::Ansi);
    EXPECT_EQ(list.Get(0), u"Grüße €") << "the mark decides";
    EXPECT_EQ(list.Encoding(), TTextEncoding::Utf16LE);
}

TEST(StringList, NewListsAreSavedWithoutLosingCharacters)
{
    test::ScratchDir dir("string_list_new");
    TStringList list;
    list.Add(u"Grüße €");
    // A new list has no encoding from a file. Its characters fit in Windows-1252, so it is saved
    // that way, one byte each, with the euro sign as 80.
    list.SaveToFile(Path(dir / "ansi.txt"));
    // The literal is split before the e because a hex escape takes in every hex digit that follows
    // it.
    EXPECT_EQ(test::readBytes(dir / "ansi.txt"),
              "Gr\xFC\xDF"
              "e \x80\r\n");
    // These characters do not exist in Windows-1252, so the whole file turns to UTF-8 with a mark.
    // The earlier save did not bind the list to its encoding.
    list.Add(u"日本");
    list.SaveToFile(Path(dir / "wide.txt"));
    EXPECT_EQ(test::readBytes(dir / "wide.txt"),
              "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n");
    TStringList back;
    back.LoadFromFile(Path(dir / "wide.txt"));
    EXPECT_TRUE(back.Equals(&list));

    // The last argument leaves out the mark, so the file starts directly with G and r, two bytes
    // each.
    list.SaveToFile(Path(dir / "le.txt"), TTextEncoding::Utf16LE, false);
    EXPECT_EQ(test::readBytes(dir / "le.txt").substr(0, 4), std::string("G\0r\0", 4));
}

// Saved without an encoding, a list reads back as itself: Windows-1252 bytes that happen to form
// UTF-8 ("ß" then a no-break space is DF A0, a letter of another script in UTF-8) would be taken
// for UTF-8 on loading, so such a text is saved as UTF-8 with its mark instead, whether the list
// is new or was found to be Windows-1252 when loaded; a text that reads back stays Windows-1252.
TEST(StringList, SavedListsReadBackAsThemselves)
{
    test::ScratchDir dir("string_list_back");
    const auto ansiFile = dir / "ansi.txt";
    // E9 followed by a carriage return is no valid UTF-8, so this file is recognised as
    // Windows-1252.
    test::writeBytes(ansiFile, "caf\xE9\r\n");
    for (const bool loaded : {false, true}) {
        // Bytes that form UTF-8, and bytes that begin as a byte-order mark does (UTF-16, UTF-8).
        for (const char16_t* text : {u"Fu\u00DF\u00A0Weg", u"\u00C3\u00A9t\u00C3\u00A9", u"\u00C2\u00B0C",
                                     u"\u00FF\u00FEab", u"\u00EF\u00BB\u00BF\u00FF"}) {
            SCOPED_TRACE(StringToUtf8(text) + (loaded ? " (loaded)" : " (new)"));
            TStringList list;
            if (loaded) {
                list.LoadFromFile(Path(ansiFile));
                // Loading matters here for the encoding it finds. The text is cleared so that both
                // rounds save the same single item.
                list.Clear();
            }
            list.Add(text);
            const auto file = dir / "saved.txt";
            // Take the third text: as Windows-1252 it would be C2 B0 43, which a reader takes for
            // UTF-8 and turns into "°C", one character short.
            list.SaveToFile(Path(file));
            TStringList back;
            back.LoadFromFile(Path(file));
            EXPECT_EQ(ItemsOf(back), ItemsOf(list));
        }
    }
    TStringList plain;
    plain.LoadFromFile(Path(ansiFile));
    // In UTF-8, DF must be followed by a continuation byte, and the e after it is none. The saved
    // bytes cannot be mistaken, so the file stays Windows-1252.
    plain.Add(u"Stra\u00DFe");
    plain.SaveToFile(Path(dir / "plain.txt"));
    EXPECT_EQ(test::readBytes(dir / "plain.txt"),
              "caf\xE9\r\nStra\xDF"
              "e\r\n");
    // Loaded with the code page given, the file keeps it: its reader names it too.
    const auto given = dir / "given.txt";
    test::writeBytes(given, "\xC3\xA9\r\n");
    TStringList named;
    // The bytes C3 A9 would be detected as one "é", but the caller asks for ANSI and gets two
    // characters. The save then writes the same two bytes and does not switch to UTF-8.
    named.LoadFromFile(Path(given), TTextEncoding::Ansi);
    named.SaveToFile(Path(given));
    EXPECT_EQ(test::readBytes(given), "\xC3\xA9\r\n");
}

TEST(StringList, StreamsAndMissingFiles)
{
    TMemoryStream stream;
    stream.WriteBuffer(std::string_view("skip|one\r\ntwo"));
    // Loading starts at the stream's current position, so the five bytes of "skip|" are passed
    // over.
    stream.SetPosition(5);
    TStringList list;
    list.LoadFromStream(&stream);
    EXPECT_EQ(ItemsOf(list), (Items{u"one", u"two"}));

    TMemoryStream out;
    // The last argument asks for the mark. The second item, read without a line end, gets one when
    // written.
    list.SaveToStream(&out, TTextEncoding::Utf8, true);
    EXPECT_EQ(out.Bytes(), "\xEF\xBB\xBFone\r\ntwo\r\n");

    test::ScratchDir dir("string_list_missing");
    const String missing = Path(dir / "none.txt");
    try {
        list.LoadFromFile(missing);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), u"Cannot open file \"" + missing + u"\". No such file or directory");
    }
    EXPECT_EQ(list.Count(), 2) << "a failed load keeps the list";
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

// A list of texts whose insertions can be made to fail, as a list with limited room would; it
// records when updating starts and ends.
class TFailingStrings : public TStrings {
public:
    // Items are kept in a plain vector, and the class supplies just the basic operations. Put,
    // Exchange, Move and the comma text come from the base class and have to work through these.
    Integer Count() const override { return static_cast<Integer>(m_items.size()); }
    String Get(Integer Index) const override
    {
        CheckIndex(Index);
        return m_items[static_cast<size_t>(Index)];
    }
    // Still works while insertions fail, so setting the comma text gets past its clearing and
    // stops at the first new item.
    void Clear() override { m_items.clear(); }
    void Delete(Integer Index) override
    {
        CheckIndex(Index);
        m_items.erase(m_items.begin() + Index);
    }
    void Insert(Integer Index, const String& S) override
    {
        // Raised before the vector is touched, so a refused insertion adds nothing.
        if (FailInserts) throw EStringListError(u"No room");
        m_items.insert(m_items.begin() + Index, S);
    }

    bool FailInserts = false;
    // One entry per call of SetUpdateState, true for a start and false for an end.
    std::vector<bool> UpdateStates;

protected:
    void SetUpdateState(bool Updating) override { UpdateStates.push_back(Updating); }

private:
    std::vector<String> m_items;
};

TEST(StringList, AFailedExchangeOrMoveEndsItsUpdate)
{
    // Each of these needs an insertion, which is where it will fail, with its update already
    // begun.
    const std::pair<const char*, std::function<void(TStrings&)>> operations[] = {
        {"Exchange", [](TStrings& l) { l.Exchange(0, 2); }},
        {"Move", [](TStrings& l) { l.Move(0, 2); }},
        {"Put", [](TStrings& l) { l.Put(1, u"x"); }},
        {"CommaText", [](TStrings& l) { l.SetCommaText(u"x,y"); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        TFailingStrings list;
        list.SetCommaText(u"a,b,c");
        // Filling the list above logged an update of its own. The log is emptied, and insertions
        // start to fail only now, so that it holds the tested operation alone.
        list.UpdateStates.clear();
        list.FailInserts = true;
        EXPECT_THROW(operation(list), EStringListError);
        // A count left above zero would hold back later change events for good.
        EXPECT_EQ(list.UpdateCount(), 0);
        EXPECT_EQ(list.UpdateStates, (std::vector<bool>{true, false})) << "the update ended once";
    }
}

TEST(StringList, ChangesAreReportedAgainAfterAFailedUpdate)
{
    // A sorted list refuses Put inside the base class's Exchange; the owner must still hear of
    // the next change.
    class TSortedView : public TStringList {
    public:
        // Goes past TStringList's own Exchange to the general one in the base class, which runs
        // through Put.
        void Exchange(Integer Index1, Integer Index2) override { TStrings::Exchange(Index1, Index2); }
    };
    TSortedView list;
    list.SetCommaText(u"b,a");
    list.SetSorted(true);
    int changed = 0;
    // Attached after filling and sorting, so the count starts at zero for the exchange.
    list.OnChange = [&](TObject*) { ++changed; };
    EXPECT_THROW(list.Exchange(0, 1), EStringListError);
    EXPECT_EQ(changed, 1) << "the end of the failed update is a change";
    // Reported only if the failed exchange closed its update; otherwise the count would stay at 1.
    list.Add(u"c");
    EXPECT_EQ(changed, 2);
}

}  // namespace
}  // namespace gw
