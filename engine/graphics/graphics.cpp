/*
 * Turns a material, its passes and its property sheets into render state, uniforms and draw calls.
 * Mesh draws and `SetPass` go through `Apply`, which picks the program variant, resolves the state
 * and sends the material's values; `SetObject` then adds the matrices of the object. `SetView`
 * must run before the draws that depend on a camera, as it publishes the view through the global
 * sheet. One static `DrawState` remembers what was applied last, keyed by addresses, versions and
 * the device serial, so code that sets uniforms without `Apply` has to reset those records.
 */
#include "engine/graphics/graphics.h"

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/graphics/device.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <unordered_map>

namespace Engine {
namespace {

// A raw copy, which relies on both types storing sixteen floats column by column.
glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 result;
    std::memcpy(glm::value_ptr(result), m.data(), sizeof result);
    return result;
}

glm::vec4 ToGlm(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// The uniforms of one program, each tied to the property or engine value that feeds it.
enum class Feed : uint8_t { Property, ObjectToWorld, WorldToObject, LightmapST };

// One uniform that is fed from property sheets. The engine's per-object uniforms are kept apart in
// `Bindings`, because they change with each object and not with the material.
struct Binding {
    int id;
    int location;
    GLenum type;
    int size;  // Array elements.
    int unit;  // Texture unit of a sampler, else -1.
    Feed feed;
};

struct Bindings {
    std::vector<Binding> material;  // Set when the material, block or globals change.
    // A location of -1 means that the program has no such uniform, and `SetObject` skips it.
    int objectToWorld = -1, worldToObject = -1, lightmapST = -1;
};

// What the last draw applied, to skip setting the same values again.
struct Applied {
    const Gpu::Program* program = nullptr;
    const Material* material = nullptr;
    // The address alone cannot show that a material's values were edited; the version beside it
    // does.
    uint32_t materialVersion = 0;
    const PropertySheet* block = nullptr;
    uint32_t blockVersion = 0;
    uint32_t globalsVersion = 0;
    uint32_t serial = 0;
    bool operator==(const Applied&) const = default;
};

// The program, state and bindings that the last material pass resolved to: consecutive draws of one material,
// as sorted cameras make them, skip the keyword look-up and the state resolution.
struct LastPass {
    // `Apply` fills this struct by position, so the order of the fields must match the list there.
    const Material* material = nullptr;
    uint32_t materialVersion = 0;
    int pass = -1;
    bool instanced = false;
    const PropertySheet* block = nullptr;
    uint32_t blockVersion = 0;
    uint32_t globalsVersion = 0;
    uint32_t serial = 0;
    // Part of the key because `Resolve` bakes the swapped cull mode into `state`.
    bool invertCulling = false;
    // Null means that no pass is current: `Apply` then takes its long path, and
    // `DrawWithCurrentPass` throws.
    Gpu::Program* program = nullptr;
    // Points into `DrawState::bindings`. An unordered map keeps its elements in place when others
    // are added, so this holds until the map is cleared.
    Bindings* bindings = nullptr;
    Gpu::RenderState state;
};

struct DrawState {
    View view;
    LastPass last;
    bool invertCulling = false;
    RenderTexture* target = nullptr;
    // Keeps the texture object in memory while it is the target, so `activeRenderTexture` can
    // still ask the plain pointer whether it was destroyed.
    Ref<RenderTexture> targetRef;
    std::unordered_map<const Gpu::Program*, Bindings> bindings;
    uint32_t bindingsSerial = 0;
    Applied applied;
    // Kept between calls so that instanced draws reuse its memory.
    std::vector<uint8_t> instanceData;
    std::unique_ptr<Gpu::Buffer> instances;
    uint32_t instancesSerial = 0;
    std::vector<std::string> instancedKeywords;
};

// Shaders held by other statics may die after the drawing state at exit; they must not touch it then.
bool drawStateGone = false;

struct DrawStateHolder {
    DrawState drawing;
    ~DrawStateHolder() { drawStateGone = true; }
};

DrawState& state() {
    static DrawStateHolder holder;
    return holder.drawing;
}

int PropertyIdOf(const char* name) { return PropertyToID(name); }

const int objectToWorldId = PropertyIdOf("_ObjectToWorld");
const int worldToObjectId = PropertyIdOf("_WorldToObject");
const int lightmapId = PropertyIdOf("_LightmapST");
const int mainTexId = PropertyIdOf("_MainTex");

Bindings& BindingsOf(const Gpu::Program& program) {
    DrawState& drawing = state();
    const uint32_t serial = Device::CurrentSerial();
    // Another serial means another device. Entries are keyed by program address, and a new program
    // could otherwise pick up the locations of an old one.
    if (drawing.bindingsSerial != serial) {
        drawing.bindings.clear();
        drawing.bindingsSerial = serial;
    }
    auto found = drawing.bindings.find(&program);
    if (found != drawing.bindings.end()) return found->second;
    Bindings& made = drawing.bindings[&program];
    GLint count = 0;
    glGetProgramiv(program.id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id(), GLuint(i), sizeof buffer, &length, &size, &type, buffer);
        std::string_view name(buffer, size_t(length));
        // GL reports an array under the name of its first element, so `_Weights[0]` becomes
        // `_Weights`, the name a property would have.
        if (name.ends_with("[0]")) name.remove_suffix(3);
        // Members of structs and elements of nested arrays have no matching property name and are
        // passed over.
        if (name.find('.') != std::string_view::npos || name.find('[') != std::string_view::npos) continue;
        const int location = program.Uniform(name);
        // Active uniforms without a location, such as the members of uniform blocks, cannot be set
        // one by one.
        if (location < 0) continue;
        const int id = PropertyToID(name);
        if (id == objectToWorldId)
            made.objectToWorld = location;
        else if (id == worldToObjectId)
            made.worldToObject = location;
        else if (id == lightmapId)
            made.lightmapST = location;
        else
            made.material.push_back({id, location, type, size, program.Sampler(name), Feed::Property});
    }
    return made;
}

// Looks a value up by precedence: the block of the single draw first, then the material, then the
// globals. The scalar, vector and texture readers end with the default that the shader declares.
struct Sources {
    const PropertySheet* block;
    const Material& material;
    const PropertySheet& globals;

