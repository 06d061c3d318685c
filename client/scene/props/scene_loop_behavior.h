#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

/// An endless strip of equal segments along the object's forward axis: as the camera focus moves along the strip,
/// the rearmost segment jumps ahead of the front one (or the front one behind the rear one), so that the strip
/// always covers the focus. Inert until `Init` with 2 segments or more. Checks every 6th frame and moves at most one
/// segment per check.
class SceneLoopBehavior final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SceneLoopBehavior>& type);

    static constexpr std::int32_t checkEvery = 6;  ///< Frames between checks.

    float loopStep = 45;  ///< Length of one segment, in local units along the strip.
    Engine::Handle<Engine::Transform> cameraFocus;
    std::int32_t loopNum = 1;
    /// Index of the rearmost segment, counted without bound both ways.
    std::int32_t firstIndex = 0;
    float adaptLen = 0;  ///< `loopStep` × `loopNum`: how far a segment jumps.
    float angle = 0;     ///< The strip's yaw in degrees, taken when created.
    std::vector<Engine::Handle<Engine::Transform>> child_loops;
    std::int32_t frame = 0;
    float oldz = 0;  ///< The focus's coordinate along the strip at the last check.

    /// Makes the strip of `num` segments: the first child stays where it is and copies of it follow at `loopStep`
    /// intervals. Fewer than 2 only sets the count. An Error when the object has no child.
    void Init(std::int32_t num);

private:
    void OnCreate() override;
    void OnUpdate() override;
};
