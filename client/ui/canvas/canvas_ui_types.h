#pragma once

namespace Engine {
class Registry;
}

/// Registers the input and helper components that stand on the canvas UI.
void RegisterCanvasUiTypes(Engine::Registry& registry);
