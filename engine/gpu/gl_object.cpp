/*
 * Creates, counts and deletes GL names for the owner types built on `GlObject`. `Create` stamps a
 * name with its context's serial, and `Reset` compares that stamp with the live context before
 * touching GL. Both keep the `live` counts in step, which run on across contexts.
 */
#include "engine/gpu/gl_object.h"

#include "engine/gpu/context.h"

namespace Engine::Gpu {
namespace {

std::array<int, static_cast<size_t>(GlKind::Count)> live{};

// The `glGen` calls only reserve a name, and the object comes to exist at its first bind; shaders
// and programs exist at once.
GLuint Make(GlKind kind, GLenum type) {
    GLuint id = 0;
    switch (kind) {
        case GlKind::Buffer:
            glGenBuffers(1, &id);
            break;
        case GlKind::Texture:
            glGenTextures(1, &id);
            break;
        case GlKind::Framebuffer:
            glGenFramebuffers(1, &id);
            break;
        case GlKind::Renderbuffer:
            glGenRenderbuffers(1, &id);
            break;
        case GlKind::VertexArray:
            glGenVertexArrays(1, &id);
            break;
        case GlKind::Shader:
            id = glCreateShader(type);
            break;
        case GlKind::Program:
            id = glCreateProgram();
            break;
        case GlKind::Count:
            break;
    }
    return id;
}

void Delete(GlKind kind, GLuint id) {
    switch (kind) {
        case GlKind::Buffer:
            glDeleteBuffers(1, &id);
            break;
        case GlKind::Texture:
            glDeleteTextures(1, &id);
            break;
        case GlKind::Framebuffer:
            glDeleteFramebuffers(1, &id);
            break;
        case GlKind::Renderbuffer:
            glDeleteRenderbuffers(1, &id);
            break;
        case GlKind::VertexArray:
            glDeleteVertexArrays(1, &id);
            break;
        case GlKind::Shader:
            glDeleteShader(id);
            break;
        case GlKind::Program:
            glDeleteProgram(id);
            break;
        case GlKind::Count:
            break;
    }
}

}  // namespace

int LiveObjects(GlKind kind) { return live[static_cast<size_t>(kind)]; }

int LiveObjects() {
    int sum = 0;
    for (int count : live) sum += count;
    return sum;
}

template <GlKind kind>
GlObject<kind> GlObject<kind>::Create(GLenum type) {
    Context& context = Context::Require();
    GlObject object;
    object._id = Make(kind, type);
    object._context = context.serial();
    // A zero name is not counted, and `Reset` returns early for it, so the counts balance.
    if (object._id) ++live[static_cast<size_t>(kind)];
    return object;
}

template <GlKind kind>
void GlObject<kind>::Reset() noexcept {
    if (!_id) return;
    // Once its context has closed the object is gone already; only the count is left to settle.
    Context* context = Context::Current();
    // Names repeat between contexts: if texture 5 of context 1 is reset while context 2 lives,
    // deleting it would destroy context 2's own texture 5.
    if (context && context->serial() == _context) {
        context->state().Forget(kind, _id);
        Delete(kind, _id);
    }
    --live[static_cast<size_t>(kind)];
    _id = 0;
}

// The member bodies are in this source file, so other sources can link only the kinds instantiated
// here. A new kind also needs its cases in `Make` and `Delete`.
template class GlObject<GlKind::Buffer>;
template class GlObject<GlKind::Texture>;
template class GlObject<GlKind::Framebuffer>;
template class GlObject<GlKind::Renderbuffer>;
template class GlObject<GlKind::VertexArray>;
template class GlObject<GlKind::Shader>;
template class GlObject<GlKind::Program>;

}  // namespace Engine::Gpu
