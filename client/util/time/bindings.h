#pragma once

namespace Engine {
class Registry;
}

/// Registers the time utilities, and the engine's date-time they hand out, for scripts.
void RegisterTimeUtilTypes(Engine::Registry& registry);
