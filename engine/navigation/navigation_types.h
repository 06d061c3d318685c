#pragma once

namespace Engine {

class Registry;

/// Registers the navigation module's types: graphs, paths, seekers, agents, cuts and `Navigation`. The reflect,
/// maths and scene types come first.
void RegisterNavigationTypes(Registry& registry);

}  // namespace Engine
