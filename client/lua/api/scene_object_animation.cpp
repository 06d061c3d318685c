/*
 * Lets scripts play clips on an object, ask for clip lengths, place march figures and start
 * videos. The legacy animation calls find the component with FindAnimation, and most of them hand
 * a speed, a start time and a play flag to Drive, which sets the clip's state and schedules the
 * callback through After. The GPU-skin calls either address the players that Players collects
 * below the object or ask a single one found there. An absent component is tolerated, with a log
 * entry in some calls and silence in others, whereas an unknown legacy clip name throws.
 */
#include "client/core/timers/timer.h"
#include "client/lua/api/scene_object_extention.h"
#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_player.h"

// The legacy animation, animator, GPU-skin, march and video members of `SceneObjectExtention`.
namespace GameFrameWork {
namespace {

using Engine::Animation;
using Engine::AnimationState;

constexpr std::string_view noAnimationLog = "播放Animation失败 未找到该组件 ";
constexpr std::string_view noComponentLog = "未找到该组件";

/// The animation component in the object (with `inChildren`) or on it; logs and gives null without one.
Animation* FindAnimation(Engine::SceneObject& go, bool inChildren) {
    Animation* animation = inChildren ? go.GetComponentInChildren<Animation>() : go.GetComponent<Animation>();
    if (!animation) Engine::Console::LogError(std::string(noAnimationLog) + go.name());
    return animation;
}

/// The clip's state: the default clip's for none; a name the component lacks is an error.
AnimationState& StateOf(Animation& animation, const std::optional<std::string>& clip) {
    // An explicit name wins over the component's default clip. It is checked with GetClip first,
    // so the error carries the name the caller asked for.
    const std::string name = clip ? *clip : animation.clip ? animation.clip->name : std::string();
    if (clip && !animation.GetClip(*clip)) throw Engine::Error("the animation has no clip \"{}\"", *clip);
    AnimationState* state = animation.State(name);
    if (!state) throw Engine::Error("the animation has no clip \"{}\"", name);
    return *state;
}

/// Calls `callback` once, `seconds` of unscaled time from now: on the client's timers, or on the engine's delayed
/// calls before the root component has made them.
void After(float seconds, const SceneObjectExtention::Callback& callback) {
    // An empty callback schedules nothing, so callers can pass {} when they need no notice.
    if (!callback) return;
    if (Timer* timer = Timer::Instance()) {
        // The lambda holds its own copy of the callback, because the call happens after this
        // function has returned. It drops the timer's argument list, which the callback does not
        // take.
        timer->Register(TimerCallBack([callback](Engine::ArrayList*) { callback(); }), seconds, 0, true);
    } else {
        Engine::Tweens::DelayedCall(seconds, callback, true);
    }
}

/// Marks "the clip's length" as the time for `Drive`.
constexpr float clipEnd = -1;

/// Sets speed and time, plays, and schedules the callback after the clip's length.
void Drive(Animation& animation, const std::optional<std::string>& clip, float speed, std::optional<float> time,
           bool play, const SceneObjectExtention::Callback& callback) {
    // The state is resolved first, so an unknown clip throws before anything is changed or
    // scheduled.
    AnimationState& state = StateOf(animation, clip);
    state.speed = speed;
    // No time leaves the position as it is, which pausing and continuing rely on. For a clip of 2
    // seconds, clipEnd sets the time to 2, while 0 sets it to the start.
    if (time) state.SetTime(*time == clipEnd ? state.length() : *time);
    if (play) animation.Play(state.name);
    // The delay is the whole clip length whatever the speed or position: pausing a 2 second clip
    // at 1.5 still calls back 2 seconds later.
    After(state.length(), callback);
}

std::vector<GpuSkinPlayerBehaviour*> Players(const Engine::SceneObject& go) {
    return go.GetComponentsInChildren<GpuSkinPlayerBehaviour>();
}

}  // namespace

void SceneObjectExtention::PlayAnimationAndPause(Engine::SceneObject& go, const std::optional<std::string>& clip) {
    // Speed 0 at time 0 holds the clip on its first frame while it counts as played.
    if (Animation* animation = FindAnimation(go, true)) Drive(*animation, clip, 0, 0.0f, true, {});
}

void SceneObjectExtention::PlayAnimationForward(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                                const Callback& callback) {
    if (Animation* animation = FindAnimation(go, true)) Drive(*animation, clip, 1, 0.0f, true, callback);
}

void SceneObjectExtention::PlayAnimationReverse(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                                const Callback& callback) {
    // Speed -1 needs the start at the clip's end, since from time 0 there would be nothing left to
    // run back through. The component must sit on the object itself here, while playing forward
    // also searches the children.
    if (Animation* animation = FindAnimation(go, false)) Drive(*animation, clip, -1, clipEnd, true, callback);
}

void SceneObjectExtention::EndAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip) {
    Animation* animation = FindAnimation(go, false);
    if (!animation) return;
    AnimationState& state = StateOf(*animation, clip);
    state.SetTime(state.length());
    // A looping clip that is playing would run on from the end, so the pose is sampled at the time
    // just set and playback is then stopped. In other cases only the time is moved.
    if (state.clip && state.clip->isLooping() && animation->isPlaying()) {
        animation->Sample();
        animation->Stop();
    }
}

