/*
 * Gives each asset test a folder tree of its own, real bundle files inside it and an in-memory
 * version table that leads the asset facade to them. Bundle writes a file and records it, Manifest
 * writes the dependency lists and loads them, and after that a request can be made and driven with
 * Frame until its callback lands in a Calls recorder. The facade, the pack manager and the current
 * version table are reached through static calls and outlive a test, so SetUp resets them once the
 * folders are configured and TearDown empties them before the folders go.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/paths/type_ab.h"
#include "client/assets/storage/persistent_file_util.h"
#include "engine/base/files.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/async_operation.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_importers.h"
#include "engine/device/application.h"
#include "tests/client/client_registry.h"

namespace AssetTest {

namespace fs = std::filesystem;
using namespace GameFrameWork;

/// A test asset: ".thing" entries whose text may name another asset ("ref:path"), resolved when the asset is made,
/// as the engine's own references are.
class Thing final : public Engine::Object {
public:
    std::string name;
    Engine::Ref<Engine::Object> target;
};

inline void RegisterThings() {
    Engine::RegisterContentImporters();
    Engine::ContentImporters::RegisterOnMainThread(".thing", [](const Engine::AssetSource& source) {
        auto thing = Engine::MakeRef<Thing>();
        thing->name = source.path;
        const std::string_view text = Engine::AsText(source.bytes);
        // Dropping the four characters of "ref:" leaves the full asset path. The lookup happens
        // while the asset is being made, so the bundle that holds the target must be open by then.
        if (text.starts_with("ref:")) thing->target = Engine::AssetResolver::Require(text.substr(4), source.path);
        return Engine::Ref<Engine::Object>(thing);
    });
}

/// A version table over the naming rules: every record is both the current and the install entry.
class VersionTable final : public VersionLookup {
public:
    std::map<std::string, ResVORef> bundles;  // By bundle path.
    std::map<std::string, ResVORef> looseFiles;

    // A second Add for a path puts a new record in place of the old one, which lives on for
    // whoever still holds it.
    ResVORef Add(const std::string& bundlePath, const std::string& fileName) {
        auto record = Engine::MakeRef<ResVO>();
        record->name = bundlePath;
        record->fileName = fileName;
        bundles[bundlePath] = record;
        return record;
    }
    // A path that is a bundle by itself is its own key, any other is looked up under the bundle
    // path the naming rules give it: "UI/AtlasMat_A/common.mat" is found under "UI/AtlasMat_A".
    ResVORef GetResVOByPathName(const std::string& raw, bool) override {
        std::string path = raw;
        std::replace(path.begin(), path.end(), '\\', '/');
        return Find(bundles, TypeAB::isOneFile(path) ? path : TypeAB::GetFileABPath(path));
    }
    ResVORef GetGameResVOByGuid(const std::string& guid) override {
        for (const auto& [path, record] : bundles) {
            if (record->fileName == guid) return record;
        }
        return nullptr;
    }
    ResVORef GetCurResVO(const std::string& name) override { return Find(bundles, name); }
    ResVORef GetCurNotABResVO(const std::string& name) override { return Find(looseFiles, name); }
    ResVORef GetStreamResVO(const std::string& name) override { return Find(bundles, name); }
    ResVORef GetStreamNotABResVO(const std::string& name) override { return Find(looseFiles, name); }
    std::vector<ResVORef> GetResNotABVOList() override {
        std::vector<ResVORef> list;
        for (const auto& [name, record] : looseFiles) list.push_back(record);
        return list;
    }

private:
    static ResVORef Find(const std::map<std::string, ResVORef>& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }
};

/// A fresh data folder with an install folder, a version table and a manifest written by the test.
class AssetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterClientTypesForTests();
        RegisterThings();
    }

    void SetUp() override {
        // Test name and process id keep runs side by side out of each other's folders, and
        // remove_all clears what an earlier process with the same id left.
        root = fs::path(testing::TempDir()) /
               ("client-assets-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "package" / "ABAsset");
        Engine::Application::Configure({.data = root / "data", .package = root / "package"});
        PersistentFileUtil::ResetRoots();
        StreamingFileUtil::InitStreamPath();
        versions = std::make_shared<VersionTable>();
        VersionLookup::SetCurrent(versions);
        AssetManager::ResetForTests();
        AssetPackManager::Reset();
        CommonAssetManager::Reset();
    }

    // Requests are dropped first and running opens are then finished, so that no operation is
    // still reading when the folder is removed.
    void TearDown() override {
        AssetManager::DestroyAll();
        Engine::AsyncOperation::Flush();
        VersionLookup::SetCurrent(nullptr);
        AssetPackManager::SetLibrary(nullptr);
        AssetPackManager::Reset();
        fs::remove_all(root);
    }

    /// Writes an install bundle of `entries` (asset path below the resources root → text) and records it.
    ResVORef Bundle(const std::string& bundlePath, const std::string& fileName,
                    const std::map<std::string, std::string>& entries) {
        // The prefix gives the full path that a "ref:" text must name, while requests use the
        // short form: "UI/Win.thing" is stored as "Assets/ResourcesData/UI/Win.thing".
        Engine::BundleWriter writer;
        for (const auto& [path, text] : entries) writer.Add("Assets/ResourcesData/" + path, std::string_view(text));
        writer.Write(root / "package" / "ABAsset" / fileName);
        return versions->Add(bundlePath, fileName);
    }

    /// Writes the manifest bundle with these dependency lists and loads it.
    void Manifest(const std::map<std::string, std::vector<std::string>>& dependencies, bool load = true) {
        // Names go in without escaping, so they must hold no quotes or backslashes. One window
        // over one texture gives {"bundles":{"win.assetbundles":["tex.assetbundles"]}}.
        std::string json = R"({"bundles":{)";
        bool first = true;
        for (const auto& [name, list] : dependencies) {
            json += (first ? "\"" : ",\"") + name + "\":[";
            for (std::size_t i = 0; i < list.size(); ++i) json += (i ? ",\"" : "\"") + list[i] + "\"";
            json += "]";
            first = false;
        }
        json += "}}";
        Engine::BundleWriter writer;
        writer.Add("assetbundlemanifest.manifest", std::string_view(json));
        writer.Write(root / "package" / "ABAsset" / "ABAsset");
        // Passing false leaves the file unread for a test that wants to damage or move it first.
        if (load) AssetManager::LoadAllManifest(nullptr);
    }

    /// One frame of the facade and the engine's finished operations.
    static void Frame() {
        Engine::AsyncOperation::Update();
        AssetManager::Update();
    }

    fs::path root;
    std::shared_ptr<VersionTable> versions;
};

/// Records every callback as (asset, parameter).
struct Calls {
    std::vector<std::pair<Engine::Value, Engine::Value>> seen;
    // The callback points at this object, so it must stay in place until the last request that
    // holds it has ended.
    AssetCallback callback() {
        return AssetCallback([this](Engine::Value asset, Engine::Value parm) { seen.emplace_back(asset, parm); });
    }
    // Null stands for an answer of none and for an asset that is not a Thing; an index past the
    // last call throws.
    Thing* thing(std::size_t i) const {
        return seen.at(i).first.IsNone() ? nullptr : dynamic_cast<Thing*>(seen.at(i).first.AsObject());
    }
};

}  // namespace AssetTest
