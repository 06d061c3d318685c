#include "engine/graphics/import/model_template.h"

#include "engine/base/error.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <map>

namespace Engine {

namespace {

constexpr int trianglesMode = 4;

std::string StemOf(std::string_view path) {
    std::string name(path.substr(path.find_last_of('/') + 1));
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

template <class T, size_t N, class Make>
void Append(std::vector<T>& out, const std::vector<float>& in, Make make) {
    for (size_t i = 0; i + N <= in.size(); i += N) out.push_back(make(&in[i]));
}

/// What the builder shares between nodes: one asset per model texture, material variant and mesh.
class Builder {
public:
    explicit Builder(const ModelTemplate& source) : _source(source) {}

    Ref<SceneObject> Build() {
        const ModelData& model = _source.model;
        Ref<SceneObject> root;
        if (model.roots.size() == 1) {
            root = SceneObject::CreateTemplate(NodeName(model.roots[0]));
            Fill(*root, model.roots[0]);
        } else {
            root = SceneObject::CreateTemplate(_source.name);
            for (const int node : model.roots) AddNode(*root, node);
        }
        return root;
    }

private:
    std::string NodeName(int node) const {
        const std::string& name = _source.model.nodes[size_t(node)].name;
        return name.empty() ? fmt::format("node{}", node) : name;
    }

    void AddNode(SceneObject& parent, int node) {
        auto child = MakeRef<SceneObject>(NodeName(node));
        // Parented before it gets components, so that as part of a template its hooks never run.
        child->transform().SetParent(&parent.transform(), false);
        Fill(*child, node);
    }

    void Fill(SceneObject& object, int index) {
        const ModelData::Node& node = _source.model.nodes[size_t(index)];
        Transform& transform = object.transform();
        transform.SetLocalPosition({node.translation[0], node.translation[1], node.translation[2]});
        transform.SetLocalRotation(Quaternion(node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]));
        transform.SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
        if (node.mesh >= 0) AddMesh(object, node.mesh);
        for (const int child : node.children) AddNode(object, child);
    }

    void AddMesh(SceneObject& object, int index) {
        std::vector<Material*> materials;
        Mesh* mesh = MeshOf(index, materials);
        if (!mesh) return;
        object.AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        object.AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
    }

    /// The mesh of the model's mesh `index`, its triangle primitives as sub-meshes; null when it has none.
    Mesh* MeshOf(int index, std::vector<Material*>& materials) {
        auto& [mesh, meshMaterials] = _meshes[index];
        if (mesh) {
            materials = meshMaterials;
            return mesh.get();
        }
        const ModelData::Mesh& source = _source.model.meshes[size_t(index)];
        std::vector<const ModelData::Primitive*> primitives;
        for (const auto& primitive : source.primitives) {
            if (primitive.mode == trianglesMode && primitive.vertexCount() > 0) primitives.push_back(&primitive);
        }
        if (primitives.empty()) return nullptr;
        // An attribute is kept only where every primitive has it, so that the arrays stay one entry per vertex.
        auto all = [&](auto member) {
            return std::all_of(primitives.begin(), primitives.end(),
                               [&](const ModelData::Primitive* p) { return !(p->*member).empty(); });
        };
        const bool normals = all(&ModelData::Primitive::normals), tangents = all(&ModelData::Primitive::tangents),
                   uv0 = all(&ModelData::Primitive::uv0), uv1 = all(&ModelData::Primitive::uv1),
                   colors = all(&ModelData::Primitive::colors);
        std::vector<Vector3> positions, normalList;
        std::vector<Vector4> tangentList;
        std::vector<Vector2> uv0List, uv1List;
        std::vector<Color> colorList;
        std::vector<std::vector<int>> indices;
        for (const ModelData::Primitive* p : primitives) {
            const int base = int(positions.size());
            Append<Vector3, 3>(positions, p->positions, [](const float* f) { return Vector3(f[0], f[1], f[2]); });
            if (normals)
                Append<Vector3, 3>(normalList, p->normals, [](const float* f) { return Vector3(f[0], f[1], f[2]); });
            if (tangents)
                Append<Vector4, 4>(tangentList, p->tangents,
                                   [](const float* f) { return Vector4(f[0], f[1], f[2], f[3]); });
            if (uv0) Append<Vector2, 2>(uv0List, p->uv0, [](const float* f) { return Vector2(f[0], f[1]); });
            if (uv1) Append<Vector2, 2>(uv1List, p->uv1, [](const float* f) { return Vector2(f[0], f[1]); });
            if (colors)
                Append<Color, 4>(colorList, p->colors, [](const float* f) { return Color(f[0], f[1], f[2], f[3]); });
            std::vector<int>& list = indices.emplace_back();
            for (const std::uint32_t i : p->indices) list.push_back(base + int(i));
            meshMaterials.push_back(MaterialOf(p->material, !p->normals.empty()));
        }
        mesh = MakeRef<Mesh>();
        mesh->name = source.name.empty() ? fmt::format("mesh{}", index) : source.name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normalList));
        mesh->SetTangents(std::move(tangentList));
        mesh->SetUVs(0, std::move(uv0List));
        mesh->SetUVs(1, std::move(uv1List));
        mesh->SetColors(std::move(colorList));
        mesh->SetSubMeshCount(int(indices.size()));
        for (size_t i = 0; i < indices.size(); ++i) mesh->SetTriangles(indices[i], int(i));
        mesh->RecalculateBounds();
        materials = meshMaterials;
        return mesh.get();
    }