    const float* Float(int id) const {
        if (block)
            if (const float* value = block->FindFloat(id)) return value;
        if (const float* value = material.values().FindFloat(id)) return value;
        return globals.FindFloat(id);
    }
    const Vector4* Vector(int id) const {
        if (block)
            if (const Vector4* value = block->FindVector(id)) return value;
        if (const Vector4* value = material.values().FindVector(id)) return value;
        return globals.FindVector(id);
    }
    // Searches the three sheets for a float before it looks for a vector in any of them. A global
    // float of 5 therefore wins over a vector of (2, 0, 0, 0) in the block, whose x would be used
    // only if no float were found.
    float FloatOr(int id) const {
        if (const float* value = Float(id)) return *value;
        if (const Vector4* value = Vector(id)) return value->x;
        const ShaderProperty* property = material.shader()->FindProperty(id);
        return property ? property->value.x : 0;
    }
    // The mirror of `FloatOr`: vectors are sought first, and a float of 0.5 is widened to (0.5, 0,
    // 0, 0).
    Vector4 VectorOr(int id) const {
        if (const Vector4* value = Vector(id)) return *value;
        if (const float* value = Float(id)) return {*value, 0, 0, 0};
        const ShaderProperty* property = material.shader()->FindProperty(id);
        return property ? property->value : Vector4();
    }
    Matrix4x4 MatrixOr(int id) const {
        if (block)
            if (const Matrix4x4* value = block->FindMatrix(id)) return *value;
        if (const Matrix4x4* value = material.values().FindMatrix(id)) return *value;
        const Matrix4x4* value = globals.FindMatrix(id);
        return value ? *value : Matrix4x4();
    }
    // The first sheet that has the id decides, even if its texture is null. `SetUniform` replaces
    // a null with a built-in texture.
    Texture* TextureOr(int id) const {
        if (block && block->HasTexture(id)) return block->FindTexture(id);
        if (material.values().HasTexture(id)) return material.values().FindTexture(id);
        if (globals.HasTexture(id)) return globals.FindTexture(id);
        const ShaderProperty* property = material.shader()->FindProperty(id);
        return property && property->kind == ShaderPropertyKind::Texture ? Texture2D::Builtin(property->texture)
                                                                         : nullptr;
    }
    // Null when none of the sheets holds the array; arrays have no shader default to fall back on.
    template <class T>
    const std::vector<T>* Array(int id) const {
        auto find = [id](const PropertySheet& sheet) {
            if constexpr (std::is_same_v<T, float>)
                return sheet.FindFloatArray(id);
            else
                return sheet.FindVectorArray(id);
        };
        if (block)
            if (auto* values = find(*block)) return values;
        if (auto* values = find(material.values())) return values;
        return find(globals);
    }
};

// A float array sent to a vec4 array, four floats to an element: long arrays fit the uniform space that way.
void SetPackedFloats(const Binding& binding, const std::vector<float>& floats) {
    // Rounds up to whole elements and cuts to the declared length. Six floats need two elements,
    // the second padded with two zeros; in an array of one element the first four are sent and the
    // rest dropped.
    const size_t count = std::min<size_t>((floats.size() + 3) / 4, size_t(binding.size));
    if (!count) return;
    if (count * 4 <= floats.size()) {
        glUniform4fv(binding.location, GLsizei(count), floats.data());
        return;
    }
    static std::vector<float> padded;  // The last element's missing floats read 0.
    padded.assign(count * 4, 0.0f);
    std::copy(floats.begin(), floats.end(), padded.begin());
    glUniform4fv(binding.location, GLsizei(count), padded.data());
}

// The program must be current, since the array calls write to whichever program is in use; `Apply`
// and `Blit` both call `Use` first.
void SetUniform(const Gpu::Program& program, const Binding& binding, const Sources& sources) {
    if (binding.unit >= 0) {
        Texture* texture = sources.TextureOr(binding.id);
        // A missing or destroyed texture reads as white in a 2D sampler and as black in the other
        // kinds.
        if (!texture || texture->destroyed())
            texture = Texture2D::Builtin(binding.type == GL_SAMPLER_2D ? "white" : "black");
        // A 2D sampler cannot read a texture of another kind, so black stands in for it.
        if (binding.type == GL_SAMPLER_2D && texture->kind() != Gpu::TextureKind::Texture2D)
            texture = Texture2D::Builtin("black");
        texture->gpu().Bind(binding.unit);
        return;
    }
    switch (binding.type) {
        case GL_FLOAT:
            if (binding.size > 1) {
                if (const std::vector<float>* values = sources.Array<float>(binding.id)) {
                    // Sends no more than either side holds. Elements past the end of a short list
                    // keep what the program had.
                    const GLsizei count = GLsizei(std::min<size_t>(values->size(), size_t(binding.size)));
                    if (count) glUniform1fv(binding.location, count, values->data());
                }
                return;
            }
            program.Set(binding.location, sources.FloatOr(binding.id));
            return;
        case GL_INT:
        case GL_BOOL:
            // The conversion cuts towards zero, so 2.9 becomes 2, and 0.5 reads as false in a
            // bool.
            program.Set(binding.location, int(sources.FloatOr(binding.id)));
            return;
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4:
            if (binding.size > 1) {
                // A list of vectors is preferred; a list of floats is packed four to an element
                // when no vectors are found.
                if (const std::vector<Vector4>* values = sources.Array<Vector4>(binding.id)) {
                    const size_t count = std::min<size_t>(values->size(), size_t(binding.size));
                    if (count && binding.type == GL_FLOAT_VEC4)
                        glUniform4fv(binding.location, GLsizei(count), &(*values)[0].x);
                } else if (const std::vector<float>* floats = sources.Array<float>(binding.id);
                           floats && binding.type == GL_FLOAT_VEC4) {
                    SetPackedFloats(binding, *floats);
                }
                return;
            }
            program.Set(binding.location, ToGlm(sources.VectorOr(binding.id)));
            return;
        case GL_FLOAT_MAT3:
        case GL_FLOAT_MAT4:
            if (binding.size == 1) program.Set(binding.location, ToGlm(sources.MatrixOr(binding.id)));
            return;
        default:
            return;
    }
}

// Takes a float because the factor may come from a material property. A number outside the
// enumeration falls through to One.
Gpu::BlendFactor ToFactor(float value) {
    switch (BlendMode(int(value))) {
        case BlendMode::Zero:
            return Gpu::BlendFactor::Zero;
        case BlendMode::One:
            return Gpu::BlendFactor::One;
        case BlendMode::DstColor:
            return Gpu::BlendFactor::DstColor;
        case BlendMode::SrcColor:
            return Gpu::BlendFactor::SrcColor;
        case BlendMode::OneMinusDstColor:
            return Gpu::BlendFactor::OneMinusDstColor;
        case BlendMode::SrcAlpha:
            return Gpu::BlendFactor::SrcAlpha;
        case BlendMode::OneMinusSrcColor:
            return Gpu::BlendFactor::OneMinusSrcColor;
        case BlendMode::DstAlpha:
            return Gpu::BlendFactor::DstAlpha;
        case BlendMode::OneMinusDstAlpha:
            return Gpu::BlendFactor::OneMinusDstAlpha;
        case BlendMode::SrcAlphaSaturate:
            return Gpu::BlendFactor::One;
        case BlendMode::OneMinusSrcAlpha:
            return Gpu::BlendFactor::OneMinusSrcAlpha;
    }
    return Gpu::BlendFactor::One;
}

Gpu::RenderState Resolve(const ShaderPass& pass, const Sources& sources) {
    auto value = [&](const StateValue& state) {
        // A negative property id marks a value fixed in the shader; otherwise the sheets supply
        // it, so a block can change blending or culling for one draw.
        return state.property < 0 ? state.fixed : sources.FloatOr(state.property);
    };
    Gpu::RenderState result;
    const Gpu::BlendFactor src = ToFactor(value(pass.srcBlend)), dst = ToFactor(value(pass.dstBlend));
    // One and Zero together simply replace the target's colour, so blending stays at its default.
    if (src != Gpu::BlendFactor::One || dst != Gpu::BlendFactor::Zero) result.Blend(src, dst);
    switch (CullModeValue(int(value(pass.cull)))) {
        case CullModeValue::Off:
            result.cull = Gpu::CullMode::Off;
            break;
        case CullModeValue::Front:
            result.cull = Gpu::CullMode::Front;
            break;
        default:
            result.cull = Gpu::CullMode::Back;
            break;
    }
    // A view that flips the winding turns front faces into back faces, so the two modes trade
    // places. Off has no side to swap.
    if (state().invertCulling && result.cull != Gpu::CullMode::Off)
        result.cull = result.cull == Gpu::CullMode::Back ? Gpu::CullMode::Front : Gpu::CullMode::Back;
    result.depthWrite = value(pass.zWrite) != 0;
    const int test = int(value(pass.zTest));
    result.depthTest = test != int(CompareFunction::Disabled);
    // The shader's comparison numbers start one higher than those of `Gpu::CompareFunc`: 4 becomes
    // 3. The clamp keeps a property value such as 12 inside the enumeration, at 7.
    if (result.depthTest) result.depthFunc = Gpu::CompareFunc(std::clamp(test - 1, 0, 7));
    // With the test off GL also stops writing depth, which is what a disabled test means here too.
    result.colorMask = pass.colorMask;
    return result;
}

// Applies a pass and the material's values; returns the program, or null when the shader cannot draw.
Gpu::Program* Apply(Material& material, int passIndex, const PropertySheet* block, bool instanced = false) {
    DrawState& drawing = state();
    const PropertySheet& globals = Shader::globals();
    const uint32_t serial = Device::CurrentSerial();
    LastPass& last = drawing.last;
    // With the same material, block, globals, pass and device, the program and its uniforms still
    // hold, so the look-ups below can be skipped. A null block counts as version 0.
    if (last.program && last.material == &material && last.materialVersion == material.version() &&
        last.pass == passIndex && last.instanced == instanced && last.block == block &&
        last.blockVersion == (block ? block->version() : 0u) && last.globalsVersion == globals.version() &&
        last.serial == serial && last.invertCulling == drawing.invertCulling && !material.shader()->destroyed()) {
        Gpu::StateCache& cache = Gpu::Context::Require().state();
        // Other drawing may have changed the state or the program since, so both go through the
        // cache again even on this path.
        cache.Apply(last.state);
        cache.UseProgram(last.program->id());
        return last.program;
    }
    // Forgotten before the shader is asked for its stages, so a pass that fails is not left
    // looking current to `DrawWithCurrentPass`.
    last = {};
    Shader& shader = *material.shader();
    Gpu::Program* program = nullptr;
    try {
        Gpu::Shader& stages = shader.Stages(passIndex);
        if (instanced) {
            std::vector<std::string>& keywords = state().instancedKeywords;
            // The keywords are copied into a scratch list so that the instancing keyword does not
            // end up in the material.
            keywords.assign(material.shaderKeywords().begin(), material.shaderKeywords().end());
            keywords.push_back("INSTANCING_ON");
            program = &stages.Variant(stages.Mask(std::span<const std::string>(keywords)));
        } else {
            program = &stages.Variant(stages.Mask(std::span<const std::string>(material.shaderKeywords())));
        }
    } catch (const Error& error) {
        // A shader that fails is logged and the draw skipped, so one bad material does not stop
        // the frame.
        Console::LogException(error);
        return nullptr;
    }
    const Sources sources{block, material, globals};
    Gpu::StateCache& cache = Gpu::Context::Require().state();
    const Gpu::RenderState resolved = Resolve(shader.pass(passIndex), sources);
    cache.Apply(resolved);
    program->Use();
    Bindings& bindings = BindingsOf(*program);
    const Applied now{program,           &material, material.version(), block, block ? block->version() : 0u,
                      globals.version(), serial};
    // Uniform values live in the program object, so they are sent again only when a source of them
    // changed. The pass index is not compared because the values do not depend on it. Only the
    // last program is remembered: drawing with A, then B, then A sends A's values twice.
    if (!(now == drawing.applied)) {
        drawing.applied = now;
        for (const Binding& binding : bindings.material) SetUniform(*program, binding, sources);
    }
    last = {&material,
            material.version(),
            passIndex,
            instanced,
            block,
            block ? block->version() : 0u,
            globals.version(),
            serial,
            drawing.invertCulling,
            program,
            &bindings,
            resolved};
    return program;
}

void SetObject(const Gpu::Program& program, const Matrix4x4& matrix, const Vector4& lightmap) {
    LastPass& last = state().last;
    // The pass just applied normally owns this program, which saves a map look-up for each object.
    const Bindings& bindings = last.program == &program ? *last.bindings : BindingsOf(program);
    // The program is current, and engine matrices are declared mat4.
    if (bindings.objectToWorld >= 0) glUniformMatrix4fv(bindings.objectToWorld, 1, GL_FALSE, matrix.data());
    // The inverse is computed only for programs that read it.
    if (bindings.worldToObject >= 0) program.Set(bindings.worldToObject, ToGlm(matrix.inverse()));
    if (bindings.lightmapST >= 0) program.Set(bindings.lightmapST, ToGlm(lightmap));
}

}  // namespace

