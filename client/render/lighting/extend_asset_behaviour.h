#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/graphics/shader.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The registry of shaders by name, filled from the asset list that its scene or template carries. Code that builds
/// materials by shader name asks it first (when `instance` is set) and falls back to `Engine::Shader::Find`.
///
/// The scripts call `Init` to put a component in service and `Clear` to take it out; the soft restart clears it when
/// the restart overlay shows and again when it hides.
class ExtendAssetBehaviour final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ExtendAssetBehaviour>& type);

    /// The registry in service; null until `Init`, after `Clear`, and once its object is destroyed.
    static ExtendAssetBehaviour* instance() { return _instance.get(); }
    static void SetInstance(ExtendAssetBehaviour* registry) { _instance = registry; }

    /// Handed to the scripts; the client does not use them. There is no audio middleware in the engine yet, so the
    /// entries are plain engine objects until its parameter-control type exists.
    Engine::Ref<Engine::List<Engine::Ref<Engine::Object>>> rtpcControls =
        Engine::MakeRef<Engine::List<Engine::Ref<Engine::Object>>>();
    /// Assets saved with the scene; the registry takes its shaders and leaves the rest to the scripts.
    Engine::Ref<Engine::List<Engine::Ref<Engine::Object>>> assetList =
        Engine::MakeRef<Engine::List<Engine::Ref<Engine::Object>>>();

    /// Makes this component `instance` and fills the map again from `assetList`: every shader under its own name,
    /// the first of a name winning. Other assets are skipped.
    void Init();
    /// Takes the registry out of service. The component keeps its map.
    static void Clear() { _instance = nullptr; }
    /// The registered shader of exactly this name, or null.
    Engine::Shader* GetShader(std::string_view shaderName) const;

private:
    static inline Engine::Handle<ExtendAssetBehaviour> _instance;

    std::unordered_map<std::string, Engine::Ref<Engine::Shader>> _shaderMap;
};

/// A development aid that, every frame, gives each material of every renderer in the loaded scenes (active or not)
/// the shader of its shader's name as the engine's lookup knows it, else as the registry knows it. Names found are
/// cached; a name nobody knows leaves the material alone and is looked up again next frame.
class EditorShaderFixer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<EditorShaderFixer>& type);

    /// The shaders found by name so far.
    const std::unordered_map<std::string, Engine::Ref<Engine::Shader>>& dic() const { return _dic; }

private:
    void OnUpdate() override;

    Engine::Shader* Resolve(const std::string& name);

    std::unordered_map<std::string, Engine::Ref<Engine::Shader>> _dic;
};

}  // namespace GameFrameWork
