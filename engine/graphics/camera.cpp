/*
 * Draws the scene through the enabled cameras and converts points between world, screen and
 * viewport. Once per Cameras phase RenderAll sorts the live cameras by depth and renders them in
 * turn. For one camera, RenderInto culls the renderers, lets callbacks change them, builds and
 * sorts the draw items, then draws opaque parts, transparent parts, image effects and gizmos, with
 * command buffers run in between. The steps share the members _visible, _items and _prepared,
 * which are refilled for each render, and _drawingInto and _viewport, which tell RunBuffers what
 * to restore.
 */
#include "engine/graphics/camera.h"

#include "engine/base/console.h"
#include "engine/gpu/context.h"
#include "engine/graphics/culling_group.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sorting_group.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Pointers without ownership: OnEnable adds a camera and OnDisable takes it out. Being a local
// static, the list exists from its first use, whatever order other statics are built in.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::vector<void (*)(Camera&)>& afterEachCamera() {
    static std::vector<void (*)(Camera&)> passes;
    return passes;
}

Vector4 Row(const Matrix4x4& m, int row) { return m.GetRow(row); }

// Scales the plane so that its normal has length 1 and its distance is in world units; Cull adds
// box sizes to that distance, which would mean nothing otherwise. The vector (0, 0, 2, 6) becomes
// normal (0, 0, 1) and distance 3. The first three components must not all be zero.
Plane PlaneOf(const Vector4& v) {
    const float length = Vector3(v.x, v.y, v.z).magnitude();
    Plane plane;
    plane.normal = Vector3(v.x, v.y, v.z) / length;
    plane.distance = v.w / length;
    return plane;
}

