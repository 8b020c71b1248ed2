// The grid's delimited text without the grid: field writing, delimiter guessing and reading.
#include "grid/exchange/csv_text.h"

#include "grid/foundation/csv_utils.h"
#include "grid/foundation/text_utils.h"

#include <algorithm>
#include <array>

namespace gw {

namespace {

constexpr Char Quote = u'"';
constexpr Char CR = 13;
constexpr Char LF = 10;
constexpr Char VT = 11;
constexpr size_t npos = StringView::npos;

constexpr std::array<Char, 10> Candidates = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

bool Holds(StringView Text, Char C) { return Text.find(C) != npos; }
bool HoldsBreak(StringView Text) { return Holds(Text, CR) || Holds(Text, LF); }

// Every line break - CR LF, a lone CR or a lone LF - as CR LF.
void BreaksAsCrLf(String& Text)
{
    if (!HoldsBreak(Text)) return;
    String out;
    out.reserve(Text.size() + 8);
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        if (c == CR || c == LF) {
            out += u"\r\n";
            if (c == CR && i + 1 < Text.size() && Text[i + 1] == LF) ++i;
        } else {
            out += c;
        }
    }
    Text = std::move(out);
}

void Enclose(String& Text)
{
    Text.insert(Text.begin(), Quote);
    Text.push_back(Quote);
}

}  // namespace

// --- writing -------------------------------------------------------------------------------------

void AppendCsvField(String& Line, StringView Text, const TCsvDialect& Dialect)
{
    const Char d = Dialect.Delimiter != 0 ? Dialect.Delimiter : u',';
    const bool plain = !Text.empty() && Text[0] != u' ' && !Holds(Text, d) && !Holds(Text, Quote) && !HoldsBreak(Text);
    if (plain && !Dialect.AlwaysQuotes && !Dialect.OemConvert) {
        Line.append(Text);
        return;
    }
    String t = Holds(Text, Quote) ? EscapeDoubleQuotes(Text) : String(Text);
    if (Dialect.OemConvert) TextToOEM(t);
    bool quoted = false;
    // Leading blanks are skipped when a field is read: a text that starts with one is quoted so
    // that it keeps them.
    if (Dialect.AlwaysQuotes || (!Holds(t, d) && Holds(t, Quote)) || t.starts_with(u' ')) {
        Enclose(t);
        quoted = true;
    }
    if (t.empty()) {
        if (Dialect.JavaCSV)
            t = u"^";
        else if (Dialect.QuoteEmptyCells)
            t = u"\"\"";
    }
    // A text with a line feed but no carriage return is multi-line too: left bare, its line feed
    // would end the record. Unquoted, each CR LF becomes the format's vertical tab, so that the
    // record stays on one line for readers that read line by line, as files written before do.
    // Quoted, every line break becomes a line feed: a lone CR left before a CR LF would turn its
    // line feed into a pair of its own, and the two breaks would read back as one.
    if (Holds(t, d) || HoldsBreak(t)) {
        if (Dialect.JavaCSV) {
            BreaksAsCrLf(t);
            t = LineBreaksToTilde(t);
        } else if (quoted) {
            BreaksAsCrLf(t);
            CRLFToLF(t);
        } else {
            QuoteMultiLineCsv(t);
        }
    }
    Line += t;
}

// --- guessing ------------------------------------------------------------------------------------

namespace {

// The candidate the two lines hold equally often, most often of all (the earlier on a tie), by
// a way of counting; Best stays 0 when none is held.
template <class Counting>
void PreferSharedCount(Counting Count, StringView FirstLine, StringView SecondLine, Char& Found, Integer& Best)
{
    for (const Char c : Candidates) {
        const Integer x = Count(c, FirstLine), y = Count(c, SecondLine);
        if (x == y && x > Best) {
            Found = c;
            Best = x;
        }
    }
}

}  // namespace

Char GuessCsvDelimiter(StringView FirstLine, StringView SecondLine)
{
    Char found = 0;
    Integer best = 0;
    PreferSharedCount(CountUnpairedQuotes, FirstLine, SecondLine, found, best);
    if (best == 0) PreferSharedCount(CountCharInText, FirstLine, SecondLine, found, best);
    if (best == 0)
        for (const Char c : Candidates) {
            const Integer x = CountCharInText(c, FirstLine), y = CountCharInText(c, SecondLine);
            if (x > best || y > best) {
                found = c;
                best = std::max(x, y);
            }
        }
    return found;
}

std::vector<StringView> FirstTextLines(StringView Text, size_t Count)
{
    std::vector<StringView> lines;
    size_t at = 0;
    while (at < Text.size() && lines.size() < Count) {
        size_t end = at;
        while (end < Text.size() && Text[end] != CR && Text[end] != LF) ++end;
        lines.push_back(Text.substr(at, end - at));
        at = end;
        if (at < Text.size() && Text[at] == CR) ++at;
        if (at < Text.size() && Text[at] == LF) ++at;
    }
    return lines;
}

