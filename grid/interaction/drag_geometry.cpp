// The window-free arithmetic of dragging cells.
#include "grid/interaction/drag_geometry.h"

#include <algorithm>
#include <utility>

namespace gw {

// Works out drag pictures, leftover source cells and the resize handle from the arguments alone,
// with no shared state. Grid rectangles include their right and bottom cells; pixel rectangles end
// just before theirs.
TRect DragImageSource(TRect First, TRect Last)
{
    // A block given from right to left yields the same picture.
    if (First.Left > Last.Left) std::swap(First, Last);
    // Only the vertical edges are exchanged here, so bottom-left and top-right corners also work.
    if (Last.Bottom < First.Bottom) {
        std::swap(First.Bottom, Last.Bottom);
        std::swap(First.Top, Last.Top);
    }
    // Cells spanning 10 to 30 and 30 to 50 give 11 to 52, 41 pixels for 40.
    return {First.Left + 1, First.Top + 1, Last.Right + 2, Last.Bottom + 2};
}

std::vector<TGridRect> CellsClearedAfterMove(const TGridRect& Source, const TGridRect& Drop)
{
    const Integer left = std::max(Source.Left, Drop.Left), right = std::min(Source.Right, Drop.Right);
    const Integer top = std::max(Source.Top, Drop.Top), bottom = std::min(Source.Bottom, Drop.Bottom);
    if (left > right || top > bottom) return {Source};
    std::vector<TGridRect> cleared;
    auto add = [&](Integer L, Integer T, Integer R, Integer B) {
        if (L <= R && T <= B) cleared.push_back(TGridRect{L, T, R, B});
    };
    // The side strips cover only the shared rows, so no cell is listed twice. Columns and rows 1-3
    // dropped on 2-4 leave row 1 and column 1 of rows 2-3; add skips the empty strips.
    add(Source.Left, Source.Top, Source.Right, top - 1);
    add(Source.Left, bottom + 1, Source.Right, Source.Bottom);
    add(Source.Left, top, left - 1, bottom);
    add(right + 1, top, Source.Right, bottom);
    return cleared;
}

std::vector<TGridRect> SourceAfterInsertedRows(const TGridRect& Source, Integer At, Integer Count)
{
    if (Count <= 0 || At > Source.Bottom) return {Source};
    if (At <= Source.Top) return {{Source.Left, Source.Top + Count, Source.Right, Source.Bottom + Count}};
    // Rows 2-5 with two rows inserted at 4 become 2-3 and 6-7.
    return {{Source.Left, Source.Top, Source.Right, At - 1},
            {Source.Left, At + Count, Source.Right, Source.Bottom + Count}};
}

std::vector<Integer> RowsRemovedAfterMove(const std::vector<TGridRect>& Source, const TGridRect& Drop)
{
    std::vector<Integer> rows;
    for (const TGridRect& piece : Source)
        for (Integer r = piece.Top; r <= piece.Bottom; ++r)
            if (Drop.Left < 0 || r < Drop.Top || r > Drop.Bottom) rows.push_back(r);
    // Sorting through reverse iterators gives descending order, so removing one row leaves the
    // indexes still to come valid.
    std::sort(rows.rbegin(), rows.rend());
    return rows;
}

TRect SelectionResizeHandle(const TRect& Cell, bool RightToLeft)
{
    constexpr Integer Side = 6;
    const Integer left = RightToLeft ? Cell.Left : Cell.Right - Side;
    return {left, Cell.Bottom - Side, left + Side, Cell.Bottom};
}

}  // namespace gw
