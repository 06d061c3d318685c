/*
 * Finds shaders by name, first through the engine and then through a registry filled from an asset
 * list. The fixer walks all renderers each frame and resolves the shader name of each material
 * through its cache, the engine and the registry in service, in that order.
 */
#include "client/render/lighting/extend_asset_behaviour.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void ExtendAssetBehaviour::Init() {
    _instance = this;
    // Running Init again drops shaders that have left the list.
    _shaderMap.clear();
    for (const Engine::Ref<Engine::Object>& asset : assetList->items) {
        // The cast gives null for empty entries as well as for other asset types.
        if (auto* shader = dynamic_cast<Engine::Shader*>(asset.get())) _shaderMap.try_emplace(shader->name(), shader);
    }
}

Engine::Shader* ExtendAssetBehaviour::GetShader(std::string_view shaderName) const {
    const auto found = _shaderMap.find(std::string(shaderName));
    return found == _shaderMap.end() ? nullptr : found->second.get();
}

Engine::Shader* EditorShaderFixer::Resolve(const std::string& name) {
    if (const auto cached = _dic.find(name); cached != _dic.end()) return cached->second.get();
    Engine::Shader* shader = Engine::Shader::Find(name);
    if (!shader) {
        if (ExtendAssetBehaviour* registry = ExtendAssetBehaviour::instance()) shader = registry->GetShader(name);
    }
    // Only hits are cached, so a shader registered later is still found.
    if (shader) _dic.emplace(name, shader);
    return shader;
}

void EditorShaderFixer::OnUpdate() {
    const Engine::Type& rendererType = *Engine::TypeOf<Engine::Renderer>();
    for (Engine::Component* component : Engine::SceneObject::FindObjectsOfType(rendererType, true)) {
        auto* renderer = static_cast<Engine::Renderer*>(component);
        for (Engine::Material* material : renderer->materials()) {
            if (!material) continue;
            Engine::Shader* shader = Resolve(material->shader()->name());
            // Materials that already have the resolved shader are not touched.
            if (shader && shader != material->shader()) material->SetShader(shader);
        }
    }
}

}  // namespace GameFrameWork
