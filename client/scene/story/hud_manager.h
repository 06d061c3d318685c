#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Keeps HUD rectangles on a canvas over world positions or moving targets. Elements come from a pool filled from
/// `hudPrefab` by `Init`, which grows when it runs dry and never shrinks. Every late frame each element is placed over
/// its anchor: on a world-space canvas at the anchor itself, otherwise at the anchor's screen point, and hidden while
/// the anchor is behind the camera. Nothing works before `Init` has succeeded.
class HudManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HudManager>& type);

    /// One placed element.
    struct HudItem {
        Engine::Handle<Engine::Transform> Target;  ///< Followed while it lives; else `WorldPosition` is used.
        Engine::Vector3 WorldPosition;             ///< Zero for an item added with a target.
        Engine::Vector3 Offset;                    ///< Added to the anchor, in world units.
        Engine::Handle<Engine::RectTransform> Rect;
        bool Pooled = false;  ///< Returns to the pool when removed; else it is only hidden.
    };

    Engine::Handle<Engine::Canvas> uiCanvas;
    Engine::Ref<Engine::SceneObject> hudPrefab;  ///< Must carry a rectangle transform.
    int initialPoolSize = 20;
    std::string cameraTag = "MainCamera";

    HudManager();

    /// Finds the canvas and the camera and fills the pool; logs and leaves it unusable when no camera has the tag.
    void Init();
    /// A pooled element over `target` (or a fixed point), returned; none before `Init`.
    Engine::RectTransform* AddHud(Engine::Transform* target, const Engine::Vector3& worldOffset);
    Engine::RectTransform* AddHudAtPosition(const Engine::Vector3& worldPosition, const Engine::Vector3& worldOffset);
    /// Places the caller's own element; the manager never destroys it.
    void RegisterHud(Engine::RectTransform* rect, Engine::Transform* target, const Engine::Vector3& worldOffset);
    void RegisterHudAtPosition(Engine::RectTransform* rect, const Engine::Vector3& worldPosition,
                               const Engine::Vector3& worldOffset);
    /// Removes the last item placing `rect`.
    void RemoveHud(Engine::RectTransform* rect);

    bool initialized() const { return _initialized; }
    const std::vector<HudItem>& items() const { return _items; }
    std::size_t poolSize() const { return _pool.size(); }

    /// Places every element; the late update calls it.
    void PlaceAll();

private:
    void OnLateUpdate() override;

    bool Ready() const;
    Engine::RectTransform* Take();
    void Attach(Engine::RectTransform& rect);
    void Recycle(const HudItem& item);
    void Place(Engine::RectTransform& rect, const Engine::Vector3& anchor);

    Engine::Handle<Engine::Camera> _worldCamera;
    Engine::Handle<Engine::Camera> _conversionCamera;  // Null for overlay and world-space canvases.
    Engine::Handle<Engine::Transform> _canvasTf;
    Engine::Handle<Engine::RectTransform> _canvasRect;
    bool _isWorldSpace = false;
    std::vector<Engine::Handle<Engine::RectTransform>> _pool;  // Used as a stack.
    std::vector<HudItem> _items;
    bool _initialized = false;
};

}  // namespace GameFrameWork