void Graphics::SetView(const View& view) {
    DrawState& drawing = state();
    drawing.view = view;
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    // The sign of the determinant tells whether the combined transform flips handedness, and with
    // it the winding on screen. Mirroring a projection on x turns 0.5 into -0.5, and `Resolve`
    // then swaps front and back.
    drawing.invertCulling = viewProjection.determinant() < 0;
    PropertySheet& globals = Shader::globals();
    static const int v = PropertyToID("_MatrixV"), p = PropertyToID("_MatrixP"), vp = PropertyToID("_MatrixVP"),
                     position = PropertyToID("_WorldSpaceCameraPos"), screen = PropertyToID("_ScreenParams");
    // Programs receive the view like any other global property, when the next pass is applied.
    globals.SetMatrix(v, view.worldToCamera);
    globals.SetMatrix(p, view.projection);
    globals.SetMatrix(vp, viewProjection);
    globals.SetVector(position, {view.position.x, view.position.y, view.position.z, 1});
    // The last two components are one plus the size of a pixel: a 200 by 100 view gives (200, 100,
    // 1.005, 1.01).
    globals.SetVector(screen, {float(view.width), float(view.height), 1 + 1.0f / view.width, 1 + 1.0f / view.height});
}

const View& Graphics::view() { return state().view; }
bool Graphics::invertCulling() { return state().invertCulling; }

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh,
                        const PropertySheet* block, int pass, const Vector4& lightmapScaleOffset) {
    if (subMesh < 0 || subMesh >= mesh.subMeshCount())
        throw Error("the mesh \"{}\" has no sub-mesh {}", mesh.name, subMesh);
    if (mesh.GetIndices(subMesh).empty()) return;
    Gpu::Mesh& gpu = mesh.gpu();
    // A negative `pass` draws them all in order: with three passes, -1 covers 0 to 2, while 1
    // covers just that one.
    const int first = pass < 0 ? 0 : pass, last = pass < 0 ? material.passCount() : pass + 1;
    for (int p = first; p < last; ++p) {
        Gpu::Program* program = Apply(material, p, block);
        // A pass that cannot be drawn is skipped and the following ones still run.
        if (!program) continue;
        SetObject(*program, matrix, lightmapScaleOffset);
        gpu.Draw(subMesh);
    }
}

