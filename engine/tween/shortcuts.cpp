/*
 * Builds tweens that read and write an engine object through small closures and marks each with a
 * target for lookups. The closures hold raw pointers, so they rely on the same object being handed
 * over as the one to watch, whose destruction ends the tween. Plain values go through Tweens::To;
 * turns about axes, look-ats and jumps use a progress tweener, whose first closure records the
 * starting state and whose second computes the value from eased progress. Starting values are read
 * by the closures, not when a shortcut is called. Property and FadeProperty reach members by
 * reflection, and the renderer shortcuts try those before falling back to a material.
 */
#include "engine/tween/shortcuts.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/graphics/material.h"
#include "engine/graphics/property_sheet.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

/// Gives the tween its target and returns it as the caller's type.
template <class T>
Ref<T> Targeted(Ref<T> tween, Object& target) {
    // SetTarget also takes a life handle on an object target, separate from the object given to
    // the tweener to watch.
    tween->SetTarget(Value(&target));
    return tween;
}

// Takes plain function pointers rather than a flag, so one helper serves position, scale and Euler
// angles in either space. The getter and setter must name the same quantity in the same space, or
// the tween would start from a value it does not write.
Ref<Tweener> Vector3Tween(Transform& transform, Vector3 (*get)(const Transform&), void (*set)(Transform&, Vector3),
                          Vector3 end, float duration, bool snapping) {
    // The closures outlive this call, so they capture a pointer by value; capturing the reference
    // by value would copy the transform itself.
    Transform* t = &transform;
    Ref<ValueTweener<Vector3>> tween = Tweens::To<Vector3>(
        [t, get] { return get(*t); }, [t, set](const Vector3& value) { set(*t, value); }, end, duration, t);
    tween->SetSnapping(snapping);
    // The template argument is spelled out because the Ref to the concrete tweener has to convert
    // to a Ref to Tweener, which deduction would not do.
    return Targeted<Tweener>(tween, transform);
}

// These wrappers give the transform's member functions the one signature Vector3Tween accepts.
// Each getter is paired with the setter of the same space.
Vector3 GetPosition(const Transform& t) { return t.position(); }
void SetPosition(Transform& t, Vector3 v) { t.SetPosition(v); }
Vector3 GetLocalPosition(const Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
Vector3 GetLocalScale(const Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, Vector3 v) { t.SetLocalScale(v); }
Vector3 GetEuler(const Transform& t) { return t.eulerAngles(); }
void SetEuler(Transform& t, Vector3 v) { t.SetEulerAngles(v); }
Vector3 GetLocalEuler(const Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }

// Tweens the orientation itself rather than three angles. The flag is captured by both closures,
// so reading and writing stay in the same space.
Ref<Tweener> RotationTween(Transform& transform, bool local, Quaternion end, float duration) {
    Transform* t = &transform;
    Ref<ValueTweener<Quaternion>> tween = Tweens::To<Quaternion>(
        [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, local](const Quaternion& value) { local ? t->SetLocalRotation(value) : t->SetRotation(value); }, end,
        duration, t);
    return Targeted<Tweener>(tween, transform);
}

// Picks how Euler degrees are understood: as an orientation to reach, as three angles to run
// through, or as a turn to add to the starting rotation. In the first two modes `end` is absolute,
// in the last two it is an amount.
Ref<Tweener> EulerTween(Transform& transform, bool local, Vector3 end, float duration, RotateMode mode) {
    switch (mode) {
        // As a quaternion, whole turns vanish: an end of (0, 360, 0) is the same orientation as
        // (0, 0, 0), so full spins need another mode.
        case RotateMode::Fast:
            return RotationTween(transform, local, Quaternion::Euler(end), duration);
        // The angles are tweened as plain numbers, so going from 0 to 360 about y passes through
        // 180 and makes the full turn.
        case RotateMode::FastBeyond360:
            return local ? Vector3Tween(transform, GetLocalEuler, SetLocalEuler, end, duration, false)
                         : Vector3Tween(transform, GetEuler, SetEuler, end, duration, false);
        // Both additive modes leave the switch and share the progress tween below.
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            break;
    }
    // Turns about axes, added bit by bit to the rotation it started from.
    Transform* t = &transform;
    // `worldAxes` picks the axes of the turn, while `local` picks which rotation is read and
    // written. They are independent: a local rotation with world axes turns about the parent's
    // axes.
    const bool worldAxes = mode == RotateMode::WorldAxisAdd;
    // Shared by the two closures: the first fills it when the tween starts, the second reads it on
    // each step. A captured copy would not see what the first wrote.
    auto start = std::make_shared<Quaternion>();
    Ref<ProgressTweener> tween = Tweens::Make<ProgressTweener>();
    tween->Setup(
        [t, local, start] {
            *start = local ? t->localRotation() : t->rotation();
            return true;
        },
        [t, local, start, end, worldAxes](float eased) {
            // The turn is worked out afresh from the start, not piled on the last step, so no
            // error builds up and playing backwards works. With an end of (0, 90, 0) and progress
            // 0.5 it is 45 degrees about y.
            const Quaternion turn = Quaternion::Euler(end * eased);
            // The order decides the axes: the turn on the left applies in the outer space, on the
            // right in the rotation's own axes.
            const Quaternion value = worldAxes ? turn * *start : *start * turn;
            local ? t->SetLocalRotation(value) : t->SetRotation(value);
        },
        duration, t);
    return Targeted<Tweener>(tween, transform);
}

Vector4 MaterialVector(const Material& material, std::int32_t property) { return material.GetVector(property); }

}  // namespace

