// The start-up work that grows with the content: reading the version lists and the manifest, and requiring the
// game's modules out of packed bundles.
#include <unistd.h>
#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "bench/support/bench.h"
#include "bench/support/game_types.h"
#include "client/assets/loading/asset_manager.h"
#include "client/assets/loading/asset_pack_manager.h"
#include "client/assets/loading/common_asset_manager.h"
#include "client/assets/loading/version_seam.h"
#include "client/assets/pack/content_packer.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/lua/host/lua_manager.h"
#include "client/update/version/decompress_package_file_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/version_list.h"
#include "engine/base/console.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_importers.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"
#include "engine/script/lua_vm.h"

namespace {

namespace fs = std::filesystem;
using namespace GameFrameWork;

constexpr const char* scriptKey = "bench-key-of-22-bytes!";

void RegisterClient() {
    Bench::RegisterGameTypes();
    Engine::RegisterContentImporters();
    Engine::Console::SetEcho(false);  // The start-up logs a line or two per run.
}

fs::path TempFolder(std::string_view name) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("{}_{}", name, getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

/// Points the client at an install folder and a data folder, as the start-up does.
void UseInstall(const fs::path& install, const fs::path& data) {
    Engine::Application::Configure({.data = data, .package = install});
    PersistentFileUtil::ResetRoots();
    StreamingFileUtil::InitStreamPath();
    AssetManager::ResetForTests();
    AssetPackManager::Reset();
    CommonAssetManager::Reset();
}

/// The package's version files are built-in text assets, read from the install folder at start.
void RegisterBuiltInTexts(const fs::path& install) {
    for (const std::string name : {"Version", "VersionTime", "PackageFileInfo"}) {
        const fs::path file = install / (name + ".txt");
        if (fs::exists(file))
            Engine::Resources::Register(name + ".txt",
                                        Engine::MakeRef<Engine::TextAsset>(name, Engine::Files::ReadBytes(file)));
    }
}

/// An install folder whose version list has `entries` bundles (a quarter of them packed into an archive), a tenth as
/// many loose files, and a manifest in which every bundle depends on the two before it.
void WriteVersionedInstall(const fs::path& install, int entries) {
    Serialization list;
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    std::int64_t offset = 0;
    for (int i = 0; i < entries; ++i) {
        const std::string path = fmt::format("UI/Module{}/Win{}_A", i / 50, i);
        const std::string fileName = fmt::format("ui_module{}_win{}_a.assetbundles", i / 50, i);
        const std::string md5 = Engine::Digest::Md5Hex(Engine::ToBytes(path));
        const std::int32_t size = 1000 + i;
        list.abList.push_back({path, fileName, md5, size, i % 7 == 0});
        nlohmann::ordered_json dependencies = nlohmann::ordered_json::array();
        for (int back = 1; back <= 2 && i - back >= 0; ++back)
            dependencies.push_back(list.abList[static_cast<std::size_t>(i - back)].fileName);
        bundles[fileName] = std::move(dependencies);
        if (i % 4 == 0) {
            members[path] = {{"startIndex", offset}, {"length", size}, {"md5", md5}, {"parentName", "ABAsset.pkg_0"}};
            offset += size;
        }
    }
    for (int i = 0; i < entries / 10; ++i) {
        const std::string path = fmt::format("CustomDatas/Data{}/file{}.txt", i / 100, i);
        list.notABList.push_back({path, Engine::Digest::Md5Hex(Engine::ToBytes(path)), 100 + i, false});
    }
    list.abList.push_back({"ABAsset", "ABAsset", std::string(32, '0'), 1, false});
    fs::create_directories(install / "ABAsset");
    Engine::Files::Replace(install / "Version.txt", list.ToText());
    Engine::Files::Replace(install / "VersionTime.txt", std::string_view("1.0.0"));
    const nlohmann::ordered_json index = {
        {"fileInfo", std::move(members)},
        {"packgeInfo",
         {{"ABAsset.pkglzma_0", {{"length", offset / 3}, {"md5", ""}, {"fileName", "ABAsset.pkglzma_0"}, {"index", 0}}},
          {"ABAsset.pkg_0", {{"length", offset}, {"md5", ""}, {"fileName", "ABAsset.pkg_0"}, {"index", 0}}}}}};
    Engine::Files::Replace(install / "PackageFileInfo.txt", index.dump());
    Engine::BundleWriter manifest;
    manifest.Add("assetbundlemanifest.manifest", nlohmann::ordered_json{{"bundles", std::move(bundles)}}.dump());
    manifest.Write(install / "ABAsset" / "ABAsset");
}

/// One start-up's share of the version work: a first start (a new install, which writes the persistent list), then
/// a later start (which reads it back), then the manifest. Its tables go with it, so every run starts as empty as a
/// new process and pays for what it built.
void BootVersions(const fs::path& install, const fs::path& data) {
    UseInstall(install, data);
    RegisterBuiltInTexts(install);
    DecompressPackageFileManager& index = DecompressPackageFileManager::instance();
    index.LoadText("");
    {
        const Engine::Ref<GameVersion> versions = Engine::MakeRef<GameVersion>();
        PersistentFileUtil::WriteFile("FixGame.txt", std::string("fixgame"));
        versions->InitGameVersionConfig(false);
        if (!versions->IsNewApp()) throw Engine::Error("the repair marker made no new install");
        // The root component keeps the package's version time after a new install.
        PersistentFileUtil::WriteFile("ABAsset/" + GameVersion::VERSION_TIME_NAME, versions->resVersionTime);
        versions->InitGameVersionConfig(false);
        if (versions->IsNewApp()) throw Engine::Error("the second start was a new install too");
        AssetManager::LoadAllManifest(nullptr);
        if (!AssetManager::GetManifest()) throw Engine::Error("no manifest");
        VersionLookup::SetCurrent(nullptr);
        AssetManager::DestroyAll();
    }
    index.LoadText("");
}

/// A small module of the kind the game has by the thousand.
std::string ModuleSource(int i) {
    return fmt::format(R"(local M = {{ id = {0}, name = "Module{0}", values = {{ 1, 2, 3, {0} }} }}
function M.new() return setmetatable({{}}, {{ __index = M }}) end
function M:Add(x) return self.id + x end
function M:Describe() return self.name .. ":" .. tostring(#self.values) end
return M
)",
                       i);
}

}  // namespace

BENCH(boot_versions) {
    RegisterClient();
    const fs::path root = TempFolder("boot_versions_bench");
    for (const int entries : {2000, 20000}) WriteVersionedInstall(root / std::to_string(entries) / "install", entries);
    const auto boot = [&](int entries) {
        return [&root, entries] {
            const fs::path folder = root / std::to_string(entries);
            BootVersions(folder / "install", folder / "data");
        };
    };
    Bench::Ratio("version lists and manifest of 20000 entries / of 2000 entries", boot(20000), boot(2000), 12);
    VersionLookup::SetCurrent(nullptr);
    fs::remove_all(root);
}

BENCH(boot_require) {
    constexpr int moduleCount = 2000;
    RegisterClient();
    const fs::path root = TempFolder("boot_require_bench");

    // The same modules as a tree for the packer (scrambled into bundles) and as plain files for a bare VM.
    std::string entry = fmt::format("for i = 1, {} do require(\"Logic.Modules.Module\" .. i) end\n", moduleCount);
    entry += "function main() return {} end\n";
    for (int i = 1; i <= moduleCount; ++i) {
        const std::string source = ModuleSource(i);
        for (const fs::path& folder : {root / "tree/LuaScript/Logic/Modules", root / "plain/Logic/Modules"}) {
            fs::create_directories(folder);
            Engine::Files::Replace(folder / fmt::format("Module{}.lua", i), source);
        }
    }
    Engine::Files::Replace(root / "tree/LuaScript/GameLuaMain.lua", entry);
    Engine::Files::Replace(root / "plain/GameLuaMain.lua", entry);
    ContentPacker::Pack(
        {.source = root / "tree", .output = root / "out", .versionTime = "1.0.0", .scriptKey = scriptKey});

    const fs::path install = root / "out/install";
    UseInstall(install, root / "data");
    RegisterBuiltInTexts(install);
    AssetManager::SetCodeKey(scriptKey);
    GameVersion::instance().InitGameVersionConfig(false);
    AssetManager::ServeScripts();

    const std::string packagePath = (root / "plain" / "?.lua").string();
    Bench::Ratio(
        "InitLua requiring 2000 modules from packed bundles / a bare VM's require of the plain files",
        [] {
            // Every run opens the manifest and the bundles again, as a start does.
            AssetManager::LoadAllManifest(nullptr);
            LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
            if (!LuaManager::mainTable) throw Engine::Error("the entry module did not run");
            LuaManager::DestoryLua();
            AssetManager::DestroyAll();
        },
        [&] {
            lua_State* L = luaL_newstate();
            luaL_openlibs(L);
            lua_getglobal(L, "package");
            lua_pushstring(L, packagePath.c_str());
            lua_setfield(L, -2, "path");
            lua_pop(L, 1);
            if (luaL_dostring(L, "require('GameLuaMain') return main()") != LUA_OK) {
                throw Engine::Error("{}", lua_tostring(L, -1));
            }
            lua_close(L);
        },
        2);
    LuaScriptSource::current() = {};
    VersionLookup::SetCurrent(nullptr);
    fs::remove_all(root);
}
