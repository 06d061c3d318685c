#pragma once

namespace Engine {
class Registry;
}

// The parts of the battle effects' registration that live in their own folders.
void RegisterSteeringTypes(Engine::Registry& registry);
void RegisterHitTypes(Engine::Registry& registry);
