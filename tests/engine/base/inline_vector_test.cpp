/*
 * Checks a vector that keeps its first two elements inline and moves to the heap beyond that. The
 * elements are shared pointers from Made, whose own vector holds one owner of each, so any count
 * above one belongs to the containers under test. Values reads the numbers back to check order,
 * while the counts check that copying, growing, erasing and destroying each release what they
 * should.
 */
#include "engine/base/inline_vector.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

using Items = InlineVector<std::shared_ptr<int>, 2>;

std::vector<int> Values(const Items& items) {
    std::vector<int> values;
    for (const auto& item : items) values.push_back(*item);
    return values;
}

// Element i holds the number i, so values read back also tell which pointers they came from.
std::vector<std::shared_ptr<int>> Made(int count) {
    std::vector<std::shared_ptr<int>> made;
    for (int i = 0; i < count; ++i) made.push_back(std::make_shared<int>(i));
    return made;
}

// Shared pointers count their owners, so a lost, doubled or leaked element shows in `use_count`.
TEST(InlineVector, KeepsOrderAndOwnershipAcrossTheMoveToTheHeap) {
    const auto made = Made(5);
    {
        Items items;
        items.push_back(made[0]);
        items.push_back(made[1]);
        EXPECT_EQ(items.capacity(), 2u);
        items.push_back(made[2]);  // Leaves the inline room.
        EXPECT_GE(items.capacity(), 3u);
        items.emplace_back(made[3]);
        // The argument refers into the storage being replaced, so it must be copied before the old
        // elements are gone.
        items.push_back(items[0]);  // An element of its own, copied as the storage moves.
        EXPECT_THAT(Values(items), testing::ElementsAre(0, 1, 2, 3, 0));
        // One owner in made, and one each in the first and last place of items.
        EXPECT_EQ(made[0].use_count(), 3);
        EXPECT_EQ(made[4].use_count(), 1);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(made[std::size_t(i)].use_count(), 2);
    }
    // With items destroyed, only made owns them again.
    for (const auto& each : made) EXPECT_EQ(each.use_count(), 1);
}

TEST(InlineVector, ErasesInlineAndOnTheHeap) {
    const auto made = Made(4);
    Items small;
    small.push_back(made[0]);
    small.push_back(made[1]);
    small.erase(small.begin(), small.begin() + 1);
    EXPECT_THAT(Values(small), testing::ElementsAre(1));
    EXPECT_EQ(made[0].use_count(), 1);

    Items large;
    for (const auto& each : made) large.push_back(each);
    // std::remove shifts 3 into the place of 2, and erase then destroys the spare tail.
    large.erase(std::remove(large.begin(), large.end(), made[2]), large.end());
    // An empty range at the end must change nothing.
    large.erase(large.end(), large.end());
    EXPECT_THAT(Values(large), testing::ElementsAre(0, 1, 3));
    EXPECT_EQ(made[2].use_count(), 1);
    large.clear();
    EXPECT_TRUE(large.empty());
    EXPECT_EQ(made[3].use_count(), 1);
    EXPECT_EQ(made[1].use_count(), 2);  // Still in `small`.
}

}  // namespace Engine
