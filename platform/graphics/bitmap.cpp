// Bitmaps in memory: size, pixel format, canvas, transparency and drawing.
#include "platform/graphics/bitmap.h"

#include "platform/graphics/canvas_internal.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/resources.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace {

// Keeps a picture in a cairo image surface and rebuilds that surface when its size or cairo format
// changes. Recreate is the single place where surfaces are made; constructors, SetSize,
// SetPixelFormat and Assign go through it. Only pf32bit has an alpha channel, and both cairo
// formats take four bytes a pixel, so rows can be copied as width * 4 bytes. Drawing through the
// canvas and the setters report through Changed, and Draw combines transparency, alpha and copy
// mode for the output.
cairo_format_t FormatFor(TPixelFormat f) { return f == pf32bit ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24; }

}  // namespace

// Even an empty bitmap gets a surface, so the other methods can use m_surface without a check.
TBitmap::TBitmap() { Recreate(0, 0, false); }

TBitmap::TBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format) : m_pixelFormat(Format)
{
    Recreate(AWidth, AHeight, false);
}

TBitmap::~TBitmap()
{
    // The canvas draws on the surface, so it is released first.
    m_canvas.reset();
    if (m_surface) cairo_surface_destroy(m_surface);
}

// The new surface is complete before the old one is dropped, so a throw here leaves the surface
// and the stored size as they were. With keep, the overlapping top-left part is carried over and
// the rest stays zero.
void TBitmap::Recreate(Integer AWidth, Integer AHeight, bool keep)
{
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    // The product is taken in 64 bits, as 65536 * 65536 would overflow 32. The limit is
    // 268,435,456 pixels, so 20000 by 20000 is refused.
    if (int64_t(AWidth) * AHeight > (int64_t(1) << 28) || AWidth > MaxBitmapSide || AHeight > MaxBitmapSide)
        throw EOutOfResources(u"Out of system resources");
    cairo_surface_t* fresh = cairo_image_surface_create(FormatFor(m_pixelFormat), AWidth, AHeight);
    if (cairo_surface_status(fresh) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo returns a surface object in an error state, not null, and it is
        // released like any other.
        cairo_surface_destroy(fresh);
        throw EOutOfResources(u"Out of system resources");
    }
    detail::Pixels to(fresh);
    for (Integer y = 0; y < to.height; ++y) std::memset(to.Row(y), 0, size_t(to.width) * 4);
    if (keep && m_surface) {
        detail::Pixels from(m_surface);
        Integer w = std::min(from.width, to.width), h = std::min(from.height, to.height);
        for (Integer y = 0; y < h; ++y) std::memcpy(to.Row(y), from.Row(y), size_t(w) * 4);
    }
    to.MarkDirty();
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = fresh;
    m_width = AWidth;
    m_height = AHeight;
    // The canvas object is kept and pointed at the new surface, so a pointer obtained from
    // Canvas() survives a resize.
    if (m_canvas) m_canvas->SetHandle(m_surface);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight)
{
    if (AWidth == m_width && AHeight == m_height) return;
    Recreate(AWidth, AHeight, true);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == m_pixelFormat) return;
    // Formats other than pf32bit share one cairo format, so a change between them only alters the
    // stored value.
    bool surfaceChanges = FormatFor(Value) != FormatFor(m_pixelFormat);
    m_pixelFormat = Value;
    if (surfaceChanges) {
        Recreate(m_width, m_height, true);
        // Pixels carried into a 32-bit bitmap are opaque; alpha is the program's to set.
        if (Value == pf32bit) {
            detail::Pixels px(m_surface);
            for (Integer y = 0; y < px.height; ++y)
                for (Integer x = 0; x < px.width; ++x) px.Row(y)[x] |= 0xFF000000u;
            px.MarkDirty();
        }
    }
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    // A fixed colour wins. Otherwise the bottom-left pixel decides, and an empty bitmap, which has
    // no such pixel, gives clDefault.
    if (m_transparentMode == tmFixed && m_transparentColor != clDefault) return m_transparentColor;
    if (m_width == 0 || m_height == 0) return clDefault;
    return PixelColor(0, m_height - 1);
}

