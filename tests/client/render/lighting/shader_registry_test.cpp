/*
 * Checks that shaders in a saved asset list can be looked up by their own name, from C++ and from
 * Lua, and that materials holding another copy of a shader are moved to the registered one. Load
 * instantiates the template, with assets resolved from the fixture's map, and Init then fills the
 * component's map and makes it the static instance. EditorShaderFixer uses that instance during a
 * player step, after the engine's own shaders. The static instance has to be cleared between
 * tests, which TearDown does.
 */
#include "client/render/lighting/extend_asset_behaviour.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_vm.h"
#include "tests/client/client_registry.h"

namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Shader;

// Compiles a new Shader on every call, so two with the same name are different objects and the
// tests can tell them apart by pointer. The doubled braces are fmt's way of writing a single one;
// only the name is filled in.
Ref<Shader> MakeShader(std::string_view name) {
    return Shader::Compile("test.glsl", fmt::format(R"(#pragma shader "{}"
#version 300 es
precision highp float;
#ifdef VERTEX
in vec3 a_position;
void main() {{ gl_Position = vec4(a_position, 1.0); }}
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() {{ fragColor = vec4(1.0); }}
#endif
)",
                                                    name));
}

// The asset list as a scene saves it: two shaders of one name, a texture, and another shader.
constexpr std::string_view kTemplate = R"({"object": {"name": "ExtendAssets", "components": [
    {"type": "Client.GameFrameWork.ExtendAssetBehaviour",
     "fields": {"assetList": [{"asset": "gray.glsl"}, {"asset": "icon.png"}, {"asset": "gray-copy.glsl"},
                              {"asset": "blur.glsl"}]}}]}})";

// Holds the assets the resolver hands out and the loaded objects, so both live through a test.
class ShaderRegistry : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterClientTypesForTests(); }

    void SetUp() override {
        assets = {{"gray.glsl", MakeShader("UI/Gray")},
                  {"gray-copy.glsl", MakeShader("UI/Gray")},
                  {"blur.glsl", MakeShader("Hidden/Blur")},
                  {"icon.png", MakeRef<Engine::Texture2D>(2, 2)}};
        // Captures this, so each SetUp installs a new resolver before a test loads anything. An
        // unknown name resolves to null, and the requested type is not looked at.
        Engine::SceneFile::SetAssetResolver([this](std::string_view name, const Engine::Type&) -> Ref<Engine::Object> {
            const auto found = assets.find(std::string(name));
            return found == assets.end() ? nullptr : found->second;
        });
    }
    void TearDown() override {
        ExtendAssetBehaviour::Clear();
        Engine::SceneManager::UnloadAll();
    }

    ExtendAssetBehaviour& Load() {
        Ref<SceneObject> loaded =
            SceneObject::Instantiate(*Engine::SceneFile::LoadTemplate(kTemplate, "ExtendAssets.prefab"));
        objects.push_back(loaded);
        return *loaded->GetComponent<ExtendAssetBehaviour>();
    }
    // The cast is unchecked: pass only names of shaders, not icon.png. An unknown name throws from
    // at().
    Shader* Asset(const std::string& name) { return static_cast<Shader*>(assets.at(name).get()); }

    std::map<std::string, Ref<Engine::Object>> assets;
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(ShaderRegistry, ServesTheFirstShaderOfEachNameFromTheSavedAssetList) {
    ExtendAssetBehaviour& registry = Load();
    ASSERT_EQ(registry.assetList->Count(), 4);
    EXPECT_EQ(ExtendAssetBehaviour::instance(), nullptr);  // Until the scripts' Init.

    registry.Init();
    registry.Init();  // Again: the same map.
    EXPECT_EQ(ExtendAssetBehaviour::instance(), &registry);
    EXPECT_EQ(registry.GetShader("UI/Gray"), Asset("gray.glsl"));
    EXPECT_EQ(registry.GetShader("Hidden/Blur"), Asset("blur.glsl"));
    EXPECT_EQ(registry.GetShader("UI/gray"), nullptr);
    EXPECT_EQ(registry.GetShader("icon.png"), nullptr);

    ExtendAssetBehaviour::Clear();
    EXPECT_EQ(ExtendAssetBehaviour::instance(), nullptr);
    EXPECT_EQ(registry.GetShader("UI/Gray"), Asset("gray.glsl"));  // The map stays on the component.

    ExtendAssetBehaviour& second = Load();
    registry.Init();
    second.Init();
    EXPECT_EQ(ExtendAssetBehaviour::instance(), &second);
    // The first registry is still alive and initialised, yet the instance goes to null and does
    // not fall back to it.
    SceneObject::DestroyImmediate(second.object());
    EXPECT_EQ(ExtendAssetBehaviour::instance(), nullptr);  // A destroyed registry serves nobody.
}

