#pragma once

namespace Engine {
class Registry;
}

/// The battle scripts' object placement, legacy animation pause, status flags and ids.
void RegisterBattleUtilTypes(Engine::Registry& registry);
