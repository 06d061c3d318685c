/*
 * Packs the alert's texts, action and button count into a hashtable and opens one shared scene
 * object with it on the TIPS layer. OpenWins keeps that table, InitData fills the labels and
 * buttons from it, and ClickHandler reads the action from it only when the button is pressed.
 * Opening, hiding and destroying all address the window by the same FullPath key, so the three
 * must keep agreeing on it. The static handle decides whether a call reuses the instance or makes
 * a new one.
 */
#include "client/core/app/game_alert.h"

#include <fmt/format.h>

#include "client/core/app/alert_action.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/windows/layer_manager.h"
#include "client/ui/windows/wins_manager.h"
#include "engine/base/console.h"
#include "engine/content/resources.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

using Engine::Value;

namespace {

// These travel in the table's "type" entry. InitData tests only for oneButton, so a missing or
// other value shows both buttons.
constexpr std::int32_t oneButton = 1;
constexpr std::int32_t twoButtons = 2;

/// An entry of the open data: a table built here or one the scripts passed.
Value Entry(const Value& data, const char* key, bool* found = nullptr) {
    Value value;
    bool has = false;
    if (data.kind() == Engine::ValueKind::Object) {
        if (auto* table = dynamic_cast<Engine::IDictionary*>(data.AsObject()))
            has = table->TryGetValue(Value(key), value);
    } else if (data.kind() == Engine::ValueKind::LuaTable) {
        value = data.Script().Get(Value(key));
        // A script table has no separate presence test here, so a nil field counts as not found.
        // Data of another kind leaves the value none and found false.
        has = !value.IsNone();
    }
    if (found) *found = has;
    return value;
}

// A number or a missing entry becomes empty text, which clears the label instead of leaving the
// previous alert's words in it.
std::string TextOrEmpty(const Value& value) {
    return value.kind() == Engine::ValueKind::Text ? value.AsText() : std::string();
}

void SetText(const Engine::Handle<WidgetLabel>& label, const std::string& text) {
    if (WidgetLabel* target = label.get()) target->SetText(text);
}

void ShowButton(const Engine::Handle<WidgetSprite>& button, bool show) {
    if (WidgetSprite* sprite = button.get()) sprite->object()->SetActive(show);
}

// Assigns the handler rather than adding one, so opening the alert repeatedly still runs a single
// handler per click.
void SetClick(const Engine::Handle<WidgetSprite>& button, WidgetEventListener::Handler<> handler) {
    if (WidgetSprite* sprite = button.get()) WidgetEventListener::Get(sprite->object())->onClick = std::move(handler);
}

}  // namespace

// Gives "UI/Alert/GameAlert.prefab". Resources::Load takes the path without the extension, while
// the window manager is given this full form.
std::string GameAlert::FullPath() { return std::string(templatePath) + templateExtension; }

void GameAlert::CallAlertWindow(const Value& content, const Value& btnContent, const Value& clickAlertBtn,
                                const Value& clickParam) {
    Call(content, btnContent, clickAlertBtn, clickParam, oneButton);
}

void GameAlert::CallAlertWindowTwo(const Value& content, const Value& btnContent, const Value& clickAlertBtn,
                                   const Value& clickParam) {
    Call(content, btnContent, clickAlertBtn, clickParam, twoButtons);
}

void GameAlert::Call(const Value& content, const Value& btnContent, const Value& action, const Value& clickParam,
                     std::int32_t type) {
    WinsManager& windows = WinsManager::instance();
    Engine::SceneObject* alert = _alertWindows.get();
    // Null before the first call and after DestoryAlertWindow; otherwise the live instance is
    // opened again with new data.
    if (!alert) {
        const Engine::Ref<Engine::SceneObject> asset = Engine::Resources::Load<Engine::SceneObject>(templatePath);
        if (!asset) {
            Engine::Console::LogError(fmt::format("the built-in alert {} is missing", FullPath()));
            return;
        }
        const Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Instantiate(*asset);
        _alertWindows = made.get();
        alert = made.get();
    }
    // A fresh table for each call, so no entry of an earlier alert can show through in this one.
    auto data = Engine::MakeRef<Engine::Hashtable>();
    data->Set("content", content);
    data->Set("btnContent", btnContent);
    data->Set("action", action);
    data->Set("clickParam", clickParam);
    data->Set("type", Value(type));
    windows.RealyOpenWin(alert, FullPath(), LayerManager::instance().TIPS.get(), Value(data), Value());
}

