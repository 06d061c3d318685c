/*
 * Turns a string into textured glyph quads, both for text placed in the scene and for labels drawn
 * straight to the screen. `Layout` walks the characters, fetches their glyphs from an atlas and
 * groups the quads by atlas page; `Fill` then moves them into a mesh with one sub-mesh per page.
 * Each draw binds the texture that `GlyphTextures` keeps for the sub-mesh's page. A text mesh
 * keeps its result and rebuilds it when an input changed, while a label is laid out anew on each
 * call.
 */
#include "engine/graphics/text_mesh.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"

#include <map>

namespace Engine {
namespace {

const int mainTexId = PropertyToID("_MainTex");

struct AtlasTextures {
    Ref<GlyphAtlas> atlas;  // Kept so that a freed atlas's address is not taken for it.
    std::vector<Ref<Texture2D>> pages;
};

// Entries hold a reference to their atlas, so an atlas stays alive here until `Clear`.
std::map<const GlyphAtlas*, AtlasTextures>& atlases() {
    static std::map<const GlyphAtlas*, AtlasTextures> textures;
    return textures;
}

// Four vertices per glyph. `indices` and `pages` grow together: `indices[i]` holds the triangles
// that sample page `pages[i]`.
struct Quads {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<int>> indices;  // By part.
    std::vector<int> pages;
};

// Lays `text` out in pixels with the first line's top at y = 0 and its left at x = 0; returns the size.
Vector2 Layout(GlyphAtlas& atlas, const Font& font, std::string_view text, int size, FontStyle style, float spacing,
               TextAnchor anchor, const Color& color, float scale, Quads* out) {
    const FontMetrics metrics = font.Metrics(size);
    const float lineHeight = metrics.lineHeight * spacing;
    struct Placed {
        Glyph glyph;
        float x;
        int line;
    };
    std::vector<Placed> placed;
    // Starts with one line, so an empty text measures zero wide but one line high, and a text
    // ending in a line break counts the empty line after it.
    std::vector<float> widths{0};
    float pen = 0;
    char32_t previous = 0;
    size_t at = 0;
    char32_t character = 0;
    while (NextCharacter(text, at, character)) {
        if (character == '\n') {
            widths.push_back(0);
            pen = 0;
            // Forgetting the last character keeps kerning from reaching across the line break.
            previous = 0;
            continue;
        }
        // Other control characters, tabs and carriage returns among them, take no space and leave
        // `previous` as it was.
        if (character < 0x20) continue;
        Glyph glyph = atlas.GetGlyph(font, character, size, style);
        // The pair is looked up in `font`, so a glyph the atlas took from another font gets no
        // kerning.
        if (previous && glyph.font == &font) pen += font.Kerning(previous, character, size);
        placed.push_back({glyph, pen, int(widths.size()) - 1});
        pen += glyph.advance;
        // The width is the pen after the advance, so spaces at a line's end count towards it and
        // shift centred and right-aligned lines.
        widths.back() = pen;
        previous = character;
    }
    float widest = 0;
    for (float width : widths) widest = std::max(widest, width);
    const Vector2 measured(widest, lineHeight * float(widths.size()));
    if (!out) return measured;
    // Relies on `TextAnchor` listing its values row by row, three to a row: `LowerCenter` is 7,
    // which gives column 1 and row 2.
    const int column = int(anchor) % 3, row = int(anchor) / 3;
    const float top = row == 0 ? 0 : row == 1 ? measured.y / 2 : measured.y;
    for (const Placed& item : placed) {
        const Glyph& glyph = item.glyph;
        // Glyphs without pixels have already moved the pen and need no quad.
        if (glyph.page < 0 || glyph.width == 0) continue;
        const float lineWidth = widths[item.line];
        const float left = column == 0 ? 0 : column == 1 ? -lineWidth / 2 : -lineWidth;
        // Y points up, so lines go down from `top`. With `top` 0, an ascender of 12 and a line
        // height of 16, the baselines are at -12 and -28.
        const float baseline = top - metrics.ascender - lineHeight * float(item.line);
        const float x0 = (left + item.x + glyph.bearingX) * scale, x1 = x0 + float(glyph.width) * scale;
        const float y1 = (baseline + glyph.bearingY) * scale, y0 = y1 - float(glyph.height) * scale;
        // Parts are numbered in the order their pages first appear in the text, not by page
        // number.
        auto part = std::find(out->pages.begin(), out->pages.end(), glyph.page);
        if (part == out->pages.end()) {
            out->pages.push_back(glyph.page);
            out->indices.emplace_back();
            part = out->pages.end() - 1;
        }
        // Taken before the corners are added, which go bottom left, top left, top right, bottom
        // right. With `base` 4 the triangles are 4, 5, 6 and 4, 6, 7.
        const int base = int(out->vertices.size());
        out->vertices.insert(out->vertices.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        out->uvs.insert(out->uvs.end(), {{glyph.uv.u0, glyph.uv.v0},
                                         {glyph.uv.u0, glyph.uv.v1},
                                         {glyph.uv.u1, glyph.uv.v1},
                                         {glyph.uv.u1, glyph.uv.v0}});
        out->colors.insert(out->colors.end(), 4, color);
        std::vector<int>& indices = out->indices[part - out->pages.begin()];
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return measured;
}

// Moves the vertex arrays out of `quads` but leaves `indices` and `pages` in place. A text with no
// visible glyphs still gets one sub-mesh, without triangles.
void Fill(Mesh& mesh, Quads& quads) {
    mesh.Clear();
    mesh.SetVertices(std::move(quads.vertices));
    mesh.SetUVs(0, std::move(quads.uvs));
    mesh.SetColors(std::move(quads.colors));
    mesh.SetSubMeshCount(std::max<int>(1, int(quads.indices.size())));
    for (size_t i = 0; i < quads.indices.size(); ++i) mesh.SetTriangles(quads.indices[i], int(i));
}

Material& TextMaterial() {
    static Ref<Material> material;
    if (!material) material = MakeRef<Material>(Shader::Find("Hidden/Text"));
    return *material;
}

// A failed search is not remembered: the next call looks for a font again, and throws again if
// there is none.
Font& DefaultFont() {
    static Ref<Font> font;
    if (!font) font = SystemFonts::LoadDefault();
    if (!font) throw Error("no system font was found for text");
    return *font;
}

}  // namespace

// `MarkUploaded` speaks for the whole atlas, so every changed page has to be uploaded before it is
// called, not just the one asked for.
Texture2D* GlyphTextures::Page(GlyphAtlas& atlas, int page) {
    AtlasTextures& entry = atlases()[&atlas];
    entry.atlas = &atlas;
    const std::vector<AtlasPage>& pages = atlas.pages();
    if (page < 0 || page >= int(pages.size())) throw Error("the glyph atlas has no page {}", page);
    bool uploaded = false;
    entry.pages.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        Ref<Texture2D>& texture = entry.pages[i];
        const AtlasPage& source = pages[i];
        // A new texture skips the `dirty` test and is filled in any case, as after `Clear` the
        // atlas may report no changes although nothing holds its pixels any more.
        if (!texture || texture->width() != source.width || texture->height() != source.height) {
            texture = MakeRef<Texture2D>(source.width, source.height, TextureFormat::Alpha8);
            texture->name = "glyphs";
            texture->SetWrapMode(TextureWrapMode::Clamp);
        } else if (source.dirty.empty()) {
            continue;
        }
        texture->LoadRawTextureData(source.pixels);
        texture->Apply(false);
        uploaded = true;
    }
    if (uploaded) atlas.MarkUploaded();
    return entry.pages[page].get();
}

void GlyphTextures::Clear() { atlases().clear(); }

GlyphAtlas& TextMesh::sharedAtlas() {
    static Ref<GlyphAtlas> atlas = MakeRef<GlyphAtlas>();
    return *atlas;
}

TextMesh::TextMesh() { SetSharedMaterial(&TextMaterial()); }

void TextMesh::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void TextMesh::SetFont(Font* font) {
    if (!font) throw Error("a text mesh needs a font");
    _font = font;
    _dirty = true;
}

// Null goes back to the shared atlas.
void TextMesh::SetAtlas(GlyphAtlas* atlas) {
    _atlas = atlas;
    _dirty = true;
}

void TextMesh::SetFontSize(int size) {
    if (size < 1 || size > GlyphAtlas::maxPixelSize)
        throw Error("text is drawn at 1 to {} pixels, not {}", GlyphAtlas::maxPixelSize, size);
    _fontSize = size;
    _dirty = true;
}

void TextMesh::SetFontStyle(FontStyle style) {
    _style = style;
    _dirty = true;
}

void TextMesh::Rebuild() {
    GlyphAtlas& atlas = _atlas ? *_atlas : sharedAtlas();
    // `color`, `anchor`, `characterSize` and `lineSpacing` are public fields with no setter to
    // raise `_dirty`, so they are compared with the values of the last build. A new atlas
    // generation also forces a rebuild, since the stored texture coordinates and page numbers
    // belong to the old one.
    if (!_dirty && _builtGeneration == atlas.generation() && _builtColor == color && _builtAnchor == anchor &&
        _builtSize == characterSize && _builtSpacing == lineSpacing)
        return;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->name = "text";
    }
    Font& font = _font ? *_font : DefaultFont();
    Quads quads;
    _measured = Layout(atlas, font, _text, _fontSize, _style, lineSpacing, anchor, color, characterSize, &quads);
    _pages = quads.pages;
    Fill(*_mesh, quads);
    Material* material = sharedMaterial();
    // Every part takes the one current material. Even an empty text keeps one slot, so the
    // material is still there to be read at the next rebuild.
    SetSharedMaterials(std::vector<Material*>(std::max<size_t>(1, _pages.size()), material));
    _sheets.assign(_pages.size(), PropertySheet());
    _dirty = false;
    // Read after `Layout`, so that a change of generation while glyphs were being fetched does not
    // cause another rebuild on the next call.
    _builtGeneration = atlas.generation();
    _builtColor = color, _builtAnchor = anchor, _builtSize = characterSize, _builtSpacing = lineSpacing;
}

Vector2 TextMesh::measuredSize() {
    Rebuild();
    return _measured;
}

Bounds TextMesh::bounds() const {
    // Bounds may be asked for before anything is drawn, so the delayed rebuild has to run here
    // too; it also makes sure that `_mesh` exists.
    const_cast<TextMesh*>(this)->Rebuild();
    return TransformBounds(_mesh->bounds(), transform()->localToWorldMatrix());
}

void TextMesh::Draw(int index, Material& material, const Camera&) {
    Rebuild();
    // An empty text has one material but no pages, so index 0 can arrive with nothing to draw.
    if (index < 0 || index >= int(_pages.size())) return;
    GlyphAtlas& atlas = _atlas ? *_atlas : sharedAtlas();
    PropertySheet& sheet = _sheets[index];
    // The renderer's own block is copied first and the page texture set over it; the other way
    // round, the copy would wipe out the texture.
    sheet = _block;
    sheet.SetTexture(mainTexId, GlyphTextures::Page(atlas, _pages[index]));
    Graphics::DrawMesh(*_mesh, transform()->localToWorldMatrix(), material, index, &sheet, -1, lightmapScaleOffset);
}

void GUI::Label(const Rect& position, std::string_view text, Font* font, int fontSize, const Color& color,
                FontStyle style, TextAnchor alignment) {
    // One mesh serves all labels and is refilled by each call, which works because the label is
    // drawn before the function returns.
    static Ref<Mesh> mesh = [] {
        Ref<Mesh> made = MakeRef<Mesh>();
        made->MarkDynamic();
        made->name = "label";
        return made;
    }();
    if (fontSize < 1 || fontSize > GlyphAtlas::maxPixelSize)
        throw Error("text is drawn at 1 to {} pixels, not {}", GlyphAtlas::maxPixelSize, fontSize);
    GlyphAtlas& atlas = TextMesh::sharedAtlas();
    Font& face = font ? *font : DefaultFont();
    Quads quads;
    Layout(atlas, face, text, fontSize, style, 1, alignment, color, 1, &quads);
    const std::vector<int> pages = quads.pages;
    Fill(*mesh, quads);
    const View saved = Graphics::view();
    View screen;
    screen.width = Camera::screenWidth(), screen.height = Camera::screenHeight();
    screen.worldToCamera = Matrix4x4::Scale({1, 1, -1});
    // One unit is one pixel with the origin at the bottom left, which is why `Layout` was given a
    // scale of 1. The quads at z = 0 lie in the middle of the depth range.
    screen.projection = Matrix4x4::Ortho(0, float(screen.width), 0, float(screen.height), -1, 1);
    Graphics::SetView(screen);
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    // Picks the point of the rectangle that the laid out text surrounds. For a rectangle from x =
    // 20 to 120, centred text is placed at 70, as its lines are already centred on 0. The upper
    // row uses `yMax` because y points up.
    const float x = column == 0 ? position.xMin() : column == 1 ? position.center().x : position.xMax();
    const float y = row == 0 ? position.yMax() : row == 1 ? position.center().y : position.yMin();
    const Matrix4x4 place = Matrix4x4::Translate({x, y, 0});
    PropertySheet sheet;
    for (size_t i = 0; i < pages.size(); ++i) {
        sheet.SetTexture(mainTexId, GlyphTextures::Page(atlas, pages[i]));
        Graphics::DrawMesh(*mesh, place, TextMaterial(), int(i), &sheet);
    }
    // Puts the caller's view back, so that later draws are not projected in screen pixels.
    Graphics::SetView(saved);
}

}  // namespace Engine
