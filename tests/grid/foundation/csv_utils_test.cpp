// Tests of cell text kinds, wide text, line breaks, CSV quoting and the HTML clipboard wrapper.
//
// The wrapper's offsets are checked by decoding the bytes it produces.
#include "grid/foundation/csv_utils.h"

#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace gw {
namespace {

// Builds a string from plain unit values, so that zeros and control units can stand inside it. A
// zero inside a literal passed as a pointer would end the text early.
String Units(std::initializer_list<Char> units) { return String(units); }

// The count agrees with taking the lines one by one, line breaks at either end and doubled.
TEST(CsvText, ExtractedLinesAreCountedAsTaken)
{
    for (const String text : {u"", u"a", u"\r", u"\r\n", u"a\r", u"a\r\n", u"a\rb", u"a\r\nb\r\n", u"\r\r", u"\n\r\n\n",
                              u"a\r\r\nb", u"a\nb", u"\r\n\r\nx"}) {
        String rest = text;
        Integer taken = 0;
        // The body runs before the test, so an empty text counts as one line. A break at the very
        // end adds no further line: "a\r" leaves nothing after "a" and counts as one.
        do {
            String line;
            ExtractFirstLine(rest, true, line);
            ++taken;
        } while (!rest.empty());
        EXPECT_EQ(ExtractedLineCount(text), taken) << StringToUtf8(text);
    }
}

// The lines one at a time off the front of a copy, as the walk must give them: the rule the
// walk replaces, kept here as the oracle.
std::vector<String> LinesTakenOffTheFront(String Rest)
{
    std::vector<String> lines;
    // Runs at least once, so an empty text gives one empty line, the same as the walk it is
    // compared with.
    do {
        const size_t cr = Rest.find(u'\r');
        if (cr == String::npos) {
            lines.push_back(Rest);
            Rest.clear();
        } else {
            lines.push_back(Rest.substr(0, cr));
            // A CR takes the LF right after it along, and the bound is checked before that unit is
            // read. "a\r\r\nb" therefore gives "a", an empty line and "b". An LF without a CR
            // before it stays in its line.
            Rest.erase(0, cr + 1 < Rest.size() && Rest[cr + 1] == u'\n' ? cr + 2 : cr + 1);
        }
    } while (!Rest.empty());
    return lines;
}

// Collects the lines the walk gives. NextExtractedLine moves from past the line and its break, so
// the loop must not advance it itself, and it ends once from reaches the size of the text.
std::vector<String> LinesWalked(StringView Text)
{
    std::vector<String> lines;
    size_t from = 0;
    do lines.emplace_back(NextExtractedLine(Text, from));
    while (from < Text.size());
    return lines;
}

// Random texts of a letter, CR and LF (doubled breaks, LF before CR, breaks at either end),
// walked line by line, give the lines taken off the front, and the walk ends at the text's end.
TEST(CsvText, WalkingTheLinesGivesTheLinesTakenOffTheFront)
{
    std::vector<String> texts = {u"", u"a", u"\r", u"\n", u"\r\n", u"\n\r", u"a\r\n", u"\r\n\r\n", u"a\r\rb", u"ab\n\r\nc"};
    // The fixed seed gives the same texts on every run, so a failing one can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        String text;
        // The length is 0 to 11 units, each picked from a, CR, LF and b. So few choices make
        // doubled and mixed breaks frequent.
        for (std::size_t n = random() % 12; n-- > 0;) text += u"a\r\nb"[random() % 4];
        texts.push_back(text);
    }
    for (const String& text : texts) {
        EXPECT_EQ(LinesWalked(text), LinesTakenOffTheFront(text)) << StringToUtf8(text);
        EXPECT_EQ(ExtractedLineCount(text), Integer(LinesTakenOffTheFront(text).size())) << StringToUtf8(text);
    }
    // The start 5 lies beyond the two units of the text. The walk must return an empty line and
    // pull the start back to 2, the end.
    size_t past = 5;
    EXPECT_EQ(NextExtractedLine(u"ab", past), u"") << "a start past the end reads nothing";
    EXPECT_EQ(past, 2u);
}

