/*
 * Connects command names on the instruction bus to handlers, and gives script-made modules access
 * to a few script functions. The plain base binds a command's own handlers directly, while
 * GameCommandBase stores them and binds its two default handlers, which pick the stored one by the
 * instruction's command. Log texts, decompression lists and cached script links are static and so
 * shared by all modules; the links are looked up on first use and have to be dropped when the VM
 * closes.
 */
#include "client/core/commands/command_base.h"

#include "client/core/log/log_manager.h"
#include "client/lua/host/game_global_data.h"
#include "client/net/connection/error_code_manager.h"
#include "engine/base/error.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

// The lambdas hold a bare this pointer, so the module must outlive whatever can still call them.
// They call virtual methods, so a derived class's override runs.
CommandBase::CommandBase()
    : _defaultSendHandler([this](Instruction* instruction) { DefaultSendHandler(instruction); }),
      _defaultReceiveHandler([this](Instruction* instruction) { DefaultReceiveHandler(instruction); }) {}

void CommandBase::RegisterHandler(const std::string& cmd, SendHandler receiveHandler, const std::string&,
                                  SendHandler sendHandler) {
    AppFrame::instance().RegisterSender(cmd, sendHandler ? std::move(sendHandler) : _defaultSendHandler);
    AppFrame::instance().RegisterReceiver(cmd, receiveHandler ? std::move(receiveHandler) : _defaultReceiveHandler);
}

// Made on first use, so a static initializer elsewhere can already store lists here.
std::unordered_map<std::string, Engine::Value>& CommandBase::Parms() {
    static std::unordered_map<std::string, Engine::Value> parms;
    return parms;
}

std::unordered_map<std::string, Engine::Value>& CommandBase::Marks() {
    static std::unordered_map<std::string, Engine::Value> marks;
    return marks;
}

void CommandBase::SetCustomDecompress(const std::string& cmd, Engine::Value marks, Engine::Value parms) {
    Marks()[cmd] = std::move(marks);
    Parms()[cmd] = std::move(parms);
}

Engine::Value CommandBase::getCustomDecompress(const std::string& cmd) {
    const auto found = Parms().find(cmd);
    return found == Parms().end() ? Engine::Value() : found->second;
}

Engine::Value CommandBase::customDecompressMarks(const std::string& cmd) {
    const auto found = Marks().find(cmd);
    return found == Marks().end() ? Engine::Value() : found->second;
}

void CommandBase::ClearCustomDecompress() {
    Marks().clear();
    Parms().clear();
}

}  // namespace GameFrameWork

namespace {

// A function of a table the scripts publish, or none: a missing one is no error here.
Engine::Ref<Engine::LuaFunction> ScriptFunction(const std::string& table, const std::string& name) {
    // An empty result leaves the callers' cached links unset, so their next call looks again and
    // finds a table published later.
    try {
        return GameFrameWork::GameGlobalData::instance().getLuaFun(table, name);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void GameCommandBase::RegisterHandler(const std::string& cmd, SendHandler receiveHandler, const std::string& logTxt,
                                      SendHandler sendHandler) {
    // Only this module's maps are checked here; an empty handler still takes up the name.
    if (_sendDic.contains(cmd) || _receiveDic.contains(cmd))
        throw Engine::Error("the command {} is already registered on this module", cmd);
    _sendDic.emplace(cmd, std::move(sendHandler));
    _receiveDic.emplace(cmd, std::move(receiveHandler));
    if (!logTxt.empty()) {
        if (std::find(_allTxtList.begin(), _allTxtList.end(), logTxt) != _allTxtList.end())
            throw Engine::Error("重复的接口日志！！！： =>{}", logTxt);
        _allTxtList.push_back(logTxt);
        // With command "1001" and text "login" this gives "【发送】【1001】login".
        _sendTxtDic[cmd] = std::string(SEND_TF) + "【" + cmd + "】" + logTxt;
        _receiveTxtDic[cmd] = std::string(RECEIVE_TF) + "【" + cmd + "】" + logTxt;
    }
    GameFrameWork::AppFrame::instance().RegisterSender(cmd, _defaultSendHandler);
    GameFrameWork::AppFrame::instance().RegisterReceiver(cmd, _defaultReceiveHandler);
}

void GameCommandBase::DefaultSendHandler(GameFrameWork::Instruction* instruction) {
    if (!instruction) throw Engine::Error("DefaultSendHandler needs an instruction");
    const auto found = _sendDic.find(instruction->_cmd);
    if (found != _sendDic.end() && found->second) {
        // The copy keeps the handler alive if its own call replaces or removes the map entry.
        const SendHandler handler = found->second;
        handler(instruction);
    }
}

void GameCommandBase::DefaultReceiveHandler(GameFrameWork::Instruction* instruction) {
    if (!instruction) throw Engine::Error("DefaultReceiveHandler needs an instruction");
    // Set before the handler runs so that it can read the flag, and also when no handler is
    // stored.
    isBackType = instruction->_backType;
    const auto found = _receiveDic.find(instruction->_cmd);
    if (found != _receiveDic.end() && found->second) {
        const SendHandler handler = found->second;
        handler(instruction);
    }
}

// Only 0 counts as success: 0 gives true, 5 gives false without a text, and -5 gives false and may
// show one if flyTxt is set.
bool GameCommandBase::FlyErrorCode(std::int32_t result, bool flyTxt, std::int32_t customMouduleId) {
    if (result < 0 && flyTxt) {
        const std::string text = GameFrameWork::ErrorCodeManager::instance().GetErrorCodeTxt(customMouduleId, result);
        // Both links are renewed together, so the function is not paired with a table from an
        // earlier look-up.
        if (!flyWorldFun || !flyWorldLua) {
            flyWorldLua = {};
            flyWorldFun = {};
            const Engine::Value table = GameFrameWork::GameGlobalData::instance().getLuaData("FlyWordManager");
            if (auto* script = table.AsScript(); script && !script->IsFunction())
                flyWorldLua = Engine::Ref<Engine::LuaTable>(static_cast<Engine::LuaTable*>(script));
            if (flyWorldLua) flyWorldFun = ScriptFunction("FlyWordManager", "Show");
        }
        if (flyWorldLua && flyWorldFun) {
            // The table goes first as self, as in Lua's FlyWordManager:Show(text).
            const Engine::Value args[] = {Engine::Value(Engine::Ref<Engine::ScriptReference>(flyWorldLua.get())),
                                          Engine::Value(text)};
            flyWorldFun->Call(args);
        }
    }
    return result == 0;
}

void GameCommandBase::ClearWait() {
    if (!waitClearUd) {
        if (auto function = ScriptFunction("WaitingPanelManager", "CloseAllByCS"))
            waitClearUd = Engine::Delegate<void()>(Engine::Ref<Engine::ScriptReference>(function.get()));
    }
    if (waitClearUd) waitClearUd();
}

// Only the shared texts go: a module still refuses a command it already holds.
void GameCommandBase::Clear() { _allTxtList.clear(); }

// The next ClearWait or text shown by FlyErrorCode then looks its links up afresh.
void GameCommandBase::ForgetScriptLinks() {
    waitClearUd = {};
    waitOpenUd = {};
    waitRemoveUd = {};
    flyWorldLua = {};
    flyWorldFun = {};
}
