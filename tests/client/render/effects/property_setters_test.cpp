// The property-setter components: what they put in the renderer's block, and what their shaders draw from it.

#include <gtest/gtest.h>

#include <filesystem>

#include "client/render/effects/property_setters.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;

// Checks setter components at two levels: the values they leave in a renderer's property block,
// and the pixels a shader draws from those values. The helpers build a camera and a sprite or quad
// that fills its view, and a test then adds the component under test to that renderer's object.
// Components that apply their values per frame need a Player::Step before the block is read or the
// scene is rendered.
class PropertySetterTest : public testing::Test {
protected:
    static constexpr int size = 64;

    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    PropertySetterTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    // The body runs before the members go, so the device is released while the context is still
    // there.
    ~PropertySetterTest() override { Engine::Graphics::ReleaseDevice(); }

    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }

    /// An orthographic camera whose view is the square from -1 to 1 in x and y.
    void MakeCamera() {
        Ref<SceneObject> object = SceneObject::Create("camera");
        object->transform().SetPosition({0, 0, -5});
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        // Black, so that a pixel nothing was drawn on counts as unlit.
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
    }

    /// A white sprite two units wide that fills the camera's view.
    Engine::SpriteRenderer& FullSprite(const char* shader) {
        auto* texture = Engine::Texture2D::Builtin("white");
        // Four pixels at 2 pixels per unit give a width of 2 units, and the central pivot makes it
        // run from -1 to 1.
        _sprite = Engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2);
        Ref<SceneObject> object = SceneObject::Create("sprite");
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(_sprite.get());
        _material = MakeRef<Engine::Material>(Engine::Shader::Find(shader));
        renderer->SetSharedMaterial(_material.get());
        return *renderer;
    }

    /// A quad from -1 to 1 with uvs from 0 to 1, drawn with `shader`.
    Engine::MeshRenderer& FullQuad(const char* shader) {
        _quad = MakeRef<Engine::Mesh>();
        _quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        _quad->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        _quad->SetTriangles(triangles);
        Ref<SceneObject> object = SceneObject::Create("quad");
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(_quad.get());
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        _material = MakeRef<Engine::Material>(Engine::Shader::Find(shader));
        renderer->SetSharedMaterial(_material.get());
        return *renderer;
    }

    /// The drawn frame, and whether a pixel is lit.
    Engine::Gpu::Image Render(const std::string& name) {
        Engine::Camera::RenderAll();
        Engine::Gpu::Image frame = context->ReadBackBuffer();
        std::filesystem::create_directories("build/test-output");
        frame.WritePng("build/test-output/" + name + ".png");
        return frame;
    }
    // The brightest channel decides, so a pure red or blue pixel counts as lit as well as a white
    // one.
    static bool Lit(const Engine::Gpu::Image& frame, int x, int y) {
        const auto p = frame.Pixel(x, y);
        return std::max({p[0], p[1], p[2]}) > 128;
    }

    // First of the members and so the last to be destroyed; sprite, material and mesh go before
    // it.
    std::unique_ptr<Engine::Gpu::Context> context;
    Ref<Engine::Sprite> _sprite;
    Ref<Engine::Material> _material;
    Ref<Engine::Mesh> _quad;
};

// Reads through a temporary copy of the renderer's block. A name that is not in the block gives 0,
// so a result of 0 does not show that the value was ever set.
float BlockFloat(const Engine::Renderer& renderer, const char* name) {
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(name);
}

Engine::Vector4 BlockVector(const Engine::Renderer& renderer, const char* name) {
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetVector(name);
}

TEST_F(PropertySetterTest, RadialFillGivesTheWholeDegreesLeftOut) {
    auto& renderer = FullSprite("Effects/RadialFill");
    auto* fill = renderer.object()->AddComponent<RadialFill>();
    EXPECT_EQ(BlockFloat(renderer, "_Arc1"), 0) << "enabling applies the stored fill of 1";
    // The arc is 360 minus the whole degrees that are filled. For 0.9999 the fill is 359.96
    // degrees, cut to 359, which leaves 1; for 0.25 it is 90, which leaves 270.
    const struct {
        float amount;
        float arc;
    } cases[] = {{1, 0}, {0.5f, 180}, {0, 360}, {0.9999f, 1}, {0.25f, 270}};
    for (const auto& c : cases) {
        fill->SetFillAmount(c.amount);
        EXPECT_EQ(BlockFloat(renderer, "_Arc1"), c.arc) << c.amount;
        EXPECT_EQ(fill->fillAmount, c.amount);
    }
    // The type chooses which property the next SetFillAmount writes. "_Arc1" therefore still holds
    // 270 from the last case, a fill of 0.25.
    fill->type = RadialFill::eRaialType::arc2;
    fill->SetFillAmount(0.5f);
    EXPECT_EQ(BlockFloat(renderer, "_Arc2"), 180);
    EXPECT_EQ(BlockFloat(renderer, "_Arc1"), 270) << "the other arc keeps its value";
}

