/*
 * Keeps UI objects at the screen points of world positions. Scripts fill maps keyed by the UI
 * object: an anchor, which is a followed transform or a fixed point, plus a scale flag and an
 * optional fade and callback. UpdateHud walks the anchors, sends live objects through Place and
 * then runs their callbacks, so a callback without an anchor stays idle. Objects whose layout
 * throws are collected in exceptionKey and hidden at the end of the pass.
 */
#include "client/ui/hud/hud_window.h"

#include "client/scene/level/camera_manager.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

using namespace Engine;

namespace {

/// The UI object a call is about; a script may pass a destroyed or missing one.
SceneObject& Require(SceneObject* ui) {
    if (!ui) throw Error("the HUD needs a UI object");
    return *ui;
}

}  // namespace

void HUDWindow::OnCreate() {
    InitWindow();
    if (object()->name().find(topName) != std::string::npos) {
        instance = this;
    } else {
        bottomInstance = this;
    }
}

void HUDWindow::OnDestroy() {
    // Another window may have taken the slot since, so a window clears it only while it is still
    // the holder.
    if (instance.get() == this) instance = nullptr;
    if (bottomInstance.get() == this) bottomInstance = nullptr;
}

void HUDWindow::AddHudUi(SceneObject* ui, Transform* target, bool ignoreScale, float x, float y, float z) {
    SceneObject& object = Require(ui);
    // A null target is not rejected here: the next pass fails for this object, logs the error and
    // hides it.
    _follow.Set(ui, Follow{&object, target, {x, y, z}});
    _ignoreScale.Set(ui, ignoreScale);
    object.transform().SetParent(transform(), false);
    // With ignoreScale set, Place leaves the scale alone, so this 1 is what the object keeps.
    object.transform().SetLocalScale({1, 1, 1});
    object.SetActive(true);
}

void HUDWindow::AddHudVector3(SceneObject* ui, float x, float y, float z, bool ignoreScale) {
    SceneObject& object = Require(ui);
    _points.Set(ui, Point{&object, {x, y, z}});
    _ignoreScale.Set(ui, ignoreScale);
    object.transform().SetLocalScale({1, 1, 1});
    object.SetActive(true);
}

void HUDWindow::SetHudUiAlphaDistance(SceneObject* ui, Component* target, float distance, float smooth) {
    // The fade needs a follow entry, so AddHudUi has to come first; otherwise the call does
    // nothing.
    if (!ui || !_follow.Find(ui)) return;
    // Widgets and panels share WidgetRect as a base, and that is what Place fades. Another kind of
    // component leaves an earlier fade as it was.
    WidgetRect* rect = dynamic_cast<WidgetElement*>(target);
    if (!rect) rect = dynamic_cast<WidgetPanel*>(target);
    if (!rect) return;
    _alpha.Set(ui, Fade{rect, distance, smooth});
}

void HUDWindow::AddHudUpdate(SceneObject* ui, const Callback& callback, const Value& value) {
    Require(ui);
    _updates.Set(ui, Update{callback, value});
}

void HUDWindow::RemoveHudUpdate(SceneObject* ui) { _updates.Remove(ui); }

void HUDWindow::RemoveHudUi(SceneObject* ui, bool hide) {
    if (!ui) return;
    _follow.Remove(ui);
    _alpha.Remove(ui);
    _points.Remove(ui);
    _ignoreScale.Remove(ui);
    if (hide) {
        ui->SetActive(false);
    } else {
        // A hidden object keeps its callback, which runs again once AddHudUi or AddHudVector3
        // gives it a new anchor; a destroyed one must leave this map too.
        _updates.Remove(ui);
        SceneObject::Destroy(ui);
    }
}

void HUDWindow::RemoveBind(SceneObject* ui) {
    if (!ui) return;
    static constexpr Vector3 away{-1000, -1000, 0};
    if (_follow.Find(ui)) {
        // With the anchor gone UpdateHud no longer moves the object, so it stays parked until
        // another call places it. An object without an anchor is not moved at all.
        ui->transform().SetPosition(away);
        _follow.Remove(ui);
        _ignoreScale.Remove(ui);
    }
    _alpha.Remove(ui);
    if (_points.Find(ui)) {
        ui->transform().SetPosition(away);
        _points.Remove(ui);
        _ignoreScale.Remove(ui);
    }
}

