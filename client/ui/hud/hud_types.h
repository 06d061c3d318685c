#pragma once

namespace Engine {
class Registry;
}

/// Registers the HUD window. After the windows.
void RegisterHudTypes(Engine::Registry& registry);
