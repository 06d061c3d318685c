/*
 * Loads JSON tables on first use, turns each row into a Hashtable and merges the current
 * language's text over it. One dictionary holds two entries per table, a map by id and a list in
 * file order, and both refer to the same row objects. The overlay is written into those rows in
 * place, so lists and cached query results show the new text after a language change. Lookups and
 * queries all go through `getBaseDataMap`, which builds the table if needed.
 */
#include "client/lua/basedata/base_data_manager.h"

#include "client/assets/loading/asset_manager.h"
#include "client/core/events/event_manager.h"
#include "client/core/events/game_event_type.h"
#include "client/core/log/log_manager.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/convert/value_text.h"
#include "client/lua/json/json_node.h"
#include "client/text/localization/x_localization_manager.h"
#include "engine/base/error.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view baseDataFolder = "GameData/basedb_A/basedata/";
constexpr std::string_view languageRoot = "GameData/basedb_A/";
constexpr std::string_view jsonExtension = ".json";

using Engine::Hashtable;

// Missing and empty files both become a null reference, which the table builder reports as a
// missing table.
Engine::Ref<JSONNode> ParseFile(const std::optional<std::string>& text) {
    if (!text || text->empty()) return nullptr;
    return JSONNode::Parse(*text);
}

// An object of another type yields null instead of an error, so callers test the reference.
template <class T>
Engine::Ref<T> ObjectAs(const Engine::Value& value) {
    return Engine::Ref<T>(dynamic_cast<T*>(value.AsObject()));
}

void Warn(const std::string& text) { LogManager::instance().LuaLog(Engine::Value(text), LogManager::WARNING); }

}  // namespace

// The language is fetched through a function at each load, not stored here, so an overlay read
// after a change uses the new language.
BaseDataManager::BaseDataManager()
    : BaseDataManager(Sources{[](const std::string& path) { return AssetManager::LoadTextFileStringSync(path); },
                              [] { return XLocalizationManager::GetCurrentLg(); }}) {}

BaseDataManager::BaseDataManager(Sources sources)
    : _sources(std::move(sources)),
      _allDataDic(Engine::MakeRef<Hashtable>()),
      _allAtrDataAryDic(Engine::MakeRef<Hashtable>()),
      _allAtrDataDic(Engine::MakeRef<Hashtable>()) {}

BaseDataManager::~BaseDataManager() {
    // The handler captures a bare `this`, so it has to be removed before the object goes away.
    if (_localizeToken)
        EventManager::instance().DelHandler(FrameWorkEventType::BEFORE_ON_LOCALIZE, _localizeToken.get());
}

void BaseDataManager::Init() {
    // The token doubles as the guard: a repeated call must not register a second handler, which
    // would merge everything twice per change and leave one handler without a token to remove it.
    if (_localizeToken) return;
    _localizeToken = EventManager::instance().AddHandler(
        FrameWorkEventType::BEFORE_ON_LOCALIZE,
        EventHandler([this](const Engine::Value& pSelf, std::string_view type, const EventArgs& parms) {
            OnLocalize(pSelf, type, parms);
        }));
}

// ---- Building tables.

