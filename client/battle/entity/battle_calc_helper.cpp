/*
 * Turns loose numbers from scripts into vectors and quaternions, rotates, and writes the answer
 * back through three references. Nearly all of it is stateless; only EulerDotV works on a shared
 * scratch transform, which is made on demand and outlives scene changes. DirToEuler and EulerToDir
 * convert between the two forms of a direction that the other calls take or return.
 */
#include "client/battle/entity/battle_calc_helper.h"

#include "engine/base/random.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Compared with squared lengths, so a vector shorter than about 0.00001 counts as having no
// direction.
constexpr float zeroSqr = 9.9999994e-11f;
const Vector3 up2D{0, 0, -1};

Vector3 UpFor(bool is2DWorld) { return is2DWorld ? up2D : Vector3::up; }

void Out(const Vector3& v, float& x, float& y, float& z) {
    x = v.x;
    y = v.y;
    z = v.z;
}
}  // namespace

Engine::Transform* BattleCalcHelper::transForCalc() {
    // The reference can still be set after the engine has destroyed the object, so both cases lead
    // to a new one.
    if (!_transForCalc || _transForCalc->destroyed()) {
        _transForCalc = Engine::SceneObject::Create("TransForCalc");
        // Keeps the scratch object out of view and out of saved scenes; the next call keeps it
        // through scene loads.
        _transForCalc->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::SceneObject::DontDestroyOnLoad(_transForCalc.get());
    }
    return &_transForCalc->transform();
}

void BattleCalcHelper::LookRotationDotV(float fx, float fy, float fz, float x, float y, float z, bool is2DWorld,
                                        float& rx, float& ry, float& rz) {
    const Vector3 f{fx, fy, fz}, v{x, y, z};
    // Turns v from the frame of f into the world: f (1, 0, 0) and v (0, 0, 2) give (2, 0, 0).
    // Without a usable f, v comes back unturned.
    Out(f.sqrMagnitude() < zeroSqr ? v : Quaternion::LookRotation(f, UpFor(is2DWorld)) * v, rx, ry, rz);
}

void BattleCalcHelper::EulerDotV(float ex, float ey, float ez, float vx, float vy, float vz, bool is2DWorld, float& rx,
                                 float& ry, float& rz) {
    Engine::Transform& t = *transForCalc();
    const Vector3 v{vx, vy, vz};
    if (v.sqrMagnitude() >= zeroSqr) t.SetRotation(Quaternion::LookRotation(v, UpFor(is2DWorld)));
    // The angles turn about the axes already aligned with v, not the world's. The result is the
    // forward axis, so the length of v is lost: v (0, 0, 5) with zero angles gives (0, 0, 1).
    t.Rotate(Vector3{ex, ey, ez}, Engine::Transform::Space::Self);
    Out(t.forward(), rx, ry, rz);
}

void BattleCalcHelper::AngleAxisDotV(float angle, float axisX, float axisY, float axisZ, float vx, float vy, float vz,
                                     float& rx, float& ry, float& rz) {
    // The length of the vector is kept: 180 degrees about (0, 1, 0) takes (0, 0, 3) to (0, 0, -3).
    Out(Quaternion::AngleAxis(angle, {axisX, axisY, axisZ}) * Vector3{vx, vy, vz}, rx, ry, rz);
}

void BattleCalcHelper::RotV(float x1, float y1, float z1, float x2, float y2, float z2, float& rx, float& ry,
                            float& rz) {
    // The second triple is read as angles and passed through a quaternion, so 370 and 10 degrees
    // count alike; the outcome is then rotated as a plain vector.
    const Vector3 canonical = Quaternion::Euler(x2, y2, z2).eulerAngles();
    Out(Quaternion::Euler(x1, y1, z1) * canonical, rx, ry, rz);
}

void BattleCalcHelper::RotDirAndEuler(float x1, float y1, float z1, float x2, float y2, float z2, float& rx, float& ry,
                                      float& rz) {
    // The right-hand factor acts first, so the angles are applied within the frame of the
    // direction. Zero angles return the direction at length 1.
    const Quaternion r = Quaternion::LookRotation({x1, y1, z1}) * Quaternion::Euler(x2, y2, z2);
    Out(r * Vector3::forward, rx, ry, rz);
}

void BattleCalcHelper::RotPoint(float px, float py, float pz, float vx, float vy, float vz, float& rx, float& ry,
                                float& rz) {
    Out(Quaternion::LookRotation({vx, vy, vz}) * Vector3{px, py, pz}, rx, ry, rz);
}

void BattleCalcHelper::RandomConeAngle(float angle, float& rx, float& ry, float& rz) {
    const float r = Engine::Random::Range(0.0f, 2 * angle);
    const float s = Engine::Random::Range(0.0f, 360.0f);
    // Tilts about x by -angle to +angle, then spins that tilt about z. With angle 30, a draw of 45
    // tilts by 15 degrees. The tilt is drawn evenly, so directions gather towards the cone's axis.
    const Quaternion q = Quaternion::AngleAxis(s, {0, 0, 1}) * Quaternion::AngleAxis(r - angle, {1, 0, 0});
    // The result is a set of angles, not a direction; EulerToDir makes a direction of it.
    Out(q.eulerAngles(), rx, ry, rz);
}

void BattleCalcHelper::DirToEuler(float sx, float sy, float sz, float& rx, float& ry, float& rz) {
    Out(Quaternion::LookRotation({sx, sy, sz}).eulerAngles(), rx, ry, rz);
}

void BattleCalcHelper::EulerToDir(float sx, float sy, float sz, float& rx, float& ry, float& rz) {
    Out(Quaternion::Euler(sx, sy, sz) * Vector3::forward, rx, ry, rz);
}

void BattleCalcHelper::UISceneObjectToWorldPoint(Engine::SceneObject*, float, float& rx, float& ry, float& rz) {
    rx = ry = rz = 1;
}

}  // namespace JovScripts::Logic::Battle
