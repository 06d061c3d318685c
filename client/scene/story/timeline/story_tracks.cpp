/*
 * Drives five kinds of timeline track: a move from wherever the object stands, an offset that
 * blends away, looping particles, looping skeleton animation and a sprite's size. A track's
 * CreateTrackMixer writes the bound object and the clip's timing into the clip assets, and
 * CreatePlayable copies them into a behaviour, so the hand-over has to come before the clip
 * playables are made. The behaviours then work out each frame from the director's time against the
 * clip's start and end, not from accumulated steps, so jumping about the timeline mostly lands on
 * the matching state.
 */
#include "client/scene/story/timeline/story_tracks.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/tracks.h"

namespace GameFrameWork {

using Engine::FrameData;
using Engine::Playable;
using Engine::PlayableGraph;
using Engine::Vector3;

namespace {

constexpr double shortest = 0.01;  // Seconds: normalised times divide by at least this.

// Time on the whole timeline, which can be compared directly with a clip's start and end. Without
// a director it is 0.
double DirectorTime(Playable playable) {
    Engine::PlayableDirector* director = playable.graph().resolver();
    return director ? director->time() : 0;
}

/// `value` over `span`, both from 0, clamped to [0, 1].
double Progress(double value, double span) {
    // A value of 1 over a span of 4 gives 0.25. A span of 0 counts as 0.01, so the result reaches
    // 1 almost at once instead of dividing by zero.
    return std::clamp(std::max(value, 0.0) / std::max(span, shortest), 0.0, 1.0);
}

/// Time into a repeating period; a period of 0 or less does not repeat (a remainder by it would be no number).
double Repeat(double elapsed, float period) { return period > 0 ? std::fmod(elapsed, double(period)) : elapsed; }

/// Each component of `angles` moved by a whole turn to lie within half a turn of `reference`.
Vector3 NormalizeToward(Vector3 angles, const Vector3& reference) {
    // Makes a later component-wise blend take the short way: 350 against a reference of 10 becomes
    // -10, a turn of 20 instead of 340. One turn at most is added or taken, so the inputs should
    // be less than a turn and a half apart.
    for (int i = 0; i < 3; ++i) {
        const float d = angles[i] - reference[i];
        if (d > 180)
            angles[i] -= 360;
        else if (d < -180)
            angles[i] += 360;
    }
    return angles;
}

/// The director binding of `track` when it is a `T`, else none.
template <class T>
T* BindingOf(Engine::TrackAsset& track, PlayableGraph& graph) {
    // The cast also gives none when the track is unbound or bound to another type, and the
    // behaviours treat that as nothing to do.
    Engine::PlayableDirector* director = graph.resolver();
    return director ? dynamic_cast<T*>(director->GetGenericBinding(&track)) : nullptr;
}

/// A mixer with no work of its own; the clips' behaviours do everything.
template <class Behaviour>
Playable PlainMixer(PlayableGraph& graph, int inputCount) {
    // The mixer is an instance of the clip behaviour class with its fields left unset. Its
    // callbacks run too, so each behaviour must test its handles before using them, or the mixer
    // would follow a null one.
    return graph.Create(std::make_unique<Behaviour>(), inputCount);
}

/// The binding pass the tracks share: every clip's asset gets the binding and its clip.
template <class Clip, class Bound>
void HandOver(Engine::TrackAsset& track, PlayableGraph& graph) {
    // A missing binding is handed over as well, so that an asset does not keep the object of an
    // earlier graph.
    Bound* bound = BindingOf<Bound>(track, graph);
    for (const Engine::Ref<Engine::TimelineClip>& clip : track.clips()) {
        auto* asset = dynamic_cast<Clip*>(clip->asset.get());
        if (!asset) continue;
        asset->refence = bound;
        asset->owerClip = clip.get();
    }
}

}  // namespace

// Start-position move.

class DynamicStartPosMoveBehaviour final : public Engine::PlayableBehaviour {
public:
    Engine::Handle<Engine::Animator> refence;
    // The start pose, the look direction and the state of the final turn are stored in this asset,
    // not in the behaviour, so playables made from the same asset share them.
    Engine::Ref<DynamicStartPosMoveClip> myClip;
    Engine::Ref<Engine::AnimationCurve> moveCurve;
    Engine::Handle<Engine::Transform> rotTarget;
    Engine::Handle<Engine::Transform> posParent;

    void OnPlayableDestroy(Playable) override {
        // The pose stays where the track left it.
        if (refence && myClip->isInit) myClip->isInit = false;
    }

