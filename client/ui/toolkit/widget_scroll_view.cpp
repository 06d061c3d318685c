/*
 * Scrolls a clipped panel by moving its transform and shifting its clip offset the opposite way,
 * so the content slides under a window that stays put. `WidgetDragScrollView` forwards pointer
 * events to `Press`, `Drag` and `Scroll`; these move the content or store momentum and wheel
 * input, which `OnLateUpdate` plays out while nothing is pressed. `RestrictWithinBounds` brings
 * overshooting content back, at once or by a spring. Moves end in `MoveRelative`, which also
 * refreshes the scroll bars, apart from those the spring makes itself.
 */
#include "client/ui/toolkit/widget_scroll_view.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_math.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_panel_spring.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <cmath>

using namespace Engine;

namespace {
/// Momentum units a unit of wheel scroll adds: a notch at the default factor glides about 15 units.
constexpr float wheelUnits = 180;
/// Spring strength that brings content back inside.
constexpr float springBack = 13;
/// The fill area's height falls short of the clip by this much, so that its edges stay free.
constexpr int fillInset = 10;
/// The fill area sits below every widget of the list.
constexpr int fillDepth = -100;
}  // namespace

WidgetPanel* WidgetScrollView::panel() const { return object()->GetComponent<WidgetPanel>(); }

void WidgetScrollView::OnCreate() {
    if (!WidgetPanel::onResetScrollView) {
        // The hook captures nothing and finds the view from the panel it is given, so a single
        // installation serves every view.
        WidgetPanel::onResetScrollView = [](WidgetPanel& panel) {
            if (auto* view = panel.object()->GetComponent<WidgetScrollView>()) view->ResetPosition();
        };
    }
    if (isAutoFillScrollRect) FillScrollRect();
}

void WidgetScrollView::OnStart() {
    // The area made in `OnCreate` is reused here and just resized to the clip region as it is now.
    if (isAutoFillScrollRect) FillScrollRect();
    UpdateScrollbars();
}

// Measured relative to the view's own transform, the space in which the callers compare it with
// the clip region. It is computed afresh at each call, so keep the result when it is needed more
// than once.
Bounds WidgetScrollView::bounds() { return WidgetMath::CalculateRelativeWidgetBounds(*transform(), *transform()); }

bool WidgetScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    WidgetPanel* clip = panel();
    if (!clip) return false;
    const Vector4 region = clip->finalClipRegion();
    const Bounds b = bounds();
    const Vector3 size = b.size();
    // In the region, x and y are the centre, z the width and w the height. Content 900 tall in a
    // clip 600 tall may move vertically; content of exactly 600 counts as fitting.
    if (movement != Movement::Vertical && size.x > region.z) return true;
    if (movement != Movement::Horizontal && size.y > region.w) return true;
    return false;
}

void WidgetScrollView::MoveRelative(const Vector3& offset) {
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + offset);
    if (WidgetPanel* clip = panel()) {
        const Vector2 before = clip->clipOffset();
        // The offset is in the parent's space. Moving the panel up by 30 lowers the clip offset by
        // 30, and without that the visible window would travel along with the content.
        clip->SetClipOffset({before.x - offset.x, before.y - offset.y});
    }
    UpdateScrollbars();
}

void WidgetScrollView::MoveAbsolute(const Vector3& offset) {
    Transform* parent = transform()->parent();
    const Vector3 local = parent ? parent->InverseTransformVector(offset) : offset;
    MoveRelative(local);
}

