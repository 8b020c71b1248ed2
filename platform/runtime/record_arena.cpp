// Records carved from their owner's blocks, one free list per size class, each record headed by
// the arena it came from.
#include "platform/runtime/record_arena.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define GW_HEAP_RECORDS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GW_HEAP_RECORDS 1
#endif
#endif

namespace gw {

namespace {

#ifdef GW_HEAP_RECORDS
constexpr bool HeapRecords = true;
#else
constexpr bool HeapRecords = false;
#endif

// Before each record: the arena it came from (none for the heap) and the size asked for.
struct alignas(16) THeader {
    TRecordArena* Arena;
    std::size_t Size;
};
static_assert(sizeof(THeader) == 16);

void* Headed(void* Block, TRecordArena* Arena, std::size_t Size)
{
    auto* header = static_cast<THeader*>(Block);
    header->Arena = Arena;
    header->Size = Size;
    return header + 1;
}

THeader* HeaderOf(void* Record) { return static_cast<THeader*>(Record) - 1; }

}  // namespace

bool TRecordArena::CarvesRecords() { return !HeapRecords; }

TRecordArena::~TRecordArena()
{
    while (m_blocks) {
        void* next = *static_cast<void**>(m_blocks);
        std::free(m_blocks);
        m_blocks = next;
    }
}

void TRecordArena::Release() noexcept
{
    m_released = true;
    DeleteIfUnused();
}

void TRecordArena::DeleteIfUnused() noexcept
{
    if (m_released && m_live == 0) delete this;
}

std::size_t TRecordArena::Rounded(std::size_t Size) { return (ClassOf(Size + sizeof(THeader)) + 1) * Granule; }

void* TRecordArena::Take(std::size_t Size)
{
    const std::size_t rounded = Rounded(Size);
    void* block = nullptr;
    if (!m_carve || rounded > MaxSize) {
        block = ::operator new(rounded);
    } else if (TFree* record = m_free[ClassOf(rounded)]) {
        m_free[ClassOf(rounded)] = record->Next;
        block = record;
    } else {
        block = Carve(rounded);
    }
    ++m_live;
    return Headed(block, this, Size);
}

void* TRecordArena::Carve(std::size_t Room)
{
    if (std::size_t(m_end - m_next) < Room) {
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
    m_next += Room;
    return record;
}

void TRecordArena::Give(void* Record) noexcept
{
    THeader* block = HeaderOf(Record);
    if (const std::size_t rounded = Rounded(block->Size); !m_carve || rounded > MaxSize) {
        ::operator delete(block);
    } else {
        auto* free = reinterpret_cast<TFree*>(block);
        free->Next = m_free[ClassOf(rounded)];
        m_free[ClassOf(rounded)] = free;
    }
    --m_live;
    DeleteIfUnused();
}

void* TArenaRecord::operator new(std::size_t Size)
{
    return Headed(::operator new(Size + sizeof(THeader)), nullptr, Size);
}

void* TArenaRecord::operator new(std::size_t Size, TRecordArena& Arena) { return Arena.Take(Size); }

void TArenaRecord::operator delete(void* Record, std::size_t) noexcept
{
    if (!Record) return;
    if (TRecordArena* arena = HeaderOf(Record)->Arena)
        arena->Give(Record);
    else
        ::operator delete(HeaderOf(Record));
}

void TArenaRecord::operator delete(void* Record, TRecordArena&) noexcept { operator delete(Record, 0); }

}  // namespace gw
