/*
 * Base behaviour shared by windows: visibility, the frozen state around opening and closing, panel
 * depths and final destruction. `CheckOpenForzen` has to run before the window is shown, as it
 * arms the opening freeze only for a hidden window; `OpenForzen` then uses that mark once and
 * starts a timer. `DelayRemove` freezes again until its own timer ends. `RefreshPanelList`
 * collects the panels that `SortWin` later spreads over depths, and `ForceDestroy` takes the
 * object apart.
 */
#include "client/ui/windows/windows.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/assets/paths/type_ab.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/ui/lua/lua_windows.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/windows/layer_manager.h"
#include "engine/base/error.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view confirmBoxName = "ConfirmBoxPanel.prefab";
constexpr float forceDestroyDelay = 0.1f;  // Seconds.
constexpr std::int32_t panelStep = 10;     // Depth between a window's child panels.
constexpr std::string_view localizeMessage = "OnLocalize";

}  // namespace

void Windows::InitWindow() { RefreshPanelList(); }

bool Windows::ReceiveMessage(std::string_view method, const Engine::Value& value) {
    if (method != localizeMessage) return Behaviour::ReceiveMessage(method, value);
    OnLocalize();
    return true;
}

void Windows::RefreshPanelList() {
    panelList.clear();
    if (Engine::SceneObject* self = object())
        for (WidgetPanel* panel : self->GetComponentsInChildren<WidgetPanel>(true)) panelList.emplace_back(panel);
    _needReshDepth = true;
}

void Windows::CancelTimers() {
    if (_delayCloseHandler) _delayCloseHandler->Cancel();
    if (_OpenForzenHandler) _OpenForzenHandler->Cancel();
    _delayCloseHandler = nullptr;
    _OpenForzenHandler = nullptr;
}

void Windows::OpenWins(const Engine::Value&, const Engine::Value&) {
    RealShowWin();
    _isAlive = true;
    // By the time the event is sent, the window is shown and marked alive.
    EventManager::instance().SendEvent(GameEventType::WindowsOpenWins, Engine::Value(object()),
                                       std::span<const Engine::Value>());
}

void Windows::OpenForzen() {
    CancelTimers();
    if (openForzen > 0 && _isNeedOpenForzen) {
        _isNeedOpenForzen = false;
        _isForzen = true;
        // The timer may outlast the window, so the callback holds a handle and checks it instead
        // of keeping `this`.
        const Engine::Handle<Windows> self(this);
        _OpenForzenHandler = Engine::Timer::Delay(
            openForzen * openMovieTimeScale,
            [self] {
                if (Windows* window = self.get()) window->OpenForzenComplete();
            },
            true);
        return;
    }
    OpenForzenComplete();
}

void Windows::OpenForzenComplete() { _isForzen = false; }

void Windows::ShowWin(const Engine::Value&, bool) { RealShowWin(); }

void Windows::HideWin(const Engine::Value&) { RealHideWin(); }

void Windows::DelayRemove(const Engine::Value& closeParam) {
    if (!_isAlive) return;
    _isForzen = true;
    // A pending opening timer has to go, or its completion would lift the freeze before the close
    // delay is over.
    CancelTimers();
    const Engine::Handle<Windows> self(this);
    _delayCloseHandler = Engine::Timer::Delay(
        delayClose * closeMovieTimeScale,
        [self, closeParam] {
            if (Windows* window = self.get()) window->DelayRemoveComplete(closeParam);
        },
        true);
}

void Windows::DelayRemoveComplete(const Engine::Value&) { _isForzen = false; }

void Windows::Remove(const Engine::Value&) { _isAlive = false; }

