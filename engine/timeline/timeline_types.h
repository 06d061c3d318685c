#pragma once

namespace Engine {

class Registry;

/// Registers the timeline module's types: assets, tracks, clips, the director and the signal receiver. The reflect,
/// maths, scene, graphics and animation types must be registered first.
void RegisterTimelineTypes(Registry& registry);

/// Installs the ".playable" importer and evaluates directors in the frame's animation phase, after the animators
/// and particles. Once per process, after `RegisterAnimation`.
void RegisterTimeline();

}  // namespace Engine
