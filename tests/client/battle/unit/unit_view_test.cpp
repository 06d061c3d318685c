#include "engine/animation/trail_renderer.h"
#include "engine/script/lua_vm.h"
#include "tests/client/battle/unit/unit_fixture.h"
#include "tests/support/log_capture.h"

namespace Vardun::Testing {
namespace {

using Helper = JovScripts::Logic::Battle::BattleUnitHelper;

TEST_F(UnitTest, AnimationsPlayFromTheBasicStateTheyAllow) {
    Unit& unit = Soldier("soldier");
    struct Step {
        enum { Play, Force } action;
        EAnimate animate;
        bool triggers;   // Whether the animation's trigger is set.
        EAnimate basic;  // The basic animation afterwards.
    };
    const Step steps[] = {
        {Step::Play, EAnimate::Idle, false, EAnimate::Idle},   // Already idle.
        {Step::Play, EAnimate::Attack, true, EAnimate::Idle},  // One-shot from idle.
        {Step::Play, EAnimate::Walk, true, EAnimate::Walk},
        {Step::Play, EAnimate::Attack, false, EAnimate::Walk},  // Not while walking.
        {Step::Play, EAnimate::Dead1, true, EAnimate::Dead1},
        {Step::Play, EAnimate::Walk, false, EAnimate::Dead1},  // The dead do not walk...
        {Step::Force, EAnimate::Idle, true, EAnimate::Idle},   // ...until forced back to idle.
        {Step::Play, EAnimate::Walk, true, EAnimate::Walk},
    };
    IAnimatable& animation = *unit.animatableImplementation();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(AnimateName(step.animate)));
        ResetTriggers(unit);
        if (step.action == Step::Play) {
            Helper::PlayAnimate(unit.object(), step.animate);
        } else {
            Helper::FoceIdle(unit.object());
        }
        EXPECT_EQ(Triggered(unit, step.animate), step.triggers);
        EXPECT_EQ(animation.CurrentBasicAnimate(), step.basic);
    }

    // A paused controller keeps speed 0 whatever the time scale, and resumes at the scale last asked for.
    auto* animator = unit.GetComponent<Engine::Animator>();
    Helper::DoEntityTimeOperate(unit.object(), 0);
    Helper::ChangeEntityTimeScale(unit.object(), 2);
    EXPECT_EQ(animator->speed, 0);
    Helper::DoEntityTimeOperate(unit.object(), 1);
    EXPECT_EQ(animator->speed, 2);
    LogCapture log;
    Helper::DoEntityTimeOperate(unit.object(), 5);  // No such operation: nothing, not even a message.
    EXPECT_TRUE(log.messages().empty());
    Helper::DoEntityTimeOperate(unit.object(), 2);
    EXPECT_TRUE(unit.Freezed);
}

TEST_F(UnitTest, MovesByPhysicsAimOffTheLineNearTheTargetAndStopIdle) {
    // 99 units away it leaves 45 degrees off the line; from 100 on it goes straight.
    const Vector3 near = MoveByPhysics::Deflected(Vector3::zero, 0, 99);
    EXPECT_NEAR(Vector3::Angle(near, Vector3::forward), 45, 0.01f);
    EXPECT_GT(near.x, 0);  // A positive turn takes +z towards +x.
    EXPECT_EQ(MoveByPhysics::Deflected(Vector3::zero, 0, 100), Vector3::forward);
    EXPECT_EQ(MoveByPhysics::Deflected({5, 0, 5}, 5, 5), Vector3::zero);

    Unit& unit = Soldier("walker");
    Ref<SceneObject> target = SceneObject::Create("target");
    target->transform().SetPosition({0, 10, 200});  // Higher up: the walker turns about the vertical only.
    auto* body = unit.GetComponent<Engine::Rigidbody>();
    Helper::MoveTo(unit.object(), 3, target.get());
    EXPECT_EQ(unit.transform()->forward(), Vector3::forward);
    EXPECT_EQ(unit.animatableImplementation()->CurrentBasicAnimate(), EAnimate::Walk);
    EXPECT_EQ(body->mass(), 1);
    Frames(30);
    EXPECT_NEAR(unit.transform()->position().z, 3, 0.2f);  // One second at 3 units a second.
    EXPECT_NEAR(unit.transform()->position().y, 0, 1e-3f);

    unit.GetComponent<Engine::CapsuleCollider>()->SetRadius(2);
    Helper::StopMove(unit.object());
    EXPECT_EQ(body->velocity(), Vector3::zero);
    EXPECT_EQ(body->mass(), 1000);
    EXPECT_FLOAT_EQ(unit.GetComponent<Engine::CapsuleCollider>()->radius(), 0.4f);
    EXPECT_TRUE(Triggered(unit, EAnimate::Idle));
    ResetTriggers(unit);
    Helper::StopMove(unit.object());  // Idle already: no animation.
    EXPECT_FALSE(Triggered(unit, EAnimate::Idle));
}

