/*
 * Runs bodies, triggers, queries and characters in small worlds and compares them with positions
 * and distances worked out by hand. Bodies move as frames run, each frame one step of 0.02
 * seconds, while queries and character moves act at once on the transforms as they stand. Tests
 * with a table of cases reuse one world, so each case that changes it removes or undoes its
 * changes before the next.
 */
#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/time.h"
#include "tests/engine/physics/physics_fixture.h"

namespace Engine::Testing {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, ABodyFallsAndRestsOnABoxAndHearsTheContact) {
    BoxCollider& ground = Box("ground", {0, 0, 0}, {10, 1, 10});
    SphereCollider& ball = Ball("ball", {0, 3, 0});
    Rigidbody& body = *ball.object()->AddComponent<Rigidbody>();
    Listen(*ball.object(), "ball");
    Listen(*ground.object(), "ground");

    // After 0.4 seconds the ball has fallen about 0.8 of the 2 units to the contact, so it is
    // still in the air and moving.
    Frames(20);
    EXPECT_LT(ball.transform()->position().y, 3) << "gravity pulls it down";
    EXPECT_LT(body.velocity().y, 0);
    Frames(230);
    // The top face lies at 0.5 and the radius adds another 0.5.
    EXPECT_NEAR(ball.transform()->position().y, 1, 0.05f) << "it rests on the box's top face";
    EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);
    // Falling asleep must not end the contact: the counts below still expect a single enter, and
    // no exit has to follow.
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(Count("ball:collision-enter:ground"), 1);
    EXPECT_EQ(Count("ground:collision-enter:ball"), 1);
    EXPECT_GT(Count("ball:collision-stay:ground"), 10);

    // Lifted off by its transform it falls again, and the contact ends.
    ball.transform()->SetPosition({0, 5, 0});
    // Setting the transform must also wake the sleeping body; otherwise it would hang at height 5
    // and the contact would never end.
    Frames(3);
    EXPECT_EQ(Count("ball:collision-exit:ground"), 1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(ball.transform()->position().y, 5);
}

