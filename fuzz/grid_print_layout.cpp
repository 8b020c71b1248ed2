// Fuzz target: a grid printed on a recording printer with any page size, margins, spacings, fixed
// cells, repeated fixed rows and columns, fit mode, fixed widths and heights, multi-line cells,
// page breaks asked for by the new-page event, hidden rows and columns, merged cells, the selected
// rows alone, and the job split in two page ranges. The layout must end; the job must turn as many
// sheets as the counting pass found pages, each with a cell on it; every data
// cell shown must print exactly once, every fixed cell shown at least once (exactly once when
// nothing is repeated), a hidden cell or one a merge covers never; each page previewed on a canvas
// of the sheet's size shows the sheet's texts; and the two halves of a split job together print
// what the whole job does.
//
// Bytes: columns and fixed counts, rows, option flags, fit mode and header positions, page width,
// page height, side margins, header and footer sizes, spacings, fixed width, fixed height, five
// bytes of rows before which a new page is asked for, what else to try (hide, merge, select,
// split), the hidden rows (a stride and a start), the hidden columns, the merge, the selection and
// the split's last page; then one byte per row: its extra lines.
#include "fuzz/grid_fuzz.h"
#include "tests/grid/exchange/print_fixture.h"

// Named here too: the build links what a target includes itself.
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/backends/headless/harness.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gw;

std::string CellName(Integer Col, Integer Row) { return "c" + std::to_string(Col) + "r" + std::to_string(Row); }

// A cell's text drawn (an empty one too), not a header's or a footer's.
bool DrawsCellText(const TCanvasCall& Call)
{
    return Call.Name == "TextRect" || (Call.Name == "DrawText" && !(Cardinal(Call.Args.back()) & DT_CALCRECT));
}

