#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace Engine {

/// A line of a broken text.
struct TextLine {
    std::size_t byteBegin = 0, byteEnd = 0;  ///< The line's bytes, with its trailing blanks and line break.
    int unitBegin = 0, unitEnd = 0;          ///< The same in 16-bit units.
    float width = 0;                         ///< In pixels, without the trailing blanks.
};

/// Measures and breaks single-direction text in one font, size and style, with advances, kerning and fallbacks taken
/// from a glyph atlas (which draws what it lacks). Widths are in pixels; control characters take no room.
class TextLayout {
public:
    TextLayout(Ref<GlyphAtlas> atlas, Ref<Font> font, int pixelSize, FontStyle style = FontStyle::Normal);

    /// How far the pen moves over the whole text, as one line.
    float Measure(std::string_view text) const;

    /// The x at which each 16-bit unit's character starts (both units of a pair get the same), followed by one more
    /// entry: the end of the text.
    std::vector<float> CharacterPositions(std::string_view text) const;

    /// Breaks the text into lines no wider than `maxWidth` where it can: at blanks, between Chinese and Japanese
    /// characters, after hyphens, and always after a line break. A word wider than a line is cut between characters,
    /// keeping at least one on each line. An empty text, or one ending in a line break, ends with an empty line.
    std::vector<TextLine> BreakLines(std::string_view text, float maxWidth) const;

    int pixelSize() const { return _pixelSize; }
    FontStyle style() const { return _style; }

private:
    struct Run;
    Run Advance(std::string_view text) const;

    Ref<GlyphAtlas> _atlas;
    Ref<Font> _font;
    int _pixelSize;
    FontStyle _style;
};

}  // namespace Engine
