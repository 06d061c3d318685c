#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/value.h"
#include "engine/math/vector3.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/scene/component.h"
#include "engine/script/lua_vm.h"

namespace Engine {
class SceneObject;
}

namespace GameFrameWork {

/// Where the host's script bytes come from. The asset facade fills it; tests fill it with scripts from a folder.
struct LuaScriptSource {
    /// A module's bytes by module path, descrambled, or none. `isBaseData` is raised when a miss may be left to the
    /// other searchers of `require`.
    std::function<std::optional<Engine::Bytes>(std::string_view path, bool& isBaseData)> loadLuaByteSync;
    /// The raw bytes of a text asset; throws when it is missing.
    std::function<std::optional<Engine::Bytes>(std::string_view path)> loadTextFileByteSync;
    /// Descrambles in place.
    std::function<void(Engine::Bytes& bytes)> codeLua;

    static LuaScriptSource& current();
};

/// The static Lua host: the one VM of the game scripts, its script loader and scope table, the scripts' main table
/// with its cached frame functions, the module-table cache, the start flags the root component reads, and the
/// script API for JSON, byte lists and 64-bit numbers. Main thread only, except `ObjectToJsonString`.
///
///     LuaManager::InitLua([] { LuaManager::mainTable = LuaManager::RunMain(); }, "GameLuaMain");
///
/// Every protected call into the VM turns a Lua error into an `Engine::Error` whose message is the `dumpstack`
/// text: the traceback, then each stack level with its locals and upvalues.
class LuaManager final {
public:
    static void Reflect(Engine::TypeBuilder<LuaManager>& type);

    using TableRef = Engine::Ref<Engine::LuaTable>;
    using FunctionRef = Engine::Ref<Engine::LuaFunction>;

    // ---- Start flags and thresholds.
    static inline bool USE_OBB = false;
    static inline bool OPEN_DYNAMIC_DOWN = true;
    static inline bool isOutNetwork = true;
    static inline bool isDebugDevelop = true;
    static inline bool isShowLog = true;
    static inline bool isGuid = true;
    static inline bool isWorldNetwork = false;
    static inline std::int32_t initLuaProgress = 0;
    static inline float bgTimeout = 60;      ///< Seconds in the background after which a resume may reconnect.
    static inline float maxBgTimeout = 300;  ///< Seconds in the background after which a resume reconnects.
    static inline std::int32_t socketResponseCount = 120;  ///< Undelivered responses that force that reconnect.
    static inline float startupTime = 0;  ///< Seconds since process start when the root component woke.
    static inline bool OpenPadMode = true;
    static inline bool PadModeState = false;
    static inline std::int32_t ScreenScaleVer = 0;
    static inline Engine::Bytes EmptyByteArray;
    static inline bool isLuaDisposed = false;
    static inline std::int32_t windowsTopAnchorSize = 0;  ///< Height of the screen notch.
    static inline Engine::Vector3 clickPsV3{2000, 2000, 0};
    static inline Engine::Vector3 clickPsV3_Ori{2000, 2000, 0};  ///< Parking place of the tap effect, off screen.
    /// The tap particle effect, set by the scripts.
    static inline Engine::Handle<Engine::Component> clickPs;
    /// Error texts that mark a failed secure connection.
    static inline Engine::Ref<Engine::List<std::string>> reduceStringList;
    /// True when the text holds an entry of `reduceStringList` (case-sensitive); false for an empty text.
    static bool CheckSSLError(const std::string& error);
    /// The address unchanged (none stays none): a retry after a secure-connection error stays on https.
    static std::optional<std::string> ReduceHttps(std::optional<std::string> url) { return url; }

    static bool isShowFPS() { return _isShowFPS; }
    static void SetShowFPS(bool value) { _isShowFPS = value; }
    /// True from the start of `InitLua` until the script loader first runs.
    static bool isInitLua() { return _isInitLua; }
    /// True on the maker's own edition, whose package id is `makersPackageId`; asset packs stay off there.
    static bool GetIsUlvexVersion();
    static constexpr std::string_view makersPackageId = "com.ulvex.brondel";

    // ---- The VM and its tables.
    static inline std::unique_ptr<Engine::LuaVM> luaSvr;
    static inline TableRef mainTable;
    static inline TableRef scriptScopeTalbe;  ///< Its metatable's "__index" is the globals.
    static inline TableRef gamePublicManger;

    // ---- Cached main-table functions, none until the scripts announce readiness.
    static inline FunctionRef addLuaUpdate, removeLuaUpdate, addLuaLateUpdate, removeLuaLateUpdate, addLuaFixedUpdate,
        removeLuaFixedUpdate, addLuaOnRenderFun, removeLuaOnRenderFun, mainUpdate, mainLateUpdate, mainFixUpdate,
        mainOnRenderObject, destoryCommonRes, cjsonByteToCJson;
    static inline FunctionRef cjsonFun;  ///< The main table's "ParseJsonByCJson".

