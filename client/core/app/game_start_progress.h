#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "client/core/events/event_args.h"
#include "client/core/events/event_data.h"
#include "client/ui/windows/windows.h"
#include "engine/scene/timer.h"

class WidgetLabel;
class WidgetProgressBar;
class WidgetSprite;

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

class XUILocalize;

/// The boot window: a progress bar with a percentage, a version line, a tip, a bar of rotating tips and a repair
/// button. Before its first frame it sends "INIT_GAME_START_PROGRESS", which runs the whole start-up chain; from
/// then on events move it.
///
/// A downloaded style may replace its main content and its bottom bar: the stored preferences
/// "LOADING_CONTENT_STYLE" and "LOADING_BOTTOM_STYLE" name style templates (opened straight from their bundle
/// files), which go under "ReplaceContent" and "BottomContent/ReplaceBottom" in place of "Content" and
/// "BottomContent/BottomAnchor". A bottom style takes over the bar and the labels named like the built-in ones.
///
/// Phases 1 to 3 report a value within their share of the bar (the first share reported for a phase counts);
/// types above 3 give absolute positions. The bar runs 0.03 a frame to its target, which never falls, then creeps
/// 0.0003 a frame towards a pre-ready position.
class GameStartProgress final : public Windows {
public:
    static void Reflect(Engine::TypeBuilder<GameStartProgress>& type);

    static constexpr float runPerFrame = 0.03f;
    static constexpr float creepPerFrame = 0.0003f;
    static constexpr float tipSeconds = 2;
    static constexpr std::int32_t absoluteTypes = 3;  ///< Types above this give absolute positions.
    static constexpr std::string_view contentStyleKey = "LOADING_CONTENT_STYLE";
    static constexpr std::string_view bottomStyleKey = "LOADING_BOTTOM_STYLE";

    std::int32_t maxScreenSize = 1400;  ///< Longest screen side in pixels, given to the platform facade.
    Engine::Handle<WidgetLabel> versionTxt;
    Engine::Handle<WidgetSprite> fixBtn;
    Engine::Handle<WidgetLabel> fixLabel;
    std::string initTips = "LoadingTip1";  ///< Key of the first tip in "Login.txt".
    Engine::Handle<WidgetLabel> loaingTipTxt;
    Engine::Handle<WidgetProgressBar> progress;
    Engine::Handle<WidgetLabel> progressLabel;
    Engine::Handle<Engine::SceneObject> tipsBar;
    Engine::Handle<XUILocalize> tipBarLabel;

    void SetProgress(std::int32_t progressType, float progressNum, float maxProgressPercent, bool isPreReady);
    /// One frame of the bar; the engine calls it while the per-frame update is on.
    void StepProgress();
    void SetTipsBarShow(std::int32_t show);
    /// The repair button: asks with the two-button alert, whose confirm writes the marker and restarts the process.
    void FixGameClick();

    float targetProgress() const { return _targetProgress; }
    float preReadyProgress() const { return _preReadyProgress; }
    float curProgress() const { return _curProgress; }
    bool updating() const { return _updating; }

    void Remove(const Engine::Value& closeParam) override;
    void Dispose() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnUpdateProgress(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnUpdateTips(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnStartShowTips(const Engine::Value&, std::string_view, const EventArgs& args);
    void OnDiableProgress(const Engine::Value&, std::string_view, const EventArgs& args);
    void SetProgressBarShow(const Engine::Value&, std::string_view, const EventArgs& args);
    void SetTipsBarShowEvent(const Engine::Value&, std::string_view, const EventArgs& args);
    void ChangeTips();
    void CancelTips();
    /// The replaceable styles of the content and the bottom bar.
    void InitCustomLoading();
    /// Takes the bar and the labels of a bottom style that are named like the built-in ones.
    void AdoptBottom(Engine::SceneObject& bottom);
    /// The repair's confirm: writes the marker and asks the native side to restart; it needs no window.
    static void DoFix();

    std::map<std::int32_t, float> _typeProgressPercent;
    float _targetProgress = 0;
    float _preReadyProgress = 0;
    float _curProgress = 0;
    bool _updating = true;
    Engine::Ref<EventData> _dataHandler, _progressHandler, _disableHandler, _showTipsHandler, _setProgressBarHandler,
        _setTipsBarHandler;
    Engine::Ref<Engine::TimerHandle> _timeHandler;
    Engine::Handle<Engine::SceneObject> _mainBottom;
    Engine::Handle<Engine::Transform> _srcContent, _replaceContent, _srcBottom, _replaceBottom;
};

}  // namespace GameFrameWork