// --- reading -------------------------------------------------------------------------------------

size_t TCsvReader::LineEnd(size_t From) const
{
    const Char* p = m_text.data();
    const size_t n = m_text.size();
    while (From < n && p[From] != CR && p[From] != LF) ++From;
    return From;
}

size_t TCsvReader::FindDelimiter(size_t From, size_t End) const
{
    if (m_dialect.Delimiter == 0 || From >= End) return npos;
    const size_t at = m_text.substr(From, End - From).find(m_dialect.Delimiter);
    return at == npos ? npos : From + at;
}

// A blank that is the delimiter is no field's leading blank: skipped, it would take the empty
// field after it away and move every field after it a column to the left.
size_t TCsvReader::SkipBlanks(size_t From, size_t End) const
{
    if (m_dialect.Delimiter == u' ') return From;
    while (From + 1 < End && m_text[From] == u' ') ++From;
    return From;
}

// The last quote of the first run of quotes of odd length from From on, over line ends: a run
// of even length stands for quotes inside the field.
size_t TCsvReader::ClosingQuote(size_t From) const
{
    const size_t n = m_text.size();
    while (From < n) {
        const size_t q = m_text.find(Quote, From);
        if (q == npos) return npos;
        size_t j = q;
        while (j < n && m_text[j] == Quote) ++j;
        if ((j - q) % 2 == 1) return j - 1;
        From = j;
    }
    return npos;
}

// At stands on a field's opening quote; afterwards after the field's delimiter, or at End when
// none follows on its line (the answer tells which). A field that runs on over line ends moves
// End to the line its closing quote is on. Without a closing quote in the rest of the text the
// line decides: before another delimiter the field ends at the line's first unpaired quote
// (at the delimiter without one); as the line's last field it is the rest of the line without a
// final quote.
bool TCsvReader::QuotedField(size_t& At, size_t& End, String& Field) const
{
    const size_t close = ClosingQuote(At + 1);
    if (close != npos) {
        Field.assign(m_text.substr(At + 1, close - At - 1));
        if (close > End) {
            BreaksAsCrLf(Field);
            End = LineEnd(close + 1);
        }
        At = close + 1;
    } else {
        const StringView rest = m_text.substr(At + 1, End - At - 1);
        if (const size_t d = FindDelimiter(At, End); d != npos) {
            Integer q = 0;
            FindUnpairedQuote(Quote, rest, q);
            // Without any unpaired quote the field is what stands before the delimiter: an empty
            // field would lose the text of a quote left open.
            Field.assign(q > 0 ? rest.substr(0, size_t(q) - 1) : m_text.substr(At + 1, d - At - 1));
            At = q > 0 ? At + size_t(q) + 1 : d;
        } else {
            Field.assign(rest.ends_with(Quote) ? rest.substr(0, rest.size() - 1) : rest);
            At = End;
        }
    }
    if (Holds(Field, Quote)) Field = CollapseDoubledChar(Quote, Field);
    // What follows the closing quote up to the next delimiter belongs to no field.
    const size_t d = FindDelimiter(At, End);
    At = d == npos ? End : d + 1;
    return d != npos;
}

void TCsvReader::DecodeEscapes(String& Field) const
{
    if (m_dialect.JavaCSV) {
        if (Holds(Field, u'~') || Field == u"^") Field = TildeToLineBreaks(Field);
    } else if (Holds(Field, VT)) {
        UnquoteMultiLineCsv(Field);
    }
}

size_t TCsvReader::ReadRecord(std::vector<String>& Fields)
{
    size_t n = 0;
    size_t at = m_at, end = LineEnd(at);
    // A delimiter that ends the line is followed by an empty field, as by any other delimiter:
    // that field empties its cell, where a record cut short would leave the cell's old text.
    bool delimited = false;
    m_trailing = false;
    while (at < end || delimited) {
        if (n == Fields.size()) Fields.emplace_back();
        String& field = Fields[n++];
        if (at >= end) {
            field.clear();
            m_trailing = true;
            break;
        }
        at = SkipBlanks(at, end);
        if (m_text[at] == Quote) {
            delimited = QuotedField(at, end, field);
        } else {
            const size_t d = FindDelimiter(at, end);
            const size_t stop = d == npos ? end : d;
            field.assign(m_text.substr(at, stop - at));
            at = d == npos ? end : d + 1;
            delimited = d != npos;
        }
        DecodeEscapes(field);
    }
    m_at = end;
    if (m_at < m_text.size() && m_text[m_at] == CR) ++m_at;
    if (m_at < m_text.size() && m_text[m_at] == LF) ++m_at;
    return n;
}

void TCsvReader::SkipRecord()
{
    std::vector<String> scratch;
    ReadRecord(scratch);
}

size_t TCsvReader::CountRecords() const
{
    TCsvReader copy(*this);
    std::vector<String> scratch;
    size_t count = 0;
    for (; !copy.AtEnd(); ++count) copy.ReadRecord(scratch);
    return count;
}

}  // namespace gw
