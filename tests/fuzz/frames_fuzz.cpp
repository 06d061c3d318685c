// Server frames: the connection's decoder fed the input as a stream, in chunks whose sizes the first byte picks.
#include "client/net/codec/network_analyze.h"
#include "engine/base/error.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(frames) {
    if (input.empty()) return;
    const std::size_t chunk = input[0] == 0 ? input.size() : input[0];
    input = input.subspan(1);
    Ulk::Network::NetworkAnalyze codec(2147483647);
    bool broken = false;
    for (std::size_t at = 0; at < input.size() && !broken; at += chunk) {
        const std::size_t size = std::min(chunk, input.size() - at);
        const Engine::ByteView piece(input.data() + at, size);
        try {
            codec.Decode(
                piece, static_cast<std::int32_t>(size), [](const std::string&, Engine::Bytes&&) {},
                [&](const std::string&, const std::string&) { broken = true; });
        } catch (const std::exception&) {
            broken = true;  // The stream cannot be trusted after an error.
        }
    }
}
