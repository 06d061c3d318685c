/*
 * Turns UTF-8 text into pen positions, widths and lines for one font, size and style. Advance
 * decodes the text and adds up glyph advances and kerning into a Run, which CharacterPositions and
 * BreakLines then read; Measure reaches the same total without storing it. BreakLines takes the
 * permitted break places from ICU and fills each line greedily.
 */
#include "engine/text/text_layout.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <memory>

#include "engine/base/error.h"
#include "engine/text/decoded_text.h"

namespace Engine {

// A text's characters and where the pen stands: character i starts at `pen[i] + kerning[i]`.
struct TextLayout::Run {
    std::vector<DecodedCharacter> characters;  // Ends with the sentinel.
    std::vector<float> pen;                    // One more than the characters: the end.
    std::vector<float> kerning;                // Towards the character before.

    // The sentinel is not counted. It has to be present even for an empty text, or the subtraction
    // would wrap.
    std::size_t size() const { return characters.size() - 1; }
    // Width of characters [begin, end) without their trailing blanks.
    float Width(std::size_t begin, std::size_t end) const {
        while (end > begin && u_isUWhiteSpace(static_cast<UChar32>(characters[end - 1].value))) --end;
        // The first character of a line has no neighbour to kern against, so its kerning is taken
        // out. With pen[begin] 10, kerning -1 and pen[end] 30, the character starts at 9 and the
        // width is 21. A range of blanks alone is 0 wide.
        return end > begin ? pen[end] - pen[begin] - kerning[begin] : 0;
    }
};

TextLayout::TextLayout(Ref<GlyphAtlas> atlas, Ref<Font> font, int pixelSize, FontStyle style)
    : _atlas(std::move(atlas)), _font(std::move(font)), _pixelSize(pixelSize), _style(style) {
    // The members are tested, not the parameters, which have been moved from by now.
    if (!_atlas || !_font) throw Error("a text layout needs an atlas and a font");
    if (pixelSize < 1 || pixelSize > GlyphAtlas::maxPixelSize)
        throw Error("text is laid out at 1 to {} pixels, not {}", GlyphAtlas::maxPixelSize, pixelSize);
}

TextLayout::Run TextLayout::Advance(std::string_view text) const {
    Run run;
    run.characters = DecodeUtf8(text);
    std::size_t count = run.size();
    run.pen.assign(count + 1, 0);
    run.kerning.assign(count + 1, 0);
    Glyph previous;
    for (std::size_t i = 0; i < count; ++i) {
        Glyph glyph = _atlas->GetGlyph(*_font, run.characters[i].value, _pixelSize, _style);
        // Only glyphs of one face kern against each other.
        if (i > 0 && glyph.font && glyph.font == previous.font)
            run.kerning[i] = glyph.font->GlyphKerning(previous.glyphIndex, glyph.glyphIndex, _pixelSize);
        // Advances of 10 and 8 with a kerning of -1 give pen values 0, 10 and 17, and the second
        // character starts at 9.
        run.pen[i + 1] = run.pen[i] + run.kerning[i] + glyph.advance;
        previous = glyph;
    }
    return run;
}

float TextLayout::Measure(std::string_view text) const {
    // The same sum as `Advance`, without keeping anything: labels measure growing runs character by character.
    float pen = 0;
    // Starting from null keeps the first character from being kerned.
    const Font* previousFont = nullptr;
    std::uint32_t previousGlyph = 0;
    char32_t character = 0;
    for (std::size_t at = 0; NextCharacter(text, at, character);) {
        const GlyphAtlas::Advance glyph = _atlas->GetAdvance(*_font, character, _pixelSize, _style);
        if (glyph.font && glyph.font == previousFont)
            pen += glyph.font->GlyphKerning(previousGlyph, glyph.glyphIndex, _pixelSize);
        pen += glyph.advance;
        previousFont = glyph.font;
        previousGlyph = glyph.glyphIndex;
    }
    return pen;
}

std::vector<float> TextLayout::CharacterPositions(std::string_view text) const {
    Run run = Advance(text);
    // The sentinel's unit is the text's length in 16-bit units. One plain character followed by a
    // surrogate pair gives four entries: its x, the pair's x twice, and the end. An empty text
    // gives a single 0.
    std::vector<float> positions(static_cast<std::size_t>(run.characters.back().unit) + 1);
    for (std::size_t i = 0; i < run.size(); ++i) {
        for (int unit = run.characters[i].unit; unit < run.characters[i + 1].unit; ++unit)
            positions[static_cast<std::size_t>(unit)] = run.pen[i] + run.kerning[i];
    }
    positions.back() = run.pen.back();
    return positions;
}

std::vector<TextLine> TextLayout::BreakLines(std::string_view text, float maxWidth) const {
    Run run = Advance(text);
    std::size_t count = run.size();

    // The break iterator reads UTF-16 and answers in units; map them back to characters.
    std::vector<UChar> units;
    // Entries not overwritten below keep the value count, which is how the boundary at the end of
    // the text maps to the sentinel.
    std::vector<std::size_t> characterAt(static_cast<std::size_t>(run.characters.back().unit) + 1, count);
    for (std::size_t i = 0; i < count; ++i) {
        characterAt[units.size()] = i;
        UChar32 value = static_cast<UChar32>(run.characters[i].value);
        // A lone surrogate is swapped for a character that also takes one unit, so the offsets
        // stay aligned.
        if (U_IS_SURROGATE(value)) value = 0xFFFD;
        if (U16_LENGTH(value) == 2) {
            units.push_back(U16_LEAD(value));
            units.push_back(U16_TRAIL(value));
        } else {
            units.push_back(static_cast<UChar>(value));
        }
    }

    std::vector<TextLine> lines;
    auto emit = [&](std::size_t begin, std::size_t end) {
        const DecodedCharacter &first = run.characters[begin], &last = run.characters[end];
        lines.push_back({first.byte, last.byte, first.unit, last.unit, run.Width(begin, end)});
    };

    UErrorCode status = U_ZERO_ERROR;
    // The iterator reads the units in place, so they must outlive it and stay unchanged while it
    // runs.
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_LINE, "", units.data(), static_cast<std::int32_t>(units.size()), &status), &ubrk_close);
    if (U_FAILURE(status)) throw Error("cannot find the line breaks of a text: {}", u_errorName(status));

    // Characters from start on are not in a line yet; lastFit is the latest boundary that fitted,
    // and is usable only while it lies beyond start.
    std::size_t start = 0, lastFit = 0;
    for (std::int32_t unit = ubrk_next(breaks.get()); unit != UBRK_DONE; unit = ubrk_next(breaks.get())) {
        std::size_t boundary = characterAt[static_cast<std::size_t>(unit)];
        bool hard = ubrk_getRuleStatus(breaks.get()) >= UBRK_LINE_HARD;
        // With a limit of 50, if the text measures 40 up to lastFit and 70 up to this boundary,
        // the line ends at lastFit and the rest is measured again. Should that still be too wide,
        // start equals lastFit and the word is cut.
        while (run.Width(start, boundary) > maxWidth) {
            if (lastFit > start) {
                emit(start, lastFit);
                start = lastFit;
                continue;
            }
            // No place to break fits: cut the word, keeping at least one character.
            std::size_t cut = start + 1;
            while (cut < boundary && run.Width(start, cut + 1) <= maxWidth) ++cut;
            emit(start, cut);
            start = cut;
        }
        lastFit = boundary;
        if (hard) {
            emit(start, boundary);
            start = boundary;
        }
    }
    char32_t lastCharacter = count > 0 ? run.characters[count - 1].value : 0;
    bool endsWithBreak =
        lastCharacter == U'\n' || lastCharacter == U'\r' || lastCharacter == 0x2028 || lastCharacter == 0x2029;
    // The last line is usually still open here. An ending line break has already closed its line,
    // so "a" plus a newline gives characters [0, 2) and then the empty [2, 2).
    if (start < count || lines.empty() || endsWithBreak) emit(start, count);
    return lines;
}

}  // namespace Engine
