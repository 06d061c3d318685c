#pragma once

namespace Engine {
class Registry;
}

/// Registers the cut-scene camera binding and the camera track. The graphics and timeline types must be registered
/// first.
void RegisterCutsceneTypes(Engine::Registry& registry);
