#include <string>

#include "bench/support/bench.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

// A label measures its text again whenever it changes: measuring glyphs already drawn must not allocate.
BENCH(text) {
    using namespace Engine;
    Ref<Font> font = SystemFonts::LoadDefault();
    auto atlas = MakeRef<GlyphAtlas>();
    const std::string line = "The quick brown fox jumps over 13 lazy dogs";
    atlas->RequestCharacters(*font, line, 20);
    TextLayout layout(atlas, font, 20);

    float sink = 0;
    auto measure = [&] { sink += layout.Measure(line); };
    Bench::Allocations("measure a drawn line", measure);
    Bench::Allocations("request the characters of a drawn line", [&] { atlas->RequestCharacters(*font, line, 20); });
    benchmark::DoNotOptimize(sink);
}
