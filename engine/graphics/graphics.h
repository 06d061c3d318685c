#pragma once

#include "engine/gpu/state_cache.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

#include <span>

namespace Engine {

class Material;
class Mesh;
class PropertySheet;
class RenderTexture;
class Texture;

/// What one camera draws with: its matrices, position and target size. Sets the view globals
/// (`_MatrixV`, `_MatrixP`, `_MatrixVP`, `_WorldSpaceCameraPos`, `_ScreenParams`).
struct View {
    Matrix4x4 worldToCamera = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    Vector3 position;
    int width = 1;  ///< Pixels of the viewport.
    int height = 1;
};

/// Drawing without components: meshes with materials, blits and render targets. Draw calls go through the GPU
/// layer's state cache, and a material's values reach GL only when the material, its block or the globals changed
/// since the last draw.
class Graphics {
public:
    /// Makes `view` the one that draws now, until the next call.
    static void SetView(const View& view);
    static const View& view();
    /// Whether the view mirrors the image (a projection with a flipped axis), so culling swaps faces.
    static bool invertCulling();

    /// Draws a sub-mesh with every pass of `material` (or only `pass`), its values overridden by `block`.
    /// `lightmapScaleOffset` goes to `_LightmapST`.
    static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh = 0,
                         const PropertySheet* block = nullptr, int pass = -1,
                         const Vector4& lightmapScaleOffset = {1, 1, 0, 0});
    /// Draws one instance per matrix in a single call, with the keyword INSTANCING_ON. Each property that the
    /// shader feeds per instance takes element i of the block's vector array (or float array) of that name, and
    /// the block's single value, the material's or 0 where the array is short.
    static void DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, std::span<const Matrix4x4> matrices,
                                  const PropertySheet* block = nullptr);
    /// Makes a pass of `material` current for drawing by hand; false when it cannot draw (its shader failed).
    static bool SetPass(Material& material, int pass, const PropertySheet* block = nullptr,
                        const Matrix4x4& objectToWorld = Matrix4x4::identity);

    /// Draws the mesh's first sub-mesh with the pass last made current by `SetPass`, placed by `objectToWorld`,
    /// and projected by `viewProjection` in place of the view's when one is given. Throws when no pass is current.
    static void DrawWithCurrentPass(Mesh& mesh, const Matrix4x4& objectToWorld, const Matrix4x4* viewProjection);

    /// Copies `source` into `destination` (null: the screen) through a pass of `material` (by default a plain
    /// copy), which reads the source as `_MainTex`.
    static void Blit(Texture& source, RenderTexture* destination, Material* material = nullptr, int pass = 0);
    /// Where drawing goes; null is the screen.
    static void SetRenderTarget(RenderTexture* target);
    static RenderTexture* activeRenderTexture();
    /// Limits drawing to a part of the current target, in its pixels.
    static void SetViewport(const Gpu::PixelRect& rect);
    static void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background, float depth = 1);

    /// Counters of the GPU layer's state cache for the current context.
    static const Gpu::StateCounters& counters();
    /// Forgets what was learnt about programs; a shader that frees its programs calls it.
    static void ForgetPrograms();
    /// Frees the temporaries and per-context helpers; call before closing a context.
    static void ReleaseDevice();
};

}  // namespace Engine
