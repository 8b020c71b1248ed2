// The marks a row keeps in per-row lists beside its cells (modified, disabled): rows that move
// take theirs along, and the rows they pass keep their own.
#pragma once

#include "grid/foundation/int_list.h"

#include <cstddef>
#include <vector>

namespace gw {

// A per-row list's entries at Places (0 past its end), in the order of Places.
inline std::vector<Integer> EntriesAt(const TIntList& List, const std::vector<Integer>& Places)
{
    std::vector<Integer> entries;
    entries.reserve(Places.size());
    for (const Integer p : Places) entries.push_back(p >= 0 && p < List.Count() ? List.GetInteger(p) : 0);
    return entries;
}

// Entries[I] (noted at Places[I]) goes to Places[To(I)]. The list grows, with cleared entries, only
// where a set entry goes past its end: a row past the end reads as cleared already.
template <class NewPlace>
void PutEntries(TIntList& List, const std::vector<Integer>& Places, const std::vector<Integer>& Entries, NewPlace&& To)
{
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const Integer at = Places[std::size_t(To(i))];
        if (at < 0 || (at >= List.Count() && Entries[i] == 0)) continue;
        while (List.Count() <= at) List.Insert(List.Count(), 0);
        List.SetInteger(at, Entries[i]);
    }
}

}  // namespace gw
