#pragma once

#include "engine/gpu/gl_object.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine::Gpu {

enum class BufferKind : uint8_t { Vertex, Index };

/// Static data is written once; dynamic data is rewritten every frame, and each whole rewrite hands the old
/// storage back to the driver (orphaning) so that the CPU does not wait for draws still reading it.
enum class BufferUsage : uint8_t { Static, Dynamic };

/// A GPU buffer of vertices, instances or indices.
class Buffer {
public:
    Buffer(BufferKind kind, BufferUsage usage);

    /// Replaces the whole content.
    void Write(const void* data, size_t bytes);
    template <class T>
    void Write(std::span<const T> items) {
        Write(items.data(), items.size_bytes());
    }
    /// Overwrites part of the content. Throws when the range leaves it.
    void WriteRange(size_t offset, const void* data, size_t bytes);

    size_t size() const { return _size; }  ///< Bytes of content.
    BufferKind kind() const { return _kind; }
    GLuint id() const { return _buffer.id(); }

    /// Binds to its target (an index buffer into the bound vertex array).
    void Bind() const;

private:
    BufferKind _kind;
    BufferUsage _usage;
    size_t _size = 0;
    size_t _capacity = 0;
    GlBuffer _buffer;
};

}  // namespace Engine::Gpu
