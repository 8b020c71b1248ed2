// The canvas's mapping modes on an image, a recorded sheet, a recording canvas and a PDF page:
// points both ways, y up in tenths of a millimetre, the mode kept by saved states, the clip box,
// text measured in logical units, the fixed-metric canvas and what the recording canvas logs.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/fixed_metric_canvas.h"
#include "platform/graphics/pdf_document.h"
#include "platform/graphics/surface_metrics.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>

namespace gw {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// An image of W x H pixels at Dpi.
SurfacePtr Image(Integer W, Integer H, Integer Dpi)
{
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H), cairo_surface_destroy);
    SetSurfaceMetrics(s.get(), {0, 0, Dpi});
    return s;
}

// A printer's sheet: a recording of W x H pixels at Dpi.
SurfacePtr Sheet(Integer W, Integer H, Integer Dpi)
{
    const cairo_rectangle_t extents{0, 0, double(W), double(H)};
    SurfacePtr s(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents), cairo_surface_destroy);
    SetSurfaceMetrics(s.get(), {W, H, Dpi});
    return s;
}

// A canvas of each kind, with what a point maps to in MM_LOMETRIC.
struct TMappingCase {
    const char* Name;
    std::function<std::unique_ptr<TCanvas>()> Make;
    Integer Dpi;
    Integer Width, Height;  // device pixels
    // LPtoDP of (100, -50), (-50, 50) and (254, -254).
    TPoint A, B, C;
    // The clip box of the whole surface in MM_LOMETRIC.
    TRect Page;
};

std::vector<TMappingCase> MappingCases()
{
    static TPdfDocument pdf(200, 100);
    return {
        {"image at 96 dpi",
         [] { return std::make_unique<TCanvas>(Image(300, 200, 96).get()); },
         96,
         300,
         200,
         {38, 19},
         {-19, -19},
         {96, 96},
         Rect(0, 0, 794, -529)},
        {"image at 150 dpi",
         [] { return std::make_unique<TCanvas>(Image(300, 200, 150).get()); },
         150,
         300,
         200,
         // 59.06 and 29.53; -29.53 rounds away from zero.
         {59, 30},
         {-30, -30},
         {150, 150},
         Rect(0, 0, 508, -339)},
        {"sheet at 600 dpi",
         [] { return std::make_unique<TCanvas>(Sheet(4961, 7016, 600).get()); },
         600,
         4961,
         7016,
         {236, 118},
         {-118, -118},
         {600, 600},
         Rect(0, 0, 2100, -2970)},
        // The recording canvas maps as the canvas it records for.
        {"recording canvas on a sheet at 300 dpi",
         [] { return std::make_unique<TRecordingCanvas>(Sheet(2480, 3508, 300).get()); },
         300,
         2480,
         3508,
         // 118.11 and 59.06.
         {118, 59},
         {-59, -59},
         {300, 300},
         Rect(0, 0, 2100, -2970)},
        {"PDF page",
         [] { return std::make_unique<TCanvas>(pdf.Surface()); },
         72,
         200,
         100,
         {28, 14},
         {-14, -14},
         {72, 72},
         Rect(0, 0, 706, -353)},
    };
}

TEST(CanvasMapping, LometricMapsTenthsOfAMillimetreWithYUpOnEveryKindOfSurface)
{
    for (const TMappingCase& c : MappingCases()) {
        SCOPED_TRACE(c.Name);
        auto canvas = c.Make();
        EXPECT_EQ(GetDeviceCaps(*canvas, LOGPIXELSX), c.Dpi);
        EXPECT_EQ(GetDeviceCaps(*canvas, HORZRES), c.Width);
        EXPECT_EQ(GetDeviceCaps(*canvas, VERTRES), c.Height);
        EXPECT_EQ(GetMapMode(*canvas), MM_TEXT);
        TPoint text[] = {{100, -50}};
        LPtoDP(*canvas, text);
        EXPECT_EQ(text[0], (TPoint{100, -50})) << "MM_TEXT is device pixels";

        EXPECT_EQ(SetMapMode(*canvas, MM_LOMETRIC), MM_TEXT);
        EXPECT_EQ(GetMapMode(*canvas), MM_LOMETRIC);
        TPoint pts[] = {{100, -50}, {-50, 50}, {254, -254}, {0, 0}};
        LPtoDP(*canvas, pts);
        EXPECT_EQ(pts[0], c.A);
        EXPECT_EQ(pts[1], c.B);
        EXPECT_EQ(pts[2], c.C) << "an inch is the surface's pixels per inch";
        EXPECT_EQ(pts[3], (TPoint{0, 0}));

        // The clip box in logical units: the whole surface, then an inch square clipped to.
        TRect box;
        EXPECT_EQ(GetClipBox(*canvas, box), SIMPLEREGION);
        EXPECT_EQ(box, c.Page);
        canvas->SaveDC();
        canvas->IntersectClipRect(Rect(0, 0, 254, -254));
        EXPECT_EQ(GetClipBox(*canvas, box), SIMPLEREGION);
        EXPECT_EQ(box, Rect(0, 0, 254, -254));
        canvas->RestoreDC(-1);

        // The origin is a device offset in either mode.
        canvas->SetOrigin({10, 20});
        TPoint moved[] = {{0, 0}, {254, -254}};
        LPtoDP(*canvas, moved);
        EXPECT_EQ(moved[0], (TPoint{10, 20}));
        EXPECT_EQ(moved[1], (TPoint{10 + c.Dpi, 20 + c.Dpi}));
        TPoint back[] = {{10 + c.Dpi, 20 + c.Dpi}};
        DPtoLP(*canvas, back);
        EXPECT_EQ(back[0], (TPoint{254, -254}));

        EXPECT_EQ(SetMapMode(*canvas, 7), 0) << "modes it does not know are refused";
        EXPECT_EQ(GetMapMode(*canvas), MM_LOMETRIC);
    }
}

