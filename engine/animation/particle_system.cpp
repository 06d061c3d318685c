/*
 * Simulates particle systems on the CPU and draws them as camera-facing quads. Enabled systems sit
 * in one shared list, which `StepAll` walks each time it is called; `Step` scales the time and
 * `Advance` emits, moves and retires particles. Three flags steer this: `_playing` says a run is
 * under way, `_emitting` that it still gives birth, and `_paused` freezes everything. A run
 * therefore outlasts its emission until the last particle dies. The renderer keeps no particles of
 * its own: it reads those of the system on the same object and rebuilds its mesh for each draw.
 */
#include "engine/animation/particle_system.h"

#include <cmath>

#include "engine/animation/live_list.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shader.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float gravity = 9.81f;         // Units per second squared at a modifier of 1.
constexpr float fixedStep = 0.02f;       // Seconds per step of `Simulate`.
constexpr int maxStepsPerCall = 100000;  // A huge simulate is cut short rather than hang the frame.
// The most particles a system may hold, whatever `maxParticles` says, and the most births that
// rate emission may owe at once.
constexpr int particleCap = 100000;
constexpr float maxStep = 3600;         // Seconds one frame may advance a system, whatever its speed.
constexpr int maxCyclesPerStep = 1000;  // Emission cycles one step runs through; a huge step skips the rest.

// Holds plain pointers, so `OnEnable` and `OnDisable` must stay paired. As a function-local
// static, the list exists before its first use.
LiveList<ParticleSystem>& Systems() {
    static LiveList<ParticleSystem> list;
    return list;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::OnCreate() {
    // A copy of a template starts out sharing the template's gradient and curve: it gets its own.
    if (_colorOverLifetime.color) _colorOverLifetime.color = MakeRef<Gradient>(*_colorOverLifetime.color);
    if (_sizeOverLifetime.size) _sizeOverLifetime.size = MakeRef<AnimationCurve>(*_sizeOverLifetime.size);
}

// `_started` is set by `Restart` and not reset by `Stop` or `OnDisable`, so `playOnAwake` starts a
// system only if it has never run; enabling it again does not replay it.
void ParticleSystem::OnEnable() {
    Systems().Add(this);
    if (object() && !object()->GetComponent<ParticleSystemRenderer>()) object()->AddComponent<ParticleSystemRenderer>();
    if (_main.playOnAwake && !_started) Play(false);
}

// Flags and particles are left as they are, so an interrupted run carries on where it was once the
// system is enabled again.
void ParticleSystem::OnDisable() { Systems().Remove(this); }

// Applies to this system alone when children are not wanted or there is no object. Otherwise the
// systems are gathered as references first, which keeps them and this one alive until the last
// call returns.
template <class F>
void ParticleSystem::Each(bool withChildren, F&& apply) {
    if (!withChildren || !object()) {
        apply(*this);
        return;
    }
    const Ref<ParticleSystem> hold(this);
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : object()->GetComponentsInChildren<ParticleSystem>(true)) systems.emplace_back(system);
    for (const Ref<ParticleSystem>& system : systems) apply(*system);
}

// A stopped system still counts as alive while old particles remain. `Each` is not const, hence
// the cast; the callback only reads.
bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    const_cast<ParticleSystem*>(this)->Each(
        withChildren, [&](ParticleSystem& system) { alive = alive || system._emitting || !system._particles.empty(); });
    return alive;
}

// Positions and velocities are in simulation space. The third value is the time left: a lifetime
// of 5 at age 2 gives 3. The size is the one at birth, without the size curve.
std::vector<Particle> ParticleSystem::GetParticles() const {
    std::vector<Particle> result;
    for (const Live& p : _particles)
        result.push_back({p.position, p.velocity, p.lifetime - p.age, p.lifetime, p.size, p.rotation, p.color});
    return result;
}

// Rewinds the clock, the emission debt and the start delay, but keeps living particles; callers
// that want an empty system clear it themselves. With `useAutoRandomSeed` off, the same
// `randomSeed` starts the same random sequence on each run.
void ParticleSystem::Restart() {
    _random.Seed(std::int32_t(useAutoRandomSeed ? Random::Shared().Next() : randomSeed));
    _time = 0;
    _emitDebt = 0;
    _delayLeft = _main.startDelay;
    _started = true;
}

