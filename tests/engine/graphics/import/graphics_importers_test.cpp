/*
 * Packs small files into asset bundles in memory, loads them back through the importers and checks
 * the assets that come out. The tests cover plain loading, models drawn by a camera, damaged
 * entries, references across bundles and the release of GL objects; one more checks the shaping of
 * Arabic text. Types and importers are registered once for the suite, because the registry is
 * shared by the process and gets sealed. Bundles and the player are global too, so TearDown clears
 * them after each test. Assets refer to one another by path or file name, and much of the checking
 * is that such a name leads to the very same object.
 */
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/engine/graphics/import/cube_model.h"
#include "tests/support/log_capture.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_importers.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/import/graphics_importers.h"
#include "engine/graphics/import/material_file.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_render/display_text.h"
#include "engine/math/math_types.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/transform.h"
#include "engine/text/font.h"
#include "engine/text/system_fonts.h"

namespace Engine {

/// A component of a template that names a material, as game components do.
class MaterialHolder final : public Behaviour {
public:
    // The field's name here is the key under "fields" in `holderPrefab`; the two have to match for
    // the material to be filled in.
    static void Reflect(TypeBuilder<MaterialHolder>& type) {
        type.Base<Behaviour>().Field("material", &MaterialHolder::material);
    }
    Ref<Material> material;
};

namespace {

constexpr std::string_view flatShader = R"(#pragma shader "Test/Flat"
#pragma property _Color Color 0 1 0 1
#version 300 es
precision highp float;
#ifdef VERTEX
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
in vec3 a_position;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#endif
#ifdef FRAGMENT
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";

// Names the material by file name alone, so the same text works whether the bundle holds it under
// art/ or materials/.
constexpr std::string_view holderPrefab = R"({"object": {"id": 1, "name": "Holder", "components": [
    {"id": 2, "type": "Test.MaterialHolder", "fields": {"material": {"asset": "crate.mat"}}}]}})";

class GraphicsImportersTest : public GraphicsTest {
protected:
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        // Types must go in before Seal, so a registry that is already sealed cannot take
        // MaterialHolder and the suite is skipped.
        if (registry.sealed()) GTEST_SKIP() << "the registry was sealed by another suite in this process";
        RegisterReflectTypes(registry);
        RegisterMathTypes(registry);
        RegisterSceneTypes(registry);
        RegisterGraphicsTypes(registry);
        registry.Add<MaterialHolder>("Test.MaterialHolder");
        registry.Seal();
        RegisterContentImporters();
        RegisterGraphicsImporters();
    }
    void TearDown() override {
        // Unloading comes before the base's TearDown, so that the check for GL errors also covers
        // what the unloading did, and the context is still there for it.
        AssetBundle::UnloadAllAssetBundles(true);
        Player::Shutdown();
        GraphicsTest::TearDown();
    }

    // Goes through the finished bytes, so a test reads entries back from the bundle format and not
    // from the writer.
    static Ref<AssetBundle> Open(const BundleWriter& writer) { return AssetBundle::LoadFromMemory(writer.Finish()); }
};

