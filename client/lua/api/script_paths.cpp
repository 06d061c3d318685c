/*
 * Sends a path agent to a point, either through the nearest navigation node or directly.
 */
#include "client/lua/api/script_paths.h"

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/path_agent.h"

namespace GameFrameWork {

void ScriptPaths::SetDestination(Engine::PathAgent& agent, float x, float y, float z) {
    const auto node = Engine::Navigation::GetNearest({x, y, z});
    // Returning here leaves the agent with the destination it had; the warning is the caller's
    // only sign, as nothing is returned.
    if (!node) {
        Engine::Console::LogWarning(fmt::format("SetDestination: no graph node near ({}, {}, {})", x, y, z));
        return;
    }
    agent.SetDestination(node->position);
}

void ScriptPaths::SetPathDestination(Engine::PathAgent& agent, float x, float y, float z) {
    agent.SetDestination({x, y, z});
}

}  // namespace GameFrameWork
