/*
 * Checks a map that iterates in insertion order while still finding entries by key. Erasing leaves
 * holes that are later compacted, and copies and moves take the entries along, so the tests
 * compare what iteration gives with what Find gives after each such change. Sets and erasures
 * report through their return value whether the key was new or present.
 */
#include "engine/base/ordered_map.h"

#include <gmock/gmock.h>

#include <string>

namespace Engine {

using Map = OrderedMap<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Map& map) { return {map.begin(), map.end()}; }

TEST(OrderedMap, KeepsInsertionOrderThroughReplaceAndErase) {
    Map map;
    EXPECT_TRUE(map.Set("c", 1));
    EXPECT_TRUE(map.Set("a", 2));
    // Indexing a missing key adds it at the end, as Set does.
    map["b"] = 3;
    EXPECT_FALSE(map.Set("c", 10));  // Stays first.
    EXPECT_TRUE(map.Erase("a"));
    EXPECT_FALSE(map.Erase("a"));
    map.Set("a", 4);  // Comes back at the end.
    EXPECT_THAT(Entries(map),
                testing::ElementsAre(testing::Pair("c", 10), testing::Pair("b", 3), testing::Pair("a", 4)));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(*map.Find("b"), 3);
    EXPECT_EQ(map.Find("x"), nullptr);
    EXPECT_TRUE(map.contains("a"));
}

TEST(OrderedMap, ErasingWhileIteratingAndCompactingKeepOrderAndLookups) {
    Map map;
    for (int i = 0; i < 100; ++i) map.Set(std::to_string(i), i);
    // Erase returns the iterator to go on from, so only kept entries need std::next. The 34
    // multiples of 3 go and 66 entries stay.
    for (auto it = map.begin(); it != map.end();) it = it->second % 3 == 0 ? map.erase(it) : std::next(it);
    for (int i = 100; i < 120; ++i) map.Set(std::to_string(i), i);  // Compacts the holes away.
    std::vector<int> values;
    // A lookup still pointing at a place from before the compacting would give a wrong value here.
    for (const auto& [key, value] : map) {
        values.push_back(value);
        EXPECT_EQ(*map.Find(key), value);
    }
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (i % 3 != 0) expected.push_back(i);
    for (int i = 100; i < 120; ++i) expected.push_back(i);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(map.size(), expected.size());
}

TEST(OrderedMap, CopiesAndMovesKeepTheirOwnLookups) {
    Map map;
    for (int i = 0; i < 40; ++i) map.Set(std::to_string(i), i);
    // Makes holes first, so that copying and moving have to cope with them; the 20 odd keys
    // remain.
    for (int i = 0; i < 40; i += 2) map.Erase(std::to_string(i));
    Map copy = map;
    copy.Set("1", 100);
    EXPECT_EQ(*map.Find("1"), 1);  // The copy is apart.
    Map moved = std::move(copy);
    EXPECT_EQ(*moved.Find("1"), 100);
    // An erased key must not come back through a copy or a move.
    EXPECT_EQ(moved.Find("0"), nullptr);
    EXPECT_EQ(moved.size(), 20u);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from map is empty and usable.
    copy.Set("x", 1);
    EXPECT_EQ(*copy.Find("x"), 1);
    // The target still has entries of its own, which the assignment replaces.
    map = std::move(moved);
    for (const auto& [key, value] : map) EXPECT_EQ(*map.Find(key), value);
    EXPECT_EQ(*map.Find("39"), 39);
    map = map;  // Self-assignment keeps everything.
    EXPECT_EQ(map.size(), 20u);
}

}  // namespace Engine
