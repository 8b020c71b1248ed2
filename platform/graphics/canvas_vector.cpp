// The canvas on a page (a printer's sheet, a PDF page): every primitive as a cairo path in device
// units, placed where the pixel rules put it on an image of the page's resolution.
#include "platform/graphics/canvas_internal.h"

#include <cmath>
#include <memory>
#include <vector>

namespace gw::detail::vector {

namespace {

// What a pen mode makes of colour P over whatever the page has. A page keeps no pixels to combine
// with, so the modes become cairo's blend operators, exact on black and white: xor and not as
// difference, and as multiply, or as lighten. The rest copy.
struct Ink {
    bool visible = true;
    uint32_t rgb = 0;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
};

Ink InkOf(uint32_t rgb, TPenMode mode)
{
    const uint32_t inverse = ~rgb & 0xFFFFFF;
    switch (mode) {
    case pmNop: return {false};
    case pmBlack: return {true, 0};
    case pmWhite: return {true, 0xFFFFFF};
    case pmNot: return {true, 0xFFFFFF, CAIRO_OPERATOR_DIFFERENCE};
    case pmXor: return {true, rgb, CAIRO_OPERATOR_DIFFERENCE};
    case pmNotXor: return {true, inverse, CAIRO_OPERATOR_DIFFERENCE};
    case pmNotCopy: return {true, inverse};
    case pmMask: return {true, rgb, CAIRO_OPERATOR_MULTIPLY};
    case pmMerge: return {true, rgb, CAIRO_OPERATOR_LIGHTEN};
    default: return {true, rgb};
    }
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr NewImage(Integer w, Integer h)
{
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy};
}

// Sets the ink as the source, a hatch as a repeating 8 x 8 pattern aligned to the page's pixels;
// false when nothing is to be drawn.
bool SetSource(cairo_t* cr, const Ink& ink, TBrushStyle style = bsSolid)
{
    if (!ink.visible || style == bsClear) return false;
    cairo_set_operator(cr, ink.op);
    if (style == bsSolid) {
        SetSourceRgb(cr, ink.rgb);
        return true;
    }
    SurfacePtr tile = NewImage(8, 8);
    cairo_surface_flush(tile.get());
    unsigned char* data = cairo_image_surface_get_data(tile.get());
    const Integer stride = cairo_image_surface_get_stride(tile.get());
    for (Integer y = 0; y < 8; ++y)
        for (Integer x = 0; x < 8; ++x)
            reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] = HatchCovers(style, x, y) ? ToPixel(ink.rgb) : 0;
    cairo_surface_mark_dirty(tile.get());
    cairo_set_source_surface(cr, tile.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    return true;
}

// The path of a one-pixel line through pixel centres, from the near edge of the first pixel to
// the near edge of the last, which the line leaves out.
void OnePixelPath(cairo_t* cr, std::span<const TPoint> pts)
{
    auto centre = [&](size_t i) { return std::pair<double, double>{pts[i].X + 0.5, pts[i].Y + 0.5}; };
    auto along = [&](size_t from, size_t to, double by) {
        auto [x0, y0] = centre(from);
        auto [x1, y1] = centre(to);
        const double len = std::hypot(x1 - x0, y1 - y0);
        return std::pair<double, double>{x0 + (x1 - x0) * by / len, y0 + (y1 - y0) * by / len};
    };
    const size_t last = pts.size() - 1;
    auto [sx, sy] = along(0, 1, -0.5);
    cairo_move_to(cr, sx, sy);
    for (size_t i = 1; i < last; ++i) cairo_line_to(cr, pts[i].X + 0.5, pts[i].Y + 0.5);
    auto [ex, ey] = along(last, last - 1, 0.5);
    cairo_line_to(cr, ex, ey);
}

}  // namespace

void Fill(const TCanvas& canvas, const TRect& r, uint32_t rgb, TPenMode mode, TBrushStyle style)
{
    if (IsRectEmpty(r)) return;
    DrawScope scope(canvas);
    if (!SetSource(scope.cr, InkOf(rgb, mode), style)) return;
    cairo_rectangle(scope.cr, r.Left, r.Top, r.Width(), r.Height());
    cairo_fill(scope.cr);
}

void Stroke(const TCanvas& canvas, std::span<const TPoint> pixels, bool closed, Integer width)
{
    const TPen& pen = *canvas.Pen();
    // Repeated points add nothing; a line back to where it started draws nothing.
    std::vector<TPoint> pts;
    for (const TPoint& p : pixels)
        if (pts.empty() || !(p == pts.back())) pts.push_back(p);
    if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 2) return;
    DrawScope scope(canvas);
    cairo_t* cr = scope.cr;
    const Ink ink = InkOf(Rgb(pen.Color()), pen.Mode());
    if (!ink.visible) return;
    cairo_set_line_width(cr, width);
    if (width > 1 || closed) {
        // Wide pens go round their corners and ends, as the rasteriser draws them on an image.
        cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        cairo_move_to(cr, pts[0].X + 0.5, pts[0].Y + 0.5);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].X + 0.5, pts[i].Y + 0.5);
        if (closed) cairo_close_path(cr);
    } else {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        OnePixelPath(cr, pts);
    }
    std::vector<double> dashes;
    if (width == 1)
        for (int d : DashPattern(pen.Style())) dashes.push_back(d);
    if (!dashes.empty() && canvas.BkMode() == OPAQUE) {
        // The gaps of a styled pen take the background colour.
        SetSource(cr, InkOf(Rgb(canvas.Brush()->Color()), pen.Mode()));
        cairo_stroke_preserve(cr);
    }
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    SetSource(cr, ink);
    cairo_stroke(cr);
}

