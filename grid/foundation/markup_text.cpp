// Plain text, entities, CONTROL attributes and highlight tags of mark-up text.
#include "grid/foundation/markup_text.h"

#include "grid/foundation/markup_language.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/strings.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace gw {

namespace {

String ReplaceAll(StringView Text, StringView From, StringView To)
{
    return StringReplace(Text, From, To, rfReplaceAll);
}

String Cat(std::initializer_list<StringView> Parts)
{
    String result;
    for (StringView part : Parts) result += part;
    return result;
}

}  // namespace

String MarkupToPlainText(StringView Text)
{
    // Line tags and every other tag open with '<': most cells hold none (calculations read every
    // cell of a column through here).
    if (Text.find(u'<') == StringView::npos) return String(Text);
    String s = StringReplace(Text, u"<BR>", u"\r\n", rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, u"<HR>", u"\r\n", rfReplaceAll | rfIgnoreCase);
    String result;
    ForEachMarkupPiece(s, [&](StringView Part, bool Tag) {
        if (!Tag) result.append(Part);
    });
    return result;
}

String StripMarkupTags(StringView Text)
{
    String result;
    while (true) {
        const size_t open = Text.find(u'<');
        const size_t close = Text.find(u'>');
        if (open == StringView::npos || close == StringView::npos || close < open) {
            result.append(Text);
            return result;
        }
        result.append(Text.substr(0, open));
        Text.remove_prefix(close + 1);
    }
}

namespace {

constexpr TMarkupEntity kPlainEntities[] = {{u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}};

// The entity of Entities that Text starts with, nullptr for none.
const TMarkupEntity* EntityAtStart(StringView Text, std::span<const TMarkupEntity> Entities)
{
    for (const TMarkupEntity& e : Entities)
        if (Text.starts_with(e.Name)) return &e;
    return nullptr;
}

}  // namespace

String UnescapeMarkup(StringView Text, bool UseTable)
{
    if (Text.find(u'&') == StringView::npos) return String(Text);  // every entity starts with it
    // Each entity is read once, left to right: what one gives back ("&amp;quot;" gives "&quot;")
    // is text, so that what EscapeMarkup wrote comes back as it was.
    String result;
    result.reserve(Text.size());
    size_t copied = 0;
    for (size_t at = Text.find(u'&'); at != StringView::npos; at = Text.find(u'&', at)) {
        const StringView rest = Text.substr(at);
        const TMarkupEntity* e = EntityAtStart(rest, kPlainEntities);
        if (!e && UseTable) e = EntityAtStart(rest, MarkupConversionEntities());
        if (!e) {
            ++at;
            continue;
        }
        result.append(Text.substr(copied, at - copied));
        result += e->Character;
        at += std::char_traits<char16_t>::length(e->Name);
        copied = at;
    }
    result.append(Text.substr(copied));
    return result;
}

String EscapeMarkup(StringView Text, bool UseTable)
{
    // One pass for "&": the inserted entities are never looked at again, and nothing the user
    // wrote is mistaken for a marker.
    String s = ReplaceAll(Text, u"&", u"&amp;");
    s = ReplaceAll(s, u"\"", u"&quot;");
    s = ReplaceAll(s, u"<", u"&lt;");
    s = ReplaceAll(s, u">", u"&gt;");
    if (UseTable)
        for (const TMarkupEntity& e : MarkupConversionEntities())
            s = ReplaceAll(s, StringView(&e.Character, 1), e.Name);
    return s;
}

String SpacesToNbsp(StringView Text) { return ReplaceAll(Text, u" ", u"&nbsp;"); }

namespace {

String AttributeValue(StringView AttributeText, StringView UpperText, StringView Name)
{
    String value;
    GetMarkupAttribute(AttributeText, UpperText, Name, value);
    return value;
}

struct TControlElement {
    size_t Less = 0;  // index of the element's "<"
    size_t End = 0;  // index after its first ">" (the text's end when there is none)
    bool Closed = true;  // it has a ">"
    bool OpenBefore = false;  // an element before it has none
    TControlTag Tag;
};

// Calls Visit for each CONTROL element in order until it returns false. An element ends at the
// first ">" after its "<", quoted values included, so a value holding "<" stays inside it; one
// left without any ">" ends before the next "<". The search goes on after the element and
// remembers when no ">" is left, so the walk reads the text once.
void ForEachControl(StringView Text, const std::function<bool(const TControlElement&)>& Visit)
{
    const String upper = UpperCaseKeepLength(Text);
    size_t from = 0;
    bool greaterLeft = true;
    while (true) {
        const size_t at = upper.find(u"<CONTROL ", from);
        if (at == String::npos) return;
        TControlElement element;
        element.Less = at;
        const size_t greater = greaterLeft ? Text.find(u'>', at + 1) : StringView::npos;
        element.OpenBefore = !greaterLeft;
        greaterLeft = greater != StringView::npos;
        element.Closed = greaterLeft;
        if (greaterLeft) {
            element.End = greater + 1;
        } else {
            const size_t next = Text.find(u'<', at + 1);
            element.End = next == StringView::npos ? Text.size() : next;
        }
        element.Tag = ParseControlTag(Text.substr(at + 1, element.End - at - 1));
        if (!Visit(element)) return;
        from = element.End;
    }
}

bool FindControl(StringView Text, StringView ID, TControlElement& Found)
{
    bool found = false;
    ForEachControl(Text, [&](const TControlElement& e) {
        if (e.Tag.ID != ID) return true;
        Found = e;
        found = true;
        return false;
    });
    return found;
}

String Quoted(StringView Value) { return Cat({u"\"", Value, u"\""}); }

}  // namespace

