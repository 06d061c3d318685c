#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "client/core/instructions/instruction.h"
#include "engine/reflect/delegate.h"

class GameLuaCommand;

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// The instruction bus: binds each server command name to one send handler and one receive handler. A request of
/// the scripts passes its command's send handler and goes to the game-server connection; a response the connection
/// decoded goes to its command's receive handler. Main thread only.
class AppFrame final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AppFrame>& type);

    using SendHandler = Engine::Delegate<void(Instruction*)>;

    /// The process's bus.
    static AppFrame& instance();

    /// An independent, empty bus.
    AppFrame();
    ~AppFrame() override;

    /// Both tables start empty again.
    void InitGame();
    /// Stores `handler` (possibly empty) under `cmd`, replacing and logging an earlier one.
    void RegisterSender(const std::string& cmd, SendHandler handler);
    void RegisterReceiver(const std::string& cmd, SendHandler handler);
    /// A request: passes the command's send handler, then goes to the connection (dropped there while it is down).
    /// An unregistered command is logged and still sent. Gives 0.
    std::int32_t SimpleInstrSend(const std::string& cmd, const Engine::Value& data,
                                 const Engine::Value& clientData = {}, bool showLoading = false,
                                 std::int32_t duration = 0);
    /// A response: calls the command's receive handler; a command nobody registered is dropped silently.
    void SendSocketInstruction(Instruction* instruction);
    void Clear();

    bool hasSender(std::string_view cmd) const { return _sendHandlerDic.contains(std::string(cmd)); }
    bool hasReceiver(std::string_view cmd) const { return _receiveHandlerDic.contains(std::string(cmd)); }

    Engine::Ref<GameLuaCommand> sendCommand;  ///< For the scripts; the client never uses it.

private:
    void SendInstruction(Instruction* instruction);
    void ProcessInstruction(const SendHandler* handler, Instruction* instruction);

    std::unordered_map<std::string, SendHandler> _sendHandlerDic;
    std::unordered_map<std::string, SendHandler> _receiveHandlerDic;
};

}  // namespace GameFrameWork
