/*
 * Picks a shot for each real camera and drives it there: virtual cameras compute a pose and lens,
 * and a brain cuts or blends to the one it shows and writes the result to its own object. The live
 * cameras, live brains, activation counter and running bursts are static state shared by all
 * instances; the two live lists hold plain pointers, added on enable and erased on disable. In a
 * frame, UpdateAll first moves the virtual cameras and then runs the brains. Shake is added last,
 * on the way out, so it never enters the shot a later blend starts from.
 */
#include "engine/graphics/virtual_camera.h"

#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

std::vector<VirtualCamera*>& LiveCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

std::vector<VirtualCameraBrain*>& LiveBrains() {
    static std::vector<VirtualCameraBrain*> brains;
    return brains;
}

std::uint64_t& Activations() {
    static std::uint64_t count = 0;
    return count;
}

struct Burst {
    Vector3 velocity;
    float start, attack, sustain, decay, frequency;

    float end() const { return start + attack + sustain + decay; }
    // Rises linearly, holds, then falls smoothly to zero.
    float Envelope(float t) const {
        // With attack 0, sustain 0.2 and decay 0.7, t = 0.55 is 0.35 into the decay, so fall is
        // 0.5 and the result 0.25 * 2 = 0.5. The comparisons come before the divisions, so an
        // attack or decay of 0 never divides by zero.
        if (t < 0) return 0;
        if (t < attack) return t / attack;
        t -= attack;
        if (t < sustain) return 1;
        t -= sustain;
        if (t >= decay) return 0;
        const float fall = 1 - t / decay;
        return fall * fall * (3 - 2 * fall);
    }
};

std::vector<Burst>& Bursts() {
    static std::vector<Burst> bursts;
    return bursts;
}

}  // namespace

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    // Values are matched to the members by position, so reordering the struct's fields means
    // reordering these too.
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            LensSettings::Lerp(a.lens, b.lens, t)};
}

float CameraBlendDefinition::Weight(float elapsed) const {
    // The negated test also sends a NaN time to the cut. Otherwise, with time 2 and elapsed 0.5, t
    // is 0.25: Linear gives 0.25, while easing gives 0.0625 * 2.5 = 0.156.
    if (style == CameraBlendStyle::Cut || !(time > 0)) return 1;
    const float t = Mathf::Clamp01(elapsed / time);
    return style == CameraBlendStyle::Linear ? t : t * t * (3 - 2 * t);
}

// Virtual cameras.

CameraState VirtualCamera::State() const {
    const Transform& own = *transform();
    CameraState state{own.position(), own.rotation(), lens};
    if (const Transform* target = follow.get()) {
        state.position = target->position() + (worldOffset ? followOffset : target->rotation() * followOffset);
    }
    // Aims from the position already moved by `follow`, so both targets work together. Within
    // about 0.00001 units of the target there is no usable direction, and the transform's rotation
    // stays.
    if (const Transform* target = lookAt.get()) {
        const Vector3 toward = target->position() - state.position;
        if (toward.sqrMagnitude() > 1e-10f) state.rotation = Quaternion::LookRotation(toward);
    }
    return state;
}

void VirtualCamera::UpdateState() {
    // Without targets the state is just the transform's own pose, so there is nothing to write
    // back.
    if (!follow.get() && !lookAt.get()) return;
    const CameraState state = State();
    transform()->SetPositionAndRotation(state.position, state.rotation);
}

const std::vector<VirtualCamera*>& VirtualCamera::live() { return LiveCameras(); }

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    // Activation numbers are unique and grow with each enable, so the result does not depend on
    // the list's order: of two cameras at priority 10, the one with activation 7 beats the one
    // with 5.
    for (VirtualCamera* camera : LiveCameras())
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->_activation > best->_activation))
            best = camera;
    return best;
}

void VirtualCamera::OnEnable() {
    _activation = ++Activations();
    LiveCameras().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveCameras(), this); }

// Brains.

const std::vector<VirtualCameraBrain*>& VirtualCameraBrain::live() { return LiveBrains(); }

void VirtualCameraBrain::UpdateAll() {
    if (LiveBrains().empty()) return;
    // Loops over a copy, so a camera that enters or leaves the live list meanwhile cannot
    // invalidate the iteration; the brains below get the same treatment.
    for (VirtualCamera* camera : std::vector<VirtualCamera*>(LiveCameras())) camera->UpdateState();
    const float delta = Time::deltaTime();
    for (VirtualCameraBrain* brain : std::vector<VirtualCameraBrain*>(LiveBrains())) brain->ManualUpdate(delta);
}

void VirtualCameraBrain::OnEnable() {
    // With `_placed` false the first camera shown is cut to, not blended from a shot kept from
    // before the brain was disabled.
    _placed = false;
    _active = nullptr;
    _blendTime = _blendElapsed = 0;
    LiveBrains().push_back(this);
}

