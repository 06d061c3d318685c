/*
 * Tests spheres against a camera's view and a reference point, and reports only changes. Live
 * groups stand in one shared list of unowned pointers, so each leaves it when destroyed. Check
 * compares every tested sphere with the state stored at its index, updates that state and then
 * calls back.
 */
#include "engine/graphics/culling_group.h"

#include "engine/base/console.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<CullingGroup*>& groups() {
    static std::vector<CullingGroup*> list;
    return list;
}
}  // namespace

CullingGroup::CullingGroup() {
    groups().push_back(this);
    _listed = true;
}

CullingGroup::~CullingGroup() {
    if (_listed) std::erase(groups(), this);
}

void CullingGroup::OnDestroyed() {
    if (_listed) std::erase(groups(), this);
    _listed = false;
    targetCamera = nullptr;
    onStateChanged = nullptr;
}

const std::vector<CullingGroup*>& CullingGroup::all() { return groups(); }

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres) {
    _spheres = std::move(spheres);
    // States stay by index, so a new sphere is compared with what its predecessor at that index
    // last had.
    _states.resize(_spheres.size());
}

void CullingGroup::SetBoundingSphereCount(int count) { _count = count; }

void CullingGroup::SetDistanceReferencePoint(const Vector3& point) {
    _reference = point;
    // Check prefers the transform, so it must be cleared for the point to count.
    _referenceTransform = nullptr;
}

void CullingGroup::SetDistanceReferencePoint(Transform* transform) { _referenceTransform = transform; }

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < int(_states.size()) && _states[index].visible;
}

int CullingGroup::GetDistance(int index) const {
    return index >= 0 && index < int(_states.size()) ? _states[index].band : 0;
}

void CullingGroup::Check(const Camera& camera) {
    Ref<CullingGroup> keep(this);
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    const Vector3 reference = _referenceTransform ? _referenceTransform->position() : _reference;
    _states.resize(_spheres.size());
    const int count = _count < 0 ? int(_spheres.size()) : std::min(_count, int(_spheres.size()));
    for (int i = 0; i < count && !destroyed(); ++i) {
        const BoundingSphere& sphere = _spheres[i];
        bool visible = true;
        // Normals point inward, so a sphere is out only when wholly behind one plane: with radius
        // 2, -1.5 is still visible and -2.5 is not.
        for (const Plane& plane : planes)
            if (Vector3::Dot(plane.normal, sphere.position) + plane.distance < -sphere.radius) {
                visible = false;
                break;
            }
        const float distance = std::max(0.0f, Vector3::Distance(sphere.position, reference) - sphere.radius);
        // Measured to the sphere's surface. With limits 10 and 20, a centre 14 away and radius 2
        // gives 12, so band 1; exactly 10 is also band 1.
        int band = 0;
        while (band < int(_distances.size()) && distance >= _distances[band]) ++band;
        State& state = _states[i];
        if (state.visible == visible && state.band == band) continue;
        const CullingGroupEvent event{i, visible, state.visible, band, state.band};
        // Stored before the callback, which can then read the new state.
        state.visible = visible;
        state.band = band;
        if (!onStateChanged) continue;
        try {
            // A copy, so the callback may replace or clear onStateChanged while it runs.
            std::function<void(const CullingGroupEvent&)> callback = onStateChanged;
            callback(event);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
}

}  // namespace Engine
