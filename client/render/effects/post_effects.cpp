/*
 * Runs two timed full-screen effects, each on a private material built when the component is
 * created. A trigger call stores the start time and enables the component; each rendered image
 * then derives the elapsed time, sets the shader values and draws through the material. Once the
 * lifetime has passed, the image is copied unchanged and the component disables itself until the
 * next trigger.
 */
#include "client/render/effects/post_effects.h"

#include "engine/base/error.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"

void PostEffectBase::OnCreate() {
    if (!shader) return;
    _runUseMaterial = Engine::MakeRef<Engine::Material>(shader.get());
    _runUseMaterial->SetHideFlags(Engine::HideFlags::DontSave);
    // Copying the properties lets the effects write their values each frame without changing the
    // template.
    if (_material) _runUseMaterial->CopyPropertiesFromMaterial(*_material);
}

// TvInterfereEffect

void TvInterfereEffect::OnCreate() {
    PostEffectBase::OnCreate();
    _myCamera = GetComponent<Engine::Camera>();
}

void TvInterfereEffect::Interfere() {
    // Calling this during a running effect moves the start time, so the ramp begins again from 0.
    _effectStartTime = Engine::Time::unscaledTime();
    SetEnabled(true);
}

float TvInterfereEffect::Strength(float t) const {
    // The half-life test keeps a short effect symmetrical. With a life of 0.6 and a smooth time of
    // 0.5, the strength rises to about 0.6 at 0.3 seconds and falls from there, never reaching 1.
    if (t < smoothTime && t < effectLifeTime * 0.5f) return t / smoothTime;
    if (t > effectLifeTime - smoothTime) return (effectLifeTime - t) / smoothTime;
    return 1;
}

void TvInterfereEffect::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) {
    const float t = Engine::Time::unscaledTime() - _effectStartTime;
    // The default start time lies far in the past, so a component enabled without a trigger passes
    // one image through and switches itself off. The copy is still needed, as the destination must
    // receive this frame's image.
    if (t > effectLifeTime) {
        Engine::Graphics::Blit(source, destination);
        SetEnabled(false);
        return;
    }
    if (!_runUseMaterial) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    _gain = Strength(t);
    _runUseMaterial->SetFloat("_Gain", _gain);
    Engine::Graphics::Blit(source, destination, _runUseMaterial.get());
}

// WaterWaveEffect

void WaterWaveEffect::OnCreate() {
    PostEffectBase::OnCreate();
    _myCamera = GetComponent<Engine::Camera>();
}

// Wave and OnRenderImage both take their time from here; the flag should not change while a ripple
// runs, or the elapsed time would mix two clocks.
float WaterWaveEffect::Now() const { return isIgnoreTimeScale ? Engine::Time::unscaledTime() : Engine::Time::time(); }

void WaterWaveEffect::Wave(const Engine::Vector3& worldPos, bool isIgnoreOutCamera) {
    Engine::Camera* camera = _myCamera.get();
    if (!camera) throw Engine::Error("WaterWaveEffect.Wave: no camera on '{}'", name());
    const Engine::Vector3 s = camera->WorldToScreenPoint(worldPos);
    const float width = float(camera->pixelWidth()), height = float(camera->pixelHeight());
    // Points exactly on the border count as on screen. Returning before any field is written
    // leaves a ripple already running untouched.
    if (isIgnoreOutCamera && (s.x < 0 || s.y < 0 || s.x > width || s.y > height)) return;
    // Pixels become fractions of the screen: (480, 270) on a 1920x1080 camera gives (0.25, 0.25).
    startPos = {s.x / width, s.y / height, 0, 0};
    waveStartTime = Now();
    SetEnabled(true);
}

void WaterWaveEffect::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) {
    const float t = Now() - waveStartTime;
    if (t > waveLifeTime) {
        Engine::Graphics::Blit(source, destination);
        SetEnabled(false);
        return;
    }
    // The lifetime check comes first, so the component also switches itself off when it has no
    // material.
    if (!_runUseMaterial) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    Engine::Material& m = *_runUseMaterial;
    m.SetFloat("_distanceFactor", distanceFactor);
    m.SetFloat("_timeFactor", timeFactor);
    m.SetFloat("_totalFactor", totalFactor);
    m.SetFloat("_waveWidth", waveWidth);
    // The wave front moves at a constant rate: 2 seconds at a speed of 0.3 give 0.6.
    m.SetFloat("_curWaveDis", t * waveSpeed);
    m.SetVector("_startPos", startPos);
    Engine::Graphics::Blit(source, destination, &m);
}
