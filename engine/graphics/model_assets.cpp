/*
 * Turns decoded model data into meshes, textures and materials, then builds scene objects that use
 * them. The asset lists are filled in the order of the model's own lists, so the model's integer
 * indices address them too, and a converted texture must exist before the material that looks it
 * up. Instantiation walks the node tree from the roots and needs the same model that the assets
 * were made from, since it applies that model's indices to these lists.
 */
#include "engine/graphics/model_assets.h"

#include "engine/base/error.h"

#include <algorithm>
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Groups a flat float array into one value per vertex, N floats each: with N = 3, vertex 1 is made
// from floats 3 to 5. An empty array gives an empty result rather than an error, which is how the
// caller tells an absent attribute from a malformed one.
template <class T, int N, class Make>
std::vector<T> Tuples(const std::vector<float>& values, size_t vertices, const char* what, Make make) {
    if (values.empty()) return {};
    if (values.size() != vertices * N)
        throw Error("a model primitive has {} {} values for {} vertices", values.size(), what, vertices);
    std::vector<T> result(vertices);
    for (size_t i = 0; i < vertices; ++i) result[i] = make(&values[i * N]);
    return result;
}

MeshTopology TopologyOf(int mode) {
    switch (mode) {
        case 4:
            return MeshTopology::Triangles;
        case 1:
            return MeshTopology::Lines;
        case 0:
            return MeshTopology::Points;
        default:
            throw Error("model primitives of mode {} cannot be drawn", mode);
    }
}

Ref<Mesh> MakeMesh(const ModelData::Mesh& source) {
    auto mesh = MakeRef<Mesh>();
    mesh->name = source.name;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv0, uv1;
    std::vector<Color> colors;
    std::vector<BoneWeight> bones;
    std::vector<std::vector<int>> parts;
    std::vector<MeshTopology> topologies;
    // These flags are gathered over all primitives before any data is appended. If only the second
    // primitive has normals, the first must already add filler for its own vertices, or the merged
    // array would not match the vertex count.
    bool hasNormals = false, hasTangents = false, hasUv0 = false, hasUv1 = false, hasColors = false, hasBones = false;
    for (const ModelData::Primitive& primitive : source.primitives) {
        hasNormals |= !primitive.normals.empty(), hasTangents |= !primitive.tangents.empty();
        hasUv0 |= !primitive.uv0.empty(), hasUv1 |= !primitive.uv1.empty(), hasColors |= !primitive.colors.empty();
        hasBones |= !primitive.weights.empty();
    }
    for (const ModelData::Primitive& primitive : source.primitives) {
        const size_t count = primitive.vertexCount();
        // All primitives share one vertex array, so each one's indices are shifted by the vertices
        // before it. After a first primitive of 4 vertices, index 2 of the second becomes 6.
        const int base = int(vertices.size());
        auto v3 = [](const float* f) { return Vector3(f[0], f[1], f[2]); };
        auto v4 = [](const float* f) { return Vector4(f[0], f[1], f[2], f[3]); };
        // Flips v to put row 0 at the bottom: 0.25 from the top becomes 0.75.
        auto uv = [](const float* f) { return Vector2(f[0], 1 - f[1]); };
        // Adds exactly `count` entries when some primitive has the attribute, using `fill` where
        // this one lacks it, and nothing when none has it. The merged array therefore ends up
        // either empty or one entry per vertex, as the mesh setters demand.
        auto append = [count](auto& into, auto made, bool wanted, auto fill) {
            if (!wanted) return;
            if (made.empty()) made.assign(count, fill);
            into.insert(into.end(), made.begin(), made.end());
        };
        const std::vector<Vector3> positions = Tuples<Vector3, 3>(primitive.positions, count, "position", v3);
        vertices.insert(vertices.end(), positions.begin(), positions.end());
        append(normals, Tuples<Vector3, 3>(primitive.normals, count, "normal", v3), hasNormals, Vector3::up);
        append(tangents, Tuples<Vector4, 4>(primitive.tangents, count, "tangent", v4), hasTangents,
               Vector4(1, 0, 0, 1));
        append(uv0, Tuples<Vector2, 2>(primitive.uv0, count, "uv", uv), hasUv0, Vector2());
        append(uv1, Tuples<Vector2, 2>(primitive.uv1, count, "uv", uv), hasUv1, Vector2());
        append(colors,
               Tuples<Color, 4>(primitive.colors, count, "colour",
                                [](const float* f) { return Color(f[0], f[1], f[2], f[3]); }),
               hasColors, Color(1, 1, 1, 1));
        if (hasBones) {
            if (!primitive.weights.empty() &&
                (primitive.weights.size() != count * 4 || primitive.joints.size() != count * 4))
                throw Error("a model primitive's joints and weights do not fit its vertices");
            // A primitive without weights still adds one entry per vertex, with all weights zero,
            // to keep the array aligned with the positions.
            for (size_t i = 0; i < count; ++i) {
                BoneWeight weight;
                if (!primitive.weights.empty())
                    for (int k = 0; k < 4; ++k) {
                        weight.weights[k] = primitive.weights[i * 4 + k];
                        // Bone numbers are stored in a byte, so larger ones are held at 255; a
                        // bare cast would wrap 300 to 44.
                        weight.bones[k] = uint8_t(std::min<uint16_t>(primitive.joints[i * 4 + k], 255));
                    }
                bones.push_back(weight);
            }
        }
        std::vector<int> indices;
        for (uint32_t index : primitive.indices) {
            // Checked against this primitive's own count before the shift. Afterwards, a bad index
            // could land among another primitive's vertices and go unnoticed.
            if (index >= count) throw Error("a model primitive's index {} is past its {} vertices", index, count);
            indices.push_back(base + int(index));
        }
        parts.push_back(std::move(indices));
        topologies.push_back(TopologyOf(primitive.mode));
    }
    // Positions go first because the other setters check their length against the vertex count.
    // The sub-mesh count likewise has to be set before the indices, which throw for a sub-mesh
    // beyond it.
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetUVs(0, std::move(uv0));
    mesh->SetUVs(1, std::move(uv1));
    mesh->SetColors(std::move(colors));
    mesh->SetBoneWeights(std::move(bones));
    // A mesh without primitives still keeps one empty sub-mesh.
    mesh->SetSubMeshCount(std::max<int>(1, int(parts.size())));
    for (size_t i = 0; i < parts.size(); ++i) mesh->SetIndices(parts[i], topologies[i], int(i));
    // A model may leave tangents out; a lit, uv-mapped surface gets them made here, as normal maps need them.
    const bool hasTriangles =
        std::find(topologies.begin(), topologies.end(), MeshTopology::Triangles) != topologies.end();
    // Skipped as soon as one primitive brought tangents: those are kept, and the other primitives
    // have the filler (1, 0, 0, 1).
    if (!hasTangents && hasNormals && hasUv0 && hasTriangles) mesh->RecalculateTangents();
    return mesh;
}

}  // namespace

