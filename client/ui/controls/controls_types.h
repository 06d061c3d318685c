#pragma once

namespace Engine {
class Registry;
}

/// Registers the extended widget controls and the page controllers. After the toolkit's types.
void RegisterControlTypes(Engine::Registry& registry);
