#include "engine/base/error.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using PhysicsScriptTest = PhysicsTest;

TEST_F(PhysicsScriptTest, ScriptsBuildBodiesHearTriggersAndQuery) {
    LuaVM vm;
    vm.DoString(R"(
        heard = {}
        local ground = Engine.SceneObject("ground")
        ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(10, 1, 10)
        local zone = Engine.SceneObject("zone")
        zone.transform.position = Engine.Vector3(0, 2, 0)
        local trigger = zone:AddComponent(Engine.BoxCollider)
        trigger.isTrigger = true
        trigger.onTriggerEnter:Add(function(other) heard[#heard + 1] = "enter " .. other.sceneObject.name end)
        trigger.onTriggerExit:Add(function(other) heard[#heard + 1] = "exit " .. other.sceneObject.name end)
        local ball = Engine.SceneObject("ball")
        ball.transform.position = Engine.Vector3(0, 4, 0)
        ball:AddComponent(Engine.SphereCollider).radius = 0.25
        body = ball:AddComponent(Engine.Rigidbody)
        body.mass = 2
        ground:GetComponent(Engine.BoxCollider).onCollisionEnter:Add(function(collision)
            heard[#heard + 1] = "landed " .. collision.sceneObject.name .. " " .. collision.contactCount
        end)
    )");
    Frames(150);
    const std::vector<Value> results = vm.DoString(R"(
        local ok, hit = Engine.Physics.Raycast(Engine.Vector3(0, 10, 0), Engine.Vector3(0, -1, 0))
        local missed = Engine.Physics.Raycast(Engine.Ray(Engine.Vector3(0, 10, 0), Engine.Vector3(0, 1, 0)))
        local near = Engine.Physics.OverlapSphere(Engine.Vector3(0, 0.75, 0), 0.1)
        Engine.Physics.gravity = Engine.Vector3(0, 0, 0)
        return table.concat(heard, ","), ok, hit.collider.sceneObject.name, hit.point.y, missed, #near,
               near[0].sceneObject.name, Engine.Physics.gravity.y, body.IsSleeping ~= nil,
               Engine.LayerMask.GetMask("Default", "UI", "nothing"), Engine.LayerMask.NameToLayer("Water")
    )");
    ASSERT_EQ(results.size(), 11u);
    const std::string heard = results[0].AsText();
    EXPECT_EQ(heard.substr(0, heard.find(",landed")), "enter ball,exit ball") << heard;
    EXPECT_NE(heard.find("landed ball"), std::string::npos) << heard;
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsText(), "zone") << "triggers are hit while queries hit triggers";
    EXPECT_NEAR(results[3].AsFloat(), 2.5f, 1e-3f);
    EXPECT_FALSE(results[4].AsBool());
    EXPECT_EQ(results[5].AsInt32(), 1);
    EXPECT_EQ(results[6].AsText(), "ball");
    EXPECT_EQ(results[7].AsFloat(), 0);
    EXPECT_EQ(results[9].AsInt32(), 1 | 32);
    EXPECT_EQ(results[10].AsInt32(), 4);

    // Bad input is an error, not a crash.
    EXPECT_THROW(vm.DoString("body.mass = 0/0"), Error);
    EXPECT_THROW(vm.DoString("Engine.SceneObject('x'):AddComponent(Engine.CapsuleCollider).direction = 5"), Error);
    EXPECT_THROW(vm.DoString("Engine.Physics.IgnoreLayerCollision(-1, 3)"), Error);
}

TEST_F(PhysicsScriptTest, ACharacterMovedFromAScriptStopsAtAWall) {
    LuaVM vm;
    const std::vector<Value> results = vm.DoString(R"(
        local ground = Engine.SceneObject("ground")
        ground.transform.position = Engine.Vector3(0, -0.5, 0)
        ground:AddComponent(Engine.BoxCollider).size = Engine.Vector3(20, 1, 20)
        local wall = Engine.SceneObject("wall")
        wall.transform.position = Engine.Vector3(0, 1, 3)
        wall:AddComponent(Engine.BoxCollider).size = Engine.Vector3(10, 2, 1)
        local hero = Engine.SceneObject("hero")
        hero.transform.position = Engine.Vector3(0, 1.05, 0)
        local controller = hero:AddComponent(Engine.CharacterController)
        local flags
        for i = 1, 60 do flags = controller:Move(Engine.Vector3(0, -0.02, 0.1)) end
        return hero.transform.position.z, flags, controller.isGrounded
    )");
    ASSERT_EQ(results.size(), 3u);
    EXPECT_NEAR(results[0].AsFloat(), 2.5f - 0.5f, 0.1f);
    EXPECT_EQ(results[1].AsEnum() & int(CollisionFlags::Sides), int(CollisionFlags::Sides));
    EXPECT_TRUE(results[2].AsBool());
}

}  // namespace
}  // namespace Engine::Testing
