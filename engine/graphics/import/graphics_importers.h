#pragma once

#include <string>

namespace Engine {

class Object;

/// Registers the importers that turn bundle entries into graphics assets, and installs the scene module's hooks:
///
///   .png .jpg .jpeg   Texture2D, decoded on a worker and sent to the GPU when first drawn
///   .gltf .glb        a template: an object per node with MeshFilter and MeshRenderer (see ModelTemplate)
///   .mat              Material (see MaterialFile)
///   .glsl .shader     Shader, which Shader::Find also knows by its name afterwards
///   .ttf .otf .ttc    Font
///   .prefab           a template read by SceneFile
///   .scene            a TextAsset, which SceneManager loads by the scene's name
///
/// Asset names in scene and template files resolve through `AssetResolver` when the file is read; a texture
/// stands for a sprite of its whole size where a sprite is expected, and a model for its first mesh or material
/// where one of those is expected. A truncated or corrupt entry gives a logged
/// error and no asset. The registry must be sealed before assets are loaded.
void RegisterGraphicsImporters();

/// The path an imported asset came from, as scene files name it; empty for any other object.
std::string ImportedAssetPath(const Object& asset);

}  // namespace Engine
