#pragma once

#include "engine/base/object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"

#include <string>
#include <vector>

namespace Engine {

class Canvas;

/// Quads of one texture and material, in world space; what a graphic hands its canvas to draw.
struct CanvasQuads {
    Texture* texture = nullptr;       ///< Null: white.
    Material* material = nullptr;     ///< Null: the canvas's default for the kind of graphic.
    Texture* alphaTexture = nullptr;  ///< A separate alpha (its red channel), or null.
    bool alphaOnly = false;           ///< The texture holds coverage only (glyphs).
    std::vector<Vector3> vertices;    ///< Four per quad: bottom left, top left, top right, bottom right.
    std::vector<Vector2> uvs;
    std::vector<Color> colors;

    void Add(const std::array<Vector3, 4>& corners, const Vector4& uv, const Color& color);
};

/// Something a canvas draws inside its object's `RectTransform`, tinted by `color` and the canvas groups above it. A
/// graphic with `raycastTarget` takes pointer events over its rectangle.
class Graphic : public Behaviour {
public:
    static void Reflect(TypeBuilder<Graphic>& type);

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// The material drawn with; null is the default one.
    Material* material() const { return _material.get(); }
    virtual void SetMaterial(Material* material) { _material = material; }
    /// The colour times the tint, with the groups' alpha, as drawn.
    Color drawnColor() const;
    /// A colour that a control multiplies in for its state; white by default.
    Color tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    /// Appends what it draws; the canvas calls it while drawing.
    virtual void Fill(std::vector<CanvasQuads>& out) const = 0;

protected:
    Ref<Material> _material;
    Color _tint{1, 1, 1, 1};
};

/// A sprite (or white) stretched over the rectangle, or filled from one side by `fillAmount`. A sprite whose texture
/// keeps its alpha in a separate texture (`alphaTexture`) draws with both.
class Image final : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& type);

    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1 };

    Sprite* sprite() const { return _sprite.get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    /// The sprite's separate alpha texture, or null.
    Texture2D* alphaTexture() const { return _alphaTexture.get(); }
    void SetAlphaTexture(Texture2D* texture) { _alphaTexture = texture; }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the rectangle shown, from the left or the bottom; clamped when set.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Fill(std::vector<CanvasQuads>& out) const override;

private:
    Ref<Sprite> _sprite;
    Ref<Texture2D> _alphaTexture;
    float _fillAmount = 1;
};

/// Text inside the rectangle, broken into lines at its width and placed by `alignment` (0..8: upper, middle, lower
/// rows of left, centre, right).
class Text final : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& type);

    std::string text;
    int fontSize = 14;  ///< Pixels; 1 to the glyph atlas's largest.
    int alignment = 0;
    float lineSpacing = 1;
    Font* font() const { return _font.get(); }
    void SetFont(Font* font) { _font = font; }

    /// Width and height in pixels that the text needs at the current rectangle width.
    Vector2 preferredSize() const;

    void Fill(std::vector<CanvasQuads>& out) const override;

private:
    Ref<Font> _font;
};

}  // namespace Engine
