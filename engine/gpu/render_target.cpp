/*
 * Wraps a texture in a framebuffer that can be drawn into, read back and copied from, and recycles
 * such targets through a pool. Binding goes through the context's state cache, except in the blit,
 * which binds directly and then has to bring cache and GL back into step. A pooled target passes
 * from `Get` to the caller, back through `Release`, and is freed by a later `EndFrame` if nobody
 * takes it again.
 */
#include "engine/gpu/render_target.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

namespace Engine::Gpu {

RenderTarget::RenderTarget(const RenderTargetDesc& desc)
    : _desc(desc), _color({.format = desc.format, .width = desc.width, .height = desc.height}) {
    StateCache& state = Context::Require().state();
    _framebuffer = GlFramebuffer::Create();
    // Attachments go to the bound framebuffer, so this comes first. It stays bound afterwards with
    // the viewport unchanged; `Bind` sets both.
    state.BindFramebuffer(_framebuffer.id());
    if (desc.format == TextureFormat::Depth) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _color.id(), 0);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.id(), 0);
    }
    // A depth target already has its texture as the depth attachment, so `desc.depth` is ignored
    // for it.
    if (desc.depth && desc.format != TextureFormat::Depth) {
        _depth = GlRenderbuffer::Create();
        glBindRenderbuffer(GL_RENDERBUFFER, _depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth.id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("this device cannot draw into a {}x{} {} target", desc.width, desc.height, NameOf(desc.format));
}

void RenderTarget::Bind() {
    StateCache& state = Context::Require().state();
    state.BindFramebuffer(_framebuffer.id());
    state.Viewport({0, 0, _desc.width, _desc.height});
}

Image RenderTarget::Read() const {
    if (_desc.format == TextureFormat::Depth) throw Error("a depth target has no colour to read; sample its texture");
    return Image::Read(_framebuffer.id(), {0, 0, _desc.width, _desc.height}, _desc.format == TextureFormat::RGBA16F);
}

void CopyColor(GLuint from, GLuint into, int width, int height) {
    StateCache& state = Context::Require().state();
    const GLuint bound = state.framebuffer();
    state.Scissor({});  // A blit is clipped by the scissor like a draw.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding `GL_FRAMEBUFFER` restores the read and draw bindings together. A value of ~0u names
    // no framebuffer to go back to, so the cache is invalidated instead.
    if (bound != ~0u)
        glBindFramebuffer(GL_FRAMEBUFFER, bound);
    else
        state.Invalidate();
}

// A reused target keeps its old contents. The reference survives growth of `_entries`, because
// each entry holds its target by pointer.
RenderTarget& RenderTargetPool::Get(const RenderTargetDesc& desc) {
    for (Entry& entry : _entries) {
        if (!entry.inUse && entry.target->desc() == desc) {
            entry.inUse = true;
            return *entry.target;
        }
    }
    _entries.push_back({std::make_unique<RenderTarget>(desc), true, 0});
    return *_entries.back().target;
}

void RenderTargetPool::Release(RenderTarget& target) {
    for (Entry& entry : _entries) {
        if (entry.target.get() != &target) continue;
        if (!entry.inUse) throw Error("a temporary render target was released twice");
        entry.inUse = false;
        entry.releasedAt = _frame;
        return;
    }
    throw Error("released a render target that is not a temporary one");
}

void RenderTargetPool::EndFrame() {
    ++_frame;
    // A target released in frame 10 is kept while `_frame` is 11 to 13 and freed when it reaches
    // 14, as 14 - 10 > 3.
    std::erase_if(_entries, [&](const Entry& entry) { return !entry.inUse && _frame - entry.releasedAt > idleFrames; });
}

void RenderTargetPool::Clear() {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.inUse; });
}

int RenderTargetPool::inUse() const {
    return int(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.inUse; }));
}

}  // namespace Engine::Gpu
