#pragma once

namespace Engine {
class Registry;
}

/// Registers the development gizmos and the probe placement tool's scene part.
void RegisterDevToolTypes(Engine::Registry& registry);