TEST_F(PhysicsWorldTest, BodySettingsShapeItsMotion) {
    Box("ground", {0, -0.5f, 0}, {100, 1, 100});
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the body they are given.
        void (*set)(Rigidbody&);
        Vector3 expected;  // After one second of frames.
        float tolerance;
    };
    // The ball starts at (0, 5, 0) in each case, so an expected y of 5 means that gravity had no
    // effect. Fifty frames are one second, which makes the distance travelled equal to the speed.
    const Case cases[] = {
        {"without gravity it keeps still", [](Rigidbody& b) { b.SetUseGravity(false); }, {0, 5, 0}, 0.001f},
        {"kinematic ignores gravity and forces",
         [](Rigidbody& b) {
             // Made kinematic before the force is added, so the force meets a body that ignores
             // it.
             b.SetKinematic(true);
             b.AddForce({100, 0, 0});
         },
         {0, 5, 0},
         0.001f},
        {"a velocity carries it",
         [](Rigidbody& b) {
             b.SetUseGravity(false);
             b.SetVelocity({2, 0, 0});
         },
         {2, 5, 0},
         0.05f},
        {"a frozen axis does not move",
         [](Rigidbody& b) {
             // Gravity stays on here, so the height of 5 is held by the constraint alone. The
             // velocity change of 3 takes no account of mass and gives z = 3.
             b.SetConstraints(RigidbodyConstraints::FreezePositionY);
             b.AddForce({0, 0, 3}, ForceMode::VelocityChange);
         },
         {0, 5, 3},
         0.05f},
        {"an impulse is divided by the mass",
         [](Rigidbody& b) {
             b.SetUseGravity(false);
             // The mass is set before the impulse: 4 divided by 2 gives a speed of 2, and so x = 2
             // after a second. Undivided, it would reach 4.
             b.SetMass(2);
             b.AddForce({4, 0, 0}, ForceMode::Impulse);
         },
         {2, 5, 0},
         0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SphereCollider& ball = Ball("ball", {0, 5, 0});
        Rigidbody& body = *ball.object()->AddComponent<Rigidbody>();
        // Applied before the first frame, so the settings hold for the whole second.
        c.set(body);
        Frames(50);
        const Vector3 at = ball.transform()->position();
        EXPECT_NEAR(at.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(at.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(at.z, c.expected.z, c.tolerance);
        // The next ball starts at the same spot, so this one has to go first; the extra frame runs
        // the world once without it.
        SceneObject::DestroyImmediate(ball.object());
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, AKinematicBodyMovedByItsTransformPushesAndTouches) {
    Box("ground", {0, -0.5f, 0}, {100, 1, 100});
    // Its leading face starts at x = -2.5 and the crate's near face stands at -0.5, so the first 2
    // units are covered without contact.
    BoxCollider& pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1});
    pusher.object()->AddComponent<Rigidbody>()->SetKinematic(true);
    BoxCollider& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.object()->AddComponent<Rigidbody>();
    Listen(*crate.object(), "crate");
    // Gives the crate time to settle on the ground before the push starts.
    Frames(10);
    for (int i = 0; i < 60; ++i) {
        // Each frame moves 0.05, and sixty frames carry the pusher 3 units, from -3 to 0. Its face
        // ends at 0.5, past where the crate's near face started, so the crate has to give way.
        pusher.transform()->SetPosition(pusher.transform()->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_GT(crate.transform()->position().x, 0.3f) << "the pusher moved it along";
    // At least one, because the crate may slide ahead and be caught up again.
    EXPECT_GE(Count("crate:collision-enter:pusher"), 1);
}

TEST_F(PhysicsWorldTest, TriggersMovedByTheirTransformReportEnterStayAndExit) {
    // A static trigger and a static collider, each moved only through its transform; and a kinematic body.
    BoxCollider& zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone.SetTrigger(true);
    Listen(*zone.object(), "zone");
    SphereCollider& post = Ball("post", {10, 0, 0});
    Listen(*post.object(), "post");
    Frames(2);
    // The zone ends at x = 1 and the post begins at 9.5, so there is nothing to hear yet.
    EXPECT_TRUE(log.empty());

    zone.transform()->SetPosition({10, 0, 0});
    // The first frame brings the enter and the two after it a stay each, which is where the exact
    // count of 2 comes from.
    Frames(3);
    EXPECT_EQ(Count("zone:trigger-enter:post"), 1);
    EXPECT_EQ(Count("post:trigger-enter:zone"), 1);
    EXPECT_EQ(Count("zone:trigger-stay:post"), 2);
    EXPECT_EQ(Count("zone:collision-enter:post"), 0) << "a trigger never collides";

    post.transform()->SetPosition({20, 0, 0});
    // The move needs one frame to be noticed as an exit; the second shows that the exit is not
    // repeated.
    Frames(2);
    EXPECT_EQ(Count("zone:trigger-exit:post"), 1);
    EXPECT_EQ(Count("post:trigger-exit:zone"), 1);

    // A disabled trigger hears nothing; enabled again, it hears a kinematic body come in.
    log.clear();
    zone.SetEnabled(false);
    // Placed right inside the switched-off zone, which must stay silent.
    BoxCollider& mover = Box("mover", {10, 0, 0}, {1, 1, 1});
    mover.object()->AddComponent<Rigidbody>()->SetKinematic(true);
    Frames(2);
    EXPECT_TRUE(log.empty());
    zone.SetEnabled(true);
    // The mover has not moved since, so the enter comes from the zone being switched on around it.
    Frames(1);
    EXPECT_EQ(Count("zone:trigger-enter:mover"), 1);
}

TEST_F(PhysicsWorldTest, DestroyingObjectsInsideTheirOwnContactCallbacksIsSafe) {
    // Says which objects the ball's listener destroys on the first enter it hears.
    struct Case {
        const char* name;
        bool self, other;
    };
    for (const Case c : {Case{"itself", true, false}, Case{"the other", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and is shared by the cases, so old entries would spoil
        // the counts below.
        log.clear();
        // The ball touches the ground and a trigger in the same step.
        const Handle<SceneObject> ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10}).object();
        BoxCollider& zone = Box("zone", {0, 1, 0}, {1, 1, 1});
        zone.SetTrigger(true);
        // A handle reads as null once its object is gone, so it can still be asked after the
        // callbacks, where a plain reference would dangle.
        const Handle<SceneObject> zoneObject = zone.object();
        // The bottom of the ball lies at 0 on the ground's top, and its upper half reaches into
        // the zone, which starts at 0.5. Several contacts thus wait in the same step while the
        // first callback destroys objects.
        SphereCollider& ball = Ball("ball", {0, 0.5f, 0});
        ball.object()->AddComponent<Rigidbody>();
        const Handle<SceneObject> ballObject = ball.object();
        ContactLog& listener = Listen(*ball.object(), "ball");
        listener.destroySelf = c.self;
        listener.destroyOther = c.other;
        Listen(*zone.object(), "zone");
        Frames(3);
        ASSERT_GE(log.size(), 1u);
        // The ball is gone exactly when its own listener was told to destroy it; destroying the
        // other side alone must leave it in place.
        EXPECT_EQ(ballObject.get() == nullptr, c.self);
        // Taken after the destruction, so every later entry would have to come from an object that
        // no longer exists.
        const std::size_t heard = log.size();
        Frames(5);
        if (c.self) {
            EXPECT_EQ(log.size(), heard) << "nothing more from or about what is gone";
        }
        // Which objects remain depends on the case, so null handles are passed over.
        for (const Handle<SceneObject>& object : {ground, zoneObject, ballObject})
            if (object) SceneObject::DestroyImmediate(object.get());
        Frames(1);
    }
}

TEST_F(PhysicsWorldTest, QueriesSeeTransformsSetThisFrameAndSkipWhatIsOff) {
    BoxCollider& near = Box("near", {0, 0, 5}, {1, 1, 1});
    BoxCollider& far = Box("far", {0, 0, 10}, {1, 1, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &near);
    // The box's near face lies half a unit before its centre at 5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.transform(), near.transform());

    // The box moves behind the other one, so from here on the names no longer tell the order: far
    // is at 10 and near at 20.
    near.transform()->SetPosition({0, 0, 20});  // No frame in between.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &far);

    struct Case {
        const char* name;
        void (*change)(BoxCollider& far);
        void (*undo)(BoxCollider& far);
        bool overlapsSeeIt = false;  // Overlaps look at every layer unless told otherwise.
    };
    // Each change hides the box at 10 and its undo brings it back, so the cases do not depend on
    // their order.
    const Case skipped[] = {
        {"an inactive object", [](BoxCollider& b) { b.object()->SetActive(false); },
         [](BoxCollider& b) { b.object()->SetActive(true); }},
        {"a disabled collider", [](BoxCollider& b) { b.SetEnabled(false); },
         [](BoxCollider& b) { b.SetEnabled(true); }},
        {"a layer outside the mask", [](BoxCollider& b) { b.object()->SetLayer(LayerMask::ignoreRaycastLayer); },
         [](BoxCollider& b) { b.object()->SetLayer(0); }, true},
        {"a trigger while queries skip triggers",
         [](BoxCollider& b) {
             b.SetTrigger(true);
             // This setting is global, so the undo has to put it back or later queries would skip
             // triggers too.
             Physics::queriesHitTriggers = false;
         },
         [](BoxCollider& b) {
             b.SetTrigger(false);
             Physics::queriesHitTriggers = true;
         }},
    };
    for (const Case& c : skipped) {
        SCOPED_TRACE(c.name);
        c.change(far);
        EXPECT_TRUE(Physics::Raycast(ray, hit)) << "the moved box is still further on";
        EXPECT_EQ(hit.collider.get(), &near);
        // Only the box at 10 lies within reach of this sphere, so an empty result means that the
        // overlap skipped it.
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1).empty(), !c.overlapsSeeIt);
        c.undo(far);
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        EXPECT_EQ(hit.collider.get(), &far);
    }

    // Back-to-back queries with nothing moved still see a shape that changed, and a parent that moved.
    EXPECT_TRUE(Physics::OverlapSphere({0, 3, 10}, 0.5f).empty());
    // Six units tall, the box reaches up to y = 3 and into the sphere between 2.5 and 3.5,
    // although no transform changed.
    far.SetSize({1, 6, 1});
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 10}, 0.5f).size(), 1u);
    SceneObject& holder = Make("holder", {0, 0, 0});
    // The second argument keeps the world position, so the new parent alone must not change what
    // is found.
    far.transform()->SetParent(&holder.transform(), true);
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 10}, 0.5f).size(), 1u);
    // Only the parent is touched; the child's own local position stays the same. The query must
    // follow the whole chain of parents to see the box at z = 40.
    holder.transform().SetPosition({0, 0, 30});
    EXPECT_TRUE(Physics::OverlapSphere({0, 3, 10}, 0.5f).empty());
    // Puts the box back to its old place and size, since the queries below count on it at z = 10.
    holder.transform().SetPosition({0, 0, 0});
    far.SetSize({1, 1, 1});

    // The nearest face is at 9.5, beyond the allowed distance of 5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    // A miss clears the hit, so a collider from an earlier query cannot be mistaken for a new one.
    EXPECT_EQ(hit.collider.get(), nullptr);
    const std::vector<RaycastHit> all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    // Hits come sorted by distance and not by creation: the box at 10 was made second but is
    // reported first.
    EXPECT_EQ(all[0].collider.get(), &far);
    EXPECT_EQ(all[1].collider.get(), &near);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit)) << "no direction, no hit";
    // A distance that is not a number counts as a miss and raises no error.
    EXPECT_FALSE(Physics::Raycast(ray, hit, std::nanf("")));
}