    /// Module path to the table its file returned, or none for a file that returned none (a cached miss).
    static inline Engine::Ref<Engine::Dictionary<std::string, Engine::Value>> DictPathToMetaTable;
    /// Chunk names (without "@") run from the combined script file.
    static inline Engine::Ref<Engine::Dictionary<std::string, bool>> combineLua;

    // ---- The host.
    /// Opens the VM with the script loader, makes the scope table and requires `path` in it, then calls `callback`.
    /// An error while requiring leaves through an exception and the callback is not called.
    static void InitLua(const std::function<void()>& callback, std::string_view path);
    /// Runs one script file in the scope table: its first result when that is a table, else none.
    static TableRef Dofile(std::string_view path);
    static TableRef Start(std::string_view path);
    /// The scope table's "main"() first result.
    static TableRef RunMain();
    static Engine::Bytes CleanUTF8Bom(const Engine::Bytes& bytes);
    /// Runs every chunk of the combined script file at `path` in the global environment; a failing chunk is logged
    /// and skipped. A file whose index does not fit its length throws.
    static void ReadCombineLua(std::string_view path);
    static bool IsOpenCombine() { return true; }
    static void HandlerLuaCombine(std::string_view, bool, const Engine::Value&) {}
    static Engine::Value WriteCombineLua(std::string_view, std::string_view, std::string_view, std::string_view,
                                         const Engine::Value&, const Engine::Value&) {
        return {};
    }
    /// Drops the cached functions, the global-data bridge, the main table, the module cache and the VM. Called from a
    /// script, the VM closes only once the outermost call into it has returned.
    static void DestoryLua();
    static void ClearFileBuff();
    /// Seconds since process start minus `startupTime`.
    static float GetStartupCost();
    /// Writes a line to the scripts' own log files.
    static void HandleLogAsync(std::string_view logString, std::string_view logType, std::string_view filename,
                               bool isPackPreLog, bool isLogTime);

    // ---- The main table.
    /// A new instance of the module at `path`: from its "new" when it has a "ClassType" table, else a table reading
    /// through to the module. The module file runs once until its entry is removed.
    static TableRef GetLuaTable(const std::optional<std::string>& path);
    static TableRef GetLuaTable(Engine::SceneObject* object);
    static TableRef GetLuaTable(Engine::Component* component);
    /// The cached module table itself.
    static TableRef GetLuaTable_Static(const std::optional<std::string>& path);
    /// A new empty table while both the VM and the main table exist.
    static TableRef CreatLuaTable();
    /// The main table's "CreatLuaArray"().
    static TableRef CreatLuaArray();
    static TableRef GetLuaGamePublicManager();
    /// Looks up the main table's frame and registration functions into their fields, in the order the root component
    /// caches them when the scripts announce readiness, and hands "FormulaByString" to `FormulaRule`.
    static void CacheMainTableFunctions();
    static void SimpleInstrSend(std::string_view command, const Engine::Bytes& payload, const Engine::Value& clientData,
                                bool showLoading, float timeOut);

    // ---- JSON, byte lists and 64-bit numbers.
    static Engine::Value GetJsonData(const std::string& srcString);
    static Engine::Value GetJsonDataByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry);
    static Engine::Value GetLuaJsonData(const std::string& srcString);
    static Engine::Value GetLuaJsonDataByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry);
    static std::string GetSinplePropertyByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry);
    static FunctionRef GetParseJsonByCJson();
    /// Compact JSON of a Hashtable, list or registered object; "" on any error. Any thread.
    static std::string ObjectToJsonString(const Engine::Value& obj);
    /// Decodes the first `len` bytes with the scripts' `GameLuaMain.cjson.decode`; none on a decoding error.
    static TableRef ByteToCJson(const Engine::Bytes& valueByte, std::int32_t len);
    static Engine::Value StringToCJson(std::string_view) { return {}; }
    static Engine::Value ByteToPbTable(const Engine::Bytes&, std::int32_t) { return {}; }
    static Engine::Ref<Engine::ArrayList> StringSplit(const std::string& srcString, std::string_view separator);
    static void AddNumParmToAry(Engine::ArrayList& ary, double num);
    static void AddLongToArrayList(std::string_view longStrValue, Engine::ArrayList& ary);
    static std::int32_t CompareLong(std::string_view longValue1, std::string_view longValue2);
    /// "+", "-", "*" wrap; "/" truncates and throws for a zero divisor; anything else gives "0".
    static std::string LongOperation(std::string_view longValue1, std::string_view longValue2,
                                     std::string_view operation);
    /// In double arithmetic, truncated back to 64 bits; a result that is no 64-bit integer (a division by zero)
    /// throws.
    static std::string LongOperation2(std::string_view longSrcValue, double doubleValue, std::string_view operation);

private:
    static void MakeTables();
    static void OpenVM();
    static void RetireVM();
    static std::optional<Engine::Bytes> LoadScript(std::string_view moduleName);

    static inline bool _isShowFPS = false;
    static inline bool _isInitLua = false;
    /// A VM closed from inside one of its own calls, kept until it has really closed.
    static inline std::unique_ptr<Engine::LuaVM> _retired;
};

}  // namespace GameFrameWork
