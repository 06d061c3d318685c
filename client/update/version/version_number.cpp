/*
 * Turns a dotted version text into one 32-bit number. VersionNumber splits the trimmed text at its
 * dots, ToInt reads each part strictly, and the parts are summed with weights that fall by a
 * factor of 10000 from left to right. One unreadable part leaves the whole result empty.
 */
#include "client/update/version/version_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace GameFrameWork {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::int32_t> ToInt(std::string_view part) {
    part = Trim(part);
    // from_chars takes a minus but no plus, so a leading plus is dropped first.
    if (part.starts_with('+')) part.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Comparing the end rejects leftovers, so "12a" gives nothing instead of 12.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> VersionNumber(std::string_view text) {
    // Tested before trimming: a text of blanks alone goes on to yield one empty part, hence no
    // number.
    if (text.empty()) return 0;
    text = Trim(text);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    std::uint32_t sum = 0;  // Wraps like the 32-bit sum it stands for.
    const std::size_t count = parts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::int32_t> part = ToInt(parts[i]);
        if (!part) return std::nullopt;
        // For "1.2.3" the weights are 100000000, 10000 and 1, giving 100020003.
        const double weight = std::pow(10000.0, static_cast<double>(count - 1 - i));
        // The limit is applied before the cast because converting an out-of-range double to an
        // integer is undefined.
        const std::int32_t clamped = weight >= std::numeric_limits<std::int32_t>::max()
                                         ? std::numeric_limits<std::int32_t>::max()
                                         : static_cast<std::int32_t>(weight);
        sum += static_cast<std::uint32_t>(*part) * static_cast<std::uint32_t>(clamped);
    }
    return static_cast<std::int32_t>(sum);
}

}  // namespace GameFrameWork
