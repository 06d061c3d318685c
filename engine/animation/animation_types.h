#pragma once

namespace Engine {

class Registry;

/// Registers the animation module's types: clips, legacy animations, animators and their controllers, skinned
/// renderers, particle systems and trails. The reflect, maths, scene and graphics types must be registered first.
void RegisterAnimationTypes(Registry& registry);

/// Installs the module's importers and steps animators, animations, particles and trails in the frame's
/// animation phase. Once per process, after the graphics importers.
void RegisterAnimation();

}  // namespace Engine
