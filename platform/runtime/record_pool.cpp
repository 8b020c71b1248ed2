// Small records handed out from blocks, one free list per size class.
#include "platform/runtime/record_pool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define GW_HEAP_RECORDS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_HEAP_RECORDS 1
#endif
#endif

#ifdef GW_HEAP_RECORDS
#include <sanitizer/allocator_interface.h>
#endif

namespace gw {

TRecordPool::~TRecordPool()
{
    while (m_blocks) {
        void* next = *static_cast<void**>(m_blocks);
        std::free(m_blocks);
        m_blocks = next;
    }
}

void* TRecordPool::Take(std::size_t Size)
{
    if (Size == 0) Size = 1;
    if (Size > MaxSize) return ::operator new(Size);
    const std::size_t c = ClassOf(Size);
    if (TFree* record = m_free[c]) {
        m_free[c] = record->Next;
        return record;
    }
    return Carve((c + 1) * Granule);
}

void* TRecordPool::Carve(std::size_t Rounded)
{
    if (std::size_t(m_end - m_next) < Rounded) {
        // The block's first granule chains it to the others; what is left of the block before
        // goes unused (less than a record).
        void* block = std::aligned_alloc(Granule, BlockSize);
        if (!block) throw std::bad_alloc();
        *static_cast<void**>(block) = m_blocks;
        m_blocks = block;
        m_next = static_cast<char*>(block) + Granule;
        m_end = static_cast<char*>(block) + BlockSize;
    }
    void* record = m_next;
    m_next += Rounded;
    return record;
}

void TRecordPool::Give(void* Record, std::size_t Size) noexcept
{
    if (!Record) return;
    if (Size == 0) Size = 1;
    if (Size > MaxSize) {
        ::operator delete(Record);
        return;
    }
    const std::size_t c = ClassOf(Size);
    auto* record = static_cast<TFree*>(Record);
    record->Next = m_free[c];
    m_free[c] = record;
}

#ifdef GW_HEAP_RECORDS

void* TRecordPool::Allocate(std::size_t Size) { return ::operator new(Size); }

// A record handed back with another size than it was made with would go to another class's free
// list in the pool: the sanitizer's heap knows each record's size, so the mismatch stops here.
void TRecordPool::Free(void* Record, std::size_t Size) noexcept
{
    if (Record && __sanitizer_get_allocated_size(Record) != std::max<std::size_t>(Size, 1)) {
        std::fprintf(stderr, "TRecordPool: a record of %zu bytes freed as %zu bytes\n",
                     __sanitizer_get_allocated_size(Record), Size);
        std::abort();
    }
    ::operator delete(Record);
}

#else

namespace {

// Never destroyed: a record may outlive its thread (freed by another), and blocks of records
// still in use must not go back to the system when the thread ends.
TRecordPool& ThreadPool()
{
    thread_local TRecordPool* pool = nullptr;
    if (!pool) pool = new TRecordPool;
    return *pool;
}

}  // namespace

void* TRecordPool::Allocate(std::size_t Size) { return ThreadPool().Take(Size); }
void TRecordPool::Free(void* Record, std::size_t Size) noexcept { ThreadPool().Give(Record, Size); }

#endif

}  // namespace gw
