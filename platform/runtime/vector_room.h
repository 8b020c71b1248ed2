// Room in a vector for a few more entries that still doubles when it is asked for again and
// again: reserving exactly what each call needs would move the whole vector on every call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gw {

// Room for Count more entries than List holds: exactly that much for the first large request
// (a vector filled once takes no more than it needs), at least twice the present room after.
template <class T>
void GrowFor(std::vector<T>& List, std::size_t Count)
{
    const std::size_t needed = List.size() + Count;
    if (needed > List.capacity()) List.reserve(std::max(needed, 2 * List.capacity()));
}

}  // namespace gw