Ref<Tweener> TweenShortcuts::Move(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Vector3Tween(transform, GetPosition, SetPosition, end, duration, snapping);
}

Ref<Tweener> TweenShortcuts::LocalMove(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Vector3Tween(transform, GetLocalPosition, SetLocalPosition, end, duration, snapping);
}

Ref<Tweener> TweenShortcuts::Rotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return EulerTween(transform, false, end, duration, mode);
}

Ref<Tweener> TweenShortcuts::LocalRotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return EulerTween(transform, true, end, duration, mode);
}

Ref<Tweener> TweenShortcuts::RotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return RotationTween(transform, false, end, duration);
}

Ref<Tweener> TweenShortcuts::LocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return RotationTween(transform, true, end, duration);
}

Ref<Tweener> TweenShortcuts::Scale(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, GetLocalScale, SetLocalScale, end, duration, false);
}

// Both orientations are fixed when the tween starts. If the transform moves afterwards, the tween
// still ends at the rotation worked out from its starting position, so `towards` is not tracked.
Ref<Tweener> TweenShortcuts::LookAt(Transform& transform, Vector3 towards, float duration, AxisConstraint constraint,
                                    Vector3 up) {
    Transform* t = &transform;
    struct Ends {
        Quaternion from, to;
    };
    // Filled by the start closure and read by the step closure, hence shared rather than captured
    // by value.
    auto ends = std::make_shared<Ends>();
    Ref<ProgressTweener> tween = Tweens::Make<ProgressTweener>();
    tween->Setup(
        [t, ends, towards, constraint, up] {
            // World space, to match the world rotation used below. From the origin towards (3, 4,
            // 0), the Y constraint leaves (3, 0, 0), so the height difference causes no tilt.
            Vector3 direction = towards - t->position();
            // A constrained axis is the only one it turns about: the direction loses its part along that axis.
            switch (constraint) {
                case AxisConstraint::X:
                    direction.x = 0;
                    break;
                case AxisConstraint::Y:
                    direction.y = 0;
                    break;
                case AxisConstraint::Z:
                    direction.z = 0;
                    break;
                default:
                    break;
            }
            ends->from = t->rotation();
            // The step closure blends between these two without clamping, so an ease that
            // overshoots past 1 turns beyond the goal and comes back.
            ends->to = Quaternion::LookRotation(direction, up);
            return true;
        },
        [t, ends](float eased) { t->SetRotation(Quaternion::SlerpUnclamped(ends->from, ends->to, eased)); }, duration,
        t);
    return Targeted<Tweener>(tween, transform);
}

namespace {

/// Points an offset tween at the transform's local position, local rotation or scale.
void SetupOffsets(OffsetTweener& tween, TweenShortcuts::Channel channel, Transform& transform,
                  std::vector<Vector3> offsets, float duration) {
    Transform* t = &transform;
    // Each channel is in local space, and the offsets are in the unit of the channel: distances
    // for position, Euler degrees for rotation, factors for scale.
    switch (channel) {
        case TweenShortcuts::Channel::Position:
            tween.Setup([t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); },
                        std::move(offsets), duration, t);
            break;
        case TweenShortcuts::Channel::LocalRotation:
            tween.Setup([t] { return t->localEulerAngles(); }, [t](const Vector3& v) { t->SetLocalEulerAngles(v); },
                        std::move(offsets), duration, t);
            break;
        case TweenShortcuts::Channel::Scale:
            tween.Setup([t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                        std::move(offsets), duration, t);
            break;
    }
}

}  // namespace

