/*
 * Checks when scene loads and unloads take effect, which objects outlive them and what the
 * listeners hear. The fixture registers three small scenes by name and adds listeners that write
 * to the shared log. A test then asks for a load or an unload, steps the player by one frame so
 * that the request is carried out, and looks at the objects, the clock, the operation or the log.
 * A check placed before the step sees the old state.
 */
#include "engine/scene/scene_manager.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/scene/timer.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene/scene_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Time that one Player::Step advances by. The clock test sets its upper bound in multiples of it.
constexpr float frame = 0.02f;

// Gives each test the scenes "menu", "level" and "overlay". Each builder creates one root named
// after its scene, so finding "menu root" proves that the menu's builder has run.
class SceneLoads : public SceneTest {
protected:
    void SetUp() override {
        // The base clears the shared log, so it has to run before the listeners below can add
        // entries.
        SceneTest::SetUp();
        for (const char* name : {"menu", "level", "overlay"}) {
            // The init capture copies the name into a string of the builder's own, because the
            // builder runs long after this loop has ended.
            SceneManager::RegisterScene(name,
                                        [name = std::string(name)](Scene&) { SceneObject::Create(name + " root"); });
        }
        SceneManager::OnSceneLoaded([](Scene& scene, LoadSceneMode mode) {
            Log().push_back("loaded " + scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::OnSceneUnloaded([](Scene& scene) { Log().push_back("unloaded " + scene.name()); });
        // The previous scene may be null and is then logged as "none". The next one is a reference
        // and needs no such check.
        SceneManager::OnActiveSceneChanged([](Scene* previous, Scene& next) {
            Log().push_back("active " + (previous ? previous->name() : std::string("none")) + " -> " + next.name());
        });
    }
};

// Follows one kept hierarchy through a single, an additive and another single load, then compares
// the whole event log.
TEST_F(SceneLoads, ASingleLoadReplacesEveryOtherSceneButKeepsKeptObjects) {
    Ref<SceneObject> kept = SceneObject::Create("kept");
    Ref<SceneObject> keptChild = SceneObject::Create("kept child");
    keptChild->transform().SetParent(&kept->transform());
    SceneObject::DontDestroyOnLoad(keptChild.get());  // Keeps the whole hierarchy.
    // Holding a Ref lets the test still ask this object whether it was destroyed after the load
    // has ended it.
    Ref<SceneObject> lost = SceneObject::Create("lost");

    SceneManager::LoadScene("menu");
    EXPECT_EQ(SceneObject::Find("menu root"), nullptr);  // Loads happen at the end of the frame.
    Player::Step(frame);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
    ASSERT_NE(SceneObject::Find("menu root"), nullptr);
    EXPECT_EQ(SceneObject::Find("menu root")->scene(), &SceneManager::GetActiveScene());
    EXPECT_TRUE(lost->destroyed());
    EXPECT_FALSE(kept->destroyed());
    EXPECT_EQ(kept->scene(), &SceneManager::dontDestroyOnLoadScene());
    EXPECT_EQ(keptChild->scene(), &SceneManager::dontDestroyOnLoadScene());
    // Finding the child by its path shows that the parent link survived the move to the other
    // scene.
    EXPECT_NE(SceneObject::Find("kept/kept child"), nullptr);

    SceneManager::LoadScene("overlay", LoadSceneMode::Additive);
    Player::Step(frame);
    // The count covers menu and overlay. The scene that holds the kept objects is not included.
    EXPECT_EQ(SceneManager::sceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
    EXPECT_EQ(SceneObject::Find("overlay root")->scene()->name(), "overlay");

    SceneManager::LoadScene("level");
    Player::Step(frame);
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_EQ(SceneObject::Find("menu root"), nullptr);
    EXPECT_NE(SceneObject::Find("kept"), nullptr);
    // The order is part of the check: a single load first unloads every old scene, then changes
    // the active one, and reports itself loaded last. The additive load adds one entry and no
    // change of the active scene.
    EXPECT_THAT(Log(), ElementsAre("unloaded Untitled", "active Untitled -> menu", "loaded menu single",
                                   "loaded overlay additive", "unloaded menu", "unloaded overlay",
                                   "active menu -> level", "loaded level single"));
}

TEST_F(SceneLoads, TheSceneClockRestartsWithASingleLoadOnly) {
    for (int i = 0; i < 5; ++i) Player::Step(frame);
    // Before any load both clocks have run for the same five steps.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), Time::time());
    SceneManager::LoadScene("menu");
    Player::Step(frame);
    // The load finished at the end of the step above, so this is the moment the scene clock counts
    // from. After one more step it reads about 0.02, below the bound of 0.04.
    const float loadedAt = Time::time();
    Player::Step(frame);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), Time::time() - loadedAt, 1e-5f);
    EXPECT_LT(Time::timeSinceLevelLoad(), 2 * frame);
    const float before = Time::timeSinceLevelLoad();
    SceneManager::LoadScene("overlay", LoadSceneMode::Additive);
    Player::Step(frame);
    // An additive load leaves the clock running: about 0.02 before it becomes about 0.04 after one
    // step.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), before + frame, 1e-5f);
}

TEST_F(SceneLoads, AnAsyncLoadFinishesOnALaterFrameAndCanBeHeldBack) {
    Player::Step(frame);
    Ref<SceneOperation> load = SceneManager::LoadSceneAsync("level", LoadSceneMode::Additive);
    bool completed = false;
    // Storing isDone() instead of plain true also proves that the operation already counts as done
    // when its callback runs.
    load->OnCompleted([&](SceneOperation& operation) { completed = operation.isDone(); });
    // This must come before the next step, which would otherwise finish the load.
    load->SetAllowSceneActivation(false);
    Player::Step(frame);
    EXPECT_FALSE(load->isDone());
    Player::Step(frame);
    EXPECT_FALSE(load->isDone());
    // A load that is held back waits at 0.9, and its builder has not run yet, so its root cannot
    // be found.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(SceneObject::Find("level root"), nullptr);
    load->SetAllowSceneActivation(true);
    Player::Step(frame);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(completed);
    EXPECT_NE(SceneObject::Find("level root"), nullptr);

    // Asked for between frames, it is done at the end of the next; asked for during a frame, of the one after.
    Ref<SceneOperation> between = SceneManager::LoadSceneAsync("overlay", LoadSceneMode::Additive);
    Ref<SceneOperation> next;
    // A delay of zero runs the callback inside the next step, which makes this a request during a
    // frame. Until then `next` is null, hence the ASSERT before it is used.
    Timer::Delay(0, [&] { next = SceneManager::LoadSceneAsync("menu"); });
    Player::Step(frame);
    EXPECT_TRUE(between->isDone());
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isDone());
    Player::Step(frame);
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "menu");
}

