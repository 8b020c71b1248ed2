// The window-free arithmetic of the grid's pointer input.
#include "grid/interaction/pointer_rules.h"

#include "grid/foundation/text_utils.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// A pan starts only when the pointer left the indicator by more than this.
constexpr Integer PanDeadZone = 5;
constexpr Integer RatingHalfStarWidth = 9;

Integer Sign(Integer Offset) { return Offset > PanDeadZone ? 1 : Offset < -PanDeadZone ? -1 : 0; }

}  // namespace

// nearbyint follows the current floating-point rounding mode; halves go to even in the default
// mode.
Integer RoundHalfEven(double Value) { return Integer(std::nearbyint(Value)); }

Integer WheelStep(Integer WheelIncrement, Integer LinesPerNotch)
{
    return WheelIncrement < 1 ? LinesPerNotch : WheelIncrement;
}

Integer WheelScrolledTopRow(Integer TopRow, Integer N, bool Down, Integer FixedRows, Integer LastTop)
{
    // Stops at LastTop: from row 10 with N 3 and LastTop 12 the result is 12.
    if (Down) return TopRow < LastTop && TopRow + N >= FixedRows ? std::min(TopRow + N, LastTop) : TopRow;
    // Shortens the step to what is left above: from row 3 with N 5 and one fixed row, N becomes 2
    // and the result is 1.
    if (TopRow - N < FixedRows) N = TopRow - FixedRows;
    return TopRow > FixedRows ? TopRow - N : TopRow;
}

// Dividing by 2.0 keeps the half for the rounding: 3 gives 2, 5 gives 2 and 1 gives 0.
Integer WheelHalfStep(Integer Remaining) { return RoundHalfEven(Remaining / 2.0); }

TPoint PanDirection(TPoint Offset, TIntelliPan Pan)
{
    return {Pan == ipVertical ? 0 : Sign(Offset.X), Pan == ipHorizontal ? 0 : Sign(Offset.Y)};
}

Integer PanCursor(TPoint Direction)
{
    // Rows: up, still, down; columns: left, still, right.
    static constexpr Integer Cursors[3][3] = {{8006, 8004, 8005}, {8002, 8000, 8003}, {8008, 8001, 8007}};
    // Each part must be -1, 0 or 1, as PanDirection returns; adding 1 makes it an index, so (1,
    // -1) reads row 0, column 2: 8005.
    return Cursors[Direction.Y + 1][Direction.X + 1];
}

// Whole half stars only: offset 20 gives 2 steps, a rating of 1.0, and offset 8 gives 0.
double RatingAtOffset(Integer Offset) { return std::trunc(double(Offset) / RatingHalfStarWidth) / 2; }

Integer ItemAtOffset(const std::vector<Integer>& Sizes, Integer P)
{
    Integer start = 0;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const Integer end = start + Sizes[i];
        // With sizes 10 and 20, P 11 gives item 1, while 0, 10 and 30 are boundaries and give -1.
        if (P > start && P < end) return Integer(i);
        start = end;
    }
    return -1;
}

bool IsCellAnchor(StringView Anchor) { return UpperCase(String(Anchor)).find(u"CELL://") != String::npos; }

bool CellAnchorTarget(StringView Anchor, Integer& ACol, Integer& ARow)
{
    if (!IsCellAnchor(Anchor) || Anchor.size() < 7) return false;
    return ParseRowColReference(Anchor.substr(7), ACol, ARow);
}

}  // namespace gw
