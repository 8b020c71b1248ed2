// Room in a vector asked for a few entries at a time: the first request gets what it asks, later
// ones double, so a vector filled by many small requests moves a logarithmic number of times.
#include "platform/runtime/vector_room.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

TEST(VectorRoom, TheFirstRequestGetsExactlyWhatItAsksAndNothingIsLost)
{
    std::vector<int> list;
    GrowFor(list, 1000);
    EXPECT_EQ(list.capacity(), 1000u) << "a vector filled once takes no more than it needs";
    for (int i = 0; i < 1000; ++i) list.push_back(i);
    GrowFor(list, 0);
    EXPECT_EQ(list.capacity(), 1000u) << "room that is there is not asked for again";
    GrowFor(list, 5);
    EXPECT_GE(list.capacity(), 2000u) << "the room doubles past what one more step needs";
    ASSERT_EQ(list.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(list[std::size_t(i)], i);
}

TEST(VectorRoom, ManySmallRequestsMoveTheVectorOnlyLogarithmicallyOften)
{
    // As a smart fill journals a pasted line per row: room for eleven, ten entries written.
    std::vector<int> list;
    int moves = 0;
    for (int call = 0; call < 20000; ++call) {
        const std::size_t before = list.capacity();
        GrowFor(list, 11);
        moves += list.capacity() != before;
        ASSERT_GE(list.capacity(), list.size() + 11);
        for (int k = 0; k < 10; ++k) list.push_back(k);
    }
    EXPECT_LE(moves, 20) << "exact room for each request would move the vector on every call";
}

}  // namespace
}  // namespace gw
