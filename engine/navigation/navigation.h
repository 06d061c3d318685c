#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/bytes.h"
#include "engine/navigation/nav_graph.h"

namespace Engine {

template <class T>
class TypeBuilder;
class NavmeshCut;

/// The scene's active graph, which seekers search and cuts change. One graph is active at a time.
class Navigation {
public:
    static void Reflect(TypeBuilder<Navigation>& type);

    /// Null while none is loaded.
    static NavGraph* graph() { return _graph.get(); }
    /// Replaces the active graph with the one in `bytes`; an Error (and the old graph kept) when they are damaged.
    static void Load(ByteView bytes);
    static void SetGraph(Ref<NavGraph> graph);
    /// Grows each time the graph is replaced.
    static std::uint64_t generation() { return _generation; }

    /// The active graph's node nearest to `point`; none without a graph or a node.
    static std::optional<NavNode> GetNearest(const Vector3& point);

    /// Applies the cuts' changes once a frame, before the scripts' updates; installed once.
    static void InstallPhase();
    /// Moves the cuts that moved and rebuilds what they touch: the frame loop calls it.
    static void Update();
    /// Drops the graph and forgets the cuts; for tests and restarts.
    static void Reset();

    /// Enabled cuts call these so that the update sees them.
    static void Track(NavmeshCut& cut);
    static void Untrack(NavmeshCut& cut);

private:
    static inline Ref<NavGraph> _graph;
    static inline std::uint64_t _generation = 1;
};

}  // namespace Engine
