/*
 * Turns a skinned glTF model into the contents of four asset files. It instantiates the model,
 * records its rest pose and builds the bone list, then poses the instance frame by frame and
 * stores the skinning matrices in a GpuSkinAnimation. Those matrices later fill the half-float
 * texture in clip, frame, bone order, the same order that gives each clip its texel offset, so
 * neither side can change alone. GpuSkinFile::Write serialises the animation once its fields are
 * set, and MeshGltf writes the unposed mesh with the sub-mesh colours in its vertices.
 */
#include "client/render/gpuskin/gpu_skin_baker.h"

#include <glm/gtc/packing.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_file.h"
#include "client/render/gpuskin/gpu_skin_shader.h"
#include "client/render/gpuskin/gpu_skin_util.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/app/game_app.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/graphics/import/model_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

using Json = nlohmann::ordered_json;

// One texel per stored matrix row, four half floats each; the writing loop near the end of Bake
// puts out the same three rows.
constexpr int texelsPerBone = 3;

// The local pose of one transform. The pointer is not owned, so an entry is of use only while the
// instance lives.
struct Rest {
    Engine::Transform* transform;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 scale;
};

// Walks depth first, a parent before its children. It must run before a clip is sampled, or the
// recorded pose would be an animated one.
void CollectRest(Engine::Transform& transform, std::vector<Rest>& out) {
    out.push_back({&transform, transform.localPosition(), transform.localRotation(), transform.localScale()});
    for (std::size_t i = 0; i < transform.childCount(); ++i) CollectRest(transform.GetChild(i), out);
}

// Writes back all three local parts, because a clip may move only some of them.
void Restore(const std::vector<Rest>& rest) {
    for (const Rest& r : rest) {
        r.transform->SetLocalPosition(r.position);
        r.transform->SetLocalRotation(r.rotation);
        r.transform->SetLocalScale(r.scale);
    }
}

// Three bytes become four digits of six bits each, and a short last group is padded with '='. The
// single byte 77 splits into 19 and 16, which gives "TQ==".
std::string Base64(const Engine::Bytes& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i], b = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                            c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += digits[(triple >> 18) & 63];
        out += digits[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[triple & 63] : '=';
    }
    return out;
}

/// A glTF buffer built view by view, each view 4-byte aligned.
struct GltfBuffer {
    Engine::Bytes data;
    // Each accessor gets a view of its own, so the two arrays grow together.
    Json views = Json::array();
    Json accessors = Json::array();

    // Appends the values as one view with one accessor and returns the accessor's index. The count
    // is that of elements, not of scalars: 10 VEC3 positions come as 30 floats with a count of 10.
    // The limits are written only when a minimum is given.
    template <class T>
    int Add(const std::vector<T>& values, int count, const char* kind, int component, int target, Json minimum = {},
            Json maximum = {}) {
        while (data.size() % 4) data.push_back(0);
        // Taken after the padding, so it is a multiple of four: with 10 bytes of data the next
        // view starts at 12.
        const std::size_t offset = data.size();
        data.resize(offset + values.size() * sizeof(T));
        // An empty vector may have a null data pointer, which memcpy must not be given.
        if (!values.empty()) std::memcpy(data.data() + offset, values.data(), values.size() * sizeof(T));
        views.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}, {"target", target}});
        Json accessor = {
            {"bufferView", views.size() - 1}, {"componentType", component}, {"count", count}, {"type", kind}};
        if (!minimum.is_null()) accessor["min"] = std::move(minimum), accessor["max"] = std::move(maximum);
        accessors.push_back(std::move(accessor));
        return int(accessors.size()) - 1;
    }
};

// glTF names component types and buffer targets by these OpenGL constants.
constexpr int glFloat = 5126, glUnsignedByte = 5121, glUnsignedInt = 5125, arrayBuffer = 34962,
              elementArrayBuffer = 34963;

