// How the animation module's classes appear to scripts, templates and clones.
#include "engine/animation/animation.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/animation/model_animation.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/animation/trail_renderer.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Pairs a raw number with its enum type, so a default argument handed to `Defaults` carries the
// type and not only an integer. `type` is dereferenced, so it must not be null.
Value Enum(const Type* type, std::int64_t value) { return Value::Enum(*type, value); }

// The name overloads of `Animator` and the static `StringToHash` both come through here, so a hash
// that a script computes once and keeps equals the one a name overload computes on the spot.
// Change the hashing in one place only, or the two would stop agreeing.
std::int32_t Hash(std::string_view name) { return AnimatorStringToHash(name); }

}  // namespace

// The quoted strings are the names the registry knows, separate from the C++ members beside them.
// A member can be renamed freely while its string stays; changing a string changes what scripts
// and templates have to write.
void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& type) {
    type.Constructor<>()
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("stringParameter", &AnimationEvent::stringParameter)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("intParameter", &AnimationEvent::intParameter);
}

// `name` and `wrapMode` are written straight into the clip. `length`, `frameRate`, `isLooping` and
// `empty` have a getter and no setter, so scripts can read them but not assign them.
void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("name", &AnimationClip::name)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Property("length", &AnimationClip::length)
        .Property("frameRate", &AnimationClip::frameRate)
        .Property("isLooping", &AnimationClip::isLooping)
        .Property("empty", &AnimationClip::empty)
        .Property("events", &AnimationClip::events,
                  [](AnimationClip& self, const Ref<List<AnimationEvent>>& events) {
                      // A null list is taken as no events, so assigning null clears them.
                      // Otherwise the conditional yields a fresh copy of the list's items, and
                      // adding to the script's list afterwards does not reach the clip; the list
                      // has to be assigned again.
                      self.SetEvents(events ? events->items : std::vector<AnimationEvent>());
                  })
        .Method("AddEvent", &AnimationClip::AddEvent)
        .Method("SampleAnimation", &AnimationClip::SampleAnimation);
}

// No constructor is registered, so scripts do not create states; they obtain them from an
// `Animation`, through `GetState`, `GetStateAt` or the indexer. `speed`, `weight`, `layer` and
// `wrapMode` are plain writes, while `time`, `normalizedTime` and `enabled` go through setters,
// which must stay in the path if a state has to react to the change.
void AnimationState::Reflect(TypeBuilder<AnimationState>& type) {
    type.Base<Object>()
        .ReadOnly("name", &AnimationState::name)
        .Property("clip", [](const AnimationState& self) { return self.clip; })
        .Field("speed", &AnimationState::speed)
        .Field("weight", &AnimationState::weight)
        .Field("layer", &AnimationState::layer)
        .Field("wrapMode", &AnimationState::wrapMode)
        .Property("time", &AnimationState::time, &AnimationState::SetTime)
        .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::SetNormalizedTime)
        .Property("length", &AnimationState::length)
        .Property("enabled", &AnimationState::enabled, &AnimationState::SetEnabled);
}

