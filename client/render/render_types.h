#pragma once

namespace Engine {
class Registry;
}

/// Registers the rendering helpers that scripts and templates see. The graphics module's types must be registered
/// first.
void RegisterRenderTypes(Engine::Registry& registry);
