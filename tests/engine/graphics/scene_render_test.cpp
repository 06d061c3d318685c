/*
 * Builds small scenes of cameras and renderers, draws them with Camera::RenderAll and compares
 * single pixels, callbacks and counters with values worked out by hand. The helpers of the fixture
 * make a camera or a quad and hand back raw pointers, while meshes and materials stay in Refs held
 * by the test. The tests often change one property and render again, so the order of the steps
 * matters: each expectation depends on the state left by those before it. Pixels count from the
 * bottom left of a 32 by 32 screen.
 */
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/culling_group.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sorting_group.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cmath>

using namespace Engine;

namespace {

class SceneRenderTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry&) {});
    }
    // Sorting layers outlive a single test, so they are reset here; otherwise names added by one
    // test would still be there in the next.
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        SortingLayer::Reset();
    }

    // The local Ref ends on return while callers go on using the pointer, so they rely on the
    // scene to keep the object. With an orthographic size of 1 the view is 2 units high, 16 pixels
    // a unit; a world x of -0.5 is then pixel 8.
    Camera* MakeCamera(const Vector3& position, bool orthographic = false, float orthographicSize = 1) {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = Color(0, 0, 0, 1);
        return camera;
    }

    // The caller keeps its own Refs to the material and mesh for as long as it renders, since only
    // raw pointers are passed in.
    MeshRenderer* MakeQuad(const Vector3& position, float scale, Material* material, Mesh* mesh) {
        Ref<SceneObject> object = SceneObject::Create("quad");
        object->transform().SetPosition(position);
        object->transform().SetLocalScale({scale, scale, scale});
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Compares all four channels, alpha included. Half of 255 is 127.5, which may round either
    // way, and a second blend can carry that on; hence the small tolerance.
    static bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
        return true;
    }
};

/// Turns its camera's frame into its negative.
class Invert final : public ImageEffect {
public:
    // Draws the source into the destination through a shader that outputs 1 - rgb, so red (1, 0,
    // 0) becomes cyan (0, 1, 1). Alpha is set to 1 and not inverted. The vertex stage passes
    // positions on as clip coordinates, so no camera matrix takes part.
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        // Compiled on the first call and then shared by all instances of the effect.
        static Ref<Shader> shader = Shader::Compile("invert.glsl", R"(#pragma shader "Test/InvertEffect"
#version 300 es
precision highp float;
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() { v_uv = a_uv0; gl_Position = vec4(a_position, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = vec4(1.0 - texture(_MainTex, v_uv).rgb, 1.0); }
#endif
)");
        Material material(shader.get());
        Graphics::Blit(source, destination, &material);
        ++runs;
    }
    // Counts this instance's calls, so a test can tell two effects that cancel out from two that
    // did not run.
    int runs = 0;
};

}  // namespace

TEST_F(SceneRenderTest, AWorldPointLandsOnItsPixelAndMirroringMirrorsPicking) {
    Camera* camera = MakeCamera({0, 0, -10});
    Ref<Mesh> quad = Quad();
    Ref<Material> red = MakeRef<Material>(Shader::Find("Unlit/Color"));
    red->SetColor(Color(1, 0, 0, 1));
    const Vector3 point(1.5f, 0.8f, 0);
    MakeQuad(point, 0.4f, red.get(), quad.get());

    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        // Back to the camera's own projection first, so that the mirror below is applied to that
        // and not to a matrix set earlier.
        camera->ResetProjectionMatrix();
        // Multiplied from the left, the scale acts after the projection and negates clip-space x
        // alone; y and depth stay as they were.
        if (mirrored) camera->SetProjectionMatrix(Matrix4x4::Scale({-1, 1, 1}) * camera->projectionMatrix());
        Camera::RenderAll();
        Save(mirrored ? "graphics_world_point_mirrored" : "graphics_world_point");
        // Depth in screen coordinates is the distance along the view, here 0 - (-10) = 10, and
        // mirroring must not change it.
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(screen.z, 10, 1e-4);
        // The point lies right of the centre, so it stays above pixel 16 when plain and falls
        // below it when mirrored.
        EXPECT_EQ(mirrored, screen.x < size / 2.0f);
        EXPECT_EQ(Pixel(int(screen.x), int(screen.y)), (Rgba{255, 0, 0, 255}));
        // The opposite pixel must be empty; otherwise a picture drawn on both sides would pass.
        EXPECT_EQ(Pixel(size - 1 - int(screen.x), int(screen.y)), (Rgba{0, 0, 0, 255}));
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, point), 0, 1e-3);
        const Ray ray = camera->ScreenPointToRay(screen);
        // Projects the point onto the ray. If the ray passes through it, the nearest position on
        // the ray is the point itself.
        const float along = Vector3::Dot(point - ray.origin, ray.direction);
        EXPECT_NEAR(Vector3::Distance(ray.origin + ray.direction * along, point), 0, 1e-3);
    }
    // The camera is still mirrored here, but a point on its axis stays at 0.5 either way. Its
    // depth is 5 + 10 = 15.
    const Vector3 viewport = camera->WorldToViewportPoint(Vector3(0, 0, 5));
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5);
    EXPECT_NEAR(viewport.z, 15, 1e-4);
    EXPECT_NEAR(Vector3::Distance(camera->ViewportToWorldPoint({0.5f, 0.5f, 15}), Vector3(0, 0, 5)), 0, 1e-3);
}

