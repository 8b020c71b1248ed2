// Single rows in the middle of a large shown grid: a hundred InsertRows of one row and a hundred
// RemoveRows of one row at the grid's middle, and a paste in insert mode of a hundred lines there,
// on the generator's rows (shared/bench/gen_grid_csv.py, 10 columns) at 25,000 and 100,000 rows.
// Floor: the same rows inserted into (and erased from) a plain vector of rows, in the same run.
//
// Goal: scale_4x near 1 for each - what a single row costs should not follow the rows the grid
// holds beyond moving its row list, which the floor does too.
// Each figure is the median of three rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "bench/shown_grid.h"
#include "grid/foundation/navigation.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/ui/clipboard.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace gw;
using bench::CpuMilliseconds;
using bench::TRows;

constexpr Integer kCols = 10;
constexpr int kRounds = 3;
constexpr Integer kTurns = 100;

const TRows& Rows(bool Large)
{
    static const TRows small = bench::GeneratorRows(25'000), large = bench::GeneratorRows(100'000);
    return Large ? large : small;
}

// A shown grid of the rows under a header row, editable; Step is timed on it.
double OnGrid(THarness& Harness, bool Large, const std::function<void(TExtStringGrid&)>& Prepare,
              const std::function<void(TExtStringGrid&)>& Step)
{
    bench::TShownGrid shown(Harness, kCols, Rows(Large));
    TExtStringGrid* grid = shown.Grid;
    Prepare(*grid);
    return CpuMilliseconds([&] { Step(*grid); });
}

// The floor: one row into and out of the middle of a plain vector of rows, Turns times.
double Floor(bool Large)
{
    TRows plain = Rows(Large);
    const std::size_t middle = plain.size() / 2;
    const double ms = CpuMilliseconds([&] {
        for (Integer i = 0; i < kTurns; ++i)
            plain.insert(plain.begin() + std::ptrdiff_t(middle), std::vector<String>(kCols));
        for (Integer i = 0; i < kTurns; ++i) plain.erase(plain.begin() + std::ptrdiff_t(middle));
    });
    benchmark::DoNotOptimize(plain.data());
    return ms;
}

const auto kNothing = [](TExtStringGrid&) {};

void BM_InsertRemoveSingleRows(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(
        State, kRounds,
        [&](bool Large) {
            const double path = OnGrid(harness, Large, kNothing, [](TExtStringGrid& G) {
                const Integer middle = G.RowCount() / 2;
                for (Integer i = 0; i < kTurns; ++i) G.InsertRows(middle, 1, true);
                for (Integer i = 0; i < kTurns; ++i) G.RemoveRows(middle, 1);
            });
            return std::pair{path, Floor(Large)};
        },
        "25k", "100k");
}
BENCHMARK(BM_InsertRemoveSingleRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PasteInsertMode(benchmark::State& State)
{
    THarness harness;
    String text;
    for (Integer i = 0; i < kTurns; ++i) text += u"a\tb\tc\r\n";
    bench::ReportGrowth(
        State, kRounds,
        [&](bool Large) {
            const double path = OnGrid(
                harness, Large,
                [&](TExtStringGrid& G) {
                    G.Navigation()->ClipboardPasteAction = paInsert;
                    G.SetCol(0);
                    G.SetRow(G.RowCount() / 2);
                    Clipboard()->SetAsText(text);
                },
                [](TExtStringGrid& G) { G.PasteFromClipboard(); });
            return std::pair{path, Floor(Large)};
        },
        "25k", "100k");
}
BENCHMARK(BM_PasteInsertMode)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
