// TExtStringGrid: the native text file (counts, column widths, one line per non-empty cell),
// the columns the exchange formats name, and a cell read as a number.
#include "grid/exchange/file_progress.h"
#include "grid/exchange/grid_text_files.h"
#include "grid/exchange/grid_text_stream.h"
#include "grid/foundation/csv_utils.h"
#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/cell_number.h"
#include "grid/model/ext_grid_error.h"
#include "grid/model/ext_string_grid.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/text_encoding.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <string>

namespace gw {

namespace {

// A load lets the application run at most this often (milliseconds).
constexpr Cardinal MessageInterval = 50;
// The columns a file may ask for beyond those it has a width line for: every row a cell is
// written to takes room for all columns, so a few bytes must not ask for millions of them.
constexpr Integer ColumnsWithoutWidths = 4096;

// Leading blanks, one sign, "$" or "0x" for hexadecimal, then the digits up to the first other
// character; a field without digits reads as 0. A value beyond the integer range stays at its
// bound.
Integer LenientNumber(StringView Text)
{
    size_t i = 0;
    while (i < Text.size() && (Text[i] == u' ' || Text[i] == u'\t')) ++i;
    const bool negative = i < Text.size() && Text[i] == u'-';
    if (i < Text.size() && (Text[i] == u'-' || Text[i] == u'+')) ++i;
    Int64 base = 10;
    if (i < Text.size() && Text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < Text.size() && Text[i] == u'0' && (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    Int64 value = 0;
    for (; i < Text.size(); ++i) {
        const Char c = Text[i];
        const bool decimal = c >= u'0' && c <= u'9';
        if (!decimal && (base == 10 || HexDigitValue(c) == 0)) break;
        value = std::min<Int64>(value * base + HexDigitValue(c), Int64(1) << 31);
    }
    return Integer(std::clamp<Int64>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

// The lines of a text, cut at CR, LF or CR LF; a final line break ends the last line.
class TLineWalker {
public:
    explicit TLineWalker(StringView Text) : m_text(Text) {}
    bool Next(StringView& Line)
    {
        if (m_at >= m_text.size()) return false;
        size_t end = m_at;
        while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n') ++end;
        Line = m_text.substr(m_at, end - m_at);
        m_at = end;
        if (m_at < m_text.size() && m_text[m_at] == u'\r') ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == u'\n') ++m_at;
        return true;
    }

private:
    StringView m_text;
    size_t m_at = 0;
};

// The text before the first comma and the rest after it; without a comma the field is empty
// and the rest is all.
StringView TakeField(StringView& Rest)
{
    const size_t comma = Rest.find(u',');
    if (comma == StringView::npos) return {};
    const StringView field = Rest.substr(0, comma);
    Rest.remove_prefix(comma + 1);
    return field;
}

// A cell's text as its line holds it. The reader cuts lines at LF as well as at CR, so a text
// with a line feed but no carriage return (which the encoding leaves as it is) would end its line
// early, and what followed would read as a line of its own, naming any cell it likes: such a
// text is encoded as if it held a CR, whose encoded form is then dropped again. A CR alone is
// written as a line break.
String FileCellText(const String& Text)
{
    if (Text.find(u'\r') != String::npos) return EncodeCellLineBreaks(LoneCRsAsLineBreaks(Text));
    if (Text.find(u'\n') == String::npos) return Text;
    String encoded = EncodeCellLineBreaks(Text + u'\r');
    encoded.pop_back();
    return encoded;
}

// The file's bytes: UTF-16 with its mark, or the 8-bit code page as the grid's text files have it.
std::string NativeFileBytes(const String& Text, bool Unicode)
{
    return Unicode ? EncodeTextBytes(Text, TTextEncoding::Utf16LE, true) : AnsiFileBytes(Text);
}

}  // namespace

Integer TExtStringGrid::ExchangeColumn(Integer ACol) const { return SaveHiddenCells ? ACol : RealColIndex(ACol); }

Integer TExtStringGrid::ExchangeEndCol() const { return SaveHiddenCells ? SaveEndStoredCol() : SaveEndCol(); }

void TExtStringGrid::SaveToFile(const String& FileName, bool Unicode)
{
    String text;
    const auto addLine = [&text](StringView Line) {
        text += Line;
        text += u"\r\n";
    };
    const Integer startCol = SaveStartCol(), endCol = ExchangeEndCol();
    addLine(IntToStr(endCol - startCol + 1) + u"," + IntToStr(SaveRowCount()));
    for (Integer c = startCol; c <= endCol; ++c)
        addLine(u"cw " + IntToStr(c) + u"," + IntToStr(GetAllColWidths(ExchangeColumn(c))));
    ExportNotification(esExportStart, SaveStartRow());
    TFileProgress progress(OnFileProgress, this);
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer c = startCol; c <= endCol; ++c) {
            const String t = GetExportCellText(ExchangeColumn(c), r);
            if (t.empty()) continue;
            if (NativeTextNeedsEscapes(t))
                addLine(IntToStr(c) + u"," + IntToStr(r) + EscapedTextMark + u"," + EscapeNativeText(t));
            else
                addLine(IntToStr(c) + u"," + IntToStr(r) + u"," + FileCellText(t));
        }
        progress.Report(r - SaveStartRow(), SaveRowCount() - 1);
    }
    ExportNotification(esExportDone, -1);
    WriteFileAtomic(FileName, NativeFileBytes(text, Unicode));
}

// The application runs between lines at most every 50 ms, so painting and input go on during a
// long load; a second load of this grid meanwhile is refused. The column count is held to the
// width lines the file has (a written file has one per column) or a few thousand.
void TExtStringGrid::LoadFromFile(const String& FileName)
{
    if (FLoadingFile) throw EExtGridError(u"The grid is already loading a file: " + FileName);
    const String text = DecodeTextBytes(FileToBytes(FileName));
    TLineWalker lines(text);
    StringView line;
    if (!lines.Next(line)) throw EExtGridError(u"File contains no data or corrupt file " + FileName);
    TTemporaryChange<bool> loading(FLoadingFile, true);
    DataReplaced();
    // With hidden columns saved the file counts and names them too: those this grid hides it has
    // already, so only the others are columns to show, and a line may name any column it holds.
    const Integer hidden = SaveHiddenCells ? NumHiddenColumns() : 0;
    // A file saved without its fixed rows counts no footer rows: the grid's own stay below the
    // rows read (cut off, they would be lost and the last rows read become footers), and a line
    // naming a row past the file's count is not written into them.
    const Integer keep = SavesFixedRows() ? 0 : FooterRowsKeptByLoads();
    if (!line.empty()) {
        const Integer a = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
        const Integer b = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
        StringView rest = line;
        const StringView first = TakeField(rest);
        const Int64 cols = Int64(a) + LenientNumber(first), rows = Int64(b) + LenientNumber(rest);
        if (cols < 1 || rows < 1) throw EExtGridError(u"File contains no data or corrupt file " + FileName);
        // A file saved without its fixed columns leaves out the fixed right ones too: the grid's
        // own stay after the columns read (counted out, the last column read became one).
        const Int64 right = RightColsKeptByLoads(SaveHiddenCells);
        Int64 widthLines = 0;
        for (TLineWalker scan = lines; scan.Next(line);) widthLines += line.starts_with(u"cw") ? 1 : 0;
        const Int64 columnBound = std::max<Int64>(a + widthLines, ColumnsWithoutWidths);
        std::vector<TGridCellRow> footers = keep > 0 ? TakeFooterRowsAside() : std::vector<TGridCellRow>();
        const TScopeExit putBack([&] { PutFooterRowsBack(footers); });
        SetLoadedColCount(
            Integer(std::max<Int64>(std::min<Int64>({cols, columnBound, MaxTextStreamCount}) + right - hidden, 1)));
        SetRowCount(Integer(std::min<Int64>(rows, MaxTextStreamCount) + keep));
    }
    TFileProgress progress(OnFileProgress, this);
    Cardinal lastRun = GetTickCount();
    while (lines.Next(line)) {
        if (line.starts_with(u"cw")) {
            StringView rest = line.substr(std::min<size_t>(3, line.size()));
            const Integer c = LenientNumber(TakeField(rest));
            const Integer width = std::clamp(LenientNumber(rest.substr(0, 255)), 0, MaxTextStreamWidth);
            if (c < 0 || c >= ColCount() + hidden) continue;
            if (!SaveHiddenCells)
                SetColWidths(c, width);
            else if (!IsHiddenColumn(c) && DisplColIndex(c) < ColCount())
                SetColWidths(DisplColIndex(c), width);
            continue;
        }
        // An empty line names no cell.
        if (line.empty()) continue;
        StringView rest = line;
        const Integer c = LenientNumber(TakeField(rest));
        const StringView row = TakeField(rest);
        const Integer r = LenientNumber(row);
        const bool escaped = !row.empty() && row.back() == EscapedTextMark;
        if (c >= 0 && c < ColCount() + hidden && r >= 0 && r < RowCount() - keep)
            SetLoadedCell(ExchangeColumn(c), r, NativeCellText(rest, escaped, Multilinecells));
        progress.Report(r, RowCount() - 1);
        if (Application && GetTickCount() - lastRun >= MessageInterval) {
            Application->ProcessMessages();
            lastRun = GetTickCount();
        }
    }
    NotifyCellsChanged({0, 0, ColCount(), RowCount()});
    AllCellsChanged();
}

double TExtStringGrid::CellToReal(Integer ACol, Integer ARow)
{
    const String text = GetCellEx(ACol, ARow);
    if (text.empty()) return 0;
    const String s = CleanNumberText(text);
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    size_t mantissa = digits();
    if (i < s.size() && s[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    bool sound = mantissa > 0;
    if (sound && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        sound = digits() > 0;
    }
    const auto error = [&](size_t At) {
        return EExtGridError(u"Error at position: " + IntToStr(Int64(At) + 1) + u" in Cell [" + IntToStr(ACol) + u", " +
                             IntToStr(ARow) + u"].");
    };
    if (!sound || i < s.size()) throw error(i);
    // Past the largest double the text is no number (read as 0, it passed for a value); the reading
    // stopped at its end. One too small to hold is 0.
    double value = 0;
    if (!TryStrictTextToFloat(s, value)) throw error(s.size());
    return value;
}

}  // namespace gw
