/*
 * Starts tweens on scene objects and UI components, and reads or rewrites the alpha keys of trail
 * gradients. The scene-object tweens that return a result pass through `Finish`, which adds the
 * completion callback and the ease; the UI fades return a tween with just its target set. Trail
 * calls find their renderer on the object or on a child by path, then share `SetAlphas` and the
 * helper `Fade`. A missing component is handled in three ways: an error, an empty result, or no
 * effect, depending on the method.
 */
#include "client/lua/api/scene_object_extention.h"
#include "client/lua/api/ui_component_extention.h"
#include "engine/animation/trail_renderer.h"
#include "engine/base/error.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweens.h"

// The tween and trail members of `SceneObjectExtention`.
namespace GameFrameWork {
namespace {

// Returns the same tween it was given, so a caller can wrap the call that creates the tween and
// return the result directly.
template <class T>
Engine::Ref<T> Finish(Engine::Ref<T> tween, const SceneObjectExtention::Callback& completion, Engine::Ease ease) {
    // An empty callback is not registered at all, so scripts may leave the completion out.
    if (completion) tween->OnComplete(completion);
    tween->SetEase(ease);
    return tween;
}

// Null stands for two cases, no child at `path` and a child without a trail. Callers have to
// accept null; `Fade` and `SetAlphas` both do.
Engine::TrailRenderer* ChildTrail(const Engine::SceneObject& go, std::string_view path) {
    Engine::Transform* child = go.transform().Find(path);
    return child ? child->object()->GetComponent<Engine::TrailRenderer>() : nullptr;
}

// Replaces the alpha keys and leaves the rest of the gradient alone. A null trail or an empty key
// list changes nothing, so this cannot be used to strip a trail of its keys.
void SetAlphas(Engine::TrailRenderer* trail, const std::vector<Engine::GradientAlphaKey>& keys) {
    if (!trail || keys.empty()) return;
    // Working on a copy of the current gradient carries the colour keys over; a fresh gradient
    // would lose them.
    Engine::Gradient gradient = *trail->colorGradient();
    gradient.SetAlphaKeys(keys);
    trail->SetColorGradient(&gradient);
}

/// Scales the trail's starting alpha keys by a tween running from 1 to 0.
void Fade(Engine::TrailRenderer* trail, float duration) {
    // The trail may come straight from a component or child lookup, so null is an ordinary input
    // here and starts no tween.
    if (!trail) return;
    // `start` stays as it was read and `working` is rewritten on each step. Scaling from `start`
    // keeps the steps from compounding: an alpha of 0.8 gives 0.4 at v = 0.5 and 0.2 at v = 0.25,
    // whereas scaling the last result would give 0.1.
    struct Keys {
        std::vector<Engine::GradientAlphaKey> start, working;
    };
    // The steps run after this function has returned, so the keys live in shared storage owned by
    // the callback. The pointer also lets the lambda, whose captures are const, write to
    // `working`.
    auto keys = std::make_shared<Keys>();
    keys->start = keys->working = trail->colorGradient()->alphaKeys();
    // The trail can be destroyed while the tween is running, so the callback holds a handle and
    // tests it before each step.
    Engine::Handle<Engine::TrailRenderer> faded(trail);
    // The tween is not returned, so the caller gets nothing to stop it with or to attach a
    // completion to. It ends at v = 0 and leaves the alphas at zero; nothing here puts the
    // starting keys back.
    Engine::Tweens::Float(1, 0, duration, Engine::Delegate<void(float)>([faded, keys](float v) {
                              if (!faded) return;
                              for (std::size_t i = 0; i < keys->working.size(); ++i)
                                  keys->working[i].alpha = keys->start[i].alpha * v;
                              // Each step writes the whole key list, so alpha keys set by other
                              // code during the fade are overwritten at the next step.
                              SetAlphas(faded.get(), keys->working);
                          }));
}

}  // namespace

// Tweens the world position; `LocalMove` is the counterpart relative to the parent.
Engine::Ref<Engine::Tweener> SceneObjectExtention::Move(Engine::SceneObject& go, float x, float y, float z,
                                                        float duration, const Callback& completion, Engine::Ease ease) {
    return Finish(Engine::TweenShortcuts::Move(go.transform(), {x, y, z}, duration), completion, ease);
}

Engine::Ref<Engine::Tweener> SceneObjectExtention::LocalMove(Engine::SceneObject& go, float x, float y, float z,
                                                             float duration, const Callback& completion,
                                                             Engine::Ease ease) {
    return Finish(Engine::TweenShortcuts::LocalMove(go.transform(), {x, y, z}, duration), completion, ease);
}

Engine::Ref<Engine::Tweener> SceneObjectExtention::LocalRotate(Engine::SceneObject& go, float x, float y, float z,
                                                               float duration, const Callback& completion,
                                                               Engine::Ease ease, Engine::RotateMode mode) {
    return Finish(Engine::TweenShortcuts::LocalRotate(go.transform(), {x, y, z}, duration, mode), completion, ease);
}

Engine::Ref<Engine::Tweener> SceneObjectExtention::Scale(Engine::SceneObject& go, float x, float y, float z,
                                                         float duration, const Callback& completion,
                                                         Engine::Ease ease) {
    return Finish(Engine::TweenShortcuts::Scale(go.transform(), {x, y, z}, duration), completion, ease);
}

namespace {

// Builds the tween that `AnchorMove` and `AnchorPos` share, without ease or completion, which both
// add through `Finish`. The tween works through a getter and a setter, so the target has to be set
// by hand.
Engine::Ref<Engine::Tweener> AnchorTween(Engine::RectTransform& rect, Engine::Vector2 end, float duration) {
    Engine::Handle<Engine::RectTransform> held(&rect);
    Engine::Ref<Engine::Tweener> tween = Engine::Tweens::To<Engine::Vector2>(
        [held] { return held->anchoredPosition(); },
        [held](const Engine::Vector2& value) { held->SetAnchoredPosition(value); }, end, duration, &rect);
    tween->SetTarget(Engine::Value(&rect));
    return tween;
}

}  // namespace

// The unnamed fourth number is ignored, since an anchored position has two axes; it keeps the
// argument order the same as in `Move`. An object without a rect transform is an error here, while
// `AnchorPos` returns none for it.
Engine::Ref<Engine::Tweener> SceneObjectExtention::AnchorMove(Engine::SceneObject& go, float x, float y, float,
                                                              float duration, const Callback& completion,
                                                              Engine::Ease ease) {
    Engine::RectTransform* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) throw Engine::Error("{} has no rect transform to move", go.name());
    return Finish(AnchorTween(*rect, {x, y}, duration), completion, ease);
}