TControlTag ParseControlTag(StringView AttributeText)
{
    const String upper = UpperCaseKeepLength(AttributeText);
    TControlTag tag;
    tag.Type = UpperCaseKeepLength(AttributeValue(AttributeText, upper, u"TYPE="));
    tag.Width = AttributeValue(AttributeText, upper, u"WIDTH=");
    tag.Height = AttributeValue(AttributeText, upper, u"HEIGHT=");
    tag.ID = AttributeValue(AttributeText, upper, u"ID=");
    tag.Value = UnescapeMarkup(AttributeValue(AttributeText, upper, u"VALUE="), true);
    tag.Prop = UnescapeMarkup(AttributeValue(AttributeText, upper, u"PROP="), true);
    tag.MaxLen = AttributeValue(AttributeText, upper, u"MAXLEN=");
    return tag;
}

bool HasControlTags(StringView Text) { return Pos(u"<CONTROL", UpperCaseKeepLength(Text)) > 0; }

bool GetControlValue(StringView Text, StringView ID, String& Value)
{
    TControlElement e;
    if (!FindControl(Text, ID, e)) return false;
    Value = e.Tag.Value;
    return true;
}

String GetControlProp(StringView Text, StringView ID)
{
    TControlElement e;
    return FindControl(Text, ID, e) ? e.Tag.Prop : String();
}

Integer GetControlMaxLen(StringView Text, StringView ID)
{
    TControlElement e;
    return FindControl(Text, ID, e) ? MarkupNumber(e.Tag.MaxLen) : 0;
}

String NextEditControlID(StringView Text, StringView ID)
{
    bool passed = ID.empty();
    String result;
    ForEachControl(Text, [&](const TControlElement& e) {
        const String& type = e.Tag.Type;
        if (passed && type != u"BUTTON" && type != u"CHECK" && type != u"RADIO") {
            result = e.Tag.ID;
            return false;
        }
        if (e.Tag.ID == ID) passed = true;
        return true;
    });
    return result;
}

namespace {

// The element written anew with Value: "CONTROL" and the attributes in their fixed order and
// upper-case names, up to and including ">" when Close (the "<" before it stays in the text).
String RewrittenControl(const TControlTag& Tag, StringView Value, bool Close)
{
    String element = Cat({u"CONTROL ID=", Quoted(Tag.ID), u" VALUE=", Quoted(EscapeMarkup(Value, true)), u" WIDTH=",
                          Quoted(Tag.Width), u" TYPE=", Quoted(Tag.Type)});
    if (!Tag.Prop.empty()) element += Cat({u" PROP=", Quoted(EscapeMarkup(Tag.Prop, true))});
    if (!Tag.MaxLen.empty()) element += Cat({u" MAXLEN=", Quoted(Tag.MaxLen)});
    if (!Tag.Height.empty()) element += Cat({u" HEIGHT=", Quoted(Tag.Height)});
    if (Close) element += u">";
    return element;
}

// An element left without ">" is closed when rewritten unless an element before it in the text
// written is left open too: the ">" would end that element instead, which would then take in
// everything up to it.
bool ClosesRewritten(const TControlElement& Element, bool OpenBefore) { return Element.Closed || !OpenBefore; }

}  // namespace

bool SetControlTagValue(String& Text, StringView ID, StringView Value)
{
    TControlElement e;
    if (!FindControl(Text, ID, e)) return false;
    Text = Text.substr(0, e.Less + 1) + RewrittenControl(e.Tag, Value, ClosesRewritten(e, e.OpenBefore)) + Text.substr(e.End);
    return true;
}

// Each RADIO element is rewritten where it stands, in one walk: rewriting by ID, one search per
// element, took seconds on long texts.
String ClearRadioControls(StringView Text)
{
    String result;
    size_t copied = 0;
    bool openBefore = false;  // an element before, as written, is left without ">"
    ForEachControl(Text, [&](const TControlElement& e) {
        if (e.Tag.Type != u"RADIO") {
            openBefore = openBefore || !e.Closed;
            return true;
        }
        const bool close = ClosesRewritten(e, openBefore);
        openBefore = openBefore || !close;
        result.append(Text.substr(copied, e.Less + 1 - copied));
        result += RewrittenControl(e.Tag, u"FALSE", close);
        copied = e.End;
        return true;
    });
    result.append(Text.substr(copied));
    return result;
}

