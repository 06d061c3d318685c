#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/content/asset_name_index.h"
#include "engine/content/async_operation.h"
#include "engine/content/content_importers.h"

namespace Engine {

class ZipArchive;
class AssetBundleCreateRequest;
class AssetBundleRequest;

/// An open bundle: a ZIP file of assets, read lazily. Its assets are found by full path, file name or bare name (see
/// `AssetNameIndex`) and made by the importer of their extension when first loaded; a bundle keeps what it loaded,
/// so two loads of one asset give the same object.
///
/// Every open bundle stays in the registry of open bundles until it is unloaded, whoever else holds it. Main thread
/// only; the asynchronous calls do their reading on workers.
class AssetBundle final : public Object {
public:
    /// Opens the bundle that starts `offset` bytes into the file. A missing, truncated or damaged bundle gives null
    /// and logs why.
    static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::uint64_t offset = 0);
    static Ref<AssetBundle> LoadFromMemory(Bytes bytes);
    /// Opens on a worker; the request is done at a later `AsyncOperation::Update`, with a null bundle on failure.
    static Ref<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path, std::uint64_t offset = 0);

    /// Every open bundle, in the order they were opened.
    static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
    /// Unloads every open bundle (see `Unload`).
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    /// The file name it was opened from; empty for one opened from memory.
    const std::string& name() const { return _name; }
    bool isUnloaded() const { return !_archive; }

    bool Contains(std::string_view name) const;
    /// The full paths of its assets, in archive order.
    std::vector<std::string> GetAllAssetNames() const;

    /// The first asset the name denotes that the filter accepts, or null; an asset that fails to import is logged
    /// and passed over. Throws an `Error` once the bundle is unloaded.
    Ref<Object> LoadAsset(std::string_view name, const AssetFilter& filter = {});
    template <class T>
    Ref<T> LoadAsset(std::string_view name) {
        return Ref<T>(static_cast<T*>(LoadAsset(name, AssetFilter::Of<T>()).get()));
    }
    /// Every asset the filter accepts, in archive order.
    std::vector<Ref<Object>> LoadAllAssets(const AssetFilter& filter = {});
    /// As `LoadAsset` and `LoadAllAssets`, decoding on a worker.
    Ref<AssetBundleRequest> LoadAssetAsync(std::string_view name, const AssetFilter& filter = {});
    Ref<AssetBundleRequest> LoadAllAssetsAsync(const AssetFilter& filter = {});

    /// Closes the bundle and leaves the registry. With false its loaded assets stay usable (until nothing but the
    /// engine holds them, see `Resources::UnloadUnusedAssets`); with true they are destroyed. Later calls do nothing.
    void Unload(bool unloadAllLoadedObjects);

    /// Takes out of the cache the assets that nothing else holds, and those already destroyed (for the sweep of
    /// unused assets).
    std::vector<Ref<Object>> TakeUnusedAssets();

    /// Made by the loaders above.
    AssetBundle(std::shared_ptr<ZipArchive> archive, AssetNameIndex index, std::string name);
    ~AssetBundle() override;

protected:
    void OnDestroyed() override;

private:
    friend class AssetBundleRequest;
    friend class AssetBundleCreateRequest;
    static Ref<AssetBundle> Register(std::shared_ptr<ZipArchive> archive, AssetNameIndex index, std::string name);
    void CheckOpen() const;
    AssetSource SourceOf(std::size_t entry) const;
    /// The cached asset or a newly imported one; null (logged) when it fails.
    Ref<Object> LoadEntry(std::size_t entry);
    Ref<AssetBundleRequest> StartLoad(std::vector<std::size_t> entries, AssetFilter filter, bool firstOnly);

    std::shared_ptr<ZipArchive> _archive;  // Shared with workers that read from it.
    AssetNameIndex _index;
    std::vector<std::string> _paths;
    std::vector<Ref<Object>> _loaded;  // One slot per entry.
    std::string _name;
};

/// An asynchronous bundle open.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    /// The bundle once done; null while running or when it failed to open.
    const Ref<AssetBundle>& assetBundle() const { return _bundle; }

private:
    friend class AssetBundle;
    AssetBundleCreateRequest() = default;
    void Finish() override;

    struct Opened;
    std::shared_ptr<Opened> _opened;
    Ref<AssetBundle> _bundle;
};

/// An asynchronous asset load.
class AssetBundleRequest final : public AsyncOperation {
public:
    /// The first asset loaded, once done; null while running or when none was found.
    Ref<Object> asset() const { return _assets.empty() ? nullptr : _assets.front(); }
    const std::vector<Ref<Object>>& allAssets() const { return _assets; }

private:
    friend class AssetBundle;
    AssetBundleRequest() = default;
    void Finish() override;

    struct Decoded;
    Ref<AssetBundle> _bundle;
    std::shared_ptr<Decoded> _decoded;
    AssetFilter _filter;
    bool _firstOnly = false;
    std::vector<Ref<Object>> _assets;
};

}  // namespace Engine
