// How the timeline module's classes appear to scripts, templates and clones.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/content_importers.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_types.h"
#include "engine/timeline/tracks.h"

namespace Engine {

// No Base is listed because this struct does not derive from Object. The strings here and below
// are the names seen from outside: renaming a C++ member leaves them as they are, while editing a
// string changes the name that scripts and templates have to use.
void ExposedReference::Reflect(TypeBuilder<ExposedReference>& type) {
    type.Constructor<>()
        .Field("exposedName", &ExposedReference::exposedName)
        .Field("defaultValue", &ExposedReference::defaultValue);
}

// Unlike the assets that build on it, this type lists no constructor. Its duration comes with a
// getter alone, and the derived assets below take it from here through Base instead of listing it
// again.
void PlayableAsset::Reflect(TypeBuilder<PlayableAsset>& type) {
    type.Base<Object>().Property("duration", &PlayableAsset::duration);
}

// Fields are bound to the data members themselves, so no setter runs when one is written. The end
// and parentTrack have a getter only and cannot be assigned through this description.
void TimelineClip::Reflect(TypeBuilder<TimelineClip>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("clipIn", &TimelineClip::clipIn)
        .Field("timeScale", &TimelineClip::timeScale)
        .Field("displayName", &TimelineClip::displayName)
        .Field("asset", &TimelineClip::asset)
        .Property("end", &TimelineClip::end)
        .Property("parentTrack", &TimelineClip::parentTrack);
}

// The place of a track in the tree, its parent and timelineAsset, is readable but has no setter
// here; name and muted are plain fields.
void TrackAsset::Reflect(TypeBuilder<TrackAsset>& type) {
    type.Base<PlayableAsset>()
        .Constructor<>()
        .Field("name", &TrackAsset::name)
        .Field("muted", &TrackAsset::muted)
        .Property("parent", &TrackAsset::parent)
        .Property("timelineAsset", &TrackAsset::timelineAsset)
        .Method("GetClips",
                [](const TrackAsset& self) {
                    // The list handed out is a fresh copy in the track's order, so adding to it or
                    // removing from it leaves the track unchanged. Its pointers own nothing: the
                    // clips live through the references the track holds.
                    std::vector<TimelineClip*> clips;
                    for (const Ref<TimelineClip>& clip : self.clips()) clips.push_back(clip.get());
                    return clips;
                })
        .Method("GetChildTracks", [](const TrackAsset& self) {
            // Only the entries of children() are listed, without descending into them; a caller
            // walks deeper by asking each child in turn.
            std::vector<TrackAsset*> tracks;
            for (const Ref<TrackAsset>& track : self.children()) tracks.push_back(track.get());
            return tracks;
        });
}

// Adds no members of its own. The constructor makes the type creatable, and everything else comes
// from TrackAsset.
void GroupTrack::Reflect(TypeBuilder<GroupTrack>& type) { type.Base<TrackAsset>().Constructor<>(); }

// GetOutputTracks is bound directly, while the root tracks are held as references and need the
// small adapter below.
void TimelineAsset::Reflect(TypeBuilder<TimelineAsset>& type) {
    type.Base<PlayableAsset>()
        .Constructor<>()
        .Field("name", &TimelineAsset::name)
        .Method("GetOutputTracks", &TimelineAsset::GetOutputTracks)
        .Method("GetRootTracks", [](const TimelineAsset& self) {
            // The same conversion as for a track's children, applied to the top level: a copied
            // list of pointers that do not keep the tracks alive.
            std::vector<TrackAsset*> tracks;
            for (const Ref<TrackAsset>& track : self.rootTracks()) tracks.push_back(track.get());
            return tracks;
        });
}

// The clip and its offset are stored per asset; AnimationTrack below has a separate clip and
// offset of its own under the infiniteClip names.
void AnimationPlayableAsset::Reflect(TypeBuilder<AnimationPlayableAsset>& type) {
    type.Base<PlayableAsset>()
        .Constructor<>()
        .Field("clip", &AnimationPlayableAsset::clip)
        .Field("position", &AnimationPlayableAsset::position)
        .Field("eulerAngles", &AnimationPlayableAsset::eulerAngles);
}

// Base leads through TrackAsset to PlayableAsset, so name, muted, the track lists and duration are
// not repeated here.
void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& type) {
    type.Base<TrackAsset>()
        .Constructor<>()
        .Field("infiniteClip", &AnimationTrack::infiniteClip)
        .Field("infiniteClipOffsetPosition", &AnimationTrack::infiniteClipOffsetPosition)
        .Field("infiniteClipOffsetEulerAngles", &AnimationTrack::infiniteClipOffsetEulerAngles);
}

