/*
 * Exercises the object pool with a type that counts the calls made on it. Objects are parked under
 * a class name and handed out again in the order they came, or made new when none is left; the
 * tests hold their own references, so the counters stay readable after the pool lets an object go.
 */
#include <gmock/gmock.h>

#include "client/core/pool/pool_manager.h"

namespace GameFrameWork {
namespace {

/// Counts what the pool does to it.
class Pooled final : public PoolData {
public:
    int inits = 0;
    int parks = 0;
    int drops = 0;
    void Init() override { ++inits; }
    void Destory() override { ++parks; }
    void RemoveFromMemory() override {
        ++drops;
        // The base call must stay: Pooled keeps no finished state of its own, yet Add has to
        // recognise such an object later.
        PoolData::RemoveFromMemory();
    }
};

TEST(PoolManager, KeepsAtMost101ObjectsOfAClass) {
    PoolManager pool;
    std::vector<Engine::Ref<Pooled>> made;
    for (int i = 0; i < 102; ++i) {
        made.push_back(Engine::MakeRef<Pooled>());
        pool.Add(made.back().get());
    }
    EXPECT_EQ(made[100]->drops, 0);
    EXPECT_EQ(made[101]->drops, 1);
    // The object over the limit is parked first and dropped afterwards, so both counters rise.
    EXPECT_EQ(made[101]->parks, 1);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(pool.GetData<Pooled>().get(), made[i].get()) << i;  // Oldest first.
    const Engine::Ref<Pooled> fresh = pool.GetData<Pooled>();
    EXPECT_EQ(std::find(made.begin(), made.end(), fresh), made.end());
    EXPECT_EQ(fresh->inits, 1);
}

TEST(PoolManager, FinishedObjectsTwiceAddedAndOtherNames) {
    PoolManager pool;
    Engine::Ref<Pooled> finished = Engine::MakeRef<Pooled>();
    finished->RemoveFromMemory();
    pool.Add(finished.get());
    EXPECT_EQ(finished->parks, 0);  // Never parked.
    // One drop is the test's own call, the other comes from Add refusing the object.
    EXPECT_EQ(finished->drops, 2);

    Engine::Ref<Pooled> twice = Engine::MakeRef<Pooled>();
    pool.Add(twice.get());
    pool.Add(twice.get());
    EXPECT_EQ(twice->parks, 2);
    EXPECT_EQ(pool.GetData<Pooled>().get(), twice.get());
    EXPECT_NE(pool.GetData<Pooled>().get(), twice.get());  // It stood once.

    Engine::Ref<Pooled> named = Engine::MakeRef<Pooled>();
    pool.Add(named.get(), "Other");
    // GetData looks under the name of the type, so an object stored under "Other" is not found.
    EXPECT_NE(pool.GetData<Pooled>().get(), named.get());
    pool.Add(named.get(), PoolManager::ClassName(typeid(Pooled)));
    pool.ClearPool();
    EXPECT_NE(pool.GetData<Pooled>().get(), named.get());
    EXPECT_EQ(PoolManager::ClassName(typeid(PoolData)), "GameFrameWork.PoolData");
}

}  // namespace
}  // namespace GameFrameWork
