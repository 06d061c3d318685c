#pragma once

namespace Engine {
class Registry;
}

/// Registers the byte buffers that scripts see.
void RegisterNetTypes(Engine::Registry& registry);
