// Field texts, encodings and element names of the grid's flat XML files.
#include "grid/exchange/xml_field_text.h"

#include "platform/runtime/strings.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace gw {

namespace {

bool IsHighSurrogate(Char C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(Char C) { return C >= 0xDC00 && C <= 0xDFFF; }

// The code point at Text[i] and how many units it takes; a lone surrogate is 0xFFFF (which no
// file can carry either).
char32_t CodePointAt(StringView Text, size_t i, size_t& Units)
{
    const Char c = Text[i];
    Units = 1;
    if (IsHighSurrogate(c) && i + 1 < Text.size() && IsLowSurrogate(Text[i + 1])) {
        Units = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(Text[i + 1]) - 0xDC00);
    }
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) return 0xFFFF;
    return c;
}

bool XmlCarries(char32_t C) { return C == 9 || C == 10 || C == 13 || (C >= 0x20 && C != 0xFFFE && C != 0xFFFF); }

void AppendUtf8(std::string& Bytes, char32_t C)
{
    if (C < 0x80) {
        Bytes += char(C);
    } else if (C < 0x800) {
        Bytes += char(0xC0 | (C >> 6));
        Bytes += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Bytes += char(0xE0 | (C >> 12));
        Bytes += char(0x80 | ((C >> 6) & 0x3F));
        Bytes += char(0x80 | (C & 0x3F));
    } else {
        Bytes += char(0xF0 | (C >> 18));
        Bytes += char(0x80 | ((C >> 12) & 0x3F));
        Bytes += char(0x80 | ((C >> 6) & 0x3F));
        Bytes += char(0x80 | (C & 0x3F));
    }
}

bool IsNameStart(char32_t C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C == ':' ||
        (C >= 0xC0 && C <= 0x2FF && C != 0xD7 && C != 0xF7) || (C >= 0x370 && C <= 0x1FFF && C != 0x37E) ||
        (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) || (C >= 0x2C00 && C <= 0x2FEF) ||
        (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) || (C >= 0xFDF0 && C <= 0xFFFD) ||
        (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsNameChar(char32_t C)
{
    return IsNameStart(C) || (C >= '0' && C <= '9') || C == '-' || C == '.' || C == 0xB7 ||
        (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

}  // namespace

std::optional<TXmlFileEncoding> XmlFileEncoding(StringView Name)
{
    if (SameText(Name, u"ISO-8859-1")) return TXmlFileEncoding::Latin1;
    if (SameText(Name, u"UTF-8")) return TXmlFileEncoding::Utf8;
    return std::nullopt;
}

namespace {

// The marks a read takes for characters of their own (the entities apart, which a parser reads
// already): the ampersand's form, and the dollar's form that keeps a typed mark as typed.
constexpr std::u16string_view AmpersandMark = u"$amp;";
constexpr std::u16string_view DollarMark = u"$#36;";

}  // namespace

String EscapeXmlField(StringView Text)
{
    String result;
    result.reserve(Text.size());
    for (size_t i = 0; i < Text.size();) {
        size_t units = 1;
        const char32_t c = CodePointAt(Text, i, units);
        const StringView rest = Text.substr(i);
        switch (c) {
        case '&': result += AmpersandMark; break;
        case '$':
            // A dollar that starts a mark as typed would be read as the mark.
            result += rest.starts_with(AmpersandMark) || rest.starts_with(DollarMark) ? DollarMark : u"$";
            break;
        case '>': result += u"&gt;"; break;
        case '<': result += u"&lt;"; break;
        case '"': result += u"&quot;"; break;
        case '\r': result += u"&#13;"; break;
        default:
            if (XmlCarries(c)) result.append(Text.substr(i, units));
        }
        i += units;
    }
    return result;
}

String UnescapeXmlField(String Text)
{
    // One pass: what a replacement puts in is never read again, so a text that held "&gt;"
    // (written as "$amp;gt;") comes back as it was, not as ">". Every replacement is shorter
    // than what it replaces, so the text is rewritten where it stands.
    static constexpr struct {
        std::u16string_view From;
        Char To;
    } kEntities[] = {{AmpersandMark, u'&'}, {DollarMark, u'$'}, {u"&gt;", u'>'}, {u"&lt;", u'<'}, {u"&quot;", u'"'}};
    const auto marker = std::find_if(Text.begin(), Text.end(), [](Char C) { return C == u'$' || C == u'&'; });
    if (marker == Text.end()) return Text;
    size_t i = size_t(marker - Text.begin());
    size_t kept = i;
    while (i < Text.size()) {
        const StringView rest = StringView(Text).substr(i);
        const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                         [&rest](const auto& e) { return rest.starts_with(e.From); });
        if (entity == std::end(kEntities)) {
            Text[kept++] = Text[i++];
        } else {
            Text[kept++] = entity->To;
            i += entity->From.size();
        }
    }
    Text.resize(kept);
    return Text;
}

namespace {

constexpr std::u16string_view EmptyCellMark = u"\"\"";
// A typed text of two double quotes, as the parser reads it: the first quote the entity the read
// resolves, which neither the empty cell's mark nor its form with entities has.
constexpr std::u16string_view TypedQuotes = u"&quot;\"";

}  // namespace

// Two quotes typed are told from the mark by what is written: a text that is the mark once the
// characters XML cannot carry are gone is written in the typed form too.
String XmlCellField(StringView Text, bool QuoteEmpty)
{
    if (!QuoteEmpty) return EscapeXmlField(Text);
    const String mark = EscapeXmlField(EmptyCellMark);
    if (Text.empty()) return mark;
    String field = EscapeXmlField(Text);
    return field == mark ? String(u"&amp;quot;&quot;") : field;
}

String XmlCellText(String Read, bool QuoteEmpty)
{
    const bool typed = Read == TypedQuotes;
    String text = UnescapeXmlField(std::move(Read));
    if (QuoteEmpty && !typed && text == EmptyCellMark) text.clear();
    return text;
}

bool IsXmlElementName(StringView Name, TXmlFileEncoding Encoding)
{
    if (Name.empty()) return false;
    for (size_t i = 0; i < Name.size();) {
        size_t units = 1;
        const char32_t c = CodePointAt(Name, i, units);
        if (!(i == 0 ? IsNameStart(c) : IsNameChar(c))) return false;
        if (Encoding == TXmlFileEncoding::Latin1 && c > 0xFF) return false;
        i += units;
    }
    return true;
}

void AppendXmlBytes(std::string& Bytes, StringView Text, TXmlFileEncoding Encoding)
{
    for (size_t i = 0; i < Text.size();) {
        size_t units = 1;
        const char32_t c = CodePointAt(Text, i, units);
        i += units;
        if (c < 0x80)
            Bytes += char(c);
        else if (Encoding == TXmlFileEncoding::Utf8 && XmlCarries(c))
            AppendUtf8(Bytes, c);
        else if (Encoding == TXmlFileEncoding::Latin1 && c <= 0xFF)
            Bytes += char(c);
        else if (XmlCarries(c))
            Bytes += "&#" + std::to_string(unsigned(c)) + ";";
    }
}

}  // namespace gw
