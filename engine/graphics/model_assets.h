#pragma once

#include "engine/content/model_data.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

#include <vector>

namespace Engine {

class SceneObject;
class Transform;

/// The graphics assets of a decoded model: a mesh per model mesh with a sub-mesh per primitive, a texture per image
/// (null for one that is missing or does not decode), and a "Simple/Lit" material per model material with its base
/// colour and base colour texture. Model uvs count v from the image's top; meshes get them with row 0 at the bottom,
/// as textures have it.
struct ModelAssets {
    std::vector<Ref<Mesh>> meshes;
    std::vector<Ref<Texture2D>> textures;
    std::vector<Ref<Material>> materials;

    /// Throws for a primitive whose attributes do not fit its vertices or whose mode is not triangles, lines or
    /// points.
    static ModelAssets From(const ModelData& model);

    /// Builds the model's node tree under `parent` (the scene's root when null): a mesh filter and renderer on each
    /// node with a mesh, with the materials of its primitives (a plain lit one where a primitive has none). Returns
    /// an object holding the roots.
    Ref<SceneObject> Instantiate(const ModelData& model, Transform* parent = nullptr) const;
};

}  // namespace Engine
