// Where moved rows and columns land: a block's target named before the block leaves, taken to
// the place it has once the block is out; an index after one item moved; a row after the rows of
// contracted nodes came back.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <vector>

namespace gw {

// The displayed row at which Count rows taken out at From are put back so that they stand
// before what was row To: a target at or after the block's end moves up by the block.
constexpr Integer MovedRowsTarget(Integer From, Integer To, Integer Count)
{
    return From + Count <= To ? To - Count : To;
}

// Where the item at Index stands after the Count items from From were taken out and put back at
// Target (the place MovedRowsTarget gives, counted once they are out).
constexpr Integer MovedBlockIndex(Integer Index, Integer From, Integer Count, Integer Target)
{
    if (Index >= From && Index < From + Count) return Target + Index - From;
    const Integer closed = Index >= From + Count ? Index - Count : Index;
    return closed >= Target ? closed + Count : closed;
}

// Where displayed row Row stands once the nodes at the displayed rows Nodes (ascending) showed
// Shown rows below them each: moved down by the rows shown above it, and with Past below the rows
// its own node showed.
inline Integer PlaceAfterExpanding(Integer Row, const std::vector<Integer>& Nodes, const std::vector<Integer>& Shown,
                                   bool Past = false)
{
    Integer at = Row;
    for (std::size_t i = 0; i < Nodes.size(); ++i)
        if (Nodes[i] < Row || (Past && Nodes[i] == Row)) at += Shown[i];
    return at;
}

// Where the item at Index stands after the item at From moved to To, those between closing up.
constexpr Integer MovedIndex(Integer Index, Integer From, Integer To)
{
    if (Index == From) return To;
    if (To < From && Index >= To && Index < From) return Index + 1;
    if (To > From && Index > From && Index <= To) return Index - 1;
    return Index;
}

}  // namespace gw
