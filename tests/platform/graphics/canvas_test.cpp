// The canvas's pixel rules: exclusive edges, lines that stop short, clipping, modes, fills.
#include "pixel_map.h"

#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace gw {
namespace {

using test::PixelMap;
using test::WhiteBitmap;
using Rows = std::vector<std::string>;

// TColor keeps red in its low byte, so 0xFFFF00 is what remains of white after an XOR with clRed:
// 0xFFFFFF ^ 0x0000FF. The pen mode test reads that result as 'a'.
const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clBlack, '#'},  {clRed, 'r'},   {clBlue, 'b'},
                                        {clLime, 'g'},  {0xFFFF00, 'a'}, {0x00FFFF, 'y'}};

TEST(Canvas, RectangleOutlinesItsEdgePixelsAndFillsTheInside)
{
    auto bmp = WhiteBitmap(6, 6);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clRed);
    // The right and bottom edges are exclusive: corners 0 and 4 put the outline on pixels 0 and 3
    // and leave 1 and 2 for the fill.
    c->Rectangle(0, 0, 4, 4);
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"####..", "#rr#..", "#rr#..", "####..", "......", "......"}));
}

TEST(Canvas, ARectangleOutlinedInItsFillColourCoversExactlyTheOutlineAndTheFill)
{
    // Drawn in one go (pen and brush alike) against the outline alone plus the fill inside it.
    const TRect rects[] = {Rect(1, 1, 2, 2), Rect(1, 1, 6, 2), Rect(1, 1, 2, 5), Rect(1, 1, 3, 3),
                           Rect(0, 1, 7, 5)};
    // The sizes include 1x1, a single row, a single column and 2x2, where the outline takes up the
    // whole rectangle and the fill must add nothing.
    for (const TRect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        auto whole = WhiteBitmap(8, 6);
        whole->Canvas()->Pen()->SetColor(clRed);
        whole->Canvas()->Brush()->SetColor(clRed);
        whole->Canvas()->Rectangle(r);
        auto parts = WhiteBitmap(8, 6);
        TCanvas* c = parts->Canvas();
        c->Pen()->SetColor(clRed);
        // With a clear brush this call leaves only the outline, so the fill can be added by the
        // second call below.
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(r);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        c->Pen()->SetStyle(psClear);
        // Without a pen the fill stops one pixel before the right and bottom edges, so only left
        // and top need moving in. For Rect(0, 1, 7, 5) this fills x 1 to 5 and y 2 to 3, exactly
        // the inside of an outline on 0 to 6 and 1 to 4.
        c->Rectangle(r.Left + 1, r.Top + 1, r.Right, r.Bottom);
        EXPECT_EQ(PixelMap(*whole, kLegend), PixelMap(*parts, kLegend));
    }
}

TEST(Canvas, RectangleWithoutPenIsOnePixelSmaller)
{
    auto bmp = WhiteBitmap(5, 5);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clRed);
    c->Pen()->SetStyle(psClear);
    // With a pen these corners would cover pixels 1 to 3. Without one the fill takes 1 and 2 only,
    // and column 3 and row 3 stay white.
    c->Rectangle(1, 1, 4, 4);
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{".....", ".rr..", ".rr..", ".....", "....."}));
}

TEST(Canvas, FillAndFrameRectCoverLeftTopButNotRightBottom)
{
    auto bmp = WhiteBitmap(6, 5);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clBlue);
    c->FillRect(Rect(1, 1, 3, 3));
    c->Brush()->SetColor(clRed);
    // FrameRect takes its colour from the brush, not the pen. Its left side at x = 2 overwrites
    // the blue drawn before, which leaves blue only in column 1.
    c->FrameRect(Rect(2, 0, 6, 5));
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"..rrrr", ".br..r", ".br..r", "..r..r", "..rrrr"}));
    // Empty and inverted rectangles draw nothing.
    auto before = PixelMap(*bmp, kLegend);
    c->FillRect(Rect(3, 3, 3, 5));
    c->FillRect(Rect(4, 4, 2, 2));
    c->FrameRect(Rect(4, 4, 2, 2));
    EXPECT_EQ(PixelMap(*bmp, kLegend), before);
}

