/*
 * Draws a whole texture, or the part of it picked by a UV rectangle, as a sliceable sprite. The
 * setters ignore an unchanged value and otherwise mark the widget or re-sort its panel; OnFill
 * then turns texture, rectangle and border into the Source that the inherited Fill prints. A
 * material, where set, decides the shader ahead of the widget's own.
 */
#include "client/ui/toolkit/widget_texture.h"

#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_shaders.h"
#include "engine/graphics/shader.h"

using namespace Engine;

Texture* WidgetTexture::mainTexture() const {
    if (_texture) return _texture.get();
    return WidgetElement::mainTexture();
}

void WidgetTexture::SetMainTexture(Texture* texture) {
    if (_texture.get() == texture) return;
    _texture = texture;
    if (panel()) panel()->SortAndRebuild();
    MarkAsChanged();
}

Shader* WidgetTexture::shader() const {
    if (_material) return _material->shader();
    if (_shader) return _shader.get();
    // Without its own, the coloured widget shader (looked up once and kept).
    const_cast<WidgetTexture*>(this)->_shader = WidgetShaders::Resolve(nullptr);
    return _shader.get();
}

void WidgetTexture::SetShader(Shader* value) {
    if (_shader.get() == value) return;
    _shader = value;
    if (panel()) panel()->SortAndRebuild();
}

void WidgetTexture::SetUVRect(const Rect& value) {
    if (_uvRect == value) return;
    _uvRect = value;
    MarkAsChanged();
}

void WidgetTexture::MakePixelPerfect() {
    if (Texture* texture = mainTexture())
        SetDimensions(int(float(texture->width()) * _uvRect.width + 0.5f),
                      int(float(texture->height()) * _uvRect.height + 0.5f));
}

void WidgetTexture::OnFill(WidgetGeometry& geometry) {
    Texture* texture = mainTexture();
    if (!texture) return;
    const float tw = float(texture->width()), th = float(texture->height());
    Source source;
    source.outerUV = _uvRect;
    // Border pixels become fractions of the full texture: a left border of 16 on a texture 64 wide
    // moves the inner edge in by 0.25, and left plus right together narrow the inner width.
    source.innerUV = Rect(_uvRect.x + border.x / tw, _uvRect.y + border.y / th,
                          _uvRect.width - (border.x + border.z) / tw, _uvRect.height - (border.y + border.w) / th);
    source.border = border;
    source.size = {tw * _uvRect.width, th * _uvRect.height};
    source.padding = {0, 0, 0, 0};
    Fill(geometry, source);
}
