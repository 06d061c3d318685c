#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>

#include "bench/support/bench.h"
#include "client/net/codec/network_analyze.h"
#include "client/net/codec/network_helper.h"

namespace {

using Ulk::Network::NetworkAnalyze;

Engine::Bytes Random(std::size_t size) {
    std::mt19937 random(42);
    Engine::Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Decodes `stream` in reads of `chunk` bytes, as the receive thread does.
void DecodeInReads(NetworkAnalyze& codec, const Engine::Bytes& stream, std::size_t chunk, std::size_t& frames) {
    codec.Clear();
    const NetworkAnalyze::SuccessCallback success = [&](const std::string&, Engine::Bytes&&) { ++frames; };
    const NetworkAnalyze::ErrorCallback error = [](const std::string&, const std::string&) {};
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const std::size_t size = std::min(chunk, stream.size() - at);
        codec.Decode(Engine::ByteView(stream.data() + at, size), static_cast<std::int32_t>(size), success, error);
    }
}

Engine::Bytes Frames(std::size_t count, const Engine::Bytes& payload) {
    NetworkAnalyze sender;
    Engine::Bytes stream;
    for (std::size_t i = 0; i < count; ++i) {
        const Engine::Bytes frame = sender.Encode("world.march", payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

// zlib alone: one gzip member inflated in one call into storage of its known size, as the least a reader of a
// compressed frame does.
void Inflate(const Engine::Bytes& gzip, std::uint8_t* out, std::size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("no inflate");
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(size);
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("the payload did not inflate");
}

}  // namespace

BENCH(net) {
    const std::size_t fourMegabytes = 4 << 20;
    const Engine::Bytes plain = Random(fourMegabytes);
    Engine::Bytes out(fourMegabytes);
    std::uint8_t sum = 0;
    Bench::Ratio(
        "scramble and sum 4 MB / memcpy of 4 MB",
        [&] {
            sum = static_cast<std::uint8_t>(sum + NetworkAnalyze::Scramble(77, plain.data(), out.data(), out.size()));
        },
        [&] {
            std::memcpy(out.data(), plain.data(), plain.size());
            sum = static_cast<std::uint8_t>(sum + out[sum]);
        },
        3);

    // Small frames: what a reader must at least do is take the bytes in once.
    const Engine::Bytes small = Frames(10000, Random(200));
    NetworkAnalyze receiver;
    std::size_t frames = 0;
    Engine::Bytes received(small.size());
    Bench::Ratio(
        "decode 10,000 frames of 200 bytes in 4096-byte reads / memcpy of their bytes",
        [&] { DecodeInReads(receiver, small, 4096, frames); },
        [&] {
            std::memcpy(received.data(), small.data(), small.size());
            frames += received[frames % received.size()];
        },
        3);

    // Random payloads do not shrink in gzip: 4,000,000 bytes are about the most a frame carries. The floor inflates
    // the same gzip bytes that the frame carries.
    const Engine::Bytes payload = Random(4000000);
    const Engine::Bytes big = Frames(1, payload);
    const Engine::Bytes gzip = Ulk::Network::NetworkHelper::Compress(payload);
    Bench::Ratio(
        "one 4 MB incompressible frame in 4096-byte reads / zlib inflating its payload",
        [&] { DecodeInReads(receiver, big, 4096, frames); },
        [&] {
            std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[payload.size()]);
            Inflate(gzip, out.get(), payload.size());
            frames += out[frames % payload.size()];
        },
        1.15);
    const Engine::Bytes tenth = Frames(1, Random(400000));
    Bench::Ratio(
        "one 4 MB frame in 4096-byte reads / one of 400 KB", [&] { DecodeInReads(receiver, big, 4096, frames); },
        [&] { DecodeInReads(receiver, tenth, 4096, frames); }, 12);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(frames);
}
