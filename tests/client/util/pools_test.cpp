/*
 * Checks the reuse rules of several object, list and array pools, then the small map, list and
 * array helpers. The pools differ in what they do with a returned item: some keep it and hand it
 * out again, others only run the item's hooks or empty it and keep nothing. Reuse is shown by
 * comparing addresses, and refusal by a logged error or an exception, depending on the pool. Some
 * pools are reached through static calls, so their contents outlive a single test body. The helper
 * tests reuse one container from step to step, so a later expected count depends on the earlier
 * calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_map>

#include "client/util/extensions/collection_extensions.h"
#include "client/util/extensions/dictionary_extensions.h"
#include "client/util/pools/array_pool.h"
#include "client/util/pools/object_pool.h"
#include "client/util/pools/toollib_pools.h"
#include "engine/base/random.h"
#include "tests/support/log_capture.h"

namespace {

struct Thing {
    int uses = 0;
};

// The first pool logs a double release and carries on, while the second one throws. Either way the
// item is stored only once, so two later callers can't be given the same object.
TEST(Pools, StackPoolsHandOutTheLastReleasedAndRefuseADoubleRelease) {
    int gets = 0, releases = 0;
    Oqam::UI::ObjectPool<Thing> pool([&](Thing&) { ++gets; }, [&](Thing&) { ++releases; });
    auto first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(first);
    {
        LogCapture log;
        pool.Release(first);
        EXPECT_EQ(log.errors().size(), 1u);
    }
    EXPECT_EQ(pool.countInactive(), 1);
    // The refused second release must not run the release callback, so the count stays at one.
    EXPECT_EQ(releases, 1);
    // The released object comes back first. The next Get finds nothing inactive and makes a second
    // object, which with the very first Get gives three runs of the get callback.
    EXPECT_EQ(pool.Get(), first);
    EXPECT_NE(pool.Get(), first);
    EXPECT_EQ(gets, 3);
    // Both objects are handed out at this point, so Clear has nothing inactive to drop and the
    // total stays at two.
    pool.Clear();
    EXPECT_EQ(pool.countAll(), 2);

    JovScripts::Logic::Utils::Pool<Thing> battle;
    auto item = battle.Get();
    battle.Recycle(item);
    EXPECT_THROW(battle.Recycle(item), Engine::Error);
    EXPECT_EQ(battle.inactiveCount(), 1);
    // Here the only item is inactive, so clearing takes the total down to zero.
    battle.Clear();
    EXPECT_EQ(battle.count(), 0);

    auto list = Oqam::UI::ListPool<int>::Get();
    // The list goes back with three elements in it; the next user must still receive an empty one.
    list->assign({1, 2, 3});
    Oqam::UI::ListPool<int>::Release(list);
    EXPECT_TRUE(Oqam::UI::ListPool<int>::Get()->empty());
}

// Counts the two hooks, so a test can tell that the pool called them even though it stores
// nothing.
struct Tracked : ToolLib::IPooledObject {
    int claims = 0, entries = 0;
    void OnClaim() override { ++claims; }
    void OnEnterPool() override { ++entries; }
};

TEST(Pools, InterfacePoolsKeepNothing) {
    auto tracked = ToolLib::ObjectPool<Tracked>::Claim();
    EXPECT_EQ(tracked->claims, 1);
    // Release sets the caller's handle to null, so a second handle is needed to read the counter
    // afterwards.
    auto kept = tracked;
    ToolLib::ObjectPool<Tracked>::Release(tracked);
    EXPECT_EQ(tracked, nullptr);
    EXPECT_EQ(kept->entries, 1);
    EXPECT_NE(ToolLib::ObjectPoolSimple<Thing>::Claim(), ToolLib::ObjectPoolSimple<Thing>::Claim());
    EXPECT_EQ(ToolLib::ObjectPoolSimple<Thing>::GetSize(), 0);

    std::vector<int> list = ToolLib::ListPool<int>::Claim(16);
    list.assign({1, 2, 3});
    // The list is emptied in place and left with the caller, storage included: the capacity of at
    // least 16 survives and the pool's size stays 0.
    ToolLib::ListPool<int>::Release(list);
    EXPECT_TRUE(list.empty());
    EXPECT_GE(list.capacity(), 16u);
    EXPECT_EQ(ToolLib::ListPool<int>::GetSize(), 0);
    EXPECT_EQ(ToolLib::ArrayPool<int>::Claim(5).size(), 5u);

    int visits = 0;
    GameTools::Utils::CollectionExtentions::ForEach(std::vector<int>{}, [&](int) { ++visits; });
    // The empty vector adds nothing and the second call adds the values 1 + 2, hence 3.
    GameTools::Utils::CollectionExtentions::ForEach(std::vector<int>{1, 2}, [&](int v) { visits += v; });
    EXPECT_EQ(visits, 3);
}

// A request for 5 is rounded up to 8, but 16385 is allocated at exactly that size. The slot is the
// bit length of the size: 16384 needs 15 bits and 32768 needs 16.
TEST(Pools, ArraysByBitLengthAndListsByCapacity) {
    ArrayPool<char> arrays;
    auto five = arrays.Alloc(5);
    EXPECT_EQ(five.size(), 8u);
    // Moving a vector keeps its buffer, so an equal address later proves that the array was
    // reused. A request for 7 also rounds up to 8 and can take it.
    const char* storage = five.data();
    arrays.Collect(std::move(five));
    EXPECT_EQ(arrays.Alloc(7).data(), storage);
    EXPECT_EQ(arrays.Alloc(16385).size(), 16385u);
    arrays.Collect(std::vector<char>(16385));
    EXPECT_EQ(arrays.QueueSize(15), 1u);
    EXPECT_EQ(arrays.Alloc(16384).size(), 16385u);  // Served from queue 15.
    // The previous Alloc took the one array in queue 15. An array of 32768 belongs to slot 16, so
    // queue 15 stays empty.
    arrays.Collect(std::vector<char>(32768));
    EXPECT_EQ(arrays.QueueSize(15), 0u);
    EXPECT_EQ(arrays.Alloc(0).size(), 0u);
    EXPECT_EQ(ArrayPool<char>::GetSlot(16384), 15);
    EXPECT_EQ(ArrayPool<char>::GetSlot(32768), 16);
    EXPECT_EQ(ArrayPool<char>::NextPowerOfTwo(1 << 30), 1 << 30);
    EXPECT_EQ(ArrayPool<char>::NextPowerOfTwo(-3), 0);

    using Geometry = WidgetExtNS::GeometryDataPool<float>;
    // With nothing stored, the requested capacity is not reserved: the caller gets a plain empty
    // vector and has to grow it.
    EXPECT_EQ(Geometry::Claim(100).capacity(), 0u);
    std::vector<float> grown;
    grown.reserve(128);
    // The element makes the later emptiness check meaningful. It fits the reserved space, so the
    // buffer address taken next stays valid.
    grown.push_back(1);
    const float* data = grown.data();
    Geometry::Release(std::move(grown));
    EXPECT_EQ(Geometry::SlotSize(5), 1u);
    // A capacity of 128 is filed under slot 5, and a request for 100 looks in that same slot, so
    // the grown buffer returns without its element.
    auto again = Geometry::Claim(100);
    EXPECT_EQ(again.data(), data);
    EXPECT_TRUE(again.empty());
    Geometry::Release(std::vector<float>());
    EXPECT_EQ(Geometry::SlotSize(0), 1u);
    EXPECT_EQ(Geometry::FindIndex(5), 1);
    // Huge sizes are clamped to the last index, 31, instead of running past the slots.
    EXPECT_EQ(Geometry::FindIndex(std::int64_t{1} << 40), 31);
    // A slot is bounded, so the lists of widgets that are never claimed again do not pile up.
    for (std::size_t i = 0; i < Geometry::maxPerSlot + 10; ++i) Geometry::Release(std::vector<float>());
    EXPECT_EQ(Geometry::SlotSize(0), Geometry::maxPerSlot);
    Geometry::Clear();
    EXPECT_EQ(Geometry::SlotSize(0), 0u);
    EXPECT_EQ(Geometry::SlotSize(5), 0u);
}

TEST(Extensions, DictionaryShortForms) {
    std::unordered_map<std::string, int> map{{"a", 1}};
    std::vector<std::pair<std::string, int>> pairs{{"a", 9}, {"b", 2}, {"b", 3}};
    // Without overwriting, existing keys win, and that includes keys added by the same call: "a"
    // stays 1, and "b" keeps 2 because the second "b" finds it present. With overwriting, the last
    // pair wins and "b" becomes 3.
    DictionaryExtension::AddRange(map, pairs, false);
    EXPECT_EQ(map["a"], 1);
    EXPECT_EQ(map["b"], 2);
    DictionaryExtension::AddRange(map, pairs, true);
    EXPECT_EQ(map["b"], 3);
    EXPECT_EQ(DictionaryExtension::TryGet(map, "z"), 0);

    using JovScripts::Logic::DictionaryExtention;
    std::unordered_map<int, std::int32_t> counts;
    DictionaryExtention::IncCount(counts, 1, 5);
    DictionaryExtention::IncCount(counts, 1, 5);
    EXPECT_EQ(counts[1], 10);
    counts[2] = 2147483647;
    DictionaryExtention::IncCount(counts, 2, 1);
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(counts[2], -2147483647 - 1);  // Wraps.
    int made = 0;
    std::unordered_map<int, std::string> names;
    DictionaryExtention::GetOrCreate(names, 4, [&](int) {
        ++made;
        return std::string("four");
    });
    DictionaryExtention::GetOrCreate(names, 4, [&](int) {
        ++made;
        return std::string("again");
    });
    EXPECT_EQ(made, 1);
    // The factory inserts the key it was asked to make. GetOrCreate reports this as an error
    // instead of choosing between "inside" and "outside".
    EXPECT_THROW(DictionaryExtention::GetOrCreate(names, 5,
                                                  [&](int key) {
                                                      names[key] = "inside";
                                                      return std::string("outside");
                                                  }),
                 Engine::Error);

    using GameTools::Utils::DictionaryExtentions;
    EXPECT_EQ(DictionaryExtentions::GetOrDefault(map, "q", 7), 7);
    EXPECT_EQ(DictionaryExtentions::GetOrAdd(map, "new"), 0);
    EXPECT_TRUE(map.contains("new"));
    // The three entries are "a", "b" and "new", so the earlier lookups of "z" and "q" inserted
    // nothing.
    EXPECT_EQ(DictionaryExtentions::RemoveAll(map, [](const std::string&, int) { return true; }), 3);
    EXPECT_TRUE(map.empty());
    int calls = 0;
    EXPECT_EQ(DictionaryExtentions::RemoveAll(map, [&](const std::string&, int) { return ++calls > 0; }), 0);
    EXPECT_EQ(calls, 0);
}

TEST(Extensions, ListsAsStacksAndShuffles) {
    Thing shared;
    // The same pointer sits at both ends, so a Pop that erased by value would take the front one
    // and leave a different list.
    std::vector<Thing*> list{&shared, nullptr, &shared};
    // The last element is taken: the one at the front stays.
    EXPECT_EQ(DictionaryExtension::Pop(list), &shared);
    EXPECT_EQ(list, (std::vector<Thing*>{&shared, nullptr}));
    std::vector<int> empty;
    EXPECT_EQ(DictionaryExtension::Peek(empty), 0);
    EXPECT_EQ(DictionaryExtension::Pop(empty), 0);
    // A null list is ignored. The element type is spelled out because nullptr carries none.
    DictionaryExtension::Push<int>(nullptr, 3);
    DictionaryExtension::Push(&empty, 3);
    EXPECT_EQ(empty, std::vector<int>{3});

    using GameTools::Utils::ListExtentions;
    EXPECT_FALSE(ListExtentions::AddIfAbsent(empty, 3));
    EXPECT_TRUE(ListExtentions::AddIfAbsent(empty, 4));
    // A miss appends the factory's result, plain values included; a hit calls no factory.
    EXPECT_EQ(ListExtentions::GetOrAdd(
                  empty, [](int v) { return v > 10; }, [] { return 11; }),
              11);
    EXPECT_EQ(empty, (std::vector<int>{3, 4, 11}));
    // Both 4 and 11 match, and the first match is returned. The factory throws, so calling it on a
    // hit would fail the test.
    EXPECT_EQ(ListExtentions::GetOrAdd(
                  empty, [](int v) { return v > 3; }, []() -> int { throw std::logic_error("called"); }),
              4);
    EXPECT_EQ(empty.size(), 3u);
    // The predicate accepts the null element, yet a null match counts as a miss: the new pointer
    // is appended and the null one stays in front.
    std::vector<std::shared_ptr<int>> pointers{nullptr};
    const auto added = ListExtentions::GetOrAdd(
        pointers, [](const auto&) { return true; }, [] { return std::make_shared<int>(1); });
    EXPECT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers.back(), added);

    std::vector<int> wide(12, 1);
    wide.reserve(16);
    ToolLib::ListExtensions::ClearFast(wide);
    EXPECT_TRUE(wide.empty());
    EXPECT_EQ(wide.capacity(), 16u);
    EXPECT_EQ(ToolLib::ListExtensions::ToArrayFromPool(std::vector<int>{}).size(), 0u);
    EXPECT_EQ(ToolLib::ListExtensions::ToArrayFromPool(std::vector<int>{1, 2}), (std::vector<int>{1, 2}));

    // Two elements draw once: k = 0 swaps, k = 1 keeps them.
    for (int seed = 0; seed < 20; ++seed) {
        // Seeding twice with the same value lets the test see the draw that Shuffle is about to
        // make.
        Engine::Random::InitState(seed);
        const int k = Engine::Random::Range(0, 2);
        Engine::Random::InitState(seed);
        std::vector<int> pair{1, 2};
        ToolLib::ExtMethods::Shuffle(pair);
        EXPECT_EQ(pair, k == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2}));
    }

    struct Pooled : ToolLib::IPooledRelease {
        int* released;
        explicit Pooled(int* r) : released(r) {}
        void Release() override { ++*released; }
    };
    int released = 0;
    std::vector<std::shared_ptr<Pooled>> items{std::make_shared<Pooled>(&released),
                                               std::make_shared<Pooled>(&released)};
    ToolLib::ExtMethods::ReleaseRecursive(items);
    EXPECT_EQ(released, 2);
    EXPECT_TRUE(items.empty());

    const int values[] = {3, 5, 3};
    EXPECT_TRUE(GameTools::Utils::ArrayExtentions::Contains<int>(values, 3));
    int asked = 0;
    // The comma expression counts each question before answering it. The match is the second
    // element, so the third is not asked about.
    EXPECT_TRUE(GameTools::Utils::ArrayExtentions::Exists<int>(values, [&](int v) { return ++asked, v == 5; }));
    EXPECT_EQ(asked, 2);
}

}  // namespace