// A paused run resumes at its old time, and one already playing is left alone. If only leftover
// particles were paused, the pause is lifted and a new run begins beside them.
void ParticleSystem::Play(bool withChildren) {
    Each(withChildren, [](ParticleSystem& system) {
        if (system._paused) {
            system._paused = false;
            if (system._playing) return;
        }
        if (!system._playing) {
            system.Restart();
            system._playing = true;
            system._emitting = true;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    Each(withChildren, [](ParticleSystem& system) {
        if (system._playing || !system._particles.empty()) system._paused = true;
    });
}

// Without clearing, the living particles go on moving until they die, since `Step` still advances
// a system that has any. Lifting the pause matters here: paused leftovers would otherwise stay
// frozen.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    Each(withChildren, [behavior](ParticleSystem& system) {
        system._playing = false;
        system._emitting = false;
        system._paused = false;
        system._time = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    Each(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

// Runs the system ahead at once and leaves it paused, so `Play` continues from that point. The
// seconds go to `Advance` directly, without `simulationSpeed`. Bad input throws before any system
// is touched.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    if (!std::isfinite(seconds) || seconds < 0) throw Error("cannot simulate {} seconds of particles", seconds);
    Each(withChildren, [&](ParticleSystem& system) {
        if (restart) system._particles.clear();
        // An idle, empty system is started even without `restart`; otherwise there would be
        // nothing to advance.
        if (restart || (!system._playing && system._particles.empty())) {
            system.Restart();
            system._playing = true;
            system._emitting = true;
        }
        float left = seconds;
        int steps = 0;
        // With fixed steps, 0.05 seconds run as 0.02, 0.02 and the remaining 0.01. The step limit
        // is reached after about 2000 simulated seconds. Without fixed steps the whole time is a
        // single step.
        while (left > 0 && steps++ < maxStepsPerCall) {
            const float step = fixedTimeStep ? std::min(left, fixedStep) : left;
            system.Advance(step);
            left -= step;
        }
        system._paused = true;
    });
}

// Works on a stopped system too: the new particles alone are enough for `Step` to advance it.
void ParticleSystem::Emit(int count) {
    if (count > 0) Spawn(count);
}

// A maximum below the minimum means a constant value, and draws nothing from the random sequence.
float ParticleSystem::Pick(float min, float max) { return max < min ? min : _random.Range(min, max); }

// Births beyond the cap are dropped, not postponed. A disabled shape emits from the origin along
// +z.
void ParticleSystem::Spawn(int count) {
    const int cap = std::clamp(_main.maxParticles, 0, particleCap);
    const Transform* place = transform();
    const bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World && place;
    for (int i = 0; i < count && int(_particles.size()) < cap; ++i) {
        Vector3 position, direction(0, 0, 1);
        const ParticleShapeModule& shape = _shape;
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Sphere:
                case ParticleSystemShapeType::Hemisphere: {
                    // A uniform `z` with a uniform angle spreads directions evenly over the
                    // sphere; two uniform angles would crowd the poles.
                    const float z = _random.Range(-1.0f, 1.0f), a = _random.Range(0.0f, 2 * Mathf::PI);
                    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                    direction = Vector3(r * std::cos(a), r * std::sin(a), z);
                    if (shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::abs(direction.z);
                    // The cube root fills the volume evenly: a draw of 0.125 lands at half the
                    // radius, which encloses an eighth of the volume.
                    position = direction * (shape.radius * std::cbrt(_random.Value()));
                    break;
                }
                case ParticleSystemShapeType::Box:
                    position =
                        Vector3(_random.Range(-0.5f, 0.5f) * shape.scale.x, _random.Range(-0.5f, 0.5f) * shape.scale.y,
                                _random.Range(-0.5f, 0.5f) * shape.scale.z);
                    break;
                case ParticleSystemShapeType::Circle:
                case ParticleSystemShapeType::Cone: {
                    // The square root fills the disc evenly, as a draw of 0.25 gives half the
                    // radius and a quarter of the area.
                    const float a = _random.Range(0.0f, 2 * Mathf::PI), r = std::sqrt(_random.Value());
                    position = Vector3(std::cos(a) * r * shape.radius, std::sin(a) * r * shape.radius, 0);
                    if (shape.shapeType == ParticleSystemShapeType::Circle) {
                        direction = Vector3(std::cos(a), std::sin(a), 0);
                    } else {
                        // Particles lean out more the further from the axis they start: straight
                        // ahead at the centre, the full angle at the rim. At 45 degrees and `r`
                        // 0.5 the spread is 0.5, about 27 degrees. The clamp stays below 90, where
                        // the tangent has no finite value.
                        const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad) * r;
                        direction = Vector3(std::cos(a) * spread, std::sin(a) * spread, 1).normalized();
                    }
                    break;
                }
            }
        }
        Live p;
        const float speed = Pick(_main.startSpeed, _main.startSpeedMax);
        // The lower limit keeps a lifetime above zero, because `BuildMesh` divides by it.
        p.lifetime = std::max(Pick(_main.startLifetime, _main.startLifetimeMax), 1e-4f);
        p.size = Pick(_main.startSize, _main.startSizeMax);
        p.rotation = _main.startRotation;
        p.color = _main.startColor;
        p.age = 0;
        // World particles are placed once, at birth, and do not follow the object later. Local
        // ones stay relative to it, and `BuildMesh` applies the transform.
        p.position = world ? place->TransformPoint(position) : position;
        p.velocity = (world ? place->TransformDirection(direction) : direction) * speed;
        _particles.push_back(p);
    }
}

// Emission comes first, so particles born in this step also age and move by the whole step.
void ParticleSystem::Advance(float seconds) {
    if (_playing && _emitting) {
        float s = seconds;
        // The delay uses up step time first: 0.5 left of it in a 0.8 second step leaves 0.3 for
        // emission. Living particles still advance by all 0.8 below.
        if (_delayLeft > 0) {
            const float used = std::min(_delayLeft, s);
            _delayLeft -= used;
            s -= used;
        }
        if (s > 0) {
            const float duration = std::isfinite(_main.duration) ? std::max(_main.duration, 1e-3f) : 1e-3f;
            float from = _time;
            float to = _time + s;
            _time = std::fmod(to, duration);  // Where the cycles below end, unless they end sooner.
            // Splits the step at the ends of cycles. With a duration of 5, a looping system at 4
            // that advances 3 covers 4 to 5, then 0 to 2, and ends at 2. The lower limit on
            // `duration` keeps each pass making headway.
            for (int cycle = 0; cycle < maxCyclesPerStep; ++cycle) {
                const float end = std::min(to, duration);
                if (_emission.enabled) {
                    // Fractions carry over between steps: a rate of 10 over 0.25 seconds owes 2.5,
                    // so 2 are born and 0.5 waits. Without this, low rates at short frames would
                    // never emit. The cap also keeps the conversion to `int` in range.
                    _emitDebt += std::max(_emission.rateOverTime, 0.0f) * (end - from);
                    const float owed = std::isfinite(_emitDebt) ? std::min(_emitDebt, float(particleCap)) : 0;
                    const int born = int(owed);
                    _emitDebt = owed - float(born);
                    Spawn(born);
                    // The start is included and the end is not, so a burst on the border of two
                    // steps fires once, in the later one.
                    for (const ParticleBurst& burst : _emission.bursts)
                        if (burst.time >= from && burst.time < end) Spawn(burst.count);
                }
                if (to < duration) {
                    _time = to;
                    break;
                }
                // A single run stops emitting but stays `_playing` until its particles are gone.
                if (!_main.loop) {
                    _time = duration;
                    _emitting = false;
                    break;
                }
                from = 0;
                to -= duration;
            }
        }
    }
    const float fall = gravity * _main.gravityModifier * seconds;
    for (Live& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so a particle already falls within its first step.
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Live& p) { return p.age >= p.lifetime; });
    // Has to follow the removal above, so that a run ends in the same step as its last particle.
    if (!_emitting && _particles.empty()) _playing = false;
}