void SceneObjectExtention::PauseAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                          const Callback& callback) {
    if (Animation* animation = FindAnimation(go, false)) Drive(*animation, clip, 0, std::nullopt, false, callback);
}

void SceneObjectExtention::ContinuePlayAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                                 const Callback& callback) {
    if (Animation* animation = FindAnimation(go, false)) Drive(*animation, clip, 1, std::nullopt, false, callback);
}

void SceneObjectExtention::StopAnimationEx(Engine::SceneObject& go, bool toEnd) {
    Animation* animation = FindAnimation(go, false);
    if (!animation) return;
    // Acts on the first playing state and returns. With toEnd the end pose is sampled before the
    // stop, so that it is applied to the object.
    for (const auto& state : animation->states()) {
        if (!animation->IsPlaying(state->name)) continue;
        if (toEnd) {
            state->SetTime(state->length());
            animation->Sample();
        }
        animation->Stop();
        return;
    }
}

void SceneObjectExtention::ChangeAnimatorUpdateMode(Engine::SceneObject& go, Engine::AnimatorUpdateMode mode) {
    if (auto* animator = go.GetComponent<Engine::Animator>()) {
        animator->updateMode = mode;
    } else {
        Engine::Console::LogError(std::string(noComponentLog) + go.name());
    }
}

// A missing animator or an unknown clip name gives 0, but an animator without a controller throws.
// Empty clip slots are skipped, and the first of several clips with the same name decides.
float SceneObjectExtention::GetAnimatorTimeWithClipName(const Engine::SceneObject& go, std::string_view clipName) {
    auto* animator = go.GetComponent<Engine::Animator>();
    if (!animator) return 0;
    Engine::AnimatorController* controller = animator->runtimeAnimatorController();
    if (!controller) throw Engine::Error("the animator of {} has no controller", go.name());
    for (const auto& clip : controller->animationClips())
        if (clip && clip->name == clipName) return clip->length();
    return 0;
}

void SceneObjectExtention::PlayGpuSkinAnimation(Engine::SceneObject& go, std::int32_t index) {
    for (GpuSkinPlayerBehaviour* player : Players(go)) player->PlayAni(index);
}

void SceneObjectExtention::PlayGpuSkinAnimationSpeed(Engine::SceneObject& go, std::int32_t index, float speed) {
    for (GpuSkinPlayerBehaviour* player : Players(go)) {
        // The clip is started before its speed is set, and both calls use the same index.
        player->PlayAni(index);
        player->SetSpeed(index, speed);
    }
}

void SceneObjectExtention::StopAndPlayGpuSkinAnimation(Engine::SceneObject& go, std::int32_t index) {
    for (GpuSkinPlayerBehaviour* player : Players(go)) {
        // The inner player can be null, in which case there is nothing to stop and PlayAni is
        // still called.
        if (GpuSkinPlayer* inner = player->Player()) inner->Stop();
        player->PlayAni(index);
    }
}

void SceneObjectExtention::SetIndividualDifferenceEnabled(Engine::SceneObject& go, bool enabled) {
    for (GpuSkinPlayerBehaviour* player : Players(go)) player->SetIndividualDifferenceEnabled(enabled);
}

void SceneObjectExtention::PlayGpuSkinAnimationWithIdle(Engine::SceneObject& go, std::int32_t index,
                                                        std::int32_t idleIndex, float crossFade) {
    // Addresses the one player the search returns, unlike the calls that go through Players and
    // reach all of them. Without a player nothing happens.
    if (auto* player = go.GetComponentInChildren<GpuSkinPlayerBehaviour>())
        player->PlayAniWithIdle(index, idleIndex, crossFade);
}

