/*
 * Draws 2D lights into a small frame and checks the pixels read back, then checks light meshes and
 * draw commands directly. The pixel path runs from scene objects made by the Add helpers, through
 * a Light2D_Renderer on the camera's object, to Render and then At, which samples one channel at a
 * world point. The mesh tests skip the camera and call CreateLightMesh or RenderToCommandBuffer on
 * the light itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "client/render/light2d/light2d_lights.h"
#include "client/render/light2d/light2d_renderer.h"
#include "client/render/light2d/light2d_shaders.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Color;
using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using GameFrameWork::Light2D_Area;
using GameFrameWork::Light2D_Global;
using GameFrameWork::Light2D_Point;
using GameFrameWork::Light2D_Renderer;
using GameFrameWork::Light2DShaders;

// 10 pixels a world unit: the view shows x from -8 to 8 and y from -4.5 to 4.5.
constexpr int width = 160, height = 90;

// Owns the GPU context and camera of one test. The context is built in the constructor, before
// SetUp makes the camera, and outlives the scene, which TearDown unloads before the destructor
// releases the device.
class Light2DTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    Light2DTest()
        : context(
              std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = width, .height = height})) {}
    ~Light2DTest() override { Engine::Graphics::ReleaseDevice(); }
    void SetUp() override {
        cameraObject = SceneObject::Create("camera");
        cameraObject->transform().SetPosition({0, 0, -5});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // Half the view's height. With the 160 by 90 frame the half width is 4.5 × 160 / 90 = 8,
        // which At and the backdrop's corners rely on.
        camera->orthographicSize = 4.5f;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A white quad over the whole view drawn with the 2D-lit sprite shader.
    void AddLitBackdrop() {
        auto mesh = MakeRef<Engine::Mesh>();
        mesh->SetVertices({{-8, -4.5f, 0}, {-8, 4.5f, 0}, {8, 4.5f, 0}, {8, -4.5f, 0}});
        mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->SetColors(std::vector<Color>(4, Color(1, 1, 1, 1)));
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetTriangles(triangles);
        Ref<SceneObject> object = SceneObject::Create("backdrop");
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        Engine::Shader* shader = Engine::Shader::Find(Light2DShaders::spriteLit);
        ASSERT_NE(shader, nullptr);
        material = MakeRef<Engine::Material>(shader);
        renderer->SetSharedMaterial(material.get());
        backdrop = mesh;
    }
    static Light2D_Global* AddGlobal(Color color, float intensity) {
        auto* global = SceneObject::Create("global")->AddComponent<Light2D_Global>();
        global->Color = color;
        global->Intensity = intensity;
        return global;
    }
    static Light2D_Point* AddPoint(Vector3 at, float outerAngle, float outerRadius) {
        Ref<SceneObject> object = SceneObject::Create("point");
        object->transform().SetPosition(at);
        auto* light = object->AddComponent<Light2D_Point>();
        light->OuterAngle = outerAngle;
        light->OuterRadius = outerRadius;
        return light;
    }
    static Light2D_Area* AddArea(Vector3 at, std::vector<std::vector<Vector2>> paths, float falloff) {
        Ref<SceneObject> object = SceneObject::Create("area");
        object->transform().SetPosition(at);
        // One collider for each path: the area light takes its outlines from the polygon colliders
        // on its own object, so several paths give several outlines.
        for (auto& path : paths) object->AddComponent<Engine::PolygonCollider2D>()->SetPoints(path);
        auto* light = object->AddComponent<Light2D_Area>();
        light->Falloff = falloff;
        return light;
    }
    Engine::Gpu::Image Render(const std::string& name) {
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/light2d-" + name + ".png");
        return frame;
    }
    /// The red channel of the frame at a world point.
    static int At(const Engine::Gpu::Image& frame, Vector3 world) {
        // Shifts the view's lower left corner to (0, 0) and scales by 10 pixels a unit: world (4,
        // 0) reads pixel (120, 45). Rows count upwards from y = -4.5. The point must lie inside
        // the view, as x = 8 would give column 160, one past the last.
        return frame.Pixel(int((world.x + 8) * 10), int((world.y + 4.5f) * 10))[0];
    }

    static inline const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

    // Declared first so that it is destroyed last, after the references to the camera object, mesh
    // and material below.
    std::unique_ptr<Engine::Gpu::Context> context;
    Ref<SceneObject> cameraObject;
    Engine::Camera* camera = nullptr;
    Ref<Engine::Mesh> backdrop;
    Ref<Engine::Material> material;
};

TEST_F(Light2DTest, SpriteIsAmbientOutsideBrightInARotatedConeAndGradedRoundAnAreaLight) {
    AddLitBackdrop();
    // Ambient grey 0.2 at intensity 1 on a white sprite reads 0.2 × 255 = 51, the value expected
    // wherever no other light reaches.
    AddGlobal(Color(0.2f, 0.2f, 0.2f, 1), 1);
    Light2D_Point* cone = AddPoint({-4, 0, 0}, 60, 3);
    cone->InnerRadius = 2.5f;
    cone->InnerAngle = 40;
    cone->FalloffStrength = 1;
    cone->transform()->SetRotation(Engine::Quaternion::Euler(0, 0, -90));
    Light2D_Area* area = AddArea({4, 0, 0}, {square}, 1);
    area->Falloff_Strength = 1;
    cameraObject->AddComponent<Light2D_Renderer>();

    const Engine::Gpu::Image frame = Render("cone-and-area");
    // The sample points are built from the light's actual rotation, so they follow the cone
    // whichever way the turn goes.
    const Vector3 axis = cone->transform()->rotation() * Vector3(0, 1, 0), side(axis.y, -axis.x, 0);
    ASSERT_GT(std::abs(axis.x), 0.99f) << "the cone turned off the y axis";
    const Vector3 origin(-4, 0, 0);
    EXPECT_NEAR(At(frame, {0, 3.5f, 0}), 51, 6) << "ambient away from every light";
    EXPECT_GT(At(frame, origin + axis * 1.5f), 240) << "inside the cone";
    EXPECT_NEAR(At(frame, origin - axis * 1.5f), 51, 6) << "behind the cone";
    EXPECT_NEAR(At(frame, origin + side * 1.5f), 51, 6) << "beside the cone, where it pointed before turning";
    EXPECT_NEAR(At(frame, origin + axis * 3.5f), 51, 6) << "past the outer radius";

    EXPECT_GT(At(frame, {4, 0, 0}), 240) << "inside the area light's outline";
    // The square's right edge is at x = 4 + 1 = 5, so these lie 0.25 and 0.55 units out in the
    // falloff. The bounds below keep them under full light, apart by more than 20 and above the
    // ambient 51.
    const int near = At(frame, {5.25f, 0, 0}), far = At(frame, {5.55f, 0, 0});
    EXPECT_LT(near, 230);
    EXPECT_GT(near, far + 20) << "the rings grade outwards";
    EXPECT_GT(far, 65);
    EXPECT_NEAR(At(frame, {6.5f, 0, 0}), 51, 6) << "beyond the falloff";

    // A destroyed light is no longer drawn, even before the lights are searched again.
    SceneObject::DestroyImmediate(cone->object());
    // No RefreshLightsArray call comes between the destruction and this frame. The area light is
    // sampled again to show that the remaining light is still drawn.
    const Engine::Gpu::Image after = Render("cone-destroyed");
    EXPECT_NEAR(At(after, origin + axis * 1.5f), 51, 6);
    EXPECT_GT(At(after, {4, 0, 0}), 240);
}

TEST_F(Light2DTest, LightMapAmbientDirectionAndLifecycle) {
    auto* renderer = cameraObject->AddComponent<Light2D_Renderer>();
    Render("empty");
    // No global light: opaque black and straight ahead.
    EXPECT_EQ(renderer->globalLight(), Color(0, 0, 0, 1));
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_Global2DLightDir"), Engine::Vector4(0, 0, 1, 0));
    const Engine::Vector4 rect = Engine::Shader::GetGlobalVector("_LightMapScreenWorldRect");
    EXPECT_NEAR(rect.x, -8, 1e-4);
    EXPECT_NEAR(rect.y, -4.5f, 1e-4);
    EXPECT_NEAR(rect.z, 8, 1e-4);
    EXPECT_NEAR(rect.w, 4.5f, 1e-4);
    Engine::RenderTexture* first = renderer->lightMap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), width / 2);
    EXPECT_EQ(first->height(), height / 2);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture("_LightMap"), first);

    // A global light found in a frame without one; the point light made after the renderer is then picked up too.
    Light2D_Global* global = AddGlobal(Color(1, 0.5f, 0.5f, 1), 0.5f);
    global->transform()->SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    AddPoint({0, 0, 0}, 360, 1);
    // Later counts are relative to this one, so the test does not depend on how many commands the
    // buffer holds without lights.
    const int before = renderer->commandBuffer()->sizeInCommands();
    Render("global");
    // Intensity scales all four channels, alpha included: (1, 0.5, 0.5, 1) × 0.5.
    EXPECT_EQ(renderer->globalLight(), Color(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(renderer->commandBuffer()->sizeInCommands(), before + 1) << "one draw for the new point light";
    const Vector3 dir = renderer->globalLightDir();
    EXPECT_NEAR(dir.x, 0, 1e-5);
    EXPECT_NEAR(std::abs(dir.y), 2, 1e-5) << "the local (0, 0, 2) turned onto y";
    EXPECT_NEAR(dir.z, 0, 1e-5);

    // A later light waits for a refresh now that a global light is known.
    AddPoint({1, 0, 0}, 360, 1);
    Render("waiting");
    EXPECT_EQ(renderer->commandBuffer()->sizeInCommands(), before + 1);
    renderer->RefreshLightsArray();
    Render("refreshed");
    EXPECT_EQ(renderer->commandBuffer()->sizeInCommands(), before + 2);

    // Disabling hands the map back and detaches the buffer; enabling again takes a new buffer.
    Engine::CommandBuffer* buffer = renderer->commandBuffer();
    renderer->SetEnabled(false);
    EXPECT_EQ(renderer->lightMap(), nullptr);
    renderer->SetEnabled(true);
    EXPECT_NE(renderer->commandBuffer(), buffer);
    Render("again");
    EXPECT_NE(renderer->lightMap(), nullptr);
    // The new buffer holds as many commands as the old one did: both point lights are drawn again,
    // with none doubled.
    EXPECT_EQ(renderer->commandBuffer()->sizeInCommands(), before + 2);
}

TEST_F(Light2DTest, PointMeshesByOpening) {
    struct Case {
        float angle;
        std::vector<Vector3> vertices;
        // Counts indices, not triangles: 6 stands for two triangles.
        size_t triangles;
    };
    const float t = 2.88675f;  // tan 30° × 5
    // A full circle is a plain quad. The narrower openings are fans from the centre, running from
    // the left edge's hit on the square, over the corners inside the opening, to the right edge's
    // hit. At 300° the half opening is 150°, so the edges meet the bottom side at x = ±5 × tan
    // 30°. A fan of n points has n - 2 triangles: 7 points give 5, or 15 indices.
    const Case cases[] = {
        {360, {{-5, -5, 0}, {5, -5, 0}, {-5, 5, 0}, {5, 5, 0}}, 6},
        {60, {{0, 0, 0}, {-t, 5, 0}, {t, 5, 0}}, 3},
        {180, {{0, 0, 0}, {-5, 0, 0}, {-5, 5, 0}, {5, 5, 0}, {5, 0, 0}}, 9},
        {300, {{0, 0, 0}, {-t, -5, 0}, {-5, -5, 0}, {-5, 5, 0}, {5, 5, 0}, {5, -5, 0}, {t, -5, 0}}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Light2D_Point* light = AddPoint({}, c.angle, 5);
        light->CreateLightMesh();
        const auto& vertices = light->mesh()->vertices();
        ASSERT_EQ(vertices.size(), c.vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].x, c.vertices[i].x, 1e-3) << i;
            EXPECT_NEAR(vertices[i].y, c.vertices[i].y, 1e-3) << i;
        }
        EXPECT_EQ(light->mesh()->triangles().size(), c.triangles);
    }
    // A zero radius hits no edge: the centre alone, nothing drawn.
    Light2D_Point* empty = AddPoint({}, 60, 0);
    empty->CreateLightMesh();
    EXPECT_EQ(empty->mesh()->vertices().size(), 1u);
    EXPECT_TRUE(empty->mesh()->triangles().empty());

    // Validation brings values into range without marking the light dirty.
    Light2D_Point* odd = AddPoint({}, 400, 2);
    // The outer angle of 400 is already out of range from AddPoint. The dirty flag is cleared
    // last, so a true value afterwards could only come from OnValidate.
    odd->InnerRadius = 3, odd->InnerAngle = -10, odd->Intensity = -1, odd->FalloffStrength = 0, odd->dirty = false;
    odd->OnValidate();
    EXPECT_EQ(odd->InnerRadius, 2);
    EXPECT_EQ(odd->InnerAngle, 0);
    EXPECT_EQ(odd->OuterAngle, 360);
    EXPECT_EQ(odd->Intensity, 0);
    EXPECT_FLOAT_EQ(odd->FalloffStrength, 0.001f);
    EXPECT_FALSE(odd->dirty);
}

TEST_F(Light2DTest, AreaRingsByFalloffAndSeveralOutlines) {
    struct Case {
        float falloff;
        size_t vertices;
        size_t triangles;  // Indices / 3.
        std::vector<float> ringGreys;
    };
    // A ring is added for every started 0.1 of falloff: 0.25 gives 3 rings, so 4 + 3 × 4 = 16
    // vertices and 2 + 3 × 8 = 26 triangles. Ring k has the grey 1 / (1 + 0.9k²), so ring 2 has 1
    // / 4.6, except that the outermost ring is 0.
    const Case cases[] = {
        {0.5f, 24, 2 + 40, {1 / 1.9f, 1 / 4.6f, 1 / 9.1f, 1 / 15.4f, 0}},
        {0.25f, 16, 2 + 24, {1 / 1.9f, 1 / 4.6f, 0}},
        {0.05f, 8, 2 + 8, {0}},
        {0, 4, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falloff);
        Light2D_Area* light = AddArea({}, {square}, c.falloff);
        Engine::CommandBuffer buffer;
        light->RenderToCommandBuffer(buffer);
        ASSERT_NE(light->mesh(), nullptr);
        const auto& colors = light->mesh()->colors();
        ASSERT_EQ(light->mesh()->vertices().size(), c.vertices);
        EXPECT_EQ(light->mesh()->triangles().size(), c.triangles * 3);
        EXPECT_EQ(colors[0], Color(1, 1, 1, 1));
        // The four outline corners come first, so ring j starts at vertex 4 × (j + 1).
        for (size_t j = 0; j < c.ringGreys.size(); ++j) EXPECT_NEAR(colors[4 * (j + 1)].r, c.ringGreys[j], 1e-4) << j;
        EXPECT_EQ(buffer.sizeInCommands(), 1);
    }
    // The outward normal of a corner: the first ring's corner sits 0.1 out along the diagonal.
    Light2D_Area* one = AddArea({}, {square}, 0.1f);
    Engine::CommandBuffer first;
    one->RenderToCommandBuffer(first);
    ASSERT_EQ(one->mesh()->vertices().size(), 8u);
    // Vertex 4 is the ring's copy of the corner at (-1, -1). Moving 0.1 along the diagonal shifts
    // each axis by 0.1 / √2, about 0.0707.
    EXPECT_NEAR(one->mesh()->vertices()[4].x, -1 - 0.1f / std::sqrt(2.0f), 1e-5);

    // Two outlines make one mesh; the second's indices start after the first's vertices. An empty path adds nothing.
    Light2D_Area* two = AddArea({}, {square, {}, {{2, 2}, {3, 2}, {3, 3}}}, 0);
    Engine::CommandBuffer buffer;
    two->RenderToCommandBuffer(buffer);
    EXPECT_EQ(two->mesh()->vertices().size(), 7u);
    const auto& triangles = two->mesh()->triangles();
    ASSERT_EQ(triangles.size(), 9u);
    // The last triangle belongs to the second outline, whose vertices start at 4. Its order 4, 6,
    // 5 runs clockwise, against the outline's own counterclockwise order.
    EXPECT_EQ(std::vector<int>(triangles.end() - 3, triangles.end()), (std::vector<int>{4, 6, 5}));

    // Without a polygon collider there is nothing to draw.
    auto* bare = SceneObject::Create("bare")->AddComponent<Light2D_Area>();
    Engine::CommandBuffer none;
    bare->RenderToCommandBuffer(none);
    EXPECT_EQ(none.sizeInCommands(), 0);
    EXPECT_EQ(bare->mesh(), nullptr);
}

}  // namespace
