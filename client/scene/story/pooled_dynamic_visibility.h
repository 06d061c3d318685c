#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/culling_group.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Tells Lua which of a list of transforms come into or leave a camera's view, by the index in the list, through a
/// culling group over one sphere per transform. The spheres live in one array that grows by doubling and is
/// refreshed in place every frame. It works from `InitializeVisibility` until it is disabled.
class PooledDynamicVisibility final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<PooledDynamicVisibility>& type);

    std::vector<Engine::Handle<Engine::Transform>> instanceTransforms;
    Engine::Delegate<void(int)> OnVisibleCallback;
    Engine::Delegate<void(int)> OnInvisibleCallback;
    float sphereRadius = 0.5f;

    /// Starts watching through `camera`, replacing an earlier group.
    void InitializeVisibility(Engine::Camera* camera);
    /// Appends a transform. Before `InitializeVisibility` it is only listed: the spheres are made from the list then.
    void AddInstance(Engine::Transform* transform);
    /// Removes the first occurrence; the ones after it move down one index.
    void RemoveInstance(Engine::Transform* transform);

    Engine::CullingGroup* cullingGroup() const { return _cullingGroup.get(); }
    int sphereCapacity() const;
    int currentCount() const { return _currentCount; }

    /// Moves the spheres to their transforms; the update calls it.
    void Refresh();

private:
    void OnUpdate() override;
    void OnDisable() override;

    void OnStateChanged(const Engine::CullingGroupEvent& event);
    void DisposeGroup();

    Engine::Ref<Engine::CullingGroup> _cullingGroup;
    int _currentCount = 0;
};

}  // namespace GameFrameWork