TEST_F(UnitTest, RidersLeaveTheirEarlierHostAreListedOnceAndMakeNoCircle) {
    Unit& first = Plain("first");
    Unit& second = Plain("second", {5, 0, 0});
    Unit& rider = Plain("rider");
    ASSERT_TRUE(first.InfectObject(rider, true));
    ASSERT_TRUE(first.InfectObject(rider, true));
    EXPECT_EQ(first.parasites().size(), 1u);
    ASSERT_TRUE(second.InfectObject(rider, true));  // Re-aimed at another host.
    EXPECT_TRUE(first.parasites().empty());
    EXPECT_EQ(rider.Mother(), &second);
    EXPECT_EQ(rider.transform()->parent(), second.transform());
    first.Hide();  // The earlier host no longer tears the rider off.
    EXPECT_EQ(rider.transform()->parent(), second.transform());

    LogCapture log;
    EXPECT_FALSE(rider.InfectObject(second, true));  // The host would ride its own rider.
    EXPECT_FALSE(rider.InfectObject(rider, true));
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(second.Mother(), nullptr);

    first.EliminateObject(rider);  // Not its rider: nothing.
    EXPECT_EQ(rider.Mother(), &second);
    ParasiteHelper::AddTurningBehaviour(rider.object(), 90, 0);
    second.Hide();
    EXPECT_EQ(rider.Mother(), nullptr);
    EXPECT_EQ(rider.parasiteBehaviour(), nullptr);
    EXPECT_EQ(rider.transform()->parent(), nullptr);
    EXPECT_EQ(rider.transform()->position(), Vector3(5, 0, 0));  // Where the host had put it.
}

TEST_F(UnitTest, DestroyingAHostLetsItsRidersGo) {
    Unit& host = Plain("host");
    Unit& attached = Plain("attached");
    Unit& loose = Plain("loose", {3, 0, 0});
    ASSERT_TRUE(host.InfectObject(attached, true));
    ASSERT_TRUE(host.InfectObject(loose, false));
    EXPECT_EQ(loose.transform()->parent(), nullptr);  // Detached at once, but a rider still.
    EXPECT_EQ(loose.Mother(), &host);
    ParasiteHelper::AddAroundMotionBehaviour(loose.object(), 0, 90, 2, 1, 1);
    Frames(2);
    SceneObject::Destroy(host.object());
    Frames(3);
    EXPECT_EQ(loose.Mother(), nullptr);
    EXPECT_NE(loose.parasiteBehaviour(), nullptr);  // Not stopped, but no host steps it any more.
    const Vector3 rest = loose.transform()->position();
    Frames(3);
    EXPECT_EQ(loose.transform()->position(), rest);
    EXPECT_TRUE(attached.destroyed());  // It was below the host's object.
}

