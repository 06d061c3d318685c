#pragma once

#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace Engine {

/// What a state's tracks share: the skeleton data whose clips they play.
class SkeletonStateData final : public Object {
public:
    static void Reflect(TypeBuilder<SkeletonStateData>& type);

    explicit SkeletonStateData(Ref<SkeletonData> data) : skeletonData(std::move(data)) {}
    SkeletonStateData() = default;

    Ref<SkeletonData> skeletonData;
};

/// One clip playing on one track.
class SkeletonTrackEntry final : public Object {
public:
    static void Reflect(TypeBuilder<SkeletonTrackEntry>& type);

    Ref<SkeletonClip> animation;
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0;  ///< Seconds since the entry started, at its own pace.
    float timeScale = 1;

    /// Where in the clip `trackTime` lies: wrapped when looping, else held at the end.
    float animationTime() const;
    /// A clip played once has reached its end.
    bool IsComplete() const;
};

/// Plays clips on numbered tracks; later tracks pose over earlier ones. `Update` advances time, `Apply` poses.
class SkeletonAnimationState final : public Object {
public:
    static void Reflect(TypeBuilder<SkeletonAnimationState>& type);

    explicit SkeletonAnimationState(Ref<SkeletonStateData> data) : _data(std::move(data)) {}
    SkeletonAnimationState() = default;

    float timeScale = 1;

    SkeletonStateData* data() const { return _data.get(); }
    /// Starts clip `name` on `track` from its start, replacing what played there; an Error for an unknown name or a
    /// negative track.
    SkeletonTrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    SkeletonTrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    /// Advances every entry by `deltaTime` seconds times its and the state's time scale.
    void Update(float deltaTime);
    /// Poses `skeleton` from its setup pose and the tracks in order, then updates its world transforms.
    void Apply(Skeleton& skeleton) const;

private:
    Ref<SkeletonStateData> _data;
    std::vector<Ref<SkeletonTrackEntry>> _tracks;
};

}  // namespace Engine
