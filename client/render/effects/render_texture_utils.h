#pragma once

#include <string>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"

/// Blurs a render target with the three-pass blur shader, and blends colour arrays.
class RenderTexureUtils final {
public:
    static void Reflect(Engine::TypeBuilder<RenderTexureUtils>& type);

    static inline Engine::Ref<Engine::Shader> CurShader;  ///< Looked up by name on the first blur when missing.
    static inline int DownSampleNum = 0;     ///< The blur works at the source size shifted right by this many bits.
    static inline float BlurSpreadSize = 0;  ///< Tap spread, in texels of the working size.
    static inline int BlurIterations = 6;

    /// The blur material, made from `CurShader` on first request; null while there is no shader.
    static Engine::Material* material();

    /// A temporary target of the pool holding `source` blurred; the caller releases it. Leaves `source` with
    /// bilinear filtering. An error when the blur shader is missing or the working size is empty.
    static Engine::Ref<Engine::RenderTexture> BlurRenderTexure(Engine::RenderTexture* source);

    /// Blends `target` over `source` in place by the target's alpha: between 0 and 1 mixes the rgb and keeps the
    /// source's alpha, 1 copies the target opaque, anything else leaves the source. An error when `target` is
    /// shorter than `source`.
    static std::vector<Engine::Color>& DoColor(std::vector<Engine::Color>& source,
                                               const std::vector<Engine::Color>& target);
};
