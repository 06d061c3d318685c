/*
 * Lays text out into a quad mesh whose glyphs come from a distance-field atlas, and holds the
 * shaders that turn the field into fill, outline and underlay. Layout setters only mark state
 * dirty; Rebuild does the work when a getter or a draw asks for the result. It reads the tags,
 * places items at a pen, wraps, aligns, writes the mesh and then sets the sub-mesh materials.
 * Texts that use the same asset share its atlas page, so Rebuild also compares the atlas
 * generation: once the page is cleared, old texture coordinates are worthless.
 */
#include "engine/graphics/sdf_text.h"

#include "engine/base/error.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/scene/transform.h"
#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// One source for both shaders; CLIPPED adds the panel regions, measured in the viewport so that the text's own
// placement does not matter.
constexpr const char* shaderBody = R"(#pragma queue Transparent
#pragma property _MainTex 2D white
#pragma property _ClipTex 2D white
#pragma property _OutlineColor Color 0 0 0 1
#pragma property _OutlineWidth Float 0
#pragma property _FaceDilate Float 0
#pragma property _UnderlayColor Color 0 0 0 0.5
#pragma property _UnderlayOffsetX Float 0
#pragma property _UnderlayOffsetY Float 0
#pragma property _GradientScale Float 10
#pragma property _PanelAlpha Float 1
#pragma property _TextureWidth Float 1024
#pragma property _TextureHeight Float 1024
#pragma property _ClipRange0 Vector 0.5 0.5 1000 1000
#pragma property _ClipRange1 Vector 0.5 0.5 1000 1000
#pragma property _ClipArgs0 Vector 1000 1000 0 1
#pragma property _ClipArgs1 Vector 1000 1000 0 1
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull Off
#pragma zwrite Off
#include "engine/sprite.glsl"
#if defined(CLIPPED) && defined(SCROLL_VIEW_2)
#define CLIPS 2
#elif defined(CLIPPED) && (defined(SCROLL_VIEW_1) || defined(TEXTURE_CLIP))
#define CLIPS 1
#else
#define CLIPS 0
#endif
#ifdef VERTEX
out vec2 v_viewport;
void main() {
    PassSprite(vec4(1.0));
    v_viewport = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ClipTex;
uniform vec4 _OutlineColor, _UnderlayColor;
uniform float _OutlineWidth, _FaceDilate, _UnderlayOffsetX, _UnderlayOffsetY, _TextureWidth, _TextureHeight;
uniform float _PanelAlpha;
uniform vec4 _ClipRange0, _ClipRange1, _ClipArgs0, _ClipArgs1;
in vec2 v_viewport;
const float spreadTexels = 6.0;
// Coverage of the shape whose edge lies at `edge` (0.5 is the glyph's outline), smoothed over about a pixel.
float Cover(float field, float edge, float smoothing) {
    return smoothstep(edge - smoothing, edge + smoothing, field);
}
float Region(vec4 range, vec4 args) {
    vec2 at = v_viewport - range.xy;
    at = vec2(at.x * args.w + at.y * args.z, at.y * args.w - at.x * args.z) / range.zw;
    vec2 factor = (vec2(1.0) - abs(at)) * args.xy;
    return clamp(min(factor.x, factor.y), 0.0, 1.0);
}
void main() {
    float field = texture(_MainTex, v_uv).a;
    float smoothing = max(fwidth(field) * 0.75, 0.002);
    // Half the value range spans the spread, so a width of 1 moves an edge by the whole spread.
    float faceEdge = 0.5;
    vec4 color = vec4(v_color.rgb, v_color.a * Cover(field, faceEdge, smoothing));
#ifdef OUTLINE_ON
    float outer = Cover(field, max(faceEdge - _OutlineWidth * 0.5, 0.02), smoothing);
    float face = Cover(field, faceEdge, smoothing);
    color = vec4(mix(_OutlineColor.rgb, v_color.rgb, face), outer * mix(_OutlineColor.a, 1.0, face) * v_color.a);
#endif
#ifdef UNDERLAY_ON
    vec2 shift = vec2(_UnderlayOffsetX, _UnderlayOffsetY) * spreadTexels / vec2(_TextureWidth, _TextureHeight);
    float under = Cover(texture(_MainTex, v_uv - shift).a, 0.5, smoothing) * _UnderlayColor.a * v_color.a;
    float top = color.a;
    color.rgb = mix(_UnderlayColor.rgb, color.rgb, top / max(top + under * (1.0 - top), 0.0001));
    color.a = top + under * (1.0 - top);
#endif
#if defined(CLIPPED) && defined(TEXTURE_CLIP)
    color.a *= texture(_ClipTex, (v_viewport - _ClipRange0.xy) / _ClipRange0.zw * 0.5 + 0.5).a;
#elif CLIPS >= 1
    color.a *= Region(_ClipRange0, _ClipArgs0);
#endif
#if CLIPS >= 2
    color.a *= Region(_ClipRange1, _ClipArgs1);
#endif
    color.a *= _PanelAlpha;  // The alpha of a panel that holds scene text.
    fragColor = color;
}
#endif
)";

