/*
 * Compares path queries made by a seeker with the same queries written directly against Detour. A
 * square floor is baked, 36 pillars are cut from it, and both sides then search the same mesh
 * between the same 16 pairs of points. The corner counts of both go into one total. The graph must
 * be loaded, cut and updated before the Detour query is set up on its mesh.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "bench/support/bench.h"
#include "engine/math/math_types.h"
#include "engine/navigation/nav_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_types.h"
#include "engine/navigation/seeker.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/script/lua_vm.h"

namespace {

using namespace Engine;

constexpr float side = 30;  // The floor's side, in world units.
constexpr int pillars = 6;  // Rows and columns of cut pillars the ways must go round.

/// Pairs of ends across the floor, each way weaving between the pillars.
std::vector<std::pair<Vector3, Vector3>> Ends() {
    std::vector<std::pair<Vector3, Vector3>> ends;
    for (int i = 0; i < 16; ++i) {
        // Starts climb one side while ends descend the other: the first pair runs from (1, 0, 1)
        // to (29, 0, 29), the last from (1, 0, 29) to (29, 0, 1). All keep one unit from the
        // floor's edge.
        const float t = 1 + float(i) * (side - 2) / 15;
        ends.push_back({{1, 0, t}, {side - 1, 0, side - t}});
    }
    return ends;
}

}  // namespace

BENCH(navigation_path) {
    Registry& registry = Registry::instance();
    RegisterReflectTypes(registry);
    RegisterMathTypes(registry);
    RegisterSceneTypes(registry);
    RegisterScriptTypes(registry);
    RegisterNavigationTypes(registry);
    registry.Seal();

    const std::vector<Vector3> vertices{{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}};
    const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 3};
    Navigation::Load(NavGraph::Bake(vertices, indices));
    NavGraph& graph = *Navigation::graph();
    // One cut sits in the middle of each 5-unit cell, at 2.5, 7.5 and so on up to 27.5.
    for (int x = 0; x < pillars; ++x)
        for (int z = 0; z < pillars; ++z)
            graph.AddCut({(float(x) + 0.5f) * side / pillars, 0, (float(z) + 0.5f) * side / pillars}, {2, 2, 2}, 30);
    // One update after all the cuts, before either side makes a query.
    graph.Update();

    Ref<SceneObject> walker = SceneObject::Create("walker");
    Seeker& seeker = *walker->AddComponent<Seeker>();
    const auto ends = Ends();
    int corners = 0;
    const Bench::Work seek = [&] {
        for (const auto& [from, to] : ends) corners += int(seeker.StartPath(from, to)->vectorPath.size());
    };

    // The library alone: nearest polygons, the corridor and its corners, as a caller of the library writes it.
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(&graph.detourMesh(), 4096);
    dtQueryFilter filter;
    // Half sizes of the search box: 2 units to each side, 4 up and down.
    const float extents[3] = {2, 4, 2};
    const Bench::Work detour = [&] {
        for (const auto& [from, to] : ends) {
            const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
            // The arrays match the limit of 512 passed to both searches, which stops Detour from
            // writing past them; a corner takes three floats.
            dtPolyRef start = 0, end = 0, polys[512];
            float p[3], q[3], straight[512 * 3];
            query->findNearestPoly(a, extents, &filter, &start, p);
            query->findNearestPoly(b, extents, &filter, &end, q);
            int count = 0, cornerCount = 0;
            // Yields the corridor of polygons, which the next call pulls tight into corners. Flags
            // and polygon references aren't needed, hence the nulls.
            query->findPath(start, end, p, q, &filter, polys, &count, 512);
            query->findStraightPath(p, q, polys, count, straight, nullptr, nullptr, &cornerCount, 512, 0);
            corners += cornerCount;
        }
    };
    Bench::Ratio("a path query by a seeker / the library alone", seek, detour, 1.5);
    // Freed before the reset, since the query refers to the mesh that belongs to the graph.
    dtFreeNavMeshQuery(query);
    Navigation::Reset();
}
