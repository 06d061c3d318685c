/*
 * Checks which battle entities a ground shape finds, and which ones a moving trigger reports. A
 * shape query returns a count and keeps its hits in static storage, from which
 * `GetHitEntityIdByIndex` reads the ids, so they have to be read before the next query. Triggers
 * work the other way round: a callback is registered on an object and is called while
 * `Player::Step` runs the physics. The expected hits are computed from the entities' positions
 * with plain geometry, apart from the code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "client/battle/entity/battle_entity.h"
#include "client/battle/hit/battle_shape_collision_helper.h"
#include "client/battle/hit/collider_trigger.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

namespace BattleTesting {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using JovScripts::Logic::Battle::BattleEntity;
using JovScripts::Logic::Battle::BattleShapeCollisionHelper;
using JovScripts::Logic::Battle::ColliderController;
using JovScripts::Logic::Battle::ColliderTrigger;
using H = BattleShapeCollisionHelper;

constexpr int unitLayer = 8;
// A mask has one bit per layer: layer 8 is 1 << 8 = 256, so a unit on layer 9 does not match it.
constexpr std::int32_t unitMask = 1 << unitLayer;

class HitShapesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        // Makes physics part of the player's frame; the trigger test relies on it, as it calls
        // nothing but `Player::Step` to move the simulation on.
        Engine::Physics::InstallPhase();
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
    }
    /// An entity with a small ball collider.
    static SceneObject& Unit(int id, Vector3 at, int layer = unitLayer) {
        Ref<SceneObject> object = SceneObject::Create("unit" + std::to_string(id));
        object->transform().SetPosition(at);
        object->SetLayer(layer);
        // The ball is tiny, so a unit counts almost as a point and its position decides whether a
        // shape contains it.
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        object->AddComponent<BattleEntity>()->SetEntityId(id);
        return *object;
    }
    // Reads the hits of the latest query. A set hides the order and also any repeats, so a test
    // that cares about repeats has to compare the count as well.
    static std::set<int> Hits(int count) {
        std::set<int> ids;
        for (int i = 0; i < count; ++i) ids.insert(H::GetHitEntityIdByIndex(i));
        return ids;
    }
};

TEST_F(HitShapesTest, EachShapeFindsExactlyTheEntitiesInsideIt) {
    // Entities on the integer points of a 9 × 9 ground grid, none near a shape's edge; one far above; one on another
    // layer at the centre.
    std::map<int, Vector3> where;
    int id = 0;
    for (int x = -4; x <= 4; ++x)
        for (int z = -4; z <= 4; ++z) {
            Unit(++id, {float(x), 0, float(z)});
            where[id] = {float(x), 0, float(z)};
        }
    // Sits 30 above the centre of the shapes, so it would show up if height were ignored
    // completely. The unit on the next layer does the same for the mask.
    Unit(1000, {0, 30, 0});
    Unit(1001, {0, 0, 0}, unitLayer + 1);

    struct Case {
        const char* name;
        std::function<int()> query;
        std::function<bool(Vector3)> inside;
    } cases[] = {
        {"circle", [] { return H::DoCircleCollision(0, 0, 2.5f, unitMask, false); },
         [](Vector3 p) { return p.x * p.x + p.z * p.z <= 6.25f; }},
        {"rectangle along (1, 0, 1)", [] { return H::DoRectangleCollision(0, 0, 1, 0, 1, 2, 6, unitMask, false); },
         [](Vector3 p) {
             // Projects the point on the rectangle's direction (1, 1) / √2 and on its normal. A
             // width of 2 and a length of 6 reach 1 and 3 to either side of the centre.
             const float along = (p.x + p.z) / std::sqrt(2.0f), across = (p.x - p.z) / std::sqrt(2.0f);
             return std::abs(along) <= 3 && std::abs(across) <= 1;
         }},
        {"sector of 100 along -z", [] { return H::DoSectorCollision(0, 0, 0, 0, -1, 3.5f, 100, unitMask, false); },
         [](Vector3 p) {
             // 3.5² = 12.25, compared without a square root. Below, the angle from -z is turned
             // into degrees and held against 50, half of the 100 degree opening.
             if (p.x * p.x + p.z * p.z > 12.25f) return false;
             if (p.x == 0 && p.z == 0) return true;  // On the ground point: kept.
             return std::acos(-p.z / std::sqrt(p.x * p.x + p.z * p.z)) * 57.29578f <= 50;
         }},
        {"annular sector of 360 from 1.5 to 3.5",
         [] { return H::DoAnnularSectorCollision(0, 0, 1, 0, 0, 3.5f, 1.5f, 360, unitMask, false); },
         [](Vector3 p) {
             // The ring lies between 1.5² = 2.25 and 3.5² = 12.25. With an opening of 360 the
             // direction does not matter, so distance is the whole test.
             const float d = p.x * p.x + p.z * p.z;
             return d <= 12.25f && d >= 2.25f;
         }},
    };
    for (const Case& c : cases) {
        std::set<int> expected;
        for (auto [unit, p] : where)
            if (c.inside(p)) expected.insert(unit);
        ASSERT_LE(expected.size(), 50u) << c.name;
        const int count = c.query();
        EXPECT_EQ(Hits(count), expected) << c.name;
        // Compared separately because `Hits` returns a set: an entity reported twice would raise
        // the count and leave the set unchanged.
        EXPECT_EQ(count, int(expected.size())) << c.name;
    }
}

TEST_F(HitShapesTest, SectorEdgesHeightsAndThe2DWorld) {
    // 45 degrees off +x stays in a sector of 90, 46 does not.
    const float r = 2;
    auto at = [r](float degrees) {
        const float a = degrees / 57.29578f;
        return Vector3(r * std::cos(a), 0, r * std::sin(a));
    };
    Unit(1, at(44.9f));
    Unit(2, at(-46.0f));
    Unit(3, {0, 4, 0});     // On the ground point, high up: stays.
    Unit(4, {1.9f, 8, 0});  // Inside the near radius whatever its height.
    // Units 3 and 4 are 4 and 8 up, further than the radius of 3, and still count, so distance is
    // measured on the ground. Height has a limit all the same: the unit 30 up in the grid test is
    // not found.
    EXPECT_EQ(Hits(H::DoSectorCollision(0, 0, 1, 0, 0, 3, 90, unitMask, false)), (std::set<int>{1, 3, 4}));
    // With a near radius of 2, unit 4 drops out at a ground distance of 1.9 although it is more
    // than 8 away in space. Unit 1 stands right on the near radius and stays.
    EXPECT_EQ(Hits(H::DoAnnularSectorCollision(0, 0, 1, 0, 0, 3, 2, 90, unitMask, false)), (std::set<int>{1}));
    // The 2D world's ground is X/Y.
    Unit(5, {20, 20, 3});
    EXPECT_EQ(Hits(H::DoCircleCollision(20, 20, 1, unitMask, true)), (std::set<int>{5}));
    // On the X/Z ground the same unit is at (20, 3), 17 away from the centre of the circle, so
    // nothing is found.
    EXPECT_EQ(H::DoCircleCollision(20, 20, 1, unitMask, false), 0);
    EXPECT_EQ(H::GetHitEntityIdByIndex(-1), -1);
    // Indices without a hit, whether negative or past the end, give -1 and not an old id.
    EXPECT_EQ(H::GetHitEntityIdByIndex(50), -1);
}

TEST_F(HitShapesTest, BoxTestsAndClosestPoints) {
    Ref<SceneObject> box = SceneObject::Create("box");
    box->transform().SetPosition({10, 0, 0});
    // The box reaches from 9 to 11 in x and from -1 to 1 in y and z, which places 10.9 inside and
    // 11.1 outside.
    box->AddComponent<Engine::BoxCollider>()->SetSize({2, 2, 2});
    EXPECT_TRUE(H::InBoxColliderX(box.get(), 10.9f));
    EXPECT_FALSE(H::InBoxColliderX(box.get(), 11.1f));
    EXPECT_TRUE(H::InBoxColliderXYZ(box.get(), 9.5f, 0.5f, -0.5f));
    EXPECT_FALSE(H::InBoxColliderXYZ(box.get(), 9.5f, 1.5f, 0));
    EXPECT_FALSE(H::InBoxColliderX(nullptr, 0));
    float x, y, z;
    H::GetColliderClosestPoint(box.get(), 20, 0, 0, x, y, z);
    EXPECT_NEAR(x, 11, 1e-4f);
    Ref<SceneObject> bare = SceneObject::Create("bare");
    bare->transform().SetPosition({1, 2, 3});
    // Without a collider the object's own position is returned.
    H::GetColliderClosestPoint(bare.get(), 20, 0, 0, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(1, 2, 3));
}

TEST_F(HitShapesTest, TriggersReportEntitiesThatEnterAndTheFirstRegistrationStays) {
    LogCapture log;
    Ref<SceneObject> bullet = SceneObject::Create("arrow");
    bullet->transform().SetPosition({0, 0, 0});
    Ref<SceneObject> tip = SceneObject::Create("tip");
    tip->transform().SetParent(&bullet->transform(), false);
    auto* sphere = tip->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetTrigger(true);
    // The trigger moves because the test sets its transform, so its body is kinematic and is not
    // pushed about by the simulation.
    tip->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    tip->AddComponent<ColliderTrigger>();

    std::vector<std::string> hits;
    // The callback is registered on the root although the collider sits on its child. A hit then
    // names the root, "arrow", while the log message about a repeated registration names the
    // child, "tip".
    ColliderController::RegisterTriggerSceneObject(
        bullet.get(), [&](SceneObject* object, std::int32_t id, float x, float, float) {
            hits.push_back(object->name() + ":" + std::to_string(id) + ":" + std::to_string(int(std::round(x))));
        });
    ColliderController::RegisterTrigger(bullet.get(), [&](BattleEntity*, Vector3) { hits.push_back("second"); });
    EXPECT_EQ(log.Count("碰撞监测注册重复，请检查 tip"), 1u);

    Unit(7, {3, 0, 0});
    Ref<SceneObject> rock = SceneObject::Create("rock");  // No entity: no report.
    rock->transform().SetPosition({-3, 0, 0});
    rock->AddComponent<Engine::SphereCollider>();
    Engine::Player::Step(0.02f);
    EXPECT_TRUE(hits.empty());
    // At 2.6 the ball of radius 0.5 reaches 3.1 and overlaps unit 7 at 3. At -2.6 it overlaps the
    // rock in the same way, which must add nothing. The reported x is rounded, so the check does
    // not depend on the exact contact point.
    bullet->transform().SetPosition({2.6f, 0, 0});
    Engine::Player::Step(0.02f);
    bullet->transform().SetPosition({-2.6f, 0, 0});
    Engine::Player::Step(0.02f);
    EXPECT_EQ(hits, (std::vector<std::string>{"arrow:7:3"}));

    ColliderController::UnRegisterTrigger(bullet.get());
    // Enters unit 7 again after the callback was removed; the count has to stay at 1.
    bullet->transform().SetPosition({2.6f, 0, 0});
    Engine::Player::Step(0.02f);
    EXPECT_EQ(hits.size(), 1u);

    Ref<SceneObject> plain = SceneObject::Create("plain");
    // Registration can fail in two ways, with a message for each: first the object has no
    // collider, then it has one but lacks the `ColliderTrigger` component.
    ColliderController::RegisterTrigger(plain.get(), [](BattleEntity*, Vector3) {});
    EXPECT_EQ(log.Count("碰撞监测注册时没有collider，请检查 plain"), 1u);
    plain->AddComponent<Engine::BoxCollider>();
    ColliderController::RegisterTrigger(plain.get(), [](BattleEntity*, Vector3) {});
    EXPECT_EQ(log.Count("子弹或打击点没有挂载组件colliderTrigger！"), 1u);
}

}  // namespace
}  // namespace BattleTesting
