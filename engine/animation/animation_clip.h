#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A call that a clip makes when its play time passes `time`: the components of the animated object receive the
/// message `functionName` with one argument, the first parameter set of string, float and int (none when none is).
struct AnimationEvent {
    static void Reflect(TypeBuilder<AnimationEvent>& type);

    float time = 0;  ///< Seconds from the clip's start.
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    std::int32_t intParameter = 0;
};

/// Which part of a transform a curve drives.
enum class ClipProperty : std::uint8_t { Position, Rotation, Scale };

/// Keyframed motion of a hierarchy, sampled at a fixed frame rate.
///
/// Each curve drives the local position, rotation or scale of the transform found at a path below the animated
/// object ("" is the object itself, "hips/spine" a grandchild). Curves are stored as one value per frame from 0 to
/// the last frame at or after `length`, and read between frames by linear (rotations: normalised linear)
/// interpolation, which makes sampling cheap and the same everywhere. Times outside [0, length] clamp.
class AnimationClip final : public Object {
public:
    static void Reflect(TypeBuilder<AnimationClip>& type);

    struct Curve {
        int path = 0;  ///< Into `paths()`.
        ClipProperty property = ClipProperty::Position;
        std::vector<float> values;  ///< 3 (4 for rotations: x, y, z, w) per frame.
        bool step = false;          ///< Read without blending between frames.
    };

    std::string name;
    WrapMode wrapMode = WrapMode::Default;  ///< What legacy playback does at the end; also `isLooping`.

    float length() const { return _length; }
    float frameRate() const { return _frameRate; }
    /// Frames stored per curve: `length × frameRate` rounded up, plus one.
    int frameCount() const { return _frames; }
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    bool empty() const { return _curves.empty(); }

    /// Sets the length (seconds, at least 0) and rate (frames per second, above 0) and drops the curves, which are
    /// stored at that rate. Throws for bad values.
    void SetTiming(float length, float frameRate);
    /// Adds a curve from keys at increasing `times` (seconds) with `components` floats each (3, or 4 for rotations),
    /// resampled to the clip's frames. `step` holds each key's value until the next. Throws for mismatched sizes,
    /// times that go back, or non-finite values.
    void AddCurve(std::string_view path, ClipProperty property, const std::vector<float>& times,
                  const std::vector<float>& values, bool step = false);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return _events; }
    void SetEvents(std::vector<AnimationEvent> events);

    const std::vector<std::string>& paths() const { return _paths; }
    const std::vector<Curve>& curves() const { return _curves; }

    /// Where frame reading begins for `time`: the frame below it and the fraction towards the next.
    void FramePosition(float time, int& frame, float& fraction) const;
    /// Defined inline: blending samples every curve of every animated object each frame.
    Vector3 SampleVector(const Curve& curve, int frame, float fraction) const {
        const float* a = &curve.values[std::size_t(frame) * 3];
        if (fraction <= 0 || curve.step) return {a[0], a[1], a[2]};
        const float* b = a + 3;
        return {a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction, a[2] + (b[2] - a[2]) * fraction};
    }
    Quaternion SampleRotation(const Curve& curve, int frame, float fraction) const {
        const float* a = &curve.values[std::size_t(frame) * 4];
        if (fraction <= 0 || curve.step) return {a[0], a[1], a[2], a[3]};
        const float* b = a + 4;
        return Quaternion::LerpUnclamped({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, fraction);
    }

    /// Poses the hierarchy under `root` at `time` seconds, curve by curve; paths that are missing are skipped.
    void SampleAnimation(class SceneObject* root, float time) const;

    /// Reads the clip file format described in docs/animation.md. Throws an `Error` naming `where`.
    static Ref<AnimationClip> FromJson(std::string_view text, std::string_view where);

private:
    int PathIndex(std::string_view path);

    float _length = 0;
    float _frameRate = 30;
    int _frames = 1;
    std::vector<std::string> _paths;
    std::vector<Curve> _curves;
    std::vector<AnimationEvent> _events;  // Sorted by time.
};

}  // namespace Engine
