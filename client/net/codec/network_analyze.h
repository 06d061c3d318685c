#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "client/net/buffers/socket_byte.h"
#include "engine/base/bytes.h"
#include "engine/base/compress.h"
#include "engine/base/object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ulk::Network {

/// The game-server frame codec: a command name and a payload become one frame, and bytes read from the stream, in
/// chunks of any size, become (command name, payload) pairs again.
///
/// A frame, big-endian: magic 0x1DEF (2 bytes), compression flag (1 = gzip), check byte, name length N (2), the
/// name in UTF-8, data length L (signed, 4), L bytes of data. Payloads of 4096 bytes and more are gzipped; every
/// payload is then scrambled with a key taken from a counter that each direction steps once per frame, so both ends
/// must encode and decode every frame exactly once, in stream order. The check byte is the scrambled 8-bit sum of
/// the bytes before scrambling; an empty payload carries 0 and is accepted with any check byte.
///
/// Encoding and decoding touch disjoint state: one thread may encode while another decodes. `Clear` touches both,
/// so its caller makes sure neither runs.
class NetworkAnalyze final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<NetworkAnalyze>& type);

    using SuccessCallback = std::function<void(const std::string& cmd, Engine::Bytes&& data)>;
    using ErrorCallback = std::function<void(const std::string& cmd, const std::string& text)>;

    static constexpr std::int32_t FRAME_MAGIC = 7663;
    static constexpr std::int32_t frameMagicByteCount = 2;
    static constexpr std::int32_t headByteCount = 1;
    static constexpr std::int32_t summaryByteCount = 1;
    static constexpr std::int32_t cmdLengthByteCount = 2;
    static constexpr std::int32_t dataLengthByteCount = 4;
    static constexpr std::int32_t maxCommandBytes = 65535;

    /// `wrapBound` is where the counters wrap to 0; 0 takes the package setting (by default 2147483647).
    explicit NetworkAnalyze(std::int32_t wrapBound = 0);

    /// Both counters to 0 and the unread input dropped; the buffers keep their grown size.
    void Clear();

    /// One frame of `cmd` and `obj`; the caller's payload is left as it is. A name of more than 65535 UTF-8 bytes
    /// is an error before the send counter steps.
    Engine::Bytes Encode(std::string_view cmd, Engine::ByteView obj);

    /// Takes the first `length` bytes of `message` as the next bytes of the stream and calls `success` for every
    /// frame now complete, in stream order. `success` may take the payload; storage it leaves is used again for a
    /// later frame, so it holds the bytes only during the call. A check-byte mismatch drops the frame, calls `error`
    /// once and stops. A bad magic, a data length outside 0..4194304, or gzip data that does not inflate (or inflates
    /// beyond 256 MiB) is an error, after which the stream cannot be trusted. An error thrown by `success` is logged
    /// and decoding goes on.
    void Decode(Engine::ByteView message, std::int32_t length, const SuccessCallback& success,
                const ErrorCallback& error);

    std::int32_t sndKey() const { return _sndKey; }
    std::int32_t rcvKey() const { return _rcvKey; }
    std::int32_t cmdByteCount() const { return _cmdByteCount; }
    std::int32_t dataLength() const { return _dataLength; }
    std::int32_t packageLength() const { return _packageLength; }
    std::int32_t wrapBound() const { return _wrap; }
    /// Bytes received and not yet decoded.
    std::int32_t pendingBytes() const { return remainBytes->realLength() - remainBytes->position(); }

    /// The scrambler, for one payload whose counter has stepped: `out` gets the scrambled `in`; gives the plain
    /// 8-bit sum. `in` and `out` may be the same bytes.
    static std::uint8_t Scramble(std::int32_t counter, const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    /// The reverse: `out` gets the plain bytes of `in` (they may be the same); gives their 8-bit sum.
    static std::uint8_t Unscramble(std::int32_t counter, const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    static std::uint8_t ScrambleByte(std::int32_t counter, std::uint8_t plain);
    static std::uint8_t UnscrambleByte(std::int32_t counter, std::uint8_t wire);

    Engine::Ref<GameFrameWork::Tolvik::SocketByte> remainBytes;
    Engine::Ref<GameFrameWork::Tolvik::SocketByte> tempRemainBytes;

private:
    struct Head;

    std::int32_t Next(std::int32_t counter) const { return counter + 1 == _wrap ? 0 : counter + 1; }
    std::int32_t Step(std::int32_t& counter) const { return counter = Next(counter); }
    void RemoveBytes(std::int32_t startIndex);
    std::size_t ReadHead(const std::uint8_t* at, std::size_t available, Head& head);
    void Keep(Engine::ByteView bytes);
    std::size_t KeepFromInput(std::size_t count);
    void Take(std::size_t count) { _input = _input.subspan(count); }
    void Pump(const SuccessCallback& success, const ErrorCallback& error);
    bool DecodeWholeFrames(const Head* pending, const SuccessCallback& success, const ErrorCallback& error,
                           std::string& cmd, Engine::Bytes& data);
    bool DecodeWholeFramesInLanes(const Head* pending, const SuccessCallback& success, const ErrorCallback& error,
                                  std::string& cmd, Engine::Bytes& data);
    bool DecodeWhole(const std::uint8_t* frame, const Head& head, bool inRemain, const SuccessCallback& success,
                     const ErrorCallback& error, std::string& cmd, Engine::Bytes& data);
    bool DeliverPending(const Head& head, std::uint8_t sum, const SuccessCallback& success, const ErrorCallback& error,
                        std::string& cmd, Engine::Bytes& data);
    [[gnu::cold]] bool Refuse(Head head, bool inRemain, const std::string& cmd, const ErrorCallback& error);
    void Hand(const std::string& cmd, Engine::Bytes& data, const SuccessCallback& success);
    void DropFrame(const Head& head, bool inRemain);
    void ForgetPending();

    Engine::Bytes _send_message;
    std::int32_t _wrap;
    bool _wrapFromSettings;
    std::int32_t _sndKey = 0;
    std::int32_t _rcvKey = 0;
    std::int32_t _cmdByteCount = -1;
    std::int32_t _dataLength = -1;
    std::int32_t _packageLength = 10;

    // Decoding state. A gzip frame at the pending bytes' position has its first `_plainBytes` payload bytes
    // unscrambled already (they are made plain as they arrive), summing to `_plainSum`; other frames wait there raw.
    Engine::ByteView _input;  // What the running call has not yet taken.
    std::int32_t _plainBytes = 0;
    std::uint8_t _plainSum = 0;
    int _depth = 0;    // Calls of `Decode` running, more than one when a handler decodes again.
    std::string _cmd;  // The outermost call's name and payload, kept for the next frame.
    Engine::Bytes _payload;
    Engine::Compress::GzipInflater _gzip;
};

}  // namespace Ulk::Network
