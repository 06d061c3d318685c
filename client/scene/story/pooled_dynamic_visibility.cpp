/*
 * Mirrors a list of transforms into the sphere array of a culling group and passes the group's
 * visibility changes on by list index. Sphere i belongs to transform i, and this shared index is
 * what ties the list, the spheres and the callbacks together. InitializeVisibility builds the
 * group, Refresh rewrites the spheres each update, and disabling takes the group down, after which
 * InitializeVisibility must be called again.
 */
#include "client/scene/story/pooled_dynamic_visibility.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

constexpr int leastCapacity = 8;

// A transform that is gone gets a sphere at the origin instead of being skipped, so the indices
// after it do not shift.
Engine::BoundingSphere SphereOf(const Engine::Handle<Engine::Transform>& transform, float radius) {
    const Engine::Transform* alive = transform.get();
    return {alive ? alive->position() : Engine::Vector3(), radius};
}

}  // namespace

int PooledDynamicVisibility::sphereCapacity() const { return _cullingGroup ? int(_cullingGroup->spheres().size()) : 0; }

void PooledDynamicVisibility::InitializeVisibility(Engine::Camera* camera) {
    DisposeGroup();
    const int count = int(instanceTransforms.size());
    // The array may be longer than the list: 3 transforms get 8 spheres, and the count set below
    // tells the group to use the first 3.
    std::vector<Engine::BoundingSphere> spheres(std::size_t(std::max(count, leastCapacity)));
    for (int i = 0; i < count; ++i)
        spheres[std::size_t(i)] = SphereOf(instanceTransforms[std::size_t(i)], sphereRadius);
    _currentCount = count;
    _cullingGroup = Engine::MakeRef<Engine::CullingGroup>();
    _cullingGroup->targetCamera = camera;
    // The lambda holds a bare pointer to this component, so DisposeGroup clears it before the
    // group is let go.
    _cullingGroup->onStateChanged = [this](const Engine::CullingGroupEvent& event) { OnStateChanged(event); };
    _cullingGroup->SetBoundingSpheres(std::move(spheres));
    _cullingGroup->SetBoundingSphereCount(count);
}

void PooledDynamicVisibility::AddInstance(Engine::Transform* transform) {
    instanceTransforms.emplace_back(transform);
    _currentCount = int(instanceTransforms.size());
    if (!_cullingGroup) return;  // No spheres yet: they are made from the list when the group is.
    std::vector<Engine::BoundingSphere>& spheres = _cullingGroup->spheres();
    // Doubling keeps repeated adding cheap: the ninth transform turns 8 spheres into 16. The
    // larger of the two sizes is taken because a list can also jump, say from 8 to 20, where
    // doubling to 16 would be too short for the writes below.
    if (int(spheres.size()) < _currentCount)
        spheres.resize(std::size_t(std::max(int(spheres.size()) * 2, _currentCount)));
    spheres[std::size_t(_currentCount - 1)] = SphereOf(instanceTransforms.back(), sphereRadius);
    _cullingGroup->SetBoundingSphereCount(_currentCount);
}

void PooledDynamicVisibility::RemoveInstance(Engine::Transform* transform) {
    auto found = std::find_if(instanceTransforms.begin(), instanceTransforms.end(),
                              [transform](const auto& held) { return held.get() == transform; });
    if (found == instanceTransforms.end()) return;
    // The list closes the gap at once, but the spheres keep their old places until the next
    // Refresh writes them by the new indices.
    instanceTransforms.erase(found);
    _currentCount = int(instanceTransforms.size());
    if (_cullingGroup) _cullingGroup->SetBoundingSphereCount(_currentCount);
}

void PooledDynamicVisibility::OnUpdate() { Refresh(); }

void PooledDynamicVisibility::Refresh() {
    if (!_cullingGroup) return;
    std::vector<Engine::BoundingSphere>& spheres = _cullingGroup->spheres();
    // Lua may have replaced the list since: the spheres follow it.
    _currentCount = int(instanceTransforms.size());
    if (int(spheres.size()) < _currentCount)
        spheres.resize(std::size_t(std::max(int(spheres.size()) * 2, _currentCount)));
    for (int i = 0; i < _currentCount; ++i)
        spheres[std::size_t(i)] = SphereOf(instanceTransforms[std::size_t(i)], sphereRadius);
    _cullingGroup->SetBoundingSphereCount(_currentCount);
}

void PooledDynamicVisibility::OnStateChanged(const Engine::CullingGroupEvent& event) {
    // An object removed after the event was raised is no longer in the list.
    if (event.index >= int(instanceTransforms.size())) return;
    // A copy: the callback may replace itself.
    const Engine::Delegate<void(int)> callback = event.isVisible ? OnVisibleCallback : OnInvisibleCallback;
    if (callback) callback(event.index);
}

void PooledDynamicVisibility::OnDisable() { DisposeGroup(); }

void PooledDynamicVisibility::DisposeGroup() {
    if (!_cullingGroup) return;
    // Cleared first, so that a change raised while the group is being taken down does not call
    // back into this component.
    _cullingGroup->onStateChanged = nullptr;
    _cullingGroup->MarkDestroyed();
    _cullingGroup = nullptr;
}

}  // namespace GameFrameWork
