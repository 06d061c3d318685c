/*
 * Stores colour and alpha keys as two separately sorted lists and samples them at a given time.
 * SetKeys establishes what Sample relies on: neither list is empty and both ascend by time.
 * Evaluate runs Sample once per list with the same mode, then joins the results.
 */
#include "engine/math/gradient.h"

#include <algorithm>

#include "engine/base/error.h"

namespace Engine {
namespace {

// The value of sorted keys at `time`; `Blend` mixes neighbours with `lerp`.
template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get, Mix lerp) {
    const auto next =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.time < t; });
    // Also covers a single key and a time exactly on the first key, so a previous key exists
    // below.
    if (next == keys.begin()) return get(keys.front());
    if (next == keys.end()) return get(keys.back());
    if (mode == GradientMode::Fixed) return get(*next);
    const Key& before = *(next - 1);
    const float span = next->time - before.time;
    // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25.
    const float t = span > 0 ? (time - before.time) / span : 1;
    return lerp(get(before), get(*next), t);
}

}  // namespace

Gradient::Gradient() {
    const GradientColorKey colors[] = {{Color::white, 0}, {Color::white, 1}};
    const GradientAlphaKey alphas[] = {{1, 0}, {1, 1}};
    SetKeys(colors, alphas);
}

void Gradient::SetKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty() || alphaKeys.empty()) throw Error("a gradient needs at least one colour and one alpha key");
    std::vector<GradientColorKey> colors(colorKeys.begin(), colorKeys.end());
    std::vector<GradientAlphaKey> alphas(alphaKeys.begin(), alphaKeys.end());
    // Stable, so keys sharing a time keep the caller's order: sampling at that time gives the
    // first, and blending onwards starts from the last, which makes a hard step.
    std::stable_sort(colors.begin(), colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // Assigned only after both copies are sorted, since the spans may view these very members, as
    // in SetColorKeys.
    _colorKeys = std::move(colors);
    _alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color color = Sample<GradientColorKey, Color>(
        _colorKeys, time, mode, [](const GradientColorKey& key) { return key.color; },
        [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // Replaces whatever alpha the colour keys carried.
    color.a = Sample<GradientAlphaKey, float>(
        _alphaKeys, time, mode, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
    return color;
}

}  // namespace Engine
