// The grid's native text stream read and written without the grid (see the header).
#include "grid/exchange/grid_text_stream.h"

#include "grid/foundation/csv_utils.h"
#include "grid/model/ext_grid_error.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/streams.h"

#include <string>

namespace gw {

namespace {

// Converts between the stream's bytes and a record of counts, widths and cells, and holds the two
// encodings of a cell's text. Reading takes all remaining bytes at once, puts the stream back at
// its start, cuts lines from the copy and moves the stream forward only when it returns a result.
// An exception on the way therefore leaves the position untouched. Cell texts stay encoded in the
// record and are decoded by a separate call that is told whether the cell was escaped.
constexpr Char CR = 13;
constexpr Char LF = 10;

// The bytes of one read: lines are cut from them unit by unit; End tells where the last line
// taken ended, in bytes from the start.
class TUnitReader {
public:
    explicit TUnitReader(std::string Bytes) : m_bytes(std::move(Bytes)) {}

    bool HasData() const { return m_at < m_bytes.size(); }
    size_t At() const { return m_at; }

    // The units up to the first CR (or the end); the CR and one unit after it are taken too.
    String ReadLine()
    {
        String line;
        for (;;) {
            if (!HasData()) return line;
            const Char unit = ReadUnit();
            if (unit == CR) break;
            line.push_back(unit);
        }
        // The unit after a CR is taken without a look at its value; a CR that ends the data has
        // none, and that is no error.
        if (HasData()) ReadUnit();  // the LF
        return line;
    }

private:
    Char ReadUnit()
    {
        // m_at never passes the size, so the subtraction cannot wrap; a single byte left over
        // raises here.
        if (m_bytes.size() - m_at < 2) throw EExtGridError(u"Grid text stream ends inside a character");
        const auto low = static_cast<uint8_t>(m_bytes[m_at]);
        const auto high = static_cast<uint8_t>(m_bytes[m_at + 1]);
        m_at += 2;
        // The low byte comes first: 41 00 gives 0x0041, "A".
        return static_cast<Char>(low | (high << 8));
    }

    std::string m_bytes;
    size_t m_at = 0;
};

Integer BoundedNumber(StringView Field, Integer Max, const char16_t* What)
{
    const Integer value = StrToInt(Field);
    if (value < 0 || value > Max)
        throw EExtGridError(u"Grid text stream holds " + String(What) + u" out of range: " + String(Field));
    return value;
}

// "n,m": the counts of the first line.
void ReadCounts(StringView Line, TGridTextStream& Result)
{
    const size_t comma = Line.find(u',');
    const StringView cols = Line.substr(0, comma);
    // Without a comma the row field is empty, which is no number: a first line of "5" raises
    // instead of meaning no rows.
    const StringView rows = comma == StringView::npos ? StringView{} : Line.substr(comma + 1);
    Result.ColCount = BoundedNumber(cols, MaxTextStreamCount, u"a column count");
    Result.RowCount = BoundedNumber(rows, MaxTextStreamCount, u"a row count");
    Result.HasCounts = true;
}

// "cw i,w" with the first three units dropped.
TGridTextWidth ReadWidth(StringView Line)
{
    // substr throws when its start lies past the end, so a line of just "cw" is cut at 2 and fails
    // later as an empty number.
    const StringView rest = Line.substr(std::min<size_t>(3, Line.size()));
    const size_t comma = rest.find(u',');
    const StringView width = comma == StringView::npos ? StringView{} : rest.substr(comma + 1);
    return {.Col = BoundedNumber(rest.substr(0, comma), MaxTextStreamCount, u"a column"),
            .Width = BoundedNumber(width, MaxTextStreamWidth, u"a width")};
}

}  // namespace

bool NativeTextNeedsEscapes(StringView Text)
{
    bool breaks = false, clash = false;
    for (const Char c : Text) {
        if (c == 8) return true;
        breaks |= c == CR || c == LF;
        clash |= c == 9 || c == 1;
    }
    // A tab or #1 matters only beside a line break: "a", tab, "b" goes unescaped, but the same
    // text with a CR added does not.
    return breaks && clash;
}

String EscapeNativeText(StringView Text)
{
    String escaped;
    escaped.reserve(Text.size() + Text.size() / 8 + 2);
    for (const Char c : Text) {
        switch (c) {
        case u'\\': escaped += u"\\\\"; break;
        case CR: escaped += u"\\r"; break;
        case LF: escaped += u"\\n"; break;
        case 0: escaped += u"\\0"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

String UnescapeNativeText(StringView Text, bool MultiLine)
{
    String text;
    text.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char c = Text[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == Text.size()) {
            text += c;
            continue;
        }
        const Char next = Text[++i];
        // Only an escaped CR ends a single-line text; an escaped LF before it is still decoded
        // into the result.
        if (!MultiLine && next == u'r') break;
        // A unit with no meaning of its own stands for itself, which is also how a doubled
        // backslash becomes one.
        text += next == u'r' ? CR : next == u'n' ? LF : next == u'0' ? Char(0) : next;
    }
    return text;
}

String NativeCellText(StringView Text, bool Escaped, bool MultiLine)
{
    return Escaped ? UnescapeNativeText(Text, MultiLine) : DecodeCellLineBreaks(Text, MultiLine);
}

void WriteGridTextLine(TStream& Stream, StringView Line)
{
    std::string bytes;
    bytes.reserve(2 * Line.size() + 4);
    for (const Char unit : Line) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    // The length is given because the literal holds zero bytes, at the first of which a plain
    // append would stop.
    bytes.append("\x0D\x00\x0A\x00", 4);
    Stream.WriteBuffer(bytes);
}

TGridTextStream ReadGridTextStream(TStream& Stream)
{
    // The reader counts its offsets from here, so this is added to each one before it goes back to
    // the stream.
    const Int64 start = Stream.Position();
    TUnitReader reader(Stream.ReadRest());
    Stream.SetPosition(start);  // stays there unless the whole read succeeds

    TGridTextStream result;
    if (reader.HasData()) {
        const String first = reader.ReadLine();
        if (!first.empty()) ReadCounts(first, result);
    }
    size_t lineStart = reader.At();
    while (reader.HasData()) {
        lineStart = reader.At();
        const String line = reader.ReadLine();
        // Tested before the commas are counted: "cw 2,64" has only one and would otherwise end the
        // reading.
        if (line.starts_with(u"cw")) {
            result.Widths.push_back(ReadWidth(line));
            continue;
        }
        const size_t first = line.find(u',');
        const size_t second = first == String::npos ? String::npos : line.find(u',', first + 1);
        if (second == String::npos) {
            // The reader has already consumed this line, so the stream goes to its remembered
            // start, not to reader.At().
            Stream.SetPosition(start + static_cast<Int64>(lineStart));
            return result;
        }
        const StringView view(line);
        StringView row = view.substr(first + 1, second - first - 1);
        // The mark must come off before the number is read: in "2,5\,text" the row field "5\"
        // becomes row 5 with Escaped set.
        const bool escaped = !row.empty() && row.back() == EscapedTextMark;
        if (escaped) row.remove_suffix(1);
        result.Cells.push_back({.Col = BoundedNumber(view.substr(0, first), MaxTextStreamCount, u"a column"),
                                .Row = BoundedNumber(row, MaxTextStreamCount, u"a row"),
                                .Text = line.substr(second + 1),
                                .Escaped = escaped});
    }
    Stream.SetPosition(start + static_cast<Int64>(reader.At()));
    return result;
}

}  // namespace gw
