/*
 * Runs the life cycle of the game's single Lua VM, from opening it through loading scripts to
 * tearing it down. InitLua comes first: it opens the VM, installs the loader and requires the
 * entry script in a scope table, where RunMain and Dofile then work. Script bytes come from the
 * callbacks in LuaScriptSource, either module by module or as one combined file split by
 * ReadCombineLua. The state is static and shared, so references into a VM have to be dropped or
 * replaced along with it, which DestoryLua and OpenVM do for the helper table.
 */
#include "client/lua/host/lua_manager.h"

#include <lua.hpp>

#include <filesystem>

#include "client/core/build/global_smooth_update_editor.h"
#include "client/core/commands/command_base.h"
#include "client/core/log/async_script_log.h"
#include "client/lua/convert/lua_table_factory.h"
#include "client/lua/host/game_global_data.h"
#include "client/lua/host/lua_lookup.h"
#include "engine/base/clock.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/application.h"

namespace GameFrameWork {
namespace {

using Engine::Bytes;
using Engine::Error;
using Engine::Value;

/// The message handler of every protected call: the traceback, then each level with its locals and upvalues.
constexpr std::string_view dumpstackSource = R"lua(
local function dumpstack(msg)
    if type(msg) ~= "string" and type(msg) ~= "number" then msg = tostring(msg) end
    local trace = debug.traceback(msg, 2)
    local out = { trace, "\n" }
    local function add(kind, name, value)
        if string.find(name, "temporary)", 1, true) then return end
        if type(value) == "table" then
            out[#out + 1] = string.format("%s:%s is table\n", kind, name)
        else
            out[#out + 1] = string.format("    %s: %s = %s\n", kind, name, tostring(value))
        end
    end
    for level = 2, 127 do
        local info = debug.getinfo(level, "nSlf")
        if not info then break end
        out[#out + 1] = string.format("[%d] %s:%d (name: %s)\n", level, info.short_src, info.currentline,
            info.name or "unknown")
        local i = 1
        while true do
            local name, value = debug.getlocal(level, i)
            if not name then break end
            add("Local", name, value)
            i = i + 1
        end
        if info.func then
            i = 1
            while true do
                local name, value = debug.getupvalue(info.func, i)
                if not name then break end
                add("Upvalue", name, value)
                i = i + 1
            end
        end
    end
    return table.concat(out)
end
return dumpstack
)lua";

/// Lookups that honour metatables, which the raw access of a reference does not.
constexpr std::string_view helperSource = R"lua(
return {
    get = function(t, k) return t[k] end,
    setContent = function(array, content) array:SetContent(content) return array end,
}
)lua";

constexpr std::string_view notFound = "LuaLoader Error Can't Find Lua,luaRequireName: ";

// Widening each byte to unsigned before the shift keeps the top byte out of a signed int's sign
// bit. Bytes 00 00 01 02 give 258; a first byte of 80 or more gives a negative number, which
// ReadCombineLua rejects. The caller makes sure that four bytes exist at the offset.
std::int32_t ReadBigEndian(const Bytes& data, std::size_t offset) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(data[offset + i]); };
    return static_cast<std::int32_t>(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
}

Engine::Ref<Engine::LuaTable> AsTable(const Value& value) {
    if (value.kind() != Engine::ValueKind::LuaTable) return nullptr;
    return Engine::Ref<Engine::LuaTable>(static_cast<Engine::LuaTable*>(value.AsScript()));
}

Engine::Ref<Engine::LuaTable> helpers;  // Of the current VM.

}  // namespace

bool LuaManager::GetIsUlvexVersion() { return Engine::Application::identifier() == makersPackageId; }

LuaScriptSource& LuaScriptSource::current() {
    static LuaScriptSource source;
    return source;
}

