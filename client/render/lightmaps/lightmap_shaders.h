#pragma once

#include <string_view>

namespace GameFrameWork {

/// The shaders of baked lighting.
///
/// - "OqamShader/Lightmapped": an opaque surface ("_MainTex" × "_Color") lit by its renderer's baked lighting. With
///   a lightmap entry: the entry's colour at the second uv set placed by `_LightmapST`, shaped by the entry's
///   direction map (directional lightmaps only) and plus the second lightmap "_SecondLightMapFinal" shaped by
///   "_SecondLightMapDir"; the main light is added where the shadow mask's red channel is lit, times
///   "_DirectStrength" (0 by default). Without one: the nearest light probe, else the ambient colour. The four-light
///   globals ("_4LightPosX0", "_4LightPosY0", "_4LightPosZ0", "_4LightColor", "_4LightAtten0") add four point
///   lights, each fading as 1 / (1 + d² × attenuation). A reflection probe's cube adds "_Reflectivity" × its colour.
/// - "OqamShader/CustomLightmap": "_MainTex" × "_Color" × "_CustomLightmap" at the second uv set placed by
///   "_LightmapUV" (scale xy, offset zw).
class LightmapShaders {
public:
    static constexpr std::string_view lightmapped = "OqamShader/Lightmapped";
    static constexpr std::string_view customLightmap = "OqamShader/CustomLightmap";

    /// Lets `Engine::Shader::Find` compile them by name.
    static void AddSources();
};

}  // namespace GameFrameWork