Ref<Tweener> TweenShortcuts::Punch(Transform& transform, Channel channel, Vector3 punch, float duration,
                                   std::int32_t vibrato, float elasticity, bool snapping) {
    Ref<OffsetTweener> tween = Tweens::Make<OffsetTweener>();
    // The list of swings is computed here, once per call; the channel's value they are added to is
    // read later, by the getter given in SetupOffsets.
    std::vector<Vector3> offsets = OffsetTweener::Punch(punch, vibrato, elasticity);
    SetupOffsets(*tween, channel, transform, std::move(offsets), duration);
    tween->SetSnapping(snapping);
    return Targeted<Tweener>(tween, transform);
}

Ref<Tweener> TweenShortcuts::Shake(Transform& transform, Channel channel, float duration, Vector3 strength,
                                   std::int32_t vibrato, float randomness, bool snapping, bool fadeOut) {
    Ref<OffsetTweener> tween = Tweens::Make<OffsetTweener>();
    std::vector<Vector3> offsets = OffsetTweener::Shake(strength, duration, vibrato, randomness, fadeOut);
    SetupOffsets(*tween, channel, transform, std::move(offsets), duration);
    // A new tween carries the global default ease, which would bend the timing of the whole
    // jitter. Linear leaves the timing to the offsets, which already take `fadeOut` into account.
    // Punch keeps the default ease.
    tween->SetEase(Ease::Linear);
    tween->SetSnapping(snapping);
    return Targeted<Tweener>(tween, transform);
}

// Adds a row of arcs to a straight line from the starting position to `end`. The two parts are
// computed apart, so a difference in height between the ends is covered by the line and the arcs
// come on top.
Ref<Tweener> TweenShortcuts::Jump(Transform& transform, Vector3 end, float power, std::int32_t jumps, float duration,
                                  bool snapping, bool local) {
    Transform* t = &transform;
    // Recorded when the tween starts, so a delayed jump leaves from where the transform is by
    // then.
    auto start = std::make_shared<Vector3>();
    // Zero or negative counts become one hop.
    const std::int32_t hops = std::max(1, jumps);
    Ref<ProgressTweener> tween = Tweens::Make<ProgressTweener>();
    tween->Setup(
        [t, start, local] {
            *start = local ? t->localPosition() : t->position();
            return true;
        },
        [t, start, end, power, hops, snapping, local](float eased) {
            // Each hop is a parabola: up by `power` at its middle, down at its ends.
            const float hop = Mathf::Clamp01(eased) * float(hops);
            // The fraction is the place within the current hop. With 2 hops, progress 0.25 gives
            // hop 0.5 and f 0.5, the top of the first arc; progress 0.5 gives f 0, the landing
            // between them; progress 1 gives hop 2 and f 0, so the jump ends exactly on `end`.
            const float f = hop - std::floor(hop);
            // The line is not clamped although the hops are: an overshooting ease slides past
            // `end` along the line without starting another arc.
            Vector3 value = Vector3::LerpUnclamped(*start, end, eased);
            // 4 * f * (1 - f) is 0 at both ends of a hop and 1 at f = 0.5, which makes `power` the
            // peak height.
            value.y += power * 4 * f * (1 - f);
            // Snapping comes after the arc is added, so the height is snapped as well.
            if (snapping) value = TweenValue<Vector3>::Snap(value);
            local ? t->SetLocalPosition(value) : t->SetPosition(value);
        },
        duration, t);
    return Targeted<Tweener>(tween, transform);
}

Ref<PathTweener> TweenShortcuts::Path(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                      PathMode mode, std::int32_t resolution, bool local) {
    // Checked before anything is created. Six points make two curve segments, seven are refused,
    // and an empty list passes this test.
    if (type == PathType::CubicBezier && points.size() % 3 != 0)
        throw Error("a cubic path takes its points in threes (point, control, control), not {}", points.size());
    Transform* t = &transform;
    Ref<PathTweener> tween = Tweens::Make<PathTweener>();
    tween->Setup([t, local] { return local ? t->localPosition() : t->position(); },
                 [t, local](const Vector3& v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); },
                 std::move(points), duration, type, mode, resolution, t);
    // Orientation has its own setter, which writes the rotation in the same space as the
    // positions.
    tween->SetOrient([t, local](const Quaternion& q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); });
    // Keeps the concrete type, unlike the other shortcuts, so callers can go on to path-only
    // settings.
    return Targeted<PathTweener>(tween, transform);
}