TEST_F(UnitTest, ShowAndHideSwitchLayersOrWithTrailsTheObject) {
    Unit& plain = Plain("plain");
    plain.LayerObjects.emplace_back(plain.object());
    Unit& rider = Plain("rider");
    rider.LayerObjects.emplace_back(rider.object());
    plain.InfectObject(rider, true);
    plain.Show(-1);
    EXPECT_EQ(plain.object()->layer(), displayLayer);
    EXPECT_EQ(rider.object()->layer(), displayLayer);
    plain.Hide();
    EXPECT_EQ(plain.object()->layer(), invisibleLayer);
    EXPECT_EQ(rider.Mother(), nullptr);

    // The trails' widths are read when the unit is made, at its object's first activation.
    Ref<SceneObject> object = SceneObject::Create("comet");
    object->SetActive(false);
    auto* trail = object->AddComponent<Engine::TrailRenderer>();
    trail->startWidth = 0.5f;
    trail->endWidth = 0.1f;
    trail->minVertexDistance = 0.01f;
    auto* comet = object->AddComponent<Unit>();
    comet->TrailRenderers.emplace_back(trail);
    object->SetActive(true);
    comet->SetScale({2, 2, 2});
    EXPECT_FLOAT_EQ(trail->startWidth, 1);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.2f);
    comet->Show(-1);
    for (int i = 0; i < 5; ++i) {
        object->transform().SetPosition({float(i), 0, 0});
        trail->Step(frame);
    }
    EXPECT_GT(trail->positionCount(), 0);
    comet->Hide();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->layer(), 0);  // Only activation changes.
    comet->Show(-1);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(UnitTest, TheFacadePlacesScalesAndMakesUnits) {
    Unit& host = Plain("host", {1, 2, 3});
    host.transform()->SetLocalScale({2, 2, 0});
    Unit& rider = Plain("rider");
    LogCapture log;
    EXPECT_FALSE(Helper::InfectBattleObject(host.object(), host.object(), true, 0, 0, 0, 0, 0, 1, 1, 1, 1));
    EXPECT_EQ(log.Count("寄生感染对象不能是自己"), 1u);
    Ref<SceneObject> bare = SceneObject::Create("bare");
    EXPECT_FALSE(Helper::InfectBattleObject(rider.object(), bare.get(), true, 0, 0, 0, 0, 0, 1, 1, 1, 1));
    EXPECT_EQ(log.errors().size(), 1u);  // Silently.

    ASSERT_TRUE(Helper::InfectBattleObject(rider.object(), host.object(), false, 0, 1, 0, 1, 0, 0, 4, 6, 8));
    EXPECT_EQ(rider.transform()->parent(), host.transform());      // Always attached.
    EXPECT_TRUE(std::isfinite(rider.transform()->position().y));   // A flat host gives no exact place.
    EXPECT_EQ(rider.transform()->localScale(), Vector3(2, 3, 8));  // A zero z leaves that axis undivided.
    EXPECT_EQ(rider.direction(), Vector3(1, 0, 0));

    Helper::SetEntityScale(rider.object(), 4, 4, 4);
    EXPECT_EQ(rider.transform()->localScale(), Vector3(2, 2, 4));
    Helper::ShowBattleObject(host.object(), 5, 0, 5, 0, 0, -1, 1, 1, 1);
    EXPECT_EQ(host.transform()->position(), Vector3(5, 0, 5));
    EXPECT_EQ(host.transform()->forward(), Vector3(0, 0, -1));
    Helper::HideBattleObject(bare.get());  // Without a unit the object is only deactivated.
    EXPECT_FALSE(bare->activeSelf());
    Helper::MoveForward(host.object(), 2);
    EXPECT_EQ(host.transform()->position(), Vector3(5, 0, 3));

    Ref<SceneObject> model = SceneObject::CreateTemplate("model");
    model->AddComponent<Unit>();
    Ref<SceneObject> made = Helper::InstantiateBattleUnit(7, model.get());
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->layer(), 0);  // Hidden: its layer objects (none here) went invisible.
    Ref<SceneObject> empty = SceneObject::CreateTemplate("empty");
    EXPECT_FALSE(Helper::InstantiateBattleUnit(7, empty.get())->activeSelf());

    // Members that need a unit do nothing without one.
    Helper::PlayAnimate(bare.get(), EAnimate::Walk);
    Helper::StopMove(bare.get());
    Helper::MoveTo(bare.get(), 1, host.object());
    EXPECT_EQ(log.Count("cannot find unit script from [bare]"), 3u);
}

TEST_F(UnitTest, GroundQueriesReportTheIdsOfTheUnitsTheyFind) {
    const struct {
        float x, z;
        int id;
    } placed[] = {{0, 0, 11}, {1, 0, 12}, {0, 5, 13}, {1, 1, 0}};
    for (const auto& each : placed) {
        Unit& unit = Plain("unit", {each.x, 0, each.z});
        unit.entityId = each.id;
        unit.object()->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    }
    Engine::LuaVM vm;
    const std::vector<Engine::Value> results = vm.DoString(R"(
        local hits = { 0, 0, 0, 99 }
        Client.Vardun.HitPoint.RaycastCircal(0.5, 0.5, 1.5, hits)
        table.sort(hits, function(a, b) return a < b end)
        local row = { 7, 7, 7 }
        Client.Vardun.HitPoint.RaycastRect(0, 2.5, 0.5, 6, 0, 0, 1, row)
        table.sort(row, function(a, b) return a < b end)
        return table.concat(hits, ","), table.concat(row, ","))");
    // The unit with id 0 is skipped; the key after the last written keeps its value.
    EXPECT_EQ(results.at(0).AsText(), "0,11,12,99");
    EXPECT_EQ(results.at(1).AsText(), "7,11,13");
}

}  // namespace
}  // namespace Vardun::Testing
