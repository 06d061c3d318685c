/*
 * Converts colours between float and byte components, gamma and linear light, and RGB and HSV.
 * Float to byte clamps and rounds, while mixing byte colours truncates. Both hue conversions use
 * Mathf::Repeat, whose result can equal its upper limit, so each handles that end itself.
 */
#include "engine/math/color.h"

#include "engine/base/error.h"

namespace Engine {
namespace {

std::uint8_t ToByte(float component) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(component) * 255));
}

// The subtraction runs in int, so b may be below a. From 100 to 200 at 2 gives 300, stored as 44.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(a + (b - a) * t));
}

}  // namespace

float Color::operator[](int index) const {
    if (index < 0 || index > 3) throw Error("a colour has no component {}", index);
    // Steps on from r, so the members must stay declared in the order r, g, b, a.
    return (&r)[index];
}

float& Color::operator[](int index) {
    if (index < 0 || index > 3) throw Error("a colour has no component {}", index);
    return (&r)[index];
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float range = max - min;
    v = max;
    if (range <= 0) {
        h = 0;
        s = 0;
        return;
    }
    s = max > 0 ? range / max : 0;
    float sixths = 0;  // The hue in sixths of the circle.
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / range;
    } else if (max == rgb.g) {
        sixths = 2 + (rgb.b - rgb.r) / range;
    } else {
        sixths = 4 + (rgb.r - rgb.g) / range;
    }
    // Red with more blue than green is negative here: (1, 0, 0.5) gives -0.5 sixths, which wraps
    // to about 0.917.
    h = Mathf::Repeat(sixths / 6, 1);
    if (h >= 1) h = 0;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s == 0) {
        const float grey = hdr ? v : Mathf::Clamp01(v);
        return {grey, grey, grey, 1};
    }
    const float sixths = Mathf::Repeat(h, 1) * 6;
    // A wrapped hue of 1 gives 6 sixths; the clamp keeps the row at 5 and f becomes 1, the same
    // colour as hue 0.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(sixths), 0, 5);
    const float f = sixths - static_cast<float>(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // Each row picks red, green and blue from v, p, q, t. Hue 0.5 with s and v at 1 is sector 3, f
    // 0: p, q, v, or (0, 1, 1).
    static constexpr int order[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
    const float values[4] = {v, p, q, t};
    Color rgb(values[order[sector][0]], values[order[sector][1]], values[order[sector][2]], 1);
    if (!hdr) rgb = {Mathf::Clamp01(rgb.r), Mathf::Clamp01(rgb.g), Mathf::Clamp01(rgb.b), 1};
    return rgb;
}

Color32::Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

std::uint8_t Color32::operator[](int index) const {
    if (index < 0 || index > 3) throw Error("a colour has no component {}", index);
    return (&r)[index];
}

std::uint8_t& Color32::operator[](int index) {
    if (index < 0 || index > 3) throw Error("a colour has no component {}", index);
    return (&r)[index];
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

}  // namespace Engine