// `maxStep` applies after scaling, so a high `simulationSpeed` cannot exceed it. Zero, negative or
// non-finite time leaves the system unchanged.
void ParticleSystem::Step(float deltaTime) {
    if (_paused || (!_playing && _particles.empty())) return;
    const float seconds = deltaTime * _main.simulationSpeed;
    if (std::isfinite(seconds) && seconds > 0) Advance(std::min(seconds, maxStep));
}

void ParticleSystem::StepAll(float deltaTime, float unscaledDeltaTime) {
    Systems().Each(
        [&](ParticleSystem& system) { system.Step(system._main.useUnscaledTime ? unscaledDeltaTime : deltaTime); });
}

// Writes one quad per particle in world space, turned towards the view. Only the centres pass
// through the object's transform, so its scale moves particles apart but does not enlarge them.
void ParticleSystem::BuildMesh(Mesh& mesh, const Vector3& eye, const Vector3& viewForward) const {
    (void)eye;
    const bool world = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = world || !transform() ? Matrix4x4::identity : transform()->localToWorldMatrix();
    Vector3 up = Vector3::up;
    // Looking almost straight up or down, within about 8 degrees, the cross product with the up
    // axis nearly vanishes, so another axis stands in.
    if (std::abs(Vector3::Dot(up, viewForward)) > 0.99f) up = Vector3::forward;
    const Vector3 right = Vector3::Cross(up, viewForward).normalized();
    up = Vector3::Cross(viewForward, right).normalized();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(_particles.size() * 4);
    for (const Live& p : _particles) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size;
        if (_sizeOverLifetime.enabled && _sizeOverLifetime.size && _sizeOverLifetime.size->length() > 0)
            size *= _sizeOverLifetime.size->Evaluate(life);
        Color color = p.color;
        if (_colorOverLifetime.enabled && _colorOverLifetime.color)
            color = color * _colorOverLifetime.color->Evaluate(life);
        const Vector3 centre = toWorld.MultiplyPoint3x4(p.position);
        // `c` and `s` carry half the size, so `r` and `u` reach from the centre to the edges. At
        // size 2 without rotation each is 1 long.
        const float a = p.rotation * Mathf::Deg2Rad, c = std::cos(a) * size / 2, s = std::sin(a) * size / 2;
        const Vector3 r = right * c + up * s, u = up * c - right * s;
        const int base = int(vertices.size());
        vertices.insert(vertices.end(), {centre - r - u, centre - r + u, centre + r + u, centre + r - u});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        colors.insert(colors.end(), {color, color, color, color});
        // Two triangles share the diagonal from the first to the third corner. The second particle
        // has `base` 4 and gives 4, 5, 6 and 4, 6, 7.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(triangles);
}

