#pragma once

#include "engine/base/object.h"

namespace Engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Vector maths for the battle scripts; angles in degrees, results as three extra numbers. Look rotations use up
/// (0, 0, -1) in the 2D world and (0, 1, 0) otherwise.
class BattleCalcHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleCalcHelper>& type);

    /// A hidden scratch transform, made on first use and kept.
    static Engine::Transform* transForCalc();

    static void LookRotationDotV(float fx, float fy, float fz, float x, float y, float z, bool is2DWorld, float& rx,
                                 float& ry, float& rz);
    static void EulerDotV(float ex, float ey, float ez, float vx, float vy, float vz, bool is2DWorld, float& rx,
                          float& ry, float& rz);
    static void AngleAxisDotV(float angle, float axisX, float axisY, float axisZ, float vx, float vy, float vz,
                              float& rx, float& ry, float& rz);
    static void RotV(float x1, float y1, float z1, float x2, float y2, float z2, float& rx, float& ry, float& rz);
    static void RotDirAndEuler(float x1, float y1, float z1, float x2, float y2, float z2, float& rx, float& ry,
                               float& rz);
    static void RotPoint(float px, float py, float pz, float vx, float vy, float vz, float& rx, float& ry, float& rz);
    static void RandomConeAngle(float angle, float& rx, float& ry, float& rz);
    static void DirToEuler(float sx, float sy, float sz, float& rx, float& ry, float& rz);
    static void EulerToDir(float sx, float sy, float sz, float& rx, float& ry, float& rz);
    /// Always (1, 1, 1): no conversion is made.
    static void UISceneObjectToWorldPoint(Engine::SceneObject* object, float distance, float& rx, float& ry, float& rz);

private:
    static inline Engine::Ref<Engine::SceneObject> _transForCalc;
};

}  // namespace JovScripts::Logic::Battle
