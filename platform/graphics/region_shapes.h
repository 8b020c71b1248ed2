// Elliptic and rounded-rectangle regions, made of the rows of pixels a shape covers.
#pragma once

#include "platform/graphics/region.h"

namespace gw {

// The pixels whose centres lie inside the ellipse that fills R.
TRegion EllipticRegion(const TRect& R);

// The pixels whose centres lie inside R with its corners rounded by quarter ellipses of
// CornerWidth x CornerHeight (limited to R's size).
TRegion RoundRectRegion(const TRect& R, Integer CornerWidth, Integer CornerHeight);

}  // namespace gw