ModelAssets ModelAssets::From(const ModelData& model) {
    ModelAssets assets;
    for (const ModelData::Mesh& mesh : model.meshes) assets.meshes.push_back(MakeMesh(mesh));
    for (const ModelData::Image& image : model.images) {
        Ref<Texture2D> texture = image.encoded.empty() ? nullptr : Texture2D::FromImage(image.encoded, true);
        if (texture) {
            texture->name = image.name.empty() ? image.uri : image.name;
            texture->SetFilterMode(FilterMode::Trilinear);
        }
        // A null is stored too, since leaving it out would shift the index of each later image.
        assets.textures.push_back(texture);
    }
    for (const ModelData::Material& source : model.materials) {
        auto material = MakeRef<Material>(Shader::Find("Simple/Lit"));
        material->name = source.name;
        material->SetColor(Color(source.baseColor[0], source.baseColor[1], source.baseColor[2], source.baseColor[3]));
        const int image = source.baseColorTexture.image;
        // A negative or too large index, or an image that gave no texture, leaves the material
        // with its base colour alone.
        if (image >= 0 && image < int(assets.textures.size()) && assets.textures[image])
            material->SetMainTexture(assets.textures[image].get());
        assets.materials.push_back(material);
    }
    return assets;
}

Ref<SceneObject> ModelAssets::Instantiate(const ModelData& model, Transform* parent) const {
    Ref<SceneObject> root = SceneObject::Create("model");
    if (parent) root->transform().SetParent(parent, false);
    std::vector<Ref<SceneObject>> made(model.nodes.size());
    // Shared by all calls and created when a primitive first needs it, so changing it affects
    // every object that fell back to it.
    static Ref<Material> plain;
    std::function<void(int, Transform&)> build = [&](int index, Transform& under) {
        // A node is built once, under the first parent that reaches it. Since `made` is set before
        // the children are visited, a cycle in the node lists ends here instead of recursing
        // forever.
        if (index < 0 || index >= int(model.nodes.size()) || made[index]) return;
        const ModelData::Node& node = model.nodes[index];
        Ref<SceneObject> object = SceneObject::Create(node.name.empty() ? "node" : node.name);
        made[index] = object;
        Transform& place = object->transform();
        place.SetParent(&under, false);
        place.SetLocalPosition({node.translation[0], node.translation[1], node.translation[2]});
        place.SetLocalRotation({node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
        place.SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
        if (node.mesh >= 0 && node.mesh < int(meshes.size())) {
            object->AddComponent<MeshFilter>()->SetSharedMesh(meshes[node.mesh].get());
            std::vector<Material*> slots;
            for (const ModelData::Primitive& primitive : model.meshes[node.mesh].primitives) {
                Material* material = primitive.material >= 0 && primitive.material < int(materials.size())
                                         ? materials[primitive.material].get()
                                         : nullptr;
                if (!material) {
                    if (!plain) plain = MakeRef<Material>(Shader::Find("Simple/Lit"));
                    material = plain.get();
                }
                // One slot per primitive, in the order in which the mesh got its sub-meshes, so
                // slot i colours sub-mesh i.
                slots.push_back(material);
            }
            object->AddComponent<MeshRenderer>()->SetSharedMaterials(slots);
        }
        for (int child : node.children) build(child, place);
    };
    for (int index : model.roots) build(index, root->transform());
    return root;
}

}  // namespace Engine