TEST(Canvas, LinesStopOnePixelShortAndFollowTheStepPattern)
{
    auto bmp = WhiteBitmap(6, 4);
    TCanvas* c = bmp->Canvas();
    c->MoveTo(0, 0);
    // Draws x 0 to 3. The pixel at (4, 0) comes from the next LineTo, which starts where the pen
    // was left.
    c->LineTo(4, 0);
    EXPECT_EQ(c->PenPos(), Point(4, 0));
    c->LineTo(4, 3);
    c->MoveTo(0, 1);
    // Two columns per row: x 0 and 1 on row 1, x 2 and 3 on row 2. At x = 1 the exact y is 1.5,
    // and the pixel stays on the earlier row. The end point (4, 3) is left out, so row 3 is blank.
    c->LineTo(4, 3);
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"#####.", "##..#.", "..###.", "......"}));
    // A line of no length draws nothing.
    auto empty = WhiteBitmap(3, 3);
    empty->Canvas()->MoveTo(1, 1);
    empty->Canvas()->LineTo(1, 1);
    EXPECT_EQ(PixelMap(*empty, kLegend), (Rows{"...", "...", "..."}));
}

TEST(Canvas, PolylineAndPolygon)
{
    auto bmp = WhiteBitmap(7, 6);
    TCanvas* c = bmp->Canvas();
    const TPoint tri[] = {{0, 0}, {6, 0}, {0, 5}};
    c->Brush()->SetColor(clRed);
    // Polygon joins the last point to the first by itself, so unlike an open line it has no
    // missing end: both (6, 0) and (0, 5) are outlined.
    c->Polygon(tri);
    auto rows = PixelMap(*bmp, kLegend);
    EXPECT_EQ(rows[0], "#######");
    EXPECT_EQ(rows[1].substr(0, 2), "#r");
    EXPECT_EQ(rows[5][0], '#');
    EXPECT_EQ(rows[5].substr(1), "......");
    auto line = WhiteBitmap(5, 2);
    const TPoint pts[] = {{0, 0}, {4, 0}, {4, 2}};
    line->Canvas()->Polyline(pts);
    // The last point is not drawn, the corner is.
    EXPECT_EQ(PixelMap(*line, kLegend), (Rows{"#####", "....#"}));
}

TEST(Canvas, PenStylesWidthsAndModes)
{
    auto bmp = WhiteBitmap(12, 3);
    TCanvas* c = bmp->Canvas();
    c->Pen()->SetStyle(psDot);
    c->MoveTo(0, 0);
    // The dotted pen draws three pixels and skips three, so 12 pixels show the pattern twice.
    c->LineTo(12, 0);
    c->Pen()->SetStyle(psClear);
    c->MoveTo(0, 1);
    c->LineTo(12, 1);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[0], "###...###...");
    EXPECT_EQ(PixelMap(*bmp, kLegend)[1], "............");

    // XOR twice restores; NOT inverts whatever is there.
    auto x = WhiteBitmap(4, 1);
    x->Canvas()->Pen()->SetMode(pmXor);
    x->Canvas()->Pen()->SetColor(clRed);
    x->Canvas()->MoveTo(0, 0);
    x->Canvas()->LineTo(3, 0);
    EXPECT_EQ(PixelMap(*x, kLegend)[0], "aaa.");
    x->Canvas()->MoveTo(0, 0);
    // This second pass covers x 0 and 1 only, so those turn white again while x = 2 keeps the
    // colour of the first pass.
    x->Canvas()->LineTo(2, 0);
    EXPECT_EQ(PixelMap(*x, kLegend)[0], "..a.");
    x->Canvas()->Pen()->SetMode(pmNot);
    x->Canvas()->MoveTo(0, 0);
    // White inverts to black, and the 0xFFFF00 left at x = 2 inverts to 0x0000FF, which is red.
    x->Canvas()->LineTo(4, 0);
    EXPECT_EQ(PixelMap(*x, kLegend)[0], "##r#");

    auto wide = WhiteBitmap(9, 9);
    wide->Canvas()->Pen()->SetWidth(3);
    wide->Canvas()->MoveTo(1, 4);
    // A pen three wide is centred on y = 4 and covers rows 3 to 5. The checks look at x 2 to 6
    // only, away from the line's ends.
    wide->Canvas()->LineTo(7, 4);
    auto rows = PixelMap(*wide, kLegend);
    EXPECT_EQ(rows[3].substr(2, 5), "#####");
    EXPECT_EQ(rows[4].substr(2, 5), "#####");
    EXPECT_EQ(rows[5].substr(2, 5), "#####");
    EXPECT_EQ(rows[1], ".........");
}

