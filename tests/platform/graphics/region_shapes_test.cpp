// Elliptic and rounded-rectangle regions: the pixels whose centres lie inside the shape, row by
// row, symmetric, and a plain rectangle when the corners are not rounded.
#include "platform/graphics/region_shapes.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The first and last pixel of row Y inside the region (-1, -1 when none).
std::pair<Integer, Integer> Row(const TRegion& R, Integer Y, Integer From, Integer To)
{
    Integer first = -1, last = -1;
    for (Integer x = From; x < To; ++x)
        if (R.Contains(x, Y)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

TEST(RegionShapes, AnEllipseHoldsThePixelsWhoseCentresLieInside)
{
    // A circle of 10 at (0, 0): centre (5, 5), radius 5.
    const TRegion c = EllipticRegion(Rect(0, 0, 10, 10));
    struct Case {
        Integer Y;
        std::pair<Integer, Integer> Span;
    };
    // Row 0: centres at y 0.5, dx = 5 * sqrt(1 - 0.81) = 2.18: x centres 2.82 .. 7.18 -> 3 .. 6.
    for (const Case& k : {Case{0, {3, 6}}, Case{1, {1, 8}}, Case{4, {0, 9}}, Case{5, {0, 9}}, Case{9, {3, 6}}})
        EXPECT_EQ(Row(c, k.Y, -2, 12), k.Span) << k.Y;
    EXPECT_FALSE(c.Contains(5, 10));
    EXPECT_FALSE(c.Contains(5, -1));
    EXPECT_EQ(c.Bounds(), Rect(0, 0, 10, 10));
    const TRegion moved = EllipticRegion(Rect(20, 30, 30, 40));
    TRegion shifted = c;
    shifted.Offset(20, 30);
    EXPECT_TRUE(moved == shifted) << "the same shape wherever it lies";
}

TEST(RegionShapes, RoundedCornersCutOnlyTheCorners)
{
    const TRegion r = RoundRectRegion(Rect(0, 0, 40, 20), 20, 20);
    EXPECT_EQ(Row(r, 10, -1, 41), (std::pair<Integer, Integer>{0, 39})) << "between the corners: the whole width";
    EXPECT_EQ(Row(r, 0, -1, 41), Row(r, 19, -1, 41)) << "top and bottom alike";
    EXPECT_GT(Row(r, 0, -1, 41).first, 0);
    EXPECT_EQ(Row(r, 0, -1, 41).first + Row(r, 0, -1, 41).second, 39) << "left and right alike";
    EXPECT_TRUE(RoundRectRegion(Rect(0, 0, 40, 20), 0, 0) == TRegion(Rect(0, 0, 40, 20)));
    EXPECT_TRUE(RoundRectRegion(Rect(0, 0, 40, 40), 400, 400) == EllipticRegion(Rect(0, 0, 40, 40)))
        << "corners no larger than the rectangle";
    EXPECT_TRUE(EllipticRegion(Rect(5, 5, 5, 9)).Empty());
}

}  // namespace
}  // namespace gw
