#include "engine/content/asset_resolver.h"

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/resources.h"

namespace Engine {

namespace {

std::vector<std::string>& Roots() {
    static std::vector<std::string> roots;
    return roots;
}

Ref<Object> ResolveAsWritten(std::string_view path, const AssetFilter& filter) {
    for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (bundle->isUnloaded() || !bundle->Contains(path)) continue;
        if (Ref<Object> asset = bundle->LoadAsset(path, filter)) return asset;
    }
    if (Ref<Object> asset = Resources::Load(path, filter)) return asset;
    return Resources::GetBuiltin(path, filter);
}

}  // namespace

void AssetResolver::AddRoot(std::string root) {
    if (std::find(Roots().begin(), Roots().end(), root) == Roots().end()) Roots().push_back(std::move(root));
}

Ref<Object> AssetResolver::Resolve(std::string_view path, const AssetFilter& filter) {
    if (Ref<Object> asset = ResolveAsWritten(path, filter)) return asset;
    for (const std::string& root : Roots()) {
        if (path.starts_with(root)) continue;
        if (Ref<Object> asset = ResolveAsWritten(root + std::string(path), filter)) return asset;
    }
    return nullptr;
}

Ref<Object> AssetResolver::Require(std::string_view path, std::string_view referrer, const AssetFilter& filter) {
    Ref<Object> asset = Resolve(path, filter);
    if (!asset) throw Error("{} refers to {}, which no open bundle or built-in resource holds", referrer, path);
    return asset;
}

}  // namespace Engine
