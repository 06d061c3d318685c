#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace Engine {
class Transform;
class Tweener;
}  // namespace Engine

namespace Engine {
class SdfSceneText;
class Tweener;
}  // namespace Engine

namespace GameFrameWork {

/// The scripts' front for finishing a tween: each member sets one option of the tween it is given, or attaches a
/// callback that hands a parameter the script chose back to a Lua function, and returns the tween so that calls
/// chain. Scripts call it on `TweenSettingManager.instance`.
///
///     local m = Client.TweenSettingManager.instance
///     m:OnComplete(m:SetDelay(t, 0.5), function(p) print(p) end, "done")
class TweenSettingManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<TweenSettingManager>& type);

    /// The one instance, made on first use.
    static TweenSettingManager& instance();

    /// A function of one argument, called with the parameter given beside it.
    using Action = Engine::Delegate<void(Engine::Value)>;
    using Tween = Engine::Tween;

    // Callbacks: each replaces the tween's callback of its kind.
    Tween* OnComplete(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnKill(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnPause(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnPlay(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnRewind(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnStart(Tween* t, const Action& action, const Engine::Value& parm);
    Tween* OnStepComplete(Tween* t, const Action& action, const Engine::Value& parm);
    /// Every frame the tween advances.
    Tween* OnUpdate(Tween* t, const Action& action, const Engine::Value& parm);
    /// Path tweens: each time a point is passed.
    Tween* OnWaypointChange(Tween* t, const Action& action, const Engine::Value& parm);

    // Settings.
    Tween* SetAs(Tween* t, const Engine::TweenParams& tweenParams);
    Tween* SetAs(Tween* t, const Tween& asTween);
    Tween* SetAutoKill(Tween* t, bool autoKillOnCompletion = true);
    Tween* SetDelay(Tween* t, float delay);
    Tween* SetEase(Tween* t, Engine::Ease ease);
    Tween* SetEase(Tween* t, const Engine::EaseFunction& customEase);
    Tween* SetEase(Tween* t, const Engine::Ref<Engine::AnimationCurve>& animCurve);
    Tween* SetEase(Tween* t, Engine::Ease ease, float overshoot);
    Tween* SetEase(Tween* t, Engine::Ease ease, float amplitude, float period);
    Tween* SetId(Tween* t, const Engine::Value& id);
    Tween* SetLoops(Tween* t, std::int32_t loops);
    Tween* SetLoop(Tween* t, std::int32_t loops, Engine::LoopType loopType);
    Tween* SetRecyclable(Tween* t, bool recyclable = true);
    Tween* SetRelative(Tween* t, bool isRelative = true);
    Tween* SetSpeedBased(Tween* t, bool isSpeedBased = true);
    Tween* SetTarget(Tween* t, const Engine::Value& target);
    Tween* SetUpdate(Tween* t, bool isIndependentUpdate);
    Tween* SetUpdate(Tween* t, Engine::UpdateType updateType, bool isIndependentUpdate = false);

    /// Moves the transform's local position along `path`, from where it is.
    Engine::Ref<Engine::Tweener> TweenLocalPath(Engine::Transform& target,
                                                const Engine::Ref<Engine::List<Engine::Vector3>>& path, float duration,
                                                Engine::PathType pathType, Engine::PathMode pathMode,
                                                std::int32_t resolution);

    // Tweens of a distance-field text. The face is the text's own colour; outline and glow colours live in its
    // shared font material (the glow one on the shared material only when asked, else on a copy of the text's own).
    Engine::Ref<Engine::Tweener> TweenColor(Engine::SdfSceneText& target, const Engine::Color& endValue,
                                            float duration);
    Engine::Ref<Engine::Tweener> TweenFaceColor(Engine::SdfSceneText& target, const Engine::Color& endValue,
                                                float duration);
    Engine::Ref<Engine::Tweener> TweenOutlineColor(Engine::SdfSceneText& target, const Engine::Color& endValue,
                                                   float duration);
    Engine::Ref<Engine::Tweener> TweenGlowColor(Engine::SdfSceneText& target, const Engine::Color& endValue,
                                                float duration, bool useSharedMaterial);
    Engine::Ref<Engine::Tweener> TweenFade(Engine::SdfSceneText& target, float endValue, float duration);
    Engine::Ref<Engine::Tweener> TweenFaceFade(Engine::SdfSceneText& target, float endValue, float duration);
    /// Counts from `fromValue` to `endValue` as the text, with "," between thousands when asked (whatever the
    /// culture given).
    Engine::Ref<Engine::Tweener> TweenCounter(Engine::SdfSceneText& target, std::int32_t fromValue,
                                              std::int32_t endValue, float duration, bool addThousandsSeparator,
                                              const Engine::Value& culture);
    Engine::Ref<Engine::Tweener> TweenFontSize(Engine::SdfSceneText& target, float endValue, float duration);
    Engine::Ref<Engine::Tweener> TweenMaxVisibleCharacters(Engine::SdfSceneText& target, std::int32_t endValue,
                                                           float duration);
    Engine::Ref<Engine::Tweener> TweenText(Engine::SdfSceneText& target, const std::string& endValue, float duration,
                                           bool richTextEnabled, Engine::ScrambleMode scrambleMode,
                                           const std::string& scrambleChars);
};

}  // namespace GameFrameWork
