// HTML text made well-formed XHTML, one pass over the text with a stack of the open elements.
#include "grid/exchange/xhtml_text.h"

#include "grid/foundation/markup_language.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace gw {

namespace {

bool IsAsciiLetter(Char C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }
bool IsBlank(Char C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f'; }
// Names without ":": a prefix no namespace declares is refused by XML's namespaces.
bool IsNameStart(Char C) { return IsAsciiLetter(C) || C == u'_'; }
bool IsNameChar(Char C) { return IsNameStart(C) || IsDigit(C) || C == u'-' || C == u'.'; }

// Elements that hold nothing and take no end tag in HTML.
bool IsEmptyElement(StringView Name)
{
    static constexpr StringView kEmpty[] = {u"area", u"base", u"br",   u"col",   u"embed", u"hr",    u"img",
                                            u"input", u"link", u"meta", u"param", u"source", u"track", u"wbr"};
    return std::find(std::begin(kEmpty), std::end(kEmpty), Name) != std::end(kEmpty);
}

// A character XML allows; the others have no reference either.
bool IsXmlChar(uint32_t Code)
{
    return Code == 0x9 || Code == 0xA || Code == 0xD || (Code >= 0x20 && Code <= 0xD7FF) ||
        (Code >= 0xE000 && Code <= 0xFFFD) || (Code >= 0x10000 && Code <= 0x10FFFF);
}

void AppendReference(String& Out, uint32_t Code)
{
    Out += u"&#";
    Out += IntToStr(Code);
    Out += u';';
}

// The code of the numeric reference at the start of Text ("&#233;", "&#xE9;") and its length.
std::optional<std::pair<uint32_t, size_t>> NumericReference(StringView Text)
{
    if (!Text.starts_with(u"&#")) return std::nullopt;
    const bool hex = Text.size() > 2 && (Text[2] == u'x' || Text[2] == u'X');
    size_t at = hex ? 3 : 2;
    uint32_t code = 0;
    const size_t first = at;
    for (; at < Text.size() && at - first < 8; ++at) {
        const Char c = Text[at];
        uint32_t digit;
        if (IsDigit(c))
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        code = code * (hex ? 16 : 10) + digit;
    }
    if (at == first || at >= Text.size() || Text[at] != u';') return std::nullopt;
    return std::pair{code, at + 1};
}

// A reference XML knows written as it is or as its number, else "&amp;"; Text starts with "&".
// Returns the units of Text read.
size_t AppendAmpersand(String& Out, StringView Text)
{
    if (const auto numeric = NumericReference(Text); numeric && IsXmlChar(numeric->first)) {
        AppendReference(Out, numeric->first);
        return numeric->second;
    }
    for (StringView own : {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&apos;"})
        if (Text.starts_with(own)) {
            Out += own;
            return own.size();
        }
    const auto named = [&](std::span<const TMarkupEntity> Entities) -> size_t {
        for (const TMarkupEntity& e : Entities)
            if (Text.starts_with(e.Name)) {
                AppendReference(Out, e.Character);
                return std::char_traits<char16_t>::length(e.Name);
            }
        return 0;
    };
    if (const size_t read = named(MarkupConversionEntities())) return read;
    if (const size_t read = named(MarkupRendererEntities())) return read;
    Out += u"&amp;";
    return 1;
}

// One character of text or of a value: "<", ">" (and a quote in a value) as entities, beyond
// ASCII as a reference (a surrogate pair as one, a lone half as the replacement character);
// characters XML refuses are left out. Returns the units read.
size_t AppendCharacter(String& Out, StringView Text, bool InValue = false)
{
    const Char c = Text[0];
    if (c == u'&') return AppendAmpersand(Out, Text);
    if (c == u'<') Out += u"&lt;";
    else if (c == u'>') Out += u"&gt;";
    else if (c == u'"' && InValue) Out += u"&quot;";
    else if (c < 0x80) {
        if (IsXmlChar(c)) Out += c;
    } else if (c >= 0xD800 && c <= 0xDBFF && Text.size() > 1 && Text[1] >= 0xDC00 && Text[1] <= 0xDFFF) {
        AppendReference(Out, 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(Text[1]) - 0xDC00));
        return 2;
    } else {
        AppendReference(Out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return 1;
}

void AppendValue(String& Out, StringView Text)
{
    for (size_t at = 0; at < Text.size();) at += AppendCharacter(Out, Text.substr(at), true);
}

struct TTag {
    String Name;
    String Attributes;  // each as ` name="value"`
    bool End = false;
    bool SelfClosed = false;
    size_t Length = 0;  // units of the text it took, ">" included
};

bool IsName(StringView Name) { return !Name.empty() && IsNameStart(Name[0]) && std::all_of(Name.begin(), Name.end(), IsNameChar); }

// A name of XML's form, or one of the "xml:" attributes (the prefix XML declares itself).
bool IsAttributeName(StringView Name) { return IsName(Name.starts_with(u"xml:") ? Name.substr(4) : Name); }

size_t SkipBlanks(StringView Text, size_t At)
{
    while (At < Text.size() && IsBlank(Text[At])) ++At;
    return At;
}

// The start or end tag at the start of Text (which starts with "<" and a letter or "</" and a
// letter), or nothing when its ">" or a value's closing quote is missing up to the text's end.
std::optional<TTag> ReadTag(StringView Text)
{
    TTag tag;
    size_t at = 1;
    tag.End = Text[at] == u'/';
    if (tag.End) ++at;
    const size_t nameStart = at;
    while (at < Text.size() && IsNameChar(Text[at])) ++at;
    tag.Name = LowerCase(Text.substr(nameStart, at - nameStart));
    std::unordered_set<String> names;
    while (true) {
        at = SkipBlanks(Text, at);
        if (at >= Text.size()) return std::nullopt;
        if (Text[at] == u'>') break;
        if (Text[at] == u'/') {
            tag.SelfClosed = at + 1 < Text.size() && Text[at + 1] == u'>';
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < Text.size() && !IsBlank(Text[at]) && Text[at] != u'=' && Text[at] != u'>' && Text[at] != u'/') ++at;
        if (at == start) ++at;  // a lone "=": nothing names it
        const StringView rawName = Text.substr(start, at - start);
        at = SkipBlanks(Text, at);
        std::optional<StringView> value;
        if (at < Text.size() && Text[at] == u'=') {
            at = SkipBlanks(Text, at + 1);
            if (at >= Text.size()) return std::nullopt;
            if (Text[at] == u'"' || Text[at] == u'\'') {
                const size_t close = Text.find(Text[at], at + 1);
                if (close == StringView::npos) return std::nullopt;
                value = Text.substr(at + 1, close - at - 1);
                at = close + 1;
            } else {
                const size_t from = at;
                while (at < Text.size() && !IsBlank(Text[at]) && Text[at] != u'>') ++at;
                value = Text.substr(from, at - from);
            }
        }
        const String name = LowerCase(rawName);
        if (!IsAttributeName(name) || tag.End || !names.insert(name).second) continue;
        tag.Attributes += u' ' + name + u"=\"";
        AppendValue(tag.Attributes, value ? *value : StringView(name));
        tag.Attributes += u'"';
    }
    tag.Length = at + 1;
    return tag;
}

class TXhtmlWriter {
public:
    String Write(StringView Html)
    {
        m_size = Html.size();
        m_out.reserve(Html.size() + Html.size() / 8);
        for (size_t at = 0; at < Html.size();) {
            const StringView rest = Html.substr(at);
            if (rest[0] != u'<') at += AppendCharacter(m_out, rest);
            else at += Markup(rest);
        }
        while (!m_open.empty()) CloseTop();
        return std::move(m_out);
    }

private:
    // Units read of Text, which starts with "<".
    size_t Markup(StringView Text)
    {
        if (const size_t length = KeptAsItIs(Text)) {
            if (Keeps(Text.substr(0, length))) m_out += Text.substr(0, length);
            return length;
        }
        const bool tagLike = Text.size() > 1 && (IsAsciiLetter(Text[1]) || (Text[1] == u'/' && Text.size() > 2 && IsAsciiLetter(Text[2])));
        const size_t at = m_size - Text.size();
        const std::optional<TTag> tag = tagLike && at < m_noTagFrom && Ahead(Text, kGreater) ? ReadTag(Text) : std::nullopt;
        if (!tag) {
            // A tag fails only at the text's end: from its "<" on, the text is inside that tag,
            // and every "<" after it is text too (reading each as a tag again would take time
            // growing with the square of the text).
            if (tagLike && at < m_noTagFrom) m_noTagFrom = at;
            m_out += u"&lt;";
            return 1;
        }
        if (tag->End) EndTag(tag->Name);
        else StartTag(*tag);
        return tag->Length;
    }

    // The length of a comment, declaration or processing instruction at the start of Text (0 for
    // none or one without its end).
    size_t KeptAsItIs(StringView Text)
    {
        const auto through = [&](size_t End, size_t From) -> size_t {
            if (!Ahead(Text, End)) return 0;
            const size_t at = Text.find(kEnds[End], From);
            return at == StringView::npos ? 0 : at + kEnds[End].size();
        };
        if (Text.starts_with(u"<!--")) return through(kCommentEnd, 4);
        if (Text.starts_with(u"<?")) return through(kInstructionEnd, 2);
        if (Text.starts_with(u"<!") && Text.size() > 2 && IsAsciiLetter(Text[2])) return through(kGreater, 2);
        return 0;
    }

    // Whether the end kEnds[End] is found in Text, the rest of the text from some "<" on. Where
    // it is missing it is missing in every later rest too: each end is searched for only as far
    // as the text's end once, so a text of many "<" without their ends is read in linear time.
    bool Ahead(StringView Text, size_t End)
    {
        const size_t at = m_size - Text.size();
        if (at >= m_missingFrom[End]) return false;
        if (m_foundAt[End] != StringView::npos && m_foundAt[End] >= at) return true;
        const size_t found = Text.find(kEnds[End]);
        if (found == StringView::npos) {
            m_missingFrom[End] = at;
            return false;
        }
        m_foundAt[End] = at + found;
        return true;
    }

    // A comment XML takes (without "--" inside) is kept anywhere, a declaration or instruction
    // only before the first element; the others are left out, as an HTML parser shows none.
    bool Keeps(StringView Kept) const
    {
        if (!Kept.starts_with(u"<!--")) return !m_started;
        const StringView inside = Kept.substr(4, Kept.size() - 7);
        return inside.find(u"--") == StringView::npos && !inside.ends_with(u'-');
    }

    void StartTag(const TTag& Tag)
    {
        m_started = true;
        m_out += u'<' + Tag.Name + Tag.Attributes;
        if (Tag.SelfClosed || IsEmptyElement(Tag.Name)) {
            m_out += u" />";
            return;
        }
        m_out += u'>';
        m_open.push_back(Tag.Name);
    }

    void EndTag(const String& Name)
    {
        const auto open = std::find(m_open.rbegin(), m_open.rend(), Name);
        if (open == m_open.rend()) return;  // nothing of that name is open
        const size_t depth = size_t(open - m_open.rbegin());
        for (size_t i = 0; i <= depth; ++i) CloseTop();
    }

    void CloseTop()
    {
        m_out += u"</" + m_open.back() + u'>';
        m_open.pop_back();
    }

    static constexpr size_t kGreater = 0, kCommentEnd = 1, kInstructionEnd = 2;
    static constexpr StringView kEnds[] = {u">", u"-->", u"?>"};

    String m_out;
    std::vector<String> m_open;
    size_t m_size = 0;
    size_t m_noTagFrom = StringView::npos;  // where a tag left without its end started
    size_t m_missingFrom[3] = {StringView::npos, StringView::npos, StringView::npos};
    size_t m_foundAt[3] = {StringView::npos, StringView::npos, StringView::npos};
    bool m_started = false;  // an element has been written
};

}  // namespace

String XhtmlText(StringView Html) { return TXhtmlWriter().Write(Html); }

}  // namespace gw