// A pointer to a member function loses the C++ default arguments, so optional parameters are
// restated here, either as a second lambda under the same name or with `Defaults`. Overloads share
// a name and differ in their parameter lists. `isPlaying`, the property, and `IsPlaying`, the
// method, differ only in case and are two separate entries.
void Animation::Reflect(TypeBuilder<Animation>& type) {
    // `Defaults` supplies the trailing parameters: a script's `Play("run")` arrives as
    // `Play("run", stopSameLayer)`, and `CrossFade("run")` as `CrossFade("run", 0.3,
    // stopSameLayer)`. The 0 is written by hand, so it has to stay the number of
    // `PlayMode::StopSameLayer`.
    const Value stopSameLayer = Enum(TypeOf<PlayMode>(), 0);
    // The queue mode comes before the play mode in both queued methods, and the defaults follow
    // that order: `CrossFadeQueued("run")` receives 0.3, `completeOthers`, `stopSameLayer`. As
    // above, 0 must remain the number of `QueueMode::CompleteOthers`.
    const Value completeOthers = Enum(TypeOf<QueueMode>(), 0);
    type.Base<Behaviour>()
        .Constructor<>()
        .Private("_clips", &Animation::_clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Property("isPlaying", &Animation::isPlaying)
        .Method("IsPlaying", &Animation::IsPlaying)
        .Method("AddClip",
                [](Animation& self, AnimationClip* clip, const std::string& name) { self.AddClip(clip, name); })
        .Method("AddClip", [](Animation& self, AnimationClip* clip) { self.AddClip(clip); })
        .Method("RemoveClip", [](Animation& self, const std::string& name) { self.RemoveClip(name); })
        .Method("GetClip", &Animation::GetClip)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("GetState", &Animation::State)
        .Method("GetStateAt", &Animation::StateAt)
        .Method("Play", [](Animation& self) { return self.Play(); })
        .Method("Play", [](Animation& self, PlayMode mode) { return self.Play(mode); })
        .Method(
            "Play", [](Animation& self, const std::string& name, PlayMode mode) { return self.Play(name, mode); },
            Defaults(stopSameLayer))
        .Method(
            "CrossFade",
            [](Animation& self, const std::string& name, float fade, PlayMode mode) {
                // Nothing is returned to the script here, unlike the `Play` lambdas, which pass on
                // the result of `self.Play`.
                self.CrossFade(name, fade, mode);
            },
            Defaults(0.3f, stopSameLayer))
        .Method("Blend", &Animation::Blend, Defaults(1.0f, 0.3f))
        .Method("PlayQueued", &Animation::PlayQueued, Defaults(completeOthers, stopSameLayer))
        .Method("CrossFadeQueued", &Animation::CrossFadeQueued, Defaults(0.3f, completeOthers, stopSameLayer))
        .Method("Stop", [](Animation& self) { self.Stop(); })
        .Method("Stop", [](Animation& self, const std::string& name) { self.Stop(name); })
        .Method("Rewind", [](Animation& self) { self.Rewind(); })
        .Method("Rewind", [](Animation& self, const std::string& name) { self.Rewind(name); })
        .Method("Sample", &Animation::Sample)
        .Indexer([](const Animation& self, const std::string& name) { return self.State(name); });
}

// These are independent stored fields. Assigning `name` leaves `nameHash` as it was, and all three
// default values can be read whatever `type` says, so a reader has to look at `type` to know which
// one applies.
void AnimatorControllerParameter::Reflect(TypeBuilder<AnimatorControllerParameter>& type) {
    type.Constructor<>()
        .Field("name", &AnimatorControllerParameter::name)
        .Field("nameHash", &AnimatorControllerParameter::nameHash)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

// With no constructor registered, scripts receive controllers and do not build them. Layers, trees
// and parameters stay out of this view; only the number of layers is given, converted from the
// vector's unsigned size to `int`. `animationClips` returns by value, so each read gathers the
// clips again, and a script that loops over them should keep the result.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type) {
    type.Base<Object>()
        .Field("name", &AnimatorController::name)
        .Property("animationClips", &AnimatorController::animationClips)
        .Property("layerCount", [](const AnimatorController& self) { return int(self.layers.size()); });
}

// `nameHash` is a second name for `fullPathHash`: both entries point at the same member. A script
// that wants to compare against the hash of the bare state name needs `shortNameHash` instead. The
// values are read-only because they report on a state and are no way of changing it.
void AnimatorStateInfo::Reflect(TypeBuilder<AnimatorStateInfo>& type) {
    type.Constructor<>()
        .ReadOnly("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .ReadOnly("nameHash", &AnimatorStateInfo::fullPathHash)
        .ReadOnly("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .ReadOnly("tagHash", &AnimatorStateInfo::tagHash)
        .ReadOnly("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .ReadOnly("length", &AnimatorStateInfo::length)
        .ReadOnly("speed", &AnimatorStateInfo::speed)
        .ReadOnly("speedMultiplier", &AnimatorStateInfo::speedMultiplier)
        .ReadOnly("loop", &AnimatorStateInfo::loop)
        .Method("IsName", &AnimatorStateInfo::IsName)
        .Method("IsTag", &AnimatorStateInfo::IsTag);
}

// Scripts can construct one, but both values are read-only to them, so a filled one comes from
// native code such as `GetCurrentAnimatorClipInfo`.
void AnimatorClipInfo::Reflect(TypeBuilder<AnimatorClipInfo>& type) {
    type.Constructor<>().ReadOnly("clip", &AnimatorClipInfo::clip).ReadOnly("weight", &AnimatorClipInfo::weight);
}

// Parameter and state calls come in pairs, one taking a name and one taking its hash. The name
// version hashes on each call and then calls the same member as the other, so a script that runs
// every frame can save the work with `StringToHash`. The explicit `std::string` and `std::int32_t`
// parameters keep the two overloads apart; a new call of this kind needs both.
void Animator::Reflect(TypeBuilder<Animator>& type) {
    // The marker that stands in for a time or offset the script leaves out of `Play` or
    // `CrossFade`. Passing 0 explicitly is therefore a different request from passing nothing.
    const Value keep(Animator::keepTime);
    type.Base<Behaviour>()
        .Constructor<>()
        .Private("_controller", &Animator::_controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::SetRuntimeAnimatorController)
        .Property("isInitialized", &Animator::isInitialized)
        .Property("layerCount", &Animator::layerCount)
        .Property("parameterCount", &Animator::parameterCount)
        .Property("parameters", &Animator::parameters)
        .Method("Rebind", &Animator::Rebind)
        .Method("Update", &Animator::Update)
        .Method("SetFloat", [](Animator& self, const std::string& name, float v) { self.SetFloat(Hash(name), v); })
        .Method("SetFloat", [](Animator& self, std::int32_t hash, float v) { self.SetFloat(hash, v); })
        .Method("SetInteger",
                [](Animator& self, const std::string& name, std::int32_t v) { self.SetInteger(Hash(name), v); })
        .Method("SetInteger", [](Animator& self, std::int32_t hash, std::int32_t v) { self.SetInteger(hash, v); })
        .Method("SetBool", [](Animator& self, const std::string& name, bool v) { self.SetBool(Hash(name), v); })
        .Method("SetBool", [](Animator& self, std::int32_t hash, bool v) { self.SetBool(hash, v); })
        .Method("SetTrigger", [](Animator& self, const std::string& name) { self.SetTrigger(Hash(name)); })
        .Method("SetTrigger", [](Animator& self, std::int32_t hash) { self.SetTrigger(hash); })
        .Method("ResetTrigger", [](Animator& self, const std::string& name) { self.ResetTrigger(Hash(name)); })
        .Method("ResetTrigger", [](Animator& self, std::int32_t hash) { self.ResetTrigger(hash); })
        .Method("GetFloat", [](const Animator& self, const std::string& name) { return self.GetFloat(Hash(name)); })
        .Method("GetFloat", [](const Animator& self, std::int32_t hash) { return self.GetFloat(hash); })
        .Method("GetInteger", [](const Animator& self, const std::string& name) { return self.GetInteger(Hash(name)); })
        .Method("GetInteger", [](const Animator& self, std::int32_t hash) { return self.GetInteger(hash); })
        .Method("GetBool", [](const Animator& self, const std::string& name) { return self.GetBool(Hash(name)); })
        .Method("GetBool", [](const Animator& self, std::int32_t hash) { return self.GetBool(hash); })
        .Method("GetLayerName", &Animator::GetLayerName)
        .Method("GetLayerIndex", &Animator::GetLayerIndex)
        .Method("GetLayerWeight", &Animator::GetLayerWeight)
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Method("GetCurrentAnimatorClipInfo", &Animator::GetCurrentAnimatorClipInfo)
        .Method("GetNextAnimatorClipInfo", &Animator::GetNextAnimatorClipInfo)
        .Method("GetCurrentAnimatorClipInfoCount", &Animator::GetCurrentAnimatorClipInfoCount)
        .Method("HasState", &Animator::HasState)
        .Method(
            "Play",
            [](Animator& self, const std::string& name, std::int32_t layer, float time) {
                // With both defaults filled in, `Play("Run")` becomes `Play(Hash("Run"), -1,
                // keepTime)`. The layer comes before the time, so a script that gives a time has
                // to give a layer too.
                self.Play(Hash(name), layer, time);
            },
            Defaults(-1, keep))
        .Method(
            "Play",
            [](Animator& self, std::int32_t hash, std::int32_t layer, float time) { self.Play(hash, layer, time); },
            Defaults(-1, keep))
        .Method(
            "CrossFade",
            [](Animator& self, const std::string& name, float duration, std::int32_t layer, float offset) {
                // Only the last two parameters have defaults, so the duration is required:
                // `CrossFade("Run", 0.25)` arrives as `CrossFade(Hash("Run"), 0.25, -1,
                // keepTime)`.
                self.CrossFade(Hash(name), duration, layer, offset);
            },
            Defaults(-1, keep))
        .Method(
            "CrossFade",
            [](Animator& self, std::int32_t hash, float duration, std::int32_t layer, float offset) {
                self.CrossFade(hash, duration, layer, offset);
            },
            Defaults(-1, keep))
        .Method(
            "CrossFadeInFixedTime",
            [](Animator& self, const std::string& name, float seconds, std::int32_t layer, float offset) {
                // An offset left out is 0 here, not `keepTime` as in `CrossFade`. The two methods
                // therefore differ in their default start as well as in the unit of their
                // duration, and swapping one for the other in a script can change both.
                self.CrossFadeInFixedTime(Hash(name), seconds, layer, offset);
            },
            Defaults(-1, 0.0f))
        .Method(
            "CrossFadeInFixedTime",
            [](Animator& self, std::int32_t hash, float seconds, std::int32_t layer, float offset) {
                self.CrossFadeInFixedTime(hash, seconds, layer, offset);
            },
            Defaults(-1, 0.0f))
        .Static("StringToHash", [](const std::string& name) { return Hash(name); });
}

// The mesh, bones and root bone are each registered twice: the underscored member directly, as
// private, and the script-facing property through its getter and setter. Script writes thus run
// `SetSharedMesh`, `SetBones` and `SetRootBone`, while `localBounds` is written with no further
// step.
void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Constructor<>()
        .Private("_mesh", &SkinnedMeshRenderer::_mesh)
        .Private("_bones", &SkinnedMeshRenderer::_bones)
        .Private("_rootBone", &SkinnedMeshRenderer::_rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds)
        .Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh, &SkinnedMeshRenderer::SetSharedMesh)
        .Property("bones", &SkinnedMeshRenderer::bones, &SkinnedMeshRenderer::SetBones)
        .Property("rootBone", &SkinnedMeshRenderer::rootBone, &SkinnedMeshRenderer::SetRootBone)
        .Method("BakeMesh", [](const SkinnedMeshRenderer& self, Mesh* mesh) {
            // The native method takes a reference, which cannot express null, so the check has to
            // come before the dereference. A script that passes null gets this error, and nothing
            // is baked.
            if (!mesh) throw Error("BakeMesh needs a mesh to fill");
            self.BakeMesh(*mesh);
        });
}

namespace {

/// A module setting as a property of the script-side module object, read and written in its system.
template <auto Member, class Module>
void Forward(TypeBuilder<ParticleModuleRef<Module>>& type, std::string_view name) {
    using V = std::remove_cvref_t<decltype(std::declval<Module&>().*Member)>;
    // `decltype` of the member access is a reference, so `V` strips it, along with const, to make
    // the getter return a value of its own. A script that alters a returned plain value has to
    // assign it back. Both lambdas call `self.get()` at the time of access, so `main.duration = 2`
    // runs `get().duration = 2` on the system's own settings. The setter stores what it is given,
    // without a range check.
    type.Property(
        name, [](const ParticleModuleRef<Module>& self) { return V(self.get().*Member); },
        [](ParticleModuleRef<Module>& self, const V& value) { self.get().*Member = value; });
}

// Callers must name `Module` explicitly: it cannot be deduced from a lambda, but once it is named
// the lambda converts to the function pointer. That conversion exists only for lambdas without
// captures, which is why `access` receives the system as its argument.
template <class Module>
Ref<ParticleModuleRef<Module>> ModuleOf(const ParticleSystem& system, Module& (*access)(ParticleSystem&)) {
    // Property getters see a const system, yet the object they return must be able to write to it,
    // hence the cast. Each call makes a new reference object, so reading `main` twice gives two
    // objects that reach the same settings. Scripts should not rely on their identity.
    return MakeRef<ParticleModuleRef<Module>>(const_cast<ParticleSystem*>(&system), access);
}

}  // namespace

// This is the record form of the settings, with a constructor and plain fields. The specialization
// below repeats the same seventeen names for the object scripts get from a system. A new setting
// has to be added to both lists: left out here, the record lacks it; left out there, scripts
// cannot reach it through `main`.
void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& type) {
    using M = ParticleMainModule;
    type.Constructor<>()
        .Field("duration", &M::duration)
        .Field("loop", &M::loop)
        .Field("startDelay", &M::startDelay)
        .Field("startLifetime", &M::startLifetime)
        .Field("startLifetimeMax", &M::startLifetimeMax)
        .Field("startSpeed", &M::startSpeed)
        .Field("startSpeedMax", &M::startSpeedMax)
        .Field("startSize", &M::startSize)
        .Field("startSizeMax", &M::startSizeMax)
        .Field("startRotation", &M::startRotation)
        .Field("startColor", &M::startColor)
        .Field("gravityModifier", &M::gravityModifier)
        .Field("simulationSpace", &M::simulationSpace)
        .Field("simulationSpeed", &M::simulationSpeed)
        .Field("useUnscaledTime", &M::useUnscaledTime)
        .Field("playOnAwake", &M::playOnAwake)
        .Field("maxParticles", &M::maxParticles);
}

// An explicit specialization must be declared before the first use that would instantiate it, so
// this one and its siblings stand above `RegisterAnimationTypes`, which adds these types.
template <>
void ParticleModuleRef<ParticleMainModule>::Reflect(TypeBuilder<ParticleModuleRef<ParticleMainModule>>& type) {
    using M = ParticleMainModule;
    // A base but no constructor: a module object means nothing without its system, so scripts get
    // one only from a property such as `main`.
    type.Base<Object>();
    // `Module` is deduced from `type`, so the member pointer is the only explicit argument. The
    // string is typed separately and the compiler does not compare the two; a mismatched pair
    // would build and expose the wrong setting.
    Forward<&M::duration>(type, "duration");
    Forward<&M::loop>(type, "loop");
    Forward<&M::startDelay>(type, "startDelay");
    // Each property writes a single member. A script that changes `startLifetime` leaves
    // `startLifetimeMax` as it was and has to assign both when both should move; the speed and
    // size pairs work the same way.
    Forward<&M::startLifetime>(type, "startLifetime");
    Forward<&M::startLifetimeMax>(type, "startLifetimeMax");
    Forward<&M::startSpeed>(type, "startSpeed");
    Forward<&M::startSpeedMax>(type, "startSpeedMax");
    Forward<&M::startSize>(type, "startSize");
    Forward<&M::startSizeMax>(type, "startSizeMax");
    Forward<&M::startRotation>(type, "startRotation");
    Forward<&M::startColor>(type, "startColor");
    Forward<&M::gravityModifier>(type, "gravityModifier");
    Forward<&M::simulationSpace>(type, "simulationSpace");
    Forward<&M::simulationSpeed>(type, "simulationSpeed");
    Forward<&M::useUnscaledTime>(type, "useUnscaledTime");
    Forward<&M::playOnAwake>(type, "playOnAwake");
    Forward<&M::maxParticles>(type, "maxParticles");
}

// The empty constructor serves code that fills the fields one by one; the second takes a float and
// an integer, so a burst can be made in a single expression.
void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& type) {
    type.Constructor<>()
        .Constructor<float, std::int32_t>()
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
}

