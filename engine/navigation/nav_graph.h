#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

class dtNavMesh;

namespace Engine {

template <class T>
class TypeBuilder;

/// How a walkable surface is turned into a graph. Lengths are world units, the slope degrees.
struct NavBakeSettings {
    float cellSize = 0.1f;     ///< Horizontal resolution of the surface.
    float cellHeight = 0.05f;  ///< Vertical resolution.
    float agentHeight = 1.8f;
    float agentRadius = 0.2f;  ///< The walkable area keeps this far from walls and edges.
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45;
    int tileSize = 64;  ///< Cells along a tile's side; a cut rebuilds only the tiles it touches.
    int maxCuts = 128;  ///< Cuts that can stand at once.
};

/// Where a path query or nearest-node look-up landed on the graph.
struct NavNode {
    std::uint64_t id = 0;           ///< The graph's own name of the node; 0 for none.
    Vector3 position{0, 0, 0};      ///< The node's centre.
    Vector3 closestPoint{0, 0, 0};  ///< The point of the node nearest to the point asked about.
};

/// A walkable graph: polygons over the floor of a scene, baked ahead of time (`Bake`) and loaded from its bytes.
/// Rectangular cuts can be added and removed at run time; they take effect at the next `Update`, which rebuilds
/// only the tiles they touch and then raises `version`.
///
/// Bytes are checked before use: damaged or foreign bytes are an Error, never a crash.
class NavGraph final : public Object {
public:
    static void Reflect(TypeBuilder<NavGraph>& type);

    ~NavGraph() override;

    /// Bakes the triangles (`indices` three per triangle into `vertices`, clockwise seen from above) into bytes that
    /// `Load` reads. An Error when the input holds no walkable surface.
    static Bytes Bake(std::span<const Vector3> vertices, std::span<const std::int32_t> indices,
                      const NavBakeSettings& settings = {});
    static Ref<NavGraph> Load(ByteView bytes);

    const NavBakeSettings& settings() const;
    /// The box the baked surface fills.
    Bounds bounds() const;
    /// Grows each time cuts change the walkable area.
    std::uint32_t version() const { return _version; }

    /// The node nearest to `point`, first within `searchExtents` of it (half sizes), then anywhere on the graph.
    std::optional<NavNode> GetNearest(const Vector3& point, const Vector3& searchExtents = {2, 4, 2}) const;

    /// The corners of the shortest walkable way from `start` to `end`, each end first moved to the nearest point
    /// of the graph. False, with `corners` empty, when either end is off the graph or no way joins them; a way that
    /// ends short of `end` (its nearest reachable point) is still a path.
    bool FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& corners) const;

    /// A rectangle of width `size.x` (along its own x) and depth `size.z`, turned by `yawDegrees` about the
    /// vertical and `size.y` high, centred on `center`. The result names it for `MoveCut` and `RemoveCut`.
    /// An Error when `maxCuts` stand already.
    std::uint32_t AddCut(const Vector3& center, const Vector3& size, float yawDegrees);
    void MoveCut(std::uint32_t cut, const Vector3& center, const Vector3& size, float yawDegrees);
    void RemoveCut(std::uint32_t cut);
    /// Rebuilds the tiles that changed cuts touch; true when it did.
    bool Update();

    /// The library's mesh, for measuring queries against the library alone.
    const dtNavMesh& detourMesh() const;

    struct State;  // The library's objects.

private:
    NavGraph();
    std::unique_ptr<State> _state;
    std::uint32_t _version = 1;
};

}  // namespace Engine