void Graphics::DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, std::span<const Matrix4x4> matrices,
                                 const PropertySheet* block) {
    // Tested before the sub-mesh, so an empty list returns quietly even with a bad index.
    if (matrices.empty()) return;
    if (subMesh < 0 || subMesh >= mesh.subMeshCount())
        throw Error("the mesh \"{}\" has no sub-mesh {}", mesh.name, subMesh);
    if (mesh.GetIndices(subMesh).empty()) return;
    DrawState& drawing = state();
    const std::vector<int>& perInstance = material.shader()->instancedProperties();
    Gpu::VertexLayout layout;
    // A matrix takes four attribute locations, one for each column, so the properties start four
    // further on. With two properties an instance is 64 + 2 * 16 = 96 bytes, and the loop below
    // must write in this same order.
    layout.AddMatrix(Gpu::firstInstanceLocation);
    for (size_t i = 0; i < perInstance.size(); ++i)
        layout.Add(Gpu::firstInstanceLocation + 4 + int(i), Gpu::VertexFormat::Float4);
    drawing.instanceData.resize(matrices.size() * layout.stride());
    const PropertySheet& globals = Shader::globals();
    const Sources sources{block, material, globals};
    uint8_t* out = drawing.instanceData.data();
    for (size_t k = 0; k < matrices.size(); ++k) {
        std::memcpy(out, matrices[k].data(), sizeof(Matrix4x4));
        out += sizeof(Matrix4x4);
        for (int id : perInstance) {
            // The shared value serves the instances that no array covers: with a list of three
            // vectors and five instances, the last two use it. A float from an array goes into x.
            Vector4 value = sources.VectorOr(id);
            if (const std::vector<Vector4>* vectors = sources.Array<Vector4>(id); vectors && k < vectors->size())
                value = (*vectors)[k];
            else if (const std::vector<float>* floats = sources.Array<float>(id); floats && k < floats->size())
                value = {(*floats)[k], 0, 0, 0};
            std::memcpy(out, &value, sizeof value);
            out += sizeof value;
        }
    }
    const uint32_t serial = Device::CurrentSerial();
    // A buffer made on an earlier device cannot be used on this one, so it is replaced.
    if (!drawing.instances || drawing.instancesSerial != serial) {
        drawing.instances = std::make_unique<Gpu::Buffer>(Gpu::BufferKind::Vertex, Gpu::BufferUsage::Dynamic);
        drawing.instancesSerial = serial;
    }
    // Uploaded once; the passes below all read the same instances.
    drawing.instances->Write(drawing.instanceData.data(), drawing.instanceData.size());
    Gpu::Mesh& gpu = mesh.gpu();
    for (int p = 0; p < material.passCount(); ++p) {
        Gpu::Program* program = Apply(material, p, block, true);
        if (!program) continue;
        // `SetObject` is not called here, because the matrices come from the instance buffer and
        // not from a uniform.
        gpu.DrawInstanced(subMesh, *drawing.instances, layout, int(matrices.size()));
    }
}

