// The record arena: records carved in the order they are made, each freed one reused for its own
// size, each record handed back to where it came from, and an arena that waits for its last one.
#include "platform/runtime/record_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gw {
namespace {

std::uintptr_t Address(const void* P) { return reinterpret_cast<std::uintptr_t>(P); }

// The record base second, as the grid's cell graphic has it: delete through the first base must
// still hand back the whole record.
struct TFirstBase {
    virtual ~TFirstBase() = default;
    int Value = 1;
};
struct TRecord : TFirstBase, TArenaRecord {
    char Payload[100] = {};
};
struct TBigRecord : TFirstBase, TArenaRecord {
    char Payload[TRecordArena::MaxSize] = {};
};
struct TThrowing : TArenaRecord {
    TThrowing() { throw std::runtime_error("refused"); }
};

// Records from an arena and from the heap, deleted through a base in any order, small and past
// the largest size; the arena counts its own only, and a constructor that throws hands its
// record back. Carved, and as the sanitizer build makes them.
class RecordArenaByKind : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(CarvedAndHeap, RecordArenaByKind, testing::Bool());

TEST_P(RecordArenaByKind, EachRecordGoesBackWhereItCameFrom)
{
    TRecordArenaHold hold(GetParam());
    TRecordArena& arena = *hold;
    std::vector<std::unique_ptr<TFirstBase>> records;
    for (int i = 0; i < 3000; ++i) {
        if (i % 3 == 0)
            records.emplace_back(new (arena) TRecord);
        else if (i % 3 == 1)
            records.emplace_back(new TRecord);
        else
            records.emplace_back(new (arena) TBigRecord);
        records.back()->Value = i;
    }
    EXPECT_EQ(arena.LiveRecords(), 2000u);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(records[std::size_t(i)]->Value, i);
        EXPECT_EQ(Address(records[std::size_t(i)].get()) % 16, 0u);
    }
    for (std::size_t i = 0; i < records.size(); i += 2) records[i].reset();
    EXPECT_EQ(arena.LiveRecords(), 1000u);
    records.clear();
    EXPECT_EQ(arena.LiveRecords(), 0u);
    EXPECT_THROW(new (arena) TThrowing, std::runtime_error);
    EXPECT_EQ(arena.LiveRecords(), 0u);
}

// Records made from a grid's arena may outlive the grid: the arena goes with the last of them
// (the sanitizers report a record freed into a freed arena, or an arena never freed).
TEST_P(RecordArenaByKind, AnArenaLetGoOfWaitsForItsLastRecord)
{
    std::vector<std::unique_ptr<TRecord>> kept;
    {
        TRecordArenaHold hold(GetParam());
        for (int i = 0; i < 5000; ++i) kept.emplace_back(new (*hold) TRecord);
        kept.back()->Payload[99] = 'x';
    }
    EXPECT_EQ(kept.back()->Payload[99], 'x');
    kept.resize(10);
    kept.clear();
    TRecordArenaHold unused;  // never used: goes with its hold
}

// Carved records lie side by side in the order they were made, across blocks keep what was
// written into them, and a freed record serves the next of its own size, last freed first.
TEST(RecordArena, RecordsAreCarvedInOrderAndFreedOnesReused)
{
    TRecordArenaHold hold(true);
    TRecordArena& arena = *hold;
    std::vector<unsigned char*> taken;
    for (std::size_t i = 0; i < 3 * TRecordArena::BlockSize / 112; ++i) {
        taken.push_back(static_cast<unsigned char*>(arena.Take(100)));
        std::memset(taken.back(), int(i & 0xFF), 100);
    }
    std::size_t sideBySide = 0;
    for (std::size_t i = 1; i < taken.size(); ++i) sideBySide += Address(taken[i]) - Address(taken[i - 1]) == 128;
    EXPECT_GE(sideBySide, taken.size() - 4);  // a new block now and then
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (std::size_t b = 0; b < 100; ++b) ASSERT_EQ(taken[i][b], i & 0xFF) << i;
    arena.Give(taken[5]);
    arena.Give(taken[9]);
    void* other = arena.Take(200);
    EXPECT_NE(other, taken[5]);
    EXPECT_NE(other, taken[9]);
    EXPECT_EQ(arena.Take(112), taken[9]);  // 97..112 bytes share a record's room with 100
    EXPECT_EQ(arena.Take(97), taken[5]);
    arena.Give(other);
    for (std::size_t i = 0; i < taken.size(); ++i) arena.Give(taken[i]);
    EXPECT_EQ(arena.LiveRecords(), 0u);
}

}  // namespace
}  // namespace gw
