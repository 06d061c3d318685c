/*
 * Makes the render queue manager available to the reflection registry and connects it with the
 * rest of the UI. Registration also installs the panel content shader and gives toggles a callback
 * that rebuilds a manager's material list, so toggles need not know the manager's type.
 */
#include "client/ui/render_queue/panel_content_shader.h"
#include "client/ui/render_queue/render_queue_manage.h"
#include "client/ui/render_queue/render_queue_types.h"
#include "client/ui/toolkit/widget_toggle.h"
#include "engine/reflect/registry.h"

using namespace Engine;

void RenderQueueManage::Reflect(TypeBuilder<RenderQueueManage>& type) {
    using R = RenderQueueManage;
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("isUpdatePanelAlpha", &R::isUpdatePanelAlpha)
        .Field("panel", &R::panel)
        .Field("depth", &R::depth)
        .Field("drawCallID", &R::drawCallID)
        .Field("isCacheCombind", &R::isCacheCombind)
        .Field("scrollIndex", &R::scrollIndex)
        .Field("uiCamera", &R::uiCamera)
        .Property(
            "listMaterial",
            +[](const R& manager) {
                // Returns a copy of the list, so editing the result does not change the manager.
                // Before creation and after destruction there is no list, and the result is empty.
                std::vector<Ref<Material>> list;
                if (manager.listMaterial()) list = *manager.listMaterial();
                return list;
            })
        .Static("InitStatic", &R::InitStatic)
        .StaticProperty(
            "_ClipRange", +[] { return std::vector<int>(R::_ClipRange.begin(), R::_ClipRange.end()); },
            +[](const std::vector<int>& ids) {
                // Copies as many ids as both sides have: a list of three writes the first two, a
                // list of one leaves the second id unchanged, and an empty list changes nothing.
                for (std::size_t i = 0; i < R::_ClipRange.size() && i < ids.size(); ++i) R::_ClipRange[i] = ids[i];
            })
        .StaticProperty(
            "_ClipArgs", +[] { return std::vector<int>(R::_ClipArgs.begin(), R::_ClipArgs.end()); },
            +[](const std::vector<int>& ids) {
                // Follows the same rule as the setter of _ClipRange.
                for (std::size_t i = 0; i < R::_ClipArgs.size() && i < ids.size(); ++i) R::_ClipArgs[i] = ids[i];
            })
        .StaticProperty(
            "_ClipTexture", +[] { return R::_ClipTexture; }, +[](int id) { R::_ClipTexture = id; })
        .StaticProperty(
            "_PanelAlpha", +[] { return R::_PanelAlpha; }, +[](int id) { R::_PanelAlpha = id; })
        .Method("RefreshPanel", &R::RefreshPanel)
        .Method("refreshRenderQueue", &R::refreshRenderQueue)
        .Method("FillDrawCall", &R::FillDrawCall)
        .Method("SetRenderMaterials", &R::SetRenderMaterials)
        .Method("GetMaterials", &R::GetMaterials);
}

void RegisterRenderQueueTypes(Registry& registry) {
    registry.Add<RenderQueueManage>("Client.RenderQueueManage");
    PanelContentShader::Install();
    // A toggle refreshes the content it names after its state changes.
    WidgetToggle::refreshRenderQueue = [](Component& component) {
        // The toggle may name a component of another type; the cast then gives null and nothing
        // happens.
        if (auto* manager = dynamic_cast<RenderQueueManage*>(&component)) manager->refreshRenderQueue();
    };
}
