/*
 * Implements materials and per-draw property blocks on top of a PropertySheet. A material getter
 * looks in its own sheet and then, for floats, vectors and textures, in the shader's declared
 * defaults; a block has no shader and falls back to an empty value. The sheet's version doubles as
 * the material's version, so changes kept outside the sheet, such as shader and keywords, must
 * touch it by hand.
 */
#include "engine/graphics/material.h"

#include "engine/base/error.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"

#include <algorithm>

namespace Engine {

// The check here and in SetShader keeps _shader non-null, which the getters rely on when they
// dereference it.
Material::Material(Shader* shader) : _shader(shader) {
    if (!shader) throw Error("a material needs a shader");
}

// Members are listed by hand, so a new one has to be added here or copies will lose it. The shader
// itself is shared.
Material::Material(const Material& other)
    : Object(other),
      name(other.name),
      _shader(other._shader),
      _values(other._values),
      _keywords(other._keywords),
      _queue(other._queue) {}

void Material::SetShader(Shader* shader) {
    if (!shader) throw Error("a material needs a shader");
    _shader = shader;
    _values.Touch();
}

void Material::SetFloatArray(std::string_view name, std::vector<float> values) {
    _values.SetFloatArray(PropertyToID(name), std::move(values));
}

void Material::SetVectorArray(std::string_view name, std::vector<Vector4> values) {
    _values.SetVectorArray(PropertyToID(name), std::move(values));
}

// A property stored as a vector reads as its x, and GetVector does the reverse: a float 3 reads
// there as (3, 0, 0, 0).
float Material::GetFloat(int id) const {
    if (const float* value = _values.FindFloat(id)) return *value;
    if (const Vector4* value = _values.FindVector(id)) return value->x;
    const ShaderProperty* property = _shader->FindProperty(id);
    return property ? property->value.x : 0;
}

Vector4 Material::GetVector(int id) const {
    if (const Vector4* value = _values.FindVector(id)) return *value;
    if (const float* value = _values.FindFloat(id)) return {*value, 0, 0, 0};
    const ShaderProperty* property = _shader->FindProperty(id);
    return property ? property->value : Vector4();
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    const Matrix4x4* value = _values.FindMatrix(PropertyToID(name));
    return value ? *value : Matrix4x4();
}

Texture* Material::GetTexture(int id) const {
    // The presence of an entry decides, not the pointer found, so an entry holding null does not
    // give way to the shader's default.
    if (_values.HasTexture(id)) return _values.FindTexture(id);
    const ShaderProperty* property = _shader->FindProperty(id);
    return property && property->kind == ShaderPropertyKind::Texture ? Texture2D::Builtin(property->texture) : nullptr;
}

std::vector<float> Material::GetFloatArray(std::string_view name) const {
    const std::vector<float>* values = _values.FindFloatArray(PropertyToID(name));
    return values ? *values : std::vector<float>();
}

std::vector<Vector4> Material::GetVectorArray(std::string_view name) const {
    const std::vector<Vector4>* values = _values.FindVectorArray(PropertyToID(name));
    return values ? *values : std::vector<Vector4>();
}

Vector2 Material::mainTextureScale() const {
    const Vector4 st = GetVector("_MainTex_ST");
    // All zeros is what an unset and undeclared property reads as. Taken literally it would scale
    // every uv to 0, so it counts as scale 1.
    return st == Vector4() ? Vector2(1, 1) : Vector2(st.x, st.y);
}

void Material::SetMainTextureScale(Vector2 scale) {
    // Scale and offset share one vector, so the other half is read first and written back. Setting
    // offset (0.5, 0) on an unset property stores (1, 1, 0.5, 0).
    const Vector2 offset = mainTextureOffset();
    SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::mainTextureOffset() const {
    const Vector4 st = GetVector("_MainTex_ST");
    return {st.z, st.w};
}

void Material::SetMainTextureOffset(Vector2 offset) {
    const Vector2 scale = mainTextureScale();
    SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}

void Material::EnableKeyword(std::string_view keyword) {
    if (IsKeywordEnabled(keyword)) return;
    _keywords.emplace_back(keyword);
    // Sorted order makes the list depend only on which keywords are on, not on the order they were
    // enabled in.
    std::sort(_keywords.begin(), _keywords.end());
    _values.Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    // The version moves only if a keyword was really removed.
    if (std::erase(_keywords, std::string(keyword))) _values.Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    // Sorting has to come first, because unique drops only neighbouring duplicates.
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    _keywords = std::move(keywords);
    _values.Touch();
}

bool Material::SetPass(int pass) { return Graphics::SetPass(*this, pass); }

// Name, shader and render queue stay as they are. Values that this material's shader does not
// declare are copied too.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    _values = other._values;
    _keywords = other._keywords;
    _values.Touch();
}

// Unlike the material's getter, this does not read a vector's x when no float is set.
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const float* value = _values.FindFloat(PropertyToID(name));
    return value ? *value : 0;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const Vector4* value = _values.FindVector(PropertyToID(name));
    return value ? *value : Vector4();
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    const Matrix4x4* value = _values.FindMatrix(PropertyToID(name));
    return value ? *value : Matrix4x4();
}

std::vector<float> MaterialPropertyBlock::GetFloatArray(std::string_view name) const {
    const std::vector<float>* values = _values.FindFloatArray(PropertyToID(name));
    return values ? *values : std::vector<float>();
}

std::vector<Vector4> MaterialPropertyBlock::GetVectorArray(std::string_view name) const {
    const std::vector<Vector4>* values = _values.FindVectorArray(PropertyToID(name));
    return values ? *values : std::vector<Vector4>();
}

}  // namespace Engine
