/*
 * Joins Arabic letters through ICU, then rearranges the text for a left-to-right renderer. Joining
 * comes first because it reads its input in logical order, which the second step destroys. That
 * step classifies each code point, marks the runs that keep their order, and copies the text from
 * its end to its start. Nothing is kept between calls.
 */
#include "client/text/rtl/arabic_shaper.h"

#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/utf16.h>

#include <vector>

#include "engine/base/error.h"

namespace GameFrameWork {
namespace {

enum class Flow : std::uint8_t { Kept, Reversed, Terminator, Neutral };

// The placeholder ranges are tested before any Unicode property, so a placeholder's own direction
// never counts. Both ranges are half-open; with all bounds equal they are empty.
Flow FlowOf(UChar32 code, const ArabicShaper::Placeholders& placeholders) {
    if (code >= placeholders.first && code < placeholders.inlineEnd) return Flow::Neutral;
    if (code >= placeholders.inlineEnd && code < placeholders.end) return Flow::Reversed;
    // ICU reports ideographs as left-to-right, so without this line they would be kept in order
    // and would join neighbouring runs.
    if (code >= 0x4E00 && code <= 0x9FFF) return Flow::Reversed;  // Ideographs, of which the table's placeholders are.
    switch (u_charDirection(code)) {
        case U_LEFT_TO_RIGHT:
        case U_EUROPEAN_NUMBER:
        case U_ARABIC_NUMBER:
            return Flow::Kept;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_BLOCK_SEPARATOR:  // Line and paragraph breaks.
            return Flow::Reversed;
        case U_EUROPEAN_NUMBER_TERMINATOR:
            return Flow::Terminator;
        default:
            return Flow::Neutral;
    }
}

// The result may be shorter or longer than the source, and it stays in logical order, which
// `Order` relies on.
constexpr uint32_t kShapeOptions = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK |
                                   U_SHAPE_TASHKEEL_RESIZE | U_SHAPE_DIGITS_NOOP;

void Join(std::u16string& text) {
    std::u16string shaped(text.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), shaped.data(),
                                   static_cast<int32_t>(shaped.size()), kShapeOptions, &status);
    // On overflow ICU returns the length it needs, so the second call gets a buffer of exactly
    // that size. The status must be reset first, because ICU functions return at once when handed
    // a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        shaped.assign(static_cast<std::size_t>(length), u'\0');
        status = U_ZERO_ERROR;
        length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), shaped.data(), length, kShapeOptions,
                               &status);
    }
    if (U_FAILURE(status)) throw Engine::Error("cannot join the Arabic letters: {}", u_errorName(status));
    shaped.resize(static_cast<std::size_t>(length));
    text.swap(shaped);
}

struct Character {
    std::uint32_t begin, end;  // Its 16-bit units.
    Flow flow;
};

void Order(std::u16string& text, const ArabicShaper::Placeholders& placeholders) {
    std::vector<Character> characters;
    characters.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        const int32_t begin = at;
        UChar32 code;
        // Advances `at` by one or two units, so a surrogate pair becomes one `Character` and is
        // never split by the reversal.
        U16_NEXT(text.data(), at, length, code);
        characters.push_back(
            {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(at), FlowOf(code, placeholders)});
    }

    // Mark the kept runs: from a kept character to the last kept one before the next reversed one, widened by the
    // terminators touching it.
    const std::size_t count = characters.size();
    std::vector<bool> kept(count, false);
    for (std::size_t i = 0; i < count;) {
        if (characters[i].flow != Flow::Kept) {
            ++i;
            continue;
        }
        // `last` moves only on kept characters, so trailing neutrals stay outside the run. In "ab,
        // " followed by a Hebrew letter, the scan stops at that letter with `last` on "b", and the
        // comma and blank are reversed singly.
        std::size_t last = i, j = i;
        for (; j < count && characters[j].flow != Flow::Reversed; ++j)
            if (characters[j].flow == Flow::Kept) last = j;
        std::size_t first = i;
        while (first > 0 && characters[first - 1].flow == Flow::Terminator) --first;
        while (last + 1 < count && characters[last + 1].flow == Flow::Terminator) ++last;
        for (std::size_t k = first; k <= last; ++k) kept[k] = true;
        // Two runs never touch: a reversed character lies between them, and the widening steps
        // over terminators only. The backward copy below can therefore treat adjacent marks as one
        // run.
        i = last + 1;
    }

    std::u16string visual;
    visual.reserve(text.size());
    // Walks back from the end, taking a kept run whole and any other character alone. Alef, bet,
    // blank, "12" comes out as "12", blank, bet, alef.
    for (std::size_t i = count; i > 0;) {
        std::size_t first = i - 1;
        if (kept[first])
            while (first > 0 && kept[first - 1]) --first;
        visual.append(text, characters[first].begin, characters[i - 1].end - characters[first].begin);
        i = first;
    }
    text.swap(visual);
}

}  // namespace

void ArabicShaper::ShapeForDisplay(std::u16string& text, const Placeholders& placeholders) {
    Join(text);
    Order(text, placeholders);
}

void ArabicShaper::ShapeForDisplay(std::u16string& text) { ShapeForDisplay(text, Placeholders()); }

}  // namespace GameFrameWork
