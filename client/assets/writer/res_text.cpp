/*
 * Keeps three tables of version-list entries in memory and turns them from and into JSON text.
 * `SetData` fills them from a text, the `Add…` methods and `Remove` change single entries, and
 * `text` writes the live ones back in entry order. Each table pairs a vector, which holds the
 * order, with an index from path to position, so both must change together. Changes clear
 * `_isValidate`, which makes the next `text` call rebuild the cached string.
 */
#include "client/assets/writer/res_text.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace GameFrameWork {

namespace {

using Json = nlohmann::ordered_json;

// Tests with `contains` first, because `operator[]` on a const JSON object must not be given a
// missing key. The result refers into `root`, which therefore has to outlive it.
const Json& List(const Json& root, const char* key) {
    if (!root.contains(key) || !root[key].is_array()) throw Engine::Error("the version list lacks \"{}\"", key);
    return root[key];
}

}  // namespace

// Expects the caller to hold `_lock`; the mutex is not recursive, so locking here again would
// hang. A known path is overwritten in its old position, so a duplicate in a list keeps the first
// place with the last values.
void ResText::Put(Table& table, Entry entry) {
    _isValidate = false;
    if (const auto found = table.index.find(entry.pathName); found != table.index.end()) {
        table.entries[found->second] = std::move(entry);
        return;
    }
    // The index entry comes first: it needs the path before the move below empties it, and the
    // size before the push is the new entry's position.
    table.index.emplace(entry.pathName, table.entries.size());
    table.entries.push_back(std::move(entry));
}

// Takes the lock itself, unlike `Put`, so it must not be called with the lock held.
void ResText::Remove(Table& table, const std::string& pathName) {
    const std::lock_guard guard(_lock);
    _isValidate = false;
    const auto found = table.index.find(pathName);
    if (found == table.index.end()) return;
    // Removals come by the thousand in a diff: leave a hole, and close the holes once they are half the table.
    table.entries[found->second].removed = true;
    // With the index entry gone, adding the same path again appends a new entry instead of filling
    // the hole.
    table.index.erase(found);
    // With 10 entries the fourth hole gives 8 < 10 and returns; the fifth gives 10 and compacts.
    if (++table.holes * 2 < table.entries.size()) return;
    std::erase_if(table.entries, [](const Entry& e) { return e.removed; });
    table.holes = 0;
    // Compaction shifts the positions behind each hole, so the whole index is rebuilt.
    table.index.clear();
    for (std::size_t i = 0; i < table.entries.size(); ++i) table.index.emplace(table.entries[i].pathName, i);
}

void ResText::SetData(const std::string& data) {
    const std::lock_guard guard(_lock);
    _isValidate = false;
    // The old tables go before parsing, so after a failed parse they are empty and not the former
    // list.
    _abDic = {};
    _notABDic = {};
    _languageDic = {};
    if (data.empty()) return;
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    const Json root = Json::parse(data, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw Engine::Error("the version list does not parse");
    try {
        // A missing field takes the default given to `value`; an item that is no object, or a
        // field of the wrong type, throws and ends in the catch below.
        for (const Json& item : List(root, "abList")) {
            Put(_abDic, {item.value("pathName", ""), item.value("fileName", ""), item.value("md5", ""),
                         item.value("size", 0), item.value("dynamic", false)});
        }
        for (const Json& item : List(root, "notABList")) {
            Put(_notABDic, {item.value("pathName", ""), "", item.value("md5", ""), item.value("size", 0),
                            item.value("dynamic", false)});
        }
        for (const Json& item : List(root, "languageList")) {
            Put(_languageDic, {item.value("pathName", ""), "", item.value("md5", ""), 0, false});
        }
    } catch (const nlohmann::json::exception& error) {
        throw Engine::Error("the version list has a bad entry: {}", error.what());
    }
}

void ResText::AddResName(const std::string& name, const std::string& fileName, float size, const std::string& md5,
                         bool dynamic) {
    const std::lock_guard guard(_lock);
    Put(_abDic, {name, fileName, md5, static_cast<std::int32_t>(size), dynamic});
}

void ResText::AddNotABResName(const std::string& name, const std::string& md5, std::int32_t size, bool dynamic) {
    const std::lock_guard guard(_lock);
    Put(_notABDic, {name, "", md5, size, dynamic});
}

void ResText::AddLanguageResName(const std::string& name, const std::string& md5) {
    const std::lock_guard guard(_lock);
    Put(_languageDic, {name, "", md5, 0, false});
}

std::string ResText::text() {
    const std::lock_guard guard(_lock);
    if (_isValidate) return _jsonString;
    Json root = Json::object();
    // An ordered JSON object stores its members in a vector, so adding the next key can move this
    // array. Each reference is used up before the next list is added.
    Json& ab = root["abList"] = Json::array();
    for (const Entry& e : _abDic.entries) {
        if (e.removed) continue;
        ab.push_back({{"pathName", e.pathName},
                      {"fileName", e.fileName},
                      {"md5", e.md5},
                      {"size", e.size},
                      {"dynamic", e.dynamic}});
    }
    Json& notAB = root["notABList"] = Json::array();
    for (const Entry& e : _notABDic.entries) {
        if (e.removed) continue;
        notAB.push_back({{"pathName", e.pathName}, {"md5", e.md5}, {"size", e.size}, {"dynamic", e.dynamic}});
    }
    Json& language = root["languageList"] = Json::array();
    for (const Entry& e : _languageDic.entries) {
        if (!e.removed) language.push_back({{"pathName", e.pathName}, {"md5", e.md5}});
    }
    _jsonString = root.dump();
    // Set only after `dump` has succeeded, since that throws on text that is not valid UTF-8.
    _isValidate = true;
    return _jsonString;
}

}  // namespace GameFrameWork
