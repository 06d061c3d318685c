#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/content/model_data.h"

namespace Engine {

class SceneObject;
struct ModelAssets;

/// A glTF model as a template: one object per node with its local transform, and a `MeshFilter` and a
/// `MeshRenderer` on nodes with a mesh, holding the model's meshes, materials and textures (see `ModelAssets`).
/// A model with one root node is that node; one with several gets a root named after the file.
struct ModelTemplate {
    ModelData model;
    std::string name;  ///< The file's bare name.

    /// Decodes the model. Safe on any thread; throws an `Error` for a truncated, corrupt or inconsistent model.
    static ModelTemplate Decode(ByteView bytes, std::string_view path, const ModelData::Reader& read);
    /// Makes the template and its assets; main thread only.
    Ref<SceneObject> Build() const;

    /// What a module that animates models adds to each template once it is built, given the objects made for the
    /// nodes (by node index). While one is set, nodes with a skin get no `MeshFilter` or `MeshRenderer`: drawing
    /// them is the finisher's job.
    using Finisher = std::function<void(const ModelData& model, const ModelAssets& assets, SceneObject& root,
                                        const std::vector<SceneObject*>& nodes)>;
    static void SetFinisher(Finisher finisher);
};

}  // namespace Engine
