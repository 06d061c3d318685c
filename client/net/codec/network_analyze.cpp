#include "client/net/codec/network_analyze.h"

#include <cstring>

#include "client/net/codec/bit_converter_extend.h"
#include "client/net/codec/constants.h"
#include "client/net/codec/network_helper.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/device/settings.h"

namespace Ulk::Network {
namespace {

using Tolvik = GameFrameWork::Tolvik::SocketByte;

constexpr std::int32_t bufferSize = 4096;
constexpr std::int32_t initialFrameCapacity = 1024;

struct Keys {
    std::uint8_t a;
    std::uint8_t notB;
};

Keys KeysOf(std::int32_t counter) {
    const auto a = static_cast<std::uint8_t>(~counter & 0xFF);
    const auto b = static_cast<std::uint8_t>((a << 4) | (a >> 4));
    return {a, static_cast<std::uint8_t>(~b)};
}

std::int32_t SettingsWrap() {
    const std::int64_t wrap = Engine::Settings::current().GetInt(Engine::Settings::frameCounterWrapKey,
                                                                 Engine::Settings::frameCounterWrapDefault);
    if (wrap <= 0 || wrap > 2147483647)
        throw Engine::Error("the frame counter's wrap bound {} is no positive int32", wrap);
    return static_cast<std::int32_t>(wrap);
}

// Sixteen bytes at a time; the compiler turns these into vector instructions. The sum is taken mod 256, so lanes
// of bytes may wrap as they add up.
using Lane = std::uint8_t __attribute__((vector_size(16)));

std::uint8_t SumOf(Lane lanes) {
    std::uint8_t sum = 0;
    for (int k = 0; k < 16; ++k) sum = static_cast<std::uint8_t>(sum + lanes[k]);
    return sum;
}

}  // namespace

NetworkAnalyze::NetworkAnalyze(std::int32_t wrapBound)
    : remainBytes(Engine::MakeRef<Tolvik>(bufferSize)),
      tempRemainBytes(Engine::MakeRef<Tolvik>(bufferSize)),
      _wrap(wrapBound > 0 ? wrapBound : SettingsWrap()),
      _wrapFromSettings(wrapBound <= 0) {
    _send_message.reserve(initialFrameCapacity);
}

void NetworkAnalyze::Clear() {
    if (_wrapFromSettings) _wrap = SettingsWrap();
    _sndKey = _rcvKey = 0;
    remainBytes->Clear();
}

std::int32_t NetworkAnalyze::Step(std::int32_t& counter) const {
    counter = counter + 1 == _wrap ? 0 : counter + 1;
    return counter;
}

std::uint8_t NetworkAnalyze::ScrambleByte(std::int32_t counter, std::uint8_t plain) {
    const Keys keys = KeysOf(counter);
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(keys.a + plain) ^ keys.notB);
}

std::uint8_t NetworkAnalyze::UnscrambleByte(std::int32_t counter, std::uint8_t wire) {
    const Keys keys = KeysOf(counter);
    return static_cast<std::uint8_t>((wire ^ keys.notB) - keys.a);
}

std::uint8_t NetworkAnalyze::Scramble(std::int32_t counter, const std::uint8_t* in, std::uint8_t* out,
                                      std::size_t size) {
    const Keys keys = KeysOf(counter);
    std::size_t i = 0;
    Lane lanes{};
    for (; i + 16 <= size; i += 16) {
        Lane lane;
        std::memcpy(&lane, in + i, 16);
        lanes += lane;
        lane = (lane + keys.a) ^ keys.notB;
        std::memcpy(out + i, &lane, 16);
    }
    std::uint8_t sum = SumOf(lanes);
    for (; i < size; ++i) {
        sum = static_cast<std::uint8_t>(sum + in[i]);
        out[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(keys.a + in[i]) ^ keys.notB);
    }
    return sum;
}

std::uint8_t NetworkAnalyze::Unscramble(std::int32_t counter, const std::uint8_t* in, std::uint8_t* out,
                                        std::size_t size) {
    const Keys keys = KeysOf(counter);
    std::size_t i = 0;
    Lane lanes{};
    for (; i + 16 <= size; i += 16) {
        Lane lane;
        std::memcpy(&lane, in + i, 16);
        lane = (lane ^ keys.notB) - keys.a;
        lanes += lane;
        std::memcpy(out + i, &lane, 16);
    }
    std::uint8_t sum = SumOf(lanes);
    for (; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>((in[i] ^ keys.notB) - keys.a);
        sum = static_cast<std::uint8_t>(sum + out[i]);
    }
    return sum;
}

