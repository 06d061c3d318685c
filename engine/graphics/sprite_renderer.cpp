/*
 * Turns a sprite into a mesh of coloured quads and supplies the sprite's texture as a property
 * value. Setters only mark the mesh dirty; bounds() and PartMesh() rebuild it when it is next
 * needed. Both axes are cut into spans on their own, and each pairing of a row with a column
 * becomes one quad.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/transform.h"

#include <cmath>

namespace Engine {
namespace {
const int mainTexId = PropertyToID("_MainTex");

// Cuts [0, total] into spans at the given edges; each span has its start and end in the sprite's 0..1.
struct Span {
    float from, to;      // world units
    float uvFrom, uvTo;  // along the sprite rect, 0..1
};

// The texture coordinates use the unscaled borders, so shrunken borders still show their whole
// art. With total 1, borders of 1 and 1 and natural 4, scale is 0.5: the spans are 0 to 0.5 (uv 0
// to 0.25) and 0.5 to 1 (uv 0.75 to 1), and the middle one is dropped.
std::vector<Span> SlicedSpans(float total, float low, float high, float natural) {
    // Borders keep their size unless the total is too small for both, then they shrink together.
    const float scale = low + high > total && low + high > 0 ? total / (low + high) : 1;
    const float a = low * scale, b = total - high * scale;
    std::vector<Span> spans;
    if (a > 0) spans.push_back({0, a, 0, low / natural});
    if (b > a) spans.push_back({a, b, low / natural, 1 - high / natural});
    if (total > b) spans.push_back({b, total, 1 - high / natural, 1});
    return spans;
}

// The last tile is cut, not squeezed: total 2.5 with natural 1 gives two whole tiles and one of
// width 0.5 whose uv ends at 0.5.
std::vector<Span> TiledSpans(float total, float natural) {
    std::vector<Span> spans;
    if (natural <= 0) return spans;
    // The small tolerance keeps rounding in the running sum from adding a sliver tile at the end.
    // The cap bounds the tile count of each axis when a tile is tiny compared with the total.
    for (float at = 0; at < total - 1e-5f && spans.size() < 4096; at += natural) {
        const float end = std::min(total, at + natural);
        spans.push_back({at, end, 0, (end - at) / natural});
    }
    return spans;
}
}  // namespace

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(nullptr); }

void SpriteRenderer::SetSprite(Sprite* sprite) {
    _sprite = sprite;
    _dirty = true;
    // A material chosen earlier is kept. The fallback is created once and shared by the renderers
    // that need it, so a change to it shows on all of them.
    if (!sharedMaterial()) {
        static Ref<Material> fallback;
        if (!fallback) fallback = MakeRef<Material>(Shader::Find("Sprites/Default"));
        SetSharedMaterial(fallback.get());
    }
}

void SpriteRenderer::SetColor(const Color& color) {
    // The colour is baked into the vertices, so a real change costs a rebuild and an equal colour
    // is worth skipping.
    if (_color == color) return;
    _color = color;
    _dirty = true;
}

void SpriteRenderer::SetFlipX(bool flip) { _flipX = flip, _dirty = true; }
void SpriteRenderer::SetFlipY(bool flip) { _flipY = flip, _dirty = true; }
void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) { _mode = mode, _dirty = true; }
void SpriteRenderer::SetSize(Vector2 size) { _size = size, _dirty = true; }

// Const because bounds() and PartMesh() call it lazily; it changes only cached state. The mesh
// object is created once and refilled afterwards.
void SpriteRenderer::Rebuild() const {
    _dirty = false;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->MarkDynamic();
        _mesh->name = "sprite";
    }
    if (!_sprite) {
        _mesh->Clear();
        return;
    }
    const Sprite& sprite = *_sprite;
    const Vector4 uv = sprite.uvRect();
    const Vector2 natural = sprite.size();
    // Simple mode ignores the size that was set and uses the sprite's own.
    const Vector2 total = _mode == SpriteDrawMode::Simple ? natural : _size;
    std::vector<Span> columns, rows;
    if (_mode == SpriteDrawMode::Sliced) {
        const float ppu = sprite.pixelsPerUnit();
        columns = SlicedSpans(total.x, sprite.border().x / ppu, sprite.border().z / ppu, natural.x);
        rows = SlicedSpans(total.y, sprite.border().y / ppu, sprite.border().w / ppu, natural.y);
    } else if (_mode == SpriteDrawMode::Tiled) {
        columns = TiledSpans(total.x, natural.x);
        rows = TiledSpans(total.y, natural.y);
    } else {
        columns = {{0, total.x, 0, 1}};
        rows = {{0, total.y, 0, 1}};
    }
    // Puts the pivot at the local origin for the drawn size, not the natural one: width 4 with
    // pivot 0.25 runs from -1 to 3.
    const Vector2 origin(-sprite.normalizedPivot().x * total.x, -sprite.normalizedPivot().y * total.y);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const Span& row : rows)
        for (const Span& column : columns) {
            const int base = int(vertices.size());
            const float x0 = origin.x + column.from, x1 = origin.x + column.to;
            const float y0 = origin.y + row.from, y1 = origin.y + row.to;
            // Maps the span's 0..1 into the sprite's part of the texture, so neighbouring sprites
            // in the same texture stay out of the quad.
            const float u0 = uv.x + (uv.z - uv.x) * column.uvFrom, u1 = uv.x + (uv.z - uv.x) * column.uvTo;
            const float v0 = uv.y + (uv.w - uv.y) * row.uvFrom, v1 = uv.y + (uv.w - uv.y) * row.uvTo;
            // Flipping mirrors positions about the pivot and leaves the uvs alone: a quad from -1
            // to 3 lands on -3 to 1.
            auto place = [&](float x, float y) { return Vector3(_flipX ? -x : x, _flipY ? -y : y, 0); };
            vertices.insert(vertices.end(), {place(x0, y0), place(x0, y1), place(x1, y1), place(x1, y0)});
            uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
            colors.insert(colors.end(), 4, _color);
            // Corners run bottom left, top left, top right, bottom right before flipping; the two
            // triangles share the diagonal between the first and third.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    _mesh->Clear();
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(triangles);
}

Bounds SpriteRenderer::bounds() const {
    if (_dirty) Rebuild();
    return TransformBounds(_mesh->bounds(), transform()->localToWorldMatrix());
}

const PropertySheet* SpriteRenderer::values() const {
    Texture* texture = _sprite ? _sprite->texture() : nullptr;
    // The merged sheet is cached until the block's version or the sprite's texture changes.
    if (_valuesFrom != _block.version() || _valuesTexture != texture) {
        _values = _block;
        // A main texture set in the property block wins over the sprite's own.
        if (texture && !_block.HasTexture(mainTexId)) _values.SetTexture(mainTexId, texture);
        _valuesFrom = _block.version();
        _valuesTexture = texture;
    }
    return &_values;
}

// The whole sprite is a single submesh, so the part index is ignored.
Mesh* SpriteRenderer::PartMesh(int, int& subMesh) const {
    if (_dirty) Rebuild();
    subMesh = 0;
    return _mesh.get();
}

}  // namespace Engine
