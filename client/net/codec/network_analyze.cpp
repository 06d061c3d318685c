#include "client/net/codec/network_analyze.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// A payload's storage of more than this is freed after its frame rather than kept for the next.
constexpr std::size_t keptPayloadBytes = std::size_t{8} << 20;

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
using Wide = std::uint8_t __attribute__((vector_size(32)));

std::uint8_t SumOf(Lane lanes) {
#if defined(__SSE2__)
    // One instruction adds each half's bytes into a 16-bit count.
    const __m128i halves = _mm_sad_epu8(reinterpret_cast<__m128i>(lanes), _mm_setzero_si128());
    return static_cast<std::uint8_t>(_mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4));
#else
    std::uint8_t sum = 0;
    for (int k = 0; k < 16; ++k) sum = static_cast<std::uint8_t>(sum + lanes[k]);
    return sum;
#endif
}

// The lane helpers pass 32-byte vectors by value, which would change the calling convention without AVX; they are
// always inlined, so no such call is ever made.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// A lane whose last `count` bytes are all ones, the others zero (`count` at most the lane's size): read from a ramp of
// zeros then ones.
template <class V>
[[gnu::always_inline]] inline V LastOf(std::size_t count) {
    static constexpr auto ramp = [] {
        std::array<std::uint8_t, 64> bytes{};
        for (std::size_t k = 32; k < bytes.size(); ++k) bytes[k] = 0xFF;
        return bytes;
    }();
    V mask;
    std::memcpy(&mask, ramp.data() + 32 - sizeof(V) + count, sizeof mask);
    return mask;
}

// The keys spread over a lane, made once for all of a payload's lanes.
template <class V>
struct LaneKeys {
    V notB;
    V a;
    explicit LaneKeys(Keys keys) : notB(V{} + keys.notB), a(V{} + keys.a) {}
};

// The lane of wire bytes at `in + at` made plain at `out + at`; gives the plain lane, for the sum.
template <class V>
[[gnu::always_inline]] inline V PlainLane(const std::uint8_t* in, std::uint8_t* out, std::size_t at,
                                          const LaneKeys<V>& keys) {
    V lane;
    std::memcpy(&lane, in + at, sizeof lane);
    lane = (lane ^ keys.notB) - keys.a;
    std::memcpy(out + at, &lane, sizeof lane);
    return lane;
}

// Makes `size` bytes plain, at least a lane's worth, adding their lanes to `sums`. Four lanes a step, so that the
// loop's own bookkeeping is paid once in 4; the rest under a lane is one last lane overlapping the one before it,
// whose new bytes alone are summed. That lane is read before any is written, so the bytes done twice come out the
// same even where `in` and `out` are the same bytes.
template <class V>
[[gnu::always_inline]] inline void PlainLanes(const std::uint8_t* in, std::uint8_t* out, std::size_t size,
                                              Keys scalarKeys, V& sums) {
    constexpr std::size_t width = sizeof(V);
    const LaneKeys<V> keys(scalarKeys);
    V last;
    std::memcpy(&last, in + size - width, width);
    std::size_t done = 0;
    for (; done + 4 * width <= size; done += 4 * width)
        sums += (PlainLane(in, out, done, keys) + PlainLane(in, out, done + width, keys)) +
                (PlainLane(in, out, done + 2 * width, keys) + PlainLane(in, out, done + 3 * width, keys));
    if (done + 2 * width <= size) {
        sums += PlainLane(in, out, done, keys) + PlainLane(in, out, done + width, keys);
        done += 2 * width;
    }
    if (done + width <= size) {
        sums += PlainLane(in, out, done, keys);
        done += width;
    }
    if (done < size) {
        last = (last ^ keys.notB) - keys.a;
        std::memcpy(out + size - width, &last, width);
        sums += last & LastOf<V>(size - done);
    }
}

