// temporary profiling harness (not committed)
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/model/ext_string_grid.h"
#include "grid/foundation/mouse_actions.h"
#include "platform/backends/headless/harness.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
using namespace gw;
// Fills a grid once, then repeats a pair of opposite operations on it and prints the mean time of
// each half. The first argument picks the pair and the second the number of rounds, by default
// "expand" and 50; "expand" and "contract" run the same branch. The second operation of a pair
// undoes the first, so that each round starts from a like state, and the two times gather in a and
// b.
int main(int argc, char** argv)
{
    const char* what = argc > 1 ? argv[1] : "expand";
    int rounds = argc > 2 ? atoi(argv[2]) : 50;
    auto rows = bench::GeneratorRows(64'000);
    auto grid = bench::NewBenchGrid(10, rows.size() + 1);
    grid->SetFixedRows(1);
    // Row 0 is the fixed row, so data row r goes to grid row r + 1.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (Integer c = 0; c < 10; ++c) grid->SetGridCell(c, Integer(r + 1), rows[r][std::size_t(c)]);
    double a = 0, b = 0;
    using clk = std::chrono::steady_clock;
    for (int i = 0; i < rounds; ++i) {
        if (!strcmp(what, "expand") || !strcmp(what, "contract")) {
            // The nodes are set up in the first round only and before the clock starts, at rows 1,
            // 3, 5 and so on. The bound r + 1 keeps the row after each node's row inside the grid.
            if (i == 0) for (Integer r = 1; r + 1 < grid->RowCount(); r += 2) grid->AddNode(r, 2);
            auto t0 = clk::now(); grid->ContractAll(); auto t1 = clk::now(); grid->ExpandAll(); auto t2 = clk::now();
            a += std::chrono::duration<double, std::milli>(t1 - t0).count();
            b += std::chrono::duration<double, std::milli>(t2 - t1).count();
        } else if (!strcmp(what, "hide")) {
            grid->MouseActions()->SetDisjunctRowSelect(true);
            // Selects every other row before t0, so only the hiding and the unhiding are timed.
            // The selection is made anew in each round.
            for (Integer r = 1; r < grid->RowCount(); r += 2) grid->SetRowSelect(r, true);
            auto t0 = clk::now(); grid->HideSelectedRows(); auto t1 = clk::now(); grid->UnHideRowsAll(); auto t2 = clk::now();
            a += std::chrono::duration<double, std::milli>(t1 - t0).count();
            b += std::chrono::duration<double, std::milli>(t2 - t1).count();
        } else if (!strcmp(what, "add")) {
            auto t0 = clk::now(); for (Integer r = 1; r + 1 < grid->RowCount(); r += 2) grid->AddNode(r, 2); auto t1 = clk::now();
            // Clears the nodes so that the next round adds them to a grid without any.
            grid->RemoveAllNodes(); auto t2 = clk::now();
            a += std::chrono::duration<double, std::milli>(t1 - t0).count();
            b += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
    }
    printf("%s: first %.3f ms  second %.3f ms (mean of %d)\n", what, a / rounds, b / rounds, rounds);
}
