#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/math/rect.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

#include <string>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

/// The GPU copies of a glyph atlas's pages, as "Alpha8" textures, brought up to date with what the atlas drew.
class GlyphTextures {
public:
    /// The texture of `page`, after uploading every page the atlas changed.
    static Texture2D* Page(GlyphAtlas& atlas, int page);
    /// Forgets the textures of every atlas.
    static void Clear();
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Text as glyph quads on its object's xy plane, with "Hidden/Text" unless given another material: each line in
/// the order its characters are stored (scripts written right to left are expected already shaped and in visual
/// order), broken at line breaks, placed around the anchor. One part per atlas page it uses.
class TextMesh final : public Renderer {
public:
    static void Reflect(TypeBuilder<TextMesh>& type);

    TextMesh();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    Font* font() const { return _font.get(); }
    /// Throws for a null font.
    void SetFont(Font* font);
    /// The atlas glyphs come from; one shared by all text meshes by default.
    void SetAtlas(GlyphAtlas* atlas);
    int fontSize() const { return _fontSize; }
    /// Pixels of the glyphs, 1 to the atlas's largest.
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _style; }
    void SetFontStyle(FontStyle style);
    /// World units per glyph pixel.
    float characterSize = 0.01f;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color color{1, 1, 1, 1};

    /// Pixels of the widest line and of all lines, before `characterSize`.
    Vector2 measuredSize();

    Bounds bounds() const override;
    void Draw(int index, Material& material, const Camera& camera) override;

    /// The atlas shared by text meshes and labels that name none.
    static GlyphAtlas& sharedAtlas();

private:
    void Rebuild();

    std::string _text;
    Ref<Font> _font;
    Ref<GlyphAtlas> _atlas;
    int _fontSize = 32;
    FontStyle _style = FontStyle::Normal;
    Ref<Mesh> _mesh;
    std::vector<int> _pages;  // Atlas page of each sub-mesh.
    std::vector<PropertySheet> _sheets;
    Vector2 _measured;
    bool _dirty = true;
    int _builtGeneration = -1;
    Color _builtColor;
    TextAnchor _builtAnchor = TextAnchor::UpperLeft;
    float _builtSize = 0, _builtSpacing = 0;
};

/// Immediate labels over the screen, in pixels from its bottom left, drawn at once into the current target
/// (call from `OnGui`).
class GUI {
public:
    /// Draws `text` inside `position`, placed by `alignment` (from the top left by default), in `font` (the
    /// system's default when null).
    static void Label(const Rect& position, std::string_view text, Font* font = nullptr, int fontSize = 16,
                      const Color& color = {1, 1, 1, 1}, FontStyle style = FontStyle::Normal,
                      TextAnchor alignment = TextAnchor::UpperLeft);
};

}  // namespace Engine
