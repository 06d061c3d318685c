/*
 * Checks the static helpers through which scripts reach battle entities by their scene object. A
 * helper finds the entity on the object and passes the request on; where there is none, queries
 * answer with neutral values, while placing logs an error. The vector helpers need no entity and
 * write their results into reference arguments. Blend parameters are static, so the test that
 * changes them puts them back.
 */
#include "client/battle/entity/battle_action_helper.h"
#include "client/battle/entity/battle_asset_helper.h"
#include "client/battle/entity/battle_calc_helper.h"
#include "client/battle/entity/battle_position_helper.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/math/quaternion.h"
#include "tests/client/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace JovScripts::Logic::Battle::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

using BattleFacades = BattleTest;

TEST_F(BattleFacades, PlacingShowsPoolingParksAndNoEntityIsQuiet) {
    BattleEntity& entity = Entity("Unit");
    entity.Hide();
    EXPECT_EQ(BattleAssetHelper::GetEntityId(entity.object()), -1);
    // Placing a hidden entity also shows it and gives it its new id, 5 in place of the -1 that
    // Hide left.
    BattlePositionHelper::SetInstancePosition(entity.object(), 5, 0, 1, 2, 3, 1, 0, 0, 2, 2, 2, true);
    EXPECT_EQ(BattleAssetHelper::GetEntityId(entity.object()), 5);
    EXPECT_TRUE(entity.object()->activeSelf());
    ExpectNear(entity.position(), {1, 2, 3});
    ExpectNear(entity.forward(), {1, 0, 0});
    ExpectNear(entity.localScale(), {2, 2, 2});

    BattleAssetHelper::InstanceIntoPool(entity.object());
    ExpectNear(entity.position(), BattleAssetHelper::PoolStaticPosition);
    EXPECT_FALSE(entity.bShowing());

    SceneObject& plain = *SceneObject::Create("Plain");
    EXPECT_EQ(BattleAssetHelper::GetEntityId(&plain), -1);
    EXPECT_EQ(BattleAssetHelper::GetEntityId(nullptr), -1);
    // Starting from 9 proves that the call writes zeros itself when it finds no bone, rather than
    // leaving the arguments alone.
    float x = 9, y = 9, z = 9, fx = 9, fy = 9, fz = 9;
    EXPECT_EQ(BattlePositionHelper::GetInstanceBone(&plain, "hand", x, y, z, fx, fy, fz), nullptr);
    EXPECT_EQ(std::vector<float>({x, y, z, fx, fy, fz}), std::vector<float>(6, 0));
    BattleActionHelper::PlayAction(&plain, 1);  // Quietly nothing.

    LogCapture log;
    BattlePositionHelper::SetInstancePosition(&plain, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, true);
    BattleAssetHelper::DestroyInstance(nullptr);
    EXPECT_EQ(log.Count("缺少BattleEntity组件"), 1u);
    EXPECT_EQ(log.Count("try to destroy a null instance"), 1u);
}

TEST_F(BattleFacades, PauseByOperationAndTheLegacyClipsOfALaterAnimation) {
    BattleEntity& entity = Entity("Unit");
    BattleAssetHelper::DoEntityTimeOperate(entity.object(), 0);
    // Operation 0 sets the pause and does not toggle it, nor are pauses counted: after two of them
    // a single 5 resumes.
    BattleAssetHelper::DoEntityTimeOperate(entity.object(), 0);
    EXPECT_TRUE(entity.Pause());
    BattleAssetHelper::DoEntityTimeOperate(entity.object(), 5);
    EXPECT_FALSE(entity.Pause());

    // An animation the scripts give the entity after its creation still plays by name hash.
    auto* legacy = entity.object()->AddComponent<Engine::Animation>();
    auto clip = Engine::MakeRef<Engine::AnimationClip>();
    // The clip's name is what the hash is matched against, so it must be the same text that is
    // hashed below.
    clip->name = "attack";
    legacy->AddClip(clip.get());
    entity.entityAnimation = legacy;
    BattleActionHelper::PlayAction(entity.object(), Engine::Animator::StringToHash("attack"));
    EXPECT_TRUE(legacy->IsPlaying("attack"));
}

