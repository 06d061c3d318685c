#pragma once

namespace Engine {
class Registry;
}

/// Registers the right-to-left conversion and the typed string parsing for scripts.
void RegisterTextTypes(Engine::Registry& registry);
/// The distance-field text widgets; after the toolkit, whose widget they extend.
void RegisterSdfTextTypes(Engine::Registry& registry);
