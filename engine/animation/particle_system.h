#pragma once

#include <vector>

#include "engine/base/random.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"

namespace Engine {

class ParticleSystem;

enum class ParticleSystemSimulationSpace : std::int32_t { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior : std::int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType : std::int32_t { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };

/// The settings that every particle starts from and the system's clock. Values that vary per particle take a
/// random value between the two ends given (a max below the value means constant).
struct ParticleMainModule {
    static void Reflect(TypeBuilder<ParticleMainModule>& type);

    float duration = 5;  ///< Seconds of one emission cycle.
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5, startLifetimeMax = -1;  ///< Seconds.
    float startSpeed = 5, startSpeedMax = -1;        ///< Units per second along the shape's direction.
    float startSize = 1, startSizeMax = -1;
    float startRotation = 0;  ///< Degrees about the view axis.
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  ///< Times 9.81 units per second squared downwards.
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    std::int32_t maxParticles = 1000;
};

/// A number of particles born at a time of each cycle.
struct ParticleBurst {
    static void Reflect(TypeBuilder<ParticleBurst>& type);
    float time = 0;
    std::int32_t count = 0;
};

/// How many particles are born: a rate over time and bursts.
struct ParticleEmissionModule {
    static void Reflect(TypeBuilder<ParticleEmissionModule>& type);

    bool enabled = true;
    float rateOverTime = 10;  ///< Particles per second.
    std::vector<ParticleBurst> bursts;
};

/// Where particles are born and which way they go.
struct ParticleShapeModule {
    static void Reflect(TypeBuilder<ParticleShapeModule>& type);

    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;  ///< Degrees of the cone's half-opening.
    float radius = 1;
    Vector3 scale{1, 1, 1};  ///< Of the box.
};

/// Colour and size by the share of a particle's life that has passed.
struct ParticleColorOverLifetimeModule {
    static void Reflect(TypeBuilder<ParticleColorOverLifetimeModule>& type);
    bool enabled = false;
    Ref<Gradient> color;  ///< White when none.
};
struct ParticleSizeOverLifetimeModule {
    static void Reflect(TypeBuilder<ParticleSizeOverLifetimeModule>& type);
    bool enabled = false;
    Ref<AnimationCurve> size;  ///< 1 when none or empty.
};

/// What scripts hold for a module of a system (`system.main`): its settings, read and written in the system
/// itself. Using one whose system is gone is an error.
template <class Module>
class ParticleModuleRef final : public Object {
public:
    static void Reflect(TypeBuilder<ParticleModuleRef>& type);

    using Access = Module& (*)(ParticleSystem& system);
    ParticleModuleRef(ParticleSystem* system, Access access) : _system(system), _access(access) {}
    Module& get() const { return _access(*_system); }

private:
    Handle<ParticleSystem> _system;
    Access _access;
};

/// One particle as `GetParticles` reports it.
struct Particle {
    static void Reflect(TypeBuilder<Particle>& type);
    Vector3 position, velocity;
    float remainingLifetime = 0, startLifetime = 0, startSize = 1, rotation = 0;
    Color startColor{1, 1, 1, 1};
};

/// Emits, moves and ages particles; its `ParticleSystemRenderer` draws them as camera-facing squares. Steps in the
/// frame's animation phase. With `useAutoRandomSeed` off, a system replays the same particles from its
/// `randomSeed` each time it restarts, so equal steps give equal frames. Scripts reach the modules as objects that
/// write through (`system.main.loop = false` changes the system); templates and copies hold them as records.
class ParticleSystem final : public Behaviour {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    ParticleSystem();

    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    ParticleMainModule& main() { return _main; }
    const ParticleMainModule& main() const { return _main; }
    ParticleEmissionModule& emission() { return _emission; }
    ParticleShapeModule& shape() { return _shape; }
    ParticleColorOverLifetimeModule& colorOverLifetime() { return _colorOverLifetime; }
    ParticleSizeOverLifetimeModule& sizeOverLifetime() { return _sizeOverLifetime; }

    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
    bool isEmitting() const { return _playing && _emitting; }
    /// Emitting, or holding particles (itself, or with children any system below it).
    bool IsAlive(bool withChildren = true) const;
    /// Seconds into the current cycle.
    float time() const { return _time; }
    void SetTime(float time) { _time = time; }
    int particleCount() const { return int(_particles.size()); }
    std::vector<Particle> GetParticles() const;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Moves the simulation on by `seconds` (from the start when `restart`), in fixed steps of 0.02 s when
    /// `fixedTimeStep`, and leaves it paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    /// Bears `count` particles at once.
    void Emit(int count);

    /// Advances by `deltaTime` seconds of the frame; the animation phase calls it with the frame's clock.
    void Step(float deltaTime);
    static void StepAll(float deltaTime, float unscaledDeltaTime);

    /// Fills `mesh` with the particles as squares facing a viewer at `eye` looking along `viewForward`, in world
    /// space.
    void BuildMesh(Mesh& mesh, const Vector3& eye, const Vector3& viewForward) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Live {
        Vector3 position, velocity;
        float age, lifetime, size, rotation;
        Color color;
    };
    template <class F>
    void Each(bool withChildren, F&& apply);
    void Restart();
    void Advance(float seconds);
    void Spawn(int count);
    float Pick(float min, float max);

    ParticleMainModule _main;
    ParticleEmissionModule _emission;
    ParticleShapeModule _shape;
    ParticleColorOverLifetimeModule _colorOverLifetime;
    ParticleSizeOverLifetimeModule _sizeOverLifetime;
    std::vector<Live> _particles;
    RandomGenerator _random;
    float _time = 0;
    float _delayLeft = 0;
    float _emitDebt = 0;  // Particles owed by the rate, below one.
    bool _playing = false, _paused = false, _emitting = false;
    bool _started = false;  // Played at least once, so that the seed is set.
};

/// Draws the particles of the `ParticleSystem` on its object. Uses "Hidden/Internal-Colored" (vertex colours)
/// unless given another material.
class ParticleSystemRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<ParticleSystemRenderer>& type);

    ParticleSystemRenderer();

    Bounds bounds() const override;
    int partCount() const override;
    bool Prepare(int index, Prepared& out) const override;
    void Draw(int index, Material& material, const Camera& camera) override;

private:
    ParticleSystem* System() const;
    Ref<Mesh> _mesh;
};

}  // namespace Engine
