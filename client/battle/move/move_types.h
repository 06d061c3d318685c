#pragma once

namespace Engine {
class Registry;
}

/// The move paths, riders' motions, curve flights and their facades.
void RegisterBattleMoveTypes(Engine::Registry& registry);
