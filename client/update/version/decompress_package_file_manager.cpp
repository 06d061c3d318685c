/*
 * Turns the JSON index of the packed archives into two tables, one of members by bundle path and
 * one of archives and decoded bodies by their index key, and answers lookups from them.
 * `InitFileInfo` fetches the built-in text and passes it to `LoadText`, which fills both tables or
 * leaves both empty. A lookup made before loading, or after a failed load, therefore finds
 * nothing, and callers take that as "not packed". The tables have no lock of their own, so loading
 * must not overlap with lookups on another thread.
 */
#include "client/update/version/decompress_package_file_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"

namespace GameFrameWork {
namespace {

constexpr const char* indexAsset = "PackageFileInfo";

void Normal(const std::string& text) { LogManager::instance().LogNormal(Engine::Value(text)); }

/// The whole number `key` of a record, or `fallback` when absent. A fraction, a number outside `T` or another kind
/// makes the index unreadable, where a plain conversion would be undefined.
template <class T>
T Whole(const nlohmann::json& record, const char* key, T fallback) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    // The parser stores 5 as unsigned and -5 as signed, so each kind is compared in its own type
    // and no negative value gets cast to a huge unsigned one. For a 32-bit `T`, 3000000000 exceeds
    // 2147483647 and is refused; 1.0 is refused as well, because it is stored as a floating-point
    // number.
    const bool fits = found->is_number_unsigned()
                          ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                          : found->is_number_integer() && found->get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                found->get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) throw std::runtime_error(std::string("the index's ") + key + " is no whole number in range");
    return found->is_number_unsigned() ? static_cast<T>(found->get<std::uint64_t>())
                                       : static_cast<T>(found->get<std::int64_t>());
}

}  // namespace

// Compares instead of subtracting: the difference of two 64-bit offsets need not fit the `int`
// result.
int SortFileStartIndex::Compare(const DecompressPackageFileInfo& x, const DecompressPackageFileInfo& y) {
    return x.startIndex > y.startIndex ? 1 : x.startIndex == y.startIndex ? 0 : -1;
}

DecompressPackageFileManager& DecompressPackageFileManager::instance() {
    static Engine::Ref<DecompressPackageFileManager> manager = Engine::MakeRef<DecompressPackageFileManager>();
    return *manager;
}

void DecompressPackageFileManager::InitFileInfo() {
    // Only the member table is tested, so an index that was missing or unreadable is tried again
    // at the next call.
    if (!_data.empty()) return;
    std::string text;
    try {
        if (Engine::Ref<Engine::TextAsset> asset = Engine::Resources::Load<Engine::TextAsset>(indexAsset))
            text = std::string(asset->text());
    } catch (const std::exception&) {
        // A failed load becomes an empty text, which `LoadText` handles and logs like a missing
        // index.
        text.clear();
    }
    LoadText(text);
}

bool DecompressPackageFileManager::LoadText(const std::string& text) {
    _data.clear();
    _bigFileData.clear();
    try {
        // An empty text becomes a JSON null, which fails the object test below, so a missing asset
        // and a malformed text leave by the same path.
        const nlohmann::json root = text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
        // `contains` has to come before `[]`: on a constant JSON object, `[]` with an absent key
        // is undefined behaviour.
        if (!root.is_object() || !root.contains("fileInfo") || !root["fileInfo"].is_object() ||
            !root.contains("packgeInfo") || !root["packgeInfo"].is_object())
            throw std::runtime_error("no index");
        for (const auto& [key, value] : root["fileInfo"].items()) {
            Engine::Ref<DecompressPackageFileInfo> info = Engine::MakeRef<DecompressPackageFileInfo>();
            info->fileName = key;
            info->startIndex = Whole<std::int64_t>(value, "startIndex", 0);
            info->length = Whole<std::int64_t>(value, "length", 0);
            // Absent texts become "", but a value of another kind, such as null, throws and
            // rejects the whole index.
            info->md5 = value.value("md5", std::string());
            info->parentName = value.value("parentName", std::string());
            _data.Set(key, info);
        }
        for (const auto& [key, value] : root["packgeInfo"].items()) {
            Engine::Ref<DecompressPackageBigInfo> info = Engine::MakeRef<DecompressPackageBigInfo>();
            // The file name falls back to the table key. `GetPackageInfo` searches by that key,
            // while the streaming and recompress lists select by this name, so the two may differ.
            info->fileName = value.value("fileName", key);
            info->length = Whole<std::int64_t>(value, "length", 0);
            info->md5 = value.value("md5", std::string());
            info->index = Whole<std::int32_t>(value, "index", 0);
            _bigFileData.Set(key, info);
        }
        return true;
    } catch (const std::exception&) {
        // The failure may come from a late record, after earlier ones were stored. Emptying both
        // tables keeps callers from unpacking by half an index.
        _data.clear();
        _bigFileData.clear();
        Normal("PackageFileInfo 不存在 走散包的流程 ");
        return false;
    }
}