    Material* MaterialOf(int index, bool lit) {
        Ref<Material>& material = _materials[{index, lit}];
        if (material) return material.get();
        Shader* shader = Shader::Find(lit ? "Simple/Lit" : "Unlit/Texture");
        if (!shader) throw Error("the built-in model shaders are missing");
        material = MakeRef<Material>(shader);
        if (index < 0) {
            material->name = "default";
            return material.get();
        }
        const ModelData::Material& source = _source.model.materials.at(size_t(index));
        material->name = source.name.empty() ? fmt::format("material{}", index) : source.name;
        const auto& c = source.baseColor;
        material->SetColor(Color(c[0], c[1], c[2], c[3]));
        if (Texture2D* texture = TextureOf(source.baseColorTexture.image)) material->SetMainTexture(texture);
        return material.get();
    }

    Texture2D* TextureOf(int index) {
        if (index < 0 || size_t(index) >= _source.images.size() || !_source.images[size_t(index)]) return nullptr;
        Ref<Texture2D>& texture = _textures[index];
        if (!texture) {
            const ImageData& image = *_source.images[size_t(index)];
            texture = MakeRef<Texture2D>(image.width, image.height);
            texture->LoadRawTextureData(image.pixels);
            const ModelData::Image& source = _source.model.images[size_t(index)];
            texture->name = !source.name.empty() ? source.name : !source.uri.empty() ? StemOf(source.uri)
                                                                                      : fmt::format("image{}", index);
        }
        return texture.get();
    }

    const ModelTemplate& _source;
    std::map<int, std::pair<Ref<Mesh>, std::vector<Material*>>> _meshes;
    std::map<std::pair<int, bool>, Ref<Material>> _materials;
    std::map<int, Ref<Texture2D>> _textures;
};

}  // namespace

ModelTemplate ModelTemplate::Decode(ByteView bytes, std::string_view path, const ModelData::Reader& read) {
    ModelTemplate decoded;
    decoded.model = ModelData::Decode(bytes, path, read);
    decoded.name = StemOf(path);
    for (const ModelData::Image& image : decoded.model.images) {
        if (image.encoded.empty()) {
            decoded.images.emplace_back();
            continue;
        }
        try {
            decoded.images.emplace_back(ImageData::Decode(image.encoded));
        } catch (const Error& error) {
            throw Error("{}: image {}: {}", path, image.name.empty() ? image.uri : image.name, error.what());
        }
    }
    return decoded;
}

Ref<SceneObject> ModelTemplate::Build() const { return Builder(*this).Build(); }

}  // namespace Engine
