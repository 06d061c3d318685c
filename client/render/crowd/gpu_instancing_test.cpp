/*
 * Searches for the crowds anew on each update and stores the sum of their counts, keeping no
 * pointer to them afterwards.
 */
#include "client/render/crowd/gpu_instancing_test.h"

#include "client/render/crowd/gpu_instancing_play.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

void GpuInstancingTest::OnUpdate() {
    std::int32_t sum = 0;
    for (const GpuInstancingPlay* crowd : Engine::SceneObject::FindObjectsOfType<GpuInstancingPlay>())
        sum += crowd->total_count;
    instanceCount = sum;
}

}  // namespace GameFrameWork
