#pragma once

namespace Engine {
class Registry;
}

/// Registers the window manager, layers, the window base class, blurred backgrounds and the object container.
/// After the toolkit's types.
void RegisterWindowTypes(Engine::Registry& registry);
