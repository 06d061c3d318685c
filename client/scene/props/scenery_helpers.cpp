/*
 * Holds four independent scene helpers that work through the animator, a routine, a delegate and
 * an engine timer. The traversal spreads activation over frames, while the delay switches a whole
 * subtree off and later on. Both waiting helpers hold handles, so objects destroyed meanwhile are
 * skipped.
 */
#include "client/scene/props/scenery_helpers.h"

#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/timer.h"
#include "engine/scene/transform.h"

void XiaoRenActionControll::OnUpdate() {
    Engine::Animator* target = animator.get();
    if (!target) return;
    static const std::int32_t parameter = Engine::Animator::StringToHash("actType");
    const std::int32_t wanted = WantedAction(actType);
    if (target->GetInteger(parameter) != wanted) target->SetInteger(parameter, wanted);
}

void TraverseSceneObjects::OnStart() { StartRoutine(Traverse()); }

Engine::Routine TraverseSceneObjects::Traverse() {
    // Depth first without recursion: each level keeps the next child to visit. Handles, as objects may go while
    // the walk waits.
    std::vector<std::pair<Engine::Handle<Engine::Transform>, std::size_t>> stack{{transform(), 0}};
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        Engine::Transform* at = parent.get();
        // The child count is read afresh at each step, since children may change during a wait.
        if (!at || next >= at->childCount()) {
            stack.pop_back();
            continue;
        }
        Engine::Transform& child = at->GetChild(next++);
        Engine::Handle<Engine::Transform> visited(&child);
        ++count;
        child.object()->SetActive(true);
        if (count == activeCnt) {
            count = 0;
            co_await Engine::Wait::NextFrame{};
        }
        // Pushed last, because growing the stack invalidates the references parent and next.
        if (visited) stack.emplace_back(visited, 0);
    }
}

void AnimationEndListener::OnAnimationEnd(const std::string& events) {
    if (endFunction) endFunction(events);
}

namespace {

// Sets the flag on each object itself, so descendants of an inactive parent are switched too.
void SetActiveBelow(Engine::Transform& at, bool active) {
    at.object()->SetActive(active);
    for (std::size_t i = 0; i < at.childCount(); ++i) SetActiveBelow(at.GetChild(i), active);
}

}  // namespace

void Delay::OnStart() {
    SetActiveBelow(*transform(), false);
    // An engine timer rather than a routine: routines stop with their object.
    Engine::Handle<Delay> self(this);
    Engine::Timer::Delay(delayTime, [self] {
        if (Delay* delay = self.get()) delay->DelayFunc();
    });
}

// Objects that were inactive before OnStart are switched on as well.
void Delay::DelayFunc() { SetActiveBelow(*transform(), true); }
