/*
 * Draws world-space text, immediate-mode shapes and a screen label into a small off-screen target,
 * then judges the result by reading pixels back. The scene route goes from font to text component
 * to Camera::RenderAll, while the other route issues GL and GUI calls directly after a Clear.
 * Glyph shapes depend on the font, so text is checked by counting lit pixels in a band of rows,
 * and flat shapes by exact colour.
 */
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/scene/scene_registry.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/system_fonts.h"

using namespace Engine;

namespace {

class TextImmediateTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Testing::RegisterSceneTestTypes([](Registry&) {});
    }
    // Player and GlyphTextures hold static state that outlives the fixture object, so it is
    // emptied here for the next test.
    void TearDown() override {
        GraphicsTest::TearDown();
        Player::Shutdown();
        GlyphTextures::Clear();
    }

    // Pixels of a row band that the text lit.
    int Lit(int fromRow, int toRow) {
        const Gpu::Image frame = context->ReadBackBuffer();
        int lit = 0;
        // Only red is tested. The texts are orange or red, while the blue square and green line
        // have no red and cannot add to the count.
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < size; ++x) lit += frame.Pixel(x, y)[0] > 100;
        return lit;
    }
};

}  // namespace

TEST_F(TextImmediateTest, TextInThreeScriptsDrawsFromFallbacks) {
    Ref<Font> latin = SystemFonts::Load("DejaVu Sans");
    Ref<Font> chinese = SystemFonts::Load("WenQuanYi Micro Hei");
    ASSERT_TRUE(latin && chinese);
    // The text components get only the Latin font, so the Chinese line depends on this link to
    // find its glyphs.
    latin->AddFallback(chinese);
    Ref<SceneObject> eye = SceneObject::Create("camera");
    eye->transform().SetPosition({0, 0, -5});
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;  // 16 pixels a unit
    camera->backgroundColor = Color(0, 0, 0, 1);
    const char* lines[] = {"Hg", "\xE4\xBD\xA0\xE5\xA5\xBD",
                           "\xEF\xBB\xA3\xEF\xBA\x8E"};  // Latin, Chinese, Arabic forms
    std::vector<TextMesh*> texts;
    for (int i = 0; i < 3; ++i) {
        Ref<SceneObject> object = SceneObject::Create("text");
        // The lines start at y = 1, 1/3 and -1/3. At 16 pixels a unit from the bottom edge at -1,
        // that is about rows 32, 21 and 11, the upper edges of the three bands checked below.
        object->transform().SetPosition({-1, 1 - i * (2.0f / 3), 0});
        TextMesh* text = object->AddComponent<TextMesh>();
        text->SetFont(latin.get());
        text->SetFontSize(9);
        text->characterSize = 1.0f / 16;
        text->SetText(lines[i]);
        text->color = Color(1, 0.5f, 0, 1);
        texts.push_back(text);
    }
    Camera::RenderAll();
    Save("graphics_text");
    EXPECT_GT(Lit(22, 32), 10);  // each band has its glyphs
    EXPECT_GT(Lit(11, 22), 10);
    EXPECT_GT(Lit(0, 11), 5);
    for (TextMesh* text : texts) EXPECT_GT(text->measuredSize().x, 4);
    EXPECT_THROW(texts[0]->SetFontSize(0), Error);

    texts[0]->SetFontStyle(FontStyle::Bold);
    // Taken after the switch to bold, so both widths are bold and the comparison shows only the
    // effect of the longer string.
    const float regular = texts[0]->measuredSize().x;
    texts[0]->SetText("Hg Hg");
    EXPECT_GT(texts[0]->measuredSize().x, regular);
}

TEST_F(TextImmediateTest, LabelsAndImmediateShapesDrawOnTheScreen) {
    Clear();
    Ref<Material> colored = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    ASSERT_TRUE(colored->SetPass(0));
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::QUADS);
    GL::SetColor(Color(0, 0, 1, 1));
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0, 0.25f, 0);
    GL::Vertex3(0.25f, 0.25f, 0);
    GL::Vertex3(0.25f, 0, 0);
    GL::End();
    GL::Begin(GL::LINES);
    GL::SetColor(Color(0, 1, 0, 1));
    GL::Vertex3(0, 0.9f, 0);
    GL::Vertex3(1, 0.9f, 0);
    GL::End();
    GL::PopMatrix();
    EXPECT_THROW(GL::PopMatrix(), Error);
    EXPECT_THROW(GL::End(), Error);
    GUI::Label(Rect(8, 4, 24, 14), "Hi", SystemFonts::Load("DejaVu Sans").get(), 12, Color(1, 0, 0, 1));
    Save("graphics_immediate");
    EXPECT_EQ(Pixel(3, 3), (Rgba{0, 0, 255, 255}));
    // A height of 0.9 on a 32-pixel target is 28.8, so the line falls in row 28.
    EXPECT_EQ(Pixel(16, 28), (Rgba{0, 255, 0, 255}));
    EXPECT_GT(Lit(4, 18), 8);
}
