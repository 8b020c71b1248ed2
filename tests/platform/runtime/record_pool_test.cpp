// The record pool: records handed out from blocks, each freed record reused for its own size class.
#include "platform/runtime/record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace gw {
namespace {

struct TRecordSpan {
    std::uintptr_t From = 0, To = 0;
    bool operator<(const TRecordSpan& Other) const { return From < Other.From; }
};

// Records enough to fill several blocks, of sizes from every class and past the largest, are
// aligned, apart from each other and keep what was written into them.
TEST(RecordPool, RecordsAreAlignedApartAndKeepTheirBytes)
{
    TRecordPool pool;
    struct TTaken {
        unsigned char* Record;
        std::size_t Size;
    };
    std::vector<TTaken> taken;
    const std::size_t sizes[] = {1, 8, 15, 16, 17, 48, 152, 184, 255, 256, 257, 1000};
    std::size_t bytes = 0;
    for (int i = 0; bytes < 4 * TRecordPool::BlockSize; ++i) {
        const std::size_t size = sizes[std::size_t(i) % std::size(sizes)];
        auto* record = static_cast<unsigned char*>(pool.Take(size));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % 16, 0u) << size;
        std::memset(record, i & 0xFF, size);
        taken.push_back({record, size});
        bytes += size;
    }
    std::set<TRecordSpan> spans;
    for (const TTaken& t : taken)
        spans.insert({reinterpret_cast<std::uintptr_t>(t.Record), reinterpret_cast<std::uintptr_t>(t.Record) + t.Size});
    ASSERT_EQ(spans.size(), taken.size());
    for (auto it = spans.begin(); std::next(it) != spans.end(); ++it) EXPECT_LE(it->To, std::next(it)->From);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const unsigned char expected = static_cast<unsigned char>(i & 0xFF);
        EXPECT_TRUE(std::all_of(taken[i].Record, taken[i].Record + taken[i].Size,
                                [&](unsigned char b) { return b == expected; }))
            << "record " << i << " of " << taken[i].Size << " bytes";
    }
    for (const TTaken& t : taken) pool.Give(t.Record, t.Size);
}

// A freed record comes back for the next record of its size class (16 bytes wide), last freed
// first, and for no other class.
TEST(RecordPool, AFreedRecordServesItsOwnSizeClassOnly)
{
    TRecordPool pool;
    void* a48 = pool.Take(48);
    void* b48 = pool.Take(48);
    void* a64 = pool.Take(64);
    pool.Give(a48, 48);
    pool.Give(b48, 48);
    EXPECT_NE(pool.Take(64), a48);
    EXPECT_NE(pool.Take(32), b48);
    EXPECT_EQ(pool.Take(33), b48);  // 33..48 bytes share the class
    EXPECT_EQ(pool.Take(48), a48);
    EXPECT_NE(pool.Take(48), a48);
    pool.Give(a64, 64);
    EXPECT_EQ(pool.Take(49), a64);
    // Records past the largest class come from the heap, freed to it as well.
    void* big = pool.Take(TRecordPool::MaxSize + 1);
    pool.Give(big, TRecordPool::MaxSize + 1);
    pool.Give(nullptr, 48);
}

// A class giving its records to the pool: a derived object deleted through its base hands back
// its own size (under the address sanitizer a wrong size is reported as a mismatch), and a record
// freed by another thread than its maker's is sound.
struct TPooledBase : TPooledRecord {
    virtual ~TPooledBase() = default;
    int Value = 1;
};
struct TPooledDerived : TPooledBase {
    char Payload[100] = {};
};

TEST(RecordPool, PooledClassesFreeTheirOwnSizeOnAnyThread)
{
    std::vector<std::unique_ptr<TPooledBase>> records;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2)
            records.push_back(std::make_unique<TPooledDerived>());
        else
            records.push_back(std::make_unique<TPooledBase>());
        records.back()->Value = i;
    }
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(records[std::size_t(i)]->Value, i);
    std::thread([&] { records.resize(500); }).join();
    records.clear();
    auto again = std::make_unique<TPooledDerived>();
    EXPECT_EQ(again->Value, 1);
}

}  // namespace
}  // namespace gw
