// How the tween module's classes appear to scripts and templates.
#include "engine/graphics/material.h"
#include "engine/graphics/property_sheet.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

using Points = Ref<List<Vector3>>;
using Channel = TweenShortcuts::Channel;

// Copies the points out of a script's list, so later edits to that list do not reach the path. A
// null list throws; an empty one is passed on as it is.
std::vector<Vector3> PointsOf(const Points& points) {
    if (!points) throw Error("a path needs a list of points");
    return points->items;
}

// Lets one number stand for a vector: a strength of 2 becomes (2, 2, 2).
Vector3 Uniform(float strength) { return Vector3{strength, strength, strength}; }

// The property that a material's colour and fade tweens use when the caller names none. It is
// looked up at each call, as nothing is cached here.
int ColorId() { return PropertyToID("_Color"); }

// Narrows a tween to a path tween for SetLookAt, which scripts see on Tweener. Another kind of
// tween throws, so the caller learns of the mistake instead of getting a call without effect.
PathTweener& PathOf(Tweener& tween) {
    auto* path = dynamic_cast<PathTweener*>(&tween);
    if (!path) throw Error("only a path tween can look along its way");
    return *path;
}

}  // namespace

// A name registered more than once is a set of overloads, told apart by the number and types of
// the arguments. Defaults fills the trailing parameters that a call leaves out, so SetAutoKill()
// means SetAutoKill(true). Lambdas stand where the C++ method is itself overloaded, since its bare
// address would not say which one is meant, or where a short script form has to supply missing
// arguments.
void TweenParams::Reflect(TypeBuilder<TweenParams>& type) {
    // Scripts can construct this object themselves; Tween, Tweener and Sequence register no
    // constructor. The short SetEase forms fill in what is missing: SetEase(ease) passes
    // Easing::defaultOvershoot and 0, and SetEase(ease, 3) passes 3 and 0. Overshoot and amplitude
    // therefore share one C++ parameter. SetUpdate(true) keeps UpdateType::Normal, while
    // SetUpdate(UpdateType::Late) leaves the independent flag false.
    type.Base<Object>()
        .Constructor<>()
        .Method("Clear", &TweenParams::Clear)
        .Method("SetAutoKill", &TweenParams::SetAutoKill, Defaults(true))
        .Method("SetDelay", &TweenParams::SetDelay)
        .Method("SetEase", [](TweenParams& self, Ease ease) { return self.SetEase(ease, Easing::defaultOvershoot, 0); })
        .Method("SetEase",
                [](TweenParams& self, Ease ease, float overshoot) { return self.SetEase(ease, overshoot, 0); })
        .Method("SetEase", [](TweenParams& self, Ease ease, float amplitude,
                              float period) { return self.SetEase(ease, amplitude, period); })
        .Method("SetEase", [](TweenParams& self, Ref<AnimationCurve> curve) { return self.SetEase(std::move(curve)); })
        .Method("SetEase", [](TweenParams& self, EaseFunction function) { return self.SetEase(std::move(function)); })
        .Method("SetId", &TweenParams::SetId)
        .Method("SetTarget", &TweenParams::SetTarget)
        .Method("SetLoops", &TweenParams::SetLoops, Defaults(ToValue(LoopType::Restart)))
        .Method("SetRecyclable", &TweenParams::SetRecyclable, Defaults(true))
        .Method("SetRelative", &TweenParams::SetRelative, Defaults(true))
        .Method("SetSpeedBased", &TweenParams::SetSpeedBased, Defaults(true))
        .Method("SetUpdate",
                [](TweenParams& self, bool independent) { return self.SetUpdate(UpdateType::Normal, independent); })
        .Method("SetUpdate", &TweenParams::SetUpdate, Defaults(false))
        .Method("OnStart", &TweenParams::OnStart)
        .Method("OnPlay", &TweenParams::OnPlay)
        .Method("OnUpdate", &TweenParams::OnUpdate)
        .Method("OnStepComplete", &TweenParams::OnStepComplete)
        .Method("OnComplete", &TweenParams::OnComplete)
        .Method("OnKill", &TweenParams::OnKill)
        .Method("OnRewind", &TweenParams::OnRewind)
        .Method("OnPause", &TweenParams::OnPause)
        .Method("OnWaypointChange", &TweenParams::OnWaypointChange);
}

