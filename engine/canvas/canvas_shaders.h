#pragma once

namespace Engine {

class Material;

/// The canvas UI's default materials, made on first use in the current context.
struct CanvasMaterials {
    /// Texture times vertex colour; with `_AlphaTex` set to a texture other than white, alpha comes from its red.
    static Material& image();
    /// Coverage from an alpha texture (glyph pages), tinted by the vertex colour.
    static Material& text();
    /// Forgets them; call before the context closes.
    static void Release();
};

}  // namespace Engine
