// The story vehicle: input to steering, torque and brakes, and freeing itself from a wall.

#include <gtest/gtest.h>

#include <array>

#include "client/scene/story/vehicle_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Mode = VehicleController::ControlMode;

// Some tests ask the controller for its commands alone; the others build a whole car and step the
// player, so that physics moves it.
class VehicleControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        // Hooks physics into the player's frame, so that Player::Step also moves the bodies.
        Engine::Physics::InstallPhase();
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
    }

    // The position is the centre of the box and the size its full extent: the floor at y = -0.5
    // with a height of 1 has its top at 0.
    static Engine::BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return *box;
    }

    /// A 1500 kg car at the origin facing +z, front axle steered, rear axle driven, on a wide floor.
    VehicleController& Car() {
        Box("floor", {0, -0.5f, 0}, {400, 1, 400});
        SceneObject& car = *Box("car", {0, 1, 0}, {2, 0.6f, 4}).object();
        auto* body = car.AddComponent<Engine::Rigidbody>();
        body->SetMass(1500);
        // Front left, front right, rear left, rear right, relative to the car's centre. With the
        // car at y = 1 the hubs are at 0.7, and a radius of 0.4 leaves 0.3 to the floor for the
        // suspension to take up.
        const std::array<Vector3, 4> corners{
            {{-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}}};
        std::array<Engine::WheelCollider*, 4> wheels{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Ref<SceneObject> wheel = SceneObject::Create("wheel" + std::to_string(i));
            wheel->transform().SetParent(&car.transform(), false);
            wheel->transform().SetLocalPosition(corners[i]);
            wheels[i] = wheel->AddComponent<Engine::WheelCollider>();
            wheels[i]->radius = 0.4f;
        }
        // Added after the body, which the controller then reaches through rb without being given
        // it here.
        auto* vehicle = car.AddComponent<VehicleController>();
        // The two nulls are the visible wheels, which may be missing. The flags are motor, then
        // steering.
        vehicle->axleInfos = {{wheels[0], wheels[1], nullptr, nullptr, false, true},
                              {wheels[2], wheels[3], nullptr, nullptr, true, false}};
        return *vehicle;
    }
};

// In the WorldDir rows the steering is the difference between heading and yaw, limited to 30
// degrees, and the torque is 1500 times the input's length. In the Arcade rows x is a share of
// those 30 degrees and y a throttle: 0.5 gives 15, so a yaw of 40 leads to a heading of 55.
TEST_F(VehicleControllerTest, InputBecomesSteeringTorqueBrakeAndHeading) {
    struct Case {
        Mode mode;
        Vector2 input;
        float yaw;
        float steer, motor, brake, heading;
    };
    const Case cases[] = {
        {Mode::WorldDir, {1, 0}, 0, 30, 1500, 0, 90},       // Clamped to the largest angle.
        {Mode::WorldDir, {0, -1}, 0, 30, 1500, 0, 180},     // A half turn is not above 180: it turns right.
        {Mode::WorldDir, {0.05f, 0.05f}, 0, 0, 0, 200, 0},  // Too little input: the idle brake.
        {Mode::WorldDir, {0, 1}, 350, 10, 1500, 0, 0},      // The difference wraps round the circle.
        {Mode::WorldDir, {2, 0}, 90, 0, 3000, 0, 90},       // The torque is not limited to full input.
        {Mode::Arcade, {0.5f, 2}, 40, 15, 1500, 0, 55},     // Throttle clamped to 1.
        {Mode::Arcade, {1, 0}, 40, 30, 0, 0, 40},           // Steering without throttle keeps the heading.
        {Mode::Arcade, {0, -0.5f}, 40, 0, -750, 0, 40},
    };
    for (const Case& c : cases) {
        Ref<SceneObject> object = SceneObject::Create("car");
        // Evaluate works without wheels or a body, so a bare object is enough.
        auto* vehicle = object->AddComponent<VehicleController>();
        vehicle->controlMode = c.mode;
        vehicle->inputDirection = c.input;
        const VehicleController::Command command = vehicle->Evaluate(c.yaw);
        SCOPED_TRACE(testing::Message() << "input " << c.input.x << "," << c.input.y << " yaw " << c.yaw);
        EXPECT_NEAR(command.steer, c.steer, 1e-3f);
        EXPECT_NEAR(command.motor, c.motor, 1e-2f);
        EXPECT_NEAR(command.brake, c.brake, 1e-3f);
        EXPECT_NEAR(command.heading, c.heading, 1e-3f);
    }

    // Seen from a camera turned to face +x, "forward" on the stick is +x on the ground.
    Ref<SceneObject> camera = SceneObject::Create("camera");
    // The camera also looks down by 30 degrees. The heading of exactly 90 shows that this tilt
    // does not count.
    camera->transform().SetRotation(Engine::Quaternion::Euler(30, 90, 0));
    Ref<SceneObject> object = SceneObject::Create("car");
    auto* vehicle = object->AddComponent<VehicleController>();
    vehicle->cameraTransform = &camera->transform();
    vehicle->inputDirection = {0, 1};
    EXPECT_NEAR(vehicle->Evaluate(0).heading, 90, 1e-3f);
    // With this off, letting go of the stick gives no brake, where it would otherwise be the 200
    // of the idle row above.
    vehicle->enableAutoDeceleration = false;
    vehicle->inputDirection = {};
    EXPECT_EQ(vehicle->Evaluate(0).brake, 0);
}