// The fallback material is created by the first renderer and shared by those that follow.
ParticleSystemRenderer::ParticleSystemRenderer() {
    static Ref<Material> fallback;
    if (!fallback) fallback = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    SetSharedMaterial(fallback.get());
}

ParticleSystem* ParticleSystemRenderer::System() const {
    return object() ? object()->GetComponent<ParticleSystem>() : nullptr;
}

// Starts as a point at the object's position, which is also the result without particles. Only
// centres are encapsulated, so the box is then widened by the largest birth size.
Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = System();
    Bounds box(transform()->position(), Vector3());
    if (!system) return box;
    const bool world = system->main().simulationSpace == ParticleSystemSimulationSpace::World;
    float size = 0;
    for (const Particle& p : system->GetParticles()) {
        box.Encapsulate(world ? p.position : transform()->TransformPoint(p.position));
        size = std::max(size, p.startSize);
    }
    box.Expand(size);
    return box;
}

// All particles share one mesh, so there is at most one part, and none without particles or a
// material.
int ParticleSystemRenderer::partCount() const {
    const ParticleSystem* system = System();
    return system && system->particleCount() > 0 ? std::min(materialCount(), 1) : 0;
}

// Reports false for each part: the quads depend on the camera, so the mesh is built in `Draw`.
bool ParticleSystemRenderer::Prepare(int, Prepared&) const { return false; }

void ParticleSystemRenderer::Draw(int, Material& material, const Camera& camera) {
    ParticleSystem* system = System();
    if (!system || system->particleCount() == 0) return;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->name = "particles";
        _mesh->MarkDynamic();
    }
    system->BuildMesh(*_mesh, camera.transform()->position(), camera.transform()->forward());
    // The vertices are already in world space, hence the identity matrix; the object's own would
    // move local particles twice.
    Graphics::DrawMesh(*_mesh, Matrix4x4::identity, material, 0, values(), -1, lightmapScaleOffset);
}

}  // namespace Engine