// In the record, `bursts` is an ordinary field holding the whole list. The script-side object
// offers the same list through methods instead.
void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& type) {
    type.Constructor<>()
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
}

template <>
void ParticleModuleRef<ParticleEmissionModule>::Reflect(TypeBuilder<ParticleModuleRef<ParticleEmissionModule>>& type) {
    using M = ParticleEmissionModule;
    type.Base<Object>();
    Forward<&M::enabled>(type, "enabled");
    Forward<&M::rateOverTime>(type, "rateOverTime");
    // The count is taken from the list at each read and has no setter, so it cannot drift from the
    // contents. `SetBursts` replaces the whole list and `GetBursts` returns a copy: to add one
    // burst, a script gets the list, appends to it and sets it again. Setting three bursts makes
    // `burstCount` 3, and setting an empty list removes them all.
    type.Property("burstCount", [](const ParticleModuleRef<M>& self) { return std::int32_t(self.get().bursts.size()); })
        .Method("SetBursts", [](ParticleModuleRef<M>& self,
                                const std::vector<ParticleBurst>& bursts) { self.get().bursts = bursts; })
        .Method("GetBursts", [](const ParticleModuleRef<M>& self) { return self.get().bursts; });
}

// `angle`, `radius` and `scale` are stored side by side whatever `shapeType` is, so a change of
// shape leaves the other values in place.
void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& type) {
    type.Constructor<>()
        .Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("scale", &ParticleShapeModule::scale);
}