// Registers what tweeners and sequences have in common; both get it through Base<Tween>. The
// configuration methods carry the same names as those of TweenParams, so a script can set up a
// tween directly, or fill a TweenParams and apply it with SetAs.
void Tween::Reflect(TypeBuilder<Tween>& type) {
    // SetLoops differs from its namesake in TweenParams: with a count alone it calls the
    // one-argument C++ overload, so the loop type is left to Tween and not passed as Restart. The
    // properties at the end, apart from timeScale, have a getter and no setter. They read the
    // tween's options, and scripts change those through the Set methods, such as SetLoops for
    // loopType.
    type.Base<Object>()
        .Method("SetAs", [](Tween& self, const TweenParams& params) { return self.SetAs(params); })
        .Method("SetAs", [](Tween& self, const Tween& other) { return self.SetAs(other); })
        .Method("SetAutoKill", &Tween::SetAutoKill, Defaults(true))
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetEase", [](Tween& self, Ease ease) { return self.SetEase(ease); })
        .Method("SetEase", [](Tween& self, Ease ease, float overshoot) { return self.SetEase(ease, overshoot); })
        .Method("SetEase", [](Tween& self, Ease ease, float amplitude,
                              float period) { return self.SetEase(ease, amplitude, period); })
        .Method("SetEase", [](Tween& self, Ref<AnimationCurve> curve) { return self.SetEase(std::move(curve)); })
        .Method("SetEase", [](Tween& self, EaseFunction function) { return self.SetEase(std::move(function)); })
        .Method("SetId", &Tween::SetId)
        .Method("SetTarget", &Tween::SetTarget)
        .Method("SetLoops", [](Tween& self, std::int32_t loops) { return self.SetLoops(loops); })
        .Method("SetLoops",
                [](Tween& self, std::int32_t loops, LoopType loopType) { return self.SetLoops(loops, loopType); })
        .Method("SetRecyclable", &Tween::SetRecyclable, Defaults(true))
        .Method("SetRelative", &Tween::SetRelative, Defaults(true))
        .Method("SetSpeedBased", &Tween::SetSpeedBased, Defaults(true))
        .Method("SetUpdate", [](Tween& self, bool independent) { return self.SetUpdate(independent); })
        .Method(
            "SetUpdate",
            [](Tween& self, UpdateType updateType, bool independent) {
                // Reached when the first argument is an UpdateType; a lone bool goes to the
                // overload above. SetUpdate(UpdateType::Fixed) arrives here with independent
                // false.
                return self.SetUpdate(updateType, independent);
            },
            Defaults(false))
        .Method("OnStart", &Tween::OnStart)
        .Method("OnPlay", &Tween::OnPlay)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnStepComplete", &Tween::OnStepComplete)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("OnKill", &Tween::OnKill)
        .Method("OnRewind", &Tween::OnRewind)
        .Method("OnPause", &Tween::OnPause)
        .Method("OnWaypointChange", &Tween::OnWaypointChange)
        .Method("Play", &Tween::Play)
        .Method("Pause", &Tween::Pause)
        .Method("TogglePause", &Tween::TogglePause)
        .Method("PlayForward", &Tween::PlayForward)
        .Method("PlayBackwards", &Tween::PlayBackwards)
        .Method("Restart", &Tween::Restart, Defaults(true))
        .Method("Rewind", &Tween::Rewind, Defaults(true))
        .Method("Complete", &Tween::Complete)
        .Method("Kill", &Tween::Kill, Defaults(false))
        .Method("Goto", &Tween::Goto, Defaults(false))
        .Method("IsActive", &Tween::IsActive)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("IsComplete", &Tween::IsComplete)
        .Method("IsBackwards", &Tween::IsBackwards)
        .Method("IsInitialized", &Tween::IsInitialized)
        .Method("Duration", &Tween::Duration, Defaults(true))
        .Method("Elapsed", &Tween::Elapsed, Defaults(true))
        .Method("ElapsedPercentage", &Tween::ElapsedPercentage, Defaults(true))
        .Method("ElapsedDelay", &Tween::ElapsedDelay)
        .Method("Delay", &Tween::Delay)
        .Method("Loops", &Tween::Loops)
        .Method("CompletedLoops", &Tween::CompletedLoops)
        .Property("timeScale", &Tween::timeScale, &Tween::SetTimeScale)
        .Property("id", [](const Tween& self) { return self.options().id; })
        .Property("target", [](const Tween& self) { return self.options().target; })
        .Property("loopType", [](const Tween& self) { return self.options().loopType; })
        .Property("ease", [](const Tween& self) { return self.options().ease; })
        .Property("autoKill", [](const Tween& self) { return self.options().autoKill; })
        .Property("isRelative", [](const Tween& self) { return self.options().relative; })
        .Property("isSpeedBased", [](const Tween& self) { return self.options().speedBased; })
        .Property("updateType", [](const Tween& self) { return self.options().updateType; })
        .Property("isIndependentUpdate", [](const Tween& self) { return self.options().independentUpdate; });
}