Engine::Value BaseDataManager::getBaseDataMap(const std::string& loName, bool isMap) {
    // The list shares the dictionary with the map under a suffixed name: table "Hero" occupies the
    // keys "Hero" and "Hero_Ary".
    const std::string listName = loName + std::string(listSuffix);
    if (!_allDataDic->ContainsKey(Engine::Value(loName))) {
        Engine::Ref<Hashtable> map = Engine::MakeRef<Hashtable>();
        Engine::Ref<Engine::ArrayList> list = Engine::MakeRef<Engine::ArrayList>();
        // Both containers are registered while still empty and filled afterwards through the local
        // references. The early returns below leave them registered, so a failed load is not tried
        // again.
        _allDataDic->Set(Engine::Value(loName), Engine::Value(map));
        _allDataDic->Set(Engine::Value(listName), Engine::Value(list));
        if (!_allBaseDataDic.contains(loName)) {
            _allBaseDataDic[loName] =
                ParseFile(_sources.readText(std::string(baseDataFolder) + loName + std::string(jsonExtension)));
            // The overlay is only parsed here. Merging waits for `InitLanguage` at the end,
            // because it needs the rows to exist.
            LoadLanguageFile(loName);
        }
        const Engine::Ref<JSONNode> file = _allBaseDataDic[loName];
        if (!file) {
            Warn("基础数据表" + loName + "不存在");
            return {};
        }
        // A file that was read but holds a null document gets its own warning and the same empty
        // result.
        if (file->IsNull()) {
            Warn("基础数据表" + loName + "的json文件不存在");
            return {};
        }
        // The file names its own id field. With "key" set to "id", a member "a" holding {"id": 7}
        // is stored under "7"; the member name "a" is not used.
        const JSONNode* key = file->Get("key");
        const std::string idField = key ? key->Value() : std::string();
        // A file without a "data" object leaves the table empty, with no warning.
        if (const JSONObject* rows = file->Get("data") ? file->Get("data")->AsObject() : nullptr) {
            for (const auto& [name, node] : rows->Members()) {
                Engine::Ref<Hashtable> row = Engine::MakeRef<Hashtable>();
                SamePropertyObjectUtil::CopyJsonToHashtable(node.get(), row.get(), false);
                // Ids are keyed by their text, and `Row` converts its argument the same way. Both
                // sides must keep the same conversion or lookups miss.
                const Engine::Value id(Client::Detail::TextOf(row->Get(Engine::Value(idField))));
                // Checked before storing: a repeated id would replace the row in the map while the
                // list kept both, and the two views would disagree.
                if (map->ContainsKey(id)) throw Engine::Error("基础数据表{}的主键{}重复", loName, id.AsText());
                map->Set(id, Engine::Value(row));
                list->Add(Engine::Value(row));
            }
        }
        // The rows are now copies, so the parsed file is no longer needed.
        _allBaseDataDic.erase(loName);
        InitLanguage(loName);
    }
    return _allDataDic->Get(Engine::Value(isMap ? loName : listName));
}

// ---- Languages.

void BaseDataManager::LoadLanguageFile(const std::string& loName) {
    // Dropping any earlier overlay first means a language without a file for this table merges
    // nothing, and the rows keep the text they have.
    _allLanguageDataDic.erase(loName);
    const std::optional<std::string> text = _sources.readText(std::string(languageRoot) + _sources.currentLanguage() +
                                                              "/" + loName + std::string(jsonExtension));
    if (text && !text->empty()) _allLanguageDataDic[loName] = JSONNode::Parse(*text);
}

void BaseDataManager::InitLanguage(const std::string& loName) {
    // `OnLocalize` passes every key of the dictionary, including those of the lists. Lists need no
    // merge of their own, since they share their rows with the maps.
    if (loName.find(listSuffix) != std::string::npos) return;
    if (!_allDataDic->ContainsKey(Engine::Value(loName))) return;
    const auto overlay = _allLanguageDataDic.find(loName);
    if (overlay == _allLanguageDataDic.end() || !overlay->second) return;
    const Engine::Ref<Hashtable> map = ObjectAs<Hashtable>(_allDataDic->Get(Engine::Value(loName)));
    if (const JSONObject* rows = overlay->second->AsObject()) {
        // Overlay members are named by row id, unlike the table file: {"7": {"name": "Sword"}}
        // writes "name" into the row with id 7.
        for (const auto& [id, fields] : rows->Members()) {
            // A row the table lacks is reported by the copy itself.
            SamePropertyObjectUtil::CopyJsonToHashtable(fields.get(),
                                                        ObjectAs<Hashtable>(map->Get(Engine::Value(id))).get(), false);
        }
    }
    _allLanguageDataDic.erase(loName);
}

void BaseDataManager::OnLocalize(const Engine::Value&, std::string_view, const EventArgs&) {
    std::vector<std::string> names;
    // Names are copied out first, so no iteration over the dictionary is open while the loop calls
    // the file and language functions.
    for (const auto& [key, value] : *_allDataDic) names.push_back(Client::Detail::TextOf(key));
    for (const std::string& name : names) {
        LoadLanguageFile(name);
        InitLanguage(name);
    }
}

// ---- Rows.

Engine::Ref<Hashtable> BaseDataManager::Row(const std::string& loName, const Engine::Value& baseId) {
    const Engine::Ref<Hashtable> map = ObjectAs<Hashtable>(getBaseDataMap(loName, true));
    if (!map) return nullptr;
    return ObjectAs<Hashtable>(map->Get(Engine::Value(Client::Detail::TextOf(baseId))));
}

Engine::Ref<Hashtable> BaseDataManager::getBaseDataLO(const std::string& loName, const Engine::Value& baseId) {
    Engine::Ref<Hashtable> row = Row(loName, baseId);
    // On the first use of a missing table this warning follows the one about the table itself.
    if (!row) Warn("基础数据表" + loName + "基础数据主键值为" + Client::Detail::TextOf(baseId) + "不存在");
    return row;
}

