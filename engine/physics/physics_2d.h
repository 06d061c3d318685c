#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/scene/component.h"

namespace Engine {

class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// The flat world's settings.
class Physics2D {
public:
    static void Reflect(TypeBuilder<Physics2D>& type);

    /// World units a second squared; (0, -9.81) at start.
    static inline Vector2 gravity{0, -9.81f};
};

/// A body in the x-y plane. Each physics step moves its object by its velocity (and turns it about z by its
/// angular velocity); a dynamic body also falls under `Physics2D.gravity` times `gravityScale`. 2D bodies do not
/// collide with each other or with 3D colliders.
class Rigidbody2D final : public Component {
public:
    static void Reflect(TypeBuilder<Rigidbody2D>& type);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    /// Degrees a second, about z.
    float angularVelocity = 0;
    bool simulated = true;

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(const Vector2& velocity);
    float mass() const { return _mass; }
    /// Above 0; smaller values are taken as 1e-4.
    void SetMass(float mass);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    Vector2 position() const;
    /// Moves the object there at once.
    void MovePosition(const Vector2& position);
    /// Changes the velocity of a dynamic body: by force × step / mass, or by impulse / mass.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);

    /// Moves every live body by `seconds`; the physics step calls it.
    static void StepAll(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _velocity;
    Vector2 _force;  // Gathered until the next step.
    float _mass = 1;
};

/// A flat shape on its object. 2D colliders only hold their settings for the scripts that switch and size them.
class Collider2D : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider2D>& type);

    bool isTrigger = false;
    Vector2 offset;

    /// The 2D body on its object or a parent, or null.
    Rigidbody2D* attachedRigidbody() const;

protected:
    Collider2D() = default;
};

class BoxCollider2D final : public Collider2D {
public:
    static void Reflect(TypeBuilder<BoxCollider2D>& type);
    Vector2 size{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    static void Reflect(TypeBuilder<CircleCollider2D>& type);
    float radius = 0.5f;
};

/// An outline of one or more closed paths, in the object's local x-y plane. Path 0 starts as a unit square.
class PolygonCollider2D final : public Collider2D {
public:
    static void Reflect(TypeBuilder<PolygonCollider2D>& type);

    int pathCount() const { return int(_paths.size()); }
    /// Setting a smaller count drops the last paths; a larger one adds empty paths. Throws below 0.
    void SetPathCount(int count);
    /// Throws for an index outside [0, pathCount).
    const std::vector<Vector2>& GetPath(int index) const;
    /// Grows the path count to reach `index`; throws below 0.
    void SetPath(int index, std::vector<Vector2> points);
    /// Path 0; setting it makes it the only path.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { _paths.assign(1, std::move(points)); }

private:
    std::vector<std::vector<Vector2>> _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace Engine