// Draws nothing itself. It leaves the pass in `DrawState::last`, where `DrawWithCurrentPass` picks
// it up, and returns false when the shader could not be applied.
bool Graphics::SetPass(Material& material, int pass, const PropertySheet* block, const Matrix4x4& objectToWorld) {
    Gpu::Program* program = Apply(material, pass, block);
    if (!program) return false;
    // A scale of one and an offset of zero leave lightmap coordinates unchanged.
    SetObject(*program, objectToWorld, {1, 1, 0, 0});
    return true;
}

void Graphics::DrawWithCurrentPass(Mesh& mesh, const Matrix4x4& objectToWorld, const Matrix4x4* viewProjection) {
    DrawState& drawing = state();
    Gpu::Program* program = drawing.last.program;
    // A pass resolved on an earlier device counts as none, since its program went with that
    // device.
    if (!program || drawing.last.serial != Device::CurrentSerial())
        throw Error("immediate drawing needs a pass: call SetPass on a material first");
    Gpu::Mesh& gpu = mesh.gpu();
    // Clears or other drawing may have come between `SetPass` and this call, so state and program
    // are applied again.
    Gpu::Context::Require().state().Apply(drawing.last.state);
    program->Use();
    SetObject(*program, objectToWorld, {1, 1, 0, 0});
    if (viewProjection) {
        static const std::string_view name = "_MatrixVP";
        program->Set(program->Uniform(name), ToGlm(*viewProjection));
        // The material's values no longer hold on this program; the next pass sets them again.
        drawing.applied = {};
        const LastPass kept = drawing.last;
        // Dropping the material from the record makes the next `Apply` miss its short path and
        // send the values again. Program, bindings, state and serial are put back, so further
        // immediate draws can follow without another `SetPass`.
        drawing.last = {};
        drawing.last.program = kept.program;
        drawing.last.bindings = kept.bindings;
        drawing.last.state = kept.state;
        drawing.last.serial = kept.serial;
    }
    gpu.Draw(0);
}

