#pragma once

#include "engine/gpu/gl_object.h"
#include "engine/gpu/render_state.h"

#include <array>
#include <cstdint>

namespace Engine::Gpu {

/// A rectangle in pixels, origin at the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// What reached GL through the cache, and what it spared.
struct StateCounters {
    int64_t calls = 0;    ///< State-changing GL calls made.
    int64_t skipped = 0;  ///< Requests that matched the known state and made no call.
    int64_t draws = 0;    ///< Draw calls.
};

/// Mirrors the GL state of one context and passes on only the changes. Every bind and state change of the layer
/// goes through here, so that anything else that touches GL must call `Invalidate` afterwards.
class StateCache {
public:
    static constexpr int textureUnits = 16;

    StateCache();

    void Apply(const RenderState& state);
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vertexArray);
    void BindArrayBuffer(GLuint buffer);
    /// Binds for drawing and reading alike.
    void BindFramebuffer(GLuint framebuffer);
    /// Binds `texture` on `unit` and makes that unit the active one, which texture writes and parameters go to.
    void BindTexture(int unit, GLenum target, GLuint texture);
    void Viewport(const PixelRect& rect);
    /// An empty rectangle turns the scissor test off.
    void Scissor(const PixelRect& rect);
    void ClearColor(float r, float g, float b, float a);
    /// Clears the bound framebuffer (inside the scissor, when one is set). GL masks clears like draws, so colour
    /// or depth writes are switched on as needed; the next `Apply` restores the pass's masks. Depth goes with
    /// stencil, which is cleared to 0.
    void Clear(bool color, bool depth, const std::array<float, 4>& rgba = {0, 0, 0, 0}, float depthValue = 1);

    /// Counts a draw call made by the caller.
    void CountDraw() { ++_counters.draws; }

    /// Forgets a deleted object's name wherever it is recorded as bound.
    void Forget(GlKind kind, GLuint id);
    /// Reads nothing back: assumes nothing, so the next request of each kind reaches GL.
    void Invalidate();

    GLuint program() const { return _program; }
    GLuint framebuffer() const { return _framebuffer; }
    const StateCounters& counters() const { return _counters; }
    void ResetCounters() { _counters = {}; }

private:
    bool Same(bool same) {
        if (same) ++_counters.skipped;
        return same;
    }
    void Call() { ++_counters.calls; }

    // Unknown values are represented as "invalid" so that the first request is always made.
    struct Known {
        int8_t blend = -1;
        std::array<int8_t, 4> blendFactors{-1, -1, -1, -1};
        int8_t cullEnabled = -1;
        int8_t cullFace = -1;
        int8_t depthTest = -1;
        int8_t depthWrite = -1;
        int8_t depthFunc = -1;
        int8_t colorMask = -1;
        int8_t scissorTest = -1;
    } _known;

    GLuint _program = ~0u;
    GLuint _vertexArray = ~0u;
    GLuint _arrayBuffer = ~0u;
    GLuint _framebuffer = ~0u;
    int _activeUnit = -1;
    std::array<GLuint, textureUnits> _textures{};
    std::array<GLenum, textureUnits> _textureTargets{};
    PixelRect _viewport{-1, -1, -1, -1};
    PixelRect _scissor{-1, -1, -1, -1};
    std::array<float, 4> _clearColor{-1, -1, -1, -1};
    float _clearDepth = -1;
    StateCounters _counters;
};

}  // namespace Engine::Gpu
