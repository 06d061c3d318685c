#pragma once

namespace Engine {
class Registry;
}

/// Registers the component that places other renderers in a panel's order, and installs its shader and the toggle's
/// refresh. After the toolkit's types.
void RegisterRenderQueueTypes(Engine::Registry& registry);
