#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/reflect/type_builder.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

/// Reads the public field `name` (instance or static, exact case) of an object; none when its type has none.
class ObjectUtil final {
public:
    static Engine::Value GetFiled(const Engine::Value& obj, std::string_view name);
};

/// One bridge over the scripts' global-data module table (shared with the module cache, not copied).
class GameLuaGlobalData final : public Engine::RefCounted {
public:
    /// Takes the module table of "Logic.Datas.GameLuaGlobalData" and runs its "Init"().
    GameLuaGlobalData();

    void Dispose();
    Engine::Value getLuaData(const std::optional<std::string>& dataSrc) const;
    Engine::Ref<Engine::LuaFunction> getLuaFun(const std::string& tablePath, const std::string& funName) const;
    Engine::Value callLuaFun(const std::string& tablePath, const std::string& funName,
                             std::span<const Engine::Value> parms) const;

    Engine::Ref<Engine::LuaTable> _gameLuaData;
};

/// The client's way into the scripts' shared state: walks a dotted path from the global-data module through Lua
/// tables, Hashtables and public fields, and gets or calls functions of named Lua tables method-style. Every query
/// gives none until `initLuaData`. Main thread only.
class GameGlobalData final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GameGlobalData>& type);
    static GameGlobalData& instance();
    static Engine::Ref<GameGlobalData> Instance() { return Engine::Ref<GameGlobalData>(&instance()); }

    /// A new bridge; "Init" runs again, the module file only once per VM.
    void initLuaData();
    void DisposeLuaData();
    /// "CityData.isMove": each step a string key of a table, a Hashtable key or a public field. A step into an
    /// ArrayList throws.
    Engine::Value getLuaData(const std::optional<std::string>& dataSrc) const;
    /// The function `funName` of the table at `tablePath`; throws when the value there is no function.
    Engine::Ref<Engine::LuaFunction> getLuaFun(const std::string& tablePath, const std::string& funName) const;
    /// Calls `table:funName(parms...)` (up to 6) for the table at `tablePath`; `funName` may be a dotted path.
    Engine::Value callLuaFun(const std::string& tablePath, const std::string& funName,
                             std::span<const Engine::Value> parms = {}) const;

    Engine::Ref<GameLuaGlobalData> _luaData;
    bool isInitGame = false;
    bool IsSceneMove = false;  ///< For the scripts.
};

/// Holds the scripts' formula evaluator.
class FormulaRule final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<FormulaRule>& type);
    static FormulaRule& instance();
    static Engine::Ref<FormulaRule> Instance() { return Engine::Ref<FormulaRule>(&instance()); }

    void init(const Engine::Ref<Engine::LuaFunction>& formulaFun) { _formulaFun = formulaFun; }
    /// The formula function's first result; 0 while none is set.
    double formulaByString(const std::string& formulaStr) const;

    Engine::Ref<Engine::LuaFunction> _formulaFun;
};

}  // namespace GameFrameWork
