// The grid's clipboard text: cut into lines and fields, multi-line fields, measured.
#include "grid/exchange/clipboard_text.h"

#include "grid/foundation/csv_utils.h"

#include <algorithm>

namespace gw {

namespace {

constexpr Char CR = 13;
constexpr Char LF = 10;
constexpr Char Tab = 9;
constexpr Char VT = 11;
constexpr Char Quote = u'"';

// The first C in Text from From on, or npos: four units a word, for the lines of a large text.
size_t FindUnit(StringView Text, Char C, size_t From)
{
    size_t i = From;
    while (i + 4 <= Text.size() && !HoldsUnit(UnitsAt(Text, i), C)) i += 4;
    return Text.find(C, i);
}

// The quoted field from From: the index of its closing quote (the first quote not doubled, npos
// where none is), and whether a tab or a doubled quote lies before it.
struct TQuotedScan {
    size_t Close = StringView::npos;
    bool HasTab = false, HasDoubled = false;
};

TQuotedScan ScanQuoted(StringView Text, size_t From)
{
    TQuotedScan scan;
    for (size_t i = From + 1; i < Text.size(); ++i) {
        const Char c = Text[i];
        scan.HasTab |= c == Tab;
        if (c != Quote) continue;
        if (i + 1 < Text.size() && Text[i + 1] == Quote) {
            scan.HasDoubled = true;
            ++i;
            continue;
        }
        scan.Close = i;
        break;
    }
    return scan;
}

// Calls Line(the line's text, whether a break ended it) for each line: lines end at each CR, an
// LF right after it belongs to the break.
template <class F>
void ForEachLine(StringView Text, F&& Line)
{
    size_t start = 0;
    for (;;) {
        const size_t cr = FindUnit(Text, CR, start);
        if (cr == StringView::npos) {
            Line(Text.substr(start), false);
            return;
        }
        Line(Text.substr(start, cr - start), true);
        start = cr + 1;
        if (start < Text.size() && Text[start] == LF) ++start;
    }
}

// Other programs end their lines with LF alone: each LF outside a quoted field ends a line as
// CR LF does. A field is quoted when it starts with a double quote; it ends at the next single
// one (a doubled quote is part of the text), or at a tab, which parts fields but in a quoted field
// (QuotedFieldEnd): so a cell that merely starts with a quote (copied as it is) quotes nothing
// beyond its own field.
String WithOwnLineEnds(StringView Text)
{
    String own;
    own.reserve(Text.size() + Text.size() / 16);
    bool fieldStart = true, quoted = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (fieldStart && c == Quote)
            if (const size_t end = QuotedFieldEnd(Text, i); end != StringView::npos) {
                own.append(Text.substr(i, end - i));
                i = end - 1;
                fieldStart = false;
                continue;
            }
        if (quoted && c == Tab) quoted = false;
        if (quoted) {
            if (c == Quote && i + 1 < Text.size() && Text[i + 1] == Quote)
                own += c, ++i;
            else if (c == Quote)
                quoted = false;
            own += c;
            continue;
        }
        if (c == LF) {
            own += u"\r\n";
            fieldStart = true;
            continue;
        }
        quoted = fieldStart && c == Quote;
        fieldStart = c == Tab;
        own += c;
    }
    return own;
}

// The lines of a clipboard text. A text of another program's LF ends is cut in its form with
// CR LF ends, which Own receives: the lines lie in it.
template <class F>
void ForEachClipboardLine(StringView Text, String& Own, F&& Line)
{
    if (Text.find(CR) == StringView::npos && Text.find(LF) != StringView::npos) {
        Own = WithOwnLineEnds(Text);
        Text = Own;
    }
    ForEachLine(Text, Line);
}

}  // namespace

size_t QuotedFieldEnd(StringView Text, size_t From)
{
    if (From >= Text.size() || Text[From] != Quote) return StringView::npos;
    const TQuotedScan scan = ScanQuoted(Text, From);
    if (scan.Close == StringView::npos || !(scan.HasTab || scan.HasDoubled)) return StringView::npos;
    const size_t after = scan.Close + 1;
    const bool ends = after == Text.size() || Text[after] == Tab;
    return ends ? after : StringView::npos;
}

size_t FieldCount(StringView Line)
{
    const size_t tabs = size_t(std::count(Line.begin(), Line.end(), Tab));
    // Only a line with a tab and a quote may hold a quoted field whose tabs part no fields.
    if (tabs == 0 || FindUnit(Line, Quote, 0) == StringView::npos) return tabs + 1;
    size_t fields = 1;
    for (size_t from = 0;; ++fields) {
        bool unquote = false;
        from += FieldAt(Line, from, unquote).size();
        if (from >= Line.size()) return fields;
        ++from;  // the tab
    }
}

