// Undoing a big cut on a shown grid: every cell of the generator's rows (shared/bench/
// gen_grid_csv.py, 10 columns) cut with an undo record, then the cut undone in one step, at n and
// 4n rows. The undo writes each text back and makes its cell current, so the view scrolls by a
// row at every cell. Floor: the same texts written back into a plain vector of rows, each
// position noted as the current one, in the same run.
//
// Goal: scale_4x near 4. The undo once drew both scroll bars at every row the view scrolled by
// (10,000 rows: 668 ms, 40,000: 2,856 ms, 160,000: 11.8 s of processor time), though the thumbs
// move in 127 steps whatever the rows; now 10,000 rows take about 190 ms and 40,000 about 770 ms.
// floor_x (about 30 then) was what making every cell current cost beyond the writes: the
// selection's cells repainted and the view moved at every cell. The repaints are now dropped
// while the sequence runs and the grid repainted once at its end; what stays per cell is what a
// program can see (the events of the move, the view following the cell). Those figures were
// measured before that change.
// Each figure is the median of three rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "bench/shown_grid.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace gw;
using bench::CpuMilliseconds;
using bench::TRows;

constexpr Integer kCols = 10;
constexpr int kRounds = 3;

const TRows& Rows(bool Large)
{
    static const TRows small = bench::GeneratorRows(10'000), large = bench::GeneratorRows(40'000);
    return Large ? large : small;
}

// The undo of the cut on a grid of a shown form, and the floor.
std::pair<double, double> Round(THarness& Harness, bool Large)
{
    const TRows& rows = Rows(Large);
    const Integer count = Integer(rows.size());
    bench::TShownGrid shown(Harness, kCols, rows);
    TExtStringGrid* grid = shown.Grid;
    TExtGridUndoRedo undo(nullptr);
    grid->SetUndoRedo(&undo);
    grid->SetSelection({0, 1, kCols - 1, count});
    grid->CutSelectionToClipboard();
    Harness.ProcessMessages();
    const double path = CpuMilliseconds([&] { undo.Undo(); });
    const bool same = grid->Cells(kCols - 1, count) == rows.back()[kCols - 1] && grid->Cells(0, 1) == rows[0][0];
    grid->SetUndoRedo(nullptr);
    if (!same) throw std::runtime_error("the undo did not bring the cells back");

    TRows plain(rows.size(), std::vector<String>(kCols));
    Integer currentCol = -1, currentRow = -1;
    const double floor = CpuMilliseconds([&] {
        for (Integer c = kCols - 1; c >= 0; --c)
            for (Integer r = count - 1; r >= 0; --r) {
                plain[std::size_t(r)][std::size_t(c)] = rows[std::size_t(r)][std::size_t(c)];
                currentCol = c;
                currentRow = r;
            }
        benchmark::DoNotOptimize(plain.data());
    });
    benchmark::DoNotOptimize(currentCol + currentRow);
    return {path, floor};
}

void BM_UndoBigCut(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(State, kRounds, [&](bool Large) { return Round(harness, Large); }, "10k", "40k");
}
BENCHMARK(BM_UndoBigCut)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
