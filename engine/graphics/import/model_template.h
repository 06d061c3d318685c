#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/content/image_data.h"
#include "engine/content/model_data.h"

namespace Engine {

class SceneObject;

/// A glTF model turned into a template: one object per node with its local transform, a `MeshFilter` and a
/// `MeshRenderer` on nodes with a mesh (one sub-mesh and one material per triangle primitive), the model's
/// materials on "Simple/Lit" (or "Unlit/Texture" for primitives without normals) with their base colour and
/// texture. Skins and other primitive modes are left out.
struct ModelTemplate {
    ModelData model;
    std::vector<std::optional<ImageData>> images;  ///< Decoded, one per model image; none for a missing file.
    std::string name;                              ///< Of the root when the model has several.

    /// Decodes the model and its images. Safe on any thread; throws an `Error` for bad data.
    static ModelTemplate Decode(ByteView bytes, std::string_view path, const ModelData::Reader& read);
    /// Makes the template on the main thread.
    Ref<SceneObject> Build() const;
};

}  // namespace Engine
