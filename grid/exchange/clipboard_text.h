// The grid's clipboard text read apart from any grid: lines cut at carriage returns, fields at
// tabs, multi-line fields unquoted, and the size a text would take.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace gw {

// A pasted text cut into lines, each with its field count (one more than its tabs) and whether a
// line break ended it. Lines end at each CR; an LF right after it belongs to the break, an LF
// anywhere else stays in the field. A text holding no CR (another program's, lines ended by LF
// alone, or a copy of one row) has each LF outside a quoted field end a line instead; a quoted
// field ends at its closing quote or at a tab. The last line runs to the end and is empty after
// a final break.
// The lines are views where they lie in the text (or in its form with CR LF ends, which the
// object keeps): a large paste makes no text for a line or a field it does not change. They live
// as long as the object and the text it was made from.
class TClipText {
public:
    struct TLine {
        StringView Text;
        size_t Fields = 1;  // one more than its tabs
        bool EndsWithBreak = false;
    };
    explicit TClipText(StringView Text);
    TClipText(const TClipText&) = delete;
    TClipText& operator=(const TClipText&) = delete;

    const std::vector<TLine>& Lines() const { return m_lines; }
    // Whether text follows the line's break: false for the last line and for the line before an
    // empty last line (the text ended with that break).
    bool MoreTextFollows(size_t Index) const
    {
        if (Index + 1 >= m_lines.size()) return false;
        return Index + 2 < m_lines.size() || !m_lines.back().Text.empty();
    }
    // Whether field Field of line Index is the empty last field of a line that no text follows:
    // it asks for no column.
    bool LastFieldAsksNoColumn(size_t Index, size_t Field) const
    {
        if (Field + 1 != m_lines[Index].Fields || MoreTextFollows(Index)) return false;
        const StringView line = m_lines[Index].Text;
        return line.empty() || line.back() == u'\t';
    }
    // Whether line Index is an empty line that no text follows (the text ended with a break): it
    // writes nothing. The empty field after a final tab is a field: it empties its cell.
    bool WritesNothing(size_t Index) const { return m_lines[Index].Text.empty() && !MoreTextFollows(Index); }

private:
    String m_own;
    std::vector<TLine> m_lines;
};

// Whether any of the four UTF-16 units of Word (read from a text in memory order) is C: large
// texts are searched four units at a time.
inline bool HoldsUnit(uint64_t Word, Char C)
{
    constexpr uint64_t Lanes = 0x0001000100010001u, High = 0x8000800080008000u;
    const uint64_t x = Word ^ (Lanes * C);
    return ((x - Lanes) & ~x & High) != 0;
}

// The four units of Text from At on as one word.
inline uint64_t UnitsAt(StringView Text, size_t At)
{
    uint64_t word;
    std::memcpy(&word, Text.data() + At, sizeof word);
    return word;
}

// A quoted field of a pasted text: it starts with a double quote, every quote inside is doubled,
// and its closing quote ends the text or stands before a tab. A copy quotes a cell holding a tab so, as other programs
// do, and a cell whose quotes would read so otherwise. Such a field holding a tab or a doubled
// quote is unquoted by the paste, and its tabs part no fields; this answers the index past its
// closing quote, npos for any other field (which ends at its first tab and is taken as it is).
size_t QuotedFieldEnd(StringView Text, size_t From);

// The fields of a line: one more than its tabs that part fields (QuotedFieldEnd).
size_t FieldCount(StringView Line);

// The field that starts at From of Line: it runs to the next tab or the end, a quoted field
// (QuotedFieldEnd) to its closing quote. LineFeed tells whether it may need UnquotePastedField (it
// holds an LF, or it is such a quoted field): found in one pass.
inline StringView FieldAt(StringView Line, size_t From, bool& LineFeed)
{
    if (From < Line.size() && Line[From] == u'"')
        if (const size_t quoted = QuotedFieldEnd(Line, From); quoted != StringView::npos) {
            LineFeed = true;
            return Line.substr(From, quoted - From);
        }
    size_t end = From;
    while (end + 4 <= Line.size()) {
        const uint64_t word = UnitsAt(Line, end);
        if (HoldsUnit(word, u'\t') || HoldsUnit(word, u'\n')) break;
        end += 4;
    }
    bool lineFeed = false;
    for (; end < Line.size() && Line[end] != u'\t'; ++end) lineFeed |= Line[end] == u'\n';
    LineFeed = lineFeed;
    return Line.substr(From, end - From);
}

// A field holding an LF: in double quotes (a copied multi-line cell), the quotes go, doubled
// quotes collapse and each LF or vertical tab becomes CR LF; otherwise one leading quote goes,
// then the first quote left when it is the last unit, then each vertical tab becomes CR LF.
// A quoted field without an LF (QuotedFieldEnd): the quotes go, doubled quotes collapse. Other
// fields unchanged.
String UnquotePastedField(String Field);
// The same into Out, whose memory is used again: for the fields of a large paste.
void UnquotePastedField(StringView Field, String& Out);

// The copied form of a cell text holding CRs or tabs: in double quotes, each CR LF (or lone CR)
// as one LF, inner quotes doubled, so that the paste gives the text back. With LineFeeds a text
// holding a line feed alone is quoted too (when QuotesLineFeeds says so), with Always any text.
String QuoteCopiedLineBreaks(StringView Text, bool LineFeeds = false, bool Always = false);

// Whether a copy quotes a cell text for its line feeds (QuoteCopiedLineBreaks with LineFeeds):
// in a copy of one row, whose text has no row ends, a paste would read a line feed as another
// program's line end; in any copy the paste unquotes a field holding a line feed, so a text that
// starts with a quote, or whose first quote ends it, would lose that quote.
bool QuotesLineFeeds(StringView Text, bool OneRow);

// Whether a copy quotes a cell text besides for its CRs: for a tab, which would part it into two
// fields; for a leading quote that the paste would read as the start of a quoted field (one that
// no single quote of the text closes, which would run on over the next cells, or one closed at
// the text's end with doubled quotes inside, which would lose its quotes); or where
// QuotesLineFeeds says so. One look over a text that holds no quote, line feed or tab.
bool CopyQuotes(StringView Text, bool OneRow);

// A cell's text as a copy of several cells (OneRow: of one row) writes it: quoted with
// QuoteCopiedLineBreaks where it holds a CR or CopyQuotes says so, as it is otherwise.
String CopiedCellLineBreaks(String Text, bool OneRow);

// X: the most fields of a line; Y: the lines ended by a break less the empty lines (the empty
// line after a final break counts as empty).
TPoint MeasureClipboardText(StringView Text);

}  // namespace gw