TEST_F(GraphicsImportersTest, TurnsEntriesIntoGraphicsAssets) {
    // The font is a real one taken from the machine; where it isn't installed, the test stops at
    // the next line.
    const FontFile font = SystemFonts::Find("DejaVu Sans");
    ASSERT_FALSE(font.empty());
    BundleWriter writer;
    writer.Add("art/crate.png", Testing::SolidPng(4, 2, {200, 100, 50, 255}));
    writer.Add("art/cube.gltf", Testing::CubeGltf("crate.png"));
    writer.Add("art/flat.glsl", flatShader);
    writer.Add("art/crate.mat", R"({"shader": "Test/Flat", "renderQueue": 3000,
        "properties": {"_Color": [1, 0, 0, 1], "_Cutoff": 0.25}, "textures": {"_MainTex": "art/crate.png"}})");
    writer.Add("fonts/body.ttf", Testing::ReadFile(font.path));
    writer.Add("ui/holder.prefab", holderPrefab);
    writer.Add("scenes/town.scene", R"({"objects": [{"id": 1, "name": "Square"}]})");
    Ref<AssetBundle> bundle = Open(writer);
    ASSERT_TRUE(bundle);

    // Entries are fetched by file name without their folder, and the font below even without its
    // extension.
    Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>("crate.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixels32()[0].r, 200);
    // The asset's name is the file name without folder and extension.
    EXPECT_EQ(texture->name, "crate");

    Ref<Shader> shader = bundle->LoadAsset<Shader>("flat.glsl");
    ASSERT_TRUE(shader);
    EXPECT_EQ(Shader::Find("Test/Flat"), shader.get());  // Found by name once imported.

    Ref<Material> material = bundle->LoadAsset<Material>("crate.mat");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), shader.get());
    EXPECT_EQ(material->renderQueue(), 3000);
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(material->GetTexture("_MainTex"), texture.get());  // The same asset as the bundle's.

    Ref<Font> loaded = bundle->LoadAsset<Font>("body");
    EXPECT_TRUE(loaded);

    Ref<SceneObject> holder = bundle->LoadAsset<SceneObject>("holder.prefab");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isTemplate());
    // Comparing the references shows that the prefab got the material already loaded above and not
    // a second import of it.
    EXPECT_EQ(holder->GetComponent<MaterialHolder>()->material, material);
    EXPECT_EQ(ImportedAssetPath(*material), "art/crate.mat");
    // The prefab said just "crate.mat"; saving writes the full path that the import recorded.
    EXPECT_THAT(SceneFile::SaveTemplate(*holder), testing::HasSubstr(R"("art/crate.mat")"));

    // A scene in a bundle loads by its name.
    ASSERT_TRUE(SceneManager::HasScene("town"));
    SceneManager::LoadScene("town");
    // No player loop runs in the test, so the requested load is carried out by hand before Square
    // is looked up.
    SceneManager::ProcessLoads();
    EXPECT_TRUE(SceneObject::Find("Square"));
}

TEST_F(GraphicsImportersTest, ModelsBecomeTemplatesThatDrawTheirTexture) {
    BundleWriter writer;
    writer.Add("models/cube.gltf", Testing::CubeGltf("crate.png", "1, 1, 1, 1"));
    writer.Add("models/crate.png", Testing::SolidPng(2, 2, {255, 255, 255, 255}));
    // This picture isn't in the bundle. The model must load all the same, with its colour factor
    // of red left to show.
    writer.Add("models/red.gltf", Testing::CubeGltf("missing.png", "1, 0, 0, 1"));
    Ref<AssetBundle> bundle = Open(writer);
    Ref<SceneObject> model = bundle->LoadAsset<SceneObject>("cube.gltf");
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->isTemplate());
    auto* filter = model->GetComponentInChildren<MeshFilter>(true);
    auto* renderer = model->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_TRUE(filter && renderer);
    // 4 vertices for each of 6 faces, as CubeGltf writes them: the import neither merges nor
    // splits any.
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), 24);
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Simple/Lit");
    EXPECT_TRUE(renderer->sharedMaterial()->mainTexture());

    // Placed in front of a camera, the white cube and the red one (whose picture is missing) show lit.
    Ref<SceneObject> camera = SceneObject::Create("camera");
    // The camera looks along +z from here. With a half height of 1 on a square target it sees
    // -1..1 both ways, as the fixture's own view does.
    camera->transform().SetPosition({0, 0, -5});
    Camera* view = camera->AddComponent<Camera>();
    view->orthographic = true;
    view->orthographicSize = 1;
    view->backgroundColor = Color(0, 0, 0, 1);
    Ref<SceneObject> white = SceneObject::Instantiate(*model);
    // A cube of side 1 at x -0.5 covers pixels 0..16 and the red one 16..32, so the samples at 8
    // and 24 hit their middles.
    white->transform().SetPosition({-0.5f, 0, 0});
    Ref<SceneObject> red = SceneObject::Instantiate(*bundle->LoadAsset<SceneObject>("red.gltf"));
    red->transform().SetPosition({0.5f, 0, 0});
    ASSERT_TRUE(white->GetComponentInChildren<MeshFilter>()->sharedMesh());
    Camera::RenderAll();
    const Rgba left = Pixel(8, 16), right = Pixel(24, 16);
    // The exact shade depends on the lighting, so the checks are bounds and equal channels: 40 is
    // enough to tell a lit face from the black background.
    EXPECT_GT(left[0], 40);
    EXPECT_EQ(left[0], left[1]);  // Grey: white, shaded.
    EXPECT_GT(right[0], 40);
    EXPECT_LT(right[1], 5);
    Save("import-cubes");
}