const int mainTexId = PropertyToID("_MainTex");

// The running state that tags change. Rebuild copies it into each item, so a later tag does not
// touch characters already read.
struct Style {
    float sizeScale = 1;
    float alpha = -1;  // -1: the text's own.
};

// Reads a tag at `at` ('<'); on success moves `at` past it and applies it.
bool ReadTag(std::string_view text, std::size_t& at, Style& style, float& pen, float lineStart, bool& hasPos) {
    const std::size_t close = text.find('>', at);
    // The limit keeps a stray '<' from pairing with a '>' far away. Up to 23 characters may stand
    // between the brackets; anything longer is text.
    if (close == std::string_view::npos || close - at > 24) return false;
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    // The number must use up the whole span and be finite, so "12px" and "inf" both leave the tag
    // as text.
    auto number = [](std::string_view digits, float& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
    };
    float value = 0;
    // Rebuild passes 0 as lineStart, because its pen counts from the start of the line. Once
    // hasPos is set, Rebuild no longer wraps.
    if (tag.starts_with("pos=") && number(tag.substr(4), value)) {
        pen = lineStart + value;
        hasPos = true;
    } else if (tag == "/pos") {
    } else if (tag.starts_with("alpha=#") && tag.size() == 9) {
        // "alpha=#80" reads 0x80, which is 128, and gives 128 / 255, about 0.5. The check of the
        // end pointer turns down "#8g", where only one digit can be read.
        unsigned level = 0;
        const auto [end, error] = std::from_chars(tag.data() + 7, tag.data() + 9, level, 16);
        if (error != std::errc() || end != tag.data() + 9) return false;
        style.alpha = float(level) / 255.0f;
    } else if (tag.starts_with("size=") && tag.ends_with("%") && number(tag.substr(5, tag.size() - 6), value)) {
        // "size=150%" has 9 characters, so the number is the 3 characters from index 5, "150", and
        // the scale becomes 1.5. The clamp keeps scales between 0 and 10.
        style.sizeScale = std::clamp(value / 100.0f, 0.0f, 10.0f);
    } else if (tag == "/size") {
        style.sizeScale = 1;
    } else {
        return false;
    }
    // Only an accepted tag moves the position, so the caller can show a rejected one as plain text
    // from its '<' on.
    at = close + 1;
    return true;
}

}  // namespace

void SdfShaders::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Shader::Add(
        Shader::Compile("text/distance_field.glsl", std::string("#pragma shader \"") + plain + "\"\n" + shaderBody));
    std::string clippedSource = std::string("#pragma shader \"") + clipped + "\"\n" + shaderBody;
    // CLIPPED has to be defined before the #if that works out CLIPS, so the line goes in straight
    // after the include. The marker must match that line of shaderBody letter for letter, line
    // break included, or there is no position to insert at.
    const std::string marker = "#include \"engine/sprite.glsl\"\n";
    clippedSource.insert(clippedSource.find(marker) + marker.size(), "#define CLIPPED\n");
    Shader::Add(Shader::Compile("text/distance_field_clipped.glsl", clippedSource));
}

