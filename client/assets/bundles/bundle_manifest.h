#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The manifest of all bundles: for each bundle file name, every bundle it needs, directly or not, in the packer's
/// order. Stored as the JSON asset "assetbundlemanifest.manifest" of the bundle "ABAsset":
/// `{"bundles": {"a.assetbundles": ["b.assetbundles", ...], ...}}`.
class BundleManifest final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<BundleManifest>& type);

    /// Parses the JSON form; throws an `Engine::Error` naming what is wrong.
    static Engine::Ref<BundleManifest> Parse(std::string_view json);
    /// Registers the importer of ".manifest" entries.
    static void RegisterImporter();

    /// Every dependency of a bundle; empty for a name the manifest does not list.
    std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) const;
    /// Every bundle the manifest lists, in name order.
    std::vector<std::string> GetAllAssetBundles() const;

private:
    std::unordered_map<std::string, std::vector<std::string>> _dependencies;
};

}  // namespace GameFrameWork