// Runs the same tween as `AnchorMove` but wraps it in a value, so that a missing rect transform
// can be reported as none. Scripts must test the result before chaining on it.
Engine::Value SceneObjectExtention::AnchorPos(Engine::SceneObject& go, float x, float y, float duration,
                                              const Callback& completion, Engine::Ease ease) {
    Engine::RectTransform* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) return {};
    return Engine::Value(Finish(AnchorTween(*rect, {x, y}, duration), completion, ease));
}

// Returns none when the object has no image, and in that case `completion` is never called.
Engine::Value SceneObjectExtention::FillAmount(Engine::SceneObject& go, float end, float duration,
                                               const Callback& completion, Engine::Ease ease) {
    Engine::Image* image = go.GetComponent<Engine::Image>();
    if (!image) return {};
    Engine::Handle<Engine::Image> held(image);
    Engine::Ref<Engine::Tweener> tween =
        Engine::Tweens::To<float>([held] { return held->fillAmount(); },
                                  [held](const float& value) { held->SetFillAmount(value); }, end, duration, image);
    tween->SetTarget(Engine::Value(image));
    return Engine::Value(Finish(tween, completion, ease));
}

Engine::Ref<Engine::Tweener> SceneObjectExtention::Path(Engine::SceneObject& go,
                                                        const std::vector<Engine::Vector3>& points, float duration,
                                                        const Callback& completion, Engine::Ease ease,
                                                        Engine::PathType type, Engine::PathMode mode) {
    constexpr std::int32_t resolution = 10;
    // The path tween is converted to a plain `Tweener` reference first, so that `Finish` deduces
    // the type this method returns.
    return Finish(Engine::Ref<Engine::Tweener>(
                      Engine::TweenShortcuts::Path(go.transform(), points, duration, type, mode, resolution)),
                  completion, ease);
}

void SceneObjectExtention::KillTweens(Engine::SceneObject& go) { Engine::Tweens::Kill(Engine::Value(&go), false); }

// A path that leads to no child is ignored.
void SceneObjectExtention::KillChildTweens(Engine::SceneObject& go, std::string_view path) {
    if (Engine::Transform* child = go.transform().Find(path)) KillTweens(*child->object());
}

void SceneObjectExtention::FadeTrailRenderer(Engine::SceneObject& go, float duration) {
    Fade(go.GetComponent<Engine::TrailRenderer>(), duration);
}

void SceneObjectExtention::FadeTrailRendererChild(Engine::SceneObject& go, std::string_view path, float duration) {
    Fade(ChildTrail(go, path), duration);
}