    void OnBehaviourPlay(Playable, const FrameData&) override {
        if (!refence) return;
        DynamicStartPosMoveClip& clip = *myClip;
        Engine::Transform& bound = *refence->transform();
        // Taken each time the clip begins to play, so the move starts from where the object is at
        // that moment and not from an authored point. Angles are brought to within half a turn of
        // 0, for example 350 to -10.
        clip.startPos = bound.localPosition();
        clip.startRot = NormalizeToward(Turned().localEulerAngles(), Vector3());
        const Vector3 end = EndPosition(clip.endPos);
        // In 2D the move lies in x and y, but the facing is a yaw, so the y difference is put on
        // z: a move of (3, 4) looks along (3, 0, 4).
        const Vector3 dir =
            clip.is2DDir ? Vector3(end.x - clip.startPos.x, 0, end.y - clip.startPos.y) : end - clip.startPos;
        clip.lookAtDir = Engine::Quaternion::LookRotation(dir, Vector3::up).eulerAngles();
        if (clip.is2DDir) clip.lookAtDir.y += clip.dir2DOffset;
        // Done after the 2D offset is added, so the sum is what gets wrapped. From a start yaw of
        // 170, a look yaw of -170 becomes 190 and the turn is 20 degrees.
        clip.lookAtDir = NormalizeToward(clip.lookAtDir, clip.startRot);
        clip.isInit = true;
    }

    void ProcessFrame(Playable playable, const FrameData&, Engine::Object*) override {
        if (!refence || !myClip->owerClip) return;
        DynamicStartPosMoveClip& clip = *myClip;
        const double s = clip.owerClip->start;
        // A positive endTime replaces the clip's end and is a time on the timeline, not a length,
        // since the clip's start is subtracted from it below.
        const double e = clip.endTime > 0 ? double(clip.endTime) : clip.owerClip->end();
        const double t = DirectorTime(playable);
        if (s > t) return;
        const double d = e - s;
        const double u = std::min(std::max(t - s, 0.0) / std::max(d, shortest), 1.0);
        // Without a curve the move is linear. The clamp holds the object on the line between start
        // and end, so a curve that overshoots 1 stops at the end.
        const float c = std::clamp(moveCurve ? moveCurve->Evaluate(float(u)) : float(u), 0.0f, 1.0f);
        // Worked out again each frame because posParent may be moving; the start stays as
        // captured.
        const Vector3 end = EndPosition(clip.endPos);
        const Vector3 at = clip.startPos + (end - clip.startPos) * c;
        refence->transform()->SetLocalPosition(at);
        if (!clip.isControlRot) return;
        Engine::Transform& turned = Turned();
        Vector3 euler;
        // The turn has two stages. Farther from the end than endRotDistance the object turns from
        // its start rotation towards the look direction; within that distance it turns to endRot
        // instead.
        if ((at - end).magnitude() > clip.endRotDistance) {
            clip.isOutEndRot = true;
            // rotTimeScale is the share of the move spent on this turn: in a 4 second move, 0.25
            // completes it after 1 second.
            const double k = Progress(t - s, double(clip.rotTimeScale) * d);
            euler = clip.startRot + (clip.lookAtDir - clip.startRot) * float(k);
        } else {
            // Runs once on coming within the distance and records when and from which angles the
            // final turn starts. Without this flag the start would be reset every frame and the
            // turn would make no progress.
            if (clip.isOutEndRot) {
                clip.isOutEndRot = false;
                clip.outEndRotTime = t;
                clip.lookAtStartRot = NormalizeToward(turned.localEulerAngles(), clip.endRot);
            }
            // The final turn fills whatever time is left: entered at 3 with the end at 5, it is
            // half done at 4.
            const double k =
                std::min(std::max(t - clip.outEndRotTime, 0.0) / std::max(e - clip.outEndRotTime, shortest), 1.0);
            euler = clip.lookAtStartRot + (clip.endRot - clip.lookAtStartRot) * float(k);
        }
        // The angles were blended one component at a time, which is why each pair was first
        // brought within half a turn.
        turned.SetLocalRotation(Engine::Quaternion::Euler(euler));
    }

private:
    // The rotation can go to a separate transform, while the position is written to the bound
    // object.
    Engine::Transform& Turned() const { return rotTarget ? *rotTarget : *refence->transform(); }

