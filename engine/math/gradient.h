#pragma once

#include <span>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A colour at a place in [0, 1] of a gradient; alpha comes from the alpha keys.
struct GradientColorKey {
    static void Reflect(TypeBuilder<GradientColorKey>& type);

    Color color;
    float time = 0;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color, float time) : color(color), time(time) {}
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    static void Reflect(TypeBuilder<GradientAlphaKey>& type);

    float alpha = 1;
    float time = 0;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode : std::int32_t {
    Blend = 0,  ///< Linear between neighbouring keys.
    Fixed = 1,  ///< The value of the first key at or after the place, without blending.
};

/// Colour and alpha keys over [0, 1], each sorted by time. Held by reference, like other engine objects.
class Gradient : public Object {
public:
    static void Reflect(TypeBuilder<Gradient>& type);

    /// White and opaque from 0 to 1.
    Gradient();

    /// At `time`, clamped to [0, 1]. Before the first key its value holds, and after the last key the last value.
    Color Evaluate(float time) const;

    /// Replaces every key; each list is sorted by time. Throws an `Error` for an empty list.
    void SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
    void SetColorKeys(std::span<const GradientColorKey> keys) { SetKeys(keys, _alphaKeys); }
    void SetAlphaKeys(std::span<const GradientAlphaKey> keys) { SetKeys(_colorKeys, keys); }

    GradientMode mode = GradientMode::Blend;

    friend bool operator==(const Gradient& a, const Gradient& b) {
        return a._colorKeys == b._colorKeys && a._alphaKeys == b._alphaKeys && a.mode == b.mode;
    }

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace Engine