void Graphics::Blit(Texture& source, RenderTexture* destination, Material* material, int pass) {
    Device& device = Device::Get();
    Gpu::RenderTarget* target = destination ? &destination->target() : nullptr;
    if (!material) {
        device.Blitter().Copy(source.gpu(), target);
    } else {
        PropertySheet sheet;
        // Passed as the block, the temporary sheet puts the source ahead of any main texture set
        // on the material.
        sheet.SetTexture(mainTexId, &source);
        const Sources sources{&sheet, *material, Shader::globals()};
        Gpu::Program* program = nullptr;
        try {
            Gpu::Shader& stages = material->shader()->Stages(pass);
            program = &stages.Variant(stages.Mask(std::span<const std::string>(material->shaderKeywords())));
        } catch (const Error& error) {
            Console::LogException(error);
            // Leaves before the target is switched, so a failed blit keeps the active one.
            return;
        }
        Gpu::RenderState renderState = Resolve(material->shader()->pass(pass), sources);
        // These override whatever the pass asks for, as the blit covers the target without regard
        // to depth or facing. Its blending and colour mask still apply.
        renderState.cull = Gpu::CullMode::Off;
        renderState.depthTest = false;
        renderState.depthWrite = false;
        program->Use();
        for (const Binding& binding : BindingsOf(*program).material) SetUniform(*program, binding, sources);
        // The uniforms were set without `Apply`, so its records no longer describe the program.
        // Immediate drawing needs a new `SetPass` after this.
        state().applied = {};
        state().last = {};
        device.Blitter().Blit(source.gpu(), target, *program, renderState);
    }
    // The destination stays bound as the active target; null selects the back buffer.
    SetRenderTarget(destination);
}

