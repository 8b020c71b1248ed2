// A big edit recorded for undo under a limit: every cell of the generator's rows (shared/bench/
// gen_grid_csv.py, 10 columns) cut to the clipboard at n and 4n rows, the grid's undo record kept
// to 100,000 changes, so that at either size the oldest change goes for each new one past the
// limit. Floor: the same cut on a plain vector of rows (the clipboard's text made, the cells
// emptied) with the same changes kept to the same limit in a plain std::deque (the oldest popped
// from its front), in the same run.
//
// Goals: the cut with its record grows as its floor (scale_4x near floor_scale_4x; it once grew
// with the rows times the limit, each dropped change searching and moving all the others: 10 s for
// 400,000 cells against 26 ms for 100,000), and stays within 2x of the floor (1.15-1.40x measured).
// Each figure is the median of three rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "grid/foundation/undo_redo.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gw;
using bench::CpuMilliseconds;
using bench::TRows;

constexpr Integer kCols = 10;
constexpr Integer kLimit = 100'000;
constexpr int kRounds = 3;

std::unique_ptr<TExtStringGrid> FilledGrid(const TRows& Rows)
{
    auto grid = bench::FilledBenchGrid(kCols, Rows);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetSelection({0, 0, kCols - 1, Integer(Rows.size()) - 1});
    return grid;
}

// The change a plain record keeps.
struct TChange {
    Integer Col = 0;
    Integer Row = 0;
    String Value;
    String OrigValue;
};

// The grid's cut with its record, and the floor: a plain vector of the rows cut (the clipboard's
// text made, the cells emptied) with every change kept to the limit in a plain std::deque.
std::pair<double, double> Round(bool Large)
{
    const TRows& rows = bench::GrowthRows(Large);
    auto grid = FilledGrid(rows);
    TRows plain = rows;
    TExtGridUndoRedo undo(nullptr);
    undo.MaxLevel = kLimit;
    grid->SetUndoRedo(&undo);
    const double floor = CpuMilliseconds([&] {
        String clip;
        std::deque<TChange> record;
        for (std::size_t r = 0; r < plain.size(); ++r) {
            for (Integer c = 0; c < kCols; ++c) {
                String& cell = plain[r][std::size_t(c)];
                clip += cell;
                clip += c + 1 < kCols ? u"\t" : u"\r\n";
            }
        }
        for (Integer c = 0; c < kCols; ++c)
            for (std::size_t r = 0; r < plain.size(); ++r) {
                while (Integer(record.size()) >= kLimit) record.pop_front();
                record.push_back({c, Integer(r), String(), std::move(plain[r][std::size_t(c)])});
                plain[r][std::size_t(c)].clear();
            }
        benchmark::DoNotOptimize(clip.data());
        benchmark::DoNotOptimize(record.back().OrigValue.data());
    });
    const double path = CpuMilliseconds([&] { grid->CutSelectionToClipboard(); });
    grid->SetUndoRedo(nullptr);
    // The limit's last changes and the sequence's stop marker (its start was dropped long ago).
    if (undo.Items().Count() != kLimit + 1 || !grid->Cells(0, 0).empty())
        throw std::runtime_error("the cut did not keep the limit's changes or left a cell");
    return {path, floor};
}

void BM_UndoLimitCut(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(State, kRounds, Round, "20k", "80k");
}
BENCHMARK(BM_UndoLimitCut)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
