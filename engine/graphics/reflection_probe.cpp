/*
 * Keeps the enabled probes in a list and finds the one whose box holds a point. Removal preserves
 * order, so where boxes overlap, the probe enabled earliest is chosen.
 */
#include "engine/graphics/reflection_probe.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace Engine {
namespace {

std::vector<ReflectionProbe*>& liveProbes() {
    static std::vector<ReflectionProbe*> probes;
    return probes;
}

}  // namespace

void ReflectionProbe::OnEnable() { liveProbes().push_back(this); }
void ReflectionProbe::OnDisable() { std::erase(liveProbes(), this); }

bool ReflectionProbe::anyLive() { return !liveProbes().empty(); }

ReflectionProbe* ReflectionProbe::Containing(const Vector3& point) {
    for (ReflectionProbe* probe : liveProbes()) {
        if (probe->mode == ReflectionProbeMode::Realtime || !probe->bakedTexture || probe->bakedTexture->destroyed())
            continue;
        const Vector3 d = point - probe->transform()->position();
        // The box is aligned to the world axes, and its faces count as inside: a size of 10
        // accepts offsets from -5 to 5.
        if (std::abs(d.x) <= probe->size.x * 0.5f && std::abs(d.y) <= probe->size.y * 0.5f &&
            std::abs(d.z) <= probe->size.z * 0.5f)
            return probe;
    }
    return nullptr;
}

}  // namespace Engine