TEST_F(GraphicsImportersTest, BadEntriesGiveNullAndAnError) {
    const Bytes png = Testing::SolidPng(4, 4, {1, 2, 3, 255});
    const std::string model = Testing::CubeGltf("crate.png");
    const FontFile font = SystemFonts::Find("DejaVu Sans");
    const Bytes fontBytes = Testing::ReadFile(font.path);
    Bytes badPngInModel = png;
    // A PNG has an 8-byte signature, then the header chunk's length, type and width at 4 bytes
    // each. Cutting at 20 ends the file inside the header, before the height.
    badPngInModel.resize(20);
    struct Case {
        std::string path;
        Bytes bytes;
    };
    // The entries fail at different stages: bytes that can't be decoded, text that can't be
    // parsed, and well-formed files that name a shader, texture, key or component type that
    // doesn't exist.
    const std::vector<Case> cases = {
        {"truncated.png", Bytes(png.begin(), png.begin() + long(png.size() / 2))},
        {"noise.jpg", Bytes(300, 0x5a)},
        {"empty.png", {}},
        {"truncated.gltf", ToBytes(std::string_view(model).substr(0, model.size() / 2))},
        {"notjson.gltf", ToBytes("{{{")},
        {"noise.glb", Bytes(64, 0x47)},
        {"truncated.ttf", Bytes(fontBytes.begin(), fontBytes.begin() + 200)},
        {"noise.otf", Bytes(500, 0x11)},
        {"broken.mat", ToBytes(R"({"shader": )")},
        {"noshader.mat", ToBytes(R"({"shader": "No/Such"})")},
        {"notexture.mat", ToBytes(R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "gone.png"}})")},
        {"unknown.mat", ToBytes(R"({"shader": "Unlit/Texture", "colour": 1})")},
        {"broken.glsl", ToBytes("#pragma shader \"Bad\"\n#version 300 es\nvoid main() { nope; }\n")},
        {"broken.prefab", ToBytes(R"({"object": {"components": [{"type": "No.Such"}]}})")},
    };
    BundleWriter writer;
    for (const Case& c : cases) writer.Add("bad/" + c.path, c.bytes);
    writer.Add("bad/crate.png", badPngInModel);  // The picture of the model below.
    writer.Add("bad/cube.gltf", model);
    Ref<AssetBundle> bundle = Open(writer);
    ASSERT_TRUE(bundle);
    std::vector<Case> all = cases;
    // Its damaged bytes are in the bundle already; the loop below reads the path alone, so the
    // empty bytes here don't matter.
    all.push_back({"crate.png", {}});
    for (const Case& c : all) {
        // A fresh capture for each case keeps an error logged for one entry from passing the check
        // of another.
        LogCapture log;
        EXPECT_FALSE(bundle->LoadAsset(c.path)) << c.path;
        const auto errors = log.errors();
        // At least one error has to name the entry itself. For notexture.mat a message about
        // gone.png alone would not do.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(c.path) != std::string::npos; }))
            << c.path << " logged " << testing::PrintToString(errors);
    }
    // Numbers a material keeps in a float or an int are refused where they stand, not narrowed.
    const std::pair<const char*, const char*> outOfRange[] = {
        {R"({"shader": "Unlit/Color", "renderQueue": 3000000000})", "/renderQueue"},
        {R"({"shader": "Unlit/Color", "properties": {"_Cutoff": 1e300}})", "/properties/_Cutoff"},
        {R"({"shader": "Unlit/Color", "properties": {"_Color": [1, 1, -1e39, 1]}})", "/properties/_Color/2"},
    };
    for (const auto& [text, place] : outOfRange) {
        try {
            // Read throws to its caller, unlike LoadAsset above, which gives null and logs.
            MaterialFile::Read(text, "bad/range.mat");
            ADD_FAILURE() << "no error: " << text;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("bad/range.mat"), testing::HasSubstr(place),
                                                     testing::HasSubstr("out of range")));
        }
    }
    // A model whose picture is damaged still loads, without that picture.
    Ref<SceneObject> cube = bundle->LoadAsset<SceneObject>("cube.gltf");
    ASSERT_TRUE(cube);
    EXPECT_TRUE(cube->GetComponentInChildren<MeshRenderer>(true)->sharedMaterial());
}

