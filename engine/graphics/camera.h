#pragma once

#include "engine/gpu/state_cache.h"
#include "engine/graphics/command_buffer.h"
#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// What a camera draws besides its picture, as flags. With `Depth` it first draws the depth of its opaque
/// renderers (queues up to 2500) into a texture of its target's size and makes that the global texture
/// `Camera::depthTextureName`: 0 at the near plane, 1 at the far one and where nothing opaque is, sampled by the
/// rest of its frame (transparent queues, image effects) and by later cameras until another camera replaces it.
enum class DepthTextureMode { None = 0, Depth = 1 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(int(a) | int(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) { return (int(mode) & int(flag)) != 0; }

/// A component whose `OnRenderImage` post-processes the frame of the camera on its object. Effects run in the
/// order of their components; each reads `source` and must write `destination`.
class ImageEffect : public Behaviour {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

protected:
    ImageEffect() = default;
};

/// Draws the renderers of the layers in its culling mask from its transform's point of view, into its target
/// texture or the screen. Cameras draw in ascending `depth`. Per camera: culling groups, the will-render callbacks
/// of the renderers it sees, `onPreRender`, command buffers, opaque renderers (grouped by material, front to back),
/// transparent ones (by queue, sorting layer, sorting order, then back to front), `OnRenderObject`, image effects.
class Camera final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    /// The enabled camera tagged "MainCamera", else null.
    static Camera* main();
    /// The enabled cameras, by depth.
    static std::vector<Camera*> allCameras();

    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the view's height in world units.
    float fieldOfView = 60;      ///< Vertical, in degrees.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    int cullingMask = -1;  ///< Bits of object layers.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    /// The part of the target drawn into, in 0..1 of its size.
    Rect rect{0, 0, 1, 1};
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The global texture that holds the depth of the last camera that drew one.
    static constexpr const char* depthTextureName = "_CameraDepthTexture";

    RenderTexture* targetTexture() const { return _target.get(); }
    void SetTargetTexture(RenderTexture* texture);

    /// The viewport in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport.
    float aspect() const;

    /// From world to camera space, where the camera looks along -z (a right-handed space, as GL expects).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    /// The projection from the fields above, or the one set; a set one is kept until reset.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection);
    void ResetProjectionMatrix() { _customProjection = false; }

    /// Screen points are pixels of the target from its bottom left, with z the distance along the view in world
    /// units; viewport points are 0..1 of the camera's rect.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// The six planes of the view, normals inward.
    std::array<Plane, 6> FrustumPlanes() const;

    void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveAllCommandBuffers() { _buffers.clear(); }

    /// Called after culling, before anything is drawn.
    std::vector<std::function<void(Camera&)>> onPreRender;
    std::vector<std::function<void(Camera&)>> onPostRender;

    /// Draws this camera now.
    void Render();
    /// Draws every enabled camera by depth, then ends the frame of visibility callbacks and temporaries; the
    /// frame loop's camera phase.
    static void RenderAll();
    /// Plugs `RenderAll` into the frame loop once.
    static void InstallPhase();
    /// Has `RenderAll` run `pass` after each camera it draws, before the next one: for what draws with that camera's
    /// view and lies under the cameras of greater depth. A pass added twice runs once.
    static void AddAfterEachCamera(void (*pass)(Camera&));

    /// Pixel size of the screen: the current context's back buffer.
    static int screenWidth();
    static int screenHeight();

    /// Statistics of the last `Render`.
    struct Stats {
        int culled = 0;  ///< Renderers dropped by the frustum or the mask.
        int drawn = 0;   ///< Parts drawn.
    };
    const Stats& stats() const { return _stats; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Visible {
        Renderer* renderer;
        float distance;  // Along the view, of the bounds' centre.
    };
    struct Item {
        Renderer* renderer;
        Material* material;
        int part;
        int prepared;  // Into `_prepared`, or -1 for a renderer that draws itself.
        float distance;
        uint32_t queue;
        const void* group;  // The renderer's sorting group, or null.
        int layer, order;   // The group's sorting layer value and order, or the renderer's own.
    };
    int targetWidth() const;
    int targetHeight() const;
    void RenderInto(RenderTexture* target);
    void Cull();
    void BuildItems();
    void DrawItems(size_t first, size_t last);
    void DrawItem(const Item& item);
    void RenderDepthTexture(size_t opaqueEnd, const Gpu::PixelRect& viewport);
    void DropDepthTexture();
    void RunBuffers(CameraEvent event);
    Vector3 Unproject(float ndcX, float ndcY, float depth) const;

    Ref<RenderTexture> _target;
    RenderTexture* _drawingInto = nullptr;  // While rendering: the target, or the frame of the image effects.
    Gpu::PixelRect _viewport;
    Matrix4x4 _projection;
    bool _customProjection = false;
    std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>> _buffers;
    // Kept between frames so that a steady frame allocates nothing.
    std::vector<Visible> _visible;
    std::vector<Item> _items;
    std::vector<ImageEffect*> _effects;  // Of the frame being drawn; kept to reuse its storage.
    std::vector<Renderer::Prepared> _prepared;
    Ref<RenderTexture> _depthTexture;  // Made when first asked for, again when the target's size changes.
    Stats _stats;
};

}  // namespace Engine
