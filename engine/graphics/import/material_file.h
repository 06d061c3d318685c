#pragma once

#include <string_view>

#include "engine/base/object.h"

namespace Engine {

class Material;

/// A material described in JSON:
///
///     {"shader": "Simple/Lit", "renderQueue": 2000, "keywords": ["FOG_ON"],
///      "properties": {"_Color": [1, 0.5, 0.5, 1], "_Cutoff": 0.5}, "textures": {"_MainTex": "art/crate.png"}}
///
/// The shader is found by name (`Shader::Find`) or else as an asset; numbers set floats and arrays of four set
/// colours and vectors. Textures are asset paths, resolved through `AssetResolver` when the material is made.
class MaterialFile {
public:
    /// Throws an `Error` naming `file` for bad JSON, an unknown key, a missing shader or texture.
    static Ref<Material> Read(std::string_view text, std::string_view file);
};

}  // namespace Engine
