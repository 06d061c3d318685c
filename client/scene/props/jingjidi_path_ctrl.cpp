/*
 * Shrinks a trail of dots one after another and destroys the trail once it has no children.
 * OnCreate gathers the dots, PlayHide opens the gate in OnUpdate, and OnUpdate then starts waiting
 * dots and advances the started ones.
 */
#include "client/scene/props/jingjidi_path_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

void JingjidiPathCtrl::OnCreate() {
    _childList.clear();
    _playingInfoList.clear();
    for (int index = 1;; ++index) {
        const std::string name = "dian" + std::to_string(index);
        Engine::Transform* found = nullptr;
        for (std::size_t i = 0; i < transform()->childCount() && !found; ++i) {
            Engine::Transform& child = transform()->GetChild(i);
            if (child.object()->name() == name) found = &child;
        }
        if (!found) break;
        _childList.emplace_back(found);
    }
}

void JingjidiPathCtrl::Hide() { Engine::SceneObject::Destroy(object()); }

void JingjidiPathCtrl::OnUpdate() {
    if (!_playing) return;
    const float dt = Engine::Time::deltaTime();
    if (std::size_t(_toggleIndex) < _childList.size()) {
        // The first dot waits too. With interval 0.5 and frames of 0.25 s, two frames fill the
        // wait and the third starts the dot.
        if (interval > _waitInterval) {
            _waitInterval += dt;
        } else {
            _playingInfoList.push_back({_childList[std::size_t(_toggleIndex)], duration, 0, fromScale, toScale});
            ++_toggleIndex;
            _waitInterval = 0;
        }
    }
    for (ToggleData& dot : _playingInfoList) {
        Engine::Transform* child = dot.child.get();
        if (!child) continue;
        dot.LeaveTime += dt;
        const float progress = dot.LeaveTime / dot.TotalTime;
        // max before min: a progress of 0 / 0 (NaN) counts as not started.
        const float scale = dot.FromVal + (dot.ToVal - dot.FromVal) * std::min(1.0f, std::max(0.0f, progress));
        child->SetLocalScale({scale, scale, scale});
        // At exactly 1 the dot still shows its end scale; the next frame with time elapsed removes
        // it.
        if (progress > 1) {
            Engine::SceneObject::Destroy(child->object());
            // The entry stays in the list, and its empty handle makes later updates skip it.
            dot.child = nullptr;
        }
    }
    if (transform()->childCount() == 0) Hide();
}
