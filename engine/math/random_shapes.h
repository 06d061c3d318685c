#pragma once

#include "engine/base/random.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine::Random {

// Uniform samples from the shared generator.

/// A point inside the circle of radius 1.
Vector2 insideUnitCircle();
/// A point inside the sphere of radius 1.
Vector3 insideUnitSphere();
/// A point on the sphere of radius 1.
Vector3 onUnitSphere();
/// A rotation, uniform over all rotations.
Quaternion rotation();
inline Quaternion rotationUniform() { return rotation(); }
/// An opaque colour from hue, saturation, value (and alpha) ranges, each within [0, 1].
Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1, float valueMin = 0,
               float valueMax = 1, float alphaMin = 1, float alphaMax = 1);

}  // namespace Engine::Random
