/*
 * Holds one entry per track and turns elapsed time into a pose. Update only moves each entry's
 * trackTime; Apply maps those times into the clips and poses the skeleton, so it can be repeated
 * without advancing anything. An empty track is a null entry, which both loops skip.
 */
#include "engine/skeleton/skeleton_animation_state.h"

#include <cmath>

#include "engine/base/error.h"

namespace Engine {

float SkeletonTrackEntry::animationTime() const {
    const float duration = animation ? animation->duration : 0;
    // For a clip of 2 seconds, trackTime 5 gives 1 when looping and 2 when not; negative times
    // read as 0. A zero duration skips fmod, which would give NaN.
    if (loop && duration > 0) return std::fmod(std::max(trackTime, 0.0f), duration);
    return std::clamp(trackTime, 0.0f, duration);
}

bool SkeletonTrackEntry::IsComplete() const { return !loop && animation && trackTime >= animation->duration; }

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) throw Error("there is no track {}", track);
    SkeletonClip* clip = _data && _data->skeletonData ? _data->skeletonData->FindAnimation(name) : nullptr;
    if (!clip) throw Error("the skeleton has no animation {}", name);
    // Starting track 3 on an empty state leaves tracks 0 to 2 null.
    if (std::size_t(track) >= _tracks.size()) _tracks.resize(std::size_t(track) + 1);
    Ref<SkeletonTrackEntry> entry = MakeRef<SkeletonTrackEntry>();
    entry->animation = clip;
    entry->trackIndex = track;
    entry->loop = loop;
    _tracks[std::size_t(track)] = entry;
    return entry.get();
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    return track >= 0 && std::size_t(track) < _tracks.size() ? _tracks[std::size_t(track)].get() : nullptr;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && std::size_t(track) < _tracks.size()) _tracks[std::size_t(track)] = nullptr;
}

void SkeletonAnimationState::ClearTracks() { _tracks.clear(); }

void SkeletonAnimationState::Update(float deltaTime) {
    for (const Ref<SkeletonTrackEntry>& entry : _tracks) {
        if (!entry) continue;
        const float step = deltaTime * entry->timeScale * timeScale;
        // A NaN or infinity added once would stay in trackTime for good, so such a step is
        // dropped.
        if (std::isfinite(step)) entry->trackTime += step;
    }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    // Without this reset, the pose of a cleared track would linger.
    skeleton.SetToSetupPose();
    for (const Ref<SkeletonTrackEntry>& entry : _tracks) {
        if (entry && entry->animation) entry->animation->Apply(skeleton, entry->animationTime(), entry->loop);
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace Engine
