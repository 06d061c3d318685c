/*
 * Creates scene objects under a parent, keeps a clipboard text that is also handed to the device,
 * and announces a language change. The functions are static, and the clipboard ones share one
 * stored string, which the getter reads without asking the device.
 */
#include "client/ui/toolkit/widget_tools.h"

#include "client/core/events/event_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {
std::string& Clipboard() {
    static std::string text;
    return text;
}
}  // namespace

SceneObject* WidgetTools::AddChild(SceneObject* parent, SceneObject* prefab) {
    Ref<SceneObject> child = prefab ? SceneObject::Instantiate(*prefab, parent ? &parent->transform() : nullptr)
                                    : SceneObject::Create("New Object");
    if (parent) {
        if (!prefab) child->transform().SetParent(&parent->transform(), false);
        child->SetLayer(parent->layer());
    }
    // Reset after parenting, so a prefab's own local position, rotation and scale do not carry
    // over.
    Transform& t = child->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Quaternion::identity);
    t.SetLocalScale({1, 1, 1});
    if (IsTrans)
        if (WidgetLabel* label = child->GetComponent<WidgetLabel>()) label->ReChangeTransData();
    child->SetActive(true);
    return child.get();
}

const std::string& WidgetTools::clipboard() { return Clipboard(); }

void WidgetTools::SetClipboard(const std::string& text) {
    Clipboard() = text;
    GameFrameWork::PlatformManager::instance().SetTextToClipboard(text);
}

void WidgetTools::BroadcastLocalize() {
    // Walks a copy of the root list, since an OnLocalize handler may create or destroy roots.
    for (WidgetRoot* root : std::vector<WidgetRoot*>(WidgetRoot::list()))
        root->object()->BroadcastMessage("OnLocalize", {}, SendMessageOptions::DontRequireReceiver);
    GameFrameWork::EventManager::instance().SendEvent("CHANGE_LANGUAGE");
}