// These are settings without setters, so code that uses them has to read the current values
// itself; nothing here announces a change.
void ControlPlayableAsset::Reflect(TypeBuilder<ControlPlayableAsset>& type) {
    type.Base<PlayableAsset>()
        .Constructor<>()
        .Field("sourceGameObject", &ControlPlayableAsset::sourceGameObject)
        .Field("active", &ControlPlayableAsset::active)
        .Field("updateParticle", &ControlPlayableAsset::updateParticle)
        .Field("updateDirector", &ControlPlayableAsset::updateDirector);
}

void ControlTrack::Reflect(TypeBuilder<ControlTrack>& type) { type.Base<TrackAsset>().Constructor<>(); }

// Like ExposedReference, this is described without a Base, so it has no members beyond the four
// listed.
void SignalEmitter::Reflect(TypeBuilder<SignalEmitter>& type) {
    type.Constructor<>()
        .Field("time", &SignalEmitter::time)
        .Field("signal", &SignalEmitter::signal)
        .Field("retroactive", &SignalEmitter::retroactive)
        .Field("emitOnce", &SignalEmitter::emitOnce);
}

// The markers are a writable field, in contrast to a track's clips, which are offered only as a
// copied list.
void SignalTrack::Reflect(TypeBuilder<SignalTrack>& type) {
    type.Base<TrackAsset>().Constructor<>().Field("markers", &SignalTrack::markers);
}

void SignalReaction::Reflect(TypeBuilder<SignalReaction>& type) {
    type.Constructor<>()
        .Field("target", &SignalReaction::target)
        .Field("method", &SignalReaction::method)
        .Field("argument", &SignalReaction::argument);
}

void SignalReceiverEntry::Reflect(TypeBuilder<SignalReceiverEntry>& type) {
    type.Constructor<>()
        .Field("signal", &SignalReceiverEntry::signal)
        .Field("reactions", &SignalReceiverEntry::reactions);
}

// Being a Behaviour, the receiver sits on a scene object. OnNotify is listed so that it can also
// be called by name, and entries is the data it is set up with.
void SignalReceiver::Reflect(TypeBuilder<SignalReceiver>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("entries", &SignalReceiver::entries)
        .Method("OnNotify", &SignalReceiver::OnNotify);
}

// A binding is keyed by a track, whereas DirectorReference below is keyed by a name; the director
// offers separate get, set and clear methods for the two.
void DirectorBinding::Reflect(TypeBuilder<DirectorBinding>& type) {
    type.Constructor<>().Field("track", &DirectorBinding::track).Field("value", &DirectorBinding::value);
}

void DirectorReference::Reflect(TypeBuilder<DirectorReference>& type) {
    type.Constructor<>().Field("name", &DirectorReference::name).Field("value", &DirectorReference::value);
}

void PlayableDirector::Reflect(TypeBuilder<PlayableDirector>& type) {
    using D = PlayableDirector;
    // The underscored members are listed as Private, and the asset's public way in is
    // playableAsset, whose writes go through SetPlayableAsset. The time and speed also have
    // setters, while duration and state are read-only. GetReferenceValue passes its valid flag
    // through by reference, so a caller can tell a reference that holds null from a name that has
    // none.
    type.Base<Behaviour>()
        .Constructor<>()
        .Private("_asset", &D::_asset)
        .Private("_bindings", &D::_bindings)
        .Private("_references", &D::_references)
        .Field("playOnAwake", &D::playOnAwake)
        .Field("extrapolationMode", &D::extrapolationMode)
        .Field("timeUpdateMode", &D::timeUpdateMode)
        .Field("initialTime", &D::initialTime)
        .Property("playableAsset", &D::playableAsset, &D::SetPlayableAsset)
        .Property("duration", &D::duration)
        .Property("time", &D::time, &D::SetTime)
        .Property("state", &D::state)
        .Property("speed", &D::speed, &D::SetSpeed)
        .Method("Play", &D::Play)
        .Method("Pause", &D::Pause)
        .Method("Resume", &D::Resume)
        .Method("Stop", &D::Stop)
        .Method("Evaluate", &D::Evaluate)
        .Method("RebuildGraph", &D::RebuildGraph)
        .Method("GetGenericBinding", &D::GetGenericBinding)
        .Method("SetGenericBinding", &D::SetGenericBinding)
        .Method("ClearGenericBinding", &D::ClearGenericBinding)
        .Method("GetReferenceValue",
                [](const D& self, const std::string& name, bool& valid) { return self.GetReferenceValue(name, valid); })
        .Method("SetReferenceValue",
                [](D& self, const std::string& name, Object* value) { self.SetReferenceValue(name, value); })
        .Method("ClearReferenceValue", [](D& self, const std::string& name) { self.ClearReferenceValue(name); })
        .Field("played", &D::played)
        .Field("paused", &D::paused)
        .Field("stopped", &D::stopped);
}

