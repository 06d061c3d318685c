// Images, sounds and fonts as bundles hand them to their decoders. The first byte picks the kind; the rest is the
// file.
#include <memory>

#include "engine/audio/sound_decoder.h"
#include "engine/base/error.h"
#include "engine/content/image_data.h"
#include "engine/text/font.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void Image(Fuzz::Input file) {
    const Engine::ImageData image = Engine::ImageData::Decode(file);
    (void)image;
}

void Sound(Fuzz::Input file) {
    Engine::SoundDecoder decoder(std::make_shared<const Engine::Bytes>(file.begin(), file.end()), "fuzz.wav");
    std::int16_t samples[4096];
    const std::int64_t frames = static_cast<std::int64_t>(std::size(samples)) / std::max(decoder.channels(), 1);
    // A bounded read: a header may claim hours of sound in a few bytes.
    for (int piece = 0; piece < 16 && decoder.Read(samples, frames) > 0; ++piece) {
    }
    decoder.Seek(decoder.frames() / 2);
    decoder.Read(samples, frames);
}

void Face(Fuzz::Input file) {
    const Engine::Ref<Engine::Font> font = Engine::Font::FromBytes(Engine::Bytes(file.begin(), file.end()));
    font->Metrics(16);
    for (const char32_t character : {U'A', U'\u0628', U'\u4e2d', U'\U0001F600'}) font->Resolve(character);
    font->Kerning(U'A', U'V', 16);
}

}  // namespace

FUZZ_TARGET(media) {
    if (input.empty()) return;
    const int kind = input[0] % 3;
    const Fuzz::Input file = input.subspan(1);
    try {
        if (kind == 0) Image(file);
        if (kind == 1) Sound(file);
        if (kind == 2) Face(file);
    } catch (const std::exception&) {
    }
}
