#pragma once

namespace Engine {
class PathAgent;
}

namespace GameFrameWork {

/// The script API's helpers that send a walking agent somewhere, the point as numbers.
struct ScriptPaths {
    /// To the centre of the active graph's node nearest to the point; without a graph or node, a warning and no
    /// change.
    static void SetDestination(Engine::PathAgent& agent, float x, float y, float z);
    /// To the point itself.
    static void SetPathDestination(Engine::PathAgent& agent, float x, float y, float z);
};

}  // namespace GameFrameWork
