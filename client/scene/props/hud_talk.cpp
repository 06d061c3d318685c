/*
 * Drives a talk bubble by counting updates, and turns world anchors into UI positions. ShowTalk
 * rewinds the count and activates the object, and OnUpdate then counts up to the limit and hides
 * it. The anchor functions share one helper and keep no state.
 */
#include "client/scene/props/hud_talk.h"

#include "client/scene/level/camera_manager.h"
#include "client/text/rich/rich_label.h"
#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

void HUDTalk::OnCreate() {
    _isShow = false;
    object()->SetActive(false);
}

void HUDTalk::OnStart() {
    // ShowTalk may have run since OnCreate, so the flag decides and such a bubble stays visible.
    object()->SetActive(_isShow);
    if (GameFrameWork::RichLabel* label = richLabel.get()) label->SetText(_msg);
}

void HUDTalk::ShowTalk(const std::string& msg) {
    _isShow = true;
    _cTime = 0;
    object()->SetActive(true);
    if (msg == _msg) return;
    _msg = msg;
    if (GameFrameWork::RichLabel* label = richLabel.get()) label->SetText(_msg);
}

void HUDTalk::OnUpdate() {
    if (!_isShow) return;
    // Tested before counting: with 500, the 501st update hides the bubble.
    if (_cTime >= _allTime) {
        _isShow = false;
        object()->SetActive(false);
        return;
    }
    ++_cTime;
}

namespace {

Engine::Vector3 AnchorToUI(const Engine::Handle<Engine::Transform>& anchor, const char* name) {
    const Engine::Transform* at = anchor.get();
    if (!at) throw Engine::Error("HUDTriger has no {} anchor", name);
    const Engine::Vector3 ui = GameFrameWork::CameraManager::instance().WorldToUI(at->localPosition(), 1);
    return {ui.x, ui.y, 0};
}

}  // namespace

Engine::Vector3 HUDTriger::PosTop() const { return AnchorToUI(HUD_TOP, "HUD_TOP"); }

Engine::Vector3 HUDTriger::PosBottom() const { return AnchorToUI(HUD_BOTTOM, "HUD_BOTTOM"); }
