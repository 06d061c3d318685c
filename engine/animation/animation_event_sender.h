#pragma once

#include "engine/animation/animation_clip.h"

namespace Engine {

class Component;

/// Delivers a clip event to the components of `sender`'s object as the message `functionName`, whose one argument
/// is the first parameter the event sets: its string, else its float, else its int; none when it sets none.
/// Returns false when delivery destroyed or disabled `sender`, so that its caller stops stepping.
bool SendAnimationEvent(Component& sender, const AnimationEvent& event);

}  // namespace Engine
