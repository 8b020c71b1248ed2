// Global memory blocks, the way data travels between a drag's source and its target: a block is
// named by a handle that is never reused, locked for its bytes and freed by whoever owns it.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <cstdint>

namespace gw {

using HGLOBAL = uintptr_t;

enum : Cardinal {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GMEM_SHARE = 0x2000,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

// A new block of Bytes bytes (zero-filled with GMEM_ZEROINIT); 0 when the memory cannot be had,
// as for any block larger than the machine's memory.
HGLOBAL GlobalAlloc(Cardinal Flags, std::size_t Bytes);
// The block's bytes, counted as one more lock; nullptr for a handle that names no block.
void* GlobalLock(HGLOBAL Block);
// One lock less; whether the block is still locked.
bool GlobalUnlock(HGLOBAL Block);
// The block's size; 0 for a handle that names no block.
std::size_t GlobalSize(HGLOBAL Block);
// 0 when freed, else the handle (it named no block).
HGLOBAL GlobalFree(HGLOBAL Block);

}  // namespace gw
