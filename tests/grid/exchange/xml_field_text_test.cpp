// Field texts, encodings and element names of the grid's flat XML files, without the grid.
#include "grid/exchange/xml_field_text.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

TEST(XmlFieldText, EscapingWritesWhatAParserReadsBackAndLeavesOutWhatNoFileCarries)
{
    const struct {
        const char16_t* Text;
        const char16_t* Escaped;
    } cases[] = {
        {u"A&B<C>", u"A$amp;B&lt;C&gt;"},
        {u"$amp; $#36; $ $$amp; $amp", u"$#36;amp; $#36;#36; $ $$#36;amp; $amp"},
        {u"\"q\" 'a'", u"&quot;q&quot; 'a'"},
        {u"l1\r\nl2\nl3", u"l1&#13;\nl2\nl3"},
        {u"t\tb\u0007e\u001b.", u"t\tbe."},
        {u"\uFFFE\uFFFF x \U0001F600", u" x \U0001F600"},
        {u"lone \xD800 high, lone \xDC00 low", u"lone  high, lone  low"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToUtf8(EscapeXmlField(c.Text)), StringToUtf8(c.Escaped)) << StringToUtf8(c.Escaped);
    EXPECT_EQ(EscapeXmlField(String(u"a\0b", 3)), u"ab");
}

TEST(XmlFieldText, UnescapingReadsEachMarkOnce)
{
    const struct {
        const char16_t* Read;
        const char16_t* Text;
    } cases[] = {
        {u"A$amp;B&lt;C&gt;&quot;", u"A&B<C>\""},
        {u"$amp;gt;", u"&gt;"},  // a typed "&gt;" as the file carries it
        {u"$amp;amp;", u"&amp;"},
        {u"$ amp; & plain", u"$ amp; & plain"},
        {u"$#36;amp; $#36;#36; $$#36;amp;", u"$amp; $#36; $$amp;"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringToUtf8(UnescapeXmlField(c.Read)), StringToUtf8(c.Text));
}

// With quoted empty cells an empty cell goes as two double quotes and comes back empty, also in
// the form with entities another writer may give; two quotes typed go in a form of their own
// and come back as typed. Without, two quotes are a text like any other.
TEST(XmlFieldText, TheEmptyCellsMarkIsNoTypedText)
{
    const struct {
        const char16_t* Text;
        bool Quote;
        const char16_t* Field;  // as written
        const char16_t* Read;   // as a parser reads it
        const char16_t* Back;
    } cases[] = {
        {u"", true, u"&quot;&quot;", u"\"\"", u""},
        {u"\"\"", true, u"&amp;quot;&quot;", u"&quot;\"", u"\"\""},
        {u"\"", true, u"&quot;", u"\"", u"\""},
        {u"", false, u"", u"", u""},
        {u"\"\"", false, u"&quot;&quot;", u"\"\"", u"\"\""},
        // What XML cannot carry goes: the two quotes left are still typed ones.
        {u"\"\x01\"\x1f", true, u"&amp;quot;&quot;", u"&quot;\"", u"\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringToUtf8(XmlCellField(c.Text, c.Quote)), StringToUtf8(c.Field)) << StringToUtf8(c.Text);
        EXPECT_EQ(StringToUtf8(XmlCellText(c.Read, c.Quote)), StringToUtf8(c.Back)) << StringToUtf8(c.Text);
    }
    EXPECT_EQ(XmlCellText(u"&quot;&quot;", true), u"") << "the mark with its quotes as entities";
}

TEST(XmlFieldText, CharactersTheEncodingLacksBecomeReferences)
{
    const struct {
        TXmlFileEncoding Encoding;
        const char16_t* Text;
        const char* Bytes;
    } cases[] = {
        {TXmlFileEncoding::Latin1, u"\u00e9\u00ff\u0080", "\xE9\xFF\x80"},
        {TXmlFileEncoding::Latin1, u"\u20ac\u201c\u6f22\U0001F600", "&#8364;&#8220;&#28450;&#128512;"},
        {TXmlFileEncoding::Utf8, u"\u00e9\u20ac\U0001F600", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {TXmlFileEncoding::Utf8, u"a\xD800z", "az"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        AppendXmlBytes(bytes, c.Text, c.Encoding);
        EXPECT_EQ(bytes, c.Bytes);
    }
}

TEST(XmlFieldText, EncodingNamesAndElementNames)
{
    EXPECT_EQ(XmlFileEncoding(u"iso-8859-1"), TXmlFileEncoding::Latin1);
    EXPECT_EQ(XmlFileEncoding(u"Utf-8"), TXmlFileEncoding::Utf8);
    EXPECT_FALSE(XmlFileEncoding(u"windows-1252"));
    EXPECT_FALSE(XmlFileEncoding(u"UTF8"));
    const struct {
        const char16_t* Name;
        bool Latin1, Utf8;
    } names[] = {
        {u"FIELD0", true, true},   {u"_a-b.c:d", true, true}, {u"0a", false, false}, {u"-a", false, false},
        {u"a b", false, false},    {u"", false, false},       {u"\u00e9t\u00e9", true, true},
        {u"\u6f22\u5b57", false, true}, {u"a<b", false, false},
    };
    for (const auto& n : names) {
        EXPECT_EQ(IsXmlElementName(n.Name, TXmlFileEncoding::Latin1), n.Latin1) << StringToUtf8(n.Name);
        EXPECT_EQ(IsXmlElementName(n.Name, TXmlFileEncoding::Utf8), n.Utf8) << StringToUtf8(n.Name);
    }
}

}  // namespace
}  // namespace gw::test
