/*
 * Checks how the steering grid buckets, moves, blocks and releases battle entities. The tests add
 * agents, register them with a move order, advance the grid by hand with Update and read back
 * positions, callbacks and registration; one test lets the frame loop do the driving instead. The
 * grid is a singleton and the minimum step is a static, so both outlive a test and the fixture's
 * teardown puts them back. The move order has to come before Update, because it is what registers
 * an agent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "tests/client/battle/steering_fixture.h"
#include "tests/client/client_registry.h"

namespace BattleTesting {
namespace {

using JovScripts::Logic::Battle::SteeringBehaviour::SteeringBlock;
using JovScripts::Logic::Battle::SteeringBehaviour::SteeringConst;

class SteeringTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    // Resets what outlives a test: obstacles, the neighbour cap and the minimum step are shared by
    // the whole process. The agents go before the scenes are unloaded, and their destructors skip
    // objects a test has already destroyed.
    void TearDown() override {
        grid().ClearObstacles();
        grid().SetBarrierMaxCount(10);
        EntitySteering::SteeringMoveMinLimit = 0;
        agents.clear();
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    static SteeringMapManager& grid() { return SteeringMapManager::Instance(); }
    // The unique_ptr keeps the agent in place when the vector grows, so references from earlier
    // calls stay valid.
    TestAgent& Add(int id, Engine::Vector3 at) { return *agents.emplace_back(std::make_unique<TestAgent>(id, at)); }
    static constexpr float dt = 1.0f / 30;

    std::vector<std::unique_ptr<TestAgent>> agents;
};

TEST_F(SteeringTest, CellsAndObstaclesFollowTheTwoUnitGrid) {
    // Cells are rounded down, not towards zero: 3.9 / 2 = 1.95 gives 1 and -0.1 / 2 = -0.05 gives
    // -1.
    EXPECT_EQ(SteeringConst::Cell(3.9f), 1);
    EXPECT_EQ(SteeringConst::Cell(-0.1f), -1);
    EXPECT_EQ(SteeringConst::Cell(std::nanf("")), SteeringConst::Cell(-1e30f));  // Never undefined.
    // Both ends count: x from 0 to 4 blocks cells 0, 1 and 2, while z from 0 to 1 stays in cell 0.
    grid().AddObstacles(0, 0, 4, 1);
    struct Case {
        int x, y;
        bool free;
    } cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, true}, {-1, 0, true}, {0, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(grid().IsBlockValid(c.x, c.y), c.free) << c.x << "," << c.y;
    // With floats the overload takes a world position, not cell numbers: 5.9 falls in cell 2 and
    // 1.9 in cell 0.
    EXPECT_FALSE(grid().IsBlockValid(5.9f, 1.9f));
    grid().ClearObstacles();
    EXPECT_TRUE(grid().IsBlockValid(0, 0));
}

TEST_F(SteeringTest, NeighboursComeOnePerBucketFromTheSquareTheRadiusCovers) {
    TestAgent& self = Add(1, {1, 0, 1});  // Cell (0, 0).
    // One agent in every cell from -3 to 3 on both axes, and a second one in the agent's own cell.
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            if (x || y) Add(100 + x * 10 + y, {x * 2.0f + 1, 0, y * 2.0f + 1}).MoveTo(0, 0, 0);
    // Registered before the other agent of its cell, which is what makes it the one the cell
    // shows.
    self.MoveTo(0, 0, 0);
    Add(99, {1.5f, 0, 1.5f}).MoveTo(0, 0, 0);
    grid().SetBarrierMaxCount(100);
    std::vector<BattleEntity*> found(100);
    // The radius becomes whole cells each way: 1 reaches one cell, 3 x 3 = 9, and 2.5 reaches two,
    // 5 x 5 = 25. Zero and NaN leave just the agent's own cell. The agent itself is counted.
    struct Case {
        float radius;
        int count;
    } cases[] = {{1, 9}, {2.5f, 25}, {0, 1}, {std::nanf(""), 1}};
    for (const Case& c : cases) {
        self.steering().VolumeRadius = c.radius;
        EXPECT_EQ(grid().GetRadiusEntities(*self.entity, found), c.count) << c.radius;
    }
    // The shared cell shows its first agent only: the second is never anyone's neighbour there.
    self.steering().VolumeRadius = 0;
    grid().GetRadiusEntities(*self.entity, found);
    EXPECT_EQ(found[0], self.entity);
    // More neighbours than the ten slots the buffer started with: it grows instead of overflowing.
    grid().SetBarrierMaxCount(30);
    self.steering().VolumeRadius = 2.5f;
    self.steering().SetSpeed(1);
    grid().Update(dt);
    std::vector<BattleEntity*> small(10);
    // Of the 25 cells in reach only as many come back as the caller's buffer holds, even with the
    // cap at 30.
    EXPECT_EQ(grid().GetRadiusEntities(*self.entity, small), 10);
}

TEST_F(SteeringTest, ABlockedDiagonalSlidesAlongTheFreeAxisAndStopsWhenBothAreBlocked) {
    grid().AddObstacles(2, 2, 0, 0);  // Cell (1, 1).
    // 0.05 short of the border at 2 on both axes; a step of 3 / 30 = 0.1 is about 0.07 an axis and
    // crosses both.
    TestAgent& a = Add(1, {1.95f, 0, 1.95f});
    a.MoveTo(10, 10, 3);
    grid().Update(dt);
    // The diagonal step would enter (1, 1); (0, 1) is free, so only z moves.
    EXPECT_FLOAT_EQ(a.position().x, 1.95f);
    // Cell (1, 0) is free too, so this also fixes which axis is preferred: z.
    EXPECT_GT(a.position().z, 2.0f);

    grid().ClearObstacles();
    grid().AddObstacles(2, 2, 0, 0);
    grid().AddObstacles(0, 2, 0, 0);  // (0, 1)
    grid().AddObstacles(2, 0, 0, 0);  // (1, 0)
    TestAgent& b = Add(2, {1.95f, 0, 1.95f});
    b.MoveTo(10, 10, 3);
    grid().Update(dt);
    EXPECT_EQ(b.position(), Engine::Vector3(1.95f, 0, 1.95f));
    EXPECT_GT(b.steering().currentVelocity.magnitude(), 0);  // Kept for when the way clears.
}

TEST_F(SteeringTest, ArrivalAndALostTargetCallBackOnceAndLeaveTheAgentIdleButRegistered) {
    std::map<int, int> calls;
    TestAgent& a = Add(7, {0, 0, 0});
    a.MoveTo(1, 0, 5);
    a.steering().steeringMoveOverCallBack = [&](std::int32_t id) { ++calls[id]; };
    for (int i = 0; i < 30; ++i) grid().Update(dt);
    EXPECT_EQ(calls[7], 1);
    EXPECT_FALSE(a.steering().IsSteeringMoving());
    EXPECT_TRUE(grid().IsRegistered(*a.entity));

    Engine::Ref<Engine::SceneObject> target = Engine::SceneObject::Create("target");
    target->transform().SetPosition({20, 0, 0});
    TestAgent& b = Add(8, {0, 0, 0});
    BattleMoveHelper::SteeringMoveToTarget(b.object.get(), target.get(), 0.5f, 5, 1, 0.5f);
    b.steering().steeringMoveOverCallBack = [&](std::int32_t id) { ++calls[id]; };
    grid().Update(dt);
    EXPECT_EQ(calls[8], 0);
    // An inactive target counts as lost. Three steps of 5 / 30 cover half a unit of the 20, so
    // arrival cannot be the cause of the call.
    target->SetActive(false);
    grid().Update(dt);
    grid().Update(dt);
    EXPECT_EQ(calls[8], 1);
    EXPECT_EQ(b.steering().rawSpeed(), 0);
}

TEST_F(SteeringTest, CallbacksThatRemoveAgentsMidFrameDoNotBreakTheSweep) {
    TestAgent& first = Add(1, {0, 0, 0});
    TestAgent& second = Add(2, {10, 0, 0});
    TestAgent& third = Add(3, {20, 0, 0});
    first.MoveTo(0.1f, 0, 5);
    second.MoveTo(30, 0, 5);
    third.MoveTo(30, 0, 5);
    // The first arrives at once and takes the second away, object and agent, and stops the third.
    first.steering().steeringMoveOverCallBack = [&](std::int32_t) {
        Engine::SceneObject::DestroyImmediate(second.object.get());
        BattleMoveHelper::StopMove(third.object.get(), true, false);
    };
    grid().Update(dt);
    // The first one remains: arriving keeps it registered, while destruction and this StopMove
    // take the others out.
    EXPECT_EQ(grid().entityCount(), 1u);
    EXPECT_EQ(third.position(), Engine::Vector3(20, 0, 0));
    EXPECT_FLOAT_EQ(third.steering().Mass, 0.5f);
    EXPECT_FLOAT_EQ(third.steering().VolumeRadius, 0.25f);
    EXPECT_EQ(second.position(), Engine::Vector3(10, 0, 0));
}

TEST_F(SteeringTest, TheDriverObjectLivesWhileAgentsAreRegistered) {
    TestAgent& a = Add(1, {});
    TestAgent& b = Add(2, {});
    a.MoveTo(5, 0, 1);
    b.MoveTo(5, 0, 1);
    ASSERT_NE(grid().steeringRoot(), nullptr);
    EXPECT_EQ(grid().steeringRoot()->name(), "SteeringBehaviour");
    a.steering().StopSteering(true);
    EXPECT_NE(grid().steeringRoot(), nullptr);
    b.entity->Hide();  // Hiding leaves the grid too.
    EXPECT_EQ(grid().steeringRoot(), nullptr);
    EXPECT_FALSE(b.steering().EnableSteeringBehaviour);
    b.object->SetActive(true);
    // The frame loop drives a new one.
    b.MoveTo(5, 0, 3);
    // Nothing calls the grid's Update by hand here, so b moves only if a new driver object was
    // made for it.
    Engine::Player::Step(0.1f);
    EXPECT_GT(b.position().x, 0);
}

TEST_F(SteeringTest, ZeroMassRadiusOrScaleNeverWriteNonFiniteValues) {
    TestAgent& a = Add(1, {0, 0, 0});
    a.MoveTo(5, 5, 2, 0, 0);
    TestAgent& b = Add(2, {0.1f, 0, 0});
    b.MoveTo(5, 5, 2, 0, 0);
    for (int i = 0; i < 5; ++i) grid().Update(dt);
    for (TestAgent* t : {&a, &b}) {
        const Engine::Vector3 p = t->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(t->steering().currentVelocity.x));
    }
    a.entity->movement().SetMoveSpeedScale(0);  // Not moving at all.
    const Engine::Vector3 before = a.position();
    grid().Update(dt);
    EXPECT_EQ(a.position(), before);
}

TEST_F(SteeringTest, AnAgentMovedByOtherMeansJoinsItsNewBucketAndStillLeaves) {
    TestAgent& a = Add(1, {0, 0, 0});
    a.MoveTo(0, 0, 0);  // Registered, idle.
    // Bypasses the grid: 41 / 2 = 20.5 puts the agent in cell (20, 20), but it stays in the bucket
    // of (0, 0) until Update.
    a.object->transform().SetPosition({41, 0, 41});
    grid().Update(dt);
    const auto* block = grid().FindBlock(20, 20);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->inBlockEntities().front(), a.entity);
    // An emptied block is kept, so it can be looked up without a null check, and the pointer above
    // stays usable after the removal below.
    EXPECT_TRUE(grid().FindBlock(0, 0)->inBlockEntities().empty());
    a.steering().RemoveSteering();
    EXPECT_TRUE(block->inBlockEntities().empty());
    EXPECT_EQ(grid().entityCount(), 0u);
}

TEST_F(SteeringTest, AMinimumStepAboveTheStepFreezesAgentsWhileArrivalStillWorks) {
    BattleMoveHelper::SetSteeringMoveMinLimit(100);
    int calls = 0;
    TestAgent& a = Add(1, {0, 0, 0});
    // A step is 1 / 30 = 0.033, far below the limit of 100, so the agent stays put; half a unit
    // away already counts as arrival.
    a.MoveTo(0.5f, 0, 1);
    a.steering().steeringMoveOverCallBack = [&](std::int32_t) { ++calls; };
    grid().Update(dt);
    EXPECT_EQ(a.position(), Engine::Vector3());
    EXPECT_EQ(calls, 1);
}

TEST_F(SteeringTest, SixtyAgentsSteerPastAWallWithoutEnteringItAndEachArrivesOnce) {
    // The wall covers x from 0 to 2 and z from -12 to 14. The first agent's straight line, from
    // (-20, -9) to (10, 16), meets x = 0 at about z = 7.7 and so has to bend round it.
    BattleMoveHelper::AddObstacles(0, -12, 1, 24);  // Cells x 0, z -6..6.
    std::map<int, int> calls;
    for (int i = 0; i < 60; ++i) {
        const int row = i / 6, column = i % 6;
        TestAgent& a = Add(i, {-20.0f + column * 2.0f, 0, -9.0f + row * 2.0f});
        a.MoveTo(10.0f + column * 2.5f, 16.0f + row * 2.5f, 4);
        BattleMoveHelper::SetSteeringMoveOverCallBack(a.object.get(), [&calls](std::int32_t id) { ++calls[id]; });
    }
    // The map holds one entry for each agent that has called back, so the loop ends once all 60
    // have; 3000 frames, 100 seconds, bound it.
    for (int frame = 0; frame < 3000 && calls.size() < 60; ++frame) {
        grid().Update(dt);
        for (const auto& a : agents) {
            const Engine::Vector3 p = a->position();
            ASSERT_TRUE(grid().IsBlockValid(p.x, p.z)) << "agent " << a->id << " at " << p.x << "," << p.z;
        }
    }
    EXPECT_EQ(calls.size(), 60u);
    for (auto [id, count] : calls) EXPECT_EQ(count, 1) << id;
    for (const auto& a : agents) EXPECT_GT(a->position().x, 1) << a->id;
}

}  // namespace
}  // namespace BattleTesting