TEST_F(SceneLoads, UnloadingDestroysTheScenesObjectsAndUnknownNamesAreErrors) {
    // Both requests are carried out in the one step below, in this order, so the overlay joins the
    // menu instead of being replaced by it.
    SceneManager::LoadScene("menu");
    SceneManager::LoadScene("overlay", LoadSceneMode::Additive);
    Player::Step(frame);
    SceneObject* overlayRoot = SceneObject::Find("overlay root");
    ASSERT_NE(overlayRoot, nullptr);
    // The Ref keeps the overlay's root readable across the step that destroys it. The menu's root
    // further down is a raw pointer, which will do because no step runs before its last use.
    Ref<SceneObject> held(overlayRoot);
    Ref<SceneOperation> unload = SceneManager::UnloadSceneAsync("overlay");
    Player::Step(frame);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(held->destroyed());
    EXPECT_EQ(SceneManager::GetSceneByName("overlay"), nullptr);
    SceneObject* menuRoot = SceneObject::Find("menu root");
    ASSERT_NE(menuRoot, nullptr);
    EXPECT_TRUE(SceneManager::UnloadScene("menu"));
    EXPECT_TRUE(menuRoot->destroyed());  // At once; its memory lasts until the frame's destruction step.
    // Unloading a scene that is no longer loaded only returns false here, while the async form and
    // a load of an unknown name throw.
    EXPECT_FALSE(SceneManager::UnloadScene("menu"));
    EXPECT_THROW(SceneManager::LoadScene("nowhere"), Error);
    EXPECT_THROW(SceneManager::UnloadSceneAsync("overlay"), Error);
}

TEST_F(SceneLoads, AProviderSuppliesScenesThatWereNotRegistered) {
    SceneManager::SetProvider([](std::string_view name) -> SceneBuilder {
        // An empty builder is the provider's way to say that it does not know the name, and
        // HasScene then answers false.
        if (name != "provided") return {};
        return [](Scene&) { SceneObject::Create("from provider"); };
    });
    EXPECT_TRUE(SceneManager::HasScene("provided"));
    EXPECT_FALSE(SceneManager::HasScene("other"));
    SceneManager::LoadScene("provided");
    Player::Step(frame);
    EXPECT_NE(SceneObject::Find("from provider"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
