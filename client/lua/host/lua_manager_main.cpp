// The main table's members of the host and the module-table cache.
#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"

#include "client/core/instructions/app_frame.h"
#include "client/lua/host/game_global_data.h"
#include "client/ui/lua/lua_items.h"

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

using Engine::Value;

// Reduces a script call's results to its first one. No results, or a first result that is no
// table, give null, and the kind test guards the cast.
LuaManager::TableRef FirstTable(const std::vector<Value>& results) {
    if (results.empty() || results.front().kind() != Engine::ValueKind::LuaTable) return nullptr;
    return LuaManager::TableRef(static_cast<Engine::LuaTable*>(results.front().AsScript()));
}

/// The module table at `path`, running its file on the first request; none for a cached miss.
LuaManager::TableRef CachedModule(const std::string& path) {
    // Bound by reference, so the dictionary created on the first request is stored in the static
    // member and serves later calls.
    auto& cache = LuaManager::DictPathToMetaTable;
    if (!cache) cache = Engine::MakeRef<Engine::Dictionary<std::string, Value>>();
    // An entry that is not a table records an earlier run that gave no module. Returning null for
    // it keeps the file from being run again on each request.
    if (const Value* found = cache->map.Find(path)) {
        return found->kind() == Engine::ValueKind::LuaTable
                   ? LuaManager::TableRef(static_cast<Engine::LuaTable*>(found->AsScript()))
                   : nullptr;
    }
    // The entry is written only after Dofile returns. If that throws, nothing is cached and the
    // next request runs the file again.
    LuaManager::TableRef module = LuaManager::Dofile(path);
    cache->map.Set(path, module ? Value(Engine::Ref<Engine::ScriptReference>(module)) : Value());
    return module;
}

}  // namespace

// The cached module is not returned itself but handed to luaSvr, which supplies the table for the
// caller. GetLuaTable_Static returns the module directly.
LuaManager::TableRef LuaManager::GetLuaTable(const std::optional<std::string>& path) {
    if (!path || !luaSvr) return nullptr;
    TableRef module = CachedModule(*path);
    if (!module) return nullptr;
    // A module whose ClassType is a table takes the class route; one without it, or with another
    // kind of value there, takes the route below.
    if (Detail::LookUp(*module, "ClassType").kind() == Engine::ValueKind::LuaTable) {
        return luaSvr->NewClassTable(*module);
    }
    return luaSvr->NewTableWithSetMeta(*module);
}

// The table belongs to the object's LuaItems component; an object without one gives null.
LuaManager::TableRef LuaManager::GetLuaTable(Engine::SceneObject* object) {
    if (!object) return nullptr;
    LuaItems* item = object->GetComponent<LuaItems>();
    return item ? item->luaTable() : nullptr;
}

LuaManager::TableRef LuaManager::GetLuaTable(Engine::Component* component) {
    if (!component) return nullptr;
    // Goes through the owning object, so any component leads to the table of the LuaItems beside
    // it.
    return GetLuaTable(component->object());
}

// Callers asking for the same path share one table, so a field written by one is seen by the
// others.
LuaManager::TableRef LuaManager::GetLuaTable_Static(const std::optional<std::string>& path) {
    if (!path || !luaSvr) return nullptr;
    return CachedModule(*path);
}

LuaManager::TableRef LuaManager::CreatLuaTable() {
    if (!mainTable || !luaSvr || luaSvr->closed()) return nullptr;
    return luaSvr->NewTable();
}

LuaManager::TableRef LuaManager::CreatLuaArray() {
    if (!mainTable) return nullptr;
    // The array is made by the script's own function, so null is returned when the main table
    // lacks it or it returns no table.
    const Value make = Detail::LookUp(*mainTable, "CreatLuaArray");
    if (make.kind() != Engine::ValueKind::LuaFunction) return nullptr;
    return FirstTable(make.Script().Call({}));
}

LuaManager::TableRef LuaManager::GetLuaGamePublicManager() {
    if (!mainTable) return nullptr;
    // Only a table ends the search. When the script function returns none, the member stays null
    // and the next call asks again.
    if (!gamePublicManger) {
        const Value get = Detail::LookUp(*mainTable, "GetGamePublicManager");
        if (get.kind() != Engine::ValueKind::LuaFunction) return nullptr;
        gamePublicManger = FirstTable(get.Script().Call({}));
    }
    return gamePublicManger;
}

// Writes each slot whether or not the function is found. Running it again after the main table
// changes therefore replaces old references, and clears those whose function is gone.
void LuaManager::CacheMainTableFunctions() {
    const std::pair<const char*, FunctionRef*> slots[] = {
        {"Update", &mainUpdate},
        {"LateUpdate", &mainLateUpdate},
        {"FixedUpdate", &mainFixUpdate},
        {"OnRenderObject", &mainOnRenderObject},
        {"AddUpdateFun", &addLuaUpdate},
        {"RemoveUpdateFun", &removeLuaUpdate},
        {"AddLateUpdateFun", &addLuaLateUpdate},
        {"RemoveLateUpdateFun", &removeLuaLateUpdate},
        {"AddFixedUpdateFun", &addLuaFixedUpdate},
        {"RemoveFixedUpdateFun", &removeLuaFixedUpdate},
        {"AddOnRenderFun", &addLuaOnRenderFun},
        {"RemoveOnRenderFun", &removeLuaOnRenderFun},
        {"ByteToCJson", &cjsonByteToCJson},
    };
    const auto function = [](const char* key) -> FunctionRef {
        if (!mainTable) return nullptr;
        const Value found = Detail::LookUp(*mainTable, key);
        if (found.kind() != Engine::ValueKind::LuaFunction) return nullptr;
        return FunctionRef(static_cast<Engine::LuaFunction*>(found.AsScript()));
    };
    for (const auto& [key, slot] : slots) *slot = function(key);
    // This function is stored in FormulaRule, not in a slot of this class, but is refreshed in the
    // same pass.
    FormulaRule::instance()._formulaFun = function("FormulaByString");
}

void LuaManager::SimpleInstrSend(std::string_view command, const Engine::Bytes& payload,
                                 const Engine::Value& clientData, bool showLoading, float timeOut) {
    // The cast cuts the fraction off the timeout: 2.9 is sent as 2.
    AppFrame::instance().SimpleInstrSend(std::string(command), Engine::Value(payload), clientData, showLoading,
                                         static_cast<std::int32_t>(timeOut));
}

}  // namespace GameFrameWork