void Windows::SortWin(std::int32_t depth) {
    // Panels destroyed since the last refresh must leave the list first, as the sort below
    // dereferences every handle.
    std::erase_if(panelList, [](const Engine::Handle<WidgetPanel>& panel) { return !panel; });
    // The child panels lie 10 apart above the window's own; their depths must stay inside 32 bits.
    const std::int64_t top = std::int64_t(depth) + std::int64_t(panelStep) * std::int64_t(panelList.size());
    // Checked before any depth is written, so a refusal leaves the panels as they were. With three
    // listed panels the highest accepted depth is 2147483617.
    if (top > std::numeric_limits<std::int32_t>::max())
        throw Engine::Error("Windows.SortWin: the depth {} leaves no room above it for {} panels", depth,
                            panelList.size());
    winDepth = depth;
    _needReshDepth = false;
    Engine::SceneObject* self = object();
    WidgetPanel* own = self ? self->GetComponent<WidgetPanel>() : nullptr;
    // Sorting by present depth keeps the panels' relative order, ties included. At depth 600000
    // two children get 600010 and 600020; the window's own panel takes 600000 and uses up no step.
    std::stable_sort(panelList.begin(), panelList.end(),
                     [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
    std::int32_t step = 0;
    for (const Engine::Handle<WidgetPanel>& panel : panelList)
        if (panel.get() != own) panel->SetDepth(depth + panelStep * ++step);
    if (own) own->SetDepth(depth);
}

bool Windows::NeedScreenShot() {
    const LayerManager& layers = LayerManager::instance();
    if (layerType.get() == layers.UI.get() || layerType.get() == layers.TOP_UI.get()) return true;
    // `winName` is a path, so the box is looked for anywhere inside it.
    return winName.find(confirmBoxName) != std::string::npos;
}

void Windows::RealShowWin() {
    _isForzen = false;
    // A close timer left running would lift a later opening freeze too early.
    if (_delayCloseHandler) _delayCloseHandler->Cancel();
    _delayCloseHandler = nullptr;
    if (!_isShow) {
        _isShow = true;
        if (Engine::SceneObject* self = object()) self->SetActive(true);
    }
}

void Windows::RealHideWin() {
    _isForzen = false;
    if (_OpenForzenHandler) _OpenForzenHandler->Cancel();
    _OpenForzenHandler = nullptr;
    _isShow = false;
    if (Engine::SceneObject* self = object(); self && self->activeSelf()) self->SetActive(false);
}

float Windows::CheckOpenForzen() {
    if (_isShow) {
        _isNeedOpenForzen = false;
        return 0;
    }
    _isNeedOpenForzen = true;
    return openForzen;
}

void Windows::ForceDestroy() {
    Engine::Ref<Engine::SceneObject> self(object());
    if (!self) return;
    LuaWindows::ForgetModules(self.get());
    self->SetActive(false);
    const std::vector<WidgetPanel*> panels = self->GetComponentsInChildren<WidgetPanel>(true);
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        WidgetPanel* panel = *it;
        // A copy, so that removing widgets cannot disturb the loop over them.
        const std::vector<WidgetElement*> widgets = panel->widgets();
        for (WidgetElement* widget : widgets) panel->RemoveWidget(widget);
        panel->Refresh();
        if (auto* listener = panel->object()->GetComponent<WidgetEventListener>()) listener->onClick = nullptr;
    }
    // The object is already inactive and stripped of its widgets, but is destroyed only after the
    // delay.
    Engine::SceneObject::Destroy(self.get(), forceDestroyDelay);
}

std::string Windows::GetFullAssetsName() {
    // An empty name is not cached, so a later call can still build the path; once built, it stays
    // even if `winName` changes. A name `a\b.prefab` becomes the root plus `/a/b.prefab`.
    if (!_fullWinAssetName && !winName.empty()) {
        std::string path = std::string(PathData::EDITOR_URL_RESROUCES) + "/" + winName;
        std::replace(path.begin(), path.end(), '\\', '/');
        _fullWinAssetName = std::move(path);
    }
    return _fullWinAssetName.value_or("");
}

}  // namespace GameFrameWork