    /// `endPos` in the bound object's parent's space.
    Vector3 EndPosition(const Vector3& endPos) const {
        // Without posParent the end is already local. Otherwise it goes through world space into
        // the space SetLocalPosition expects; for an object with no parent the two are the same.
        if (!posParent) return endPos;
        const Vector3 world = posParent->TransformPoint(endPos);
        Engine::Transform* parent = refence->transform()->parent();
        return parent ? parent->InverseTransformPoint(world) : world;
    }
};

Playable DynamicStartPosMoveClip::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) {
    auto behaviour = std::make_unique<DynamicStartPosMoveBehaviour>();
    behaviour->refence = refence;
    behaviour->myClip = this;
    behaviour->moveCurve = moveCurve;
    // The asset holds scene objects as references that the director resolves, so they are looked
    // up for each graph.
    behaviour->rotTarget = rotTarget.Resolve<Engine::Transform>(graph.resolver());
    behaviour->posParent = posParent.Resolve<Engine::Transform>(graph.resolver());
    return graph.Create(std::move(behaviour));
}

const Engine::Type* DynamicStartPosMoveTrack::bindingType() const { return Engine::TypeOf<Engine::Animator>(); }

bool DynamicStartPosMoveTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const DynamicStartPosMoveClip*>(&asset) != nullptr;
}

Playable DynamicStartPosMoveTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    Playable mixer = PlainMixer<DynamicStartPosMoveBehaviour>(graph, inputCount);
    HandOver<DynamicStartPosMoveClip, Engine::Animator>(*this, graph);
    return mixer;
}

// Transform blend.

class TransformBlendBehaviour final : public Engine::PlayableBehaviour {
public:
    double startTime = 0, endTime = 0;
    bool _isInit = false;
    Vector3 _posOffset;
    Engine::Quaternion _rotOffset = Engine::Quaternion::identity;
    Engine::Handle<TransformBlendTrack> myTrack;
    Engine::Handle<Engine::Animator> refence;
    Engine::Handle<Engine::Transform> localObj;
    float rotTimeScale = 1;

    void OnGraphStart(Playable playable) override {
        // The offset is measured once and kept until the playable is destroyed, so a restarted
        // graph does not measure again from a pose already being blended.
        if (_isInit || !localObj || !refence || !myTrack || endTime <= 0) return;
        Engine::PlayableDirector* director = playable.graph().resolver();
        Engine::TimelineAsset* timeline = director ? director->timeline() : nullptr;
        if (!timeline) return;
        Engine::TrackAsset* match = nullptr;
        for (Engine::TrackAsset* track : timeline->GetOutputTracks()) {
            auto* animator = dynamic_cast<Engine::Animator*>(director->GetGenericBinding(track));
            // Looks for the track that animates the same object in the same group. The first match
            // ends the search, and if it is not an animation track no offset is set up, so the
            // order of the tracks matters.
            if (animator && animator->object() == refence->object() && track->parent() == myTrack->parent()) {
                match = track;
                break;
            }
        }
        auto* animation = dynamic_cast<Engine::AnimationTrack*>(match);
        if (!animation) return;
        const Vector3 p = animation->infiniteClipOffsetPosition;
        const Vector3 a = animation->infiniteClipOffsetEulerAngles;
        const Vector3 l = refence->transform()->localPosition();
        const Vector3 r = refence->transform()->localEulerAngles();
        // How far the object's present rotation is from the offset the animation track applies,
        // taken per angle.
        _rotOffset = Engine::Quaternion::Euler(r - a);
        localObj->SetLocalRotation(_rotOffset);
        const float h = (l - p).magnitude();
        // Turns the gap between object and track offset by the track's yaw, in polar form with
        // degrees made radians. A gap of (3, 0, 4) has length 5; with a yaw of 0 it stays (3, 0,
        // 4), and with 90 it becomes (-4, 0, 3).
        const float w = a.y * 3.1415927f / 180 + std::atan2(l.z - p.z, l.x - p.x);
        _posOffset = Vector3(h * std::cos(w), 0, h * std::sin(w));
        localObj->SetLocalPosition(_posOffset);
        _isInit = true;
    }

    // Puts the helper transform back to a neutral local pose and clears the flag, so the next
    // graph measures afresh.
    void OnPlayableDestroy(Playable) override {
        if (!localObj) return;
        localObj->SetLocalPosition(Vector3());
        localObj->SetLocalRotation(Engine::Quaternion::identity);
        _isInit = false;
    }