// Repeats the five fields of the shape record as forwarded properties; the two lists have to be
// kept in step by hand.
template <>
void ParticleModuleRef<ParticleShapeModule>::Reflect(TypeBuilder<ParticleModuleRef<ParticleShapeModule>>& type) {
    using M = ParticleShapeModule;
    type.Base<Object>();
    Forward<&M::enabled>(type, "enabled");
    Forward<&M::shapeType>(type, "shapeType");
    Forward<&M::angle>(type, "angle");
    Forward<&M::radius>(type, "radius");
    Forward<&M::scale>(type, "scale");
}

// The record form; `color` is copied and stored with it as one value, next to the switch that
// enables the module.
void ParticleColorOverLifetimeModule::Reflect(TypeBuilder<ParticleColorOverLifetimeModule>& type) {
    type.Constructor<>()
        .Field("enabled", &ParticleColorOverLifetimeModule::enabled)
        .Field("color", &ParticleColorOverLifetimeModule::color);
}

template <>
void ParticleModuleRef<ParticleColorOverLifetimeModule>::Reflect(
    TypeBuilder<ParticleModuleRef<ParticleColorOverLifetimeModule>>& type) {
    using M = ParticleColorOverLifetimeModule;
    type.Base<Object>();
    Forward<&M::enabled>(type, "enabled");
    // Assignment replaces the module's whole `color` value, with the type taken from the member
    // itself, so this line needs no change if that type does.
    Forward<&M::color>(type, "color");
}

