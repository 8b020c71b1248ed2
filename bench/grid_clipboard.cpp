// The string grid's clipboard text at scale, on 100,000 of the generator's rows of 10 fields
// (shared/bench/gen_grid_csv.py), with their line breaks as the grid keeps them (CR LF):
// - CopyToClipBoard of the whole grid against joining the same texts with tabs and CR LF, a
//   multi-line text in its quoted form (goal: within 1.5x);
// - PasteFromClipboard of that text into a fresh grid against splitting the same text at line
//   breaks and tabs and storing every field with SetGridCell, a multi-line field unquoted (goal:
//   within 2x). The pasted cells must be the generator's.
// The floors take each text where it lies and make no text they do not have to.
// Both run on the headless back end, whose clipboard holds the text as UTF-8 as a desktop's does.
// The floor and the grid take turns for a few rounds and each keeps its best.
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "grid/exchange/clipboard_text.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace gw;
using bench::Milliseconds;
using bench::TRows;

constexpr std::size_t kRows = 100'000;
constexpr Integer kCols = 10;

// The generator's rows with every line break as CR LF.
TRows GridRows()
{
    TRows rows = bench::GeneratorRows(kRows);
    for (auto& row : rows)
        for (String& text : row) {
            String own;
            own.reserve(text.size());
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
                    own += u"\r\n";
                else
                    own += text[i];
            }
            text = std::move(own);
        }
    return rows;
}

std::unique_ptr<TExtStringGrid> NewGrid(Integer Rows)
{
    auto grid = std::make_unique<TExtStringGrid>(nullptr);
    grid->SetColCount(kCols);
    grid->SetRowCount(Rows);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetOptions(grid->Options() | goEditing);
    return grid;
}

// The floor of the copy: the texts joined as the clipboard text joins them, each appended where
// it stands; only a multi-line text is made anew, in its quoted form.
String JoinPlain(const TRows& Rows)
{
    String text;
    for (const auto& row : Rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += u'\t';
            if (row[c].find(u'\r') == String::npos)
                text += row[c];
            else
                text += QuoteCopiedLineBreaks(row[c]);
        }
        text += u"\r\n";
    }
    return text;
}

// The floor of the paste: the text cut at CR LF and tabs where it lies, every field stored with
// SetGridCell; only a multi-line field is made anew, without its quotes.
void SplitAndStore(StringView Text, TExtStringGrid& Grid)
{
    Integer r = 0;
    for (size_t start = 0; start < Text.size(); ++r) {
        const size_t cr = std::min(Text.find(u'\r', start), Text.size());
        const StringView line = Text.substr(start, cr - start);
        Integer c = 0;
        for (size_t from = 0;; ++c) {
            const size_t tab = std::min(line.find(u'\t', from), line.size());
            const StringView field = line.substr(from, tab - from);
            if (field.find(u'\n') == StringView::npos)
                Grid.SetGridCell(c, r, field);
            else
                Grid.SetGridCell(c, r, UnquotePastedField(String(field)));
            if (tab == line.size()) break;
            from = tab + 1;
        }
        start = cr + 2;  // CR LF
    }
}

bool SameCells(TExtStringGrid& Grid, const TRows& Rows)
{
    if (Grid.RowCount() != Integer(Rows.size()) || Grid.ColCount() != kCols) return false;
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c)
            if (Grid.GetGridCell(c, Integer(r)) != Rows[r][std::size_t(c)]) return false;
    return true;
}

void BM_GridClipboard_CopyAndPaste(benchmark::State& state)
{
    THarness harness;
    const TRows rows = GridRows();
    auto source = NewGrid(Integer(kRows));
    for (std::size_t r = 0; r < kRows; ++r)
        for (Integer c = 0; c < kCols; ++c) source->SetGridCell(c, Integer(r), rows[r][std::size_t(c)]);
    source->SetSelection({0, 0, kCols - 1, Integer(kRows) - 1});
    double copyFloorMs = 1e300, copyGridMs = 1e300, copyTextMs = 1e300, pasteFloorMs = 1e300, pasteGridMs = 1e300;
    String joined;
    bool sameText = false, floorCells = false, pastedCells = false;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            copyFloorMs = std::min(copyFloorMs, Milliseconds([&] { joined = JoinPlain(rows); }));
            copyGridMs = std::min(copyGridMs, Milliseconds([&] { source->CopyToClipBoard(); }));
            copyTextMs = std::min(copyTextMs, Milliseconds([&] { benchmark::DoNotOptimize(source->GetSelectionAsText()); }));
            sameText = Clipboard()->AsText() == joined;

            auto floor = NewGrid(Integer(kRows));
            pasteFloorMs = std::min(pasteFloorMs, Milliseconds([&] { SplitAndStore(joined, *floor); }));
            floorCells = SameCells(*floor, rows);
            floor.reset();
            auto grid = NewGrid(2);
            pasteGridMs = std::min(pasteGridMs, Milliseconds([&] { grid->PasteFromClipboard(); }));
            pastedCells = SameCells(*grid, rows);
        }
    }
    if (!sameText) state.SkipWithError("the copied text is not the joined text");
    if (!floorCells) state.SkipWithError("the floor stored other cells");
    if (!pastedCells) state.SkipWithError("the pasted cells are not the generator's");
    state.counters["text_mb"] = double(joined.size() * sizeof(Char)) / (1 << 20);
    state.counters["copy_floor_ms"] = copyFloorMs;
    state.counters["copy_grid_ms"] = copyGridMs;
    state.counters["copy_x"] = copyGridMs / copyFloorMs;
    state.counters["copy_text_ms"] = copyTextMs;
    state.counters["paste_floor_ms"] = pasteFloorMs;
    state.counters["paste_grid_ms"] = pasteGridMs;
    state.counters["paste_x"] = pasteGridMs / pasteFloorMs;
}
BENCHMARK(BM_GridClipboard_CopyAndPaste)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
