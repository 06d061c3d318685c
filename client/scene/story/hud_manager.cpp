/*
 * Keeps UI elements placed over moving targets or fixed world points. Init finds the canvas and
 * cameras and fills a pool, and the add, register and remove calls do nothing but log an error
 * until it has succeeded. Elements added here come from the pool and return to it, while
 * registered ones belong to the caller and are only placed and hidden. Each late update walks the
 * item list, drops entries whose element is gone and converts the remaining anchors to canvas
 * positions.
 */
#include "client/scene/story/hud_manager.h"

#include "client/core/log/log_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

// Room set aside to avoid early reallocations, not a limit; the list grows past 50.
constexpr std::size_t itemsReserved = 50;
constexpr std::string_view notReady = "[HudManager] 尚未初始化，请先调用 Init().";

}  // namespace

HudManager::HudManager() { _items.reserve(itemsReserved); }

void HudManager::Init() {
    // Only a completed run sets the flag. The failing exits come before the pool is filled, so
    // Init can be called again after an error without creating pooled elements twice.
    if (_initialized) return;
    Engine::Canvas* canvas = uiCanvas.get();
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
    if (!canvas) canvas = Engine::SceneObject::FindObjectOfType<Engine::Canvas>();
    if (!canvas) {
        LogManager::instance().LogError("[HudManager] no canvas found");
        return;
    }
    uiCanvas = canvas;
    // The mode is read once, so changing the canvas's render mode after Init does not change how
    // elements are placed.
    _isWorldSpace = canvas->renderMode == Engine::RenderMode::WorldSpace;
    Engine::SceneObject* tagged = Engine::SceneObject::FindWithTag(cameraTag);
    Engine::Camera* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) {
        LogManager::instance().LogError("[HudManager] 未找到带有 Tag=\"" + cameraTag + "\" 的 Camera");
        return;
    }
    _worldCamera = camera;
    // Two cameras are kept because they can differ: the tagged one projects world points to the
    // screen, and this one maps screen points onto the canvas. A canvas with its own camera keeps
    // it, otherwise it is given the tagged one. In the other modes the conversion camera is null.
    if (canvas->renderMode == Engine::RenderMode::ScreenSpaceCamera) {
        Engine::Camera* own = canvas->worldCamera.get();
        _conversionCamera = own ? own : camera;
        canvas->worldCamera = _conversionCamera.get();
    } else {
        _conversionCamera = nullptr;
    }
    _canvasTf = canvas->transform();
    _canvasRect = Engine::RectOf(*canvas);
    for (int i = 0; i < initialPoolSize && hudPrefab; ++i) {
        Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Instantiate(*hudPrefab, _canvasTf.get(), false);
        made->SetActive(false);
        if (Engine::RectTransform* rect = made->GetComponent<Engine::RectTransform>()) _pool.emplace_back(rect);
    }
    _initialized = true;
}

bool HudManager::Ready() const {
    // This logs on each refused call, which is why PlaceAll tests the flag itself and stays quiet
    // every frame before Init.
    if (!_initialized) LogManager::instance().LogError(std::string(notReady));
    return _initialized;
}

// Reuses the most recently returned element first and creates a new one when the pool runs dry, so
// initialPoolSize is no upper limit. The result is null without a prefab or canvas, or when the
// prefab has no RectTransform.
Engine::RectTransform* HudManager::Take() {
    while (!_pool.empty()) {
        Engine::RectTransform* rect = _pool.back().get();
        _pool.pop_back();
        if (rect) return rect;  // A pooled element destroyed by someone else is skipped.
    }
    if (!hudPrefab || !_canvasTf.get()) return nullptr;
    Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Instantiate(*hudPrefab, _canvasTf.get(), false);
    return made->GetComponent<Engine::RectTransform>();
}

void HudManager::Attach(Engine::RectTransform& rect) {
    rect.transform()->SetParent(_canvasTf.get(), false);
    rect.object()->SetActive(true);
}