TEST(CanvasMapping, PointsComeBackFromTheFinerGrid)
{
    // From the finer of the two grids to the coarser and back a point comes back unchanged: device
    // pixels below 254 per inch, logical units above.
    for (const TMappingCase& c : MappingCases()) {
        SCOPED_TRACE(c.Name);
        auto canvas = c.Make();
        canvas->SetMapMode(MM_LOMETRIC);
        canvas->SetOrigin({3, 5});
        for (Integer v = -400; v <= 400; v += 7) {
            TPoint p[] = {{v, -v / 2 - 1}};
            const TPoint start = p[0];
            if (c.Dpi > 254) {
                LPtoDP(*canvas, p);
                DPtoLP(*canvas, p);
            } else {
                DPtoLP(*canvas, p);
                LPtoDP(*canvas, p);
            }
            ASSERT_EQ(p[0], start) << v;
        }
    }
}

TEST(CanvasMapping, SavedStatesKeepTheMode)
{
    auto s = Sheet(600, 600, 600);
    TCanvas c(s.get());
    const Integer text = c.SaveDC();
    c.SetMapMode(MM_LOMETRIC);
    const Integer lometric = c.SaveDC();
    c.SetMapMode(MM_TEXT);
    c.RestoreDC(lometric);
    EXPECT_EQ(c.MapMode(), MM_LOMETRIC);
    TPoint p[] = {{254, -254}};
    LPtoDP(c, p);
    EXPECT_EQ(p[0], (TPoint{600, 600})) << "restored, the mapping maps again";
    c.RestoreDC(text);
    EXPECT_EQ(c.MapMode(), MM_TEXT);

    c.SetMapMode(MM_LOMETRIC);
    c.SaveDC();
    c.ResetDeviceState();
    EXPECT_EQ(c.MapMode(), MM_TEXT);
    c.RestoreDC(-1);
    EXPECT_EQ(c.MapMode(), MM_TEXT) << "a fresh state keeps no saved ones";
}

