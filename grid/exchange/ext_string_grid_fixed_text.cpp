// TExtStringGrid: the column-aligned layout (every column as wide as its widest line, cells
// aligned as shown, multi-line cells continued on lines of their own) and fixed-width text
// written and read.
#include "grid/exchange/grid_text_files.h"
#include "grid/exchange/merged_export_cell.h"
#include "grid/foundation/int_list.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/text_fit.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace gw {

namespace {

// The lines of a cell text, cut at CR, LF or CR LF; only the first without MultiLine.
std::vector<StringView> TextLines(StringView Text, bool MultiLine)
{
    std::vector<StringView> lines;
    size_t at = 0;
    for (;;) {
        size_t end = at;
        while (end < Text.size() && Text[end] != u'\r' && Text[end] != u'\n') ++end;
        lines.push_back(Text.substr(at, end - at));
        if (end == Text.size() || !MultiLine) return lines;
        at = end + (Text[end] == u'\r' && end + 1 < Text.size() && Text[end + 1] == u'\n' ? 2 : 1);
    }
}

// Text files are written a byte (8-bit code page) or a UTF-16 unit (Unicode) a character, and
// shown a place a character: a surrogate pair is one character there (one '?' in a code page),
// so fields and columns are measured, cut and padded in characters. Here: the first Count
// characters of Text, and how many there are (fewer when Text is shorter).
StringView FirstCharacters(StringView Text, size_t Count, size_t& Characters)
{
    size_t at = 0;
    for (Characters = 0; Characters < Count && at < Text.size(); ++Characters) at = CharacterEnd(Text, at);
    return Text.substr(0, at);
}

// The units of a line before its first Count characters, asked for counts that never fall: a
// read walks each line once however many fields it cuts.
class TCharacterWalk {
public:
    explicit TCharacterWalk(StringView Line) : m_line(Line) {}
    size_t UnitsBefore(Int64 Count)
    {
        for (; m_characters < Count && m_at < m_line.size(); ++m_characters) m_at = CharacterEnd(m_line, m_at);
        return m_at;
    }

private:
    StringView m_line;
    size_t m_at = 0;
    Int64 m_characters = 0;
};

size_t CharacterCount(StringView Text)
{
    size_t n = 0;
    FirstCharacters(Text, Text.size(), n);
    return n;
}

size_t LongestLine(StringView Text, bool MultiLine)
{
    size_t longest = 0;
    for (const StringView line : TextLines(Text, MultiLine)) longest = std::max(longest, CharacterCount(line));
    return longest;
}

// Right-aligned text gets blanks in front, centred text a blank on each side in turn (the odd
// one in front) until it is Width characters long; other text stays. The blanks go in at once:
// put in one at a time, a column as wide as one long cell moved every short cell's text once per
// blank. Characters gives the result's length in characters.
String Aligned(StringView Text, size_t Width, TAlignment Alignment, size_t& Characters)
{
    String t(Text);
    Characters = CharacterCount(t);
    if (Characters >= Width || (Alignment != taRightJustify && Alignment != taCenter)) return t;
    const size_t gap = Width - Characters;
    Characters = Width;
    const size_t front = Alignment == taCenter ? gap - gap / 2 : gap;
    t.insert(0, front, u' ');
    t.append(gap - front, u' ');
    return t;
}

// A field of fixed-width text stays on its line: the reader cuts lines at CR, LF and CR LF, so a
// line break written as it is would start a new row there and move every row after it. Each
// line break (CR LF, CR or LF) is written as one blank: the row keeps its shape and every line of
// the text stays in its field.
String OneLine(String Text)
{
    size_t to = 0;
    for (size_t at = 0; at < Text.size(); ++at, ++to) {
        if (Text[at] == u'\r' && at + 1 < Text.size() && Text[at + 1] == u'\n') ++at;
        Text[to] = Text[at] == u'\r' || Text[at] == u'\n' ? u' ' : Text[at];
    }
    Text.resize(to);
    return Text;
}

void AddLine(String& Text, StringView Line)
{
    Text += Line;
    Text += u"\r\n";
}

// The screen shows the hour-glass while it lives.
class THourGlass {
public:
    THourGlass() : m_cursor(Screen ? Screen->Cursor() : crDefault)
    {
        if (Screen) Screen->SetCursor(crHourGlass);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
    ~THourGlass()
    {
        if (Screen) Screen->SetCursor(m_cursor);
    }

private:
    TCursor m_cursor;
};

}  // namespace

// --- the column-aligned layout ------------------------------------------------------------------

String TExtStringGrid::AsciiText()
{
    const Integer firstCol = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
    const Integer firstRow = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
    const Integer endCol = ColCount() + (SaveHiddenCells ? NumHiddenColumns() : 0);
    const auto cellText = [this, firstCol, firstRow](Integer ACol, Integer ARow) {
        return ExportedCellText(*this, {firstCol, firstRow}, ACol, ExchangeColumn(ACol), ARow, SaveHiddenCells,
                                [this](Integer C, Integer R) { return GetExportCellText(C, R); });
    };
    std::vector<size_t> widths;
    for (Integer c = firstCol; c < endCol; ++c) {
        size_t w = 0;
        for (Integer r = 0; r < RowCount(); ++r) w = std::max(w, LongestLine(cellText(c, r), Multilinecells));
        widths.push_back(w);
    }
    String text;
    ExportNotification(esExportStart, firstRow);
    for (Integer r = firstRow; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        String main;
        // The continuation lines, each with its length in characters.
        std::vector<std::pair<String, size_t>> more;
        size_t start = 0;
        for (Integer c = firstCol; c < endCol; ++c) {
            const size_t w = widths[size_t(c - firstCol)];
            const Integer col = ExchangeColumn(c);
            const String t = cellText(c, r);
            const TAlignment alignment = GetCellAlignment(col, r);
            const std::vector<StringView> lines = TextLines(t, Multilinecells);
            size_t characters = 0;
            main += Aligned(lines[0], w, alignment, characters);
            main.append(characters > w ? 0 : w - characters + 1, u' ');
            for (size_t k = 1; k < lines.size(); ++k) {
                if (more.size() < k) more.emplace_back();
                auto& [line, length] = more[k - 1];
                if (length < start) {
                    line.append(start - length, u' ');
                    length = start;
                }
                line += Aligned(lines[k], w, alignment, characters);
                length += characters;
            }
            start += w + 1;
        }
        AddLine(text, main);
        for (const auto& entry : more) AddLine(text, entry.first);
    }
    ExportNotification(esExportDone, -1);
    return text;
}

void TExtStringGrid::SaveToASCII(const String& FileName, bool Unicode)
{
    const THourGlass busy;
    SaveGridText(FileName, AsciiText(), Unicode ? TTextEncoding::Utf16LE : TTextEncoding::Ansi);
}

void TExtStringGrid::AppendToASCII(const String& FileName, bool Unicode)
{
    const THourGlass busy;
    const TExistingText existing = ReadExistingText(FileName, true);
    SaveAppendedText(FileName, existing, AsciiText(),
                     Unicode ? std::optional<TTextEncoding>(TTextEncoding::Utf16LE) : std::nullopt);
}

// --- fixed-width text ---------------------------------------------------------------------------

String TExtStringGrid::FixedText(TIntList& Widths)
{
    const Integer startCol = SaveStartCol(), endCol = ExchangeEndCol();
    const auto cellText = [this, startCol](Integer ACol, Integer ARow) {
        return ExportedCellText(*this, {startCol, SaveStartRow()}, ACol, ExchangeColumn(ACol), ARow, SaveHiddenCells,
                                [this](Integer C, Integer R) { return GetExportCellText(C, R); });
    };
    for (Integer c = startCol + Widths.Count(); c <= endCol; ++c) {
        size_t w = 0;
        for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r)
            w = std::max(w, CharacterCount(OneLine(cellText(c, r))));
        Widths.Add(Integer(std::min<size_t>(w, INT32_MAX - 1)) + 1);
    }
    String text;
    ExportNotification(esExportStart, SaveStartRow());
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        String line;
        for (Integer c = startCol; c <= endCol; ++c) {
            const size_t w = size_t(std::max(Widths.GetInteger(c - startCol), 0));
            const String t = OneLine(cellText(c, r));
            size_t characters = 0;
            line.append(FirstCharacters(t, w, characters));
            line.append(w - characters, u' ');
        }
        AddLine(text, line);
    }
    ExportNotification(esExportDone, -1);
    return text;
}

