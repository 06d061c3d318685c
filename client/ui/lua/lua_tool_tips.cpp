/*
 * Turns a click on a widget into a call that opens the scripts' tool tip. OnStart makes the object
 * clickable and attaches OnClick, which fetches the texts, keeps them in members and sends a small
 * Lua table to the public manager.
 */
#include "client/ui/lua/lua_tool_tips.h"

#include "client/lua/components/lua_hooks.h"
#include "client/lua/host/lua_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;

void LuaToolTips::OnStart() {
    Engine::SceneObject* self = object();
    auto* widget = self ? self->GetComponent<WidgetElement>() : nullptr;
    // Without a widget there is no size to take, so neither collider nor handler is set up.
    if (!widget) return;
    WidgetBoxCollider* collider = self->GetComponent<WidgetBoxCollider>();
    if (!collider) collider = self->AddComponent<WidgetBoxCollider>();
    // An existing collider is resized as well. The size is read once, so later changes of the
    // widget are not followed.
    collider->size = {static_cast<float>(widget->width()), static_cast<float>(widget->height()), 0};
    _boxCollider = collider;
    WidgetEventListener* listener = WidgetEventListener::Get(self);
    listener->onClick = WidgetEventListener::Handler<>(this, &LuaToolTips::OnClick);
}

void LuaToolTips::OnClick(Engine::SceneObject* clicked) {
    XLocalizationManager& texts = XLocalizationManager::instance();
    if (_titleValue.empty()) _titleValue = texts.GetValue(titleFile, titleKey).value_or("");
    if (_contentValue.empty()) _contentValue = texts.GetValue(contentFile, contentKey).value_or("");
    // The line break is added even when a text is missing: no title and the content "Info" give
    // "\nInfo".
    if (_targetValue.empty()) _targetValue = _titleValue + "\n" + _contentValue;
    // A new table is made for each click, so one click does not overwrite the data of another.
    const LuaHooks::TableRef table = LuaManager::CreatLuaTable();
    const LuaHooks::TableRef manager = LuaManager::GetLuaGamePublicManager();
    // The tool tip is skipped when either table is missing; the texts fetched above stay kept for
    // the next click.
    if (!table || !manager) return;
    table->Set(Value("desc"), Value(_targetValue));
    table->Set(Value("parent"), Value(clicked));
    LuaHooks::CallByName(manager, "OpenCommonToolTip", {Value(Engine::Ref<Engine::ScriptReference>(table))});
}

}  // namespace GameFrameWork
