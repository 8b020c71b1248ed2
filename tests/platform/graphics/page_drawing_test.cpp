// Drawing on a page against drawing on an image: every primitive in tenths of a millimetre on a
// PDF page (in points, or in a printer's pixels) and on a printer's sheet put on a PDF page,
// rendered by poppler's pdftoppm at the image's resolution, lands on the image's pixels within a
// pixel along its edges; texts are where pdftotext finds them.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/pdf_document.h"
#include "platform/graphics/surface_metrics.h"
#include "platform/runtime/files.h"
#include "platform/runtime/unicode.h"
#include "tests/support/page_pixels.h"
#include "tests/support/pdf_readers.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace gw {
namespace {

namespace fs = std::filesystem;
using test::ReadImage;
using test::Render;
using test::runCommand;
using test::TPixels;
using test::WithinAPixel;

bool Have(const std::string& tool)
{
    int code = -1;
    runCommand("command -v " + tool, &code);
    return code == 0;
}

#define NEED_POPPLER()                                                                                                 \
    if (!Have("pdftoppm") || !Have("pdftotext"))                                                                       \
    GTEST_SKIP() << "poppler-utils is not installed (tools/setup.sh installs it for the tests)"

// A page 60 x 40 mm: logical x 0..600, y 0..-400.
using TDrawing = std::function<void(TCanvas&)>;

struct TPrimitive {
    const char* Name;
    TDrawing Draw;
};

void Line(TCanvas& c, Integer x1, Integer y1, Integer x2, Integer y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A picture of six colours, each pixel another than its neighbours.
void PaintColours(TBitmap& Bmp)
{
    const TColor colours[] = {clRed, clLime, clBlue, clBlack, 0x00FFFF, 0xFF00FF};
    for (Integer y = 0; y < Bmp.Height(); ++y)
        for (Integer x = 0; x < Bmp.Width(); ++x) {
            Bmp.Canvas()->Brush()->SetColor(colours[(x + 2 * y) % 6]);
            Bmp.Canvas()->FillRect(Rect(x, y, x + 1, y + 1));
        }
}

std::vector<TPrimitive> Primitives()
{
    return {
        {"lines across and down",
         [](TCanvas& c) {
             Line(c, 50, -50, 550, -50);
             Line(c, 50, -60, 50, -350);
             Line(c, 550, -350, 60, -350);
         }},
        {"slanting lines",
         [](TCanvas& c) {
             c.Pen()->SetColor(clRed);
             Line(c, 50, -50, 550, -350);
             Line(c, 550, -60, 300, -380);
         }},
        {"dashed and dotted pens",
         [](TCanvas& c) {
             c.Pen()->SetStyle(psDash);
             Line(c, 50, -100, 550, -100);
             c.Pen()->SetStyle(psDot);
             Line(c, 50, -200, 550, -200);
             Line(c, 300, -50, 300, -380);
         }},
        {"a pen a millimetre wide",
         [](TCanvas& c) {
             c.Pen()->SetWidth(10);
             c.Pen()->SetColor(clBlue);
             Line(c, 60, -60, 540, -340);
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(100, -100, 500, -300);
         }},
        {"a rectangle with pen and brush",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Rectangle(50, -50, 300, -250);
         }},
        {"a rectangle without a pen",
         [](TCanvas& c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clLime);
             c.Rectangle(50, -50, 300, -250);
         }},
        {"fills and frames",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.FillRect(Rect(40, -40, 250, -200));
             c.Brush()->SetColor(clRed);
             c.FrameRect(Rect(300, -40, 560, -360));
         }},
        {"a hatched fill",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlack);
             c.Brush()->SetStyle(bsDiagCross);
             c.FillRect(Rect(40, -40, 560, -360));
         }},
        {"a polygon and a polyline",
         [](TCanvas& c) {
             c.Brush()->SetColor(0x00FFFF);
             const TPoint triangle[] = {{60, -60}, {300, -350}, {540, -80}};
             c.Polygon(triangle);
             const TPoint zigzag[] = {{60, -380}, {200, -300}, {340, -380}, {480, -300}};
             c.Polyline(zigzag);
         }},
        {"an ellipse",
         [](TCanvas& c) {
             c.Brush()->SetColor(clLime);
             c.Ellipse(100, -50, 500, -350);
         }},
        {"a rounded rectangle",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.RoundRect(50, -50, 550, -350, 120, 80);
         }},
        {"single pixels",
         [](TCanvas& c) {
             for (Integer i = 0; i < 10; ++i) c.SetPixel(50 + 50 * i, -50 - 30 * i, clRed);
         }},
        {"a picture stretched",
         [](TCanvas& c) {
             TBitmap bmp(4, 3);
             PaintColours(bmp);
             c.StretchDraw(Rect(100, -60, 500, -360), &bmp);
         }},
        {"transparent pictures, with and without alpha",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.FillRect(Rect(0, 0, 600, -400));
             // The colour of the bottom-left pixel is left out, whether or not the pixels carry
             // alpha besides.
             for (const bool alpha : {false, true}) {
                 TBitmap bmp(4, 3);
                 PaintColours(bmp);
                 if (alpha) {
                     bmp.SetPixelFormat(pf32bit);
                     bmp.AlphaFormat = afDefined;
                 }
                 bmp.SetTransparent(true);
                 c.StretchDraw(alpha ? Rect(320, -60, 560, -360) : Rect(40, -60, 280, -360), &bmp);
             }
         }},
        {"a copy from a rectangle reaching far past the picture",
         [](TCanvas& c) {
             TBitmap bmp(4, 3);
             PaintColours(bmp);
             // Ten thousand times the picture's width, from before its corner: its columns come
             // 25 units apart after the first 100, its first two rows after a third of the height.
             c.CopyRect(Rect(100, -60, 100 + 1000000, -360), bmp.Canvas(), Rect(-4, -1, 39996, 2));
         }},
        {"a clip with a hole",
         [](TCanvas& c) {
             c.IntersectClipRect(Rect(100, -100, 500, -300));
             c.ExcludeClipRect(Rect(200, -150, 300, -250));
             c.Brush()->SetColor(clBlue);
             c.FillRect(Rect(0, 0, 600, -400));
             c.Ellipse(0, 0, 600, -400);
         }},
        {"a focus rectangle",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.FillRect(Rect(300, -200, 600, -400));
             c.DrawFocusRect(Rect(50, -50, 550, -350));
         }},
        // The boxes texts fill, placed, measured and clipped as on the image; the glyphs are in the
        // box's colour, since their insides are the renderers' own (pdftotext checks where they are).
        {"the boxes of texts",
         [](TCanvas& c) {
             c.Brush()->SetColor(0x00FFFF);
             c.Font()->SetColor(0x00FFFF);
             c.TextOut(40, -40, u"Gateway HIJ");
             c.Brush()->SetColor(clBlue);
             c.Font()->SetColor(clBlue);
             c.TextRect(Rect(40, -150, 300, -190), 40, -150, u"Clipped text runs on");
             c.Brush()->SetColor(clRed);
             c.Font()->SetColor(clRed);
             TRect r = Rect(40, -250, 560, -400);
             c.DrawText(u"Right\r\nLines two", r, DT_RIGHT);
         }},
    };
}

