#pragma once

#include <cstdint>

namespace Engine {

class Registry;

/// What a tween does at the end of each loop but the last.
enum class LoopType : std::int32_t {
    Restart,      ///< Starts over from the start value.
    Yoyo,         ///< Goes back and forth.
    Incremental,  ///< Goes on from where the loop ended, by the same change again.
};

/// When a tween advances.
enum class UpdateType : std::int32_t {
    Normal,  ///< After routines and delayed calls, every frame.
    Late,    ///< After the late updates, before the cameras draw.
    Fixed,   ///< In every fixed step, by the fixed step's time.
    Manual,  ///< Only through `Tweens::ManualUpdate`.
};

/// How a path joins its points.
enum class PathType : std::int32_t {
    Linear,       ///< Straight segments.
    CatmullRom,   ///< A smooth curve through every point.
    CubicBezier,  ///< Points in threes: where a segment ends, then its control near its start and near its end.
};

/// Which plane a path lies in, for orienting along it.
enum class PathMode : std::int32_t { Ignore, Full3D, TopDown2D, Sidescroller2D };

/// How a rotation tween reaches its end angles.
enum class RotateMode : std::int32_t {
    Fast,           ///< The shortest way to the end rotation, never more than 360 degrees.
    FastBeyond360,  ///< Each Euler angle goes the whole way, so 720 turns twice.
    WorldAxisAdd,   ///< Adds the angles about the world axes to the start rotation.
    LocalAxisAdd,   ///< Adds the angles about the object's own axes.
};

/// Which characters stand in for the part of a text not typed in yet.
enum class ScrambleMode : std::int32_t { None, All, Uppercase, Lowercase, Numerals, Custom };

/// Only one axis (or none) may be left free by a look-at tween.
enum class AxisConstraint : std::int32_t { None = 0, X = 2, Y = 4, Z = 8, W = 16 };

/// Registers the tween module's types. The reflect, maths, scene and graphics types must be registered first.
void RegisterTweenTypes(Registry& registry);

}  // namespace Engine
