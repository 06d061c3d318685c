/*
 * Reads and writes body velocities as plain numbers, sizes sprites and casts rays. A setter that
 * names only some axes reads the current velocity first and writes it back whole, because the body
 * takes a complete vector.
 */
#include "client/lua/api/script_physics.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"

namespace GameFrameWork {

void ScriptPhysics::GetRigidbodyVelocity(const Engine::Rigidbody& body, float& x, float& y, float& z) {
    const Engine::Vector3 v = body.velocity();
    x = v.x;
    y = v.y;
    z = v.z;
}

// Y and Z come from the current velocity: (1, 2, 3) with x = 5 becomes (5, 2, 3).
void ScriptPhysics::SetRigidbodyVelocityX(Engine::Rigidbody& body, float x) {
    Engine::Vector3 v = body.velocity();
    v.x = x;
    body.SetVelocity(v);
}

void ScriptPhysics::SetRigidbodyVelocityY(Engine::Rigidbody& body, float y) {
    Engine::Vector3 v = body.velocity();
    v.y = y;
    body.SetVelocity(v);
}

void ScriptPhysics::SetRigidbodyVelocityZ(Engine::Rigidbody& body, float z) {
    Engine::Vector3 v = body.velocity();
    v.z = z;
    body.SetVelocity(v);
}

void ScriptPhysics::SetRigidbodyVelocityXZ(Engine::Rigidbody& body, float x, float z) {
    // Y is carried over, so a fall or jump in progress goes on while the ground speed changes.
    body.SetVelocity({x, body.velocity().y, z});
}

void ScriptPhysics::SetRigidbodyVelocityXY(Engine::Rigidbody& body, float x, float y) {
    body.SetVelocity({x, y, body.velocity().z});
}

void ScriptPhysics::SetRigidbodyVelocityYZ(Engine::Rigidbody& body, float y, float z) {
    body.SetVelocity({body.velocity().x, y, z});
}

void ScriptPhysics::GetRigidbody2DVelocity(const Engine::Rigidbody2D& body, float& x, float& y) {
    x = body.velocity().x;
    y = body.velocity().y;
}

void ScriptPhysics::SetSpriteSize(Engine::SpriteRenderer& renderer, float width, float height) {
    renderer.SetSize({width, height});
}

Engine::RaycastHit ScriptPhysics::GetRaycaseHitInfo(const Engine::Vector3& origin, const Engine::Vector3& direction) {
    Engine::RaycastHit hit;
    // Clears whatever a missed cast may have left in `hit`, so a miss comes back as a default hit.
    if (!Engine::Physics::Raycast(origin, direction, hit)) hit = Engine::RaycastHit();
    return hit;
}

}  // namespace GameFrameWork
