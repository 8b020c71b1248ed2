// A printed page of 2,000 short texts and 2,000 lines, in tenths of a millimetre as the grid's
// printing draws: on a PDF page against an image of the page at 150 dpi.
//
// BM_PrintPage_Image draws it on an A4 image at 150 dpi; BM_PrintPage_Pdf on the page of a PDF
// document, the document made to its bytes each time (the drawing alone is "draw_ms", and
// "draw_x_image" its time over the image's);
// BM_PrintPage_PrinterSheet on a printer's sheet at 600 dpi, then put on a PDF page as the printer
// does. Each PDF benchmark reports the image's time measured in the same run as "image_ms" and its
// own over it as "x_image" (processor time, the best of a few rounds). With GW_BENCH_PNG_DIR set,
// the image is written there.
#include "platform/graphics/canvas.h"
#include "platform/graphics/pdf_document.h"
#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/unicode.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

using namespace gw;

// A4 in tenths of a millimetre: 40 columns of 50 rows of cells, each a text and a line.
constexpr Integer kCols = 40, kRows = 50, kPageWidth = 2100, kPageHeight = 2970;
constexpr Integer kCellWidth = (kPageWidth - 100) / kCols, kCellHeight = (kPageHeight - 100) / kRows;

const std::vector<String>& Texts()
{
    static const std::vector<String> texts = [] {
        std::vector<String> t;
        for (Integer i = 0; i < kCols * kRows; ++i)
            t.push_back(Utf8ToString("R" + std::to_string(i / kCols) + "C" + std::to_string(i % kCols)));
        return t;
    }();
    return texts;
}

// The page: every cell's text, and a line under it.
void DrawPage(TCanvas& c)
{
    c.SetMapMode(MM_LOMETRIC);
    c.Font()->SetName(u"Arial");
    c.Font()->SetHeight(-25);
    c.Brush()->SetStyle(bsClear);
    const std::vector<String>& texts = Texts();
    for (Integer r = 0; r < kRows; ++r)
        for (Integer col = 0; col < kCols; ++col) {
            const Integer x = 50 + col * kCellWidth, y = -(50 + r * kCellHeight);
            c.TextOut(x + 4, y - 4, texts[size_t(r * kCols + col)]);
            c.MoveTo(x, y - kCellHeight);
            c.LineTo(x + kCellWidth, y - kCellHeight);
        }
}

struct TImagePage {
    TImagePage() { SetSurfaceMetrics(surface, {0, 0, 150}); }
    ~TImagePage() { cairo_surface_destroy(surface); }
    TImagePage(const TImagePage&) = delete;
    TImagePage& operator=(const TImagePage&) = delete;

    void Draw()
    {
        TCanvas c(surface);
        c.FillRect(Rect(0, 0, width, height));
        DrawPage(c);
        cairo_surface_flush(surface);
    }

    Integer width = Integer(std::lround(A4WidthPoints * 150 / 72)),
            height = Integer(std::lround(A4HeightPoints * 150 / 72));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
};

// The page drawn on a PDF document, made to its bytes.
size_t PdfPage()
{
    TPdfDocument pdf(A4WidthPoints, A4HeightPoints);
    {
        TCanvas c(pdf.Surface());
        DrawPage(c);
    }
    return pdf.Finish().size();
}

// The page drawn on a printer's sheet, put on a PDF page and made to its bytes.
size_t PrinterSheetPage()
{
    const TSurfaceRef sheet = CreateSheet(Integer(std::lround(A4WidthPoints * 600 / 72)),
                                          Integer(std::lround(A4HeightPoints * 600 / 72)), 600);
    {
        TCanvas c(sheet.get());
        DrawPage(c);
    }
    TPdfDocument pdf(A4WidthPoints, A4HeightPoints);
    pdf.DrawSheet(sheet.get(), 600);
    return pdf.Finish().size();
}

// The processor time this process has used, in milliseconds: on a shared machine the wall clock
// counts the other programs' turns too.
double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds of processor time per page, the best of a few rounds.
template <class F>
double MillisecondsPerPage(F draw)
{
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const double start = CpuMilliseconds();
        for (int i = 0; i < 3; ++i) draw();
        best = std::min(best, (CpuMilliseconds() - start) / 3);
    }
    return best;
}

double ImageMilliseconds()
{
    TImagePage page;
    return MillisecondsPerPage([&] { page.Draw(); });
}

void BM_PrintPage_Image(benchmark::State& state)
{
    TImagePage page;
    for (auto _ : state) page.Draw();
    if (const char* dir = std::getenv("GW_BENCH_PNG_DIR"))
        SaveSurfaceToPng(page.surface, Utf8ToString(std::string(dir) + "/print_page_150dpi.png"));
}
BENCHMARK(BM_PrintPage_Image)->Unit(benchmark::kMillisecond);

void BM_PrintPage_Pdf(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(PdfPage());
    const double pdfMs = MillisecondsPerPage([] { benchmark::DoNotOptimize(PdfPage()); });
    const double imageMs = ImageMilliseconds();
    // The documents are kept until the measure is taken: a document made to its bytes only when
    // it goes.
    std::vector<std::unique_ptr<TPdfDocument>> kept;
    const double drawMs = MillisecondsPerPage([&] {
        kept.push_back(std::make_unique<TPdfDocument>(A4WidthPoints, A4HeightPoints));
        TCanvas c(kept.back()->Surface());
        DrawPage(c);
    });
    kept.clear();
    state.counters["draw_ms"] = drawMs;
    state.counters["draw_x_image"] = drawMs / imageMs;
    state.counters["pdf_ms"] = pdfMs;
    state.counters["image_ms"] = imageMs;
    state.counters["x_image"] = pdfMs / imageMs;
}
BENCHMARK(BM_PrintPage_Pdf)->Unit(benchmark::kMillisecond);

void BM_PrintPage_PrinterSheet(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(PrinterSheetPage());
    const double sheetMs = MillisecondsPerPage([] { benchmark::DoNotOptimize(PrinterSheetPage()); });
    const double imageMs = ImageMilliseconds();
    state.counters["sheet_ms"] = sheetMs;
    state.counters["image_ms"] = imageMs;
    state.counters["x_image"] = sheetMs / imageMs;
}
BENCHMARK(BM_PrintPage_PrinterSheet)->Unit(benchmark::kMillisecond);

}  // namespace
