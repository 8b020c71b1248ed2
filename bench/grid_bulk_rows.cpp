// How the removals of many rows scale: each at 16,000 and 64,000 of the generator's rows
// (shared/bench/gen_grid_csv.py), beside a floor doing the same removal on a plain vector of rows
// in the same run. Goals: at 4x the rows within 5x the time (linear with slack), and within 3x of
// the floor at 64,000 rows. The rows left are checked against the floor's.
//
// Each figure is the median of five rounds; the grid and the floor take turns.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/runtime/strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using namespace gw;
using bench::Milliseconds;
using bench::TRows;

constexpr Integer kCols = 10;

const TRows& Rows(std::size_t Count)
{
    static TRows small = bench::GeneratorRows(16'000), large = bench::GeneratorRows(64'000);
    return Count == 16'000 ? small : large;
}

std::unique_ptr<TExtStringGrid> LoadGrid(const TRows& Rows)
{
    auto grid = bench::NewBenchGrid(kCols, Rows.size() + 1);
    grid->SetFixedRows(1);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetGridCell(c, Integer(r + 1), Rows[r][std::size_t(c)]);
    return grid;
}

bool SameRows(TExtStringGrid& Grid, const TRows& Floor)
{
    if (Grid.RowCount() != Integer(Floor.size()) + 1) return false;
    for (std::size_t r = 0; r < Floor.size(); ++r)
        for (Integer c = 0; c < kCols; ++c)
            if (Grid.GetGridCell(c, Integer(r + 1)) != Floor[r][std::size_t(c)]) return false;
    return true;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// One removal: how the grid is prepared (untimed), what it does (timed), and the floor's.
struct TRemoval {
    std::function<void(TExtStringGrid&)> Prepare;
    std::function<void(TExtStringGrid&)> Remove;
    std::function<void(TRows&)> Floor;
};

void Measure(benchmark::State& state, const TRemoval& Removal)
{
    THarness harness;
    double grid16 = 0, grid64 = 0, floor64 = 0;
    for (auto _ : state) {
        for (const std::size_t count : {std::size_t(16'000), std::size_t(64'000)}) {
            std::vector<double> gridMs, floorMs;
            for (int round = 0; round < 5; ++round) {
                TRows floor = Rows(count);
                floorMs.push_back(Milliseconds([&] { Removal.Floor(floor); }));
                auto grid = LoadGrid(Rows(count));
                Removal.Prepare(*grid);
                gridMs.push_back(Milliseconds([&] { Removal.Remove(*grid); }));
                if (!SameRows(*grid, floor)) state.SkipWithError("the grid's rows differ from the floor's");
            }
            (count == 16'000 ? grid16 : grid64) = Median(gridMs);
            if (count == 64'000) floor64 = Median(floorMs);
        }
    }
    state.counters["grid_16k_ms"] = grid16;
    state.counters["grid_64k_ms"] = grid64;
    state.counters["scale_4x"] = grid64 / grid16;
    state.counters["floor_64k_ms"] = floor64;
    state.counters["floor_x"] = grid64 / floor64;
}

// Every second data row selected (the first, the third ...).
void SelectEverySecond(TExtStringGrid& Grid)
{
    Grid.MouseActions()->SetDisjunctRowSelect(true);
    for (Integer r = 1; r < Grid.RowCount(); r += 2) Grid.SetRowSelect(r, true);
}

template <class Keep>
void FloorKeep(TRows& Rows, Keep KeepRow)
{
    std::size_t to = 0;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        if (!KeepRow(r, Rows[r])) continue;
        if (to != r) Rows[to] = std::move(Rows[r]);
        ++to;
    }
    Rows.resize(to);
}

void BM_BulkRows_RemoveSelectedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = SelectEverySecond,
                    .Remove = [](TExtStringGrid& G) { G.RemoveSelectedRows(); },
                    .Floor = [](TRows& R) { FloorKeep(R, [](std::size_t r, const auto&) { return r % 2 == 1; }); }});
}
BENCHMARK(BM_BulkRows_RemoveSelectedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulkRows_RemoveUnSelectedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = SelectEverySecond,
                    .Remove = [](TExtStringGrid& G) { G.RemoveUnSelectedRows(); },
                    .Floor = [](TRows& R) { FloorKeep(R, [](std::size_t r, const auto&) { return r % 2 == 0; }); }});
}
BENCHMARK(BM_BulkRows_RemoveUnSelectedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// The word column: a few hundred distinct texts, so nearly every row goes.
void BM_BulkRows_RemoveDuplicates(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid&) {},
                    .Remove = [](TExtStringGrid& G) { G.RemoveDuplicates(2, false); },
                    .Floor = [](TRows& R) {
                        std::unordered_set<String> kept;
                        FloorKeep(R, [&](std::size_t, const auto& Row) { return kept.insert(AnsiUpperCase(Row[2])).second; });
                    }});
}
BENCHMARK(BM_BulkRows_RemoveDuplicates)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every data row selected one after another: the flags and the list of selected rows.
void BM_BulkRows_SetRowSelectEveryRow(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid& G) { G.MouseActions()->SetDisjunctRowSelect(true); },
                    .Remove = [](TExtStringGrid& G) {
                        for (Integer r = 1; r < G.RowCount(); ++r) G.SetRowSelect(r, true);
                    },
                    .Floor = [](TRows& R) {
                        std::vector<char> flags(R.size() + 1);
                        std::vector<Integer> selected;
                        for (std::size_t r = 1; r <= R.size(); ++r) {
                            flags[r] = 1;
                            selected.push_back(Integer(r));
                        }
                        benchmark::DoNotOptimize(selected.data());
                        benchmark::DoNotOptimize(flags.data());
                    }});
}
BENCHMARK(BM_BulkRows_SetRowSelectEveryRow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every third data row checked, the checked ones removed.
void BM_BulkRows_RemoveCheckedRows(benchmark::State& state)
{
    Measure(state, {.Prepare = [](TExtStringGrid& G) {
                        for (Integer r = 1; r < G.RowCount(); ++r) G.AddCheckBox(0, r, r % 3 == 1, false);
                    },
                    .Remove = [](TExtStringGrid& G) { G.RemoveCheckedRows(0, true); },
                    .Floor = [](TRows& R) { FloorKeep(R, [](std::size_t r, const auto&) { return r % 3 != 0; }); }});
}
BENCHMARK(BM_BulkRows_RemoveCheckedRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