TEST_F(PropertySetterTest, RadialFillOfAQuarterShowsTheQuarterClockwiseFromTheTop) {
    MakeCamera();
    auto& renderer = FullSprite("Effects/RadialFill");
    auto* fill = renderer.object()->AddComponent<RadialFill>();
    fill->SetFillAmount(0.25f);
    Engine::Gpu::Image frame = Render("radial_fill_quarter");
    int lit = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) lit += Lit(frame, x, y);
    // A quarter of 4096 pixels is 1024. The tolerance of 64 allows for pixels along the two cut
    // edges.
    EXPECT_NEAR(lit, size * size / 4, size);
    // Pixels 16 and 48, well away from the cuts through the middle of the frame.
    const int q = size / 4, h = size * 3 / 4;  // Centres of the four quadrants; the screen's origin is bottom left.
    EXPECT_TRUE(Lit(frame, h, h)) << "top right";
    EXPECT_FALSE(Lit(frame, q, h)) << "top left";
    EXPECT_FALSE(Lit(frame, q, q)) << "bottom left";
    EXPECT_FALSE(Lit(frame, h, q)) << "bottom right";

    fill->type = RadialFill::eRaialType::arc2;
    fill->SetFillAmount(0.5f);
    frame = Render("radial_fill_half_both_ways");
    // Half a turn centred on the top, with the quarter cut of the first arc still in place: the top right only.
    EXPECT_TRUE(Lit(frame, h, h));
    // Filling the first arc completely takes its cut away, so only the half turn of the second arc
    // remains and the whole top half shows.
    fill->type = RadialFill::eRaialType::arc1;
    fill->SetFillAmount(1);
    frame = Render("radial_fill_half_top");
    EXPECT_TRUE(Lit(frame, q, h) && Lit(frame, h, h));
    EXPECT_FALSE(Lit(frame, q, q) || Lit(frame, h, q));
}

TEST_F(PropertySetterTest, MpbSetterAppliesTheFloatToEachFloatEntryAndSkipsUnchangedValues) {
    auto& renderer = FullSprite("Effects/RadialFill");
    Ref<SceneObject> object(renderer.object());
    // Switched off while the lists are filled, so that the component is enabled with all three
    // entries in place.
    object->SetActive(false);
    auto* setter = object->AddComponent<MPBSetter>();
    // Names and types are matched by position: "_A" and "_B" are floats and take float_1, while
    // "_Tint" is a colour.
    setter->nameList = {"_A", "_Tint", "_B"};
    setter->typeList = {MPBSetter::MPBSetterType::Float, MPBSetter::MPBSetterType::Color,
                        MPBSetter::MPBSetterType::Float};
    setter->float_1 = 0.75f;
    setter->color_1 = Engine::Color(1, 0, 0, 1);
    object->SetActive(true);
    EXPECT_EQ(setter->setterCount(), 3);
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(BlockFloat(renderer, "_A"), 0.75f);
    EXPECT_EQ(BlockFloat(renderer, "_B"), 0.75f);
    EXPECT_EQ(BlockVector(renderer, "_Tint"), Engine::Vector4(0, 0, 0, 0)) << "colours are not applied per frame";

    setter->SetColor("_Tint", Engine::Color(0, 1, 0, 1));
    // The version serves as a counter of changes to the renderer's values. If it stays the same
    // over the next three calls, none of them applied the block again.
    const uint32_t version = renderer.values()->version();
    setter->SetColor("_Tint", Engine::Color(0, 1, 0, 1));
    // Differs by a millionth in blue, which the setter treats as equal; an exact comparison would
    // apply the block here.
    setter->SetColor("_Tint", Engine::Color(0, 1, 0.000001f, 1));
    setter->SetFloat("_A", 0.75f);
    EXPECT_EQ(renderer.values()->version(), version) << "equal values do not apply the block again";
    setter->SetVector("_V", {1, 2, 3, 4});
    EXPECT_EQ(BlockVector(renderer, "_V"), Engine::Vector4(1, 2, 3, 4));
    // The colour set earlier is still there after SetVector, so the setter adds to its values and
    // does not start from an empty block.
    EXPECT_EQ(BlockVector(renderer, "_Tint"), Engine::Vector4(0, 1, 0, 1));

    // Without a renderer nothing happens.
    Ref<SceneObject> bare = SceneObject::Create("bare");
    EXPECT_NO_THROW(bare->AddComponent<MPBSetter>()->SetFloat("_A", 1));
}

