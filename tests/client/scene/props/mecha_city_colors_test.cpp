// The world map's territory colours: what the facade puts in the blocks' sprite colours and the borders' blocks.

#include <gtest/gtest.h>

#include "client/scene/props/mecha_city_colors.h"
#include "engine/base/error.h"
#include "engine/graphics/material.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"
#include "tests/support/log_capture.h"

using namespace Engine;
using namespace GameFrameWork;

namespace {

/// A map of three cities, 1 to 3, whose group objects come from a template file; block objects 3 and 4 both say
/// city 3.
class MechaCityColorsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    // Fill and Border rely on the order in which children are added here: four blocks at indices 0
    // to 3, then the borders of cities 1 to 3 at indices 4 to 6.
    MechaCityColorsTest() {
        Ref<SceneObject> prefab = SceneObject::CreateTemplate("Map");
        auto* blocks = prefab->AddComponent<MechaCityBlockGroup>();
        auto* borders = prefab->AddComponent<MechaCityBorderGroup>();
        for (const int city : {1, 2, 3, 3}) {
            Ref<SceneObject> block = SceneObject::Create("block");
            block->transform().SetParent(&prefab->transform(), false);
            // Starts opaque, so that an alpha of 0 found later shows the group has acted.
            block->AddComponent<SpriteRenderer>()->SetColor({0.2f, 0.4f, 0.6f, 1});
            block->AddComponent<MechaCityBlock>()->cityId = city;
            blocks->CityBlockObjs.emplace_back(block.get());
        }
        for (const int city : {1, 2, 3}) {
            Ref<SceneObject> border = SceneObject::Create("border");
            border->transform().SetParent(&prefab->transform(), false);
            border->AddComponent<MeshRenderer>();
            border->AddComponent<MechaCityBorder>()->cityId = city;
            borders->CityBorderObjs.emplace_back(border.get());
        }
        // After the trip through a file the groups' lists must point at the new copy's children,
        // since the tests read colours from that copy alone.
        Ref<SceneObject> loaded = SceneFile::LoadTemplate(SceneFile::SaveTemplate(*prefab), "map.prefab");
        map = SceneObject::Instantiate(*loaded);
        MechaCityColorTools::BlockGroup = map.get();
        MechaCityColorTools::BorderGroup = map.get();
    }
    // These are static and would carry over into the next test, which may count on having no
    // palette before Init.
    ~MechaCityColorsTest() override {
        MechaCityColorTools::FillColor = nullptr;
        MechaCityColorTools::BlockGroup = nullptr;
        MechaCityColorTools::BorderGroup = nullptr;
        SceneManager::UnloadAll();
        Player::Shutdown();
    }

    /// The block object at `index` of the group's list.
    Color Fill(std::size_t index) const {
        return map->transform().GetChild(index).object()->GetComponent<SpriteRenderer>()->color();
    }
    Color Border(int city) const {
        MaterialPropertyBlock block;
        // City 1 sits at child 4, after the four blocks. The colour is read from the renderer's
        // property block, not from a material.
        map->transform()
            .GetChild(std::size_t(3 + city))
            .object()
            ->GetComponent<MeshRenderer>()
            ->GetPropertyBlock(block);
        return block.GetColor("_BorderColor");
    }
    static Color Palette(int key) { return MechaCityColorTools::ParseHtmlColor(MechaCityColorTools::paletteText[key]); }

    Ref<SceneObject> map;
};

TEST_F(MechaCityColorsTest, NewBlocksAreUnfilledAndNewBordersWhite) {
    // There are four block objects but three distinct cities: the count goes by city.
    EXPECT_EQ(map->GetComponent<MechaCityBlockGroup>()->blockCount(), 3u);
    EXPECT_EQ(map->GetComponent<MechaCityBorderGroup>()->borderCount(), 3u);
    EXPECT_EQ(Fill(0), (Color{0.2f, 0.4f, 0.6f, 0})) << "the colour stays, the alpha goes";
    EXPECT_EQ(Border(1), (Color{1, 1, 1, 1}));
}