void ParticleSizeOverLifetimeModule::Reflect(TypeBuilder<ParticleSizeOverLifetimeModule>& type) {
    type.Constructor<>()
        .Field("enabled", &ParticleSizeOverLifetimeModule::enabled)
        .Field("size", &ParticleSizeOverLifetimeModule::size);
}

// The script-side counterpart of the size record, with the same two names and the same
// write-through behaviour as the other modules.
template <>
void ParticleModuleRef<ParticleSizeOverLifetimeModule>::Reflect(
    TypeBuilder<ParticleModuleRef<ParticleSizeOverLifetimeModule>>& type) {
    using M = ParticleSizeOverLifetimeModule;
    type.Base<Object>();
    Forward<&M::enabled>(type, "enabled");
    Forward<&M::size>(type, "size");
}

// The fields are independent: writing `remainingLifetime` does not adjust `startLifetime`, so code
// that derives a particle's age from the two has to keep them consistent.
void Particle::Reflect(TypeBuilder<Particle>& type) {
    type.Constructor<>()
        .Field("position", &Particle::position)
        .Field("velocity", &Particle::velocity)
        .Field("remainingLifetime", &Particle::remainingLifetime)
        .Field("startLifetime", &Particle::startLifetime)
        .Field("startSize", &Particle::startSize)
        .Field("rotation", &Particle::rotation)
        .Field("startColor", &Particle::startColor);
}