Engine::Bytes NetworkAnalyze::Encode(std::string_view cmd, Engine::ByteView obj) {
    if (cmd.size() > static_cast<std::size_t>(maxCommandBytes))
        throw Engine::Error("a command name of {} bytes cannot be framed (at most {})", cmd.size(), maxCommandBytes);
    Engine::Bytes compressed;
    std::uint8_t flag = 0;
    if (NetworkHelper::NeedCompress(static_cast<std::int32_t>(std::min<std::size_t>(obj.size(), 0x7FFFFFFF)))) {
        compressed = NetworkHelper::Compress(obj);
        obj = compressed;
        flag = 1;
    }
    if (obj.size() > static_cast<std::size_t>(Constants::DEFAULT_CACHE_BUFF_SIZE))
        throw Engine::Error("a payload of {} bytes on the wire is above the frame limit of {}", obj.size(),
                            Constants::DEFAULT_CACHE_BUFF_SIZE);
    const std::int32_t counter = Step(_sndKey);

    const std::size_t head = 6 + cmd.size() + 4;
    _send_message.resize(head + obj.size());
    std::uint8_t* out = _send_message.data();
    // The payload is scrambled straight into the frame: the caller's bytes are never touched.
    const std::uint8_t sum = Scramble(counter, obj.data(), out + head, obj.size());
    out[0] = static_cast<std::uint8_t>(FRAME_MAGIC >> 8);
    out[1] = static_cast<std::uint8_t>(FRAME_MAGIC & 0xFF);
    out[2] = flag;
    out[3] = obj.empty() ? 0 : ScrambleByte(counter, sum);
    out[4] = static_cast<std::uint8_t>(cmd.size() >> 8);
    out[5] = static_cast<std::uint8_t>(cmd.size() & 0xFF);
    std::memcpy(out + 6, cmd.data(), cmd.size());
    const auto length = static_cast<std::uint32_t>(obj.size());
    out[6 + cmd.size()] = static_cast<std::uint8_t>(length >> 24);
    out[7 + cmd.size()] = static_cast<std::uint8_t>(length >> 16);
    out[8 + cmd.size()] = static_cast<std::uint8_t>(length >> 8);
    out[9 + cmd.size()] = static_cast<std::uint8_t>(length);
    return Engine::Bytes(_send_message.begin(), _send_message.end());
}

void NetworkAnalyze::RemoveBytes(std::int32_t startIndex) {
    tempRemainBytes->Clear();
    const std::int32_t real = remainBytes->realLength();
    if (startIndex >= real) {
        remainBytes->Clear();
        return;
    }
    const std::int32_t rest = real - startIndex;
    tempRemainBytes->CopyIn(remainBytes->srcBuf(), 0, rest, startIndex);
    remainBytes->Clear();
    remainBytes->CopyIn(tempRemainBytes->srcBuf(), 0, rest, 0);
    remainBytes->SetPosition(0);
}

void NetworkAnalyze::Decode(Engine::ByteView message, std::int32_t length, const SuccessCallback& success,
                            const ErrorCallback& error) {
    if (length < 0 || static_cast<std::size_t>(length) > message.size())
        throw Engine::Error("{} received bytes claimed, {} given", length, message.size());
    GameFrameWork::Tolvik::SocketByte& remain = *remainBytes;
    const std::int32_t start = remain.position();
    if (length > 0) remain.CopyIn(message, remain.realLength(), length, 0);
    remain.SetPosition(start);

    while (true) {
        const std::int32_t pos = remain.position();
        const std::int32_t real = remain.realLength();
        if (real - pos < _packageLength) {
            if (real > _packageLength && pos <= real) RemoveBytes(pos);
            return;
        }
        const std::uint8_t* at = remain.srcBuf().data() + pos;  // Valid until the buffer next grows.
        const std::uint16_t magic = BitConverterExtend::ReadUInt16(at);
        if (magic != FRAME_MAGIC) throw Engine::Error("Close channel because of magic not match: 0x{}", magic);
        const std::uint8_t flag = at[2];
        const std::uint8_t check = at[3];
        _cmdByteCount = BitConverterExtend::ReadUInt16(at + 4);
        const std::int64_t nameEnd = std::int64_t{pos} + 6 + _cmdByteCount;
        if (real < nameEnd + 4) return;
        _dataLength = BitConverterExtend::ReadInt32(at + 6 + _cmdByteCount);
        if (_dataLength < 0 || _dataLength > Constants::DEFAULT_CACHE_BUFF_SIZE)
            throw Engine::Error("Close channel because of a data length of {} bytes (at most {})", _dataLength,
                                Constants::DEFAULT_CACHE_BUFF_SIZE);
        const std::int64_t end = nameEnd + 4 + _dataLength;
        if (real < end) return;

        std::string cmd(reinterpret_cast<const char*>(at + 6), static_cast<std::size_t>(_cmdByteCount));
        std::uint8_t* dataAt = remain.mutableData() + pos + 10 + _cmdByteCount;
        const auto size = static_cast<std::size_t>(_dataLength);
        const std::int32_t counter = Step(_rcvKey);
        Engine::Bytes data;
        std::uint8_t sum = 0;
        if (flag == 1) {
            // A gzip payload is unscrambled where it lies; only its inflated form is new.
            sum = Unscramble(counter, dataAt, dataAt, size);
        } else {
            data.resize(size);
            sum = Unscramble(counter, dataAt, data.data(), size);
        }
        if (size > 0 && UnscrambleByte(counter, check) != sum) {
            RemoveBytes(static_cast<std::int32_t>(end));
            error(cmd, fmt::format("Close channel because of invalid summary:{}", check));
            return;
        }
        if (flag == 1) {
            try {
                data = NetworkHelper::Decompress(Engine::ByteView(dataAt, size));
            } catch (...) {
                Scramble(counter, dataAt, dataAt, size);  // The unread frame stays as it came.
                throw;
            }
        }
        remain.SetPosition(static_cast<std::int32_t>(end));
        try {
            success(cmd, std::move(data));
        } catch (const std::exception& failure) {
            Engine::Console::LogException(failure);
        }
    }
}

}  // namespace Ulk::Network
