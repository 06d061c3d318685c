/*
 * Keeps the toolkit's rectangles up to date: a static registry lists them, and one pass per frame
 * steps each live entry through `CustomUpdate`, which applies anchors and then runs the subclass
 * hook. Enabling adds an entry, while disabling or destroying just sets a flag that the next pass
 * acts on. Following an anchor first updates its target, so the order of the registry does not
 * matter. Frame stamps keep both the update and the inherited alpha to one computation per frame,
 * and resetting a stamp to -1 forces a new one.
 */
#include "client/ui/toolkit/widget_rect.h"
#include "client/ui/toolkit/widget_types.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

using namespace Engine;

std::vector<Handle<WidgetRect>> WidgetRect::_enabledList;

Vector2 PivotOffset(WidgetPivot pivot) {
    // Indexed by the numeric value of the pivot, so the rows must stay in the order of the enum. x
    // runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    static constexpr Vector2 offsets[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                          {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    return offsets[static_cast<int>(pivot)];
}

bool IsLeftColumn(WidgetPivot pivot) {
    return pivot == WidgetPivot::TopLeft || pivot == WidgetPivot::Left || pivot == WidgetPivot::BottomLeft;
}

bool IsRightColumn(WidgetPivot pivot) {
    return pivot == WidgetPivot::TopRight || pivot == WidgetPivot::Right || pivot == WidgetPivot::BottomRight;
}

WidgetRect* WidgetRect::AnchorPoint::rect() const {
    Transform* transform = target.get();
    return transform ? transform->object()->GetComponent<WidgetRect>() : nullptr;
}

std::int32_t WidgetRect::frame() { return Time::frameCount(); }

float WidgetRect::finalAlpha() {
    const std::int32_t now = frame();
    // The recursion climbs to the topmost rectangle, and each level caches its product: an own
    // alpha of 0.5 under a parent's final 0.4 gives 0.2. A later change in the same frame shows up
    // once `_alphaFrame` is reset or the frame advances.
    if (_alphaFrame != now) {
        _alphaFrame = now;
        WidgetRect* parent = parentRect();
        _finalAlpha = parent ? parent->finalAlpha() * alpha() : alpha();
    }
    return _finalAlpha;
}

WidgetRect* WidgetRect::parentRect() {
    if (!_parentFound) {
        // Set even when the search finds nothing, so a topmost rectangle does not search again at
        // each call. The search starts at the parent transform so that it cannot return this
        // rectangle.
        _parentFound = true;
        Transform* up = transform()->parent();
        _parent = up ? up->object()->GetComponentInParent<WidgetRect>(true) : nullptr;
    }
    return _parent.get();
}

void WidgetRect::ParentHasChanged() {
    _parentFound = false;
    _alphaFrame = -1;
}

std::array<Vector3, 4> WidgetRect::GetSides(Transform* relativeTo) {
    std::array<Vector3, 4> corners = worldCorners();
    // The order left, top, right, bottom is relied on by `AnchorEdge`, which reads 0 and 2 for x,
    // 3 and 1 for y.
    std::array<Vector3, 4> sides = {
        Vector3::Lerp(corners[0], corners[1], 0.5f), Vector3::Lerp(corners[1], corners[2], 0.5f),
        Vector3::Lerp(corners[2], corners[3], 0.5f), Vector3::Lerp(corners[3], corners[0], 0.5f)};
    if (relativeTo)
        for (Vector3& side : sides) side = relativeTo->InverseTransformPoint(side);
    return sides;
}

void WidgetRect::SetAnchor(Transform* target, std::int32_t left, std::int32_t bottom, std::int32_t right,
                           std::int32_t top) {
    leftAnchor.Set(target, 0, left);
    rightAnchor.Set(target, 1, right);
    bottomAnchor.Set(target, 0, bottom);
    topAnchor.Set(target, 1, top);
    ResetAnchors();
    UpdateAnchors();
}

