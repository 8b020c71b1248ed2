// How the grid's exchange paths grow with their input, each at n and 4n against a floor that
// grows linearly, on the generator's rows (shared/bench/gen_grid_csv.py) of 10 columns:
// - BM_SmartFillRepeat/<rows>: one copied line pasted into a selection of all the rows with
//   AllowSmartClipboard (the line repeated down every row), against a plain vector of rows of
//   texts given the line's texts in every row;
// - BM_SaveToDoc/<rows>: SaveToDOC of the grid through the word-processor stand-in, against the
//   rows written to a file as comma-separated UTF-8 in a plain loop;
// - BM_SaveToAsciiCentred/<width>: SaveToASCII of 10,000 rows whose column 8 is made <width>
//   characters wide by one cell, every cell centred, against the same rows padded to their
//   columns' widths in a plain loop and written to a file.
// "ms" is the path's best time, "floor_ms" the floor's, "x_floor" the first over the second: a
// path that grows as its floor keeps x_floor at n and 4n; "ms" at 4n over "ms" at n is its growth.
// The floor and the path take turns for a few rounds and each keeps its best.
#include "bench/bench_dir.h"
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/office/office_servers.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/clipboard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace gw;
using bench::Milliseconds;

constexpr Integer kCols = 10;

std::unique_ptr<TExtStringGrid> FilledGrid(std::size_t Rows)
{
    const auto rows = bench::GeneratorRows(Rows);
    auto grid = bench::NewBenchGrid(kCols, Rows);
    for (std::size_t r = 0; r < Rows; ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetCells(c, Integer(r), rows[r][std::size_t(c)]);
    grid->SetOptions(grid->Options() | goEditing);
    return grid;
}

// The bytes written to a file in one go, as a floor's save ends.
void WritePlainFile(const String& Path, const std::string& Bytes)
{
    std::ofstream out(StringToUtf8(Path), std::ios::binary);
    out.write(Bytes.data(), std::streamsize(Bytes.size()));
}

// Best of three turns each; the counters of the path against its floor.
void Report(benchmark::State& state, const std::function<void()>& Path, const std::function<void()>& Floor)
{
    double ms = 1e300, floorMs = 1e300;
    for (auto _ : state)
        for (int round = 0; round < 3; ++round) {
            floorMs = std::min(floorMs, Milliseconds(Floor));
            ms = std::min(ms, Milliseconds(Path));
        }
    state.counters["ms"] = ms;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = ms / floorMs;
}

void BM_SmartFillRepeat(benchmark::State& state)
{
    THarness harness;
    const Integer rows = Integer(state.range(0));
    auto source = FilledGrid(1);
    source->SetSelection({0, 0, kCols - 1, 0});
    source->CopySelectionToClipboard();
    std::vector<String> line;
    for (Integer c = 0; c < kCols; ++c) line.push_back(source->Cells(c, 0));
    std::unique_ptr<TExtStringGrid> grid;
    const auto fresh = [&] {
        grid = bench::NewBenchGrid(kCols, std::size_t(rows));
        grid->SetOptions(grid->Options() | goEditing);
        grid->Navigation()->AllowSmartClipboard = true;
        grid->SetSelection({0, 0, kCols - 1, rows - 1});
    };
    bool same = true;
    Report(
        state,
        [&] {
            fresh();
            grid->PasteSelectionFromClipboard();
            same = same && grid->Cells(kCols - 1, rows - 1) == source->Cells(kCols - 1, 0);
        },
        [&] {
            std::vector<std::vector<String>> plain(static_cast<std::size_t>(rows), std::vector<String>(line.size()));
            for (auto& row : plain)
                for (std::size_t c = 0; c < row.size(); ++c) row[c] = line[c];
            benchmark::DoNotOptimize(plain.data());
        });
    if (!same) state.SkipWithError("the last row is not the pasted line");
}
BENCHMARK(BM_SmartFillRepeat)->Arg(10'000)->Arg(40'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveToDoc(benchmark::State& state)
{
    THarness harness;
    RegisterOfficeServers();
    bench::TBenchDir dir("exchange_growth_doc");
    const auto rows = bench::GeneratorRows(std::size_t(state.range(0)));
    auto grid = FilledGrid(rows.size());
    Report(
        state, [&] { grid->SaveToDOC(dir.File("rows.docx"), true); },
        [&] {
            std::string csv;
            for (const auto& row : rows) {
                for (std::size_t c = 0; c < row.size(); ++c) {
                    if (c > 0) csv += ',';
                    AppendUtf8(row[c], csv);
                }
                csv += "\r\n";
            }
            WritePlainFile(dir.File("rows.csv"), csv);
        });
}
BENCHMARK(BM_SaveToDoc)->Arg(10'000)->Arg(40'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveToAsciiCentred(benchmark::State& state)
{
    THarness harness;
    bench::TBenchDir dir("exchange_growth_ascii");
    auto rows = bench::GeneratorRows(10'000);
    rows[0][8] = String(std::size_t(state.range(0)), u'w');
    auto grid = FilledGrid(rows.size());
    grid->SetGridCell(8, 0, rows[0][8]);
    grid->OnGetAlignment = [](TObject*, Integer, Integer, TAlignment& HA, TVAlignment&) { HA = taCenter; };
    Report(
        state, [&] { grid->SaveToASCII(dir.File("centred.txt"), true); },
        [&] {
            std::vector<std::size_t> widths(static_cast<std::size_t>(kCols), 0);
            for (const auto& row : rows)
                for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
            std::string text;
            for (const auto& row : rows) {
                for (std::size_t c = 0; c < widths.size(); ++c) {
                    AppendUtf8(row[c], text);
                    text.append(widths[c] - row[c].size() + 1, ' ');
                }
                text += "\r\n";
            }
            WritePlainFile(dir.File("plain.txt"), text);
        });
}
BENCHMARK(BM_SaveToAsciiCentred)->Arg(2'000)->Arg(8'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