TEST(CanvasMapping, ClipBoxIsInLogicalUnitsWithTheTopAboveTheBottom)
{
    auto s = Sheet(4961, 7016, 600);
    TCanvas c(s.get());
    c.SetMapMode(MM_LOMETRIC);
    TRect box;
    EXPECT_EQ(GetClipBox(c, box), SIMPLEREGION);
    // 4961 and 7016 pixels are 2100 and 2970 tenths of a millimetre: an A4 sheet.
    EXPECT_EQ(box, Rect(0, 0, 2100, -2970));

    struct {
        const char* Name;
        std::function<void(TCanvas&)> Clip;
        Integer Kind;
        TRect Box;
    } cases[] = {
        {"a rectangle", [](TCanvas& k) { k.IntersectClipRect(Rect(100, -100, 500, -300)); }, SIMPLEREGION,
         Rect(100, -100, 500, -300)},
        {"a hole in it",
         [](TCanvas& k) {
             k.IntersectClipRect(Rect(100, -100, 500, -300));
             k.ExcludeClipRect(Rect(200, -150, 300, -250));
         },
         COMPLEXREGION, Rect(100, -100, 500, -300)},
        {"beyond the sheet", [](TCanvas& k) { k.IntersectClipRect(Rect(3000, -100, 3100, -200)); }, NULLREGION,
         Rect(0, 0, 0, 0)},
        {"under an origin",
         [](TCanvas& k) {
             k.SetOrigin({600, 600});
             k.IntersectClipRect(Rect(-100, 100, 100, -100));
         },
         SIMPLEREGION, Rect(-100, 100, 100, -100)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        c.SaveDC();
        k.Clip(c);
        EXPECT_EQ(GetClipBox(c, box), k.Kind);
        EXPECT_EQ(box, k.Box);
        c.RestoreDC(-1);
    }
    EXPECT_EQ(GetClipBox(c, box), SIMPLEREGION) << "the clip goes with the saved state";
    EXPECT_EQ(box, Rect(0, 0, 2100, -2970));
}

TEST(CanvasMapping, FontHeightsAndTextMetricsAreLogicalUnits)
{
    // A font 35 tenths of a millimetre high on a 600 dpi sheet is the face 83 pixels high.
    auto s = Sheet(600, 600, 600);
    TCanvas page(s.get());
    page.SetMapMode(MM_LOMETRIC);
    page.Font()->SetHeight(-35);
    TCanvas pixels;
    pixels.Font()->SetHeight(-83);
    for (const String text : {u"Gateway", u"Ethernet/IP 12", u"W"}) {
        EXPECT_EQ(page.TextWidth(text), (pixels.TextWidth(text) * 254 + 300) / 600);
    }
    EXPECT_EQ(page.TextHeight(u"gh"), (pixels.TextHeight(u"gh") * 254 + 300) / 600);
    EXPECT_EQ(page.GetTextMetrics().tmAscent, (pixels.GetTextMetrics().tmAscent * 254 + 300) / 600);
    EXPECT_GT(page.TextHeight(u"gh"), 30);
    EXPECT_LT(page.TextHeight(u"gh"), 50);

    // Lines go down the page: towards smaller y, so the height comes back negative.
    TRect r = Rect(100, -100, 400, -100);
    const Integer h = page.DrawText(u"one two three four five six", r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_LT(h, 0);
    EXPECT_EQ(r.Bottom, -100 + h);
    EXPECT_EQ(-h % page.TextHeight(u"gh"), 0) << "whole lines";
    EXPECT_GT(-h, page.TextHeight(u"gh")) << "broken into several lines";
    for (const TTextLine& line :
         page.LayoutText(u"one two three four five six", Rect(100, -100, 400, -500), DT_WORDBREAK))
        EXPECT_LE(line.Width, 300) << "lines are measured in logical units";
}

TEST(CanvasMapping, FixedMetricsMeasureEveryCharacterAlikeInAnyMode)
{
    for (const Integer mode : {MM_TEXT, MM_LOMETRIC}) {
        SCOPED_TRACE(mode);
        auto s = Sheet(600, 600, 600);
        TFixedMetricCanvas c(s.get());
        c.SetMapMode(mode);
        c.Font()->SetHeight(-35);
        EXPECT_EQ(c.TextWidth(u"Wil"), 51);
        EXPECT_EQ(c.TextHeight(u"gh"), 35);
        EXPECT_EQ(c.GetTextMetrics().tmAveCharWidth, 17);
        c.Font()->SetHeight(12);
        EXPECT_EQ(c.TextExtent(u"ab"), (TSize{12, 12}));
        // Breaks fall where the fixed widths put them: seven characters of 6 fit in 45, nine do not.
        const auto lines = c.LayoutText(u"aaa bbb ccc", Rect(0, 0, 45, 100), DT_WORDBREAK);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Text, u"aaa bbb");
        EXPECT_EQ(lines[0].Width, 42);
        EXPECT_EQ(lines[1].Text, u"ccc");
        TRect r = Rect(0, 0, 45, 0);
        EXPECT_EQ(std::abs(c.DrawText(u"aaa bbb ccc", r, DT_WORDBREAK | DT_CALCRECT)), 24);
    }
}

TEST(CanvasMapping, TheRecordingCanvasLogsLogicalValuesAndTheMode)
{
    auto s = Sheet(600, 600, 600);
    TRecordingCanvas c(s.get());
    c.SetMapMode(MM_LOMETRIC);
    c.Font()->SetHeight(-35);
    c.Rectangle(100, -100, 300, -200);
    c.TextOut(100, -250, u"Cell");
    EXPECT_EQ(c.Log(), (std::vector<std::string>{"Rectangle(100,-100,300,-200)", "TextOut(100,-250) \"Cell\""}));
    ASSERT_EQ(c.Calls().size(), 2u);
    EXPECT_EQ(c.Calls()[0].MapMode, MM_LOMETRIC);
    EXPECT_EQ(c.Calls()[1].FontHeight, -35);
    EXPECT_EQ(c.PenPos(), (TPoint{100 + c.TextWidth(u"Cell"), -250})) << "the pen moves in logical units";
}

TEST(CanvasMapping, DrawTextPlacesItsLinesDownThePage)
{
    // 254 dots per inch: a logical unit is a pixel. Fixed metrics: lines 20 high, characters 10
    // wide; the red box of each line shows where it went (its glyphs are black).
    struct {
        const char* Name;
        Cardinal Format;
        TRect Box;  // device pixels of the first line's box
    } cases[] = {
        {"top left", DT_LEFT, Rect(10, 10, 40, 30)},
        {"right", DT_RIGHT, Rect(170, 10, 200, 30)},
        {"centred across", DT_CENTER, Rect(90, 10, 120, 30)},
        {"centred down", DT_SINGLELINE | DT_VCENTER, Rect(10, 50, 40, 70)},
        {"at the bottom", DT_SINGLELINE | DT_BOTTOM, Rect(10, 90, 40, 110)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto s = Image(220, 130, 254);
        TFixedMetricCanvas canvas(s.get());
        canvas.FillRect(Rect(0, 0, 220, 130));
        canvas.SetMapMode(MM_LOMETRIC);
        canvas.Font()->SetHeight(-20);
        canvas.Font()->SetColor(clBlack);
        canvas.Brush()->SetColor(clRed);
        TRect r = Rect(10, -10, 200, -110);
        const Integer h = canvas.DrawText(u"abc", r, c.Format);
        canvas.SetMapMode(MM_TEXT);
        TRect inked{220, 130, 0, 0};
        for (Integer y = 0; y < 130; ++y)
            for (Integer x = 0; x < 220; ++x)
                if (canvas.Pixels(x, y) == clRed)
                    inked = {std::min(inked.Left, x), std::min(inked.Top, y), std::max(inked.Right, x + 1),
                             std::max(inked.Bottom, y + 1)};
        EXPECT_EQ(inked, c.Box);
        EXPECT_EQ(h, (c.Format & DT_SINGLELINE) ? -(c.Box.Bottom - 10) : -20);
    }
}

TEST(CanvasMapping, ShapesLandOnTheMappedPixelsOfAnImage)
{
    // 254 dots per inch: a logical unit is a pixel, y turned over.
    auto s = Image(40, 30, 254);
    TCanvas c(s.get());
    c.Brush()->SetColor(clWhite);
    c.FillRect(Rect(0, 0, 40, 30));
    c.SetMapMode(MM_LOMETRIC);
    c.Brush()->SetColor(clRed);
    c.FillRect(Rect(5, -10, 15, -20));
    c.Pen()->SetColor(clBlue);
    c.MoveTo(20, -5);
    c.LineTo(30, -5);
    // A picture from its top-left corner down the page.
    TBitmap bmp(3, 2);
    bmp.Canvas()->Brush()->SetColor(clLime);
    bmp.Canvas()->FillRect(Rect(0, 0, 3, 2));
    c.Draw(30, -15, &bmp);
    c.SetMapMode(MM_TEXT);
    auto at = [&](Integer x, Integer y) { return c.Pixels(x, y); };
    EXPECT_EQ(at(5, 10), clRed);
    EXPECT_EQ(at(14, 19), clRed);
    EXPECT_EQ(at(15, 19), clWhite);
    EXPECT_EQ(at(14, 20), clWhite);
    EXPECT_EQ(at(4, 10), clWhite);
    EXPECT_EQ(at(20, 5), clBlue);
    EXPECT_EQ(at(29, 5), clBlue);
    EXPECT_EQ(at(30, 5), clWhite) << "the last point stays out";
    EXPECT_EQ(at(30, 15), clLime);
    EXPECT_EQ(at(32, 16), clLime);
    EXPECT_EQ(at(33, 16), clWhite);
    EXPECT_EQ(at(32, 17), clWhite);
    EXPECT_EQ(at(32, 14), clWhite);

    // A pen's width is a logical length: a millimetre is 4 pixels at 96 dpi (3.78 rounded).
    auto coarse = Image(40, 30, 96);
    TCanvas k(coarse.get());
    k.FillRect(Rect(0, 0, 40, 30));
    k.SetMapMode(MM_LOMETRIC);
    k.Pen()->SetWidth(10);
    k.MoveTo(10, -30);
    k.LineTo(80, -30);
    k.SetMapMode(MM_TEXT);
    Integer rows = 0;
    for (Integer y = 0; y < 30; ++y) rows += k.Pixels(20, y) == clBlack;
    EXPECT_EQ(rows, 4);
}

}  // namespace
}  // namespace gw
