#pragma once

#include <array>

#include "engine/graphics/light.h"
#include "engine/math/vector4.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// Hands up to four engine lights to shaders that light with four scene lights: "_4LightPosX0", "_4LightPosY0" and
/// "_4LightPosZ0" (component i: light i's world x, y, z), "_4LightColor" (4 vectors: colour × intensity) and
/// "_4LightAtten0" (component i: `lightRangeSqFactor` / range²).
///
/// A slot is read once, when its light is first there: before the first frame and then every 300th frame for the
/// slots still empty; colours, intensities and ranges are not read again. Only slot 0 follows its light's position
/// every frame.
class LightAttribute final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LightAttribute>& type);

    static constexpr int recheckFrames = 300;

    Engine::Handle<Engine::Light> lightObj0, lightObj1, lightObj2, lightObj3;
    float lightRangeSqFactor = 25;

    /// Reads the slots not read yet whose light is there, and writes the colour and attenuation globals when one
    /// was read.
    void CheckLights();

    const Engine::Vector4& positionsX() const { return _4LightPosX0; }
    const Engine::Vector4& positionsY() const { return _4LightPosY0; }
    const Engine::Vector4& positionsZ() const { return _4LightPosZ0; }
    const std::array<Engine::Vector4, 4>& colors() const { return _4LightColor; }
    const Engine::Vector4& attenuations() const { return _4LightAtten0; }
    bool handled(int slot) const { return slot >= 0 && slot < 4 && _handleLight[size_t(slot)]; }

private:
    void OnStart() override;
    void OnUpdate() override;

    Engine::Vector4 _4LightPosX0, _4LightPosY0, _4LightPosZ0;
    std::array<Engine::Vector4, 4> _4LightColor{};
    Engine::Vector4 _4LightAtten0;
    std::array<bool, 4> _handleLight{};
};

}  // namespace GameFrameWork