SdfFontAsset::SdfFontAsset(Ref<Font> font, std::string assetName) : _font(std::move(font)) {
    // Checked before the name is chosen, since an empty assetName falls back to the font's own
    // name.
    if (!_font) throw Error("a distance-field font asset needs a font");
    name = assetName.empty() ? _font->name() : std::move(assetName);
    // One page is the limit because the material binds a single texture. The shader repeats two of
    // these figures: its spreadTexels must equal spread (6), and its default texture width and
    // height must equal pageSize (1024), or the underlay shifts by the wrong distance.
    AtlasSettings settings;
    settings.pageWidth = settings.pageHeight = pageSize;
    settings.rendering = GlyphRendering::DistanceField;
    settings.spread = spread;
    settings.maxPages = 1;
    settings.padding = 2;
    _atlas = MakeRef<GlyphAtlas>(settings);
}

Texture2D* SdfFontAsset::atlasTexture() const {
    // An atlas that has drawn nothing has no page 0, so one glyph is drawn to create it before its
    // texture is asked for.
    if (_atlas->pages().empty()) _atlas->GetGlyph(*_font, U'A', sampleSize);
    return GlyphTextures::Page(*_atlas, 0);
}

Material* SdfFontAsset::material() const {
    if (!_material) {
        // Install has to come first: Shader::Find returns null for a name that has neither a
        // shader nor a source.
        SdfShaders::Install();
        _material = MakeRef<Material>(Shader::Find(SdfShaders::plain));
        _material->name = name + " material";
        _material->SetMainTexture(atlasTexture());
    }
    return _material.get();
}

SdfFontAsset* SdfFontAsset::Default() {
    static Ref<SdfFontAsset> asset;
    // A failed load throws while the static is still null, so the next call tries again.
    if (!asset) {
        Ref<Font> font = SystemFonts::LoadDefault();
        if (!font) throw Error("no system font was found for distance-field text");
        asset = MakeRef<SdfFontAsset>(font);
    }
    return asset.get();
}

SdfSceneText::SdfSceneText() { _mesh = MakeRef<Mesh>(), _mesh->name = "sdf text", _mesh->MarkDynamic(); }

void SdfSceneText::SetText(std::string text) {
    // Equal text keeps the present layout, and with it any vertices edited through vertices().
    if (text == _text) return;
    _text = std::move(text);
    SetAllDirty();
}

SdfFontAsset* SdfSceneText::font() const { return _font ? _font.get() : SdfFontAsset::Default(); }

void SdfSceneText::SetFont(SdfFontAsset* font) {
    // Null is allowed: font() falls back to the default asset whenever this is empty.
    _font = font;
    SetAllDirty();
}

void SdfSceneText::SetFontSize(float size) {
    // The negated comparison also turns down NaN, for which every ordering test is false; infinity
    // needs the second test.
    if (!(size > 0) || !std::isfinite(size)) throw Error("a font size must be above 0, not {}", size);
    _fontSize = size;
    SetAllDirty();
}

void SdfSceneText::SetColor(const Color& color) {
    if (color == _color) return;
    _color = color;
    // Quads do not depend on the colour, so marking the vertices is enough and the layout is kept.
    SetVerticesDirty();
}

void SdfSceneText::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetLayoutDirty();
}

void SdfSceneText::SetSize(float width, float height) {
    if (width == _width && height == _height) return;
    // Negative sizes become 0, which for the width also turns wrapping off.
    _width = std::max(0.0f, width), _height = std::max(0.0f, height);
    SetLayoutDirty();
}

void SdfSceneText::SetMaxVisibleCharacters(int count) {
    count = std::max(0, count);
    if (count == _maxVisible) return;
    _maxVisible = count;
    // This needs a full layout, because a hidden character has no quad at all rather than a
    // transparent one.
    SetLayoutDirty();
}

void SdfSceneText::SetPivot(Vector2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    SetLayoutDirty();
}

Material* SdfSceneText::fontSharedMaterial() const {
    return _sharedMaterial ? _sharedMaterial.get() : font()->material();
}

void SdfSceneText::SetFontSharedMaterial(Material* material) {
    _sharedMaterial = material;
    // With a current layout the sub-meshes take the new material at once and the handlers hear of
    // it. With a pending one, the SetSubMeshes call at the end of Rebuild picks it up.
    if (!_dirty) SetSubMeshes(int(_subMeshMaterials.size()));
}

// The layout flag outranks this one: with both set, Rebuild lays out in full, which writes the
// colours too.
void SdfSceneText::SetVerticesDirty() { _verticesDirty = true; }
void SdfSceneText::SetLayoutDirty() { _dirty = true; }
void SdfSceneText::SetAllDirty() { _dirty = true; }

