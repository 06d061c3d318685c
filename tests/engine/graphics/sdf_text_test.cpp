/*
 * Lays out and draws distance-field text, then judges it by its character data and by counting
 * pixels in the frame read back. Each test gets its own GPU context and a camera at one unit a
 * pixel, so font sizes and offsets can be read as pixels. Text creates a component, the test
 * changes it, and Render draws a frame, saves it as a picture and returns the counts. Layout can
 * be queried straight after SetText, without rendering first.
 */
#include "tests/engine/scene/scene_registry.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/sdf_text.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace Engine;

namespace {

constexpr int width = 128, height = 64;

class SdfTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry&) {});
    }
    // The context is made in the initialiser list, before the body makes any graphics call.
    SdfTextTest() : context(std::make_unique<Gpu::Context>(Gpu::ContextOptions{.width = width, .height = height})) {
        Graphics::SetRenderTarget(nullptr);
        eye = SceneObject::Create("camera");
        eye->transform().SetPosition({0, 0, -5});
        Camera* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        // The size is half the height of the view: 32 is half of 64 pixels.
        camera->orthographicSize = 32;  // one unit a pixel
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    // The scene, the glyph textures and the device are let go in the body, while the context still
    // exists; members are destroyed only after it.
    ~SdfTextTest() override {
        Player::Shutdown();
        GlyphTextures::Clear();
        Graphics::ReleaseDevice();
    }

    // The object's Ref goes into the fixture's list, which keeps the returned component valid
    // until the end of the test.
    SdfSceneText* Text(const std::string& text, float size) {
        Ref<SceneObject> object = SceneObject::Create("text");
        SdfSceneText* component = object->AddComponent<SdfSceneText>();
        component->SetText(text);
        component->SetFontSize(size);
        objects.push_back(object);
        return component;
    }

    // Pixels lit fully, partly and in a colour: the count of edge pixels tells how sharp the glyphs are.
    struct Count {
        int full = 0, partial = 0, red = 0;
    };
    Count Render(const std::string& name) {
        Camera::RenderAll();
        const Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/" + name + ".png");
        Count count;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto p = frame.Pixel(x, y);
                // White text on black can be judged by green alone. Red is counted apart, so a
                // pixel such as (255, 40, 40) adds to both partial and red.
                if (p[1] > 200)
                    ++count.full;
                else if (p[1] > 25)
                    ++count.partial;
                if (p[0] > 150 && p[1] < 60) ++count.red;
            }
        return count;
    }

    // Declared first and so destroyed last, after the Refs to the objects below.
    std::unique_ptr<Gpu::Context> context;
    Ref<SceneObject> eye;
    std::vector<Ref<SceneObject>> objects;
};

}  // namespace

TEST_F(SdfTextTest, EnlargedTextStaysSharpAndOutlined) {
    SdfSceneText* text = Text("Hl", 12);
    const Count small = Render("sdf_small");
    ASSERT_GT(small.full + small.partial, 10);
    text->SetFontSize(56);
    const Count large = Render("sdf_large");
    // Grown about five times, the filled area grows with the square and the soft edge, a pixel wide, only with the
    // side; a blurred picture would keep their ratio.
    EXPECT_GT(large.full, small.full * 10);
    EXPECT_LT(float(large.partial) / large.full, float(small.partial) / small.full / 2);

    // Works on a copy, so the keywords and colours set here do not reach the material the text
    // started with.
    Ref<Material> outlined = MakeRef<Material>(*text->fontSharedMaterial());
    outlined->EnableKeyword("OUTLINE_ON");
    outlined->SetColor("_OutlineColor", Color(1, 0, 0, 1));
    outlined->SetFloat("_OutlineWidth", 0.4f);
    text->SetFontSharedMaterial(outlined.get());
    EXPECT_EQ(text->sharedMaterial(), outlined.get());
    const Count withOutline = Render("sdf_outline");
    EXPECT_GT(withOutline.red, 20);
    // The outline may eat into the face, but at least half of the fully lit pixels must remain.
    EXPECT_GT(withOutline.full, large.full / 2);

    // The underlay: a blue copy shifted right and down, behind the face.
    outlined->DisableKeyword("OUTLINE_ON");
    outlined->EnableKeyword("UNDERLAY_ON");
    outlined->SetColor("_UnderlayColor", Color(0, 0, 1, 1));
    outlined->SetFloat("_UnderlayOffsetX", 0.6f);
    outlined->SetFloat("_UnderlayOffsetY", -0.6f);
    Render("sdf_underlay");
    const Gpu::Image frame = context->ReadBackBuffer();
    int blue = 0;
    // The count from Render knows nothing of blue. Low green rules out the white face, leaving the
    // part of the underlay that shows beside it.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) blue += frame.Pixel(x, y)[2] > 150 && frame.Pixel(x, y)[1] < 60;
    EXPECT_GT(blue, 20);
}

