/*
 * Drives physics from Lua and checks the outcome in C++. A script builds the scene, frames run
 * where bodies have to move by themselves, and values come back as the script's list of results.
 * Globals such as the heard table stay in the VM for the next script, while locals end with their
 * own. Results are read by position, so the return list and the indices below it must change
 * together.
 */
#include "engine/base/error.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using PhysicsScriptTest = PhysicsTest;

TEST_F(PhysicsScriptTest, ScriptsBuildBodiesHearTriggersAndQuery) {
    LuaVM vm;
    // The ball starts at height 4, falls through the zone between 1.5 and 2.5, and lands on the
    // ground's top at 0.5. With its radius of 0.25 it comes to rest at 0.75, where the later
    // overlap looks for it.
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
    // Three seconds; the fall of 3.25 units takes about 0.8, which leaves time to settle.
    Frames(150);
    // The downward ray meets the top of the zone at 2.5 before it gets to the ball. The small
    // sphere reaches down to 0.65, above the ground's top, so it finds the ball alone. Returned
    // lists are indexed from 0 here, unlike Lua's own tables.
    const std::vector<Value> results = vm.DoString(R"(
        local ok, hit = Engine.Physics.Raycast(Engine.Vector3(0, 10, 0), Engine.Vector3(0, -1, 0))
        local missed = Engine.Physics.Raycast(Engine.Ray(Engine.Vector3(0, 10, 0), Engine.Vector3(0, 1, 0)))
        local near = Engine.Physics.OverlapSphere(Engine.Vector3(0, 0.75, 0), 0.1)
        Engine.Physics.gravity = Engine.Vector3(0, 0, 0)
        return table.concat(heard, ","), ok, hit.collider.sceneObject.name, hit.point.y, missed, #near,
               near[0].sceneObject.name, Engine.Physics.gravity.y, body.IsSleeping ~= nil,
               Engine.LayerMask.GetMask("Default", "UI", "nothing"), Engine.LayerMask.NameToLayer("Water")
    )");
    // Stops the test here if the count is off, since the lines below index the results directly.
    ASSERT_EQ(results.size(), 11u);
    const std::string heard = results[0].AsText();
    // Cuts the text at the first landing: the ball must have entered and left the zone before it
    // touched the ground, whatever else is heard later.
    EXPECT_EQ(heard.substr(0, heard.find(",landed")), "enter ball,exit ball") << heard;
    EXPECT_NE(heard.find("landed ball"), std::string::npos) << heard;
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsText(), "zone") << "triggers are hit while queries hit triggers";
    EXPECT_NEAR(results[3].AsFloat(), 2.5f, 1e-3f);
    EXPECT_FALSE(results[4].AsBool());
    EXPECT_EQ(results[5].AsInt32(), 1);
    EXPECT_EQ(results[6].AsText(), "ball");
    EXPECT_EQ(results[7].AsFloat(), 0);
    // Default is layer 0 and gives 1, UI is layer 5 and gives 32; the unknown name adds no bit and
    // raises no error.
    EXPECT_EQ(results[9].AsInt32(), 1 | 32);
    EXPECT_EQ(results[10].AsInt32(), 4);

    // Bad input is an error, not a crash.
    EXPECT_THROW(vm.DoString("body.mass = 0/0"), Error);
    EXPECT_THROW(vm.DoString("Engine.SceneObject('x'):AddComponent(Engine.CapsuleCollider).direction = 5"), Error);
    EXPECT_THROW(vm.DoString("Engine.Physics.IgnoreLayerCollision(-1, 3)"), Error);
}

TEST_F(PhysicsScriptTest, ACharacterMovedFromAScriptStopsAtAWall) {
    LuaVM vm;
    // Sixty moves of 0.1 would carry the hero 6 units, but the wall's near face stands at z = 2.5.
    // No frames run: each move acts at once. Only the flags of the last move are kept, when the
    // hero is already pressed against the wall.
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
    // The wall's face at 2.5, less the controller's radius of 0.5.
    EXPECT_NEAR(results[0].AsFloat(), 2.5f - 0.5f, 0.1f);
    // Masked because each move also presses down, so the flag for the ground may be set along with
    // this one.
    EXPECT_EQ(results[1].AsEnum() & int(CollisionFlags::Sides), int(CollisionFlags::Sides));
    EXPECT_TRUE(results[2].AsBool());
}

TEST_F(PhysicsScriptTest, FlatBodiesMoveByTheirVelocityAndFall) {
    LuaVM vm;
    // The three bodies differ only in their type, and all are given the same velocity. The helper
    // is a global function, but the second script needs only the three global bodies.
    vm.DoString(R"(
        function flat(name, kind)
            local object = Engine.SceneObject(name)
            object.transform.position = Engine.Vector3(0, 0, 3)
            object:AddComponent(Engine.BoxCollider2D).size = Engine.Vector2(2, 1)
            local body = object:AddComponent(Engine.Rigidbody2D)
            body.bodyType = kind
            body.velocity = Engine.Vector2(1, 0)
            return body
        end
        falling = flat("falling", Engine.RigidbodyType2D.Dynamic)
        gliding = flat("gliding", Engine.RigidbodyType2D.Kinematic)
        resting = flat("resting", Engine.RigidbodyType2D.Static)
        resting.sceneObject:GetComponent(Engine.BoxCollider2D).enabled = false
    )");
    // One second, so a speed of 1 shows up as a distance of 1.
    Frames(50);
    // The helper returns three numbers; Lua drops the third where only two names take them.
    const std::vector<Value> results = vm.DoString(R"(
        local function at(body) local p = body.sceneObject.transform.position return p.x, p.y, p.z end
        local fx, fy, fz = at(falling)
        local gx, gy = at(gliding)
        local rx, ry = at(resting)
        return fx, fy, fz, falling.velocity.y, gx, gy, rx, ry,
               resting.sceneObject:GetComponent(Engine.BoxCollider2D).enabled
    )");
    ASSERT_EQ(results.size(), 9u);
    EXPECT_NEAR(results[0].AsFloat(), 1, 1e-3f);
    // The exact fall is 4.905. Adding up 50 steps that update the speed first gives about 5.0, so
    // the tolerance must cover this difference of 0.1.
    EXPECT_NEAR(results[1].AsFloat(), -9.81f * 0.5f, 0.15f) << "a second of falling";
    EXPECT_FLOAT_EQ(results[2].AsFloat(), 3) << "the plane's depth stays";
    // After one second the speed equals gravity itself, which also shows that no drag acts by
    // default.
    EXPECT_NEAR(results[3].AsFloat(), -9.81f, 1e-2f);
    EXPECT_NEAR(results[4].AsFloat(), 1, 1e-3f);
    EXPECT_FLOAT_EQ(results[5].AsFloat(), 0) << "a kinematic body does not fall";
    EXPECT_FLOAT_EQ(results[6].AsFloat(), 0) << "a static body does not move";
    EXPECT_FLOAT_EQ(results[7].AsFloat(), 0);
    EXPECT_FALSE(results[8].AsBool());
}

}  // namespace
}  // namespace Engine::Testing