// The page and image a case draws on, at one resolution.
struct TTarget {
    const char* Name;
    Integer Dpi;
    // Draws on a page of the PDF document; the page size in points.
    std::function<void(TPdfDocument&, const TDrawing&)> DrawPage;
    double PageWidth, PageHeight;
    Integer ImageWidth, ImageHeight;
};

// The canvas mapped to tenths of a millimetre, on a white page.
void Prepare(TCanvas& c)
{
    c.SetMapMode(MM_LOMETRIC);
    c.Font()->SetHeight(-40);
    c.Font()->SetName(u"DejaVu Sans");
}

// The two kinds of page, Wide x High millimetres.
std::vector<TTarget> Targets(double Wide, double High)
{
    // The PDF page itself: device units are points.
    const Integer points[] = {Integer(std::lround(Wide * 72 / 25.4)), Integer(std::lround(High * 72 / 25.4))};
    // A printer's sheet: a recording at its resolution, put on the page.
    const Integer pixels[] = {Integer(std::lround(Wide * 150 / 25.4)), Integer(std::lround(High * 150 / 25.4))};
    return {
        {"a PDF page at 72 dpi", 72,
         [](TPdfDocument& pdf, const TDrawing& draw) {
             TCanvas c(pdf.Surface());
             Prepare(c);
             draw(c);
         },
         double(points[0]), double(points[1]), points[0], points[1]},
        {"a sheet at 150 dpi", 150,
         [pixels](TPdfDocument& pdf, const TDrawing& draw) {
             const TSurfaceRef sheet = CreateSheet(pixels[0], pixels[1], 150);
             {
                 TCanvas c(sheet.get());
                 Prepare(c);
                 draw(c);
             }
             pdf.DrawSheet(sheet.get(), 150);
         },
         pixels[0] * 72 / 150.0, pixels[1] * 72 / 150.0, pixels[0], pixels[1]},
        // A printer job written as PDF: the canvas on the page itself, in the sheet's pixels.
        {"a PDF page in pixels of 150 dpi", 150,
         [](TPdfDocument& pdf, const TDrawing& draw) {
             pdf.SetPixelsPerInch(150);
             TCanvas c(pdf.Surface());
             Prepare(c);
             draw(c);
         },
         pixels[0] * 72 / 150.0, pixels[1] * 72 / 150.0, pixels[0], pixels[1]},
        // A printer job written as PDF: the canvas on the page itself, in the sheet's pixels.
        {"a PDF page in pixels of 150 dpi", 150,
         [](TPdfDocument& pdf, const TDrawing& draw) {
             pdf.SetPixelsPerInch(150);
             TCanvas c(pdf.Surface());
             Prepare(c);
             draw(c);
         },
         pixels[0] * 72 / 150.0, pixels[1] * 72 / 150.0, pixels[0], pixels[1]},
    };
}

