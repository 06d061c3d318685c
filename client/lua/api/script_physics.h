/*
 * Gives scripts number-based calls for colliders, character controllers, rigid bodies and sprite
 * sizes. One-step calls are inline and pack the numbers into an engine vector. Those that unpack a
 * vector, keep some velocity components or need further headers are defined in the source file. No
 * state is held here, so the effect of a call lies in the engine object passed in or in its out
 * parameters.
 */
#pragma once

#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
// A declaration is enough because the header only names the type by reference; the source file
// includes the full class.
class SpriteRenderer;
}

namespace GameFrameWork {

/// The script API's helpers on physics bodies, colliders, character controllers and sprite sizes, vectors as
/// numbers. The "XZ" forms move on the ground plane.
struct ScriptPhysics {
    static void SetCapsuleColliderCenter(Engine::CapsuleCollider& collider, float x, float y, float z) {
        collider.SetCenter({x, y, z});
    }
    static void SetBoxColliderSize(Engine::BoxCollider& collider, float x, float y, float z) {
        collider.SetSize({x, y, z});
    }
    static void SetCharacterControllerCenter(Engine::CharacterController& controller, float x, float y, float z) {
        controller.SetCenter({x, y, z});
    }
    static void CharacterControllerSimpleMove(Engine::CharacterController& controller, float x, float y, float z) {
        controller.SimpleMove({x, y, z});
    }
    // Height is passed as 0, so this call itself asks for no vertical movement.
    static void CharacterControllerSimpleMoveXZ(Engine::CharacterController& controller, float x, float z) {
        controller.SimpleMove({x, 0, z});
    }
    /// The collision flags as an integer.
    static void CharacterControllerMove(Engine::CharacterController& controller, float x, float y, float z,
                                        std::int32_t& flags) {
        // The engine's flag type is cast to a plain integer, which can be handed back through the
        // out parameter.
        flags = std::int32_t(controller.Move({x, y, z}));
    }
    static void CharacterControllerMoveXZ(Engine::CharacterController& controller, float x, float z,
                                          std::int32_t& flags) {
        // Goes through the three-axis form so that the flags are converted in one place.
        CharacterControllerMove(controller, x, 0, z, flags);
    }
    static void MoveRigidbodyPos(Engine::Rigidbody& body, float x, float y, float z) { body.MovePosition({x, y, z}); }
    /// Keeps the body's height.
    static void MoveRigidbodyPosXZ(Engine::Rigidbody& body, float x, float z) {
        // Height is read at the time of the call: a body at (1, 7, 2) sent to x = 4, z = 5 is
        // moved to (4, 7, 5).
        body.MovePosition({x, body.position().y, z});
    }
    static void GetRigidbodyVelocity(const Engine::Rigidbody& body, float& x, float& y, float& z);
    // Replaces all three components; use a form that names single axes to keep the others.
    static void SetRigidbodyVelocity(Engine::Rigidbody& body, float x, float y, float z) {
        body.SetVelocity({x, y, z});
    }
    static void SetRigidbodyVelocityX(Engine::Rigidbody& body, float x);
    static void SetRigidbodyVelocityY(Engine::Rigidbody& body, float y);
    static void SetRigidbodyVelocityZ(Engine::Rigidbody& body, float z);
    static void SetRigidbodyVelocityXZ(Engine::Rigidbody& body, float x, float z);
    static void SetRigidbodyVelocityXY(Engine::Rigidbody& body, float x, float y);
    static void SetRigidbodyVelocityYZ(Engine::Rigidbody& body, float y, float z);
    static void GetRigidbody2DVelocity(const Engine::Rigidbody2D& body, float& x, float& y);
    static void SetRigidbody2DVelocity(Engine::Rigidbody2D& body, float x, float y) { body.SetVelocity({x, y}); }
    // Defined in the source file, since calling the renderer needs its full class.
    static void SetSpriteSize(Engine::SpriteRenderer& renderer, float width, float height);

    /// A ray of unlimited length; an empty hit (no collider) when nothing is in the way.
    static Engine::RaycastHit GetRaycaseHitInfo(const Engine::Vector3& origin, const Engine::Vector3& direction);
};

}  // namespace GameFrameWork
