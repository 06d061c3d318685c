#include "client/assets/bundles/bundle_manifest.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/content/content_importers.h"

namespace GameFrameWork {

Engine::Ref<BundleManifest> BundleManifest::Parse(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("bundles") || !root["bundles"].is_object()) {
        throw Engine::Error("a bundle manifest needs an object \"bundles\"");
    }
    auto manifest = Engine::MakeRef<BundleManifest>();
    for (const auto& [name, list] : root["bundles"].items()) {
        if (!list.is_array()) throw Engine::Error("the dependencies of {} are not a list", name);
        std::vector<std::string>& dependencies = manifest->_dependencies[name];
        for (const auto& entry : list) {
            if (!entry.is_string()) throw Engine::Error("a dependency of {} is not a text", name);
            dependencies.push_back(entry.get<std::string>());
        }
    }
    return manifest;
}

void BundleManifest::RegisterImporter() {
    Engine::ContentImporters::Register(".manifest", [](Engine::AssetSource source) -> Engine::AssetMaker {
        // Parsed on the loader's worker; the object is made on the main thread.
        auto text = std::make_shared<std::string>(Engine::AsText(source.bytes));
        return [text] { return Engine::Ref<Engine::Object>(Parse(*text).get()); };
    });
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& assetBundleName) const {
    const auto found = _dependencies.find(assetBundleName);
    return found == _dependencies.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, list] : _dependencies) names.push_back(name);
    return names;
}

}  // namespace GameFrameWork