// Returns true when the content was out of bounds and a correction was made or begun. With
// `instant` false the content is still outside on return and the spring has yet to bring it in.
bool WidgetScrollView::RestrictWithinBounds(bool instant) {
    WidgetPanel* clip = panel();
    if (!clip || !clip->hasClipping()) return false;
    const Bounds b = bounds();
    const Vector4 region = clip->finalClipRegion();
    const Vector2 half{region.z * 0.5f, region.w * 0.5f};
    Vector2 offset =
        WidgetMath::ConstrainRect({b.min().x, b.min().y}, {b.max().x, b.max().y},
                                  {region.x - half.x, region.y - half.y}, {region.x + half.x, region.y + half.y});
    // A correction across the scrolling direction is dropped, since the view may not move that
    // way.
    if (movement == Movement::Horizontal) offset.y = 0;
    if (movement == Movement::Vertical) offset.x = 0;
    // Tiny remainders count as inside, so rounding does not start a new correction again and
    // again.
    if (offset.magnitude() < 0.01f) return false;
    // The offset moves the content in the panel's space; the panel moves by it in its parent's.
    const Vector3 shift = transform()->TransformVector({offset.x, offset.y, 0});
    Transform* parent = transform()->parent();
    const Vector3 local = parent ? parent->InverseTransformVector(shift) : shift;
    if (instant) {
        // A spring still running towards an older target could pull the content away from the
        // corrected place.
        DisableSpring();
        MoveRelative(local);
    } else {
        WidgetPanelSpring::Begin(object(), transform()->localPosition() + local, springBack);
    }
    return true;
}

void WidgetScrollView::DisableSpring() {
    if (WidgetPanelSpring* spring = object()->GetComponent<WidgetPanelSpring>()) {
        // The component's enabled state and its own `Enabled` field are separate, and both are
        // switched off.
        spring->SetEnabled(false);
        spring->Enabled = false;
    }
}

void WidgetScrollView::ResetPosition() {
    // Left over momentum would carry the content away from its start in the next `OnLateUpdate`.
    _momentum = {0, 0, 0};
    SetDragAmount(0, 0);
}

// Takes 0 to 1 on each axis, with 0 at the left and top. For content from y -900 to 0 in a clip
// 600 tall, the clip centre runs from -300 at 0 to -600 at 1, so 0.5 puts it at -450. Content
// shorter than the clip collapses the range to one point, which pins it to its top edge.
void WidgetScrollView::SetDragAmount(float x, float y) {
    WidgetPanel* clip = panel();
    if (!clip || !clip->hasClipping()) return;
    const Bounds b = bounds();
    const Vector4 region = clip->finalClipRegion();
    const float halfX = region.z * 0.5f, halfY = region.w * 0.5f;
    // Content starts at its left and top edges.
    const float minX = b.min().x + halfX, maxX = std::max(minX, b.max().x - halfX);
    const float maxY = b.max().y - halfY, minY = std::min(maxY, b.min().y + halfY);
    Vector3 offset{0, 0, 0};
    if (movement != Movement::Vertical) offset.x = Mathf::Lerp(minX, maxX, x) - region.x;
    if (movement != Movement::Horizontal) offset.y = Mathf::Lerp(maxY, minY, y) - region.y;
    DisableSpring();
    // Moving the clip centre by +o moves the content by -o.
    MoveRelative(transform()->localRotation() * Vector3{-offset.x, -offset.y, 0});
}

void WidgetScrollView::UpdateScrollbars() {
    if (_ignoreScrollbars) return;
    WidgetPanel* clip = panel();
    if (!clip) return;
    const Bounds b = bounds();
    const Vector4 region = clip->finalClipRegion();
    auto update = [&](WidgetScrollBar* bar, float contentMin, float contentMax, float viewMin, float viewMax,
                      bool inverted) {
        if (!bar) return;
        const float content = contentMax - contentMin, view = viewMax - viewMin;
        const float hidden = std::max(0.0f, content - view);
        // Content of 900 in a view of 600 gives a handle of 0.67 and hides 300; with 150 of that
        // before the view, the value is 0.5. Empty content gets a full handle, and content that
        // fits gets the value 0 instead of a division by zero.
        bar->SetBarSize(content > 0 ? Mathf::Clamp01(view / content) : 1);
        // The vertical bar counts from the top, where y is largest, so its hidden part is measured
        // from the upper edges.
        const float before = inverted ? contentMax - viewMax : viewMin - contentMin;
        // Setting the value may run change handlers. If one of them moves the view, the nested
        // `UpdateScrollbars` returns at once instead of recursing.
        _ignoreScrollbars = true;
        bar->SetValue(hidden > 0 ? Mathf::Clamp01(before / hidden) : 0);
        _ignoreScrollbars = false;
    };
    update(horizontalScrollBar.get(), b.min().x, b.max().x, region.x - region.z * 0.5f, region.x + region.z * 0.5f,
           false);
    update(verticalScrollBar.get(), b.min().y, b.max().y, region.y - region.w * 0.5f, region.y + region.w * 0.5f, true);
}

