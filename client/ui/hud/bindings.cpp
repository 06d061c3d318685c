/*
 * Makes the HUD window usable from scripts: RegisterHudTypes adds the class to the registry under
 * its script name, and Reflect supplies the members behind that name. UpdateHud is not bound, so
 * scripts lay out a single object through LayoutUI or LayoutUIVector3.
 */
#include "client/ui/hud/hud_types.h"
#include "client/ui/hud/hud_window.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace GameFrameWork {

void HUDWindow::Reflect(TypeBuilder<HUDWindow>& type) {
    using H = HUDWindow;
    // Both windows are held in handles, so the getters unwrap them to plain pointers; no setter is
    // given, so scripts can read these two but not assign them.
    type.Base<Windows>()
        .Constructor<>()
        .StaticProperty(
            "instance", +[] { return H::instance.get(); })
        .StaticProperty(
            "bottomInstance", +[] { return H::bottomInstance.get(); })
        .Field("distanceScaleParm", &H::distanceScaleParm)
        .Field("uiScale", &H::uiScale)
        .Method("AddHudUi", &H::AddHudUi)
        .Method("AddHudVector3", &H::AddHudVector3)
        .Method("SetHudUiAlphaDistance", &H::SetHudUiAlphaDistance)
        .Method("AddHudUpdate", &H::AddHudUpdate)
        .Method("RemoveHudUpdate", &H::RemoveHudUpdate)
        .Method("RemoveHudUi", &H::RemoveHudUi)
        .Method("RemoveBind", &H::RemoveBind)
        .Method("LayoutUI", &H::LayoutUI)
        .Method("LayoutUIVector3", &H::LayoutUIVector3)
        .Method("MoveToTargetPos", &H::MoveToTargetPos);
}

}  // namespace GameFrameWork

void RegisterHudTypes(Registry& registry) { registry.Add<GameFrameWork::HUDWindow>("Client.GameFrameWork.HUDWindow"); }
