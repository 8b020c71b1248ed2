// Global memory blocks in a table keyed by handle: a stale or forged handle finds nothing.
#include "platform/ui/global_memory.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>

#include <unistd.h>

namespace gw {

namespace {

struct TBlock {
    std::unique_ptr<unsigned char[]> Bytes;
    std::size_t Size = 0;
    Integer Locks = 0;
};

struct TBlocks {
    std::mutex Lock;
    std::map<HGLOBAL, TBlock> Table;
    HGLOBAL Next = 0x10;
};

TBlocks& Blocks()
{
    static TBlocks blocks;
    return blocks;
}

// The largest block: no more than the machine's memory. An allocator asked for more may end the
// program rather than fail, and the byte kept beyond the block can never wrap the size round.
std::size_t MaxBlockBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::size_t(1) << 32;
    return std::size_t(pages) * std::size_t(pageSize);
}

}  // namespace

HGLOBAL GlobalAlloc(Cardinal Flags, std::size_t Bytes)
{
    if (Bytes > MaxBlockBytes()) return 0;
    // A block of zero bytes still has an address to lock.
    std::unique_ptr<unsigned char[]> bytes(Flags & GMEM_ZEROINIT ? new (std::nothrow) unsigned char[Bytes + 1]()
                                                                 : new (std::nothrow) unsigned char[Bytes + 1]);
    if (!bytes) return 0;
    TBlocks& b = Blocks();
    std::lock_guard guard(b.Lock);
    const HGLOBAL handle = b.Next++;
    b.Table.emplace(handle, TBlock{.Bytes = std::move(bytes), .Size = Bytes});
    return handle;
}

void* GlobalLock(HGLOBAL Block)
{
    TBlocks& b = Blocks();
    std::lock_guard guard(b.Lock);
    const auto it = b.Table.find(Block);
    if (it == b.Table.end()) return nullptr;
    ++it->second.Locks;
    return it->second.Bytes.get();
}

bool GlobalUnlock(HGLOBAL Block)
{
    TBlocks& b = Blocks();
    std::lock_guard guard(b.Lock);
    const auto it = b.Table.find(Block);
    if (it == b.Table.end() || it->second.Locks == 0) return false;
    return --it->second.Locks > 0;
}

std::size_t GlobalSize(HGLOBAL Block)
{
    TBlocks& b = Blocks();
    std::lock_guard guard(b.Lock);
    const auto it = b.Table.find(Block);
    return it == b.Table.end() ? 0 : it->second.Size;
}

HGLOBAL GlobalFree(HGLOBAL Block)
{
    TBlocks& b = Blocks();
    std::lock_guard guard(b.Lock);
    return b.Table.erase(Block) ? 0 : Block;
}

}  // namespace gw