void FillPolygon(const TCanvas& canvas, std::span<const TPoint> corners)
{
    DrawScope scope(canvas);
    const TBrush& brush = *canvas.Brush();
    if (!SetSource(scope.cr, InkOf(Rgb(brush.Color()), canvas.Pen()->Mode()), brush.Style())) return;
    cairo_move_to(scope.cr, corners[0].X, corners[0].Y);
    for (size_t i = 1; i < corners.size(); ++i) cairo_line_to(scope.cr, corners[i].X, corners[i].Y);
    cairo_close_path(scope.cr);
    cairo_set_fill_rule(scope.cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(scope.cr);
}

void Rounded(const TCanvas& canvas, const TRect& r, double rx, double ry, Integer width)
{
    if (r.Width() < 1 || r.Height() < 1) return;
    const TPen& pen = *canvas.Pen();
    const TBrush& brush = *canvas.Brush();
    const bool hasPen = pen.Style() != psClear;
    DrawScope scope(canvas);
    cairo_t* cr = scope.cr;
    const double l = r.Left, t = r.Top, rr = r.Right, bb = r.Bottom;
    if (SetSource(cr, InkOf(Rgb(brush.Color()), pen.Mode()), brush.Style())) {
        // Under a pen the fill reaches the outline's centre line; without one it covers the
        // outline's pixels too, so that the shape is as large either way.
        if (hasPen)
            RoundedPath(cr, l + 0.5, t + 0.5, rr - 0.5, bb - 0.5, rx, ry);
        else
            RoundedPath(cr, l, t, rr, bb, rx + 0.5, ry + 0.5);
        cairo_fill(cr);
    }
    if (!hasPen || !SetSource(cr, InkOf(Rgb(pen.Color()), pen.Mode()))) return;
    RoundedPath(cr, l + 0.5, t + 0.5, rr - 0.5, bb - 0.5, rx, ry);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FocusDots(const TCanvas& canvas, const TRect& r)
{
    DrawScope scope(canvas);
    SetSource(scope.cr, InkOf(0xFFFFFF, pmXor));
    // Right to left the dots keep the phase of their left-to-right columns, as on an image.
    const bool mirrored = canvas.RightToLeftOrientation();
    const Integer mirror = canvas.MirrorWidth() - 1;
    auto dot = [&](Integer x, Integer y) {
        if ((((mirrored ? mirror - x : x) + y) & 1) == 0) cairo_rectangle(scope.cr, x, y, 1, 1);
    };
    for (Integer x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    for (Integer y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    cairo_fill(scope.cr);
}

void Picture(const TCanvas& canvas, const TRect& dest, const Pixels& source, const TRect& src, TCopyMode rop,
             int64_t transparentColour, bool useAlpha)
{
    // Operations that do not read the source paint the brush, black or white.
    const uint32_t pattern = Rgb(canvas.Brush()->Color());
    switch (rop) {
    case cmBlackness: Fill(canvas, dest, 0, pmCopy, bsSolid); return;
    case cmWhiteness: Fill(canvas, dest, 0xFFFFFF, pmCopy, bsSolid); return;
    case cmPatCopy: Fill(canvas, dest, pattern, pmCopy, bsSolid); return;
    case cmPatInvert: Fill(canvas, dest, pattern, pmXor, bsSolid); return;
    case cmDstInvert: Fill(canvas, dest, 0xFFFFFF, pmXor, bsSolid); return;
    default: break;
    }
    // Beyond the source there is nothing to draw: the image holds the part of the rectangle that
    // lies on the source, however far the rectangle reaches.
    TRect part;
    if (!IntersectRect(part, src, {0, 0, source.width, source.height})) return;
    SurfacePtr image = NewImage(part.Width(), part.Height());
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    if (!data) return;
    const Integer stride = cairo_image_surface_get_stride(image.get());
    for (Integer y = 0; y < part.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const uint32_t* from = source.Row(part.Top + y) + part.Left;
        for (Integer x = 0; x < part.Width(); ++x) {
            const uint32_t s = from[x];
            // The transparent colour is left out of pixels with alpha too, as on an image.
            if (transparentColour >= 0 && FromPixel(s) == uint32_t(transparentColour))
                row[x] = 0;
            else
                row[x] = useAlpha ? s : (rop == cmNotSrcCopy ? ~s : s) | 0xFF000000u;
        }
    }
    cairo_surface_mark_dirty(image.get());
    DrawScope scope(canvas);
    cairo_t* cr = scope.cr;
    // The raster operations that combine with the page, as blends exact on black and white.
    switch (rop) {
    case cmSrcAnd: cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY); break;
    case cmSrcPaint: cairo_set_operator(cr, CAIRO_OPERATOR_LIGHTEN); break;
    case cmSrcInvert: cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE); break;
    default: cairo_set_operator(cr, CAIRO_OPERATOR_OVER); break;
    }
    cairo_translate(cr, dest.Left, dest.Top);
    cairo_scale(cr, double(dest.Width()) / src.Width(), double(dest.Height()) / src.Height());
    cairo_translate(cr, part.Left - src.Left, part.Top - src.Top);
    cairo_set_source_surface(cr, image.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, part.Width(), part.Height());
    cairo_fill(cr);
}

}  // namespace gw::detail::vector
