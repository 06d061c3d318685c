// The other content files that bundles carry, each through the importer a bundle entry of its kind goes to:
// animation clips and controllers, timelines, skeletons, mixers, sound banks, the bundles' manifest, sprite atlases,
// and baked skinning. The first byte picks the kind; the rest is the file. Another entry of the same bundle
// that a file names reads as the input itself.
#include <array>

#include "engine/animation/animation_types.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/base/error.h"
#include "engine/content/content_importers.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/timeline/timeline_types.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr std::array kinds = {"Fuzz_A/fuzz.anim",        "Fuzz_A/fuzz.controller", "Fuzz_A/fuzz.playable",
                              "Fuzz_A/fuzz.skeleton",    "Fuzz_A/fuzz.mixer",      "Fuzz_A/fuzz.manifest",
                              "Fuzz_A/fuzz.spriteatlas", "Fuzz_A/fuzz.sprites",    "Fuzz_A/fuzz.gpuskin",
                              "Fuzz_A/fuzz.bnk"};

void Install() {
    static const bool done = [] {
        Engine::RegisterAnimation();
        Engine::RegisterTimeline();
        Engine::RegisterSkeleton();
        Engine::Audio::Install();
        return true;
    }();
    (void)done;
}

}  // namespace

FUZZ_TARGET(content) {
    if (input.empty()) return;
    Fuzz::RequireGraphics();  // Skins and atlases upload, controllers find their shaders.
    Install();
    const std::string path = kinds[input[0] % kinds.size()];
    const Engine::Bytes file(input.begin() + 1, input.end());
    try {
        if (path.ends_with(".bnk")) {
            Engine::SoundBank::Parse(file, "fuzz");
            return;
        }
        Engine::ContentImporters::Import(
            {.path = path, .bytes = file, .read = [&file](std::string_view) { return std::optional(file); }});
    } catch (const std::exception&) {
    }
}
