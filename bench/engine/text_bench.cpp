#include <string>
#include <unordered_map>

#include "bench/support/bench.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"

// A label measures its text again whenever it changes, once per character while a run grows: measuring glyphs
// already drawn must not allocate, and must stay close to looking their advances up. Per character it decodes UTF-8
// and makes two look-ups (the glyph and the kerning pair) where the floor makes one.
BENCH(text) {
    using namespace Engine;
    Ref<Font> font = SystemFonts::LoadDefault();
    auto atlas = MakeRef<GlyphAtlas>();
    const std::string line = "The quick brown fox jumps over 13 lazy dogs";
    atlas->RequestCharacters(*font, line, 20);
    TextLayout layout(atlas, font, 20);

    std::unordered_map<char32_t, float> advances;
    for (char c : line)
        advances[static_cast<unsigned char>(c)] = atlas->GetGlyph(*font, static_cast<unsigned char>(c), 20).advance;
    float sink = 0;
    auto measure = [&] { sink += layout.Measure(line); };
    auto lookUp = [&] {
        float width = 0;
        for (char c : line) width += advances.find(static_cast<unsigned char>(c))->second;
        sink += width;
    };
    Bench::Ratio("measure a drawn 43-character line / 43 advance look-ups", measure, lookUp, 10);
    Bench::Allocations("measure a drawn line", measure);
    Bench::Allocations("request the characters of a drawn line", [&] { atlas->RequestCharacters(*font, line, 20); });
    benchmark::DoNotOptimize(sink);
}
