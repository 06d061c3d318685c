/*
 * Simulates a sprung car and checks the wheel colliders, their ground hits and the rigid body they
 * drive. The fixture builds the scene, Drive writes torques and angles to the wheels, and Frames
 * then advances the simulation so that those settings show up in poses, speeds and contacts.
 * Within a test the car carries its state from one phase to the next, so the driving phases rely
 * on the order they are written in.
 */
#include "engine/physics/wheel_collider.h"

#include <array>

#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

// A 1500 kg box on four sprung wheels, standing on a wide floor whose top is at y = 0.
class WheelColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("floor", {0, -0.5f, 0}, {400, 1, 400});
        // The hull is 0.6 high and centred at y = 1, so it spans 0.7 to 1.3. The wheel mounts sit
        // on its underside at 0.7, and with 0.3 of travel a hub reaches down to 0.4, exactly one
        // radius above the floor.
        BoxCollider& hull = Box("car", {0, 1, 0}, {2, 0.6f, 4});
        car = hull.object();
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1500);
        // The first two corners are the front pair (positive z) and the last two the rear pair;
        // Drive picks its wheels by this order.
        const std::array<Vector3, 4> corners{
            {{-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Ref<SceneObject> wheel = SceneObject::Create("wheel" + std::to_string(i));
            wheel->transform().SetParent(&car->transform(), false);
            wheel->transform().SetLocalPosition(corners[i]);
            wheels[i] = wheel->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }
    // The values stay on the wheels until the next call, so each call sets all three for every
    // wheel and clears what the phase before left behind.
    void Drive(float torque, float steer, float brake) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            wheels[i]->motorTorque = i >= 2 ? torque : 0;  // Rear-wheel drive.
            wheels[i]->steerAngle = i < 2 ? steer : 0;
            wheels[i]->brakeTorque = brake;
        }
    }

    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, ACarRestsOnItsWheelsDrivesSteersAndBrakes) {
    Frames(100);
    float load = 0;
    for (WheelCollider* wheel : wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit)) << wheel->name();
        EXPECT_NEAR(hit.point.y, 0, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
        // The forces are summed because only the total is known: 1500 * 9.81 = 14715, give or take
        // 5 percent. The share of a single wheel is not checked.
        load += hit.force;
        Vector3 hub;
        Quaternion turn;
        wheel->GetWorldPose(hub, turn);
        EXPECT_NEAR(hub.y, 0.4f, 0.02f) << "the hub stands one radius above the ground";
    }
    EXPECT_NEAR(load, 1500 * 9.81f, 1500 * 9.81f * 0.05f) << "the springs carry the body";
    EXPECT_GT(car->transform().position().y, 0.7f) << "the hull stays clear of the floor";
    EXPECT_EQ(wheels[0]->attachedRigidbody(), body);

    Drive(1500, 0, 0);
    Frames(100);
    const Vector3 ahead = car->transform().position();
    EXPECT_GT(ahead.z, 2) << "motor torque drives it along its forward axis";
    EXPECT_NEAR(ahead.x, 0, 0.1f);
    EXPECT_GT(wheels[2]->rpm(), 10);

    Drive(1500, 20, 0);
    Frames(100);
    const float yaw = car->transform().eulerAngles().y;
    // The window from 10 to 180 rejects a left turn whether it reads as -20 or as 340.
    EXPECT_GT(yaw, 10);
    EXPECT_LT(yaw, 180) << "a positive steer angle turns it to the right";
    EXPECT_GT(car->transform().position().x, ahead.x);

    Drive(0, 0, 3000);
    Frames(150);
    EXPECT_LT(body->velocity().magnitude(), 0.1f) << "the brakes stop it";
}

TEST_F(WheelColliderTest, WheelsOffTheGroundOrWithoutABodyHangAtFullTravel) {
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit)) << "nothing is known before a step";
    car->transform().SetPosition({0, 20, 0});
    Frames(2);
    EXPECT_FALSE(wheels[0]->isGrounded());
    Vector3 hub;
    Quaternion turn;
    wheels[0]->GetWorldPose(hub, turn);
    // The expected height is taken from the car's present position, since the car has been falling
    // during the two frames. The mount is 0.3 below the origin and the hub another 0.3 below the
    // mount.
    EXPECT_NEAR(hub.y, car->transform().TransformPoint({0, -0.3f, 0}).y - 0.3f, 0.02f);

    // Taken off its body the wheel no longer drives anything and hangs from its own object.
    wheels[1]->transform()->SetParent(nullptr, true);
    Frames(1);
    EXPECT_EQ(wheels[1]->attachedRigidbody(), nullptr);
    EXPECT_FALSE(wheels[1]->isGrounded());
    SceneObject::DestroyImmediate(car);
    Frames(2);  // The vehicle of a destroyed body is dropped before the step.
}

TEST_F(WheelColliderTest, TheCentreOfMassMovesWhereForcesTurnTheBody) {
    for (WheelCollider* wheel : wheels) SceneObject::DestroyImmediate(wheel->object());
    // With the wheels gone nothing holds the hull up, so gravity is switched off to keep it at its
    // height.
    Physics::SetGravity(Vector3());
    Frames(1);
    const Vector3 hull = car->GetComponent<BoxCollider>()->bounds().center;
    body->SetCenterOfMass({0, 0, 1});
    Frames(1);
    EXPECT_EQ(car->GetComponent<BoxCollider>()->bounds().center, hull) << "the shape stays where its object is";
    car->transform().SetPosition({0, 1, 0.5f});  // Placing the object afterwards places the shape with it.
    Frames(1);
    RaycastHit hit;
    // With the object at z = 0.5 the hull reaches to z = 2.5, so a ray at 2.3 meets it; a hull
    // left at z = 0 would end at 2 and be missed.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 2.3f), Vector3::down, hit, 10)) << "the hull's far end, not shifted";
    EXPECT_EQ(hit.collider, car->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.3f, 1e-3f);
    car->transform().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_NEAR(car->transform().position().z, 0, 1e-4f) << "moving the centre does not move the object";
    EXPECT_NEAR(body->position().z, 0, 1e-4f);
    // A push through the object's origin is off the centre of mass and turns the body.
    body->AddForceAtPosition({1000, 0, 0}, car->transform().position(), ForceMode::Impulse);
    Frames(5);
    // The push acts one unit behind the centre of mass along z and points along x, so it turns the
    // body about y. The sign depends on the side, hence the absolute value.
    EXPECT_GT(std::abs(body->angularVelocity().y), 0.01f);
}

}  // namespace
}  // namespace Engine::Testing
