#include "engine/graphics/import/graphics_importers.h"

#include "engine/base/error.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/content_importers.h"
#include "engine/content/image_data.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/import/material_file.h"
#include "engine/graphics/import/model_template.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Engine {

namespace {

constexpr std::string_view sceneExtension = ".scene";

/// Where an imported asset came from, while the asset lives.
struct ImportedPath {
    Handle<Object> asset;
    std::string path;
};

/// Where imported assets came from, by instance id (never reused), for the names that saved files give them.
std::unordered_map<std::int32_t, ImportedPath>& importedPaths() {
    static std::unordered_map<std::int32_t, ImportedPath> paths;
    return paths;
}

Ref<Object> Remember(Ref<Object> asset, const std::string& path) {
    if (!asset) return asset;
    // Every scene load and soft restart imports afresh: forget the assets that have gone whenever the table has
    // doubled since the last sweep, so that it holds about as many entries as there are live assets.
    static std::size_t sweepAt = 64;
    auto& paths = importedPaths();
    if (paths.size() >= sweepAt) {
        std::erase_if(paths, [](const auto& entry) { return !entry.second.asset; });
        sweepAt = std::max<std::size_t>(64, paths.size() * 2);
    }
    paths[asset->GetInstanceID()] = {asset, path};
    return asset;
}

std::string_view Text(const Bytes& bytes) { return AsText(bytes); }

/// Whether `object`'s registered class is `expected` or derives from it; false for an unregistered class.
bool IsA(const Object& object, const Type& expected) {
    const Type* type = Registry::instance().Find(typeid(object));
    return type && type->IsA(expected);
}

/// The first mesh or material of the model (or template) named, where one of those is expected: how a scene
/// object shows a model without holding a copy of its hierarchy.
Ref<Object> PartOfModel(std::string_view name, const Type& expected) {
    const bool wantsMesh = &expected == Registry::instance().Find(typeid(Mesh));
    const bool wantsMaterial = &expected == Registry::instance().Find(typeid(Material));
    if (!wantsMesh && !wantsMaterial) return nullptr;
    Ref<SceneObject> model = AssetResolver::Resolve<SceneObject>(name);
    if (!model) return nullptr;
    if (wantsMesh) {
        MeshFilter* filter = model->GetComponentInChildren<MeshFilter>(true);
        return filter ? Ref<Object>(filter->sharedMesh()) : nullptr;
    }
    MeshRenderer* renderer = model->GetComponentInChildren<MeshRenderer>(true);
    return renderer ? Ref<Object>(renderer->sharedMaterial()) : nullptr;
}

Ref<Object> ResolveForScene(std::string_view name, const Type& expected) {
    Ref<Object> asset = AssetResolver::Resolve(name, {[&](const Object& object) { return IsA(object, expected); }});
    if (asset) return asset;
    if (Ref<Object> part = PartOfModel(name, expected)) return part;
    // A picture named where a sprite is expected stands for the sprite of its whole size.
    const Type* sprite = Registry::instance().Find(typeid(Sprite));
    if (!sprite || !sprite->IsA(expected)) return nullptr;
    Ref<Texture2D> texture = AssetResolver::Resolve<Texture2D>(name);
    if (!texture) return nullptr;
    Ref<Sprite> made = Sprite::Create(texture.get(), Rect(0, 0, float(texture->width()), float(texture->height())));
    made->name = texture->name;
    return made;
}

/// Scenes found in the open bundles by name: "town" is the entry "town.scene" (or the path given).
SceneBuilder FindScene(std::string_view name) {
    std::string path(name);
    if (ContentImporters::Extension(path) != sceneExtension) path += sceneExtension;
    Ref<TextAsset> asset = AssetResolver::Resolve<TextAsset>(path);
    if (!asset) return {};
    return [asset, path](Scene& scene) { SceneFile::LoadScene(asset->text(), path, scene); };
}

void RegisterImages() {
    for (const std::string_view extension : {".png", ".jpg", ".jpeg"}) {
        ContentImporters::Register(extension, [](AssetSource source) -> AssetMaker {
            auto image = std::make_shared<ImageData>(ImageData::Decode(source.bytes));
            return [image, path = std::move(source.path)] {
                auto texture = MakeRef<Texture2D>(image->width, image->height);
                texture->LoadRawTextureData(image->pixels);
                texture->name = std::string(AssetNameIndex::BareName(path));
                return Remember(texture, path);
            };
        });
    }
}

void RegisterModels() {
    for (const std::string_view extension : {".gltf", ".glb"}) {
        ContentImporters::Register(extension, [](AssetSource source) -> AssetMaker {
            auto model = std::make_shared<ModelTemplate>(ModelTemplate::Decode(source.bytes, source.path, source.read));
            return [model, path = std::move(source.path)] { return Remember(model->Build(), path); };
        });
    }
}

void RegisterMainThreadImporters() {
    ContentImporters::RegisterOnMainThread(".mat", [](const AssetSource& source) {
        return Remember(MaterialFile::Read(Text(source.bytes), source.path), source.path);
    });
    for (const std::string_view extension : {".glsl", ".shader"}) {
        ContentImporters::RegisterOnMainThread(extension, [](const AssetSource& source) {
            Ref<Shader> shader = Shader::Compile(source.path, Text(source.bytes));
            Shader::Add(shader);
            return Remember(shader, source.path);
        });
    }
    for (const std::string_view extension : {".ttf", ".otf", ".ttc"}) {
        ContentImporters::RegisterOnMainThread(extension, [](const AssetSource& source) {
            return Remember(Font::FromBytes(source.bytes, 0, std::string(AssetNameIndex::BareName(source.path))),
                            source.path);
        });
    }
    ContentImporters::RegisterOnMainThread(".prefab", [](const AssetSource& source) {
        return Remember(SceneFile::LoadTemplate(Text(source.bytes), source.path), source.path);
    });
    ContentImporters::RegisterOnMainThread(sceneExtension, [](const AssetSource& source) {
        return Remember(MakeRef<TextAsset>(std::string(AssetNameIndex::BareName(source.path)), source.bytes),
                        source.path);
    });
}

}  // namespace

void RegisterGraphicsImporters() {
    RegisterImages();
    RegisterModels();
    RegisterMainThreadImporters();
    SceneFile::SetAssetResolver(ResolveForScene);
    SceneFile::SetAssetNamer(ImportedAssetPath);
    SceneManager::SetProvider(FindScene);
}

std::string ImportedAssetPath(const Object& asset) {
    auto found = importedPaths().find(asset.GetInstanceID());
    return found == importedPaths().end() ? std::string() : found->second.path;
}

}  // namespace Engine
