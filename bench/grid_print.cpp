// The grid's printing: a whole grid to a PDF file against the floor of its texts drawn once, and a
// fast preview of the first page whatever the grid's length.
//
// BM_GridPrint_Pdf prints 10,000 rows of 10 columns to a PDF file on a display without printers
// (both layout passes, the pages, the file) and reports "print_ms", the floor "floor_ms" - every
// cell's text measured and drawn once on the pages of a PDF document in tenths of a millimetre,
// the file made - and "x_floor", the first over the second; the same in processor time
// ("print_cpu_ms", "floor_cpu_ms", "x_floor_cpu"), which the other programs of a busy machine
// disturb less.
// BM_GridPrint_FastPreview/<rows> draws page 1 of a fast preview with NoAutoSize on an image;
// "x_1000_rows" is its time over the same preview of a 1,000-row grid.
#include "bench/bench_dir.h"
#include "bench/cell_figures.h"
#include "bench/ext_grid_bench.h"
#include "grid/model/ext_string_grid.h"
#include "grid/model/print_settings.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/graphics/pdf_document.h"
#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/printer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gw;
using bench::Milliseconds;

// A step's wall clock and processor milliseconds.
struct TTimes {
    double Wall = 0;
    double Cpu = 0;
};

TTimes Timed(const std::function<void()>& Step)
{
    TTimes t;
    t.Cpu = bench::CpuMilliseconds([&] { t.Wall = Milliseconds(Step); });
    return t;
}

constexpr Integer kCols = 10, kRows = 10000;

String CellText(Integer Col, Integer Row) { return Utf8ToString("c" + std::to_string(Col) + "r" + std::to_string(Row)); }

std::unique_ptr<TExtStringGrid> PrintGrid(std::size_t Rows)
{
    auto grid = bench::NewBenchGrid(kCols, Rows);
    for (Integer r = 0; r < Integer(std::min<std::size_t>(Rows, kRows)); ++r)
        for (Integer c = 0; c < kCols; ++c) grid->SetCells(c, r, CellText(c, r));
    for (TFont* f : {grid->PrintSettings()->Font(), grid->Font()}) f->SetSize(10);
    return grid;
}

TTimes PrintTimes(TExtStringGrid& Grid, const String& File)
{
    Printer()->FileName = File;
    const TTimes times = Timed([&] { Grid.Print(); });
    Printer()->FileName.clear();
    return times;
}

// Every text measured and drawn once, 60 rows to an A4 page, then the file's bytes.
TTimes FloorTimes(Integer Pages)
{
    return Timed([&] {
        TPdfDocument pdf(A4WidthPoints, A4HeightPoints);
        TCanvas c(pdf.Surface());
        Integer row = 0;
        for (Integer page = 0; page < Pages; ++page) {
            if (page > 0) {
                pdf.NewPage(A4WidthPoints, A4HeightPoints);
                c.SetHandle(pdf.Surface());
            }
            c.SetMapMode(MM_LOMETRIC);
            c.Font()->SetHeight(-35);
            c.Brush()->SetStyle(bsClear);
            for (Integer line = 0; line < kRows / Pages && row < kRows; ++line, ++row)
                for (Integer col = 0; col < kCols; ++col) {
                    const String text = CellText(col, row);
                    const Integer width = c.TextWidth(text);
                    c.TextOut(100 + col * 190 + (180 - width) / 2, -(100 + line * 47), text);
                }
        }
        benchmark::DoNotOptimize(pdf.Finish());
    });
}

void BM_GridPrint_Pdf(benchmark::State& state)
{
    bench::TBenchDir dir("grid_print");
    auto grid = PrintGrid(kRows);
    TTimes print;
    for (auto _ : state) print = PrintTimes(*grid, dir.File("grid.pdf"));
    const TTimes floor = FloorTimes(grid->PrintNrOfPages());
    state.counters["pages"] = grid->PrintNrOfPages();
    state.counters["print_ms"] = print.Wall;
    state.counters["floor_ms"] = floor.Wall;
    state.counters["x_floor"] = print.Wall / floor.Wall;
    state.counters["print_cpu_ms"] = print.Cpu;
    state.counters["floor_cpu_ms"] = floor.Cpu;
    state.counters["x_floor_cpu"] = print.Cpu / floor.Cpu;
}
BENCHMARK(BM_GridPrint_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

double PreviewMs(TExtStringGrid& Grid, TCanvas& Canvas, const TRect& R)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) best = std::min(best, Milliseconds([&] { Grid.PrintPreview(Canvas, R); }));
    return best;
}

void BM_GridPrint_FastPreview(benchmark::State& state)
{
    const TSurfaceRef image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 794, 1123), cairo_surface_destroy);
    TCanvas canvas(image.get());
    const TRect page{0, 0, 794, 1123};
    auto prepare = [](TExtStringGrid& G) {
        G.FastPrint = true;
        G.PrintSettings()->NoAutoSize = true;
        G.SetPreviewPage(1);
    };
    auto grid = PrintGrid(std::size_t(state.range(0)));
    prepare(*grid);
    for (auto _ : state) grid->PrintPreview(canvas, page);
    auto small = PrintGrid(1000);
    prepare(*small);
    state.counters["preview_ms"] = PreviewMs(*grid, canvas, page);
    state.counters["x_1000_rows"] = PreviewMs(*grid, canvas, page) / PreviewMs(*small, canvas, page);
}
BENCHMARK(BM_GridPrint_FastPreview)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
