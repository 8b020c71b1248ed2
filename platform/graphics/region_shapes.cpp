// Elliptic and rounded-rectangle regions: one rectangle per row of pixels, as the platform's
// region of a shape is.
#include "platform/graphics/region_shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace gw {

TRegion EllipticRegion(const TRect& R) { return RoundRectRegion(R, R.Width(), R.Height()); }

TRegion RoundRectRegion(const TRect& R, Integer CornerWidth, Integer CornerHeight)
{
    TRegion result;
    if (IsRectEmpty(R)) return result;
    const double a = std::clamp(CornerWidth, 0, R.Width()) / 2.0, b = std::clamp(CornerHeight, 0, R.Height()) / 2.0;
    // Centres of the corner ellipses; between them the rows run the whole width.
    const double left = R.Left + a, right = R.Right - a, top = R.Top + b, bottom = R.Bottom - b;
    for (Integer y = R.Top; y < R.Bottom; ++y) {
        const double cy = y + 0.5;
        const double dy = cy < top ? top - cy : cy > bottom ? cy - bottom : 0;
        if (b > 0 && dy > b) continue;
        const double half = b > 0 ? a * std::sqrt(std::max(0.0, 1 - (dy / b) * (dy / b))) : a;
        // From the first pixel centre at or right of the left edge to the last one left of the right.
        const Integer from = std::max(R.Left, Integer(std::ceil(left - half - 0.5)));
        const Integer to = std::min(R.Right, Integer(std::floor(right + half - 0.5)) + 1);
        if (to <= from) continue;
        cairo_rectangle_int_t row{from, y, to - from, 1};
        cairo_region_union_rectangle(result.Handle(), &row);
    }
    return result;
}

}  // namespace gw
