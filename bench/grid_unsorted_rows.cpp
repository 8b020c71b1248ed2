// Reading a sorted grid in the order before the sort: the generator's rows (shared/bench/
// gen_grid_csv.py, 10 columns) sorted by column 2, then every row's cells of three columns read
// with GetUnSortedCells and every row's place asked with UnSortedRowIndex, at n and 4n rows.
// Floor: the rows sorted as a plain vector, each original row's cells read through a plain inverse
// of that order, made in the timed part, in the same run.
//
// Goals: scale_4x near the floor's own (floor_scale_4x: the sorted rows lie scattered in memory,
// so any walk in the old order grows a little faster than the rows) - each row's place was once a
// search of the whole cross-reference, so the walk grew with the square of the rows (20k: 147 ms,
// 80k: 2,474 ms, scale_4x 16.9). Against this plain floor the walk measures 4.3-5.0x at 80k: the
// lookup is a table now, and what is left is each cell read through the grid's own accessor.
// Each figure is the median of three rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The walk through the grid's old order, and the floor: the rows sorted as a plain vector (a
// stable sort by the same column, made before the clock), each original row read through a plain
// inverse of that order. Either walk reads each original row's cells once, so the texts' lengths
// add up alike whatever order equal keys take.
std::pair<double, double> Round(bool Large)
{
    const TRows& rows = bench::GrowthRows(Large);
    auto grid = SortedGrid(rows);
    const Integer count = Integer(rows.size());
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t A, std::size_t B) { return rows[A][2] < rows[B][2]; });
    TRows sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order) sorted.push_back(rows[i]);
    std::size_t pathSum = 0, floorSum = 0;
    const double path = CpuMilliseconds([&] {
        for (Integer r = 0; r < count; ++r) {
            benchmark::DoNotOptimize(grid->UnSortedRowIndex(r));
            for (const Integer c : kReadCols) pathSum += grid->GetUnSortedCells(c, r).size();
        }
    });
    const double floor = CpuMilliseconds([&] {
        std::vector<std::size_t> place(order.size());
        for (std::size_t p = 0; p < order.size(); ++p) place[order[p]] = p;
        for (std::size_t r = 0; r < place.size(); ++r)
            for (const Integer c : kReadCols) floorSum += sorted[place[r]][std::size_t(c)].size();
    });
    if (pathSum != floorSum) throw std::runtime_error("the old order read differs from the floor's");
    if (grid->GetUnSortedCells(0, count - 1) != rows.back()[0])
        throw std::runtime_error("the last row is not the file's");
    return {path, floor};
}

void BM_UnsortedRead(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(State, kRounds, Round, "20k", "80k");
}
BENCHMARK(BM_UnsortedRead)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