Vector3 WidgetScrollView::PointerOnPlane() const {
    WidgetCamera* camera = WidgetCamera::current();
    Camera* view = camera ? camera->cachedCamera() : nullptr;
    if (!view) return {};
    // The pointer is projected at the panel's own distance from the camera, so that the content
    // keeps pace with the finger. Without a camera the result is the zero vector.
    const float depth = view->WorldToScreenPoint(transform()->position()).z;
    return view->ScreenToWorldPoint({WidgetCamera::lastEventPosition.x, WidgetCamera::lastEventPosition.y, depth});
}

void WidgetScrollView::Press(bool pressed) {
    if (!isActiveAndEnabled()) return;
    if (pressed) {
        // `_pressed` stays false here, so the drags that follow are ignored as well.
        if (!shouldMove()) return;
        _momentum = {0, 0, 0};
        _scroll = 0;
        DisableSpring();
        // The first `Drag` measures its movement from this point. Momentum and spring are stopped
        // above so that a touch catches a list that is still gliding.
        _lastPointer = PointerOnPlane();
        _pressed = true;
        _dragStarted = false;
    } else if (_pressed) {
        _pressed = false;
        if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
        // A tap that did not drag raises neither the started nor the finished event.
        if (_dragStarted) onDragFinished.Invoke();
        _dragStarted = false;
    }
}

void WidgetScrollView::Drag() {
    if (!_pressed || !isActiveAndEnabled()) return;
    if (!_dragStarted) {
        _dragStarted = true;
        onDragStarted.Invoke();
    }
    const Vector3 pointer = PointerOnPlane();
    Vector3 offset = pointer - _lastPointer;
    _lastPointer = pointer;
    // Only along the allowed axes, in the panel's own space.
    Vector3 local = transform()->InverseTransformVector(offset);
    if (movement == Movement::Horizontal) local.y = 0;
    if (movement == Movement::Vertical) local.x = 0;
    local.z = 0;
    offset = transform()->TransformVector(local);
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // Beyond the bounds a drag moves the content half as far.
        WidgetPanel* clip = panel();
        const Bounds b = bounds();
        const Vector4 region = clip ? clip->finalClipRegion() : Vector4{};
        const Vector2 c = WidgetMath::ConstrainRect({b.min().x, b.min().y}, {b.max().x, b.max().y},
                                                    {region.x - region.z * 0.5f, region.y - region.w * 0.5f},
                                                    {region.x + region.z * 0.5f, region.y + region.w * 0.5f});
        if (c.magnitude() > 1) offset = offset * 0.5f;
    }
    // The blend adds 0.67 of the scaled offset: with `momentumAmount` 50, an offset of 2 adds 2 *
    // 0.5 * 0.67 = 0.67. Momentum is kept in world space, like the offset.
    _momentum = Vector3::Lerp(_momentum, _momentum + offset * (0.01f * momentumAmount), 0.67f);
    MoveAbsolute(offset);
    // The other drag effects do not let content overshoot, so it is put back within the same call.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void WidgetScrollView::Scroll(float delta) {
    if (!isActiveAndEnabled() || scrollWheelFactor == 0 || !shouldMove()) return;
    DisableSpring();
    // Turning the wheel the other way drops what is still pending: with a factor of 1, 0.3 waiting
    // and then -0.1 leaves -0.1, not 0.2. The sum waits for `OnLateUpdate`, so several events in
    // one frame act together.
    if ((delta > 0) != (_scroll > 0)) _scroll = 0;
    _scroll += delta * scrollWheelFactor;
}

