#pragma once

#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <array>
#include <cstdint>
#include <vector>

class WidgetPanel;

/// The base of panels and widgets: a rectangle with four anchors to other objects and an alpha that multiplies with
/// the alpha of the rectangles above it.
///
/// Rectangles have no engine update of their own: `StaticUpdate` steps every enabled one once per frame (the
/// application's late update calls it, then `WidgetPanel::StaticLateUpdate`). Each rectangle is listed once from
/// its enable until the first pass after it was disabled or destroyed.
class WidgetRect : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetRect>& type);

    /// When anchors are brought up to date.
    enum class AnchorUpdate : std::int32_t { OnEnable, OnUpdate, OnStart, OnChanged };

    /// One side's anchor: a point `relative` of the way across the target's side (0 left or bottom, 1 right or top)
    /// plus `absolute` units. A target without a rectangle counts as a point at its position.
    struct AnchorPoint {
        Engine::Handle<Engine::Transform> target;
        float relative = 0;
        std::int32_t absolute = 0;

        bool isSet() const { return bool(target); }
        void Set(Engine::Transform* to, float rel, std::int32_t abs) { target = to, relative = rel, absolute = abs; }
        /// The rectangle on the target, if any.
        WidgetRect* rect() const;
    };

    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    /// Left the registry logically (disabled or destroyed); dropped by the next pass.
    bool toRemove = false;

    /// Own alpha; the drawn alpha is `finalAlpha`.
    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    /// Own alpha times that of the rectangle above, computed once per frame.
    float finalAlpha();
    /// The rectangle on the nearest object above this one, if any.
    WidgetRect* parentRect();
    /// Corners in world space: bottom left, top left, top right, bottom right.
    virtual std::array<Engine::Vector3, 4> worldCorners() = 0;
    /// The middles of the left, top, right and bottom sides in the space of `relativeTo` (world when null).
    virtual std::array<Engine::Vector3, 4> GetSides(Engine::Transform* relativeTo);

    bool isAnchored() const {
        return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
    }
    bool isFullyAnchored() const {
        return leftAnchor.isSet() && rightAnchor.isSet() && bottomAnchor.isSet() && topAnchor.isSet();
    }
    /// Anchors all four sides to `target`'s sides with these offsets.
    void SetAnchor(Engine::Transform* target, std::int32_t left = 0, std::int32_t bottom = 0, std::int32_t right = 0,
                   std::int32_t top = 0);
    /// Marks the anchors to be updated in the next pass.
    void ResetAnchors() { _anchorsCached = false, _updateAnchorsRequested = true; }
    /// Applies the anchors now.
    void UpdateAnchors();
    /// Forgets the cached parent, after re-parenting.
    void ParentHasChanged();

    /// Lists `child` (once) among the rectangles that follow this one in the `OnChanged` mode: each time this
    /// rectangle has applied its anchors, they are marked to apply theirs in their next update.
    void Add_OnChanged(WidgetRect* child);
    /// The rectangles listed by `Add_OnChanged`; entries whose rectangle went are null.
    const std::vector<Engine::Handle<WidgetRect>>& changedChildren() const { return _changedChildren; }

    /// One pass over every enabled rectangle (anchors and the per-frame hook).
    static void StaticUpdate();
    /// This rectangle's share of the pass; runs at most once a frame.
    void CustomUpdate();
    /// The live entries of the registry, for the tests and tools; entries whose rectangle went are null.
    static std::size_t listedCount() { return _enabledList.size(); }

    /// The frame the toolkit counts in: the engine's frame counter.
    static std::int32_t frame();

protected:
    WidgetRect() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnTransformParentChanged() override { ParentHasChanged(); }

    /// Places this rectangle by its anchors' targets; each target's sides are given in the parent's space.
    virtual void OnAnchor() {}
    /// The per-frame work of a subclass, after the anchors.
    virtual void OnRectUpdate() {}
    /// Once when started and each time enabled again afterwards.
    virtual void OnInit() {}

    /// The side of `point`'s target as an edge position in the space of `relativeTo`, along x or y.
    float AnchorEdge(const AnchorPoint& point, Engine::Transform* relativeTo, bool horizontal);

    float _finalAlpha = 1;
    std::int32_t _alphaFrame = -1;
    bool _started = false;

private:
    friend class WidgetPanel;
    void Listed();

    Engine::Handle<WidgetRect> _parent;
    bool _parentFound = false;
    bool _anchorsCached = false;
    bool _updateAnchorsRequested = false;
    std::int32_t _updateFrame = -1;
    bool _listed = false;  // Has an entry in the registry.
    std::vector<Engine::Handle<WidgetRect>> _changedChildren;

    static std::vector<Engine::Handle<WidgetRect>> _enabledList;
};
