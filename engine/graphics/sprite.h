#pragma once

#include "engine/base/object.h"
#include "engine/graphics/texture.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

/// A rectangle of a texture drawn as a quad, `pixelsPerUnit` texture pixels to a world unit.
class Sprite final : public Object {
public:
    static void Reflect(TypeBuilder<Sprite>& type);

    std::string name;

    /// `rect` is in texture pixels (origin bottom left), `pivot` normalised within it, `border` the unscaled
    /// edges of a sliced sprite in pixels (left, bottom, right, top). Throws for a rect outside the texture, a
    /// pixels-per-unit that is not positive, or borders wider than the rect.
    static Ref<Sprite> Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100, Vector4 border = {});

    Texture2D* texture() const { return _texture.get(); }
    const Rect& rect() const { return _rect; }
    /// In pixels from the rect's bottom left corner.
    Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    Vector2 normalizedPivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const Vector4& border() const { return _border; }
    /// Local bounds of the quad, around the pivot.
    Bounds bounds() const;
    /// World-unit size of the rect.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    /// The texture coordinates of the rect (min and max).
    Vector4 uvRect() const;

private:
    Sprite() = default;
    friend Ref<Sprite> MakeSprite();

    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100;
    Vector4 _border;
};

/// Sprites that share a texture, found by name.
class SpriteAtlas final : public Object {
public:
    static void Reflect(TypeBuilder<SpriteAtlas>& type);

    std::string name;

    /// Adds a sprite, replacing one of the same name.
    void Add(Ref<Sprite> sprite);
    /// Null when none has that name.
    Sprite* GetSprite(std::string_view name) const;
    int spriteCount() const { return int(_sprites.size()); }
    const std::vector<Ref<Sprite>>& sprites() const { return _sprites; }
    bool CanBindTo(const Sprite* sprite) const;

private:
    std::vector<Ref<Sprite>> _sprites;
};

}  // namespace Engine
