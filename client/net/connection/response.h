#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "client/core/instructions/instruction.h"
#include "engine/base/bytes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

/// An item of the response queue: one decoded frame with its instruction.
class Response final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Response>& type);

    /// Empties the fields a reuse would otherwise see.
    void Dispose();

    std::string cmd;
    std::int32_t sn = 0;
    std::int8_t stateCode = 0;  ///< One of `ResponseType`; decoded frames always carry 0.
    std::uint8_t serResponseType = 0;
    Engine::Ref<Instruction> instruction;
    bool isPool = false;  ///< Made by the pool, so it may go back there.
};

/// The states a response may carry.
struct ResponseType {
    static void Reflect(Engine::TypeBuilder<ResponseType>& type);
    static constexpr std::int8_t RESPONSE_CODE_SUCCESS = 0;
    static constexpr std::int8_t RESPONSE_CODE_RESOLVE_ERROR = 2;
    static constexpr std::int8_t RESPONSE_CODE_NO_RIGHT = 3;
    static constexpr std::int8_t RESPONSE_CODE_AUTH_CODE_ERROR = 4;
    static constexpr std::int8_t RESPONSE_CODE_SERVER_CLOSED = 5;
    static constexpr std::int8_t RESPONSE_CODE_TIME_OUT = 6;
    static constexpr std::int8_t UNKNOWN_CMD = 7;
    static constexpr std::int8_t UNKNOWN_SERVER = 8;
    static constexpr std::int8_t NETWORK_ERROR = 9;
    static constexpr std::int8_t RESPONSE_CODE_ERROR = -1;
    static constexpr std::int32_t PACKET_HEAD_ID = -1860168940;
    static constexpr std::int32_t PACKET_HEAD_ID_LENGTH = 8;
};

/// A request as it was sent; serials and times stay inside the client.
class Request final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<Request>& type);
    std::int32_t sn = -1;
    double sendSysTime = 0;  ///< Server ms when sent.
    std::string cmd;
    Engine::Value value;
};

/// An item of the send queue: one encoded frame.
class SocketSendState final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketSendState>& type);
    std::int32_t sendSn = 0;
    Engine::Ref<Request> request;
    std::int64_t createTime = 0;  ///< Local ms.
    Engine::Bytes bytes;
};

/// Spare `Response` objects, handed between the receive thread (which takes) and the main thread (which returns).
class SocketResponsePool final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketResponsePool>& type);

    static constexpr std::size_t maxKept = 50;

    static SocketResponsePool& instance();

    /// The oldest spare response, as it was left, or a new pooled one.
    Engine::Ref<Response> GetVO();
    /// Disposes of the response and keeps it while 50 or fewer are spare. Give it up: pass the last reference.
    void AddVO(Engine::Ref<Response> data);
    std::size_t count() const;

private:
    mutable std::mutex _mutex;
    std::deque<Engine::Ref<Response>> _spare;
};

}  // namespace GameFrameWork::Tolvik
