/*
 * Turns timeline tracks and clips into playables that act on the scene each frame. Animation clips
 * carry only data, and their track's mixer picks one and poses the bound object. Control clips act
 * by themselves on the object their reference resolves to. A signal track has no clips: its mixer
 * compares the previous and current frame times, finds the markers between them and hands their
 * names to the bound receiver, which runs the matching reactions one by one.
 */
#include "engine/timeline/tracks.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/base/console.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type.h"
#include "engine/scene/transform.h"
#include "engine/timeline/playable_director.h"

namespace Engine {

namespace {

/// Whether a clip drives its root's position or rotation, which the offsets then move.
bool DrivesRoot(const AnimationClip& clip, ClipProperty property) {
    for (const AnimationClip::Curve& curve : clip.curves()) {
        if (curve.property == property && clip.paths()[std::size_t(curve.path)].empty()) return true;
    }
    return false;
}

/// Poses `root` from `clip` at `time` (wrapped for a looping clip) and moves its root curves by the offset.
void Pose(const AnimationClip& clip, SceneObject& root, double time, const Vector3& position, const Vector3& euler) {
    // Negative times clamp to 0 and a looping clip wraps: with a length of 2, time 5 samples at 1.
    // The length check keeps fmod from a zero divisor, which would give NaN.
    double local = std::max(time, 0.0);
    if (clip.isLooping() && clip.length() > 0) local = std::fmod(local, double(clip.length()));
    clip.SampleAnimation(&root, float(local));
    if (position == Vector3() && euler == Vector3()) return;
    // The offset builds on the local values that sampling has just written. A channel the clip
    // does not drive may still hold last frame's result, and offsetting it again would add up
    // frame after frame; hence the DrivesRoot checks.
    Transform& transform = root.transform();
    const Quaternion turn = Quaternion::Euler(euler);
    if (DrivesRoot(clip, ClipProperty::Position))
        transform.SetLocalPosition(turn * transform.localPosition() + position);
    if (DrivesRoot(clip, ClipProperty::Rotation)) transform.SetLocalRotation(turn * transform.localRotation());
}

/// The clip playable of an animation track: only its asset, which the track's mixer samples.
struct AnimationClipBehaviour final : PlayableBehaviour {
    Ref<AnimationPlayableAsset> asset;
};

struct AnimationMixer final : PlayableBehaviour {
    Ref<AnimationTrack> track;

    void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override {
        auto* animator = dynamic_cast<Animator*>(playerData);
        if (!animator || !animator->object()) return;
        SceneObject& root = *animator->object();
        if (playable.inputCount() == 0) {
            if (track->infiniteClip)
                Pose(*track->infiniteClip, root, info.time, track->infiniteClipOffsetPosition,
                     track->infiniteClipOffsetEulerAngles);
            return;
        }
        // Walks from the last input back and stops at the first usable one, so a weight only
        // switches a clip on or off and nothing is blended. With inputs 0 and 1 both weighted,
        // input 1 poses the object; if its asset has no clip, input 0 does.
        for (int i = playable.inputCount(); i-- > 0;) {
            if (playable.GetInputWeight(i) <= 0) continue;
            Playable input = playable.GetInput(i);
            auto* clip = input.IsValid() ? input.GetBehaviour<AnimationClipBehaviour>() : nullptr;
            if (!clip || !clip->asset || !clip->asset->clip) continue;
            Pose(*clip->asset->clip, root, input.time(), clip->asset->position, clip->asset->eulerAngles);
            return;
        }
    }
};

/// Drives a control clip's object: active during the clip, its particles and directors at the local time.
struct ControlBehaviour final : PlayableBehaviour {
    Ref<ControlPlayableAsset> asset;
    Handle<SceneObject> source;

    void OnBehaviourPlay(Playable, const FrameData&) override {
        if (asset->active && source) source->SetActive(true);
    }
    void OnBehaviourPause(Playable, const FrameData&) override {
        if (asset->active && source) source->SetActive(false);
    }
    void ProcessFrame(Playable playable, const FrameData&, Object*) override {
        SceneObject* target = source.get();
        if (!target) return;
        const double local = std::max(playable.time(), 0.0);
        if (asset->updateParticle) {
            for (Component* component : target->GetComponentsInChildren(*TypeOf<ParticleSystem>(), true)) {
                auto* system = static_cast<ParticleSystem*>(component);
                // Children follow their top system.
                Transform* parent = system->transform()->parent();
                // A system on the target itself is simulated here; one further down is skipped
                // when an ancestor has a system. With systems on the target and on its child, just
                // the target's gets the call.
                if (parent && &target->transform() != system->transform() &&
                    parent->object()->GetComponentInParent(*TypeOf<ParticleSystem>(), true))
                    continue;
                system->Simulate(float(local), true, true, true);
            }
        }
        if (asset->updateDirector) {
            for (Component* component : target->GetComponentsInChildren(*TypeOf<PlayableDirector>(), true)) {
                auto* director = static_cast<PlayableDirector*>(component);
                if (director->playableGraph() == &playable.graph()) continue;  // Never itself.
                director->SetTime(local);
                director->Evaluate();
            }
        }
    }
};

/// Fires the markers that playing passes; see `SignalTrack`.
struct SignalMixer final : PlayableBehaviour {
    Ref<SignalTrack> track;
    double length = 0;
    double last = std::numeric_limits<double>::quiet_NaN();  // None before the first played frame.
    std::unordered_set<std::size_t> fired;

