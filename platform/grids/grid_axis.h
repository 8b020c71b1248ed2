// One axis of the grid (its columns or its rows): how many, how big each is, and where each one
// starts, at a cost that does not grow with the count.
#pragma once

#include "platform/runtime/types.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gw {

// Sizes are kept as a default plus the exceptions (the items whose size was set to something
// else), sorted by index, with the running sum of their differences from the default. Where an
// item starts and which item covers a pixel are then a binary search over the exceptions, so a
// grid of ten million rows of the default height answers as fast as one of ten.
//
// Every item is followed by a grid line: its extent is its size plus LineWidth. Positions are
// 64-bit, since ten million rows of a large height pass 2^31 pixels.
class TGridAxis {
public:
    // The largest size and line width kept (larger ones are taken as this): far beyond any
    // screen, and small enough that a pixel of the client plus a size and a line width, as a
    // cell's rectangle and its grid line are made, stays within Integer.
    static constexpr Integer MaxSize = 1 << 24;
    // A size as the axis keeps it: 0 .. MaxSize.
    static Integer ClampSize(Integer Value) { return std::clamp(Value, 0, MaxSize); }

    Integer Count() const { return m_count; }
    // Items at or beyond the new count forget their sizes: they come back with the default.
    void SetCount(Integer Value);
    Integer DefaultSize() const { return m_defaultSize; }
    // Every item takes the new default (the exceptions are dropped).
    void SetDefaultSize(Integer Value);
    Integer LineWidth() const { return m_lineWidth; }
    void SetLineWidth(Integer Value) { m_lineWidth = ClampSize(Value); }

    // The size of an item; the default for an index outside the axis.
    Integer Size(Integer Index) const;
    // Sizes are held to 0 .. MaxSize; an index outside the axis is ignored.
    void SetSize(Integer Index, Integer Value);
    Integer Extent(Integer Index) const { return Size(Index) + m_lineWidth; }
    bool HasExceptions() const { return !m_exceptions.empty(); }
    // Whether an item at Index or after it has a size of its own.
    bool HasExceptionsFrom(Integer Index) const { return LowerBound(Index) < m_exceptions.size(); }

    // Where an item starts: the extents of the items before it (Start(Count()) is the total).
    int64_t Start(Integer Index) const;
    // The item whose extent holds Position, with Position measured from the start of item 0;
    // Count() when Position lies beyond the last item, -1 before the first.
    Integer IndexAt(int64_t Position) const;

    // The sizes follow an item moved from From to To, the items between closing up.
    void Move(Integer From, Integer To);
    // The sizes of the items named (ascending, no repeats) go and the sizes after each close up,
    // in one pass over the exceptions; the count stays for the owner to lower (SetCount), so that
    // it sees the change of count as any other.
    void DeleteItems(const std::vector<Integer>& Ascending);
    // The opposite: items come in at the places named (ascending, no repeats, each its index once
    // all are in) with the sizes given, the items after each moving down, in one pass. The owner
    // raises the count first; an item pushed past the count forgets its size.
    struct TPlacedSize {
        Integer Index;
        Integer Size;
    };
    void InsertItems(const std::vector<TPlacedSize>& Ascending);

private:
    struct TException {
        Integer Index;
        Integer Size;
    };
    int64_t Stride() const { return int64_t(m_defaultSize) + m_lineWidth; }
    // The first exception at or after Index.
    std::size_t LowerBound(Integer Index) const;
    // The sum of the differences from the default of the first N exceptions.
    int64_t Delta(std::size_t N) const;
    // The exceptions from position First on changed (were set, inserted or erased): the running
    // sums before it still hold.
    void Changed(std::size_t First = 0) { m_deltaValid = std::min(m_deltaValid, First); }

    Integer m_count = 0;
    Integer m_defaultSize = 0;
    Integer m_lineWidth = 0;
    std::vector<TException> m_exceptions;
    // m_delta[k]: the sum of (Size - default) over exceptions 0 .. k - 1, valid for k up to
    // m_deltaValid and extended on use only as far as asked. A change at an exception keeps the
    // sums before it, so sizes set one after another from the top down (an auto-size, a fill)
    // cost a step each, not a rebuild each, even when the total is read after every one.
    mutable std::vector<int64_t> m_delta{0};
    mutable std::size_t m_deltaValid = 0;
};

}  // namespace gw