void WidgetScrollView::OnLateUpdate() {
    WidgetPanel* clip = panel();
    // `FillScrollRect` stores an exact copy of the clip size, so the plain comparison settles
    // after one refill.
    if (isAutoFillScrollRect && clip && clip->baseClipRegion().w != _filledClip.y) FillScrollRect();
    const float delta = Time::unscaledDeltaTime();
    // While the finger is down `Drag` alone moves the content; pending wheel input waits for the
    // release.
    if (_pressed) return;
    if (_scroll != 0) {
        // The wheel feeds the momentum along the scrolling axis; content moves up for a wheel turned away.
        const float amount = -_scroll * wheelUnits;
        const Vector3 push = movement == Movement::Horizontal ? Vector3{amount, 0, 0} : Vector3{0, amount, 0};
        // A pending scroll of 1 changes the momentum by 180 * 0.05 = 9 units of the panel's space.
        _momentum = _momentum + transform()->TransformVector(push) * 0.05f;
        _scroll = 0;
    }
    if (_momentum.magnitude() > 0.0001f && dragEffect != DragEffect::None) {
        const Vector3 offset = WidgetMath::SpringDampen(_momentum, 9, delta);
        MoveAbsolute(offset);
        if (restrictWithinPanel) {
            if (dragEffect == DragEffect::MomentumAndSpring) {
                // The spring takes over from here, and remaining momentum would work against it.
                if (RestrictWithinBounds(false)) _momentum = {0, 0, 0};
            } else {
                RestrictWithinBounds(true);
            }
        }
        onMomentumMove.Invoke();
        // Tested after the move, so the event comes in the frame the glide dies out, including
        // when the bounds ended it. Momentum cleared by a press or a reset raises no event.
        if (_momentum.magnitude() <= 0.0001f) onStoppedMoving.Invoke();
    } else {
        // With `DragEffect::None` this runs every frame, so neither a flick nor the wheel leads to
        // a glide.
        _momentum = {0, 0, 0};
    }
}

// Keeps a widget with a collider behind the list, which passes presses in the gaps between items
// on to this view. The first call builds it, and later calls resize the one held in `_fill`.
void WidgetScrollView::FillScrollRect() {
    WidgetPanel* clip = panel();
    if (!clip) return;
    const Vector4 region = clip->baseClipRegion();
    _filledClip = {region.z, region.w};
    WidgetWidget* fill = _fill.get();
    if (!fill) {
        Ref<SceneObject> area = SceneObject::Create("FillRect");
        area->SetLayer(object()->layer());
        area->transform().SetParent(transform(), false);
        fill = area->AddComponent<WidgetWidget>();
        fill->SetPivot(WidgetPivot::Top);
        fill->SetDepth(fillDepth);
        fill->autoResizeBoxCollider = true;
        const Vector2 offset = clip->clipOffset();
        // The pivot is at the top, so the area hangs from the clip's upper edge: a region centred
        // on 0 and 600 tall puts it at y 300.
        area->transform().SetLocalPosition({0, region.y + offset.y + region.w * 0.5f, 0});
        area->AddComponent<WidgetBoxCollider>();
        area->AddComponent<WidgetDragScrollView>()->scrollView = this;
        _fill = fill;
    }
    // A clip of 320.4 by 600 gives 320 by 590, and the height does not go below the widget's own
    // minimum.
    fill->SetDimensions(int(std::nearbyint(region.z)),
                        std::max(fill->minHeight(), int(std::nearbyint(region.w)) - fillInset));
    if (WidgetBoxCollider* box = fill->object()->GetComponent<WidgetBoxCollider>()) box->FitTo(*fill);
}

// A view assigned beforehand is used as it is. Otherwise the search climbs from this object and
// keeps the nearest view; when there is none it returns null and searches again at the next event.
WidgetScrollView* WidgetDragScrollView::View() {
    if (!scrollView) {
        Transform* up = transform();
        while (up && !scrollView) {
            scrollView = up->object()->GetComponent<WidgetScrollView>();
            up = up->parent();
        }
    }
    return scrollView.get();
}

void WidgetDragScrollView::OnPress(bool pressed) {
    if (WidgetScrollView* view = View()) view->Press(pressed);
}

// The event's delta is ignored because `Drag` works out the movement from the pointer's position
// on the panel's plane.
void WidgetDragScrollView::OnDrag(Vector2) {
    if (WidgetScrollView* view = View()) view->Drag();
}

void WidgetDragScrollView::OnScroll(float delta) {
    if (WidgetScrollView* view = View()) view->Scroll(delta);
}