void TBitmap::SetTransparentColor(TColor Value)
{
    m_transparentColor = Value;
    // Setting clDefault is the way back to the automatic choice.
    m_transparentMode = Value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    // Going to tmFixed with clDefault stored freezes the present bottom-left colour, so later
    // drawing there no longer changes which colour is transparent.
    if (Value == m_transparentMode) return;
    m_transparentMode = Value;
    if (Value == tmAuto)
        m_transparentColor = clDefault;
    else
        m_transparentColor = TransparentColor();
    Changed();
}

TCanvas* TBitmap::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TCanvas>(m_surface);
        // Routes changes made through the canvas to this bitmap's Changed. The lambda holds this,
        // and the canvas is owned by the bitmap.
        m_canvas->OnChange = [this](TObject*) { Changed(); };
    }
    return m_canvas.get();
}

uint8_t* TBitmap::ScanLine(Integer Row)
{
    // The cast to const selects the other overload with its range check; without it this method
    // would call itself.
    return const_cast<uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(Row));
}

// The pointer goes into the current surface, so it is good only until Recreate replaces that.
// Writing through it does not call Changed.
const uint8_t* TBitmap::ScanLine(Integer Row) const
{
    if (Row < 0 || Row >= m_height) throw ERangeError(u"Scan line index out of range");
    detail::Pixels px(m_surface);
    return reinterpret_cast<const uint8_t*>(px.Row(Row));
}

TColor TBitmap::PixelColor(Integer X, Integer Y) const
{
    detail::Pixels px(m_surface);
    if (!px.Inside(X, Y)) return clNone;
    return static_cast<TColor>(detail::FromPixel(px.Row(Y)[X]));
}

void TBitmap::Assign(TPersistent* Source)
{
    if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        std::unique_ptr<TBitmap> copy;
        const TBitmap* from = dynamic_cast<TBitmap*>(Source);
        if (!from) {
            // Another kind of graphic is first rendered to a bitmap, which copy keeps alive until
            // the pixels are taken over.
            copy = graphic->ToBitmap();
            from = copy.get();
        }
        // Must come before Recreate, which would wipe the pixels about to be copied.
        if (from == this) return;
        // Set first because Recreate picks the cairo format from it; both surfaces then have the
        // same pixel layout.
        m_pixelFormat = from->m_pixelFormat;
        Recreate(from->m_width, from->m_height, false);
        detail::Pixels src(from->m_surface), dst(m_surface);
        if (m_width > 0)
            for (Integer y = 0; y < m_height; ++y) std::memcpy(dst.Row(y), src.Row(y), size_t(m_width) * 4);
        dst.MarkDirty();
        m_palette = from->m_palette;
        m_transparentColor = from->m_transparentColor;
        m_transparentMode = from->m_transparentMode;
        AlphaFormat = from->AlphaFormat;
        // Taken from the original graphic, as from may be the converted copy.
        SetTransparent(graphic->Transparent());
        Changed();
        return;
    }
    // Assigning null empties the bitmap but keeps its pixel format.
    if (!Source) {
        Recreate(0, 0, false);
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas& Canvas, const TRect& R)
{
    if (Empty()) return;
    // -1 stands for no transparent colour.
    int64_t transparent = Transparent() ? int64_t(detail::Rgb(TransparentColor())) : -1;
    detail::Pixels px(m_surface);
    bool alpha = m_pixelFormat == pf32bit && AlphaFormat != afIgnored;
    // The canvas's own CopyMode applies only to a plain draw; with transparency or alpha it is
    // cmSrcCopy.
    detail::Blit(Canvas, R, px, Rect(0, 0, m_width, m_height), Transparent() || alpha ? cmSrcCopy : Canvas.CopyMode,
                 transparent, alpha);
}

std::unique_ptr<TBitmap> TBitmap::ToBitmap() const
{
    auto copy = std::make_unique<TBitmap>();
    // Assign takes a non-const source, hence the cast; it only reads from this bitmap.
    copy->Assign(const_cast<TBitmap*>(this));
    return copy;
}

void TBitmap::LoadFromResourceName(StringView Name)
{
    const TResource& res = LoadResource(Name, u"BITMAP");
    LoadFromBytes(res.Data);
}

}  // namespace gw
