/*
 * Compares a requested state with the value last recorded for it: a match only raises the skipped
 * count, while a mismatch is counted, sent to GL and then recorded. The record must change
 * together with the GL call, because the next comparison trusts it blindly. Invalidate, which the
 * constructor also runs, fills the record with marker values so that requests reach GL again.
 * Forget does the same for the bindings of one deleted object.
 */
#include "engine/gpu/state_cache.h"

#include "engine/base/error.h"

namespace Engine::Gpu {
namespace {

// Indexed by the number of a RenderState blend factor, so the order here must follow that enum.
// Reordering either one alone would silently select another factor.
constexpr GLenum blendFactors[] = {
    GL_ZERO,      GL_ONE,
    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
};

// Indexed by the number of RenderState's depthFunc, so it must keep that enum's order.
constexpr GLenum compareFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// Zero cannot mark an unknown binding, because binding 0 is a real request in GL: it unbinds, or
// selects the default framebuffer.
constexpr GLuint unknown = ~0u;

void Enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

StateCache::StateCache() { Invalidate(); }

// Only the record changes here; no GL call is made and the counters keep their values. Use it
// after foreign code has touched the context, since a stale record would make a needed call look
// redundant.
void StateCache::Invalidate() {
    _known = {};
    _program = _vertexArray = _arrayBuffer = _framebuffer = unknown;
    _activeUnit = -1;
    _textures.fill(unknown);
    _textureTargets.fill(0);
    _viewport = _scissor = {-1, -1, -1, -1};
    _clearColor = {-1, -1, -1, -1};
    _clearDepth = -1;
}

void StateCache::Apply(const RenderState& state) {
    // The recorded flags are int8_t and start at -1. Compared with a bool, -1 equals neither 0 nor
    // 1, so the first request goes through whichever way it is set.
    if (!Same(_known.blend == state.blend)) {
        Call();
        Enable(GL_BLEND, state.blend);
        _known.blend = state.blend;
    }
    // Factors have no effect while blending is off, so they are neither compared nor sent then,
    // and the record keeps what GL still holds. Turning blending off and on again with the same
    // factors costs two enable changes and no glBlendFuncSeparate. The cull face and depth
    // function below work the same way.
    if (state.blend) {
        std::array<int8_t, 4> factors{int8_t(state.srcColor), int8_t(state.dstColor), int8_t(state.srcAlpha),
                                      int8_t(state.dstAlpha)};
        if (!Same(_known.blendFactors == factors)) {
            Call();
            glBlendFuncSeparate(blendFactors[factors[0]], blendFactors[factors[1]], blendFactors[factors[2]],
                                blendFactors[factors[3]]);
            _known.blendFactors = factors;
        }
    }
    bool cull = state.cull != CullMode::Off;
    if (!Same(_known.cullEnabled == cull)) {
        Call();
        Enable(GL_CULL_FACE, cull);
        _known.cullEnabled = cull;
    }
    if (cull && !Same(_known.cullFace == int8_t(state.cull))) {
        Call();
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        _known.cullFace = int8_t(state.cull);
    }
    if (!Same(_known.depthTest == state.depthTest)) {
        Call();
        Enable(GL_DEPTH_TEST, state.depthTest);
        _known.depthTest = state.depthTest;
    }
    if (state.depthTest && !Same(_known.depthFunc == int8_t(state.depthFunc))) {
        Call();
        glDepthFunc(compareFuncs[int(state.depthFunc)]);
        _known.depthFunc = int8_t(state.depthFunc);
    }
    if (!Same(_known.depthWrite == state.depthWrite)) {
        Call();
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
        _known.depthWrite = state.depthWrite;
    }
    if (!Same(_known.colorMask == int8_t(state.colorMask))) {
        Call();
        glColorMask(state.colorMask & MaskRed, state.colorMask & MaskGreen, state.colorMask & MaskBlue,
                    state.colorMask & MaskAlpha);
        _known.colorMask = int8_t(state.colorMask);
    }
}

void StateCache::UseProgram(GLuint program) {
    if (Same(_program == program)) return;
    Call();
    glUseProgram(program);
    _program = program;
}

void StateCache::BindVertexArray(GLuint vertexArray) {
    if (Same(_vertexArray == vertexArray)) return;
    Call();
    glBindVertexArray(vertexArray);
    _vertexArray = vertexArray;
}

void StateCache::BindArrayBuffer(GLuint buffer) {
    if (Same(_arrayBuffer == buffer)) return;
    Call();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    _arrayBuffer = buffer;
}

void StateCache::BindFramebuffer(GLuint framebuffer) {
    if (Same(_framebuffer == framebuffer)) return;
    Call();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _framebuffer = framebuffer;
}

void StateCache::BindTexture(int unit, GLenum target, GLuint texture) {
    if (unit < 0 || unit >= textureUnits) throw Error("texture unit {} is outside 0..{}", unit, textureUnits - 1);
    // The unit becomes the active one even when it holds the texture already: writes and parameter changes that
    // follow go to the active unit's texture.
    if (_activeUnit != unit) {
        Call();
        glActiveTexture(GL_TEXTURE0 + unit);
        _activeUnit = unit;
    }
    // Both the name and the target must match. This test comes after the unit switch, so a texture
    // already bound on an inactive unit costs one glActiveTexture call and still counts one
    // skipped bind.
    if (Same(_textures[unit] == texture && _textureTargets[unit] == target)) return;
    // A unit holds one texture per target; the old target's binding is left, harmlessly, as GL keeps it.
    Call();
    glBindTexture(target, texture);
    _textures[unit] = texture;
    _textureTargets[unit] = target;
}

void StateCache::Viewport(const PixelRect& rect) {
    if (Same(_viewport == rect)) return;
    Call();
    glViewport(rect.x, rect.y, rect.width, rect.height);
    _viewport = rect;
}

void StateCache::Scissor(const PixelRect& rect) {
    // A width or height of zero or less counts as empty. The box in _scissor is kept while the
    // test is off, as GL keeps its own, so going back to the same rectangle only needs the enable
    // call.
    bool on = rect.width > 0 && rect.height > 0;
    if (!Same(_known.scissorTest == on)) {
        Call();
        Enable(GL_SCISSOR_TEST, on);
        _known.scissorTest = on;
    }
    if (on && !Same(_scissor == rect)) {
        Call();
        glScissor(rect.x, rect.y, rect.width, rect.height);
        _scissor = rect;
    }
}

void StateCache::ClearColor(float r, float g, float b, float a) {
    std::array<float, 4> color{r, g, b, a};
    if (Same(_clearColor == color)) return;
    Call();
    glClearColor(r, g, b, a);
    _clearColor = color;
}

void StateCache::Clear(bool color, bool depth, const std::array<float, 4>& rgba, float depthValue) {
    GLbitfield bits = 0;
    if (color) {
        // A colour mask left by an earlier pass would keep glClear from writing those channels.
        // Recording MaskAll lets the next Apply see the difference and set its own mask again.
        if (!Same(_known.colorMask == MaskAll)) {
            Call();
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            _known.colorMask = MaskAll;
        }
        ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // The depth mask limits a depth clear in the same way, so it is opened and recorded before
        // the clear.
        if (!Same(_known.depthWrite == 1)) {
            Call();
            glDepthMask(GL_TRUE);
            _known.depthWrite = 1;
        }
        if (!Same(_clearDepth == depthValue)) {
            Call();
            glClearDepthf(depthValue);
            _clearDepth = depthValue;
        }
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // With neither flag set nothing reaches GL. The clear itself is not added to the call count,
    // which covers state changes.
    if (bits) glClear(bits);
}

// GL may hand a deleted name out again for a new object. If the old name stayed recorded, binding
// the new object would look redundant and be skipped.
void StateCache::Forget(GlKind kind, GLuint id) {
    // GL unbinds a deleted object from the current context; mirror that.
    switch (kind) {
        case GlKind::Program:
            if (_program == id) _program = unknown;
            break;
        case GlKind::VertexArray:
            if (_vertexArray == id) _vertexArray = unknown;
            break;
        case GlKind::Buffer:
            if (_arrayBuffer == id) _arrayBuffer = unknown;
            break;
        case GlKind::Framebuffer:
            if (_framebuffer == id) _framebuffer = unknown;
            break;
        case GlKind::Texture:
            // One texture can be bound on several units, so the search does not stop at the first
            // hit. The recorded target may stay, since the unknown name alone makes the next
            // comparison fail.
            for (GLuint& texture : _textures)
                if (texture == id) texture = unknown;
            break;
        default:
            break;
    }
}

}  // namespace Engine::Gpu
