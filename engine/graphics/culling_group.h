#pragma once

#include "engine/base/object.h"
#include "engine/math/vector3.h"

#include <functional>
#include <vector>

namespace Engine {

class Camera;
class Transform;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

/// A change of one sphere's visibility or distance band.
struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;  ///< Band index: 0 nearer than the first distance, and so on.
    int previousDistance = 0;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Spheres that a camera checks against its view before it draws, reporting which became visible or invisible
/// and which moved between distance bands from a reference point.
class CullingGroup final : public Object {
public:
    CullingGroup();
    ~CullingGroup() override;

    /// The camera whose view decides; null checks nothing.
    Handle<Camera> targetCamera;
    std::function<void(const CullingGroupEvent&)> onStateChanged;

    /// The spheres; only the first `count` are checked (all by default).
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres);
    void SetBoundingSphereCount(int count);
    std::vector<BoundingSphere>& spheres() { return _spheres; }
    /// Ascending band limits; a sphere beyond the last is in band `distances.size()`.
    void SetBoundingDistances(std::vector<float> distances) { _distances = std::move(distances); }
    void SetDistanceReferencePoint(const Vector3& point);
    void SetDistanceReferencePoint(Transform* transform);

    /// After the group was checked; false for an index outside the spheres.
    bool IsVisible(int index) const;
    int GetDistance(int index) const;

    /// Checks against `camera`'s view now; cameras do it for groups that target them.
    void Check(const Camera& camera);
    static const std::vector<CullingGroup*>& all();

protected:
    void OnDestroyed() override;

private:
    struct State {
        bool visible = false;
        int band = 0;
        bool known = false;
    };
    std::vector<BoundingSphere> _spheres;
    std::vector<State> _states;
    std::vector<float> _distances;
    int _count = -1;
    Vector3 _reference;
    Handle<Transform> _referenceTransform;
    bool _listed = false;
};

}  // namespace Engine
