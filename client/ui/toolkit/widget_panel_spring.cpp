/*
 * Scrolls a panel by moving its transform and shifting its clip offset by the opposite amount,
 * either eased over frames or in one jump. The centring component measures how far a child is from
 * the panel's centre, then hands the spring a target or moves the panel itself. The spring keeps
 * its own flag in step with the engine's enabled state, so the two must be changed together. A
 * shared pointer names the spring whose finish handler is running.
 */
#include "client/ui/toolkit/widget_panel_spring.h"

#include "client/ui/toolkit/widget_math.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_scroll_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <limits>

using namespace Engine;

// Reuses the object's spring if there is one, so a second call redirects the motion from wherever
// the panel is. The earlier run's finish handler is not called, and it stays set until the caller
// replaces it.
WidgetPanelSpring* WidgetPanelSpring::Begin(SceneObject* object, const Vector3& position, float strength) {
    if (!object) return nullptr;
    WidgetPanelSpring* spring = object->GetComponent<WidgetPanelSpring>();
    if (!spring) spring = object->AddComponent<WidgetPanelSpring>();
    spring->target = position;
    spring->strength = strength;
    spring->Enabled = true;
    spring->SetEnabled(true);
    return spring;
}

WidgetPanelSpring* WidgetPanelSpring::Stop(SceneObject* object) {
    if (!object) return nullptr;
    WidgetPanelSpring* spring = object->GetComponent<WidgetPanelSpring>();
    if (spring && spring->enabled()) {
        // Only an enabled spring gets here, so stopping one that already arrived does not call its
        // handler a second time.
        if (spring->onFinished) spring->Finish();
        spring->SetEnabled(false);
        spring->Enabled = false;
    }
    return spring;
}

void WidgetPanelSpring::Finish() {
    // The previous value is put back afterwards, so a finish nested inside another spring's
    // handler leaves the outer spring current again.
    WidgetPanelSpring* before = _current;
    _current = this;
    onFinished(parmSelf);
    _current = before;
}

void WidgetPanelSpring::OnUpdate() {
    Transform* t = transform();
    const Vector3 before = t->localPosition();
    // Unscaled time keeps the scroll moving while the game's time scale is zero.
    Vector3 after = Vector3::Lerp(before, target, WidgetMath::SpringLerp(strength, Time::unscaledDeltaTime()));
    bool done = false;
    // The limit is on the squared distance, so the panel snaps once it is within 0.1 units.
    // Without the snap, easing would keep leaving a remainder.
    if ((after - target).sqrMagnitude() < 0.01f) {
        after = target;
        done = true;
    }
    // Taken after the snap, so the clip offset also receives the last jump and ends level with the
    // panel.
    const Vector3 moved = after - before;
    t->SetLocalPosition(after);
    if (WidgetPanel* panel = object()->GetComponent<WidgetPanel>()) {
        const Vector2 offset = panel->clipOffset();
        // The step is in the parent's space but the clip offset is in the panel's, so the panel's
        // rotation is undone first. Unrotated, a step of +5 in x takes a clip offset of 20 to 15.
        const Vector3 inPanel = Quaternion::Inverse(t->localRotation()) * moved;
        panel->SetClipOffset({offset.x - inPanel.x, offset.y - inPanel.y});
    }
    if (WidgetScrollView* view = object()->GetComponent<WidgetScrollView>()) view->UpdateScrollbars();
    if (!done) return;
    // Switched off before the handler runs, so a handler that calls Begin leaves the spring
    // running towards its new target.
    SetEnabled(false);
    Enabled = false;
    if (onFinished) Finish();
}

Vector3 WidgetCenterOnChild::PanelCentre(bool withOffset) const {
    WidgetPanel* panel = WidgetPanel::Find(transform());
    if (!panel) return transform()->position();
    const auto corners = panel->worldCorners();
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    if (withOffset) centre = centre + Vector3{centerOffset.x / 100, centerOffset.y / 100, 0};
    return centre;
}

// Compares squared distances, which give the same order as real ones. On a tie the earlier child
// wins, and with no active child nothing moves.
void WidgetCenterOnChild::Recenter() {
    const Vector3 centre = PanelCentre(true);
    Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (std::size_t index = 0; index < transform()->childCount(); ++index) {
        Transform& child = transform()->GetChild(index);
        if (!child.object()->activeInHierarchy()) continue;
        const float distance = (child.position() - centre).sqrMagnitude();
        if (distance < best) best = distance, closest = &child;
    }
    if (closest) CenterOn(closest, centre, false);
}

void WidgetCenterOnChild::CenterOn(Transform* target) { CenterOn(target, PanelCentre(true), false); }

// Uses the plain panel centre: centerOffset applies only to the eased calls.
void WidgetCenterOnChild::CenterOnImmediately(Transform* target) { CenterOn(target, PanelCentre(false), true); }

void WidgetCenterOnChild::CenterOn(Transform* target, const Vector3& panelCentre, bool immediately) {
    WidgetPanel* panel = WidgetPanel::Find(transform());
    if (!target || !panel) return;
    Transform* panelTransform = panel->transform();
    // Both points are taken into the panel's space before subtracting. A child at x 120 with the
    // centre at 20 gives 100, so the panel moves by -100 and its clip offset by +100.
    Vector3 offset =
        panelTransform->InverseTransformPoint(target->position()) - panelTransform->InverseTransformPoint(panelCentre);
    if (WidgetScrollView* view = panel->object()->GetComponent<WidgetScrollView>()) {
        if (view->movement == WidgetScrollView::Movement::Horizontal) offset.y = 0;
        if (view->movement == WidgetScrollView::Movement::Vertical) offset.x = 0;
    }
    offset.z = 0;
    _centered = target->object();
    if (immediately) {
        // A spring still running would pull the panel back to its old target on the next update.
        // It is turned off without calling its finish handler.
        if (WidgetPanelSpring* spring = panel->object()->GetComponent<WidgetPanelSpring>()) {
            spring->SetEnabled(false);
            spring->Enabled = false;
        }
        panelTransform->SetLocalPosition(panelTransform->localPosition() - offset);
        const Vector2 clip = panel->clipOffset();
        panel->SetClipOffset({clip.x + offset.x, clip.y + offset.y});
    } else {
        WidgetPanelSpring* spring =
            WidgetPanelSpring::Begin(panel->object(), panelTransform->localPosition() - offset, springStrength);
        // Set on every call because the spring may be a reused one that still holds another
        // caller's handler.
        spring->onFinished = onFinished;
        spring->parmSelf = parmSelf;
    }
    // Runs in both cases. With the spring this is at the start of the motion, not on arrival;
    // onFinished reports that.
    if (onCenter) onCenter(parmSelf, target->object());
}