// Each of the five modules is registered twice: as a private underscored member holding the
// settings record, and as a property that returns an object writing through to that system. A new
// module needs both entries, a `Reflect` for its record, a specialization for its reference type
// and two `Add` calls in `RegisterAnimationTypes`.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    // Has to stay the number of `ParticleSystemStopBehavior::StopEmitting`. A bare `Stop()`
    // arrives as `Stop(true, stopEmitting)`, so clearing as well has to be asked for by name.
    const Value stopEmitting = Enum(TypeOf<ParticleSystemStopBehavior>(), 1);
    // The seed is an unsigned 32-bit number that scripts see as a 64-bit one, so 4294967295 reads
    // as itself and not as -1. Writing keeps the low 32 bits: 4294967296 becomes 0 and -1 becomes
    // 4294967295. `Simulate` has defaults for its last three parameters only, so the time must be
    // given, and `Emit` has none.
    type.Base<Behaviour>()
        .Constructor<>()
        .Private("_main", &ParticleSystem::_main)
        .Private("_emission", &ParticleSystem::_emission)
        .Private("_shape", &ParticleSystem::_shape)
        .Private("_colorOverLifetime", &ParticleSystem::_colorOverLifetime)
        .Private("_sizeOverLifetime", &ParticleSystem::_sizeOverLifetime)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Property(
            "randomSeed", [](const ParticleSystem& self) { return std::int64_t(self.randomSeed); },
            [](ParticleSystem& self, std::int64_t seed) { self.randomSeed = std::uint32_t(seed); })
        .Property("main",
                  [](const ParticleSystem& self) {
                      // `-> auto&` is required. A plain lambda would return the module by value,
                      // and its type would no longer match the function pointer that `ModuleOf`
                      // expects. The reference is also what lets `system.main.duration = 2` change
                      // the system although the object returned by `main` is temporary.
                      return ModuleOf<ParticleMainModule>(self, [](ParticleSystem& s) -> auto& { return s.main(); });
                  })
        .Property("emission",
                  [](const ParticleSystem& self) {
                      return ModuleOf<ParticleEmissionModule>(self,
                                                              [](ParticleSystem& s) -> auto& { return s.emission(); });
                  })
        .Property("shape",
                  [](const ParticleSystem& self) {
                      return ModuleOf<ParticleShapeModule>(self, [](ParticleSystem& s) -> auto& { return s.shape(); });
                  })
        .Property("colorOverLifetime",
                  [](const ParticleSystem& self) {
                      return ModuleOf<ParticleColorOverLifetimeModule>(
                          self, [](ParticleSystem& s) -> auto& { return s.colorOverLifetime(); });
                  })
        .Property("sizeOverLifetime",
                  [](const ParticleSystem& self) {
                      return ModuleOf<ParticleSizeOverLifetimeModule>(
                          self, [](ParticleSystem& s) -> auto& { return s.sizeOverLifetime(); });
                  })
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("isPaused", &ParticleSystem::isPaused)
        .Property("isStopped", &ParticleSystem::isStopped)
        .Property("isEmitting", &ParticleSystem::isEmitting)
        .Property("time", &ParticleSystem::time, &ParticleSystem::SetTime)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Method("GetParticles", &ParticleSystem::GetParticles)
        .Method("IsAlive", &ParticleSystem::IsAlive, Defaults(true))
        .Method("Play", &ParticleSystem::Play, Defaults(true))
        .Method("Pause", &ParticleSystem::Pause, Defaults(true))
        .Method("Stop", &ParticleSystem::Stop, Defaults(true, stopEmitting))
        .Method("Clear", &ParticleSystem::Clear, Defaults(true))
        .Method("Simulate", &ParticleSystem::Simulate, Defaults(true, true, true))
        .Method("Emit", &ParticleSystem::Emit);
}

