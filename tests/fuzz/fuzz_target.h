#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Declares the harness of one input reader: `FUZZ_TARGET(frames) { ... input ... }`. The body gets the input as a
/// byte span and must neither crash, hang nor leak on any input; errors the reader reports are fine.
///
/// Every harness registers under its name. The replay test feeds each the inputs kept below corpus/NAME; the fuzz
/// build's one libFuzzer program, fuzz-readers, runs the harness that FUZZ_TARGET names in its environment.
namespace Fuzz {

using Input = std::span<const std::uint8_t>;
using Harness = void (*)(Input input);

struct Target {
    std::string name;
    Harness harness;
};

/// Every registered harness, in no particular order.
std::vector<Target>& Targets();

struct Registration {
    Registration(const char* name, Harness harness) { Targets().push_back({name, harness}); }
};

/// Once per process: a throw-away data folder, the client's types and importers registered, and the console quiet
/// (hooks still hear it), so that runs are fast and leave nothing behind.
void Setup();
/// A headless GL context for harnesses whose readers measure or draw text; made on first call and kept.
void RequireGraphics();

/// The input as text.
inline std::string_view Text(Input input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

}  // namespace Fuzz

#define FUZZ_TARGET(name)                                              \
    static void FuzzOne(Fuzz::Input input);                            \
    static const Fuzz::Registration fuzzRegistration(#name, &FuzzOne); \
    static void FuzzOne(Fuzz::Input input)