void HUDWindow::Place(SceneObject& ui, const Vector3& anchor, const Vector3& offset, bool ignoreScale) {
    CameraManager& cameras = CameraManager::instance();
    // Distance is taken from the anchor and not from the offset point, so lifting a label above
    // its unit changes neither scale nor fade.
    const float d = cameras.CameraDistance(anchor);
    ui.transform().SetPosition(cameras.WorldToUI(anchor + offset, uiScale));
    // At the camera itself there is no distance to scale by: the object keeps its scale.
    if (!ignoreScale && d > 0) {
        // With distanceScaleParm at 8, an anchor 16 away gives 0.5 and one 4 away gives 2.
        const float scale = distanceScaleParm / d;
        ui.transform().SetLocalScale({scale, scale, scale});
    }
    if (const Fade* fade = _alpha.Find(&ui); fade && fade->target) {
        float alpha = 1;
        // For distance 50 and smooth 10, a d of 40 or less gives 1, 45 gives (50 - 45) / 10 = 0.5,
        // and 50 or more gives 0. A smooth of 0 makes a hard cut: no d then reaches the division.
        if (d >= fade->distance) {
            alpha = 0;
        } else if (d > fade->distance - fade->smooth) {
            alpha = (fade->distance - d) / fade->smooth;
        }
        fade->target->SetAlpha(alpha);
    }
}

void HUDWindow::LayoutUI(SceneObject* ui, Transform* target, bool ignoreScale, float x, float y, float z) {
    // If both are null, Require throws while this message is being built, so the error reports the
    // missing UI object.
    if (!target) throw Error("the HUD object {} follows nothing", Require(ui).name());
    Place(Require(ui), target->position(), {x, y, z}, ignoreScale);
}

void HUDWindow::LayoutUIVector3(SceneObject* ui, float x, float y, float z, bool ignoreScale) {
    Place(Require(ui), {x, y, z}, {0, 0, 0}, ignoreScale);
}

void HUDWindow::MoveToTargetPos(SceneObject* ui, float x, float y, float z) {
    Require(ui).transform().SetPosition(CameraManager::instance().WorldToUI({x, y, z}, uiScale));
}

void HUDWindow::RunCallback(SceneObject* ui) {
    const Update* update = _updates.Find(ui);
    if (!update || !update->callback) return;
    // Copied because the callback may remove or replace its own entry while it runs.
    const Update call = *update;
    // One failing callback is logged and the others still run.
    try {
        call.callback(call.value);
    } catch (const std::exception& error) {
        Console::LogError(fmt::format("HUD callback of {}: {}", ui->name(), error.what()));
    }
}

void HUDWindow::UpdateHud() {
    // Walk copies: callbacks may add, remove or destroy entries, which then take effect from the next object on.
    std::vector<std::pair<Key, Handle<SceneObject>>> follows, points;
    follows.reserve(_follow.size());
    for (const auto& [key, entry] : _follow) follows.emplace_back(key, entry.ui);
    for (const auto& [key, entry] : _points) points.emplace_back(key, entry.ui);
    // A destroyed object leaves the window with all it registered.
    auto alive = [this](const std::pair<Key, Handle<SceneObject>>& entry) {
        if (entry.second) return true;
        // The object is gone, so its old address serves purely as a map key and is not
        // dereferenced.
        _follow.Remove(entry.first), _points.Remove(entry.first), _ignoreScale.Remove(entry.first);
        _alpha.Remove(entry.first), _updates.Remove(entry.first);
        return false;
    };
    auto layout = [&](SceneObject* ui, auto&& place) {
        try {
            place();
        } catch (const std::exception& error) {
            Console::LogError(fmt::format("HUD layout of {}: {}", ui->name(), error.what()));
            exceptionKey.emplace_back(ui);
        }
        // Runs after a failed layout too, so a script still gets its update in that pass.
        RunCallback(ui);
    };
    for (const auto& pair : follows) {
        if (!alive(pair)) continue;
        const Handle<SceneObject>& ui = pair.second;
        // An earlier callback may have removed this anchor after the copy was made, so the map is
        // asked again.
        const Follow* entry = ui ? _follow.Find(ui.get()) : nullptr;
        if (!entry) continue;
        const Follow follow = *entry;
        // The pointer into the map is read by Place, before this object's callback gets a chance
        // to change the map.
        const bool* ignore = _ignoreScale.Find(ui.get());
        layout(ui.get(), [&] {
            if (!follow.target) throw Error("its followed transform is gone");
            Place(*ui, follow.target->position(), follow.offset, ignore && *ignore);
        });
    }
    for (const auto& pair : points) {
        if (!alive(pair)) continue;
        const Handle<SceneObject>& ui = pair.second;
        const Point* entry = ui ? _points.Find(ui.get()) : nullptr;
        if (!entry) continue;
        const Vector3 at = entry->at;
        const bool* ignore = _ignoreScale.Find(ui.get());
        layout(ui.get(), [&] { Place(*ui, at, {0, 0, 0}, ignore && *ignore); });
    }
    // Hiding waits until both walks are done. RemoveHudUi drops the anchors, so a failing object
    // is not laid out and logged again until it gets a new one.
    const std::vector<Handle<SceneObject>> failed = std::move(exceptionKey);
    exceptionKey.clear();
    for (const Handle<SceneObject>& ui : failed)
        if (ui) RemoveHudUi(ui.get(), true);
}

void HUDWindow::OnUpdate() { UpdateHud(); }

}  // namespace GameFrameWork
