/*
 * Checks the helpers for scene objects, mostly by calling them directly on small hierarchies built
 * in each test. Where time matters, a test advances it itself: Player::Step for the delayed
 * callback, Tweens::Update for the trail fade. Types and tween phases are registered once for the
 * suite, while tweens and scenes are cleared after each test. The last two tests need no scene and
 * cover the parsing of integers and the cutting of file names.
 */
#include <gtest/gtest.h>

#include "client/core/timers/timer.h"
#include "client/lua/api/scene_object_extention.h"
#include "client/lua/api/script_objects.h"
#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "engine/animation/animation.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using S = SceneObjectExtention;

class SceneObjectHelpers : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Tweens::InstallPhases();
    }
    void TearDown() override {
        // Tweens go first, while the objects they work on still exist.
        Engine::Tweens::Clear();
        Engine::SceneManager::UnloadAll();
    }

    // The false lets the child keep its local values, so it moves along with the parent instead of
    // holding its place in the world.
    static Ref<SceneObject> Child(SceneObject& parent, const std::string& name) {
        Ref<SceneObject> child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }
    // Rotated directions and curve points carry rounding errors, so vectors are compared with a
    // small tolerance.
    static void ExpectNear(const Vector3& got, const Vector3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
};

TEST_F(SceneObjectHelpers, FindsAndCountsChildren) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> a = Child(*root, "a"), b = Child(*root, "b");
    Ref<SceneObject> deepInA = Child(*Child(*a, "a1"), "target");
    Ref<SceneObject> inB = Child(*b, "target");
    inB->SetActive(false);
    // The whole first subtree comes before the second child.
    EXPECT_EQ(S::FindChild(*root, "target"), deepInA.get());
    EXPECT_EQ(S::FindChild(*b, "target"), inB.get()) << "inactive children are searched";
    // A name with slashes is followed as a path that starts below the object, so "root" is not
    // part of it.
    EXPECT_EQ(S::FindChild(*root, "a/a1/target"), deepInA.get());
    EXPECT_EQ(S::FindChild(*root, ""), nullptr);
    EXPECT_EQ(S::FindChild(*root, "none"), nullptr);

    EXPECT_EQ(S::GetChild(*root, 0), a.get());
    EXPECT_EQ(S::GetChild(*root, -1), nullptr);
    // With two children, 2 is the first index past the end; an index out of range gives null, not
    // an error.
    EXPECT_EQ(S::GetChild(*root, 2), nullptr);

    S::DestroyAllChild(*root);
    EXPECT_EQ(root->transform().childCount(), 0u) << "in the same frame";
    EXPECT_FALSE(a->destroyed()) << "destruction waits for the end of the frame";
}

