// Cutting meshes into runs and connected groups, and blowing a quad into falling debris.

#include <gtest/gtest.h>

#include "client/render/mesh/mesh_utils.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::Vector3;

/// A mesh of `indices` over `vertices` vertices whose attributes all encode the vertex's number.
Ref<Engine::Mesh> Numbered(int vertices, const std::vector<int>& indices) {
    // The vertex number goes into a different component of each attribute: position x, normal y,
    // uv x and tangent w. After a cut, any vertex can thus be traced to its source. Small integers
    // are exact as floats, so equality checks are fine.
    std::vector<Vector3> positions, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<Engine::Vector4> tangents;
    for (int i = 0; i < vertices; ++i) {
        const float v = float(i);
        positions.push_back({v, 0, 0});
        normals.push_back({0, v, 1});
        uv.push_back({v, 1});
        tangents.push_back({1, 0, 0, v});
    }
    auto mesh = MakeRef<Engine::Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uv);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(indices);
    return mesh;
}

// Reads the numbers back from a cut mesh and checks that the other attributes moved together with
// the position. All attribute lists need as many entries as there are vertices, since they are
// indexed side by side.
std::vector<float> SourceNumbers(const Engine::Mesh& mesh) {
    std::vector<float> numbers;
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
        numbers.push_back(mesh.vertices()[i].x);
        EXPECT_EQ(mesh.normals()[i].y, numbers.back());
        EXPECT_EQ(mesh.uv()[i].x, numbers.back());
        EXPECT_EQ(mesh.tangents()[i].w, numbers.back());
    }
    return numbers;
}

TEST(MeshUtilsTest, BreakMeshCutsRunsOfTrianglesWithTheirOwnVertices) {
    // Ten triangles over a strip of twelve vertices.
    std::vector<int> strip;
    // Triangle t uses vertices t to t + 2, so ten triangles reach vertex 11. The mesh has 14
    // vertices, which leaves 12 and 13 unused.
    for (int t = 0; t < 10; ++t) strip.insert(strip.end(), {t, t + 1, t + 2});
    Ref<Engine::Mesh> mesh = Numbered(14, strip);

    // Runs of 4, 4 and 2 triangles give 12, 12 and 6 indices. The second run holds triangles 4 to
    // 7, which use source vertices 4 to 9, renumbered from 0 in its own mesh.
    std::vector<Ref<Engine::Mesh>> pieces = MeshUtils::BreakMesh(mesh.get(), 4);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->triangles().size(), 12u);
    EXPECT_EQ(pieces[1]->triangles().size(), 12u);
    EXPECT_EQ(pieces[2]->triangles().size(), 6u);
    EXPECT_EQ(SourceNumbers(*pieces[1]), (std::vector<float>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(pieces[1]->triangles(), (std::vector<int>{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5}));

    pieces = MeshUtils::BreakMesh(mesh.get(), 50);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->vertexCount(), 12) << "the two unused vertices are dropped";

    // First-seen order, winding kept.
    pieces = MeshUtils::BreakMesh(Numbered(5, {4, 2, 0, 0, 2, 3}).get(), 2);
    // Vertices are numbered as the index list first meets them: 4, 2, 0 and 3 become 0, 1, 2 and
    // 3. The second triangle 0, 2, 3 therefore turns into 2, 1, 3, reusing two vertices.
    EXPECT_EQ(SourceNumbers(*pieces[0]), (std::vector<float>{4, 2, 0, 3}));
    EXPECT_EQ(pieces[0]->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));

    EXPECT_TRUE(MeshUtils::BreakMesh(mesh.get(), 0).empty()) << "a run of nothing ends at once";
    EXPECT_TRUE(MeshUtils::BreakMesh(mesh.get(), -3).empty());
    auto bare = MakeRef<Engine::Mesh>();
    bare->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const int one[] = {0, 1, 2};
    bare->SetTriangles(one);
    EXPECT_THROW(MeshUtils::BreakMesh(bare.get(), 1), Engine::Error) << "no normals, uv or tangents";
    EXPECT_THROW(MeshUtils::BreakMesh(nullptr, 1), Engine::Error);
}

// Grouping depends on the order of triangles and is not a full search for connected parts, so
// these expectations pin down that order as well as the members.
TEST(MeshUtilsTest, ConnectedGroupsAreFoundFromEachSeedTriangle) {
    using Groups = std::vector<std::vector<int>>;
    const struct {
        const char* name;
        std::vector<int> indices;
        Groups data;
    } cases[] = {
        {"a chain only joins what touches the seed", {0, 1, 2, 2, 3, 4, 4, 5, 6}, {{0, 1, 2, 3, 4}, {4, 5, 6}}},
        {"a later seed merges into the group that owns its neighbour",
         {0, 1, 2, 5, 6, 7, 2, 5, 9},
         {{0, 1, 2, 5, 9, 6, 7}}},
        {"separate triangles", {0, 1, 2, 3, 4, 5}, {{0, 1, 2}, {3, 4, 5}}},
    };
    for (const auto& c : cases) {
        Ref<Engine::Mesh> mesh = Numbered(10, c.indices);
        // In the chain the last triangle shares vertex 4 with the second, which comes earlier in
        // the list, and stays a group of its own, so vertex 4 appears in two groups. In the second
        // case the triangle linking 2 and 5 comes after both others, and the seed 5, 6, 7 joins
        // the group that already holds it.
        EXPECT_EQ(MeshUtils::BreakMeshConnectData(mesh.get()), c.data) << c.name;
    }
    const auto merged = MeshUtils::ConnectedGroups({0, 1, 2, 5, 6, 7, 2, 5, 9});
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_EQ(merged[0].size(), 3u);
    EXPECT_EQ(merged[0][1].a, 2) << "A, then C, then B";
    EXPECT_EQ(merged[0][2].a, 5);

    // Meshes of the groups number their vertices by ascending source index.
    const auto meshes = MeshUtils::BreakMeshConnectMesh(Numbered(10, {6, 4, 5, 0, 1, 2}).get());
    ASSERT_EQ(meshes.size(), 2u);
    // Here the numbering is by sorted source index, unlike the first-seen order of `BreakMesh`: 4,
    // 5, 6 become 0, 1, 2, so the triangle 6, 4, 5 reads 2, 0, 1.
    EXPECT_EQ(SourceNumbers(*meshes[0]), (std::vector<float>{4, 5, 6}));
    EXPECT_EQ(meshes[0]->triangles(), (std::vector<int>{2, 0, 1}));
}

