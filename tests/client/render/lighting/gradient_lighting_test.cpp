/*
 * Checks how colours picked from gradients and the character light settings reach materials,
 * sprites, lights and shader globals, partly by rendering a model and reading its centre pixel. A
 * LightColorController evaluates its gradients at its time and colours the setters registered with
 * it during a player step. LightAddtiveComponent pushes character colours to shader globals, and
 * LightAttribute feeds lights in numbered slots to a shader. The rendering tests set the ambient
 * global they depend on before they draw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "client/render/lighting/light_addtive_component.h"
#include "client/render/lighting/light_attribute.h"
#include "client/render/lighting/light_color_controller.h"
#include "client/render/lightmaps/lightmap_shaders.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "tests/client/client_registry.h"

namespace {

using Engine::Color;
using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using GameFrameWork::LightAttribute;
using GameFrameWork::LightColorController;
using GameFrameWork::LightColorSetter;
using GameFrameWork::LightSetter;
using GameFrameWork::MaterialColorSetter;
using Wyb::TA::LightAddtiveComponent;

constexpr int size = 32;

// Gives each test its own GPU context. TearDown unloads the scene while the context still lives,
// then the destructor releases the device before the context member goes.
class GradientLightingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }
    GradientLightingTest()
        : context(std::make_unique<Engine::Gpu::Context>(Engine::Gpu::ContextOptions{.width = size, .height = size})) {}
    ~GradientLightingTest() override { Engine::Graphics::ReleaseDevice(); }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Engine::Player::Shutdown();
    }
    /// Red at 0 to blue at 1, opaque.
    static Ref<Engine::Gradient> RedToBlue() {
        auto gradient = MakeRef<Engine::Gradient>();
        // Each key is a value and its place from 0 to 1, so time 0.5 gives (0.5, 0, 0.5). Alpha
        // stays 1 throughout.
        const Engine::GradientColorKey colors[] = {{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}};
        const Engine::GradientAlphaKey alphas[] = {{1, 0}, {1, 1}};
        gradient->SetKeys(colors, alphas);
        return gradient;
    }
    static Engine::Gpu::Image Frame(Engine::Gpu::Context& context, float seconds = 0.1f) {
        // The step comes first because the scripts set colours during it; drawing first would show
        // the previous step's colours. Every call also moves time and the frame count on, which
        // the fade and the slot recheck depend on.
        Engine::Player::Step(seconds);
        Engine::Camera::RenderAll();
        return context.ReadBackBuffer();
    }

    std::unique_ptr<Engine::Gpu::Context> context;
};

TEST_F(GradientLightingTest, GradientAndCharacterLightsTintAModel) {
    Ref<SceneObject> cameraObject = SceneObject::Create("camera");
    cameraObject->transform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0, 0, 0, 1);
    // White ambient light is the model's only light, as the three character colours below are set
    // to black.
    Engine::Shader::SetGlobalColor("_AmbientColor", Color(1, 1, 1, 1));

    // A model facing the camera, drawn with the character shader.
    auto mesh = MakeRef<Engine::Mesh>();
    mesh->SetVertices({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
    mesh->SetNormals(std::vector<Engine::Vector3>(4, {0, 0, -1}));
    mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    auto material = MakeRef<Engine::Material>(Engine::Shader::Find(LightAddtiveComponent::characterShader));
    Ref<SceneObject> model = SceneObject::Create("model");
    model->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());

    auto* character = SceneObject::Create("character light")->AddComponent<LightAddtiveComponent>();
    character->CharacterMainLightColor = Color(0, 0, 0, 1);
    character->CharacterViewLightColor = Color(0, 0, 0, 1);
    character->CharacterRimColor = Color(0, 0, 0, 1);
    character->ParameterPush();

    Ref<SceneObject> lights = SceneObject::Create("lights");
    auto* controller = lights->AddComponent<LightColorController>();
    controller->lightGradientList->items = {RedToBlue()};
    auto* setter = lights->AddComponent<MaterialColorSetter>();
    setter->material = material;

    auto pixel = [&](const Engine::Gpu::Image& frame) {
        auto p = frame.Pixel(size / 2, size / 2);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Red at half brightness: down value 0.5 at rate 1.
    auto frame = Frame(*context);
    // Full red darkened by half is 0.5 × 255 ≈ 128. The tolerance absorbs rounding.
    EXPECT_NEAR(pixel(frame)[0], 128, 3);
    EXPECT_EQ(pixel(frame)[2], 0);
    EXPECT_EQ(material->GetColor("_TintColor"), Color(0.5f, 0, 0, 0.5f));

    // The scripts move along the gradient: blue.
    controller->time = 1;
    frame = Frame(*context);
    EXPECT_EQ(pixel(frame)[0], 0);
    EXPECT_NEAR(pixel(frame)[2], 128, 3);

    // The character environment tint darkens it; the global light value darkens it more.
    character->CharacterEnvLightTint = Color(0.5f, 0.5f, 0.5f, 1);
    character->ParameterPush();
    // The factors multiply: 255 × 0.5 (down value) × 0.5 (environment tint) ≈ 64, and a global
    // light value of 0.5 halves that again to 32.
    EXPECT_NEAR(pixel(Frame(*context))[2], 64, 3);
    controller->lightGlobalValue = 0.5f;
    EXPECT_NEAR(pixel(Frame(*context))[2], 32, 3);
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat("_GLightValue"), 0.5f);

    // A fade takes the darkening away over its time.
    controller->lightGlobalValue = 1;
    controller->fadeTime = 0.5f;
    controller->playFade = true;
    // Ten steps of 0.1 s make 1 s, twice the fade time, so the fade has ended by then. With rate
    // at 0 the down value no longer counts, and only the environment tint of 0.5 is left: 255 ×
    // 0.5 ≈ 128.
    for (int i = 0; i < 10; ++i) Frame(*context, 0.1f);
    EXPECT_FALSE(controller->playFade);
    EXPECT_EQ(controller->rate, 0);
    EXPECT_NEAR(pixel(Frame(*context))[2], 128, 3);

    // Where the scene has light probes, the environment light is the model's probe.
    auto probes = MakeRef<Engine::LightProbes>(std::vector<Engine::Vector3>{{0, 0, 0}});
    Engine::SphericalHarmonicsL2 sh;
    sh.Set(2, 0, 0.5f);  // half blue from everywhere, where the ambient colour is white
    probes->SetBakedProbes({sh});
    // Measured just before the probe is set, with everything else unchanged, so the half-strength
    // probe must give half of it.
    const int ambientBlue = pixel(Frame(*context))[2];
    Engine::LightmapSettings::SetLightProbes(probes.get());
    const auto probed = pixel(Frame(*context));
    // The settings are static and the probe object is local to this test, so the probes are taken
    // out again before the checks.
    Engine::LightmapSettings::SetLightProbes(nullptr);
    EXPECT_NEAR(probed[2], ambientBlue / 2, 3);
    // Rules out a black reference, which would let the halving check pass with nothing drawn.
    EXPECT_GT(ambientBlue, 100);

    // With no character light enabled the globals fall to black.
    character->SetEnabled(false);
    EXPECT_EQ(pixel(Frame(*context)), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(GradientLightingTest, SettersRegisterOnceAndWhitenWhenGone) {
    Ref<SceneObject> root = SceneObject::Create("root");
    auto* controller = root->AddComponent<LightColorController>();
    controller->lightGradientList->items = {RedToBlue()};
    controller->downValue = 0;
    Ref<SceneObject> child = SceneObject::Create("sprite");
    child->transform().SetParent(&root->transform());
    auto* sprite = child->AddComponent<Engine::SpriteRenderer>();
    auto* spriteSetter = child->AddComponent<LightColorSetter>();
    auto* outOfRange = SceneObject::Create("odd")->AddComponent<LightColorSetter>();
    // The list holds one gradient, so index 5 matches none. The setter still registers and is one
    // of the three counted below, and the step must get past it.
    outOfRange->gradientIndex = 5;
    outOfRange->object()->transform().SetParent(&root->transform());
    auto* global = root->AddComponent<MaterialColorSetter>();
    // With no material assigned, the colour goes to the shader global of this name instead.
    global->propertyName = "_TestTint";
    Engine::Player::Step(0.1f);

    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 1)) << "the nearest controller above it";
    EXPECT_EQ(controller->setterCount(), 3);
    controller->RegisterSetter(spriteSetter);
    EXPECT_EQ(controller->setterCount(), 3);
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_TestTint"), Engine::Vector4(1, 0, 0, 1));
    // A component that is not a setter, here the controller itself, is refused with an exception.
    EXPECT_THROW(controller->RegisterSetter(controller), Engine::Error);

    controller->time = 0.5f;
    Engine::Player::Step(0.1f);
    EXPECT_EQ(sprite->color(), Color(0.5f, 0, 0.5f, 1));

    // Destroys the component and leaves its object alive. The setter has to drop out of the
    // controller's count and put its global back to white.
    SceneObject::DestroyImmediate(global);
    EXPECT_EQ(controller->setterCount(), 2);
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_TestTint"), Engine::Vector4(1, 1, 1, 1));
}

TEST_F(GradientLightingTest, CharacterGlobalsFallToBlackWithTheLastInstance) {
    auto* first = SceneObject::Create("a")->AddComponent<LightAddtiveComponent>();
    auto* second = SceneObject::Create("b")->AddComponent<LightAddtiveComponent>();
    second->CharacterRimColor = Color(0.2f, 0.3f, 0.4f, 1);
    second->ParameterPush();
    // The count is static, so it is 2 only if earlier tests' components have gone, which TearDown
    // sees to.
    EXPECT_EQ(LightAddtiveComponent::scriptNum(), 2);
    first->SetEnabled(false);
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_CharacterRimColor"), Engine::Vector4(0.2f, 0.3f, 0.4f, 1));
    second->SetEnabled(false);
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_CharacterRimColor"), Engine::Vector4(0, 0, 0, 1));
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_CharacterLightColor"), Engine::Vector4(0, 0, 0, 1));
}

TEST_F(GradientLightingTest, ALightSetterColoursTheLightThatFourLightShadersSee) {
    Ref<SceneObject> cameraObject = SceneObject::Create("camera");
    cameraObject->transform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color(0, 0, 0, 1);
    Engine::Shader::SetGlobalColor("_AmbientColor", Color(0, 0, 0, 1));
    auto mesh = MakeRef<Engine::Mesh>();
    mesh->SetVertices({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
    mesh->SetNormals(std::vector<Engine::Vector3>(4, {0, 0, -1}));
    mesh->SetUVs(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    auto material = MakeRef<Engine::Material>(Engine::Shader::Find(GameFrameWork::LightmapShaders::lightmapped));
    Ref<SceneObject> model = SceneObject::Create("model");
    model->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.get());
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material.get());

    // A point light one unit in front of the model, coloured from the gradient by the controller above it.
    Ref<SceneObject> lights = SceneObject::Create("lights");
    auto* controller = lights->AddComponent<LightColorController>();
    controller->lightGradientList->items = {RedToBlue()};
    controller->downValue = 0;
    Ref<SceneObject> lamp = SceneObject::Create("lamp");
    lamp->transform().SetParent(&lights->transform());
    lamp->transform().SetPosition({0, 0, -1});
    auto* light = lamp->AddComponent<Engine::Light>();
    light->range = 5;
    lamp->AddComponent<LightSetter>();
    auto* noLight = SceneObject::Create("no light")->AddComponent<LightSetter>();
    noLight->object()->transform().SetParent(&lights->transform());
    // Must come before the LightAttribute exists: a slot reads its light's colour once, so the
    // lamp has to be red by then.
    Engine::Player::Step(0.1f);
    EXPECT_EQ(light->color, Color(1, 0, 0, 1));

    auto* attribute = SceneObject::Create("four lights")->AddComponent<LightAttribute>();
    attribute->lightObj0 = light;
    // Each call draws a new frame and so also steps the player by 0.1 s.
    auto pixel = [&] { return Frame(*context).Pixel(size / 2, size / 2); };
    auto lit = pixel();
    EXPECT_NEAR(lit[0], 128, 3) << "colour / (1 + d² × 25 / range²) at one unit";
    EXPECT_EQ(lit[2], 0);
    // The stored attenuation is 25 / range²: 1 for the range of 5 here, and 0.25 for the range of
    // 10 used in slot 2 below.
    EXPECT_EQ(attribute->attenuations().x, 1);
    EXPECT_EQ(attribute->colors()[0], Engine::Vector4(1, 0, 0, 1));

    // The gradient moves the light's colour, but a slot is read once: the shader keeps red.
    controller->time = 1;
    Frame(*context);
    EXPECT_EQ(light->color, Color(0, 0, 1, 1));
    EXPECT_NEAR(pixel()[0], 128, 3);
    EXPECT_EQ(pixel()[2], 0);
    // Slot 0 follows its light.
    lamp->transform().SetPosition({0, 0, -50});
    // At 50 units the light falls to 1 / (1 + 2500) of its colour, practically black.
    EXPECT_LT(pixel()[0], 5);

    // A light given to another slot later is read at the next 300th frame, colour times intensity.
    Ref<SceneObject> second = SceneObject::Create("second");
    second->transform().SetPosition({0, 0, -1});
    auto* secondLight = second->AddComponent<Engine::Light>();
    secondLight->color = Color(1, 0.5f, 0, 1);
    secondLight->intensity = 2;
    secondLight->range = 10;
    attribute->lightObj2 = secondLight;
    Frame(*context);
    EXPECT_FALSE(attribute->handled(2));
    while (Engine::Time::frameCount() % LightAttribute::recheckFrames != 0) Engine::Player::Step(0.01f);
    // Slots are rechecked when the frame count is a multiple of recheckFrames, so the loop above
    // steps, without drawing, just until that frame.
    EXPECT_TRUE(attribute->handled(2));
    EXPECT_EQ(attribute->colors()[2], Engine::Vector4(2, 1, 0, 2));
    EXPECT_FLOAT_EQ(attribute->attenuations().z, 0.25f);
    // Green is sampled because the first light has none. At one unit the second gives 1 / (1 +
    // 0.25) = 0.8 of its green, well over 100.
    EXPECT_GT(pixel()[1], 100) << "the second light lights the model";

    // Shader globals are set through static calls, so the light colours are cleared and the
    // ambient is set to grey before the next test.
    Engine::Shader::SetGlobalVectorArray("_4LightColor", std::vector<Engine::Vector4>(4));
    Engine::Shader::SetGlobalColor("_AmbientColor", Color(0.25f, 0.25f, 0.25f, 1));
}

}  // namespace