void Graphics::SetRenderTarget(RenderTexture* target) {
    DrawState& drawing = state();
    drawing.targetRef = target;
    drawing.target = target;
    if (target)
        target->target().Bind();
    else
        Gpu::Context::Require().BindBackBuffer();
}

RenderTexture* Graphics::activeRenderTexture() {
    RenderTexture* target = state().target;
    // A destroyed texture is still referenced here, but callers are told that none is active.
    return target && !target->destroyed() ? target : nullptr;
}

void Graphics::SetViewport(const Gpu::PixelRect& rect) {
    Gpu::StateCache& cache = Gpu::Context::Require().state();
    cache.Viewport(rect);
    // `glClear` obeys the scissor rectangle and ignores the viewport, so the two are kept equal to
    // confine clears to the same area.
    cache.Scissor(rect);
}

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background, float depth) {
    if (!clearDepth && !clearColor) return;
    Gpu::Context::Require().state().Clear(clearColor, clearDepth,
                                          {background.r, background.g, background.b, background.a}, depth);
}

const Gpu::StateCounters& Graphics::counters() { return Gpu::Context::Require().state().counters(); }

void Graphics::ForgetPrograms() {
    // Tested before `state()`, which would otherwise hand back a destroyed object.
    if (drawStateGone) return;
    DrawState& drawing = state();
    // The three records hold program addresses and go together: `last.bindings` points into this
    // map, and a later program at a reused address would match stale entries.
    drawing.bindings.clear();
    drawing.applied = {};
    drawing.last = {};
}

void Graphics::ReleaseDevice() {
    DrawState& drawing = state();
    drawing.bindings.clear();
    drawing.applied = {};
    drawing.last = {};
    // The instance buffer and the target reference are let go while the device still exists,
    // because freeing GL objects needs its context. `Device::Release` therefore comes last.
    drawing.instances.reset();
    drawing.target = nullptr;
    drawing.targetRef = nullptr;
    Device::Release();
}

}  // namespace Engine
