// Large memory pages for a large buffer about to be written once, where the system gives them on request.
#pragma once

#include <cstddef>

namespace gw {

// Asks for large pages for the room of a large buffer about to be written, as each fresh page
// costs a fault (and on a virtual machine a costly one). Only a buffer the heap maps on its own
// (from 32 MiB on, whatever its threshold) is asked for: the heap's shared memory is left as it is.
void AskLargePages(void* Data, std::size_t Size);

}  // namespace gw
