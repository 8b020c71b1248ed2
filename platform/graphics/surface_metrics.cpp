// Size and resolution kept with a surface as cairo user data.
#include "platform/graphics/surface_metrics.h"

#include <cairo.h>

#include <memory>

namespace gw {

namespace {

// Cairo tells user data apart by the address of the key, not its contents, so storing and reading
// must both use this one object.
const cairo_user_data_key_t kMetricsKey{};

void FreeMetrics(void* Data) { delete static_cast<TSurfaceMetrics*>(Data); }

}  // namespace

void SetSurfaceMetrics(cairo_surface_t* Surface, const TSurfaceMetrics& Metrics)
{
    if (!Surface) return;
    // Once cairo holds it, the surface owns the copy and frees it with itself.
    auto copy = std::make_unique<TSurfaceMetrics>(Metrics);
    // A second call for the same surface replaces the earlier copy, which cairo frees through
    // FreeMetrics. On failure the unique_ptr still owns the new copy and deletes it on return.
    if (cairo_surface_set_user_data(Surface, &kMetricsKey, copy.get(), FreeMetrics) == CAIRO_STATUS_SUCCESS)
        copy.release();
}

bool IsImageSurface(cairo_surface_t* Surface)
{
    return Surface && cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

TSurfaceMetrics SurfaceMetrics(cairo_surface_t* Surface)
{
    if (!Surface) return {0, 0, ScreenPixelsPerInch};
    TSurfaceMetrics m;
    if (const auto* told = static_cast<const TSurfaceMetrics*>(cairo_surface_get_user_data(Surface, &kMetricsKey)))
        m = *told;
    // The image's real size overrides any stored one, so only PixelsPerInch of the stored metrics
    // counts here.
    if (IsImageSurface(Surface)) {
        m.Width = cairo_image_surface_get_width(Surface);
        m.Height = cairo_image_surface_get_height(Surface);
    } else if (m.Width == 0 && m.Height == 0 && cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_RECORDING) {
        cairo_rectangle_t extents;
        // False for an unbounded recording, which leaves the size at zero. Fractions are cut off
        // below: an extent 100.7 wide gives 100.
        if (cairo_recording_surface_get_extents(Surface, &extents)) {
            m.Width = static_cast<Integer>(extents.width);
            m.Height = static_cast<Integer>(extents.height);
        }
    }
    return m;
}

TSurfaceRef CreateSheet(Integer Width, Integer Height, Integer PixelsPerInch)
{
    // These extents bound the recording, so the unclipped paint in PaintPaper covers just Width x
    // Height.
    const cairo_rectangle_t extents{0, 0, double(Width), double(Height)};
    TSurfaceRef sheet(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents), cairo_surface_destroy);
    SetSurfaceMetrics(sheet.get(), {Width, Height, PixelsPerInch});
    PaintPaper(sheet.get());
    return sheet;
}

void PaintPaper(cairo_surface_t* Surface)
{
    // A fresh context has no clip or transform, so the paint reaches the whole surface whatever
    // other contexts on it have set.
    cairo_t* cr = cairo_create(Surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

}  // namespace gw
