/*
 * Checks a widget atlas whose material arrives late, its size and JSON checks, and the registry of
 * widget rectangles. In the first test the static materialRequester records what is asked for, and
 * the test plays the loader by passing answers to LoadMaterialCallBack. RefreshLoaded then empties
 * the map of finished atlases before the sprite is drawn.
 */
#include "tests/client/ui/toolkit/toolkit_fixture.h"

#include "client/ui/toolkit/widget_shaders.h"
#include "engine/base/error.h"

using namespace Engine;

namespace {

class LateAtlas : public ToolkitTest {
public:
    // The requester is static and the test's lambda captures a local by reference, so it must not
    // stay set for the next test.
    ~LateAtlas() override { WidgetAtlas::materialRequester = nullptr; }
};

TEST_F(LateAtlas, ShowsNothingMeanwhileAndTheSpriteAfterwards) {
    std::vector<std::string> asked;
    WidgetAtlas::materialRequester = [&](WidgetAtlas&, const std::string& path, const std::string& variant) {
        asked.push_back(path + "|" + variant);
    };
    // Set before the first Sprite call, which would otherwise make an atlas with no material path,
    // and there would be nothing to wait for.
    atlas = MakeAtlas("UI/Atlas/Common_mat");
    Ref<Texture> texture(atlas->texture());
    EXPECT_FALSE(atlas->CheckMaterial());
    WidgetPanel* panel = Add<WidgetPanel>("panel");
    WidgetSprite* sprite = Sprite("white", {0, 0, 0}, 40, 40, panel->object());
    EXPECT_TRUE(sprite->waitingForMaterial());
    Frame(3);
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(0)), 0, 0, 0));
    ASSERT_EQ(asked.size(), 1u);  // Asked once, when the material was first read.
    EXPECT_EQ(asked[0], "UI/Atlas/Common_mat|UI/Atlas/Common_mat");

    auto material = MakeRef<Material>(WidgetShaders::Resolve(nullptr));
    material->SetMainTexture(texture.get());
    // An answer for a variant no longer wanted is dropped and the wanted one asked again.
    atlas->LoadMaterialCallBack(material.get(), "UI/Atlas/Common_mat_low");
    EXPECT_FALSE(atlas->CheckMaterial());
    EXPECT_EQ(asked.size(), 2u);
    atlas->LoadMaterialCallBack(material.get(), "UI/Atlas/Common_mat");
    EXPECT_TRUE(atlas->CheckMaterial());
    EXPECT_EQ(atlas->showMaterialPath, "UI/Atlas/Common_mat");
    EXPECT_EQ(WidgetAtlas::atlasLoadCompleteMap().size(), 1u);
    WidgetAtlas::RefreshLoaded();  // The atlas manager's per-frame check.
    EXPECT_TRUE(WidgetAtlas::atlasLoadCompleteMap().empty());
    Frame(2);
    EXPECT_TRUE(Near(Pixel(ScreenX(0), ScreenY(0)), 255, 255, 255));
    EXPECT_FALSE(sprite->waitingForMaterial());
}

TEST_F(LateAtlas, LowScaleChecksAndBadJson) {
    atlas = MakeAtlas();
    EXPECT_EQ(atlas->CheckTextureLowScale(atlas->texture()), -2);
    // The atlas texture is 64 x 64: against a recorded 128 it is half size and gives 0, against a
    // recorded 64 it is full size and gives -1. With no size recorded, as above, the result is -2.
    atlas->materialTextureWidth = 128, atlas->materialTextureHeight = 128;
    EXPECT_EQ(atlas->CheckTextureLowScale(atlas->texture()), 0);
    EXPECT_EQ(atlas->CheckTextureLowScale(nullptr), -1);
    atlas->materialTextureWidth = atlas->materialTextureHeight = 64;
    EXPECT_EQ(atlas->CheckTextureLowScale(atlas->texture()), -1);
    for (const char* bad : {"", "[]", R"({"sprites": [{"name": "a"}]})", R"({"sprites": [{"name": "a", "x": 0,
            "y": 0, "width": 4, "height": 4, "border": [1, 2]}]})"}) {
        EXPECT_THROW(WidgetAtlas::Parse(bad, nullptr, "bad.json"), Error) << bad;
    }
}

using WidgetRectRegistry = ToolkitTest;

TEST_F(WidgetRectRegistry, ARectangleDisabledAndEnabledBetweenPassesKeepsOneEntry) {
    Ref<SceneObject> object = SceneObject::Create("rect");
    WidgetWidget* widget = object->AddComponent<WidgetWidget>();
    WidgetRect::StaticUpdate();
    const std::size_t listed = WidgetRect::listedCount();
    for (int i = 0; i < 5; ++i) {
        widget->SetEnabled(false);
        widget->SetEnabled(true);
    }
    // No pass runs inside the loop, so neither the five removals nor the five additions may show
    // in the count.
    EXPECT_EQ(WidgetRect::listedCount(), listed);
    widget->SetEnabled(false);
    WidgetRect::StaticUpdate();
    EXPECT_EQ(WidgetRect::listedCount(), listed - 1);
    widget->SetEnabled(true);
    SceneObject::DestroyImmediate(object.get());
    WidgetRect::StaticUpdate();
    EXPECT_EQ(WidgetRect::listedCount(), listed - 2);  // The widget and the panel made for it.
}

}  // namespace
