/*
 * Copies four lights into vectors laid out by component and publishes them as shader globals.
 * CheckLights captures each slot once and writes colours and attenuations itself, but stores
 * positions only in the members; OnUpdate sends those on. The per-slot flags decide what is still
 * to be read and are not reset here.
 */
#include "client/render/lighting/light_attribute.h"

#include <utility>

#include "engine/graphics/shader.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void LightAttribute::OnStart() {
    _4LightColor.fill(Engine::Vector4());
    CheckLights();
}

void LightAttribute::CheckLights() {
    const std::array<Engine::Light*, 4> lights = {lightObj0.get(), lightObj1.get(), lightObj2.get(), lightObj3.get()};
    bool read = false;
    for (size_t i = 0; i < lights.size(); ++i) {
        Engine::Light* light = lights[i];
        // A captured slot keeps its last values even after its light is destroyed.
        if (_handleLight[i] || !light) continue;
        const Engine::Vector3 at = light->transform()->position();
        _4LightPosX0[int(i)] = at.x;
        _4LightPosY0[int(i)] = at.y;
        _4LightPosZ0[int(i)] = at.z;
        const Engine::Color c = light->color;
        const float k = light->intensity;
        _4LightColor[i] = Engine::Vector4(c.r * k, c.g * k, c.b * k, c.a * k);
        // A range of 0 would give an infinite attenuation: the light then reaches nothing.
        const float range2 = light->range * light->range;
        // With the default factor of 25, a range of 5 gives 1 and a range of 10 gives 0.25.
        _4LightAtten0[int(i)] = range2 > 0 ? lightRangeSqFactor / range2 : 1e30f;
        _handleLight[i] = true;
        read = true;
    }
    if (!read) return;
    Engine::Shader::SetGlobalVectorArray("_4LightColor", {_4LightColor.begin(), _4LightColor.end()});
    Engine::Shader::SetGlobalVector("_4LightAtten0", _4LightAtten0);
}

void LightAttribute::OnUpdate() {
    // This goes by the engine's frame count, not the component's age: a light assigned at frame
    // 301 is read at frame 600.
    if (Engine::Time::frameCount() % recheckFrames == 0) CheckLights();
    if (Engine::Light* light = lightObj0.get()) {
        const Engine::Vector3 at = light->transform()->position();
        _4LightPosX0.x = at.x;
        _4LightPosY0.x = at.y;
        _4LightPosZ0.x = at.z;
    }
    // Unchanged values are not written again: every write makes every material apply its values anew.
    const std::pair<const char*, const Engine::Vector4*> positions[] = {
        {"_4LightPosX0", &_4LightPosX0}, {"_4LightPosY0", &_4LightPosY0}, {"_4LightPosZ0", &_4LightPosZ0}};
    // Comparing with the global itself, not a remembered copy, also restores a value that
    // something else has overwritten.
    for (const auto& [name, value] : positions) {
        const Engine::Vector4 now = Engine::Shader::GetGlobalVector(name);
        if (now.x != value->x || now.y != value->y || now.z != value->z || now.w != value->w)
            Engine::Shader::SetGlobalVector(name, *value);
    }
}

}  // namespace GameFrameWork
