// A camera's depth texture: what its opaque renderers leave in it, read back through a shader that samples the
// global; cameras that do not ask draw as before; the texture follows the target's size and leaves with its camera.

#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {

// Paints each pixel with the depth that the camera's texture holds under it, over everything, writing no depth.
constexpr const char* depthReader = R"(#pragma shader "Test/DepthReader"
#pragma queue Transparent
#pragma ztest Always
#pragma zwrite Off
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_position, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _CameraDepthTexture;
out vec4 fragColor;
void main() {
    float depth = texture(_CameraDepthTexture, gl_FragCoord.xy / vec2(textureSize(_CameraDepthTexture, 0))).r;
    fragColor = vec4(depth, depth, depth, 1.0);
}
#endif
)";

// Gives each test an orthographic camera and two materials: one opaque, which should land in the
// depth texture, and the reader, which paints that texture's contents onto the screen as grey.
class CameraDepthTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry&) {});
    }
    void SetUp() override {
        Ref<SceneObject> object = SceneObject::Create("camera");
        camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->nearClipPlane = 1;  // Depth is linear in an orthographic view: (distance - 1) / 10.
        camera->farClipPlane = 11;
        camera->backgroundColor = Color(0, 0, 1, 1);
        opaque = MakeRef<Material>(Shader::Find("Unlit/Color"));
        reader = MakeRef<Material>(Shader::Compile("depth_reader.glsl", depthReader).get());
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        // The depth texture is published through a global shader property, which outlives the
        // test. Clearing it keeps a later test from finding a stale one.
        Shader::SetGlobalTexture(Camera::depthTextureName, nullptr);
    }

    // Places a quad facing the camera. The view is 2 units high, so scale 1 fills a quarter of it
    // and scale 2 the whole. All quads share one mesh and differ only in transform and material.
    MeshRenderer* Add(const Vector3& position, float scale, Material* material) {
        Ref<SceneObject> object = SceneObject::Create("quad");
        object->transform().SetPosition(position);
        object->transform().SetLocalScale({scale, scale, scale});
        object->AddComponent<MeshFilter>()->SetSharedMesh(quad.get());
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // The counter runs on across frames, so one frame's draws are the difference around
    // RenderAll(). Unlike the camera's stats(), it includes the depth pass.
    int64_t DrawsOfAFrame() {
        const int64_t before = Graphics::counters().draws;
        Camera::RenderAll();
        return Graphics::counters().draws - before;
    }

    // Not owning: the component belongs to the object made in SetUp().
    Camera* camera = nullptr;
    Ref<Mesh> quad = Quad();
    Ref<Material> opaque, reader;
};

TEST_F(CameraDepthTest, AShaderReadsTheDepthOfTheOpaqueRenderers) {
    camera->depthTextureMode = DepthTextureMode::Depth;
    Add({-0.5f, -0.5f, 3.5f}, 1, opaque.get());  // bottom left, depth 0.25
    Add({0.5f, -0.5f, 8.5f}, 1, opaque.get());   // bottom right, depth 0.75
    Add({0, 0, 2}, 2, reader.get());             // the whole view; transparent, so not in the depth itself
    Camera::RenderAll();
    Save("graphics_camera_depth");

    const struct {
        // Grey is depth times 255: 0.25 gives 64 and 0.75 gives 191. The upper half has no opaque
        // quad, so it holds the cleared far depth 1, which is 255.
        int x, y, grey;
    } probes[] = {{8, 8, 64}, {24, 8, 191}, {8, 24, 255}, {24, 24, 255}};
    for (const auto& probe : probes) {
        const Rgba pixel = Pixel(probe.x, probe.y);
        EXPECT_NEAR(pixel[0], probe.grey, 2) << probe.x << "," << probe.y;
        // The background has red 0 and blue 255, so equal channels prove that the reader painted
        // this pixel. Without this check a missing reader would be harder to tell from a wrong
        // depth.
        EXPECT_EQ(pixel[0], pixel[2]) << "grey, not the blue background";
    }
    // Two opaque quads and the reader. Counting the depth pass as well would give five.
    EXPECT_EQ(camera->stats().drawn, 3) << "the depth pass is not counted";

    // A nearer quad in front shows in the next frame.
    Add({-0.5f, -0.5f, 1.5f}, 1, opaque.get());
    Camera::RenderAll();
    // The new quad is at distance 1.5, so its depth is 0.5 / 10 = 0.05, about 13 of 255. It
    // replaces the 64 seen here before, which shows that the texture is drawn anew each frame.
    EXPECT_NEAR(Pixel(8, 8)[0], 13, 2);
}

TEST_F(CameraDepthTest, OnlyACameraThatAsksDrawsTheDepthAndItsTextureFollowsTheTarget) {
    Add({0, 0, 5}, 1, opaque.get());
    Add({0, 0, 6}, 1, opaque.get());
    // Baseline taken while the camera has not asked for depth. The comparison below holds only
    // because nothing else in the scene changes in between.
    const int64_t plain = DrawsOfAFrame();
    EXPECT_EQ(Shader::GetGlobalTexture(Camera::depthTextureName), nullptr);
    camera->depthTextureMode = DepthTextureMode::Depth;
    EXPECT_EQ(DrawsOfAFrame(), plain + 2) << "the two opaque quads once more";
    Texture* depth = Shader::GetGlobalTexture(Camera::depthTextureName);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->format(), TextureFormat::Depth);
    EXPECT_EQ(depth->width(), size);

    // Neither square nor the window's size, so a texture that kept its old size or swapped width
    // and height would be noticed.
    auto target = MakeRef<RenderTexture>(8, 4);
    camera->SetTargetTexture(target.get());
    Camera::RenderAll();
    // Fetched again, because a change of size may replace the texture and leave the earlier
    // pointer dangling.
    depth = Shader::GetGlobalTexture(Camera::depthTextureName);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->width(), 8);
    EXPECT_EQ(depth->height(), 4);
    EXPECT_THROW(static_cast<RenderTexture*>(depth)->ReadPixels(), Error) << "depth is sampled, not read back";
    EXPECT_THROW(Texture2D(4, 4, TextureFormat::Depth), Error) << "no CPU pixels of depth";

    // Deactivating the object is enough, with no further frame rendered: the global must be
    // cleared at once, so that shaders do not go on sampling the depth of a camera that no longer
    // draws.
    camera->object()->SetActive(false);
    EXPECT_EQ(Shader::GetGlobalTexture(Camera::depthTextureName), nullptr) << "gone with its camera";
}

}  // namespace
