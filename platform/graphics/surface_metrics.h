// The size and resolution of what a canvas draws on: image surfaces, printer sheets, PDF pages.
#pragma once

#include "platform/graphics/font.h"
#include "platform/runtime/types.h"

#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace gw {

// A surface kept alive by whoever holds it.
using TSurfaceRef = std::shared_ptr<cairo_surface_t>;

// Device units of a surface: its pixels. An image surface is as large as its image and has the
// screen's resolution unless told otherwise; a surface that is not an image (a recording surface
// kept as a printer's sheet, a PDF page) is as large and as fine as its maker says.
struct TSurfaceMetrics {
    Integer Width = 0;
    Integer Height = 0;
    Integer PixelsPerInch = ScreenPixelsPerInch;
};

// Tells a surface's size and resolution (kept with the surface; the size is ignored for images).
void SetSurfaceMetrics(cairo_surface_t* Surface, const TSurfaceMetrics& Metrics);
// What a surface was told, its image size and the screen resolution for images told nothing, the
// bounds of a bounded recording surface; zero size for anything else and for no surface.
TSurfaceMetrics SurfaceMetrics(cairo_surface_t* Surface);
// True for image surfaces, whose pixels the canvas writes itself; false for every other kind
// (recordings, PDF pages), on which it draws through cairo.
bool IsImageSurface(cairo_surface_t* Surface);

// Covers the whole surface in white, as paper is.
void PaintPaper(cairo_surface_t* Surface);
// A printer's sheet: a recording of Width x Height pixels at PixelsPerInch, white as paper is, so
// that what combines with the page below (xor, inversion) finds the paper there.
TSurfaceRef CreateSheet(Integer Width, Integer Height, Integer PixelsPerInch);

}  // namespace gw
