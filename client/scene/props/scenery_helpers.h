#pragma once
// Small components that scenes carry: a crowd figure's action, activation a few objects per frame, a relay of an
// animation's end event and a delayed activation.

#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

/// Keeps the animator's integer parameter "actType" at 1 or 2: 2 when `actType` is 2 or more, else 1.
class XiaoRenActionControll final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<XiaoRenActionControll>& type);

    float actType = 1;  ///< The wanted action; truncated, below 2 means 1.
    Engine::Handle<Engine::Animator> animator;

    /// The value the parameter is given: 1 or 2.
    static std::int32_t WantedAction(float actType) { return actType >= 2 ? 2 : 1; }

private:
    void OnUpdate() override;
};

/// Activates the objects below its own, depth first in child order, `activeCnt` a frame (all in the first frame
/// when `activeCnt` is 0 or less). One pass, started when the component starts.
class TraverseSceneObjects final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<TraverseSceneObjects>& type);

    std::int32_t activeCnt = 5;
    std::int32_t count = 0;  ///< Objects activated in the current frame's batch.

private:
    void OnStart() override;
    Engine::Routine Traverse();
};

/// Hands the name of an animation event it receives to a script function.
class AnimationEndListener final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<AnimationEndListener>& type);

    Engine::Delegate<void(std::string)> endFunction;

    /// Calls `endFunction` with `events` when one is set.
    void OnAnimationEnd(const std::string& events);
};

/// Hides its object and everything below it when it starts, and shows them all again `delayTime` seconds of game
/// time later. The wait goes on while the object is inactive.
class Delay final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Delay>& type);

    float delayTime = 1;  ///< Seconds.

    /// Activates the object and every object below it.
    void DelayFunc();

private:
    void OnStart() override;
};
