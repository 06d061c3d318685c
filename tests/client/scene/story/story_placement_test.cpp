// HUD elements over world anchors, paths kept up to date, and visibility reports by index.

#include <gtest/gtest.h>

#include "client/scene/story/hud_manager.h"
#include "client/scene/story/path_seeker.h"
#include "client/scene/story/pooled_dynamic_visibility.h"
#include "engine/navigation/nav_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// Exercises three components that track transforms from frame to frame: HUD elements placed over
// anchors, a seeker that keeps a path current, and a watcher that reports visibility by list
// index. The tests move objects, advance the player in fixed steps of 1/30 s and then look at the
// result, so counts of steps stand for elapsed time. The HUD and visibility tests need the tagged
// camera, and the path test needs a navigation graph. That graph is global, which is why TearDown
// resets it together with the scenes and the player.
class StoryPlacementTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 30;
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Navigation::Reset();
    }

    /// A perspective camera tagged "MainCamera" at (0, 0, -10) looking along +z.
    Engine::Camera& MainCamera() {
        Ref<SceneObject> object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 0, -10});
        return *object->AddComponent<Engine::Camera>();
    }
    /// A canvas with a HUD manager on it and a one-rectangle element template.
    HudManager& Hud(Engine::RenderMode mode = Engine::RenderMode::ScreenSpaceOverlay) {
        Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>()->renderMode = mode;
        // Init is left to the test, because it only succeeds once a tagged camera exists and
        // because the pool size has to be chosen before it.
        auto* hud = canvas->AddComponent<HudManager>();
        hud->hudPrefab = SceneObject::CreateTemplate("label");
        hud->hudPrefab->AddComponent<Engine::RectTransform>();
        return *hud;
    }
};

TEST_F(StoryPlacementTest, HudElementsComeFromAGrowingPoolAndFollowTheirAnchors) {
    HudManager& hud = Hud();
    Ref<SceneObject> unit = SceneObject::Create("unit");
    EXPECT_EQ(hud.AddHud(&unit->transform(), {}), nullptr) << "not initialised";
    // A failed Init leaves the manager uninitialised but can be repeated, as the second call shows
    // after the camera is added.
    hud.Init();
    EXPECT_FALSE(hud.initialized()) << "no camera carries the tag yet";
    MainCamera();
    hud.Init();
    ASSERT_TRUE(hud.initialized());
    EXPECT_EQ(hud.poolSize(), 20u);

    std::vector<Engine::RectTransform*> rects;
    // The first 20 requests empty the pool and the other 5 create elements. All 25 end up as
    // children of the manager.
    for (int i = 0; i < 25; ++i) rects.push_back(hud.AddHud(&unit->transform(), {0, 1, 0}));
    EXPECT_EQ(hud.poolSize(), 0u) << "20 from the pool, 5 made";
    EXPECT_EQ(hud.transform()->childCount(), 25u);
    for (Engine::RectTransform* rect : rects) {
        ASSERT_NE(rect, nullptr);
        EXPECT_TRUE(rect->object()->activeSelf());
    }

    // Over the anchor: right of the centre when the unit moves right; hidden behind the camera, back in front.
    Engine::RectTransform* label = rects.front();
    // The first step records where the label sits with the unit at the origin, as the reference
    // for the later positions.
    Engine::Player::Step(frame);
    const Engine::Vector2 centre = label->anchoredPosition();
    unit->transform().SetPosition({2, 0, 0});
    Engine::Player::Step(frame);
    EXPECT_GT(label->anchoredPosition().x, centre.x);
    // The camera stands at z = -10 looking along +z, so z = -20 is 10 units behind it. A point
    // there has no valid place on screen, so the element is hidden, not moved.
    unit->transform().SetPosition({0, 0, -20});
    Engine::Player::Step(frame);
    EXPECT_FALSE(label->object()->activeSelf());
    unit->transform().SetPosition({0, 0, 0});
    Engine::Player::Step(frame);
    EXPECT_TRUE(label->object()->activeSelf());
    // Exact equality holds because the placement depends on the anchor's present position alone,
    // with nothing carried over from the frames spent hidden.
    EXPECT_EQ(label->anchoredPosition(), centre);

    for (Engine::RectTransform* rect : rects) hud.RemoveHud(rect);
    EXPECT_EQ(hud.poolSize(), 25u) << "the pool keeps everything it got back";
    EXPECT_TRUE(hud.items().empty());
    EXPECT_FALSE(label->object()->activeSelf());
}

