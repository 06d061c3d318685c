/*
 * Implements the tween calls that scripts make through one shared manager. The setters reject a
 * null tween, forward to the tween's own method and return its result, so calls can be chained;
 * script callbacks are first wrapped together with their parameter. The text tweens are built from
 * a getter and a setter over the text or its material, and most go through TextTween, which ties
 * the tween to the text. The manager's methods here keep no state of their own between calls:
 * whatever a running tween needs is captured in its closures.
 */
#include "client/lua/tween/tween_setting_manager.h"

#include "engine/base/error.h"
#include "engine/graphics/sdf_text.h"
#include "engine/tween/path_tweener.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweener.h"
#include "engine/tween/tweens.h"

namespace GameFrameWork {

namespace {

using Engine::Tween;

// Turns a missing tween into a script-visible error before anything is dereferenced. Every
// callback hook and setter below goes through it, so a new one should too.
Tween& Checked(Tween* t) {
    if (!t) throw Engine::Error("没有要设置的tween");
    return *t;
}

// The tween's parameterless callback that calls the script's action with its parameter.
Engine::TweenCallback Bound(const TweenSettingManager::Action& action, const Engine::Value& parm) {
    // Captures the action and its parameter by value, because the callback runs long after the
    // references passed in by the caller have gone.
    return Engine::TweenCallback([action, parm] { action(parm); });
}

}  // namespace

// The manager is created on the first call and the static reference holds it from then on, so a
// script that drops its own reference does not release the last one.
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
    // The tween reports a waypoint index, but the script's action takes just its bound parameter,
    // so the index is dropped here. A script that needs it cannot get it through this hook.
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
// Same tween method as SetLoops, with the loop type given explicitly. The separate name means
// scripts choose between the two by name and not by argument count.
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
    // A null list is refused here because the next statement reads its items directly. An empty
    // list passes this check and goes on to the path shortcut as it is.
    if (!path) throw Engine::Error("TweenLocalPath需要一组点");
    return Engine::Ref<Engine::Tweener>(
        Engine::TweenShortcuts::Path(target, path->items, duration, pathType, pathMode, resolution, true));
}

