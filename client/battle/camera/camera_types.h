#pragma once

namespace Engine {
class Registry;
}

/// The battle camera's operator.
void RegisterBattleCameraTypes(Engine::Registry& registry);
