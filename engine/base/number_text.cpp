#include "engine/base/number_text.h"

#include <locale.h>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/base/error.h"

namespace Engine::NumberText {
namespace {

constexpr int doubleExponentLimit = 15;
constexpr int floatExponentLimit = 7;
constexpr int smallestPlainExponent = -4;

// Lays out significant `digits` (no leading or trailing zeros, at least one) whose first digit stands at the decimal
// exponent `exponent`.
std::string Layout(bool negative, std::string_view digits, int exponent, int exponentLimit) {
    std::string text;
    if (negative) text += '-';
    const int count = static_cast<int>(digits.size());
    if (exponent >= exponentLimit || exponent < smallestPlainExponent) {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits.substr(1));
        }
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits);
    } else if (count <= exponent + 1) {
        text.append(digits);
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text.append(digits.substr(0, static_cast<std::size_t>(exponent + 1)));
        text += '.';
        text.append(digits.substr(static_cast<std::size_t>(exponent + 1)));
    }
    return text;
}

// Splits the scientific text "d.ddde+XX" of a finite, non-zero magnitude into significant digits and exponent.
std::string LayoutScientific(bool negative, std::string_view scientific, int exponentLimit) {
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return Layout(negative, digits, exponent, exponentLimit);
}

std::optional<std::string> Special(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    return std::nullopt;
}

template <class Float, class... Precision>
std::string Format(Float value, int exponentLimit, Precision... precision) {
    if (auto special = Special(value)) return *special;
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, precision...);
    return LayoutScientific(std::signbit(value), std::string_view(buffer.data(), result.ptr), exponentLimit);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    // Read the magnitude unsigned so that the most negative value fits.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    using Limits = std::numeric_limits<Integer>;
    if (negative) {
        if (magnitude > static_cast<std::uint64_t>(Limits::max()) + 1) return std::nullopt;
        return static_cast<Integer>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    }
    if (magnitude > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<Integer>(magnitude);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A value out of range: strtod in the C locale tells an overflow (infinity) from an underflow (zero).
template <class Real>
Real OutOfRange(std::string_view digits) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t());
    const std::string copy(digits);
    if constexpr (std::is_same_v<Real, float>) {
        return strtof_l(copy.c_str(), nullptr, cLocale);
    } else {
        return strtod_l(copy.c_str(), nullptr, cLocale);
    }
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    Real value = 0;
    if (EqualsIgnoringCase(text, "NaN")) {
        value = std::numeric_limits<Real>::quiet_NaN();
    } else if (EqualsIgnoringCase(text, "Infinity")) {
        value = std::numeric_limits<Real>::infinity();
    } else {
        // from_chars would also take its own spellings such as "inf".
        if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        if (end != text.data() + text.size()) return std::nullopt;
        if (error == std::errc::result_out_of_range) {
            value = OutOfRange<Real>(text);
        } else if (error != std::errc()) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

}  // namespace

std::string General15(double value) { return Format(value, doubleExponentLimit, 14); }
std::string RoundTrip(double value) { return Format(value, doubleExponentLimit); }
std::string RoundTrip(float value) { return Format(value, floatExponentLimit); }
std::string Integer(std::int64_t value) { return fmt::format("{}", value); }
std::string Integer(std::uint64_t value) { return fmt::format("{}", value); }

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

std::int32_t ToInt32(std::string_view text) {
    if (auto value = ParseInt32(text)) return *value;
    throw Error("\"{}\" is not a 32-bit integer", text);
}
std::int64_t ToInt64(std::string_view text) {
    if (auto value = ParseInt64(text)) return *value;
    throw Error("\"{}\" is not a 64-bit integer", text);
}
double ToDouble(std::string_view text) {
    if (auto value = ParseDouble(text)) return *value;
    throw Error("\"{}\" is not a number", text);
}

}  // namespace Engine::NumberText