Ref<Tweener> TweenShortcuts::Color(Material& material, Engine::Color end, std::int32_t property, float duration) {
    Material* m = &material;
    // The value is read as a vector and turned into a colour, then written back with SetColor.
    Ref<ValueTweener<Engine::Color>> tween = Tweens::To<Engine::Color>(
        [m, property] { return Engine::Color(MaterialVector(*m, property)); },
        [m, property](const Engine::Color& value) { m->SetColor(property, value); }, end, duration, m);
    return Targeted<Tweener>(tween, material);
}

Ref<Tweener> TweenShortcuts::Fade(Material& material, float alpha, std::int32_t property, float duration) {
    Material* m = &material;
    Ref<ValueTweener<float>> tween = Tweens::To<float>([m, property] { return MaterialVector(*m, property).w; },
                                                       [m, property](const float& value) {
                                                           // The vector is read again at each step and only w
                                                           // is replaced, so a change made to the other three
                                                           // components meanwhile is kept.
                                                           Vector4 color = MaterialVector(*m, property);
                                                           color.w = value;
                                                           m->SetVector(property, color);
                                                       },
                                                       alpha, duration, m);
    return Targeted<Tweener>(tween, material);
}

Ref<Tweener> TweenShortcuts::Float(Material& material, float end, std::int32_t property, float duration) {
    Material* m = &material;
    Ref<ValueTweener<float>> tween =
        Tweens::To<float>([m, property] { return m->GetFloat(property); },
                          [m, property](const float& value) { m->SetFloat(property, value); }, end, duration, m);
    return Targeted<Tweener>(tween, material);
}

Ref<Tweener> TweenShortcuts::Vector(Material& material, Vector4 end, std::int32_t property, float duration) {
    Material* m = &material;
    Ref<ValueTweener<Vector4>> tween =
        Tweens::To<Vector4>([m, property] { return m->GetVector(property); },
                            [m, property](const Vector4& value) { m->SetVector(property, value); }, end, duration, m);
    return Targeted<Tweener>(tween, material);
}

namespace {

// Finds the member and refuses what cannot be tweened, at the call rather than on the first step.
// The closures keep a pointer to the returned field, so it must outlive the tween.
const Field& TweenableMember(Object& target, std::string_view member) {
    const Type& type = target.GetType();
    const Field* field = type.FindMember(member);
    // Static and private members are reported just like missing ones.
    if (!field || field->isStatic() || field->isPrivate())
        throw Error("{} has no member {} to tween", type.fullName(), member);
    if (!field->canWrite()) throw Error("{}.{} cannot be written, so it cannot be tweened", type.fullName(), member);
    return *field;
}

// Each read and write goes through a boxed Value, with `T` as the type in between. `T` must
// therefore suit the field's type, which Property sees to by its dispatch.
template <class T>
Ref<Tweener> MemberTween(Object& target, const Field& field, const T& end, float duration) {
    Object* o = &target;
    const Field* f = &field;
    Ref<ValueTweener<T>> tween = Tweens::To<T>([o, f] { return FromValue<T>(f->Get(o)); },
                                               [o, f](const T& value) { f->Set(o, ToValue(value)); }, end, duration, o);
    return Targeted<Tweener>(tween, target);
}

}  // namespace

