/*
 * Checks the values that flying numbers and health bars write for their shaders, and the tween
 * that lifts a damage number. The shader animates from a start time, so the tests advance the
 * scene clock and then recompute what would be on show at that moment. Values that change per
 * object are read from the renderer's property block, while animation lengths and clip data sit on
 * the material. Tweens advance inside `Player::Step`, which is why their phases are installed
 * before a test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/battle/entity/battle_asset_helper.h"
#include "client/battle/fx/battle_fly_number_helper.h"
#include "client/battle/fx/battle_fly_text.h"
#include "client/battle/fx/fly_number.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "tests/client/client_registry.h"

namespace BattleTesting {
namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using JovScripts::Logic::Battle::BattleFlyNumberHelper;
using JovScripts::Logic::Battle::FlyNumber;

// Needs an object with a mesh renderer, which `Quad` provides; the component is used without a
// null check.
float BlockValue(SceneObject& object, std::string_view name) {
    Engine::MaterialPropertyBlock block;
    object.GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetFloat(name);
}

class FlyNumberTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Tweens::InstallPhases();
    }
    void TearDown() override {
        // The tweens go first, while the objects they move still exist. Their callbacks capture
        // locals of a finished test by reference, so none may be left for a later frame.
        Engine::Tweens::Clear();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    /// An object with a mesh renderer drawing with a material of its own.
    Ref<SceneObject> Quad(const std::string& name) {
        Ref<SceneObject> object = SceneObject::Create(name);
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        // A separate material matters because the bar test changes `_AnimTime` and
        // `_AnimDelayTime` on it, and a common one would carry those values to other objects.
        renderer->SetSharedMaterial(MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color")).get());
        return object;
    }
    /// Frames of at most a tenth of a second, below the engine's longest frame.
    static void Advance(float seconds) {
        // Splits the time into frames: 0.25 becomes 0.1, 0.1 and 0.05. The small limit stops a
        // rounding remainder from adding one more tiny frame, and a time of zero or less runs
        // none.
        for (; seconds > 1e-6f; seconds -= 0.1f) Engine::Player::Step(std::min(seconds, 0.1f));
    }
};

// Zero has no digits by this count and a minus sign is not counted. The smallest 64-bit number is
// listed because its negation does not fit the type, so a count that first flips the sign would
// overflow; its 19 digits must still come out.
TEST_F(FlyNumberTest, DigitCountsCoverZeroNegativesAndTheMostNegativeNumber) {
    struct Case {
        std::int64_t number;
        int digits;
    } cases[] = {{0, 0},
                 {9, 1},
                 {10, 2},
                 {-1234, 4},
                 {std::numeric_limits<std::int64_t>::min(), 19},
                 {std::numeric_limits<std::int64_t>::max(), 19}};
    for (const Case& c : cases) EXPECT_EQ(JovScripts::Logic::Battle::DigitCount(c.number), c.digits) << c.number;
}

TEST_F(FlyNumberTest, ANumberWritesItsDigitsFlagAndAFreshClock) {
    Ref<SceneObject> object = Quad("number");
    // The detached pointer carries one reference and `hold` takes a second, so the `Release` below
    // gives back the first and leaves `hold` as the owner. Releasing before `hold` exists would
    // drop the last reference.
    auto* clip = MakeRef<JovScripts::Assets::SerializedClip>().Detach();
    Ref<JovScripts::Assets::SerializedClip> hold(clip);
    clip->Release();
    clip->duration = 0.8f, clip->frameTime = 0.1f, clip->infoBuffer = {1, 2, 3};
    // A template sets the clip before creation; here the component is made on an inactive object first.
    object->SetActive(false);
    auto* number = object->AddComponent<FlyNumber>();
    number->animeClip = hold;
    object->SetActive(true);
    // Moves the clock off zero, so that a start time equal to the current time differs from a
    // value that was never written.
    Advance(0.5f);
    number->SetFlyNumber(-1234, true);
    // The number keeps its sign while the digit count ignores it, so both values are needed to
    // draw it.
    EXPECT_EQ(BlockValue(*object, "_Number"), -1234);
    EXPECT_EQ(BlockValue(*object, "_DigitCount"), 4);
    EXPECT_EQ(BlockValue(*object, "_Critical"), 1);
    EXPECT_FLOAT_EQ(BlockValue(*object, "_StartTime"), Engine::Time::timeSinceLevelLoad());
    EXPECT_EQ(BlockValue(*object, "_RecordTime"), 0);
    const Engine::Material* material = object->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    EXPECT_FLOAT_EQ(material->GetFloat("_ClipDuration"), 0.8f);
    EXPECT_EQ(material->GetFloatArray("_ClipInfoBuffer").size(), 3u);
    // A second number on the same object must overwrite the critical flag of the first, not just
    // the digits.
    number->SetFlyNumber(0, false);
    EXPECT_EQ(BlockValue(*object, "_DigitCount"), 0);
    EXPECT_EQ(BlockValue(*object, "_Critical"), 0);
}

TEST_F(FlyNumberTest, BarsFillToTheFractionAndNeverToANonFiniteValue) {
    Ref<SceneObject> bar = Quad("bar");
    struct Case {
        float max, val, fill;
    } cases[] = {{100, 25, 0.25f}, {100, -5, 0}, {0, 5, 0}, {0, 0, 0}, {-10, 5, 0}};
    for (const Case& c : cases) {
        BattleFlyNumberHelper::SetBloodBar(bar.get(), c.max, c.val);
        EXPECT_EQ(BlockValue(*bar, "_FillAmount"), c.fill) << c.max << " " << c.val;
    }
    BattleFlyNumberHelper::SetBloodBar(nullptr, 1, 1);  // Absent: nothing.
}

TEST_F(FlyNumberTest, ASecondChangeStartsFromTheFillShownAtThatMoment) {
    Ref<SceneObject> bar = Quad("bar");
    Engine::Material* material = bar->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    material->SetFloat("_AnimTime", 1.0f);
    material->SetFloat("_AnimDelayTime", 0.5f);
    float animTime = 0, delay = 0;
    // The bar starts full, and the two references are filled from the material's animation time
    // and delay.
    BattleFlyNumberHelper::InitBloodBarAnim(bar.get(), 1, animTime, delay);
    EXPECT_EQ(animTime, 1.0f);
    EXPECT_EQ(delay, 0.5f);
    BattleFlyNumberHelper::SetBloodBarAnim(bar.get(), 0.5f);
    const float start = Engine::Time::timeSinceLevelLoad();
    EXPECT_FLOAT_EQ(BattleFlyNumberHelper::ShownFill(bar.get(), start + 0.5f), 1.0f);  // Still in the delay.
    // One second in, half a second of delay has passed and half of the one-second change is done:
    // 1 + (0.5 - 1) × 0.5 = 0.75.
    EXPECT_FLOAT_EQ(BattleFlyNumberHelper::ShownFill(bar.get(), start + 1.0f), 0.75f);
    Advance(1.0f);
    // The new animation has to start at the 0.75 on show. Starting from the old target of 0.5
    // would make the bar jump. The plain fill goes to the new target at once, while the animated
    // one follows.
    BattleFlyNumberHelper::SetBloodBarAnim(bar.get(), 0.2f);
    EXPECT_NEAR(BlockValue(*bar, "_AnimStartFillAmount"), 0.75f, 1e-5f);
    EXPECT_EQ(BlockValue(*bar, "_AnimEndFillAmount"), 0.2f);
    EXPECT_EQ(BlockValue(*bar, "_FillAmount"), 0.2f);

    // With no length the change is complete once the delay has passed, never half way or NaN.
    material->SetFloat("_AnimTime", 0);
    material->SetFloat("_AnimDelayTime", 0);
    Advance(0.25f);
    BattleFlyNumberHelper::SetBloodBarAnim(bar.get(), 0.9f);
    EXPECT_NEAR(BlockValue(*bar, "_AnimStartFillAmount"), 0.2f, 1e-6f);
    // Changes the plain fill alone; the end of the running animation stays at 0.9.
    BattleFlyNumberHelper::ChangeBloodBarFillAmount(bar.get(), 0.4f);
    EXPECT_EQ(BlockValue(*bar, "_FillAmount"), 0.4f);
    EXPECT_EQ(BlockValue(*bar, "_AnimEndFillAmount"), 0.9f);
}

TEST_F(FlyNumberTest, ASecondRiseCompletesTheFirstBeforeStarting) {
    Ref<SceneObject> target = SceneObject::Create("target");
    target->transform().SetPosition({1, 0, 0});
    Ref<SceneObject> harm = Quad("harm");
    harm->AddComponent<FlyNumber>();
    // The callbacks add 1 and 10, so the total tells which of them ran and how often: 1 after the
    // first, 11 after both.
    int done = 0;
    BattleFlyNumberHelper::PlayHarm(target.get(), harm.get(), 50, false, 0, 1, 0, 2, 1, [&] { ++done; });
    Advance(0.1f);
    EXPECT_GT(harm->transform().localPosition().y, 1);
    BattleFlyNumberHelper::PlayHarm(target.get(), harm.get(), 70, true, 0, 1, 0, 3, 1, [&] { done += 10; });
    EXPECT_EQ(done, 1);  // The first rise ended, with its callback, before the second began.
    // The second rise starts again from the target's position plus the offset, (1, 0, 0) + (0, 1,
    // 0), and not from the height the first one had reached. It then climbs 3 to end at y = 4.
    EXPECT_EQ(harm->transform().localPosition(), Engine::Vector3(1, 1, 0));
    EXPECT_EQ(harm->GetComponent<FlyNumber>()->number(), 70);
    Advance(2);
    EXPECT_EQ(done, 11);
    EXPECT_NEAR(harm->transform().localPosition().y, 4, 1e-4f);
    BattleFlyNumberHelper::PlayHarm(nullptr, harm.get(), 1, false, 0, 0, 0, 1, 1, {});  // No target: nothing.
    EXPECT_NEAR(harm->transform().localPosition().y, 4, 1e-4f);
}

TEST_F(FlyNumberTest, AnEntityNumberFreezesWithItsPauseAndResumesWhereItStopped) {
    Ref<SceneObject> object = Quad("text");
    auto* text = object->AddComponent<JovScripts::Logic::Battle::BattleFlyText>();
    // Recomputes the time on show: the recorded time alone while paused, and recorded + (now -
    // start) while running.
    auto clock = [&] {
        return BlockValue(*object, "_Pause") > 0.5f
                   ? BlockValue(*object, "_RecordTime")
                   : BlockValue(*object, "_RecordTime") + Engine::Time::timeSinceLevelLoad() -
                         BlockValue(*object, "_StartTime");
    };
    const float t0 = Engine::Time::timeSinceLevelLoad();
    Advance(4 - t0);
    BattleFlyNumberHelper::DoFlyNumberText(object.get(), 321, true);
    EXPECT_EQ(BlockValue(*object, "_Number"), 321);
    EXPECT_EQ(BlockValue(*object, "_DigitCount"), 3);
    Advance(1);
    // The helper that pauses battle entities also takes this object, which carries a
    // `BattleFlyText` and no entity. One second has passed since the number was set, so the
    // recorded time is 1.
    JovScripts::Logic::Battle::BattleAssetHelper::DoEntityTimeOperate(object.get(), 0);
    EXPECT_NEAR(BlockValue(*object, "_RecordTime"), 1, 1e-3f);
    EXPECT_EQ(BlockValue(*object, "_Pause"), 1);
    Advance(4);
    EXPECT_NEAR(clock(), 1, 1e-3f);
    JovScripts::Logic::Battle::BattleAssetHelper::DoEntityTimeOperate(object.get(), 1);
    EXPECT_EQ(BlockValue(*object, "_Pause"), 0);  // Running again at once.
    // One second of running is added to the frozen 1, and the four paused seconds are left out.
    Advance(1);
    EXPECT_NEAR(clock(), 2, 1e-3f);
    (void)text;
}

}  // namespace
}  // namespace BattleTesting