void SdfSceneText::ForceMeshUpdate() {
    // Sets the field directly, so overrides of the dirty methods are not called. Without it,
    // Rebuild would return early for an unchanged text.
    _dirty = true;
    Rebuild();
}

const std::vector<SdfCharacterInfo>& SdfSceneText::characterInfo() {
    // The returned reference is to the member that the next full layout clears and refills, so
    // references to its elements do not outlive a change of the text.
    Rebuild();
    return _characters;
}

float SdfSceneText::preferredWidth() {
    Rebuild();
    return _preferred;
}

Bounds SdfSceneText::textBounds() {
    Rebuild();
    return _mesh->bounds();
}

std::vector<Vector3>& SdfSceneText::vertices() {
    // A pending layout must run before the array is handed out, or it would overwrite the edits
    // later. A change of colour alone keeps them.
    Rebuild();
    return _vertices;
}

void SdfSceneText::UpdateVertexData() {
    // Only positions are written here, so the edited array must keep its length and order: UVs,
    // colours and triangles still count on the same four vertices per quad.
    _mesh->SetVertices(_vertices);
    _mesh->RecalculateBounds();
}

void SdfSceneText::SetSubMeshes(int count) {
    // Sub-meshes that go away, then those whose material changes, are told to whoever keeps their materials.
    while (int(_subMeshMaterials.size()) > count) {
        // Sub-meshes go from the last to the first, so the indices of those that remain stay
        // valid. The entry is already removed when the handlers run, and subMeshCount() gives the
        // smaller number.
        const int index = int(_subMeshMaterials.size()) - 1;
        const std::vector<Material*> gone{_subMeshMaterials.back().get()};
        _subMeshMaterials.pop_back();
        // The loop walks a copy, so a handler may add or remove handlers while it runs.
        const auto handlers = onSubMeshDeleted;
        for (const auto& handler : handlers) handler(*this, index, gone);
    }
    Material* wanted = fontSharedMaterial();
    // Added entries start as null, so a new sub-mesh is reported as a change from null to the
    // wanted material.
    _subMeshMaterials.resize(count);
    for (int i = 0; i < count; ++i) {
        // This reference keeps the old material alive while the handlers are given its raw
        // pointer.
        Ref<Material> old = _subMeshMaterials[i];
        if (old.get() == wanted) continue;
        _subMeshMaterials[i] = wanted;
        const auto handlers = onSubMeshMaterialChanged;
        for (const auto& handler : handlers) handler(*this, i, old.get(), wanted);
    }
    std::vector<Material*> materials;
    for (const Ref<Material>& material : _subMeshMaterials) materials.push_back(material.get());
    SetSharedMaterials(materials);
}

