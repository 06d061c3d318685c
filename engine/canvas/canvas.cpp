/*
 * Places, lays out and draws the enabled canvases. A canvas joins a shared list when enabled and
 * leaves it when disabled. DrawFor runs after a camera and draws the canvases which that camera
 * shows; DrawAll draws those without an event camera straight to the screen. Both go through
 * RebuildOnce, which compares with a counter that DrawAll advances at its end, so a canvas is laid
 * out once per frame however many cameras show it. InstallPhase has to run first to hook both into
 * the frame.
 */
#include "engine/canvas/canvas.h"

#include "engine/base/console.h"
#include "engine/canvas/canvas_shaders.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/gpu/context.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/property_sheet.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

const int mainTexId = PropertyToID("_MainTex");
const int alphaTexId = PropertyToID("_AlphaTex");
const int splitAlphaId = PropertyToID("_SplitAlpha");
constexpr float overlayDepth = 10000;  // World units of z that an overlay canvas may use either side of 0.

// Holds plain pointers and owns nothing, so OnDisable must take a canvas out before it is freed.
// Being a local static, the list exists from its first use.
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
long nextOrder = 0;
long drawAllCount = 0;  // Frames of canvases drawn: what `RebuildOnce` compares with.

// Meshes reused from frame to frame, one per batch drawn.
std::vector<Ref<Mesh>>& meshes() {
    // The pool grows to the most batches one canvas has needed, not to their sum: canvases with 3
    // and 5 batches leave 5 meshes. Contents last until the next DrawBatches, which starts again
    // from the first mesh.
    static std::vector<Ref<Mesh>> pool;
    return pool;
}

// Must compare everything DrawBatches chooses a material or sheet value from. A field left out
// would let quads merge and be drawn with the first one's setting.
bool SameBatch(const CanvasQuads& a, const CanvasQuads& b) {
    return a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.material == b.material &&
           a.alphaOnly == b.alphaOnly;
}

// Draws in the order given and moves the vertex data out, so the batches are spent afterwards.
void DrawBatches(std::vector<CanvasQuads>& batches) {
    std::vector<Ref<Mesh>>& pool = meshes();
    std::size_t used = 0;
    PropertySheet sheet;
    for (CanvasQuads& batch : batches) {
        if (batch.vertices.empty()) continue;
        if (used == pool.size()) {
            pool.push_back(MakeRef<Mesh>());
            pool.back()->MarkDynamic();
            pool.back()->name = "canvas";
        }
        Mesh& mesh = *pool[used++];
        std::vector<int> triangles;
        triangles.reserve(batch.vertices.size() / 4 * 6);
        for (int quad = 0; quad < int(batch.vertices.size()) / 4; ++quad) {
            const int at = quad * 4;
            // Each quad becomes two triangles sharing the diagonal from corner 0 to 2. Quad 1
            // starts at vertex 4 and gives 4 5 6 and 4 6 7.
            for (int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(at + corner);
        }
        mesh.Clear();
        mesh.SetVertices(std::move(batch.vertices));
        mesh.SetUVs(0, std::move(batch.uvs));
        mesh.SetColors(std::move(batch.colors));
        mesh.SetTriangles(triangles);
        Material& material = batch.material    ? *batch.material
                             : batch.alphaOnly ? CanvasMaterials::text()
                                               : CanvasMaterials::image();
        // One sheet serves all batches. Without the clear, an alpha texture set for one batch
        // would stay for the next.
        sheet.Clear();
        sheet.SetTexture(mainTexId, batch.texture ? batch.texture : Texture2D::Builtin("white"));
        if (batch.alphaTexture) {
            sheet.SetTexture(alphaTexId, batch.alphaTexture);
            sheet.SetFloat(splitAlphaId, 1);
        } else {
            sheet.SetFloat(splitAlphaId, 0);
        }
        // The identity matrix means that the corners must already be in world space.
        Graphics::DrawMesh(mesh, Matrix4x4::identity, material, 0, &sheet);
    }
}

}  // namespace