// Despite the name, this overload works on the trail of `go` itself; the overload with a path is
// the one that looks up a child.
void SceneObjectExtention::SetTrailRendererChildAlphas(Engine::SceneObject& go,
                                                       const std::vector<Engine::GradientAlphaKey>& keys) {
    SetAlphas(go.GetComponent<Engine::TrailRenderer>(), keys);
}

void SceneObjectExtention::SetTrailRendererChildAlphas(Engine::SceneObject& go, std::string_view path,
                                                       const std::vector<Engine::GradientAlphaKey>& keys) {
    SetAlphas(ChildTrail(go, path), keys);
}

// Gives the alphas in key order and drops the key times: keys of alpha 1 at time 0 and alpha 0 at
// time 1 become {1, 0}. No trail gives nullopt, which differs from an empty list.
std::optional<std::vector<float>> SceneObjectExtention::GetTrailRendererAlphas(const Engine::SceneObject& go) {
    auto* trail = go.GetComponent<Engine::TrailRenderer>();
    if (!trail) return std::nullopt;
    std::vector<float> alphas;
    for (const Engine::GradientAlphaKey& key : trail->colorGradient()->alphaKeys()) alphas.push_back(key.alpha);
    return alphas;
}

// Unlike `GetTrailRendererAlphas` this keeps the key times, so a result taken before a fade can be
// passed to `SetTrailRendererChildAlphas` to restore the trail afterwards.
std::optional<std::vector<Engine::GradientAlphaKey>> SceneObjectExtention::GetTrailRendererChildAlphas(
    const Engine::SceneObject& go, std::string_view path) {
    Engine::TrailRenderer* trail = ChildTrail(go, path);
    if (!trail) return std::nullopt;
    return trail->colorGradient()->alphaKeys();
}

// Throws when there is no trail, unlike the fade and alpha calls, which do nothing then.
void SceneObjectExtention::ClearTrailRenderer(Engine::SceneObject& go) {
    auto* trail = go.GetComponent<Engine::TrailRenderer>();
    if (!trail) throw Engine::Error("{} has no trail to clear", go.name());
    trail->Clear();
}

}  // namespace GameFrameWork

namespace GameFrameWork {

// No ease or completion is set here; the caller adds them to the returned tween.
Engine::Ref<Engine::Tweener> UIComponentExtention::Fade(Engine::CanvasGroup& group, float alpha, float duration) {
    Engine::Handle<Engine::CanvasGroup> held(&group);
    Engine::Ref<Engine::Tweener> tween = Engine::Tweens::To<float>(
        [held] { return held->alpha; }, [held](const float& value) { held->alpha = value; }, alpha, duration, &group);
    tween->SetTarget(Engine::Value(&group));
    return tween;
}

Engine::Ref<Engine::Tweener> UIComponentExtention::Fade(Engine::Graphic& graphic, float alpha, float duration) {
    Engine::Handle<Engine::Graphic> held(&graphic);
    Engine::Ref<Engine::Tweener> tween =
        Engine::Tweens::To<float>([held] { return held->color.a; },
                                  [held](const float& value) { held->color.a = value; }, alpha, duration, &graphic);
    tween->SetTarget(Engine::Value(&graphic));
    return tween;
}

// The text's colour goes through a getter and a setter, so each step reads the whole colour,
// changes the alpha and writes it back. Reading it afresh keeps a red, green or blue change made
// during the fade.
Engine::Ref<Engine::Tweener> UIComponentExtention::Fade(Engine::SdfSceneText& text, float alpha, float duration) {
    Engine::Handle<Engine::SdfSceneText> held(&text);
    Engine::Ref<Engine::Tweener> tween = Engine::Tweens::To<float>([held] { return held->color().a; },
                                                                   [held](const float& value) {
                                                                       Engine::Color color = held->color();
                                                                       color.a = value;
                                                                       held->SetColor(color);
                                                                   },
                                                                   alpha, duration, &text);
    tween->SetTarget(Engine::Value(&text));
    return tween;
}

// Returns nothing, so the ease has to be given up front and the caller cannot attach a completion.
void UIComponentExtention::SizeDelta(Engine::RectTransform& rect, float width, float height, float duration,
                                     Engine::Ease ease) {
    Engine::Handle<Engine::RectTransform> held(&rect);
    Engine::Ref<Engine::Tweener> tween = Engine::Tweens::To<Engine::Vector2>(
        [held] { return held->sizeDelta(); }, [held](const Engine::Vector2& value) { held->SetSizeDelta(value); },
        {width, height}, duration, &rect);
    tween->SetTarget(Engine::Value(&rect));
    tween->SetEase(ease);
}

}  // namespace GameFrameWork
