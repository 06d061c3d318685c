/*
 * Drives the battle helpers the way scripts do: Lua sets up a health bar, a steered unit and a
 * trigger, and C++ steps the player so that their callbacks can fire. Results travel back through
 * Lua globals, which a second chunk returns, and through the bar's property block. The scene
 * objects are made in C++ and handed to Lua by name.
 */
#include <gtest/gtest.h>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/hit/collider_trigger.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace BattleTesting {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using JovScripts::Logic::Battle::BattleEntity;

// What the battle scripts call of the effects, steering and hit facades, from Lua.
class BattleFxScriptTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        Engine::Physics::InstallPhase();
    }
    // A new VM for each test, so globals set by one chunk are not seen by another test.
    void SetUp() override { vm = std::make_unique<Engine::LuaVM>(); }
    // The VM goes first, since its globals and callbacks refer to scene objects. The scene is
    // unloaded before the player and physics are reset.
    void TearDown() override {
        vm.reset();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
    }
    // Puts a scene object into the VM under a name that the chunks use as a variable.
    void Global(const char* name, Engine::Object* object) {
        vm->globals()->Set(Engine::Value(name), Engine::Value(object));
    }
    std::unique_ptr<Engine::LuaVM> vm;
};

TEST_F(BattleFxScriptTest, ScriptsDriveBarsStepAgentsAndHearHits) {
    Ref<SceneObject> bar = SceneObject::Create("bar");
    // This shader brings no animation length or delay, which is why the script expects
    // InitBloodBarAnim to return 0 for both.
    bar->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color")).get());
    Global("bar", bar.get());
    Ref<SceneObject> unit = SceneObject::Create("unit");
    unit->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    // The id that the arrival, the hit and the circle query must each report.
    unit->AddComponent<BattleEntity>()->SetEntityId(42);
    Global("unit", unit.get());
    Ref<SceneObject> arrow = SceneObject::Create("arrow");
    // Stands at z = 2, on the unit's way from the origin to z = 3, so the unit has to pass through
    // it.
    arrow->transform().SetPosition({0, 0, 2});
    auto* trigger = arrow->AddComponent<Engine::SphereCollider>();
    trigger->SetTrigger(true);
    // The unit has no rigidbody, so the arrow carries one. Being kinematic, it is not pulled away
    // by gravity.
    arrow->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    arrow->AddComponent<JovScripts::Logic::Battle::ColliderTrigger>();
    Global("arrow", arrow.get());

    // Names assigned without `local` are globals, so the later chunks can read them. SetBloodBar
    // takes the maximum before the current value: 50 of 200 is 0.25. The circle query runs before
    // any step, while the unit is still at the origin, and so counts one entity.
    vm->DoString(R"(
        local Battle = Client.JovScripts.Logic.Battle
        Battle.BattleFlyNumberHelper.SetBloodBar(bar, 200, 50)
        local animTime, delay = Battle.BattleFlyNumberHelper.InitBloodBarAnim(bar, 0.25)
        assert(animTime == 0 and delay == 0, "no length or delay on the material")
        fillId = Battle.BattleFlyNumberHelper.FillAmountProperty
        delayId = Battle.BattleFlyNumberHelper.AnimDelayTimeProperty
        Battle.BattleMoveHelper.AddObstacles(10, 10, 1, 1)
        arrived = nil
        Battle.BattleMoveHelper.SteeringMoveToPos(unit, 0, 3, 10, 1, 0.3)
        Battle.BattleMoveHelper.SetSteeringMoveOverCallBack(unit, function(id) arrived = id end)
        hit = nil
        Battle.ColliderController.RegisterTriggerSceneObject(arrow, function(object, id, x, y, z)
            hit = object.name .. ":" .. id
        end)
        local count = Battle.BattleShapeCollisionHelper.DoCircleCollision(0, 0, 1, -1, false)
        first = Battle.BattleShapeCollisionHelper.GetHitEntityIdByIndex(0)
        circle = count
    )");
    // One second in 30 steps, in which the unit must arrive and touch the arrow.
    for (int i = 0; i < 30; ++i) Engine::Player::Step(1.0f / 30);
    const auto result = vm->DoString("return arrived, hit, circle, first");
    ASSERT_EQ(result.size(), 4u);
    EXPECT_EQ(result[0].AsInt32(), 42);
    EXPECT_EQ(result[1].AsText(), "arrow:42");
    EXPECT_EQ(result[2].AsInt32(), 1);
    EXPECT_EQ(result[3].AsInt32(), 42);
    Engine::MaterialPropertyBlock block;
    bar->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    // 0.25 is exact in binary, so an exact comparison of floats holds here.
    EXPECT_EQ(block.GetFloat("_FillAmount"), 0.25f);
    // The bar's property ids that scripts read are the shader's own.
    const auto ids = vm->DoString("return fillId, delayId");
    EXPECT_EQ(ids.at(0).AsInt32(), Engine::PropertyToID("_FillAmount"));
    EXPECT_EQ(ids.at(1).AsInt32(), Engine::PropertyToID("_AnimDelayTime"));
}

}  // namespace
}  // namespace BattleTesting