void VirtualCameraBrain::OnDisable() { std::erase(LiveBrains(), this); }

int VirtualCameraBrain::SetCameraOverride(int id, VirtualCamera* from, VirtualCamera* to, float weight) {
    // An existing hold is changed in place and keeps its rank, so updating an older one does not
    // bring it above the newest. Ids start at 1, so 0 never matches and adds a hold; callers must
    // keep the id returned.
    for (Hold& hold : _holds) {
        if (hold.id != id) continue;
        hold.from = from;
        hold.to = to;
        hold.weight = weight;
        return id;
    }
    const int fresh = _nextHold++;
    _holds.push_back({fresh, from, to, weight});
    return fresh;
}

void VirtualCameraBrain::ReleaseCameraOverride(int id) {
    const auto before = _holds.size();
    std::erase_if(_holds, [id](const Hold& hold) { return hold.id == id; });
    // Only the call that removes the last hold starts a blend; releasing again with no holds left
    // does not restart it.
    if (_holds.empty() && before > 0) {
        // Blend from where the timeline left the camera to whatever priority now shows.
        _blendFrom = _current;
        // Set here so that the next ManualUpdate sees no change of camera and advances this blend
        // instead of beginning another.
        _active = VirtualCamera::Highest();
        _blendElapsed = 0;
        _blendTime = defaultBlend.style == CameraBlendStyle::Cut ? 0 : defaultBlend.time;
    }
}

void VirtualCameraBrain::ManualUpdate(float deltaTime) {
    // Drops holds whose target is null, which is what makes the dereference of `hold.to` below
    // valid.
    std::erase_if(_holds, [](const Hold& hold) { return !hold.to.get(); });
    CameraState state;
    if (!_holds.empty()) {
        const Hold& hold = _holds.back();
        const CameraState to = hold.to->State();
        state = hold.from.get() ? CameraState::Lerp(hold.from->State(), to, hold.weight) : to;
        _active = hold.to.get();
        // Ends any priority blend, since the hold's own weight does the mixing.
        _blendTime = 0;
    } else {
        VirtualCamera* shown = VirtualCamera::Highest();
        if (!shown) return;  // Nothing to show: the camera stays where it is.
        if (shown != _active.get()) {
            const bool blend = _placed && defaultBlend.style != CameraBlendStyle::Cut && defaultBlend.time > 0;
            // `_current` may itself be a mix, so a change in mid-blend continues from the pose on
            // screen without a jump. The start stays frozen while the incoming camera's state is
            // computed anew each update.
            _blendFrom = _current;
            _blendTime = blend ? defaultBlend.time : 0;
            _blendElapsed = 0;
            _active = shown;
        } else if (_blendTime > 0) {
            _blendElapsed += std::max(0.0f, deltaTime);
        }
        state = shown->State();
        if (_blendTime > 0 && _blendElapsed < _blendTime)
            state = CameraState::Lerp(_blendFrom, state, defaultBlend.Weight(_blendElapsed));
    }
    _current = state;
    _placed = true;
    Apply(state);
}

void VirtualCameraBrain::Apply(const CameraState& state) {
    Vector3 position = state.position;
    // A gain of 0 skips the bursts altogether. `_current` was stored before this offset is added.
    if (const VirtualCamera* active = _active.get(); active && active->impulseGain != 0)
        position += ImpulseSource::Displacement(Time::time()) * active->impulseGain;
    transform()->SetPositionAndRotation(position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.lens.fieldOfView;
        camera->orthographicSize = state.lens.orthographicSize;
        camera->nearClipPlane = state.lens.nearClipPlane;
        camera->farClipPlane = state.lens.farClipPlane;
    }
}

// Impulses.

void ImpulseSource::GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }

void ImpulseSource::GenerateImpulse(const Vector3& velocity) {
    // The source's settings are copied into the burst, so later edits to them leave a running
    // shake alone. Negative durations and frequencies become 0.
    Bursts().push_back({velocity * amplitudeGain, Time::time(), std::max(0.0f, attackTime), std::max(0.0f, sustainTime),
                        std::max(0.0f, decayTime), std::max(0.0f, frequency)});
}

Vector3 ImpulseSource::Displacement(float time) {
    auto& bursts = Bursts();
    // Pruning here keeps the list from growing; brains asking for the same time still get the same
    // sum.
    std::erase_if(bursts, [time](const Burst& burst) { return time >= burst.end(); });
    Vector3 sum;
    for (const Burst& burst : bursts) {
        const float t = time - burst.start;
        // At 12 Hz the sine first peaks 1/48 s after the start; a frequency of 0 gives a steady
        // push shaped by the envelope alone.
        const float wave = burst.frequency > 0 ? std::sin(2 * Mathf::PI * burst.frequency * t) : 1.0f;
        sum += burst.velocity * (burst.Envelope(t) * wave);
    }
    return sum;
}

void ImpulseSource::Clear() { Bursts().clear(); }

}  // namespace Engine
