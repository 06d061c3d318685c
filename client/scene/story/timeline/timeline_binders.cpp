/*
 * Connects timeline tracks to scene objects at run time, matching them by track name. Work starts
 * either when a path binder is enabled or when a trigger volume passes a contact to the bind
 * component on the entering object. That component may stop one list of directors, then for each
 * director it plays binds the tracks, re-enables any path binder beside it and calls Play. Both
 * routes share the conversion to the component a track drives, and both rebuild the director's
 * graph once their bindings are written. Where both bind the same track, the path binder writes
 * last and so wins.
 */
#include "client/scene/story/timeline/timeline_binders.h"

#include <algorithm>

#include "client/core/events/event_manager.h"
#include "client/scene/story/timeline/story_tracks.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/tracks.h"

namespace GameFrameWork {

namespace {

/// The first index of `name` in `names`, or -1.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : int(found - names.begin());
}

/// `list[index]`, or the empty value past its end.
template <class T>
T At(const std::vector<T>& list, int index) {
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. Lists may
    // thus be shorter than the name list: a missing entry reads as an empty handle or string,
    // which callers treat as no entry.
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : T{};
}

/// The descendant of `root` at `path`, or null.
Engine::Transform* Below(Engine::SceneObject* root, const std::string& path) {
    // An empty path is what a missing list entry yields, so it means nothing to look for rather
    // than the root itself.
    if (!root || path.empty()) return nullptr;
    return root->transform().Find(path);
}

/// Sets (or, for none, clears) the source reference of every control clip of `track`.
void SetControlSources(Engine::PlayableDirector& director, const Engine::TrackAsset& track, Engine::Object* value) {
    for (const Engine::Ref<Engine::TimelineClip>& clip : track.clips()) {
        auto* control = dynamic_cast<Engine::ControlPlayableAsset*>(clip->asset.get());
        if (!control) continue;
        // The value is stored in the director's reference table under the clip's exposed name; the
        // clip asset itself is not changed.
        if (value)
            director.SetReferenceValue(control->sourceGameObject.exposedName, value);
        else
            director.ClearReferenceValue(control->sourceGameObject.exposedName);
    }
}

}  // namespace

Engine::Object* ConvertForTrack(const Engine::TrackAsset& track, Engine::Object* chosen) {
    // Stays null for track kinds not listed below, control tracks among them, and then the chosen
    // object is returned unconverted.
    const Engine::Type* kind = nullptr;
    if (dynamic_cast<const SkeletonPlayTrack*>(&track))
        kind = Engine::TypeOf<Engine::SkeletonAnimation>();
    else if (dynamic_cast<const DynamicStartPosMoveTrack*>(&track) ||
             dynamic_cast<const Engine::AnimationTrack*>(&track))
        kind = Engine::TypeOf<Engine::Animator>();
    else if (dynamic_cast<const ParticleLoopAddPlayTrack*>(&track))
        kind = Engine::TypeOf<Engine::ParticleSystem>();
    else if (dynamic_cast<const Engine::SignalTrack*>(&track))
        kind = Engine::TypeOf<Engine::SignalReceiver>();
    return kind ? Engine::ConvertBinding(chosen, kind) : chosen;
}

// Path binder.

Engine::SceneObject* TimeLineDynBinder::FindByPath(std::string_view path) {
    // For "Root/a/b" the slash is at 4, so the root name is "Root" and the rest is "a/b". Without
    // a slash, the whole path is the root name; a leading slash leaves that name empty and gives
    // null.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty()) return nullptr;
    Engine::SceneObject* root = Engine::SceneObject::Find(first);
    if (!root || slash == std::string_view::npos) return root;
    // Only the leading segment names the root: the rest is a path below it, whatever names it repeats.
    Engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? found->object() : nullptr;
}

void TimeLineDynBinder::OnCreate() { _director = GetComponent<Engine::PlayableDirector>(); }