/// The mesh as a glTF file the engine's importer reads back unchanged: x mirrored and v turned, as the importer
/// undoes. Sub-meshes become one primitive coloured per vertex by their materials' colours.
std::string MeshGltf(const Engine::Mesh& mesh, const std::vector<Engine::Color>& subMeshColors,
                     const std::string& name) {
    const int count = mesh.vertexCount();
    std::vector<float> positions, normals, uvs, colors(std::size_t(count) * 4, 1.0f), weights;
    std::vector<std::uint8_t> joints;
    std::vector<bool> colored(std::size_t(count), false);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const Engine::Color color =
            s < int(subMeshColors.size()) ? subMeshColors[std::size_t(s)] : Engine::Color(1, 1, 1, 1);
        for (int index : mesh.GetIndices(s)) {
            // The first sub-mesh to use a vertex colours it: a vertex shared by sub-meshes 0 and 2
            // keeps the colour of 0. Vertices that no index names stay white.
            if (colored[std::size_t(index)]) continue;
            colored[std::size_t(index)] = true;
            float* out = &colors[std::size_t(index) * 4];
            out[0] = color.r, out[1] = color.g, out[2] = color.b, out[3] = color.a;
        }
    }
    Engine::Vector3 low = count ? mesh.vertices()[0] : Engine::Vector3(), high = low;
    for (int v = 0; v < count; ++v) {
        Engine::Vector3 p = mesh.vertices()[std::size_t(v)];
        p.x = -p.x;
        low = Engine::Vector3::Min(low, p), high = Engine::Vector3::Max(high, p);
        positions.insert(positions.end(), {p.x, p.y, p.z});
        // Normals and texture coordinates are optional; when the mesh has none, the arrays stay
        // empty and their attributes are omitted below.
        if (!mesh.normals().empty()) {
            const Engine::Vector3 n = mesh.normals()[std::size_t(v)];
            normals.insert(normals.end(), {-n.x, n.y, n.z});
        }
        if (!mesh.uv().empty()) {
            const Engine::Vector2 uv = mesh.uv()[std::size_t(v)];
            uvs.insert(uvs.end(), {uv.x, 1 - uv.y});
        }
        // A mesh without weights gets a default BoneWeight per vertex, so the joint and weight
        // attributes still have one entry for each vertex.
        const Engine::BoneWeight w =
            mesh.boneWeights().empty() ? Engine::BoneWeight{} : mesh.boneWeights()[std::size_t(v)];
        for (int k = 0; k < 4; ++k) {
            weights.push_back(w.weights[std::size_t(k)]);
            joints.push_back(w.bones[std::size_t(k)]);
        }
    }
    // Joined in sub-mesh order, which drops the borders between sub-meshes; from here on only the
    // vertex colours tell them apart.
    std::vector<std::uint32_t> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        for (int index : mesh.GetIndices(s)) indices.push_back(std::uint32_t(index));

    GltfBuffer buffer;
    Json attributes;
    attributes["POSITION"] = buffer.Add(positions, count, "VEC3", glFloat, arrayBuffer,
                                        Json::array({low.x, low.y, low.z}), Json::array({high.x, high.y, high.z}));
    if (!normals.empty()) attributes["NORMAL"] = buffer.Add(normals, count, "VEC3", glFloat, arrayBuffer);
    if (!uvs.empty()) attributes["TEXCOORD_0"] = buffer.Add(uvs, count, "VEC2", glFloat, arrayBuffer);
    attributes["COLOR_0"] = buffer.Add(colors, count, "VEC4", glFloat, arrayBuffer);
    attributes["JOINTS_0"] = buffer.Add(joints, count, "VEC4", glUnsignedByte, arrayBuffer);
    attributes["WEIGHTS_0"] = buffer.Add(weights, count, "VEC4", glFloat, arrayBuffer);
    const int indexAccessor = buffer.Add(indices, int(indices.size()), "SCALAR", glUnsignedInt, elementArrayBuffer);
    // The buffer is embedded as a data URI, so the mesh needs no second file beside it.
    Json gltf = {
        {"asset", {{"version", "2.0"}, {"generator", "pack GPU-skin bake"}}},
        {"scene", 0},
        {"scenes", Json::array({{{"nodes", Json::array({0})}}})},
        {"nodes", Json::array({{{"name", name}, {"mesh", 0}}})},
        {"meshes",
         Json::array({{{"name", name},
                       {"primitives", Json::array({{{"attributes", attributes}, {"indices", indexAccessor}}})}}})},
        {"buffers", Json::array({{{"byteLength", buffer.data.size()},
                                  {"uri", "data:application/octet-stream;base64," + Base64(buffer.data)}}})},
        {"bufferViews", buffer.views},
        {"accessors", buffer.accessors}};
    return gltf.dump(1) + "\n";
}

