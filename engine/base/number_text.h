#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Numbers as text, the same on every machine: no locale, "." as the decimal point, "E+15" / "E-05" exponents.
///
/// Layout: plain digits while the decimal exponent of the value lies in (-5, limit); otherwise one digit, the rest
/// after ".", then "E", a sign and at least two exponent digits. The limit is 15 for doubles and 7 for floats.
/// Not-a-number is "NaN", infinities "Infinity" and "-Infinity"; a negative zero keeps its sign ("-0").
namespace NumberText {

/// At most 15 significant digits, trailing zeros dropped: 0.1f widened gives "0.100000001490116", 1e15 "1E+15".
std::string General15(double value);
/// The shortest text that reads back as the same double.
std::string RoundTrip(double value);
/// The shortest text that reads back as the same float.
std::string RoundTrip(float value);
std::string Integer(std::int64_t value);
std::string Integer(std::uint64_t value);

// Parsing accepts white space around the number and a leading "+" or "-". Integers are decimal digits only; any other
// text, or a value out of range, gives nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
/// Decimal or exponent form, "NaN", "Infinity"; a value beyond the range reads as an infinity, below it as zero.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

// The same, throwing an `Error` that quotes the text.
std::int32_t ToInt32(std::string_view text);
std::int64_t ToInt64(std::string_view text);
double ToDouble(std::string_view text);

}  // namespace NumberText
}  // namespace Engine
