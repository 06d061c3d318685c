/*
 * Answers C++ queries about the scripts' shared state by walking dotted paths from one Lua module
 * table. GameGlobalData forwards each query to a GameLuaGlobalData bridge, which it holds between
 * initLuaData and DisposeLuaData. Data lookups read table entries raw, whereas callLuaFun resolves
 * function names through Detail::LookUp and so sees members inherited through metatables.
 * FormulaRule stands apart and holds one Lua function that turns a formula string into a number.
 */
#include "client/lua/host/game_global_data.h"

#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {
namespace {

using Engine::Value;
using Engine::ValueKind;

constexpr std::string_view globalDataModule = "Logic.Datas.GameLuaGlobalData";

Engine::Ref<Engine::LuaTable> AsTable(const Value& value) {
    if (value.kind() != ValueKind::LuaTable) return nullptr;
    return Engine::Ref<Engine::LuaTable>(static_cast<Engine::LuaTable*>(value.AsScript()));
}

// Null for a non-object lets the dynamic_cast tests in getLuaData fail quietly, since casting a
// null pointer yields null.
Engine::Object* ObjectOf(const Value& value) { return value.kind() == ValueKind::Object ? value.AsObject() : nullptr; }

}  // namespace

Value ObjectUtil::GetFiled(const Value& obj, std::string_view name) {
    Engine::Object* object = ObjectOf(obj);
    if (!object) return {};
    const Engine::Field* field = object->GetType().FindField(name);
    // A private field reads the same as a missing one, so a caller cannot tell the two apart.
    if (!field || field->isPrivate()) return {};
    return object->GetType().Get(obj, name);
}

// ---- GameLuaGlobalData

GameLuaGlobalData::GameLuaGlobalData() {
    _gameLuaData = LuaManager::GetLuaTable_Static(std::string(globalDataModule));
    if (!_gameLuaData) return;
    const Value init = Detail::LookUp(*_gameLuaData, "Init");
    if (init.kind() == ValueKind::LuaFunction) init.Script().Call({});
}

void GameLuaGlobalData::Dispose() { _gameLuaData = nullptr; }

// Each turn consumes one step and makes its result the container for the next. For
// "CityData.isMove" the first turn reads "CityData" and leaves "isMove"; the second finds no dot
// and returns the value. A missing step ends the walk early with none instead of an error.
Value GameLuaGlobalData::getLuaData(const std::optional<std::string>& dataSrc) const {
    if (!_gameLuaData || !dataSrc) return {};
    Value current{Engine::Ref<Engine::ScriptReference>(_gameLuaData)};
    std::string_view rest = *dataSrc;
    while (true) {
        const std::size_t dot = rest.find('.');
        const std::string step(rest.substr(0, dot));
        if (current.kind() == ValueKind::LuaTable) {
            current = current.Script().Get(Value(step));
        } else if (auto* table = dynamic_cast<Engine::Hashtable*>(ObjectOf(current))) {
            current = table->Get(Value(step));
        } else if (dynamic_cast<Engine::ArrayList*>(ObjectOf(current))) {
            throw Engine::Error("ArrayList不支持.操作");
        } else {
            current = ObjectUtil::GetFiled(current, step);
        }
        if (current.IsNone() || dot == std::string_view::npos) return current;
        rest = rest.substr(dot + 1);
    }
}

Engine::Ref<Engine::LuaFunction> GameLuaGlobalData::getLuaFun(const std::string& tablePath,
                                                              const std::string& funName) const {
    if (!_gameLuaData) return nullptr;
    const Engine::Ref<Engine::LuaTable> table = AsTable(getLuaData(tablePath));
    if (!table) return nullptr;
    const Value function = table->Get(Value(funName));
    if (function.IsNone()) return nullptr;
    // A missing function is an ordinary null, but a value of another kind is reported, unlike in
    // callLuaFun, which gives none for both.
    if (function.kind() != ValueKind::LuaFunction) {
        throw Engine::Error("{}.{} is a {} value, not a function", tablePath, funName,
                            Engine::Value::KindName(function.kind()));
    }
    return Engine::Ref<Engine::LuaFunction>(static_cast<Engine::LuaFunction*>(function.AsScript()));
}

Value GameLuaGlobalData::callLuaFun(const std::string& tablePath, const std::string& funName,
                                    std::span<const Value> parms) const {
    if (!_gameLuaData) return {};
    const Engine::Ref<Engine::LuaTable> table = AsTable(getLuaData(tablePath));
    if (!table) return {};
    // The function may lie deeper: "a.b.Fun" relative to the table.
    Value function{Engine::Ref<Engine::ScriptReference>(table)};
    std::string_view rest = funName;
    while (function.kind() == ValueKind::LuaTable) {
        const std::size_t dot = rest.find('.');
        function = Detail::LookUp(*static_cast<Engine::LuaTable*>(function.AsScript()), rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest = rest.substr(dot + 1);
        // Steps remain, so only a table will do. Without this test "Fun.x" would leave the loop
        // holding the function Fun and call it, ignoring "x".
        if (function.kind() != ValueKind::LuaTable) return {};
    }
    if (function.kind() != ValueKind::LuaFunction) return {};
    std::vector<Value> args;
    args.reserve(parms.size() + 1);
    // Self is the table at tablePath even when the function was found deeper: for "a.b.Fun" it is
    // not the table b.
    args.emplace_back(Engine::Ref<Engine::ScriptReference>(table));
    args.insert(args.end(), parms.begin(), parms.end());
    std::vector<Value> results = function.Script().Call(args);
    return results.empty() ? Value() : results.front();
}

// ---- GameGlobalData

GameGlobalData& GameGlobalData::instance() {
    static const Engine::Ref<GameGlobalData> made = Engine::MakeRef<GameGlobalData>();
    return *made;
}

// The new bridge is complete, Init included, before it replaces the old one. While Init runs,
// queries through this class still reach the previous bridge, or give none the first time.
void GameGlobalData::initLuaData() { _luaData = Engine::MakeRef<GameLuaGlobalData>(); }

void GameGlobalData::DisposeLuaData() {
    if (!_luaData) return;
    // Emptying the bridge first makes it answer none for anyone who still holds a reference to it.
    _luaData->Dispose();
    _luaData = nullptr;
}

Value GameGlobalData::getLuaData(const std::optional<std::string>& dataSrc) const {
    return _luaData ? _luaData->getLuaData(dataSrc) : Value();
}

Engine::Ref<Engine::LuaFunction> GameGlobalData::getLuaFun(const std::string& tablePath,
                                                           const std::string& funName) const {
    return _luaData ? _luaData->getLuaFun(tablePath, funName) : nullptr;
}

Value GameGlobalData::callLuaFun(const std::string& tablePath, const std::string& funName,
                                 std::span<const Value> parms) const {
    return _luaData ? _luaData->callLuaFun(tablePath, funName, parms) : Value();
}

// ---- FormulaRule

FormulaRule& FormulaRule::instance() {
    static const Engine::Ref<FormulaRule> made = Engine::MakeRef<FormulaRule>();
    return *made;
}

double FormulaRule::formulaByString(const std::string& formulaStr) const {
    if (!_formulaFun) return 0;
    const Value args[] = {Value(formulaStr)};
    const std::vector<Value> results = _formulaFun->Call(args);
    // A formula function that returns nothing or nil counts as 0.
    return results.empty() || results.front().IsNone() ? 0 : results.front().AsDouble();
}

}  // namespace GameFrameWork
