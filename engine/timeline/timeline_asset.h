#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/playable.h"

namespace Engine {

class TimelineAsset;
class TrackAsset;

/// Content that makes a playable: a clip's asset, or a whole timeline. Subclasses are registered types whose fields
/// a timeline file fills.
class PlayableAsset : public Object {
public:
    static void Reflect(TypeBuilder<PlayableAsset>& type);

    /// A playable for `graph` whose behaviour is filled from this asset. `owner` is the director's object. The
    /// base makes a playable with no behaviour.
    virtual Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner);
    /// Seconds; 0 when the asset has no length of its own.
    virtual double duration() const { return 0; }
};

/// A stretch of a track that plays one asset: active while director time t lies in [start, end].
class TimelineClip final : public Object {
public:
    static void Reflect(TypeBuilder<TimelineClip>& type);

    double start = 0;     ///< Seconds of director time.
    double duration = 0;  ///< Seconds.
    double clipIn = 0;    ///< Seconds into the asset at which the clip begins.
    double timeScale = 1;
    std::string displayName;
    Ref<PlayableAsset> asset;

    double end() const { return start + duration; }
    /// The track it lies on; null for a clip on no track.
    TrackAsset* parentTrack() const { return _track.get(); }
    /// The asset's local time at director time `time`.
    double ToLocalTime(double time) const { return (time - start) * timeScale + clipIn; }

private:
    friend class TrackAsset;
    Handle<TrackAsset> _track;
};

/// A line of a timeline: clips of one asset type bound to one object or component, or (a group) tracks. The base
/// is a track that binds a scene object and makes an empty mixer; subclasses override `CreateTrackMixer` and say
/// what they bind.
class TrackAsset : public PlayableAsset {
public:
    static void Reflect(TypeBuilder<TrackAsset>& type);

    std::string name;
    bool muted = false;  ///< A muted track evaluates nothing.

    /// The group it lies in; null for a track at the top of its timeline.
    TrackAsset* parent() const { return _parent.get(); }
    TimelineAsset* timelineAsset() const { return _timeline.get(); }
    const std::vector<Ref<TimelineClip>>& clips() const { return _clips; }
    const std::vector<Ref<TrackAsset>>& children() const { return _children; }

    /// Appends a clip of `asset`; an Error when the track does not take that kind of asset.
    TimelineClip& CreateClip(Ref<PlayableAsset> asset, double start, double duration);
    /// Appends a child track (groups only take children; an Error otherwise).
    TrackAsset& AddChild(Ref<TrackAsset> child);

    /// The type of the director binding the track uses (a component type, or the scene object type); null for a
    /// track that binds nothing (a group).
    virtual const Type* bindingType() const;
    /// Whether a clip of this asset may lie on the track. The base takes any asset.
    virtual bool AcceptsClip(const PlayableAsset& asset) const;
    /// Whether the director makes an output (a binding and a mixer) for it. Groups make none.
    virtual bool isOutput() const { return true; }
    /// The mixer of the track, with one input per clip. The engine calls it before it creates the clips' playables.
    /// The base makes a playable with no behaviour.
    virtual Playable CreateTrackMixer(PlayableGraph& graph, SceneObject* owner, int inputCount);

    /// Seconds at which the last clip ends.
    double end() const;

protected:
    /// The director that will play the graph (the graph's resolver).
    static PlayableDirector* DirectorOf(PlayableGraph& graph) { return graph.resolver(); }

private:
    friend class TimelineAsset;
    friend class TimelineFile;

    void Adopt(TimelineAsset* timeline, TrackAsset* parent);

    Handle<TrackAsset> _parent;
    Handle<TimelineAsset> _timeline;
    std::vector<Ref<TimelineClip>> _clips;
    std::vector<Ref<TrackAsset>> _children;
};

/// A track that only holds tracks.
class GroupTrack final : public TrackAsset {
public:
    static void Reflect(TypeBuilder<GroupTrack>& type);

    const Type* bindingType() const override { return nullptr; }
    bool AcceptsClip(const PlayableAsset& asset) const override;
    bool isOutput() const override { return false; }
};

/// One output of a timeline: its track, named as the track.
struct PlayableBinding {
    std::string streamName;
    TrackAsset* sourceObject = nullptr;
};

/// Tracks laid out in time. Read from a ".playable" file (see docs/timeline.md) or built in code.
class TimelineAsset final : public PlayableAsset {
public:
    static void Reflect(TypeBuilder<TimelineAsset>& type);

    std::string name;
    /// Seconds; a value below 0 means the end of the last clip.
    double fixedDuration = -1;

    double duration() const override;
    const std::vector<Ref<TrackAsset>>& rootTracks() const { return _tracks; }
    TrackAsset& AddTrack(Ref<TrackAsset> track);

    /// Every track that makes an output, depth first in timeline order.
    std::vector<TrackAsset*> GetOutputTracks() const;
    std::vector<PlayableBinding> outputs() const;

    /// Reads a timeline file. Track and clip types are registered names; an Error names `file` and the place.
    static Ref<TimelineAsset> FromJson(std::string_view text, std::string_view file);

private:
    std::vector<Ref<TrackAsset>> _tracks;
};

}  // namespace Engine
