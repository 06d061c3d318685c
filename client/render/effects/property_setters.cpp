/*
 * Passes per-object values to shaders through property blocks. Most setters here first load the
 * renderer's current block, change one entry and write the block back, which preserves values set
 * by other code; the two float and vector setters and the atlas one skip the write when nothing
 * changed. The fill component loads the block only when its property is chosen, and the shadow
 * binder never loads it. Each component holds its own block, reused between calls.
 */
#include "client/render/effects/property_setters.h"

#include <cmath>

#include "client/ui/toolkit/widget_atlas.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"

// MPBSetter

void MPBSetter::OnCreate() {
    _renderer = GetComponent<Engine::Renderer>();
    // The count is fixed here, so names appended later are not applied by the per-frame walk.
    _setterCount = int(nameList.size());
}

void MPBSetter::OnUpdate() {
    // A list shorter than its count (an edited asset) ends the walk instead of reading past it.
    const int count = std::min({_setterCount, int(nameList.size()), int(typeList.size())});
    for (int i = 0; i < count; ++i)
        if (typeList[std::size_t(i)] == MPBSetterType::Float) SetFloat(nameList[std::size_t(i)], float_1);
}

void MPBSetter::SetFloat(const std::string& name, float value) {
    Engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    // Writing a block replaces the renderer's whole block, so its current content is loaded first;
    // otherwise properties set elsewhere would be lost.
    renderer->GetPropertyBlock(*_block);
    if (_block->GetFloat(name) == value) return;
    _block->SetFloat(name, value);
    renderer->SetPropertyBlock(*_block);
}

// Colours travel as four-component vectors and so share the comparison and write of SetVector.
void MPBSetter::SetColor(const std::string& name, const Engine::Color& value) {
    SetVector(name, Engine::Vector4(value));
}

void MPBSetter::SetVector(const std::string& name, const Engine::Vector4& value) {
    Engine::Renderer* renderer = _renderer.get();
    if (!renderer) return;
    renderer->GetPropertyBlock(*_block);
    if (_block->GetVector(name) == value) return;  // The engine's equality: nearly equal counts as unchanged.
    _block->SetVector(name, value);
    renderer->SetPropertyBlock(*_block);
}

// ImageClip_Atlas

void ImageClip_Atlas::Bind() {
    // Both creation and SetMatSprite come through here, so a sprite can be set before the
    // component's own creation step has run.
    if (mRender) return;
    mRender = GetComponent<Engine::MeshRenderer>();
    mMpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
}

// Only the reference changes; the mesh keeps its picture until the next SetMatSprite.
void ImageClip_Atlas::SetAtlas(WidgetAtlas* value) { atlas = Engine::Ref<WidgetAtlas>(value); }

void ImageClip_Atlas::SetMatSprite(const std::string& spriteName) {
    Bind();
    Engine::MeshRenderer* renderer = mRender.get();
    if (!atlas || !renderer) return;
    Engine::Texture* texture = atlas->texture();
    // The size check also protects the divisions below from a zero width or height.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const WidgetSpriteData* sprite = atlas->GetSprite(spriteName);
    if (!sprite) return;
    // For a 1024x512 texture and a sprite at x 256, y 128, sized 128x64, the result is (0.25,
    // 0.125, 0.625, 0.125); the third value is (512 - 128 - 64) / 512.
    const float w = float(texture->width()), h = float(texture->height());
    // Sprite rectangles count y from the image's top; texture coordinates from its bottom.
    const Engine::Vector4 offset(float(sprite->x) / w, float(sprite->width) / w,
                                 float(h - float(sprite->y) - float(sprite->height)) / h, float(sprite->height) / h);
    // The texture goes to the shared material, so it changes for every renderer using that
    // material, while the offset stays per renderer. It is set before the comparison below, so a
    // new atlas takes effect even when the offset is the same.
    if (Engine::Material* shared = renderer->sharedMaterial()) shared->SetTexture("_MainTex", texture);
    renderer->GetPropertyBlock(*mMpb);
    if (mMpb->GetVector("_Offset") == offset) return;
    mMpb->SetVector("_Offset", offset);
    renderer->SetPropertyBlock(*mMpb);
}

// RadialFill

void RadialFill::OnCreate() { spriteRenderer = GetComponent<Engine::SpriteRenderer>(); }

void RadialFill::SetFillAmount(float amount) {
    fillAmount = amount;
    Engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (!renderer) return;
    // Loading the block first keeps the other arc value and any unrelated properties in place.
    renderer->GetPropertyBlock(*propBlock);
    // Whole degrees, truncated toward zero, of the part left out.
    const int cut = 360 - int(std::trunc(fillAmount * 360.0f));
    // A fill of 0.25 gives 360 - 90 = 270 degrees cut. A fill of 0.999 gives 359.64, truncated to
    // 359, so 1 degree is cut.
    if (type == eRaialType::arc1) propBlock->SetInt("_Arc1", cut);
    if (type == eRaialType::arc2) propBlock->SetInt("_Arc2", cut);
    renderer->SetPropertyBlock(*propBlock);
}

// SpriteRendererFillComponent

void SpriteRendererFillComponent::OnStart() { TakeRenderer(); }

void SpriteRendererFillComponent::TakeRenderer() {
    // The flag makes the lookup happen once, whether a setter or the start comes first; a second
    // run would replace the block and drop its loaded values.
    if (_started) return;
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    materialPropertyBlock = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    _started = true;
}

Engine::SpriteRenderer& SpriteRendererFillComponent::Renderer(const char* operation) {
    // Scripts add the component and set it up in one go, before its start.
    TakeRenderer();
    Engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (!renderer) throw Engine::Error("SpriteRendererFillComponent.{}: no sprite renderer", operation);
    return *renderer;
}

void SpriteRendererFillComponent::SetMaterial(const std::string& propertyName, Engine::Material* material) {
    Engine::SpriteRenderer& renderer = Renderer("SetMaterial");
    // The name is stored after the renderer check, so a failed call keeps the earlier choice.
    _property = propertyName;
    if (material) renderer.SetSharedMaterial(material);
    // SetFillValue writes this block back without loading it again, so values put on the renderer
    // by other code after this point are replaced by the next fill.
    renderer.GetPropertyBlock(*materialPropertyBlock);
}

void SpriteRendererFillComponent::SetFillValue(float value) {
    Engine::SpriteRenderer& renderer = Renderer("SetFillValue");
    if (_property.empty())
        throw Engine::Error("SpriteRendererFillComponent.SetFillValue: SetMaterial has not chosen a property");
    materialPropertyBlock->SetFloat(_property, value);
    renderer.SetPropertyBlock(*materialPropertyBlock);
}

// UIShadowBinder

void UIShadowBinder::OnLateUpdate() {
    // The block and the property id are made on the first late update and reused afterwards.
    if (!_propBlock) {
        _propBlock = Engine::MakeRef<Engine::MaterialPropertyBlock>();
        _parmId = Engine::PropertyToID("_ModelPosition");
    }
    const Engine::Vector3 p = transform()->position();
    _propBlock->values().SetVector(_parmId, {p.x + modelOffset.x, p.y + modelOffset.y, p.z + modelOffset.z, 0});
    // One block serves the whole list, so all the renderers receive the position of this object
    // rather than their own.
    for (std::size_t i = 0; i < renders.size(); ++i)
        if (Engine::Renderer* renderer = renders[i].get()) renderer->SetPropertyBlock(*_propBlock);
}
