#pragma once

#include <cstdint>

namespace Engine::Gpu {

enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

/// Which faces are dropped. Front faces wind clockwise on screen.
enum class CullMode : uint8_t { Off, Back, Front };

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

/// Colour channels written, as bits.
enum ColorMask : uint8_t { MaskRed = 1, MaskGreen = 2, MaskBlue = 4, MaskAlpha = 8, MaskAll = 15 };

/// The fixed-function state of one pass. The defaults draw opaque geometry.
struct RenderState {
    bool blend = false;
    BlendFactor srcColor = BlendFactor::One;
    BlendFactor dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    CompareFunc depthFunc = CompareFunc::LessEqual;
    uint8_t colorMask = MaskAll;

    /// Sets the colour and the alpha factors alike and enables blending.
    RenderState& Blend(BlendFactor src, BlendFactor dst) {
        blend = true;
        srcColor = srcAlpha = src;
        dstColor = dstAlpha = dst;
        return *this;
    }

    bool operator==(const RenderState&) const = default;
};

}  // namespace Engine::Gpu