// What each drawn cell text names: its first line.
std::map<std::string, int> PrintedNames(const std::vector<std::vector<TCanvasCall>>& Sheets)
{
    std::map<std::string, int> names;
    for (const auto& sheet : Sheets)
        for (const TCanvasCall& call : sheet) {
            const bool drawn = DrawsCellText(call) || call.Name == "TextOut";
            if (!drawn || call.Text.empty()) continue;
            const std::string text = StringToUtf8(call.Text);
            const std::string first = text.substr(0, text.find_first_of("\r\n"));
            if (first.size() > 1 && first[0] == 'c') ++names[first];
        }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gw::fuzz;
    constexpr size_t Head = 24;
    if (size < Head) return 0;
    Harness();
    std::array<uint8_t, Head> b{};
    std::copy(data, data + Head, b.begin());
    const Integer cols = (b[0] & 7) + 1;
    const Integer rows = b[1] % 40 + 1;
    gw::test::TRecordingPrintDevice device(100 + b[4] * 8, 100 + b[5] * 12);
    gw::test::TPrintGrid grid(device);
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedCols(std::min<Integer>((b[0] >> 3) & 3, cols - 1));
    grid.SetFixedRows(std::min<Integer>((b[0] >> 5) & 3, rows - 1));
    grid.Multilinecells = b[2] & 128;
    for (Integer r = 0; r < rows; ++r) {
        const size_t at = Head + size_t(r);
        const int extra = at < size ? data[at] & 3 : 0;
        for (Integer c = 0; c < cols; ++c) {
            std::string text = CellName(c, r);
            for (int l = 0; l < extra; ++l) text += "\n-";
            grid.SetCells(c, r, Utf8ToString(text));
        }
    }
    TPrintSettings& ps = *grid.PrintSettings();
    ps.RepeatFixedRows = b[2] & 1;
    ps.RepeatFixedCols = b[2] & 2;
    ps.Centered = b[2] & 4;
    ps.UseFixedWidth = b[2] & 8;
    ps.UseFixedHeight = b[2] & 16;
    ps.NoAutoSize = b[2] & 32;
    ps.NoAutoSizeRow = b[2] & 64;
    ps.FitToPage = TFitToPage(b[3] % 5);
    ps.PageNr = TPrintPosition((b[3] >> 3) % 7);
    ps.Title = TPrintPosition((b[3] >> 6) % 7);
    ps.TitleText = u"title";
    ps.LeftSize = (b[6] & 15) * 10;
    ps.RightSize = (b[6] >> 4) * 10;
    ps.HeaderSize = (b[7] & 15) * 10;
    ps.FooterSize = (b[7] >> 4) * 10;
    ps.ColumnSpacing = (b[8] & 15) * 5;
    ps.RowSpacing = (b[8] >> 4) * 3;
    ps.FixedWidth = b[9] * 4;
    ps.FixedHeight = b[10] * 3;
    grid.OnFitToPage = [](TObject*, double&, bool&) {};
    grid.OnPrintNewPage = [&b](TObject*, Integer ARow, bool& NewPage) {
        if (ARow >= 0 && ARow < 40) NewPage = (b[11 + ARow / 8] >> (ARow % 8)) & 1;
    };

    // What each cell (by its stored place) is expected to do: print once, at least once, or never.
    enum TExpect { Once, AtLeastOnce, Never, Any };
    std::vector<std::vector<TExpect>> expect(std::size_t(rows), std::vector<TExpect>(std::size_t(cols), Once));
    const bool repeats = ps.RepeatFixedRows || ps.RepeatFixedCols;
    for (Integer r = 0; r < rows; ++r)
        for (Integer c = 0; c < cols; ++c)
            if ((r < grid.FixedRows() || c < grid.FixedCols()) && repeats) expect[r][c] = AtLeastOnce;

    const uint8_t what = b[16];
    if (what & 2) {
        // One merge anywhere in the grid: its base cell may print again on a page or strip that
        // starts inside it, the cells it covers never.
        const Integer c0 = b[19] % cols, r0 = b[20] % rows;
        const Integer w = std::min<Integer>(b[19] >> 5, cols - 1 - c0),
                      h = std::min<Integer>(b[20] >> 5, rows - 1 - r0);
        if (w > 0 || h > 0) {
            grid.MergeCells(c0, r0, w + 1, h + 1);
            for (Integer r = r0; r <= r0 + h; ++r)
                for (Integer c = c0; c <= c0 + w; ++c) expect[r][c] = r == r0 && c == c0 ? AtLeastOnce : Never;
        }
    } else if (what & 1) {
        // Rows and columns hidden by their stored index, the last first so the others stay put.
        // The grid keeps its last shown column: what it did hide is asked afterwards.
        const Integer stride = b[17] % 7 + 2;
        for (Integer r = rows - 1 - b[17] / 7 % stride; r >= grid.FixedRows(); r -= stride) grid.HideRow(r);
        for (Integer c = cols - 1; c >= grid.FixedCols(); --c)
            if ((b[18] >> c) & 1) grid.HideColumn(c);
        for (Integer r = 0; r < rows; ++r)
            for (Integer c = 0; c < cols; ++c)
                if (grid.IsHiddenRow(r) || grid.IsHiddenColumn(c)) expect[r][c] = Never;
    }
    // The selected rows alone (no hidden rows or merges, whose shown indexes differ): every
    // column of the selection prints, and the rows outside it do not.
    const bool selectedOnly = (what & 4) && !(what & 3);
    if (selectedOnly) {
        const Integer top = b[21] % rows, bottom = std::min<Integer>(top + (b[21] >> 4), rows - 1);
        const Integer left = b[22] % cols, right = std::min<Integer>(left + (b[22] >> 4), cols - 1);
        grid.SetSelection(TGridRect{left, top, right, bottom});
        const TGridRect sel = grid.Selection();
        ps.FixedCellsAlways = what & 32;
        for (Integer r = 0; r < rows; ++r)
            for (Integer c = 0; c < cols; ++c) {
                const bool rowIn = (r >= sel.Top && r <= sel.Bottom) || (r < grid.FixedRows() && ps.FixedCellsAlways);
                const bool colIn = (c >= sel.Left && c <= sel.Right) || (c < grid.FixedCols() && ps.FixedCellsAlways);
                // The fixed rows a later page repeats print there whether selected or not.
                if (!rowIn || !colIn) expect[r][c] = colIn && r < grid.FixedRows() && ps.RepeatFixedRows ? Any : Never;
            }
    }
    const auto print = [&] { selectedOnly ? grid.PrintSelectedRows() : grid.Print(); };
    print();

    const Integer pages = grid.PrintNrOfPages();
    if (Integer(device.Sheets.size()) != pages) Fail("the job turned another number of sheets than the pages counted");
    for (const auto& sheet : device.Sheets)
        if (std::none_of(sheet.begin(), sheet.end(), DrawsCellText)) Fail("a sheet printed no cell");
    // Each page previewed on a canvas of the sheet's size and resolution shows the sheet's texts.
    if (pages <= 6) {
        const std::vector<std::vector<TCanvasCall>> sheets = device.Sheets;
        for (Integer page = 1; page <= pages; ++page) {
            TSurfaceRef surface = CreateSheet(device.PageWidth(), device.PageHeight(), 254);
            TFixedMetricCanvas canvas(surface.get());
            grid.SetPreviewPage(page);
            const TRect rect{0, 0, device.PageWidth(), device.PageHeight()};
            selectedOnly ? grid.PrintPreviewSelectedRows(canvas, rect) : grid.PrintPreview(canvas, rect);
            const auto& sheet = sheets[size_t(page - 1)];
            for (const char* name : {"TextRect", "TextOut"})
                if (gw::test::SheetTexts(canvas.Calls(), name) != gw::test::SheetTexts(sheet, name))
                    Fail("a previewed page shows other texts than its printed sheet");
        }
        grid.SetPreviewPage(1);
    }
    const std::map<std::string, int> printed = PrintedNames(device.Sheets);
    for (Integer r = 0; r < rows; ++r)
        for (Integer c = 0; c < cols; ++c) {
            const auto it = printed.find(CellName(c, r));
            const int n = it == printed.end() ? 0 : it->second;
            if (n == 0 && (expect[r][c] == Once || expect[r][c] == AtLeastOnce)) Fail("a cell did not print");
            if (n > 0 && expect[r][c] == Never) Fail("a hidden, covered or unselected cell printed");
            if (n > 1 && expect[r][c] == Once) Fail("a cell printed more than once");
        }

    // The same job in two page ranges: together they print what the whole one did.
    if ((what & 8) && pages > 1) {
        const Integer split = b[23] % (pages - 1) + 1;
        std::map<std::string, int> halves;
        for (const std::pair<Integer, Integer>& range : {std::pair{Integer(1), split}, std::pair{split + 1, pages}}) {
            grid.OnPrintStart = [range](TObject*, Integer, Integer& From, Integer& To) {
                From = range.first;
                To = range.second;
            };
            print();
            if (Integer(device.Sheets.size()) != range.second - range.first + 1)
                Fail("a page range turned another number of sheets");
            for (const auto& [name, n] : PrintedNames(device.Sheets)) halves[name] += n;
        }
        if (halves != printed) Fail("two page ranges printed other cells than the whole job");
    }
    return 0;
}