TEST(CsvText, ClassifyCellText)
{
    // One text with the kind expected for it. With markup false, a text that would count as markup
    // is plain.
    struct Case {
        String text;
        bool markup;
        TCellTextKind kind;
    };
    // Some rows differ by a single unit. "{" is plain but "{\" is rich text; an upper-case "<B>"
    // is enough alone, while "<b>" needs its closing tag here. A wide-encoded text counts as a
    // formula when its first encoded character is "=", that is, a zero unit and then "=". In
    // "|\x=" the unit before the "=" is x, so it stays wide-encoded.
    const Case cases[] = {
        {u"", true, ctkPlain},
        {u"=A1+1", true, ctkFormula},
        {u"=", true, ctkFormula},
        {u"{\\rtf1 x}", true, ctkRichText},
        {u"<b>x</b>", true, ctkMarkup},
        {u"<b>x", true, ctkPlain},
        {u"<B>x", true, ctkMarkup},
        {u"<I>x", true, ctkMarkup},
        {u"<CONTROL>", true, ctkMarkup},
        {u"<B>x</B>", false, ctkPlain},
        {u"x", true, ctkPlain},
        {u"x<", true, ctkPlain},
        {u"<<C", true, ctkMarkup},
        {u"a <i> b", true, ctkPlain},
        {u"{", true, ctkPlain},
        {u"{\\", true, ctkRichText},
        {u"|", true, ctkPlain},
        {u"|\\x=", true, ctkWideEncoded},
        {u"|\\", true, ctkWideEncoded},
        {EncodeWideCellText(u"abc"), true, ctkWideEncoded},
        {EncodeWideCellText(u"=A1"), true, ctkFormula},
        {EncodeWideCellText(u"\u3D00"), true, ctkWideEncoded},  // "=" as a high byte is no formula
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyCellText(c.text, c.markup), c.kind) << StringToUtf8(c.text);
}

TEST(CsvText, WideTextRoundTripsEveryUnit)
{
    String all;
    // Steps of 7 sample the whole 16-bit range and land on lone surrogates too, so the encoding
    // has to work on units and not on whole characters. The line below adds the edge values the
    // steps may miss.
    for (unsigned u = 0; u < 0x10000; u += 7) all += static_cast<Char>(u);
    all += Units({0, 0xFFFF, 0x0100, 0x00FF});
    const String encoded = EncodeWideCellText(all);
    // Two units of marker, then two for each unit of text, the high byte first: "A" becomes the
    // marker, 0 and "A".
    EXPECT_EQ(encoded.size(), 2 + 2 * all.size());
    EXPECT_EQ(DecodeWideCellText(encoded), all);
    EXPECT_EQ(EncodeWideCellText(u"A"), Units({u'|', u'\\', 0, u'A'}));
    EXPECT_EQ(DecodeWideCellText(Units({u'|', u'\\', 0, u'A', 1})), u"A");  // odd unit ignored
    // The marker counts only at the start; a text without it there comes back as it is.
    EXPECT_EQ(DecodeWideCellText(u"x|\\yz"), u"x|\\yz");
    EXPECT_EQ(DecodeWideCellText(u""), u"");
}

TEST(CsvText, NativeLineBreaks)
{
    const String withBreaks = Units({u'a', 13, 10, u'b', 0, u'c'});
    const String encoded = EncodeCellLineBreaks(withBreaks);
    // CR becomes 9, LF becomes 8 and a zero unit becomes 1, so the encoded text holds none of the
    // three.
    EXPECT_EQ(encoded, Units({u'a', 9, 8, u'b', 1, u'c'}));
    EXPECT_EQ(DecodeCellLineBreaks(encoded, true), withBreaks);
    // Without line breaks wanted, decoding keeps only what stands before the first encoded break.
    EXPECT_EQ(DecodeCellLineBreaks(encoded, false), u"a");
    const String lfOnly = Units({u'a', 10, u'b', 0});
    // A text without a CR is left alone, even its zero unit.
    EXPECT_EQ(EncodeCellLineBreaks(lfOnly), lfOnly);
    const String crOnly = EncodeCellLineBreaks(Units({u'a', 13, u'b'}));
    EXPECT_EQ(crOnly, Units({u'a', 9, u'b'}));
    EXPECT_EQ(DecodeCellLineBreaks(crOnly, true), crOnly);  // no #8: left alone
}

