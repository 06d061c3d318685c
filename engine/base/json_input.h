#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// What every reader of JSON from outside (package files, content, the player's saved data) shares: bounded parsing
/// and numbers checked against the type that keeps them.
namespace Engine::JsonInput {

/// Arrays and objects nest no deeper than this in any file we read; real content stays below 30 levels. Deeper
/// nesting would only feed the recursion of the readers and writers that walk a tree.
constexpr int maxDepth = 256;

/// Thrown by `Parse` for text nested deeper than its bound.
class TooDeep : public std::runtime_error {
public:
    explicit TooDeep(int depth) : std::runtime_error(fmt::format("arrays and objects nest deeper than {}", depth)) {}
};

/// Parses `text` as nlohmann's `parse` does (throwing its `parse_error`), and throws `TooDeep` for nesting deeper
/// than `depth`.
template <class Json = nlohmann::ordered_json>
Json Parse(std::string_view text, int depth = maxDepth) {
    return Json::parse(text, [depth](int level, nlohmann::json::parse_event_t event, Json&) {
        if (level >= depth && (event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start))
            throw TooDeep(depth);
        return true;
    });
}

/// A JSON number as the integer type T. A fraction or a number beyond T's range is refused, not narrowed: `fail`
/// is called with the reason and must not return. `typeName` names T in the reason. A value that is no number
/// throws nlohmann's type error, for the caller to name the kind it expected.
template <class T, class Json, class Fail>
T Whole(const Json& json, std::string_view typeName, Fail&& fail) {
    if (json.is_number_unsigned()) {
        const std::uint64_t number = json.template get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(number);
    } else if (json.is_number_integer()) {
        const std::int64_t number = json.template get<std::int64_t>();
        if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max())
            return static_cast<T>(number);
    } else if (json.is_number_float()) {
        const double number = json.template get<double>();
        if (number != std::trunc(number)) fail(fmt::format("{} is no whole number for type {}", json.dump(), typeName));
        // 2^63 and beyond do not fit an int64; every smaller whole double does.
        if (number >= -std::ldexp(1.0, std::numeric_limits<T>::digits) &&
            number < std::ldexp(1.0, std::numeric_limits<T>::digits))
            return static_cast<T>(number);
    } else {
        return json.template get<T>();
    }
    fail(fmt::format("{} is out of range of type {}", json.dump(), typeName));
    return T{};  // Not reached: `fail` throws.
}

/// A JSON number as a float or double; one that overflows the type to an infinity is refused through `fail`.
template <class T, class Json, class Fail>
T Finite(const Json& json, std::string_view typeName, Fail&& fail) {
    const double number = json.template get<double>();
    if (!std::isfinite(static_cast<T>(number)))
        fail(fmt::format("{} is out of range of type {}", json.dump(), typeName));
    return static_cast<T>(number);
}

}  // namespace Engine::JsonInput
