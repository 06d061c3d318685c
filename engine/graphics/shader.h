#pragma once

#include "engine/base/object.h"
#include "engine/gpu/render_state.h"
#include "engine/gpu/shader.h"
#include "engine/gpu/texture.h"
#include "engine/graphics/property_sheet.h"
#include "engine/math/color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

class Texture;

/// The render queues: lower draws first. Queues above `geometryLast` are drawn back to front.
namespace RenderQueue {
inline constexpr int background = 1000;
inline constexpr int geometry = 2000;
inline constexpr int alphaTest = 2450;
inline constexpr int geometryLast = 2500;
inline constexpr int transparent = 3000;
inline constexpr int overlay = 4000;
}  // namespace RenderQueue

/// Blend factors as numbers that materials store in float properties such as `_SrcBlend`.
enum class BlendMode {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha
};
/// Culling as a number for `_Cull`: 0 off, 1 front faces dropped, 2 back faces dropped.
enum class CullModeValue { Off, Front, Back };
/// Depth tests as numbers for `_ZTest`; 0 turns the test off.
enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class ShaderPropertyKind : uint8_t { Float, Range, Color, Vector, Texture };

/// A property that a shader declares, with the value a material reads while it sets none.
struct ShaderProperty {
    std::string name;
    int id = -1;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
    Vector4 value;        ///< Float, range (in x), colour or vector default.
    std::string texture;  ///< A built-in texture's name ("white", "black", "gray", "clear", "bump").
    Gpu::TextureKind textureKind = Gpu::TextureKind::Texture2D;
};

/// One render state value, fixed or read from a material float property.
struct StateValue {
    float fixed = 0;
    int property = -1;  ///< A property id, or -1 for the fixed value.
};

/// A pass: the stages compiled from the shader file and its render state.
struct ShaderPass {
    std::string name;
    StateValue srcBlend{float(BlendMode::One)}, dstBlend{float(BlendMode::Zero)};
    StateValue cull{float(CullModeValue::Back)};
    StateValue zWrite{1};
    StateValue zTest{float(CompareFunction::LessEqual)};
    uint8_t colorMask = Gpu::MaskAll;
    std::unique_ptr<Gpu::Shader> gpu;
    uint32_t context = 0;
    Gpu::ShaderSource vertex, fragment;
};

/// A GLSL file with both stages and a header of `#pragma` lines that GLSL ignores:
///
///     #pragma shader "Unlit/Texture"
///     #pragma queue Transparent            (a name or a number; "Transparent+10" adds)
///     #pragma property _MainTex 2D white   (2D, 2DArray or Cube, with a built-in texture's name)
///     #pragma property _Color Color 1 1 1 1
///     #pragma property _Cutoff Range 0.5   (also Float and Vector)
///     #pragma property _SrcBlend Float 5
///     #pragma instanced _Color             (per-instance inputs from location 12 on, in order)
///     #pragma blend [_SrcBlend] [_DstBlend]   (or factor names, or "off")
///     #pragma cull Off                     (Off, Back, Front or [_Cull])
///     #pragma zwrite Off                   (On, Off or [_ZWrite])
///     #pragma ztest LEqual                 (Less, LEqual, Equal, GEqual, Greater, NotEqual, Always, Never, [_ZTest])
///     #pragma pass NAME                    (starts a pass; state lines before the first apply to every pass)
///
/// Lines `#include "name"` pull in shared pieces: the engine's are listed in builtin_shaders.h (and blitter.h for
/// full-screen passes); modules add their own with `Gpu::AddShaderInclude`.
///
/// Code before the first pass is shared; the code after a pass line belongs to that pass alone. Each pass compiles
/// as one file whose other passes are blanked out, so compiler errors name the file and its line. Keyword variants
/// compile when first drawn.
///
/// Engine uniforms: `_ObjectToWorld`, `_WorldToObject`, `_MatrixV`, `_MatrixP`, `_MatrixVP`,
/// `_WorldSpaceCameraPos`, `_ScreenParams`, `_Time`, `_LightmapST`, `_MainLightDirection`, `_MainLightColor`,
/// `_AmbientColor`. Instanced draws enable the keyword `INSTANCING_ON` and feed `i_objectToWorld` at location 8.
class Shader final : public Object {
public:
    static void Reflect(TypeBuilder<Shader>& type);

    /// Parses a shader file; throws an Error that names the file and line for a bad header, and compiles the
    /// plain variant of each pass when a context is current, so that a broken file fails here.
    static Ref<Shader> Compile(const std::string& file, std::string_view text);
    /// Reads and compiles a file from disk.
    static Ref<Shader> Load(const std::string& path);

    /// A shader added by name or a built-in one ("Sprites/Default", "Hidden/Internal-Colored", "Unlit/Texture",
    /// "Unlit/Color", "Simple/Lit", "Hidden/Text"); null when there is none.
    static Shader* Find(std::string_view name);
    /// Makes `shader` what `Find` returns for its name, in place of an earlier one.
    static void Add(Ref<Shader> shader);
    /// Makes `Find` compile `source` when first asked for `name`, as it does the built-in shaders: for modules whose
    /// shaders material files name. Registering compiles nothing; the three texts must live as long as the process.
    static void AddSource(std::string_view name, std::string_view file, std::string_view source);

    static int PropertyToID(std::string_view name) { return Engine::PropertyToID(name); }

    // Values that every material sees where neither it nor a property block sets them.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(name, Vector4(value)); }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    static void SetGlobalTexture(std::string_view name, Texture* texture);
    static void SetGlobalFloatArray(std::string_view name, std::vector<float> values);
    static void SetGlobalVectorArray(std::string_view name, std::vector<Vector4> values);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Texture* GetGlobalTexture(std::string_view name);
    static PropertySheet& globals();

    const std::string& name() const { return _name; }
    const std::string& file() const { return _file; }
    /// Its queue, 2000 unless the header names another.
    int renderQueue() const { return _queue; }
    int passCount() const { return int(_passes.size()); }
    ShaderPass& pass(int index);
    /// The index of the pass with this name, or -1.
    int FindPass(std::string_view name) const;
    const std::vector<ShaderProperty>& properties() const { return _properties; }
    const ShaderProperty* FindProperty(int id) const;
    /// Ids of the properties fed per instance, in location order.
    const std::vector<int>& instancedProperties() const { return _instanced; }

    /// The program of `pass` for the keyword set `mask` of that pass's sources; compiled on first use.
    Gpu::Program& Variant(int pass, std::span<const std::string> keywords);
    Gpu::Shader& Stages(int pass);

protected:
    void OnDestroyed() override;

    ~Shader() override;

private:
    Shader() = default;
    friend Ref<Shader> MakeShader();

    std::string _name;
    std::string _file;
    int _queue = RenderQueue::geometry;
    std::vector<ShaderProperty> _properties;
    std::vector<int> _instanced;
    std::vector<std::unique_ptr<ShaderPass>> _passes;
};

}  // namespace Engine