// There are three ways through: recolour, do nothing, or lay out in full. The full layout collects
// items with pen positions relative to their line, measures the lines and only then places the
// quads, because centred and right-aligned text needs the finished line widths.
void SdfSceneText::Rebuild() {
    SdfFontAsset& asset = *font();
    GlyphAtlas& atlas = asset.atlas();
    if (_verticesDirty && !_dirty && _builtGeneration == atlas.generation()) {
        // Colour or final alpha only: the quads stay.
        std::vector<Color> colors = _baseColors;
        for (Color& color : colors)
            color.r *= _color.r, color.g *= _color.g, color.b *= _color.b, color.a *= _color.a * finalAlpha;
        _mesh->SetColors(std::move(colors));
        _verticesDirty = false;
        return;
    }
    // Clean flags are not enough to stop here. Another text can fill the shared page and have it
    // cleared, which makes the UVs of this mesh stale though nothing in this text changed.
    if (!_dirty && _builtGeneration == atlas.generation()) return;
    Font& face = asset.font();
    // Glyphs are measured at 48 pixels per em. A font size of 36 gives a scale of 0.75, so an
    // advance of 24 pixels becomes 18 units.
    const float scale = _fontSize / float(SdfFontAsset::sampleSize);
    const FontMetrics metrics = face.Metrics(SdfFontAsset::sampleSize);
    const float lineHeight = metrics.lineHeight * scale;
    // Read before the first glyph is fetched, so that a page cleared during this layout shows up
    // as a difference at the end.
    const int generation = atlas.generation();

    struct Item {
        SdfCharacterInfo info;
        Glyph glyph;
        Style style;
    };
    std::vector<Item> items;
    std::vector<float> lineWidths{0};
    float pen = 0;
    int line = 0;
    int lastBlank = -1;  // Item index of the last blank on the current line.
    Style style;
    bool hasPos = false;
    std::size_t at = 0;
    const std::string_view text = _text;
    // With advances of 10 and a width of 45, "ab cd" breaks when d would reach 50: c moves from 30
    // to 0 on the next line, the pen goes from 40 to 10, and d lands at 10.
    auto breakAt = [&](int firstOfNext) {
        // Moves the items from `firstOfNext` on to a new line, keeping their offsets from its start.
        ++line;
        lineWidths.push_back(0);
        const float shift = items[firstOfNext].info.origin;
        for (std::size_t i = firstOfNext; i < items.size(); ++i)
            items[i].info.origin -= shift, items[i].info.lineNumber = line;
        pen -= shift;
        lastBlank = -1;
    };
    while (at < text.size()) {
        if (text[at] == '<') {
            std::size_t tagAt = at;
            if (ReadTag(text, tagAt, style, pen, 0, hasPos)) {
                at = tagAt;
                continue;
            }
        }
        char32_t character = 0;
        if (!NextCharacter(text, at, character)) character = 0xFFFD;  // Broken UTF-8 stands as a replacement.
        Item item;
        item.info.character = character;
        item.info.lineNumber = line;
        item.style = style;
        // A line break gets an item of its own, so it appears in characterInfo and counts towards
        // the visible limit.
        if (character == '\n') {
            item.info.origin = pen;
            items.push_back(item);
            ++line, lineWidths.push_back(0), pen = 0, lastBlank = -1;
            continue;
        }
        // Other control characters leave no item and are not counted.
        if (character < 0x20) continue;
        const float size = scale * style.sizeScale;
        // The glyph is asked for at the sample size whatever the size tag says; only the scale
        // applied to its measures differs.
        item.glyph = atlas.GetGlyph(face, character, SdfFontAsset::sampleSize);
        item.info.origin = pen;
        item.info.xAdvance = item.glyph.advance * size;
        const bool blank = character == ' ' || character == 0x3000;
        // Breaking needs an earlier blank on the same line, so a single word wider than the
        // rectangle runs over its edge. A blank itself does not start a new line.
        if (wordWrapping && _width > 0 && !blank && pen + item.info.xAdvance > _width && lastBlank >= 0 && !hasPos)
            breakAt(lastBlank + 1 < int(items.size()) ? lastBlank + 1 : int(items.size()) - 1),
                item.info.origin = pen, item.info.lineNumber = line;
        if (blank) lastBlank = int(items.size());
        items.push_back(item);
        pen += item.info.xAdvance;
    }
    // Line widths without trailing blanks.
    for (const Item& item : items) {
        const bool blank = item.info.character == ' ' || item.info.character == '\n';
        if (!blank) {
            float& width = lineWidths[item.info.lineNumber];
            // The maximum is needed because a pos tag can move the pen back, so the last item need
            // not reach furthest right.
            width = std::max(width, item.info.origin + item.info.xAdvance);
        }
    }
    _preferred = 0;
    for (float width : lineWidths) _preferred = std::max(_preferred, width);
    // Alignments count in rows of three from the top left: the value 5 gives column 2 and row 1,
    // which is right-aligned at middle height.
    const int column = int(_alignment) % 3, row = int(_alignment) / 3;
    const float total = lineHeight * float(lineWidths.size());
    const float halfW = _width / 2, halfH = _height / 2;
    // This is the rectangle's centre seen from the pivot. With a width of 200 and a pivot x of 0
    // it is 100, so the rectangle runs from 0 to 200.
    const float centreX = (0.5f - _pivot.x) * _width, centreY = (0.5f - _pivot.y) * _height;
    const float top = centreY + (row == 0 ? halfH : row == 1 ? total / 2 : -halfH + total);

    _characters.clear();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    _baseColors.clear();
    for (const Item& item : items) {
        SdfCharacterInfo info = item.info;
        const float lineWidth = lineWidths[info.lineNumber];
        const float left = centreX + (column == 0 ? -halfW : column == 1 ? -lineWidth / 2 : halfW - lineWidth);
        // Line height and ascender use the plain scale, so size tags enlarge glyphs without moving
        // the baselines.
        info.baseLine = top - metrics.ascender * scale - lineHeight * float(info.lineNumber);
        info.origin += left;
        const Glyph& glyph = item.glyph;
        const float size = scale * item.style.sizeScale;
        const float x0 = info.origin + glyph.bearingX * size, x1 = x0 + float(glyph.width) * size;
        const float y1 = info.baseLine + glyph.bearingY * size, y0 = y1 - float(glyph.height) * size;
        info.topLeft = {x0, y1, 0};
        info.bottomRight = {x1, y0, 0};
        // The number of characters stored so far is this one's index, and blanks count: a limit of
        // 3 on "a bcd" shows a and b.
        info.isVisible =
            glyph.page >= 0 && glyph.width > 0 && info.character != ' ' && int(_characters.size()) < _maxVisible;
        if (info.isVisible) {
            info.vertexIndex = int(vertices.size());
            info.materialIndex = 0;
            // Both triangles share the diagonal from bottom left to top right. The second quad
            // starts at 4 and gives 4, 5, 6 and 4, 6, 7.
            const int base = int(vertices.size());
            vertices.insert(vertices.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
            uvs.insert(uvs.end(), {{glyph.uv.u0, glyph.uv.v0},
                                   {glyph.uv.u0, glyph.uv.v1},
                                   {glyph.uv.u1, glyph.uv.v1},
                                   {glyph.uv.u1, glyph.uv.v0}});
            // The base colour is white with the tag's alpha. The text's colour and finalAlpha are
            // multiplied in later, so they can change without a new layout.
            Color color{1, 1, 1, item.style.alpha >= 0 ? item.style.alpha : 1};
            _baseColors.insert(_baseColors.end(), 4, color);
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        _characters.push_back(info);
    }
    if (atlas.generation() != generation) {
        // The page filled up while laying out and was cleared: the glyphs taken so far are gone.
        _builtGeneration = -1;
        // The mesh has not been written yet at this point, so no stale UVs reach it and the layout
        // can simply start over.
        _dirty = true;
        Rebuild();
        return;
    }
    std::vector<Color> colors = _baseColors;
    for (Color& color : colors)
        color.r *= _color.r, color.g *= _color.g, color.b *= _color.b, color.a *= _color.a * finalAlpha;
    _mesh->Clear();
    // The editable copy for vertices() must be taken before the array is moved into the mesh.
    _vertices = vertices;
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(indices, 0);
    _mesh->RecalculateBounds();
    // The flags are cleared before SetSubMeshes runs, because its handlers may call getters that
    // come back to Rebuild; these then return early instead of laying out again.
    _dirty = false;
    _verticesDirty = false;
    _builtGeneration = atlas.generation();
    // Text without a single quad has no sub-mesh, so partCount gives 0.
    SetSubMeshes(indices.empty() ? 0 : 1);
}

int SdfSceneText::partCount() const {
    // The renderer's interface is const but the layout is made late, hence the cast. The number of
    // parts is only known once the layout is current.
    const_cast<SdfSceneText*>(this)->Rebuild();
    return int(_subMeshMaterials.size());
}

Mesh* SdfSceneText::PartMesh(int index, int& subMesh) const {
    const_cast<SdfSceneText*>(this)->Rebuild();
    // Tested after Rebuild, which can change the number of sub-meshes. For a null result subMesh
    // is left untouched.
    if (index < 0 || index >= int(_subMeshMaterials.size())) return nullptr;
    font()->atlasTexture();  // Uploads what the atlas drew.
    subMesh = index;
    return _mesh.get();
}

Bounds SdfSceneText::bounds() const {
    const_cast<SdfSceneText*>(this)->Rebuild();
    return TransformBounds(_mesh->bounds(), transform()->localToWorldMatrix());
}

void SdfSceneText::OnDestroy() {
    // Drops the sub-meshes first, so the deletion handlers run before the base class takes the
    // renderer down.
    SetSubMeshes(0);
    Renderer::OnDestroy();
}

}  // namespace Engine