void TimeLineDynBinder::OnEnable() {
    Engine::PlayableDirector* director = _director.get();
    Engine::TimelineAsset* timeline = director ? director->timeline() : nullptr;
    if (!timeline) return;
    // Keeps the director alive through the loop and the rebuild.
    const Engine::Ref<Engine::PlayableDirector> hold(director);
    for (const Engine::PlayableBinding& output : timeline->outputs()) {
        const int i = IndexOf(dynBindTrackName, output.streamName);
        if (i < 0 || std::size_t(i) >= dynBindObjPath.size()) continue;
        Engine::SceneObject* found = FindByPath(dynBindObjPath[std::size_t(i)]);
        if (!found) continue;
        // A control track takes its objects through its clips' source references, so here it gets
        // no generic binding.
        if (dynamic_cast<Engine::ControlTrack*>(output.sourceObject))
            SetControlSources(*director, *output.sourceObject, found);
        else
            director->SetGenericBinding(output.sourceObject, ConvertForTrack(*output.sourceObject, found));
    }
    director->RebuildGraph();
}

// Director binder.

void TimelineColliderDirectorBind::TriggerEnterHandler(Engine::SceneObject* colliderObj) {
    // The lists swap roles between enter and exit: the first is played, the second is stopped if
    // the flag is set.
    Run(bindEnterDirectors, bindExitDirectors, needExitDirectorsStop, isTriggerEnterHide, colliderObj);
}

void TimelineColliderDirectorBind::TriggerExitHandler(Engine::SceneObject* colliderObj) {
    Run(bindExitDirectors, bindEnterDirectors, needEnterDirectorsStop, isTrrggerExitHide, colliderObj);
}

void TimelineColliderDirectorBind::Run(const std::vector<Engine::Handle<Engine::PlayableDirector>>& play,
                                       const std::vector<Engine::Handle<Engine::PlayableDirector>>& stop,
                                       bool stopFirst, bool hide, Engine::SceneObject* colliderObj) {
    const Engine::Ref<TimelineColliderDirectorBind> hold(this);
    // Copies: a director's hooks may change the lists.
    const auto playing = play;
    // Stopping comes first, so a director in both lists ends up playing. The temporary copy lives
    // until the loop ends.
    if (stopFirst) {
        for (const auto& director : std::vector(stop))
            if (director) director->Stop();
    }
    for (const auto& handle : playing) {
        Engine::PlayableDirector* director = handle.get();
        if (!director || !director->object()) continue;
        std::string wanted;
        // The name filter applies only to directors with an entry. With "DirA" mapped to "Gate",
        // DirA is skipped for a contact named "Door", while a director without an entry plays for
        // either. A null contact bypasses the filter.
        if (colliderObj && directorsMatchCollider &&
            directorsMatchCollider->TryGetValue(director->object()->name(), wanted) && wanted != colliderObj->name())
            continue;
        const Engine::Ref<Engine::PlayableDirector> keep(director);
        Bind(*director, colliderObj);
        // Its path bindings come after the contact's: enabling it (again) runs them now.
        if (auto* binder = director->GetComponent<TimeLineDynBinder>()) {
            // An enabled binder must be switched off first, or enabling it would change nothing
            // and its bindings would not run again. A disabled binder stays enabled afterwards.
            if (binder->enabled()) binder->SetEnabled(false);
            binder->SetEnabled(true);
        }
        director->Play();
    }
    // Reached even when every director was skipped, and done last so that hiding this object
    // cannot precede the binding and playing.
    if (hide && object()) object()->SetActive(false);
}

