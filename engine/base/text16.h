#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// UTF-8 text seen as a sequence of 16-bit units, as scripts and files count it: a Chinese character is one unit, an
/// emoji outside the basic plane is two (a surrogate pair).
///
/// Invalid UTF-8 reads as U+FFFD, one per broken sequence; a lone surrogate written back to UTF-8 becomes U+FFFD.
/// Indices out of range throw an `Error`.
namespace Text16 {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
/// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

/// The number of 16-bit units.
std::size_t Length(std::string_view text);
/// The unit at `index`, which may be half of a surrogate pair.
char16_t UnitAt(std::string_view text, std::size_t index);
/// `length` units from `start`; `npos` takes the rest.
std::string Substring(std::string_view text, std::size_t start, std::size_t length = std::u16string::npos);
std::string Insert(std::string_view text, std::size_t index, std::string_view part);
std::string Remove(std::string_view text, std::size_t start, std::size_t length = std::u16string::npos);
/// The unit index of the first `part` at or after `start`, or -1. An empty part is found at `start`.
std::int64_t IndexOf(std::string_view text, std::string_view part, std::size_t start = 0);

}  // namespace Text16
}  // namespace Engine
