/*
 * Decodes UTF-8 with ICU's macros, one character at a time or a whole text at once, and replaces
 * malformed sequences with U+FFFD.
 */
#include "engine/text/decoded_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

#include "engine/base/error.h"

namespace Engine {

namespace {

void CheckLength(std::string_view text) {
    // ICU's macros take 32-bit signed offsets; the limit keeps the casts below from overflowing.
    static_assert(Detail::longestText == static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2));
    if (text.size() > Detail::longestText) throw Error("a text of {} bytes is too long to lay out", text.size());
}

}  // namespace

bool Detail::DecodeNextCharacter(std::string_view text, std::size_t& at, char32_t& value) {
    if (at >= text.size()) return false;
    CheckLength(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto offset = static_cast<std::int32_t>(at);
    UChar32 read = 0;
    // Moves `offset` past the sequence and gives a negative value if it was malformed, so the
    // caller's loop advances either way.
    U8_NEXT(bytes, offset, static_cast<std::int32_t>(text.size()), read);
    value = read < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(read);
    at = static_cast<std::size_t>(offset);
    return true;
}

std::vector<DecodedCharacter> DecodeUtf8(std::string_view text) {
    CheckLength(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto length = static_cast<std::int32_t>(text.size());
    std::vector<DecodedCharacter> characters;
    // Each character takes at least one byte, so with the sentinel this is enough to avoid
    // regrowth.
    characters.reserve(text.size() + 1);
    int unit = 0;
    for (std::int32_t at = 0; at < length;) {
        std::int32_t start = at;
        UChar32 value = 0;
        U8_NEXT(bytes, at, length, value);
        if (value < 0) value = 0xFFFD;
        characters.push_back({static_cast<char32_t>(value), static_cast<std::size_t>(start), unit});
        // U+00E9 followed by U+1F600 takes 2 + 4 bytes but 1 + 2 units, so the sentinel stands at
        // byte 6, unit 3.
        unit += U16_LENGTH(value);
    }
    characters.push_back({0, text.size(), unit});
    return characters;
}

}  // namespace Engine
