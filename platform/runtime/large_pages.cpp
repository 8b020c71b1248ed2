// Large pages asked for through the system's memory advice.
#include "platform/runtime/large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace gw {

void AskLargePages(void* Data, std::size_t Size)
{
#ifdef MADV_HUGEPAGE
    if (Size < (std::size_t(32) << 20)) return;
    constexpr std::uintptr_t Large = std::uintptr_t(2) << 20;
    // The start is rounded up and the end down to 2 MiB bounds, so neighbouring memory is not
    // touched: a buffer from 5 to 45 MiB is advised from 6 to 44.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(Data) + Large - 1) & ~(Large - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(Data) + Size) & ~(Large - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)Data;
    (void)Size;
#endif
}

}  // namespace gw