TEST(MeshUtilsTest, UnitMeshIsCentred) {
    Ref<Engine::Mesh> quad = MeshUtils::CreateUnitMesh(2, 1);
    // Width 2 and height 1 are halved around the origin, giving corners at 1 and 0.5 on either
    // side. The two triangles share the diagonal from corner 1 to corner 3.
    EXPECT_EQ(quad->vertices(), (std::vector<Vector3>{{-1, -0.5f, 0}, {-1, 0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}}));
    EXPECT_EQ(quad->triangles(), (std::vector<int>{0, 1, 3, 3, 1, 2}));
    EXPECT_EQ(quad->normals().size(), 4u);
}

// Fixture for debris that needs the physics simulation. It seeds the random generator with a fixed
// value so that runs repeat, and resets physics after the scene and its bodies are gone.
class ExplosionTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    void SetUp() override {
        Engine::Random::InitState(3);
        // Hooks physics into the player's frame; the tests advance the bodies through
        // `Player::Step` alone.
        Engine::Physics::InstallPhase();
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        Engine::Physics::Reset();
    }

    /// A 2 x 2 quad from (0, 0) to (2, 2) in the xy plane, as `CreateUnitMesh` lays corners out but from the origin.
    Ref<Engine::SceneObject> Quad() {
        Ref<Engine::SceneObject> source = Engine::SceneObject::Create("quad");
        source->transform().SetPosition({5, 10, 0});
        source->SetLayer(3);
        auto mesh = MakeRef<Engine::Mesh>();
        mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 2, 0}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 0}, {0, 1}});
        const int triangles[] = {0, 1, 2, 2, 1, 3};
        mesh->SetTriangles(triangles);
        source->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
        _material = MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
        source->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(_material.get());
        return source;
    }

    Ref<Engine::Material> _material;
};

TEST_F(ExplosionTest, AQuadBlowsIntoBoxesThatFlyApartAndFall) {
    Ref<Engine::SceneObject> source = Quad();
    // A count of 1 and a thickness of 0 are refused with a null result, while a source lacking
    // mesh components throws. Callers have to handle both.
    EXPECT_EQ(MeshUtils::ExplosionSceneObject(source.get(), 1, 2, 0.1f, 100, true, 4), nullptr);
    EXPECT_EQ(MeshUtils::ExplosionSceneObject(source.get(), 2, 2, 0, 100, true, 4), nullptr);
    Ref<Engine::SceneObject> bare = Engine::SceneObject::Create("bare");
    EXPECT_THROW(MeshUtils::ExplosionSceneObject(bare.get(), 2, 2, 0.1f, 100, true, 4), Engine::Error);

    Ref<Engine::SceneObject> root = MeshUtils::ExplosionSceneObject(source.get(), 2, 2, 0.1f, 100, true, 4);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().position(), Vector3(5, 10, 0));
    EXPECT_EQ(root->layer(), 3);
    ASSERT_EQ(root->transform().childCount(), 4u);
    std::vector<Engine::Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject& piece = *root->transform().GetChild(std::size_t(i)).object();
        const Engine::Mesh* box = piece.GetComponent<Engine::MeshFilter>()->sharedMesh();
        ASSERT_EQ(box->vertexCount(), 8);
        // Four front and four back corners make a box, and its six faces of two triangles need 12
        // * 3 = 36 indices. Vertex i + 4 lies behind vertex i, which the thickness check below
        // uses.
        EXPECT_EQ(box->triangles().size(), 36u);
        EXPECT_FLOAT_EQ(box->vertices()[4].z - box->vertices()[0].z, 0.1f) << "the back face lies thick behind";
        EXPECT_EQ(piece.layer(), 3);
        EXPECT_EQ(piece.GetComponent<Engine::MeshRenderer>()->sharedMaterial(), _material.get());
        auto* body = piece.GetComponent<Engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The total of 4 is divided among 2 x 2 pieces, so each weighs 1.
        EXPECT_FLOAT_EQ(body->mass(), 1);
        bodies.push_back(body);
    }
    // Ten steps make 0.2 s, enough for the push to show in x and z.
    for (int i = 0; i < 10; ++i) Engine::Player::Step(0.02f);
    // Pieces 0 to 3 are pushed down-left, down-right, up-left and up-right, all towards -z; gravity pulls them down.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 v = bodies[std::size_t(i)]->velocity();
        EXPECT_EQ(v.x > 0, signs[i][0] > 0) << i;
        EXPECT_LT(v.z, 0) << i;
    }
    // With 40 more steps a full second has passed, and gravity has overcome the upward push on
    // pieces 2 and 3, so y can be checked the same way for all four.
    for (int i = 0; i < 40; ++i) Engine::Player::Step(0.02f);
    for (int i = 0; i < 4; ++i) EXPECT_LT(bodies[std::size_t(i)]->velocity().y, -1) << "falling " << i;
    EXPECT_EQ(source->transform().position(), Vector3(5, 10, 0)) << "the source stays";
}

}  // namespace
