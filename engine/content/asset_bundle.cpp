/*
 * Opens zip archives as bundles and turns their entries into assets, at once or through requests
 * that work in the background. An entry's number is its place in the archive and indexes `_paths`
 * and `_loaded` alike, so a live asset is handed out again instead of being imported twice.
 * Requests split the work: a worker reads and decodes, then `Finish` makes the objects and stores
 * them in the bundle. Importers may call back into the bundle or even unload it, so the loading
 * code holds a reference to it and checks that it is still open after each import. `_archive`
 * doubles as the open flag and is reset in `OnDestroyed`.
 */
#include "engine/content/asset_bundle.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/content/resources.h"
#include "engine/content/zip_archive.h"

namespace Engine {
namespace {

// Open bundles in the order they were opened. Main thread only.
std::vector<Ref<AssetBundle>>& OpenBundles() {
    // Each reference here keeps its bundle alive, even when no caller holds it, until
    // `OnDestroyed` takes it out.
    static std::vector<Ref<AssetBundle>> bundles;
    return bundles;
}

void LogOpenFailure(std::string_view what, std::string_view reason) {
    Console::LogError(fmt::format("cannot open the bundle {}: {}", what, reason));
}

// An entry decoded on a worker: how to make it, or why it failed.
struct DecodedEntry {
    std::size_t entry;
    AssetMaker make;
    std::string failure;
};

// Runs the importer's first stage, which yields a maker instead of an object; `Finish` calls the
// maker later. Failures become text in the result, because logging waits for `Finish`.
DecodedEntry Decode(std::size_t entry, AssetSource source, const Importer& importer) {
    DecodedEntry decoded{entry, {}, {}};
    // Copied first, since the error message needs the path after `source` has been moved into the
    // importer.
    const std::string path = source.path;
    if (!importer) {
        decoded.failure = fmt::format("no importer takes {}", path);
        return decoded;
    }
    try {
        decoded.make = importer(std::move(source));
    } catch (const std::exception& error) {
        decoded.failure = fmt::format("cannot import {}: {}", path, error.what());
    }
    return decoded;
}

}  // namespace

// `_loaded` gets one empty slot for each path, so an entry number is valid in both.
AssetBundle::AssetBundle(std::shared_ptr<ZipArchive> archive, AssetNameIndex index, std::string name)
    : _archive(std::move(archive)),
      _index(std::move(index)),
      _paths(_archive->entries()),
      _loaded(_paths.size()),
      _name(std::move(name)) {}

AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::Register(std::shared_ptr<ZipArchive> archive, AssetNameIndex index, std::string name) {
    Ref<AssetBundle> bundle = MakeRef<AssetBundle>(std::move(archive), std::move(index), std::move(name));
    OpenBundles().push_back(bundle);
    return bundle;
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::uint64_t offset) {
    std::string reason;
    std::shared_ptr<ZipArchive> archive = ZipArchive::OpenFile(path, offset, reason);
    if (!archive) {
        LogOpenFailure(path.string(), reason);
        return nullptr;
    }
    // The index must be built before the next line moves the archive away.
    AssetNameIndex index(archive->entries());
    return Register(std::move(archive), std::move(index), path.filename().string());
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes) {
    std::string reason;
    std::shared_ptr<ZipArchive> archive = ZipArchive::OpenMemory(std::move(bytes), reason);
    if (!archive) {
        LogOpenFailure("from memory", reason);
        return nullptr;
    }
    AssetNameIndex index(archive->entries());
    return Register(std::move(archive), std::move(index), {});
}

// Shared by the request and its worker, so it lives until both have let go. The worker fills in
// the archive, the index and the reason, and `Finish` consumes them.
struct AssetBundleCreateRequest::Opened {
    std::filesystem::path path;
    std::shared_ptr<ZipArchive> archive;
    AssetNameIndex index;
    std::string reason;
};

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path, std::uint64_t offset) {
    Ref<AssetBundleCreateRequest> request(new AssetBundleCreateRequest());
    auto opened = std::make_shared<AssetBundleCreateRequest::Opened>();
    opened->path = path;
    request->_opened = opened;
    // Opening and indexing happen on the worker. Registering is left to `Finish`, because the list
    // of open bundles belongs to the main thread.
    request->Start([opened, offset](std::stop_token, AsyncOperation::Progress& progress) {
        opened->archive = ZipArchive::OpenFile(opened->path, offset, opened->reason);
        progress = 0.5f;
        if (opened->archive) opened->index = AssetNameIndex(opened->archive->entries());
        progress = 0.9f;
    });
    return request;
}

