/*
 * Exercises the hotel scene's components at run time, from Lua contact relays and counted copies
 * to path lines, mesh merging and animation. Tests on HotelTest boot a Lua host and advance async
 * operations and the player in frames of 0.02 seconds; scripts report through a global `log`
 * table, console messages through a hook. HotelPathTest adds a baked floor, a walker and a line.
 * The last two suites use no Lua host: one compares rendered pictures and draw counts, the other
 * steps animators directly. Scene, player, physics and navigation are reached through static
 * calls, so what one test leaves behind could reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "client/scene/hotel/hotel_animation.h"
#include "client/scene/hotel/hotel_comp_draw_mesh_instanced.h"
#include "client/scene/hotel/hotel_comp_loader.h"
#include "client/scene/hotel/hotel_draw_render.h"
#include "client/scene/hotel/hotel_mesh_merge.h"
#include "client/scene/hotel/hotel_relays.h"
#include "client/scene/hotel/hotel_scenery.h"
#include "engine/base/console.h"
#include "engine/content/async_operation.h"
#include "engine/content/text_asset.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sdf_text.h"
#include "engine/graphics/shader.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/navigation/path_agent.h"
#include "engine/navigation/seeker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/convert.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
// After the transform, which the animator's pose needs.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "tests/client/lua/host/host_fixture.h"

namespace GameFrameWork {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Value;
using Engine::Vector3;

/// A 10 by 10 floor from the origin.
Engine::Bytes Floor() {
    // The two triangles share the diagonal from corner 0 to corner 2 and run the same way round,
    // clockwise seen from above with x to the right and z up.
    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 3};
    return Engine::NavGraph::Bake(vertices, indices);
}

class HotelTest : public Testing::LuaHostTest {
protected:
    // This hides the base's suite set-up, so it has to call it. HotelPathTest inherits it, so a
    // run of both suites installs the phases twice.
    static void SetUpTestSuite() {
        LuaHostTest::SetUpTestSuite();
        Engine::Physics::InstallPhase();
        Engine::Navigation::InstallPhase();
    }
    void SetUp() override {
        LuaHostTest::SetUp();
        Boot("function main() return {} end");
        Lua("log = {}");
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        _hook = Engine::Console::AddHook(
            [this](std::string_view message, std::string_view, Engine::LogType) { logged.emplace_back(message); });
    }
    // Components and pending operations can still hold Lua tables and functions, so the player is
    // shut down and the operations are flushed while the Lua host exists; the base's TearDown
    // comes last.
    void TearDown() override {
        Engine::Console::RemoveHook(_hook);
        Engine::Player::Shutdown();
        Engine::AsyncOperation::Flush();
        Engine::Physics::Reset();
        Engine::Navigation::Reset();
        LuaHostTest::TearDown();
    }
    // Within a frame the async operations are updated before the player is stepped, so the step
    // already sees what an operation finished.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::AsyncOperation::Update();
            Engine::Player::Step(0.02f);
        }
    }
    std::string Log() { return Lua("return table.concat(log, ' ')").AsText(); }
    LuaHooks::TableRef Table(std::string_view source) { return Engine::FromValue<LuaHooks::TableRef>(Lua(source)); }
    LuaHooks::FunctionRef Function(std::string_view source) {
        return Engine::FromValue<LuaHooks::FunctionRef>(Lua(source));
    }
    // Compares whole messages, so an expected text has to match to the last character, trailing
    // spaces included.
    bool Logged(std::string_view text) const {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& line) { return line == text; });
    }

    std::vector<std::string> logged;

private:
    int _hook = 0;
};

TEST_F(HotelTest, RelaysHandContactsToTheFunctionsTheirTableHasAndReleaseThem) {
    Ref<SceneObject> zone = SceneObject::Create("zone");
    // Inactive until the box, its trigger flag and the table are all in place, so that activation
    // meets the finished set-up.
    zone->SetActive(false);
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    auto* trigger = zone->AddComponent<HotelTrigger>();
    trigger->SetTableInstance(Table(R"(
        return {OnTriggerEnter = function(self, other) log[#log + 1] = "zone-enter:" .. other.sceneObject.name end}
    )"));
    zone->SetActive(true);

    Ref<SceneObject> walker = SceneObject::Create("walker");
    // The box spans -1 to 1 on each axis, so x = 10 is well clear of it and the origin is inside.
    walker->transform().SetPosition({10, 0, 0});
    walker->AddComponent<Engine::SphereCollider>();
    // A kinematic body is not moved by gravity or contacts, so the walker is exactly where the
    // test puts it.
    walker->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
    auto* player = walker->AddComponent<LuaHotelPlayerBehaviour>();
    player->SetTableInstance(Table(R"(
        local t = {steps = 0}
        function t:OnFixUpdateFun() self.steps = self.steps + 1 end
        function t:OnTriggerEnter(other) log[#log + 1] = "walker-enter:" .. other.sceneObject.name end
        function t:OnTriggerExit(other) log[#log + 1] = "walker-exit:" .. other.sceneObject.name end
        walkerTable = t
        return t
    )"));
    Frames(2);
    walker->transform().SetPosition({0, 0, 0});
    Frames(3);
    walker->transform().SetPosition({10, 0, 0});
    Frames(2);
    // Three frames inside give one enter on each side, the zone's first, with no repeats.
    EXPECT_EQ(Log(), "zone-enter:walker walker-enter:zone walker-exit:zone")
        << "the zone's table has no stay or exit function";
    // 2 + 3 + 2 = 7 frames were run, so this asks for at least one fixed update per frame.
    EXPECT_GE(Lua("return walkerTable.steps").AsInt32(), 7);

    ASSERT_TRUE(trigger->OnTriggerEnterFun);
    trigger->ReleaseLua();
    EXPECT_FALSE(trigger->OnTriggerEnterFun) << "the trigger's own functions go with its table";
    player->ReleaseLua();
    EXPECT_FALSE(player->OnFixUpdateFun || player->OnTriggerEnterFun || player->OnTriggerExitFun);
}

TEST_F(HotelTest, LoaderCountsEachCopyUntilItsFinishRanWhateverHappened) {
    Ref<SceneObject> host = SceneObject::Create("host");
    auto* loader = host->AddComponent<HotelCompLoader>();
    Ref<SceneObject> source = SceneObject::Create("Chair");

    // Never told: copies are still made and counted.
    loader->AsyncInstantiateGo(source.get());
    // The request itself raises the count; the copy is made only in a later update.
    EXPECT_EQ(loader->LoadingCount, 1);
    Frames(3);
    EXPECT_EQ(loader->LoadingCount, 0);

    // `fail` is not set yet and reads as nil, so the function succeeds until the test sets it
    // further down. The source is checked before its name is read because it can arrive as nil.
    loader->SetLuaGoFinish(Function(R"(
        return function(source, copy)
            log[#log + 1] = tostring(source and source.name) .. ">" .. (copy and "copy" or "nil")
            if fail then error("the script broke") end
        end
    )"));
    loader->AsyncInstantiateGo(source.get());
    loader->AsyncInstantiateGo(source.get());
    EXPECT_EQ(loader->LoadingCount, 2);
    Frames(3);
    EXPECT_EQ(loader->LoadingCount, 0);
    EXPECT_EQ(Log(), "Chair>copy Chair>copy");

    // A copy destroyed before it is handed over, and a finish function that raises.
    Lua("log = {}");
    Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    loader->AsyncInstantiateGo(lamp.get());
    Engine::AsyncOperation::Update();  // The copy is made here ...
    SceneObject* copy = nullptr;
    // The copy is recognised by a name that begins like its source's, and the source itself is
    // left out by pointer.
    for (Engine::Transform* t : SceneObject::FindObjectsOfType<Engine::Transform>())
        if (t->object()->name().starts_with("Lamp") && t->object() != lamp.get()) copy = t->object();
    ASSERT_TRUE(copy);
    SceneObject::DestroyImmediate(copy);
    Frames(2);  // ... and handed over here.
    // The finish function still runs, once, with nil for the source as well as the copy, although
    // the lamp itself still exists.
    EXPECT_EQ(Log(), "nil>nil");
    EXPECT_TRUE(Logged("load go is destory "));
    EXPECT_EQ(loader->LoadingCount, 0);

    Lua("fail = true");
    loader->AsyncInstantiateGo(source.get());
    Frames(3);
    EXPECT_EQ(loader->LoadingCount, 0) << "an error in the finish function still lowers the count";
}

// Puts a walker with a seeker and an agent on the 10 by 10 floor, and wires a HotelDrawRender to
// them and to a line on a separate object. A test asks for a path with Search and reads the line's
// points after one frame.
class HotelPathTest : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        Engine::Navigation::Load(Floor());
        walker = SceneObject::Create("walker");
        walker->transform().SetPosition({1, 0, 1});
        seeker = walker->AddComponent<Engine::Seeker>();
        agent = walker->AddComponent<Engine::PathAgent>();
        // The agent stays put, so each path starts where the test placed the walker.
        agent->canMove = false;
        line = SceneObject::Create("line")->AddComponent<Engine::LineRenderer>();
        draw = line->object()->AddComponent<HotelDrawRender>();
        draw->lineRenderer = line;
        draw->seeker = seeker;
        draw->aiPath = agent;
        draw->DefaultY = 0.05f;
        // The baked surface need not lie at exactly 0, so targets are given relative to the height
        // measured here.
        floorY = Engine::Navigation::GetNearest({5, 0, 5})->closestPoint.y;
    }

    Ref<SceneObject> walker;
    Engine::Seeker* seeker = nullptr;
    Engine::PathAgent* agent = nullptr;
    Engine::LineRenderer* line = nullptr;
    HotelDrawRender* draw = nullptr;
    float floorY = 0;
};

TEST_F(HotelPathTest, TheLineShowsAPathOnlyWhenItEndsAtTheTarget) {
    struct Case {
        float above;  // How far above the end of the path the target is.
        int points;
    };
    // The two cases bracket the height tolerance between 0.19 and 0.21. Both searches complete, so
    // the empty line comes from comparing the path's end with the target and not from a missing
    // path. Across open floor a shown path is just its start and its end.
    for (const Case c : {Case{0.19f, 2}, Case{0.21f, 0}}) {
        SCOPED_TRACE(c.above);
        // Clears the previous case's path and line, so that neither can pass for this case's
        // result.
        draw->Reset();
        draw->Search(5, floorY + c.above, 5);
        Frames(1);
        ASSERT_TRUE(seeker->hasCompletedPath());
        EXPECT_EQ(line->positionCount(), c.points);
    }
    // Extra points follow a path that reaches the target, flattened like it; a reset empties the line.
    draw->AddOtherRenderPoint(6, 3, 6);
    draw->Search(5, floorY, 5);
    Frames(1);
    // Two points of the path and the extra one, whose own height of 3 gives way to DefaultY.
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(0).y, 0.05f);
    EXPECT_EQ(line->GetPosition(2).x, 6);
    EXPECT_EQ(line->GetPosition(2).y, 0.05f);
    draw->Reset();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(seeker->hasCompletedPath());
    // Searches again so that the line has points to lose when the component is disabled.
    draw->Search(5, floorY, 5);
    Frames(1);
    draw->SetEnabled(false);
    EXPECT_FALSE(draw->IsNeedDraw);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(HotelPathTest, TheLineBendsWhenAWallIsCutAcrossTheWay) {
    walker->transform().SetPosition({1, 0, 5});
    draw->Search(9, floorY, 5);
    Frames(1);
    EXPECT_EQ(line->positionCount(), 2);

    Ref<SceneObject> wall = SceneObject::Create("wall");
    // Inactive while it is built, because the cut is sized from the box and AddDepth once the wall
    // is enabled.
    wall->SetActive(false);
    wall->transform().SetPosition({5, 0, 4});
    auto* box = wall->AddComponent<Engine::BoxCollider>();
    // With AddDepth the cut is 7.5 + 0.5 = 8 deep. Centred on z = 4 it covers z from 0 to 8, which
    // blocks the straight way along z = 5 and leaves a gap only between 8 and 10.
    box->SetSize({0.5f, 2, 7.5f});
    wall->AddComponent<HotelWall>()->AddDepth = 0.5f;
    wall->SetActive(true);
    wall->SetActive(false);
    wall->SetActive(true);
    const auto cuts = wall->GetComponents<Engine::NavmeshCut>();
    ASSERT_EQ(cuts.size(), 1u) << "enabling twice keeps one cut";
    EXPECT_EQ(cuts[0]->rectangleSize.y, 8);
    EXPECT_EQ(cuts[0]->height, 2);
    EXPECT_EQ(cuts[0]->updateDistance, HotelWall::updateDistance);

    // No new search is asked for: the line has to follow the changed floor by itself. More than
    // two points means that the path now goes round the wall.
    Frames(1);
    ASSERT_GT(line->positionCount(), 2);
    for (int i = 0; i < line->positionCount(); ++i) EXPECT_EQ(line->GetPosition(i).y, 0.05f);
}

// SetPathDestination keeps the point it is given, while LuaManager.SetDestination replaces it with
// the position of the nearest node. The point (40, 0, 5) lies off the floor, and the strict x < 10
// also rules out the floor's edge, so only a position inside the floor passes.
TEST_F(HotelPathTest, ScriptsSendAgentsToThePointOrTheNearestNode) {
    Lua(R"(
        agent = Engine.SceneObject.Find("walker"):GetComponent(Engine.PathAgent)
        Client.GameFrameWork.UtilLua.SetPathDestination(agent, 3, 0, 4)
        local d = agent.destination
        assert(d.x == 3 and d.z == 4, "the point itself")
        Client.GameFrameWork.LuaManager.SetDestination(agent, 40, 0, 5)
        d = agent.destination
        assert(d.x > 0 and d.x < 10, "a node of the floor, not " .. d.x)
    )");
    // The node's own position is compared, not the closest point on it, which for a target off the
    // floor would lie on the edge.
    const auto node = Engine::Navigation::GetNearest({40, 0, 5});
    EXPECT_EQ(agent->destination().x, node->position.x);
    EXPECT_EQ(agent->destination().z, node->position.z);
}

TEST_F(HotelTest, InstancedMatricesStayInStepWithTheirList) {
    Ref<SceneObject> host = SceneObject::Create("host");
    auto* props = host->AddComponent<HotelCompDrawMeshInstanced>();
    Ref<SceneObject> root = SceneObject::Create("root");
    for (int i = 0; i < 3; ++i) {
        Ref<SceneObject> child = SceneObject::Create("prop" + std::to_string(i));
        child->transform().SetParent(&root->transform());
        child->transform().SetPosition({float(i), 0, 0});
    }
    // Takes the root's three children and not the root itself.
    props->SetRenderRoot(&root->transform());
    ASSERT_EQ(props->count(), 3u);
    // Removes from the middle, at x = 1, so that a matrix dropped from the wrong end of the list
    // would show in the order of the x values below.
    props->RemoveTranform(&root->transform().GetChild(1));
    Ref<SceneObject> extra = SceneObject::Create("extra");
    extra->transform().SetPosition({7, 0, 0});
    props->AddTranform(&extra->transform());
    ASSERT_EQ(props->instanceMatrices().size(), props->count());
    std::vector<float> xs;
    // Transforming the origin leaves just the matrix's translation, so each x tells which prop a
    // matrix belongs to.
    for (const Engine::Matrix4x4& m : props->instanceMatrices()) xs.push_back(m.MultiplyPoint({0, 0, 0}).x);
    EXPECT_EQ(xs, (std::vector<float>{0, 2, 7})) << "the removed prop's matrix went with it";

    // A null root leaves the list as it was, whereas a root without children empties both the list
    // and the matrices.
    props->SetRenderRoot(nullptr);
    EXPECT_EQ(props->count(), 3u);
    props->SetRenderRoot(&extra->transform());
    EXPECT_EQ(props->count(), 0u);
    EXPECT_TRUE(props->instanceMatrices().empty());
}

/// A part of a merge: a mesh with `subMeshes` triangles, one each, drawn with `materials`.
SceneObject& Part(const char* name, SceneObject& parent, const Vector3& at, int subMeshes,
                  const std::vector<Engine::Material*>& materials) {
    Ref<SceneObject> part = SceneObject::Create(name);
    // Passing false keeps the local placement, so `at` counts in the parent's turned and scaled
    // space.
    part->transform().SetParent(&parent.transform(), false);
    part->transform().SetLocalPosition(at);
    Ref<Engine::Mesh> mesh = Engine::MakeRef<Engine::Mesh>();
    std::vector<Vector3> vertices;
    // Sub-mesh s gets its own three vertices, 3s to 3s + 2, raised to y = s, so a point's height
    // tells which sub-mesh it came from.
    for (int s = 0; s < subMeshes; ++s)
        for (const Vector3& v : {Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}})
            vertices.push_back(v + Vector3{0, float(s), 0});
    mesh->SetVertices(vertices);
    mesh->SetSubMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; ++s) {
        const std::vector<int> triangle{s * 3, s * 3 + 1, s * 3 + 2};
        mesh->SetTriangles(triangle, s);
    }
    part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
    part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(materials);
    return *part;
}

/// The world positions of the triangles a renderer draws with each of its materials.
std::vector<std::vector<Vector3>> Drawn(const Engine::MeshRenderer& renderer) {
    const Engine::Mesh& mesh = *renderer.GetComponent<Engine::MeshFilter>()->sharedMesh();
    std::vector<std::vector<Vector3>> result;
    // Sub-mesh s is drawn with material s, so the outer index of the result is also the material's
    // index.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        result.emplace_back();
        for (int index : mesh.GetIndices(s))
            result.back().push_back(renderer.transform()->TransformPoint(mesh.vertices()[std::size_t(index)]));
    }
    return result;
}

TEST_F(HotelTest, MergedMeshesDrawTheSamePlacesWithOneSubMeshPerMaterial) {
    Ref<Engine::Material> red = Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    Ref<Engine::Material> blue = Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    Ref<SceneObject> room = SceneObject::Create("room");
    Ref<SceneObject> group = SceneObject::Create("group");
    group->transform().SetParent(&room->transform());
    group->transform().SetPosition({3, 0, 2});
    // The turn, the scale of 2 and the offset make a transform that is applied twice, or not at
    // all, end up somewhere visibly different.
    group->transform().SetEulerAngles({0, 90, 0});
    group->transform().SetLocalScale({2, 2, 2});
    SceneObject& a = Part("a", *group, {1, 0, 0}, 1, {red.get()});
    SceneObject& b = Part("b", *group, {0, 0, 1}, 3, {blue.get(), red.get()});  // Sub-mesh 2 wraps to blue.
    Part("bare", *group, {0, 0, 2}, 1, {});                                     // No material: left alone.
    // Taken before the merge, as the places the merged mesh has to reproduce. In the group's space
    // this corner is (2, 0, 0); scaled to (4, 0, 0), turned to (0, 0, -4) and moved by (3, 0, 2)
    // it lands at (3, 0, -2). In the same way bTop goes from (1, 2, 1) to (5, 4, 0).
    const Vector3 aCorner = a.transform().TransformPoint({1, 0, 0});
    const Vector3 bTop = b.transform().TransformPoint({1, 2, 0});
    Ref<SceneObject> plain = SceneObject::Create("plain");  // Pairs by object, not by index.
    plain->transform().SetParent(&group->transform());

    auto* merge = group->AddComponent<HotelMeshMerge>();
    // The first frame runs the merge without a call, and the group gets a renderer of its own.
    Frames(1);
    auto* own = group->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(own && merge->combineMesh);
    // Materials are listed once each, in the order the parts bring them: red from a, then blue
    // from b.
    EXPECT_EQ(own->sharedMaterials(), (std::vector<Engine::Material*>{red.get(), blue.get()}));
    const auto drawn = Drawn(*own);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].size(), 6u) << "a's triangle and b's second";
    EXPECT_EQ(drawn[1].size(), 6u) << "b's first and third";
    auto near = [](const std::vector<Vector3>& points, const Vector3& p) {
        return std::any_of(points.begin(), points.end(),
                           [&](const Vector3& q) { return Vector3::Distance(p, q) < 1e-4f; });
    };
    EXPECT_TRUE(near(drawn[0], aCorner)) << "the group's turn and scale apply once";
    EXPECT_TRUE(near(drawn[1], bTop));
    // The parts' renderers are switched off and not removed, which is what lets
    // RestoreOriginalMeshes bring them back.
    EXPECT_FALSE(a.GetComponent<Engine::MeshRenderer>()->enabled());
    // The group has to come out of the merge under its old parent and in its old place.
    EXPECT_EQ(group->transform().parent(), &room->transform());
    EXPECT_EQ(group->transform().position(), (Vector3{3, 0, 2}));

    // A second merge replaces the first mesh and does not merge it again.
    const Ref<Engine::Mesh> first = merge->combineMesh;
    merge->CombineMeshesWithSubMeshes();
    EXPECT_TRUE(first->destroyed());
    // Still two triangles for red; had the group's own merged mesh been taken in as well, there
    // would be more.
    EXPECT_EQ(Drawn(*own)[0].size(), 6u);
    merge->RestoreOriginalMeshes();
    EXPECT_TRUE(a.GetComponent<Engine::MeshRenderer>()->enabled());
    EXPECT_EQ(own->materialCount(), 0);

    // Destroying the parts spares the object's own renderer.
    merge->destroyCombinedChildren = true;
    // A handle turns false once its object is destroyed. The reference `a` must not be used after
    // the next merge.
    const Engine::Handle<SceneObject> aHandle(&a);
    merge->CombineMeshesWithSubMeshes();
    EXPECT_FALSE(aHandle);
    EXPECT_FALSE(group->destroyed());
    const Ref<Engine::Mesh> kept = merge->combineMesh;
    // The merged mesh belongs to the component and is destroyed along with it.
    SceneObject::DestroyImmediate(merge);
    EXPECT_TRUE(kept->destroyed());
}

TEST_F(HotelTest, SceneryFacesTheCameraPopsInSortsTextAndLoadsTheGraph) {
    Ref<SceneObject> camera = SceneObject::Create("camera");
    camera->transform().SetEulerAngles({30, 45, 0});
    Ref<SceneObject> sign = SceneObject::Create("sign");
    sign->AddComponent<HotelLookAtTarget>();
    Frames(1);
    // Without a tagged camera the component logs this and carries on; once the tag is set, the
    // next frame finds the camera.
    EXPECT_TRUE(Logged("HotelLookAtTarget: no object is tagged HotelCamera"));
    camera->SetTag("HotelCamera");
    Frames(1);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    const Engine::Quaternion a = sign->transform().rotation(), b = camera->transform().rotation();
    EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(a, b)), 1, 1e-5f);

    Ref<SceneObject> pop = SceneObject::Create("pop");
    pop->SetActive(false);
    auto* scale = pop->AddComponent<HotelScaleAnimation>();
    // With equal ends the scale must be 2 at every moment, so any other value means that the
    // animation was not applied yet.
    scale->from = scale->to = {2, 2, 2};
    scale->duration = 0.1f;
    pop->SetActive(true);
    // The first check comes before any frame, so activation itself has to set the scale. The
    // others fall at 0.02, 0.04 and 0.06 seconds, within the duration of 0.1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pop->transform().localScale(), (Vector3{2, 2, 2}));
        Frames(1);
    }

    Ref<SceneObject> label = SceneObject::Create("label");
    label->SetActive(false);
    auto* text = label->AddComponent<Engine::SdfSceneText>();
    label->AddComponent<HotelCompSdfTextSortingOrder>()->SortingOrder = 7;
    label->SetActive(true);
    // Read without running a frame: activation alone passes the order on to the text.
    EXPECT_EQ(text->sortingOrder(), 7);

    Ref<SceneObject> loader = SceneObject::Create("loader");
    loader->SetActive(false);
    loader->AddComponent<AStarLoader>()->graphData = Engine::MakeRef<Engine::TextAsset>("graph", Floor());
    // Holds only because TearDown resets navigation after tests that loaded a floor.
    EXPECT_EQ(Engine::Navigation::graph(), nullptr);
    loader->SetActive(true);
    Frames(1);
    EXPECT_NE(Engine::Navigation::graph(), nullptr);
}

}  // namespace
}  // namespace GameFrameWork

namespace GameFrameWork {
namespace {

/// A square facing a camera that looks along +z.
Ref<Engine::Mesh> Square(float half) {
    auto mesh = Engine::MakeRef<Engine::Mesh>();
    mesh->SetVertices({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}});
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    return mesh;
}

// Draws six parts, merges them, draws again and compares the two pictures pixel by pixel. The
// inner block lets go of its meshes, materials and objects before the device is released, and the
// context, created before the block, outlives both.
TEST(HotelMergeDrawTest, MergedFurnitureDrawsTheSamePictureInFewerDraws) {
    RegisterClientTypesForTests();
    constexpr int size = 64;
    auto context = std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size});
    {
        Ref<SceneObject> eye = SceneObject::Create("camera");
        eye->transform().SetPosition({0, 0, -5});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);

        std::vector<Ref<Engine::Material>> materials;
        for (const Engine::Color& colour : {Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1)}) {
            materials.push_back(Engine::MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color")));
            materials.back()->SetColor("_Color", colour);
        }
        const Ref<Engine::Mesh> square = Square(0.3f);
        // Turned and scaled, so that a merge applying them twice draws elsewhere.
        Ref<SceneObject> group = SceneObject::Create("group");
        group->transform().SetPosition({0.2f, -0.1f, 0});
        group->transform().SetEulerAngles({0, 0, 25});
        group->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
        for (int i = 0; i < 6; ++i) {
            Ref<SceneObject> part = SceneObject::Create("part");
            part->transform().SetParent(&group->transform(), false);
            // Three columns 0.5 apart and two rows 0.6 apart. The squares are 0.6 wide, so
            // neighbours in a row overlap by 0.1 at the same depth, and the merged mesh has to
            // show the same colour there as the separate parts did.
            part->transform().SetLocalPosition({float(i % 3) * 0.5f - 0.5f, float(i / 3) * 0.6f - 0.3f, 0});
            part->AddComponent<Engine::MeshFilter>()->SetSharedMesh(square.get());
            part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(materials[std::size_t(i % 2)].get());
        }

        auto render = [&](std::int64_t& draws) {
            // The counter keeps running from one render to the next, so a picture's draws are the
            // difference across RenderAll.
            const std::int64_t before = Engine::Graphics::counters().draws;
            Engine::Camera::RenderAll();
            draws = Engine::Graphics::counters().draws - before;
            return context->ReadBackBuffer();
        };
        std::int64_t apart = 0, merged = 0;
        const Engine::Gpu::Image parts = render(apart);
        // Called directly, since no player step runs here to start the component.
        group->AddComponent<HotelMeshMerge>()->CombineMeshesWithSubMeshes();
        const Engine::Gpu::Image whole = render(merged);
        std::filesystem::create_directories("build/test-output");
        whole.WritePng("build/test-output/hotel_merge.png");

        EXPECT_EQ(apart, 6);
        EXPECT_EQ(merged, 2) << "one draw per material";
        int coloured = 0, differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto a = parts.Pixel(x, y), b = whole.Pixel(x, y);
                coloured += a[0] > 128 || a[2] > 128;
                // Counts colour channels, not pixels, and tolerates a difference of up to 2 in
                // each.
                for (int c = 0; c < 3; ++c) differing += std::abs(int(a[std::size_t(c)]) - int(b[std::size_t(c)])) > 2;
            }
        // Two blank pictures would also match, so more than 4096 / 8 = 512 pixels have to be red
        // or blue. The group covers roughly 960.
        EXPECT_GT(coloured, size * size / 8) << "the parts show";
        EXPECT_EQ(differing, 0) << "the same picture";
        // The scene is emptied while the device still exists.
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    Engine::Graphics::ReleaseDevice();
}

}  // namespace
}  // namespace GameFrameWork

namespace GameFrameWork {
namespace {

// Covers when HotelAminator calls a state finished: it has to be the current state, played to its
// end, with no fade into it still running.
TEST(HotelAminatorTest, AStateIsFinishedOncePlayedThroughAndNotWhileFadingIn) {
    RegisterClientTypesForTests();
    std::map<std::string, Ref<Engine::AnimationClip>> clips;
    for (const char* name : {"stand", "wave"}) {
        clips[name] = Engine::MakeRef<Engine::AnimationClip>();
        clips[name]->SetTiming(1, 30);
    }
    // Each state's motion name is resolved by the callback, and `at` throws for a name without a
    // clip. The controller has no transitions, so states change only through Play.
    const Ref<Engine::AnimatorController> controller = Engine::AnimatorController::FromJson(
        R"({"name": "guest", "layers": [{"name": "Base Layer", "defaultState": "Stand", "states": [
            {"name": "Stand", "motion": "stand"}, {"name": "Wave", "motion": "wave"}]}]})",
        "guest.controller", [&](std::string_view name) { return clips.at(std::string(name)); });
    Ref<SceneObject> guest = SceneObject::Create("guest");
    guest->SetActive(false);
    guest->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller.get());
    auto* aminator = guest->AddComponent<HotelAminator>();
    guest->SetActive(true);
    ASSERT_TRUE(aminator->animator);
    // Steps the animators directly and not through the player. The sum of floats makes the last
    // step inexact, so the checks keep well away from the moments where the answer changes.
    const auto Step = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) Engine::Animator::StepAll(0.02f, 0.02f);
    };
    const std::int32_t wave = Engine::Animator::StringToHash("Wave");

    Step(0.1f);
    aminator->Play(wave, 1.5f);  // A fade longer than the state: its time passes 1 while the fade runs.
    // After 1.2 seconds the one-second state has played through, but the fade of 1.5 has not
    // ended.
    Step(1.2f);
    EXPECT_FALSE(aminator->CurrentAnimationIsFinish(wave));
    // At about 1.8 seconds the fade is over too, and the state counts as finished.
    Step(0.6f);
    EXPECT_TRUE(aminator->CurrentAnimationIsFinish(wave));
    EXPECT_FALSE(aminator->CurrentAnimationIsFinish(Engine::Animator::StringToHash("Stand")));
    aminator->Play(wave, 0.5f);  // Into itself again: the played-through state is fading out.
    Step(0.1f);
    // Had the check looked at the outgoing copy of the state, which is past its end, it would
    // already say finished.
    EXPECT_FALSE(aminator->CurrentAnimationIsFinish(wave));

    // Enabled again, it picks up the state it last played.
    guest->SetActive(false);
    guest->SetActive(true);
    Step(0.04f);
    EXPECT_EQ(aminator->animator->GetCurrentAnimatorStateInfo(0).shortNameHash, wave);
    Engine::Player::Shutdown();
}

}  // namespace
}  // namespace GameFrameWork