TEST(CsvText, ExtractFirstLineAndCount)
{
    // One extraction: the line taken and what is left in source. With keep false the rest is
    // thrown away, so "a\r\nb" leaves an empty source.
    struct Case {
        String source;
        bool keep;
        String line, rest;
    };
    const Case cases[] = {
        {u"a\r\nb", true, u"a", u"b"}, {u"a\r\rb", true, u"a", u"\rb"}, {u"a\r\nb", false, u"a", u""},
        {u"abc", true, u"abc", u""},   {u"\r\n", true, u"", u""},       {u"a\n\rb", true, u"a\n", u"b"},
    };
    for (const auto& c : cases) {
        // The old value in line shows that the call replaces it and does not append to it.
        String source = c.source, line = u"old";
        ExtractFirstLine(source, c.keep, line);
        EXPECT_EQ(line, c.line) << StringToUtf8(c.source);
        EXPECT_EQ(source, c.rest) << StringToUtf8(c.source);
    }
    EXPECT_EQ(CountLines(u"a\r\nb\rc", true), 3);
    // With false the whole text counts as a single line, whatever breaks it holds.
    EXPECT_EQ(CountLines(u"a\r\nb\rc", false), 1);
    EXPECT_EQ(CountLines(u"", true), 1);
}

TEST(CsvText, LineBreakRewrites)
{
    // Holds a CR LF pair, a lone CR and a lone LF, so each rewrite shows what it does with all
    // three.
    const String text = u"a\r\nb\rc\nd";
    EXPECT_EQ(LineBreaksToBR(text), u"a<br>\nb<br>c\nd");
    EXPECT_EQ(LineBreaksToBR(u"a\nb"), u"a\nb");
    // The CR becomes a backslash and an n, and the LF is dropped, whether it is paired or alone.
    // This is why the round trip below gives back a CR without its LF.
    EXPECT_EQ(EscapeNewlines(text), u"a\\nb\\ncd");
    EXPECT_EQ(UnescapeNewlines(EscapeNewlines(u"x\r\ny")), u"x\ry");
    EXPECT_EQ(LineBreaksToTilde(text), u"a~b~cd");
    EXPECT_EQ(TildeToLineBreaks(u"a~b"), u"a\r\nb");
    // A lone "^" stands for an empty text, but two of them are ordinary characters.
    EXPECT_EQ(TildeToLineBreaks(u"^"), u"");
    EXPECT_EQ(TildeToLineBreaks(u"^^"), u"^^");
    EXPECT_EQ(RemoveCR(text), u"a\nbc\nd");
    EXPECT_EQ(RemoveCR(String(text)), u"a\nbc\nd") << "in place";
    // Each CR is replaced on its own, so a pair turns into two LFs. CRLFToLF below replaces pairs
    // only and leaves the lone CR.
    EXPECT_EQ(CRToLF(text), u"a\n\nb\nc\nd");
    String crlf = text;
    CRLFToLF(crlf);
    EXPECT_EQ(crlf, u"a\nb\rc\nd");
}