TClipText::TClipText(StringView Text)
{
    ForEachClipboardLine(Text, m_own, [this](StringView Line, bool Break) {
        m_lines.push_back({Line, FieldCount(Line), Break});
    });
}

String UnquotePastedField(String Field)
{
    if (Field.find(LF) == String::npos) return Field;
    String text;
    UnquotePastedField(Field, text);
    return text;
}

void UnquotePastedField(StringView Field, String& Out)
{
    if (Field.find(LF) == StringView::npos) {
        if (QuotedFieldEnd(Field, 0) != Field.size()) {
            Out.assign(Field);
            return;
        }
        // A quoted field (FieldAt): the quotes go, doubled ones collapse.
        Out.clear();
        Out.reserve(Field.size());
        for (size_t i = 1; i + 1 < Field.size(); ++i) {
            Out += Field[i];
            if (Field[i] == Quote && i + 2 < Field.size() && Field[i + 1] == Quote) ++i;
        }
        return;
    }
    Out.clear();
    if (Field.size() >= 2 && Field.front() == Quote && Field.back() == Quote) {
        // A multi-line field as copied (by the grid or another program): the quotes go, doubled
        // ones collapse, and each line feed (or vertical tab) is the cell's CR LF again.
        Out.reserve(Field.size() + 8);
        for (size_t i = 1; i + 1 < Field.size(); ++i) {
            const Char c = Field[i];
            if (c == LF || c == VT)
                Out += u"\r\n";
            else
                Out += c;
            if (c == Quote && i + 2 < Field.size() && Field[i + 1] == Quote) ++i;
        }
        return;
    }
    if (Field.front() == Quote) Field.remove_prefix(1);
    const size_t quote = Field.find(Quote);
    if (quote != StringView::npos && quote + 1 == Field.size()) Field.remove_suffix(1);
    Out.assign(Field);
    UnquoteMultiLineCsv(Out);
}

String QuoteCopiedLineBreaks(StringView Text, bool LineFeeds, bool Always)
{
    if (!Always && Text.find(CR) == StringView::npos && Text.find(Tab) == StringView::npos &&
        !(LineFeeds && Text.find(LF) != StringView::npos))
        return String(Text);
    String quoted(1, Quote);
    quoted.reserve(Text.size() + 8);
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (c == CR) {
            quoted += LF;  // CR LF and a lone CR alike: one line feed
            if (i + 1 < Text.size() && Text[i + 1] == LF) ++i;
        } else {
            quoted += c;
            if (c == Quote) quoted += Quote;
        }
    }
    quoted += Quote;
    return quoted;
}

bool QuotesLineFeeds(StringView Text, bool OneRow)
{
    if (!OneRow) {
        // The paste's unquoting changes a field only when it starts with a quote or its first
        // quote ends it; most cells hold no quote at all, and one look for it decides.
        const size_t quote = Text.find(Quote);
        if (quote != 0 && (quote == StringView::npos || quote + 1 != Text.size())) return false;
    }
    return Text.find(LF) != StringView::npos;
}

bool CopyQuotes(StringView Text, bool OneRow)
{
    // Most cells hold no quote, line feed or tab: four units a word past them.
    size_t i = 0;
    while (i + 4 <= Text.size()) {
        const uint64_t word = UnitsAt(Text, i);
        if (HoldsUnit(word, Quote) || HoldsUnit(word, LF) || HoldsUnit(word, Tab)) break;
        i += 4;
    }
    const StringView rest = Text.substr(i);
    if (rest.find_first_of(u"\"\n\t") == StringView::npos) return false;
    if (rest.find(Tab) != StringView::npos || QuotesLineFeeds(Text, OneRow)) return true;
    if (Text.front() != Quote) return false;
    const TQuotedScan scan = ScanQuoted(Text, 0);
    return scan.Close == StringView::npos || (scan.Close + 1 == Text.size() && scan.HasDoubled);
}

String CopiedCellLineBreaks(String Text, bool OneRow)
{
    if (CopyQuotes(Text, OneRow)) return QuoteCopiedLineBreaks(Text, true, true);
    if (Text.find(CR) != String::npos) return QuoteCopiedLineBreaks(Text);
    return Text;
}

TPoint MeasureClipboardText(StringView Text)
{
    // Counted on the lines as cut, without making their fields: a dropped text may be large.
    TPoint size{0, 0};
    String own;
    ForEachClipboardLine(Text, own, [&size](StringView Line, bool Break) {
        size.X = std::max(size.X, static_cast<Integer>(FieldCount(Line)));
        if (Break) ++size.Y;
        if (Line.empty()) --size.Y;
    });
    // An empty text has one empty line and no break: no line to add, not minus one.
    size.Y = std::max(size.Y, 0);
    return size;
}

}  // namespace gw