TEST_F(PhysicsWorldTest, SweepsAndOverlapsFindTheShapesInTheirWay) {
    BoxCollider& wall = Box("wall", {0, 0, 5}, {4, 4, 1});
    SphereCollider& ball = Ball("ball", {3, 0, 0}, 1);
    CapsuleCollider& pole = *Make("pole", {-3, 0, 0}).AddComponent<CapsuleCollider>();
    pole.SetRadius(0.5f);
    pole.SetHeight(4);
    // Layer 8, so the mask with only bit 8 set picks out this collider alone.
    pole.object()->SetLayer(8);
    Collider* found[8] = {};

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &wall);
    // The wall's face at 4.5 less the sphere's radius of 0.5: the distance is how far the centre
    // travels and not where the surfaces meet.
    EXPECT_NEAR(hit.distance, 4, 0.02f);
    ASSERT_TRUE(Physics::CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &ball);
    // The ball's near side is at x = 2, and the capsule's radius takes off another 0.5.
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &pole);

    struct Case {
        const char* name;
        int (*query)(std::span<Collider*> results);
        std::vector<const char*> names;
    };
    // Box sizes are half extents: {4, 1, 3} around z = 2 spans x -4 to 4 and z -1 to 5, which
    // takes in all three shapes.
    const Case cases[] = {
        {"a sphere reaching the ball",
         [](std::span<Collider*> r) {
             return Physics::OverlapSphereNonAlloc({2, 0, 0}, 0.5f, r);
         },
         {"ball"}},
        {"a sphere in empty space",
         [](std::span<Collider*> r) {
             // This sphere ends 1 unit from the origin, while the nearest shape, the ball, starts
             // at 2.
             return Physics::OverlapSphereNonAlloc({0, 0, 0}, 1, r);
         },
         {}},
        {"a long box over all three",
         [](std::span<Collider*> r) {
             return Physics::OverlapBoxNonAlloc({0, 0, 2}, {4, 1, 3}, r);
         },
         {"wall", "ball", "pole"}},
        {"the same box by layer mask",
         [](std::span<Collider*> r) {
             return Physics::OverlapBoxNonAlloc({0, 0, 2}, {4, 1, 3}, r, Quaternion::identity, 1 << 8);
         },
         {"pole"}},
        {"a thin box along z reaching the wall",
         [](std::span<Collider*> r) {
             return Physics::OverlapBoxNonAlloc({0, 0, 2}, {0.5f, 1, 3}, r);
         },
         {"wall"}},
        {"the thin box turned across, reaching nothing",
         [](std::span<Collider*> r) {
             // Turned a quarter, the box spans x -3 to 3 but z only 1.5 to 2.5. The ball ends at z
             // = 1 and the wall begins at 4.5, so it passes between them.
             return Physics::OverlapBoxNonAlloc({0, 0, 2}, {0.5f, 1, 3}, r, Quaternion::Euler(0, 90, 0));
         },
         {}},
        {"a capsule through the pole's top",
         [](std::span<Collider*> r) {
             // The capsule lies level at y = 3, one unit above the pole's top at 2, and its radius
             // of 1.2 closes the gap.
             return Physics::OverlapCapsuleNonAlloc({-3, 3, -2}, {-3, 3, 2}, 1.2f, r);
         },
         {"pole"}},
        {"more hits than room",
         [](std::span<Collider*> r) {
             // Room for two of three hits. The count must stop at the room given, and since the
             // order is open, the expected names are wildcards.
             return Physics::OverlapBoxNonAlloc({0, 0, 2}, {4, 1, 3}, r.first(2));
         },
         {"*", "*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = c.query(std::span<Collider*>(found, std::size(found)));
        // The count is checked before the names, so an extra collider fails the case and the
        // search below stays within the filled part of the array.
        ASSERT_EQ(count, int(c.names.size()));
        for (const char* name : c.names) {
            if (std::string(name) == "*") continue;
            EXPECT_NE(std::find_if(found, found + count, [&](Collider* x) { return x->name() == name; }), found + count)
                << name;
        }
    }
    // The ball's top is at y = 1. The first sphere reaches down to 0.9 and touches it, the second
    // only to 1.2.
    EXPECT_TRUE(Physics::CheckSphere({3, 1.2f, 0}, 0.3f));
    EXPECT_FALSE(Physics::CheckSphere({3, 1.5f, 0}, 0.3f));
}

TEST_F(PhysicsWorldTest, SweepsOfEveryHitReportEachColliderOnceWithinTheirRoom) {
    // Five balls on the ground in a row, one far off to the side, one around the start of the sweep.
    for (int i = 0; i < 5; ++i) Ball("row", {float(i), 0, 0}, 0.3f);
    // Ten units away along z, beyond the sweep's radius of 2.5.
    Ball("aside", {0, 0, 10}, 0.3f);
    // Shares its centre with the start of the sweeps, so they overlap it before they move at all.
    Ball("start", {2, 3, 0}, 0.2f);
    RaycastHit hits[8];
    // A sphere falling from above the row covers it all; the one around its start is not reported.
    EXPECT_EQ(Physics::SphereCastNonAlloc({2, 3, 0}, 2.5f, {0, -1, 0}, hits, 6), 5);
    // Neither the ball off to the side nor the one around the start may take a place among the
    // five.
    for (const RaycastHit& hit : std::span(hits, 5)) EXPECT_EQ(hit.collider->name(), "row");
    // Five balls lie in the way but there is room for three, so the result is the number written
    // and not the number there are.
    EXPECT_EQ(Physics::SphereCastNonAlloc({2, 3, 0}, 2.5f, {0, -1, 0}, std::span(hits, 3), 6), 3);
    // A box turned along the row finds it; turned across, only the ball below its centre.
    EXPECT_EQ(Physics::BoxCastNonAlloc({2, 3, 0}, {2.5f, 1, 0.1f}, {0, -1, 0}, hits, Quaternion::identity, 6), 5);
    // After the quarter turn the half extent of 0.1 lies along x. The box covers x 1.9 to 2.1 and
    // meets the ball at 2, while the neighbour at 1 ends at 1.3.
    EXPECT_EQ(Physics::BoxCastNonAlloc({2, 3, 0}, {2.5f, 1, 0.1f}, {0, -1, 0}, hits, Quaternion::Euler(0, 90, 0), 6),
              1);
    EXPECT_EQ(Physics::SphereCastNonAlloc({2, 3, 0}, 2.5f, {0, 0, 0}, hits, 6), 0);  // No direction.
}

TEST_F(PhysicsWorldTest, CollidersGiveBoundsAndClosestPoints) {
    SceneObject& object = Make("turned", {1, 2, 3});
    object.transform().SetLocalScale({2, 2, 2});
    object.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto& box = *object.AddComponent<BoxCollider>();
    box.SetSize({1, 1, 2});
    // The centre offset is local, so it is scaled by 2 and turned with the object: one unit along
    // z becomes two along x, and the centre moves from x = 1 to 3.
    box.SetCenter({0, 0, 1});
    const Bounds bounds = box.bounds();
    // The box's length, 4 world units after scaling, lies along x once turned; its centre moved 2 units along x.
    EXPECT_NEAR(bounds.center.x, 3, 1e-3f);
    EXPECT_NEAR(bounds.size().x, 4, 1e-3f);
    EXPECT_NEAR(bounds.size().z, 2, 1e-3f);

    auto& ball = *Make("ball", {0, 0, 0}).AddComponent<SphereCollider>();
    auto& pole = *Make("pole", {10, 0, 0}).AddComponent<CapsuleCollider>();
    // With the default radius of 0.5 the pole ends at y = -2 and 2, and its straight part runs
    // from -1.5 to 1.5.
    pole.SetHeight(4);
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 from, expected;
    };
    // The box spans x 1 to 5, so a point at 10 is brought back to 5, while a point inside is
    // returned unchanged. The capsule's side lies 0.5 from its axis at x = 10, and its cap ends at
    // y = 2.
    const Case cases[] = {
        {"box, from outside its end", &box, {10, 2, 3}, {5, 2, 3}},
        {"box, from inside", &box, {3, 2, 3}, {3, 2, 3}},
        {"sphere, from outside", &ball, {0, 3, 0}, {0, 0.5f, 0}},
        {"capsule, beside its straight part", &pole, {12, 1, 0}, {10.5f, 1, 0}},
        {"capsule, over its cap", &pole, {10, 5, 0}, {10, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, MeshCollidersAndTheLayerMatrixDecideWhatMeets) {
    // A floor of two triangles on layer 9, and a ball on layer 10 that falls onto it until the layers ignore
    // each other.
    auto mesh = MakeRef<Mesh>();
    mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    // The order of the corners makes both triangles face up, which the upward normal checked below
    // relies on.
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    SceneObject& floor = Make("floor", {0, 0, 0});
    floor.SetLayer(9);
    floor.AddComponent<MeshCollider>()->SetSharedMesh(mesh.get());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1, 3, 1}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->name(), "floor");
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);

    SphereCollider& ball = Ball("ball", {0, 2, 0});
    ball.object()->SetLayer(10);
    ball.object()->AddComponent<Rigidbody>();
    Frames(100);
    EXPECT_NEAR(ball.transform()->position().y, 0.5f, 0.05f);

    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped: ignoring works both ways, whichever layer is named first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    // The ball has come to rest and may be asleep. Changing the layer matrix touches no body, so
    // it is woken to notice that its support is gone.
    ball.object()->GetComponent<Rigidbody>()->WakeUp();
    Frames(30);
    EXPECT_LT(ball.transform()->position().y, 0) << "it falls through what its layer ignores";
    // Layers run from 0 to 31, one for each bit of the mask, so 32 is the first number past the
    // end.
    EXPECT_THROW(Physics::IgnoreLayerCollision(9, 32), Error);
}

