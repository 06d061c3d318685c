#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/math/vector4.h"

/// A full-screen effect on the camera of its object, drawn through a material made from `shader` when the component
/// is created (with the properties of `_material` copied in, when set). Without a shader images pass unchanged.
class PostEffectBase : public Engine::ImageEffect {
public:
    static void Reflect(Engine::TypeBuilder<PostEffectBase>& type);

    Engine::Ref<Engine::Shader> shader;
    Engine::Ref<Engine::Material> _material;  ///< A template whose properties the running material starts with.

    /// The material in use; null without a shader.
    Engine::Material* _Material() const { return _runUseMaterial.get(); }

protected:
    void OnCreate() override;

    Engine::Ref<Engine::Material> _runUseMaterial;
};

/// Television noise for `effectLifeTime` seconds of unscaled time, ramping in and out over `smoothTime`; the shader
/// gets the strength as "_Gain". Disables itself when the time is over.
class TvInterfereEffect final : public PostEffectBase {
public:
    static void Reflect(Engine::TypeBuilder<TvInterfereEffect>& type);

    float effectLifeTime = 5;
    float smoothTime = 0.5f;

    /// Starts the noise now and enables the component.
    void Interfere();
    /// Strength `t` seconds after the start, from 0 to 1.
    float Strength(float t) const;
    float gain() const { return _gain; }

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) override;

private:
    void OnCreate() override;

    float _effectStartTime = -99999;
    float _gain = 0;
    Engine::Handle<Engine::Camera> _myCamera;
};

/// A ripple spreading from a point of the screen for `waveLifeTime` seconds. The shader gets "_distanceFactor",
/// "_timeFactor", "_totalFactor", "_waveWidth", "_curWaveDis" (seconds since the start × `waveSpeed`, in screen
/// heights) and "_startPos" (the centre in 0..1 of the screen). Disables itself when the time is over.
class WaterWaveEffect final : public PostEffectBase {
public:
    static void Reflect(Engine::TypeBuilder<WaterWaveEffect>& type);

    float waveLifeTime = 3;
    bool isIgnoreTimeScale = true;
    float distanceFactor = 60;
    float timeFactor = -30;
    float totalFactor = 1;
    float waveWidth = 0.3f;
    float waveSpeed = 0.3f;
    float waveStartTime = -99999;
    Engine::Vector4 startPos{0.5f, 0.5f, 0, 0};

    /// Starts a ripple where `worldPos` shows on the camera; with `isIgnoreOutCamera` a point off the screen starts
    /// nothing. An error without a camera on the object.
    void Wave(const Engine::Vector3& worldPos, bool isIgnoreOutCamera);

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) override;

private:
    void OnCreate() override;
    float Now() const;

    Engine::Handle<Engine::Camera> _myCamera;
};