// SetLookAt concerns path tweens alone but is registered on Tweener, because PathTweener is not a
// registered type and scripts hold a path tween as a Tweener. PathOf therefore checks the real
// type at each call.
void Tweener::Reflect(TypeBuilder<Tweener>& type) {
    // The argument's type selects the SetLookAt form: a float goes to SetLookAhead, a Vector3 to
    // SetLookAtPoint. The explicit return type hands the result back as the registered class, so a
    // script can chain further calls on it.
    type.Base<Tween>()
        .Method("From", &Tweener::From, Defaults(false))
        .Method("ChangeEndValue", &Tweener::ChangeEndValue, Defaults(-1.0f, false))
        .Method("ChangeStartValue", &Tweener::ChangeStartValue, Defaults(-1.0f))
        .Method("ChangeValues", &Tweener::ChangeValues, Defaults(-1.0f))
        .Method("SetSnapping", &Tweener::SetSnapping, Defaults(true))
        .Method("SetLookAt",
                [](Tweener& self, float lookAhead) -> Tweener* { return PathOf(self).SetLookAhead(lookAhead); })
        .Method("SetLookAt",
                [](Tweener& self, Vector3 point) -> Tweener* { return PathOf(self).SetLookAtPoint(point); })
        .Property("startValue", &Tweener::startValue)
        .Property("endValue", &Tweener::endValue);
}

// Scripts get an empty sequence from the static Sequence function of Tweens and fill it with these
// methods. Append, Join, Insert and Prepend each have a callback twin, while intervals can be
// added only at the two ends. Settings and playback calls come from Tween, so a sequence is looped
// or killed like a single tween.
void Sequence::Reflect(TypeBuilder<Sequence>& type) {
    type.Base<Tween>()
        .Method("Append", &Sequence::Append)
        .Method("Join", &Sequence::Join)
        .Method("Insert", &Sequence::Insert)
        .Method("Prepend", &Sequence::Prepend)
        .Method("AppendInterval", &Sequence::AppendInterval)
        .Method("PrependInterval", &Sequence::PrependInterval)
        .Method("AppendCallback", &Sequence::AppendCallback)
        .Method("InsertCallback", &Sequence::InsertCallback)
        .Method("PrependCallback", &Sequence::PrependCallback)
        .Method("JoinCallback", &Sequence::JoinCallback);
}