// Makes `size` wire bytes plain, in wide lanes or in lanes of 16 bytes, and gives their 8-bit sum. It is inlined into
// each caller, so that a small payload pays no call and the lanes are as wide as the caller's target allows.
[[gnu::always_inline]] inline std::uint8_t UnscrambleLanes(Keys keys, const std::uint8_t* in, std::uint8_t* out,
                                                           std::size_t size) {
    if (size >= sizeof(Wide)) {
        Wide wide{};
        PlainLanes(in, out, size, keys, wide);
        Lane halves[2];
        std::memcpy(halves, &wide, sizeof wide);
        return SumOf(halves[0] + halves[1]);
    }
    if (size >= sizeof(Lane)) {
        Lane lanes{};
        PlainLanes(in, out, size, keys, lanes);
        return SumOf(lanes);
    }
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = static_cast<std::uint8_t>((in[i] ^ keys.notB) - keys.a);
        sum = static_cast<std::uint8_t>(sum + out[i]);
    }
    return sum;
}

#pragma GCC diagnostic pop

[[noreturn, gnu::cold]] void BadMagic(std::uint16_t magic) {
    throw Engine::Error("Close channel because of magic not match: 0x{}", magic);
}

[[noreturn, gnu::cold]] void BadLength(std::int32_t length) {
    throw Engine::Error("Close channel because of a data length of {} bytes (at most {})", length,
                        Constants::DEFAULT_CACHE_BUFF_SIZE);
}

// Names of the same length follow one another as a rule: those of 8 to 16 bytes are then two word moves.
[[gnu::always_inline]] inline void SetName(std::string& cmd, std::string_view name) {
    const std::size_t size = name.size();
    if (cmd.size() != size || size < 8 || size > 16) {
        cmd.assign(name);
        return;
    }
    std::uint64_t head, tail;
    std::memcpy(&head, name.data(), 8);
    std::memcpy(&tail, name.data() + size - 8, 8);
    char* to = cmd.data();
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
}

}  // namespace

NetworkAnalyze::NetworkAnalyze(std::int32_t wrapBound)
    : remainBytes(Engine::MakeRef<Tolvik>(bufferSize)),
      tempRemainBytes(Engine::MakeRef<Tolvik>(bufferSize)),
      _wrap(wrapBound > 0 ? wrapBound : SettingsWrap()),
      _wrapFromSettings(wrapBound <= 0),
      _gzip(NetworkHelper::maxInflatedSize) {
    _send_message.reserve(initialFrameCapacity);
}

void NetworkAnalyze::Clear() {
    if (_wrapFromSettings) _wrap = SettingsWrap();
    _sndKey = _rcvKey = 0;
    remainBytes->Clear();
    ForgetPending();
    _input = {};  // A handler that clears drops the rest of its call's bytes too.
}

