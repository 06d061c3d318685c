#pragma once

#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/post_process.h"
#include "engine/graphics/texture.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Applies a story scene's environment before its first frame: the skybox, a flat white ambient light, the camera
/// rig's post-processing profile, the terrain layers packed into one texture array with their shader globals, and
/// the baked-lighting volume on its child "Volume". It owns the texture array it builds.
class EnvConfigBehaviour final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<EnvConfigBehaviour>& type);

    Engine::Ref<Engine::Material> skyBoxMat;
    Engine::Ref<Engine::PostProcessProfile> bindProfile;  ///< Given to "RPGCam"'s child "PostContent".
    std::vector<float> terrainTiling;                     ///< Per layer, published as "_GTerrainTiling".
    float terrainDiffuseGradient = 0;
    float volumeStrengthOffset = 1;
    float evnLightMapLerp = 0;  ///< Blend between lighting states.
    std::vector<Engine::Ref<Engine::Texture2D>> terrainTexture;
    Engine::Handle<Engine::PostProcessVolume> envPostContent;  ///< Its weight follows `evnLightMapLerp`.

    /// Publishes the environment and rebuilds the terrain array from `terrainTexture`.
    void UpdateTerrainTexture();
    /// Takes the skybox and the terrain array away.
    void ClearConfig();
    /// Publishes "_EvnLightMapLerp" and sets the volume's weight from it, clamped to [0, 1]; a value that is not a
    /// finite number becomes 0 first.
    void UpdateEvnLightMapLerp();

    Engine::Texture2DArray* textureArray() const { return _textureArray.get(); }

private:
    void OnStart() override;
    void OnDestroy() override;

    void DropArray();

    Engine::Ref<Engine::Texture2DArray> _textureArray;
};

}  // namespace GameFrameWork
