// TExtStringGrid: delimited text - the save range written as CSV or appended to a CSV file, and
// CSV read into the grid from a file or a stream, from the save range's first row or as new rows
// after the last one.
#include "grid/exchange/csv_text.h"
#include "grid/exchange/file_progress.h"
#include "grid/exchange/grid_text_files.h"
#include "grid/exchange/merged_export_cell.h"
#include "grid/foundation/text_utils.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/streams.h"

#include <algorithm>

namespace gw {

String TExtStringGrid::CsvText()
{
    const TCsvDialect dialect{.Delimiter = Delimiter != 0 ? Delimiter : u',',
                              .AlwaysQuotes = AlwaysQuotes,
                              .QuoteEmptyCells = QuoteEmptyCells,
                              .JavaCSV = JavaCSV,
                              .OemConvert = OemConvert};
    const Integer startCol = SaveStartCol(), endCol = ExchangeEndCol();
    String text;
    ExportNotification(esExportStart, SaveStartRow());
    TFileProgress progress(OnFileProgress, this);
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer c = startCol; c <= endCol; ++c) {
            if (c > startCol) text += dialect.Delimiter;
            AppendCsvField(text,
                           ExportedCellText(*this, {startCol, SaveStartRow()}, c, ExchangeColumn(c), r, SaveHiddenCells,
                                            [this](Integer C, Integer R) { return GetExportCellText(C, R); }),
                           dialect);
        }
        text += u"\r\n";
        progress.Report(r, RowCount() - 1);
    }
    ExportNotification(esExportDone, -1);
    return text;
}

void TExtStringGrid::SaveToCSV(const String& FileName, bool Unicode)
{
    SaveGridText(FileName, CsvText(), Unicode ? TTextEncoding::Utf8 : TTextEncoding::Ansi);
}

void TExtStringGrid::AppendToCSV(const String& FileName, bool Unicode)
{
    const TExistingText existing = ReadExistingText(FileName, false);
    SaveAppendedText(FileName, existing, CsvText(),
                     Unicode ? std::optional<TTextEncoding>(TTextEncoding::Utf8) : std::nullopt);
}

void TExtStringGrid::LoadFromCSV(const String& FileName, Integer MaxRows)
{
    const std::string bytes = FileToBytes(FileName);
    if (!bytes.empty()) ReadCsvText(DecodeTextBytes(bytes), MaxRows, false);
}

void TExtStringGrid::InsertFromCSV(const String& FileName, Integer MaxRows)
{
    const std::string bytes = FileToBytes(FileName);
    if (!bytes.empty()) ReadCsvText(DecodeTextBytes(bytes), MaxRows, true);
}

void TExtStringGrid::LoadFromCSVStream(TStream* AStream, Integer MaxRows)
{
    const std::string bytes = AStream->ReadRest();
    if (!bytes.empty()) ReadCsvText(DecodeTextBytes(bytes), MaxRows, false);
}

Integer TExtStringGrid::FooterRowsKeptByLoads() const
{
    return std::max({FixedFooters(), Integer(FloatingFooter()->Visible() ? 1 : 0), Integer(0)});
}

Integer TExtStringGrid::RightColsKeptByLoads(bool StoreColumns) const
{
    if (SavesFixedCols()) return 0;
    return StoreColumns ? FixedRightCols() : VisibleFixedRightCols();
}

void TExtStringGrid::InsertColsBeforeFixedRight(Integer Count)
{
    if (Count <= 0) return;
    if (FixedRightCols() <= 0)
        SetColCount(ColCount() + Count);
    else
        InsertCols(TotalColCount() - FixedRightCols(), Count);
}

// Fewer columns go from the last shown one before the fixed right ones back, with the hidden ones
// among and after them: cut at the end, the fixed right columns went with their cells and the last
// columns kept took their place.
void TExtStringGrid::SetColCountBeforeFixedRight(Integer Count)
{
    const Integer change = Count - ColCount();
    if (FixedRightCols() <= 0 || change == 0) {
        SetColCount(Count);
    } else if (change > 0) {
        InsertColsBeforeFixedRight(change);
    } else {
        const Integer kept = Count - VisibleFixedRightCols();
        const Integer from = kept > 0 ? RealColIndex(kept - 1) + 1 : 0;
        RemoveCols(from, TotalColCount() - FixedRightCols() - from);
    }
}

void TExtStringGrid::SetLoadedColCount(Integer Count)
{
    if (SavesFixedCols())
        SetColCount(Count);
    else
        SetColCountBeforeFixedRight(Count);
}

