#pragma once

#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

class AnimationClip;

/// A clip of an animation track: an animation clip sampled at the clip's local time, its root moved by an offset.
class AnimationPlayableAsset final : public PlayableAsset {
public:
    static void Reflect(TypeBuilder<AnimationPlayableAsset>& type);

    Ref<AnimationClip> clip;
    Vector3 position;     ///< Added to the root's position after `eulerAngles` turned it.
    Vector3 eulerAngles;  ///< Degrees; turns the root's position and rotation.

    Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) override;
    double duration() const override;
};

/// Poses the bound animator's object from its clips. Where clips overlap, the later one on the track wins. A track
/// with no clips plays its recorded (infinite) clip over the whole timeline, with its own offsets.
class AnimationTrack final : public TrackAsset {
public:
    static void Reflect(TypeBuilder<AnimationTrack>& type);

    Ref<AnimationClip> infiniteClip;
    Vector3 infiniteClipOffsetPosition;
    Vector3 infiniteClipOffsetEulerAngles;  ///< Degrees.

    const Type* bindingType() const override;
    bool AcceptsClip(const PlayableAsset& asset) const override;
    Playable CreateTrackMixer(PlayableGraph& graph, SceneObject* owner, int inputCount) override;
};

/// A clip of a control track: while active, its source object is active and its particle systems and directors
/// show the clip's local time; outside it, the object is inactive (with `active`).
class ControlPlayableAsset final : public PlayableAsset {
public:
    static void Reflect(TypeBuilder<ControlPlayableAsset>& type);

    ExposedReference sourceGameObject;
    bool active = true;          ///< Activates the object during the clip and deactivates it after.
    bool updateParticle = true;  ///< Simulates its particle systems to the local time.
    bool updateDirector = true;  ///< Evaluates its directors at the local time.

    Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) override;
};

/// Drives scene objects named by its clips' exposed references; binds nothing itself.
class ControlTrack final : public TrackAsset {
public:
    static void Reflect(TypeBuilder<ControlTrack>& type);

    const Type* bindingType() const override { return nullptr; }
    bool AcceptsClip(const PlayableAsset& asset) const override;
};

/// A point of a signal track.
struct SignalEmitter {
    static void Reflect(TypeBuilder<SignalEmitter>& type);

    double time = 0;           ///< Seconds of director time.
    std::string signal;        ///< The name receivers react to.
    bool retroactive = false;  ///< Also fires when play starts past it.
    bool emitOnce = false;     ///< Fires once per graph, not on every loop.
};

/// Tells the bound receiver of each signal that playing passes (from the previous time, excluded, to the current
/// one, included; the first frame after `Play` includes its own time). Jumps fire nothing.
class SignalTrack final : public TrackAsset {
public:
    static void Reflect(TypeBuilder<SignalTrack>& type);

    std::vector<SignalEmitter> markers;

    const Type* bindingType() const override;
    bool AcceptsClip(const PlayableAsset& asset) const override;
    Playable CreateTrackMixer(PlayableGraph& graph, SceneObject* owner, int inputCount) override;
};

/// A method call a signal makes: `method` of the component `target` (or, for a scene object, of every component of
/// it that has the method), with `argument` unless that is none.
struct SignalReaction {
    static void Reflect(TypeBuilder<SignalReaction>& type);

    Ref<Object> target;
    std::string method;
    Value argument;
};

/// The reactions of one signal.
struct SignalReceiverEntry {
    static void Reflect(TypeBuilder<SignalReceiverEntry>& type);

    std::string signal;
    std::vector<SignalReaction> reactions;
};

/// What a signal track binds: runs the reactions of each signal it is told of. Each reaction is an error boundary.
class SignalReceiver final : public Behaviour {
public:
    static void Reflect(TypeBuilder<SignalReceiver>& type);

    std::vector<SignalReceiverEntry> entries;

    /// Runs the reactions of `signal` (none when it has no entry), when the receiver is enabled.
    void OnNotify(const std::string& signal);
};

}  // namespace Engine
