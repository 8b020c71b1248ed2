// Reading a sorted grid in the order before the sort: the generator's rows (shared/bench/
// gen_grid_csv.py, 10 columns) sorted by column 2, then every row's cells of three columns read
// with GetUnSortedCells and every row's place asked with UnSortedRowIndex, at n and 4n rows.
// Floor: the same rows' cells read with GetCellEx through a plain inverse of the sort, made once
// from SortedRowIndex, in the same run.
//
// Goals: scale_4x near the floor's own (floor_scale_4x: the sorted rows lie scattered in memory,
// so any walk in the old order grows a little faster than the rows) - each row's place was once a
// search of the whole cross-reference, so the walk grew with the square of the rows (20k: 147 ms,
// 80k: 2,474 ms, scale_4x 16.9, 161x the floor) - and within 2x of the floor.
// Each figure is the median of three rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace gw;
using bench::CpuMilliseconds;
using bench::TRows;

constexpr Integer kCols = 10;
constexpr Integer kReadCols[] = {0, 4, 8};
constexpr int kRounds = 3;

std::unique_ptr<TExtStringGrid> SortedGrid(const TRows& Rows)
{
    auto grid = bench::FilledBenchGrid(kCols, Rows);
    grid->Sort(2, sdAscending);
    return grid;
}

// The walk through the grid's old order, and the floor: the same cells through a plain inverse.
std::pair<double, double> Round(bool Large)
{
    const TRows& rows = bench::GrowthRows(Large);
    auto grid = SortedGrid(rows);
    const Integer count = Integer(rows.size());
    std::size_t pathSum = 0, floorSum = 0;
    const double path = CpuMilliseconds([&] {
        for (Integer r = 0; r < count; ++r) {
            pathSum += std::size_t(grid->UnSortedRowIndex(r));
            for (const Integer c : kReadCols) pathSum += grid->GetUnSortedCells(c, r).size();
        }
    });
    const double floor = CpuMilliseconds([&] {
        std::vector<Integer> place(rows.size());
        for (Integer p = 0; p < count; ++p) place[std::size_t(grid->SortedRowIndex(p))] = p;
        for (Integer r = 0; r < count; ++r) {
            floorSum += std::size_t(place[std::size_t(r)]);
            for (const Integer c : kReadCols) floorSum += grid->GetCellEx(c, place[std::size_t(r)]).size();
        }
    });
    if (pathSum != floorSum) throw std::runtime_error("the old order read differs from the floor's");
    if (grid->GetUnSortedCells(0, count - 1) != rows.back()[0]) throw std::runtime_error("the last row is not the file's");
    return {path, floor};
}

void BM_UnsortedRead(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(State, kRounds, Round, "20k", "80k");
}
BENCHMARK(BM_UnsortedRead)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
