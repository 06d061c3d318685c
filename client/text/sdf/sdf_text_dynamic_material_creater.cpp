/*
 * Keeps one text component supplied with a counted material from SdfTextMaterialManager. On
 * creation it settles the shader name, finds or adds the text, and then turns the style fields
 * into a key that obtains the material. Later style changes return the held material under the
 * stored key and obtain another under a key built afresh. That stored key, meshKey, ties each
 * obtain to its return, so it must stay as it is while a material is held.
 */
#include "client/text/sdf/sdf_text_dynamic_material_creater.h"

#include "client/text/sdf/sdf_text_widget.h"
#include "engine/base/console.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

// Overwrites whatever _textShaderName held; the template's choice lives in _setShaderName.
void SdfTextDynamicMaterialCreater::InitComponent() {
    _textShaderName = _setShaderName.empty() ? SdfTextMaterialManager::widgetShaderName : _setShaderName;
}

void SdfTextDynamicMaterialCreater::RequireComponent() {
    SdfTextWidget* text = GetComponent<SdfTextWidget>();
    if (!text) text = object()->AddComponent<SdfTextWidget>();
    _sdfComponent = text;
}

void SdfTextSceneDynamicMaterialCreater::InitComponent() {
    _textShaderName = _setShaderName.empty() ? SdfTextMaterialManager::sceneShaderName : _setShaderName;
}

void SdfTextSceneDynamicMaterialCreater::RequireComponent() {
    Engine::SdfSceneText* text = GetComponent<Engine::SdfSceneText>();
    if (!text) text = object()->AddComponent<Engine::SdfSceneText>();
    _sdfComponent = text;
}

Engine::SdfSceneText* SdfTextDynamicMaterialCreater::text() const { return _sdfComponent.get(); }

void SdfTextDynamicMaterialCreater::OnCreate() {
    // Both calls are virtual, so the scene variant puts in its own default shader and text type.
    // They must come before ObtainMaterial, which reads the shader name and the component.
    InitComponent();
    RequireComponent();
    if (!_sdfComponent) _sdfComponent = GetComponent<Engine::SdfSceneText>();
    Engine::SdfSceneText* component = _sdfComponent.get();
    if (!component) {
        Engine::Console::LogError("the distance-field text component is missing on " + object()->name());
        return;
    }
    // Has to be read before ObtainMaterial replaces the component's shared material; afterwards
    // the original could no longer be found there.
    if (!_originalMaterial) _originalMaterial = component->fontSharedMaterial();
    ObtainMaterial();
}

SdfTextMaterialKey SdfTextDynamicMaterialCreater::GetMaterialKeyByProp() const {
    SdfTextMaterialKey key;
    key._shaderName = _textShaderName;
    key._enableUnderlay = _enableUnderlay;
    key._enableOutLine = _enableOutLine;
    key._outlineColor = _outlineColor;
    key._outlineWidth = _outlineWidth;
    key._underlayColor = _underlayColor;
    key._underlayOffsetX = _underlayOffsetX;
    key._underlayOffsetY = _underlayOffsetY;
    // The font name is read from the text at the time of the call; with no text it stays empty.
    if (Engine::SdfSceneText* component = _sdfComponent.get()) key._fontName = component->font()->name;
    return key;
}

void SdfTextDynamicMaterialCreater::ObtainMaterial() {
    Engine::SdfSceneText* component = _sdfComponent.get();
    if (!component) {
        Engine::Console::LogError("no distance-field text to style on " + object()->name());
        return;
    }
    // Without a font asset of its own the text draws with the default one, whose name the key then carries.
    meshKey = GetMaterialKeyByProp();
    _material = SdfTextMaterialManager::instance().GetMaterial(meshKey, component);
    _holding = _material != nullptr;
    component->SetFontSharedMaterial(_material.get());
    if (auto* widget = dynamic_cast<SdfTextWidget*>(component)) widget->SetNewFontMat(_material.get());
}

void SdfTextDynamicMaterialCreater::GiveBack() {
    // Only a material actually held is given back, so that a failed creation takes no other user's count.
    if (_holding) SdfTextMaterialManager::instance().SubReferenceCount(meshKey, _sdfComponent.get());
    _holding = false;
    _material = nullptr;
    if (Engine::SdfSceneText* component = _sdfComponent.get()) {
        component->SetFontSharedMaterial(nullptr);
        if (auto* widget = dynamic_cast<SdfTextWidget*>(component)) widget->OrigMat = nullptr;
    }
}

void SdfTextDynamicMaterialCreater::ChangeMaterialProperties(
    std::optional<bool> enableOutLine, std::optional<bool> enableUnderLay, std::optional<Engine::Color> outLineColor,
    std::optional<int> outlineWidth, std::optional<Engine::Color> underLayColor, std::optional<int> underlayOffsetX,
    std::optional<int> underlayOffsetY, std::optional<std::string> textShaderName) {
    if (enableOutLine) _enableOutLine = *enableOutLine;
    if (enableUnderLay) _enableUnderlay = *enableUnderLay;
    if (outLineColor) _outlineColor = *outLineColor;
    if (outlineWidth) _outlineWidth = *outlineWidth;
    if (underLayColor) _underlayColor = *underLayColor;
    if (underlayOffsetX) _underlayOffsetX = *underlayOffsetX;
    if (underlayOffsetY) _underlayOffsetY = *underlayOffsetY;
    if (textShaderName) _textShaderName = *textShaderName;
    // The fields have already changed, but GiveBack counts down by meshKey, which still describes
    // the old style. If this was the old material's last user, it is destroyed and made anew even
    // when the style comes out the same.
    GiveBack();
    ObtainMaterial();
}

void SdfTextDynamicMaterialCreater::ChangeMaterialPropertiesByMaterialKey(const SdfTextMaterialKey& changeKey) {
    // GiveBack leaves meshKey alone and ObtainMaterial rewrites it only after every field is
    // copied, so passing this object's own meshKey as changeKey works. The font name in changeKey
    // is ignored, since the new key takes it from the text.
    GiveBack();
    _enableOutLine = changeKey._enableOutLine;
    _enableUnderlay = changeKey._enableUnderlay;
    _outlineColor = changeKey._outlineColor;
    _underlayColor = changeKey._underlayColor;
    _outlineWidth = changeKey._outlineWidth;
    _underlayOffsetX = changeKey._underlayOffsetX;
    _underlayOffsetY = changeKey._underlayOffsetY;
    _textShaderName = changeKey._shaderName;
    ObtainMaterial();
}

// Returns the count as GiveBack does, but leaves the text component's material settings untouched.
void SdfTextDynamicMaterialCreater::OnDestroy() {
    if (_holding) SdfTextMaterialManager::instance().SubReferenceCount(meshKey, _sdfComponent.get());
    _holding = false;
    _material = nullptr;
}

}  // namespace GameFrameWork
