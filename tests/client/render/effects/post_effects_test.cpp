// Timed full-screen effects: they change the frame while they run and leave it as it was afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "client/render/effects/post_effects.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

// Renders a checkerboard through a camera carrying one effect and compares frames taken before,
// during and after the effect. Player::Step advances the effect's time, while Frame() only draws,
// so several frames can be taken at the same moment. Scene() needs the GPU context that the
// constructor creates.
class PostEffectTest : public testing::Test {
protected:
    static constexpr int size = 64;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    PostEffectTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // Runs before the members are destroyed, so the graphics device is released while the context
    // still exists.
    ~PostEffectTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A camera filled by a checkerboard of 8-pixel squares, with effect `T` of `shader` on it.
    template <class T>
    T& Scene(const char* shader) {
        // Eight texels across 64 pixels make squares of 8 pixels. Point filtering below keeps
        // their edges hard, so the frame holds plain black and white.
        auto checker = MakeRef<Engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                checker->SetPixel(x, y, (x + y) % 2 ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 1));
        checker->SetFilterMode(Engine::FilterMode::Point);
        checker->Apply();
        _quad = MakeRef<Engine::Mesh>();
        // Spans -1 to 1, which is exactly what an orthographic size of 1 shows on a square target.
        _quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        _quad->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        _quad->SetTriangles(triangles);
        Ref<SceneObject> board = SceneObject::Create("board");
        board->AddComponent<Engine::MeshFilter>()->SetSharedMesh(_quad.get());
        _material = MakeRef<Engine::Material>(Engine::Shader::Find("Unlit/Texture"));
        _material->SetTexture("_MainTex", checker.get());
        board->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(_material.get());

        Ref<SceneObject> object = SceneObject::Create("camera");
        // Inactive until the shader is assigned, so the effect is not enabled without it.
        object->SetActive(false);
        object->transform().SetPosition({0, 0, -5});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        auto* effect = object->AddComponent<T>();
        effect->shader = Engine::Ref<Engine::Shader>(Engine::Shader::Find(shader));
        object->SetActive(true);
        return *effect;
    }

    // Keeps only the red channel, which is enough for a grey board. The PNG is written for viewing
    // and is not compared with anything.
    std::vector<uint8_t> Frame(const std::string& name) {
        Engine::Camera::RenderAll();
        Engine::Gpu::Image image = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        image.WritePng("build/test-output/" + name + ".png");
        std::vector<uint8_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) pixels.push_back(image.Pixel(x, y)[0]);
        return pixels;
    }
    // Counts pixels whose red differs by more than 8 of 255, which leaves room for small rounding
    // differences. Both frames must have the same size.
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) count += std::abs(int(a[i]) - int(b[i])) > 8;
        return count;
    }
    // Summing 0.05 in float can make a wait one step too long, so the checks that follow leave
    // some margin.
    static void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Engine::Player::Step(0.05f);
    }

    // Declared first and therefore destroyed last, after the mesh and the material.
    std::unique_ptr<Engine::Gpu::Context> context;
    Ref<Engine::Mesh> _quad;
    Ref<Engine::Material> _material;
};

TEST_F(PostEffectTest, NoiseRampsInAndOutAndThenLeavesTheFrame) {
    auto& noise = Scene<TvInterfereEffect>("Effects/TvInterfere");
    ASSERT_NE(noise._Material(), nullptr);
    const struct {
        float t, strength;
    } ramp[] = {{0.25f, 0.5f}, {2, 1}, {4.75f, 0.5f}, {0, 0}};
    // The points fit a run of 5 seconds with half-second ramps at both ends: 0.25 is halfway in,
    // and 4.75 is halfway out.
    for (const auto& c : ramp) EXPECT_FLOAT_EQ(noise.Strength(c.t), c.strength) << c.t;

    Engine::Player::Step(0.05f);
    // Drawing this frame also gives the effect its first image, at which it disables itself;
    // Interfere() then has to turn it on again.
    const std::vector<uint8_t> clean = Frame("noise_before");
    EXPECT_FALSE(noise.enabled()) << "enabled without a start, it stops at its first image";
    noise.Interfere();
    Wait(2);
    EXPECT_GT(Differing(Frame("noise_running"), clean), size * size / 10);
    EXPECT_FLOAT_EQ(noise.gain(), 1);
    // Makes at least 5.2 seconds since the start, just past the end of the run.
    Wait(3.2f);
    EXPECT_EQ(Differing(Frame("noise_after"), clean), 0);
    EXPECT_FALSE(noise.enabled());
}

TEST_F(PostEffectTest, RippleSpreadsFromTheScreenPointAndThenLeavesTheFrame) {
    auto& ripple = Scene<WaterWaveEffect>("Effects/WaterWave");
    ripple.totalFactor = 3;
    Engine::Player::Step(0.05f);
    const std::vector<uint8_t> clean = Frame("ripple_before");
    ripple.Wave({5, 5, 0}, true);  // Off the screen: nothing.
    EXPECT_FALSE(ripple.enabled());
    ripple.Wave({0, 0, 0}, true);
    EXPECT_TRUE(ripple.enabled());
    // The world origin lies in the middle of the camera's view, hence 0.5 in both directions.
    EXPECT_EQ(ripple.startPos, Engine::Vector4(0.5f, 0.5f, 0, 0));
    Wait(1);
    EXPECT_GT(Differing(Frame("ripple_running"), clean), 20);
    // The front moves 0.3 per second. One extra step in Wait would add 0.05 * 0.3 = 0.015, which
    // the tolerance of 0.02 still covers.
    EXPECT_NEAR(ripple._Material()->GetFloat("_curWaveDis"), 0.3f, 0.02f);
    Wait(2.2f);
    EXPECT_EQ(Differing(Frame("ripple_after"), clean), 0);
    EXPECT_FALSE(ripple.enabled());
}

TEST_F(PostEffectTest, WithoutAShaderImagesPassUnchanged) {
    // No shader has this name, so the effect ends up without a material and has to hand the image
    // on as it is.
    auto& noise = Scene<TvInterfereEffect>("No/SuchShader");
    EXPECT_EQ(noise._Material(), nullptr);
    Engine::Player::Step(0.05f);
    noise.Interfere();
    const std::vector<uint8_t> frame = Frame("noise_without_shader");
    // Pixels 0 and 8 of the first row lie in neighbouring squares, one black and one white, so
    // their sum is 255 whichever comes first.
    EXPECT_EQ(frame[0] + frame[8], 255) << "the board is drawn";
}

}  // namespace
