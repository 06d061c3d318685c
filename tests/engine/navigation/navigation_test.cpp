/*
 * Checks path finding at two levels: a graph baked from a small floor and asked directly, and
 * scene components that share the one graph loaded into Navigation. Changes to cuts wait for an
 * update, which the graph tests call by hand and the scene tests get by stepping the player. The
 * loaded graph is global, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/navigation/nav_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_types.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/seeker.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"
#include "tests/engine/scene/scene_registry.h"

namespace Engine::Testing {
namespace {

/// A 10 by 10 floor from the origin, at height 0.
Bytes Floor(const NavBakeSettings& settings = {}) {
    // Two triangles share the diagonal from (0, 0, 0) to (10, 0, 10). Their winding makes both
    // normals point up, which is what marks them as floor; keep the index order when changing the
    // shape.
    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 3};
    return NavGraph::Bake(vertices, indices, settings);
}

/// Whether the way through `corners` crosses the open rectangle from (x0, z0) to (x1, z1), sampled finely.
bool Crosses(const std::vector<Vector3>& corners, float x0, float z0, float x1, float z1) {
    // Starting at 1 pairs each corner with the one before it. An empty or one-corner way therefore
    // crosses nothing, so callers check first that a path was found.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int s = 0; s <= 100; ++s) {
            // A stretch of 8 units is sampled every 0.08, well below the 0.4 width of the
            // rectangles asked about, so a crossing cannot slip between samples.
            const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], float(s) / 100);
            if (p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1) return true;
        }
    return false;
}

TEST(NavGraphTest, FindsStraightWayAndBendsRoundCuts) {
    const Ref<NavGraph> graph = NavGraph::Load(Floor());
    std::vector<Vector3> corners;
    ASSERT_TRUE(graph->FindPath({1, 0, 5}, {9, 0, 5}, corners));
    // Two corners are just the start and the end, so the way is a single straight line.
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LT(Vector3::Distance(corners.back(), {9, 0, 5}), 0.2f);

    // The same wall, given along z or along x and turned a quarter: the way goes round its open end at z = 8.
    struct Case {
        Vector3 size;
        float yaw;
    };
    for (const Case& wall : {Case{{0.5f, 2, 8}, 0}, Case{{8, 2, 0.5f}, 90}, Case{{8, 2, 0.5f}, -90}}) {
        SCOPED_TRACE(wall.yaw);
        // Read before the cut is added, so the later comparison shows that the update raised it.
        const std::uint32_t version = graph->version();
        const std::uint32_t cut = graph->AddCut({5, 0, 4}, wall.size, wall.yaw);
        EXPECT_TRUE(graph->FindPath({1, 0, 5}, {9, 0, 5}, corners));
        EXPECT_EQ(corners.size(), 2u) << "a cut takes effect only at the update";
        ASSERT_TRUE(graph->Update());
        EXPECT_GT(graph->version(), version);
        ASSERT_TRUE(graph->FindPath({1, 0, 5}, {9, 0, 5}, corners));
        EXPECT_GT(corners.size(), 2u);
        // The wall covers x 4.75 to 5.25 and z 0 to 8. The tested rectangle lies slightly inside
        // it, so a way that hugs the wall still passes.
        EXPECT_FALSE(Crosses(corners, 4.8f, 0.1f, 5.2f, 7.9f));
        EXPECT_LT(Vector3::Distance(corners.back(), {9, 0, 5}), 0.2f);
        // A removal waits for an update as well. Without both lines the next wall would be tested
        // with the previous one still standing.
        graph->RemoveCut(cut);
        graph->Update();
        ASSERT_TRUE(graph->FindPath({1, 0, 5}, {9, 0, 5}, corners));
        EXPECT_EQ(corners.size(), 2u);
    }
    // The last update in the loop already took in the removal, so none is pending and the call
    // reports no change.
    EXPECT_FALSE(graph->Update()) << "nothing changed";
}

TEST(NavGraphTest, AWallAcrossTheFloorLeavesTheNearestReachablePoint) {
    const Ref<NavGraph> graph = NavGraph::Load(Floor());
    // Twelve units centred on z = 5 reach from -1 to 11, past both edges of the floor, so no way
    // round is left.
    graph->AddCut({5, 0, 5}, {0.5f, 2, 12}, 0);
    graph->Update();
    std::vector<Vector3> corners;
    // An unreachable goal is still a success; callers must look at the last corner to learn how
    // far the way really goes.
    ASSERT_TRUE(graph->FindPath({1, 0, 5}, {9, 0, 5}, corners));
    EXPECT_LT(corners.back().x, 5) << "the end moves to this side of the wall";
}

TEST(NavGraphTest, NearestNodeAndPointOfPointsOnAndOffTheGraph) {
    const Ref<NavGraph> graph = NavGraph::Load(Floor());
    const auto on = graph->GetNearest({3, 0.5f, 3});
    ASSERT_TRUE(on);
    EXPECT_NEAR(on->closestPoint.x, 3, 1e-3f);
    EXPECT_NEAR(on->closestPoint.z, 3, 1e-3f);
    // Far beyond the small search box, the whole graph is searched.
    const auto off = graph->GetNearest({40, 0, 5});
    ASSERT_TRUE(off);
    // The nearest point lies at the floor's edge at x = 10, with half a unit of room for a
    // walkable edge that ends a little inside it.
    EXPECT_GT(off->closestPoint.x, 9.5f);
    EXPECT_LE(off->closestPoint.x, 10);
    // The position belongs to the node and not to the query, so it is only required to lie
    // somewhere within the floor.
    EXPECT_GT(off->position.x, 0);
    EXPECT_LT(off->position.x, 10);
    EXPECT_NE(off->id, 0u);
}

TEST(NavGraphTest, DamagedBytesAndUnusableInputAreErrors) {
    const Bytes good = Floor();
    // Changes one bit and keeps the length, so the loader has to notice the damage from the
    // content alone.
    auto flipped = [&](std::size_t at) {
        Bytes bytes = good;
        bytes[at] ^= 0x40;
        return bytes;
    };
    Bytes longer = good;
    longer.push_back(0);
    for (const Bytes& bad : {Bytes{}, Bytes(good.begin(), good.begin() + 10), Bytes(good.begin(), good.end() - 1),
                             flipped(0), flipped(4), flipped(good.size() / 2), flipped(good.size() - 1), longer})
        EXPECT_THROW(NavGraph::Load(bad), Error);

    // All three corners have x = 0, so the triangle stands upright and offers nothing to walk on.
    const std::vector<Vector3> wall{{0, 0, 0}, {0, 3, 0}, {0, 3, 3}};
    const std::vector<Vector3> floor{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    // No triangles at all, then an index one past the three vertices, then two indices that do not
    // make up a triangle.
    EXPECT_THROW(NavGraph::Bake(floor, std::vector<std::int32_t>{}), Error);
    EXPECT_THROW(NavGraph::Bake(floor, std::vector<std::int32_t>{0, 1, 3}), Error);
    EXPECT_THROW(NavGraph::Bake(floor, std::vector<std::int32_t>{0, 1}), Error);
    EXPECT_THROW(NavGraph::Bake(wall, std::vector<std::int32_t>{0, 1, 2}), Error);
    EXPECT_THROW(Floor({.cellSize = 0}), Error);
    EXPECT_NO_THROW(Floor({.tileSize = 16}));
}

TEST(NavGraphTest, CutsBeyondTheLimitAreErrors) {
    const Ref<NavGraph> graph = NavGraph::Load(Floor({.maxCuts = 2}));
    graph->AddCut({2, 0, 2}, {1, 1, 1}, 0);
    const std::uint32_t second = graph->AddCut({6, 0, 6}, {1, 1, 1}, 0);
    EXPECT_THROW(graph->AddCut({8, 0, 8}, {1, 1, 1}, 0), Error);
    // Five moves without an update between them must not use up room: a moved cut keeps its place
    // among the two allowed.
    for (int i = 0; i < 5; ++i) graph->MoveCut(second, {6, 0, 6.5f + float(i) * 0.1f}, {1, 1, 1}, 0);
    graph->RemoveCut(second);
    // The removal frees its place at once, with no update needed first.
    EXPECT_NO_THROW(graph->AddCut({8, 0, 8}, {1, 1, 1}, 0));
}

class NavigationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterSceneTestTypes([](Registry& registry) {
            RegisterScriptTypes(registry);
            RegisterNavigationTypes(registry);
        });
        Navigation::InstallPhase();
    }
    void SetUp() override {
        // Another suite in the same process may have sealed the registry earlier. The component
        // type is then unknown, and the tests are skipped instead of failing.
        if (!TypeOf<PathAgent>()) GTEST_SKIP() << "the registry was sealed before this suite could register";
    }
    void TearDown() override {
        // GoogleTest calls this even after a skip in SetUp, so both calls must cope with a test
        // that built nothing.
        Player::Shutdown();
        Navigation::Reset();
    }
};

TEST_F(NavigationTest, SeekerReportsPathsAndKeepsTheLastGoodOne) {
    Ref<SceneObject> walker = SceneObject::Create("walker");
    auto& seeker = *walker->AddComponent<Seeker>();
    int calls = 0;
    seeker.pathCallback = [&](NavPath*) { ++calls; };

    // No graph is loaded yet. The caller still gets a path object, with its error flag and log
    // filled in, and not a null one.
    const Ref<NavPath> none = seeker.StartPath({1, 0, 1}, {9, 0, 9});
    EXPECT_TRUE(none->error);
    EXPECT_FALSE(none->errorLog.empty());
    EXPECT_FALSE(seeker.hasCompletedPath());

    Navigation::Load(Floor());
    bool own = false;
    // The flag is checked right after the call with no frame in between, so the callback must have
    // run before StartPath returned.
    const Ref<NavPath> good = seeker.StartPath({1, 0, 1}, {9, 0, 9}, [&](NavPath* path) { own = !path->error; });
    EXPECT_TRUE(own);
    EXPECT_EQ(seeker.lastCompletedVectorPath().size(), 2u);

    // A fenced-in end still gives a path, but an end off the graph from a start off the graph does not.
    const Ref<NavPath> bad = seeker.StartPath({1, 50, 1}, {9, 50, 9});
    // The failed path becomes the current one, while the last completed way still holds the
    // corners of the good one.
    EXPECT_EQ(seeker.GetCurrentPath(), bad.get());
    EXPECT_EQ(seeker.lastCompletedVectorPath(), good->vectorPath);
    // Three requests, three calls: the shared callback hears failed paths too, so listeners must
    // check the error flag.
    EXPECT_EQ(calls, 3);
    seeker.ClearPaths();
    EXPECT_TRUE(seeker.lastCompletedVectorPath().empty());
}

TEST_F(NavigationTest, AgentWalksRoundAWallCutAfterItSetOff) {
    Navigation::Load(Floor());
    Ref<SceneObject> walker = SceneObject::Create("walker");
    walker->transform().SetPosition({1, 0, 5});
    auto& agent = *walker->AddComponent<PathAgent>();
    agent.maxSpeed = 2;
    agent.repathRate = 0;  // Only the cut makes it ask again.
    agent.SetDestination({9, 0, 5});

    Ref<SceneObject> wall = SceneObject::Create("wall");
    // Switched off before the cut is added, so the agent first plans a straight way over open
    // floor.
    wall->SetActive(false);
    wall->transform().SetPosition({5, 0, 4});
    auto& cut = *wall->AddComponent<NavmeshCut>();
    cut.rectangleSize = {0.5f, 8};
    cut.height = 2;

    std::vector<Vector3> trail;
    // Ten seconds at speed 2 allow 20 units, about twice the length of the detour, so the loop
    // ends by arrival unless something is wrong.
    for (int frame = 0; frame < 300 && !agent.reachedEndOfPath(); ++frame) {
        // Ten steps at speed 2 cover at most about 0.67 units, so the agent is still well short of
        // the wall at x = 4.75.
        if (frame == 10) {
            wall->SetActive(true);  // It stands in the way of the straight line the agent is on.
            EXPECT_TRUE(cut.placed());
        }
        Player::Step(1.0f / 30);
        trail.push_back(walker->transform().position());
    }
    EXPECT_TRUE(agent.reachedEndOfPath());
    EXPECT_LT(Vector3::Distance(walker->transform().position(), {9, 0, 5}), 0.3f);
    EXPECT_FALSE(Crosses(trail, 4.8f, 0.1f, 5.2f, 7.9f));
    // The wall ends at z = 8, so a trail that really went round it must have passed beyond that.
    EXPECT_GT(std::max_element(trail.begin(), trail.end(), [](auto& a, auto& b) { return a.z < b.z; })->z, 8);

    // Disabling the cut opens the floor again; a moved cut follows its object.
    cut.SetEnabled(false);
    EXPECT_FALSE(cut.placed());
    cut.SetEnabled(true);
    wall->transform().SetPosition({5, 0, 6});
    // The step lets the cut take up its object's new place. The wall now covers z 2 to 10, which
    // leaves the gap on the low side.
    Player::Step(1.0f / 30);
    std::vector<Vector3> corners;
    ASSERT_TRUE(Navigation::graph()->FindPath({1, 0, 6}, {9, 0, 6}, corners));
    EXPECT_FALSE(Crosses(corners, 4.8f, 2.1f, 5.2f, 9.9f));
}

TEST_F(NavigationTest, ANewGraphKeepsTheCutsOfTheScene) {
    Navigation::Load(Floor());
    Ref<SceneObject> wall = SceneObject::Create("wall");
    wall->transform().SetPosition({5, 0, 5});
    auto& cut = *wall->AddComponent<NavmeshCut>();
    cut.rectangleSize = {0.5f, 12};
    // The second load replaces the graph that took in the cut. The query below runs without a
    // step, so the cut must already be applied to the new graph.
    Navigation::Load(Floor());
    EXPECT_TRUE(cut.placed());
    std::vector<Vector3> corners;
    ASSERT_TRUE(Navigation::graph()->FindPath({1, 0, 5}, {9, 0, 5}, corners));
    EXPECT_LT(corners.back().x, 5);
    SceneObject::DestroyImmediate(wall.get());
    // The cut leaves with its object, but the floor opens only once a step has updated the graph.
    Player::Step(1.0f / 30);
    ASSERT_TRUE(Navigation::graph()->FindPath({1, 0, 5}, {9, 0, 5}, corners));
    EXPECT_GT(corners.back().x, 8.5f);
}

}  // namespace
}  // namespace Engine::Testing