// A visible floating footer's row the row-count setter moves to the grid's end itself: only the
// fixed footer rows above it go aside (left in place, they would stay behind among the rows read).
std::vector<TGridCellRow> TExtStringGrid::TakeFooterRowsAside()
{
    std::vector<TGridCellRow> rows;
    const Integer end = RowCount() - (FloatingFooter()->Visible() ? 1 : 0);
    for (Integer r = std::max(RowCount() - FixedFooters(), Integer(0)); r < end; ++r)
        rows.push_back(CellStore().TakeRow(r));
    return rows;
}

void TExtStringGrid::PutFooterRowsBack(std::vector<TGridCellRow>& Rows)
{
    const Integer first = RowCount() - (FloatingFooter()->Visible() ? 1 : 0) - Integer(Rows.size());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        EmptyRowCells(first + Integer(i));
        (void)CellStore().PutRow(first + Integer(i), std::move(Rows[i]));
    }
    Rows.clear();
}

// A visible floating footer keeps its row below the rows read (SetRowCount moves it to the
// grid's end), so the rows read take its place and it stays the grid's last row. The grid is
// widened before a field beyond its columns is stored, and on every path ends with the rows read
// and the delimiter it had.
void TExtStringGrid::ReadCsvText(const String& Text, Integer MaxRows, bool Insert)
{
    if (Text.empty()) throw Exception(u"File is empty");
    // Rows added after the last one leave the rows there as they were.
    if (!Insert) DataReplaced();
    {
        TUpdateScope<TExtStringGrid> update(*this);
        TTemporaryChange<Char> keepDelimiter(Delimiter, Delimiter);
        if (Delimiter == 0) {
            const std::vector<StringView> lines = FirstTextLines(Text, 2);
            Delimiter = GuessCsvDelimiter(lines[0], lines.size() > 1 ? lines[1] : StringView{});
        }
        String oem;
        if (OemConvert) {
            oem = Text;
            OEMToText(oem);
        }
        TCsvReader reader(OemConvert ? StringView(oem) : StringView(Text), {.Delimiter = Delimiter, .JavaCSV = JavaCSV});
        const Integer keep = FooterRowsKeptByLoads();
        // Left in place the footer rows would be read over, or, inserted after, stay in the
        // middle as data.
        std::vector<TGridCellRow> footers = TakeFooterRowsAside();
        const Integer startCol = SaveStartCol(), hidden = SaveHiddenCells ? NumHiddenColumns() : 0;
        // A file saved without the fixed columns holds none of the fixed right ones: the fields
        // fill the columns before them, and the grid widens there, so that they stay its last
        // columns with their cells (widened at the end, the fields went into them).
        const Integer right = RightColsKeptByLoads(SaveHiddenCells);
        const auto fieldsEnd = [&] { return ColCount() + hidden - right; };
        const Integer below = Integer(footers.size()) + (FloatingFooter()->Visible() ? 1 : 0);
        Integer row = Insert ? RowCount() - below : SaveStartRow(), filled = row;
        if (!LoadFirstRow && !reader.AtEnd()) reader.SkipRecord();
        TFileProgress progress(OnFileProgress, this);
        const Int64 total = progress.Wanted() ? Int64(reader.CountRecords()) : 0;
        if (row + total + keep > RowCount()) SetRowCount(Integer(row + total + keep));
        TScopeExit end([&] {
            SetRowCount(std::max(row, filled) + keep);
            FMaxRowCount = RowCount();
            PutFooterRowsBack(footers);
        });
        std::vector<String> fields;
        for (Int64 read = 0; !reader.AtEnd() && (MaxRows <= 0 || read < MaxRows);) {
            Integer n = Integer(reader.ReadRecord(fields));
            if (row >= RowCount() - keep) SetRowCount(row + 1000 + keep);
            // The empty field after a final delimiter empties its cell where the grid has one:
            // a file whose every line ends with the delimiter adds no empty column.
            const Integer wanted = n - (reader.LastFieldTrails() ? 1 : 0);
            if (const Integer more = startCol + wanted - fieldsEnd(); more > 0) SetLoadedColCount(ColCount() + more);
            n = std::min(n, std::max(fieldsEnd() - startCol, wanted));
            for (Integer k = 0; k < n; ++k) {
                SetLoadedCell(ExchangeColumn(startCol + k), row, fields[size_t(k)]);
                filled = row + 1;
            }
            ++row;
            progress.Report(++read, total);
        }
    }
    NotifyCellsChanged({0, 0, ColCount(), RowCount()});
    AllCellsChanged();
}

}  // namespace gw