float WidgetRect::AnchorEdge(const AnchorPoint& point, Transform* relativeTo, bool horizontal) {
    Transform* target = point.target.get();
    if (!target) return 0;
    if (WidgetRect* rect = point.rect()) {
        rect->CustomUpdate();  // A target is brought up to date before it is followed.
        std::array<Vector3, 4> sides = rect->GetSides(relativeTo);
        // With target sides at x -50 and 50, `relative` 0.25 and `absolute` 10, the edge is -25 +
        // 10 = -15.
        return horizontal ? Mathf::Lerp(sides[0].x, sides[2].x, point.relative) + float(point.absolute)
                          : Mathf::Lerp(sides[3].y, sides[1].y, point.relative) + float(point.absolute);
    }
    Vector3 at = relativeTo ? relativeTo->InverseTransformPoint(target->position()) : target->position();
    return (horizontal ? at.x : at.y) + float(point.absolute);
}

void WidgetRect::UpdateAnchors() {
    if (!isAnchored()) return;
    _anchorsCached = true;
    // Cleared before `OnAnchor`, so that a request raised while the anchors are applied survives
    // to the next update.
    _updateAnchorsRequested = false;
    OnAnchor();
    for (std::size_t index = 0; index < _changedChildren.size(); ++index) {
        if (WidgetRect* child = _changedChildren[index].get()) child->ResetAnchors();
    }
}

void WidgetRect::Add_OnChanged(WidgetRect* child) {
    if (!child) return;
    for (const Handle<WidgetRect>& entry : _changedChildren)
        if (entry == child) return;
    _changedChildren.emplace_back(child);
}

void WidgetRect::Listed() {
    toRemove = false;
    if (_listed) return;  // A rectangle enabled again before the pass keeps its one entry.
    _listed = true;
    _enabledList.emplace_back(this);
}

void WidgetRect::OnEnable() {
    Listed();
    _updateFrame = -1;
    _alphaFrame = -1;
    if (updateAnchors == AnchorUpdate::OnEnable) ResetAnchors();
    // Before the first start `OnStart` makes this call itself, so `OnInit` is not run twice for
    // the first enable.
    if (_started) OnInit();
}

void WidgetRect::OnDisable() { toRemove = true; }

void WidgetRect::OnDestroy() { toRemove = true; }

void WidgetRect::OnStart() {
    _started = true;
    OnInit();
    if (updateAnchors == AnchorUpdate::OnChanged) {
        bool registered = false;
        for (const AnchorPoint* point : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) {
            WidgetRect* target = point->rect();
            // A target without anchors returns early from `UpdateAnchors` and would not notify its
            // followers, so registering with it is pointless.
            if (!target || !target->isAnchored()) continue;
            target->Add_OnChanged(this);
            registered = true;
        }
        if (!registered) ResetAnchors();
    } else {
        ResetAnchors();
    }
}

void WidgetRect::CustomUpdate() {
    const std::int32_t now = frame();
    if (_updateFrame == now) return;
    // Stamped before any work: two rectangles anchored to each other would otherwise update one
    // another without end.
    _updateFrame = now;
    if (!_anchorsCached) _updateAnchorsRequested = true;
    if (updateAnchors == AnchorUpdate::OnUpdate || _updateAnchorsRequested) UpdateAnchors();
    OnRectUpdate();
}

void WidgetRect::StaticUpdate() {
    // Flagged entries are swapped towards the end and cut off together, so that disabling many costs no shifting.
    std::vector<Handle<WidgetRect>>& list = _enabledList;
    const std::size_t count = list.size();
    auto flagged = [](const Handle<WidgetRect>& entry) { return !entry || entry->toRemove; };
    std::size_t back = count;  // Entries at `back` and beyond are flagged.
    // With A, x, B, y listed and x and y flagged, A is stepped, y is passed over from the end, x
    // and B swap, B is stepped, and the last two entries are cut.
    for (std::size_t index = 0; index < back; ++index) {
        if (flagged(list[index])) {
            while (back > index + 1 && flagged(list[back - 1])) --back;
            if (back <= index + 1) {
                back = index;
                break;
            }
            std::swap(list[index], list[back - 1]);
            --back;
        }
        Ref<WidgetRect> rect = list[index].lock();  // Held: an update may destroy it.
        rect->CustomUpdate();
    }
    for (std::size_t index = back; index < count; ++index) {
        // Without this, `Listed` would take a rectangle enabled later for one still in the
        // registry and not add it again.
        if (WidgetRect* rect = list[index].get()) rect->_listed = false;
    }
    // Entries added during the pass sit after `count`; keep them.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(back), list.begin() + static_cast<std::ptrdiff_t>(count));
}
