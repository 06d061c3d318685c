/*
 * Pushes a scene's look into global render settings and shader globals, and packs separate terrain
 * textures into one array that shaders can index by layer. Starting runs the full update and then
 * publishes the lighting volume; the update can be called again and replaces the previous array.
 * An array is published only when complete, and a failure is logged instead of thrown to the
 * caller. The light map blend is separate and takes effect only when its own update is called.
 */
#include "client/scene/story/env_config_behaviour.h"

#include <cmath>

#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/gpu/context.h"
#include "engine/graphics/lighting_volume.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shader.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr std::string_view rigTag = "RPGCam";
constexpr std::string_view postChild = "PostContent";
constexpr std::string_view volumeChild = "Volume";

}  // namespace

void EnvConfigBehaviour::OnStart() {
    UpdateTerrainTexture();
    if (Engine::Transform* child = transform()->Find(volumeChild))
        if (auto* volume = child->object()->GetComponent<Engine::LightingVolume>()) {
            volume->RefreshBounds();
            volume->PublishGlobal();
        }
}

void EnvConfigBehaviour::OnDestroy() { DropArray(); }

void EnvConfigBehaviour::UpdateTerrainTexture() {
    // The rig, its child and the volume may each be absent; the profile is then skipped and the
    // remaining settings still apply.
    if (bindProfile) {
        Engine::SceneObject* rig = Engine::SceneObject::FindWithTag(rigTag);
        Engine::Transform* post = rig ? rig->transform().Find(postChild) : nullptr;
        if (auto* volume = post ? post->object()->GetComponent<Engine::PostProcessVolume>() : nullptr)
            volume->profile = bindProfile;
    }
    Engine::RenderSettings::SetSkybox(skyBoxMat.get());
    Engine::RenderSettings::SetAmbientMode(Engine::AmbientMode::Flat);
    Engine::RenderSettings::SetAmbientLight({1, 1, 1, 1});
    // The old array goes before the checks below, so a call that returns early leaves
    // textureArray() null instead of holding layers from an earlier list.
    DropArray();
    // This is set ahead of the early returns, so a scene without terrain textures gets it too.
    Engine::Shader::SetGlobalFloat("_GVolumeStrengthOffset", volumeStrengthOffset);
    if (terrainTexture.empty()) return;
    const Engine::Texture2D* first = terrainTexture.front().get();
    if (!first) return LogManager::instance().LogError("EnvConfigBehaviour: the first terrain texture is missing");
    // The first texture fixes size and format for the whole array: three textures, the first 512
    // by 512, give a 512 by 512 array of 3 layers.
    auto array = Engine::MakeRef<Engine::Texture2DArray>(first->width(), first->height(), int(terrainTexture.size()),
                                                         first->format(), false);
    try {
        for (std::size_t layer = 0; layer < terrainTexture.size(); ++layer) {
            const Engine::Texture2D* texture = terrainTexture[layer].get();
            if (!texture) throw Engine::Error("terrain texture {} is missing", layer);
            array->SetPixels(texture->GetPixels(), int(layer));
        }
    } catch (const Engine::Error& error) {
        // A layer of another size cannot be copied whole: the array is not published.
        array->MarkDestroyed();
        return LogManager::instance().LogError(std::string("EnvConfigBehaviour: ") + error.what());
    }
    // Without mipmaps; it goes to the GPU when first sampled (at once where a context is open).
    if (Engine::Gpu::Context::Current()) array->Apply(false);
    // Reached only after each layer was copied, so shaders are not handed a half-filled array.
    _textureArray = array;
    Engine::Shader::SetGlobalTexture("_GTerrainTexture", _textureArray.get());
    Engine::Shader::SetGlobalFloatArray("_GTerrainTiling", terrainTiling);
    Engine::Shader::SetGlobalFloat("_GTerrainDiffuseGradient", terrainDiffuseGradient);
}

void EnvConfigBehaviour::ClearConfig() {
    Engine::RenderSettings::SetSkybox(nullptr);
    // The global is cleared before DropArray destroys the texture, so it does not keep pointing at
    // a destroyed array. Ambient light and the float globals stay as they were set.
    Engine::Shader::SetGlobalTexture("_GTerrainTexture", nullptr);
    DropArray();
}

void EnvConfigBehaviour::UpdateEvnLightMapLerp() {
    // A NaN would darken every shader that blends by it, and the volume that the camera looks through.
    if (!std::isfinite(evnLightMapLerp)) evnLightMapLerp = 0;
    // The shader receives the value unclamped and only the weight is limited: 1.5 is published as
    // 1.5 but gives a weight of 1.
    Engine::Shader::SetGlobalFloat("_EvnLightMapLerp", evnLightMapLerp);
    if (Engine::PostProcessVolume* volume = envPostContent.get())
        volume->weight = Engine::Mathf::Clamp01(evnLightMapLerp);
}

void EnvConfigBehaviour::DropArray() {
    // With no array this does nothing, so clearing the configuration and then destroying the
    // component is fine.
    if (!_textureArray) return;
    _textureArray->MarkDestroyed();
    _textureArray = nullptr;
}

}  // namespace GameFrameWork