TEST_F(BattleFacades, BlendParamsClearButKeepTheirTurnRateAndBaseSpeeds) {
    // Copied first because the parameters are shared by the whole program; the last line restores
    // them for later tests.
    const BlendMotionParams saved = EntityMovement::blendParams;
    // Thirteen different values, so two swapped arguments would show: the sixth must land in
    // LerpSpeedR and the thirteenth in MoveSpeedRate_BaseSpeedZ.
    BattleBlendMotionHelper::SetStaticParams(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13);
    const BlendMotionParams& p = EntityMovement::blendParams;
    EXPECT_EQ(std::vector<float>({float(p.AnimHash_MoveSpeedX), float(p.AnimHash_RotateSpeed), p.LerpSpeedR,
                                  float(p.AnimHash_MoveSpeedZ_F), float(p.AnimHash_Rate), p.MoveSpeedRate_BaseSpeedZ}),
              std::vector<float>({1, 3, 6, 7, 11, 13}));
    BattleBlendMotionHelper::ClearStaticParams();
    EXPECT_FALSE(p.BlendMotionParamsInited);
    EXPECT_EQ(p.LerpSpeedX, 0);
    EXPECT_EQ(p.AnimHash_Hurt1, 0);
    EXPECT_EQ(p.LerpSpeedR, 6);
    EXPECT_EQ(p.MoveSpeedRate_BaseSpeedX, 12);
    EXPECT_EQ(p.AnimHash_Rate, 11);
    EntityMovement::blendParams = saved;
}

// The expected values follow the engine's convention that +90° about y turns +z to +x. The same
// turn takes +x to −z, which is the result expected of RotDirAndEuler.
TEST_F(BattleFacades, VectorMaths) {
    float x, y, z;
    // The outputs are still uninitialised here, so even without an object the helper has to write
    // them; it gives (1, 1, 1).
    BattleCalcHelper::UISceneObjectToWorldPoint(nullptr, 3, x, y, z);
    ExpectNear({x, y, z}, {1, 1, 1});
    BattleCalcHelper::LookRotationDotV(1, 0, 0, 0, 0, 1, false, x, y, z);
    ExpectNear({x, y, z}, {1, 0, 0});
    BattleCalcHelper::LookRotationDotV(0, 0, 0, 1, 2, 3, false, x, y, z);  // No direction: unchanged.
    ExpectNear({x, y, z}, {1, 2, 3});
    BattleCalcHelper::EulerToDir(0, 90, 0, x, y, z);
    ExpectNear({x, y, z}, {1, 0, 0});
    BattleCalcHelper::DirToEuler(1, 0, 0, x, y, z);
    ExpectNear({x, y, z}, {0, 90, 0});
    BattleCalcHelper::AngleAxisDotV(90, 0, 1, 0, 0, 0, 1, x, y, z);
    ExpectNear({x, y, z}, {1, 0, 0});
    BattleCalcHelper::RotDirAndEuler(1, 0, 0, 0, 90, 0, x, y, z);
    ExpectNear({x, y, z}, {0, 0, -1});
    BattleCalcHelper::EulerDotV(0, 90, 0, 0, 0, 1, false, x, y, z);
    ExpectNear({x, y, z}, {1, 0, 0});
    // The result is random, so the test checks a bound over twenty draws instead of a value; the
    // extra 0.01° allows for rounding.
    for (int i = 0; i < 20; ++i) {
        BattleCalcHelper::RandomConeAngle(30, x, y, z);
        const Vector3 direction = Engine::Quaternion::Euler(x, y, z) * Vector3::forward;
        EXPECT_LE(Vector3::Angle(direction, Vector3::forward), 30.01f);  // Inside the cone about +z.
    }
}

}  // namespace
}  // namespace JovScripts::Logic::Battle::Testing