std::vector<Engine::Ref<DecompressPackageBigInfo>> DecompressPackageFileManager::GetPackageStreamingList() const {
    std::vector<Engine::Ref<DecompressPackageBigInfo>> list;
    // Archives and bodies share one table and are told apart by name. Neither mark contains the
    // other: "ABAsset.pkglzma_0" matches here and not in `GetPackageRecompressList`,
    // "ABAsset.pkg_0" the other way round.
    for (const auto& [key, info] : _bigFileData)
        if (info->fileName.find(archiveMark) != std::string::npos) list.push_back(info);
    return list;
}

std::vector<Engine::Ref<DecompressPackageBigInfo>> DecompressPackageFileManager::GetPackageRecompressList() const {
    std::vector<Engine::Ref<DecompressPackageBigInfo>> list;
    for (const auto& [key, info] : _bigFileData)
        if (info->fileName.find(bodyMark) != std::string::npos) list.push_back(info);
    return list;
}

Engine::Ref<DecompressPackageBigInfo> DecompressPackageFileManager::GetPackageRecompressInfos(
    std::int32_t index) const {
    // Takes the first body with this number; archives may carry the same number and are filtered
    // out beforehand. Null when no body has it.
    for (const Engine::Ref<DecompressPackageBigInfo>& info : GetPackageRecompressList())
        if (info->index == index) return info;
    return {};
}

Engine::Ref<DecompressPackageBigInfo> DecompressPackageFileManager::GetPackageInfo(const std::string& name) const {
    const auto* found = _bigFileData.Find(name);
    return found ? *found : Engine::Ref<DecompressPackageBigInfo>();
}

Engine::Ref<DecompressPackageFileInfo> DecompressPackageFileManager::GetInfo(const std::string& name) const {
    const auto* found = _data.Find(name);
    return found ? *found : Engine::Ref<DecompressPackageFileInfo>();
}

std::vector<Engine::Ref<DecompressPackageFileInfo>> DecompressPackageFileManager::GetFileInfoByParentFile(
    const std::string& parentFile) const {
    std::vector<Engine::Ref<DecompressPackageFileInfo>> members;
    for (const auto& [key, info] : _data)
        if (info->parentName == parentFile) members.push_back(info);
    // Splitting a body needs its members in offset order: offsets 300, 0, 120 come out as 0, 120,
    // 300. The strict `< 0` is what the sort requires, and members at an equal offset, such as an
    // empty one and its successor, keep their table order.
    if (members.size() >= 2)
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& x, const auto& y) { return SortFileStartIndex::Compare(*x, *y) < 0; });
    return members;
}

bool DecompressPackageFileManager::EdiotCheckStremaingAsset(const std::string& path) {
    // Emptying the members makes `InitFileInfo` read the index afresh, which replaces the archive
    // table too.
    _data.clear();
    InitFileInfo();
    const std::vector<Engine::Ref<DecompressPackageBigInfo>> archives = GetPackageStreamingList();
    if (archives.empty()) return false;
    for (const Engine::Ref<DecompressPackageBigInfo>& archive : archives) {
        const std::string file = path + "/" + archive->fileName;
        // With the error code, an inaccessible path counts as a missing file instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            Normal("检测assetpack的资源 发现 有不存在的资源 ,不符合要求 需要重新打包:" + file);
            return false;
        }
        std::string found = PersistentFileUtil::GetFileMD5(file);
        // Only the computed digest is lowered, so the index has to give its digests in lower case.
        // The `unsigned char` parameter matters because `tolower` is undefined for negative
        // values.
        std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::tolower(c); });
        if (found != archive->md5) {
            Normal("检测assetpack的资源 发现 资源不符合md5不一致 需要重新打包 currentMD5=" + found +
                   ",version_MD5=" + archive->md5);
            return false;
        }
    }
    return true;
}

void DecompressPackageFileManager::Write() { LogManager::instance().LogError(Engine::Value("该方法是ediotr方法")); }

void DecompressPackageFileManager::DelFileInfoText() {
    LogManager::instance().LogError(Engine::Value("该方法是ediotr方法"));
}

}  // namespace GameFrameWork
