/*
 * Builds an instruction by moving the caller's values in, splitting them between the message
 * itself and its client-side part.
 */
#include "client/core/instructions/instruction.h"

namespace GameFrameWork {

Instruction::Instruction(std::string cmd, Engine::Value serverData, std::string type, double sysTime,
                         Engine::Value clientData, bool isShowLoading, std::int32_t duration, std::string sName)
    : _socketClientVO(Engine::MakeRef<Tolvik::SocketClientVO>()) {
    _cmd = std::move(cmd);
    _serverData = std::move(serverData);
    _sysTime = sysTime;
    // The initialiser list has already created this object, so the constructor body can write
    // through it.
    _socketClientVO->clientData = std::move(clientData);
    _socketClientVO->isShowLoading = isShowLoading;
    _socketClientVO->duration = duration;
    _type = std::move(type);
    socketName = std::move(sName);
}

}  // namespace GameFrameWork
