#pragma once

namespace Engine {
class Registry;
}

/// Registers the property-setter components and makes their shaders findable. The graphics types and the widget
/// toolkit's atlas must be registered first.
void RegisterEffectTypes(Engine::Registry& registry);
