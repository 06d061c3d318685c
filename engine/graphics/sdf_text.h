#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

/// The two distance-field text shaders: the plain one for text in scenes and the one clipped by panels (keywords
/// "SCROLL_VIEW_1", "SCROLL_VIEW_2" or "TEXTURE_CLIP", regions in the viewport of the UI camera). Both know the
/// keywords "OUTLINE_ON" (`_OutlineColor`, `_OutlineWidth`, `_FaceDilate`, 0 to 1 of the field's spread) and
/// "UNDERLAY_ON" (`_UnderlayColor`, `_UnderlayOffsetX`/`Y`, in spreads, y up). `_PanelAlpha` scales the alpha.
class SdfShaders {
public:
    static constexpr const char* plain = "Text/Distance Field";
    static constexpr const char* clipped = "Text/Distance Field Clipped";
    /// Adds both under their names, once.
    static void Install();
};

/// A font made ready for distance-field text: the face with its fallbacks, and one atlas page of its distance
/// fields, drawn at one sample size and scaled to any size without blur. The page clears itself when full, and the
/// texts drawn from it lay themselves out again.
class SdfFontAsset final : public Object {
public:
    static void Reflect(TypeBuilder<SdfFontAsset>& type);

    /// Pixels per em at which the fields are drawn.
    static constexpr int sampleSize = 48;
    static constexpr int pageSize = 1024;
    static constexpr int spread = 6;

    /// Throws for a null font.
    explicit SdfFontAsset(Ref<Font> font, std::string assetName = {});

    /// The asset's name, by which styles are told apart; the font's file name unless given.
    std::string name;

    Font& font() const { return *_font; }
    GlyphAtlas& atlas() const { return *_atlas; }
    /// The page's texture, brought up to date with what the atlas drew.
    Texture2D* atlasTexture() const;
    /// The font's own material, with the plain shader and the page as `_MainTex`; shared by every text that has no
    /// other.
    Material* material() const;

    /// The system's default font as an asset, made once.
    static SdfFontAsset* Default();

private:
    Ref<Font> _font;
    Ref<GlyphAtlas> _atlas;
    mutable Ref<Material> _material;
};

/// Where a character of a distance-field text was laid out, in the text's local units (y up).
struct SdfCharacterInfo {
    char32_t character = 0;
    bool isVisible = false;  ///< Has a quad (blanks and line breaks have none).
    int materialIndex = 0;   ///< Sub-mesh of its quad.
    int vertexIndex = 0;     ///< First of its four vertices: bottom left, top left, top right, bottom right.
    int lineNumber = 0;
    float baseLine = 0;
    float origin = 0;  ///< Pen position before it.
    float xAdvance = 0;
    Vector3 topLeft, bottomRight;
};

/// Text drawn from distance fields, as a mesh on its object's xy plane: sharp at any scale, with outline and
/// underlay from its material. It understands these tags, other text in angle brackets being text:
/// `<pos=X>` (the pen goes to X units from the line's start), `</pos>`, `<alpha=#hh>` (the alpha of what follows),
/// `<size=P%>` and `</size>` (the size of what follows, in percent).
///
/// The text is laid out in its rectangle (`width` by `height` around its pivot in the middle; a width of 0 does
/// not wrap), lines broken at line breaks and, when wrapping, at blanks. Its per-character layout and mesh
/// vertices can be edited and pushed back with `UpdateVertexData`.
class SdfSceneText : public Renderer {
public:
    static void Reflect(TypeBuilder<SdfSceneText>& type);

    SdfSceneText();

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    /// The font asset; the default one when none was given.
    SdfFontAsset* font() const;
    void SetFont(SdfFontAsset* font);
    /// Height of an em in local units.
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    Color color() const { return _color; }
    void SetColor(const Color& color);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    /// The rectangle laid out in, in local units.
    float width() const { return _width; }
    float height() const { return _height; }
    void SetSize(float width, float height);
    bool wordWrapping = true;
    /// Where the object's origin lies in the rectangle, 0 to 1 from its bottom left.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);

    /// Characters after this many (counted as laid out) get no quad; the layout stays.
    int maxVisibleCharacters() const { return _maxVisible; }
    void SetMaxVisibleCharacters(int count);

    /// Drawn with an orthographic camera (panel text); kept for those who ask.
    bool orthographic = false;
    /// Multiplies the alpha of every vertex; its owner marks the vertices dirty after changing it.
    float finalAlpha = 1;

    /// The material every sub-mesh draws with.
    Material* fontSharedMaterial() const;
    void SetFontSharedMaterial(Material* material);

    /// The layout is made at the latest when drawn; these make it now.
    void ForceMeshUpdate();
    /// Marks what must be done again before the next draw; subclasses hear of it.
    virtual void SetVerticesDirty();
    virtual void SetLayoutDirty();
    virtual void SetAllDirty();
    /// Whether something changed since the last layout.
    bool havePropertiesChanged() const { return _dirty || _verticesDirty; }

    /// The laid-out characters, after the tags are taken out.
    const std::vector<SdfCharacterInfo>& characterInfo();
    int characterCount() { return int(characterInfo().size()); }
    /// Local bounds of the laid-out quads; empty when none.
    Bounds textBounds();
    /// The width the text takes on one line, in local units.
    float preferredWidth();

    /// The vertices of the mesh, to edit; `UpdateVertexData` puts them back.
    std::vector<Vector3>& vertices();
    void UpdateVertexData();
    Mesh* mesh() const { return _mesh.get(); }
    int subMeshCount() const { return int(_subMeshMaterials.size()); }

    /// Raised when a sub-mesh changes material (text, sub-mesh, old, new) and when one is deleted (text, sub-mesh,
    /// its materials).
    std::vector<std::function<void(SdfSceneText&, int, Material*, Material*)>> onSubMeshMaterialChanged;
    std::vector<std::function<void(SdfSceneText&, int, const std::vector<Material*>&)>> onSubMeshDeleted;

    Bounds bounds() const override;
    int partCount() const override;

protected:
    Mesh* PartMesh(int index, int& subMesh) const override;
    void OnDestroy() override;

private:
    void Rebuild();
    void SetSubMeshes(int count);

    std::string _text;
    Ref<SdfFontAsset> _font;
    float _fontSize = 36;
    Color _color{1, 1, 1, 1};
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    float _width = 0, _height = 0;
    Vector2 _pivot{0.5f, 0.5f};
    int _maxVisible = 99999;
    Ref<Material> _sharedMaterial;
    std::vector<Ref<Material>> _subMeshMaterials;
    Ref<Mesh> _mesh;
    std::vector<Vector3> _vertices;
    std::vector<Color> _baseColors;
    std::vector<SdfCharacterInfo> _characters;
    float _preferred = 0;
    bool _dirty = true;
    bool _verticesDirty = false;
    int _builtGeneration = -1;
};

}  // namespace Engine