TEST_F(SceneObjectHelpers, ActiveStateAndParents) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Ref<SceneObject> child = Child(*parent, "child");
    parent->SetActive(false);
    S::SetActiveEx(child.get(), true);  // Already active itself: nothing to do.
    // The object's own flag is what counts here; the inactive parent shows only in
    // activeInHierarchy.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // A null object is accepted and nothing happens.
    S::SetActiveEx(static_cast<SceneObject*>(nullptr), true);

    Ref<SceneObject> moved = Child(*parent, "moved");
    parent->transform().SetPosition({5, 0, 0});
    moved->transform().SetLocalPosition({1, 2, 3});
    S::SetParent(*moved, nullptr, false);  // No parent keeps the world position whatever the flag.
    EXPECT_EQ(moved->transform().parent(), nullptr);
    // The parent at x = 5 plus the local (1, 2, 3), now held as the object's own position.
    ExpectNear(moved->transform().position(), {6, 2, 3});

    S::SetAllChildActive(*parent, false, false);
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(SceneObjectHelpers, TransformValues) {
    Ref<SceneObject> go = SceneObject::Create("go");
    const Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 8};
    // The quadratic curve (1-t)²·p0 + 2t(1-t)·p1 + t²·p2. At t = 2 the weights are 1, -4 and 4, so
    // x = -8 + 16 = 8, y = -16 and z = 32: t is not clamped to 0..1.
    const struct {
        float t;
        Vector3 expected;
    } curve[] = {{0, p0}, {1, p2}, {0.5f, p0 * 0.25f + p1 * 0.5f + p2 * 0.25f}, {2, {8, -16, 32}}};
    for (const auto& c : curve) {
        S::SimpleBezier(*go, p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, c.t, true, false);
        ExpectNear(go->transform().position(), c.expected);
    }

    // A direction of about 0, or a begin equal to the end, gives the zero forward: no rotation.
    go->transform().SetEulerAngles({0, 90, 0});
    S::SetForward(*go, 0, 0, 0);
    ExpectNear(go->transform().forward(), {0, 0, 1});
    // Only the direction counts, so a length of 3 gives the same forward as a length of 1.
    S::SetForward(*go, 3, 0, 0);
    ExpectNear(go->transform().forward(), {1, 0, 0});
    // The longer form takes a begin and an end point. The object still faces along x from the call
    // before, so the return to no rotation can be seen.
    S::SetForward(*go, 1, 1, 1, 1, 1, 1);
    ExpectNear(go->transform().forward(), {0, 0, 1});

    float x, y, z;
    go->transform().SetEulerAngles({0, 90, 0});
    go->transform().SetLocalPosition({1, 0, 0});
    // Turned by 90 degrees about y, the object faces along x: 1 + 2 = 3. The result comes back in
    // x, y and z.
    S::MoveForwardLocal(*go, 2, x, y, z);
    ExpectNear({x, y, z}, {3, 0, 0});

    // What an object with a plain transform answers, instead of an error.
    EXPECT_EQ(S::GetAnchorPosition(*go), Engine::Vector2(-1, -1));
    S::AddBoxCollider(*go, 1, 2, 3, 0, 1, 0);
    // A second call adds another collider and leaves the first as it was, which is the one
    // GetComponent returns.
    S::AddBoxCollider(*go, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(go->GetComponents<Engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(go->GetComponent<Engine::BoxCollider>()->size(), Vector3(1, 2, 3));
}

TEST_F(SceneObjectHelpers, LegacyAnimationFindsItsComponentAsEachHelperSays) {
    Ref<SceneObject> go = SceneObject::Create("hero");
    Ref<SceneObject> body = Child(*go, "body");
    auto* animation = body->AddComponent<Engine::Animation>();
    Ref<Engine::AnimationClip> clip = Engine::MakeRef<Engine::AnimationClip>();
    clip->name = "wave";
    clip->SetTiming(1, 30);
    animation->AddClip(clip.get());

    LogCapture log;
    S::PlayAnimationReverse(*go, std::string("wave"), {});  // On the object only: the child's is not seen.
    EXPECT_EQ(log.Count("播放Animation失败 未找到该组件 hero"), 1u);
    EXPECT_FALSE(animation->isPlaying());
    S::PlayAnimationForward(*go, std::string("wave"), {});  // In the object: found.
    EXPECT_TRUE(animation->IsPlaying("wave"));
    // A clip that is missing from a component that was found throws, whereas a missing component
    // is only logged.
    EXPECT_THROW(S::PlayAnimationForward(*go, std::string("jump"), {}), Engine::Error);

    // Stopping an idle component stops and samples nothing.
    animation->Stop();
    // A mark to test by: a stop that rewound or sampled the idle state would move it from 0.25.
    animation->State("wave")->SetTime(0.25f);
    S::StopAnimationEx(*body, true);
    EXPECT_FLOAT_EQ(animation->State("wave")->time(), 0.25f);
}

TEST_F(SceneObjectHelpers, PauseStopsAtOnceAndCallsBackAClipLengthLater) {
    Engine::SceneManager::CreateScene("helpers");
    Ref<SceneObject> go = SceneObject::Create("hero");
    auto* animation = go->AddComponent<Engine::Animation>();
    Ref<Engine::AnimationClip> clip = Engine::MakeRef<Engine::AnimationClip>();
    clip->name = "wave";
    clip->SetTiming(0.5f, 30);
    animation->AddClip(clip.get());
    S::PlayAnimationForward(*go, std::string("wave"), {});
    // The client's timers when they run, else the engine's delayed calls: the same wait either way.
    for (bool withTimer : {false, true}) {
        Ref<SceneObject> timers;
        // Merely placing a Timer in the scene is enough for the helper to use it; the comma keeps
        // both steps under the one condition.
        if (withTimer) timers = SceneObject::Create("Timer"), timers->AddComponent<Timer>();
        int called = 0;
        S::PauseAnimation(*go, std::string("wave"), S::Callback([&called] { ++called; }));
        EXPECT_EQ(animation->State("wave")->speed, 0);
        // The wait is the clip's length of 0.5 s. Four frames reach 0.4 s, too early; eight reach
        // 0.8 s, which leaves room for a timer that starts counting a frame late.
        for (int frame = 0; frame < 4; ++frame) Engine::Player::Step(0.1f);
        EXPECT_EQ(called, 0) << withTimer;
        for (int frame = 0; frame < 4; ++frame) Engine::Player::Step(0.1f);
        EXPECT_EQ(called, 1) << withTimer;
    }
}

TEST_F(SceneObjectHelpers, TrailFadeEndsAtZeroAlphaKeepingTimesAndColours) {
    Ref<SceneObject> go = SceneObject::Create("trail");
    auto* trail = go->AddComponent<Engine::TrailRenderer>();
    Engine::Gradient gradient;
    const Engine::GradientColorKey colours[] = {{Engine::Color(1, 0, 0, 1), 0}, {Engine::Color(0, 0, 1, 1), 1}};
    // The second key sits at 0.6 and not at 1, so a fade that rebuilt the keys instead of changing
    // their alphas would be noticed.
    const Engine::GradientAlphaKey alphas[] = {{1, 0}, {0.5f, 0.6f}};
    gradient.SetKeys(colours, alphas);
    trail->SetColorGradient(&gradient);

    S::FadeTrailRenderer(*go, 1);
    S::KillTweens(*go);  // The fade has no target: killing the object's tweens leaves it running.
    Engine::Tweens::Update(Engine::UpdateType::Normal, 0.5f, 0.5f);
    // Halfway through the second, 0.5 has fallen to about 0.25; the wide tolerance leaves room for
    // an easing curve.
    EXPECT_NEAR(trail->colorGradient()->alphaKeys()[1].alpha, 0.25f, 0.15f);
    // 0.5 + 0.6 = 1.1 s, safely past the end of the fade.
    Engine::Tweens::Update(Engine::UpdateType::Normal, 0.6f, 0.6f);
    const auto& keys = trail->colorGradient()->alphaKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].alpha, 0);
    EXPECT_EQ(keys[1].alpha, 0);
    EXPECT_FLOAT_EQ(keys[1].time, 0.6f);
    EXPECT_EQ(trail->colorGradient()->colorKeys(), std::vector<Engine::GradientColorKey>(colours, colours + 2));
    EXPECT_EQ(S::GetTrailRendererAlphas(*go), std::vector<float>({0, 0}));
    // An object without a trail gives no value at all, which differs from a trail's list of
    // alphas.
    EXPECT_EQ(S::GetTrailRendererAlphas(*Child(*go, "bare")), std::nullopt);
}