TEST_F(StoryPlacementTest, AGoneTargetLeavesTheItemAtItsStoredPointAndOwnElementsStayTheCallers) {
    MainCamera();
    HudManager& hud = Hud(Engine::RenderMode::WorldSpace);
    // Must be set before Init. Starting from an empty pool lets the later poolSize() check prove
    // that the caller's own element was not put into it.
    hud.initialPoolSize = 0;
    hud.Init();
    Ref<SceneObject> unit = SceneObject::Create("unit");
    unit->transform().SetPosition({3, 0, 4});
    // The offset is added to the anchor: (3, 0, 4) + (0, 2, 0) gives the (3, 2, 4) expected below.
    Engine::RectTransform* follows = hud.AddHud(&unit->transform(), {0, 2, 0});
    Engine::RectTransform* fixed = hud.AddHudAtPosition({1, 1, 1}, {0, 1, 0});
    Ref<SceneObject> own = SceneObject::Create("own");
    auto* mine = own->AddComponent<Engine::RectTransform>();
    // Registering takes an element the caller made and moves it under the manager, as the parent
    // check below shows.
    hud.RegisterHud(mine, &unit->transform(), {});
    hud.RegisterHud(mine, nullptr, {});  // The same element twice: removal takes the last.
    Engine::Player::Step(frame);
    EXPECT_EQ(follows->transform()->position(), Vector3(3, 2, 4)) << "a world canvas places at the anchor";
    EXPECT_EQ(fixed->transform()->position(), Vector3(1, 2, 1));
    EXPECT_EQ(mine->transform()->parent(), hud.transform());

    // AddHud stored no point of its own, so without its target the item falls back to zero plus
    // the offset, (0, 2, 0).
    SceneObject::DestroyImmediate(unit.get());
    Engine::Player::Step(frame);
    EXPECT_EQ(follows->transform()->position(), Vector3(0, 2, 0)) << "an item added with a target stored zero";

    // Four items exist: follows, fixed and two for this element. One call removes only one of
    // them, leaving 3, yet it hides the element although its first registration is still listed.
    hud.RemoveHud(mine);
    ASSERT_EQ(hud.items().size(), 3u);
    EXPECT_FALSE(own->activeSelf()) << "only hidden, not pooled";
    EXPECT_EQ(hud.poolSize(), 0u);
    // The item is dropped by the following step, taking the list from 3 to 2, so the update has to
    // cope with elements destroyed behind its back.
    SceneObject::DestroyImmediate(fixed->object());
    Engine::Player::Step(frame);
    EXPECT_EQ(hud.items().size(), 2u) << "a destroyed element drops its item";
}