template <class Callbacks, class Target>
void Notify(Callbacks& callbacks, Target& target) {
    for (size_t i = 0; i < callbacks.size(); ++i) {
        // The try sits inside the loop so that a callback that throws is logged and the ones after
        // it, and the frame, still go on.
        try {
            callbacks[i](target);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}

}  // namespace

Camera* Camera::main() {
    // The first tagged camera in the live list wins. RenderAll sorts that list in place, so among
    // several it is usually the one with the lowest depth, but a camera enabled since then stands
    // at the end.
    for (Camera* camera : liveCameras())
        if (camera->object() && camera->object()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // A copy, so the caller may enable or disable cameras while walking it, and the sort leaves
    // the live list as it was. Cameras of equal depth keep their order from that list.
    std::vector<Camera*> cameras = liveCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() { liveCameras().push_back(this); }

void Camera::OnDisable() {
    std::erase(liveCameras(), this);
    DropDepthTexture();
}

// A camera that stops drawing takes its depth away from the globals, so that nobody samples a stale picture.
void Camera::DropDepthTexture() {
    if (!_depthTexture) return;
    // Another camera may have published its own depth since; the global is cleared only while it
    // still holds this camera's texture.
    if (Shader::GetGlobalTexture(depthTextureName) == _depthTexture.get())
        Shader::SetGlobalTexture(depthTextureName, nullptr);
    _depthTexture = nullptr;
}

// Null sends the camera back to the screen.
void Camera::SetTargetTexture(RenderTexture* texture) { _target = texture; }

int Camera::screenWidth() {
    Gpu::Context* context = Gpu::Context::Current();
    // Without a graphics context the screen counts as 1 by 1, so that size and aspect calculations
    // still have something to divide by.
    return context ? context->width() : 1;
}

int Camera::screenHeight() {
    Gpu::Context* context = Gpu::Context::Current();
    return context ? context->height() : 1;
}

// A target that was destroyed while still referenced here counts as none, and the screen size is
// used, just as Render then draws to the screen.
int Camera::targetWidth() const { return _target && !_target->destroyed() ? _target->width() : screenWidth(); }
int Camera::targetHeight() const { return _target && !_target->destroyed() ? _target->height() : screenHeight(); }

// The part of the target this camera covers, cut to the target's borders. Edges are rounded rather
// than sizes, so neighbouring cameras share an edge without gap or overlap: on a target 101 wide,
// halves split at 0.5 meet at round(50.5) = 51 and are 51 and 50 wide. Rounding the sizes would
// make both 51.
Rect Camera::pixelRect() const {
    const float w = float(targetWidth()), h = float(targetHeight());
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(std::round(x0 * w), std::round(y0 * h), std::round(x1 * w), std::round(y1 * h));
}

int Camera::pixelWidth() const { return int(pixelRect().width); }
int Camera::pixelHeight() const { return int(pixelRect().height); }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* place = transform();
    // The flip of z makes the camera look down negative z, as OpenGL expects: for a camera at the
    // origin without rotation, (0, 0, 5) becomes (0, 0, -5). That is why depths elsewhere are
    // taken as minus the view z. The object's own scale is left out by passing one.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(place->position(), place->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // A projection set by hand wins over everything else, so field of view, size, clip planes and
    // aspect no longer have an effect here.
    if (_customProjection) return _projection;
    if (orthographic) {
        // The size is half the height: size 5 with aspect 2 shows an area 20 wide and 10 high.
        const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
    _projection = projection;
    _customProjection = true;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector4 clip = projectionMatrix() * (view * Vector4(world.x, world.y, world.z, 1));
    const Rect pixels = pixelRect();
    // A point in the camera's own plane has w = 0 under perspective; the tiny value stands in for
    // it to avoid dividing by zero, and the result lies very far off the screen.
    const float w = clip.w != 0 ? clip.w : 1e-20f;
    const float x = pixels.x + (clip.x / w + 1) * 0.5f * pixels.width;
    const float y = pixels.y + (clip.y / w + 1) * 0.5f * pixels.height;
    return {x, y, -view.MultiplyPoint3x4(world).z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

// Finds the world point at a given depth under a position in normalised device coordinates. It
// unprojects that position on the near and far planes and goes along the line between them. View
// depth changes evenly along a straight line, so this works for perspective and orthographic
// projections alike, without knowing how the projection spreads depth.
Vector3 Camera::Unproject(float ndcX, float ndcY, float distance) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Matrix4x4 inverse = (projectionMatrix() * view).inverse();
    auto at = [&](float ndcZ) {
        const Vector4 p = inverse * Vector4(ndcX, ndcY, ndcZ, 1);
        return Vector3(p.x, p.y, p.z) / p.w;
    };
    const Vector3 nearPoint = at(-1), farPoint = at(1);
    const float nearDepth = -view.MultiplyPoint3x4(nearPoint).z, farDepth = -view.MultiplyPoint3x4(farPoint).z;
    // With near depth 1 and far depth 101, a distance of 26 gives t = 25 / 100 = 0.25. Distances
    // outside the clip planes give t below 0 or above 1, hence the unclamped interpolation. Equal
    // depths fall back to the near point.
    const float t = farDepth != nearDepth ? (distance - nearDepth) / (farDepth - nearDepth) : 0;
    return Vector3::LerpUnclamped(nearPoint, farPoint, t);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Maps 0..1 to -1..1, so 0.75 becomes 0.5. The z is the same depth that WorldToScreenPoint
    // returns, so a point can make the round trip.
    return Unproject(viewport.x * 2 - 1, viewport.y * 2 - 1, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera's position, and viewport.z is ignored.
// Taking both ends from Unproject gives parallel rays for an orthographic camera and spreading
// ones for perspective.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = Unproject(viewport.x * 2 - 1, viewport.y * 2 - 1, nearClipPlane);
    const Vector3 farPoint = Unproject(viewport.x * 2 - 1, viewport.y * 2 - 1, farClipPlane);
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// Reads the planes off the combined matrix: a point is inside when -w <= x, y, z <= w in clip
// space, and each of the six inequalities is row 3 plus or minus another row. The order is left,
// right, bottom, top, near, far, and the normals point inwards.
std::array<Plane, 6> Camera::FrustumPlanes() const {
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    const Vector4 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
    std::array<Plane, 6> planes = {PlaneOf(r3 + r0), PlaneOf(r3 - r0), PlaneOf(r3 + r1),
                                   PlaneOf(r3 - r1), PlaneOf(r3 + r2), PlaneOf(r3 - r2)};
    return planes;
}

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    // The reference keeps the buffer alive while it is attached. Adding the same buffer twice for
    // an event runs it twice, and RemoveCommandBuffer takes out both entries.
    if (buffer) _buffers.emplace_back(event, Ref<CommandBuffer>(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    std::erase_if(_buffers, [&](const auto& entry) { return entry.first == event && entry.second.get() == buffer; });
}

void Camera::RunBuffers(CameraEvent event) {
    for (size_t i = 0; i < _buffers.size(); ++i) {
        if (_buffers[i].first != event) continue;
        // A reference of its own, because running the buffer may remove it from the list and drop
        // the other one. The state below is restored after a failure too, since the exception is
        // caught first.
        Ref<CommandBuffer> buffer = _buffers[i].second;
        try {
            buffer->Execute(this);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
        // A buffer may have drawn elsewhere; the camera goes on where it was.
        Graphics::SetRenderTarget(_drawingInto);
        Graphics::SetViewport(_viewport);
        Graphics::SetView(
            {worldToCameraMatrix(), projectionMatrix(), transform()->position(), _viewport.width, _viewport.height});
    }
}

void Camera::Cull() {
    _visible.clear();
    _stats = {};
    const std::array<Plane, 6> planes = FrustumPlanes();
    const Vector3 position = transform()->position();
    const Vector3 forward = transform()->forward();
    const std::vector<Renderer*>& renderers = Renderer::all();
    for (Renderer* renderer : renderers) {
        SceneObject* owner = renderer->object();
        // Layer 5 is drawn when bit 5 of the mask is set. The mask is made unsigned before the
        // shift, and & 31 keeps the shift within its 32 bits.
        if (!owner || !((uint32_t(cullingMask) >> (owner->layer() & 31)) & 1u)) {
            ++_stats.culled;
            continue;
        }
        const Bounds box = renderer->bounds();
        bool inside = true;
        for (const Plane& plane : planes) {
            const Vector3& n = plane.normal;
            // How far the box extends towards the plane's normal. Extents of 1 and a normal of
            // (0.6, 0, 0.8) give 1.4: a box whose centre lies 1.3 outside is kept, one at 1.5 is
            // dropped. A box near a corner of the frustum may pass all six tests and still be out
            // of view, which costs a draw but loses nothing.
            const float reach =
                box.extents.x * std::abs(n.x) + box.extents.y * std::abs(n.y) + box.extents.z * std::abs(n.z);
            if (Vector3::Dot(n, box.center) + plane.distance + reach < 0) {
                inside = false;
                break;
            }
        }
        if (!inside) {
            ++_stats.culled;
            continue;
        }
        // The distance is measured along the forward axis, not straight to the camera, so objects
        // side by side in one plane facing the camera get equal values.
        _visible.push_back({renderer, Vector3::Dot(box.center - position, forward)});
    }
}

// After the will-render callbacks, which may still change what renderers draw: what each part draws, in the
// renderers' own order (kind to the memory), then sorted.
void Camera::BuildItems() {
    _items.clear();
    _prepared.clear();
    for (const Visible& visible : _visible) {
        Renderer* renderer = visible.renderer;
        // The callbacks between Cull and this point may have destroyed or switched off a renderer
        // that was found visible.
        if (renderer->destroyed() || !renderer->live()) continue;
        renderer->MarkSeen();
        const int parts = renderer->partCount();
        for (int part = 0; part < parts; ++part) {
            Material* material = renderer->materialAt(part);
            if (!material || material->destroyed()) continue;
            int prepared = -1;
            Renderer::Prepared draw;
            if (renderer->Prepare(part, draw)) {
                // An index rather than a pointer, since _prepared may move its contents as it
                // grows. It stays -1 for a part that draws itself through Renderer::Draw.
                prepared = int(_prepared.size());
                _prepared.push_back(draw);
            }
            const SortingGroup* group = SortingGroup::Of(*renderer->object());
            _items.push_back(
                {renderer, material, part, prepared, visible.distance, uint32_t(material->renderQueue()), group,
                 SortingLayer::GetLayerValueFromID(group ? group->sortingLayerID : renderer->sortingLayerID()),
                 group ? group->sortingOrder : renderer->sortingOrder()});
        }
    }
    // Opaque queues by material, then front to back; transparent ones by queue, layer, order, back to front. Ties
    // keep the order renderers were made in, so that equal sprites do not flicker.
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        const bool aClear = a.queue > uint32_t(RenderQueue::geometryLast),
                   bClear = b.queue > uint32_t(RenderQueue::geometryLast);
        // Everything up to geometryLast comes first. RenderInto's binary search for the split
        // relies on this.
        if (aClear != bClear) return bClear;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (!aClear) {
            // Comparing addresses gives no meaningful order; it only brings parts with the same
            // material next to each other.
            if (a.material != b.material) return a.material < b.material;
            if (a.distance != b.distance) return a.distance < b.distance;
        } else {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // Inside one sorting group its renderers keep their own order.
            if (a.group && a.group == b.group && a.renderer->sortingOrder() != b.renderer->sortingOrder())
                return a.renderer->sortingOrder() < b.renderer->sortingOrder();
            if (a.distance != b.distance) return a.distance > b.distance;
        }
        if (a.renderer != b.renderer) return a.renderer->GetInstanceID() < b.renderer->GetInstanceID();
        return a.part < b.part;
    });
}

void Camera::DrawItem(const Item& item) {
    try {
        if (item.prepared >= 0) {
            const Renderer::Prepared& draw = _prepared[item.prepared];
            Graphics::DrawMesh(*draw.mesh, draw.matrix, *item.material, draw.subMesh, draw.values, -1,
                               draw.lightmapScaleOffset);
        } else if (!item.renderer->destroyed()) {
            item.renderer->Draw(item.part, *item.material, *this);
        }
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
}

void Camera::DrawItems(size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        // Checked again at drawing time, because a command buffer or an earlier draw may have
        // destroyed the material after the list was built.
        if (_items[i].material->destroyed()) continue;
        DrawItem(_items[i]);
        ++_stats.drawn;
    }
}

// The opaque parts once more, with their own passes, into a target that keeps depth alone; what they would write
// as colour goes nowhere. Not counted in the statistics, which tell what the picture holds.
void Camera::RenderDepthTexture(size_t opaqueEnd, const Gpu::PixelRect& viewport) {
    const int width = targetWidth(), height = targetHeight();
    if (!_depthTexture || _depthTexture->destroyed() || _depthTexture->width() != width ||
        _depthTexture->height() != height) {
        // Takes the old texture out of the globals before it is replaced by one of the new size.
        DropDepthTexture();
        _depthTexture = MakeRef<RenderTexture>(width, height, 0, TextureFormat::Depth);
        _depthTexture->name = "camera depth";
    }
    Graphics::SetRenderTarget(_depthTexture.get());
    Graphics::SetViewport(viewport);
    Graphics::SetView(
        {worldToCameraMatrix(), projectionMatrix(), transform()->position(), viewport.width, viewport.height});
    Graphics::ClearRenderTarget(true, false, backgroundColor);
    for (size_t i = 0; i < opaqueEnd; ++i)
        if (!_items[i].material->destroyed()) DrawItem(_items[i]);
    Shader::SetGlobalTexture(depthTextureName, _depthTexture.get());
}

void Camera::Render() {
    if (!transform()) return;
    RenderInto(_target && !_target->destroyed() ? _target.get() : nullptr);
}

void Camera::RenderInto(RenderTexture* target) {
    // Callbacks run below may let go of the camera; this reference keeps it alive until the frame
    // is done.
    Ref<Camera> keep(this);
    for (CullingGroup* group : CullingGroup::all())
        if (group->targetCamera == this) group->Check(*this);
    Cull();
    for (size_t i = 0; i < _visible.size(); ++i)
        if (!_visible[i].renderer->destroyed()) _visible[i].renderer->WillRender();
    Notify(onPreRender, *this);
    BuildItems();
    // The index of the first transparent item. With five opaque and three transparent items it is
    // 5, so the opaque pass draws 0 to 4 and the transparent pass 5 to 7.
    const size_t split =
        std::partition_point(_items.begin(), _items.end(),
                             [](const Item& item) { return item.queue <= uint32_t(RenderQueue::geometryLast); }) -
        _items.begin();
    const Rect pixels = pixelRect();
    const Gpu::PixelRect viewport{int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height)};
    // Has to come before the target, viewport and view are set for the picture, as it changes all
    // three.
    if (HasFlag(depthTextureMode, DepthTextureMode::Depth)) RenderDepthTexture(split, viewport);

    // Taken over for the frame, so that a camera drawn again from inside an effect has a list of its own.
    std::vector<ImageEffect*> effects;
    // Trading buffers instead of copying also reuses the memory of the last frame; the swap near
    // the end gives it back.
    effects.swap(_effects);
    effects.clear();
    if (SceneObject* owner = object()) {
        for (std::size_t i = 0; i < owner->componentCount(); ++i) {
            auto* effect = dynamic_cast<ImageEffect*>(&owner->componentAt(i));
            if (effect && effect->isActiveAndEnabled()) effects.push_back(effect);
        }
    }

    Ref<RenderTexture> frame;
    if (!effects.empty()) {
        frame = RenderTexture::GetTemporary(targetWidth(), targetHeight(), 24);
        // A camera that keeps what lies below draws over it, so its effects see the picture of the cameras before.
        if (clearFlags == CameraClearFlags::Depth || clearFlags == CameraClearFlags::Nothing) {
            const GLuint below = target ? target->target().framebuffer() : Gpu::Context::Require().backBuffer();
            Gpu::CopyColor(below, frame->target().framebuffer(), targetWidth(), targetHeight());
        }
    }
    // With effects the scene goes into the temporary frame first. RunBuffers reads these two
    // members, so they must be set before the first command buffer runs.
    _drawingInto = frame ? frame.get() : target;
    _viewport = viewport;
    Graphics::SetRenderTarget(_drawingInto);
    Graphics::SetViewport(viewport);
    Graphics::SetView(
        {worldToCameraMatrix(), projectionMatrix(), transform()->position(), viewport.width, viewport.height});
    switch (clearFlags) {
        case CameraClearFlags::Skybox:
            Graphics::ClearRenderTarget(true, true, backgroundColor);
            RenderSettings::DrawSkybox(*this);
            break;
        case CameraClearFlags::SolidColor:
            Graphics::ClearRenderTarget(true, true, backgroundColor);
            break;
        case CameraClearFlags::Depth:
            Graphics::ClearRenderTarget(true, false, backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    RunBuffers(CameraEvent::BeforeForwardOpaque);
    DrawItems(0, split);
    RunBuffers(CameraEvent::AfterForwardOpaque);
    DrawItems(split, _items.size());
    RunBuffers(CameraEvent::AfterForwardAlpha);
    Component::renderObjectHooks().Run();
    RunBuffers(CameraEvent::BeforeImageEffects);

    if (frame) {
        Ref<RenderTexture> source = frame;
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            // Each effect reads the previous result, and the last one writes to the camera's real
            // target, where null means the screen. With three effects that is frame to A, A to B,
            // B to target.
            Ref<RenderTexture> destination =
                last ? Ref<RenderTexture>(target) : RenderTexture::GetTemporary(targetWidth(), targetHeight(), 24);
            try {
                if (!effects[i]->destroyed()) effects[i]->OnRenderImage(*source, destination.get());
            } catch (const std::exception& error) {
                Console::LogException(error);
            }
            // Gives back the picture just read, beginning with the frame itself. The final
            // destination is never released here, because it belongs to the caller.
            RenderTexture::ReleaseTemporary(source.get());
            source = destination;
        }
        // Buffers run after the effects must be returned to the real target, not to the frame,
        // which has been released.
        _drawingInto = target;
        Graphics::SetRenderTarget(target);
    }
    effects.swap(_effects);
    Graphics::SetViewport(viewport);
    RunBuffers(CameraEvent::AfterEverything);
    if (Gizmos::enabled()) {
        try {
            Gizmos::RenderPass(*this);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    Notify(onPostRender, *this);
    _drawingInto = nullptr;
    Graphics::SetViewport({0, 0, targetWidth(), targetHeight()});
}

void Camera::RenderAll() {
    std::vector<Camera*>& cameras = liveCameras();
    Light::PublishMain();
    // Few cameras, and a stable order that allocates nothing.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    for (size_t i = 0; i < cameras.size(); ++i) {
        try {
            // Held so that a callback that destroys the camera during Render leaves an object
            // whose destroyed() can still be asked.
            Ref<Camera> camera(cameras[i]);
            camera->Render();
            for (void (*pass)(Camera&) : afterEachCamera())
                if (!camera->destroyed()) pass(*camera);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    Graphics::SetRenderTarget(nullptr);  // what comes after the cameras, such as labels, draws on the screen
    Renderer::EndFrame();
    RenderTexture::EndFrame();
}

void Camera::AddAfterEachCamera(void (*pass)(Camera&)) {
    std::vector<void (*)(Camera&)>& passes = afterEachCamera();
    // Adding the same pass again does nothing, so callers may register it more than once.
    if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void Camera::InstallPhase() {
    // Later calls return at once; a second phase would draw the cameras twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Player::AddPhase(Player::Phase::Cameras, [] {
        // Virtual cameras place their real cameras after every late update and before anything draws.
        VirtualCameraBrain::UpdateAll();
        // Without a graphics context nothing is drawn, but the virtual cameras have still been
        // updated.
        if (Gpu::Context::Current()) RenderAll();
    });
}

}  // namespace Engine
