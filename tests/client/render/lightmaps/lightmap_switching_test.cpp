/*
 * Tests for switching baked lighting at run time, run by building small scenes of quads, stepping
 * the player and checking both engine state and pixels read back from the rendered frame. The
 * lightmap array, its mode and the light probes are static state shared by the components and the
 * tests, so the fixture empties array and probes before and after a test. Components rewrite that
 * array and re-point renderers through indices into it, which is why many checks pair an array
 * entry with a renderer's index. Component work runs on activation, on a direct call or during the
 * step inside `Render`, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/render/lightmaps/lightmap_shaders.h"
#include "client/render/lightmaps/lightmap_swapper.h"
#include "client/render/lightmaps/prefab_lightmap_data.h"
#include "client/render/lightmaps/scene_lightmap_manager.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/reflection_probe.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Color;
using Engine::LightmapSettings;
using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::Vector4;
using namespace GameFrameWork;

// 8 pixels a world unit: the view shows x from -4 to 4 and y from -2 to 2.
constexpr int width = 64, height = 32;

// Fixture that owns the GPU context, a controllable clock and the mesh and materials of the quads.
// Tests hold raw renderer and material pointers, which the references kept here and the loaded
// scene back until teardown.
class LightmapSwitchingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    LightmapSwitchingTest()
        : context(
              std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = width, .height = height})) {}
    // A destructor body runs before the members are destroyed, so the device is released while
    // `context` still exists, and `materials` and `quad` drop their references only after that.
    ~LightmapSwitchingTest() override { Engine::Graphics::ReleaseDevice(); }
    void SetUp() override {
        LightmapSettings::SetLightmaps({});
        LightmapSettings::SetLightProbes(nullptr);
        // The local reference ends with this method, yet the camera has to live on in the scene,
        // because `Render` later draws through `RenderAll`.
        Ref<SceneObject> cameraObject = SceneObject::Create("camera");
        cameraObject->transform().SetPosition({0, 0, -5});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // This is half the visible height: 32 pixels over 4 units gives 8 pixels a unit, and 64
        // pixels of width then span 8 units. `At` relies on the same numbers, so the three must
        // change together.
        camera->orthographicSize = 2;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        // The scene goes first because components may take their lightmaps out of the array as
        // they are destroyed. Clearing the array afterwards leaves it empty whatever they did to
        // it.
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
        // Drops the shared manager so that keys and items of one test cannot reach the next;
        // `Instance` hands out a manager again on demand.
        SceneLightmapManager::SetInstance(nullptr);
        LightmapSettings::SetLightmaps({});
        LightmapSettings::SetLightProbes(nullptr);
    }

    // One texel gives the same colour at every uv, so a lightmap's scale and offset cannot change
    // the sampled value and pixel checks depend only on which texture is bound.
    static Ref<Engine::Texture2D> Solid(Color color) {
        auto texture = MakeRef<Engine::Texture2D>(1, 1);
        texture->SetPixel(0, 0, color);
        texture->Apply();
        return texture;
    }
    /// A white 2 x 2 quad facing the camera at `x`, with second uvs 0..1, drawn with `shader`.
    Engine::MeshRenderer* AddQuad(const std::string& name, float x,
                                  std::string_view shader = LightmapShaders::lightmapped) {
        // The mesh is built on first use and then shared by the quads of a test, so a change to it
        // would show on all of them.
        if (!quad) {
            quad = MakeRef<Engine::Mesh>();
            quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
            quad->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
            quad->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            quad->SetUVs(1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            const int triangles[] = {0, 1, 2, 0, 2, 3};
            quad->SetTriangles(triangles);
        }
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().SetPosition({x, 0, 0});
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(quad.get());
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        Engine::Shader* found = Engine::Shader::Find(shader);
        // A fatal ASSERT needs a function returning void, so this check only records the failure
        // and carries on.
        EXPECT_NE(found, nullptr);
        // Every quad gets its own material, and the fixture keeps the reference. The newest is
        // `materials.back()`, which a test can use to set a property on the quad it has just
        // added.
        materials.push_back(MakeRef<Engine::Material>(found));
        renderer->SetSharedMaterial(materials.back().get());
        return renderer;
    }
    // Steps the player before drawing, so that start and update work of the components is already
    // in the image. The step passes 1/30 s of frame time, while tests set real time separately
    // through `clock`. The name becomes part of the PNG's file name, so a repeated name overwrites
    // the earlier picture.
    Engine::Gpu::Image Render(const std::string& name) {
        Engine::Player::Step(1.0f / 30);
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/lightmaps-" + name + ".png");
        return frame;
    }
    // Turns world units into a pixel by moving the view's corner to 0 and scaling by 8: x -2 gives
    // column 16, x 2 gives column 48 and y 0 gives row 16, the centres of the quads. x has to stay
    // below 4, since 4 itself gives column 64, one past the last.
    static std::array<uint8_t, 4> At(const Engine::Gpu::Image& frame, float x, float y = 0) {
        return frame.Pixel(int((x + 4) * 8), int((y + 2) * 8));
    }
    static OqamLightmapData Set(std::string key, Engine::Texture* colour) {
        OqamLightmapData set;
        set.key = std::move(key);
        set.lightmapColor = colour;
        return set;
    }

    std::unique_ptr<Engine::Gpu::Context> context;
    Engine::TestClock clock;
    Ref<Engine::Mesh> quad;
    std::vector<Ref<Engine::Material>> materials;
};

// Follows one item through adding, re-pointing and removal of keyed sets. Indices are positions in
// the array, so removing "a" moves "b" from 1 to 0, and a renderer keeps its old index until the
// manager re-points the items.
TEST_F(LightmapSwitchingTest, KeyedSetsReindexAndItemsFollowOnceTheGapHasPassed) {
    Ref<Engine::Texture2D> a = Solid(Color(1, 0, 0, 1)), b = Solid(Color(0, 1, 0, 1));
    SceneLightmapManager* manager = SceneLightmapManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->object()->name(), "Scene Lightmap Manager");
    EXPECT_EQ(SceneLightmapManager::Instance(), manager);

    manager->AddLightmapDataFromRoot({Set("a", a.get()), Set("b", b.get())});
    EXPECT_EQ(manager->GetLightmapIndex("a"), 0);
    EXPECT_EQ(manager->GetLightmapIndex("b"), 1);
    ASSERT_EQ(LightmapSettings::lightmapCount(), 2);

    // A key already present keeps its first texture; the array is still written.
    const uint32_t before = LightmapSettings::version();
    // Offers texture b under the existing key "a". Entry 0 must still hold texture a, while the
    // changed version shows that the array was assigned again even though its content is the same.
    manager->AddLightmapDataFromRoot({Set("a", b.get())});
    EXPECT_EQ(LightmapSettings::Entry(0)->lightmapColor.get(), a.get());
    EXPECT_NE(LightmapSettings::version(), before);

    Engine::MeshRenderer* renderer = AddQuad("item", 0);
    auto* item = renderer->object()->AddComponent<CustomLightmapItem>();
    item->lightmapColorName = "b";
    item->lightmapScaleOffset = Vector4(0.5f, 0.5f, 0, 0);
    Ref<SceneObject> strayObject = SceneObject::Create("stray");
    strayObject->AddComponent<Engine::MeshFilter>();
    auto* strayRenderer = strayObject->AddComponent<Engine::MeshRenderer>();
    // An unusual placement is set beforehand so the test can tell "left alone" from "reset": the
    // absent key sets the index to -1 but must not touch scale and offset.
    strayRenderer->lightmapScaleOffset = Vector4(2, 2, 1, 1);
    auto* stray = strayObject->AddComponent<CustomLightmapItem>();
    stray->lightmapColorName = "missing";
    clock.SetRealtime(1);
    Render("first");
    EXPECT_EQ(renderer->lightmapIndex, 1);
    EXPECT_EQ(renderer->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(strayRenderer->lightmapIndex, -1) << "an absent key";
    EXPECT_EQ(strayRenderer->lightmapScaleOffset, Vector4(2, 2, 1, 1)) << "keeps its placement";
    EXPECT_EQ(manager->itemCount(), 2);

    manager->UpdateLightMapItems();  // re-pointed at real time 1
    // Removal goes by key, so the set needs no texture here. It leaves the manager with items to
    // re-point, which has to wait for the gap counted from real time 1.
    manager->RemoveLightmapDataFromRoot({Set("a", nullptr)});
    EXPECT_EQ(manager->GetLightmapIndex("a"), -1);
    EXPECT_EQ(manager->GetLightmapIndex("b"), 0);
    EXPECT_EQ(LightmapSettings::lightmapCount(), 1);
    clock.SetRealtime(1.05);
    Render("within-the-gap");
    // The index is stale for now, since "b" already sits at 0 in an array of one entry. Only 0.05
    // s have passed since the last re-pointing; at 1.11 it is 0.11 s and the update goes through.
    EXPECT_EQ(renderer->lightmapIndex, 1) << "not before 0.1 s of real time";
    clock.SetRealtime(1.11);
    Render("after-the-gap");
    EXPECT_EQ(renderer->lightmapIndex, 0);
    EXPECT_FALSE(manager->dirty());

    // Destroying only the component takes the item off the manager's list, although its object and
    // renderer stay.
    SceneObject::DestroyImmediate(stray);
    EXPECT_EQ(manager->itemCount(), 1);
}

// Two roots each bring one keyed set, and removing one must not darken the quad that uses the
// other. This needs the removal, the shift of indices and the re-pointing of items to work
// together.
TEST_F(LightmapSwitchingTest, RemovingOneLightmapSetLeavesTheOtherRendererLit) {
    Ref<Engine::Texture2D> red = Solid(Color(1, 0, 0, 1)), green = Solid(Color(0, 1, 0, 1));
    Engine::Shader::SetGlobalColor("_AmbientColor", Color(0.25f, 0.25f, 0.25f, 1));
    // The item sits on the quad and the set on a separate root object, linked by nothing but the
    // key. Destroying the root therefore removes the lightmap and leaves the quad in view.
    auto addRoot = [&](const std::string& key, Engine::Texture* colour, float x) {
        Engine::MeshRenderer* renderer = AddQuad("quad " + key, x);
        auto* item = renderer->object()->AddComponent<CustomLightmapItem>();
        item->lightmapColorName = key;
        Ref<SceneObject> root = SceneObject::Create("root " + key);
        root->AddComponent<CustomLightmapItemsRoot>()->lightmapDataList = {Set(key, colour)};
        return root;
    };
    Ref<SceneObject> left = addRoot("left", red.get(), -2), right = addRoot("right", green.get(), 2);
    clock.SetRealtime(1);
    Render("started");  // items may start before the roots bring their sets
    // Half a second is well past the 0.1 s gap, so items that started before their sets were
    // present are re-pointed in this frame.
    clock.SetRealtime(1.5);
    Engine::Gpu::Image lit = Render("two-sets");
    EXPECT_GT(At(lit, -2)[0], 240);
    EXPECT_LT(At(lit, -2)[1], 10);
    EXPECT_GT(At(lit, 2)[1], 240);
    EXPECT_LT(At(lit, 2)[0], 10);

    SceneObject::DestroyImmediate(left.get());  // its set goes with it; "right" moves to index 0
    clock.SetRealtime(2);
    Engine::Gpu::Image after = Render("left-removed");
    // The item's key is gone, so its renderer falls back to the ambient colour: 0.25 of 255 is
    // about 64. The dark red and green channels of the earlier frame could not produce this value
    // in both.
    EXPECT_NEAR(At(after, -2)[0], 64, 4) << "no lightmap: ambient";
    EXPECT_NEAR(At(after, -2)[1], 64, 4);
    EXPECT_GT(At(after, 2)[1], 240) << "still lit by its own set";
    EXPECT_LT(At(after, 2)[0], 10);
    EXPECT_EQ(LightmapSettings::lightmapCount(), 1);
}

// Checks the shader inputs one after another on a single quad, reusing one `entry` and handing it
// to the settings again after changing it.
TEST_F(LightmapSwitchingTest, SecondLightmapDirectionMapsAndShadowMaskShapeTheBakedLight) {
    Ref<Engine::Texture2D> dim = Solid(Color(0.25f, 0.25f, 0.25f, 1)), second = Solid(Color(0, 0, 0.5f, 1));
    // Light from behind the quad, fully directional: dims the lightmap to a quarter of its half-lambert.
    Ref<Engine::Texture2D> behind = Solid(Color(0.5f, 0.5f, 1, 1));
    Engine::MeshRenderer* renderer = AddQuad("quad", 0);
    renderer->lightmapIndex = 0;
    auto entry = MakeRef<Engine::LightmapData>();
    entry->lightmapColor = dim;
    entry->lightmapDir = behind;
    LightmapSettings::SetLightmaps({entry});
    LightmapSettings::SetLightmapsMode(Engine::LightmapsMode::NonDirectional);
    Engine::Gpu::Image plain = Render("plain");
    EXPECT_NEAR(At(plain, 0)[0], 64, 4) << "non-directional lightmaps ignore the direction map";

    LightmapSettings::SetLightmapsMode(Engine::LightmapsMode::CombinedDirectional);
    // Assigns the same entry again after the mode change, so the array is written under the
    // directional mode before the next frame.
    LightmapSettings::SetLightmaps({entry});
    Engine::Gpu::Image directional = Render("directional");
    EXPECT_LT(At(directional, 0)[0], 40) << "light from behind the surface";

    LightmapSettings::SetLightmapsMode(Engine::LightmapsMode::NonDirectional);
    Ref<SceneObject> root = SceneObject::Create("root");
    // The root component works on renderers below its own object, so the quad has to be its child
    // before the second lightmap can reach it.
    renderer->object()->transform().SetParent(&root->transform());
    auto* items = root->AddComponent<CustomLightmapItemsRoot>();
    items->secondLightMapFinal = second;
    Render("root-started");  // the manager's empty list is now the whole array
    // The root's start has just replaced the array with the manager's empty list. Without this the
    // quad's index 0 would have no entry, and the base colour could not add to the second
    // lightmap.
    LightmapSettings::SetLightmaps({entry});
    Engine::Gpu::Image both = Render("second-lightmap");
    EXPECT_NEAR(At(both, 0)[0], 64, 4);
    // The base lightmap gives 0.25 and the second 0.5 of blue, about 64 + 128 = 192 of 255. Red
    // stays at 64 because the second lightmap has none.
    EXPECT_NEAR(At(both, 0)[2], 64 + 128, 5) << "the second lightmap adds";
    items->secondLightMapFinal = nullptr;
    items->UpdateAllRendererLightMap();
    EXPECT_FALSE(renderer->HasPropertyBlock()) << "no second lightmap clears the block";

    // The main light reaches the surface only through the shadow mask's lit texels.
    Engine::Shader::SetGlobalVector("_MainLightDirection", Vector4(0, 0, -1, 0));
    // The direction set above equals the quad's normal (0, 0, -1), so the surface faces the light
    // head-on. With full strength and a black lightmap, whatever brightness appears comes from the
    // main light, as the mask lets it through.
    materials.back()->SetFloat("_DirectStrength", 1);
    entry->lightmapColor = Solid(Color(0, 0, 0, 1));
    entry->lightmapDir = nullptr;
    entry->shadowMask = Solid(Color(0, 0, 0, 1));
    LightmapSettings::SetLightmaps({entry});
    EXPECT_LT(At(Render("shadowed"), 0)[0], 10);
    entry->shadowMask = Solid(Color(1, 1, 1, 1));
    LightmapSettings::SetLightmaps({entry});
    EXPECT_GT(At(Render("unshadowed"), 0)[0], 240);
    // Shader globals do not belong to the scene, so the head-on direction is overwritten here
    // instead of being left for a later test.
    Engine::Shader::SetGlobalVector("_MainLightDirection", Vector4(0.3f, 0.8f, -0.5f, 0));
}

// Covers two ways a template's lightmaps enter the array: matched by texture with only new ones
// added, or appended as a block and addressed by an offset. Both turn an index local to the
// template into an index in the shared array.
TEST_F(LightmapSwitchingTest, TemplatesMergeByIdentityOrAppendTheirLightmaps) {
    Ref<Engine::Texture2D> a = Solid(Color(1, 0, 0, 1)), b = Solid(Color(0, 1, 0, 1)), c = Solid(Color(0, 0, 1, 1));
    auto entry = [](Engine::Texture* colour) {
        auto made = MakeRef<Engine::LightmapData>();
        made->lightmapColor = colour;
        return made;
    };
    LightmapSettings::SetLightmaps({entry(a.get()), entry(b.get())});
    Engine::MeshRenderer* first = AddQuad("first", -2);
    Engine::MeshRenderer* second = AddQuad("second", 2);

    // By identity: both lightmaps are in the array already, so nothing is added.
    {
        Ref<SceneObject> object = SceneObject::Create("merged");
        // The object stays inactive while its fields are filled, since the component does its work
        // on activation and would otherwise see empty lists. The checks after `SetActive(true)`
        // hold without rendering a frame.
        object->SetActive(false);
        auto* merged = object->AddComponent<OqamPrefabLightmapData>();
        merged->lightmapColor = {b, a};
        // Local index 0 means texture b, which is array entry 1, and local index 1 means texture
        // a, entry 0. The template lists them in reverse so that merely copying the local index
        // would fail. Index 7 lies past a list of two, so that record changes nothing.
        merged->m_RendererInfo = {{first, 0, Vector4(1, 1, 0, 0)}, {second, 1, Vector4(0.5f, 0.5f, 0, 0)}, {second, 7}};
        object->SetActive(true);
        EXPECT_EQ(LightmapSettings::lightmapCount(), 2);
        EXPECT_EQ(first->lightmapIndex, 1);
        EXPECT_EQ(second->lightmapIndex, 0) << "the record past the template's list leaves it alone";
        EXPECT_EQ(second->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0, 0));
    }
    // A new lightmap is appended after the existing entries.
    {
        Ref<SceneObject> object = SceneObject::Create("appended");
        object->SetActive(false);
        auto* merged = object->AddComponent<OqamPrefabLightmapData>();
        merged->lightmapColor = {c};
        merged->m_RendererInfo = {{first, 0}};
        object->SetActive(true);
        ASSERT_EQ(LightmapSettings::lightmapCount(), 3);
        EXPECT_EQ(LightmapSettings::Entry(2)->lightmapColor.get(), c.get());
        EXPECT_EQ(first->lightmapIndex, 2);
    }
    // Offset by the entries before; again after something empties the array; gone with the component.
    LightmapSettings::SetLightmaps({entry(a.get()), entry(b.get()), entry(c.get())});
    Ref<SceneObject> object = SceneObject::Create("prefab");
    object->SetActive(false);
    auto* data = object->AddComponent<PrefabLightmapData>();
    data->m_Lightmaps = {a, b};
    data->m_LightmapDirs = {c};
    // With three entries already present, local 0 becomes 3 and local 1 becomes 4. The record
    // without a renderer is skipped and does not stop the one after it.
    data->m_RendererInfo = {{first, 0}, {nullptr, 0}, {second, 1}};
    object->SetActive(true);
    EXPECT_EQ(first->lightmapIndex, 3);
    EXPECT_EQ(second->lightmapIndex, 4);
    ASSERT_EQ(LightmapSettings::lightmapCount(), 5);
    EXPECT_EQ(LightmapSettings::Entry(3)->lightmapDir.get(), c.get());
    EXPECT_EQ(LightmapSettings::Entry(4)->lightmapDir, nullptr) << "the shorter list";
    // Empties the array behind the component's back. During the next frame it appends its two
    // lightmaps again, now at offset 0, so the indices drop from 3 and 4 to 0 and 1.
    LightmapSettings::SetLightmaps({});
    Render("re-appended");
    EXPECT_EQ(LightmapSettings::lightmapCount(), 2);
    EXPECT_EQ(first->lightmapIndex, 0);
    EXPECT_EQ(second->lightmapIndex, 1);
    // Only the component is destroyed, and its two entries leave the array with it.
    SceneObject::DestroyImmediate(data);
    EXPECT_EQ(LightmapSettings::lightmapCount(), 0);

    // A stored placement, applied once by a component that then goes.
    Ref<SceneObject> placed = SceneObject::Create("placed");
    placed->SetActive(false);
    placed->AddComponent<Engine::MeshFilter>();
    auto* renderer = placed->AddComponent<Engine::MeshRenderer>();
    placed->AddComponent<MeshLightmapSetting>()->lightmapIndex = 2;
    placed->SetActive(true);
    // The stored index is copied as it is: the array is empty at this point, and 2 is still
    // accepted.
    EXPECT_EQ(renderer->lightmapIndex, 2);
    Render("setting-gone");
    EXPECT_EQ(placed->GetComponent<MeshLightmapSetting>(), nullptr);
}

// Two renderers show different halves of one texture although they share a material, so the
// placement has to be kept per renderer and not in the material.
TEST_F(LightmapSwitchingTest, CustomLightmapPlacesEachRendererInTheSharedLightmap) {
    auto halves = MakeRef<Engine::Texture2D>(2, 1);
    halves->SetPixel(0, 0, Color(1, 0, 0, 1));
    halves->SetPixel(1, 0, Color(0, 1, 0, 1));
    // Point filtering keeps the border between the two texels sharp, so no blend of red and green
    // reaches the sampled pixels.
    halves->SetFilterMode(Engine::FilterMode::Point);
    halves->Apply();
    Engine::MeshRenderer* left = AddQuad("left", -2, LightmapShaders::customLightmap);
    Engine::MeshRenderer* right = AddQuad("right", 2, LightmapShaders::customLightmap);
    right->SetSharedMaterial(left->sharedMaterial());
    Ref<SceneObject> object = SceneObject::Create("setting");
    auto* setting = object->AddComponent<SettingMaterialLightmapData>();
    setting->m_LightMaps = halves;
    // Scale is in x and y, offset in z and w. At a quad's centre u is 0.5, so the left one samples
    // 0.5 * 0.5 = 0.25, the red texel, and the right one 0.25 + 0.5 = 0.75, the green texel.
    setting->m_RendererInfo = {{left, Vector4(0.5f, 1, 0, 0)}, {right, Vector4(0.5f, 1, 0.5f, 0)}};
    setting->Init();
    Engine::Gpu::Image frame = Render("custom");
    EXPECT_GT(At(frame, -2)[0], 240);
    EXPECT_LT(At(frame, -2)[1], 10);
    EXPECT_GT(At(frame, 2)[1], 240);
    EXPECT_LT(At(frame, 2)[0], 10);
}

// One swap has to change both kinds of baked light: the texture in the array for the lightmapped
// quad, and the probe coefficients for the quad whose index of -1 makes it use probes.
TEST_F(LightmapSwitchingTest, SwapperAndProbeStorageRelightTheScene) {
    Ref<Engine::Texture2D> day = Solid(Color(1, 1, 1, 1)), night = Solid(Color(0, 0, 0.5f, 1));
    auto entry = MakeRef<Engine::LightmapData>();
    entry->lightmapColor = day;
    LightmapSettings::SetLightmaps({entry});
    Engine::MeshRenderer* lit = AddQuad("lightmapped", -2);
    lit->lightmapIndex = 0;
    Engine::MeshRenderer* probed = AddQuad("probed", 2);
    probed->lightmapIndex = -1;

    // Two scene probes; the quad at x 2 takes the nearer one.
    auto probes = MakeRef<Engine::LightProbes>(std::vector<Vector3>{{-2, 0, 0}, {2, 0, 0}});
    LightmapSettings::SetLightProbes(probes.get());
    Ref<SceneObject> storageObject = SceneObject::Create("storage");
    storageObject->SetActive(false);
    auto* storage = storageObject->AddComponent<SS_LightProbeStorage>();
    // Start must not apply the harmonics by itself, so that the change in the probes can be put
    // down to the swapper. The storage object even stays inactive, and the swapper uses it all the
    // same.
    storage->applyHarmonicsOnStart = false;
    storage->harmonicsMul = 2;
    // 2.005 is within 0.01 of the scene probe at x 2 and matches it; (9, 9, 9) matches no probe
    // and is passed over. The match gives red 0.4 * 2 = 0.8, which shows as 0.8 * 255 = 204.
    storage->positions = {{2.005f, 0, 0}, {9, 9, 9}};
    TCachedHarmonics warm;
    warm.c1 = {0.4f, 0, 0, 0, 0, 0, 0, 0, 0};
    warm.c2 = std::vector<float>(9, 0.0f);
    warm.c3 = std::vector<float>(9, 0.0f);
    storage->harmonics = {warm, warm};
    storage->precision = 0.01f;

    Ref<SceneObject> swapperObject = SceneObject::Create("swapper");
    // The quad becomes a child before the swapper is added, because the swapper takes its renderer
    // from there, as `ren()` shows below.
    lit->object()->transform().SetParent(&swapperObject->transform());
    auto* swapper = swapperObject->AddComponent<SS_LightmapSwapper>();
    EXPECT_EQ(LightmapSettings::Entry(0)->lightmapColor.get(), day.get()) << "nothing to swap in yet";
    swapper->newLightmap = night;
    swapper->lpStorage = storage;
    swapper->SetEnabled(false);
    swapper->SetEnabled(true);  // swaps on enable
    EXPECT_EQ(swapper->ren(), lit);
    EXPECT_EQ(swapper->savedLightmap.get(), day.get());
    EXPECT_EQ(LightmapSettings::Entry(0)->lightmapColor.get(), night.get());
    EXPECT_NEAR(probes->probe(1).Get(0, 0), 0.8f, 1e-6f) << "the matching probe, doubled";
    EXPECT_EQ(probes->probe(0).Get(0, 0), 0) << "the other probe";

    Engine::Gpu::Image night_frame = Render("night");
    EXPECT_NEAR(At(night_frame, -2)[2], 128, 4);
    EXPECT_LT(At(night_frame, -2)[0], 10);
    EXPECT_NEAR(At(night_frame, 2)[0], 204, 4) << "probe red 0.8";
    EXPECT_LT(At(night_frame, 2)[1], 10);

    swapper->RestoreLightmap();
    EXPECT_GT(At(Render("day"), -2)[0], 240);
    // Index 5 does not exist in an array of one entry, so the call must neither fail nor grow the
    // array.
    swapper->SwapLightmap(day.get(), 5);  // outside the array
    EXPECT_EQ(LightmapSettings::lightmapCount(), 1);
}

TEST_F(LightmapSwitchingTest, ProbePositionsMatchWithinThePrecision) {
    const std::vector<Vector3> stored = {{0, 0, 0}, {1, 2, 3}};
    struct Case {
        Vector3 pos;
        float precision;
        int expected;
    };
    // The result is the position's index, or -1 when none matches. Precision 0 still accepts a
    // difference of about 0.000001 but not 0.0001. The third case is off by 0.009 on all three
    // axes, a straight-line distance of about 0.0156, and still matches at 0.01, so the limit
    // applies per axis.
    const Case cases[] = {
        {{1, 2, 3.000001f}, 0, 1},  {{1, 2, 3.0001f}, 0, -1}, {{1.009f, 1.991f, 3.009f}, 0.01f, 1},
        {{1.02f, 2, 3}, 0.01f, -1}, {{0, 0, 0}, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SS_LightProbeStorage::GetHarmonicsIdByPosition(stored, c.pos, c.precision), c.expected)
            << c.pos.x << " " << c.pos.y << " " << c.pos.z << " at " << c.precision;

    // Grabbing floors the group's positions, shifted by the object, to 0.01 and copies the matching probes.
    auto probes = MakeRef<Engine::LightProbes>(std::vector<Vector3>{{1.25f, 0, 0}});
    Engine::SphericalHarmonicsL2 sh;
    sh.Set(2, 8, 0.5f);
    probes->SetBakedProbes({sh});
    // The number of baked probes has to equal the number of positions, here one. The next line
    // shows that a channel outside 0 to 2 is refused as well.
    EXPECT_THROW(probes->SetBakedProbes({}), Engine::Error);
    EXPECT_THROW(sh.Set(3, 0, 1), Engine::Error);
    LightmapSettings::SetLightProbes(probes.get());
    Ref<SceneObject> object = SceneObject::Create("group");
    object->SetActive(false);
    object->transform().SetPosition({1, 0, 0});
    // The object's x of 1 makes 0.2549 into 1.2549, which floors to 1.25 and meets the scene
    // probe. The second position becomes (6, 5, 5), where there is none.
    object->AddComponent<Engine::LightProbeGroup>()->probePositions = {{0.2549f, 0, 0}, {5, 5, 5}};
    auto* storage = object->AddComponent<SS_LightProbeStorage>();
    storage->GrabHarmonics();
    // A position without a probe keeps its slot with empty coefficients, so positions and
    // harmonics stay parallel and share an index.
    ASSERT_EQ(storage->harmonicsCount, 2);
    EXPECT_FLOAT_EQ(storage->positions[0].x, 1.25f);
    ASSERT_EQ(storage->harmonics[0].c3.size(), 9u);
    EXPECT_EQ(storage->harmonics[0].c3[8], 0.5f);
    EXPECT_TRUE(storage->harmonics[1].c1.empty()) << "no probe there";

    // A short record from a template is skipped, not read past its end.
    storage->harmonics[0].c2.resize(3);
    // If the record were applied, the value would become 0.5 * 3 = 1.5. It sits in the intact c3,
    // so the unchanged 0.5 shows that a short c2 rules out the whole record.
    storage->harmonicsMul = 3;
    storage->ApplyHarmonics();
    EXPECT_EQ(probes->probe(0).Get(2, 8), 0.5f);
}

// Loads the components from text, which exercises field names, asset lookup and references between
// objects, and then checks the effect of each on a fresh instance.
TEST_F(LightmapSwitchingTest, TheComponentsLoadFromATemplateAndDoTheirJob) {
    Ref<Engine::Texture2D> own = Solid(Color(1, 0, 0, 1)), custom = Solid(Color(0, 1, 0, 1));
    auto cube = MakeRef<Engine::Cubemap>(1);
    const std::map<std::string, Ref<Engine::Object>> assets = {
        {"own.png", own}, {"custom.png", custom}, {"sky.cube", cube}};
    // The lambda refers to the local `assets`, so it must not be used after this test; the
    // resolver is reset at the end. An unknown name resolves to null.
    Engine::SceneFile::SetAssetResolver([&](std::string_view name, const Engine::Type&) -> Ref<Engine::Object> {
        const auto found = assets.find(std::string(name));
        return found == assets.end() ? nullptr : found->second;
    });
    constexpr std::string_view text = R"({"object": {"name": "Lit", "components": [
        {"type": "Client.GameFrameWork.OqamPrefabLightmapData", "fields": {
            "m_RendererInfo": [{"renderer": {"ref": 11}, "lightmapIndex": 0,
                                "lightmapOffsetScale": {"x": 0.5, "y": 0.5, "z": 0.25, "w": 0}}],
            "lightmapColor": [{"asset": "own.png"}]}},
        {"type": "Client.GameFrameWork.SettingMaterialLightmapData", "fields": {
            "m_RendererInfo": [{"renderer": {"ref": 21}, "lightmapData": {"x": 1, "y": 1, "z": 0, "w": 0}}],
            "m_LightMaps": {"asset": "custom.png"}}},
        {"type": "Client.GameFrameWork.SS_LightProbeStorage", "fields": {
            "applyHarmonicsOnStart": false, "harmonicsMul": 1, "precision": 0.01,
            "positions": [{"x": 0, "y": 0, "z": 0}],
            "harmonics": [{"c1": [0.5, 0, 0, 0, 0, 0, 0, 0, 0], "c2": [0, 0, 0, 0, 0, 0, 0, 0, 0],
                           "c3": [0, 0, 0, 0, 0, 0, 0, 0, 0]}]}},
        {"type": "Engine.ReflectionProbe"},
        {"type": "Client.Core.Utils.Lightmap.BakeReflectionProbe", "fields": {"bakeTex": {"asset": "sky.cube"}}},
        {"type": "Client.Core.Utils.Extension.MeshRendererExtend"}],
      "children": [
        {"name": "Wall", "components": [{"type": "Engine.MeshFilter"}, {"id": 11, "type": "Engine.MeshRenderer"}]},
        {"name": "Sign", "components": [{"type": "Engine.MeshFilter"}, {"id": 21, "type": "Engine.MeshRenderer"},
            {"type": "Client.GameFrameWork.MeshLightmapSetting", "fields": {"lightmapIndex": 3}}]}]}})";
    auto probes = MakeRef<Engine::LightProbes>(std::vector<Vector3>{{0, 0, 0}});
    LightmapSettings::SetLightProbes(probes.get());
    Ref<Engine::SceneObject> templ = Engine::SceneFile::LoadTemplate(text, "Lit.prefab");
    ASSERT_NE(templ, nullptr);
    // Checks are made on the copy, not on the template. References 11 and 21 name renderers in the
    // children, and they have to lead to the copy's own renderers for the indices and the property
    // block below to appear there.
    Ref<Engine::SceneObject> lit = SceneObject::Instantiate(*templ);
    Render("template");
    SceneObject* wall = lit->transform().Find("Wall")->object();
    auto* wallRenderer = wall->GetComponent<Engine::MeshRenderer>();
    // The template's own lightmap, appended, re-pointed its renderer.
    ASSERT_EQ(LightmapSettings::lightmapCount(), 1);
    EXPECT_EQ(LightmapSettings::Entry(0)->lightmapColor.get(), own.get());
    EXPECT_EQ(wallRenderer->lightmapIndex, 0);
    EXPECT_EQ(wallRenderer->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(probes->probe(0).Get(0, 0), 0.5f) << "applied on enable";
    EXPECT_EQ(lit->GetComponent<Engine::ReflectionProbe>()->bakedTexture.get(), cube.get());
    auto* sign = lit->transform().Find("Sign")->object()->GetComponent<Engine::MeshRenderer>();
    Engine::MaterialPropertyBlock block;
    sign->GetPropertyBlock(block);
    // The placement is kept in the renderer's property block, which leaves the material itself
    // alone.
    EXPECT_EQ(block.GetVector("_LightmapUV"), Vector4(1, 1, 0, 0));
    EXPECT_EQ(sign->lightmapIndex, 3) << "the stored placement";
    EXPECT_EQ(sign->object()->GetComponent<MeshLightmapSetting>(), nullptr) << "removed itself";
    EXPECT_NE(lit->GetComponent<Core::Utils::Extension::MeshRendererExtend>(), nullptr);
    Engine::SceneFile::SetAssetResolver(nullptr);
}

}  // namespace
