#pragma once

#include "client/ui/toolkit/widget_basic_sprite.h"
#include "engine/math/rect.h"

/// A whole texture (or a part of it, `uvRect`) as a widget.
class WidgetTexture final : public WidgetBasicSprite {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTexture>& type);

    Engine::Texture* mainTexture() const override;
    void SetMainTexture(Engine::Texture* texture);
    Engine::Shader* shader() const override;
    void SetShader(Engine::Shader* value);
    Engine::Rect uvRect() const { return _uvRect; }
    void SetUVRect(const Engine::Rect& value);
    /// Borders for slicing, in texture pixels: left, bottom, right, top.
    Engine::Vector4 border{0, 0, 0, 0};
    void MakePixelPerfect();

protected:
    void OnFill(WidgetGeometry& geometry) override;

private:
    Engine::Ref<Engine::Texture> _texture;
    Engine::Ref<Engine::Shader> _shader;
    Engine::Rect _uvRect{0, 0, 1, 1};
};