void NetworkAnalyze::ForgetPending() {
    _plainBytes = 0;
    _plainSum = 0;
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

// Frames that span reads, large ones among them, are unscrambled here: where the processor has them, in lanes of 32
// bytes.
[[gnu::target_clones("avx2", "default")]] std::uint8_t NetworkAnalyze::Unscramble(std::int32_t counter,
                                                                                  const std::uint8_t* in,
                                                                                  std::uint8_t* out, std::size_t size) {
    return UnscrambleLanes(KeysOf(counter), in, out, size);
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

struct NetworkAnalyze::Head {
    std::uint8_t flag = 0;
    std::uint8_t check = 0;
    std::size_t nameBytes = 0;
    std::size_t dataBytes = 0;

    std::size_t payloadAt() const { return 10 + nameBytes; }
    std::size_t size() const { return payloadAt() + dataBytes; }
    std::string_view NameIn(const std::uint8_t* frame) const {
        return {reinterpret_cast<const char*>(frame + 6), nameBytes};
    }
    // Whether the check byte fits a payload of plain sum `sum`; an empty payload fits any.
    bool Checks(std::int32_t counter, std::uint8_t sum) const {
        return dataBytes == 0 || UnscrambleByte(counter, check) == sum;
    }
};

// How many more bytes the head of the frame at `at` needs, or 0 once `head` is read. A head that no frame has is an
// error as soon as its bytes are there.
inline std::size_t NetworkAnalyze::ReadHead(const std::uint8_t* at, std::size_t available, Head& head) {
    const auto least = static_cast<std::size_t>(_packageLength);
    if (available < least) return least - available;
    const std::uint16_t magic = BitConverterExtend::ReadUInt16(at);
    if (magic != FRAME_MAGIC) BadMagic(magic);
    _cmdByteCount = BitConverterExtend::ReadUInt16(at + 4);
    const std::size_t headBytes = 10 + static_cast<std::size_t>(_cmdByteCount);
    if (available < headBytes) return headBytes - available;
    _dataLength = BitConverterExtend::ReadInt32(at + 6 + _cmdByteCount);
    if (_dataLength < 0 || _dataLength > Constants::DEFAULT_CACHE_BUFF_SIZE) BadLength(_dataLength);
    head = {at[2], at[3], static_cast<std::size_t>(_cmdByteCount), static_cast<std::size_t>(_dataLength)};
    return 0;
}

// Appends raw stream bytes behind the pending ones.
void NetworkAnalyze::Keep(Engine::ByteView bytes) {
    if (bytes.empty()) return;
    GameFrameWork::Tolvik::SocketByte& remain = *remainBytes;
    const std::int32_t real = remain.realLength();
    remain.Reserve(static_cast<std::int64_t>(real) + static_cast<std::int64_t>(bytes.size()));
    std::memcpy(remain.mutableData() + real, bytes.data(), bytes.size());
    remain.AddRealLength(static_cast<std::int32_t>(bytes.size()));
}

// Moves up to `count` bytes of the input behind the pending ones; gives how many there were.
inline std::size_t NetworkAnalyze::KeepFromInput(std::size_t count) {
    const std::size_t taken = std::min(count, _input.size());
    Keep(_input.first(taken));
    Take(taken);
    return taken;
}

void NetworkAnalyze::Decode(Engine::ByteView message, std::int32_t length, const SuccessCallback& success,
                            const ErrorCallback& error) {
    if (length < 0 || static_cast<std::size_t>(length) > message.size())
        throw Engine::Error("{} received bytes claimed, {} given", length, message.size());
    // From inside a handler, the bytes that the outer call has not reached come first.
    Keep(_input);
    _input = message.first(static_cast<std::size_t>(length));
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++_depth};
    try {
        Pump(success, error);
    } catch (...) {
        Keep(_input);  // The stream from the failing frame on stays pending.
        _input = {};
        throw;
    }
    _input = {};
    GameFrameWork::Tolvik::SocketByte& remain = *remainBytes;
    if (remain.position() > 0) RemoveBytes(remain.position());
}

// Frames whole in the input are decoded where they lie; the pending bytes hold what spans calls. A frame there that is
// not gzip waits as it came and is decoded as a whole frame once its rest is in; a gzip one has its payload
// unscrambled as it is copied in.
void NetworkAnalyze::Pump(const SuccessCallback& success, const ErrorCallback& error) {
    GameFrameWork::Tolvik::SocketByte& remain = *remainBytes;
    // A handler that decodes again gets storage of its own, so that it cannot write over what it was handed.
    std::string ownName;
    Engine::Bytes ownPayload;
    std::string& cmd = _depth == 1 ? _cmd : ownName;
    Engine::Bytes& data = _depth == 1 ? _payload : ownPayload;
    for (;;) {
        if (remain.position() >= remain.realLength()) {
            if (!DecodeWholeFrames(nullptr, success, error, cmd, data)) return;
        }
        const auto pos = static_cast<std::size_t>(remain.position());
        const auto real = static_cast<std::size_t>(remain.realLength());
        Head head;
        if (const std::size_t missing = ReadHead(remain.srcBuf().data() + pos, real - pos, head)) {
            if (_input.empty()) return;
            KeepFromInput(missing);
            continue;
        }
        const std::size_t end = pos + head.size();
        if (head.flag != 1) {
            if (real > end) {
                // Other frames are pending behind this one.
                if (!DecodeWhole(remain.srcBuf().data() + pos, head, true, success, error, cmd, data)) return;
                continue;
            }
            // The pending bytes hold only this frame's beginning: it is completed with one copy, and the frames whole
            // in the input follow it.
            if (real < end && KeepFromInput(end - real) < end - real) return;
            if (!DecodeWholeFrames(&head, success, error, cmd, data)) return;
            continue;
        }
        const std::int32_t counter = Next(_rcvKey);
        const std::size_t payloadAt = pos + head.payloadAt();
        // Payload bytes that came in raw (behind other frames, from a handler's call) are made plain here.
        const std::size_t plainEnd = payloadAt + static_cast<std::size_t>(_plainBytes);
        const std::size_t rawEnd = std::min(real, end);
        if (rawEnd > plainEnd) {
            std::uint8_t* at = remain.mutableData() + plainEnd;
            _plainSum = static_cast<std::uint8_t>(_plainSum + Unscramble(counter, at, at, rawEnd - plainEnd));
            _plainBytes = static_cast<std::int32_t>(rawEnd - payloadAt);
        }
        if (real < end) {
            if (_input.empty()) return;
            const std::size_t take = std::min(end - real, _input.size());
            remain.Reserve(static_cast<std::int64_t>(real + take));
            const std::uint8_t sum = Unscramble(counter, _input.data(), remain.mutableData() + real, take);
            _plainSum = static_cast<std::uint8_t>(_plainSum + sum);
            _plainBytes += static_cast<std::int32_t>(take);
            remain.AddRealLength(static_cast<std::int32_t>(take));
            Take(take);
            if (real + take < end) return;
        }
        if (!DeliverPending(head, _plainSum, success, error, cmd, data)) return;
    }
}

// Decodes the whole frame at the pending bytes' position, where `pending` gives its head, and then the frames that lie
// whole at the start of the input, but for gzip ones, each payload unscrambled straight into `data`. Gives whether
// there is more to do: false once decoding stops or the input is all taken. A stream of small frames spends its time
// in this loop, so where the processor has them it runs with lanes of 32 bytes, the unscrambling inlined. (The
// compiler's own clones would not let an error thrown in the loop through to the caller.)
bool NetworkAnalyze::DecodeWholeFrames(const Head* pending, const SuccessCallback& success, const ErrorCallback& error,
                                       std::string& cmd, Engine::Bytes& data) {
    static const bool wideLanes = __builtin_cpu_supports("avx2");
    if (wideLanes) {
        const auto inWideLanes = [&]() __attribute__((target("avx2"))) {
            return DecodeWholeFramesInLanes(pending, success, error, cmd, data);
        };
        return inWideLanes();
    }
    return DecodeWholeFramesInLanes(pending, success, error, cmd, data);
}

[[gnu::always_inline]] inline bool NetworkAnalyze::DecodeWholeFramesInLanes(const Head* pending,
                                                                            const SuccessCallback& success,
                                                                            const ErrorCallback& error,
                                                                            std::string& cmd, Engine::Bytes& data) {
    GameFrameWork::Tolvik::SocketByte& remain = *remainBytes;
    if (pending && !DecodeWhole(remain.srcBuf().data() + remain.position(), *pending, true, success, error, cmd, data))
        return false;
    // A handler that decoded again may have left bytes pending, which come first.
    if (remain.position() < remain.realLength()) return true;
    remain.Clear();
    ForgetPending();
    while (!_input.empty()) {
        Head head;
        const std::size_t missing = ReadHead(_input.data(), _input.size(), head);
        if (missing > 0 || head.flag == 1 || _input.size() < head.size()) {
            // The rest of the input is the beginning of one frame, which waits in the pending bytes as it came; of a
            // gzip frame, only the head, its payload following as it comes.
            KeepFromInput(missing == 0 && head.flag == 1 ? head.payloadAt() : _input.size());
            return !_input.empty();
        }
        if (!DecodeWhole(_input.data(), head, false, success, error, cmd, data)) return false;
    }
    return false;
}

// Decodes the whole frame at `frame`, which is no gzip one, in the input or at the pending bytes' position: its payload
// is unscrambled straight into `data`. False where a bad check byte stops decoding.
[[gnu::always_inline]] inline bool NetworkAnalyze::DecodeWhole(const std::uint8_t* frame, const Head& head,
                                                               bool inRemain, const SuccessCallback& success,
                                                               const ErrorCallback& error, std::string& cmd,
                                                               Engine::Bytes& data) {
    SetName(cmd, head.NameIn(frame));
    const std::int32_t counter = Step(_rcvKey);
    if (data.size() != head.dataBytes) data.resize(head.dataBytes);
    const std::uint8_t sum = UnscrambleLanes(KeysOf(counter), frame + head.payloadAt(), data.data(), head.dataBytes);
    if (!head.Checks(counter, sum)) [[unlikely]]
        return Refuse(head, inRemain, cmd, error);
    DropFrame(head, inRemain);
    Hand(cmd, data, success);
    return true;
}

// Hands over the whole gzip frame at the pending bytes' position, whose payload is plain already and sums to `sum`.
// False where a bad check byte stops decoding.
bool NetworkAnalyze::DeliverPending(const Head& head, std::uint8_t sum, const SuccessCallback& success,
                                    const ErrorCallback& error, std::string& cmd, Engine::Bytes& data) {
    std::uint8_t* frame = remainBytes->mutableData() + remainBytes->position();
    SetName(cmd, head.NameIn(frame));
    std::uint8_t* payload = frame + head.payloadAt();
    const std::size_t size = head.dataBytes;
    const std::int32_t counter = Step(_rcvKey);
    if (!head.Checks(counter, sum)) return Refuse(head, true, cmd, error);
    try {
        if (size == 0)
            data.clear();
        else
            _gzip.Inflate(Engine::ByteView(payload, size), data);
    } catch (...) {
        // The unread frame stays as it came.
        Scramble(counter, payload, payload, size);
        ForgetPending();
        throw;
    }
    DropFrame(head, true);
    Hand(cmd, data, success);
    return true;
}

// A frame whose check byte does not match is dropped; the rest of the input stays pending, and decoding stops. The
// head comes as a copy, so that the decoding loop keeps its own in registers.
bool NetworkAnalyze::Refuse(Head head, bool inRemain, const std::string& cmd, const ErrorCallback& error) {
    DropFrame(head, inRemain);
    Keep(_input);
    _input = {};
    error(cmd, fmt::format("Close channel because of invalid summary:{}", head.check));
    return false;
}

// Gives a decoded frame to the handler; the payload's storage that it leaves is kept for the next frame, unless large.
inline void NetworkAnalyze::Hand(const std::string& cmd, Engine::Bytes& data, const SuccessCallback& success) {
    try {
        success(cmd, std::move(data));
    } catch (const std::exception& failure) {
        Engine::Console::LogException(failure);
    }
    if (data.capacity() > keptPayloadBytes) Engine::Bytes().swap(data);
}

// Steps past a frame that has been read.
inline void NetworkAnalyze::DropFrame(const Head& head, bool inRemain) {
    if (inRemain) {
        remainBytes->SetPosition(remainBytes->position() + static_cast<std::int32_t>(head.size()));
        ForgetPending();
    } else {
        Take(head.size());
    }
}

}  // namespace Ulk::Network