// Describes the module's enums and classes to the registry under their full "Engine." names. The
// importer and the frame step are set up separately, in RegisterTimeline.
void RegisterTimelineTypes(Registry& registry) {
    registry.Enum<PlayState>("Engine.PlayState").Item("Paused", PlayState::Paused).Item("Playing", PlayState::Playing);
    registry.Enum<DirectorWrapMode>("Engine.DirectorWrapMode")
        .Item("Hold", DirectorWrapMode::Hold)
        .Item("Loop", DirectorWrapMode::Loop)
        .Item("None", DirectorWrapMode::None);
    registry.Enum<DirectorUpdateMode>("Engine.DirectorUpdateMode")
        .Item("GameTime", DirectorUpdateMode::GameTime)
        .Item("UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime)
        .Item("Manual", DirectorUpdateMode::Manual);
    // Each base from this module is added ahead of the types derived from it, such as
    // PlayableAsset before TrackAsset and TrackAsset before GroupTrack; a new type fits in after
    // its base.
    registry.Add<ExposedReference>("Engine.ExposedReference");
    registry.Add<PlayableAsset>("Engine.PlayableAsset");
    registry.Add<TimelineClip>("Engine.TimelineClip");
    registry.Add<TrackAsset>("Engine.TrackAsset");
    registry.Add<GroupTrack>("Engine.GroupTrack");
    registry.Add<TimelineAsset>("Engine.TimelineAsset");
    registry.Add<AnimationPlayableAsset>("Engine.AnimationPlayableAsset");
    registry.Add<AnimationTrack>("Engine.AnimationTrack");
    registry.Add<ControlPlayableAsset>("Engine.ControlPlayableAsset");
    registry.Add<ControlTrack>("Engine.ControlTrack");
    registry.Add<SignalEmitter>("Engine.SignalEmitter");
    registry.Add<SignalTrack>("Engine.SignalTrack");
    registry.Add<SignalReaction>("Engine.SignalReaction");
    registry.Add<SignalReceiverEntry>("Engine.SignalReceiverEntry");
    registry.Add<SignalReceiver>("Engine.SignalReceiver");
    registry.Add<DirectorBinding>("Engine.DirectorBinding");
    registry.Add<DirectorReference>("Engine.DirectorReference");
    registry.Add<PlayableDirector>("Engine.PlayableDirector");
}

// Repeated calls do nothing. Without the flag, a second call would add the director step to the
// animation phase once more.
void RegisterTimeline() {
    static bool done = false;
    if (done) return;
    done = true;
    ContentImporters::RegisterOnMainThread(".playable", [](const AssetSource& source) {
        Ref<TimelineAsset> timeline = TimelineAsset::FromJson(AsText(source.bytes), source.path);
        // A name given in the file wins; otherwise the timeline is named after its path.
        if (timeline->name.empty()) timeline->name = std::string(AssetNameIndex::BareName(source.path));
        // The explicit type makes the lambda return a general object reference, not one to a
        // timeline.
        return Ref<Object>(timeline);
    });
    // Times are read inside the lambda, so each step gets the current ones and not those at
    // registration. Both the scaled and the unscaled step are passed, since timeUpdateMode is set
    // per director.
    Player::AddPhase(Player::Phase::Animation,
                     [] { PlayableDirector::StepAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace Engine
