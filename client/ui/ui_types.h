#pragma once

namespace Engine {
class Registry;
}

/// Registers the widget toolkit's classes that scripts and templates see. The scene and graphics types come first.
void RegisterUiTypes(Engine::Registry& registry);
