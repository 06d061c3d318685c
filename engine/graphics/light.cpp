/*
 * Keeps a list of the enabled lights and turns one of them into the globals that shaders read as
 * the main light. OnEnable and OnDisable maintain the list, and PublishMain walks it afresh on
 * each call, so a change of type, colour or rotation shows at the next call.
 */
#include "engine/graphics/light.h"

#include <algorithm>

#include "engine/graphics/shader.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

std::vector<Light*>& liveLights() {
    static std::vector<Light*> lights;
    return lights;
}

// The values the globals hold while no directional light is live.
const Vector4 defaultDirection(0.3f, 0.8f, -0.5f, 0);
const Vector4 defaultColor(1, 1, 1, 1);
bool published = false;

}  // namespace

const std::vector<Light*>& Light::all() { return liveLights(); }

void Light::OnEnable() { liveLights().push_back(this); }
void Light::OnDisable() { std::erase(liveLights(), this); }

void Light::PublishMain() {
    static const int direction = PropertyToID("_MainLightDirection"), colour = PropertyToID("_MainLightColor");
    PropertySheet& globals = Shader::globals();
    for (Light* light : liveLights()) {
        if (light->type != LightType::Directional || !light->transform()) continue;
        // Negated because the globals point towards the light: one shining along (0, -1, 0)
        // publishes (0, 1, 0).
        const Vector3 towards = -light->transform()->forward();
        const Vector4 value(towards.x, towards.y, towards.z, 0);
        const Color c = light->color;
        const float k = light->intensity;
        const Vector4 tint(c.r * k, c.g * k, c.b * k, c.a * k);
        // Writing the same values again would make every material apply its values again.
        const Vector4 *nowDirection = globals.FindVector(direction), *nowColour = globals.FindVector(colour);
        if (!published || !nowDirection || !(*nowDirection == value)) globals.SetVector(direction, value);
        if (!published || !nowColour || !(*nowColour == tint)) globals.SetVector(colour, tint);
        published = true;
        return;
    }
    // The defaults are written once, on the change from a published light to none; before a first
    // light the globals stay untouched.
    if (!published) return;
    globals.SetVector(direction, defaultDirection);
    globals.SetVector(colour, defaultColor);
    published = false;
}

}  // namespace Engine
