#pragma once

#include "client/ui/toolkit/widget_element.h"
#include "engine/math/rect.h"

/// What sprites and textures share: how the picture covers the rectangle.
class WidgetBasicSprite : public WidgetElement {
public:
    static void Reflect(Engine::TypeBuilder<WidgetBasicSprite>& type);

    enum class Type : std::int32_t { Simple, Sliced, Tiled, Filled, Advanced };
    enum class Flip : std::int32_t { Nothing, Horizontally, Vertically, Both };
    enum class FillDirection : std::int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Type type() const { return _type; }
    void SetType(Type value);
    Flip flip() const { return _flip; }
    void SetFlip(Flip value);
    FillDirection fillDirection() const { return _fillDirection; }
    void SetFillDirection(FillDirection value);
    /// 0 to 1.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    /// Fill from the other end (or counter-clockwise).
    bool invert() const { return _invert; }
    void SetInvert(bool value);
    /// A sliced sprite's middle is drawn.
    bool fillCenter = true;

    int PreCalcVertexCount() const override;

protected:
    WidgetBasicSprite() = default;

    /// The picture: outer uv rectangle, inner one (inside the borders) and borders in units.
    struct Source {
        Engine::Rect outerUV, innerUV;
        Engine::Vector4 border;   ///< Left, bottom, right, top, in units.
        Engine::Vector2 size;     ///< Of the picture, in units.
        Engine::Vector4 padding;  ///< Trimmed edges as fractions of the whole size: left, bottom, right, top.
    };
    /// Fills `geometry` from the source, by type.
    void Fill(WidgetGeometry& geometry, const Source& source);
    /// Pictures too small to tile draw nothing.
    static constexpr float smallestTile = 2;

    Type _type = Type::Simple;
    Flip _flip = Flip::Nothing;
    FillDirection _fillDirection = FillDirection::Radial360;
    float _fillAmount = 1;
    bool _invert = false;

private:
    void SimpleFill(WidgetGeometry& geometry, const Source& source, const Engine::Color& color);
    void SlicedFill(WidgetGeometry& geometry, const Source& source, const Engine::Color& color);
    void TiledFill(WidgetGeometry& geometry, const Source& source, const Engine::Color& color);
    void FilledFill(WidgetGeometry& geometry, const Source& source, const Engine::Color& color);
    Engine::Vector4 PaddedDimensions(const Source& source) const;
    Engine::Rect FlippedUV(Engine::Rect uv) const;
};