// Chooses the tweener by the field's declared type, not by the type of `end`. Primitives are told
// apart by tag, the structs after them by type identity.
Ref<Tweener> TweenShortcuts::Property(Object& target, std::string_view member, const Value& end, float duration) {
    const Field& field = TweenableMember(target, member);
    const Type& type = field.type();
    switch (type.primitive()) {
        // Doubles are tweened in single precision.
        case PrimitiveTag::Single:
        case PrimitiveTag::Double:
            return MemberTween<float>(target, field, end.AsFloat(), duration);
        case PrimitiveTag::Int32:
            return MemberTween<std::int32_t>(target, field, end.AsInt32(), duration);
        // Text needs its own tweener, since it is typed out rather than interpolated as a number.
        case PrimitiveTag::String: {
            Object* o = &target;
            const Field* f = &field;
            Ref<TextTweener> tween = Tweens::Make<TextTweener>();
            tween->Setup([o, f] { return f->Get(o).AsText(); }, [o, f](const std::string& text) { f->Set(o, text); },
                         end.AsText(), duration, o);
            return Targeted<Tweener>(tween, target);
        }
        // Other primitive tags, and types that are not primitives, go on to the comparisons below.
        default:
            break;
    }
    // Comparing addresses works because a type is represented by a single Type object.
    if (&type == TypeOf<Vector2>()) return MemberTween<Vector2>(target, field, FromValue<Vector2>(end), duration);
    if (&type == TypeOf<Vector3>()) return MemberTween<Vector3>(target, field, FromValue<Vector3>(end), duration);
    if (&type == TypeOf<Vector4>()) return MemberTween<Vector4>(target, field, FromValue<Vector4>(end), duration);
    if (&type == TypeOf<Engine::Color>())
        return MemberTween<Engine::Color>(target, field, FromValue<Engine::Color>(end), duration);
    if (&type == TypeOf<Quaternion>())
        return MemberTween<Quaternion>(target, field, FromValue<Quaternion>(end), duration);
    throw Error("{}.{} is of type {}, which cannot be tweened", target.GetType().fullName(), member, type.fullName());
}

Ref<Tweener> TweenShortcuts::FadeProperty(Object& target, std::string_view member, float alpha, float duration) {
    const Field& field = TweenableMember(target, member);
    if (&field.type() != TypeOf<Engine::Color>())
        throw Error("{}.{} is not a colour, so it has no alpha to fade", target.GetType().fullName(), member);
    Object* o = &target;
    const Field* f = &field;
    Ref<ValueTweener<float>> tween = Tweens::To<float>([o, f] { return FromValue<Engine::Color>(f->Get(o)).a; },
                                                       [o, f](const float& value) {
                                                           // Reads the whole colour again before changing its
                                                           // alpha, so another tween may drive red, green and
                                                           // blue at the same time.
                                                           Engine::Color color = FromValue<Engine::Color>(f->Get(o));
                                                           color.a = value;
                                                           f->Set(o, ToValue(color));
                                                       },
                                                       alpha, duration, o);
    return Targeted<Tweener>(tween, target);
}

namespace {
constexpr std::string_view colorMember = "color";

// Turns a missing material into an error at the call, before a tween exists.
Material& OwnMaterial(Renderer& renderer) {
    Material* material = renderer.material();
    if (!material) throw Error("the renderer has no material to tween");
    return *material;
}
}  // namespace

Ref<Tweener> TweenShortcuts::RendererColor(Renderer& renderer, Engine::Color end, float duration) {
    const Field* field = renderer.GetType().FindMember(colorMember);
    // The member is tested here instead of letting Property throw, because a type with no writable
    // colour member is normal and leads to the material.
    if (field && field->canWrite() && &field->type() == TypeOf<Engine::Color>())
        return Property(renderer, colorMember, ToValue(end), duration);
    Ref<Tweener> tween = Color(OwnMaterial(renderer), end, PropertyToID("_Color"), duration);
    // Color made the material the target; this replaces it, so a kill by renderer finds the tween
    // and a kill by material does not. The material stays watched, and the renderer is now watched
    // as well.
    tween->SetTarget(Value(&renderer));
    return tween;
}

Ref<Tweener> TweenShortcuts::RendererFade(Renderer& renderer, float alpha, float duration) {
    const Field* field = renderer.GetType().FindMember(colorMember);
    // The same choice as in RendererColor, so a fade and a colour tween of one renderer act on the
    // same value.
    if (field && field->canWrite() && &field->type() == TypeOf<Engine::Color>())
        return FadeProperty(renderer, colorMember, alpha, duration);
    Ref<Tweener> tween = Fade(OwnMaterial(renderer), alpha, PropertyToID("_Color"), duration);
    tween->SetTarget(Value(&renderer));
    return tween;
}

Ref<Tweener> TweenShortcuts::Text(TextMesh& text, std::string end, float duration, bool richText, ScrambleMode scramble,
                                  std::string scrambleChars) {
    TextMesh* t = &text;
    Ref<TextTweener> tween = Tweens::Make<TextTweener>();
    tween->Setup([t] { return t->text(); }, [t](const std::string& value) { t->SetText(value); }, std::move(end),
                 duration, t);
    // Options are set on this tweener alone; strings tweened through Property keep the text
    // tweener's defaults.
    tween->SetOptions(richText, scramble, std::move(scrambleChars));
    return Targeted<Tweener>(tween, text);
}

}  // namespace Engine
