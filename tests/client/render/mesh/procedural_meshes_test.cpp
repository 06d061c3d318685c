// Meshes the components build for themselves, and what their shaders draw of them.

#include <gtest/gtest.h>

#include <filesystem>

#include "client/render/mesh/procedural_meshes.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

// Each test gets its own 64 by 64 GPU context, starts its components with Player::Step and judges
// them by mesh data or by pixels read back. The order at the end matters: TearDown unloads the
// scene, then the destructor body releases the device, and only after that are the members
// destroyed, the context among them.
class ProceduralMeshTest : public testing::Test {
protected:
    static constexpr int size = 64;
    static constexpr float frame = 1.0f / 30;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    ProceduralMeshTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    ~ProceduralMeshTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// An orthographic camera on -z showing x and y from -2 to 2 over a white background.
    void MakeCamera(Engine::Vector3 position = {0, 0, -5}, Engine::Vector3 euler = {}) {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->backgroundColor = Engine::Color(1, 1, 1, 1);
    }

    /// An object with a filter and a renderer drawing with `shader`.
    SceneObject& Drawn(const char* shader) {
        // The returned reference outlives this local Ref, so it relies on the scene keeping the
        // object.
        Ref<SceneObject> object = SceneObject::Create("mesh");
        object->AddComponent<Engine::MeshFilter>();
        _material = MakeRef<Engine::Material>(Engine::Shader::Find(shader));
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(_material.get());
        return *object;
    }

    Engine::Gpu::Image Render(const std::string& name) {
        Engine::Camera::RenderAll();
        Engine::Gpu::Image image = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        image.WritePng("build/test-output/" + name + ".png");
        return image;
    }
    /// Whether the pixel at (x, y) of the camera's view (-2..2) is the white background.
    static bool Clear(const Engine::Gpu::Image& image, float x, float y) {
        // Four units span 64 pixels, 16 to the unit, and row 0 is the bottom: (0, 0) reads pixel
        // (32, 32) and y = -1.95 reads row 0. Coordinates must stay below 2, since 2 itself maps
        // to 64, one past the last pixel.
        const auto p = image.Pixel(int((x + 2) / 4 * size), int((y + 2) / 4 * size));
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    }

    std::unique_ptr<Engine::Gpu::Context> context;
    Ref<Engine::Material> _material;
};

// The default grid has 5 by 5 cells: 6 x 6 = 36 vertices in rows of six, and 25 x 2 = 50 triangles
// of three indices. So indices 0, 6 and 12 open the first three rows, whose red rises from 0
// through 0.5 to 1, and index 7 is column 1 of row 1.
TEST_F(ProceduralMeshTest, FogGroundBuildsTheGridAndTheWaveTravelsBackAndForth) {
    SceneObject& object = Drawn("Effects/FogGround");
    auto* fog = object.AddComponent<FogGroundMesh>();
    Engine::Player::Step(frame);
    const Engine::Mesh* mesh = object.GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 36);
    EXPECT_EQ(mesh->triangles().size(), 50u * 3);
    EXPECT_EQ(mesh->colors()[0], Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(mesh->colors()[6], Engine::Color(0.5f, 0, 0, 0));
    EXPECT_EQ(mesh->colors()[12], Engine::Color(1, 0, 0, 0));
    EXPECT_EQ(mesh->vertices()[7], Engine::Vector3(1, mesh->vertices()[7].y, 1));
    EXPECT_EQ(mesh->uv()[7], Engine::Vector2(0.2f, 0.2f));
    for (float y : {mesh->vertices()[0].y, mesh->vertices()[35].y}) {
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 0.25f);
    }

    // Out to just past the grid's width of 5 at 0.03 a frame, then back, and forward again at 0.
    float furthest = 0;
    int turns = 0;
    float last = fog->waveCentre().x;
    bool forward = true;
    // About 167 steps of 0.03 carry the wave past 5 and as many bring it back, so 400 frames see
    // both turns and end well before a third.
    for (int i = 0; i < 400; ++i) {
        Engine::Player::Step(frame);
        const float x = fog->waveCentre().x;
        if ((x > last) != forward) forward = !forward, ++turns;
        furthest = std::max(furthest, x);
        last = x;
    }
    EXPECT_NEAR(furthest, 5.04f, 0.04f);
    EXPECT_EQ(turns, 2);
    fog->rowCount = 0;
    EXPECT_THROW(fog->CreateMesh(), Engine::Error);
}

TEST_F(ProceduralMeshTest, FogGroundFadesOverItsFirstRows) {
    // Looking down on the 4 x 4 grid from above: the first row (z = -2) is clear, the far rows are fogged.
    MakeCamera({0, 5, 0}, {90, 0, 0});
    SceneObject& object = Drawn("Effects/FogGround");
    // The grid extends from its object's origin, so this shift makes its four units fill the view.
    // With the camera pitched down, the view's y is the world's z.
    object.transform().SetPosition({-2, 0, -2});
    auto* fog = object.AddComponent<FogGroundMesh>();
    fog->rowCount = fog->colCount = 4;
    fog->waveHeight = 0;
    _material->SetColor("_Color", Engine::Color(0, 0, 0, 1));
    Engine::Player::Step(frame);
    Engine::Gpu::Image image = Render("fog_ground");
    EXPECT_TRUE(Clear(image, 0, -1.95f));
    EXPECT_FALSE(Clear(image, 0, 1));
    const int mid = image.Pixel(size / 2, int(0.5f / 4 * size))[0];  // Row 0.5 of 4: a fade of a quarter.
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 240);
}

