#pragma once

#include "engine/gpu/image.h"
#include "engine/gpu/texture.h"

#include <memory>
#include <vector>

namespace Engine::Gpu {

struct RenderTargetDesc {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::RGBA8;
    bool depth = true;  ///< A 24-bit depth and 8-bit stencil buffer beside the colour; not for a Depth format.

    bool operator==(const RenderTargetDesc&) const = default;
};

/// A framebuffer that draws into a colour texture, with an optional depth buffer. A target of the Depth format
/// draws depth alone, into its texture, which shaders can then sample.
class RenderTarget {
public:
    /// Throws when the device cannot draw into this format.
    explicit RenderTarget(const RenderTargetDesc& desc);

    const RenderTargetDesc& desc() const { return _desc; }
    int width() const { return _desc.width; }
    int height() const { return _desc.height; }
    /// The texture drawn into: the colour, or the depth of a depth target.
    Texture& color() { return _color; }
    const Texture& color() const { return _color; }
    GLuint framebuffer() const { return _framebuffer.id(); }

    /// Makes this the target of drawing, over its whole size.
    void Bind();
    /// The colour as 8-bit RGBA, bottom row first; half floats are clamped to 0..1. Throws for a depth target.
    Image Read() const;

private:
    RenderTargetDesc _desc;
    Texture _color;
    GlRenderbuffer _depth;
    GlFramebuffer _framebuffer;
};

/// Copies the colour of framebuffer `from` into `into` (0 is the window's), both `width` x `height` pixels,
/// unscaled and unclipped by the scissor.
void CopyColor(GLuint from, GLuint into, int width, int height);

/// Temporary targets, reused by size and format. A target released and not asked for again within
/// `idleFrames` frames is freed.
class RenderTargetPool {
public:
    static constexpr int idleFrames = 3;

    /// A free target of `desc`, made when none is free. It is the caller's until `Release`.
    RenderTarget& Get(const RenderTargetDesc& desc);
    /// Hands a target back. Throws for a target that is not out of this pool.
    void Release(RenderTarget& target);
    /// Ends a frame: frees targets idle for too long.
    void EndFrame();
    /// Frees every target that is not out.
    void Clear();

    int size() const { return int(_entries.size()); }
    int inUse() const;

private:
    struct Entry {
        std::unique_ptr<RenderTarget> target;
        bool inUse = false;
        int64_t releasedAt = 0;
    };
    std::vector<Entry> _entries;
    int64_t _frame = 0;
};

}  // namespace Engine::Gpu
