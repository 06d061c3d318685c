#pragma once

namespace Engine {
class Registry;
}

/// Registers the version model and the packed-archive index for scripts.
void RegisterUpdateTypes(Engine::Registry& registry);