TEST_F(ProceduralMeshTest, GuideMaskHoleMovesAndResizes) {
    MakeCamera();
    SceneObject& object = Drawn("Effects/GuideMask");
    _material->SetColor("_Color", Engine::Color(0, 0, 0, 1));
    auto* mask = object.AddComponent<GuideMask>();
    Engine::Player::Step(frame);
    // The hole is centred on the position and reaches half its size each way: 1 across, 0.5 up and
    // down. The probes after the first sit just inside and just outside those edges.
    mask->SetPosAndSize(0, 0, 2, 1);
    Engine::Gpu::Image image = Render("guide_mask_centre");
    EXPECT_TRUE(Clear(image, 0, 0));
    EXPECT_TRUE(Clear(image, 0.9f, 0.4f));
    EXPECT_FALSE(Clear(image, 1.1f, 0));
    EXPECT_FALSE(Clear(image, 0, 0.6f));

    const Engine::Mesh* mesh = mask->mesh();
    const Engine::Vector3 corner = mesh->vertices()[5];
    mask->SetPosAndSize(1, -1, 2, 1);  // Same size: only moves.
    // Unchanged vertices show that a move alone leaves the frame's shape as it was. The hole now
    // spans x from 0 to 2 and y from -1.5 to -0.5.
    EXPECT_EQ(mesh->vertices()[5], corner);
    image = Render("guide_mask_moved");
    EXPECT_FALSE(Clear(image, 0, 0));
    EXPECT_TRUE(Clear(image, 1, -1));
    EXPECT_TRUE(Clear(image, 1.9f, -1));

    mask->SetPosAndSize(0, 0, 3000, 3000);  // As large as the square: the frame has no area.
    image = Render("guide_mask_open");
    EXPECT_TRUE(Clear(image, -1.9f, 1.9f));
    EXPECT_TRUE(Clear(image, 1.9f, -1.9f));
}

TEST_F(ProceduralMeshTest, ArrowLineBuildsWhenStartedAndWrapsItsColourType) {
    MakeCamera();
    Ref<SceneObject> object = SceneObject::Create("line");
    auto* line = object->AddComponent<LineSegmentSetting>();
    line->ColorTypeToVRange = {{0, 0.5f}, {0.5f, 1}};
    line->SingleArrowHeight = 0.5f;
    line->ReBuildMesh(2, 2, 3);  // Before the start: stored only.
    EXPECT_EQ(object->GetComponent<Engine::MeshFilter>(), nullptr);
    Engine::Player::Step(frame);
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(object->GetComponent<Engine::MeshRenderer>(), nullptr);
    const Engine::Mesh* mesh = filter->sharedMesh();
    ASSERT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->uv()[0], Engine::Vector2(0, 0.5f)) << "type 2 of two ranges wraps to the first";
    EXPECT_EQ(mesh->uv()[2].x, 2 / 0.3f);
    // The third argument arrives in x of the second uv set, while y is 1 on this body vertex and 0
    // on a cap's.
    EXPECT_EQ(mesh->uv2()[0], Engine::Vector2(3, 1));
    EXPECT_EQ(mesh->uv2()[4], Engine::Vector2(3, 0));
    // The end cap reaches 0.18 beyond the length of 2, and 0.375 up, three quarters of the
    // SingleArrowHeight of 0.5.
    EXPECT_EQ(mesh->vertices()[10], Engine::Vector3(2 + 0.18f, 0.375f, 0));

    // Once started, a call rebuilds at once and into the same mesh, so the pointer taken above
    // reads the new data. Type 1 picks the second range, whose upper v is 1.
    line->ReBuildMesh(0, 1, 1);
    EXPECT_EQ(mesh->uv()[0], Engine::Vector2(0, 1));
    EXPECT_EQ(mesh->uv()[6].x, 0) << "a line of no length gives caps with no u";
    // A negative type is refused rather than wrapped, and an empty range list leaves nothing to
    // wrap by.
    EXPECT_THROW(line->ReBuildMesh(1, -1, 1), Engine::Error);
    line->ColorTypeToVRange.clear();
    EXPECT_THROW(line->ReBuildMesh(1, 0, 1), Engine::Error);

    line->ColorTypeToVRange = {{0, 1}};
    line->ReBuildMesh(1.5f, 0, 0);
    auto material = MakeRef<Engine::Material>(Engine::Shader::Find("Effects/ArrowLine"));
    material->SetColor("_Color", Engine::Color(0, 0, 1, 1));
    object->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());
    Engine::Gpu::Image image = Render("arrow_line");
    // The body runs from x = 0 to 1.5 and the cap goes on to 1.68, so 1.55 falls in the cap. At a
    // height of 0.3 the cap still covers the pixel and the body does not.
    EXPECT_FALSE(Clear(image, 0.75f, 0));
    EXPECT_FALSE(Clear(image, 1.55f, 0.3f)) << "the end cap is thicker than the body";
    EXPECT_TRUE(Clear(image, 0.75f, 0.3f));
    EXPECT_TRUE(Clear(image, -0.5f, 0));
}

}  // namespace