void GameAlert::DestoryAlertWindow() {
    _alertWindows = nullptr;
    // Closed and disposed at once rather than queued: an alert shown right after would otherwise reopen this one
    // (leaving the new instance an orphan) and then lose it to the queued disposal.
    WinsManager& windows = WinsManager::instance();
    windows.RealyCloseWin(FullPath(), true, Value());
    windows.KillWin(windows.GetWin(FullPath()));
}

void GameAlert::OnStart() {
    Windows::OnStart();
    // The lambda holds a handle, not a bare this, so a click that arrives after the alert is gone
    // does nothing.
    SetClick(Btn1, [self = Engine::Handle<GameAlert>(this)](Engine::SceneObject*) {
        if (GameAlert* alert = self.get()) alert->CancelHandler();
    });
}

void GameAlert::OpenWins(const Value& obj, const Value& openParam) {
    Windows::OpenWins(obj, openParam);
    const bool table =
        (obj.kind() == Engine::ValueKind::Object && dynamic_cast<Engine::IDictionary*>(obj.AsObject()) != nullptr) ||
        obj.kind() == Engine::ValueKind::LuaTable;
    // Data that is no table is dropped. Every Entry lookup then finds nothing, and the alert opens
    // with empty texts, no action and both buttons.
    _data = table ? obj : Value();
    SetClick(Btn, [self = Engine::Handle<GameAlert>(this)](Engine::SceneObject*) {
        if (GameAlert* alert = self.get()) alert->ClickHandler();
    });
    InitData();
}

void GameAlert::InitData() {
    bool hasParam = false;
    const Value param = Entry(_data, "clickParam", &hasParam);
    _clickParam = hasParam ? param : Value();
    SetText(TxtContent, TextOrEmpty(Entry(_data, "content")));
    SetText(ButtonLabel, TextOrEmpty(Entry(_data, "btnContent")));
    const Value type = Entry(_data, "type");
    // With type 1 the second button is hidden and its caption left alone; with type 2 it is shown
    // and captioned from the built-in text.
    if (type.IsInteger() && type.AsInt32() == oneButton) {
        ShowButton(Btn1, false);
    } else {
        ShowButton(Btn1, true);
        SetText(ButtonLabel1, XLocalizationManager::instance().GetResourcesLanguage(secondButtonKey).value_or(""));
    }
    // Comes after the second button is shown or hidden, so the grid lays out the buttons this call
    // really has.
    if (WidgetGrid* grid = Grid.get()) grid->Reposition();
}

// The action is either a script function or an AlertAction object, and both get the click
// parameter as their one argument. Anything else, including none, makes the click do nothing.
void GameAlert::ClickHandler() {
    const Value action = Entry(_data, "action");
    const Value args[] = {_clickParam};
    if (action.kind() == Engine::ValueKind::LuaFunction) {
        action.Script().Call(args);
    } else if (action.kind() == Engine::ValueKind::Object) {
        if (auto* native = dynamic_cast<AlertAction*>(action.AsObject())) native->Run(_clickParam);
    }
}

// Passes false where DestoryAlertWindow passes true, and leaves _alertWindows set, so the next
// call finds this instance again.
void GameAlert::CancelHandler() { WinsManager::instance().CloseWin(FullPath(), false); }

}  // namespace GameFrameWork
