#pragma once

#include <cstdint>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace Engine {

/// A colour of four floats, normally in [0, 1]; values above 1 are allowed for bright (HDR) colours.
struct Color {
    static void Reflect(TypeBuilder<Color>& type);

    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    /// Component 0 to 3; throws an `Error` for any other index.
    float operator[](int index) const;
    float& operator[](int index);

    /// Perceived brightness.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    /// From sRGB to linear, alpha unchanged.
    Color linear() const;
    /// From linear to sRGB, alpha unchanged.
    Color gamma() const;

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// Hue, saturation and value, each in [0, 1].
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    /// Opaque. Without `hdr` the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return x * d; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    /// Equal when less than 1e-5 apart as four-vectors.
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
};

inline constexpr Color Color::red{1, 0, 0, 1}, Color::green{0, 1, 0, 1}, Color::blue{0, 0, 1, 1},
    Color::white{1, 1, 1, 1}, Color::black{0, 0, 0, 1}, Color::yellow{1, 0.921568632f, 0.0156862754f, 1},
    Color::cyan{0, 1, 1, 1}, Color::magenta{1, 0, 1, 1}, Color::gray{0.5f, 0.5f, 0.5f, 1},
    Color::grey{0.5f, 0.5f, 0.5f, 1}, Color::clear{0, 0, 0, 0};

/// A colour of four bytes.
struct Color32 {
    static void Reflect(TypeBuilder<Color32>& type);

    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    /// Each component clamped to [0, 1] and rounded to the nearest of 256 steps.
    explicit Color32(Color color);
    constexpr explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    /// Throws an `Error` outside 0 to 3.
    std::uint8_t operator[](int index) const;
    std::uint8_t& operator[](int index);

    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Rounds toward zero, wrapping outside the byte range.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);

    friend bool operator==(Color32, Color32) = default;
};

}  // namespace Engine