// Silent about a missing row only; first use of a missing table still warns.
Engine::Ref<Hashtable> BaseDataManager::getBaseDataLONoLog(const std::string& loName, const Engine::Value& baseId) {
    return Row(loName, baseId);
}

std::int32_t BaseDataManager::getBaseDataNum(const std::string& loName) {
    const Engine::Ref<Engine::ArrayList> list = getBaseDataLOAry(loName);
    return list ? list->Count() : 0;
}

bool BaseDataManager::checkBaseDataLO(const std::string& loName, const Engine::Value& baseId) {
    return Row(loName, baseId) != nullptr;
}

// Returns the table's own list, not a copy: adding, removing or sorting items changes the table
// for everyone.
Engine::Ref<Engine::ArrayList> BaseDataManager::getBaseDataLOAry(const std::string& loName) {
    return ObjectAs<Engine::ArrayList>(getBaseDataMap(loName, false));
}

// ---- Queries by field values.

std::optional<std::string> BaseDataManager::QueryText(const Hashtable* parms) {
    if (!parms) return std::nullopt;
    std::string text;
    for (const auto& [key, value] : *parms) {
        // {type = 2, lv = 5} becomes "type:2,lv:5,". An empty Hashtable is still a query, and it
        // matches every row.
        text += Client::Detail::TextOf(key) + ":" + Client::Detail::TextOf(value) + ",";
    }
    return text;
}

bool BaseDataManager::Matches(const Hashtable& row, const Hashtable& parms) {
    for (const auto& [key, value] : parms) {
        Engine::Value field;
        if (!row.TryGetValue(key, field)) return false;
        // Comparing as text lets a number 2 in the row match a "2" given by the caller.
        if (Client::Detail::TextOf(field) != Client::Detail::TextOf(value)) return false;
    }
    return true;
}

Engine::Ref<Engine::ArrayList> BaseDataManager::getBaseDataByAttr(const std::string& loName, const Hashtable* parms) {
    const std::optional<std::string> query = QueryText(parms);
    if (!query) return nullptr;
    // The cache has two levels, table name and then query text. Callers repeating a query receive
    // the same list object.
    Engine::Ref<Hashtable> cache = ObjectAs<Hashtable>(_allAtrDataAryDic->Get(Engine::Value(loName)));
    Engine::Value cached;
    if (cache && cache->TryGetValue(Engine::Value(*query), cached)) return ObjectAs<Engine::ArrayList>(cached);
    const Engine::Ref<Engine::ArrayList> rows = getBaseDataLOAry(loName);
    // Returns before anything is cached. A table with rows but no match gives an empty list
    // instead of null, and that list is cached.
    if (!rows || rows->Count() == 0) return nullptr;
    Engine::Ref<Engine::ArrayList> found = Engine::MakeRef<Engine::ArrayList>();
    for (const Engine::Value& row : rows->items) {
        // The result is dereferenced unchecked because `getBaseDataMap` puts nothing but
        // Hashtables into the list.
        if (Matches(*ObjectAs<Hashtable>(row), *parms)) found->Add(row);
    }
    if (!cache) {
        cache = Engine::MakeRef<Hashtable>();
        _allAtrDataAryDic->Set(Engine::Value(loName), Engine::Value(cache));
    }
    cache->Set(Engine::Value(*query), Engine::Value(found));
    return found;
}

Engine::Ref<Hashtable> BaseDataManager::getSingleBaseDataByAttr(const std::string& loName, const Hashtable* parms) {
    const std::optional<std::string> query = QueryText(parms);
    if (!query) return nullptr;
    Engine::Ref<Hashtable> cache = ObjectAs<Hashtable>(_allAtrDataDic->Get(Engine::Value(loName)));
    Engine::Value cached;
    // `TryGetValue` separates a remembered miss, which returns here, from a query not seen before.
    if (cache && cache->TryGetValue(Engine::Value(*query), cached)) return ObjectAs<Hashtable>(cached);
    const Engine::Ref<Engine::ArrayList> rows = getBaseDataLOAry(loName);
    if (!rows || rows->Count() == 0) return nullptr;
    // Stays empty when no row matches, and is stored that way below, so the scan is not repeated.
    Engine::Value first;
    for (const Engine::Value& row : rows->items) {
        if (Matches(*ObjectAs<Hashtable>(row), *parms)) {
            first = row;
            break;
        }
    }
    if (!cache) {
        cache = Engine::MakeRef<Hashtable>();
        _allAtrDataDic->Set(Engine::Value(loName), Engine::Value(cache));
    }
    cache->Set(Engine::Value(*query), first);
    return ObjectAs<Hashtable>(first);
}

}  // namespace GameFrameWork
