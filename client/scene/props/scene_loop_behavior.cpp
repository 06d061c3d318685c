/*
 * Keeps a strip of segments around a moving focus by moving segments from one end to the other.
 * Init builds the segments, and OnUpdate measures the focus along the strip's yaw and compares it
 * with the previous check. firstIndex grows and shrinks without bound, and wrapping it gives the
 * segment to move.
 */
#include "client/scene/props/scene_loop_behavior.h"

#include "engine/base/error.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"

namespace {

/// A segment index, wrapped into [0, count).
std::size_t Wrap(std::int64_t index, std::int32_t count) {
    // The remainder takes the sign of the index: with 4 segments, -1 gives -1 and becomes 3.
    const std::int64_t wrapped = index % count;
    return std::size_t(wrapped < 0 ? wrapped + count : wrapped);
}

}  // namespace

void SceneLoopBehavior::OnCreate() { angle = transform()->eulerAngles().y; }

void SceneLoopBehavior::Init(std::int32_t num) {
    loopNum = num;
    if (num < 2) return;
    if (transform()->childCount() == 0) throw Engine::Error("SceneLoopBehavior on {} has no segment to copy", name());
    Engine::Transform& first = transform()->GetChild(0);
    child_loops.emplace_back(&first);
    for (std::int32_t i = 1; i < num; ++i) {
        Engine::Ref<Engine::SceneObject> copy = Engine::SceneObject::Instantiate(*first.object(), transform());
        Engine::Transform& segment = copy->transform();
        segment.SetLocalRotation({0, 0, 0, 1});
        segment.SetLocalPosition({0, 0, loopStep * float(i)});
        child_loops.emplace_back(&segment);
    }
    firstIndex = 0;
    adaptLen = loopStep * float(loopNum);
}

void SceneLoopBehavior::OnUpdate() {
    if (loopNum < 2) return;
    frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) + 1u);  // Scripts may set it; it wraps.
    if (frame % checkEvery != 0) return;
    const Engine::Transform* focus = cameraFocus.get();
    if (!focus) return;
    // The world origin is the pivot: the strip's own position is not taken off.
    const float z = (Engine::Quaternion::Euler(0, -angle, 0) * focus->position()).z;
    const auto move = [&](std::int64_t index, float by) {
        Engine::Transform* segment =
            child_loops.empty() ? nullptr : child_loops[Wrap(index, loopNum) % child_loops.size()].get();
        if (!segment) return;
        Engine::Vector3 at = segment->localPosition();
        at.z += by;
        segment->SetLocalPosition(at);
    };
    // With a step of 45 and 4 segments, passing 45 forward moves segment 0 by +180 and makes
    // firstIndex 1. Moving back below 45 * (4 + 1 - 2) = 135 then undoes it. A focus that has not
    // moved along the strip changes nothing.
    if (z - oldz > 0 && z > loopStep * float(firstIndex + 1)) {
        move(firstIndex, adaptLen);
        ++firstIndex;
    } else if (z - oldz < 0 && z < loopStep * float(loopNum + firstIndex - 2)) {
        move(std::int64_t(loopNum) + firstIndex - 1, -adaptLen);
        --firstIndex;
    }
    oldz = z;
}
