#pragma once

#include <string>
#include <vector>

#include "client/util/containers/serializable_dictionaries.h"
#include "engine/physics/contacts.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
class TrackAsset;
}  // namespace Engine

namespace GameFrameWork {

/// Rebinds, each time it is enabled, the tracks of the director on its object named in `dynBindTrackName` to the
/// objects found by the paths at the same index of `dynBindObjPath`, then rebuilds the director's graph. A path
/// "Root/a/b" starts at the active object named Root and goes down its children "a/b"; a control track's clips get
/// the object as their source instead. A name without a path, or a path that finds nothing, leaves its track alone.
/// To rebind again, disable and enable it.
class TimeLineDynBinder final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<TimeLineDynBinder>& type);

    std::vector<std::string> dynBindTrackName;
    std::vector<std::string> dynBindObjPath;

    /// The scene object a binder path names, or null.
    static Engine::SceneObject* FindByPath(std::string_view path);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Handle<Engine::PlayableDirector> _director;
};

/// On an object that enters trigger volumes (`TimelineColliderTrigger`): plays its enter or exit directors, first
/// binding their named tracks to fixed objects or to children of the volume's contact object. Lists run in
/// parallel with `dynBindTrackName`; an index past a list's end counts as no entry.
class TimelineColliderDirectorBind final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<TimelineColliderDirectorBind>& type);

    std::vector<Engine::Handle<Engine::PlayableDirector>> bindEnterDirectors;
    std::vector<Engine::Handle<Engine::PlayableDirector>> bindExitDirectors;
    bool isTriggerEnterHide = false;      ///< After an enter, deactivate this object.
    bool isTrrggerExitHide = false;       ///< After an exit, deactivate this object.
    bool needEnterDirectorsStop = false;  ///< On exit, first stop the enter directors.
    bool needExitDirectorsStop = false;   ///< On enter, first stop the exit directors.
    std::vector<std::string> dynBindTrackName;
    std::vector<Engine::Handle<Engine::Object>> dynBindObj;
    std::vector<std::string> dynBindColliderObj;  ///< Child paths under the contact object.
    std::vector<Engine::Handle<Engine::Transform>> dynBindPosParent;
    std::vector<std::string> dynBindColliderPosParent;
    std::vector<Engine::Handle<Engine::Transform>> dynBindRotTarget;
    std::vector<std::string> dynBindColliderRotTarget;
    /// Director object name to the name the contact object must have for that director to play.
    Engine::Ref<DictionaryKStringVString> directorsMatchCollider = Engine::MakeRef<DictionaryKStringVString>();

    void TriggerEnterHandler(Engine::SceneObject* colliderObj);
    void TriggerExitHandler(Engine::SceneObject* colliderObj);

private:
    void Run(const std::vector<Engine::Handle<Engine::PlayableDirector>>& play,
             const std::vector<Engine::Handle<Engine::PlayableDirector>>& stop, bool stopFirst, bool hide,
             Engine::SceneObject* colliderObj);
    void Bind(Engine::PlayableDirector& director, Engine::SceneObject* contact) const;
};

/// A trigger volume that hands contacts to the entering object's `TimelineColliderDirectorBind` and can report
/// them to the scripts as "SignalCommonReceive" with [contact object, "TriggerEnter_" or "TriggerExit_" +
/// `signalParmStr`, the entering object].
class TimelineColliderTrigger final : public Engine::Behaviour, public Engine::ContactListener {
public:
    static void Reflect(Engine::TypeBuilder<TimelineColliderTrigger>& type);

    bool isTriggerBind = true;
    bool isBindParent = false;   ///< The contact object is this object's parent.
    bool isTriggerHide = false;  ///< After an enter handed to a director bind, deactivate this object.
    bool isSimulateLuaSignal = false;
    std::string signalParmStr;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::SceneObject* Contact() const;
};

/// The binding a binder gives `track` for the object `chosen`: the component the track drives, or the object.
Engine::Object* ConvertForTrack(const Engine::TrackAsset& track, Engine::Object* chosen);

}  // namespace GameFrameWork