TEST(CsvText, QuotesAndFields)
{
    EXPECT_EQ(EscapeDoubleQuotes(u"a\"b\"\""), u"a\"\"b\"\"\"\"");
    // Pairs become one from left to right and a leftover stays: three quotes give two, and four
    // also give two.
    const std::pair<const char16_t*, const char16_t*> collapse[] = {
        {u"\"\"\"", u"\"\""}, {u"a\"\"b", u"a\"b"}, {u"a\"b", u"a\"b"}, {u"ab", u"ab"}, {u"\"\"\"\"", u"\"\""},
    };
    for (const auto& [in, out] : collapse) EXPECT_EQ(CollapseDoubledChar(u'"', in), out) << StringToUtf8(in);
    String field = u"line 1\r\nline 2";
    QuoteMultiLineCsv(field);
    EXPECT_EQ(field, Units({u'"', u'l', u'i', u'n', u'e', u' ', u'1', 11, u'l', u'i', u'n', u'e', u' ', u'2', u'"'}));
    UnquoteMultiLineCsv(field);
    // Unquoting turns unit 11 back into CR LF but leaves the surrounding quotes in place, so the
    // field is not the one it started as.
    EXPECT_EQ(field, u"\"line 1\r\nline 2\"");

    // A text and the place of its first unpaired quote, counted from 1, or 0 for none. In a""b"c
    // the pair at 2 and 3 is passed over and 5 is reported. A pair that ends the text still
    // reports its last quote, as ab"" does with 4.
    struct Case {
        const char16_t* text;
        Integer position;
    };
    const Case unpaired[] = {
        {u"a\"\"b\"c", 5}, {u"ab\"\"", 4},  {u"", 0},    {u"abc", 0}, {u"\"", 1},
        {u"\"\"x", 0},     {u"\"\"\"x", 3}, {u"x\"", 2}, {u"\"x", 1},
    };
    for (const auto& c : unpaired) {
        // A start value no row expects, so the check fails if the call leaves the position
        // unwritten when it finds nothing.
        Integer at = 77;
        EXPECT_EQ(FindUnpairedQuote(u'"', c.text, at), c.position) << StringToUtf8(c.text);
        EXPECT_EQ(at, c.position) << StringToUtf8(c.text);
    }
    EXPECT_EQ(CountUnpairedQuotes(u'"', u"\"a\",\"b\""), 4);
    // The doubled quote in the middle is skipped, so only the two outer ones count.
    EXPECT_EQ(CountUnpairedQuotes(u'"', u"\"a\"\"b\""), 2);
    EXPECT_EQ(CountUnpairedQuotes(u'"', u"none"), 0);
    EXPECT_EQ(CountCharInText(u'a', u"banana"), 3);
}

TEST(CsvClipboard, EmptyFragmentGivesTheFixedFrame)
{
    // With nothing between the markers both fragment offsets are 269. The header takes 97 bytes,
    // which is where the HTML starts, and the end offset 301 is the size of the whole.
    const std::string bytes = WrapClipboardHtml(u"");
    EXPECT_EQ(bytes.substr(0, 97),
              "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000301\r\n"
              "StartFragment:00000269\r\nEndFragment:00000269\r\n");
    EXPECT_EQ(bytes.size(), 301u);
    EXPECT_NE(bytes.find("charset=utf-8"), std::string::npos);
}

// Reads one offset from the header. The colon in the search keeps a name from matching without its
// value, and the eight digits are read as decimal despite their leading zeros.
size_t HeaderValue(const std::string& Bytes, const std::string& Name)
{
    const size_t at = Bytes.find(Name + ":");
    EXPECT_NE(at, std::string::npos) << Name;
    return std::stoul(Bytes.substr(at + Name.size() + 1, 8));
}

TEST(CsvClipboard, OffsetsLandOnTheMarkersForAnyText)
{
    // Characters of more than one byte make byte offsets and unit counts differ: "é" is one unit
    // but two bytes, so offsets counted in units would fall short.
    const String fragments[] = {
        u"<table><tr><td>plain</td></tr></table>",
        u"<td>caf\u00E9 \u20AC 5 \u4E2D\u6587 \U0001F600</td>",  // 2-, 3- and 4-byte characters
        u"\u00E9",
    };
    for (const String& fragment : fragments) {
        const std::string bytes = WrapClipboardHtml(fragment);
        const size_t startHtml = HeaderValue(bytes, "StartHTML");
        const size_t endHtml = HeaderValue(bytes, "EndHTML");
        const size_t startFragment = HeaderValue(bytes, "StartFragment");
        const size_t endFragment = HeaderValue(bytes, "EndFragment");
        EXPECT_EQ(bytes.compare(startHtml, 9, "<!DOCTYPE"), 0);
        EXPECT_EQ(endHtml, bytes.size());
        const std::string startMarker = "<!--StartFragment-->";
        // Stops here if the offset is too small, since the subtraction below is unsigned and would
        // wrap round.
        ASSERT_GE(startFragment, startMarker.size());
        EXPECT_EQ(bytes.compare(startFragment - startMarker.size(), startMarker.size(), startMarker), 0);
        EXPECT_EQ(bytes.compare(endFragment, 18, "<!--EndFragment-->"), 0);
        // The bytes between the offsets are the fragment itself, nothing lost.
        EXPECT_EQ(Utf8ToString(bytes.substr(startFragment, endFragment - startFragment)), fragment);
        EXPECT_TRUE(IsValidUtf8(bytes));
    }
}

}  // namespace
}  // namespace gw
