/*
 * Holds the tracks and clips of a timeline and reads them from JSON. Groups nest tracks, and Adopt
 * keeps the parent and timeline links right whenever a track is added. GetOutputTracks flattens
 * that tree into the list a director builds its graph from, and duration tells the director where
 * to wrap. TimelineFile creates tracks and clip assets by registered type name and adds them
 * through the same CreateClip, AddChild and AddTrack that code uses.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/error.h"
#include "engine/content/json_file_reader.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"

namespace Engine {

namespace {

constexpr std::size_t deepestGroups = 64;  // Deeper nesting is refused rather than risk the native stack.

}  // namespace

Playable PlayableAsset::CreatePlayable(PlayableGraph& graph, SceneObject* owner) {
    (void)owner;
    return graph.Create(nullptr);
}

// Both checks come before anything is made, so a refused asset leaves the track unchanged. The
// returned reference survives later additions, because each clip is its own object and the list
// holds only references to it.
TimelineClip& TrackAsset::CreateClip(Ref<PlayableAsset> asset, double start, double duration) {
    if (!asset) throw Error("a clip of track {} needs an asset", name);
    if (!AcceptsClip(*asset)) throw Error("track {} takes no clip of {}", name, asset->GetType().fullName());
    Ref<TimelineClip> clip = MakeRef<TimelineClip>();
    clip->asset = std::move(asset);
    clip->start = start;
    clip->duration = duration;
    clip->_track = this;
    _clips.push_back(clip);
    return *clip;
}

TrackAsset& TrackAsset::AddChild(Ref<TrackAsset> child) {
    if (!child) throw Error("a group needs a track to hold");
    // To hold children, a track must make no output and bind nothing, as GroupTrack does.
    if (isOutput() || bindingType()) throw Error("track {} holds no tracks: only a group does", name);
    // The group may not be in a timeline yet, in which case the child's timeline is null until
    // AddTrack adopts the whole group.
    child->Adopt(_timeline.get(), this);
    _children.push_back(child);
    return *child;
}

void TrackAsset::Adopt(TimelineAsset* timeline, TrackAsset* parent) {
    _timeline = timeline;
    _parent = parent;
    // Goes down the whole subtree: the timeline is the same for all, while each child gets its
    // direct holder as parent.
    for (const Ref<TrackAsset>& child : _children) child->Adopt(timeline, this);
}

const Type* TrackAsset::bindingType() const { return TypeOf<SceneObject>(); }

bool TrackAsset::AcceptsClip(const PlayableAsset& asset) const {
    (void)asset;
    return true;
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, SceneObject* owner, int inputCount) {
    (void)owner;
    return graph.Create(nullptr, inputCount);
}

// Starts from 0, so an empty track ends at 0. Clips ending at 3 and 5 with a child track ending at
// 7 give 7. Muted tracks count as well.
double TrackAsset::end() const {
    double last = 0;
    for (const Ref<TimelineClip>& clip : _clips) last = std::max(last, clip->end());
    for (const Ref<TrackAsset>& child : _children) last = std::max(last, child->end());
    return last;
}

bool GroupTrack::AcceptsClip(const PlayableAsset& asset) const {
    (void)asset;
    return false;
}

double TimelineAsset::duration() const {
    // A fixed duration of 0 is a real length. A fixed 4 also wins over a last clip that ends at 6,
    // so the director wraps at 4.
    if (fixedDuration >= 0) return fixedDuration;
    double last = 0;
    for (const Ref<TrackAsset>& track : _tracks) last = std::max(last, track->end());
    return last;
}

TrackAsset& TimelineAsset::AddTrack(Ref<TrackAsset> track) {
    if (!track) throw Error("a timeline needs a track to hold");
    // A null parent marks a track at the top. Tracks already inside a group receive the timeline
    // here too.
    track->Adopt(this, nullptr);
    _tracks.push_back(track);
    return *track;
}

namespace {

// Adds a track before its children and keeps sibling order. A group is left out when only outputs
// are wanted, but its children are still visited: A, G(B, C), D gives A, B, C, D. The director
// evaluates tracks in this order.
void Collect(const std::vector<Ref<TrackAsset>>& tracks, bool outputsOnly, std::vector<TrackAsset*>& into) {
    for (const Ref<TrackAsset>& track : tracks) {
        if (!outputsOnly || track->isOutput()) into.push_back(track.get());
        Collect(track->children(), outputsOnly, into);
    }
}

}  // namespace

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
    std::vector<TrackAsset*> tracks;
    Collect(_tracks, true, tracks);
    return tracks;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> bindings;
    for (TrackAsset* track : GetOutputTracks()) bindings.push_back({track->name, track});
    return bindings;
}

/// Reads timeline files.
class TimelineFile : public JsonFileReader {
public:
    using JsonFileReader::JsonFileReader;

    Ref<TimelineAsset> Read(std::string_view text) {
        Json json = ParseObject(text);
        Keys(json, "", {"name", "duration", "tracks"});
        Ref<TimelineAsset> timeline = MakeRef<TimelineAsset>();
        timeline->name = Get<std::string>(json, "name", "", "");
        // Without a duration the value is -1, so the length follows the last clip.
        timeline->fixedDuration = Get<double>(json, "duration", -1.0, "");
        if (json.contains("tracks")) {
            const Json& tracks = Array(json["tracks"], "/tracks");
            for (std::size_t i = 0; i < tracks.size(); ++i)
                timeline->AddTrack(Track(tracks[i], "/tracks/" + std::to_string(i), 0));
        }
        return timeline;
    }

private:
    const Json& Array(const Json& json, const std::string& path) const {
        if (!json.is_array()) Fail(path, "an array was expected");
        return json;
    }

    /// A new object of the registered type named at `json["type"]`, which must be a `Base`.
    template <class Base>
    Ref<Base> Make(const Json& json, const std::string& path, std::string_view what) const {
        // The checks run from the shape of the JSON to the type, and each relies on Fail not
        // returning, since the next one uses what was just tested.
        if (!json.is_object()) Fail(path, "an object was expected");
        auto found = json.find("type");
        if (found == json.end() || !found->is_string()) Fail(path + "/type", "a type name was expected");
        const std::string& name = found->get_ref<const std::string&>();
        const Type* type = Registry::instance().Find(name);
        if (!type) Fail(path + "/type", fmt::format("unknown type {}", name));
        const Type* base = TypeOf<Base>();
        // Tested before creating, so a type that is no Base or cannot be created is never
        // instantiated.
        if (!base || !type->IsA(*base) || !type->canCreate())
            Fail(path + "/type", fmt::format("{} is no {} that can be made", name, what));
        // The object from CreateInstance lives until the end of this statement, long enough for
        // made to take its own reference.
        Ref<Base> made(dynamic_cast<Base*>(type->CreateInstance().get()));
        if (!made) Fail(path + "/type", fmt::format("{} made no {}", name, what));
        // ReadFields takes text, so the parsed value is written out again; the path lets its
        // errors point into this file.
        if (json.contains("fields")) SceneFile::ReadFields(*made, json["fields"].dump(), _file, path + "/fields");
        return made;
    }

    Ref<TrackAsset> Track(const Json& json, const std::string& path, std::size_t depth) {
        // Top tracks have depth 0, so depth 64 is still read and a track at depth 65 is refused
        // before its own children are visited.
        if (depth > deepestGroups) Fail(path, "the groups are nested too deep");
        Ref<TrackAsset> track = Make<TrackAsset>(json, path, "track");
        Keys(json, path, {"type", "name", "muted", "fields", "clips", "children"});
        // Assigned after Make has filled the fields, so these values replace any that fields set.
        // The name must also be there before the clips are read, as their errors quote it.
        track->name = Get<std::string>(json, "name", "", path);
        track->muted = Get<bool>(json, "muted", false, path);
        if (json.contains("clips")) {
            const Json& clips = Array(json["clips"], path + "/clips");
            for (std::size_t i = 0; i < clips.size(); ++i) Clip(clips[i], path + "/clips/" + std::to_string(i), *track);
        }
        if (json.contains("children")) {
            const Json& children = Array(json["children"], path + "/children");
            // AddChild makes the same test, but failing here names the place in the file. An empty
            // list is accepted on any track.
            if (!children.empty() && (track->isOutput() || track->bindingType()))
                Fail(path + "/children", "only a group holds tracks");
            for (std::size_t i = 0; i < children.size(); ++i)
                track->AddChild(Track(children[i], path + "/children/" + std::to_string(i), depth + 1));
        }
        return track;
    }

    void Clip(const Json& json, const std::string& path, TrackAsset& track) {
        if (!json.is_object()) Fail(path, "an object was expected");
        Keys(json, path, {"start", "duration", "clipIn", "timeScale", "displayName", "asset"});
        auto found = json.find("asset");
        if (found == json.end()) Fail(path, "asset is missing");
        Ref<PlayableAsset> asset = Make<PlayableAsset>(*found, path + "/asset", "clip asset");
        // Checked ahead of CreateClip for the same reason: the error then carries the path of the
        // asset's type.
        if (!track.AcceptsClip(*asset))
            Fail(path + "/asset/type", fmt::format("track {} takes no {}", track.name, asset->GetType().fullName()));
        const double start = Get<double>(json, "start", 0.0, path);
        // The asset's fields are already filled, so its own duration can serve as the default. An
        // asset without a length gives 0, and such a clip is active only at exactly its start
        // time.
        const double duration = Get<double>(json, "duration", asset->duration(), path);
        // Written as a negation so that NaN from an asset's duration fails too.
        if (!(duration >= 0)) Fail(path + "/duration", "a clip cannot last less than nothing");
        TimelineClip& clip = track.CreateClip(asset, start, duration);
        clip.clipIn = Get<double>(json, "clipIn", 0.0, path);
        // The scale changes how much of the asset is passed through, not the clip's length: 3
        // seconds at scale 2 cover 6 seconds of the asset.
        clip.timeScale = Get<double>(json, "timeScale", 1.0, path);
        clip.displayName = Get<std::string>(json, "displayName", "", path);
    }
};

Ref<TimelineAsset> TimelineAsset::FromJson(std::string_view text, std::string_view file) {
    return TimelineFile(file).Read(text);
}

}  // namespace Engine
