#include "client/text/sdf/sdf_text_util.h"
#include "engine/graphics/sdf_text.h"
#include "tests/client/ui/toolkit/toolkit_fixture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

class SdfTextEffects : public ToolkitTest {
public:
    SdfTextEffects() : ToolkitTest(200, 100) {}

    SdfTextUtil* Effect(const std::string& content, float size = 24) {
        Ref<SceneObject> object = SceneObject::Create("text");
        object->transform().SetParent(&root->transform(), false);
        text = object->AddComponent<SdfSceneText>();
        text->SetText(content);
        text->SetFontSize(size);
        text->SetColor({1, 1, 1, 1});
        SdfTextUtil* util = object->AddComponent<SdfTextUtil>();
        return util;
    }

    int Lit() {
        const auto frame = context->ReadBackBuffer();
        int lit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) lit += frame.Pixel(x, y)[1] > 128;
        return lit;
    }

    SdfSceneText* text = nullptr;
};

}  // namespace

TEST_F(SdfTextEffects, TypewriterRevealsLettersThatGrowAndShrinkBack) {
    SdfTextUtil* util = Effect("abc def");
    util->VertexCurveScale = 0;
    util->PlayTypeAnim(false);
    EXPECT_FLOAT_EQ(util->position(), -1.5f);
    util->StepReveal(2.5f);  // position 1: the first letter at its peak, the third not yet reached
    const std::string& shown = text->text();
    EXPECT_NE(shown.find("<size=150%>a</size></pos>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<alpha=#00>c"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("<alpha=#00>", shown.find("<alpha=#00>") + 1), std::string::npos);  // once only
    EXPECT_NE(shown.find("> </pos>"), std::string::npos);                                    // the blank as it is
    // Letters not reached keep their place: the layout is that of the plain text.
    const std::vector<SdfCharacterInfo> revealing = text->characterInfo();
    ASSERT_EQ(revealing.size(), 7u);
    util->StepReveal(100);
    EXPECT_FALSE(util->isPlaying());
    text->ForceMeshUpdate();
    EXPECT_NEAR(text->characterInfo()[6].origin, revealing[6].origin, 0.01f);

    // Played again without a reset it reveals the same source, also when asked to reset while showing its own
    // output; a new text is revealed after a reset.
    util->PlayTypeAnim(true);
    util->StepReveal(0);
    EXPECT_EQ(text->characterCount(), 7);
    text->SetText("xy");
    util->PlayTypeAnim(true);
    util->StepReveal(1.5f);
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_NE(text->text().find('x'), std::string::npos);
}

TEST_F(SdfTextEffects, SuccessiveFramesShowTheRevealAndTheBend) {
    SdfTextUtil* util = Effect("HHHHHH", 28);
    util->TypeAniSpeed = 6;
    util->VertexCurveScale = 0;
    std::vector<int> lit;
    for (int frame = 0; frame < 4; ++frame) {
        Frame(3);  // a tenth of a second: less than a letter
        Save("sdf-typewriter-" + std::to_string(frame));
        lit.push_back(Lit());
    }
    for (std::size_t i = 1; i < lit.size(); ++i) EXPECT_GT(lit[i], lit[i - 1]) << i;
    Frame(40);
    EXPECT_FALSE(util->isPlaying());
    const int full = Lit();
    EXPECT_GT(full, lit.back());

    // The bend lifts the letters at a quarter of the width by twice the scale and tilts them.
    text->ForceMeshUpdate();
    std::vector<float> flat;
    for (const SdfCharacterInfo& info : text->characterInfo()) flat.push_back(text->vertices()[info.vertexIndex].y);
    util->VertexCurveScale = 10;
    Frame();
    Save("sdf-bend");
    const std::vector<Vector3>& bent = text->mesh()->vertices();
    float highest = -1e9f, lowest = 1e9f;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        const float lift = bent[text->characterInfo()[i].vertexIndex].y - flat[i];
        highest = std::max(highest, lift), lowest = std::min(lowest, lift);
    }
    EXPECT_GT(highest, 10);
    EXPECT_LT(lowest, highest - 5);
    EXPECT_NEAR(Lit(), full, full / 5);

    // With no visible characters there is nothing to bend.
    text->SetText("   ");
    util->forceUpdateCurve = true;
    Frame();
    EXPECT_EQ(text->mesh()->vertexCount(), 0);
}
