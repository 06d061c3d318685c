#include "engine/content/asset_resolver.h"

#include "engine/base/error.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/resources.h"

namespace Engine {

Ref<Object> AssetResolver::Resolve(std::string_view path, const AssetFilter& filter) {
    for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (bundle->isUnloaded() || !bundle->Contains(path)) continue;
        if (Ref<Object> asset = bundle->LoadAsset(path, filter)) return asset;
    }
    if (Ref<Object> asset = Resources::Load(path, filter)) return asset;
    return Resources::GetBuiltin(path, filter);
}

Ref<Object> AssetResolver::Require(std::string_view path, std::string_view referrer, const AssetFilter& filter) {
    Ref<Object> asset = Resolve(path, filter);
    if (!asset) throw Error("{} refers to {}, which no open bundle or built-in resource holds", referrer, path);
    return asset;
}

}  // namespace Engine
