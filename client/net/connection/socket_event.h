/*
 * Carries what happens on a connection to the scripts: one type for its changes and failures, one
 * for a response that reports an error state. Each event is told apart by a text set at
 * construction, and `IsDisconnect` sorts connection events by that text alone. The error ids are
 * kept here so that the workers in `socket_thread.cpp` and the receivers of an event share the
 * same numbers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/base/value.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork::Tolvik {

class Response;

/// A connection event for the scripts' socket handler, with the error code of the table in `SocketConnection`.
class SocketEvent final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SocketEvent>& type);

    // `IsDisconnect` compares these texts whole and case-sensitively, so the spelling is part of
    // the value: a handler must match "RE_CONECT_FAIL" letter for letter.
    static constexpr std::string_view CONNECT = "CONNECT";
    static constexpr std::string_view CONNECT_FAIL = "CONNECT_FAIL";
    static constexpr std::string_view RE_CONECT_FAIL = "RE_CONECT_FAIL";
    static constexpr std::string_view DISCONNECT = "DISCONNECT";
    static constexpr std::string_view SEND_ERROR = "SEND_ERROR";

    // `SocketThread` passes these ids and plain errno values through the same parameter. Errno
    // values are positive on Linux, so a negative id cannot be mistaken for one; keep new ids
    // negative and distinct.
    static constexpr std::int32_t SOCKET_ERROR_CONNECT_CHECK = -1001;
    static constexpr std::int32_t SOCKET_ERROR_RESPONSE_ERROR = -1002;
    static constexpr std::int32_t SOCKET_ERROR_SEND_ERROR = -1003;
    static constexpr std::int32_t SOCKET_ERROR_RECEIVE_UNCATCH_ERROR = -1004;
    static constexpr std::int32_t SOCKET_ERROR_CHECK_SOCKET_RESPONSE = -1005;
    static constexpr std::int32_t SOCKET_ERROR_LONG_TIME_NO_RECEIVE = -1006;
    static constexpr std::int32_t SOCKET_ERROR_SYSTEM_DISCONNECT = -1007;
    static constexpr std::int32_t SOCKET_SEND_LENGTH_NOT_FIT = -1008;
    static constexpr std::int32_t SOCKET_CONNECT_GET_DNS_FAIL = -1009;
    static constexpr std::int32_t SOCKET_BACK_TYPE_TIME_OUT = -10010;
    static constexpr std::int32_t SOCKET_SEND_CHECK_STOP = -10011;
    static constexpr std::int32_t SOCKET_THREAD_ERROR = -10012;
    static constexpr std::int32_t SOCKET_RECEIVE_ZERO_LENGTH = -10013;
    static constexpr std::int32_t SOCKET_SEND_THREAD_ERROR = -10000;
    static constexpr std::int32_t SOCKET_RECEIVE_THREAD_ERROR = -20000;
    // These are texts, unlike the ids above, so they do not fit `errorCodeId` without a
    // conversion.
    static constexpr std::string_view HTTP_TIME_OUT_ERROR_VERSION_TIME = "-9";
    static constexpr std::string_view HTTP_NET_DNS_ERROR_VERSION_TIME = "-10";
    static constexpr std::string_view HTTP_NET_DNS_ERROR_VERSION_TXT = "-11";
    static constexpr std::string_view HTTP_NEW_DNS_ERROR_CSVERSION_TIME = "-12";

    explicit SocketEvent(std::string type, std::int32_t errorCodeId = 0)
        : errorCodeId(errorCodeId), _type(std::move(type)) {}

    const std::string& type() const { return _type; }
    /// One of the events that end or refuse a connection.
    bool IsDisconnect() const {
        // The error id plays no part here: "SEND_ERROR" with id 0 gives true, while "CONNECT" or
        // an unlisted text gives false whatever the id.
        return _type == DISCONNECT || _type == CONNECT_FAIL || _type == SEND_ERROR || _type == RE_CONECT_FAIL;
    }

    Engine::Value param;  ///< Free for the scripts.
    std::int32_t errorCodeId = 0;

private:
    std::string _type;
};

/// A response whose state is an error, for the scripts' protocol handler.
class ProtocolEvent final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<ProtocolEvent>& type);

    static constexpr std::string_view PROTOCOL_STATE_ERROR = "PROTOCOL_STATE_ERROR";

    ProtocolEvent(std::string type, std::uint8_t state, std::string errorDesc, Engine::Ref<Response> response);
    // Defined out of line because `Response` is only declared here, and releasing the reference
    // may need the complete type.
    ~ProtocolEvent() override;

    const std::string& type() const { return _type; }
    std::uint8_t state() const { return _state; }
    const std::string& errorDesc() const { return _errorDesc; }
    const Engine::Ref<Response>& response() const { return _response; }

private:
    std::string _type;
    std::uint8_t _state;
    std::string _errorDesc;
    Engine::Ref<Response> _response;
};

}  // namespace GameFrameWork::Tolvik