TEST_F(StoryPlacementTest, ThePathFollowsMovingEndsAndTheSeekerSwitchesItselfOff) {
    // Two triangles form a flat 40 by 40 floor around the origin. The graph must be installed
    // before SetupStartEnd, which asks for a path at once.
    const std::vector<Vector3> floor{{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    const std::vector<std::int32_t> triangles{0, 1, 2, 0, 2, 3};
    Engine::Navigation::SetGraph(Engine::NavGraph::Load(Engine::NavGraph::Bake(floor, triangles, {})));
    Ref<SceneObject> walker = SceneObject::Create("walker");
    walker->AddComponent<Engine::Seeker>();
    auto* seeker = walker->AddComponent<PathSeeker>();
    Ref<SceneObject> goal = SceneObject::Create("goal");
    goal->transform().SetPosition({10, 0, 0});

    seeker->SetupStartEnd(&walker->transform(), &goal->transform(), true);
    ASSERT_NE(seeker->ResultPath, nullptr) << "asked at once";
    EXPECT_EQ(seeker->requests(), 1);
    EXPECT_LT(Vector3::Distance(seeker->ResultPath->vectorPath.back(), {10, 0, 0}), 0.3f);

    // The first check stores both ends; with neither moving no further request is made.
    for (int i = 0; i < 12; ++i) Engine::Player::Step(frame);
    // One request came from SetupStartEnd and one from the first check, which had no stored ends
    // to compare with. The next 12 steps, 0.4 s, add none because nothing moved.
    EXPECT_EQ(seeker->requests(), 2);
    for (int i = 0; i < 12; ++i) Engine::Player::Step(frame);
    EXPECT_EQ(seeker->requests(), 2);
    EXPECT_LT(seeker->timeSinceLastUpdate(), 0.1f) << "the interval still restarts";
    goal->transform().SetPosition({10, 0, 5});
    // Four steps are about 0.13 s, enough for a check to notice the moved goal and ask exactly
    // once more.
    for (int i = 0; i < 4; ++i) Engine::Player::Step(frame);
    EXPECT_EQ(seeker->requests(), 3);
    EXPECT_LT(Vector3::Distance(seeker->ResultPath->vectorPath.back(), {10, 0, 5}), 0.3f);

    // A failed request keeps the last good path.
    const Engine::NavPath* good = seeker->ResultPath.get();
    Engine::Navigation::Reset();
    seeker->SetupStartEnd(&walker->transform(), Vector3(-5, 0, -5), false);
    EXPECT_EQ(seeker->ResultPath.get(), good);

    seeker->disableOnDistance = 2;
    // From (-4, 0, -4) to the end at (-5, 0, -5) is about 1.41, under the limit of 2. From the
    // origin it was about 7.07, so the seeker was still on until this move. Switching off this way
    // also drops the path.
    walker->transform().SetPosition({-4, 0, -4});
    Engine::Player::Step(frame);
    EXPECT_FALSE(seeker->enabled());
    EXPECT_EQ(seeker->ResultPath, nullptr);

    // The distance rule is turned off so that only the timer can end the run. 0.5 s is 15 steps:
    // after 10 the seeker is still on, after 20 it is off. SetupStartEnd enables it again and
    // restarts the time, so the 29 steps taken earlier do not count.
    seeker->disableOnDistance = 0;
    seeker->disableOnTime = 0.5f;
    seeker->SetupStartEnd(&walker->transform(), &goal->transform(), true);
    for (int i = 0; i < 10; ++i) Engine::Player::Step(frame);
    EXPECT_TRUE(seeker->enabled());
    for (int i = 0; i < 10; ++i) Engine::Player::Step(frame);
    EXPECT_FALSE(seeker->enabled()) << "switched off after its time";
    seeker->SetupStartEnd(&walker->transform(), &goal->transform(), false);
    SceneObject::DestroyImmediate(goal.get());
    // A single step is far below the 0.5 s limit, so it is the destroyed goal that switches the
    // seeker off.
    Engine::Player::Step(frame);
    EXPECT_FALSE(seeker->enabled()) << "its end is gone";
}

TEST_F(StoryPlacementTest, VisibilityChangesReachTheCallbacksByIndex) {
    Engine::Camera& camera = MainCamera();
    Ref<SceneObject> holder = SceneObject::Create("watcher");
    auto* watcher = holder->AddComponent<PooledDynamicVisibility>();
    std::vector<Ref<SceneObject>> units;
    // units holds the references and, until something is removed, has the same order as the
    // watcher's list, so units[i] is the object reported as index i.
    auto unit = [&](const Vector3& position) {
        units.push_back(SceneObject::Create("unit"));
        units.back()->transform().SetPosition(position);
        return &units.back()->transform();
    };
    watcher->AddInstance(unit({0, 0, 0}));                        // Before the spheres exist: only listed.
    watcher->instanceTransforms.emplace_back(unit({0, 0, -30}));  // Behind the camera.
    watcher->instanceTransforms.emplace_back(unit({1, 0, 5}));
    std::vector<std::string> heard;
    watcher->OnVisibleCallback = [&](int index) { heard.push_back("+" + std::to_string(index)); };
    watcher->OnInvisibleCallback = [&](int index) { heard.push_back("-" + std::to_string(index)); };
    watcher->InitializeVisibility(&camera);
    EXPECT_EQ(watcher->sphereCapacity(), 8);
    EXPECT_EQ(watcher->currentCount(), 3);
    for (int i = 0; i < 6; ++i) watcher->AddInstance(unit({0, 0, -30}));
    EXPECT_EQ(watcher->sphereCapacity(), 16) << "the ninth doubles it";

    // The step runs the watcher's frame, and Check then evaluates the group against the camera.
    // Instances begin as unseen, so those behind the camera produce no "-" event at first.
    Engine::Player::Step(frame);
    watcher->cullingGroup()->Check(camera);
    EXPECT_EQ(heard, (std::vector<std::string>{"+0", "+2"}));
    heard.clear();
    // Instance 0 goes behind the camera and instance 1 comes in front. Instance 2 stays visible
    // and is not reported, as only changes are.
    units[0]->transform().SetPosition({0, 0, -40});
    units[1]->transform().SetPosition({0, 0, 10});
    Engine::Player::Step(frame);
    watcher->cullingGroup()->Check(camera);
    EXPECT_EQ(heard, (std::vector<std::string>{"-0", "+1"}));

    // The indices follow the list; an event past its end is dropped.
    heard.clear();
    // Visibility is remembered per index, not per object. Before the removal, 0 was hidden and 1
    // and 2 were visible. Afterwards index 0 is the old instance 1, in view, so "+0"; index 1 is
    // the old 2, still in view, so silent; index 2 is an old hidden one, so "-2".
    watcher->RemoveInstance(&units[0]->transform());
    EXPECT_EQ(watcher->currentCount(), 8);
    Engine::Player::Step(frame);
    watcher->cullingGroup()->Check(camera);
    EXPECT_EQ(heard, (std::vector<std::string>{"+0", "-2"}));

    // Users of cullingGroup() must allow for null once the holder has been switched off, even
    // after it is on again.
    holder->SetActive(false);
    EXPECT_EQ(watcher->cullingGroup(), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(watcher->cullingGroup(), nullptr) << "not made again by enabling";
}

}  // namespace
}  // namespace GameFrameWork
