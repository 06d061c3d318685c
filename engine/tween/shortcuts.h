#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/tweens.h"

namespace Engine {

class Transform;
class Material;
class Renderer;
class TextMesh;

/// Ready-made tweens of transforms, materials, renderers and any object's property. Each watches what it writes:
/// destroying that ends the tween. Scripts call them as methods of what they change (`transform:TweenMove(...)`)
/// or through `Engine.Tweens`. The target of each tween is what it changes, so kills by target find it.
struct TweenShortcuts {
    // Transforms: world and local position, rotation (Euler degrees or a rotation) and scale.
    static Ref<Tweener> Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Ref<Tweener> LocalMove(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Ref<Tweener> Rotate(Transform& transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    static Ref<Tweener> LocalRotate(Transform& transform, Vector3 end, float duration,
                                    RotateMode mode = RotateMode::Fast);
    static Ref<Tweener> RotateQuaternion(Transform& transform, Quaternion end, float duration);
    static Ref<Tweener> LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);
    static Ref<Tweener> Scale(Transform& transform, Vector3 end, float duration);
    /// Turns the forward axis towards a point, keeping `up` as near as it can.
    static Ref<Tweener> LookAt(Transform& transform, Vector3 towards, float duration,
                               AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vector3{0, 1, 0});

    // Punches swing out along a direction and settle back; shakes jitter within a strength. Both end where they
    // started.
    enum class Channel { Position, LocalRotation, Scale };
    static Ref<Tweener> Punch(Transform& transform, Channel channel, Vector3 punch, float duration,
                              std::int32_t vibrato = 10, float elasticity = 1, bool snapping = false);
    static Ref<Tweener> Shake(Transform& transform, Channel channel, float duration, Vector3 strength,
                              std::int32_t vibrato = 10, float randomness = 90, bool snapping = false,
                              bool fadeOut = true);

    /// Moves to `end` in `jumps` hops of `power` units up (world up, or the parent's for a local jump).
    static Ref<Tweener> Jump(Transform& transform, Vector3 end, float power, std::int32_t jumps, float duration,
                             bool snapping = false, bool local = false);
    /// Moves from where it is through `points` (world, or local ones).
    static Ref<PathTweener> Path(Transform& transform, std::vector<Vector3> points, float duration,
                                 PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                                 std::int32_t resolution = 10, bool local = false);

    // Materials, by property name or id; the colour is "_Color" unless named.
    static Ref<Tweener> Color(Material& material, Engine::Color end, std::int32_t property, float duration);
    static Ref<Tweener> Fade(Material& material, float alpha, std::int32_t property, float duration);
    static Ref<Tweener> Float(Material& material, float end, std::int32_t property, float duration);
    static Ref<Tweener> Vector(Material& material, Vector4 end, std::int32_t property, float duration);

    /// Tweens a readable and writable field or property of any registered object: numbers, vectors, colours,
    /// rotations and texts. Throws an `Error` naming the member when it cannot be read, written or tweened.
    static Ref<Tweener> Property(Object& target, std::string_view member, const Value& end, float duration);
    /// Tweens the alpha of a colour field or property.
    static Ref<Tweener> FadeProperty(Object& target, std::string_view member, float alpha, float duration);

    /// A renderer's colour: its own "color" member when its type has one (sprites, texts), else its material's.
    static Ref<Tweener> RendererColor(Renderer& renderer, Engine::Color end, float duration);
    static Ref<Tweener> RendererFade(Renderer& renderer, float alpha, float duration);

    /// Types `end` into a text mesh (see `TextTweener`).
    static Ref<Tweener> Text(TextMesh& text, std::string end, float duration, bool richText = true,
                             ScrambleMode scramble = ScrambleMode::None, std::string scrambleChars = {});
};

}  // namespace Engine