TEST(Canvas, EllipseAndRoundRectStayInsideTheirBox)
{
    auto bmp = WhiteBitmap(12, 10);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clRed);
    // The bitmap leaves a one-pixel margin round this box. The curve must touch columns 1 and 10
    // and rows 1 and 8, the outermost pixels of the box, without entering the margin.
    c->Ellipse(1, 1, 11, 9);
    auto rows = PixelMap(*bmp, kLegend);
    EXPECT_EQ(rows[0], "............");
    EXPECT_EQ(rows[9], "............");
    for (const auto& r : rows) {
        EXPECT_EQ(r[0], '.');
        EXPECT_EQ(r[11], '.');
    }
    EXPECT_EQ(rows[4][1], '#');
    EXPECT_EQ(rows[4][10], '#');
    EXPECT_EQ(rows[1][5], '#');
    EXPECT_EQ(rows[8][5], '#');
    EXPECT_EQ(rows[4][5], 'r');
    EXPECT_EQ(rows[1][1], '.');  // corners of the box stay clear

    auto rr = WhiteBitmap(10, 8);
    rr->Canvas()->Brush()->SetColor(clRed);
    rr->Canvas()->RoundRect(0, 0, 10, 8, 6, 6);
    rows = PixelMap(*rr, kLegend);
    EXPECT_EQ(rows[0][0], '.');
    EXPECT_EQ(rows[0][5], '#');
    EXPECT_EQ(rows[4][0], '#');
    EXPECT_EQ(rows[4][9], '#');
    EXPECT_EQ(rows[7][5], '#');
    EXPECT_EQ(rows[4][4], 'r');
}

TEST(Canvas, ClippingByRectanglesAndRegions)
{
    auto bmp = WhiteBitmap(6, 4);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clRed);
    c->IntersectClipRect(Rect(1, 1, 5, 3));
    c->ExcludeClipRect(Rect(2, 1, 3, 3));
    // ClipRect gives the bounding box, so the hole cut at column 2 does not show in it, only in
    // the pixels filled below.
    EXPECT_EQ(c->ClipRect(), Rect(1, 1, 5, 3));
    c->FillRect(Rect(0, 0, 6, 4));
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"......", ".r.rr.", ".r.rr.", "......"}));
    EXPECT_EQ(c->Pixels(0, 0), clNone);  // outside the clip
    // A null region removes the clip, so the pixel that read as clNone can be read again.
    c->SelectClipRgn(nullptr);
    EXPECT_EQ(c->Pixels(0, 0), clWhite);

    // A polygon region with winding fill, combined with a rectangle.
    auto poly = WhiteBitmap(6, 6);
    const TPoint diamond[] = {{3, 0}, {6, 3}, {3, 6}, {0, 3}};
    TRegion region = TRegion::FromPolygon(diamond, WINDING);
    TRegion cut(Rect(0, 3, 6, 6));
    // The region is both source and destination here, so Combine must cope with its result being
    // one of its operands. Taking away rows 3 to 5 leaves the upper half of the diamond: x 2 to 3
    // on row 1 and x 1 to 4 on row 2.
    region.Combine(region, cut, RGN_DIFF);
    poly->Canvas()->SelectClipRgn(&region);
    poly->Canvas()->Brush()->SetColor(clBlue);
    poly->Canvas()->FillRect(Rect(0, 0, 6, 6));
    // Pixels are inside when their top-left corner is (left and top edges in, right and bottom out).
    EXPECT_EQ(PixelMap(*poly, kLegend), (Rows{"......", "..bb..", ".bbbb.", "......", "......", "......"}));
}

