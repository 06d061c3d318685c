#pragma once

#include "engine/base/object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

#include <string>
#include <variant>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

class Camera;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;

/// Where a command draws: the camera's own target, a texture, or a temporary made by the buffer.
struct RenderTargetIdentifier {
    enum class Kind : uint8_t { CameraTarget, Texture, Temporary };
    Kind kind = Kind::CameraTarget;
    Ref<Texture> texture;
    int temporary = -1;  ///< A property id given to `GetTemporaryRT`.

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(Texture* texture) : kind(Kind::Texture), texture(texture) {}
    static RenderTargetIdentifier Temporary(int id) {
        RenderTargetIdentifier made;
        made.kind = Kind::Temporary;
        made.temporary = id;
        return made;
    }
};

/// When a camera runs a command buffer.
enum class CameraEvent : uint8_t {
    BeforeForwardOpaque,
    AfterForwardOpaque,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterEverything
};

/// A list of drawing commands, recorded once and run by a camera at one of its events (or by `Execute`).
/// Temporaries made by `GetTemporaryRT` are released when the run ends, if the buffer did not release them.
class CommandBuffer final : public Object {
public:
    static void Reflect(TypeBuilder<CommandBuffer>& type);

    std::string name;

    void Clear() { _commands.clear(); }
    int sizeInCommands() const { return int(_commands.size()); }

    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh = 0, int pass = -1,
                  const MaterialPropertyBlock* block = nullptr);
    /// Draws part `subMesh` of a renderer with `material` instead of its own.
    void DrawRenderer(Renderer* renderer, Material* material, int subMesh = 0);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              Material* material = nullptr, int pass = 0);
    void SetRenderTarget(const RenderTargetIdentifier& target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background, float depth = 1);
    void SetGlobalFloat(std::string_view name, float value);
    void SetGlobalVector(std::string_view name, const Vector4& value);
    void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(name, Vector4(value)); }
    void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    void SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& texture);
    /// A temporary of that size, known to later commands by the property id; a width or height of -1 takes the
    /// camera's pixel size.
    void GetTemporaryRT(int id, int width, int height, int depth = 0, TextureFormat format = TextureFormat::RGBA8);

    /// Runs the commands now; `camera` (may be null) is what the camera target and -1 sizes mean.
    void Execute(Camera* camera);

private:
    struct DrawMeshCommand {
        Ref<Mesh> mesh;
        Matrix4x4 matrix;
        Ref<Material> material;
        int subMesh, pass;
        PropertySheet block;
        bool hasBlock;
    };
    struct DrawRendererCommand {
        Handle<Renderer> renderer;
        Ref<Material> material;
        int subMesh;
    };
    struct BlitCommand {
        RenderTargetIdentifier source, destination;
        Ref<Material> material;
        int pass;
    };
    struct TargetCommand {
        RenderTargetIdentifier target;
    };
    struct ClearCommand {
        bool depth, color;
        Color background;
        float depthValue;
    };
    struct GlobalCommand {
        int id;
        int kind;  // 0 float, 1 vector, 2 matrix, 3 texture
        Vector4 vector;
        Matrix4x4 matrix;
        RenderTargetIdentifier texture;
    };
    struct TemporaryCommand {
        int id, width, height, depth;
        TextureFormat format;
        bool release;
    };
    using Command = std::variant<DrawMeshCommand, DrawRendererCommand, BlitCommand, TargetCommand, ClearCommand,
                                 GlobalCommand, TemporaryCommand>;

    std::vector<Command> _commands;
};

}  // namespace Engine
