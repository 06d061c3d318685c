#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/math/color.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// Draws a sprite as a quad on its object's xy plane, with "Sprites/Default" unless given another material. Sliced
/// keeps the sprite's borders at their size and stretches the middle to `size`; tiled repeats the sprite over
/// `size`, cutting the last tiles.
class SpriteRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& type);

    SpriteRenderer();

    Sprite* sprite() const { return _sprite.get(); }
    void SetSprite(Sprite* sprite);
    Color color() const { return _color; }
    void SetColor(const Color& color);
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip);
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip);
    SpriteDrawMode drawMode() const { return _mode; }
    void SetDrawMode(SpriteDrawMode mode);
    /// World units of a sliced or tiled sprite, before the object's scale.
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

    Bounds bounds() const override;
    int partCount() const override { return _sprite ? materialCount() : 0; }
    const PropertySheet* values() const override;

protected:
    Mesh* PartMesh(int index, int& subMesh) const override;
    void OnAfterLoad() override { SetSprite(Ref<Sprite>(_sprite).get()), SetColor(Color(_color)); }

private:
    void Rebuild() const;

    Ref<Sprite> _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false, _flipY = false;
    SpriteDrawMode _mode = SpriteDrawMode::Simple;
    Vector2 _size{1, 1};
    mutable Ref<Mesh> _mesh;
    mutable bool _dirty = true;
    mutable PropertySheet _values;  // The sprite's texture over the renderer's block.
    mutable uint32_t _valuesFrom = 0;
    mutable const Texture* _valuesTexture = nullptr;
};

}  // namespace Engine
