// Cell text kinds, wide text, line breaks, CSV quotes and the HTML clipboard wrapper.
#include "grid/foundation/csv_utils.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <cstdio>

namespace gw {

namespace {

constexpr Char CR = 13;
constexpr Char LF = 10;

String ReplaceAll(StringView Text, StringView From, StringView To)
{
    return StringReplace(Text, From, To, rfReplaceAll);
}

bool Contains(StringView Text, Char C) { return Text.find(C) != StringView::npos; }

}  // namespace

TCellTextKind ClassifyCellText(StringView Text, bool MarkupEnabled)
{
    // Read as if a blank followed the text (a one-unit text is never wide or rich), without
    // making that text: exports ask this of every cell.
    if (Text.empty()) return ctkPlain;
    const Char second = Text.size() > 1 ? Text[1] : u' ';
    if (Text[0] == u'=') return ctkFormula;
    if (Text[0] == u'|' && second == u'\\') {
        // EncodeWideCellText writes the high byte first, so "=A" is stored as the prefix, 0, '=',
        // 0, 'A'. Index 3 is the equals sign and index 4 the high byte of the next character,
        // which must be 0. A lone "=" encodes to four units and therefore counts as wide text.
        if (Text.size() > 4 && Text[3] == u'=' && Text[4] == 0) return ctkFormula;  // a wide-encoded formula
        return ctkWideEncoded;
    }
    if (Text[0] == u'{' && second == u'\\') return ctkRichText;
    if (!MarkupEnabled) return ctkPlain;
    // Mark-up: "</", "<B", "<I" or "<C" anywhere, found in one pass.
    for (size_t i = Text.find(u'<'); i != StringView::npos && i + 1 < Text.size(); i = Text.find(u'<', i + 1)) {
        const Char next = Text[i + 1];
        // Only capitals count: "<b>" alone stays plain, while "<b>x</b>" is mark-up through its
        // "</".
        if (next == u'/' || next == u'B' || next == u'I' || next == u'C') return ctkMarkup;
    }
    return ctkPlain;
}

String EncodeWideCellText(StringView Text)
{
    String result = u"|\\";
    result.reserve(2 + 2 * Text.size());
    // Each character becomes two units, high byte then low: U+20AC is written as 0x20, 0xAC.
    // DecodeWideCellText relies on this order.
    for (Char c : Text) {
        result += static_cast<Char>(c >> 8);
        result += static_cast<Char>(c & 0xFF);
    }
    return result;
}

String DecodeWideCellText(StringView Text)
{
    if (Text.substr(0, 2) != u"|\\") return String(Text);
    String result;
    // Joins each pair again, 0x20 * 256 + 0xAC giving 0x20AC. An odd unit left at the end is
    // dropped.
    for (size_t i = 2; i + 1 < Text.size(); i += 2)
        result += static_cast<Char>((Text[i] * 256u + Text[i + 1]) & 0xFFFFu);
    return result;
}

String EncodeCellLineBreaks(StringView Text)
{
    // Without a CR nothing is replaced, not even a lone LF or a zero character.
    if (!Contains(Text, CR)) return String(Text);
    String result(Text);
    for (Char& c : result) {
        if (c == CR)
            c = 9;
        else if (c == LF)
            c = 8;
        else if (c == 0)
            c = 1;
    }
    return result;
}

String LoneCRsAsLineBreaks(StringView Text)
{
    // A single LF anywhere leaves the whole text as it is, including any lone CR in it.
    if (Contains(Text, LF)) return String(Text);
    String result;
    result.reserve(Text.size() + Text.size() / 8);
    for (const Char c : Text) {
        result += c;
        if (c == CR) result += LF;
    }
    return result;
}

// Returns a view into Text, valid only as long as Text is, and moves From past the break. A line
// ends at CR or CR LF; a lone LF is ordinary text. For "ab\r\ncd" the first call gives "ab" with
// From = 4, the second "cd" with From = 6, the end.
StringView NextExtractedLine(StringView Text, size_t& From)
{
    // Holding the start to the text's length makes a From beyond the end give an empty line, where
    // substr would throw.
    const size_t start = std::min(From, Text.size());
    const size_t cr = Text.find(CR, start);
    if (cr == StringView::npos) {
        From = Text.size();
        return Text.substr(start);
    }
    From = cr + 1;
    if (From < Text.size() && Text[From] == LF) ++From;
    return Text.substr(start, cr - start);
}

void ExtractFirstLine(String& Source, bool KeepRest, String& Line)
{
    size_t rest = 0;
    // The line must be copied before Source changes, because the view points into Source.
    Line = String(NextExtractedLine(Source, rest));
    if (KeepRest)
        Source.erase(0, rest);
    else
        Source.clear();
}

Integer ExtractedLineCount(StringView Text)
{
    Integer lines = 0;
    size_t from = 0;
    // The body runs at least once, so an empty text counts as one line. A break at the very end
    // adds none: "a\r" counts 1, whereas CountLines gives 2.
    do {
        ++lines;
        NextExtractedLine(Text, from);
    } while (from < Text.size());
    return lines;
}

String DecodeCellLineBreaks(StringView Text, bool MultiLine)
{
    // Character 8 marks an encoded text; a text with tabs but no 8 keeps its tabs.
    if (!Contains(Text, 8)) return String(Text);
    String result(Text);
    for (Char& c : result) {
        if (c == 9)
            c = CR;
        else if (c == 8)
            c = LF;
        else if (c == 1)
            c = 0;
    }
    if (MultiLine) return result;
    String line;
    ExtractFirstLine(result, false, line);
    return line;
}

Integer CountLines(StringView Text, bool MultiLine)
{
    if (!MultiLine) return 1;
    return 1 + CountCharInText(CR, Text);
}

String LineBreaksToBR(StringView Text)
{
    if (!Contains(Text, CR)) return String(Text);
    // Only the CR is replaced, so "a\r\nb" becomes "a<br>" followed by the LF and "b".
    return ReplaceAll(Text, u"\r", u"<br>");
}

String EscapeNewlines(StringView Text)
{
    String result;
    for (Char c : Text) {
        // CR LF yields one mark because the LF is dropped; a lone LF disappears.
        if (c == CR)
            result += u"\\n";
        else if (c != LF)
            result += c;
    }
    return result;
}

// The break comes back as a CR alone, without an LF.
String UnescapeNewlines(StringView Text) { return ReplaceAll(Text, u"\\n", u"\r"); }

String LineBreaksToTilde(StringView Text)
{
    String result;
    for (Char c : Text) {
        if (c == CR)
            result += u'~';
        else if (c != LF)
            result += c;
    }
    return result;
}

String TildeToLineBreaks(StringView Text)
{
    const String result = ReplaceAll(Text, u"~", u"\r\n");
    // A text that is just "^" stands for the empty text.
    return result == u"^" ? String() : result;
}

String RemoveCR(StringView Text) { return ReplaceAll(Text, u"\r", u""); }

String RemoveCR(String&& Text)
{
    // Erases within the caller's buffer and moves it out, so no second string is built; the
    // caller's string must not be relied on afterwards.
    std::erase(Text, u'\r');
    return std::move(Text);
}

String CRToLF(StringView Text)
{
    String result(Text);
    for (Char& c : result)
        if (c == CR) c = LF;
    return result;
}

void CRLFToLF(String& Text) { Text = ReplaceAll(Text, u"\r\n", u"\n"); }

String EscapeDoubleQuotes(StringView Text) { return ReplaceAll(Text, u"\"", u"\"\""); }

String CollapseDoubledChar(Char C, StringView Text)
{
    String result;
    result.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        result += Text[i];
        // Skipping the twin means pairs are taken from the left: a run of four becomes two, a run
        // of three also two.
        if (Text[i] == C && i + 1 < Text.size() && Text[i + 1] == C) ++i;
    }
    return result;
}