TEST(Canvas, RegionCombinations)
{
    TRegion a(Rect(0, 0, 4, 4)), b(Rect(2, 2, 6, 6)), r;
    r.Combine(a, b, RGN_AND);
    EXPECT_EQ(r.Bounds(), Rect(2, 2, 4, 4));
    r.Combine(a, b, RGN_OR);
    EXPECT_EQ(r.Bounds(), Rect(0, 0, 6, 6));
    // The point (5, 0) is within the bounds but in neither square: a union is more than its
    // bounding box.
    EXPECT_FALSE(r.Contains(5, 0));
    r.Combine(a, b, RGN_XOR);
    EXPECT_FALSE(r.Contains(3, 3));
    EXPECT_TRUE(r.Contains(1, 1));
    r.Combine(a, b, RGN_DIFF);
    EXPECT_FALSE(r.Contains(3, 3));
    EXPECT_TRUE(r.Contains(3, 1));
    // Two overlapping squares: winding fills the overlap, alternate leaves it out.
    const TPoint twice[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The path goes round (2, 2) twice. Two is not zero, so WINDING takes the point in; two is
    // even, so ALTERNATE leaves it out.
    EXPECT_TRUE(TRegion::FromPolygon(twice, WINDING).Contains(2, 2));
    EXPECT_FALSE(TRegion::FromPolygon(twice, ALTERNATE).Contains(2, 2));
}

TEST(Canvas, OriginShiftsDrawingAndSaveRestoreBringsStateBack)
{
    auto bmp = WhiteBitmap(4, 4);
    TCanvas* c = bmp->Canvas();
    Integer saved = c->SaveDC();
    c->SetOrigin(Point(2, 1));
    // The clip is given relative to the origin set just before, so it becomes the single device
    // pixel (2, 1). With the two calls swapped it would be (0, 0).
    c->IntersectClipRect(Rect(0, 0, 1, 1));
    c->Brush()->SetColor(clRed);
    c->FillRect(Rect(-5, -5, 5, 5));
    // Origin, clip and brush go back to what SaveDC kept; the pixel already drawn stays.
    c->RestoreDC(saved);
    EXPECT_EQ(c->Origin(), Point(0, 0));
    EXPECT_EQ(c->Brush()->Color(), clWhite);
    EXPECT_EQ(c->ClipRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"....", "..r.", "....", "...."}));
}

TEST(Canvas, FocusRectIsDottedXorAndDrawnTwiceDisappears)
{
    auto bmp = WhiteBitmap(5, 4);
    TCanvas* c = bmp->Canvas();
    // The dots fall on outline pixels whose x + y is even, so row 1 has none at x = 0 or 4. Each
    // dot must be inverted once per call, corners included, or it would cancel itself.
    c->DrawFocusRect(Rect(0, 0, 5, 4));
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"#.#.#", ".....", "#...#", ".#.#."}));
    c->DrawFocusRect(Rect(0, 0, 5, 4));
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{".....", ".....", ".....", "....."}));
}

TEST(Canvas, FloodFillBorderAndSurface)
{
    auto bmp = WhiteBitmap(6, 5);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, 5, 5);
    c->Brush()->SetColor(clRed);
    // fsBorder spreads over whatever it meets until the given colour stops it, here the black
    // outline.
    c->FloodFill(2, 2, clBlack, fsBorder);
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"#####.", "#rrr#.", "#rrr#.", "#rrr#.", "#####."}));
    c->Brush()->SetColor(clBlue);
    // fsSurface spreads only while it finds the given colour. From (5, 0) it runs down column 5,
    // since the black outline shuts off the rest.
    c->FloodFill(5, 0, clWhite, fsSurface);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[4], "#####b");
    // Starting on a border pixel fills nothing.
    c->FloodFill(0, 0, clBlack, fsBorder);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[0], "#####b");
}

