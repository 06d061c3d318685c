#pragma once

#include "engine/base/object.h"
#include "engine/graphics/property_sheet.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

class Texture;

/// A shader and the values it draws with. A property the material does not set reads the shader's default, and
/// while drawing a global of that name comes before the default.
class Material final : public Object {
public:
    static void Reflect(TypeBuilder<Material>& type);

    std::string name;

    /// Throws for a null shader.
    explicit Material(Shader* shader);
    /// A copy with its own values and keywords.
    Material(const Material& other);

    Shader* shader() const { return _shader.get(); }
    /// Keeps the values; the queue returns to the new shader's unless one was set.
    void SetShader(Shader* shader);

    /// The queue set here, or the shader's.
    int renderQueue() const { return _queue >= 0 ? _queue : _shader->renderQueue(); }
    /// -1 returns to the shader's queue.
    void SetRenderQueue(int queue) { _queue = queue; }
    int passCount() const { return _shader->passCount(); }
    int FindPass(std::string_view name) const { return _shader->FindPass(name); }

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
    void SetColor(int id, const Color& value) { SetVector(id, Vector4(value)); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { _values.SetMatrix(PropertyToID(name), value); }
    void SetTexture(std::string_view name, Texture* texture) { SetTexture(PropertyToID(name), texture); }
    void SetTexture(int id, Texture* texture) { _values.SetTexture(id, texture); }
    void SetFloatArray(std::string_view name, std::vector<float> values);
    void SetVectorArray(std::string_view name, std::vector<Vector4> values);

    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const;
    /// Set here, else the shader's default built-in texture, else null.
    Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    std::vector<float> GetFloatArray(std::string_view name) const;
    std::vector<Vector4> GetVectorArray(std::string_view name) const;
    /// Whether the shader declares the property.
    bool HasProperty(std::string_view name) const { return _shader->FindProperty(PropertyToID(name)) != nullptr; }

    // The usual names: `_Color` and `_MainTex` with its scale and offset in `_MainTex_ST`.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }
    void SetShaderKeywords(std::vector<std::string> keywords);

    /// Makes pass `pass` current for `GL` drawing; false when its shader cannot draw.
    bool SetPass(int pass);

    /// Copies the values and keywords of another material.
    void CopyPropertiesFromMaterial(const Material& other);

    /// What drawing reads: the values set here, and a version that also changes with keywords and shader.
    const PropertySheet& values() const { return _values; }
    uint32_t version() const { return _values.version(); }

private:
    Ref<Shader> _shader;
    PropertySheet _values;
    std::vector<std::string> _keywords;
    int _queue = -1;
};

/// Values for one draw that override its material's: set on a renderer or passed to a draw call. Renderers copy a
/// block in and out, so changing it afterwards changes nothing drawn. An unset value reads 0.
class MaterialPropertyBlock final : public Object {
public:
    static void Reflect(TypeBuilder<MaterialPropertyBlock>& type);

    void SetFloat(std::string_view name, float value) { _values.SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    void SetVector(std::string_view name, const Vector4& value) { _values.SetVector(PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
    void SetColor(int id, const Color& value) { SetVector(id, Vector4(value)); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { _values.SetMatrix(PropertyToID(name), value); }
    void SetTexture(std::string_view name, Texture* texture) { _values.SetTexture(PropertyToID(name), texture); }
    void SetFloatArray(std::string_view name, std::vector<float> values) {
        _values.SetFloatArray(PropertyToID(name), std::move(values));
    }
    void SetVectorArray(std::string_view name, std::vector<Vector4> values) {
        _values.SetVectorArray(PropertyToID(name), std::move(values));
    }

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const { return _values.FindTexture(PropertyToID(name)); }
    std::vector<float> GetFloatArray(std::string_view name) const;
    std::vector<Vector4> GetVectorArray(std::string_view name) const;

    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.Clear(); }

    const PropertySheet& values() const { return _values; }
    PropertySheet& values() { return _values; }

private:
    PropertySheet _values;
};

}  // namespace Engine