// Low byte first, whatever the host's byte order: 1.0 is 0x3C00 and goes out as 00 3C.
void PutHalf(Engine::Bytes& out, float value) {
    const std::uint16_t half = glm::packHalf1x16(value);
    out.push_back(std::uint8_t(half & 0xff));
    out.push_back(std::uint8_t(half >> 8));
}

}  // namespace

// Works on an instance of its own and returns only when all four parts are made; a failure throws
// and gives no partial result. The path serves for decoding, for error messages and as the source
// of the default name.
GpuSkinBake GpuSkinBaker::Bake(Engine::ByteView gltf, std::string_view path, const GpuSkinBakeOptions& options) {
    Engine::RegisterEngine();
    const std::string where(path);
    Engine::Ref<Engine::SceneObject> model = Engine::ModelTemplate::Decode(gltf, path, {}).Build();
    Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Instantiate(*model);
    // Destroys the instance on every way out, a throw included. It is declared after root, so it
    // runs before root lets go of its reference.
    struct Cleanup {
        Engine::SceneObject* object;
        ~Cleanup() { Engine::SceneObject::DestroyImmediate(object); }
    } cleanup{root.get()};
    // An identity root keeps the model's own placement out of the matrices. This has to precede
    // CollectRest, since Restore would otherwise bring the old placement back.
    root->transform().SetPosition({});
    root->transform().SetRotation(Engine::Quaternion::identity);
    root->transform().SetLocalScale(Engine::Vector3::one);

    auto* renderer = root->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    if (!renderer || !renderer->sharedMesh()) throw Engine::Error("{}: the model has no skinned mesh", where);
    auto* animation = root->GetComponent<Engine::Animation>();
    if (!animation || animation->GetClipCount() == 0) throw Engine::Error("{}: the model has no clips", where);
    // Poses come from SampleAnimation alone, so the component's own playback is switched off.
    animation->SetEnabled(false);
    const Engine::Mesh& mesh = *renderer->sharedMesh();
    const std::vector<Engine::Transform*> boneTransforms = renderer->bones();
    if (boneTransforms.empty()) throw Engine::Error("{}: the skinned mesh has no bones", where);
    std::vector<Rest> rest;
    CollectRest(root->transform(), rest);

    auto anim = Engine::MakeRef<GpuSkinAnimation>();
    anim->name = options.name.empty() ? std::filesystem::path(where).stem().string() : options.name;
    // Hashed from the source bytes, so baking the same file again yields the same guid.
    anim->guid = Engine::Digest::Md5Hex(gltf);
    const std::vector<Engine::Matrix4x4>& bindposes = mesh.bindposes();
    for (std::size_t b = 0; b < boneTransforms.size(); ++b) {
        auto bone = Engine::MakeRef<GpuSkinBone>();
        Engine::Transform* t = boneTransforms[b];
        // A bone slot may hold no transform. It still gets an entry, named by its index and
        // without a parent, because the mesh's weights refer to bones by position in this list.
        bone->name = t ? t->object()->name() : fmt::format("bone{}", b);
        bone->bindpose = b < bindposes.size() ? bindposes[b] : Engine::Matrix4x4::identity;
        bone->isExposed = options.exposedBones.contains(bone->name);
        // Only a direct parent counts: a bone below a node that is not in the bone list keeps -1,
        // even if another bone lies further up.
        for (std::size_t p = 0; p < boneTransforms.size() && t; ++p)
            if (boneTransforms[p] && boneTransforms[p] == t->parent()) bone->parentBoneIndex = std::int32_t(p);
        anim->bones->items.push_back(bone);
    }
    // A second pass, because a parent may come after its child in the list. Children end up in
    // rising index order.
    for (std::size_t b = 0; b < anim->bones->items.size(); ++b) {
        const std::int32_t parent = anim->bones->items[b]->parentBoneIndex;
        if (parent >= 0)
            anim->bones->items[std::size_t(parent)]->childrenBonesIndices->items.push_back(std::int32_t(b));
    }
    // BoneHierarchyPath is given the whole list, so the guids wait until names and parents are in
    // place.
    for (std::size_t b = 0; b < anim->bones->items.size(); ++b)
        anim->bones->items[b]->guid =
            GpuSkinUtil::MD5(*GpuSkinUtil::BoneHierarchyPath(anim->bones.get(), std::int32_t(b)));
    // Takes the renderer's root bone if it is in the list, else the first bone without a parent,
    // else bone 0.
    const auto found = std::find(boneTransforms.begin(), boneTransforms.end(), renderer->rootBone());
    anim->rootBoneIndex = found != boneTransforms.end() ? std::int32_t(found - boneTransforms.begin()) : 0;
    if (found == boneTransforms.end()) {
        for (std::size_t b = 0; b < anim->bones->items.size(); ++b)
            if (anim->bones->items[b]->parentBoneIndex < 0) {
                anim->rootBoneIndex = std::int32_t(b);
                break;
            }
    }

    // Sample every clip; the texel layout follows the clip order.
    const std::int32_t perFrame = std::int32_t(boneTransforms.size()) * texelsPerBone;
    // Offset of the next clip in texels. With 20 bones a frame takes 60, so after a first clip of
    // 30 frames the second starts at texel 1800. It is kept in 64 bits because the total is
    // checked only after all clips are sampled.
    std::int64_t texel = 0;
    std::vector<Engine::Matrix4x4> skinning;
    Engine::Vector3 low, high;
    float radius = 0;
    bool any = false;
    // Taken once, before any sampling. It does not follow a clip that moves the root, so that
    // motion stays in the matrices.
    const Engine::Matrix4x4 toModel = root->transform().worldToLocalMatrix();
    for (int c = 0; c < animation->GetClipCount(); ++c) {
        Engine::AnimationState* state = animation->StateAt(c);
        Engine::AnimationClip* source = state ? state->clip.get() : nullptr;
        // A state without a clip takes no texels and no entry, so clip indices in the asset can
        // differ from state indices.
        if (!source) continue;
        auto clip = Engine::MakeRef<GpuSkinClip>();
        clip->name = state->name;
        clip->length = source->length();
        // A rate of 29.97 becomes 30 and a rate of 0 becomes 1, so the division by fps below never
        // has a zero divisor.
        clip->fps = std::max(1, int(std::lround(source->frameRate())));
        clip->wrapMode = source->isLooping() ? GpuSkinWrapMode::Loop : GpuSkinWrapMode::Once;
        clip->pixelSegmentation = std::int32_t(texel);
        // FrameCount reads length and fps, so both must be set first. A clip of 0.01 s at 30 fps
        // counts 0 frames and is still given one.
        const std::int32_t frames = std::max(1, clip->FrameCount());
        for (std::int32_t f = 0; f < frames; ++f) {
            // Clears what the previous frame or clip left on transforms that this clip does not
            // animate.
            Restore(rest);
            // A clip of 1 s at 30 fps is sampled from 0 to 29/30 s; the end time itself is not
            // sampled.
            source->SampleAnimation(root.get(), float(f) / float(clip->fps));
            renderer->BoneMatrices(skinning);
            auto frame = Engine::MakeRef<GpuSkinFrame>();
            // The texel layout counts one matrix per bone transform, so skinning has to hold
            // exactly that many.
            for (const Engine::Matrix4x4& m : skinning) frame->matrices->items.push_back(toModel * m);
            // Bounds of the pose, for culling.
            const auto& vertices = mesh.vertices();
            for (std::size_t v = 0; v < vertices.size(); ++v) {
                const Engine::BoneWeight w = mesh.boneWeights().empty() ? Engine::BoneWeight{} : mesh.boneWeights()[v];
                Engine::Vector3 p;
                float total = 0;
                for (int k = 0; k < 4; ++k) {
                    // Unused slots and bones without a matrix are passed over, and the division by
                    // total makes up for their share. A vertex with no usable weight counts at its
                    // unposed position.
                    if (w.weights[std::size_t(k)] <= 0 || w.bones[std::size_t(k)] >= skinning.size()) continue;
                    p += frame->matrices->items[w.bones[std::size_t(k)]].MultiplyPoint3x4(vertices[v]) *
                         w.weights[std::size_t(k)];
                    total += w.weights[std::size_t(k)];
                }
                p = total > 0 ? p / total : vertices[v];
                low = any ? Engine::Vector3::Min(low, p) : p;
                high = any ? Engine::Vector3::Max(high, p) : p;
                any = true;
                // Measured from the model's origin, not from the centre of the bounds.
                radius = std::max(radius, p.magnitude());
            }
            clip->frames->items.push_back(frame);
        }
        for (const Engine::AnimationEvent& event : source->events()) {
            auto made = Engine::MakeRef<GpuSkinAnimEvent>();
            // At 30 fps an event at 0.5 s falls on frame 15. One at the end of a 1 s clip would
            // give 30 and is held to frame 29; a negative time gives frame 0.
            made->frameIndex = std::min(std::int32_t(std::max(0.0f, event.time) * float(clip->fps)), frames - 1);
            made->eventId = Engine::AnimatorStringToHash(event.functionName);
            clip->events->items.push_back(made);
        }
        texel += std::int64_t(frames) * perFrame;
        anim->clips->items.push_back(clip);
    }
    Restore(rest);
    // Reached when no animation state had a clip, which the clip count tested earlier does not
    // reveal.
    if (anim->clips->items.empty()) throw Engine::Error("{}: the model has no clips", where);
    anim->bounds = Engine::Bounds((low + high) * 0.5f, high - low);
    anim->sphereRadius = std::max(radius, 0.01f);

    // The texture: a power-of-two width near the square root of the texels, as few rows as hold them.
    const int maxWidth = std::max(1, options.maxTextureWidth);
    // With 5400 texels 64 x 64 is too small, so the width stops at 128, and the rounded-up
    // division below gives 43 rows.
    int width = 1;
    while (width < maxWidth && std::int64_t(width) * width < texel) width *= 2;
    const std::int64_t height = (texel + width - 1) / width;
    if (height > 16384) throw Engine::Error("{}: {} texels of bones do not fit a texture", where, texel);
    anim->textureWidth = width;
    anim->textureHeight = std::int32_t(height);

    GpuSkinBake bake;
    // The loops nest as the sampling did, clip, frame, then bone, so that pixelSegmentation points
    // at a clip's first texel. The fourth matrix row is left out, as it is 0 0 0 1 for an affine
    // transform.
    bake.texture.reserve(std::size_t(width) * std::size_t(height) * GpuSkinUtil::bytesPerTexel);
    for (const auto& clip : anim->clips->items)
        for (const auto& frame : clip->frames->items)
            for (const Engine::Matrix4x4& m : frame->matrices->items)
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 4; ++column) PutHalf(bake.texture, m(row, column));
    // Fills up the last row with zeros: 43 rows of 128 hold 5504 texels, so 5400 used ones leave
    // 104 blank.
    bake.texture.resize(std::size_t(width) * std::size_t(height) * GpuSkinUtil::bytesPerTexel, 0);
    bake.animation = GpuSkinFile::Write(*anim);

    std::vector<Engine::Color> colors;
    // One colour per material slot, matched to the sub-meshes by index; an empty slot or a
    // material without _Color gives white.
    for (Engine::Material* material : renderer->sharedMaterials())
        colors.push_back(material && material->HasProperty("_Color") ? material->color() : Engine::Color(1, 1, 1, 1));
    bake.mesh = MeshGltf(mesh, colors, anim->name);
    const std::string shader = options.shaderAsset.empty() ? std::string(GpuSkinShader::name) : options.shaderAsset;
    // _Color is white because the materials' colours are already in the mesh's vertices.
    bake.material = Json{{"shader", shader}, {"properties", {{"_Color", Json::array({1, 1, 1, 1})}}}}.dump(1) + "\n";
    return bake;
}

}  // namespace GameFrameWork
