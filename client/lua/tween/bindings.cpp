/*
 * Exposes the tween manager to the reflection registry so that scripts can configure tweens and
 * start path and text tweens by name. RegisterTweenSettingTypes adds the class once the types it
 * depends on are known, and Reflect supplies its table: a static property for the one shared
 * manager, then callbacks, setters and tween makers. The strings are the script-facing names, so
 * changing one changes what scripts must call.
 */
#include "client/lua/tween/tween_setting_manager.h"
#include "client/lua/tween/tween_setting_types.h"
#include "engine/graphics/sdf_text.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweener.h"

namespace GameFrameWork {

// Overloaded methods are cast to an exact member pointer because the bare name would be ambiguous,
// so a new overload needs its own cast. Defaults line up with the last parameters of a signature
// and must follow its order: SetAutoKill with just a tween passes true, and TweenCounter without
// its last two arguments gets false and an empty Value.
void TweenSettingManager::Reflect(Engine::TypeBuilder<TweenSettingManager>& type) {
    using M = TweenSettingManager;
    using Engine::Ease;
    using Engine::Tween;
    using Engine::Value;
    type.StaticProperty(
            "instance", +[] { return Engine::Ref<M>(&M::instance()); })
        .Method("OnComplete", &M::OnComplete)
        .Method("OnKill", &M::OnKill)
        .Method("OnPause", &M::OnPause)
        .Method("OnPlay", &M::OnPlay)
        .Method("OnRewind", &M::OnRewind)
        .Method("OnStart", &M::OnStart)
        .Method("OnStepComplete", &M::OnStepComplete)
        .Method("OnUpdate", &M::OnUpdate)
        .Method("OnWaypointChange", &M::OnWaypointChange)
        .Method("SetAs", static_cast<Tween* (M::*)(Tween*, const Engine::TweenParams&)>(&M::SetAs))
        .Method("SetAs", static_cast<Tween* (M::*)(Tween*, const Tween&)>(&M::SetAs))
        .Method("SetAutoKill", &M::SetAutoKill, Engine::Defaults(true))
        .Method("SetDelay", &M::SetDelay)
        .Method("SetEase", static_cast<Tween* (M::*)(Tween*, Ease)>(&M::SetEase))
        .Method("SetEase", static_cast<Tween* (M::*)(Tween*, const Engine::EaseFunction&)>(&M::SetEase))
        .Method("SetEase", static_cast<Tween* (M::*)(Tween*, const Engine::Ref<Engine::AnimationCurve>&)>(&M::SetEase))
        .Method("SetEase", static_cast<Tween* (M::*)(Tween*, Ease, float)>(&M::SetEase))
        .Method("SetEase", static_cast<Tween* (M::*)(Tween*, Ease, float, float)>(&M::SetEase))
        .Method("SetId", &M::SetId)
        .Method("SetLoops", &M::SetLoops)
        .Method("SetLoop", &M::SetLoop)
        .Method("SetRecyclable", &M::SetRecyclable, Engine::Defaults(true))
        .Method("SetRelative", &M::SetRelative, Engine::Defaults(true))
        .Method("SetSpeedBased", &M::SetSpeedBased, Engine::Defaults(true))
        .Method("SetTarget", &M::SetTarget)
        .Method("SetUpdate", static_cast<Tween* (M::*)(Tween*, bool)>(&M::SetUpdate))
        .Method("SetUpdate", static_cast<Tween* (M::*)(Tween*, Engine::UpdateType, bool)>(&M::SetUpdate),
                Engine::Defaults(false))
        .Method("TweenLocalPath", &M::TweenLocalPath)
        .Method("TweenColor", &M::TweenColor)
        .Method("TweenFaceColor", &M::TweenFaceColor)
        .Method("TweenOutlineColor", &M::TweenOutlineColor)
        .Method("TweenGlowColor", &M::TweenGlowColor)
        .Method("TweenFade", &M::TweenFade)
        .Method("TweenFaceFade", &M::TweenFaceFade)
        .Method("TweenCounter", &M::TweenCounter, Engine::Defaults(false, Engine::Value()))
        .Method("TweenFontSize", &M::TweenFontSize)
        .Method("TweenMaxVisibleCharacters", &M::TweenMaxVisibleCharacters)
        .Method("TweenText", &M::TweenText, Engine::Defaults(true, int(Engine::ScrambleMode::None), std::string()));
}

}  // namespace GameFrameWork

void RegisterTweenSettingTypes(Engine::Registry& registry) {
    // The setters take a Tween and TweenLocalPath takes a Transform, so both types must be
    // registered before this runs. Called earlier, it returns without an error and the class stays
    // unregistered.
    if (!Engine::TypeOf<Engine::Tween>() || !Engine::TypeOf<Engine::Transform>()) return;
    registry.Add<GameFrameWork::TweenSettingManager>("Client.GameFrameWork.TweenSettingManager");
}
