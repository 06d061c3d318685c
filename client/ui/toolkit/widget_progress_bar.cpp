/*
 * Keeps a value from 0 to 1 and shows it as a fill amount, a widget size or a thumb position; the
 * slider and scroll bar turn presses and drags back into that value. Input goes through SetValue,
 * which clamps and snaps, redraws, and only then raises the change event. Pointer positions are
 * measured in the background's own space, or the foreground's when there is no background.
 */
#include "client/ui/toolkit/widget_progress_bar.h"

#include "client/ui/toolkit/widget_basic_sprite.h"
#include "client/ui/toolkit/widget_camera.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

#include <cmath>

using namespace Engine;

void WidgetProgressBar::SetValue(float value) {
    value = Mathf::Clamp01(value);
    // Snaps to evenly spaced stops with both ends included. Five steps give stops 0.25 apart, so
    // 0.6 becomes round(2.4) / 4 = 0.5. With one step or fewer the value stays continuous.
    if (numberOfSteps > 1) value = std::round(value * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    // Compared after snapping, so a drag that stays within one step neither redraws nor raises the
    // event.
    if (_value == value) return;
    _value = value;
    ForceUpdate();
    WidgetProgressBar* before = _current;
    _current = this;
    onChange.Invoke();
    _current = before;
}

void WidgetProgressBar::ForceUpdate() {
    WidgetElement* foreground = foregroundWidget.get();
    if (!foreground) return;
    if (auto* sprite = dynamic_cast<WidgetBasicSprite*>(foreground);
        sprite && sprite->type() == WidgetBasicSprite::Type::Filled) {
        sprite->SetFillDirection(isHorizontal() ? WidgetBasicSprite::FillDirection::Horizontal
                                                : WidgetBasicSprite::FillDirection::Vertical);
        sprite->SetInvert(isInverted());
        sprite->SetFillAmount(_value);
    } else {
        // The full size is read once, at the first redraw, so the foreground must still have its
        // full length then. Later sizes are shares of it, not of the already shortened widget: 200
        // at 0.3 gives 60.
        if (_fullSize < 0) _fullSize = isHorizontal() ? foreground->width() : foreground->height();
        const int size = std::max(WidgetElement::minSize, int(std::round(float(_fullSize) * _value)));
        if (isHorizontal())
            foreground->SetWidth(size);
        else
            foreground->SetHeight(size);
        // The size cannot go below the minimum, so an empty bar is hidden through its alpha
        // instead.
        foreground->SetAlpha(_value <= 0.001f ? 0.0f : 1.0f);
    }
    if (Transform* knob = thumb.get()) {
        // The background is preferred because its length does not change with the value.
        WidgetElement* along = backgroundWidget ? backgroundWidget.get() : foreground;
        const auto corners = along->worldCorners();
        const float t = isInverted() ? 1 - _value : _value;
        // The thumb runs between the midpoints of two opposite edges, left to right or bottom to
        // top. An inverted bar at 0.25 puts it at 0.75 of the way.
        const Vector3 from =
            isHorizontal() ? Vector3::Lerp(corners[0], corners[1], 0.5f) : Vector3::Lerp(corners[0], corners[3], 0.5f);
        const Vector3 to =
            isHorizontal() ? Vector3::Lerp(corners[3], corners[2], 0.5f) : Vector3::Lerp(corners[1], corners[2], 0.5f);
        knob->SetPosition(Vector3::Lerp(from, to, t));
    }
}

float WidgetProgressBar::ValueAt(const Vector3& world) const {
    WidgetElement* along = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
    // With nothing to measure against, the present value is returned, so passing it to SetValue
    // changes nothing.
    if (!along) return _value;
    const Vector3 local = along->transform()->InverseTransformPoint(world);
    const Vector4 d = along->drawingDimensions();
    // An edge range of 10 to 210 with the pointer at 60 gives 0.25, or 0.75 when inverted.
    float t = isHorizontal() ? Mathf::InverseLerp(d.x, d.z, local.x) : Mathf::InverseLerp(d.y, d.w, local.y);
    return isInverted() ? 1 - t : t;
}

namespace {
// The world point under the pointer, at the same camera depth as the last recorded world position.
// Screen coordinates alone have no depth, so it is borrowed from that position.
Vector3 PointerWorld() {
    WidgetCamera* camera = WidgetCamera::current();
    if (!camera || !camera->cachedCamera()) return WidgetCamera::lastWorldPosition;
    Camera* view = camera->cachedCamera();
    const float depth = view->WorldToScreenPoint(WidgetCamera::lastWorldPosition).z;
    return view->ScreenToWorldPoint({WidgetCamera::lastEventPosition.x, WidgetCamera::lastEventPosition.y, depth});
}
}  // namespace

void WidgetSlider::OnPress(bool pressed) {
    if (pressed) SetValue(ValueAt(WidgetCamera::lastWorldPosition));
}

// The drag delta is ignored: the value comes from where the pointer is, so rounding errors do not
// add up over a drag.
void WidgetSlider::OnDrag(Vector2) { SetValue(ValueAt(PointerWorld())); }

void WidgetSlider::OnKey(KeyCode key) {
    // One key press moves exactly one stop, as a smaller change could be snapped back. Without
    // steps it moves an eighth. SetValue holds the result within 0 and 1.
    const float step = numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.125f;
    const bool forward = isHorizontal() ? key == KeyCode::RightArrow : key == KeyCode::UpArrow;
    const bool back = isHorizontal() ? key == KeyCode::LeftArrow : key == KeyCode::DownArrow;
    if (forward) SetValue(_value + step);
    if (back) SetValue(_value - step);
}

// Redraws the handle without raising the change event, since the value itself stays the same.
void WidgetScrollBar::SetBarSize(float size) {
    size = Mathf::Clamp01(size);
    if (_barSize == size) return;
    _barSize = size;
    ForceUpdate();
}

void WidgetScrollBar::ForceUpdate() {
    WidgetElement* background = backgroundWidget.get();
    WidgetElement* handle = foregroundWidget.get();
    if (!background || !handle) return;
    const Vector4 d = background->drawingDimensions();
    const float full = isHorizontal() ? d.z - d.x : d.w - d.y;
    const float length = std::max(float(WidgetElement::minSize), full * _barSize);
    const float t = isInverted() ? 1 - _value : _value;
    // The handle travels only over the length it leaves free, so it stays inside the background.
    // With a background of 200 and a bar size of 0.25 the handle is 50 long, and at value 0.5 it
    // starts 75 from the edge.
    const float start = (isHorizontal() ? d.x : d.y) + (full - length) * t;
    const Vector2 pivot = handle->pivotOffset();
    Vector3 at = background->transform()->localPosition();
    if (isHorizontal()) {
        handle->SetWidth(int(std::round(length)));
        // The start is an edge, but the transform sits at the handle's pivot, so that share of the
        // length is added. Going through world space lets the handle have a different parent from
        // the background.
        at = background->transform()->TransformPoint({start + length * pivot.x, (d.y + d.w) * 0.5f, 0});
    } else {
        handle->SetHeight(int(std::round(length)));
        at = background->transform()->TransformPoint({(d.x + d.z) * 0.5f, start + length * pivot.y, 0});
    }
    handle->transform()->SetPosition(at);
}

void WidgetScrollBar::OnPress(bool pressed) {
    // The pointer's share of the whole background becomes the value. At 50 of 200 that is 0.25,
    // and a handle 50 long then covers 37.5 to 87.5, which includes the pointer.
    if (pressed) SetValue(ValueAt(WidgetCamera::lastWorldPosition));
}

void WidgetScrollBar::OnDrag(Vector2) { SetValue(ValueAt(PointerWorld())); }
