/*
 * Describes a sprite as a checked pixel rectangle of a texture and derives its world-space bounds
 * and texture coordinates from that. Atlases hold such sprites in a list that is searched linearly
 * by name.
 */
#include "engine/graphics/sprite.h"

#include "engine/base/error.h"

#include <algorithm>

namespace Engine {

Ref<Sprite> MakeSprite() { return Ref<Sprite>(new Sprite()); }

Ref<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    if (!texture) throw Error("a sprite needs a texture");
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() ||
        rect.yMax() > texture->height())
        throw Error("the rect ({}, {}, {}, {}) is not inside the {}x{} texture", rect.x, rect.y, rect.width,
                    rect.height, texture->width(), texture->height());
    // Written as a negated comparison so that NaN is refused too; size() divides by this value.
    if (!(pixelsPerUnit > 0)) throw Error("pixels per unit must be positive, not {}", pixelsPerUnit);
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
        border.y + border.w > rect.height)
        throw Error("the sprite's borders do not fit its rect");
    Ref<Sprite> sprite = MakeSprite();
    sprite->_texture = texture;
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit;
    sprite->_border = border;
    // Sprites cut from one texture start with the same name, so they replace each other in a
    // SpriteAtlas unless they are renamed before Add.
    sprite->name = texture->name;
    return sprite;
}

// The pivot lies at the local origin. A 200x100 pixel rect at 100 pixels per unit with a centred
// pivot spans (-1, -0.5) to (1, 0.5).
Bounds Sprite::bounds() const {
    const Vector2 extent = size();
    const Vector2 low = Vector2(-_pivot.x * extent.x, -_pivot.y * extent.y);
    Bounds result;
    result.SetMinMax({low.x, low.y, 0}, {low.x + extent.x, low.y + extent.y, 0});
    return result;
}

// A rect with x 64 and width 64 in a 256 pixel wide texture gives u from 0.25 to 0.5.
Vector4 Sprite::uvRect() const {
    const float w = float(_texture->width()), h = float(_texture->height());
    return {_rect.x / w, _rect.y / h, _rect.xMax() / w, _rect.yMax() / h};
}

void SpriteAtlas::Add(Ref<Sprite> sprite) {
    if (!sprite) throw Error("SpriteAtlas.Add was given no sprite");
    for (Ref<Sprite>& existing : _sprites)
        if (existing->name == sprite->name) {
            existing = std::move(sprite);
            return;
        }
    _sprites.push_back(std::move(sprite));
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const Ref<Sprite>& sprite : _sprites)
        if (sprite->name == name) return sprite.get();
    return nullptr;
}

// Compares identity, not name: an equally named sprite that is not in the atlas does not match.
bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
    return std::any_of(_sprites.begin(), _sprites.end(), [&](const Ref<Sprite>& own) { return own.get() == sprite; });
}

}  // namespace Engine