namespace {

using Engine::SdfSceneText;

// A tween that ends once its text is destroyed.
template <class T>
Engine::Ref<Engine::Tweener> TextTween(SdfSceneText& target, std::function<T()> get, std::function<void(const T&)> set,
                                       const T& end, float duration) {
    // The text is handed over as the last argument, which links the tween to its lifetime. The
    // closures passed in by callers hold a plain pointer to the text and rely on that link.
    Engine::Ref<Engine::Tweener> tween = Engine::Tweens::To<T>(std::move(get), std::move(set), end, duration, &target);
    // Also records the text as the tween's target, so the tween is associated with the text object
    // and not with the closures.
    tween->SetTarget(Engine::Value(Engine::Ref<Engine::Object>(&target)));
    return tween;
}

// Shared by the outline and glow tweens. The closures keep a counted reference, so the material
// outlives a change of material on the text, and the tween goes on writing to the one it started
// with. The property name is captured as a bare pointer, so callers must pass a string that
// outlives the tween, such as a literal.
Engine::Ref<Engine::Tweener> MaterialColor(SdfSceneText& target, Engine::Material* material, const char* property,
                                           const Engine::Color& end, float duration) {
    if (!material) throw Engine::Error("这个文本没有材质");
    Engine::Ref<Engine::Material> held = material;
    return TextTween<Engine::Color>(
        target, [held, property] { return held->GetColor(property); },
        [held, property](const Engine::Color& value) { held->SetColor(property, value); }, end, duration);
}

// Formats the digits without the sign and adds the sign last, so a minus is never counted as a
// digit. Commas go in from the right, which keeps the earlier positions valid: -1234567 gives
// "1234567", then "1234,567", then "1,234,567", and returns "-1,234,567". The loop stops at
// position 0, so "123456" becomes "123,456" with no leading comma.
std::string Grouped(std::int64_t value, bool separate) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (separate)
        for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenColor(SdfSceneText& target, const Engine::Color& endValue,
                                                             float duration) {
    SdfSceneText* text = &target;
    return TextTween<Engine::Color>(
        target, [text] { return text->color(); }, [text](const Engine::Color& value) { text->SetColor(value); },
        endValue, duration);
}

// Animates the text's own colour and not a material property, so it acts on the same value as
// TweenColor and TweenFade.
Engine::Ref<Engine::Tweener> TweenSettingManager::TweenFaceColor(SdfSceneText& target, const Engine::Color& endValue,
                                                                 float duration) {
    return TweenColor(target, endValue, duration);
}

// Writes to the shared material, so anything else drawn with that same material object changes
// colour too. A text without one raises the error in MaterialColor.
Engine::Ref<Engine::Tweener> TweenSettingManager::TweenOutlineColor(SdfSceneText& target, const Engine::Color& endValue,
                                                                    float duration) {
    return MaterialColor(target, target.fontSharedMaterial(), "_OutlineColor", endValue, duration);
}

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenGlowColor(SdfSceneText& target, const Engine::Color& endValue,
                                                                 float duration, bool useSharedMaterial) {
    // The choice is made once, when the tween is created. Passing false uses the material from
    // material() in place of the shared one.
    Engine::Material* material = useSharedMaterial ? target.fontSharedMaterial() : target.material();
    return MaterialColor(target, material, "_GlowColor", endValue, duration);
}

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenFade(SdfSceneText& target, float endValue, float duration) {
    SdfSceneText* text = &target;
    return TextTween<float>(
        target, [text] { return text->color().a; },
        [text](const float& alpha) {
            // Reads the colour afresh on each step and replaces just the alpha, so a change made
            // to red, green or blue while the fade runs is kept.
            Engine::Color color = text->color();
            color.a = alpha;
            text->SetColor(color);
        },
        endValue, duration);
}

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenFaceFade(SdfSceneText& target, float endValue, float duration) {
    return TweenFade(target, endValue, duration);
}

Engine::Ref<Engine::Tweener> TweenSettingManager::TweenCounter(SdfSceneText& target, std::int32_t fromValue,
                                                               std::int32_t endValue, float duration,
                                                               bool addThousandsSeparator, const Engine::Value&) {
    SdfSceneText* text = &target;
    // The running number lives in a float shared by both closures, because the text holds a
    // formatted string that could not be read back reliably. The count therefore starts at
    // fromValue whatever the text shows.
    auto current = std::make_shared<float>(float(fromValue));
    return TextTween<float>(
        target, [current] { return *current; },
        [text, current, addThousandsSeparator](const float& value) {
            *current = value;
            // Rounds to the nearest whole number for display while the shared value keeps its
            // fraction: 1234.6 is shown as "1,235" with separators and "1235" without.
            text->SetText(Grouped(std::llround(value), addThousandsSeparator));
        },
        float(endValue), duration);
}

// The setter holds the size at 0.01 or more, so an end value of zero, or an ease that swings below
// it, still gives a positive font size.
Engine::Ref<Engine::Tweener> TweenSettingManager::TweenFontSize(SdfSceneText& target, float endValue, float duration) {
    SdfSceneText* text = &target;
    return TextTween<float>(
        target, [text] { return text->fontSize(); },
        [text](const float& size) { text->SetFontSize(std::max(size, 0.01f)); }, endValue, duration);
}

// The start is capped at the real character count. With a limit of 99999 on a 20-character text, a
// tween to 0 starts from 20 and hides characters at once, where starting from 99999 would show no
// change for nearly the whole duration. Fractions are rounded, so 7.5 shows 8 characters.
Engine::Ref<Engine::Tweener> TweenSettingManager::TweenMaxVisibleCharacters(SdfSceneText& target, std::int32_t endValue,
                                                                            float duration) {
    SdfSceneText* text = &target;
    return TextTween<float>(
        target, [text] { return float(std::min(text->maxVisibleCharacters(), text->characterCount())); },
        [text](const float& count) { text->SetMaxVisibleCharacters(int(std::lround(count))); }, float(endValue),
        duration);
}

// Strings need a TextTweener with rich text and scramble options, so this builds one directly
// instead of using TextTween. It must therefore repeat the same two ties to the text: the last
// Setup argument and the SetTarget call.
Engine::Ref<Engine::Tweener> TweenSettingManager::TweenText(SdfSceneText& target, const std::string& endValue,
                                                            float duration, bool richTextEnabled,
                                                            Engine::ScrambleMode scrambleMode,
                                                            const std::string& scrambleChars) {
    SdfSceneText* text = &target;
    Engine::Ref<Engine::TextTweener> tween = Engine::Tweens::Make<Engine::TextTweener>();
    tween->Setup([text] { return text->text(); }, [text](const std::string& value) { text->SetText(value); }, endValue,
                 duration, text);
    tween->SetOptions(richTextEnabled, scrambleMode, scrambleChars);
    tween->SetTarget(Engine::Value(Engine::Ref<Engine::Object>(text)));
    return tween;
}

}  // namespace GameFrameWork