TEST_F(PropertySetterTest, AtlasClipShowsOneSpriteOfTheAtlas) {
    MakeCamera();
    auto& renderer = FullQuad("Effects/AtlasClip");
    auto texture = MakeRef<Engine::Texture2D>(256, 256);
    // Blue everywhere at first, so sampling outside the red sprite shows up as blue in the frame.
    std::vector<Engine::Color> pixels(256 * 256, Engine::Color(0, 0, 1, 1));
    // The texture's rows run from the bottom: the top 32 rows, left 64 columns are red (the sprite "red").
    for (int y = 224; y < 256; ++y)
        for (int x = 0; x < 64; ++x) pixels[std::size_t(y * 256 + x)] = Engine::Color(1, 0, 0, 1);
    texture->SetPixels(pixels);
    texture->Apply();
    // The atlas counts y from the top, while the texture's rows start at the bottom. The sprite at
    // y 0 with height 32 therefore covers texture rows 224 to 255.
    Ref<WidgetAtlas> atlas = WidgetAtlas::Parse(
        R"({"sprites": [{"name": "red", "x": 0, "y": 0, "width": 64, "height": 32},
                        {"name": "blue", "x": 128, "y": 128, "width": 64, "height": 64}]})",
        texture);
    auto* clip = renderer.object()->AddComponent<ImageClip_Atlas>();

    clip->SetMatSprite("red");  // No atlas yet: nothing.
    EXPECT_FALSE(renderer.HasPropertyBlock());
    clip->SetAtlas(atlas.get());
    clip->SetMatSprite("none");
    // An unknown sprite name must not leave even an empty block behind.
    EXPECT_FALSE(renderer.HasPropertyBlock());

    clip->SetMatSprite("red");
    // Start and size along u, then start and size along v, as fractions of 256: 0, 64/256 = 0.25,
    // 224/256 = 0.875 and 32/256 = 0.125.
    EXPECT_EQ(BlockVector(renderer, "_Offset"), Engine::Vector4(0, 0.25f, 0.875f, 0.125f));
    EXPECT_EQ(_material->GetTexture("_MainTex"), texture.get());
    Engine::Gpu::Image frame = Render("atlas_clip_red");
    // The middle and two opposite corners: red at these points with little blue means the sprite
    // is stretched over the whole quad and the rest of the atlas stays out.
    for (const auto& [x, y] : {std::pair{4, 4}, {32, 32}, {60, 60}}) {
        const auto p = frame.Pixel(x, y);
        EXPECT_GT(p[0], 200) << x << "," << y;
        EXPECT_LT(p[2], 50) << x << "," << y;
    }
    clip->SetMatSprite("blue");
    frame = Render("atlas_clip_blue");
    EXPECT_GT(frame.Pixel(32, 32)[2], 200);
}

TEST_F(PropertySetterTest, FillComponentSetsTheChosenPropertyFromTheFrameItWasAdded) {
    auto& renderer = FullSprite("Effects/RadialFill");
    auto* fill = renderer.object()->AddComponent<SpriteRendererFillComponent>();
    // The component has no property name yet, so there is nowhere to put the value and the call
    // throws.
    EXPECT_THROW(fill->SetFillValue(90), Engine::Error) << "before a property was chosen";
    // A null material means that only the property name is chosen; the renderer goes on using the
    // material it has.
    fill->SetMaterial("_Arc1", nullptr);
    fill->SetFillValue(45);
    EXPECT_EQ(BlockFloat(renderer, "_Arc1"), 45) << "before its start";
    // The component's start happens in this step, after a value has already been set, and must not
    // reset that value.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(BlockFloat(renderer, "_Arc1"), 45) << "its start keeps what was set";
    auto other = MakeRef<Engine::Material>(Engine::Shader::Find("Effects/RadialFill"));
    fill->SetMaterial("_Arc1", other.get());
    EXPECT_EQ(renderer.sharedMaterial(), other.get());
    fill->SetFillValue(90);
    // Values go into the renderer's block and not into the material, so they work the same after
    // the material has been exchanged.
    EXPECT_EQ(BlockFloat(renderer, "_Arc1"), 90);
    fill->SetMaterial("_Arc2", nullptr);
    EXPECT_EQ(renderer.sharedMaterial(), other.get()) << "no material keeps the renderer's";
}

