/*
 * Runs the boot window: it shows loading progress and tips, and its start sets off the boot chain.
 * OnCreate finds the layout's parts and may swap in stored custom styles; OnStart subscribes to
 * the progress events and then sends the event that begins the chain. Those events just move
 * targets in SetProgress, while StepProgress brings the visible bar towards them frame by frame.
 * Once the bar is full the scripts are told so, until an event stops the stepping. The
 * subscriptions last until Dispose, the tip timer until Remove or Dispose.
 */
#include "client/core/app/game_start_progress.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/local_data.h"
#include "client/core/app/alert_action.h"
#include "client/core/app/game_alert.h"
#include "client/core/app/game_manager.h"
#include "client/core/app/game_start.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/lua/host/game_global_data.h"
#include "client/platform/facade/platform_manager.h"
#include "client/text/localization/x_localization_manager.h"
#include "client/text/localization/x_ui_localize.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_label.h"
#include "client/ui/toolkit/widget_progress_bar.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "client/ui/toolkit/widget_tools.h"
#include "client/update/version/game_version.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/content/asset_bundle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <filesystem>

namespace GameFrameWork {

using Engine::Value;

namespace {

// The thumb is hidden near both ends of the bar: at 0.01 and 0.99 it is off, at 0.5 it is on.
constexpr float thumbShownFrom = 0.02f;
constexpr float thumbShownTo = 0.98f;
constexpr std::int32_t tipCount = 3;

// A missing argument or one that is not a number counts as 0, so a sender may leave out trailing
// arguments.
float Number(const EventArgs& args, std::size_t index) {
    return index < args.size() && args[index].IsNumber() ? args[index].AsFloat() : 0.0f;
}

// Goes through float and cuts off the fraction: 2.9 becomes 2.
std::int32_t Integer(const EventArgs& args, std::size_t index) {
    return static_cast<std::int32_t>(Number(args, index));
}

void SetText(const Engine::Handle<WidgetLabel>& label, const std::string& text) {
    if (WidgetLabel* target = label.get()) target->SetText(text);
}

void SetActive(Engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Gives text as it is and integers in decimal. A missing key, an empty value or another kind gives
// an empty string, so the version line is still built without it.
std::string Entry(const Engine::Hashtable& table, const char* key) {
    Value value;
    if (!table.TryGetValue(Value(key), value) || value.IsNone()) return {};
    if (value.kind() == Engine::ValueKind::Text) return value.AsText();
    return value.IsInteger() ? std::to_string(value.AsInt64()) : std::string();
}

// Anything but stored text reads as empty, which InitCustomLoading takes as "no custom style".
std::string StoredText(std::string_view key) {
    const Value stored = LocalData::instance().GetData(key);
    return stored.kind() == Engine::ValueKind::Text ? stored.AsText() : std::string();
}

/// The template a style path gave, or null for nothing or another kind of asset.
Engine::SceneObject* TemplateOf(const Value& asset) {
    return asset.kind() == Engine::ValueKind::Object ? dynamic_cast<Engine::SceneObject*>(asset.AsObject()) : nullptr;
}

}  // namespace

// The anchors must be found before InitCustomLoading, which hangs the custom styles on them. Login
// type 1 starts with the bottom hidden; a later SetProgressBarShow event can show it.
void GameStartProgress::OnCreate() {
    Windows::OnCreate();
    Engine::Transform& self = *transform();
    _srcContent = self.Find("Content");
    _replaceContent = self.Find("ReplaceContent");
    _srcBottom = self.Find("BottomContent/BottomAnchor");
    _replaceBottom = self.Find("BottomContent/ReplaceBottom");
    if (Engine::Transform* bottom = self.Find("BottomContent")) _mainBottom = bottom->object();
    SetActive(_mainBottom.get(), true);
    SetActive(tipsBar.get(), false);
    if (PlatformManager::instance().loginType() == 1) {
        SetActive(_mainBottom.get(), false);
        SetActive(tipsBar.get(), false);
    }
    InitCustomLoading();
}

// Replaces the content and the bottom independently, each if its path is stored and its template
// loads. Otherwise the built-in part stays in use.
void GameStartProgress::InitCustomLoading() {
    // The engine keeps no download cache of bundles, so no stale style can be read from one.
    Engine::Ref<Engine::AssetBundle> styleBundle;
    bool replaced = false;
    const std::string contentPath = StoredText(contentStyleKey);
    if (!contentPath.empty()) {
        if (Engine::SceneObject* style = TemplateOf(AssetManager::LoadGameStartStyle(contentPath, styleBundle))) {
            if (Engine::Transform* source = _srcContent.get()) source->object()->SetActive(false);
            if (Engine::Transform* into = _replaceContent.get()) {
                WidgetTools::AddChild(into->object(), style);
                replaced = true;
            }
        }
    }
    const std::string bottomPath = StoredText(bottomStyleKey);
    if (!bottomPath.empty()) {
        Engine::Value asset;
        // If loading the content style left a bundle open, the bottom is taken from that same
        // bundle by its bare file name: "ui/login/Bottom.prefab" is looked up as "Bottom". Without
        // an open bundle the bottom path is loaded by itself.
        if (styleBundle) {
            asset = Engine::Value(styleBundle->LoadAsset(std::filesystem::path(bottomPath).stem().string()));
        } else {
            asset = AssetManager::LoadGameStartStyle(bottomPath, styleBundle);
        }
        Engine::SceneObject* style = TemplateOf(asset);
        // The built-in bottom is hidden after the new one is attached and adopted, so a template
        // that fails to load leaves the old bottom visible.
        if (Engine::Transform* into = _replaceBottom.get(); style && into) {
            AdoptBottom(*WidgetTools::AddChild(into->object(), style));
            if (Engine::Transform* source = _srcBottom.get()) source->object()->SetActive(false);
            replaced = true;
        }
    }
    if (replaced) RefreshPanelList();
    // The instances keep what they took from the bundle.
    if (styleBundle) styleBundle->Unload(false);
}

// Points the window's handles at the replacement's widgets, so that later updates reach what the
// player sees. Widgets are matched by object name, so a custom style must keep the names of the
// built-in ones; a handle without a match stays on the old widget. Among labels of the same name
// the last one wins, among bars the first.
void GameStartProgress::AdoptBottom(Engine::SceneObject& bottom) {
    for (WidgetLabel* label : bottom.GetComponentsInChildren<WidgetLabel>()) {
        const std::string& name = label->object()->name();
        if (WidgetLabel* shown = progressLabel.get()) {
            if (name == shown->object()->name()) {
                progressLabel = label;
                continue;
            }
        }
        if (WidgetLabel* tip = loaingTipTxt.get(); tip && name == tip->object()->name()) loaingTipTxt = label;
    }
    if (WidgetProgressBar* bar = progress.get()) {
        for (WidgetProgressBar* candidate : bottom.GetComponentsInChildren<WidgetProgressBar>()) {
            if (candidate->object()->name() == bar->object()->name()) {
                progress = candidate;
                break;
            }
        }
    }
}

// The handlers are registered before the chain's first event goes out, because that event may
// already cause progress to be reported while it is being sent.
void GameStartProgress::OnStart() {
    GameManager::instance().HideRestartObject();
    PlatformManager::instance().SetCurMaxScreenSize(maxScreenSize);
    const Engine::Ref<Engine::Hashtable> code = PlatformManager::instance().GetAndroidVersionCode();
    SetText(versionTxt, "Version: " + GameVersion::instance().curVersionTime +
                            "\nApp Version: " + Entry(*code, "version") + "." + Entry(*code, "versionCode"));
    EventManager& bus = EventManager::instance();
    _progressHandler = bus.AddHandler(GameEventType::UPDATE_GAME_START_PROGRESS,
                                      EventHandler(this, &GameStartProgress::OnUpdateProgress));
    _dataHandler = bus.AddHandler(GameEventType::UPDATE_GAME_START_PROGRESS_TIPS,
                                  EventHandler(this, &GameStartProgress::OnUpdateTips));
    _showTipsHandler = bus.AddHandler(GameEventType::START_GAME_START_PROGRESS_TIPS,
                                      EventHandler(this, &GameStartProgress::OnStartShowTips));
    _disableHandler = bus.AddHandler(GameEventType::DISABLE_GAME_START_PROGRESS,
                                     EventHandler(this, &GameStartProgress::OnDiableProgress));
    _setProgressBarHandler = bus.AddHandler(GameEventType::GAME_START_SET_PROGRESS_SHOW,
                                            EventHandler(this, &GameStartProgress::SetProgressBarShow));
    _setTipsBarHandler = bus.AddHandler(GameEventType::GAME_START_SET_TIPS_SHOW,
                                        EventHandler(this, &GameStartProgress::SetTipsBarShowEvent));
    if (WidgetSprite* button = fixBtn.get()) {
        // The listener belongs to the button, so it holds a handle to the window and ignores
        // clicks once the window is gone.
        WidgetEventListener::Get(button->object())->onClick =
            [self = Engine::Handle<GameStartProgress>(this)](Engine::SceneObject*) {
                if (GameStartProgress* window = self.get()) window->FixGameClick();
            };
    }
    // Handlers run inside SendEvent, so an error in the chain's first step surfaces here. The
    // early return skips CheckChainStarted, so the same failure is not examined a second time.
    try {
        bus.SendEvent(GameEventType::INIT_GAME_START_PROGRESS, Value(), EventArgs::Empty());
    } catch (const std::exception& error) {
        GameStart::ChainFailed(error);  // Logged as the boot's failure.
        return;
    }
    if (Engine::SceneObject* root = GameManager::instance().gameStart.get()) {
        if (GameStart* start = root->GetComponent<GameStart>()) start->CheckChainStarted();
    }
}

// Turns a report into a position on the whole bar. Types above absoluteTypes give the position
// directly; lower positive types are phases, placed after the shares of the phases before them. If
// phase 1 has a share of 0.3 and phase 2 one of 0.5, phase 2 at 0.4 stands at 0.3 + 0.4 * 0.5 =
// 0.5. Type 0 or below gives 0.
void GameStartProgress::SetProgress(std::int32_t progressType, float progressNum, float maxProgressPercent,
                                    bool isPreReady) {
    float position = 0;
    if (progressType > absoluteTypes) {
        position = progressNum;
    } else if (progressType > 0) {
        // The first share reported for a phase is the one that later phases build on. A phase that
        // has not reported adds nothing to the sum.
        _typeProgressPercent.try_emplace(progressType, maxProgressPercent);
        for (std::int32_t phase = 1; phase < progressType; ++phase) {
            const auto share = _typeProgressPercent.find(phase);
            if (share != _typeProgressPercent.end()) position += share->second;
        }
        position += progressNum * maxProgressPercent;
    }
    position = std::min(position, 1.0f);
    // A pre-ready report sets how far the bar may creep ahead of confirmed progress; with an
    // absolute type it also restarts the bar from 0. Apart from that restart, max keeps both goals
    // from falling, so a late or smaller report cannot pull the bar back.
    if (isPreReady) {
        if (progressType > absoluteTypes) _targetProgress = _preReadyProgress = _curProgress = 0;
        _preReadyProgress = std::max(_preReadyProgress, position);
    } else {
        _targetProgress = std::max(_targetProgress, position);
    }
}

void GameStartProgress::OnUpdate() {
    if (_updating) StepProgress();
}

// Moves by runPerFrame until it would reach the target, then lands on it. If a pre-ready goal lies
// beyond, it creeps on by creepPerFrame and stops at that goal, so the bar keeps moving while a
// long step has nothing to report.
void GameStartProgress::StepProgress() {
    float next = _curProgress + runPerFrame;
    if (next >= _targetProgress) {
        next = _targetProgress;
        if (_targetProgress < _preReadyProgress) next = std::min(_curProgress + creepPerFrame, _preReadyProgress);
    }
    _curProgress = next;
    if (WidgetProgressBar* bar = progress.get()) {
        bar->SetValue(next);
        if (Engine::Transform* thumb = bar->thumb.get())
            thumb->object()->SetActive(bar->value() >= thumbShownFrom && bar->value() <= thumbShownTo);
    }
    // Rounded down, so 0.999 still reads 99%.
    SetText(progressLabel, std::to_string(static_cast<std::int32_t>(std::floor(next * 100))) + "%");
    // Exact comparison works because the target is assigned to the bar, not approached by sums.
    // The call repeats in each frame while the bar is full, until OnDiableProgress stops the
    // stepping.
    if (_targetProgress == _curProgress && _targetProgress >= 1) {
        const Value state[] = {Value(std::int32_t(1))};
        GameGlobalData::instance().callLuaFun("LoginData", "SetLoginState", state);
    }
}

// The arguments are type, progress within the phase, the phase's share and the pre-ready flag. A
// missing or non-boolean flag counts as false.
void GameStartProgress::OnUpdateProgress(const Value&, std::string_view, const EventArgs& args) {
    const bool preReady = args.size() > 3 && args[3].kind() == Engine::ValueKind::Bool && args[3].AsBool();
    SetProgress(Integer(args, 0), Number(args, 1), Number(args, 2), preReady);
}

// An event without text clears the tip.
void GameStartProgress::OnUpdateTips(const Value&, std::string_view, const EventArgs& args) {
    SetText(loaingTipTxt, args.size() > 0 && args[0].kind() == Engine::ValueKind::Text ? args[0].AsText() : "");
}

// Without an initTips key the label is shown with the text it has; a key that has no translation
// empties it.
void GameStartProgress::OnStartShowTips(const Value&, std::string_view, const EventArgs&) {
    WidgetLabel* tip = loaingTipTxt.get();
    if (!tip) return;
    tip->object()->SetActive(true);
    if (!initTips.empty()) tip->SetText(XLocalizationManager::instance().GetValue("Login.txt", initTips).value_or(""));
}

// Freezes the bar where it stands. Later reports still change the goals, but nothing moves towards
// them while _updating is false.
void GameStartProgress::OnDiableProgress(const Value&, std::string_view, const EventArgs&) { _updating = false; }

// Shows the bottom for 1 and hides it for anything else, a missing argument included.
void GameStartProgress::SetProgressBarShow(const Value&, std::string_view, const EventArgs& args) {
    SetActive(_mainBottom.get(), Integer(args, 0) == 1);
}

void GameStartProgress::SetTipsBarShowEvent(const Value&, std::string_view, const EventArgs& args) {
    SetTipsBarShow(Integer(args, 0));
}

void GameStartProgress::SetTipsBarShow(std::int32_t show) {
    if (show != 1) {
        SetActive(tipsBar.get(), false);  // The rotation goes on unseen.
        return;
    }
    SetActive(tipsBar.get(), true);
    CancelTips();  // One rotation at a time.
    ChangeTips();  // No initial delay.
    // The timer holds a handle, so a tick after the window is gone does nothing.
    _timeHandler = Engine::Timer::Repeat(tipSeconds, [self = Engine::Handle<GameStartProgress>(this)] {
        if (GameStartProgress* window = self.get()) window->ChangeTips();
    });
}

// Builds a key such as "Login_tips_2". The draw ignores the tip on show, so the same one can come
// up twice in a row.
void GameStartProgress::ChangeTips() {
    const std::int32_t tip = Engine::Random::Shared().Range(1, tipCount + 1);
    if (XUILocalize* label = tipBarLabel.get()) label->ChangeKeyAndReplace("Login_tips_" + std::to_string(tip), {});
}

// The handle is cleared after cancelling, so a second call, as when Dispose follows Remove, does
// nothing.
void GameStartProgress::CancelTips() {
    if (_timeHandler) _timeHandler->Cancel();
    _timeHandler = nullptr;
}

// Asks before repairing. The action captures no window, so it works even if this one has closed by
// the time the player answers.
void GameStartProgress::FixGameClick() {
    XLocalizationManager& texts = XLocalizationManager::instance();
    GameAlert::CallAlertWindowTwo(Value(texts.GetResourcesLanguage("loading9").value_or("")),
                                  Value(texts.GetResourcesLanguage("loading5").value_or("")),
                                  AlertAction::Make([](const Value&) { DoFix(); }), Value());
}

// The order matters: the restart comes after BtnFixGame has returned, so the new run starts from
// the repaired state.
void GameStartProgress::DoFix() {
    GameManager::instance().BtnFixGame();
    GameManager::instance().DllUpdateRestartGame();
}

// Stops the tip rotation but leaves the event subscriptions, which are removed in Dispose.
void GameStartProgress::Remove(const Value& closeParam) {
    Windows::Remove(closeParam);
    CancelTips();
}

// Each handler registered in OnStart is bound to this window and needs its counterpart here; one
// left behind would be called on a window that is gone. A new subscription must be added in both
// places.
void GameStartProgress::Dispose() {
    Windows::Dispose();
    EventManager& bus = EventManager::instance();
    bus.DelHandler(GameEventType::UPDATE_GAME_START_PROGRESS, _progressHandler.get());
    bus.DelHandler(GameEventType::UPDATE_GAME_START_PROGRESS_TIPS, _dataHandler.get());
    bus.DelHandler(GameEventType::START_GAME_START_PROGRESS_TIPS, _showTipsHandler.get());
    bus.DelHandler(GameEventType::DISABLE_GAME_START_PROGRESS, _disableHandler.get());
    bus.DelHandler(GameEventType::GAME_START_SET_PROGRESS_SHOW, _setProgressBarHandler.get());
    bus.DelHandler(GameEventType::GAME_START_SET_TIPS_SHOW, _setTipsBarHandler.get());
    CancelTips();
}

}  // namespace GameFrameWork