namespace Detail {

/// `table[key]` with metamethods, in the current VM.
Value LookUp(const Engine::LuaTable& table, std::string_view key) {
    // The helper is a Lua function: handed a table of a closed VM (nil by then) it would raise, not read nothing.
    if (!helpers || !table.live()) return {};
    const Value get = helpers->Get(Value("get"));
    if (get.kind() != Engine::ValueKind::LuaFunction) return {};  // The VM of the helpers is closed.
    // The cast only drops const so that the table can be passed as an argument. An "__index"
    // function may run script code during this call, and its error leaves as an exception.
    const Value args[] = {Value(Engine::Ref<Engine::ScriptReference>(const_cast<Engine::LuaTable*>(&table))),
                          Value(key)};
    std::vector<Value> results = get.Script().Call(args);
    return results.empty() ? Value() : results.front();
}

}  // namespace Detail

// The loader behind `require`. A miss throws unless the source raised isBaseData; then it is only
// logged, and none lets `require` go on to its next searcher. With no source callback set,
// isBaseData stays false and each request throws.
std::optional<Bytes> LuaManager::LoadScript(std::string_view moduleName) {
    _isInitLua = false;
    bool isBaseData = false;
    std::optional<Bytes> bytes;
    if (const auto& load = LuaScriptSource::current().loadLuaByteSync) bytes = load(moduleName, isBaseData);
    if (bytes) return bytes;
    const std::string message = std::string(notFound) + std::string(moduleName);
    if (!isBaseData) throw Error("{}", message);
    Engine::Console::Log(message);
    return std::nullopt;
}

bool LuaManager::CheckSSLError(const std::string& error) {
    if (error.empty()) return false;
    static const std::vector<std::string> defaults = {"SSL", "Cannot connect to destination host"};
    // The defaults serve only until MakeTables has created the list. A list that was emptied later
    // matches nothing and does not fall back to them.
    const std::vector<std::string>& list = reduceStringList ? reduceStringList->items : defaults;
    for (const std::string& entry : list) {
        if (error.find(entry) != std::string::npos) return true;
    }
    return false;
}

// Creates only what is missing, so entries added to these tables survive another InitLua, and
// calling this again is harmless.
void LuaManager::MakeTables() {
    if (!DictPathToMetaTable) DictPathToMetaTable = Engine::MakeRef<Engine::Dictionary<std::string, Value>>();
    if (!combineLua) combineLua = Engine::MakeRef<Engine::Dictionary<std::string, bool>>();
    if (!reduceStringList) {
        reduceStringList = Engine::MakeRef<Engine::List<std::string>>();
        reduceStringList->items = {"SSL", "Cannot connect to destination host"};
    }
}

void LuaManager::RetireVM() {
    // A VM parked by an earlier call can go once it no longer has a state.
    if (_retired && !_retired->state()) _retired.reset();
    if (!luaSvr) return;
    lua_State* L = luaSvr->state();
    lua_Debug running;
    luaSvr->Close();
    // Called from inside the VM, it closes once the outermost call returns: keep the object until then.
    if (L && lua_getstack(L, 0, &running)) _retired = std::move(luaSvr);
    luaSvr.reset();
}

void LuaManager::OpenVM() {
    luaSvr = std::make_unique<Engine::LuaVM>();
    // Set before the first chunk runs, so that errors in the helper script carry the full dump
    // too.
    luaSvr->SetMessageHandler(dumpstackSource);
    helpers = AsTable(luaSvr->DoString(helperSource, "helpers").front());
}