TEST_F(PropertySetterTest, ShadowBinderFeedsItsPositionToEveryRenderer) {
    MakeCamera();
    auto& first = FullQuad("Unlit/Color");
    Ref<SceneObject> second = SceneObject::Create("second");
    auto* other = second->AddComponent<Engine::SpriteRenderer>();
    // Gives the first renderer a block of its own, to see whether the binder merges with it or
    // replaces it.
    Engine::MaterialPropertyBlock old;
    old.SetFloat("_Old", 1);
    first.SetPropertyBlock(old);

    Ref<SceneObject> binderObject = SceneObject::Create("binder");
    binderObject->transform().SetPosition({2, 0, 3});
    auto* binder = binderObject->AddComponent<UIShadowBinder>();
    binder->modelOffset = {0, 1, 0};
    // The null entry in the middle checks that a gap in the list is skipped and that the renderer
    // after it is still served.
    binder->renders = {&first, nullptr, other};
    Engine::Player::Step(1.0f / 30);
    // Position (2, 0, 3) plus the offset (0, 1, 0), with 0 as the fourth component.
    EXPECT_EQ(BlockVector(first, "_ModelPosition"), Engine::Vector4(2, 1, 3, 0));
    EXPECT_EQ(BlockVector(*other, "_ModelPosition"), Engine::Vector4(2, 1, 3, 0));
    EXPECT_EQ(BlockFloat(first, "_Old"), 0) << "the binder's block replaces the old one";
}

TEST_F(PropertySetterTest, PlanarShadowLiesOnTheGroundThroughTheModelPosition) {
    // Looking straight down, screen up is +z. An upright quad (x and y from -1 to 1, at z = 0) casts its shadow
    // onto the ground at y = -0.5 along a light slanting towards +z: the shadow covers z from 0 to 1.5.
    Ref<SceneObject> cameraObject = SceneObject::Create("camera");
    cameraObject->transform().SetPosition({0, 5, 0});
    cameraObject->transform().SetEulerAngles({90, 0, 0});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    // Four units over 64 pixels make 16 pixels per unit, the scale behind the sample points below.
    camera->orthographicSize = 2;
    camera->backgroundColor = Engine::Color(0, 0, 0, 1);
    auto& renderer = FullQuad("Effects/PlanarShadow");
    // A white shadow on the black background, so that Lit() is true exactly where the shadow
    // falls.
    _material->SetColor("_ShadowColor", Engine::Color(1, 1, 1, 1));
    // For each unit it falls, the shadow moves one unit towards +z. The quad's top edge at y = 1
    // is 1.5 above the ground and so lands at z = 1.5.
    _material->SetVector("_ShadowDirection", {0, -1, 1, 0});
    Ref<SceneObject> binderObject = SceneObject::Create("binder");
    // The height of -0.5 reaches the shader through "_ModelPosition" and places the ground there.
    binderObject->transform().SetPosition({0, -0.5f, 0});
    binderObject->AddComponent<UIShadowBinder>()->renders = {&renderer};
    // Without this step the binder would not have written the position before the frame is drawn.
    Engine::Player::Step(1.0f / 30);
    Engine::Gpu::Image frame = Render("planar_shadow");
    // Pixel 32 is z = 0 and the shadow ends 24 pixels further, at 56. The samples lie at rows 40
    // and 52 inside it, at 60 beyond it and at 24 behind the quad.
    const int c = size / 2;
    EXPECT_TRUE(Lit(frame, c, c + size / 8)) << "just beyond the quad's foot";
    EXPECT_TRUE(Lit(frame, c, c + size * 5 / 16)) << "near the far end of the shadow";
    EXPECT_FALSE(Lit(frame, c, c + size * 7 / 16)) << "beyond the shadow";
    EXPECT_FALSE(Lit(frame, c, c - size / 8)) << "behind the quad";
    // Column 60 is x = 1.75, outside the quad's edge at x = 1; the light has no sideways part, so
    // the shadow is no wider than the quad.
    EXPECT_FALSE(Lit(frame, c + size * 7 / 16, c + size / 8)) << "beside the quad";
}

}  // namespace
