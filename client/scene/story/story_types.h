#pragma once

namespace Engine {
class Registry;
}

/// Registers the story mode's scene components for scripts and templates. The graphics, physics and canvas types
/// must be registered first.
void RegisterStoryTypes(Engine::Registry& registry);