TEST_F(SceneObjectHelpers, KillTweensMatchesTheObjectNotItsTransform) {
    Ref<SceneObject> go = SceneObject::Create("mover");
    Ref<Engine::Tweener> move = S::Move(*go, 1, 0, 0, 1, {}, Engine::Ease::Linear);
    S::KillTweens(*go);
    EXPECT_TRUE(move->IsActive());
    // Nothing but the target changes between the two kills, so the target alone decides whether
    // the tween ends.
    move->SetTarget(Engine::Value(go.get()));
    S::KillTweens(*go);
    EXPECT_FALSE(move->IsActive());
}

TEST_F(SceneObjectHelpers, GpuSkinClipsOfTheFirstPlayer) {
    Ref<SceneObject> model = SceneObject::Create("model");
    EXPECT_FALSE(S::IsGpuSkin(*model));
    // Starts at -1 to show that the helper writes 0 even when it finds no player.
    std::int32_t count = -1;
    EXPECT_TRUE(S::GetGpuSkinAnimationClipNames(*model, count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(S::GetGpuSkinAnimationLenght(*model, 0), 0);

    // The player sits on a child, while the helpers are asked about the model above it: they
    // search the object's descendants too.
    auto* player = Child(*model, "body")->AddComponent<GpuSkinPlayerBehaviour>();
    player->anim = Engine::MakeRef<GpuSkinAnimation>();
    for (const auto& [name, length] : {std::pair{"walk", 1.5f}, std::pair{"idle", 2.0f}}) {
        Ref<GpuSkinClip> clip = Engine::MakeRef<GpuSkinClip>();
        clip->name = name;
        clip->length = length;
        player->anim->clips->items.push_back(clip);
    }
    EXPECT_TRUE(S::IsGpuSkin(*model));
    EXPECT_EQ(S::GetGpuSkinAnimationClipNames(*model, count), std::vector<std::string>({"walk", "idle"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(S::GetGpuSkinAnimationLenght(*model, 0), 1.5f);
    // Two clips have indices 0 and 1; an index past them gives a length of 0, not an error.
    EXPECT_EQ(S::GetGpuSkinAnimationLenght(*model, 2), 0) << "the clip count is past the clips";
    EXPECT_EQ(S::GetCurrentGpuSkinAnimationLenght(*model), 0) << "nothing plays";
}

TEST(TextToIntegers, ParseOrFallBack) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {{"42", 42}, {" -7 ", -7}, {"+3", 3}, {"", -1}, {"12ab", -1}, {"2147483648", -1}, {"-", -1}};
    // The whole text has to be a number: "12ab" falls back rather than giving 12, and 2147483648,
    // one more than an int32 holds, falls back rather than wrapping. No valid case equals -1, so a
    // fallback cannot pass for a parsed value.
    for (const auto& c : cases) EXPECT_EQ(DictionaryExtension::ToInt(c.text, -1), c.expected) << c.text;
    // The largest 64-bit value still parses; the fallback of 0 would show a limit set too low.
    EXPECT_EQ(DictionaryExtension::ToLong("9223372036854775807", 0), INT64_MAX);
}

TEST(BaseDataFileNames, TakeTheFileNameBeforeItsFirstDot) {
    // A dot in a folder name must not cut the path.
    EXPECT_EQ(ScriptObjects::BareFileName("/pkg/game.v2/basedata/item.bytes"), "item");
    // Backslashes separate folders as well, and cutting at the first dot of the file name removes
    // both endings of "hero.pb.bytes".
    EXPECT_EQ(ScriptObjects::BareFileName("C:\\data.d\\basedata\\hero.pb.bytes"), "hero");
    // With neither folder nor dot the name comes back whole.
    EXPECT_EQ(ScriptObjects::BareFileName("plain"), "plain");
}

}  // namespace
}  // namespace GameFrameWork
