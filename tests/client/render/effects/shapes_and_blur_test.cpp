// Immediate shapes on the ground plane, the render-target blur and the colour blend.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/render/effects/gl_util.h"
#include "client/render/effects/render_texture_utils.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;

// Hands the camera's render callback to whatever callable a test supplies, so immediate drawing
// happens while a camera is rendering. The callable has to be set before the first render, since
// calling an empty std::function throws.
class Shapes final : public Engine::Behaviour {
public:
    std::function<void()> draw;

private:
    void OnRenderObject() override { draw(); }
};

class ShapesTest : public testing::Test {
protected:
    static constexpr int size = 64;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    ShapesTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // The destructor body runs before the members are destroyed, so the device is released while
    // the context still exists.
    ~ShapesTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        // Height is static and outlives the test; the polygon part sets it to 1, which would
        // otherwise carry over.
        GLUtil::Height = 0;
    }

    /// Looking straight down on the ground from x and z of -2 to 2; screen right is +x, screen up +z.
    Engine::Gpu::Image Draw(const std::string& name, std::function<void()> draw) {
        Ref<SceneObject> camera = SceneObject::Create("camera");
        camera->transform().SetPosition({0, 5, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
        auto* view = camera->AddComponent<Engine::Camera>();
        view->orthographic = true;
        // Half the view height: 4 world units cover 64 pixels, so 16 pixels per unit, the scale
        // that Red relies on.
        view->orthographicSize = 2;
        view->backgroundColor = Engine::Color(0, 0, 0, 1);
        // Callers capture locals by reference; that holds because the drawing happens before this
        // method returns.
        camera->AddComponent<Shapes>()->draw = std::move(draw);
        Engine::Player::Step(1.0f / 30);
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/" + name + ".png");
        // Destroyed at once, because a test calls Draw several times and an older camera would
        // still draw its own shape into the next picture.
        SceneObject::DestroyImmediate(camera.get());
        return frame;
    }

    /// The red of the pixel at ground point (x, z).
    static int Red(const Engine::Gpu::Image& frame, float x, float z) {
        // Truncates to a pixel: x = 0.9 gives 2.9 / 4 * 64 = 46.4, so column 46. Points have to
        // lie from -2 up to but not including 2, since 2 itself would give column 64.
        return frame.Pixel(int((x + 2) / 4 * size), int((z + 2) / 4 * size))[0];
    }

    std::unique_ptr<Engine::Gpu::Context> context;
};

TEST_F(ShapesTest, ShapesFillAtTheirOpacityInsideAndStayDarkOutside) {
    const Engine::Color red(1, 0, 0, 1);
    // A 2 x 1 rectangle turned a quarter about its centre stands 1 wide and 2 tall.
    Engine::Gpu::Image frame = Draw("shapes_rectangle", [&] {
        // Unturned, the rectangle would reach 1 along x and 0.5 along z. The points (0, 0.8) and
        // (0.9, 0) therefore both change sides with the turn.
        GLUtil::DrawRectangle({0, 0}, {2, 1}, red, 90, {0, 0});
    });
    const int fill = Red(frame, 0, 0.8f);
    // The colour passed is opaque, yet the fill over black is 0.3 of full red, about 76; readings
    // of 65 to 88 pass.
    EXPECT_NEAR(fill, 0.3 * 255, 12) << "filled at Alpha";
    EXPECT_EQ(Red(frame, 0.9f, 0), 0) << "outside once turned";

    // A 90-degree sector faces +x; rotated by 180 about the origin it faces -x.
    frame = Draw("shapes_sector", [&] { GLUtil::DrawSector({0, 0}, 1.5f, 90, red, 1, 0, {0, 0}); });
    EXPECT_GT(Red(frame, 1, 0), 50);
    EXPECT_EQ(Red(frame, -1, 0), 0);
    // The point is about 1.12 from the centre, within the radius of 1.5, but at about 63 degrees,
    // so only the angle excludes it.
    EXPECT_EQ(Red(frame, 0.5f, 1), 0) << "beyond 45 degrees";
    frame = Draw("shapes_sector_turned", [&] { GLUtil::DrawSector({0, 0}, 1.5f, 90, red, 8, 180, {0, 0}); });
    EXPECT_EQ(Red(frame, 1, 0), 0);
    EXPECT_GT(Red(frame, -1, 0), 50);

    frame = Draw("shapes_circle", [&] { GLUtil::DrawCircle({0.5f, 0.5f}, 1, red, 24, 0, {0, 0}); });
    EXPECT_GT(Red(frame, 0.5f, 0.5f), 50);
    // This point is 0.7 from the centre and so inside the radius of 1, while (-1, -1) is about 2.1
    // away.
    EXPECT_GT(Red(frame, 1.2f, 0.5f), 50);
    EXPECT_EQ(Red(frame, -1, -1), 0);
    // A fifth argument of 0, where the circle above passes 24, has to be accepted; only the
    // absence of an exception is checked, not the picture.
    EXPECT_NO_THROW(Draw("shapes_no_circle", [&] { GLUtil::DrawCircle({0, 0}, 1, red, 0, 0, {0, 0}); }));

    // A polygon of two points and no fill draws only its outline; the plane's height does not move it on screen.
    GLUtil::Height = 1;
    frame = Draw("shapes_polygon", [&] {
        // The path runs along the diagonal and then down the right side. The probe (0.6, -0.2)
        // lies inside the triangle and (0, -1) on the edge that would close it.
        const Engine::Vector3 points[] = {{-1, 1, -1}, {1, 1, 1}, {1, 1, -1}};
        GLUtil::DrawPolygon(points, red, false, 0);
    });
    EXPECT_EQ(Red(frame, 0.6f, -0.2f), 0) << "no fill";
    EXPECT_GT(Red(frame, 0, 0), 200) << "on the first segment";
    EXPECT_EQ(Red(frame, 0, -1), 0) << "open: no closing segment";
}

TEST_F(ShapesTest, BlurWidensAnEdgeAndWorksAtTheDownSampledSize) {
    auto source = MakeRef<Engine::RenderTexture>(64, 32, 0);
    // Left half white, right half black.
    auto half = MakeRef<Engine::Texture2D>(64, 32);
    std::vector<Engine::Color> pixels(64 * 32, Engine::Color(0, 0, 0, 1));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels[std::size_t(y * 64 + x)] = Engine::Color(1, 1, 1, 1);
    half->SetPixels(pixels);
    half->Apply();
    // Point filtering and a copy at equal size keep the edge hard, so that grey found later comes
    // from the blur.
    half->SetFilterMode(Engine::FilterMode::Point);
    Engine::Graphics::Blit(*half, source.get());
    // Set to Point so that the check after the blur can see the blur itself switching its source
    // to Bilinear.
    source->SetFilterMode(Engine::FilterMode::Point);

    auto grey = [](const Engine::Gpu::Image& image, int x, int y) { return int(image.Pixel(x, y)[0]); };
    auto edgeWidth = [&](const Engine::Gpu::Image& image, int width) {
        int between = 0;
        // Counts the pixels of row 8 that are neither near black nor near white. The pattern does
        // not vary with y, so one row stands for the picture.
        for (int x = 0; x < width; ++x) between += grey(image, x, 8) > 10 && grey(image, x, 8) < 245;
        return between;
    };
    EXPECT_EQ(edgeWidth(source->ReadPixels(), 64), 0);

    RenderTexureUtils::BlurSpreadSize = 1;
    Ref<Engine::RenderTexture> blurred = RenderTexureUtils::BlurRenderTexure(source.get());
    EXPECT_EQ(source->filterMode(), Engine::FilterMode::Bilinear);
    ASSERT_EQ(blurred->width(), 64);
    Engine::Gpu::Image image = blurred->ReadPixels();
    EXPECT_GT(edgeWidth(image, 64), 6);
    EXPECT_GT(grey(image, 2, 8), 240) << "far from the edge it stays";
    EXPECT_LT(grey(image, 61, 8), 15);
    // The result is a temporary render target, which the caller has to hand back after reading it.
    Engine::RenderTexture::ReleaseTemporary(blurred.get());

    RenderTexureUtils::DownSampleNum = 1;
    // Without iterations only the down-sampling is left: 64 x 32 shifted right by 1 is 32 x 16.
    RenderTexureUtils::BlurIterations = 0;
    blurred = RenderTexureUtils::BlurRenderTexure(source.get());
    EXPECT_EQ(blurred->width(), 32);
    EXPECT_EQ(blurred->height(), 16);
    Engine::RenderTexture::ReleaseTemporary(blurred.get());
    RenderTexureUtils::DownSampleNum = 6;
    // The width would still be 1, but 32 shifted right by 6 is 0, and a target without height is
    // refused.
    EXPECT_THROW(RenderTexureUtils::BlurRenderTexure(source.get()), Engine::Error) << "64 x 32 shifted by 6";
    // These settings are static, so they are set again here rather than left at the values of the
    // failing call.
    RenderTexureUtils::DownSampleNum = 0;
    RenderTexureUtils::BlurIterations = 6;
    RenderTexureUtils::BlurSpreadSize = 0;
}

// For a target alpha t above 0 and below 1 the colour is (1 - t) * source + t * target, and the
// source keeps its own alpha: t = 0.25 turns red 0.2 into 0.4. At 1 the target replaces the
// source, alpha included. At 0 or outside the range the source stays unchanged.
TEST(RenderTexureUtilsTest, DoColorBlendsByTheTargetsAlpha) {
    const Engine::Color s(0.2f, 0.4f, 0.8f, 0.5f);
    const struct {
        float alpha;
        Engine::Color expected;
    } cases[] = {
        {0.25f, Engine::Color(0.75f * 0.2f + 0.25f, 0.75f * 0.4f, 0.75f * 0.8f, 0.5f)},
        {1, Engine::Color(1, 0, 0, 1)},
        {0, s},
        {1.5f, s},
        {-1, s},
    };
    for (const auto& c : cases) {
        std::vector<Engine::Color> source{s};
        RenderTexureUtils::DoColor(source, {Engine::Color(1, 0, 0, c.alpha)});
        EXPECT_EQ(source[0], c.expected) << c.alpha;
        EXPECT_FLOAT_EQ(source[0].a, c.expected.a) << c.alpha;
    }
    std::vector<Engine::Color> two{s, s};
    // Two source pixels against one target pixel: lists of different lengths are refused.
    EXPECT_THROW(RenderTexureUtils::DoColor(two, {s}), Engine::Error);
}

}  // namespace