// A template in one bundle names a material in a second, whose texture lies in a third: it loads whatever the
// order the bundles were opened in, since names resolve when the asset is fetched.
TEST_F(GraphicsImportersTest, ReferencesAcrossBundlesResolveInEveryOpeningOrder) {
    BundleWriter templates, materials, textures;
    templates.Add("ui/holder.prefab", holderPrefab);
    materials.Add("materials/crate.mat", R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "crate.png"}})");
    textures.Add("textures/crate.png", Testing::SolidPng(2, 2, {9, 8, 7, 255}));
    // Finished once and opened again in each round, so that the rounds differ in nothing but the
    // order.
    const std::vector<Bytes> bytes{templates.Finish(), materials.Finish(), textures.Finish()};
    // next_permutation returns false after the last order in sorted sequence, so starting from the
    // sorted one visits all six.
    std::vector<int> order{0, 1, 2};
    do {
        std::vector<Ref<AssetBundle>> open(3);
        // A bundle is stored by its role, not by when it was opened: open[0] holds the template in
        // every round.
        for (const int i : order) open[size_t(i)] = AssetBundle::LoadFromMemory(bytes[size_t(i)]);
        Ref<SceneObject> holder = open[0]->LoadAsset<SceneObject>("holder.prefab");
        ASSERT_TRUE(holder) << order[0] << order[1] << order[2];
        const Ref<Material>& material = holder->GetComponent<MaterialHolder>()->material;
        ASSERT_TRUE(material);
        Texture* texture = material->GetTexture("_MainTex");
        ASSERT_TRUE(texture);
        // The same pointer, so the material uses the texture bundle's own asset and not a copy.
        EXPECT_EQ(texture, open[2]->LoadAsset<Texture2D>("crate.png").get());
        // Unloading with the assets makes the next round resolve its names afresh, and leaves no
        // texture behind for the failing case after the loop.
        for (const Ref<AssetBundle>& bundle : open) bundle->Unload(true);
    } while (std::next_permutation(order.begin(), order.end()));

    // Without the texture's bundle the material, and so the template, fails with a logged error.
    Ref<AssetBundle> a = AssetBundle::LoadFromMemory(bytes[0]), b = AssetBundle::LoadFromMemory(bytes[1]);
    // Starts after both bundles are open, so an error it holds comes from loading the template.
    LogCapture log;
    EXPECT_FALSE(a->LoadAsset<SceneObject>("holder.prefab"));
    EXPECT_FALSE(log.errors().empty());
}

// Needs no context, so it is a plain test without the fixture.
TEST(DisplayText, JoinsArabicAndPutsItInVisualOrder) {
    EXPECT_EQ(DisplayText::Shape("Hello, 世界"), "Hello, 世界");
    // Beh, then alef: the beh takes its initial form and the alef its final one, and right to left they swap.
    EXPECT_EQ(DisplayText::Shape("\u0628\u0627"), "\uFE8E\uFE91");
    // Lines are shaped and reordered one by one: the beh after the break joins nothing and takes
    // its isolated form, and it stays on its own line.
    EXPECT_EQ(DisplayText::Shape("\u0628\u0627\n\u0628"), "\uFE8E\uFE91\n\uFE8F");
    // Just the Arabic run is turned round; the Latin letters on either side keep their places.
    EXPECT_EQ(DisplayText::Shape("a \u0628\u0627 b"), "a \uFE8E\uFE91 b");
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST_F(GraphicsImportersTest, GlObjectsGoWithTheirAssets) {
    BundleWriter writer;
    writer.Add("crate.png", Testing::SolidPng(2, 2, {1, 2, 3, 255}));
    Ref<AssetBundle> bundle = Open(writer);
    Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>("crate.png");
    ASSERT_TRUE(texture);
    // The id is copied out while the texture is alive, as it is needed once more after the unload.
    const GLuint id = texture->gpu().id();
    EXPECT_TRUE(glIsTexture(id));
    bundle->Unload(true);
    // The Ref held here keeps the object itself in memory, so it can still be asked, though its GL
    // texture is gone.
    EXPECT_TRUE(texture->destroyed());
    EXPECT_FALSE(glIsTexture(id));
}

}  // namespace
}  // namespace Engine
