// A recording canvas whose text measures the same everywhere, for tests of layouts.
#pragma once

#include "platform/graphics/recording_canvas.h"

namespace gw {

// Every character is half the font's height wide and a line of text is the font's height tall,
// in logical units, whatever fonts are installed and whatever the mapping: widths, line breaks
// and row heights of a layout come out as the test works them out. Texts are still drawn (with
// the font's glyphs, placed by these metrics) when the canvas has a surface, and every call is
// logged as on the recording canvas.
class TFixedMetricCanvas : public TRecordingCanvas {
public:
    TFixedMetricCanvas() { SetFixedTextMetrics(true); }
    explicit TFixedMetricCanvas(cairo_surface_t* Surface) : TRecordingCanvas(Surface) { SetFixedTextMetrics(true); }
    String ClassName() const override { return u"TFixedMetricCanvas"; }
};

}  // namespace gw
