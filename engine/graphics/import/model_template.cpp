/*
 * Builds a hierarchy of scene objects from decoded model data. `Decode` only produces data;
 * `Build` makes the assets, and a `Builder` then walks the nodes depth first from the roots,
 * `Fill` and `AddChild` calling each other for each level. The builder records the object made for
 * each node, and that list goes to the installed finisher once the whole tree stands.
 */
#include "engine/graphics/import/model_template.h"

#include "engine/content/asset_name_index.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/model_assets.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// One finisher shared by all builds. It is read while nodes are filled and again at the end of
// `Build`, so it must stay the same throughout a build.
ModelTemplate::Finisher& finisher() {
    static ModelTemplate::Finisher installed;
    return installed;
}

class Builder {
public:
    Builder(const ModelData& model, const ModelAssets& assets) : _model(model), _assets(assets) {}

    // Indexed by the model's node index, not by visiting order. It stays empty until the first
    // `Fill`, and an entry that the walk from the roots does not reach stays null.
    std::vector<SceneObject*> nodes;

    void Fill(SceneObject& object, int index) {
        const ModelData::Node& node = _model.nodes.at(size_t(index));
        if (nodes.empty()) nodes.resize(_model.nodes.size());
        nodes[size_t(index)] = &object;
        Transform& transform = object.transform();
        transform.SetLocalPosition({node.translation[0], node.translation[1], node.translation[2]});
        transform.SetLocalRotation({node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
        transform.SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
        // Without a finisher a node with a skin is treated like any other and gets its mesh here,
        // so it is still drawn.
        const bool skinned = node.skin >= 0 && finisher();
        if (node.mesh >= 0 && size_t(node.mesh) < _assets.meshes.size() && !skinned) AddMesh(object, node.mesh);
        for (const int child : node.children) AddChild(object, child);
    }

    void AddChild(SceneObject& parent, int index) {
        const std::string& name = _model.nodes.at(size_t(index)).name;
        auto child = MakeRef<SceneObject>(name.empty() ? "node" : name);
        // Parented before it gets components, so that as part of the template its hooks never run.
        child->transform().SetParent(&parent.transform(), false);
        Fill(*child, index);
    }

private:
    void AddMesh(SceneObject& object, int mesh) {
        object.AddComponent<MeshFilter>()->SetSharedMesh(_assets.meshes[size_t(mesh)].get());
        std::vector<Material*> slots;
        // One slot per primitive, in primitive order, so that slot i belongs to primitive i.
        // Primitives with materials 1, -1 and 0 give material 1, the plain one and material 0;
        // skipping the gap would shift the last.
        for (const ModelData::Primitive& primitive : _model.meshes[size_t(mesh)].primitives) {
            Material* material = primitive.material >= 0 && size_t(primitive.material) < _assets.materials.size()
                                     ? _assets.materials[size_t(primitive.material)].get()
                                     : nullptr;
            slots.push_back(material ? material : &Plain());
        }
        object.AddComponent<MeshRenderer>()->SetSharedMaterials(slots);
    }

    Material& Plain() {
        // Made on first need and then shared by the primitives of this build that lack a material.
        if (!_plain) _plain = MakeRef<Material>(Shader::Find("Simple/Lit"));
        return *_plain;
    }

    const ModelData& _model;
    const ModelAssets& _assets;
    Ref<Material> _plain;  // For primitives without a material; the renderers keep it.
};

}  // namespace

ModelTemplate ModelTemplate::Decode(ByteView bytes, std::string_view path, const ModelData::Reader& read) {
    return {ModelData::Decode(bytes, path, read), std::string(AssetNameIndex::BareName(path))};
}

Ref<SceneObject> ModelTemplate::Build() const {
    const ModelAssets assets = ModelAssets::From(model);
    // The builder keeps references to `model` and `assets`, so both must outlive it.
    Builder builder(model, assets);
    if (model.roots.size() == 1) {
        const std::string& rootName = model.nodes.at(size_t(model.roots[0])).name;
        Ref<SceneObject> root = SceneObject::CreateTemplate(rootName.empty() ? name : rootName);
        builder.Fill(*root, model.roots[0]);
        if (finisher()) finisher()(model, assets, *root, builder.nodes);
        return root;
    }
    // Reached with several roots or with none; with none the template is a lone object and the
    // finisher gets an empty node list.
    Ref<SceneObject> root = SceneObject::CreateTemplate(name);
    for (const int node : model.roots) builder.AddChild(*root, node);
    if (finisher()) finisher()(model, assets, *root, builder.nodes);
    return root;
}

// Affects later builds only. An empty function removes the finisher, and nodes with a skin then
// get their meshes in `Fill` again.
void ModelTemplate::SetFinisher(Finisher installed) { finisher() = std::move(installed); }

}  // namespace Engine
