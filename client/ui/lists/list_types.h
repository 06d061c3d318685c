#pragma once

namespace Engine {
class Registry;
}

/// Registers the simple lists and layout helpers, and lets grids keep a `WidgetGetRect` on their object up to date.
/// After the toolkit's types.
void RegisterListTypes(Engine::Registry& registry);

/// Registers the virtualised lists and their item. After the Lua items.
void RegisterVirtualListTypes(Engine::Registry& registry);
