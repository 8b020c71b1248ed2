// Records an owner makes by the thousand (a grid's cell properties and cell graphics): carved from
// the owner's own blocks in the order they are made, instead of the C library's heap.
#pragma once

#include <cstddef>
#include <new>

namespace gw {

// Why: a grid making a node per row asks for two records per row. The heap searches its bins for
// each, in memory the last grid freed in pieces, and the records land all over it; from the
// grid's blocks they take a few instructions each and lie side by side in the order they were
// made, so that a walk over the rows reads them as a stream.
//
// An arena is its owner's alone: a record freed goes to its own arena's free list, whatever grid
// frees it, so one grid's order never scatters another's records. Blocks go back to the system
// once the owner has let go (Release) and its last record is freed, so a record may outlive its
// grid. Records whose room (with a 16-byte header) is up to MaxSize bytes, 16-byte aligned
// (larger ones come from the heap); one thread uses an arena, as one thread
// uses its grid.
class TRecordArena {
public:
    static constexpr std::size_t MaxSize = 256;
    static constexpr std::size_t BlockSize = 64 * 1024;

    // Carve: from blocks (the default but under the address sanitizer, see CarvesRecords).
    explicit TRecordArena(bool Carve = CarvesRecords()) : m_carve(Carve) {}
    TRecordArena(const TRecordArena&) = delete;
    TRecordArena& operator=(const TRecordArena&) = delete;

    // The owner's reference is given up: the arena goes when its last record does.
    void Release() noexcept;
    std::size_t LiveRecords() const { return m_live; }
    // Whether arenas carve by default: not under the address sanitizer, where each record is a
    // heap block of its own, so that the sanitizer sees each one (use after free, double free,
    // leaks); the arena still counts them.
    static bool CarvesRecords();

    // A record of Size bytes, and one handed back (what Take returned).
    void* Take(std::size_t Size);
    void Give(void* Record) noexcept;

private:
    ~TRecordArena();
    struct TFree {
        TFree* Next;
    };
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t Classes = MaxSize / Granule;
    static std::size_t ClassOf(std::size_t Size) { return (Size + Granule - 1) / Granule - 1; }
    // A record's room with its header.
    static std::size_t Rounded(std::size_t Size);
    void* Carve(std::size_t Room);
    void DeleteIfUnused() noexcept;

    TFree* m_free[Classes] = {};
    char* m_next = nullptr;
    char* m_end = nullptr;
    void* m_blocks = nullptr;  // chained through their first bytes
    std::size_t m_live = 0;
    bool m_released = false;
    bool m_carve;
};

// The owner's hold on its arena (RAII): released with the owner.
class TRecordArenaHold {
public:
    explicit TRecordArenaHold(bool Carve = TRecordArena::CarvesRecords()) : m_arena(new TRecordArena(Carve)) {}
    TRecordArenaHold(const TRecordArenaHold&) = delete;
    TRecordArenaHold& operator=(const TRecordArenaHold&) = delete;
    ~TRecordArenaHold() { m_arena->Release(); }
    TRecordArena& operator*() const { return *m_arena; }

private:
    TRecordArena* m_arena;
};

// A class whose records may come from an arena: `new (Arena) T(...)` takes one from it, a plain
// `new T(...)` from the heap, and `delete` hands each back where it came from (a header before
// the record names its arena). Derive a class from it; the sized delete hands back the size of
// the object's own class.
struct TArenaRecord {
    static void* operator new(std::size_t Size);
    static void* operator new(std::size_t Size, TRecordArena& Arena);
    static void operator delete(void* Record, std::size_t Size) noexcept;
    // Only when a constructor throws.
    static void operator delete(void* Record, TRecordArena& Arena) noexcept;
};

}  // namespace gw