// Registers a class of statics with no base and no constructor: scripts call it by its name and
// never hold an instance.
void Tweens::Reflect(TypeBuilder<Tweens>& type) {
    // The default fields are bound by address, so scripts and C++ share the same variables. The
    // time scale is a property instead, because writing it has to go through SetTimeScale. The
    // unary plus turns the captureless getter lambda into a plain function pointer. ToProperty and
    // FadeProperty forward to TweenShortcuts, which lets a script tween a member by name on an
    // object whose type has no extension of its own.
    type.StaticField("defaultEase", &Tweens::defaultEase)
        .StaticField("defaultAutoKill", &Tweens::defaultAutoKill)
        .StaticField("defaultRecyclable", &Tweens::defaultRecyclable)
        .StaticProperty(
            "timeScale", +[] { return Tweens::timeScale; }, &Tweens::SetTimeScale)
        .Static("To", [](Delegate<Value()> getter, Delegate<void(Value)> setter, const Value& end,
                         float duration) { return Tweens::To(std::move(getter), std::move(setter), end, duration); })
        .Static("Float", &Tweens::Float)
        .Static("DelayedCall", &Tweens::DelayedCall, Defaults(true))
        .Static("Sequence", &Tweens::MakeSequence)
        .Static("ToProperty", [](Object& target, std::string_view member, const Value& end,
                                 float duration) { return TweenShortcuts::Property(target, member, end, duration); })
        .Static("FadeProperty",
                [](Object& target, std::string_view member, float alpha, float duration) {
                    return TweenShortcuts::FadeProperty(target, member, alpha, duration);
                })
        .Static("Kill", &Tweens::Kill, Defaults(false))
        .Static("KillAll", &Tweens::KillAll, Defaults(false))
        .Static("Play", &Tweens::Play)
        .Static("Pause", &Tweens::Pause)
        .Static("TogglePause", &Tweens::TogglePause)
        .Static("Restart", &Tweens::Restart, Defaults(true))
        .Static("Rewind", &Tweens::Rewind, Defaults(true))
        .Static("Complete", &Tweens::Complete)
        .Static("Goto", &Tweens::Goto, Defaults(false))
        .Static("PlayForward", &Tweens::PlayForward)
        .Static("PlayBackwards", &Tweens::PlayBackwards)
        .Static("PlayAll", &Tweens::PlayAll)
        .Static("PauseAll", &Tweens::PauseAll)
        .Static("IsTweening", &Tweens::IsTweening, Defaults(false))
        .Static("TotalActiveTweens", &Tweens::TotalActiveTweens)
        .Static("TotalPlayingTweens", &Tweens::TotalPlayingTweens)
        .Static("ManualUpdate", &Tweens::ManualUpdate);
}

