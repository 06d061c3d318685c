#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
class Component;
class Material;
class Shader;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace GameFrameWork {

/// A style of distance-field text: shader, outline, underlay and font. Two keys name one shared material exactly
/// when all their fields are equal.
struct SdfTextMaterialKey {
    static void Reflect(Engine::TypeBuilder<SdfTextMaterialKey>& type);

    std::string _shaderName;
    bool _enableUnderlay = false;
    bool _enableOutLine = false;
    Engine::Color _outlineColor{0, 0, 0, 1};
    int _outlineWidth = 0;
    Engine::Color _underlayColor{0, 0, 0, 1};
    int _underlayOffsetX = 0;
    int _underlayOffsetY = 0;
    std::string _fontName;

    /// The 32-bit hash of the fields: 17, then for each field times 31 plus the field's hash, wrapping.
    std::int32_t GetHashCode() const;
    bool operator==(const SdfTextMaterialKey&) const = default;
    /// Both flags in one int: outline << 8 | underlay.
    int flags() const { return int(_enableOutLine) << 8 | int(_enableUnderlay); }
};

struct SdfTextMaterialKeyHash {
    std::size_t operator()(const SdfTextMaterialKey& key) const { return std::uint32_t(key.GetHashCode()); }
};

/// The shared materials of distance-field text, one per style, counted by their users: made by the first
/// `GetMaterial` of a style and destroyed by the `SubReferenceCount` that leaves it without users. Main thread.
class SdfTextMaterialManager {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextMaterialManager>& type);

    static SdfTextMaterialManager& instance();

    /// The material of the style, made when needed, with one more user; null when it cannot be made (no component,
    /// no shader).
    Engine::Material* GetMaterial(const SdfTextMaterialKey& key, Engine::Component* component);
    /// One user less; the material is destroyed with its last. A style that holds nothing is left alone.
    void SubReferenceCount(const SdfTextMaterialKey& key, Engine::Component* component);

    /// A new material for the style (not stored), or null.
    Engine::Ref<Engine::Material> CreateMaterial(const SdfTextMaterialKey& key, Engine::Component* component);
    /// The style's shader from the shader registry, else the plain distance-field shader (logging the name); null
    /// when neither is there.
    Engine::Shader* GetMaterialShader(const SdfTextMaterialKey& key);
    static void SetMaterialTexture(Engine::Material& material, Engine::Component* component);
    static void UpdateMaterialProperties(Engine::Material& material, const SdfTextMaterialKey& key);
    static void SetOutLine(Engine::Material& material, const SdfTextMaterialKey& key);
    static void SetUnderLayOffset(Engine::Material& material, const SdfTextMaterialKey& key);

    /// The users of the style's material; 0 when none is held.
    int ReferenceCount(const SdfTextMaterialKey& key) const;
    /// The style's material, or null; counts no user.
    Engine::Material* FindMaterial(const SdfTextMaterialKey& key) const;
    /// Styles held now.
    int materialCount() const { return int(_entries.size()); }
    /// Copies of the store for scripts and tools: the material, and its count of users, by the style's hash. Styles
    /// whose hashes collide keep materials of their own here but show as one entry there.
    Engine::Ref<Engine::Hashtable> SdfMaterialInstanceDic() const;
    Engine::Ref<Engine::Hashtable> SdfReferenceCountDic() const;

    /// Shader of scene text, and of panel text, when a style names none; both must be shaders the registry knows.
    static inline std::string sceneShaderName = "Text/Distance Field";
    static inline std::string widgetShaderName = "Text/Distance Field Clipped";

private:
    struct Entry {
        Engine::Ref<Engine::Material> material;
        int count = 0;
    };
    // By the whole key: styles whose hashes collide keep materials of their own.
    std::unordered_map<SdfTextMaterialKey, Entry, SdfTextMaterialKeyHash> _entries;
};

}  // namespace GameFrameWork
