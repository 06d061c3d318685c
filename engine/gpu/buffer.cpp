/*
 * Uploads bytes into GL vertex or index buffers, replacing the content or patching a range inside
 * it. `_size` is the current content and bounds range writes, while `_capacity` is the allocated
 * storage and can be larger.
 */
#include "engine/gpu/buffer.h"

#include "engine/base/error.h"
#include "engine/gpu/context.h"

namespace Engine::Gpu {

Buffer::Buffer(BufferKind kind, BufferUsage usage) : _kind(kind), _usage(usage), _buffer(GlBuffer::Create()) {}

void Buffer::Bind() const {
    if (_kind == BufferKind::Vertex)
        Context::Require().state().BindArrayBuffer(_buffer.id());
    else
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer.id());
}

void Buffer::Write(const void* data, size_t bytes) {
    StateCache& state = Context::Require().state();
    // An index buffer binding belongs to the bound vertex array: edit with none bound.
    if (_kind == BufferKind::Index) state.BindVertexArray(0);
    Bind();
    GLenum target = _kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
    // Dynamic storage grows but does not shrink: after 100 bytes, writing 40 keeps a capacity of
    // 100 and sets a size of 40.
    if (_usage == BufferUsage::Static || bytes > _capacity) {
        glBufferData(target, GLsizeiptr(bytes), data, _usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
        _capacity = bytes;
    } else {
        glBufferData(target, GLsizeiptr(_capacity), nullptr, GL_DYNAMIC_DRAW);
        if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    }
    _size = bytes;
}

void Buffer::WriteRange(size_t offset, const void* data, size_t bytes) {
    // The first test keeps `_size - offset` from wrapping, and the subtraction avoids the overflow
    // that `offset + bytes` could have.
    if (offset > _size || bytes > _size - offset)
        throw Error("writing {} bytes at {} into a buffer of {}", bytes, offset, _size);
    if (bytes == 0) return;
    StateCache& state = Context::Require().state();
    if (_kind == BufferKind::Index) state.BindVertexArray(0);
    Bind();
    glBufferSubData(_kind == BufferKind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER, GLintptr(offset),
                    GLsizeiptr(bytes), data);
}

}  // namespace Engine::Gpu
