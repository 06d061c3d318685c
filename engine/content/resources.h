#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/content/async_operation.h"
#include "engine/content/content_importers.h"

namespace Engine {

/// The built-in resources, which modules register at start-up by path ("UI/Loading.prefab"), and the sweep of
/// assets that nothing uses any more. Main thread only.
class Resources {
public:
    /// A resource that lives as long as the process.
    static void Register(std::string path, Ref<Object> asset);
    /// A resource made on its first load; the sweep frees it when unused, and the next load makes it again.
    static void Register(std::string path, AssetMaker make);

    /// A resource by its path, with or without its extension ("UI/Loading"), or null.
    static Ref<Object> Load(std::string_view path, const AssetFilter& filter = {});
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Ref<T>(static_cast<T*>(Load(path, AssetFilter::Of<T>()).get()));
    }
    /// A resource by its file name with its extension ("Default.mat"), or null.
    static Ref<Object> GetBuiltin(std::string_view name, const AssetFilter& filter = {});

    /// Destroys every loaded asset that only the engine's caches hold: those of open bundles, of bundles unloaded
    /// while keeping their objects, and resources made on load. Runs at the next `AsyncOperation::Update`, which
    /// completes the operation; assets released by the destroyed ones are swept in the same pass.
    static Ref<AsyncOperation> UnloadUnusedAssets();

    /// Keeps the assets of a bundle that was unloaded without them, until the sweep finds them unused.
    static void KeepUnloaded(std::vector<Ref<Object>> assets);
    /// How many assets of unloaded bundles are kept.
    static std::size_t keptCount();
};

}  // namespace Engine