// uv holds two opposite corners, (x, y) and (z, w). For (0, 0, 1, 1) the four corners get (0,0),
// (0,1), (1,1) and (1,0), so the positions must run round the quad in that order. The three arrays
// grow by four together, which the indexing in DrawBatches relies on.
void CanvasQuads::Add(const std::array<Vector3, 4>& corners, const Vector4& uv, const Color& color) {
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    uvs.insert(uvs.end(), {Vector2{uv.x, uv.y}, Vector2{uv.x, uv.w}, Vector2{uv.z, uv.w}, Vector2{uv.z, uv.y}});
    colors.insert(colors.end(), 4, color);
}

// A fresh number is taken at every enable, so a canvas switched off and on again is drawn after
// others of equal sortingOrder.
void Canvas::OnEnable() {
    _order = nextOrder++;
    liveCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(liveCanvases(), this); }

// Returns a sorted copy, so canvases may be enabled or disabled while a caller loops over it.
// Those with an event camera come first whatever their sortingOrder: a camera canvas at 50 still
// precedes an overlay at 0.
std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> canvases = liveCanvases();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOver = a->eventCamera() == nullptr, bOver = b->eventCamera() == nullptr;
        if (aOver != bOver) return bOver;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->_order < b->_order;
    });
    return canvases;
}

// Null means the canvas is drawn straight to the screen. That includes a ScreenSpaceCamera canvas
// with no camera set, and a WorldSpace one when there is no main camera either.
Camera* Canvas::eventCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera.get();
        case RenderMode::WorldSpace:
            return worldCamera ? worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::screenSize() const {
    if (const Camera* camera = eventCamera()) return {float(camera->pixelWidth()), float(camera->pixelHeight())};
    return {float(Camera::screenWidth()), float(Camera::screenHeight())};
}

// Fits the root to the screen or camera; a WorldSpace canvas keeps its own place. For an overlay
// of 1920 by 1080 pixels with factor 2, the size is 960 by 540 units, the centre (960, 540) and
// the scale 2, which again covers 1920 by 1080.
void Canvas::PlaceRoot() {
    RectTransform* rect = RectOf(*this);
    Transform* own = transform();
    if (!rect || !own || renderMode == RenderMode::WorldSpace) return;
    const float factor = scaleFactor > 0 ? scaleFactor : 1;
    const Vector2 pixels = screenSize();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({pixels.x / factor, pixels.y / factor});
    const Camera* camera = eventCamera();
    if (!camera) {
        own->SetPositionAndRotation({pixels.x / 2, pixels.y / 2, 0}, Quaternion::identity);
        own->SetLocalScale({factor, factor, factor});
        return;
    }
    const Transform& eye = *camera->transform();
    // Height in world units that the camera sees at planeDistance. With a 60 degree view and a
    // distance of 100 it is about 115.5, so at 1080 pixels and factor 1 one canvas unit is about
    // 0.107 world units.
    const float height = camera->orthographic
                             ? camera->orthographicSize * 2
                             : 2 * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float perPixel = height / std::max(pixels.y, 1.0f) * factor;
    own->SetPositionAndRotation(eye.position() + eye.forward() * planeDistance, eye.rotation());
    own->SetLocalScale({perPixel, perPixel, perPixel});
}

// The root is placed before LayoutTree, since the children are laid out within it. The list is
// cleared before the owner check, so a canvas without an object draws nothing.
void Canvas::Rebuild() {
    PlaceRoot();
    if (RectTransform* rect = RectOf(*this)) rect->LayoutTree();
    _graphics.clear();
    SceneObject* owner = object();
    if (!owner) return;
    for (Graphic* graphic : owner->GetComponentsInChildren<Graphic>(false)) {
        if (!graphic->isActiveAndEnabled()) continue;
        if (graphic->object()->GetComponentInParent<Canvas>() != this) continue;  // A nested canvas draws it.
        _graphics.emplace_back(graphic);
    }
}

// The frame is noted before the work, so a Rebuild that throws is not tried again until DrawAll
// has advanced the counter.
void Canvas::RebuildOnce() {
    if (_builtInFrame == drawAllCount) return;
    _builtInFrame = drawAllCount;
    Rebuild();
}

