// Small records made and freed by the thousand (a grid's cell properties and cell graphics): handed
// out from blocks instead of the C library's heap, a freed record kept for the next of its size.
#pragma once

#include <cstddef>
#include <new>

namespace gw {

// Records of up to MaxSize bytes come from blocks of BlockSize bytes, one list of free records per
// 16-byte size class; larger ones go to the heap. A record is 16-byte aligned.
//
// Why: a grid making a node per row asks for two records per row. The heap searches its bins for
// each, in memory left in pieces by what was freed before, and the records land all over it; from
// blocks they take a few instructions each and lie side by side in the order they were made, so a
// later walk over the rows reads them as a stream.
//
// The price: blocks go back to the system only with the pool (the process's pool lives as long as
// the process), so the memory of a peak of records stays with the process for records to come.
//
// One pool serves one thread: the process's pools are one per thread (Allocate, Free). A record
// freed on another thread than its maker's joins that thread's free list, which is sound because
// no block is ever given back while the process runs.
class TRecordPool {
public:
    static constexpr std::size_t MaxSize = 256;
    static constexpr std::size_t BlockSize = 64 * 1024;

    TRecordPool() = default;
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;
    ~TRecordPool();

    void* Take(std::size_t Size);
    // Size is what Take was asked for (a sized delete hands it back).
    void Give(void* Record, std::size_t Size) noexcept;

    // The calling thread's pool; under the address sanitizer every record goes to the heap
    // instead, so that the sanitizer sees each one (use after free, double free, leaks).
    static void* Allocate(std::size_t Size);
    static void Free(void* Record, std::size_t Size) noexcept;

private:
    struct TFree {
        TFree* Next;
    };
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t Classes = MaxSize / Granule;
    static std::size_t ClassOf(std::size_t Size) { return (Size + Granule - 1) / Granule - 1; }
    void* Carve(std::size_t Rounded);

    TFree* m_free[Classes] = {};
    char* m_next = nullptr;
    char* m_end = nullptr;
    // The blocks, chained through their first bytes, freed with the pool.
    void* m_blocks = nullptr;
};

// Gives a class's records to the thread's pool: derive a class from it (class-specific new and
// delete are inherited, and a sized delete hands back the size of the object's own class).
struct TPooledRecord {
    static void* operator new(std::size_t Size) { return TRecordPool::Allocate(Size); }
    static void operator delete(void* Record, std::size_t Size) noexcept { TRecordPool::Free(Record, Size); }
};

}  // namespace gw
