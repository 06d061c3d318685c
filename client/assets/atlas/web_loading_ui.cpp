/*
 * Times a wait on the server clock and shows or hides the child "sign" through its scale: DoShow
 * starts the wait, and each CheckShow call decides anew.
 */
#include "client/assets/atlas/web_loading_ui.h"

#include "client/assets/atlas/web_ui_atlas_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/ui/toolkit/widget_element.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void WebLoadingUI::OnCreate() {
    state = -1;
    _sign = transform()->Find("sign");
    if (Engine::Transform* sign = _sign.get())
        if (WidgetElement* widget = sign->object()->GetComponent<WidgetElement>()) uiWidth = float(widget->width());
    WebUIAtlasManager::instance().AddCloneTest(this);
    ShowSign(false);
}

void WebLoadingUI::ShowSign(bool shown) {
    if (Engine::Transform* sign = _sign.get())
        sign->SetLocalScale(shown ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0});
}

void WebLoadingUI::DoShow() {
    startTime = ServerTimeManager::instance().curTime();
    ShowSign(false);
}

// With startTime 1000 and lessTime 500, the sign is hidden at 1499 and shown at 1500. Open set to
// false keeps it hidden however long the wait.
void WebLoadingUI::CheckShow() { ShowSign(Open && ServerTimeManager::instance().curTime() - startTime >= lessTime); }

void WebLoadingUI::Hide() { ShowSign(false); }

}  // namespace GameFrameWork
