#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/instructions/app_frame.h"
#include "engine/reflect/list.h"
#include "engine/script/lua_reference.h"

namespace GameFrameWork {

/// The base of a command module: the commands of one feature, bound to the instruction bus through the module's
/// two default handlers.
class CommandBase : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CommandBase>& type);

    using SendHandler = AppFrame::SendHandler;

    CommandBase();

    /// Binds `cmd` on the bus to the given handlers, or to this module's defaults where none is given.
    virtual void RegisterHandler(const std::string& cmd, SendHandler receiveHandler, const std::string& logTxt,
                                 SendHandler sendHandler);
    virtual void DefaultSendHandler(Instruction*) {}
    virtual void DefaultReceiveHandler(Instruction*) {}

    /// The scripts' custom decompression lists by command name.
    static void SetCustomDecompress(const std::string& cmd, Engine::Value marks, Engine::Value parms);
    static Engine::Value getCustomDecompress(const std::string& cmd);
    static Engine::Value customDecompressMarks(const std::string& cmd);
    /// Forgets every command's lists: they are the scripts' values of one run.
    static void ClearCustomDecompress();

protected:
    SendHandler _defaultSendHandler;
    SendHandler _defaultReceiveHandler;

private:
    static std::unordered_map<std::string, Engine::Value>& Parms();
    static std::unordered_map<std::string, Engine::Value>& Marks();
};

}  // namespace GameFrameWork

/// A command module of the scripts' making: it keeps the scripts' handlers per command and calls them from its
/// default handlers; it also bridges to the scripts' waiting panel and floating error text.
class GameCommandBase : public GameFrameWork::CommandBase {
public:
    static void Reflect(Engine::TypeBuilder<GameCommandBase>& type);

    static constexpr std::string_view SEND_TF = "【发送】";
    static constexpr std::string_view RECEIVE_TF = "【接收】";

    /// Adds the handlers under `cmd` (a command given twice to one module is an error), checks that a non-empty
    /// `logTxt` is unique across all modules, and binds the command on the bus to this module.
    void RegisterHandler(const std::string& cmd, SendHandler receiveHandler, const std::string& logTxt,
                         SendHandler sendHandler) override;
    void DefaultSendHandler(GameFrameWork::Instruction* instruction) override;
    void DefaultReceiveHandler(GameFrameWork::Instruction* instruction) override;
    /// For a negative `result` with `flyTxt`, shows its localized text through the scripts' "FlyWordManager".
    /// Gives whether `result` is 0.
    virtual bool FlyErrorCode(std::int32_t result, bool flyTxt, std::int32_t customMouduleId);

    /// Closes every waiting panel of the scripts ("WaitingPanelManager"."CloseAllByCS"); nothing without one.
    static void ClearWait();
    /// Forget the log texts registered so far.
    static void Clear();
    static void Destroy() { Clear(); }
    /// Drops the cached links into the scripts, as a closing VM does.
    static void ForgetScriptLinks();

    bool isBackType = false;  ///< The background flag of the last response delivered.

    static inline Engine::Delegate<void()> waitClearUd, waitOpenUd, waitRemoveUd;
    static inline Engine::Ref<Engine::LuaTable> flyWorldLua;
    static inline Engine::Ref<Engine::LuaFunction> flyWorldFun;

    std::unordered_map<std::string, SendHandler> _sendDic;
    std::unordered_map<std::string, SendHandler> _receiveDic;
    std::unordered_map<std::string, std::string> _sendTxtDic;
    std::unordered_map<std::string, std::string> _receiveTxtDic;
    static inline std::vector<std::string> _allTxtList;
};

/// The module class the scripts instantiate.
class GameLuaCommand final : public GameCommandBase {
public:
    static void Reflect(Engine::TypeBuilder<GameLuaCommand>& type);

    void LuaRegisterHandler(const std::string& cmd, SendHandler receiveHandler, const std::string& logTxt,
                            SendHandler sendHandler) {
        RegisterHandler(cmd, std::move(receiveHandler), logTxt, std::move(sendHandler));
    }
    bool FlyErrorCodeByCustomMid(std::int32_t result, bool flyTxt, std::int32_t customMouduleId) {
        return FlyErrorCode(result, flyTxt, customMouduleId);
    }
};

/// Unused by the client; kept for the scripts.
struct CommandRegister {
    static void Reflect(Engine::TypeBuilder<CommandRegister>& type);
    static void Register() {}
};
struct Destination {
    static void Reflect(Engine::TypeBuilder<Destination>& type);
    static constexpr std::int32_t SERVER = 2;
};
