/*
 * Covers two kinds of singleton. The plain one is made by the first Instance call, once even when
 * several threads ask together. The component one, tried through Timer, is taken from the scenes
 * if one is there, else made under the object whose component SingletonRoot holds, and is null
 * when neither exists.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "client/core/singleton/behaviour_singleton.h"
#include "client/core/singleton/singleton.h"
#include "client/core/timers/timer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace {

class Slow final : public GameFrameWork::Singleton<Slow> {
public:
    static inline std::atomic<int> made = 0;
    Slow() {
        ++made;
        // Keeps the first construction open for 20 ms, so the other threads ask while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class Other final : public GameFrameWork::Singleton<Other> {};

TEST(Singleton, MadeOnceForThreadsAskingAtOnce) {
    std::vector<Slow*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = Slow::Instance(); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Slow::made, 1);
    for (Slow* instance : seen) EXPECT_EQ(instance, seen.front());
    EXPECT_NE(static_cast<void*>(Other::Instance()), static_cast<void*>(Slow::Instance()));
}

/// Stands for the start-up's root component.
class Root final : public Engine::Behaviour {};

class ComponentSingleton : public ::testing::Test {
protected:
    // A Timer left in the scenes would be found by the next test's Instance call.
    void TearDown() override { Engine::Player::Shutdown(); }

    // The pointer does not own the object: the local Ref ends with the call, and the tests rely on
    // the scene to hold it.
    Engine::SceneObject* MakeRoot() {
        Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("GameStart");
        GameFrameWork::SingletonRoot() = root->AddComponent<Root>();
        return root.get();
    }
};

TEST_F(ComponentSingleton, NothingWithoutARootOrAComponentInTheScenes) { EXPECT_EQ(Timer::Instance(), nullptr); }

TEST_F(ComponentSingleton, TakesOnePlacedInAScene) {
    MakeRoot();
    Engine::Ref<Engine::SceneObject> placed = Engine::SceneObject::Create("placed");
    Timer* timer = placed->AddComponent<Timer>();
    EXPECT_EQ(Timer::Instance(), timer);
    Timer* second = placed->AddComponent<Timer>();  // Neither replaces it nor is destroyed.
    EXPECT_EQ(Timer::Instance(), timer);
    EXPECT_FALSE(second->destroyed());
}

TEST_F(ComponentSingleton, MakesOneUnderTheRootAndAgainAfterARestart) {
    Engine::SceneObject* root = MakeRoot();
    Timer* first = Timer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object()->name(), "Timer");
    EXPECT_EQ(first->object()->parent(), root);
    EXPECT_EQ(Timer::Instance(), first);

    Engine::SceneObject::DestroyImmediate(root);  // What a soft restart does.
    EXPECT_TRUE(first->destroyed());
    // The root took its child singleton and the registered root component with it, so Instance
    // must give null here and not the old pointer, until a new root is set.
    EXPECT_EQ(Timer::Instance(), nullptr);

    Engine::SceneObject* newRoot = MakeRoot();
    Timer* second = Timer::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->object()->parent(), newRoot);
}

}  // namespace