void TimelineColliderDirectorBind::Bind(Engine::PlayableDirector& director, Engine::SceneObject* contact) const {
    Engine::TimelineAsset* timeline = director.timeline();
    if (!timeline) return;
    for (const Engine::PlayableBinding& output : timeline->outputs()) {
        const int i = IndexOf(dynBindTrackName, output.streamName);
        if (i < 0) continue;
        Engine::TrackAsset& track = *output.sourceObject;
        // A fixed object takes priority; the child path under the contact is tried only when the
        // fixed entry is missing or null.
        Engine::Object* chosen = At(dynBindObj, i).get();
        if (!chosen) {
            Engine::Transform* below = Below(contact, At(dynBindColliderObj, i));
            chosen = below ? below->object() : nullptr;
        }
        // With nothing chosen, the track keeps the binding it already had.
        if (chosen) director.SetGenericBinding(&track, ConvertForTrack(track, chosen));
        if (dynamic_cast<DynamicStartPosMoveTrack*>(&track)) {
            Engine::Transform* posParent = At(dynBindPosParent, i).get();
            if (!posParent) posParent = Below(contact, At(dynBindColliderPosParent, i));
            Engine::Transform* rotTarget = At(dynBindRotTarget, i).get();
            if (!rotTarget) rotTarget = Below(contact, At(dynBindColliderRotTarget, i));
            // The two transforms belong to the clips, not the track, so they are set for each move
            // clip, even when no object was chosen for the track. One that was not found leaves
            // its reference as it was.
            for (const Engine::Ref<Engine::TimelineClip>& clip : track.clips()) {
                auto* move = dynamic_cast<DynamicStartPosMoveClip*>(clip->asset.get());
                if (!move) continue;
                if (posParent) director.SetReferenceValue(move->posParent.exposedName, posParent);
                if (rotTarget) director.SetReferenceValue(move->rotTarget.exposedName, rotTarget);
            }
            continue;
        }
        // Unlike the generic binding, a null choice is passed on here and clears the clips'
        // sources.
        if (dynamic_cast<Engine::ControlTrack*>(&track)) SetControlSources(director, track, chosen);
    }
    director.RebuildGraph();
}

// Trigger volume.

Engine::SceneObject* TimelineColliderTrigger::Contact() const {
    // An object without a parent falls through and serves as its own contact.
    if (isBindParent) {
        Engine::Transform* parent = transform()->parent();
        if (parent) return parent->object();
    }
    return object();
}

void TimelineColliderTrigger::OnTriggerEnter(Engine::Collider& other) {
    const Engine::Ref<TimelineColliderTrigger> hold(this);
    Engine::SceneObject* contact = Contact();
    Engine::SceneObject* entering = other.object();
    // Sent before the checks below, so scripts hear of the contact even when binding is off or the
    // other object has no director bind.
    if (isSimulateLuaSignal)
        EventManager::instance().SendEvent(
            "SignalCommonReceive", {},
            {Engine::Value(contact), Engine::Value("TriggerEnter_" + signalParmStr), Engine::Value(entering)});
    if (!isTriggerBind || !entering) return;
    // The bind component sits on the entering object, while the contact handed to it comes from
    // this volume's side.
    auto* bind = entering->GetComponent<TimelineColliderDirectorBind>();
    if (!bind) return;
    bind->TriggerEnterHandler(contact);
    if (isTriggerHide && object()) object()->SetActive(false);
}

void TimelineColliderTrigger::OnTriggerExit(Engine::Collider& other) {
    const Engine::Ref<TimelineColliderTrigger> hold(this);
    Engine::SceneObject* contact = Contact();
    Engine::SceneObject* entering = other.object();
    if (isSimulateLuaSignal)
        EventManager::instance().SendEvent(
            "SignalCommonReceive", {},
            {Engine::Value(contact), Engine::Value("TriggerExit_" + signalParmStr), Engine::Value(entering)});
    if (!isTriggerBind || !entering) return;
    // Leaving never hides the volume; `isTriggerHide` is read only on enter.
    if (auto* bind = entering->GetComponent<TimelineColliderDirectorBind>()) bind->TriggerExitHandler(contact);
}

}  // namespace GameFrameWork