    void ProcessFrame(Playable playable, const FrameData&, Engine::Object*) override {
        if (!refence || !localObj) return;
        const double t = DirectorTime(playable);
        if (t < startTime) return;
        const double f = Progress(t - startTime, endTime - startTime);
        // The offset shrinks in a straight line: (3, 0, 4) is (2.25, 0, 3) a quarter of the way
        // through, and zero from the end on.
        localObj->SetLocalPosition(_posOffset * float(1 - f));
        // Yaw alone is blended; from the first processed frame the pitch and roll of the offset
        // are no longer applied.
        const float y = _rotOffset.eulerAngles().y;
        const double k = Progress(t - startTime, double(rotTimeScale) * (endTime - startTime));
        // Always the larger arc: a yaw under a half turn goes up through a whole turn, the rest down to 0.
        const float target = y > 0 && y < 180 ? 360.0f : 0.0f;
        // Halfway through, a yaw of 90 stands at 225 on its way to 360, and a yaw of 270 at 135 on
        // its way to 0. Both ends are the same facing as no offset.
        localObj->SetLocalRotation(Engine::Quaternion::Euler(0, y + float(k) * (target - y), 0));
    }
};

Playable TransformBlendClip::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) {
    auto behaviour = std::make_unique<TransformBlendBehaviour>();
    behaviour->myTrack = myTrack;
    behaviour->rotTimeScale = rotTimeScale;
    behaviour->startTime = startTime;
    behaviour->endTime = endTime;
    behaviour->refence = refence;
    behaviour->localObj = localObj;
    return graph.Create(std::move(behaviour));
}

const Engine::Type* TransformBlendTrack::bindingType() const { return Engine::TypeOf<Engine::Animator>(); }

bool TransformBlendTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const TransformBlendClip*>(&asset) != nullptr;
}

Playable TransformBlendTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    Playable mixer = PlainMixer<TransformBlendBehaviour>(graph, inputCount);
    auto* animator = BindingOf<Engine::Animator>(*this, graph);
    auto* local = localObj.Resolve<Engine::Transform>(graph.resolver());
    for (const Engine::Ref<Engine::TimelineClip>& clip : clips()) {
        auto* asset = dynamic_cast<TransformBlendClip*>(clip->asset.get());
        if (!asset) continue;
        // Lets the behaviour find the animation track that shares this track's parent.
        asset->myTrack = this;
        asset->refence = animator;
        asset->localObj = local;
        // The times are copied as numbers here, unlike on the other tracks, whose behaviours read
        // the clip itself. A clip moved later is not noticed until the mixer and playables are
        // made again.
        asset->startTime = clip->start;
        asset->endTime = clip->end();
    }
    return mixer;
}

// Particle loop.

class ParticleLoopAddPlayBehaviour final : public Engine::PlayableBehaviour {
public:
    Engine::Handle<Engine::ParticleSystem> refence;
    Engine::Ref<ParticleLoopAddPlayClip> myClip;
    // The length of one loop in seconds, not a number of loops; 0 or less plays straight through.
    float playIterations = 1;

    // Winding back to time 0 on both play and pause keeps particles of one run from showing in the
    // next or after the clip.
    void OnBehaviourPlay(Playable, const FrameData&) override { Clear(); }
    void OnBehaviourPause(Playable, const FrameData&) override { Clear(); }

    void ProcessFrame(Playable playable, const FrameData&, Engine::Object*) override {
        if (!refence || !myClip || !myClip->owerClip) return;
        const double s = myClip->owerClip->start, e = myClip->owerClip->end();
        const double t = DirectorTime(playable);
        if (!(s < t && t < e)) return;
        // Simulated from the loop time itself: with a period of 2, 5 seconds into the clip shows
        // the particles at 1 second.
        refence->Simulate(float(Repeat(t - s, playIterations)), true, true, true);
    }

private:
    void Clear() {
        if (refence) refence->Simulate(0, true, true, true);
    }
};

Playable ParticleLoopAddPlayClip::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) {
    auto behaviour = std::make_unique<ParticleLoopAddPlayBehaviour>();
    behaviour->refence = refence;
    behaviour->myClip = this;
    behaviour->playIterations = playIterations;
    return graph.Create(std::move(behaviour));
}

const Engine::Type* ParticleLoopAddPlayTrack::bindingType() const { return Engine::TypeOf<Engine::ParticleSystem>(); }

bool ParticleLoopAddPlayTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const ParticleLoopAddPlayClip*>(&asset) != nullptr;
}

Playable ParticleLoopAddPlayTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    Playable mixer = PlainMixer<ParticleLoopAddPlayBehaviour>(graph, inputCount);
    HandOver<ParticleLoopAddPlayClip, Engine::ParticleSystem>(*this, graph);
    return mixer;
}

// Skeletal animation.

class SkeletonPlayBehaviour final : public Engine::PlayableBehaviour {
public:
    Engine::Handle<Engine::SkeletonAnimation> refence;
    Engine::Ref<SkeletonPlayClip> myClip;
    float playIterations = 1;
    Engine::Ref<Engine::SkeletonTrackEntry> _trackEntry;