TEST_F(PhysicsWorldTest, ACharacterWalksClimbsStepsAndStopsAtAWall) {
    // The ground's top is at 0. The wall's face stands at x = 4.5, the step covers x -4 to -2 with
    // its top at 0.2, and the ledge begins at z = -3 with its top at 0.6.
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {5, 2, 0}, {1, 4, 10});
    Box("step", {-3, 0.1f, 0}, {2, 0.2f, 10});
    Box("ledge", {0, 0.3f, -4}, {10, 0.6f, 2});
    SceneObject& hero = Make("hero", {0, 1.1f, 0});
    CharacterController& character = *hero.AddComponent<CharacterController>();
    // Lies between the two heights, so the step at 0.2 can be climbed and the ledge at 0.6 cannot.
    character.SetStepOffset(0.3f);
    Frames(1);

    // Settles on the ground.
    for (int i = 0; i < 20; ++i) character.SimpleMove({0, 0, 0});
    EXPECT_TRUE(character.isGrounded());
    EXPECT_NEAR(hero.transform().position().y, 1, 0.1f);

    // Towards the wall: it stops at the wall's face, its radius away, and says it was blocked at the side.
    CollisionFlags flags = CollisionFlags::None;
    // A hundred moves of 0.1 are more than enough to reach the wall. The slight downward part
    // keeps the hero touching the ground, without which the last move would not report Below.
    for (int i = 0; i < 100; ++i) flags = character.Move({0.1f, -0.01f, 0});
    EXPECT_NEAR(hero.transform().position().x, 4.5f - character.radius(), 0.1f);
    EXPECT_NE(int(flags) & int(CollisionFlags::Sides), 0);
    EXPECT_NE(int(flags) & int(CollisionFlags::Below), 0);

    // Onto a low step, which it climbs; not onto a high ledge.
    hero.transform().SetPosition({0, 1.05f, 0});
    for (int i = 0; i < 40; ++i) character.Move({-0.1f, -0.01f, 0});
    // The standing height of 1 plus the step's 0.2. Forty moves end near x = -4, at the far edge
    // of the step.
    EXPECT_NEAR(hero.transform().position().y, 1.2f, 0.1f) << "on top of the step";
    hero.transform().SetPosition({0, 1.05f, 0});
    for (int i = 0; i < 40; ++i) character.Move({0, -0.01f, -0.1f});
    // Still the height of the ground, so the hero was stopped in front of the ledge and not lifted
    // onto it.
    EXPECT_NEAR(hero.transform().position().y, 1, 0.1f);
    EXPECT_GT(hero.transform().position().z, -3) << "the ledge stops it";

    EXPECT_THROW(character.Move({std::nanf(""), 0, 0}), Error);
}