TPixels DrawOnImage(const TTarget& t, const TDrawing& draw)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, t.ImageWidth, t.ImageHeight);
    SetSurfaceMetrics(s, {0, 0, t.Dpi});
    {
        TCanvas c(s);
        c.Brush()->SetColor(clWhite);
        c.FillRect(Rect(0, 0, t.ImageWidth, t.ImageHeight));
        Prepare(c);
        c.Brush()->SetColor(clWhite);
        draw(c);
    }
    TPixels p = ReadImage(s);
    cairo_surface_destroy(s);
    return p;
}

TEST(PageDrawing, EveryPrimitiveLandsWithinAPixelOfTheImagesPixels)
{
    NEED_POPPLER();
    test::ScratchDir dir("page_primitives");
    for (const TTarget& t : Targets(60, 40)) {
        SCOPED_TRACE(t.Name);
        const auto primitives = Primitives();
        TPdfDocument pdf(t.PageWidth, t.PageHeight);
        for (size_t i = 0; i < primitives.size(); ++i) {
            if (i > 0) pdf.NewPage(t.PageWidth, t.PageHeight);
            t.DrawPage(pdf, primitives[i].Draw);
        }
        const fs::path file = dir / "primitives.pdf";
        pdf.SaveToFile(Utf8ToString(file.string()));
        const std::vector<TPixels> pages = Render(file, Integer(primitives.size()), t.Dpi);
        for (size_t i = 0; i < primitives.size(); ++i) {
            SCOPED_TRACE(primitives[i].Name);
            EXPECT_EQ(WithinAPixel(DrawOnImage(t, primitives[i].Draw), pages[i]), "");
        }
    }
}

