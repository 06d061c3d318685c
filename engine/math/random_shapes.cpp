/*
 * Draws random points, rotations and colours by reshaping uniform numbers from the shared
 * generator. The roots correct for area and volume, which a plain uniform radius would crowd
 * toward the centre.
 */
#include "engine/math/random_shapes.h"

namespace Engine::Random {

Vector2 insideUnitCircle() {
    const float angle = Range(0.0f, 2 * Mathf::PI);
    // A quarter of the draws fall below 0.25 and so land within radius 0.5, which holds a quarter
    // of the area.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * Mathf::PI);
    // The clamp keeps rounding from putting a negative under the root; z = 0.6 gives a ring of
    // radius 0.8.
    const float ring = std::sqrt(Mathf::Max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so a draw of 0.125 gives radius 0.5.
Vector3 insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion rotation() {
    // Three uniform numbers mapped onto the unit 4-sphere.
    const float u = value(), v = Range(0.0f, 2 * Mathf::PI), w = Range(0.0f, 2 * Mathf::PI);
    const float a = std::sqrt(1 - u), b = std::sqrt(u);
    // a² + b² is 1, so normalising only removes rounding error.
    return Quaternion(a * std::sin(v), a * std::cos(v), b * std::sin(w), b * std::cos(w)).normalized();
}

Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin, float valueMax,
               float alphaMin, float alphaMax) {
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

}  // namespace Engine::Random