// Adds nothing to what `Renderer` registers, but the type still needs its own entry and
// constructor to be created in its own right.
void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& type) {
    type.Base<Renderer>().Constructor<>();
}

// The colours go through methods, not fields: the one colour member registered directly is the
// private `_gradient`, while `startColor`, `endColor` and `colorGradient` each have a getter and a
// setter. `positionCount` has no setter; scripts read the points with `GetPosition` and drop them
// with `Clear`.
void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& type) {
    type.Base<Renderer>()
        .Constructor<>()
        .Private("_gradient", &TrailRenderer::_gradient)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("emitting", &TrailRenderer::emitting)
        .Property("colorGradient", &TrailRenderer::colorGradient, &TrailRenderer::SetColorGradient)
        .Property("startColor", &TrailRenderer::startColor, &TrailRenderer::SetStartColor)
        .Property("endColor", &TrailRenderer::endColor, &TrailRenderer::SetEndColor)
        .Property("positionCount", &TrailRenderer::positionCount)
        .Method("GetPosition", &TrailRenderer::GetPosition)
        .Method("Clear", &TrailRenderer::Clear);
}

// Enums come first because the `Reflect` functions of `Animation` and `ParticleSystem` ask for
// enum types to build their default arguments. Put a new enum in this first block, ahead of the
// classes that use it.
void RegisterAnimationTypes(Registry& registry) {
    registry.Enum<ClipProperty>("Engine.ClipProperty")
        .Item("Position", ClipProperty::Position)
        .Item("Rotation", ClipProperty::Rotation)
        .Item("Scale", ClipProperty::Scale);
    // An enumerator added to any of these enums needs an `Item` here as well, since the list is
    // written by hand.
    registry.Enum<PlayMode>("Engine.PlayMode")
        .Item("StopSameLayer", PlayMode::StopSameLayer)
        .Item("StopAll", PlayMode::StopAll);
    registry.Enum<QueueMode>("Engine.QueueMode")
        .Item("CompleteOthers", QueueMode::CompleteOthers)
        .Item("PlayNow", QueueMode::PlayNow);
    registry.Enum<AnimatorUpdateMode>("Engine.AnimatorUpdateMode")
        .Item("Normal", AnimatorUpdateMode::Normal)
        .Item("AnimatePhysics", AnimatorUpdateMode::AnimatePhysics)
        .Item("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
    // The numbers have gaps, so an item's place in this list is not its value: `Trigger` is the
    // fourth item but has the number 9. `AnimatorConditionMode` and `BlendType` have no entry, as
    // the conditions and trees that use them are not exposed by `AnimatorController::Reflect`.
    registry.Enum<AnimatorControllerParameterType>("Engine.AnimatorControllerParameterType")
        .Item("Float", AnimatorControllerParameterType::Float)
        .Item("Int", AnimatorControllerParameterType::Int)
        .Item("Bool", AnimatorControllerParameterType::Bool)
        .Item("Trigger", AnimatorControllerParameterType::Trigger);
    registry.Enum<ParticleSystemSimulationSpace>("Engine.ParticleSystemSimulationSpace")
        .Item("Local", ParticleSystemSimulationSpace::Local)
        .Item("World", ParticleSystemSimulationSpace::World);
    registry.Enum<ParticleSystemStopBehavior>("Engine.ParticleSystemStopBehavior")
        .Item("StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear)
        .Item("StopEmitting", ParticleSystemStopBehavior::StopEmitting);
    registry.Enum<ParticleSystemShapeType>("Engine.ParticleSystemShapeType")
        .Item("Sphere", ParticleSystemShapeType::Sphere)
        .Item("Hemisphere", ParticleSystemShapeType::Hemisphere)
        .Item("Cone", ParticleSystemShapeType::Cone)
        .Item("Box", ParticleSystemShapeType::Box)
        .Item("Circle", ParticleSystemShapeType::Circle);
    registry.Add<AnimationEvent>("Engine.AnimationEvent");
    registry.Add<AnimationClip>("Engine.AnimationClip");
    registry.Add<AnimationState>("Engine.AnimationState");
    registry.Add<Animation>("Engine.Animation");
    registry.Add<AnimatorControllerParameter>("Engine.AnimatorControllerParameter");
    registry.Add<AnimatorController>("Engine.AnimatorController");
    registry.Add<AnimatorStateInfo>("Engine.AnimatorStateInfo");
    registry.Add<AnimatorClipInfo>("Engine.AnimatorClipInfo");
    registry.Add<Animator>("Engine.Animator");
    registry.Add<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer");
    // The settings as records (templates, copies) and as the objects scripts reach through a system.
    registry.Add<ParticleMainModule>("Engine.ParticleSystem.MainSettings");
    registry.Add<ParticleBurst>("Engine.ParticleSystem.Burst");
    registry.Add<ParticleEmissionModule>("Engine.ParticleSystem.EmissionSettings");
    registry.Add<ParticleShapeModule>("Engine.ParticleSystem.ShapeSettings");
    registry.Add<ParticleColorOverLifetimeModule>("Engine.ParticleSystem.ColorOverLifetimeSettings");
    registry.Add<ParticleSizeOverLifetimeModule>("Engine.ParticleSystem.SizeOverLifetimeSettings");
    // Each instantiation of `ParticleModuleRef` is a separate C++ type and needs its own entry.
    // The names end in `Module` where the records end in `Settings`, which keeps the two forms of
    // one module apart.
    registry.Add<ParticleModuleRef<ParticleMainModule>>("Engine.ParticleSystem.MainModule");
    registry.Add<ParticleModuleRef<ParticleEmissionModule>>("Engine.ParticleSystem.EmissionModule");
    registry.Add<ParticleModuleRef<ParticleShapeModule>>("Engine.ParticleSystem.ShapeModule");
    registry.Add<ParticleModuleRef<ParticleColorOverLifetimeModule>>("Engine.ParticleSystem.ColorOverLifetimeModule");
    registry.Add<ParticleModuleRef<ParticleSizeOverLifetimeModule>>("Engine.ParticleSystem.SizeOverLifetimeModule");
    registry.Add<Particle>("Engine.ParticleSystem.Particle");
    registry.Add<ParticleSystem>("Engine.ParticleSystem");
    registry.Add<ParticleSystemRenderer>("Engine.ParticleSystemRenderer");
    registry.Add<TrailRenderer>("Engine.TrailRenderer");
}

// Sets up the importers and the per-frame step. The script types are not included:
// `RegisterAnimationTypes` takes a registry and is called on its own.
void RegisterAnimation() {
    // Makes repeated calls harmless, as a second one would otherwise register the importers and
    // the phase callback again. The flag is set before the work begins, so a nested call returns
    // at once. It is a plain `bool`, so calls are expected from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAnimationImporters();
    Player::AddPhase(Player::Phase::Animation, [] {
        // Both times are read once, so every system below steps by the same amount within a frame.
        const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        // `Animator` and `ParticleSystem` receive both times because each has a setting that
        // selects unscaled time, `updateMode` and `useUnscaledTime`; the other two get scaled time
        // only. The order matters: trails step last, so whatever the earlier steps moved this
        // frame has already moved when they run.
        Animator::StepAll(dt, unscaled);
        Animation::StepAll(dt);
        ParticleSystem::StepAll(dt, unscaled);
        TrailRenderer::StepAll(dt);
    });
}

}  // namespace Engine