Engine::RectTransform* HudManager::AddHud(Engine::Transform* target, const Engine::Vector3& worldOffset) {
    if (!Ready()) return nullptr;
    Engine::RectTransform* rect = Take();
    if (!rect) return nullptr;
    Attach(*rect);
    // The final true marks the element as pooled, which lets Recycle take it back; the register
    // calls store false.
    _items.push_back({target, {}, worldOffset, rect, true});
    return rect;
}

Engine::RectTransform* HudManager::AddHudAtPosition(const Engine::Vector3& worldPosition,
                                                    const Engine::Vector3& worldOffset) {
    if (!Ready()) return nullptr;
    Engine::RectTransform* rect = Take();
    if (!rect) return nullptr;
    Attach(*rect);
    _items.push_back({nullptr, worldPosition, worldOffset, rect, true});
    return rect;
}

void HudManager::RegisterHud(Engine::RectTransform* rect, Engine::Transform* target,
                             const Engine::Vector3& worldOffset) {
    if (!Ready() || !rect) return;
    Attach(*rect);
    _items.push_back({target, {}, worldOffset, rect, false});
}

void HudManager::RegisterHudAtPosition(Engine::RectTransform* rect, const Engine::Vector3& worldPosition,
                                       const Engine::Vector3& worldOffset) {
    if (!Ready() || !rect) return;
    Attach(*rect);
    _items.push_back({nullptr, worldPosition, worldOffset, rect, false});
}

void HudManager::RemoveHud(Engine::RectTransform* rect) {
    if (!Ready()) return;
    // The search runs from the end and stops at the first match, so an element registered twice
    // loses only its newest entry per call. An unknown element changes nothing.
    for (std::size_t i = _items.size(); i-- > 0;) {
        if (_items[i].Rect.get() != rect) continue;
        // Copied because the erase below would leave a reference to this slot pointing at another
        // item or past the end.
        const HudItem item = _items[i];
        _items.erase(_items.begin() + std::ptrdiff_t(i));
        Recycle(item);
        return;
    }
}

void HudManager::Recycle(const HudItem& item) {
    Engine::RectTransform* rect = item.Rect.get();
    if (!rect) return;
    rect->object()->SetActive(false);
    if (item.Pooled) _pool.push_back(item.Rect);
}

void HudManager::OnLateUpdate() { PlaceAll(); }

void HudManager::PlaceAll() {
    if (!_initialized) return;
    // Going backwards keeps the erase from skipping anything: removing index 2 of 4 moves index 3
    // into its place, and that one was already handled.
    for (std::size_t i = _items.size(); i-- > 0;) {
        HudItem& item = _items[i];
        Engine::RectTransform* rect = item.Rect.get();
        if (!rect) {
            _items.erase(_items.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Entries added by position have no target, so their stored world position serves as the
        // anchor.
        const Engine::Transform* target = item.Target.get();
        Place(*rect, (target ? target->position() : item.WorldPosition) + item.Offset);
    }
}

void HudManager::Place(Engine::RectTransform& rect, const Engine::Vector3& anchor) {
    Engine::SceneObject& object = *rect.object();
    // A world-space canvas shares the scene's coordinates, so no projection is needed and the
    // active state is left alone.
    if (_isWorldSpace) {
        rect.transform()->SetPosition(anchor);
        return;
    }
    const Engine::Camera* camera = _worldCamera.get();
    const Engine::RectTransform* canvas = _canvasRect.get();
    if (!camera || !canvas) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    // A point behind the camera would still project to screen coordinates, so the element is
    // hidden. It stays in the list and is shown again once its depth is positive, which also means
    // that hiding it from outside lasts only until the next pass.
    if (screen.z <= 0) {
        if (object.activeSelf()) object.SetActive(false);
        return;
    }
    if (!object.activeSelf()) object.SetActive(true);
    Engine::Vector2 local;
    Engine::Vector3 world;
    // If the conversion fails, the element keeps its previous position.
    if (canvas->ScreenPointToLocal({screen.x, screen.y}, _conversionCamera.get(), local, world))
        rect.SetAnchoredPosition(local);
}

}  // namespace GameFrameWork