void QuoteMultiLineCsv(String& Text)
{
    // Character 11 stands in for each CR LF, keeping the quoted text free of them;
    // UnquoteMultiLineCsv turns it back.
    const String inner = ReplaceAll(Text, u"\r\n", u"\x0B");
    Text.clear();
    Text.reserve(inner.size() + 2);
    Text += u'"';
    Text += inner;
    Text += u'"';
}

void UnquoteMultiLineCsv(String& Text)
{
    // Restores the line breaks only; the surrounding quotes stay.
    if (Contains(Text, 11)) Text = ReplaceAll(Text, u"\x0B", u"\r\n");
}

// Positions count from 1, and 0 means none was found. A run of quotes is judged when another
// character follows it: an odd run gives the position of its last quote, an even one is passed
// over. In a""b"c the pair is skipped and the result is 5. A quote that ends the text is reported
// whatever the run before it.
Integer FindUnpairedQuote(Char Quote, StringView Text, Integer& Position)
{
    const size_t n = Text.size();
    size_t run = 0;
    Integer result = 0;
    for (size_t i = 1; i <= n && result == 0; ++i) {
        if (Text[i - 1] == Quote) {
            if (i < n)
                ++run;
            else
                result = static_cast<Integer>(n);
        } else if (run % 2 == 1) {
            result = static_cast<Integer>(i - 1);
        } else {
            run = 0;
        }
    }
    Position = result;
    return result;
}