TEST_F(SceneRenderTest, RenderersSharingAMaterialDifferByTheirBlocks) {
    Camera* camera = MakeCamera({0, 0, -5}, true, 1);
    (void)camera;
    Ref<Mesh> quad = Quad();
    auto shared = MakeRef<Material>(Shader::Find("Unlit/Color"));
    shared->SetColor(Color(1, 0, 0, 1));
    MeshRenderer* left = MakeQuad({-0.5f, 0, 0}, 1, shared.get(), quad.get());
    MeshRenderer* right = MakeQuad({0.5f, 0, 0}, 1, shared.get(), quad.get());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 0, 1, 1));
    right->SetPropertyBlock(block);
    block.SetColor("_Color", Color(0, 1, 0, 1));  // copied in: this changes nothing drawn
    Camera::RenderAll();
    Save("graphics_renderer_blocks");
    EXPECT_EQ(Pixel(8, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(24, 16), (Rgba{0, 0, 255, 255}));
    MaterialPropertyBlock out;
    // Reads back the blue that was set on the renderer, not the green the local block was given
    // afterwards.
    right->GetPropertyBlock(out);
    EXPECT_EQ(out.GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_FALSE(left->HasPropertyBlock());

    // Reading `material` gives the renderer its own copy; the shared one stays.
    EXPECT_EQ(left->sharedMaterial(), shared.get());
    Material* own = left->material();
    EXPECT_NE(own, shared.get());
    // A second read must return the same copy; a new one each time would lose changes made through
    // an earlier pointer.
    EXPECT_EQ(left->material(), own);
    EXPECT_EQ(right->sharedMaterial(), shared.get());
    own->SetColor(Color(1, 1, 0, 1));
    Camera::RenderAll();
    EXPECT_EQ(Pixel(8, 16), (Rgba{255, 255, 0, 255}));
    // Yellow went into the left renderer's copy alone, so the shared material is still red.
    EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
}

TEST_F(SceneRenderTest, TransparentSpritesBlendInSortingOrder) {
    MakeCamera({0, 0, -5}, true, 1);
    auto white = MakeRef<Texture2D>(4, 4);
    white->SetPixels(std::vector<Color>(16, Color(1, 1, 1, 1)));
    Ref<Sprite> sprite = Sprite::Create(white.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 2);  // two units wide
    // Layers stack in the order they are added, so Front is drawn over Back. They have to exist
    // before a renderer is given their names.
    SortingLayer::Add("Back");
    SortingLayer::Add("Front");
    auto add = [&](const Color& color, const char* layer, int order, float z) {
        Ref<SceneObject> object = SceneObject::Create("sprite");
        object->transform().SetPosition({0, 0, z});
        SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite.get());
        renderer->SetColor(color);
        renderer->SetSortingLayerName(layer);
        renderer->SetSortingOrder(order);
        return renderer;
    };
    // Red is nearer the camera, but blue's sorting order puts it on top.
    SpriteRenderer* red = add({1, 0, 0, 0.5f}, "Front", 0, -1);
    SpriteRenderer* blue = add({0, 0, 1, 0.5f}, "Front", 1, 1);
    Camera::RenderAll();
    Save("graphics_sprite_order");
    // Red is drawn first at half strength over black: 128. Blue then halves it to 64 and adds its
    // own 128. In the reverse order the two numbers swap, so the pixel tells which sprite came
    // last.
    EXPECT_TRUE(Near(Pixel(16, 16), Rgba{64, 0, 128, 255})) << int(Pixel(16, 16)[0]) << " " << int(Pixel(16, 16)[2]);
    blue->SetSortingLayerName("Back");  // the layer comes before the order
    Camera::RenderAll();
    EXPECT_TRUE(Near(Pixel(16, 16), Rgba{128, 0, 64, 255}));
    blue->SetSortingLayerName("Front");
    // Layer and order are now the same for both, so distance decides: blue at z = 1 is 6 from the
    // camera, red at z = -1 only 4, and red is drawn last.
    blue->SetSortingOrder(0);  // equal: the farther one first
    Camera::RenderAll();
    EXPECT_TRUE(Near(Pixel(16, 16), Rgba{128, 0, 64, 255}));
    EXPECT_TRUE(red->isVisible() && blue->isVisible());

    // A sorting group on red's parent lifts red with it over a higher own order; disabled, it lets go.
    blue->SetSortingOrder(5);
    Ref<SceneObject> unit = SceneObject::Create("unit");
    // The parent sits at the origin, so red stays where it was and only its sorting can change the
    // picture.
    red->object()->transform().SetParent(&unit->transform());
    auto* group = unit->AddComponent<SortingGroup>();
    group->sortingLayerID = SortingLayer::NameToID("Front");
    group->sortingOrder = 10;
    Camera::RenderAll();
    EXPECT_TRUE(Near(Pixel(16, 16), Rgba{128, 0, 64, 255})) << "red's group is above blue";
    // Red falls back to its own order of 0 against blue's 5.
    group->SetEnabled(false);
    Camera::RenderAll();
    EXPECT_TRUE(Near(Pixel(16, 16), Rgba{64, 0, 128, 255})) << "without it blue's order wins";
}