bool SceneObjectExtention::IsGpuSkin(const Engine::SceneObject& go) {
    return go.GetComponentInChildren<GpuSkinPlayerBehaviour>() != nullptr;
}

// Plays nothing and ignores the index; it only logs which call to use instead.
void SceneObjectExtention::PlayGpuSkinAnimationInChildren(Engine::SceneObject& go, std::int32_t) {
    Engine::Console::LogError("PlayGpuSkinAnimationInChildren is obsolete: use PlayGpuSkinAnimation on " + go.name());
}

// Each step passes a null on to the next, so a missing player, animation or clip gives a length of
// 0.
float SceneObjectExtention::GetGpuSkinAnimationLenght(const Engine::SceneObject& go, std::int32_t index) {
    auto* player = go.GetComponentInChildren<GpuSkinPlayerBehaviour>();
    GpuSkinAnimation* animation = player ? player->Animation() : nullptr;
    GpuSkinClip* clip = animation ? animation->ClipAt(index) : nullptr;
    return clip ? clip->length : 0;
}

float SceneObjectExtention::GetCurrentGpuSkinAnimationLenght(const Engine::SceneObject& go) {
    auto* player = go.GetComponentInChildren<GpuSkinPlayerBehaviour>();
    GpuSkinPlayer* inner = player ? player->Player() : nullptr;
    // inner is null whenever player is, so testing it first makes the later use of player valid.
    if (!inner || !inner->IsPlaying() || !player->Animation()) return 0;
    const std::optional<std::string> playing = inner->PlayingClipName();
    if (!playing) return 0;
    GpuSkinClip* clip = player->Animation()->FindClip(*playing);
    return clip ? clip->length : 0;
}

std::vector<std::string> SceneObjectExtention::GetGpuSkinAnimationClipNames(const Engine::SceneObject& go,
                                                                            std::int32_t& count) {
    std::vector<std::string> names;
    auto* player = go.GetComponentInChildren<GpuSkinPlayerBehaviour>();
    if (GpuSkinAnimation* animation = player ? player->Animation() : nullptr)
        for (std::int32_t i = 0; i < animation->clipCount(); ++i) names.push_back(animation->ClipAt(i)->name);
    // count repeats the size of the returned list and is 0 without a player or animation, so it is
    // set on every normal return.
    count = std::int32_t(names.size());
    return names;
}

void SceneObjectExtention::TeamMemberMarch(Engine::SceneObject& go, float angle, std::int32_t clipIndex) {
    // Clearing the local rotation first makes the angle count from the parent's orientation.
    // Repeated calls with 30 start over from zero each time and do not add up to 60.
    go.transform().SetLocalEulerAngles(Engine::Vector3::zero);
    RotateInWorldSpace(go, angle, 0, 0);
    PlayGpuSkinAnimation(go, clipIndex);
}

void SceneObjectExtention::TeamMemberMarchShadowTS(Engine::SceneObject* shadow, float x, float y, float z,
                                                   float scale) {
    // A shadow that is null or already destroyed is skipped quietly, while one without a parent is
    // an error because its position is derived from the parent's.
    if (!shadow || shadow->destroyed()) return;
    Engine::Transform& t = shadow->transform();
    if (!t.parent()) throw Engine::Error("the march shadow {} has no parent", shadow->name());
    // The offset is added in world space, so the parent's rotation and scale do not bend it: a
    // parent at (10, 0, 5) and an offset of (1, 0, 0) give (11, 0, 5).
    t.SetPosition(t.parent()->position() + Engine::Vector3{x, y, z});
    t.SetRotation(Engine::Quaternion::identity);
    t.SetLocalScale({scale, scale, scale});
}

void SceneObjectExtention::PlayVideo(Engine::SceneObject& go, const Callback& started, const Callback& ended,
                                     const Engine::Delegate<void(std::string)>& error) {
    Engine::VideoPlayer* player = go.GetComponent<Engine::VideoPlayer>();
    if (!player) return;
    // The handler can run after the player is gone, so it holds a handle and tests it before use;
    // a captured raw pointer could dangle.
    const Engine::Handle<Engine::VideoPlayer> handle(player);
    player->prepareCompleted.Add([handle] {
        if (handle) handle->Play();
    });
    if (started) player->started.Add(started);
    if (ended) player->loopPointReached.Add(ended);
    if (error) player->errorReceived.Add(error);
    // Comes last so that the handlers are in place before preparation can report completion or an
    // error. Playback starts from the prepareCompleted handler, not from here.
    player->Prepare();
}

}  // namespace GameFrameWork