TEST_F(VehicleControllerTest, TheWheelsTakeTheCommandsAndTheBodyIsSetUp) {
    VehicleController& vehicle = Car();
    Engine::Rigidbody& body = *vehicle.rb;
    EXPECT_EQ(body.centerOfMass(), Vector3(0, -1.2f, 0));
    EXPECT_EQ(body.collisionDetectionMode(), Engine::CollisionDetectionMode::ContinuousDynamic);
    vehicle.axleInfos[0].leftWheelCollider->brakeTorque = 7;  // Never touched on an axle without motor.
    // The direction lies at 45 degrees, so the steering stops at 30. The input's length is the
    // square root of 2 and is not cut to 1, which gives a torque of about 2121.
    vehicle.inputDirection = {1, 1};
    Engine::Player::Step(0.02f);
    const auto& front = vehicle.axleInfos[0];
    const auto& rear = vehicle.axleInfos[1];
    EXPECT_NEAR(front.leftWheelCollider->steerAngle, 30, 1e-3f);
    EXPECT_EQ(front.rightWheelCollider->motorTorque, 0);
    EXPECT_EQ(front.leftWheelCollider->brakeTorque, 7);
    EXPECT_EQ(rear.rightWheelCollider->steerAngle, 0);
    EXPECT_NEAR(rear.leftWheelCollider->motorTorque, 1500 * std::sqrt(2.0f), 0.1f);
    EXPECT_EQ(rear.leftWheelCollider->brakeTorque, 0);
    vehicle.inputDirection = {};
    Engine::Player::Step(0.02f);
    EXPECT_EQ(rear.leftWheelCollider->brakeTorque, 200);
}

TEST_F(VehicleControllerTest, HeldAgainstAWallItTurnsAwayAndFreesItself) {
    VehicleController& vehicle = Car();
    // The near face is at 2.6 - 0.5 = 2.1 and the car's front at 2, a gap of 0.1, so the car is
    // held before it can gather speed.
    Box("wall", {0, 1, 2.6f}, {20, 2, 1});
    Ref<SceneObject> visible = SceneObject::Create("rim");
    vehicle.axleInfos[1].leftWheelTransform = &visible->transform();
    // Fifty steps of 0.02 s make one second without input.
    for (int i = 0; i < 50; ++i) Engine::Player::Step(0.02f);  // Settle on the wheels.
    for (const auto& axle : vehicle.axleInfos)
        for (const Engine::WheelCollider* wheel : {axle.leftWheelCollider.get(), axle.rightWheelCollider.get()})
            EXPECT_TRUE(wheel->isGrounded()) << "it stands on its wheels, its centre of mass lowered";
    EXPECT_NEAR(vehicle.transform()->position().y, 1, 0.15f);

    // The target lies half a turn away, yet the torque stays positive, so the car steers right and
    // pushes into the wall.
    vehicle.inputDirection = {0, -1};  // Asked to head back the way it faces; it only drives forward.
    int frames = 0;
    while (!vehicle.isUnsticking && frames < 200) Engine::Player::Step(0.02f), ++frames;
    ASSERT_TRUE(vehicle.isUnsticking) << "the wall holds it";
    // At 0.02 s a frame, 50 frames are 1 s and 70 are 1.4 s. The limit of 200 in the loop keeps a
    // car that never counts as stuck from hanging the test.
    EXPECT_GT(frames, 50) << "after more than a second stuck";
    EXPECT_LT(frames, 70);

    int turning = 0;
    while (vehicle.isUnsticking) Engine::Player::Step(0.02f), ++turning;
    EXPECT_NEAR(turning, 100, 2) << "the turn lasts two seconds";
    // Gives the car up to ten seconds to get clear. The input still asks for -z, so it heads there
    // once it has turned.
    for (int i = 0; i < 500 && vehicle.transform()->position().z > -5; ++i) Engine::Player::Step(0.02f);
    EXPECT_LT(vehicle.transform()->position().z, -5) << "it has turned round and driven off";
    EXPECT_GT(vehicle.transform()->up().y, 0.9f) << "upright";
    Vector3 hub;
    Engine::Quaternion spin;
    // The rim was assigned to this wheel alone. Its position is compared without a tolerance, so
    // it has to be the collider's current pose.
    vehicle.axleInfos[1].leftWheelCollider->GetWorldPose(hub, spin);
    EXPECT_EQ(visible->transform().position(), hub) << "the visible wheel follows its collider";
}

}  // namespace
}  // namespace GameFrameWork