TEST_F(PhysicsWorldTest, ACharacterWalksUpSlopesWithinItsLimitOnly) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    // One angle on each side of the limit of 45.
    for (const float degrees : {20.0f, 65.0f}) {
        SCOPED_TRACE(degrees);
        // A long ramp rising along +x from x = 2.
        Quaternion tilt = Quaternion::Euler(0, 0, degrees);
        // Tries the turn out and flips its sign if it would lower the +x end, so the ramp rises
        // whichever way positive angles turn.
        if ((tilt * Vector3::right).y < 0) tilt = Quaternion::Euler(0, 0, -degrees);
        const Vector3 along = tilt * Vector3::right;
        // The centre lies half the length of 10 up the slope, which puts the lower end at (2, 0,
        // 0) for both angles.
        BoxCollider& ramp = Box("ramp", Vector3(2, 0, 0) + along * 5, {10, 0.1f, 6});
        ramp.transform()->SetRotation(tilt);
        SceneObject& hero = Make("hero", {0, 1.05f, 0});
        CharacterController& character = *hero.AddComponent<CharacterController>();
        character.SetSlopeLimit(45);
        // The moves add up to 6 units, about 4 of them past the foot of the ramp. At 20 degrees
        // that is a rise of roughly 1.5, well over the limit of 1.6 when added to the standing
        // height of 1.
        for (int i = 0; i < 120; ++i) character.Move({0.05f, -0.05f, 0});
        const float y = hero.transform().position().y;
        if (degrees < 45) {
            EXPECT_GT(y, 1.6f) << "it walked up the ramp";
        } else {
            // Leaves 0.4 above the standing height for the hero riding up a little at the foot of
            // the steep ramp.
            EXPECT_LT(y, 1.4f) << "too steep to walk up";
        }
        // Both are rebuilt for the next angle and would otherwise stand in the way of their
        // successors.
        SceneObject::DestroyImmediate(&hero);
        SceneObject::DestroyImmediate(ramp.object());
        Frames(1);
    }
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(PhysicsWorldTest, TemplatesAndCopiesCarryShapesAndBodies) {
    // The box is 1 high with its centre raised by 0.5, so its top lies at y = 1. The trigger
    // sphere of radius 3 encloses it completely.
    const Ref<SceneObject> original = SceneFile::LoadTemplate(R"({"object": {"id": 1, "name": "crate",
        "position": {"x": 0, "y": 0, "z": 0}, "components": [
            {"id": 2, "type": "Engine.BoxCollider", "fields": {"_size": {"x": 2, "y": 1, "z": 1},
                                                             "_center": {"x": 0, "y": 0.5, "z": 0}}},
            {"id": 3, "type": "Engine.SphereCollider", "fields": {"_isTrigger": true, "_radius": 3}},
            {"id": 4, "type": "Engine.Rigidbody", "fields": {"_mass": 3, "_kinematic": true}}]}})",
                                                              "crate.prefab");
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit)) << "a template is in no world";
    // Two copies from one template, 10 units apart, so that each ray can meet the shapes of only
    // one of them.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        const Ref<SceneObject> crate =
            SceneObject::Instantiate(*original, Vector3(copy * 10.0f, 0, 0), Quaternion::identity);
        Rigidbody& body = *crate->GetComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(body.mass(), 3);
        EXPECT_TRUE(body.isKinematic());
        EXPECT_TRUE(crate->GetComponent<SphereCollider>()->isTrigger());
        // The offset of 0.9 hits the box only if the loaded width of 2 was copied. Triggers are
        // ignored because the ray would otherwise stop at the sphere, at a height of about 2.9.
        ASSERT_TRUE(Physics::Raycast(Ray({copy * 10.0f + 0.9f, 10, 0}, {0, -1, 0}), hit, Physics::infinity,
                                     LayerMask::defaultRaycastLayers, QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider.get(), crate->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.y, 1, 1e-3f);
        // The hit leads from the collider to the copy's own body, not to that of the template or
        // the other copy.
        EXPECT_EQ(hit.rigidbody(), &body);
    }
}

}  // namespace
}  // namespace Engine::Testing
