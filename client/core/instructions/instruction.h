#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/base/value.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

/// The client's part of an instruction, never sent: what the sender attached and when.
class SocketClientVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketClientVO>& type);

    Engine::Value clientData;
    bool isShowLoading = false;
    std::int32_t duration = 0;  ///< The request's time-out, ms.
    double clientSendTime = 0;  ///< Server ms when it was sent.
};

}  // namespace GameFrameWork::Tolvik

namespace GameFrameWork {

/// The kinds of instruction.
struct InstructionType {
    static void Reflect(Engine::TypeBuilder<InstructionType>& type);
    static constexpr std::string_view TYPE_SEND = "0";
    static constexpr std::string_view TYPE_RESIVE = "1";
};

/// The message of the instruction bus: a request the scripts send ("0") or a response the connection decoded ("1").
/// Requests and responses are matched by command name only.
class Instruction final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Instruction>& type);

    Instruction(std::string cmd, Engine::Value serverData, std::string type, double sysTime, Engine::Value clientData,
                bool isShowLoading, std::int32_t duration, std::string sName);

    std::string _cmd;
    std::string _type;
    double _sysTime = 0;  ///< Server ms; above 0 re-bases the server clock when the instruction passes the bus.
    bool _sended = false;
    Engine::Value _serverData;  ///< The payload: bytes.
    std::uint8_t _serResponseType = 0;
    Engine::Ref<Tolvik::SocketClientVO> _socketClientVO;
    std::string socketName;
    double _requestSeverTime = 0;
    double _serverDoTime = 0;
    bool _backType = false;  ///< A response decoded while the app was in the background.
    std::int32_t _byteLength = 0;
};

}  // namespace GameFrameWork
