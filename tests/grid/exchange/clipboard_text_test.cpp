// The clipboard text read apart from a grid: lines and fields, multi-line fields, the measure.
#include "grid/exchange/clipboard_text.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gw::test {
namespace {

// Lines as "field|field" with a trailing "/" for a line ended by a break.
std::vector<std::string> Shape(const String& Text)
{
    std::vector<std::string> shape;
    const TClipText clip(Text);
    for (const TClipText::TLine& line : clip.Lines()) {
        std::string s;
        size_t from = 0;
        for (size_t i = 0; i < line.Fields; ++i) {
            bool lineFeed = false;
            const StringView field = FieldAt(line.Text, from, lineFeed);
            EXPECT_EQ(lineFeed, field.find(u'\n') != StringView::npos) << StringToUtf8(String(field));
            from += field.size() + 1;
            s += (i ? "|" : "") + StringToUtf8(String(field));
        }
        EXPECT_EQ(from, line.Text.size() + 1) << "the fields cover the line";
        shape.push_back(s + (line.EndsWithBreak ? "/" : ""));
    }
    return shape;
}

TEST(ClipboardText, LinesEndAtCarriageReturnsAndFieldsAtTabs)
{
    struct Case {
        const char16_t* Text;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {u"", {""}},
        {u"x", {"x"}},
        {u"a\tb\r\nc\td\r\n", {"a|b/", "c|d/", ""}},
        {u"a\rb", {"a/", "b"}},  // a lone CR breaks too
        {u"a\nb", {"a/", "b"}},  // no CR at all: another program's lines, ended by LF alone
        {u"a\tb\nc\n", {"a|b/", "c/", ""}},
        {u"\"m\nn\"\tq\np", {"\"m\nn\"|q/", "p"}},  // an LF in a quoted field stays there
        {u"\"say \"\"x\nhi\"\"\"\nz", {"\"say \"\"x\nhi\"\"\"/", "z"}},  // doubled quotes do not end it
        {u"5\" wide\nnext", {"5\" wide/", "next"}},  // a quote inside a field quotes nothing
        {u"x\t\"a\nb\"", {"x|\"a\nb\""}},  // a quoted field after a tab
        {u"\"x\t\"\"\"\nb\"", {"\"x|\"\"\"\nb\""}},  // a tab ends an open quote: one row's copy
        {u"\"x\ty\nz", {"\"x|y/", "z"}},
        {u"\"a\nb\"", {"\"a\nb\""}},  // the grid's own copy of one multi-line cell
        {u"a\r\nb\nc", {"a/", "b\nc"}},  // a text with a CR keeps its LFs in the fields
        {u"a\r\n\nb", {"a/", "\nb"}},  // only one LF belongs to the break
        {u"a\t", {"a|"}},  // a final tab leaves an empty last field
        {u"\t\t", {"||"}},
        {u"a\tb\tc\r\nd\r\n\r\ne\tf", {"a|b|c/", "d/", "/", "e|f"}},  // ragged, with an empty line
        // breaks at every place of a word of four units, past the first word
        {u"1234\r\n5", {"1234/", "5"}},
        {u"12345\r\n6", {"12345/", "6"}},
        {u"123456\r\n7", {"123456/", "7"}},
        {u"1234567\r\n8\t9", {"1234567/", "8|9"}},
        // tabs and line feeds past the first word of a field
        {u"abcd\tefghijk\tl\r\nwxyzv\n1234\t5", {"abcd|efghijk|l/", "wxyzv\n1234|5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shape(c.Text), c.Lines) << StringToUtf8(c.Text);
}

TEST(ClipboardText, TextFollowsALineUnlessOnlyTheEmptyLastLineComes)
{
    struct Case {
        const char16_t* Text;
        std::vector<bool> Follows;
    };
    const Case cases[] = {
        {u"a", {false}},
        {u"a\r\n", {false, false}},
        {u"a\r\nb", {true, false}},
        {u"a\r\n\r\n", {true, false, false}},  // the empty middle line is text
        {u"a\r\n\t", {true, false}},  // a tab alone is text
    };
    for (const Case& c : cases) {
        const TClipText clip(c.Text);
        ASSERT_EQ(clip.Lines().size(), c.Follows.size()) << StringToUtf8(c.Text);
        for (size_t i = 0; i < clip.Lines().size(); ++i)
            EXPECT_EQ(clip.MoreTextFollows(i), c.Follows[i]) << StringToUtf8(c.Text) << " line " << i;
    }
}

TEST(ClipboardText, OnlyAFieldHoldingALineFeedIsUnquoted)
{
    struct Case {
        const char16_t* Field;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {u"\"a\nb\"", u"a\r\nb"},  // the copy of a cell holding a CR LF
        {u"\"a\n\nb\"", u"a\r\n\r\nb"},  // each LF is a line break of its own
        {u"\"a\n\x0B"
         u"b\"",
         u"a\r\n\r\nb"},  // and so is a vertical tab
        {u"\"say \"\"hi\"\"\nnow\"", u"say \"hi\"\r\nnow"},  // doubled quotes collapse
        {u"\"a\"\nb\"", u"a\"\r\nb"},  // a single inner quote stays
        {u"\"one\x0Btwo\"", u"\"one\x0Btwo\""},  // no LF: quotes and vertical tab stay
        {u"\"plain\"", u"\"plain\""},
        {u"a\nb", u"a\nb"},  // no quotes to take
        {u"\"\n", u"\n"},  // not closed: the leading quote goes
        {u"\n\"", u"\n"},  // no leading quote; the only one is the last
    };
    for (const Case& c : cases) EXPECT_EQ(UnquotePastedField(c.Field), c.Stored) << StringToUtf8(c.Field);
}

TEST(ClipboardText, CopiedLineBreaksComeBackFromThePaste)
{
    EXPECT_EQ(QuoteCopiedLineBreaks(u"a\r\nb"), u"\"a\nb\"");
    EXPECT_EQ(QuoteCopiedLineBreaks(u"say \"hi\"\r\n"), u"\"say \"\"hi\"\"\n\"");
    EXPECT_EQ(QuoteCopiedLineBreaks(u"a\rb"), u"\"a\nb\"") << "a lone CR is a line break too";
    EXPECT_EQ(QuoteCopiedLineBreaks(u"a\nb"), u"a\nb");
    EXPECT_EQ(QuoteCopiedLineBreaks(u"x\"y"), u"x\"y") << "one line: as it is";
    // What the copy writes, the paste reads back.
    for (const char16_t* text : {u"a\r\nb", u"a\r\n\r\nb", u"\"q\"\r\n", u"\r\n", u"x \"\"\r\n\"y\""})
        EXPECT_EQ(UnquotePastedField(QuoteCopiedLineBreaks(text)), text) << StringToUtf8(text);
}

TEST(ClipboardText, TheMeasureIsTheWidestLineAndTheLinesWithText)
{
    struct Case {
        const char16_t* Text;
        TPoint Size;
    };
    const Case cases[] = {
        {u"a\tb\r\nc\r\n", {2, 1}},
        {u"a", {1, 0}},
        {u"a\r\nb", {1, 1}},
        {u"a\r\n\r\nb\tc\td", {3, 1}},  // the empty line between is taken off
        {u"", {1, 0}},
    };
    for (const Case& c : cases) {
        const TPoint size = MeasureClipboardText(c.Text);
        EXPECT_EQ(size.X, c.Size.X) << StringToUtf8(c.Text);
        EXPECT_EQ(size.Y, c.Size.Y) << StringToUtf8(c.Text);
    }
}

// Lines as the paste stores their fields, "|" between fields, "/" after a line ended by a break,
// a tab inside a field shown as "~".
std::string Stored(const String& Text)
{
    std::string out;
    const TClipText clip(Text);
    String field;
    for (const TClipText::TLine& line : clip.Lines()) {
        size_t from = 0;
        for (size_t i = 0; i < line.Fields; ++i) {
            bool unquote = false;
            const StringView text = FieldAt(line.Text, from, unquote);
            from += text.size() + 1;
            if (unquote)
                UnquotePastedField(text, field);
            else
                field.assign(text);
            std::string shown = StringToUtf8(field);
            std::replace(shown.begin(), shown.end(), '\t', '~');
            out += (i ? "|" : "") + shown;
        }
        EXPECT_EQ(from, line.Text.size() + 1) << "the fields cover the line";
        out += line.EndsWithBreak ? "/" : "";
    }
    return out;
}

// A tab inside a quoted field parts no fields: a copy quotes a cell holding one, as other programs
// do. Such a field, and one holding doubled quotes, loses its quotes; any other field that merely
// starts with a quote is taken as it is and ends at its first tab.
TEST(ClipboardText, AQuotedFieldHoldingATabOrADoubledQuoteIsOneField)
{
    const struct {
        const char16_t* Text;
        const char* Stored;
    } cases[] = {
        {u"\"a\tb\"\tc", "a~b|c"},
        {u"x\t\"a\tb\"", "x|a~b"},  // the last field
        {u"\"a\tb\"\r\n\"\tc\"\td\r\n", "a~b/~c|d/"},
        {u"\"say \"\"hi\"\"\t!\"\tz", "say \"hi\"~!|z"},
        {u"\"say \"\"hi\"\"\"\tz", "say \"hi\"|z"},  // doubled quotes without a tab
        {u"\"\"\"\"\t\"\"\"a\"", "\"|\"a"},
        {u"\"plain\"\tz", "\"plain\"|z"},  // no tab or doubled quote: as it is
        {u"\"\"\tz", "\"\"|z"},
        {u"\"a\t\"b\"", "\"a|\"b\""},  // its first single quote does not end it: no quoted field
        {u"\"open\tz", "\"open|z"},
        {u"\"a\tb\tz", "\"a|b|z"},
        {u"\"a\tb\nc\"\td", "a~b\r\nc|d"},  // one row's copy: its line feed stays in the field
        {u"\"a\tb\"\nx\ty", "a~b/x|y"},  // another program's lines ended by LF alone
        {u"\"x\t\"\"\"\nb\"", "\"x|\"\r\nb"},
    };
    for (const auto& c : cases) EXPECT_EQ(Stored(c.Text), c.Stored) << StringToUtf8(c.Text);
    EXPECT_EQ(MeasureClipboardText(u"\"a\tb\"\tc\r\n\"x\t\ty\"\r\n").X, 2) << "a quoted field's tabs widen nothing";
}

// Each cell text the copy writes, the paste reads back as the cell's text, beside a cell that ends
// with a quote, in a copy of several rows and of one.
TEST(ClipboardText, CopiedCellsHoldingTabsOrLeadingQuotesComeBackFromThePaste)
{
    const struct {
        const char16_t* Text;
        const char16_t* Copied;  // of several rows
    } cases[] = {
        {u"a\tb", u"\"a\tb\""},
        {u"\t", u"\"\t\""},
        {u"x \"y\"\tz", u"\"x \"\"y\"\"\tz\""},
        {u"a\tb\r\nc", u"\"a\tb\nc\""},
        {u"\"a", u"\"\"\"a\""},  // the paste would read on over the next cells
        {u"\"", u"\"\"\"\""},
        {u"\"a\"\"b\"", u"\"\"\"a\"\"\"\"b\"\"\""},  // the paste would take its quotes off
        {u"\"plain\"", u"\"plain\""},  // read back as it is: as it is
        {u"\"a\"b", u"\"a\"b"},
        {u"\"\"", u"\"\""},
        {u"x\"y", u"x\"y"},
    };
    for (const auto& c : cases) {
        for (const bool oneRow : {false, true}) {
            SCOPED_TRACE(StringToUtf8(c.Text) + (oneRow ? " in one row" : ""));
            const String copied = CopiedCellLineBreaks(c.Text, oneRow);
            if (!oneRow) EXPECT_EQ(StringToUtf8(copied), StringToUtf8(c.Copied));
            const String back(c.Text);
            // Beside a cell that ends with a quote, in a copy of one row and of two.
            const String row = copied + u"\tb\"";
            std::string expected = StringToUtf8(back);
            std::replace(expected.begin(), expected.end(), '\t', '~');
            EXPECT_EQ(Stored(row), expected + "|b\"");
            if (!oneRow) EXPECT_EQ(Stored(row + u"\r\nz\r\n"), expected + "|b\"/z/");
        }
    }
}

}  // namespace
}  // namespace gw::test