namespace {

// Adds tween methods to Transform from outside its module. The first parameter of each function is
// the transform the script calls the method on, so the script's own arguments and the defaults are
// matched against the parameters after it.
void ExtendTransform(TypeBuilder<Transform>& type) {
    // The quaternion overloads of TweenRotate and TweenLocalRotate take no RotateMode; the other
    // two use RotateMode::Fast unless told otherwise. Enum and vector defaults are wrapped by
    // ToValue, unlike plain numbers and bools. TweenLookAt without its optional arguments runs
    // with no axis constraint and the vector (0, 1, 0).
    type.Extension("TweenMove", &TweenShortcuts::Move, Defaults(false))
        .Extension("TweenLocalMove", &TweenShortcuts::LocalMove, Defaults(false))
        .Extension("TweenRotate", &TweenShortcuts::Rotate, Defaults(ToValue(RotateMode::Fast)))
        .Extension("TweenRotate", &TweenShortcuts::RotateQuaternion)
        .Extension("TweenLocalRotate", &TweenShortcuts::LocalRotate, Defaults(ToValue(RotateMode::Fast)))
        .Extension("TweenLocalRotate", &TweenShortcuts::LocalRotateQuaternion)
        .Extension("TweenScale", &TweenShortcuts::Scale)
        .Extension("TweenScale", [](Transform& self, float end,
                                    float duration) { return TweenShortcuts::Scale(self, Uniform(end), duration); })
        .Extension("TweenLookAt", &TweenShortcuts::LookAt,
                   Defaults(ToValue(AxisConstraint::None), ToValue(Vector3{0, 1, 0})))
        .Extension(
            "TweenPunchPosition",
            [](Transform& self, Vector3 punch, float duration, std::int32_t vibrato, float elasticity, bool snapping) {
                // One Punch function serves three script names, and the channel decides what it
                // moves. The defaults cover the last three parameters: TweenPunchPosition(p, 1)
                // runs with a vibrato of 10, an elasticity of 1 and no snapping.
                return TweenShortcuts::Punch(self, Channel::Position, punch, duration, vibrato, elasticity, snapping);
            },
            Defaults(10, 1.0f, false))
        .Extension(
            "TweenPunchRotation",
            [](Transform& self, Vector3 punch, float duration, std::int32_t vibrato, float elasticity) {
                // Drives the local rotation, which the script name does not say. Snapping is not
                // offered to scripts here, so the default of Punch itself applies.
                return TweenShortcuts::Punch(self, Channel::LocalRotation, punch, duration, vibrato, elasticity);
            },
            Defaults(10, 1.0f))
        .Extension(
            "TweenPunchScale",
            [](Transform& self, Vector3 punch, float duration, std::int32_t vibrato, float elasticity) {
                return TweenShortcuts::Punch(self, Channel::Scale, punch, duration, vibrato, elasticity);
            },
            Defaults(10, 1.0f))
        .Extension(
            "TweenShakePosition",
            [](Transform& self, float duration, Vector3 strength, std::int32_t vibrato, float randomness, bool snapping,
               bool fadeOut) {
                // Shakes take the duration before the strength, the reverse of the punches. In the
                // vector form the strength is required and the defaults begin at vibrato.
                return TweenShortcuts::Shake(self, Channel::Position, duration, strength, vibrato, randomness, snapping,
                                             fadeOut);
            },
            Defaults(10, 90.0f, false, true))
        .Extension(
            "TweenShakePosition",
            [](Transform& self, float duration, float strength, std::int32_t vibrato, float randomness, bool snapping,
               bool fadeOut) {
                // The one-number form makes the strength optional as well. TweenShakePosition(0.5)
                // comes here, as the vector form needs two arguments, and shakes with a strength
                // of (1, 1, 1), a vibrato of 10, a randomness of 90, no snapping and fade-out.
                return TweenShortcuts::Shake(self, Channel::Position, duration, Uniform(strength), vibrato, randomness,
                                             snapping, fadeOut);
            },
            Defaults(1.0f, 10, 90.0f, false, true))
        .Extension(
            "TweenShakeRotation",
            [](Transform& self, float duration, Vector3 strength, std::int32_t vibrato, float randomness,
               bool fadeOut) {
                // Snapping is fixed to false for rotation and scale shakes. It still has to be
                // written out, because fadeOut comes after it in the parameter list.
                return TweenShortcuts::Shake(self, Channel::LocalRotation, duration, strength, vibrato, randomness,
                                             false, fadeOut);
            },
            Defaults(10, 90.0f, true))
        .Extension(
            "TweenShakeRotation",
            [](Transform& self, float duration, float strength, std::int32_t vibrato, float randomness, bool fadeOut) {
                // The default strength is 90 here, against 1 for position and scale, so
                // TweenShakeRotation(1) shakes with (90, 90, 90).
                return TweenShortcuts::Shake(self, Channel::LocalRotation, duration, Uniform(strength), vibrato,
                                             randomness, false, fadeOut);
            },
            Defaults(90.0f, 10, 90.0f, true))
        .Extension(
            "TweenShakeScale",
            [](Transform& self, float duration, Vector3 strength, std::int32_t vibrato, float randomness,
               bool fadeOut) {
                return TweenShortcuts::Shake(self, Channel::Scale, duration, strength, vibrato, randomness, false,
                                             fadeOut);
            },
            Defaults(10, 90.0f, true))
        .Extension(
            "TweenShakeScale",
            [](Transform& self, float duration, float strength, std::int32_t vibrato, float randomness, bool fadeOut) {
                // The defaults hold one entry more than in the vector form, as they start at the
                // strength. They are matched from the end, so a change to the trailing parameters
                // must be made in both lists.
                return TweenShortcuts::Shake(self, Channel::Scale, duration, Uniform(strength), vibrato, randomness,
                                             false, fadeOut);
            },
            Defaults(1.0f, 10, 90.0f, true))
        .Extension(
            "TweenJump",
            [](Transform& self, Vector3 end, float power, std::int32_t jumps, float duration, bool snapping) {
                // The last argument separates the two jumps: false here, true in TweenLocalJump.
                // The numbers go in the order power, jumps, duration, so TweenJump(p, 2, 3, 1)
                // makes three jumps of power 2 in a duration of 1.
                return TweenShortcuts::Jump(self, end, power, jumps, duration, snapping, false);
            },
            Defaults(false))
        .Extension(
            "TweenLocalJump",
            [](Transform& self, Vector3 end, float power, std::int32_t jumps, float duration, bool snapping) {
                return TweenShortcuts::Jump(self, end, power, jumps, duration, snapping, true);
            },
            Defaults(false))
        .Extension(
            "TweenPath",
            [](Transform& self, const Points& points, float duration, PathType pathType, PathMode pathMode,
               std::int32_t resolution) {
                // A null list throws in PointsOf before Path is called. The result is returned as
                // a Tweener, the registered class, and SetLookAt can then be called on it. With
                // just points and a duration, the path is linear, in Full3D mode, with a
                // resolution of 10.
                return Ref<Tweener>(
                    TweenShortcuts::Path(self, PointsOf(points), duration, pathType, pathMode, resolution, false));
            },
            Defaults(ToValue(PathType::Linear), ToValue(PathMode::Full3D), 10))
        .Extension(
            "TweenLocalPath",
            [](Transform& self, const Points& points, float duration, PathType pathType, PathMode pathMode,
               std::int32_t resolution) {
                // Differs from TweenPath only in the final true, which asks for the local variant;
                // the defaults of the two are the same.
                return Ref<Tweener>(
                    TweenShortcuts::Path(self, PointsOf(points), duration, pathType, pathMode, resolution, true));
            },
            Defaults(ToValue(PathType::Linear), ToValue(PathMode::Full3D), 10));
}

// Adds tweens of shader properties to Material. Each kind can be called with a property name or
// with its integer id, and both forms end in the same shortcut, which takes the id.
void ExtendMaterial(TypeBuilder<Material>& type) {
    // The property comes before the duration, so the duration is last in every form. TweenColor(c,
    // 1) animates _Color; a third argument in the middle chooses another property.
    type.Extension("TweenColor", [](Material& self, Color end,
                                    float duration) { return TweenShortcuts::Color(self, end, ColorId(), duration); })
        .Extension("TweenColor",
                   [](Material& self, Color end, std::string_view property, float duration) {
                       // The name is turned into an id once, when the tween is made, and only the
                       // id is passed on. A script that starts many tweens can look the id up
                       // itself and use the overload below.
                       return TweenShortcuts::Color(self, end, PropertyToID(property), duration);
                   })
        .Extension("TweenColor", [](Material& self, Color end, std::int32_t property,
                                    float duration) { return TweenShortcuts::Color(self, end, property, duration); })
        .Extension("TweenFade", [](Material& self, float alpha,
                                   float duration) { return TweenShortcuts::Fade(self, alpha, ColorId(), duration); })
        .Extension("TweenFade",
                   [](Material& self, float alpha, std::string_view property, float duration) {
                       return TweenShortcuts::Fade(self, alpha, PropertyToID(property), duration);
                   })
        .Extension("TweenFade", [](Material& self, float alpha, std::int32_t property,
                                   float duration) { return TweenShortcuts::Fade(self, alpha, property, duration); })
        .Extension("TweenFloat",
                   [](Material& self, float end, std::string_view property, float duration) {
                       // Float and vector tweens have no form without a property: the fallback
                       // from ColorId names a colour and would not fit them.
                       return TweenShortcuts::Float(self, end, PropertyToID(property), duration);
                   })
        .Extension("TweenFloat", [](Material& self, float end, std::int32_t property,
                                    float duration) { return TweenShortcuts::Float(self, end, property, duration); })
        .Extension("TweenVector",
                   [](Material& self, Vector4 end, std::string_view property, float duration) {
                       return TweenShortcuts::Vector(self, end, PropertyToID(property), duration);
                   })
        .Extension("TweenVector", [](Material& self, Vector4 end, std::int32_t property, float duration) {
            return TweenShortcuts::Vector(self, end, property, duration);
        });
}

}  // namespace

