#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_path.h"
#include "engine/scene/component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Seeker;

/// Walks its object to `destination` along the paths of the `Seeker` on the same object (added when missing).
///
/// It asks for a new path when the destination changes, every `repathRate` seconds while it has one, and when the
/// graph's cuts change, so it goes round walls cut after it set off. It moves the transform itself, turning to face
/// the way it walks about the vertical only. A destination of (inf, inf, inf) means none.
class PathAgent final : public Behaviour {
public:
    static void Reflect(TypeBuilder<PathAgent>& type);

    float maxSpeed = 1;         ///< World units a second.
    float rotationSpeed = 360;  ///< Degrees a second.
    float endReachedDistance = 0.2f;
    float repathRate = 0.5f;  ///< Seconds; 0 asks only when something changed.
    bool canSearch = true;
    bool canMove = true;

    const Vector3& destination() const { return _destination; }
    void SetDestination(const Vector3& destination);
    bool hasDestination() const;
    /// Asks for a path to the destination now.
    void SearchPath();

    /// Whether it stands within `endReachedDistance` of the end of its path.
    bool reachedEndOfPath() const { return _reachedEnd; }
    bool hasPath() const { return !_corners.empty(); }
    /// The corners left ahead of it, the next first.
    std::vector<Vector3> remainingPath() const;
    Vector3 velocity() const { return _velocity; }

    static constexpr float none = std::numeric_limits<float>::infinity();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Arrive(NavPath* path);

    Handle<Seeker> _seeker;
    Vector3 _destination{none, none, none};
    Vector3 _searchedFor{none, none, none};
    std::vector<Vector3> _corners;
    std::size_t _next = 0;
    float _sinceSearch = 0;
    std::uint32_t _graphVersion = 0;
    std::uint64_t _graphGeneration = 0;
    bool _reachedEnd = false;
    Vector3 _velocity{0, 0, 0};
};

}  // namespace Engine
