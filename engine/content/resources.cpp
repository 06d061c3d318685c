/*
 * Keeps a table of assets by path, some held for good and others made on demand, and frees the
 * latter once nobody else refers to them. Lookups walk the table in registration order and put
 * each match through the caller's filter, so a refused asset does not end the search. The sweep
 * judges use by reference count: an asset whose one reference is the cache's own is marked
 * destroyed. The table and the list of kept assets share one state that has no lock.
 */
#include "engine/content/resources.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/asset_name_index.h"

namespace Engine {
namespace {

// The `Register` overload used decides whether `permanent` or `make` is filled. The sweep looks at
// `made` alone, so a permanent asset stays.
struct Entry {
    std::string path;
    Ref<Object> permanent;
    AssetMaker make;
    Ref<Object> made;  // What `make` gave, until the sweep frees it.
};

struct State {
    std::vector<Entry> entries;
    std::vector<Ref<Object>> kept;  // From bundles unloaded without their objects.
};

State& state() {
    static State instance;
    return instance;
}

// A second registration of a path replaces the first in place, so it keeps its position in the
// search order and drops the cache's references to the old assets.
void Add(Entry entry) {
    auto& entries = state().entries;
    const auto same =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == entry.path; });
    if (same != entries.end()) {
        *same = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

// Cuts as many characters as the file name has beyond its bare name, keeping the folders:
// "UI/Loading.prefab" has 17 characters, its file name 14 and the bare name 7, so the first 10
// remain, "UI/Loading". The result points into `path`.
std::string_view WithoutExtension(std::string_view path) {
    const std::string_view bare = AssetNameIndex::BareName(path);
    const std::string_view file = AssetNameIndex::FileName(path);
    return path.substr(0, path.size() - (file.size() - bare.size()));
}

Ref<Object> Fetch(Entry& entry, const AssetFilter& filter) {
    Ref<Object> asset = entry.permanent;
    if (!asset && entry.make) {
        if (!entry.made || entry.made->destroyed()) {
            entry.made = nullptr;
            Ref<Object> made;
            // `make` may register resources, which moves the entries: keep copies of what is needed after.
            const std::string path = entry.path;
            const AssetMaker make = entry.make;
            Guarded([&] { made = make(); });
            // Found again by path: the table may have grown while `make` ran.
            for (Entry& again : state().entries) {
                // `entry` may dangle by now and is not touched again. A slot that a nested load
                // has already filled keeps its asset.
                if (again.path == path && !again.made) again.made = made;
            }
            asset = made;
        } else {
            asset = entry.made;
        }
    }
    // The filter runs after the asset is cached, so one it refuses still stays in `made` until a
    // sweep.
    if (asset && !asset->destroyed() && filter(*asset)) return asset;
    return nullptr;
}

Ref<Object> FindBy(const AssetFilter& filter, const std::function<bool(const Entry&)>& matches) {
    // Goes by index and asks for the table anew each time, because `Fetch` may run a maker that
    // grows the vector and invalidates iterators.
    for (std::size_t index = 0; index < state().entries.size(); ++index) {
        if (!matches(state().entries[index])) continue;
        if (Ref<Object> asset = Fetch(state().entries[index], filter)) return asset;
    }
    return nullptr;
}

// Moves out of `slots` the assets that only the slot holds, and those already destroyed.
void TakeUnused(std::vector<Ref<Object>>& slots, std::vector<Ref<Object>>& unused) {
    std::erase_if(slots, [&](Ref<Object>& asset) {
        if (asset && asset->refCount() > 1 && !asset->destroyed()) return false;
        if (asset) unused.push_back(std::move(asset));
        return true;
    });
}

void Sweep() {
    for (;;) {
        std::vector<Ref<Object>> unused;
        for (const Ref<AssetBundle>& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
            for (Ref<Object>& asset : bundle->TakeUnusedAssets()) unused.push_back(std::move(asset));
        }
        TakeUnused(state().kept, unused);
        for (Entry& entry : state().entries) {
            // A count of 1 is this slot's own reference.
            if (entry.made && (entry.made->refCount() == 1 || entry.made->destroyed())) {
                unused.push_back(std::move(entry.made));
                entry.made = nullptr;
            }
        }
        if (unused.empty()) return;
        // Destroying an asset releases what it held, which the next pass may find unused.
        for (const Ref<Object>& asset : unused) asset->MarkDestroyed();
    }
}

}  // namespace

void Resources::Register(std::string path, Ref<Object> asset) { Add({std::move(path), std::move(asset), {}, {}}); }

void Resources::Register(std::string path, AssetMaker make) { Add({std::move(path), {}, std::move(make), {}}); }

Ref<Object> Resources::Load(std::string_view path, const AssetFilter& filter) {
    if (path.empty()) return nullptr;
    // An exact path anywhere in the table beats a match without extension, even one registered
    // earlier.
    if (Ref<Object> asset = FindBy(filter, [&](const Entry& entry) { return entry.path == path; })) return asset;
    return FindBy(filter, [&](const Entry& entry) { return WithoutExtension(entry.path) == path; });
}

Ref<Object> Resources::GetBuiltin(std::string_view name, const AssetFilter& filter) {
    if (name.empty()) return nullptr;
    return FindBy(filter, [&](const Entry& entry) { return AssetNameIndex::FileName(entry.path) == name; });
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() { return AsyncOperation::Later(Sweep); }

void Resources::KeepUnloaded(std::vector<Ref<Object>> assets) {
    for (Ref<Object>& asset : assets) state().kept.push_back(std::move(asset));
}

std::size_t Resources::keptCount() { return state().kept.size(); }

}  // namespace Engine
