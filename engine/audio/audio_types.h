#pragma once

namespace Engine {

class Registry;

/// Registers clips, sources, the listener, mixers with their groups and snapshots, and the sound-bank initializer.
/// The reflect, maths and scene types must be registered first.
void RegisterAudioTypes(Registry& registry);

}  // namespace Engine