void AssetBundleCreateRequest::Finish() {
    const std::shared_ptr<Opened> opened = std::move(_opened);
    // After a failed open `_bundle` stays as it was and the reason goes to the log.
    if (!opened->archive) {
        LogOpenFailure(opened->path.string(), opened->reason);
        return;
    }
    _bundle =
        AssetBundle::Register(std::move(opened->archive), std::move(opened->index), opened->path.filename().string());
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return OpenBundles(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // Walks a copy of the list, because each bundle is erased from the real one as it unloads.
    for (const Ref<AssetBundle>& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllLoadedObjects);
}

void AssetBundle::CheckOpen() const {
    if (!_archive) throw Error("the bundle {} has been unloaded", _name);
}

// An unloaded bundle answers that it contains nothing, where the loading methods throw.
bool AssetBundle::Contains(std::string_view name) const { return _archive && !_index.Find(name).empty(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return _archive ? _paths : std::vector<std::string>{};
}

AssetSource AssetBundle::SourceOf(std::size_t entry) const {
    // The reader holds the archive, so a worker may go on reading after the bundle is unloaded.
    std::shared_ptr<ZipArchive> archive = _archive;
    AssetSource source{_paths[entry], archive->Read(entry), {}};
    // Lets an importer read other entries of the same archive by path; a path that is not there
    // gives no value rather than an error.
    source.read = [archive](std::string_view path) -> std::optional<Bytes> {
        const std::optional<std::size_t> found = archive->Find(path);
        if (!found) return std::nullopt;
        return archive->Read(*found);
    };
    return source;
}

// Returns the live asset of an entry or imports it. A destroyed asset counts as missing, so its
// slot is filled afresh.
Ref<Object> AssetBundle::LoadEntry(std::size_t entry) {
    Ref<Object>& slot = _loaded[entry];
    if (slot && !slot->destroyed()) return slot;
    Ref<Object> asset;
    const bool imported = Guarded([&] { asset = ContentImporters::Import(SourceOf(entry)); });
    if (!imported || !asset) return nullptr;
    // This test has to come before `slot` is used again: unloading with its objects moves the
    // storage of `_loaded` away, and the reference would point into freed memory.
    if (!_archive) return asset;  // An importer unloaded the bundle: the asset is the caller's alone.
    // An importer that resolved references may have reached this entry itself.
    if (slot && !slot->destroyed()) return slot;
    slot = asset;
    return asset;
}

// Tries the entries that match the name in the index's order and returns the first that passes the
// filter. An asset that the filter turns down stays in its slot, so a later call for another type
// finds it loaded.
Ref<Object> AssetBundle::LoadAsset(std::string_view name, const AssetFilter& filter) {
    CheckOpen();
    const Ref<AssetBundle> self(this);  // An importer may unload the bundle.
    for (const std::size_t entry : _index.Find(name)) {
        if (!_archive) break;
        Ref<Object> asset = LoadEntry(entry);
        if (asset && filter(*asset)) return asset;
    }
    return nullptr;
}

std::vector<Ref<Object>> AssetBundle::LoadAllAssets(const AssetFilter& filter) {
    CheckOpen();
    const Ref<AssetBundle> self(this);
    std::vector<Ref<Object>> assets;
    // The archive is tested on every round because an import may unload the bundle; what was
    // gathered until then is still returned.
    for (std::size_t entry = 0; entry < _paths.size() && _archive; ++entry) {
        Ref<Object> asset = LoadEntry(entry);
        if (asset && filter(*asset)) assets.push_back(std::move(asset));
    }
    return assets;
}

// Written by the worker and read by `Finish`; both hold it through a shared pointer.
struct AssetBundleRequest::Decoded {
    std::vector<std::size_t> entries;  // In order of preference.
    std::vector<DecodedEntry> made;    // For the entries that were not loaded yet.
};

// Prepares a request for the given entries. `firstOnly` makes `Finish` stop at the first asset
// that passes the filter, though the worker may have decoded all the candidates by then.
Ref<AssetBundleRequest> AssetBundle::StartLoad(std::vector<std::size_t> entries, AssetFilter filter, bool firstOnly) {
    CheckOpen();
    Ref<AssetBundleRequest> request(new AssetBundleRequest());
    request->_bundle = Ref<AssetBundle>(this);
    request->_filter = std::move(filter);
    request->_firstOnly = firstOnly;
    auto decoded = std::make_shared<AssetBundleRequest::Decoded>();
    decoded->entries = entries;
    request->_decoded = decoded;

    // Importers are chosen here, on the main thread; the worker only reads and decodes.
    struct Job {
        std::size_t entry;
        std::string path;
        Importer importer;  // A copy: the worker never reads the table.
    };
    std::vector<Job> jobs;
    for (const std::size_t entry : entries) {
        // A loaded entry needs no job. It stays in `decoded->entries`, so `Finish` still takes it
        // from its slot in the right order.
        if (_loaded[entry] && !_loaded[entry]->destroyed()) continue;
        const Importer* importer = ContentImporters::Find(_paths[entry]);
        // With no importer the job carries an empty one, which `Decode` turns into a failure for
        // this entry alone.
        jobs.push_back({entry, _paths[entry], importer ? *importer : Importer()});
    }
    // The worker uses its own share of the archive, so unloading the bundle does not close it
    // during a read.
    std::shared_ptr<ZipArchive> archive = _archive;
    request->Start(
        [decoded, archive, jobs = std::move(jobs)](std::stop_token stop, AsyncOperation::Progress& progress) {
            // A stop is noticed between entries, so an entry already begun is completed.
            for (std::size_t done = 0; done < jobs.size() && !stop.stop_requested(); ++done) {
                const Job& job = jobs[done];
                try {
                    AssetSource source{job.path, archive->Read(job.entry), {}};
                    source.read = [archive](std::string_view path) -> std::optional<Bytes> {
                        const std::optional<std::size_t> found = archive->Find(path);
                        if (!found) return std::nullopt;
                        return archive->Read(*found);
                    };
                    decoded->made.push_back(Decode(job.entry, std::move(source), job.importer));
                } catch (const std::exception& error) {
                    // Catches a failed read of the entry itself, which happens before `Decode` is
                    // entered. The other jobs go on.
                    decoded->made.push_back({job.entry, {}, error.what()});
                }
                // After the second of four jobs this is 0.5.
                progress = static_cast<float>(done + 1) / static_cast<float>(jobs.size());
            }
        });
    return request;
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const AssetFilter& filter) {
    CheckOpen();
    return StartLoad(_index.Find(name), filter, true);
}

Ref<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const AssetFilter& filter) {
    CheckOpen();
    std::vector<std::size_t> entries(_paths.size());
    // Lists every entry in archive order, which is also the order of the resulting assets.
    for (std::size_t entry = 0; entry < entries.size(); ++entry) entries[entry] = entry;
    return StartLoad(std::move(entries), filter, false);
}

// Makes the decoded assets, puts them into the bundle's slots and collects those that pass the
// filter. The shared state is moved into locals first, so the request no longer holds the bundle
// once this returns.
void AssetBundleRequest::Finish() {
    const std::shared_ptr<Decoded> decoded = std::move(_decoded);
    const Ref<AssetBundle> bundle = std::move(_bundle);
    if (bundle->isUnloaded()) return;  // Its assets went with it.
    for (const std::size_t entry : decoded->entries) {
        Ref<Object>& slot = bundle->_loaded[entry];
        if (!slot || slot->destroyed()) {
            const auto made = std::find_if(decoded->made.begin(), decoded->made.end(),
                                           [&](const DecodedEntry& item) { return item.entry == entry; });
            // No result means that the worker was stopped before this entry, or that its asset was
            // loaded when the request began and has gone since. Neither is logged.
            if (made == decoded->made.end()) continue;
            if (!made->failure.empty()) {
                Console::LogError(made->failure);
                continue;
            }
            Ref<Object> asset;
            Guarded([&] { asset = made->make ? made->make() : nullptr; });
            // A maker may unload the bundle, which can replace the slots, so `slot` must not be
            // read before this test.
            if (bundle->isUnloaded()) return;
            // Making the asset may have loaded the same entry by another way. The object already
            // in the slot is kept, so that an entry does not end up with two live assets.
            if (asset && (!slot || slot->destroyed())) slot = asset;
        }
        if (slot && !slot->destroyed() && _filter(*slot)) {
            _assets.push_back(slot);
            // Makers of the remaining candidates are not run, so no objects are created for them.
            if (_firstOnly) return;
        }
    }
}

std::vector<Ref<Object>> AssetBundle::TakeUnusedAssets() {
    std::vector<Ref<Object>> unused;
    for (Ref<Object>& asset : _loaded) {
        // A count of 1 means that the slot holds the last reference; a destroyed asset goes
        // whatever its count. Moving it out empties the slot, so the next load imports the entry
        // again.
        if (asset && (asset->refCount() == 1 || asset->destroyed())) unused.push_back(std::move(asset));
    }
    return unused;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A second unload does nothing.
    if (destroyed()) return;
    // Keeps the bundle alive to the end of the method, as `OnDestroyed` drops the reference in the
    // list of open bundles.
    const Ref<AssetBundle> self(this);
    if (unloadAllLoadedObjects) {
        // The slots are emptied before any asset is marked, so code that runs in response finds
        // none of them here, and `OnDestroyed` has nothing left to keep.
        std::vector<Ref<Object>> loaded = std::move(_loaded);
        _loaded.assign(_paths.size(), nullptr);
        for (const Ref<Object>& asset : loaded) {
            if (asset) asset->MarkDestroyed();
        }
    }
    MarkDestroyed();
}

void AssetBundle::OnDestroyed() {
    // Whatever is still loaded stays usable; the sweep of unused assets takes it later.
    std::vector<Ref<Object>> kept;
    for (Ref<Object>& asset : _loaded) {
        if (asset && !asset->destroyed()) kept.push_back(std::move(asset));
    }
    // Keeps one slot for each path even after closing, so entry numbers remain valid indexes.
    _loaded.assign(_paths.size(), nullptr);
    Resources::KeepUnloaded(std::move(kept));
    // From here `CheckOpen` throws and `Contains` is false. A worker with its own share can still
    // finish reading.
    _archive.reset();
    auto& bundles = OpenBundles();
    const auto found = std::find(bundles.begin(), bundles.end(), Ref<AssetBundle>(this));
    if (found != bundles.end()) {
        const Ref<AssetBundle> last = std::move(*found);  // Released after the last use of this bundle.
        bundles.erase(found);
    }
}

}  // namespace Engine
