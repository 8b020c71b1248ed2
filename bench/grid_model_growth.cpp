// How grid model paths that once grew faster than their input scale: each at n and 4n, beside a
// floor doing the same work where the old cost cannot arise, in the same run.
//
// - Reload: RowCount lowered to its first row in a grid of the generator's rows
//   (shared/bench/gen_grid_csv.py), then the same rows appended again with AddRow, the cells
//   written one by one (a program's import loop). Floor: a plain vector of rows of texts cleared
//   to its first row, then the same rows appended and their texts written one by one. Goal:
//   scale_4x near 4 (appending once pushed the places past the last row down by one at every
//   row).
// - Lines: the text size of a cell of n log lines (AutoSizeCol). Floor: the text split at its
//   line breaks in a plain loop, each line measured on a canvas in the grid's font. Goal:
//   scale_4x near 4 (each line once cost a copy of the rest of the text).
// - Footer: one recalculation of a floating footer summing column 1 and averaging column 5 of
//   the generator's rows (the grid recalculates it at every added row, so an import loop pays it
//   once per row). Floor: the two columns' texts converted with from_chars and added up in a
//   plain loop. scale_4x near 4; floor_x is the price of reading each cell as the grid shows it
//   (display hooks, mark-up, separators), which a cell without a tag no longer pays twice over
//   for the mark-up stripper's case-free replacements.
//
// Each figure is the median of five rounds of processor time of this thread.
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "bench/grid_rows.h"
#include "bench/growth_report.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/floating_footer.h"
#include "platform/backends/headless/harness.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/runtime/convert.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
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
constexpr int kRounds = 5;

const TRows& Rows(std::size_t Count)
{
    static TRows small = bench::GeneratorRows(16'000), large = bench::GeneratorRows(64'000);
    return Count == 16'000 ? small : large;
}

void AppendAll(TExtStringGrid& Grid, const TRows& Rows)
{
    for (const auto& row : Rows) {
        Grid.AddRow();
        for (Integer c = 0; c < kCols; ++c) Grid.SetGridCell(c, Grid.RowCount() - 1, row[std::size_t(c)]);
    }
}

std::unique_ptr<TExtStringGrid> HeaderOnly() { return bench::NewBenchGrid(kCols, 1); }

// A reload's time, and its floor's, for one size.
std::pair<double, double> ReloadRound(const TRows& Rows)
{
    auto grid = HeaderOnly();
    AppendAll(*grid, Rows);
    grid->SetRowCount(1);
    const double reload = CpuMilliseconds([&] { AppendAll(*grid, Rows); });
    if (grid->GetGridCell(0, Integer(Rows.size())) != Rows.back()[0]) throw std::runtime_error("the rows differ");
    TRows plain(Rows.begin(), Rows.begin() + 1);
    const double floor = CpuMilliseconds([&] {
        for (const auto& row : Rows) {
            plain.emplace_back(std::size_t(kCols));
            for (std::size_t c = 0; c < std::size_t(kCols); ++c) plain.back()[c] = row[c];
        }
    });
    if (plain.size() != Rows.size() + 1) throw std::runtime_error("the floor's rows differ");
    return {reload, floor};
}

void BM_Growth_ReloadByAddRow(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(
        State, kRounds, [](bool Large) { return ReloadRound(Rows(Large ? 64'000 : 16'000)); }, "16k", "64k");
}
BENCHMARK(BM_Growth_ReloadByAddRow)->Iterations(1)->Unit(benchmark::kMillisecond);

String LogText(Integer Lines)
{
    String text;
    for (Integer i = 0; i < Lines; ++i) text += u"12:00:" + IntToStr(i) + u" the gateway answered the request\r\n";
    return text;
}

// The cell's text size, and its floor's, for one count of lines.
std::pair<double, double> LinesRound(TExtStringGrid& Grid, Integer Lines)
{
    const String text = LogText(Lines);
    Grid.SetGridCell(1, 0, text);
    const double grid = CpuMilliseconds([&] { Grid.AutoSizeCol(1, 0); });
    TBitmap canvasOwner(1, 1);
    TCanvas& canvas = *canvasOwner.Canvas();
    canvas.Font()->Assign(Grid.Font());
    Integer widest = 0;
    const double floor = CpuMilliseconds([&] {
        for (std::size_t from = 0; from <= text.size();) {
            const std::size_t cr = std::min(text.find(u'\r', from), text.size());
            widest = std::max(widest, canvas.TextWidth(StringView(text).substr(from, cr - from)));
            from = cr + (cr + 1 < text.size() && text[cr + 1] == u'\n' ? 2 : 1);
        }
    });
    benchmark::DoNotOptimize(widest);
    return {grid, floor};
}

void BM_Growth_MultiLineCellSize(benchmark::State& State)
{
    THarness harness;
    auto grid = bench::NewBenchGrid(kCols, 2);
    bench::ReportGrowth(
        State, kRounds, [&](bool Large) { return LinesRound(*grid, Large ? 16'000 : 4'000); }, "4k_lines", "16k_lines");
}
BENCHMARK(BM_Growth_MultiLineCellSize)->Iterations(1)->Unit(benchmark::kMillisecond);

// The recalculation a row change runs, called alone.
class TFooterGrid : public TExtStringGrid {
public:
    using TExtStringGrid::CalcFooter;
    using TExtStringGrid::TExtStringGrid;
};

// A footer's recalculation, and its floor's, for one size.
std::pair<double, double> FooterRound(const TRows& Rows)
{
    auto grid = bench::NewBenchGrid<TFooterGrid>(kCols, Rows.size() + 1);
    for (std::size_t r = 0; r < Rows.size(); ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetGridCell(c, Integer(r), Rows[r][std::size_t(c)]);
    grid->FloatingFooter()->SetVisible(true);
    const Integer footer = grid->RowCount() - 1;
    grid->GetCellProperties(1, footer)->CalcType = acSUM;
    grid->GetCellProperties(5, footer)->CalcType = acAVG;
    double calc = 1e300;
    for (int i = 0; i < 5; ++i) calc = std::min(calc, CpuMilliseconds([&] { grid->CalcFooter(-1); }));
    if (grid->GetGridCell(1, footer).empty()) throw std::runtime_error("no sum in the footer");
    double sum = 0, qty = 0, floor = 1e300;
    for (int i = 0; i < 5; ++i) floor = std::min(floor, CpuMilliseconds([&] {
        std::string ascii;
        const auto value = [&ascii](const String& Text) {
            ascii.assign(Text.begin(), Text.end());
            double v = 0;
            std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
            return v;
        };
        for (const auto& row : Rows) {
            sum += value(row[1]);
            qty += value(row[5]);
        }
        qty /= double(Rows.size());
    }));
    benchmark::DoNotOptimize(sum + qty);
    return {calc, floor};
}

void BM_Growth_FooterCalc(benchmark::State& State)
{
    THarness harness;
    bench::ReportGrowth(
        State, kRounds, [](bool Large) { return FooterRound(Rows(Large ? 64'000 : 16'000)); }, "16k", "64k");
}
BENCHMARK(BM_Growth_FooterCalc)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