void TExtStringGrid::SaveToFixed(const String& FileName, TIntList* Positions)
{
    TIntList own(-1, -1);
    const String text = FixedText(Positions ? *Positions : own);
    try {
        SaveGridText(FileName, text, TTextEncoding::Ansi);
    } catch (const EFCreateError&) {
        throw EExtGridError(u"Cannot Create file " + FileName);
    }
}

// Positions are 1-based: field k runs from its start up to the next field's start. With fewer
// than two positions there is no field, and nothing is read or changed.
void TExtStringGrid::LoadFromFixed(const String& FileName, TIntList* Positions, bool DoTrim, Integer MaxRows)
{
    if (!Positions || Positions->Count() < 2) return;
    std::string bytes;
    try {
        bytes = FileToBytes(FileName);
    } catch (const EFOpenError&) {
        throw EExtGridError(u"File " + FileName + u" not found");
    }
    std::vector<Integer> starts;
    for (Integer i = 0; i < Positions->Count(); ++i) starts.push_back(Positions->GetInteger(i));
    std::sort(starts.begin(), starts.end());
    for (Integer i = 0; i < Positions->Count(); ++i)
        if (Positions->GetInteger(i) != starts[size_t(i)]) Positions->SetInteger(i, starts[size_t(i)]);
    const Integer fields = Integer(starts.size()) - 1;
    DataReplaced();
    // With hidden columns saved the fields name them too: those this grid hides it has already.
    // The fixed right columns a save without the fixed columns leaves out stay after the fields.
    SetLoadedColCount(std::max(
        FixedCols() + fields + RightColsKeptByLoads(SaveHiddenCells) - (SaveHiddenCells ? NumHiddenColumns() : 0), 1));
    const String text = DecodeTextBytes(bytes);
    std::vector<StringView> lines = TextLines(text, true);
    if (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) lines.pop_back();
    if (text.empty()) lines.clear();
    // The first line is always read; MaxRows -1 reads them all.
    if (MaxRows != -1) lines.resize(std::min(lines.size(), size_t(std::max(MaxRows, 1))));
    const Integer startRow = SaveStartRow(), startCol = SaveStartCol();
    // Read from below the fixed rows, the lines are data: the grid's footer rows stay below them
    // (read over, their texts were lost and the last lines became footers, or the floating
    // footer's row hid a line and its calculation replaced it).
    const Integer keep = SavesFixedRows() ? 0 : FooterRowsKeptByLoads();
    if (startRow + Int64(lines.size()) > RowCount() - keep) {
        std::vector<TGridCellRow> footers = keep > 0 ? TakeFooterRowsAside() : std::vector<TGridCellRow>();
        const TScopeExit putBack([&] { PutFooterRowsBack(footers); });
        SetRowCount(startRow + Integer(lines.size()) + keep);
    }
    // Positions count characters, as the writer pads them: a character of two units (a surrogate
    // pair) takes one place, and a field never ends between its halves.
    for (size_t i = 0; i < lines.size(); ++i) {
        const StringView line = lines[i];
        TCharacterWalk walk(line);
        for (Integer k = 1; k <= fields; ++k) {
            const size_t from = walk.UnitsBefore(Int64(starts[size_t(k - 1)]) - 1);
            const size_t to = walk.UnitsBefore(Int64(starts[size_t(k)]) - 1);
            const StringView field = line.substr(from, to - from);
            SetLoadedCell(ExchangeColumn(startCol + k - 1), startRow + Integer(i), DoTrim ? Trim(field) : String(field));
        }
    }
    NotifyCellsChanged({0, 0, ColCount(), RowCount()});
    AllCellsChanged();
}

}  // namespace gw