    void OnBehaviourPlay(Playable, const FrameData&) override {
        // Dropped before the checks, so that if one of them fails ProcessFrame has no old entry to
        // drive.
        _trackEntry = nullptr;
        if (!refence || !myClip) return;
        Engine::SkeletonAnimationState* state = refence->state();
        Engine::SkeletonData* data = refence->skeletonData();
        if (!state || !data || !data->FindAnimation(myClip->animationName)) return;
        // Not looped by the skeleton, because ProcessFrame does the repeating by writing the track
        // time.
        _trackEntry = state->SetAnimation(0, myClip->animationName, false);
        _trackEntry->trackTime = 0;
    }

    void ProcessFrame(Playable playable, const FrameData&, Engine::Object*) override {
        if (!refence || !myClip || !myClip->owerClip) return;
        const double s = myClip->owerClip->start, e = myClip->owerClip->end();
        const double t = DirectorTime(playable);
        if (t <= s || t >= e || !_trackEntry) return;
        // Overwrites whatever time the skeleton reached by itself: with a period of 1.5, 4 seconds
        // in gives 1.
        _trackEntry->trackTime = float(Repeat(t - s, playIterations));
    }

    void OnBehaviourPause(Playable, const FrameData&) override {
        if (!refence || !_trackEntry) return;
        // Rewinds the entry before letting it go, so the animation is left at its beginning and
        // not where the clip stopped.
        _trackEntry->trackTime = 0;
        _trackEntry = nullptr;
    }
};

Playable SkeletonPlayClip::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) {
    auto behaviour = std::make_unique<SkeletonPlayBehaviour>();
    behaviour->refence = refence;
    behaviour->myClip = this;
    behaviour->playIterations = playIterations;
    return graph.Create(std::move(behaviour));
}

const Engine::Type* SkeletonPlayTrack::bindingType() const { return Engine::TypeOf<Engine::SkeletonAnimation>(); }

bool SkeletonPlayTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const SkeletonPlayClip*>(&asset) != nullptr;
}

Playable SkeletonPlayTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    Playable mixer = PlainMixer<SkeletonPlayBehaviour>(graph, inputCount);
    HandOver<SkeletonPlayClip, Engine::SkeletonAnimation>(*this, graph);
    return mixer;
}

// Sprite size.

class SpriteRenderBehaviour final : public Engine::PlayableBehaviour {
public:
    Engine::Handle<Engine::SpriteRenderer> refence;
    Engine::Ref<SpriteRenderClip> myClip;

    void OnGraphStart(Playable) override {
        // Gives the sprite its starting size before the clip is reached. With several clips on one
        // track each writes its own, and the last to run stands.
        if (refence && myClip && myClip->owerClip && myClip->owerClip->end() > 0) refence->SetSize(myClip->startRect);
    }

    void ProcessFrame(Playable playable, const FrameData&, Engine::Object*) override {
        if (!refence || !myClip || !myClip->owerClip) return;
        const double s = myClip->owerClip->start, e = myClip->owerClip->end();
        const double t = DirectorTime(playable);
        // There is no upper bound: past the end the progress stays at 1, so the sprite holds
        // endRect for as long as frames are processed.
        if (t < s) return;
        const float f = float(Progress(t - s, e - s));
        // From (1, 1) to (3, 5), a quarter of the way gives (1.5, 2).
        refence->SetSize(myClip->startRect + (myClip->endRect - myClip->startRect) * f);
    }
};

Playable SpriteRenderClip::CreatePlayable(PlayableGraph& graph, Engine::SceneObject*) {
    auto behaviour = std::make_unique<SpriteRenderBehaviour>();
    behaviour->refence = refence;
    behaviour->myClip = this;
    return graph.Create(std::move(behaviour));
}

const Engine::Type* SpriteRenderTrack::bindingType() const { return Engine::TypeOf<Engine::SpriteRenderer>(); }

bool SpriteRenderTrack::AcceptsClip(const Engine::PlayableAsset& asset) const {
    return dynamic_cast<const SpriteRenderClip*>(&asset) != nullptr;
}

Playable SpriteRenderTrack::CreateTrackMixer(PlayableGraph& graph, Engine::SceneObject*, int inputCount) {
    Playable mixer = PlainMixer<SpriteRenderBehaviour>(graph, inputCount);
    HandOver<SpriteRenderClip, Engine::SpriteRenderer>(*this, graph);
    return mixer;
}

}  // namespace GameFrameWork
