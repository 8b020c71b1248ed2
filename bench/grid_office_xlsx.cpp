// The string grid's workbook exchange at scale, on 100,000 of the generator's rows x 10 columns
// (shared/bench/gen_grid_csv.py), through the spreadsheet stand-in:
// - SaveToXLS of the grid against SaveToCSV of the same grid - goal: within 3x;
// - LoadFromXLS of that workbook against LoadFromCSV of the same cells - goal: within 3x.
// Both measured in the same run; each side takes turns for a few rounds and keeps its best. The
// workbook read back must hold the rows the generator made.
#include "bench/bench_dir.h"
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "grid/model/ext_string_grid.h"
#include "platform/backends/headless/harness.h"
#include "platform/office/office_servers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace gw;
using bench::Milliseconds;

constexpr std::size_t kRows = 100'000;
constexpr Integer kCols = 10;

std::unique_ptr<TExtStringGrid> NewGrid() { return bench::NewBenchGrid(kCols, kRows); }

// The grid's CSV reader reads a line break inside a quoted field as a line feed: that floor is
// compared without carriage returns.
String WithoutCR(String Text)
{
    std::erase(Text, u'\r');
    return Text;
}

bool SameCells(TExtStringGrid& A, TExtStringGrid& B, bool IgnoreCR = false)
{
    if (A.RowCount() != B.RowCount() || A.ColCount() != B.ColCount()) return false;
    for (Integer r = 0; r < A.RowCount(); ++r)
        for (Integer c = 0; c < A.ColCount(); ++c)
            if (IgnoreCR ? WithoutCR(A.Cells(c, r)) != WithoutCR(B.Cells(c, r)) : A.Cells(c, r) != B.Cells(c, r)) return false;
    return true;
}

void BM_GridOffice_SaveAndLoadXlsx(benchmark::State& state)
{
    THarness harness;
    RegisterOfficeServers();
    bench::TBenchDir dir("office");
    const auto rows = bench::GeneratorRows(kRows);
    auto grid = NewGrid();
    for (std::size_t r = 0; r < kRows; ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetCells(c, Integer(r), rows[r][std::size_t(c)]);
    const String csv = dir.File("rows.csv"), xlsx = dir.File("rows.xlsx");
    double csvSaveMs = 1e300, xlsSaveMs = 1e300, csvLoadMs = 1e300, xlsLoadMs = 1e300;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            csvSaveMs = std::min(csvSaveMs, Milliseconds([&] { grid->SaveToCSV(csv, true); }));
            xlsSaveMs = std::min(xlsSaveMs, Milliseconds([&] { grid->SaveToXLS(xlsx, true); }));
            auto fromCsv = NewGrid();
            csvLoadMs = std::min(csvLoadMs, Milliseconds([&] { fromCsv->LoadFromCSV(csv); }));
            auto fromXls = NewGrid();
            xlsLoadMs = std::min(xlsLoadMs, Milliseconds([&] { fromXls->LoadFromXLS(xlsx); }));
            if (!SameCells(*fromXls, *grid)) state.SkipWithError("the workbook's cells read back differ");
            if (!SameCells(*fromCsv, *grid, true)) state.SkipWithError("the CSV file's cells read back differ");
        }
    }
    state.counters["save_csv_ms"] = csvSaveMs;
    state.counters["save_xlsx_ms"] = xlsSaveMs;
    state.counters["save_x"] = xlsSaveMs / csvSaveMs;
    state.counters["load_csv_ms"] = csvLoadMs;
    state.counters["load_xlsx_ms"] = xlsLoadMs;
    state.counters["load_x"] = xlsLoadMs / csvLoadMs;
}
BENCHMARK(BM_GridOffice_SaveAndLoadXlsx)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