// A part merges with the last batch alone, which keeps the drawing order: graphics using textures
// A, A, B give two batches, but A, B, A give three.
void Canvas::Draw() {
    std::vector<CanvasQuads> batches;
    for (const Ref<Graphic>& graphic : _graphics) {
        if (graphic->destroyed()) continue;
        std::vector<CanvasQuads> parts;
        try {
            graphic->Fill(parts);
        } catch (const std::exception& error) {
            Console::LogException(error);  // One bad graphic does not hide the rest of its canvas.
            continue;
        }
        for (CanvasQuads& part : parts) {
            if (!batches.empty() && SameBatch(batches.back(), part)) {
                CanvasQuads& last = batches.back();
                last.vertices.insert(last.vertices.end(), part.vertices.begin(), part.vertices.end());
                last.uvs.insert(last.uvs.end(), part.uvs.begin(), part.uvs.end());
                last.colors.insert(last.colors.end(), part.colors.begin(), part.colors.end());
            } else {
                batches.push_back(std::move(part));
            }
        }
    }
    DrawBatches(batches);
}

// A ScreenSpaceCamera canvas is drawn for its own camera, a WorldSpace one for each camera whose
// culling mask has its layer: layer 5 tests bit value 32. Exceptions are caught per canvas, so the
// saved view is restored after the loop.
void Canvas::DrawFor(Camera& eye) {
    if (liveCanvases().empty() || !Gpu::Context::Current()) return;
    const std::vector<Canvas*> canvases = allCanvases();
    const View saved = Graphics::view();
    for (Canvas* canvas : canvases) {
        // Keeps the canvas alive through its turn, even if code run while laying out or filling
        // its graphics releases it.
        Ref<Canvas> keep(canvas);
        try {
            const Camera* camera = canvas->eventCamera();
            if (!camera || canvas->destroyed()) continue;
            const bool shown = canvas->renderMode == RenderMode::ScreenSpaceCamera
                                   ? camera == &eye
                                   : (eye.cullingMask & (1 << canvas->object()->layer())) != 0;
            if (!shown) continue;
            canvas->RebuildOnce();
            const Rect pixels = eye.pixelRect();
            const Gpu::PixelRect viewport{int(pixels.x), int(pixels.y), int(pixels.width), int(pixels.height)};
            Graphics::SetRenderTarget(eye.targetTexture());
            Graphics::SetViewport(viewport);
            Graphics::SetView({eye.worldToCameraMatrix(), eye.projectionMatrix(), eye.transform()->position(),
                               viewport.width, viewport.height});
            canvas->Draw();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetView(saved);
}

void Canvas::DrawAll() {
    if (!Gpu::Context::Current()) return;
    const std::vector<Canvas*> canvases = allCanvases();
    const View saved = Graphics::view();
    for (Canvas* canvas : canvases) {
        Ref<Canvas> keep(canvas);
        try {
            // Comes before the camera test, so a canvas whose camera did not draw is still laid
            // out this frame.
            canvas->RebuildOnce();
            if (canvas->eventCamera()) continue;  // Drawn after its camera, if that drew.
            View screen;
            screen.width = Camera::screenWidth(), screen.height = Camera::screenHeight();
            // Together with the projection below this makes one world unit one pixel, with (0, 0)
            // at the bottom left, matching where PlaceRoot puts an overlay.
            screen.worldToCamera = Matrix4x4::Scale({1, 1, -1});
            screen.projection =
                Matrix4x4::Ortho(0, float(screen.width), 0, float(screen.height), -overlayDepth, overlayDepth);
            Graphics::SetRenderTarget(nullptr);
            Graphics::SetViewport({0, 0, screen.width, screen.height});
            Graphics::SetView(screen);
            canvas->Draw();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    // Advanced after the loop. Done earlier, it would make canvases already built for a camera in
    // this frame build again.
    ++drawAllCount;
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetView(saved);
}

// Later calls do nothing; hooking in twice would draw each canvas twice.
void Canvas::InstallPhase() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Camera::AddAfterEachCamera(&Canvas::DrawFor);
    Player::AddPhase(Player::Phase::Cameras, [] { DrawAll(); });
}

CanvasGroup::State CanvasGroup::Of(const SceneObject& object) {
    State state;
    for (Transform* at = &object.transform(); at; at = at->parent()) {
        for (CanvasGroup* group : at->object()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

}  // namespace Engine