void LuaManager::InitLua(const std::function<void()>& callback, std::string_view path) {
    static const Engine::LuaVM::Loader loader = &LuaManager::LoadScript;  // One per process.
    _isInitLua = true;
    MakeTables();
    // Must precede OpenVM, whose assignment to luaSvr would otherwise destroy the old VM on the
    // spot, even from inside one of its own calls.
    RetireVM();
    OpenVM();
    // "cjson" and "pb" are built into every VM of the engine, so `require` finds them before this loader.
    luaSvr->AddLoader(loader);
    scriptScopeTalbe = luaSvr->NewTableWithSetMeta(*luaSvr->globals());

    LuaTableFactory::current().createTable = [] { return Engine::Ref<Engine::ScriptReference>(CreatLuaTable()); };
    LuaTableFactory::current().createArray = [](const Engine::Ref<Engine::ScriptReference>& content) -> Value {
        TableRef array = CreatLuaArray();
        if (!array || !helpers) return {};
        const Value args[] = {Value(Engine::Ref<Engine::ScriptReference>(array)), Value(content)};
        std::vector<Value> results = helpers->Get(Value("setContent")).Script().Call(args);
        return results.empty() ? Value() : results.front();
    };
    // The hook stays installed after DestoryLua, hence the test for a VM at call time.
    GlobalSmoothUpdateEditor::publicManager = [] {
        return luaSvr ? Engine::Ref<Engine::ScriptReference>(GetLuaGamePublicManager()) : nullptr;
    };

    // "Game/Main.lua" becomes the chunk name "Main".
    const std::string chunkName = std::filesystem::path(std::string(path)).stem().string();
    luaSvr->DoString("require('" + std::string(path) + "')", chunkName, scriptScopeTalbe.get());
    // `require` does not call the loader for a module that is already loaded, so the flag is
    // cleared here as well.
    _isInitLua = false;
    callback();
}

LuaManager::TableRef LuaManager::Dofile(std::string_view path) {
    if (!luaSvr || luaSvr->closed()) return nullptr;
    bool isBaseData = false;
    std::optional<Bytes> bytes;
    if (const auto& load = LuaScriptSource::current().loadLuaByteSync) bytes = load(path, isBaseData);
    // Unlike LoadScript, a miss here is logged and gives null, whatever isBaseData says.
    if (!bytes) {
        Engine::Console::LogError(fmt::format("error path: {}", path));
        return nullptr;
    }
    // Lua skips a byte order mark when it loads a file by name, but not when it loads a buffer.
    const Bytes chunk = CleanUTF8Bom(*bytes);
    const std::vector<Value> results = luaSvr->Run(chunk, path, scriptScopeTalbe.get());
    return results.empty() ? nullptr : AsTable(results.front());
}

LuaManager::TableRef LuaManager::Start(std::string_view path) { return luaSvr ? Dofile(path) : nullptr; }

LuaManager::TableRef LuaManager::RunMain() {
    // DestoryLua leaves scriptScopeTalbe set, so a non-null reference alone does not prove that
    // its VM still exists.
    if (!scriptScopeTalbe || !scriptScopeTalbe->alive()) return nullptr;
    // Looking up through the metatable also finds a "main" that was defined as a global.
    const Value main = Detail::LookUp(*scriptScopeTalbe, "main");
    if (main.kind() != Engine::ValueKind::LuaFunction) throw Error("the scripts define no function \"main\"");
    const std::vector<Value> results = main.Script().Call({});
    return results.empty() ? nullptr : AsTable(results.front());
}

Bytes LuaManager::CleanUTF8Bom(const Bytes& bytes) {
    if (bytes.size() > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return Bytes(bytes.begin() + 3, bytes.end());
    }
    return bytes;
}