TEST(PageDrawing, TheComparisonSeesAShapeOutOfPlace)
{
    // The measure itself: a rectangle two pixels off is caught, one pixel off is not.
    const TTarget t = Targets(60, 40)[0];
    auto rect = [](Integer dx) {
        return [dx](TCanvas& c) {
            c.Brush()->SetColor(clRed);
            c.FillRect(Rect(50 + dx, -50, 300 + dx, -250));
        };
    };
    const TPixels at = DrawOnImage(t, rect(0));
    EXPECT_EQ(WithinAPixel(at, DrawOnImage(t, rect(4))), "") << "4 tenths of a millimetre is one pixel at 72 dpi";
    EXPECT_NE(WithinAPixel(at, DrawOnImage(t, rect(8))), "");
    EXPECT_NE(WithinAPixel(at, DrawOnImage(t, [](TCanvas&) {})), "");
}

// pdftotext's words with their boxes in points: text -> (xMin, yMin).
std::map<std::string, std::pair<double, double>> Words(const fs::path& pdf)
{
    std::map<std::string, std::pair<double, double>> words;
    for (const test::TPdfWord& w : test::PdfWords(pdf)) words[w.Text] = {w.XMin, w.YMin};
    return words;
}

TEST(PageDrawing, TextsStandWherePdftotextFindsThem)
{
    NEED_POPPLER();
    test::ScratchDir dir("page_texts");
    struct {
        const char* Word;
        Integer X, Y;  // tenths of a millimetre, the top-left of the text's cell
    } texts[] = {{"Gateway", 100, -100}, {"Slaves", 1200, -100}, {"Ethernet/IP", 100, -600}, {"Modbus", 900, -1500}};
    for (const TTarget& t : Targets(210, 297)) {
        SCOPED_TRACE(t.Name);
        TPdfDocument pdf(t.PageWidth, t.PageHeight);
        t.DrawPage(pdf, [&](TCanvas& c) {
            c.Brush()->SetStyle(bsClear);
            for (const auto& text : texts) c.TextOut(text.X, text.Y, Utf8ToString(text.Word));
            TRect r = Rect(100, -2000, 1900, -2500);
            c.DrawText(u"Lines broken\r\nby DrawText", r, DT_CENTER);
        });
        const fs::path file = dir / "texts.pdf";
        pdf.SaveToFile(Utf8ToString(file.string()));
        const auto words = Words(file);
        for (const auto& text : texts) {
            SCOPED_TRACE(text.Word);
            ASSERT_TRUE(words.count(text.Word));
            // A cell's top lies at the font's ascent above the baseline, as pdftotext takes it.
            EXPECT_NEAR(words.at(text.Word).first, text.X * 72 / 254.0, 1.5);
            EXPECT_NEAR(words.at(text.Word).second, -text.Y * 72 / 254.0, 1.5);
        }
        ASSERT_TRUE(words.count("Lines") && words.count("DrawText"));
        EXPECT_GT(words.at("DrawText").second, words.at("Lines").second + 5) << "the second line below the first";

        int code = -1;
        const std::string layout = runCommand("pdftotext -layout '" + file.string() + "' -", &code);
        std::vector<std::string> lines;
        std::istringstream in(layout);
        for (std::string l; std::getline(in, l);)
            if (l.find_first_not_of(" \f") != std::string::npos) lines.push_back(l);
        ASSERT_GE(lines.size(), 5u) << layout;
        EXPECT_NE(lines[0].find("Gateway"), std::string::npos) << layout;
        EXPECT_GT(lines[0].find("Slaves"), lines[0].find("Gateway")) << "on the same line, to its right";
        EXPECT_NE(lines[1].find("Ethernet/IP"), std::string::npos) << layout;
        EXPECT_NE(lines[2].find("Modbus"), std::string::npos) << layout;
    }
}

}  // namespace
}  // namespace gw
