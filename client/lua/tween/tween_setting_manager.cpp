#include "client/lua/tween/tween_setting_manager.h"

#include "engine/base/error.h"
#include "engine/tween/path_tweener.h"
#include "engine/tween/shortcuts.h"

namespace GameFrameWork {

namespace {

using Engine::Tween;

Tween& Checked(Tween* t) {
    if (!t) throw Engine::Error("没有要设置的tween");
    return *t;
}

// The tween's parameterless callback that calls the script's action with its parameter.
Engine::TweenCallback Bound(const TweenSettingManager::Action& action, const Engine::Value& parm) {
    return Engine::TweenCallback([action, parm] { action(parm); });
}

}  // namespace

TweenSettingManager& TweenSettingManager::instance() {
    static const Engine::Ref<TweenSettingManager> made = Engine::MakeRef<TweenSettingManager>();
    return *made;
}

Tween* TweenSettingManager::OnComplete(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnComplete(Bound(action, parm));
}
Tween* TweenSettingManager::OnKill(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnKill(Bound(action, parm));
}
Tween* TweenSettingManager::OnPause(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnPause(Bound(action, parm));
}
Tween* TweenSettingManager::OnPlay(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnPlay(Bound(action, parm));
}
Tween* TweenSettingManager::OnRewind(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnRewind(Bound(action, parm));
}
Tween* TweenSettingManager::OnStart(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnStart(Bound(action, parm));
}
Tween* TweenSettingManager::OnStepComplete(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnStepComplete(Bound(action, parm));
}
Tween* TweenSettingManager::OnUpdate(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnUpdate(Bound(action, parm));
}
Tween* TweenSettingManager::OnWaypointChange(Tween* t, const Action& action, const Engine::Value& parm) {
    return Checked(t).OnWaypointChange(Engine::WaypointCallback([action, parm](std::int32_t) { action(parm); }));
}

Tween* TweenSettingManager::SetAs(Tween* t, const Engine::TweenParams& tweenParams) {
    return Checked(t).SetAs(tweenParams);
}
Tween* TweenSettingManager::SetAs(Tween* t, const Tween& asTween) { return Checked(t).SetAs(asTween); }
Tween* TweenSettingManager::SetAutoKill(Tween* t, bool autoKillOnCompletion) {
    return Checked(t).SetAutoKill(autoKillOnCompletion);
}
Tween* TweenSettingManager::SetDelay(Tween* t, float delay) { return Checked(t).SetDelay(delay); }
Tween* TweenSettingManager::SetEase(Tween* t, Engine::Ease ease) { return Checked(t).SetEase(ease); }
Tween* TweenSettingManager::SetEase(Tween* t, const Engine::EaseFunction& customEase) {
    return Checked(t).SetEase(customEase);
}
Tween* TweenSettingManager::SetEase(Tween* t, const Engine::Ref<Engine::AnimationCurve>& animCurve) {
    return Checked(t).SetEase(animCurve);
}
Tween* TweenSettingManager::SetEase(Tween* t, Engine::Ease ease, float overshoot) {
    return Checked(t).SetEase(ease, overshoot);
}
Tween* TweenSettingManager::SetEase(Tween* t, Engine::Ease ease, float amplitude, float period) {
    return Checked(t).SetEase(ease, amplitude, period);
}
Tween* TweenSettingManager::SetId(Tween* t, const Engine::Value& id) { return Checked(t).SetId(id); }
Tween* TweenSettingManager::SetLoops(Tween* t, std::int32_t loops) { return Checked(t).SetLoops(loops); }
Tween* TweenSettingManager::SetLoop(Tween* t, std::int32_t loops, Engine::LoopType loopType) {
    return Checked(t).SetLoops(loops, loopType);
}
Tween* TweenSettingManager::SetRecyclable(Tween* t, bool recyclable) { return Checked(t).SetRecyclable(recyclable); }
Tween* TweenSettingManager::SetRelative(Tween* t, bool isRelative) { return Checked(t).SetRelative(isRelative); }
Tween* TweenSettingManager::SetSpeedBased(Tween* t, bool isSpeedBased) {
    return Checked(t).SetSpeedBased(isSpeedBased);
}
Tween* TweenSettingManager::SetTarget(Tween* t, const Engine::Value& target) { return Checked(t).SetTarget(target); }
Tween* TweenSettingManager::SetUpdate(Tween* t, bool isIndependentUpdate) {
    return Checked(t).SetUpdate(isIndependentUpdate);
}
Tween* TweenSettingManager::SetUpdate(Tween* t, Engine::UpdateType updateType, bool isIndependentUpdate) {
    return Checked(t).SetUpdate(updateType, isIndependentUpdate);
}

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenLocalPath(Engine::Transform& target,
                                                                 const Engine::Ref<Engine::List<Engine::Vector3>>& path,
                                                                 float duration, Engine::PathType pathType,
                                                                 Engine::PathMode pathMode, std::int32_t resolution) {
    if (!path) throw Engine::Error("TweenLocalPath需要一组点");
    return Engine::Ref<Engine::Tweener>(
        Engine::TweenShortcuts::Path(target, path->items, duration, pathType, pathMode, resolution, true));
}

}  // namespace GameFrameWork
