/*
 * Records drawing commands as variants in one list and plays them back in order. The recording
 * methods draw nothing: they store references, copied values and property ids. Execute walks the
 * list and turns each target identifier into a texture only when its command runs, with one map of
 * temporaries shared by the whole run. A temporary must therefore be made by an earlier command of
 * the same run than the one that uses it, and each run makes its own.
 */
#include "engine/graphics/command_buffer.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/texture.h"

#include <map>

namespace Engine {

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh, int pass,
                             const MaterialPropertyBlock* block) {
    // Refused while recording, because Execute dereferences both without a check.
    if (!mesh || !material) throw Error("DrawMesh needs a mesh and a material");
    // The block's values are copied into the command, and the last flag keeps an empty block apart
    // from none, for which Execute passes null.
    _commands.emplace_back(DrawMeshCommand{mesh, matrix, material, subMesh, pass,
                                           block ? block->values() : PropertySheet(), block != nullptr});
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int subMesh) {
    if (!renderer || !material) throw Error("DrawRenderer needs a renderer and a material");
    _commands.emplace_back(DrawRendererCommand{renderer, material, subMesh});
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
                         Material* material, int pass) {
    _commands.emplace_back(BlitCommand{source, destination, material, pass});
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
    _commands.emplace_back(TargetCommand{target});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background, float depth) {
    _commands.emplace_back(ClearCommand{clearDepth, clearColor, background, depth});
}

void CommandBuffer::SetGlobalFloat(std::string_view name, float value) {
    // The name becomes an id here, so a run needs no lookup by name. The number after it is the
    // kind, which tells Execute which of the value fields to read; the others stay empty.
    _commands.emplace_back(GlobalCommand{PropertyToID(name), 0, {value, 0, 0, 0}, {}, {}});
}

void CommandBuffer::SetGlobalVector(std::string_view name, const Vector4& value) {
    _commands.emplace_back(GlobalCommand{PropertyToID(name), 1, value, {}, {}});
}

void CommandBuffer::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    _commands.emplace_back(GlobalCommand{PropertyToID(name), 2, {}, value, {}});
}

void CommandBuffer::SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& texture) {
    // Kept as an identifier, since a temporary has no texture until the run makes it.
    _commands.emplace_back(GlobalCommand{PropertyToID(name), 3, {}, {}, texture});
}

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depth, TextureFormat format) {
    _commands.emplace_back(TemporaryCommand{id, width, height, depth, format, false});
}

void CommandBuffer::Execute(Camera* camera) {
    // Holds a reference for the whole run, so the command list survives if the last outside
    // reference is dropped while the commands draw.
    Ref<CommandBuffer> keep(this);
    std::map<int, Ref<RenderTexture>> temporaries;
    // Null for a camera without a target texture, which then stands for the screen.
    RenderTexture* cameraTarget = camera ? camera->targetTexture() : Graphics::activeRenderTexture();
    auto resolve = [&](const RenderTargetIdentifier& id) -> Texture* {
        switch (id.kind) {
            case RenderTargetIdentifier::Kind::CameraTarget:
                return cameraTarget;
            case RenderTargetIdentifier::Kind::Texture:
                return id.texture && !id.texture->destroyed() ? id.texture.get() : nullptr;
            case RenderTargetIdentifier::Kind::Temporary: {
                auto found = temporaries.find(id.temporary);
                if (found == temporaries.end())
                    throw Error("the command buffer \"{}\" uses the temporary {} before making it", name,
                                PropertyName(id.temporary));
                return found->second.get();
            }
        }
        return nullptr;
    };
    auto asTarget = [&](const RenderTargetIdentifier& id) -> RenderTexture* {
        Texture* texture = resolve(id);
        // Null is a valid target only here, where it means the screen, so this returns before the
        // check below. For the other kinds a null, or a texture that is no render texture, throws.
        if (id.kind == RenderTargetIdentifier::Kind::CameraTarget) return cameraTarget;
        auto* target = dynamic_cast<RenderTexture*>(texture);
        if (!target) throw Error("the command buffer \"{}\" can only draw into render textures", name);
        return target;
    };
    try {
        for (size_t i = 0; i < _commands.size(); ++i) {
            Command& command = _commands[i];
            if (auto* draw = std::get_if<DrawMeshCommand>(&command)) {
                Graphics::DrawMesh(*draw->mesh, draw->matrix, *draw->material, draw->subMesh,
                                   draw->hasBlock ? &draw->block : nullptr, draw->pass);
            } else if (auto* drawRenderer = std::get_if<DrawRendererCommand>(&command)) {
                // A handle that yields no renderer, or a run without a camera, skips the draw
                // instead of throwing, so the rest of the list still runs.
                if (Renderer* renderer = drawRenderer->renderer.get(); renderer && camera)
                    renderer->Draw(drawRenderer->subMesh, *drawRenderer->material, *camera);
            } else if (auto* blit = std::get_if<BlitCommand>(&command)) {
                Texture* source = resolve(blit->source);
                // Also reached when the source is the camera target and the camera draws to the
                // screen: resolve then gives null, as there is no texture to read from.
                if (!source) throw Error("the command buffer \"{}\" blits from nothing", name);
                Graphics::Blit(*source, asTarget(blit->destination), blit->material.get(), blit->pass);
            } else if (auto* target = std::get_if<TargetCommand>(&command)) {
                Graphics::SetRenderTarget(asTarget(target->target));
            } else if (auto* clear = std::get_if<ClearCommand>(&command)) {
                Graphics::ClearRenderTarget(clear->depth, clear->color, clear->background, clear->depthValue);
            } else if (auto* global = std::get_if<GlobalCommand>(&command)) {
                // The sheet is not part of the buffer, so what is set here outlasts the run.
                PropertySheet& globals = Shader::globals();
                if (global->kind == 0)
                    globals.SetFloat(global->id, global->vector.x);
                else if (global->kind == 1)
                    globals.SetVector(global->id, global->vector);
                else if (global->kind == 2)
                    globals.SetMatrix(global->id, global->matrix);
                else
                    globals.SetTexture(global->id, resolve(global->texture));
            } else if (auto* temporary = std::get_if<TemporaryCommand>(&command)) {
                if (temporary->release) {
                    auto found = temporaries.find(temporary->id);
                    if (found != temporaries.end()) {
                        RenderTexture::ReleaseTemporary(found->second.get());
                        temporaries.erase(found);
                    }
                } else {
                    // Each axis is chosen on its own: -1 by 256 with a camera 1920 pixels wide
                    // makes 1920 by 256.
                    const int width = temporary->width < 0 && camera ? camera->pixelWidth() : temporary->width;
                    const int height = temporary->height < 0 && camera ? camera->pixelHeight() : temporary->height;
                    // Making an id again replaces its texture, so the old one is given back first;
                    // the final loop sees only what is still in the map and would miss it.
                    if (temporaries.contains(temporary->id))
                        RenderTexture::ReleaseTemporary(temporaries[temporary->id].get());
                    temporaries[temporary->id] =
                        RenderTexture::GetTemporary(width, height, temporary->depth, temporary->format);
                }
            }
        }
    } catch (...) {
        // A failing command must not keep the temporaries made before it, so they are released
        // before the error goes on to the caller.
        for (auto& [id, texture] : temporaries) RenderTexture::ReleaseTemporary(texture.get());
        throw;
    }
    for (auto& [id, texture] : temporaries) RenderTexture::ReleaseTemporary(texture.get());
}

}  // namespace Engine