TEST_F(MechaCityColorsTest, TheIndexChoosesThePaletteColourAndTheStrength) {
    EXPECT_EQ(MechaCityColorTools::Init(), 10);
    EXPECT_EQ(MechaCityColorTools::FillColor->Count(), 6);
    EXPECT_EQ(Palette(3), (Color{0x8d / 255.0f, 0xbd / 255.0f, 0xee / 255.0f, 1}));
    // Up to 5 the index is the palette key itself, at half strength. From 6 to 10 it is the key
    // plus 5, at full strength, so 7 gives key 2. From 11 on no single offset fits (11 gives 0, 12
    // gives 2), so the rows spell each key out.
    const struct {
        int index, key;
        float alpha;
    } cases[] = {{0, 0, 0.5f}, {3, 3, 0.5f}, {5, 5, 0.5f}, {6, 1, 1},  {7, 2, 1},
                 {10, 5, 1},   {11, 0, 1},   {12, 2, 1},   {17, 1, 1}, {18, 3, 1}};
    for (const auto& c : cases) {
        MechaCityColorTools::SetCityColor(2, c.index);
        const Color want = Palette(c.key);
        EXPECT_EQ(Fill(1), (Color{want.r, want.g, want.b, c.alpha})) << c.index;
        EXPECT_EQ(Border(2), want) << c.index << ": the border is opaque";
    }
    EXPECT_EQ(Fill(0).a, 0) << "other cities untouched";

    // The last case was index 18, so the block still holds the colour of key 3 when its alpha goes
    // to 0.
    MechaCityColorTools::SetCityColor(2, -1);
    const Color last = Palette(3);
    EXPECT_EQ(Fill(1), (Color{last.r, last.g, last.b, 0})) << "unfilled, its colour kept";
    EXPECT_EQ(Border(2), (Color{1, 1, 1, 1}));
}

TEST_F(MechaCityColorsTest, OfTwoBlocksWithOneCityTheLaterIsColoured) {
    MechaCityColorTools::Init();
    // Index 4 fills at alpha 0.5. The later object, child 3, gets it; child 2 stays unfilled.
    MechaCityColorTools::SetCityColor(3, 4);
    EXPECT_EQ(Fill(2).a, 0);
    EXPECT_EQ(Fill(3).a, 0.5f);
}

TEST_F(MechaCityColorsTest, ResetUnfillsEveryBlockAndWhitensEveryBorder) {
    MechaCityColorTools::Init();
    // Indices 6 to 8 fill at full strength, so the reset has something to undo in each city.
    for (const int city : {1, 2, 3}) MechaCityColorTools::SetCityColor(city, city + 5);
    MechaCityColorTools::ResetCity();
    // Child 2 is left out because SetCityColor does not reach it: child 3 stands for city 3.
    for (const std::size_t block : {0u, 1u, 3u}) EXPECT_EQ(Fill(block).a, 0);
    for (const int city : {1, 2, 3}) EXPECT_EQ(Border(city), (Color{1, 1, 1, 1}));

    // Without a border group the blocks are still reset, and the gap is logged.
    MechaCityColorTools::SetCityColor(1, 0);
    Ref<SceneObject> bare = SceneObject::Create("bare");
    // An object that lacks the component, as opposed to a null group.
    MechaCityColorTools::BorderGroup = bare.get();
    LogCapture log;
    MechaCityColorTools::ResetCity();
    EXPECT_EQ(Fill(0).a, 0);
    EXPECT_EQ(log.Count("todo: is null object ,just check now"), 1u);

    MechaCityColorTools::BlockGroup = nullptr;
    MechaCityColorTools::ResetCity();  // Nothing to reset: no error.
}

TEST_F(MechaCityColorsTest, WhatCannotBeColouredIsAnErrorForTheCaller) {
    // Depends on the fixture's destructor having cleared FillColor after the tests before this
    // one.
    EXPECT_THROW(MechaCityColorTools::SetCityColor(1, 0), Error) << "no palette before Init";
    MechaCityColorTools::SetCityColor(1, -1);  // Needs no palette.
    MechaCityColorTools::Init();
    EXPECT_THROW(MechaCityColorTools::SetCityColor(9, 0), Error) << "an unknown city";
    MechaCityColorTools::FillColor->map.Remove(2);
    EXPECT_THROW(MechaCityColorTools::SetCityColor(1, 2), Error) << "a key the scripts took out of the palette";
    MechaCityColorTools::BorderGroup = nullptr;
    // Key 0 is still in the palette, so the error comes from the missing border group.
    EXPECT_THROW(MechaCityColorTools::SetCityColor(1, 0), Error);
    // Too few digits here, and in the next line a character that is no hex digit.
    EXPECT_THROW(MechaCityColorTools::ParseHtmlColor("#12345"), Error);
    EXPECT_THROW(MechaCityColorTools::ParseHtmlColor("#12345g"), Error);
    // The seventh and eighth digits carry the alpha: 0x80 is 128 of 255.
    EXPECT_EQ(MechaCityColorTools::ParseHtmlColor("#ff000080"), (Color{1, 0, 0, 128 / 255.0f}));
}

}  // namespace