TEST_F(SceneRenderTest, SlicedSpritesKeepTheirCorners) {
    MakeCamera({0, 0, -5}, true, 2);  // 8 pixels a unit
    auto texture = MakeRef<Texture2D>(8, 8);
    // Without filtering each pixel shows one pure texel colour, which lets the probes below
    // compare exactly.
    texture->SetFilterMode(FilterMode::Point);
    std::vector<Color> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Counts the borders a texel lies in: (1, 7) is in two and is a green corner, (1, 4)
            // in one and is a red side, (4, 4) in none and is white.
            const int edges = (x < 2 || x >= 6) + (y < 2 || y >= 6);
            pixels[y * 8 + x] = edges == 2 ? Color(0, 1, 0, 1) : edges == 1 ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
        }
    texture->SetPixels(pixels);
    // At 8 texels a unit and 8 pixels a unit, a texel is one pixel, so the borders of 2 must stay
    // 2 pixels wide however far the panel is stretched.
    Ref<Sprite> sprite = Sprite::Create(texture.get(), {0, 0, 8, 8}, {0.5f, 0.5f}, 8, {2, 2, 2, 2});
    Ref<SceneObject> object = SceneObject::Create("panel");
    SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite.get());
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize({3, 2});  // 24 x 16 pixels, from (4, 8) to (28, 24)
    Camera::RenderAll();
    Save("graphics_sliced");
    const Rgba green{0, 255, 0, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The probes sit on both sides of each change: (5, 9) is the last corner pixel and (6, 8) the
    // first of the bottom edge, while (3, 8), (28, 23) and (16, 24) lie just outside the panel.
    struct Probe {
        int x, y;
        Rgba expected;
    } probes[] = {{4, 8, green}, {5, 9, green},   {6, 8, red},    {4, 10, red},  {27, 23, green}, {26, 23, green},
                  {25, 23, red}, {16, 16, white}, {7, 11, white}, {3, 8, black}, {28, 23, black}, {16, 24, black}};
    for (const Probe& probe : probes) EXPECT_EQ(Pixel(probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
    EXPECT_EQ(renderer->bounds().size(), Vector3(3, 2, 0));

    // Tiled, the whole sprite repeats at its own size: 3 by 2 tiles of 8 pixels.
    renderer->SetDrawMode(SpriteDrawMode::Tiled);
    Camera::RenderAll();
    Save("graphics_tiled");
    // Tiles start at x = 4, 12 and 20 and at y = 8 and 16. Pixel (12, 8) is therefore a corner of
    // the second tile, where the sliced panel had a red edge, and (8, 12) is texel (4, 4), white.
    for (const Probe& probe : std::initializer_list<Probe>{
             {12, 8, green}, {11, 8, green}, {20, 16, green}, {27, 23, green}, {8, 12, white}, {12, 12, red}})
        EXPECT_EQ(Pixel(probe.x, probe.y), probe.expected) << "tiled " << probe.x << "," << probe.y;
}

TEST_F(SceneRenderTest, ImageEffectsChangeTheFrameInOrder) {
    Camera* camera = MakeCamera({0, 0, -5}, true, 1);
    camera->backgroundColor = Color(1, 0, 0, 1);
    Camera::RenderAll();
    EXPECT_EQ(Pixel(3, 3), (Rgba{255, 0, 0, 255}));
    Invert* first = camera->object()->AddComponent<Invert>();
    Camera::RenderAll();
    Save("graphics_image_effect");
    EXPECT_EQ(Pixel(3, 3), (Rgba{0, 255, 255, 255}));
    Invert* second = camera->object()->AddComponent<Invert>();
    Camera::RenderAll();
    // The second negative undoes the first and red returns, which looks the same as no effect at
    // all; the run counts below settle it. The first effect saw two frames, the second only the
    // last.
    EXPECT_EQ(Pixel(3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(first->runs, 2);
    EXPECT_EQ(second->runs, 1);
}

TEST_F(SceneRenderTest, AnEffectOfACameraThatKeepsWhatLiesBelowSeesTheCamerasBefore) {
    Camera* back = MakeCamera({0, 0, -5}, true, 1);
    back->backgroundColor = Color(1, 0, 0, 1);
    Camera* front = MakeCamera({0, 0, -5}, true, 1);
    front->depth = 1;
    front->object()->AddComponent<Invert>();
    // Both flags leave the colour below in place, so the effect's source has to hold the red of
    // the first camera. Given an empty black source it would produce white instead of cyan.
    for (const CameraClearFlags flags : {CameraClearFlags::Depth, CameraClearFlags::Nothing}) {
        front->clearFlags = flags;
        Camera::RenderAll();
        EXPECT_EQ(Pixel(3, 3), (Rgba{0, 255, 255, 255})) << "the red below, inverted";
    }
}

TEST_F(SceneRenderTest, CamerasDrawByDepthIntoTheirTargetsAndRects) {
    Camera* back = MakeCamera({0, 0, -5}, true, 1);
    back->backgroundColor = Color(1, 0, 0, 1);
    back->depth = 1;
    Camera* front = MakeCamera({0, 0, -5}, true, 1);
    front->backgroundColor = Color(0, 0, 1, 1);
    front->depth = 2;
    front->rect = Rect(0.5f, 0, 0.5f, 1);
    back->depth = 3;  // now drawn last, over the whole screen
    Camera::RenderAll();
    EXPECT_EQ(Pixel(24, 16), (Rgba{255, 0, 0, 255}));
    back->depth = 0;
    Camera::RenderAll();
    EXPECT_EQ(Pixel(8, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(24, 16), (Rgba{0, 0, 255, 255}));
    // Half of 32 pixels is 16, and 16 wide by 32 high gives an aspect of 0.5: both follow the
    // rect, not the whole screen.
    EXPECT_EQ(front->pixelWidth(), 16);
    EXPECT_FLOAT_EQ(front->aspect(), 0.5f);

    auto target = MakeRef<RenderTexture>(8, 4);
    front->SetTargetTexture(target.get());
    front->rect = Rect(0, 0, 1, 1);
    front->clearFlags = CameraClearFlags::SolidColor;
    Camera::RenderAll();
    // The far corner of the 8 by 4 target shows that the camera fills it by the target's size, not
    // the screen's.
    EXPECT_EQ(target->ReadPixels().Pixel(7, 3), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(24, 16), (Rgba{255, 0, 0, 255}));  // the screen is back's alone now
}

TEST_F(SceneRenderTest, CullingSkipsWhatTheCameraCannotSee) {
    Camera* camera = MakeCamera({0, 0, -10});
    Ref<Mesh> quad = Quad();
    Ref<Material> material = MakeRef<Material>(Shader::Find("Unlit/Color"));
    MeshRenderer* seen = MakeQuad({0, 0, 0}, 1, material.get(), quad.get());
    MeshRenderer* aside = MakeQuad({50, 0, 0}, 1, material.get(), quad.get());
    MeshRenderer* behind = MakeQuad({0, 0, -20}, 1, material.get(), quad.get());
    MeshRenderer* masked = MakeQuad({0, 1, 0}, 1, material.get(), quad.get());
    masked->object()->SetLayer(5);
    // Clears the bit of layer 5 alone. The masked quad lies in view, so nothing but this mask can
    // keep it from being drawn.
    camera->cullingMask = ~(1 << 5);
    int willRender = 0, becameVisible = 0, becameInvisible = 0;
    seen->onWillRender.push_back([&](Renderer&) { ++willRender; });
    // This quad is out of view. Its callback shares the counter, so a total of 1 proves that
    // culled renderers are not told they will render.
    aside->onWillRender.push_back([&](Renderer&) { ++willRender; });
    seen->onBecameVisible.push_back([&](Renderer&) { ++becameVisible; });
    seen->onBecameInvisible.push_back([&](Renderer&) { ++becameInvisible; });
    Camera::RenderAll();
    EXPECT_EQ(camera->stats().drawn, 1);
    // The one rejected by layer counts as culled too, together with the one aside and the one
    // behind.
    EXPECT_EQ(camera->stats().culled, 3);
    EXPECT_EQ(willRender, 1);
    EXPECT_EQ(becameVisible, 1);
    EXPECT_TRUE(seen->isVisible());
    EXPECT_FALSE(aside->isVisible() || behind->isVisible() || masked->isVisible());
    Camera::RenderAll();
    // Visibility is reported when it changes, not on each frame, so a second identical frame adds
    // nothing.
    EXPECT_EQ(becameVisible, 1);
    seen->transform()->SetPosition({-50, 0, 0});
    Camera::RenderAll();
    EXPECT_EQ(becameInvisible, 1);
    EXPECT_FALSE(seen->isVisible());
}

TEST_F(SceneRenderTest, CullingGroupsReportVisibilityAndDistanceBands) {
    Camera* camera = MakeCamera({0, 0, -10});
    auto group = MakeRef<CullingGroup>();
    group->targetCamera = camera;
    group->SetBoundingSpheres({{{0, 0, 0}, 1}, {{100, 0, 0}, 1}, {{0, 0, 30}, 1}});
    // Two limits make three bands: 0 up to 5, 1 up to 20, 2 beyond. From the camera at z = -10 the
    // spheres are 10, about 100.5 and 40 away, which puts them in bands 1, 2 and 2.
    group->SetBoundingDistances({5, 20});
    group->SetDistanceReferencePoint(camera->transform());
    std::vector<CullingGroupEvent> events;
    group->onStateChanged = [&](const CullingGroupEvent& event) { events.push_back(event); };
    Camera::RenderAll();
    ASSERT_EQ(events.size(), 3u);  // each moved out of band 0 or became visible
    // Sphere 0 became visible and changed band in the same frame; both arrive in a single event.
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_EQ(events[0].currentDistance, 1);
    EXPECT_TRUE(group->IsVisible(0));
    EXPECT_FALSE(group->IsVisible(1));
    EXPECT_EQ(group->GetDistance(1), 2);
    EXPECT_TRUE(group->IsVisible(2));
    EXPECT_EQ(group->GetDistance(2), 2);
    events.clear();
    Camera::RenderAll();
    EXPECT_TRUE(events.empty());
    camera->transform()->SetPosition({0, 0, 25});  // now past sphere 0, near sphere 2
    Camera::RenderAll();
    // Sphere 0 is now behind the camera. Sphere 2 is 5 away, still band 0, and stays visible.
    // Sphere 1 remains unseen in band 2, so it sends nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].hasBecomeInvisible());
    EXPECT_EQ(events[1].index, 2);
    EXPECT_EQ(events[1].currentDistance, 0);
    // There are only three spheres; an index past them answers false instead of throwing.
    EXPECT_FALSE(group->IsVisible(7));
}

TEST_F(SceneRenderTest, CommandBuffersRunAtTheirEvents) {
    Camera* camera = MakeCamera({0, 0, -5}, true, 1);
    Ref<Mesh> quad = Quad();
    Ref<Material> opaque = MakeRef<Material>(Shader::Find("Unlit/Color"));
    opaque->SetColor(Color(0, 1, 0, 1));
    MakeQuad({0, 0, 0}, 1, opaque.get(), quad.get());
    auto buffer = MakeRef<CommandBuffer>();
    Ref<Material> red = MakeRef<Material>(Shader::Find("Unlit/Color"));
    red->SetColor(Color(1, 0, 0, 1));
    buffer->DrawMesh(quad.get(), Matrix4x4::TRS({0.5f, 0, 1}, Quaternion::identity, Vector3::one), red.get());
    const int temporary = PropertyToID("_Grab");
    // The temporary has to be requested before the blit below names it, as commands run in the
    // order they were recorded.
    buffer->GetTemporaryRT(temporary, -1, -1);
    auto source = MakeRef<Texture2D>(2, 2);
    buffer->Blit(RenderTargetIdentifier(source.get()), RenderTargetIdentifier::Temporary(temporary));
    buffer->SetGlobalTexture("_Grabbed", RenderTargetIdentifier::Temporary(temporary));
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, buffer.get());
    Camera::RenderAll();
    Save("graphics_command_buffer");
    // Drawn before the opaque quad, behind it: only its right half shows.
    EXPECT_EQ(Pixel(16, 16), (Rgba{0, 255, 0, 255}));
    // The buffer's quad is centred on pixel 24 and the scene's on 16, each 16 pixels wide, so
    // pixel 26 is covered by the red one alone.
    EXPECT_EQ(Pixel(26, 16), (Rgba{255, 0, 0, 255}));
    camera->RemoveCommandBuffer(CameraEvent::BeforeForwardOpaque, buffer.get());
    Camera::RenderAll();
    EXPECT_EQ(Pixel(26, 16), (Rgba{0, 0, 0, 255}));

    auto bad = MakeRef<CommandBuffer>();
    // Recording a blit from a temporary that was never requested is accepted; the error comes only
    // when the buffer is executed.
    bad->Blit(RenderTargetIdentifier::Temporary(PropertyToID("_Never")), RenderTargetIdentifier());
    EXPECT_THROW(bad->Execute(camera), Error);
}

TEST_F(SceneRenderTest, LinesFaceTheCamera) {
    MakeCamera({0, 0, -5}, true, 1);
    Ref<SceneObject> object = SceneObject::Create("line");
    LineRenderer* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}});
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    Camera::RenderAll();
    Save("graphics_line");
    // Row 8 is y = -0.5, where the line starts. Column 30 lies within half the line's width of x =
    // 1, close to its end, so the colour there is mostly blue.
    const Rgba start = Pixel(1, 8), end = Pixel(30, 20);
    EXPECT_GT(start[0], 200);
    EXPECT_GT(end[2], 150);
    EXPECT_EQ(Pixel(16, 16), (Rgba{0, 0, 0, 255}));
    // Three points have indices 0 to 2; setting the next one throws and does not lengthen the
    // line.
    EXPECT_THROW(line->SetPosition(3, {}), Error);
}

TEST_F(SceneRenderTest, WillRenderRunsOncePerRendererBeforeItsPartsAreFixed) {
    MakeCamera({0, 0, -5}, true, 1);
    Ref<Mesh> quad = Quad(2);
    quad->SetSubMeshCount(2);
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    // The second submesh uses the same four vertices. With two submeshes and two materials the
    // renderer is drawn in two parts, yet its callback may run only once.
    quad->SetTriangles(triangles, 1);
    Ref<Material> red = MakeRef<Material>(Shader::Find("Unlit/Color"));
    red->SetColor(Color(1, 0, 0, 1));
    MeshRenderer* renderer = MakeQuad({0, 0, 0}, 1, red.get(), quad.get());
    renderer->SetSharedMaterials({red.get(), red.get()});
    int calls = 0;
    renderer->onWillRender.push_back([&](Renderer& self) {
        ++calls;
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(0, 0, 1, 1));
        self.SetPropertyBlock(block);  // seen by this very frame
    });
    Camera::RenderAll();
    EXPECT_EQ(calls, 1);
    // Blue instead of the material's red shows that the block is read after the callback, not
    // gathered beforehand.
    EXPECT_EQ(Pixel(16, 16), (Rgba{0, 0, 255, 255}));
}
