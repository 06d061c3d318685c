#pragma once

namespace Engine {

class Registry;

/// Registers the canvas UI's classes for scripts and templates.
void RegisterCanvasTypes(Registry& registry);

}  // namespace Engine