// Registers the enums first, then the classes, then the additions to types of other modules. The
// enums precede the Reflect functions whose defaults hold enum values, such as LoopType::Restart.
// The strings are the names that scripts see and are separate from the C++ names: renaming an
// enumerator in C++ leaves scripts alone, while changing its string breaks those that use it.
void RegisterTweenTypes(Registry& registry) {
    // Each item is listed by hand, so a new enumerator needs a line here too before scripts can
    // use it by name.
    registry.Enum<Ease>("Engine.Ease")
        .Item("Unset", Ease::Unset)
        .Item("Linear", Ease::Linear)
        .Item("InSine", Ease::InSine)
        .Item("OutSine", Ease::OutSine)
        .Item("InOutSine", Ease::InOutSine)
        .Item("InQuad", Ease::InQuad)
        .Item("OutQuad", Ease::OutQuad)
        .Item("InOutQuad", Ease::InOutQuad)
        .Item("InCubic", Ease::InCubic)
        .Item("OutCubic", Ease::OutCubic)
        .Item("InOutCubic", Ease::InOutCubic)
        .Item("InQuart", Ease::InQuart)
        .Item("OutQuart", Ease::OutQuart)
        .Item("InOutQuart", Ease::InOutQuart)
        .Item("InQuint", Ease::InQuint)
        .Item("OutQuint", Ease::OutQuint)
        .Item("InOutQuint", Ease::InOutQuint)
        .Item("InExpo", Ease::InExpo)
        .Item("OutExpo", Ease::OutExpo)
        .Item("InOutExpo", Ease::InOutExpo)
        .Item("InCirc", Ease::InCirc)
        .Item("OutCirc", Ease::OutCirc)
        .Item("InOutCirc", Ease::InOutCirc)
        .Item("InElastic", Ease::InElastic)
        .Item("OutElastic", Ease::OutElastic)
        .Item("InOutElastic", Ease::InOutElastic)
        .Item("InBack", Ease::InBack)
        .Item("OutBack", Ease::OutBack)
        .Item("InOutBack", Ease::InOutBack)
        .Item("InBounce", Ease::InBounce)
        .Item("OutBounce", Ease::OutBounce)
        .Item("InOutBounce", Ease::InOutBounce)
        .Item("Flash", Ease::Flash)
        .Item("InFlash", Ease::InFlash)
        .Item("OutFlash", Ease::OutFlash)
        .Item("InOutFlash", Ease::InOutFlash)
        .Item("Custom", Ease::Custom);
    registry.Enum<LoopType>("Engine.LoopType")
        .Item("Restart", LoopType::Restart)
        .Item("Yoyo", LoopType::Yoyo)
        .Item("Incremental", LoopType::Incremental);
    registry.Enum<UpdateType>("Engine.UpdateType")
        .Item("Normal", UpdateType::Normal)
        .Item("Late", UpdateType::Late)
        .Item("Fixed", UpdateType::Fixed)
        .Item("Manual", UpdateType::Manual);
    // These two enums are the options of the path extensions, which fall back to PathType::Linear
    // and PathMode::Full3D.
    registry.Enum<PathType>("Engine.PathType")
        .Item("Linear", PathType::Linear)
        .Item("CatmullRom", PathType::CatmullRom)
        .Item("CubicBezier", PathType::CubicBezier);
    registry.Enum<PathMode>("Engine.PathMode")
        .Item("Ignore", PathMode::Ignore)
        .Item("Full3D", PathMode::Full3D)
        .Item("TopDown2D", PathMode::TopDown2D)
        .Item("Sidescroller2D", PathMode::Sidescroller2D);
    registry.Enum<RotateMode>("Engine.RotateMode")
        .Item("Fast", RotateMode::Fast)
        .Item("FastBeyond360", RotateMode::FastBeyond360)
        .Item("WorldAxisAdd", RotateMode::WorldAxisAdd)
        .Item("LocalAxisAdd", RotateMode::LocalAxisAdd);
    registry.Enum<ScrambleMode>("Engine.ScrambleMode")
        .Item("None", ScrambleMode::None)
        .Item("All", ScrambleMode::All)
        .Item("Uppercase", ScrambleMode::Uppercase)
        .Item("Lowercase", ScrambleMode::Lowercase)
        .Item("Numerals", ScrambleMode::Numerals)
        .Item("Custom", ScrambleMode::Custom);
    registry.Enum<AxisConstraint>("Engine.AxisConstraint")
        .Item("None", AxisConstraint::None)
        .Item("X", AxisConstraint::X)
        .Item("Y", AxisConstraint::Y)
        .Item("Z", AxisConstraint::Z)
        .Item("W", AxisConstraint::W);
    // Tween comes before Tweener and Sequence, which name it as their base. PathTweener has no
    // entry, which is why the path bindings hand out a Tweener.
    registry.Add<TweenParams>("Engine.TweenParams");
    registry.Add<Tween>("Engine.Tween");
    registry.Add<Tweener>("Engine.Tweener");
    registry.Add<Sequence>("Engine.Sequence");
    registry.Add<Tweens>("Engine.Tweens");
    // Transform, Material, Renderer and TextMesh belong to the scene and graphics modules. They
    // are extended and not added, so those modules need not know about tweens.
    registry.Extend<Transform>(ExtendTransform);
    registry.Extend<Material>(ExtendMaterial);
    registry.Extend<Renderer>([](TypeBuilder<Renderer>& type) {
        // Bound straight to the shortcuts, with no defaults and one form each; the overloads by
        // property exist only on Material.
        type.Extension("TweenColor", &TweenShortcuts::RendererColor)
            .Extension("TweenFade", &TweenShortcuts::RendererFade);
    });
    registry.Extend<TextMesh>([](TypeBuilder<TextMesh>& type) {
        type.Extension(
            "TweenText",
            [](TextMesh& self, std::string end, float duration, bool richText, ScrambleMode scramble,
               std::string scrambleChars) {
                // Both strings arrive by value and are moved on, which spares a second copy.
                // TweenText(t, 2) runs with rich text on and ScrambleMode::None.
                return TweenShortcuts::Text(self, std::move(end), duration, richText, scramble,
                                            std::move(scrambleChars));
            },
            Defaults(true, ToValue((ScrambleMode::None)), std::string()));
    });
}

}  // namespace Engine
