// The libFuzzer entry of the fuzz build: runs the harness that the environment's FUZZ_TARGET names.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"

namespace {

Fuzz::Harness chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("FUZZ_TARGET");
    for (const Fuzz::Target& target : Fuzz::Targets())
        if (name && target.name == name) chosen = target.harness;
    if (!chosen) {
        std::fprintf(stderr, "FUZZ_TARGET names none of the harnesses:");
        for (const Fuzz::Target& target : Fuzz::Targets()) std::fprintf(stderr, " %s", target.name.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    Fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosen(Fuzz::Input(data, size));
    return 0;
}
