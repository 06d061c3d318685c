/*
 * Plays animator states by hash and evaluates an authored curve. Play remembers the hash it was
 * given, and OnEnable uses it to put the object back into that state.
 */
#include "client/scene/hotel/hotel_animation.h"

#include "engine/animation/animator.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/transform.h"  // Before the animator, whose pose needs it.

namespace GameFrameWork {

// Replaces whatever the field held before with the object's own animator.
void HotelAminator::OnCreate() { animator = GetComponent<Engine::Animator>(); }

void HotelAminator::OnEnable() {
    // A fade time of 0 switches to the remembered state at once instead of blending.
    if (stateHashName != 0 && animator) animator->CrossFade(stateHashName, 0);
}

void HotelAminator::Play(std::int32_t hash, float time) {
    // Stored before the animator is checked, so the request is remembered even when nothing can
    // play yet.
    stateHashName = hash;
    if (animator) animator->CrossFade(hash, time);
}

bool HotelAminator::CurrentAnimationIsFinish(std::int32_t nameHash) const {
    if (!animator) return false;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // normalizedTime counts plays of the state, so 0.5 is halfway and 1.25 is a quarter into the
    // second; exactly 1 does not count as finished.
    return state.shortNameHash == nameHash && state.normalizedTime > 1 && !animator->IsInTransition(0);
}

float HotelAnimationCurve::Evaluate(float t) const { return curve ? curve->Evaluate(t) : 0; }

}  // namespace GameFrameWork
