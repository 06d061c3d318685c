/*
 * Answers timeline signals in two ways: by sending events to the scripts, and by refitting an
 * object's collider and navigation cut to its skinned mesh. The fitting relies on components
 * looked up once in OnCreate, which must run before UpdateCollider. Without a mesh nothing
 * changes; a missing collider or cut is passed over and the other is still fitted.
 */
#include "client/scene/story/timeline/signal_receivers.h"

#include <cmath>

#include "client/core/events/event_manager.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void SignalCommonLuaReceiver::SignalCommonReceive(const std::string& parmString) {
    EventManager::instance().SendEvent("SignalCommonReceive", {}, {Engine::Value(object()), Engine::Value(parmString)});
}

void SignalCommonLuaReceiver::SignalCommonReceiveEventType(const std::string& evtType) {
    EventManager::instance().SendEvent(evtType, {}, {Engine::Value(object())});
}

void SignalCommonLuaReceiver::SignalCommonReceiveParam(const std::string& param) {
    EventManager::instance().SendEvent("SignalCommonReceive", Engine::Value(object()), {Engine::Value(param)});
}

void SignalUpdateColliderReceiver::OnCreate() {
    _myCollider = GetComponent<Engine::BoxCollider>();
    _myNavmeshCut = GetComponent<Engine::NavmeshCut>();
    _mySkinMesh = GetComponent<Engine::SkinnedMeshRenderer>();
}

void SignalUpdateColliderReceiver::UpdateCollider() {
    if (!_mySkinMesh) return;
    const Engine::Bounds bounds = _mySkinMesh->bounds();
    Engine::Transform& self = *transform();
    const Engine::Vector3 centre = self.InverseTransformPoint(bounds.center);
    Engine::Vector3 size = self.InverseTransformDirection(bounds.size());
    // Turning a size into local axes can flip signs: (2, 3, 1) on an object turned half round
    // about y becomes (-2, 3, -1). An extent has to be positive, so the signs are dropped.
    size = {std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    if (_myCollider) {
        _myCollider->SetCenter(centre);
        _myCollider->SetSize(size);
    }
    if (Engine::NavmeshCut* cut = _myNavmeshCut.get()) {
        cut->center = centre;
        // The cut is a flat rectangle over x and z with a height along y. A size of (2, 3, 1) with
        // a sizeOffset of (1.5, 1, 2) gives a rectangle of 3 by 2 and a height of 3; a factor of 0
        // flattens that side.
        cut->rectangleSize = {size.x * sizeOffset.x, size.z * sizeOffset.z};
        cut->height = size.y * sizeOffset.y;
        // The cut takes its new shape when it is placed again.
        cut->SetEnabled(false);
        cut->SetEnabled(true);
    }
}

}  // namespace GameFrameWork