TEST_F(SdfTextTest, TagsSetPositionAlphaAndSize) {
    SdfSceneText* text = Text("ab", 20);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // Where the second letter starts without tags, for comparison with its tagged position below.
    const float plain = text->characterInfo()[1].topLeft.x;
    struct Case {
        const char* text;
        int characters;
    } cases[] = {
        {"<pos=30>a</pos><pos=60>b</pos>", 2},
        {"<alpha=#00>ab", 2},
        {"<size=200%>a</size>a", 2},
        {"<size=", 6},     // unclosed: text
        {"<pos=x>b", 8},   // not a number: text
        {"a\xFF\xC3", 3},  // broken UTF-8: replacement characters
        {"<<<>>>", 6},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_EQ(text->characterCount(), c.characters) << c.text;
    }
    text->SetText("<pos=30>a</pos><pos=60>b</pos>");
    const auto& placed = text->characterInfo();
    // The difference of the two origins, 60 - 30, does not depend on where the line itself begins.
    EXPECT_NEAR(placed[1].origin - placed[0].origin, 30, 0.01f);
    EXPECT_GT(placed[1].topLeft.x, plain + 20);

    text->SetText("<size=200%>a</size>a");
    const float grown = text->characterInfo()[0].topLeft.y - text->characterInfo()[0].bottomRight.y;
    const float normal = text->characterInfo()[1].topLeft.y - text->characterInfo()[1].bottomRight.y;
    EXPECT_NEAR(grown, normal * 2, 1.0f);

    text->SetText("<alpha=#00>HH");
    // The letters still count as characters, as the table above shows, but must not light a single
    // pixel.
    const Count hidden = Render("sdf_hidden");
    EXPECT_EQ(hidden.full + hidden.partial, 0);
    EXPECT_THROW(text->SetFontSize(0), Error);
}

TEST_F(SdfTextTest, WrapsAtBlanksAndEditedVerticesDraw) {
    SdfSceneText* text = Text("aa bb cc", 16);
    text->SetSize(40, 60);
    const auto& lines = text->characterInfo();
    EXPECT_GT(lines.back().lineNumber, 0);
    for (const SdfCharacterInfo& info : lines)
        if (info.isVisible) {
            // Half of the 40 wide box is 20, and 1.5 more is allowed. Blanks are skipped, so they
            // may hang over the edge.
            EXPECT_LE(info.bottomRight.x, 21.5f);
        }

    // One word wider than the line stays on its own line rather than looping.
    text->SetText("wwwwwwwwwwwwwwww");
    EXPECT_EQ(text->characterInfo().back().lineNumber, 0);

    text->SetSize(0, 0);
    text->SetText("H");
    Render("sdf_before_move");
    // A reference to the component's own vertices, so the loop edits them in place;
    // UpdateVertexData then has to pass the change on for drawing.
    std::vector<Vector3>& vertices = text->vertices();
    ASSERT_EQ(vertices.size(), 4u);
    for (Vector3& vertex : vertices) vertex.x += 40;
    text->UpdateVertexData();
    Camera::RenderAll();
    const Gpu::Image frame = context->ReadBackBuffer();
    int right = 0;
    // The letter stood around column 64 and should now be near 104, so only columns from 90 on are
    // counted.
    for (int y = 0; y < height; ++y)
        for (int x = 90; x < width; ++x) right += frame.Pixel(x, y)[1] > 100;
    EXPECT_GT(right, 10);
}

TEST_F(SdfTextTest, RandomMarkupAndBytesLayOutWithoutHarm) {
    SdfSceneText* text = Text("", 14);
    text->SetSize(60, 40);
    std::uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same inputs on
    // each run, so a failing round can be repeated.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const char* pieces[] = {"<pos=",        "<pos=-1e30>", "<size=", "%>", "</size>", "<alpha=#",
                            "ff>",          "</pos>",      ">",      "<",  " ",       "\n",
                            "\xE4\xBD\xA0", "\xFF",        "\xC3",   "w",  "1e9",     "<size=1e9%>"};
    for (int round = 0; round < 300; ++round) {
        std::string input;
        const int count = int(next() % 40);
        for (int i = 0; i < count; ++i) {
            // Mixes raw bytes, zero included, with fragments of tags, so that tags may be cut off,
            // nested wrongly or given huge numbers.
            if (next() % 4 == 0)
                input += char(next() & 0xFF);
            else
                input += pieces[next() % std::size(pieces)];
        }
        text->SetText(input);
        for (const SdfCharacterInfo& info : text->characterInfo()) {
            // Values such as -1e30 or 1e9 percent must not turn positions into infinity or NaN.
            // The round is printed to find the input again.
            ASSERT_TRUE(std::isfinite(info.origin) && std::isfinite(info.topLeft.y)) << round;
        }
    }
    Render("sdf_random");
}
