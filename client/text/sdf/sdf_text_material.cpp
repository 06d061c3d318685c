/*
 * Builds the materials of styled distance-field text and shares them by reference count.
 * GetMaterial looks the style key up in one store, counts a user on a hit, and on a miss runs
 * CreateMaterial, which resolves the shader, then sets the atlas, outline and underlay.
 * SubReferenceCount is the counterpart and must be called once, with an equal key, for each
 * successful GetMaterial. The key's hash and its field-by-field equality decide together which
 * texts share a material.
 */
#include "client/text/sdf/sdf_text_material.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "client/render/lighting/extend_asset_behaviour.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sdf_text.h"
#include "engine/scene/component.h"

namespace GameFrameWork {
namespace {

constexpr float widthToShader = 0.08f;   // Style units to the shader's outline width and dilation.
constexpr float offsetToShader = -0.3f;  // Style units to the shader's underlay offset.
constexpr int textureSize = 1024;
constexpr float gradientScale = 10;

// 0.0f and -0.0f compare equal but differ in their bits. Both hash to 0 here, because equal keys
// must have equal hashes for the unordered_map to find them.
std::int32_t FloatHash(float value) { return value == 0 ? 0 : std::bit_cast<std::int32_t>(value); }

std::int32_t ColorHash(const Engine::Color& color) {
    const std::int32_t r = FloatHash(color.r), g = FloatHash(color.g), b = FloatHash(color.b), a = FloatHash(color.a);
    // The left shift is done unsigned so that high bits simply drop off; the right shifts keep the
    // sign. Opaque black has 1.0f, bits 0x3F800000, in alpha alone, so its hash is 0x1FC00000.
    return r ^ std::int32_t(std::uint32_t(g) << 2) ^ (b >> 2) ^ (a >> 1);
}

std::int32_t TextHash(const std::string& text) { return std::int32_t(Engine::Digest::Crc32(text)); }

// Accepts either the text itself or another component on the same object; null when neither leads
// to a text.
Engine::SdfSceneText* TextOf(Engine::Component* component) {
    if (!component) return nullptr;
    if (auto* text = dynamic_cast<Engine::SdfSceneText*>(component)) return text;
    return component->GetComponent<Engine::SdfSceneText>();
}

std::string HexRgb(const Engine::Color& color) {
    // Clamping keeps each channel at two digits, so six digits and the terminator fit the buffer.
    // The added 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, written 80.
    auto channel = [](float value) { return int(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

}  // namespace

std::int32_t SdfTextMaterialKey::GetHashCode() const {
    // Unsigned arithmetic makes the overflow wrap, where signed overflow would be undefined. The
    // order of the fields is part of the result: with both flags off the first two steps give 17 *
    // 31 = 527 and 527 * 31 = 16337.
    std::uint32_t hash = 17;
    for (std::int32_t field :
         {std::int32_t(_enableUnderlay), std::int32_t(_enableOutLine), ColorHash(_outlineColor), _outlineWidth,
          ColorHash(_underlayColor), _underlayOffsetX, _underlayOffsetY, TextHash(_fontName), TextHash(_shaderName)})
        hash = hash * 31u + std::uint32_t(field);
    return std::int32_t(hash);
}

SdfTextMaterialManager& SdfTextMaterialManager::instance() {
    static SdfTextMaterialManager manager;
    return manager;
}

Engine::Material* SdfTextMaterialManager::GetMaterial(const SdfTextMaterialKey& key, Engine::Component* component) {
    // On a hit the component is not looked at; it matters only when the material is made.
    if (auto found = _entries.find(key); found != _entries.end()) {
        ++found->second.count;
        return found->second.material.get();
    }
    Engine::Ref<Engine::Material> made = CreateMaterial(key, component);
    // A failed creation is not stored and counts no user, so the next call for the style tries
    // again. The returned pointer stays valid through the reference in the store.
    if (made) _entries[key] = Entry{made, 1};
    return made.get();
}

void SdfTextMaterialManager::SubReferenceCount(const SdfTextMaterialKey& key, Engine::Component*) {
    auto found = _entries.find(key);
    if (found == _entries.end()) return;
    if (--found->second.count > 0) return;
    // The extra reference keeps the material alive past the erase, so that it can still be marked
    // destroyed. Erasing first means the store no longer offers it to a later GetMaterial.
    Engine::Ref<Engine::Material> material = found->second.material;
    _entries.erase(found);
    if (material) material->MarkDestroyed();
}

int SdfTextMaterialManager::ReferenceCount(const SdfTextMaterialKey& key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? 0 : found->second.count;
}

Engine::Material* SdfTextMaterialManager::FindMaterial(const SdfTextMaterialKey& key) const {
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : found->second.material.get();
}

Engine::Ref<Engine::Hashtable> SdfTextMaterialManager::SdfMaterialInstanceDic() const {
    auto byHash = Engine::MakeRef<Engine::Hashtable>();
    for (const auto& [key, entry] : _entries)
        byHash->Set(Engine::Value(key.GetHashCode()), Engine::Value(entry.material));
    return byHash;
}

Engine::Ref<Engine::Hashtable> SdfTextMaterialManager::SdfReferenceCountDic() const {
    auto byHash = Engine::MakeRef<Engine::Hashtable>();
    for (const auto& [key, entry] : _entries) byHash->Set(Engine::Value(key.GetHashCode()), Engine::Value(entry.count));
    return byHash;
}

Engine::Shader* SdfTextMaterialManager::GetMaterialShader(const SdfTextMaterialKey& key) {
    Engine::SdfShaders::Install();
    // The game's registry decides when it is in service; without it the engine's shaders of the same names serve,
    // so that text draws before the scripts put a registry in place.
    auto find = [](const std::string& name) -> Engine::Shader* {
        // Once a registry exists it alone is asked; a name it lacks is not looked up in the
        // engine.
        if (ExtendAssetBehaviour* registry = ExtendAssetBehaviour::instance()) return registry->GetShader(name);
        return Engine::Shader::Find(name);
    };
    if (Engine::Shader* shader = find(key._shaderName)) return shader;
    Engine::Console::LogError("找不到该shader:" + key._shaderName + ",自动使用通用shader");
    // The fallback is the scene shader for panel styles too, looked up in the same place as the
    // first name.
    return find(sceneShaderName);
}

void SdfTextMaterialManager::SetMaterialTexture(Engine::Material& material, Engine::Component* component) {
    material.SetInt("_TextureWidth", textureSize);
    material.SetInt("_TextureHeight", textureSize);
    material.SetFloat("_GradientScale", gradientScale);
    if (Engine::SdfSceneText* text = TextOf(component)) material.SetMainTexture(text->font()->atlasTexture());
}

void SdfTextMaterialManager::SetOutLine(Engine::Material& material, const SdfTextMaterialKey& key) {
    // Switching off clears just the keyword; the colour and width properties keep their values.
    if (!key._enableOutLine) return material.DisableKeyword("OUTLINE_ON");
    material.EnableKeyword("OUTLINE_ON");
    material.SetColor("_OutlineColor", key._outlineColor);
    material.SetFloat("_OutlineWidth", float(key._outlineWidth) * widthToShader);
    // The face is dilated by the same amount as the outline is wide: a width of 2 sets both to
    // 0.16.
    material.SetFloat("_FaceDilate", float(key._outlineWidth) * widthToShader);
}

void SdfTextMaterialManager::SetUnderLayOffset(Engine::Material& material, const SdfTextMaterialKey& key) {
    if (!key._enableUnderlay) return material.DisableKeyword("UNDERLAY_ON");
    material.EnableKeyword("UNDERLAY_ON");
    material.SetColor("_UnderlayColor", key._underlayColor);
    // The factor is negative, so the sign turns round: an offset of 2 becomes -0.6.
    material.SetFloat("_UnderlayOffsetX", float(key._underlayOffsetX) * offsetToShader);
    material.SetFloat("_UnderlayOffsetY", float(key._underlayOffsetY) * offsetToShader);
}

void SdfTextMaterialManager::UpdateMaterialProperties(Engine::Material& material, const SdfTextMaterialKey& key) {
    SetOutLine(material, key);
    SetUnderLayOffset(material, key);
}

Engine::Ref<Engine::Material> SdfTextMaterialManager::CreateMaterial(const SdfTextMaterialKey& key,
                                                                     Engine::Component* component) {
    if (!component) return nullptr;
    Engine::Shader* shader = GetMaterialShader(key);
    if (!shader) return nullptr;
    Engine::Ref<Engine::Material> material = Engine::MakeRef<Engine::Material>(shader);
    material->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    Engine::SdfSceneText* text = TextOf(component);
    // The name is a label, not an identity: styles that differ only in outline width or underlay
    // get the same one. The outline colour appears in it even when the outline is off.
    material->name = (text ? text->font()->name : key._fontName) + " " + HexRgb(key._outlineColor);
    SetMaterialTexture(*material, component);
    UpdateMaterialProperties(*material, key);
    return material;
}

}  // namespace GameFrameWork