TEST_F(ShaderRegistry, IsReachableFromLua) {
    Load();
    Engine::LuaVM vm;
    // The object is searched under both names so that the script works whether or not
    // instantiation adds a suffix. The registry is cleared before the return, so the fourth result
    // tests the cleared instance.
    const std::vector<Engine::Value> results = vm.DoString(R"lua(
        local Registry = Client.GameFrameWork.ExtendAssetBehaviour
        local before = Registry.instance
        local found = Engine.SceneObject.Find("ExtendAssets(Clone)") or Engine.SceneObject.Find("ExtendAssets")
        local registry = found:GetComponent(Registry)
        registry:Init()
        local gray = Registry.instance:GetShader("UI/Gray").name
        local missing = Registry.instance:GetShader("UI/None")
        Registry.Clear()
        return before == nil, gray, missing == nil, Registry.instance == nil, registry.assetList.Count,
            registry.rtpcControls.Count
    )lua");
    ASSERT_EQ(results.size(), 6u);
    EXPECT_TRUE(results[0].AsBool());
    EXPECT_EQ(results[1].AsText(), "UI/Gray");
    EXPECT_TRUE(results[2].AsBool());
    EXPECT_TRUE(results[3].AsBool());
    EXPECT_EQ(results[4].AsInt64(), 4);
    // The template saves no rtpcControls, so the list is there but empty.
    EXPECT_EQ(results[5].AsInt64(), 0);
}

TEST_F(ShaderRegistry, FixerRebindsMaterialsByShaderName) {
    Ref<Shader> engineLit = MakeShader("Test/Lit");
    Shader::Add(engineLit);
    Ref<Shader> staleLit = MakeShader("Test/Lit");     // Both lookups know its name: the engine's comes first.
    Ref<Shader> staleGray = MakeShader("UI/Gray");     // Only the registry knows its name.
    Ref<Shader> unknown = MakeShader("Test/Unknown");  // Nobody does.
    Load().Init();

    Ref<SceneObject> shown = SceneObject::Create("Shown");
    auto* renderer = shown->AddComponent<Engine::MeshRenderer>();
    const Ref<Engine::Material> lit = MakeRef<Engine::Material>(staleLit.get());
    const Ref<Engine::Material> gray = MakeRef<Engine::Material>(staleGray.get());
    renderer->SetSharedMaterials({lit.get(), gray.get()});
    Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    auto* hiddenRenderer = hidden->AddComponent<Engine::MeshRenderer>();
    hiddenRenderer->SetSharedMaterial(MakeRef<Engine::Material>(unknown.get()).get());
    Ref<SceneObject> fixerObject = SceneObject::Create("Fixer");
    auto* fixer = fixerObject->AddComponent<EditorShaderFixer>();

    // The fixer works during the step. The comparisons below are by pointer, as the old and new
    // shaders share a name.
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(renderer->materials()[0]->shader(), engineLit.get());
    EXPECT_EQ(renderer->materials()[1]->shader(), Asset("gray.glsl"));
    EXPECT_EQ(hiddenRenderer->materials()[0]->shader(), unknown.get());
    // Only the two names that were found are cached; Test/Unknown leaves no entry.
    EXPECT_EQ(fixer->dic().size(), 2u);

    // Without the registry, names it served come from the cache; new ones only from the engine.
    ExtendAssetBehaviour::Clear();
    // The registry could have served this name, but no material asked for it while it was there,
    // so the cache has no entry and the material keeps its own shader.
    Ref<Shader> blur = MakeShader("Hidden/Blur");
    hiddenRenderer->SetSharedMaterial(MakeRef<Engine::Material>(blur.get()).get());
    Engine::Player::Step(1.0f / 30);
    EXPECT_EQ(hiddenRenderer->materials()[0]->shader(), blur.get());
    EXPECT_EQ(renderer->materials()[1]->shader(), Asset("gray.glsl"));
}

}  // namespace
}  // namespace GameFrameWork