// The file holds a count word, then that many length words in pairs (name, code), then each
// chunk's name followed directly by its code. With a count of 4 there are two chunks and the data
// starts at 4 + 16 = 20. Lengths 5 and 10 put the first name at 20, its code at 25 and the next
// chunk at 35.
void LuaManager::ReadCombineLua(std::string_view path) {
    std::optional<Bytes> file;
    const LuaScriptSource& source = LuaScriptSource::current();
    if (source.loadTextFileByteSync) file = source.loadTextFileByteSync(path);
    if (!file) throw Error("the combined script file {} cannot be read", path);
    if (source.codeLua) source.codeLua(*file);
    const Bytes& data = *file;

    // The index is checked against the file before anything runs: a damaged file fails whole.
    constexpr std::size_t word = 4;
    if (data.size() < word) throw Error("the combined script file {} has no index", path);
    const std::int32_t count = ReadBigEndian(data, 0);
    // Dividing the space left avoids an overflowing product: 20 bytes allow a count of at most (20
    // - 4) / 4 = 4. Passing this also puts offset within the file, so the subtraction in the loop
    // below cannot wrap.
    if (count < 0 || count % 2 != 0 || static_cast<std::size_t>(count) > (data.size() - word) / word) {
        throw Error("the combined script file {} has a bad index count {}", path, count);
    }
    struct Chunk {
        std::size_t name, nameLength, code, codeLength;
    };
    std::vector<Chunk> chunks;
    std::size_t offset = word + word * static_cast<std::size_t>(count);
    for (std::int32_t k = 0; k < count / 2; ++k) {
        const std::int32_t nameLength = ReadBigEndian(data, word + 8 * static_cast<std::size_t>(k));
        const std::int32_t codeLength = ReadBigEndian(data, 8 + 8 * static_cast<std::size_t>(k));
        if (nameLength < 0 || codeLength < 0 ||
            static_cast<std::size_t>(nameLength) + static_cast<std::size_t>(codeLength) > data.size() - offset) {
            throw Error("chunk {} of the combined script file {} runs past its end", k, path);
        }
        chunks.push_back({offset, static_cast<std::size_t>(nameLength), offset + static_cast<std::size_t>(nameLength),
                          static_cast<std::size_t>(codeLength)});
        offset += static_cast<std::size_t>(nameLength) + static_cast<std::size_t>(codeLength);
    }
    if (!luaSvr) throw Error("no Lua VM to run {}", path);
    MakeTables();
    for (const Chunk& chunk : chunks) {
        const std::string name(reinterpret_cast<const char*>(data.data() + chunk.name), chunk.nameLength);
        std::string key = name;
        std::erase(key, '@');
        // Recorded before the run, so empty and failing chunks are listed too. A repeated name is
        // listed once, yet its chunk still runs.
        if (!combineLua->map.Find(key)) combineLua->map.Set(key, true);
        try {
            // An earlier chunk may have called DestoryLua, so the VM is tested again each time.
            if (!luaSvr || luaSvr->closed()) throw Error("the Lua VM was closed");
            // An empty chunk would read as "the whole array" to the runner.
            if (chunk.codeLength == 0) continue;
            luaSvr->Run(Engine::ByteView(data.data() + chunk.code, chunk.codeLength), name, nullptr, 0);
        } catch (const std::exception& error) {
            Engine::Console::Log("file:" + name);
            Engine::Console::LogError(error.what());
        }
    }
}

// Releases references into the VM before RetireVM closes it. MakeTables runs first because
// combineLua is cleared at the end without a null test.
void LuaManager::DestoryLua() {
    MakeTables();
    for (FunctionRef* field :
         {&addLuaUpdate, &removeLuaUpdate, &addLuaLateUpdate, &removeLuaLateUpdate, &addLuaFixedUpdate,
          &removeLuaFixedUpdate, &addLuaOnRenderFun, &removeLuaOnRenderFun, &mainUpdate, &mainLateUpdate,
          &mainFixUpdate, &mainOnRenderObject, &destoryCommonRes, &cjsonByteToCJson, &cjsonFun}) {
        *field = nullptr;
    }
    GameCommandBase::ForgetScriptLinks();
    GameGlobalData::instance().DisposeLuaData();
    gamePublicManger = nullptr;
    mainTable = nullptr;
    if (luaSvr) {
        ClearFileBuff();
        helpers = nullptr;
    }
    RetireVM();
    combineLua->Clear();
}

void LuaManager::ClearFileBuff() {
    // A module requested after this has its file run again; tables already handed out are not
    // touched.
    if (DictPathToMetaTable) DictPathToMetaTable->Clear();
}

float LuaManager::GetStartupCost() { return static_cast<float>(Engine::Clock::Realtime()) - startupTime; }

void LuaManager::HandleLogAsync(std::string_view logString, std::string_view logType, std::string_view filename,
                                bool isPackPreLog, bool isLogTime) {
    AsyncScriptLog::HandleLogAsync(logString, logType, filename, isPackPreLog, isLogTime);
}

}  // namespace GameFrameWork