namespace {

struct THit {
    size_t Start;  // visible units before the hit
    size_t End;  // visible units up to its end
};

// Inserts the tag pair around each hit, counted in visible units (outside tags). A tag goes
// right after the visible unit it follows, before any tag there, except that tags after the
// last visible unit go at the very end; a hit touching the previous one opens after that one's
// closing tag. One walk over the text, however many hits.
String InsertHighlightTags(StringView Text, const std::vector<THit>& Hits, StringView Open, StringView Close)
{
    size_t total = 0;
    bool inTag = false;
    for (Char c : Text) {
        if (inTag)
            inTag = c != u'>';
        else if (c == u'<')
            inTag = true;
        else
            ++total;
    }
    String result;
    result.reserve(Text.size() + Hits.size() * (Open.size() + Close.size()));
    size_t opened = 0, closed = 0;
    auto tagsAt = [&](size_t boundary) {
        while (closed < opened && Hits[closed].End == boundary) {
            result += Close;
            ++closed;
        }
        while (opened < Hits.size() && Hits[opened].Start == boundary) {
            result += Open;
            ++opened;
        }
    };
    tagsAt(0);
    size_t count = 0;
    inTag = false;
    for (Char c : Text) {
        result += c;
        if (inTag)
            inTag = c != u'>';
        else if (c == u'<')
            inTag = true;
        else if (++count < total)
            tagsAt(count);
    }
    for (; closed < Hits.size(); ++closed) {
        if (opened == closed) {
            result += Open;
            ++opened;
        }
        result += Close;
    }
    return result;
}

// For each gap between units (0 .. size), whether it lies inside an entity such as "&amp;",
// after its "&" and up to its ";".
std::vector<bool> GapsInsideEntities(StringView Text)
{
    std::vector<bool> inside(Text.size() + 1, false);
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'&') continue;
        size_t j = i + 1;
        while (j < Text.size() &&
               (Text[j] == u'#' || (Text[j] >= u'0' && Text[j] <= u'9') ||
                ((Text[j] | 0x20) >= u'a' && (Text[j] | 0x20) <= u'z')))
            ++j;
        if (j == i + 1 || j >= Text.size() || Text[j] != u';') continue;
        for (size_t gap = i + 1; gap <= j; ++gap) inside[gap] = true;
        i = j;
    }
    return inside;
}

String EscapeBrackets(StringView Text) { return ReplaceAll(ReplaceAll(Text, u"<", u"&lt;"), u">", u"&gt;"); }

}  // namespace

String HighlightInMarkup(StringView Text, StringView SearchText, StringView Tag, bool CaseSensitive)
{
    String visible = StripMarkupTags(Text);
    String search(SearchText);
    String marked(Text);
    const bool strayBrackets = visible.find_first_of(u"<>") != String::npos;
    // Whether the text holds the search text is asked under the search's own rule of letter
    // case: hits found in the visible text are placed by counting units outside brackets, which a
    // stray bracket throws off.
    const bool occurs =
        CaseSensitive ? Pos(search, Text) > 0 : Pos(UpperCaseKeepLength(search), UpperCaseKeepLength(Text)) > 0;
    if (occurs && strayBrackets) {
        // Brackets that are not tags would swallow the inserted tags: mark the visible text,
        // with its brackets as entities, instead.
        visible = EscapeBrackets(visible);
        search = EscapeBrackets(search);
        marked = visible;
    }
    const String haystack = CaseSensitive ? visible : UpperCaseKeepLength(visible);
    const String needle = CaseSensitive ? search : UpperCaseKeepLength(search);
    // A hit that starts or ends inside an entity would mark text nobody sees and split the
    // entity, so that unescaping no longer restores the cell's text: such hits are passed over.
    const std::vector<bool> insideEntity = GapsInsideEntities(haystack);
    std::vector<THit> hits;
    Integer from = 1;
    while (const Integer f = PosEx(needle, haystack, from)) {
        const size_t first = static_cast<size_t>(f) - 1;
        if (insideEntity[first] || insideEntity[first + needle.size()]) {
            from = f + 1;
            continue;
        }
        hits.push_back({first, first + needle.size()});
        // The next search starts right after this hit, so hits that touch are all marked.
        from = f + static_cast<Integer>(needle.size());
    }
    return InsertHighlightTags(marked, hits, Cat({u"<", Tag, u">"}), Cat({u"</", Tag, u">"}));
}

String RemoveMarkupHighlight(StringView Text, StringView Tag)
{
    // The tag pairs go, and every "&lt;" and "&gt;" becomes a bracket again: the highlight of a
    // text with stray brackets marks their entity form.
    const String open = Cat({u"<", Tag, u">"});
    const String close = Cat({u"</", Tag, u">"});
    String s = StringReplace(Text, open, u"", rfReplaceAll | rfIgnoreCase);
    s = StringReplace(s, close, u"", rfReplaceAll | rfIgnoreCase);
    return ReplaceAll(ReplaceAll(s, u"&lt;", u"<"), u"&gt;", u">");
}

}  // namespace gw
