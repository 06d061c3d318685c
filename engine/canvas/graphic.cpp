/*
 * Builds the quads that images and text hand to their canvas. Each `Fill` reads the object's
 * rectangle, works out corners in the rectangle's own space, where the pivot is the origin, and
 * sends them through the transform into world space. The colour comes from `drawnColor`, so a
 * control's tint and the canvas groups' alpha reach both kinds of graphic. An image appends at
 * most one quad, while text appends one batch for each glyph atlas page it touches.
 */
#include "engine/canvas/graphic.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/decoded_text.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

namespace Engine {
namespace {

// Loaded on first use, then kept in the static reference and shared by texts without a font of
// their own.
Font& DefaultCanvasFont() {
    static Ref<Font> font;
    if (!font) font = SystemFonts::LoadDefault();
    return *font;
}

// The world point of a point in the rectangle's own space.
struct Placer {
    const Transform& transform;
    Vector3 operator()(float x, float y) const { return transform.TransformPoint({x, y, 0}); }
};

}  // namespace

Color Graphic::drawnColor() const {
    Color drawn{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    if (const SceneObject* owner = object()) drawn.a *= CanvasGroup::Of(*owner).alpha;
    return drawn;
}

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    RectTransform* rect = RectOf(*this);
    if (!rect || !_sprite) return;
    rect->SetSizeDelta(_sprite->rect().size());
}

void Image::Fill(std::vector<CanvasQuads>& out) const {
    const RectTransform* rect = RectOf(*this);
    if (!rect) return;
    Rect r = rect->rect();
    Vector4 uv = _sprite ? _sprite->uvRect() : Vector4{0, 0, 1, 1};
    if (type == Type::Filled) {
        if (_fillAmount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // Position and texture shrink by the same share, so the sprite is cut off rather than
            // squeezed. With a fill of 0.25 and u running from 0.5 to 0.9, a 200 wide rectangle
            // becomes 50 wide and u ends at 0.5 + 0.4 * 0.25 = 0.6.
            r.width *= _fillAmount;
            uv.z = uv.x + (uv.z - uv.x) * _fillAmount;
        } else {
            r.height *= _fillAmount;
            uv.w = uv.y + (uv.w - uv.y) * _fillAmount;
        }
    }
    const Placer at{*transform()};
    CanvasQuads quads;
    quads.texture = _sprite ? _sprite->texture() : nullptr;
    quads.alphaTexture = _alphaTexture.get();
    quads.material = _material.get();
    // Corners go bottom left, top left, top right, bottom right, the order `CanvasQuads` expects.
    quads.Add({at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())}, uv,
              drawnColor());
    out.push_back(std::move(quads));
}

Vector2 Text::preferredSize() const {
    const RectTransform* rect = RectOf(*this);
    // Measuring clamps a font size out of range, where `Fill` throws for it.
    const int size = std::clamp(fontSize, 1, GlyphAtlas::maxPixelSize);
    Font& face = _font ? *_font : DefaultCanvasFont();
    TextLayout layout(Ref<GlyphAtlas>(&TextMesh::sharedAtlas()), Ref<Font>(&face), size);
    // Without a rectangle, or with one of no width, the huge width keeps lines from being broken
    // to fit.
    const float width = rect ? rect->rect().width : 1e9f;
    const std::vector<TextLine> lines = layout.BreakLines(text, width > 0 ? width : 1e9f);
    float widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    // Three lines of a 20 pixel font at a spacing of 1.5 need 3 * 20 * 1.5 = 90 pixels of height.
    return {widest, face.Metrics(size).lineHeight * lineSpacing * float(lines.size())};
}

void Text::Fill(std::vector<CanvasQuads>& out) const {
    const RectTransform* rect = RectOf(*this);
    if (!rect || text.empty()) return;
    if (fontSize < 1 || fontSize > GlyphAtlas::maxPixelSize)
        throw Error("text is drawn at 1 to {} pixels, not {}", GlyphAtlas::maxPixelSize, fontSize);
    GlyphAtlas& atlas = TextMesh::sharedAtlas();
    Font& face = _font ? *_font : DefaultCanvasFont();
    const Rect r = rect->rect();
    TextLayout layout(Ref<GlyphAtlas>(&atlas), Ref<Font>(&face), fontSize);
    const std::vector<TextLine> lines = layout.BreakLines(text, r.width > 0 ? r.width : 1e9f);
    const FontMetrics metrics = face.Metrics(fontSize);
    const float lineHeight = metrics.lineHeight * lineSpacing;
    const float total = lineHeight * float(lines.size());
    // Alignment counts along the rows: 5 gives column 2 and row 1, so right and middle. Values
    // outside 0..8 take the nearest end.
    const int column = std::clamp(alignment, 0, 8) % 3, row = std::clamp(alignment, 0, 8) / 3;
    // The y axis points up and lines run down from `top`. For a rectangle from -50 to 50 and 40 of
    // text, `top` is 50 for upper, 20 for middle and -10 for lower, which puts the block's end at
    // -50.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
    const Placer at{*transform()};
    const Color tint = drawnColor();
    std::vector<CanvasQuads> pages;
    std::vector<int> pageOf;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextLine& line = lines[index];
        const float left = column == 0 ? r.xMin() : column == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
        const float baseline = top - metrics.ascender - lineHeight * float(index);
        float pen = left;
        std::size_t cursor = line.byteBegin;
        char32_t character = 0;
        // The view starts at the beginning of the whole text, not of the line, because `cursor`
        // and the line's limits are offsets into the whole text.
        const std::string_view bytes(text.data(), line.byteEnd);
        while (cursor < line.byteEnd && NextCharacter(bytes, cursor, character)) {
            // Control characters such as line feed and tab draw nothing and do not move the pen.
            if (character < 0x20) continue;
            const Glyph glyph = atlas.GetGlyph(face, character, fontSize);
            // A glyph with no picture, such as a space, skips the quad but still advances the pen
            // below.
            if (glyph.page >= 0 && glyph.width > 0) {
                // `pageOf[i]` is the atlas page of `pages[i]`; the two grow together and must stay
                // in step.
                auto found = std::find(pageOf.begin(), pageOf.end(), glyph.page);
                if (found == pageOf.end()) {
                    pageOf.push_back(glyph.page);
                    pages.emplace_back();
                    pages.back().alphaOnly = true;
                    pages.back().material = _material.get();
                    found = pageOf.end() - 1;
                }
                const float x0 = pen + glyph.bearingX, x1 = x0 + float(glyph.width);
                const float y1 = baseline + glyph.bearingY, y0 = y1 - float(glyph.height);
                pages[found - pageOf.begin()].Add({at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)},
                                                  {glyph.uv.u0, glyph.uv.v0, glyph.uv.u1, glyph.uv.v1}, tint);
            }
            pen += glyph.advance;
        }
    }
    // Textures last: the pages must hold every glyph this text asked for.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].texture = GlyphTextures::Page(atlas, pageOf[i]);
        out.push_back(std::move(pages[i]));
    }
}

}  // namespace Engine
