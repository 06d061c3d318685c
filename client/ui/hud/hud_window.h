#pragma once

#include <vector>

#include "client/ui/windows/windows.h"
#include "engine/base/value.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

class WidgetRect;

namespace GameFrameWork {

/// A window of UI objects pinned to the world: names and bars over units, markers at map points. Every frame each
/// registered object goes to the UI point of its anchor (a followed transform plus an offset, or a fixed world
/// point), is scaled by `distanceScaleParm` over its distance from the main camera, fades out toward a distance when
/// asked to, and then runs its Lua callback. The window whose object's name contains "HudPanel2" is `instance`;
/// any other is `bottomInstance`.
class HUDWindow : public Windows {
public:
    static void Reflect(Engine::TypeBuilder<HUDWindow>& type);

    static constexpr const char* topName = "HudPanel2";
    static inline Engine::Handle<HUDWindow> instance, bottomInstance;

    using Callback = Engine::Delegate<void(Engine::Value)>;

    float distanceScaleParm = 8;  ///< The scale at distance 1.
    float uiScale = 1;            ///< Applied to screen points before they go back through the UI camera.

    /// Follows `target` plus an offset; puts the object under the window at scale 1 and active.
    void AddHudUi(Engine::SceneObject* ui, Engine::Transform* target, bool ignoreScale, float x, float y, float z);
    /// Stays at a world point; the object keeps its parent.
    void AddHudVector3(Engine::SceneObject* ui, float x, float y, float z, bool ignoreScale);
    /// Fades `target` (a widget or a panel) from fully shown at `distance - smooth` to hidden at `distance`, for an
    /// object that follows a transform.
    void SetHudUiAlphaDistance(Engine::SceneObject* ui, Engine::Component* target, float distance, float smooth);
    void AddHudUpdate(Engine::SceneObject* ui, const Callback& callback, const Engine::Value& value);
    void RemoveHudUpdate(Engine::SceneObject* ui);
    /// Forgets the object's anchors; `hide` only deactivates it and keeps its callback, else it is destroyed.
    void RemoveHudUi(Engine::SceneObject* ui, bool hide);
    /// Parks the object off screen and forgets its anchors; it stays active with its callback.
    void RemoveBind(Engine::SceneObject* ui);
    void LayoutUI(Engine::SceneObject* ui, Engine::Transform* target, bool ignoreScale, float x, float y, float z);
    void LayoutUIVector3(Engine::SceneObject* ui, float x, float y, float z, bool ignoreScale);
    void MoveToTargetPos(Engine::SceneObject* ui, float x, float y, float z);

    /// One pass over every registered object; the window runs it each update while active, before the toolkit
    /// lays out and draws the frame.
    void UpdateHud();
    std::size_t followCount() const { return _follow.size(); }
    std::size_t pointCount() const { return _points.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Follow {
        Engine::Handle<Engine::SceneObject> ui;
        Engine::Handle<Engine::Transform> target;
        Engine::Vector3 offset;
    };
    struct Point {
        Engine::Handle<Engine::SceneObject> ui;
        Engine::Vector3 at;
    };
    struct Fade {
        Engine::Handle<WidgetRect> target;
        float distance = 0, smooth = 0;
    };
    struct Update {
        Callback callback;
        Engine::Value value;
    };
    using Key = Engine::SceneObject*;
    template <class V>
    using Map = Engine::Detail::InsertionOrderMap<Key, V, std::hash<Key>>;

    void Place(Engine::SceneObject& ui, const Engine::Vector3& anchor, const Engine::Vector3& offset, bool ignoreScale);
    void RunCallback(Engine::SceneObject* ui);

    Map<Follow> _follow;
    Map<Point> _points;
    Map<bool> _ignoreScale;
    Map<Fade> _alpha;
    Map<Update> _updates;
    std::vector<Engine::Handle<Engine::SceneObject>> exceptionKey;  // Failed this pass: hidden at its end.
};

}  // namespace GameFrameWork
