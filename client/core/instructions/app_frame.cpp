/*
 * Routes instructions between the scripts and the game-server connection through two tables keyed
 * by command name, one for each direction. A request is built and stamped with the server time,
 * passes its send handler and is then given to the connection. A response is looked up in the
 * receive table and ends at its handler. Both ways meet in ProcessInstruction, which can re-base
 * the server clock before the handler runs.
 */
#include "client/core/instructions/app_frame.h"

#include "client/core/commands/command_base.h"
#include "client/core/log/log_manager.h"
#include "client/core/server_time/server_time_manager.h"
#include "client/net/connection/socket_connection.h"

namespace GameFrameWork {

AppFrame& AppFrame::instance() {
    static Engine::Ref<AppFrame> bus = Engine::MakeRef<AppFrame>();
    return *bus;
}

AppFrame::AppFrame() { InitGame(); }

AppFrame::~AppFrame() = default;

void AppFrame::InitGame() {
    _sendHandlerDic = {};
    _receiveHandlerDic = {};
}

void AppFrame::Clear() {
    _sendHandlerDic.clear();
    _receiveHandlerDic.clear();
}

void AppFrame::RegisterSender(const std::string& cmd, SendHandler handler) {
    if (_sendHandlerDic.contains(cmd)) LogManager::instance().LogError("已经注册该指令【" + cmd + "】");
    // The new handler wins even after the error is logged, so the last registration counts.
    _sendHandlerDic[cmd] = std::move(handler);
}

void AppFrame::RegisterReceiver(const std::string& cmd, SendHandler handler) {
    if (_receiveHandlerDic.contains(cmd)) LogManager::instance().LogError("已经注册该指令【_" + cmd + "】");
    _receiveHandlerDic[cmd] = std::move(handler);
}

std::int32_t AppFrame::SimpleInstrSend(const std::string& cmd, const Engine::Value& data,
                                       const Engine::Value& clientData, bool showLoading, std::int32_t duration) {
    // The system time is 0, so a request built here leaves the server clock alone in
    // ProcessInstruction.
    auto instruction = Engine::MakeRef<Instruction>(cmd, data, std::string(InstructionType::TYPE_SEND), 0, clientData,
                                                    showLoading, duration, "");
    // Stamped before the handler runs, so the handler already sees the send time.
    instruction->_socketClientVO->clientSendTime = ServerTimeManager::instance().curTime();
    SendInstruction(instruction.get());
    return 0;
}

void AppFrame::SendInstruction(Instruction* instruction) {
    const auto found = _sendHandlerDic.find(instruction->_cmd);
    if (found == _sendHandlerDic.end()) LogManager::instance().LogError("没有注册该模块[" + instruction->_cmd + "]");
    // The handler is copied: it may re-register its own command.
    const SendHandler handler = found == _sendHandlerDic.end() ? SendHandler() : found->second;
    // The handler comes before SendMsg, so its changes to the instruction are in place when the
    // connection gets it.
    ProcessInstruction(&handler, instruction);
    Tolvik::SocketConnection::instance().SendMsg(instruction);
}

void AppFrame::ProcessInstruction(const SendHandler* handler, Instruction* instruction) {
    if (!*handler) LogManager::instance().LogError("没有注册该指令[" + instruction->_cmd + "]");
    if (instruction->_sysTime > 0) ServerTimeManager::instance().UpdateTime(instruction->_sysTime);
    if (*handler) (*handler)(instruction);
}

void AppFrame::SendSocketInstruction(Instruction* instruction) {
    if (!instruction) return;
    const auto found = _receiveHandlerDic.find(instruction->_cmd);
    // Returning here also skips the clock update: a response without a receiver does not re-base
    // the server time.
    if (found == _receiveHandlerDic.end()) return;
    if (!found->second) {
        LogManager::instance().LogWarning("没有注册该指令[" + instruction->_cmd + "]");
        return;
    }
    const SendHandler handler = found->second;
    ProcessInstruction(&handler, instruction);
}

}  // namespace GameFrameWork
