#pragma once

#include "engine/base/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector4.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

/// The number of a property name, shared by every shader, material and block.
int PropertyToID(std::string_view name);
/// The name of a property number, or "" for one never handed out.
std::string_view PropertyName(int id);

/// Named shader values of one owner: a material, a property block or the globals. Small on purpose: a handful of
/// entries per kind, searched in order. Unset values read as 0 (a zero vector, the zero matrix, no texture, an
/// empty array).
class PropertySheet {
public:
    PropertySheet() = default;
    /// A copy has the values of the original and a version of its own.
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet& other);

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, Texture* texture);
    void SetFloatArray(int id, std::vector<float> values);
    void SetVectorArray(int id, std::vector<Vector4> values);

    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    const Matrix4x4* FindMatrix(int id) const;
    /// Null for a texture set to null as well as for one never set; `HasTexture` tells them apart.
    Texture* FindTexture(int id) const;
    bool HasTexture(int id) const;
    const std::vector<float>* FindFloatArray(int id) const;
    const std::vector<Vector4>* FindVectorArray(int id) const;
    /// A stored array to refill in place, without allocating once it is large enough; null when it is not set.
    /// Call `Touch` after changing it.
    std::vector<float>* EditFloatArray(int id);
    std::vector<Vector4>* EditVectorArray(int id);

    /// Whether the name is set in any kind.
    bool Has(int id) const;
    bool empty() const;
    void Clear();
    /// Changes with every change, and is never the same for two sheets: a drawing that applied this sheet knows
    /// when to apply it again.
    uint32_t version() const { return _version; }
    /// Gives the sheet a new version, for owners whose other state changed.
    void Touch() { _version = NextVersion(); }
    /// A version no sheet has had yet.
    static uint32_t NextVersion();

private:
    template <class T>
    struct Entry {
        int id;
        T value;
    };
    template <class T>
    static T* Find(std::vector<Entry<T>>& list, int id);
    template <class T>
    static const T* Find(const std::vector<Entry<T>>& list, int id);
    template <class T>
    void Put(std::vector<Entry<T>>& list, int id, T value);

    std::vector<Entry<float>> _floats;
    std::vector<Entry<Vector4>> _vectors;
    std::vector<Entry<Matrix4x4>> _matrices;
    std::vector<Entry<Ref<Texture>>> _textures;
    std::vector<Entry<std::vector<float>>> _floatArrays;
    std::vector<Entry<std::vector<Vector4>>> _vectorArrays;
    uint32_t _version = NextVersion();
};

}  // namespace Engine
