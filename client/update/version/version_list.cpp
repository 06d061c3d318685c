#include "client/update/version/version_list.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace GameFrameWork {
namespace {

using Json = nlohmann::ordered_json;

const Json& List(const Json& root, const char* key) {
    static const Json empty = Json::array();
    const auto found = root.find(key);
    if (found == root.end() || found->is_null()) return empty;
    if (!found->is_array()) throw Engine::Error("the version list's \"{}\" is no array", key);
    return *found;
}

const Json& Entry(const Json& entry, const char* list) {
    if (!entry.is_object()) throw Engine::Error("the version list's \"{}\" holds a null", list);
    return entry;
}

std::string Name(const Json& entry, const char* key) {
    std::string name = entry.value(key, std::string());
    if (!IsSafeVersionName(name)) throw Engine::Error("the version list names a file outside its folder: \"{}\"", name);
    return name;
}

GameVersionABVO Bundle(const Json& entry) {
    return {.pathName = Name(entry, "pathName"),
            .fileName = Name(entry, "fileName"),
            .md5 = entry.value("md5", std::string()),
            .size = entry.value("size", 0),
            .dynamic = entry.value("dynamic", false)};
}

Json BundleJson(const GameVersionABVO& vo) {
    return Json{{"pathName", vo.pathName},
                {"fileName", vo.fileName},
                {"md5", vo.md5},
                {"size", vo.size},
                {"dynamic", vo.dynamic}};
}

Json Root(std::string_view text) {
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) throw Engine::Error("the version list is no JSON object");
    return root;
}

}  // namespace

bool IsSafeVersionName(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.starts_with('\\')) return false;
    if (name.size() > 1 && name[1] == ':') return false;  // A drive letter.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string_view step =
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (step == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

Serialization Serialization::Parse(std::string_view text) {
    const Json root = Root(text);
    Serialization list;
    for (const Json& entry : List(root, "abList")) list.abList.push_back(Bundle(Entry(entry, "abList")));
    for (const Json& entry : List(root, "notABList")) {
        Entry(entry, "notABList");
        list.notABList.push_back({.pathName = Name(entry, "pathName"),
                                  .md5 = entry.value("md5", std::string()),
                                  .size = entry.value("size", 0),
                                  .dynamic = entry.value("dynamic", false)});
    }
    for (const Json& entry : List(root, "languageList")) {
        Entry(entry, "languageList");
        list.languageList.push_back({.pathName = Name(entry, "pathName"), .md5 = entry.value("md5", std::string())});
    }
    return list;
}

std::string Serialization::ToText() const {
    Json root = {{"abList", Json::array()}, {"notABList", Json::array()}, {"languageList", Json::array()}};
    for (const GameVersionABVO& vo : abList) root["abList"].push_back(BundleJson(vo));
    for (const GameVersionNotABVO& vo : notABList)
        root["notABList"].push_back(
            Json{{"pathName", vo.pathName}, {"md5", vo.md5}, {"size", vo.size}, {"dynamic", vo.dynamic}});
    for (const GameLanguageVO& vo : languageList)
        root["languageList"].push_back(Json{{"pathName", vo.pathName}, {"md5", vo.md5}});
    return root.dump();
}

PackageDecompress PackageDecompress::Parse(std::string_view text) {
    const Json root = Root(text);
    PackageDecompress list;
    for (const Json& entry : List(root, "data")) list.data.push_back(Bundle(Entry(entry, "data")));
    return list;
}

std::string PackageDecompress::ToText() const {
    Json root = {{"data", Json::array()}};
    for (const GameVersionABVO& vo : data) root["data"].push_back(BundleJson(vo));
    return root.dump();
}

void SaveVersionFile(const std::string& relativePath, std::string_view text) {
    static std::mutex saving;
    const std::lock_guard lock(saving);
    try {
        const std::filesystem::path path = PersistentFileUtil::GetPersistentFilePath(relativePath);
        std::string content = "\xEF\xBB\xBF";
        content += text;
        Engine::Files::MakeFolders(path.parent_path());
        Engine::Files::Replace(path, content);
    } catch (const std::exception& error) {
        LogManager::instance().LogWarning(
            Engine::Value("version file not saved: " + relativePath + ": " + error.what()));
    }
}

}  // namespace GameFrameWork