    void ProcessFrame(Playable, const FrameData& info, Object* playerData) override {
        const double previous = last;
        // Recorded before the seek test, so a jump still moves the start of the next interval.
        // Played to 1, sought to 5 and then played to 5.1, the track tests (5, 5.1] and passes
        // over the markers between 1 and 5.
        last = info.time;
        if (info.seeking) return;
        auto* receiver = dynamic_cast<SignalReceiver*>(playerData);
        const Ref<SignalTrack> hold = track;
        const Ref<SignalReceiver> target(receiver);
        for (std::size_t m = 0; m < track->markers.size(); ++m) {
            const SignalEmitter& marker = track->markers[m];
            const double t = marker.time;
            bool passes;
            if (std::isnan(previous)) {
                // When play starts at 3, a marker at 3 fires, and one at 2 fires only if it is
                // retroactive.
                passes = t == info.time || (marker.retroactive && t < info.time);
            } else if (info.time >= previous) {
                passes = previous < t && t <= info.time;
            } else {  // Looped around the end.
                // With a length of 10, going from 9.8 to 0.3 passes the markers in (9.8, 10] and
                // those up to 0.3.
                passes = (previous < t && t <= length) || t <= info.time;
            }
            if (!passes) continue;
            // The insert runs only for emitOnce markers and reports false when the index is
            // already there. The set belongs to the mixer, so a new graph starts with none fired.
            if (marker.emitOnce && !fired.insert(m).second) continue;
            // A copy: a reaction may change the markers, and the receiver compares the name after each one.
            const std::string signal = marker.signal;
            if (target && !target->destroyed()) target->OnNotify(signal);
        }
    }
};

}  // namespace

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, SceneObject*) {
    auto behaviour = std::make_unique<AnimationClipBehaviour>();
    behaviour->asset = this;
    return graph.Create(std::move(behaviour));
}

double AnimationPlayableAsset::duration() const { return clip ? clip->length() : 0; }

const Type* AnimationTrack::bindingType() const { return TypeOf<Animator>(); }

bool AnimationTrack::AcceptsClip(const PlayableAsset& asset) const {
    return dynamic_cast<const AnimationPlayableAsset*>(&asset) != nullptr;
}

Playable AnimationTrack::CreateTrackMixer(PlayableGraph& graph, SceneObject*, int inputCount) {
    auto mixer = std::make_unique<AnimationMixer>();
    mixer->track = this;
    return graph.Create(std::move(mixer), inputCount);
}

Playable ControlPlayableAsset::CreatePlayable(PlayableGraph& graph, SceneObject*) {
    auto behaviour = std::make_unique<ControlBehaviour>();
    behaviour->asset = this;
    behaviour->source = sourceGameObject.Resolve<SceneObject>(graph.resolver());
    return graph.Create(std::move(behaviour));
}

bool ControlTrack::AcceptsClip(const PlayableAsset& asset) const {
    return dynamic_cast<const ControlPlayableAsset*>(&asset) != nullptr;
}

const Type* SignalTrack::bindingType() const { return TypeOf<SignalReceiver>(); }

bool SignalTrack::AcceptsClip(const PlayableAsset&) const { return false; }

Playable SignalTrack::CreateTrackMixer(PlayableGraph& graph, SceneObject*, int inputCount) {
    auto mixer = std::make_unique<SignalMixer>();
    mixer->track = this;
    // Read once, when the graph is built; the loop test in SignalMixer uses it as the end.
    if (PlayableDirector* director = graph.resolver()) mixer->length = director->duration();
    return graph.Create(std::move(mixer), inputCount);
}

void SignalReceiver::OnNotify(const std::string& signal) {
    // Tested once per signal, so a reaction that disables the receiver does not stop the ones
    // after it. Entries that share a name all run, in list order.
    if (!isActiveAndEnabled()) return;
    const Ref<SignalReceiver> hold(this);
    const std::vector<SignalReceiverEntry> snapshot = entries;  // A reaction may change the list.
    for (const SignalReceiverEntry& entry : snapshot) {
        if (entry.signal != signal) continue;
        for (const SignalReaction& reaction : entry.reactions) {
            // The boundary surrounds a single reaction, so an error in one leaves the next to run,
            // and a return inside ends just that one.
            Guarded([&] {
                Object* target = reaction.target.get();
                if (!target || target->destroyed()) return;
                std::vector<Value> args;
                // A none argument becomes an empty argument list for the reflected call below, so
                // the method is called without parameters.
                if (!reaction.argument.IsNone()) args.push_back(reaction.argument);
                if (auto* object = dynamic_cast<SceneObject*>(target)) {
                    object->SendMessage(reaction.method, reaction.argument, SendMessageOptions::DontRequireReceiver);
                    return;
                }
                target->GetType().Call(Value(Ref<Object>(target)), reaction.method, args);
            });
        }
    }
}

}  // namespace Engine
