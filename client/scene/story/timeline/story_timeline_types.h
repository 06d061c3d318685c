#pragma once

namespace Engine {
class Registry;
}

/// Registers the story mode's timeline tracks, binders, trigger volumes and signal receivers for scripts, templates
/// and timeline files. The engine's timeline, skeleton, physics and navigation types must be registered first.
void RegisterStoryTimelineTypes(Engine::Registry& registry);
