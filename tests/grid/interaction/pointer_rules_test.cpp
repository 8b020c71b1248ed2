// The pointer's window-free arithmetic: wheel steps and their half-to-even correction, pan
// directions and cursors, ratings, radio item spans and cell anchors; and the pan picture.
#include "grid/interaction/pan_indicator.h"
#include "grid/interaction/pointer_rules.h"
#include "platform/graphics/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gw {
namespace {

// Odd halves are what set the rules apart: rounding away from zero would give 3 for a remaining 5
// and 5 for 9, and cutting off the fraction would give 1 for 3.
TEST(PointerRules, HalfStepsRoundAnExactHalfToEvenAsPythonsRoundDoes)
{
    // round(r / 2) in Python: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, and the same below zero.
    const struct {
        Integer Remaining, Step;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {7, 4}, {9, 4}, {-1, 0}, {-3, -2}, {-5, -2}, {-7, -4}};
    for (const auto& c : cases) EXPECT_EQ(WheelHalfStep(c.Remaining), c.Step) << "remaining " << c.Remaining;
    // Off an exact half the nearest whole number wins, so the even rule must not pull 0.6 down to
    // 0.
    EXPECT_EQ(RoundHalfEven(0.4), 0);
    EXPECT_EQ(RoundHalfEven(0.6), 1);
}

TEST(PointerRules, WheelStepIsTheSettingOrTheSystemLines)
{
    // A setting of zero or below falls back to the system's lines, here 3; a positive setting wins
    // whether it is smaller or larger than they are.
    EXPECT_EQ(WheelStep(0, 3), 3);
    EXPECT_EQ(WheelStep(-2, 3), 3);
    EXPECT_EQ(WheelStep(1, 3), 1);
    EXPECT_EQ(WheelStep(5, 3), 5);
}

TEST(PointerRules, ScrollingNotchesStopAtBothEnds)
{
    // 1 fixed row, 21 rows, 10 visible: the top row runs from 1 to 11 (the last page).
    const struct {
        Integer Top, N;
        bool Down;
        Integer Expected;
        const char* What;
    } cases[] = {
        {1, 3, true, 4, "down by the step"},
        {10, 3, true, 11, "down while the last rows are not all shown stops where the last row shows"},
        {8, 3, true, 11, "down exactly onto the last page"},
        {12, 3, true, 12, "scrolled past the last page by the program: down does nothing"},
        {11, 3, true, 11, "the last rows shown: down does nothing"},
        {5, 3, false, 2, "up by the step"},
        {2, 3, false, 1, "up is cut at the first scrolling row"},
        {1, 3, false, 1, "at the first scrolling row up does nothing"},
        {4, 3, false, 1, "up exactly onto the first scrolling row"},
    };
    // The last argument is 21 rows less 10 visible, the furthest top row a notch may reach. Down
    // from 10 by 3 would give 13 and is cut to 11, but a top row already at 12 stays there:
    // cutting it to 11 as well would make a notch down scroll up. Up from 2 by 3 would give -1 and
    // is cut to 1, so the fixed row never becomes the top row.
    for (const auto& c : cases) EXPECT_EQ(WheelScrolledTopRow(c.Top, c.N, c.Down, 1, 11), c.Expected) << c.What;
}

TEST(PointerRules, PanDirectionsAndCursors)
{
    // Each axis is judged by itself: 5 pixels either way still count as rest and 6 give a
    // direction of 1 or -1. A pan limited to one axis drops the other, so (-6, -6) under
    // ipVertical becomes (0, -1).
    const struct {
        TPoint Offset;
        TIntelliPan Pan;
        TPoint Direction;
        Integer Cursor;
    } cases[] = {
        {{0, 0}, ipBoth, {0, 0}, 8000},        {{5, -5}, ipBoth, {0, 0}, 8000},
        {{0, 6}, ipBoth, {0, 1}, 8001},        {{-6, 0}, ipBoth, {-1, 0}, 8002},
        {{6, 0}, ipBoth, {1, 0}, 8003},        {{0, -6}, ipBoth, {0, -1}, 8004},
        {{6, -6}, ipBoth, {1, -1}, 8005},      {{-6, -6}, ipBoth, {-1, -1}, 8006},
        {{6, 6}, ipBoth, {1, 1}, 8007},        {{-6, 6}, ipBoth, {-1, 1}, 8008},
        {{-6, -6}, ipVertical, {0, -1}, 8004}, {{-6, -6}, ipHorizontal, {-1, 0}, 8002},
    };
    for (const auto& c : cases) {
        const TPoint d = PanDirection(c.Offset, c.Pan);
        EXPECT_EQ(d.X, c.Direction.X) << c.Offset.X << "," << c.Offset.Y;
        EXPECT_EQ(d.Y, c.Direction.Y) << c.Offset.X << "," << c.Offset.Y;
        // The cursor follows from the direction alone, so a vertical pan at (-6, -6) shares 8004
        // with a free pan at (0, -6).
        EXPECT_EQ(PanCursor(d), c.Cursor) << c.Offset.X << "," << c.Offset.Y;
    }
}

TEST(PointerRules, RatingIsHalfAStarPerNinePixelsStarted)
{
    // Only full nines count: 44 holds four of them and rates 2.0, 45 holds five and rates 2.5,
    // while 8 still rates 0.
    const struct {
        Integer Offset;
        double Rate;
    } cases[] = {{0, 0}, {8, 0}, {9, 0.5}, {17, 0.5}, {18, 1.0}, {27, 1.5}, {44, 2.0}, {45, 2.5}};
    // Exact comparison of doubles is sound here because multiples of 0.5 have an exact binary
    // form.
    for (const auto& c : cases) EXPECT_EQ(RatingAtOffset(c.Offset), c.Rate) << "offset " << c.Offset;
}

TEST(PointerRules, ItemSpansHitStrictlyInside)
{
    // The sizes put the borders at 0, 16, 32 and 52. A border belongs to neither neighbour, so 16
    // gives -1 and 17 gives item 1; past 52 there is no item.
    const std::vector<Integer> sizes{16, 16, 20};
    const struct {
        Integer P, Item;
    } cases[] = {{0, -1}, {1, 0}, {15, 0}, {16, -1}, {17, 1}, {31, 1}, {32, -1}, {33, 2}, {51, 2}, {52, -1}, {60, -1}};
    for (const auto& c : cases) EXPECT_EQ(ItemAtOffset(sizes, c.P), c.Item) << "at " << c.P;
    EXPECT_EQ(ItemAtOffset({}, 3), -1);
}

TEST(PointerRules, CellAnchorsNameTheirCell)
{
    // The text names the row first, but the column is the first output, so R3C2 must give 2 and
    // then 3.
    Integer col = -1, row = -1;
    EXPECT_TRUE(CellAnchorTarget(u"CELL://R3C2", col, row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 3);
    EXPECT_TRUE(CellAnchorTarget(u"cell://r10c4", col, row)) << "any case";
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 10);
    // Both are reset so that a value written by a failed parse would show, instead of the 4 left
    // from the last success.
    col = row = -1;
    EXPECT_FALSE(CellAnchorTarget(u"CELL://nowhere", col, row)) << "a reference that does not parse";
    EXPECT_EQ(col, -1);
    EXPECT_FALSE(CellAnchorTarget(u"http://example.com", col, row));
    EXPECT_TRUE(IsCellAnchor(u"cell://R1C1"));
    // The scheme has to match, not just the word: "cell" in a host name makes no anchor.
    EXPECT_FALSE(IsCellAnchor(u"https://cell.example.com"));
}

// The picture: a white disc at the start point with an arrow per direction the pan may run.
TEST(PanIndicator, ShowsTheDirectionsThePanMayRun)
{
    // Finding the name at position 0 makes this a prefix test, so the count does not depend on the
    // points logged after it.
    auto polygons = [](const TRecordingCanvas& C) {
        const auto log = C.Log();
        return std::count_if(log.begin(), log.end(), [](const std::string& L) { return L.rfind("Polygon", 0) == 0; });
    };
    const struct {
        TIntelliPan Pan;
        long Arrows;
    } cases[] = {{ipBoth, 4}, {ipVertical, 2}, {ipHorizontal, 2}, {ipNone, 0}};
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        // The colours are set before drawing so that the checks below can tell a restored pen and
        // brush from ones left as the drawing used them.
        canvas.Pen()->SetColor(clRed);
        canvas.Brush()->SetColor(clGreen);
        DrawPanIndicatorShape(canvas, {40, 30}, c.Pan);
        EXPECT_EQ(polygons(canvas), c.Arrows) << int(c.Pan);
        EXPECT_EQ(canvas.Pen()->Color(), clRed) << "the pen is given back";
        EXPECT_EQ(canvas.Brush()->Color(), clGreen) << "the brush is given back";
    }
    TRecordingCanvas canvas;
    DrawPanIndicatorShape(canvas, {40, 30}, ipVertical);
    const auto log = canvas.Log();
    // Stops the test here, since front() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    // The disc is the first call logged, so the arrows come out on top of it. Its box runs 26
    // pixels each way from the start point (40, 30), which puts the centre line at x = (40 + 66) /
    // 2 = 53.
    EXPECT_NE(log.front().find("40,30,66,56"), std::string::npos) << log.front();
    // The up arrow's tip lies 3 pixels inside the disc's top, on the centre line.
    EXPECT_NE(log[1].find("53,33"), std::string::npos) << log[1];
}

}  // namespace
}  // namespace gw
