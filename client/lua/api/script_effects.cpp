/*
 * Helpers that scripts call to adjust tweens, set material colours and texture offsets, and query
 * or replay animator states. Most forward to the engine after packing loose numbers into a vector
 * or colour. Byte colours pass through `Color32`, and both clip queries rely on `ClipLength`,
 * whose negative result means that no clip was found. No state is kept here between calls; what a
 * tween callback needs later is captured in the callback itself.
 */
#include "client/lua/api/script_effects.h"

#include <cctype>

#include "engine/animation/animator_controller.h"
#include "engine/reflect/convert.h"
#include "engine/tween/shortcuts.h"

namespace GameFrameWork {
namespace {

// A float, so that the divisions in `Color32` keep their fractions.
constexpr float byteScale = 255;

// The sizes are compared first because this form of `std::equal` reads as many characters from `b`
// as `a` has. The casts to unsigned char are needed because `std::tolower` is undefined for
// negative values other than EOF, which a plain char above 127 can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The length of the controller's first clip named `clipName` ignoring case, or a negative number.
float ClipLength(const Engine::Animator* animator, std::string_view clipName) {
    // A missing animator and an animator without a controller both count as no clip.
    if (!animator || !animator->runtimeAnimatorController()) return -1;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip && SameIgnoringCase(clip->name, clipName)) return clip->length();
    return -1;
}

// Maps 0..255 to 0..1 without clamping: 255 gives 1, 128 gives about 0.502, and 510 would give 2.
Engine::Color Color32(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
    return {float(r) / byteScale, float(g) / byteScale, float(b) / byteScale, float(a) / byteScale};
}

}  // namespace

void ScriptEffects::SetTweenOnComplete(Engine::Tween& tween, const Engine::Delegate<void(Engine::Value)>& callback,
                                       const Engine::Value& parameter) {
    // The callback and its parameter are captured by copy, because the tween completes after this
    // call has returned.
    tween.OnComplete(Engine::Delegate<void()>([callback, parameter] { callback(parameter); }));
}

void ScriptEffects::TweenOnUpdate(Engine::Tween& tween, const Engine::Delegate<void()>& callback) {
    tween.OnUpdate(callback);
}

Engine::Ref<Engine::Tweener> ScriptEffects::TweenMove(Engine::Transform& t, float x, float y, float z, float duration) {
    return Engine::TweenShortcuts::Move(t, {x, y, z}, duration, false);
}

void ScriptEffects::TweenChangeVector3EndValue(Engine::Tweener& tween, float x, float y, float z, float duration,
                                               bool snapStartValue) {
    tween.ChangeEndValue(Engine::ToValue(Engine::Vector3{x, y, z}), duration, snapStartValue);
}

// Installs its work through `OnUpdate`, the same hook that `TweenOnUpdate` uses. `snapStartValue`
// is fixed at this call and reused on each update.
void ScriptEffects::TweenUpdateFollowTarget(Engine::Tweener& tween, Engine::Transform& target, bool snapStartValue) {
    Engine::Handle<Engine::Transform> followed(&target);
    Engine::Handle<Engine::Tweener> self(&tween);
    tween.OnUpdate(Engine::Delegate<void()>([followed, self, snapStartValue] {
        // Either object may be gone by the time an update runs, so both handles are tested; the
        // update then does nothing.
        if (!followed || !self) return;
        self->ChangeEndValue(Engine::ToValue(followed->position()), -1, snapStartValue);
    }));
}

Engine::Ref<Engine::Tweener> ScriptEffects::MatTweenColor(Engine::Material& material, std::int32_t property,
                                                          float duration, float r, float g, float b, float a) {
    return Engine::TweenShortcuts::Color(material, Engine::Color{r, g, b, a}, property, duration);
}

Engine::Ref<Engine::Tweener> ScriptEffects::MatTweenColor32(Engine::Material& material, std::int32_t property,
                                                            float duration, std::int32_t r, std::int32_t g,
                                                            std::int32_t b, std::int32_t a) {
    return Engine::TweenShortcuts::Color(material, Color32(r, g, b, a), property, duration);
}

void ScriptEffects::MatSetColor32(Engine::Material& material, std::int32_t property, std::int32_t r, std::int32_t g,
                                  std::int32_t b, std::int32_t a) {
    material.SetColor(property, Color32(r, g, b, a));
}

// The current offset is read first so that y survives: (0.2, 0.5) with x = 0.7 becomes (0.7, 0.5).
void ScriptEffects::ChangeMatTextureOffsetX(Engine::Material& material, float x) {
    Engine::Vector2 offset = material.mainTextureOffset();
    offset.x = x;
    material.SetMainTextureOffset(offset);
}

void ScriptEffects::ChangeMatTextureOffsetY(Engine::Material& material, float y) {
    Engine::Vector2 offset = material.mainTextureOffset();
    offset.y = y;
    material.SetMainTextureOffset(offset);
}

// The state is looked up from the layer at the time of the call, so the caller need not know which
// one is playing.
void ScriptEffects::ReplayCurrentAnim(Engine::Animator* animator, std::int32_t layer, float normalizedTime) {
    if (!animator) return;
    animator->Play(animator->GetCurrentAnimatorStateInfo(layer).fullPathHash, layer, normalizedTime);
}

// A clip of zero length gives 0, so test for a negative result to detect a missing clip.
float ScriptEffects::GetAnimDuration(const Engine::Animator* animator, std::string_view clipName) {
    const float length = ClipLength(animator, clipName);
    return length < 0 ? -1 : length;
}

// The factor that makes the clip last `duration` seconds: a 2-second clip over 4 seconds gives
// 0.5, over 0.5 seconds gives 4. The fallback of 1 means normal speed.
float ScriptEffects::GetAnimSpeedBaseOnDuration(const Engine::Animator* animator, std::string_view clipName,
                                                float duration) {
    const float length = ClipLength(animator, clipName);
    return length < 0 ? 1 : length / duration;
}

// `stateHash` is compared with the short name hash, so it must be made from the bare state name
// and not from the full path that `ReplayCurrentAnim` uses. A normalized time of exactly 1 does
// not count as finished yet.
bool ScriptEffects::CurrentAnimationIsFinish(const Engine::Animator& animator, std::int32_t stateHash) {
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == stateHash && info.normalizedTime > 1 && !animator.IsInTransition(0);
}

}  // namespace GameFrameWork
