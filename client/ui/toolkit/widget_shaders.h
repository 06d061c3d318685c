#pragma once

#include <functional>
#include <string_view>

namespace Engine {
class Shader;
}

/// The toolkit's shaders: "Unlit/Transparent Colored" for sprites and textures and "Unlit/Text" for labels. Both
/// draw both faces (the UI camera may be mirrored), clip by up to three nested panels (keywords "SCROLL_VIEW_1" to
/// "SCROLL_VIEW_3") or by a texture mask ("TEXTURE_CLIP"), and draw a grey tint (green and blue 0, red the grey
/// level) as the picture's grey, not as black.
class WidgetShaders {
public:
    static constexpr const char* colored = "Unlit/Transparent Colored";
    static constexpr const char* text = "Unlit/Text";

    /// Adds both shaders under their names, once.
    static void Install();
    /// The shader a draw call uses for a widget's: the same, "Unlit/Text" for the old text shader's name, and the
    /// coloured one for none.
    static Engine::Shader* Resolve(Engine::Shader* wanted);
    /// Finds a shader by name in the game's shader registry first; set by the rendering module. Without it, or
    /// when it finds none, the engine's shaders by name.
    static inline std::function<Engine::Shader*(std::string_view name)> registryLookup;
    /// The shader of that name: the registry's, else the engine's, else the coloured widget shader.
    static Engine::Shader* Find(std::string_view name);
};
