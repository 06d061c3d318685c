/*
 * Draws the battle shaders into a small off-screen picture and reads pixels back to judge them.
 * Each test builds quads with one shader through `Drawn`, sets values on the material or property
 * block, steps the player for time and calls `Render`. Numbers are read back as text, the bar by
 * counting coloured columns, and the unit shaders by brightness and colour at chosen points. The
 * sizes of picture and camera are matched, so pixel positions follow from uv by simple scaling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "client/battle/fx/battle_fly_number_helper.h"
#include "client/battle/fx/battle_shaders.h"
#include "client/battle/fx/fly_number.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace BattleTesting {
namespace {

using Engine::Color;
using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using JovScripts::Logic::Battle::BattleFlyNumberHelper;
using JovScripts::Logic::Battle::BattleShaders;
using JovScripts::Logic::Battle::FlyNumber;
using Pixel = std::array<std::uint8_t, 4>;

// The 2 to 1 shape is what makes the view 4 wide at a height of 2, with 32 pixels to a unit. The
// column counts and sample points below depend on it.
constexpr int width = 128, height = 64;

// The digit layout of the number shader, to read its pixels back.
constexpr float segLeft = 0.18f, segRight = 0.82f, segBottom = 0.12f, segTop = 0.88f, segMiddle = 0.5f,
                segThick = 0.14f;
// Entry d holds the segments lit for digit d, with bit s standing for entry s of `centres` in
// ReadNumber. The two orders must stay the same.
constexpr std::array<int, 10> glyphs = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

class BattleShadersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    // The context is made in the constructor, so it is there before SetUp and the tests create
    // meshes, textures and materials.
    BattleShadersTest()
        : context(
              std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = width, .height = height})) {}
    // A destructor's body runs before the members are destroyed, so the graphics device is
    // released while the context still exists.
    ~BattleShadersTest() override { Engine::Graphics::ReleaseDevice(); }
    void SetUp() override {
        // Looking along +z at a 4 × 2 view of the plane z = 0.
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition({0, 0, -5});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // Half the height of the view: 2 units high, and 2 × 128 / 64 = 4 wide.
        camera->orthographicSize = 1;
        // Black, so pixels that no quad covers count as unlit.
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// A quad over `left`..`right` × `bottom`..`top` of the view, uv 0..1, with normals `normal` and the second uv
    /// set's x = `slot`.
    static void AddQuad(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Vector2>& slots,
                        std::vector<Vector3>& normals, std::vector<int>& triangles, float left, float right,
                        float bottom, float top, float slot = 0, Vector3 normal = {0, 0, -1}) {
        // Indices go on from the vertices already there, so several quads can share one mesh. The
        // second quad starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const int first = int(vertices.size());
        vertices.insert(vertices.end(), {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // The same slot at all four corners, so interpolation across the quad leaves it unchanged.
        slots.insert(slots.end(), 4, Vector2(slot, 0));
        normals.insert(normals.end(), 4, normal);
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    /// An object drawing `shader` over the given quads (each: left, right, slot).
    Engine::MeshRenderer& Drawn(std::string_view shader, std::vector<std::array<float, 3>> quads,
                                Vector3 normal = {0, 0, -1}) {
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs, slots;
        std::vector<int> triangles;
        for (auto [left, right, slot] : quads)
            AddQuad(vertices, uvs, slots, normals, triangles, left, right, -1, 1, slot, normal);
        auto mesh = MakeRef<Engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUVs(0, uvs);
        mesh->SetUVs(1, slots);
        mesh->SetTriangles(triangles);
        // Meshes and materials are handed over as plain pointers, so the fixture holds references
        // to them for the length of the test.
        meshes.push_back(mesh);
        Ref<SceneObject> object = SceneObject::Create(std::string(shader));
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        Engine::Shader* found = BattleShaders::Find(shader);
        // An ASSERT would return without a value, which a function with a result does not allow.
        EXPECT_NE(found, nullptr);
        // Each call makes its own material, so values set on it do not reach other objects or the
        // shared shader.
        materials.push_back(MakeRef<Engine::Material>(found));
        renderer->SetSharedMaterial(materials.back().get());
        return *renderer;
    }
    Engine::Gpu::Image Render(const std::string& name) {
        // A step of zero length does not advance the time, so rendering twice in a row shows the
        // same moment.
        Engine::Player::Step(0);  // The scene clock reaches the shaders.
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        // For looking at by hand; the checks use the returned image.
        frame.WritePng("build/test-output/battle-" + name + ".png");
        return frame;
    }
    // Takes the brightest channel, so golden digits with little blue count as lit just like white
    // ones.
    static bool Lit(const Pixel& p) { return std::max({p[0], p[1], p[2]}) > 100; }
    /// The digits the number shader drew across the whole view, "-" for a minus.
    static std::string ReadNumber(const Engine::Gpu::Image& frame, int cells) {
        // A cell is at most a quarter of the width, and the row is centred. Two cells of 0.25
        // start at x0 = 0.25; five cells shrink to 0.2 and start at 0.
        const float cell = std::min(1.0f / float(cells), 0.25f);
        const float x0 = 0.5f - cell * float(cells) * 0.5f;
        // The middles of the seven segments in bit order: top, upper right, lower right, bottom,
        // lower left, upper left, middle.
        const std::array<std::array<float, 2>, 7> centres = {{
            {0.5f, segTop - segThick / 2},
            {segRight - segThick / 2, (segMiddle + segTop) / 2},
            {segRight - segThick / 2, (segBottom + segMiddle) / 2},
            {0.5f, segBottom + segThick / 2},
            {segLeft + segThick / 2, (segBottom + segMiddle) / 2},
            {segLeft + segThick / 2, (segMiddle + segTop) / 2},
            {0.5f, segMiddle},
        }};
        std::string text;
        for (int i = 0; i < cells; ++i) {
            int bits = 0;
            for (int s = 0; s < 7; ++s) {
                // For the first of two cells the top segment gives u = 0.25 + 0.5 × 0.25 = 0.375
                // and v = 0.81, which is pixel (48, 51).
                const float u = x0 + (float(i) + centres[s][0]) * cell, v = centres[s][1];
                if (Lit(frame.Pixel(int(u * width), int(v * height)))) bits |= 1 << s;
            }
            // Bit 6 alone is the middle segment, a minus. It is no digit, so it is handled before
            // the search.
            if (bits == 0x40) {
                text += '-';
                continue;
            }
            auto at = std::find(glyphs.begin(), glyphs.end(), bits);
            // A pattern that matches no digit becomes "?", so a misdrawn number shows up in the
            // failed comparison instead of stopping the reading.
            text += at == glyphs.end() ? '?' : char('0' + (at - glyphs.begin()));
        }
        return text;
    }

    // Declared first and so destroyed last, after the meshes and materials that were made with it.
    std::unique_ptr<Engine::Gpu::Context> context;
    std::vector<Ref<Engine::Mesh>> meshes;
    std::vector<Ref<Engine::Material>> materials;
};

TEST_F(BattleShadersTest, DamageNumbersAreReadableOnPixelsAndCriticalsTakeTheirColour) {
    // Known by name from the type registration on, as material files need them.
    for (auto name :
         {BattleShaders::flyNumber, BattleShaders::healthBar, BattleShaders::unit, BattleShaders::bakedUnit})
        EXPECT_NE(Engine::Shader::Find(name), nullptr) << name;
    EXPECT_EQ(BattleShaders::Find("Battle/None"), nullptr);
    // The quad fills the view exactly, so its uv are fractions of the picture. ReadNumber relies
    // on that.
    Engine::MeshRenderer& renderer = Drawn(BattleShaders::flyNumber, {{-2, 2, 0}});
    auto* number = renderer.object()->AddComponent<FlyNumber>();
    struct Case {
        std::int64_t number;
        bool critical;
        std::string text;
    } cases[] = {{47, false, "47"}, {-1234, true, "-1234"}, {0, false, "0"}, {905, false, "905"}};
    for (const Case& c : cases) {
        number->SetFlyNumber(c.number, c.critical);
        const Engine::Gpu::Image frame = Render("number-" + c.text);
        EXPECT_EQ(ReadNumber(frame, int(c.text.size())), c.text);
        // The middle segment of the last digit is lit for every case but 0; its top segment always is.
        const float cell = std::min(1.0f / float(c.text.size()), 0.25f);
        // The middle of the last cell. For "47" it is 0.5 + 0.25 - 0.125 = 0.625, column 80.
        const float u = 0.5f + cell * float(c.text.size()) * 0.5f - cell * 0.5f;
        const Pixel top = frame.Pixel(int(u * width), int((segTop - segThick / 2) * height));
        if (c.critical)
            EXPECT_LT(top[2], 100) << "a critical hit is golden";
        else
            EXPECT_GT(top[2], 200) << "a plain hit is white";
    }
}

TEST_F(BattleShadersTest, TheBarDrainsFromTheOldFillToTheNewOne) {
    Engine::MeshRenderer& renderer = Drawn(BattleShaders::healthBar, {{-2, 2, 0}});
    // One second of draining without delay. Both are set before InitBloodBarAnim, which reads them
    // from the material.
    renderer.sharedMaterial()->SetFloat("_AnimTime", 1.0f);
    renderer.sharedMaterial()->SetFloat("_AnimDelayTime", 0.0f);
    float animTime = 0, delay = 0;
    // Starts the bar full; the call after it lowers the fill to a quarter, and the lost part then
    // drains away.
    BattleFlyNumberHelper::InitBloodBarAnim(renderer.object(), 1, animTime, delay);
    BattleFlyNumberHelper::SetBloodBarAnim(renderer.object(), 0.25f);
    // Counts along the middle row. A pixel is red only when its green is low, so the filled part
    // is not counted as draining.
    auto redColumns = [&](const Engine::Gpu::Image& frame) {
        int count = 0;
        for (int x = 0; x < width; ++x) {
            const Pixel p = frame.Pixel(x, height / 2);
            count += p[0] > 150 && p[1] < 100;
        }
        return count;
    };
    auto greenColumns = [&](const Engine::Gpu::Image& frame) {
        int count = 0;
        for (int x = 0; x < width; ++x) count += frame.Pixel(x, height / 2)[1] > 150;
        return count;
    };
    const Engine::Gpu::Image start = Render("bar-start");
    // At the start 32 columns are filled and the other 96 are still to drain. The tolerance allows
    // for the pixels at the edges.
    EXPECT_NEAR(greenColumns(start), width / 4, 2);
    EXPECT_NEAR(redColumns(start), width * 3 / 4, 2);
    // Half a second is half of the drain: the edge has gone from 1 to 0.625, which leaves 0.375 of
    // the width, 48 columns, in red.
    for (int i = 0; i < 5; ++i) Engine::Player::Step(0.1f);
    const Engine::Gpu::Image half = Render("bar-half");
    EXPECT_NEAR(redColumns(half), width * 3 / 8, 3);
    // 1.1 s in total, past the end of the drain, so rounding in the summed steps does not matter.
    for (int i = 0; i < 6; ++i) Engine::Player::Step(0.1f);
    const Engine::Gpu::Image end = Render("bar-end");
    EXPECT_EQ(redColumns(end), 0);
    EXPECT_NEAR(greenColumns(end), width / 4, 2);
}

TEST_F(BattleShadersTest, GlitterFlashesFromItsStartAndHoldsWhileFrozen) {
    Engine::MeshRenderer& renderer = Drawn(BattleShaders::unit, {{-2, 2, 0}});
    // A black unit, so whatever brightness is measured comes from the glitter.
    renderer.sharedMaterial()->SetColor(Color(0, 0, 0, 1));
    auto brightness = [&](const std::string& name) { return int(Render(name).Pixel(width / 2, height / 2)[0]); };
    EXPECT_EQ(brightness("glitter-none"), 0);
    Engine::MaterialPropertyBlock block;
    // Moves the clock on first, so the start time set below is not 0.
    for (int i = 0; i < 3; ++i) Engine::Player::Step(0.1f);
    block.SetFloat("_GlitterStartTime", Engine::Time::timeSinceLevelLoad());
    block.SetFloat("_GlitterRecordTime", 0);
    renderer.SetPropertyBlock(block);
    const int flash = brightness("glitter-start");
    EXPECT_GT(flash, 200);
    // A tenth of a second into the flash it must have faded but not ended.
    Engine::Player::Step(0.1f);
    const int later = brightness("glitter-later");
    EXPECT_LT(later, flash);
    EXPECT_GT(later, 0);
    // Frozen at 0.1 s of glitter time: steady however long the pause lasts.
    block.SetFloat("_GlitterPause", 1);
    // The recorded time equals the time that had passed at `later`, so the frozen unit must show
    // the brightness measured there.
    block.SetFloat("_GlitterRecordTime", 0.1f);
    renderer.SetPropertyBlock(block);
    for (int i = 0; i < 5; ++i) Engine::Player::Step(0.1f);
    EXPECT_NEAR(brightness("glitter-frozen"), later, 2);
    // Another pause of a different length; the brightness may not follow the clock.
    Engine::Player::Step(0.3f);
    EXPECT_NEAR(brightness("glitter-frozen"), later, 2);
}

TEST_F(BattleShadersTest, BakedSlotsTakeTheirOwnGlitterAndRimFromPackedArrays) {
    // Two instances of one group, seen edge on so that the rim is at full strength; slots 4 and 5 (group 2 of 2).
    Engine::MeshRenderer& renderer = Drawn(BattleShaders::bakedUnit, {{-2, -0.1f, 0}, {0.1f, 2, 1}}, {1, 0, 0});
    renderer.sharedMaterial()->SetColor(Color(0, 0, 0, 1));
    // One texel for each slot, 200 in a row. Only texel 5 is red, so a rim that took its colour
    // from another slot would stay black.
    auto texture = MakeRef<Engine::Texture2D>(200, 1);
    for (int x = 0; x < 200; ++x) texture->SetPixel(x, 0, Color(0, 0, 0, 1));
    texture->SetPixel(5, 0, Color(1, 0, 0, 1));
    texture->Apply();
    Engine::MaterialPropertyBlock block;
    // Group index 2 times 2 per group, plus the quad's own slot number of 0 or 1, gives slots 4
    // and 5.
    block.SetFloat("_GroupCount", 2);
    block.SetFloat("_InstanceIndex", 2);
    block.SetTexture("_FresnelTex", texture.get());
    // Arrays with one value per slot, as long as the texture is wide. The switch is turned on for
    // slot 5 alone.
    std::vector<float> on(200, 0.0f), power(200, 1.0f), scale(200, 1.0f), start(200, 0.0f);
    on[5] = 1;
    start[4] = 0;
    // Takes the clock off 0, so the start of slot 4 differs from the 0 that the other slots keep.
    Engine::Player::Step(0.1f);
    start[4] = Engine::Time::timeSinceLevelLoad();  // Slot 4 glitters.
    block.SetFloatArray("_FresnelSwitch", on);
    block.SetFloatArray("_FresnelPower", power);
    block.SetFloatArray("_FresnelScale", scale);
    block.SetFloatArray("_GlitterStartTime", start);
    block.SetFloatArray("_GlitterRecordTime", std::vector<float>(200, 0.0f));
    block.SetFloatArray("_GlitterPause", std::vector<float>(200, 0.0f));
    renderer.SetPropertyBlock(block);
    const Engine::Gpu::Image frame = Render("baked");
    // Columns 32 and 96 lie well inside the left and right quad, away from the gap between them.
    const Pixel left = frame.Pixel(width / 4, height / 2), right = frame.Pixel(width * 3 / 4, height / 2);
    // Green tells the two effects apart: the white glitter has it, the red rim does not.
    EXPECT_GT(left[1], 200) << "slot 4 glitters white";
    EXPECT_GT(right[0], 200) << "slot 5 has a red rim";
    EXPECT_LT(right[1], 50) << "and no glitter";
}

}  // namespace
}  // namespace BattleTesting
