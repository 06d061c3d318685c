#pragma once

namespace Engine {
class Registry;
}

/// Registers the platform facade and the telemetry reporter for scripts.
void RegisterPlatformTypes(Engine::Registry& registry);
