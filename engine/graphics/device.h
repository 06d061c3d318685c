#pragma once

#include "engine/gpu/blitter.h"
#include "engine/gpu/context.h"
#include "engine/gpu/render_target.h"

#include <memory>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

class RenderTexture;

/// What drawing keeps per GL context: the temporary render textures and the blitter.
/// Made on first use in a context and dropped when another context appears or `Release` is called.
struct Device {
    uint32_t serial = 0;
    struct Temporary {
        Ref<RenderTexture> texture;
        bool inUse = false;
        int64_t releasedAt = 0;
    };
    std::vector<Temporary> temporaries;  // Reused by size and format, as the GPU layer's pool does.
    int64_t frame = 0;
    std::unique_ptr<Gpu::Blitter> blitter;

    /// The device of the current context; throws without one.
    static Device& Get();
    /// The current context's serial, or 0 without one.
    static uint32_t CurrentSerial();
    /// Frees what the device holds; call before closing a context whose objects should be freed in GL.
    static void Release();

    Gpu::Blitter& Blitter();
    Gpu::StateCache& state() { return Gpu::Context::Require().state(); }
};

}  // namespace Engine
