#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

/// One character of a UTF-8 text, with where it starts in bytes and in 16-bit units (the indices scripts see).
struct DecodedCharacter {
    char32_t value;
    std::size_t byte;
    int unit;
};

namespace Detail {
bool DecodeNextCharacter(std::string_view text, std::size_t& at, char32_t& value);
inline constexpr std::size_t longestText = 0x3FFFFFFF;  // Bytes; longer texts are refused.
}  // namespace Detail

/// Reads the character at byte `at` of a UTF-8 text and moves `at` past it; false at the end. A malformed sequence
/// reads as U+FFFD. ASCII is read on the spot, for loops that visit every character.
inline bool NextCharacter(std::string_view text, std::size_t& at, char32_t& value) {
    if (at < text.size() && text.size() <= Detail::longestText && static_cast<unsigned char>(text[at]) < 0x80) {
        value = static_cast<unsigned char>(text[at++]);
        return true;
    }
    return Detail::DecodeNextCharacter(text, at, value);
}

/// The characters of a UTF-8 text. A malformed sequence reads as U+FFFD; the result ends with a sentinel (value 0)
/// at the text's end, so character i spans bytes and units up to the start of character i + 1.
std::vector<DecodedCharacter> DecodeUtf8(std::string_view text);

}  // namespace Engine
