#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <utility>

namespace Engine::Gpu {

/// The kinds of GL object that the layer creates.
enum class GlKind { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Shader, Program, Count };

/// How many GL objects of each kind are alive now, over every context; tests read it to find leaks.
int LiveObjects(GlKind kind);
int LiveObjects();

/// Sole owner of one GL object name. Deleting it also makes the current state cache forget the name, because
/// GL reuses freed names and a stale "already bound" would skip a needed bind.
template <GlKind kind>
class GlObject {
public:
    GlObject() noexcept = default;
    /// Makes a new object (for shaders, `type` is the stage).
    static GlObject Create(GLenum type = 0);
    GlObject(GlObject&& other) noexcept : _id(std::exchange(other._id, 0)), _context(other._context) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            _id = std::exchange(other._id, 0);
            _context = other._context;
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Reset(); }

    GLuint id() const noexcept { return _id; }
    explicit operator bool() const noexcept { return _id != 0; }
    void Reset() noexcept;

private:
    GLuint _id = 0;
    uint32_t _context = 0;  // The serial of the context that made it: names are only unique within one.
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlShader = GlObject<GlKind::Shader>;
using GlProgram = GlObject<GlKind::Program>;

}  // namespace Engine::Gpu
