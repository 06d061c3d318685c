#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/core/events/event_args.h"
#include "client/core/events/event_data.h"
#include "client/lua/convert/same_property_object_util.h"
#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

/// The game's base-data tables on the client side: each a JSON file "GameData/basedb_A/basedata/NAME.json" of rows
/// keyed by an id field, held as Hashtables by id and in file order, with the current language's text overlay
/// ("GameData/basedb_A/LANGUAGE/NAME.json") merged in and merged again when the language changes. A table is built
/// on first use. Scripts do not reach it: they keep their own tables. Main thread only.
class BaseDataManager {
public:
    /// How files and the language id are found; by default through the asset facade and the localization manager.
    struct Sources {
        std::function<std::optional<std::string>(const std::string& path)> readText;
        std::function<std::string()> currentLanguage;
    };

    BaseDataManager();
    explicit BaseDataManager(Sources sources);
    ~BaseDataManager();
    BaseDataManager(const BaseDataManager&) = delete;
    BaseDataManager& operator=(const BaseDataManager&) = delete;

    /// Applies each language change, announced by "BEFORE_ON_LOCALIZE", to the tables built so far.
    void Init();

    /// The rows by id text (`isMap`) or in file order, as a Hashtable or an ArrayList; none when the file is missing
    /// (warned once: later calls give the empty table). A second row with the same id throws.
    Engine::Value getBaseDataMap(const std::string& loName, bool isMap);
    /// The row of that id, or none with a warning.
    Engine::Ref<Engine::Hashtable> getBaseDataLO(const std::string& loName, const Engine::Value& baseId);
    Engine::Ref<Engine::Hashtable> getBaseDataLONoLog(const std::string& loName, const Engine::Value& baseId);
    std::int32_t getBaseDataNum(const std::string& loName);
    bool checkBaseDataLO(const std::string& loName, const Engine::Value& baseId);
    Engine::Ref<Engine::ArrayList> getBaseDataLOAry(const std::string& loName);
    /// The rows whose fields equal, as text, every value of `parms`, cached by the query's text (which follows the
    /// key order of `parms`). None for no `parms` or an empty table.
    Engine::Ref<Engine::ArrayList> getBaseDataByAttr(const std::string& loName, const Engine::Hashtable* parms);
    /// The first such row, cached likewise (a miss too).
    Engine::Ref<Engine::Hashtable> getSingleBaseDataByAttr(const std::string& loName, const Engine::Hashtable* parms);

    /// The handler of "BEFORE_ON_LOCALIZE": reads every built table's overlay of the current language and merges it.
    void OnLocalize(const Engine::Value& pSelf, std::string_view type, const EventArgs& parms);

    /// A new `T` filled from a row by `SamePropertyObjectUtil::CopyHashtableToLO`.
    template <class T>
    static Engine::Ref<T> CreatLOByHashtabel(const Engine::Hashtable* loData) {
        Engine::Ref<T> made = Engine::MakeRef<T>();
        SamePropertyObjectUtil::CopyHashtableToLO(loData, Engine::Value(made));
        return made;
    }

    static constexpr std::string_view listSuffix = "_Ary";

private:
    void LoadLanguageFile(const std::string& loName);
    void InitLanguage(const std::string& loName);
    Engine::Ref<Engine::Hashtable> Row(const std::string& loName, const Engine::Value& baseId);
    /// The query text of `parms`, or none when there are none.
    static std::optional<std::string> QueryText(const Engine::Hashtable* parms);
    static bool Matches(const Engine::Hashtable& row, const Engine::Hashtable& parms);

    Sources _sources;
    // Parsed files held until they are applied; a null reference stands for a missing file.
    std::map<std::string, Engine::Ref<JSONNode>, std::less<>> _allBaseDataDic, _allLanguageDataDic;
    Engine::Ref<Engine::Hashtable> _allDataDic, _allAtrDataAryDic, _allAtrDataDic;
    Engine::Ref<EventData> _localizeToken;
};

}  // namespace GameFrameWork