TEST(Canvas, PixelsOutsideTheSurfaceAndHatchedBrushes)
{
    auto bmp = WhiteBitmap(8, 2);
    TCanvas* c = bmp->Canvas();
    // Writes just past either side, at -1 and 8 on a surface 8 wide, are dropped without touching
    // a neighbouring pixel.
    c->SetPixel(-1, 0, clRed);
    c->SetPixel(8, 0, clRed);
    c->SetPixel(1, 1, clRed);
    EXPECT_EQ(c->Pixels(1, 1), clRed);
    EXPECT_EQ(c->Pixels(100, 100), clNone);
    c->Brush()->SetColor(clBlue);
    c->Brush()->SetStyle(bsVertical);
    // The hatch line falls on x = 7. The gaps between lines are not painted, in keeping with the
    // TRANSPARENT mode that a hatched style brings.
    c->FillRect(Rect(0, 0, 8, 1));
    EXPECT_EQ(PixelMap(*bmp, kLegend)[0], ".......b");
    EXPECT_EQ(c->BkMode(), TRANSPARENT);
    c->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(c->BkMode(), OPAQUE);
}

TEST(Canvas, InvertedAndEnormousShapesAreSafe)
{
    auto bmp = WhiteBitmap(5, 5);
    TCanvas* c = bmp->Canvas();
    c->Brush()->SetColor(clRed);
    c->Rectangle(4, 4, 0, 0);  // corners given the other way round
    EXPECT_EQ(PixelMap(*bmp, kLegend), (Rows{"####.", "#rr#.", "#rr#.", "####.", "....."}));
    // Coordinates far outside the surface only cost the visible pixels.
    c->MoveTo(-2000000000, 2);
    // The two ends lie 4000000000 apart, more than a signed 32-bit value holds, so the line must
    // be cut to the surface without computing that length in 32 bits.
    c->LineTo(2000000000, 2);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[2], "#####");
    const TPoint huge[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
    c->Brush()->SetColor(clBlue);
    // The triangle's edges pass far outside the surface, so only its fill is seen here.
    c->Polygon(huge);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[0], "bbbbb");
    c->Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
    EXPECT_EQ(PixelMap(*bmp, kLegend)[4], "bbbbb");
}

TEST(Geometry, WidthAndHeightSaturateForRectanglesSpanningTheRange)
{
    constexpr Integer lo = std::numeric_limits<Integer>::min(), hi = std::numeric_limits<Integer>::max();
    struct Case {
        Integer from, to, span;
    };
    // A span is to minus from, held at the limits instead of wrapping. From lo to 0 is one more
    // than hi and gives hi, while lo + 1 to 0 is exactly hi. Inverted rectangles keep their
    // negative sign: 10 to 3 is -7.
    const Case cases[] = {
        {3, 10, 7},      {10, 3, -7},    {-5, 5, 10},      {0, hi, hi},   {-1, hi, hi},
        {lo, hi, hi},    {hi, lo, lo},   {lo, 0, hi},      {lo + 1, 0, hi}, {1, lo, lo},
        {0, lo, lo},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rect(c.from, 0, c.to, 0).Width(), c.span) << c.from << ".." << c.to;
        EXPECT_EQ(Rect(0, c.from, 0, c.to).Height(), c.span) << c.from << ".." << c.to;
    }
}

TEST(Canvas, WithoutSurfaceNothingIsDrawnButTextMeasures)
{
    // A canvas made without a surface accepts drawing calls and ignores them, yet still measures
    // text and reports 96 dots per inch.
    TCanvas c;
    c.Rectangle(0, 0, 10, 10);
    c.TextOut(0, 0, u"x");
    EXPECT_GT(c.TextWidth(u"Hello"), 0);
    EXPECT_EQ(GetDeviceCaps(c, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(c, LOGPIXELSY), 96);
}

}  // namespace
}  // namespace gw
