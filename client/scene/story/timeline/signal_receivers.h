#pragma once

#include <string>

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {
class BoxCollider;
class NavmeshCut;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace GameFrameWork {

/// What timeline signals call to reach the scripts through the event bus.
class SignalCommonLuaReceiver final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SignalCommonLuaReceiver>& type);

    /// Sends "SignalCommonReceive" with [this object, parmString].
    void SignalCommonReceive(const std::string& parmString);
    /// Sends the event named `evtType` with [this object].
    void SignalCommonReceiveEventType(const std::string& evtType);
    /// Sends "SignalCommonReceive" for this object as the instance, with [param].
    void SignalCommonReceiveParam(const std::string& param);
};

/// Fits the box collider and the navigation cut of its object to its skinned mesh's current bounds, before its
/// first frame and whenever a signal calls `UpdateCollider`. `sizeOffset` scales the box's size into the cut's.
class SignalUpdateColliderReceiver final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SignalUpdateColliderReceiver>& type);

    Engine::Vector3 sizeOffset;

    void UpdateCollider();

protected:
    void OnCreate() override;
    void OnStart() override { UpdateCollider(); }

private:
    Engine::Handle<Engine::BoxCollider> _myCollider;
    Engine::Handle<Engine::NavmeshCut> _myNavmeshCut;
    Engine::Handle<Engine::SkinnedMeshRenderer> _mySkinMesh;
};

}  // namespace GameFrameWork