Integer CountUnpairedQuotes(Char Quote, StringView Text)
{
    Integer count = 0, at = 0;
    while (FindUnpairedQuote(Quote, Text, at) > 0) {
        ++count;
        // Cuts through the quote just found and searches the remainder. The position is at least
        // 1, so the text shrinks each time and the loop ends. For "a" in its quotes the count is
        // 2.
        Text.remove_prefix(static_cast<size_t>(at));
    }
    return count;
}

Integer CountCharInText(Char C, StringView Text)
{
    Integer count = 0;
    for (Char c : Text)
        if (c == C) ++count;
    return count;
}

namespace {

std::string HeaderLine(const char* Name, size_t Value)
{
    char line[48];
    // Pads to at least eight digits but never cuts a longer number, so the line's length is
    // constant for values below 100 million.
    std::snprintf(line, sizeof line, "%s%.8zu\r\n", Name, Value);
    return line;
}

}  // namespace

std::string WrapClipboardHtml(StringView Fragment)
{
    // The fragment is sent as UTF-8 and declared so; every offset is a byte offset of the final
    // bytes, as the format requires, so no character is lost and the receiver cuts exactly.
    static constexpr std::string_view kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    static constexpr std::string_view kHead =
        "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
        "<body><!--StartFragment-->";
    static constexpr std::string_view kTail = "<!--EndFragment--></body></html>";
    const std::string fragment = StringToUtf8(Fragment);
    // The header holds its own length; eight digits cover every fragment below 100 MB, and a
    // longer number only lengthens the header, which the second round takes into account.
    std::string result;
    // The header's length with eight-digit numbers: 13 + 20 + 18 + 24 + 22 = 97 bytes for its five
    // lines. It must change with any change to those lines.
    size_t headerSize = 97;
    for (int round = 0; round < 3; ++round) {
        const size_t startFragment = headerSize + kDocType.size() + kHead.size();
        const size_t endFragment = startFragment + fragment.size();
        result = "Version:1.0\r\n";
        result += HeaderLine("StartHTML:", headerSize);
        result += HeaderLine("EndHTML:", endFragment + kTail.size());
        result += HeaderLine("StartFragment:", startFragment);
        result += HeaderLine("EndFragment:", endFragment);
        // The offsets are right only if the header came out as long as assumed; otherwise it is
        // built again with the length it really had.
        if (result.size() == headerSize) break;
        headerSize = result.size();
    }
    // The pieces must follow in this order, with nothing between them, because the offsets were
    // summed from their sizes.
    result += kDocType;
    result += kHead;
    result += fragment;
    result += kTail;
    return result;
}

}  // namespace gw
