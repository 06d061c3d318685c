#pragma once

namespace Engine {
class Registry;
}

/// Registers the rich-text markup service, the rich label and their value objects for scripts.
void RegisterRichTextTypes(Engine::Registry& registry);
