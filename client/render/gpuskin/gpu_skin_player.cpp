/*
 * Plays clips on a model by picking a frame for the current time and handing it to the renderer's
 * property block. Play, CrossFade and the queue meet in SetNewPlayingClip, which makes the current
 * clip the fade source before the new one takes over. Update_Internal then selects the material
 * variant, calls UpdateMaterial and moves the clocks; a change of frame is what drives joints,
 * root motion and events. Looped clips are timed by mResTime and clips played once by time, so
 * code that needs the position goes through GetCurrentTime. Event handlers run inside the step and
 * may destroy the player, so destroyed() is checked after them.
 */
#include "client/render/gpuskin/gpu_skin_player.h"

#include <algorithm>
#include <cmath>

#include "client/render/gpuskin/gpu_skin_player_resources.h"
#include "client/util/calc/finite.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

using State = GpuSkinPlayerResources::MaterialState;

/// `(int)(t × fps)` in single precision, 0 before the start and for times no integer holds.
std::int32_t FrameAt(const GpuSkinClip& clip, float t) {
    const float product = t * float(clip.fps);
    // Written as a negated comparison so that NaN also gives frame 0; at 30 fps, t = 0.5 gives 15
    // and t = -1 gives 0.
    if (!(product > 0)) return 0;
    // float(INT32_MAX) rounds up to 2^31, and converting a float that large to int32 is undefined,
    // so the limit is tested before the cast.
    return product >= float(INT32_MAX) ? INT32_MAX : std::int32_t(product);
}

// Rebuilds the rotation from the matrix's third and second columns, which are where it sends the z
// and y axes.
Engine::Quaternion RotationOf(const Engine::Matrix4x4& m) {
    const Engine::Vector4 forward = m.GetColumn(2), up = m.GetColumn(1);
    return Engine::Quaternion::LookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

}  // namespace

// UpdateJoints moves the joint through this reference and drops from its list a joint whose
// reference is empty.
void GpuSkinPlayerJoint::OnCreate() { bone = transform(); }

// Reuses the model's renderer and filter where it has them and adds them otherwise. The starting
// material is the one GetCurrentMaterial returns while no clip is set. BuildJoints comes last
// because it reads go and res.
GpuSkinPlayer::GpuSkinPlayer(Engine::SceneObject* model, GpuSkinPlayerResources* resources) {
    if (!model || !resources) throw Engine::Error("a GPU-skin player needs a model object and its resources");
    go = model;
    transform = &model->transform();
    res = resources;
    auto* renderer = model->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = model->AddComponent<Engine::MeshRenderer>();
    auto* filter = model->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = model->AddComponent<Engine::MeshFilter>();
    mr = renderer;
    mf = filter;
    if (GpuSkinMaterial* variant = res->GetMaterial(int(State::RootOff_BlendOff)))
        renderer->SetSharedMaterial(variant->material.get());
    filter->SetSharedMesh(res->mesh.get());
    BuildJoints();
}

// Emptying res and playingClip makes later calls such as Play, Update_Internal and UpdateMaterial
// return early, also when the destruction came from a handler in the middle of a step.
void GpuSkinPlayer::OnDestroyed() {
    onAnimEvent.Clear();
    res = nullptr;
    playingClip = lastPlayedClip = lastPlayingClip = nullptr;
    mQueueClips.clear();
}

void GpuSkinPlayer::SetLODEnabled(bool value) {
    lodEnabled = value;
    if (res) res->LODSettingChanged(*this);
}

std::optional<std::string> GpuSkinPlayer::PlayingClipName() const {
    if (!playingClip) return std::nullopt;
    return playingClip->name;
}

Engine::Vector3 GpuSkinPlayer::Position() const {
    const Engine::Transform* t = transform.get();
    return t ? t->position() : Engine::Vector3();
}

Engine::Vector3 GpuSkinPlayer::LocalPosition() const {
    const Engine::Transform* t = transform.get();
    return t ? t->localPosition() : Engine::Vector3();
}

// Compares frames, not times, so it holds for as long as the last frame is shown, in a looped clip
// once per round.
bool GpuSkinPlayer::IsTimeAtTheEndOfLoop() const {
    return playingClip && GetFrameIndex() == playingClip->LastFrameIndex();
}

// With 60 frames at 30 fps, t = 2.5 gives frame 75, which wraps to 15.
std::int32_t GpuSkinPlayer::GetFrameIndex_WrapMode_Loop(const GpuSkinClip& clip, float t) {
    const std::int32_t count = clip.FrameCount();
    if (count <= 0) return 0;  // Shorter than a frame.
    return FrameAt(clip, t) % count;
}

float GpuSkinPlayer::GetCurrentTime() const {
    if (!playingClip) return time;
    switch (playingClip->wrapMode) {
        case GpuSkinWrapMode::Loop:
            // timeDiff is the random offset drawn in SetNewPlayingClip; it keeps models that loop
            // the same clip from moving in step.
            return mResTime + (playingClip->individualDifferenceEnabled ? timeDiff : 0.0f);
        case GpuSkinWrapMode::Once:
            return time;
    }
    throw Engine::Error("{} is not a wrap mode the player knows", int(playingClip->wrapMode));
}

std::int32_t GpuSkinPlayer::GetFrameIndex() const {
    if (!playingClip) return 0;
    const float t = GetCurrentTime();
    const GpuSkinClip& clip = *playingClip;
    // Exact equality is reached because Update_Internal sets time to the length itself when a clip
    // played once ends.
    if (t == clip.length) return clip.LastFrameIndex();
    // A clip played once rests on its last frame rather than wrapping to frame 0 just before its end.
    if (clip.wrapMode == GpuSkinWrapMode::Once) return std::min(FrameAt(clip, t), clip.LastFrameIndex());
    return GetFrameIndex_WrapMode_Loop(clip, t);
}

// Follows the frame rather than the clock, so it moves in steps: frame 15 with last frame 60 gives
// 0.25. A last frame of 0 is answered apart to avoid dividing by zero.
float GpuSkinPlayer::NormalizedTime() const {
    if (!playingClip) return 0;
    const std::int32_t last = playingClip->LastFrameIndex();
    return last == 0 ? 0.0f : float(GetFrameIndex()) / float(last);
}

void GpuSkinPlayer::SetNormalizedTime(float value) {
    if (!playingClip) return;
    // std::clamp would let NaN through, so it is turned into the start of the clip first.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const float length = playingClip->length;
    switch (playingClip->wrapMode) {
        case GpuSkinWrapMode::Once:
            time = v * length;
            return;
        case GpuSkinWrapMode::Loop:
            // GetCurrentTime adds timeDiff back, so it is taken off here; the extra length keeps
            // the result from going negative and vanishes in the wrap. With length 2, v = 0.25 and
            // timeDiff 1.5, mResTime becomes 1.0 and the current time 2.5, which at 30 fps and 60
            // frames is frame 15, a quarter of the way in.
            mResTime = playingClip->individualDifferenceEnabled ? length + v * length - timeDiff : v * length;
            return;
    }
    throw Engine::Error("{} is not a wrap mode the player knows", int(playingClip->wrapMode));
}

// Works on lastPlayedTime, which SetNewPlayingClip took from GetCurrentTime, so a looped clip's
// random offset is already in it and must not be added again.
std::int32_t GpuSkinPlayer::GetCrossFadeFrameIndex() const {
    if (!lastPlayedClip) return 0;
    const GpuSkinClip& clip = *lastPlayedClip;
    switch (clip.wrapMode) {
        case GpuSkinWrapMode::Loop:
            return GetFrameIndex_WrapMode_Loop(clip, lastPlayedTime);
        case GpuSkinWrapMode::Once:
            if (lastPlayedTime >= clip.length) return clip.LastFrameIndex();
            return std::min(FrameAt(clip, lastPlayedTime), clip.LastFrameIndex());
    }
    throw Engine::Error("{} is not a wrap mode the player knows", int(clip.wrapMode));
}

// A zero or negative duration never fades, and progress equal to the duration still counts as
// fading.
bool GpuSkinPlayer::Fading() const { return lastPlayedClip && crossFadeTime > 0 && crossFadeProgress <= crossFadeTime; }

bool GpuSkinPlayer::RootOn() const { return playingClip && playingClip->rootMotionEnabled && rootMotionEnabled; }

// Returns -1 without resources. The current clip counts as root-on when both its own flag and the
// player's are set, the previous clip by its own flag and only during a fade. A root-on clip
// fading from a root-off one gives RootOn_BlendOn_CrossFadeRootOff.
std::int32_t GpuSkinPlayer::GetCurrentMaterial() const {
    if (!res) return -1;
    if (!playingClip) return int(State::RootOff_BlendOff);
    const bool fading = Fading();
    const bool previousRoot = fading && lastPlayedClip->rootMotionEnabled;
    if (RootOn()) {
        if (!fading) return int(State::RootOn_BlendOff);
        return int(previousRoot ? State::RootOn_BlendOn_CrossFadeRootOn : State::RootOn_BlendOn_CrossFadeRootOff);
    }
    if (!fading) return int(State::RootOff_BlendOff);
    return int(previousRoot ? State::RootOff_BlendOn_CrossFadeRootOn : State::RootOff_BlendOn_CrossFadeRootOff);
}

void GpuSkinPlayer::SetNewPlayingClip(GpuSkinClip* clip) {
    // The outgoing clip and its time must be saved before playingClip changes, since
    // GetCurrentTime reads the clip's wrap mode and offset.
    lastPlayedClip = playingClip;
    lastPlayedTime = GetCurrentTime();
    isPlaying = true;
    playingClip = clip;
    time = 0;
    // No frame has index -1, so the new clip's first frame applies its root motion even if the old
    // clip stopped on the same index.
    rootMotionFrameIndex = -1;
    timeDiff = Engine::Random::Range(0.0f, clip->length);
    const auto stored = animName2Speed.find(clip->name);
    currentSpeed = stored == animName2Speed.end() ? 1.0f : stored->second;
}

bool GpuSkinPlayer::IsRunning(const GpuSkinClip* clip) const {
    if (clip != playingClip.get() || !isPlaying) return false;
    // A clip played once that has reached its last frame no longer counts as running, which lets
    // Play start it again.
    return clip->wrapMode != GpuSkinWrapMode::Once || !IsTimeAtTheEndOfLoop();
}

void GpuSkinPlayer::Play(const std::string& clipName, float normalizedTime) {
    if (!res || !res->anim) return;
    GpuSkinClip* clip = res->anim->FindClip(clipName);
    // Asking for a clip that is already running changes nothing, so repeated calls don't restart
    // it; normalizedTime is then ignored.
    if (!clip || IsRunning(clip)) return;
    SetNewPlayingClip(clip);
    // Must follow SetNewPlayingClip, which zeroes time and draws the timeDiff that the looped case
    // subtracts.
    SetNormalizedTime(normalizedTime);
}

void GpuSkinPlayer::CrossFade(const std::string& clipName, float duration) {
    if (!playingClip) {
        Play(clipName, 0);
        return;
    }
    if (!res || !res->anim) return;
    GpuSkinClip* clip = res->anim->FindClip(clipName);
    if (!clip) return;
    // A different clip starts a fade from progress 0. The same clip is left alone while running,
    // and once finished it restarts with the fade values untouched.
    if (clip != playingClip.get()) {
        crossFadeTime = duration;
        crossFadeProgress = 0;
        SetNewPlayingClip(clip);
    } else if (!IsRunning(clip)) {
        SetNewPlayingClip(clip);
    }
}

void GpuSkinPlayer::SetSpeed(const std::string& clipName, float speed) {
    // Kept by clip name, so a speed set for a clip that isn't playing is picked up when
    // SetNewPlayingClip starts it.
    animName2Speed[clipName] = GameTools::Utils::RequireFinite(speed, "GpuSkinPlayer.SetSpeed: the speed");
    if (playingClip && playingClip->name == clipName) currentSpeed = speed;
}

void GpuSkinPlayer::ClearQueue() {
    mQueueClips.clear();
    mQueueLoop = false;
    // CheckQueue increments before it reads, so -1 makes entry 0 the first one played.
    mQueueIndex = -1;
}

// Queues at most one clip and starts nothing itself: CheckQueue starts it when a clip played once
// ends. An index for which ClipAt gives null leaves the queue empty.
void GpuSkinPlayer::SetQueue(std::int32_t index, bool, float crossFadeDuration) {
    ClearQueue();
    mQueueCrossFadeDuration = crossFadeDuration;
    if (!res || !res->anim) return;
    if (GpuSkinClip* clip = res->anim->ClipAt(index)) mQueueClips.emplace_back(clip);
}

void GpuSkinPlayer::PlayQueue(const std::string& clipNames, bool loop) {
    ClearQueue();
    if (std::all_of(clipNames.begin(), clipNames.end(), [](unsigned char c) { return std::isspace(c); })) return;
    if (!res || !res->anim) return;
    std::size_t start = 0;
    // The bound includes the end of the text, so an empty part after a last comma is visited and
    // skipped as blank; start then passes the size and the loop ends.
    while (start <= clipNames.size()) {
        std::size_t comma = clipNames.find(',', start);
        if (comma == std::string::npos) comma = clipNames.size();
        const std::string part = clipNames.substr(start, comma - start);
        const bool blank = std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isspace(c); });
        if (!blank) {
            // Names must match exactly, including spaces around a comma. Unknown names are
            // skipped, and clips that share a name are queued one after another.
            for (const auto& clip : res->anim->clips->items)
                if (clip && clip->name == part) mQueueClips.push_back(clip);
        }
        start = comma + 1;
    }
    mQueueLoop = loop;
}

void GpuSkinPlayer::CheckQueue() {
    if (mQueueClips.empty()) return;
    ++mQueueIndex;
    // With two looping clips the index runs 0, 1, 0, 1. Without looping it reaches 2, which clears
    // the queue and leaves the current clip on its last frame.
    if (mQueueLoop) mQueueIndex %= std::int32_t(mQueueClips.size());
    if (mQueueIndex < 0 || mQueueIndex >= std::int32_t(mQueueClips.size())) {
        ClearQueue();
        return;
    }
    Engine::Ref<GpuSkinClip> next = mQueueClips[std::size_t(mQueueIndex)];
    if (mQueueCrossFadeDuration > 0)
        CrossFade(next->name, mQueueCrossFadeDuration);
    else
        SetNewPlayingClip(next.get());
}

void GpuSkinPlayer::Update_Internal(float dt) {
    if (!isPlaying || !playingClip || !res) return;
    GpuSkinMaterial* variant = res->GetMaterial(GetCurrentMaterial());
    if (!variant) return;
    Engine::MeshRenderer* renderer = mr.get();
    if (renderer && renderer->sharedMaterial() != variant->material.get())
        renderer->SetSharedMaterial(variant->material.get());
    // Event handlers may destroy the model, which ends this step.
    Engine::Ref<GpuSkinPlayer> keep(this);
    // CheckQueue or an event handler may replace playingClip, so this step holds on to the clip it
    // began with.
    const Engine::Ref<GpuSkinClip> clip = playingClip;
    switch (clip->wrapMode) {
        case GpuSkinWrapMode::Loop:
            UpdateMaterial(dt, *variant);
            break;
        case GpuSkinWrapMode::Once:
            // The frame is drawn before time advances. With length 1, time 0.9 and dt 0.2, the
            // frame for 0.9 is shown, then time is cut from 1.1 to 1 and the queue is asked for
            // the next clip.
            if (time < clip->length) {
                UpdateMaterial(dt, *variant);
                if (destroyed()) return;
                time += dt;
                if (time > clip->length) {
                    time = clip->length;
                    CheckQueue();
                }
            } else {
                time = clip->length;
                // Picks up a queue that was filled after the clip had already ended.
                CheckQueue();
                // The queue may have started a clip that uses another variant.
                if (GpuSkinMaterial* now = res ? res->GetMaterial(GetCurrentMaterial()) : nullptr)
                    UpdateMaterial(dt, *now);
            }
            break;
        default:
            throw Engine::Error("{} is not a wrap mode the player knows", int(clip->wrapMode));
    }
    if (destroyed()) return;
    // Advanced after drawing, so a fade's first step uses progress 0. Moving lastPlayedTime keeps
    // the outgoing clip animating while it fades.
    crossFadeProgress += dt;
    lastPlayedTime += dt;
}

void GpuSkinPlayer::UpdateMaterial(float dt, GpuSkinMaterial& variant) {
    if (!playingClip || !res) return;
    const std::int32_t f = GetFrameIndex();
    // While clip and frame stay the same only the clocks advance, so events fire once per frame
    // change and not once per update. The clip is compared too, because a new clip may begin on
    // the same index.
    if (lastPlayingClip == playingClip && lastPlayingFrameIndex == f) {
        mResTime += dt;
        res->Update(dt, variant);
        return;
    }
    lastPlayingClip = playingClip;
    lastPlayingFrameIndex = f;

    // These defaults mean no fade: DoRootMotion ignores the null frame, and the current frame gets
    // full weight.
    float blend = 1;
    std::int32_t fadeFrameIndex = -1;
    GpuSkinFrame* fadeFrame = nullptr;
    if (Fading()) {
        fadeFrameIndex = GetCrossFadeFrameIndex();
        fadeFrame = lastPlayedClip->Frame(fadeFrameIndex);
        blend = GpuSkinPlayerResources::CrossFadeBlendFactor(crossFadeProgress, crossFadeTime);
    }
    Engine::Ref<GpuSkinClip> clip = playingClip;
    GpuSkinFrame* frame = clip->Frame(f);
    const bool rootOn = RootOn();

    // A hidden model skips the property block and joints unless it is set to AlwaysAnimate, while
    // the root motion and events below have conditions of their own.
    if (visible || cullingMode == GpuSkinCullingMode::AlwaysAnimate) {
        mResTime += dt;
        res->Update(dt, variant);
        if (Engine::MeshRenderer* renderer = mr.get()) {
            renderer->GetPropertyBlock(*mpb);
            res->UpdatePlayingData(*mpb, *clip, f, frame, rootOn, lastPlayedClip.get(), fadeFrameIndex, crossFadeTime,
                                   crossFadeProgress);
            renderer->SetPropertyBlock(*mpb);
        }
        if (frame) UpdateJoints(*frame);
    }
    if (rootOn && f != rootMotionFrameIndex && cullingMode != GpuSkinCullingMode::CullCompletely) {
        rootMotionFrameIndex = f;
        // Both steps are weighted: at blend 0.25 the old clip gives 0.75 of its movement and the
        // new one 0.25. The old one goes first, without turning, so both read the same forward
        // direction.
        DoRootMotion(fadeFrame, 1 - blend, false);
        DoRootMotion(frame, blend, true);
    }
    // Taken before the events fire, because a handler that starts another clip overwrites
    // lastPlayedClip.
    Engine::Ref<GpuSkinClip> previous = fadeFrame ? lastPlayedClip : nullptr;
    UpdateClipEvent(clip.get(), f);
    if (!destroyed()) UpdateClipEvent(previous.get(), fadeFrameIndex);
}

void GpuSkinPlayer::DoRootMotion(GpuSkinFrame* frame, float blend, bool rotate) {
    Engine::Transform* t = transform.get();
    if (!frame || !t) return;
    // The stored rotation turns the model's current forward into the direction of travel, and the
    // stored length scales it; a length of 0.1 at blend 0.25 moves 0.025.
    const Engine::Vector3 step = (frame->rootMotionDeltaPositionQ * t->forward()) * frame->rootMotionDeltaPositionL;
    t->Translate(step * blend, Engine::Transform::Space::World);
    // Multiplied on the right, so the turn is about the model's own axes; it is applied whole, not
    // scaled by blend.
    if (rotate) t->SetRotation(t->rotation() * frame->rootMotionDeltaRotation);
}

void GpuSkinPlayer::UpdateClipEvent(GpuSkinClip* clip, std::int32_t frameIndex) {
    if (!clip || !clip->events || onAnimEvent.empty()) return;
    for (const auto& event : clip->events->items) {
        if (!event || event->frameIndex != frameIndex) continue;
        onAnimEvent.Invoke(this, event->eventId);
        // One call per clip and frame: the first matching event wins. Returning here also means
        // the event list isn't walked further after a handler has run.
        return;
    }
}

void GpuSkinPlayer::UpdateEvents(GpuSkinClip* clip1, std::int32_t frameIndex1, GpuSkinClip* clip2,
                                 std::int32_t frameIndex2) {
    const Engine::Ref<GpuSkinPlayer> keep(this);  // A handler may destroy the model.
    // The first handler may release the last other reference to this clip, so it is held until its
    // own event has been looked up.
    const Engine::Ref<GpuSkinClip> second(clip2);
    UpdateClipEvent(clip1, frameIndex1);
    UpdateClipEvent(second.get(), frameIndex2);
}

void GpuSkinPlayer::FillEvents(const GpuSkinClip* clip, GpuSkinBetterList<Engine::Ref<GpuSkinAnimEvent>>& list) {
    // Clear resets only the size, so a list passed in again reuses its storage, and a clip without
    // events leaves it empty.
    list.Clear();
    if (!clip || !clip->events) return;
    for (const Engine::Ref<GpuSkinAnimEvent>& event : clip->events->items) list.Add(event);
}

void GpuSkinPlayer::BuildJoints() {
    Engine::SceneObject* model = go.get();
    // Runs once: a list that exists is never rebuilt. It stays null when no bone is exposed, and
    // UpdateJoints then returns at once.
    if (joints || !model || !res || !res->anim) return;
    std::vector<Engine::Ref<GpuSkinPlayerJoint>> found;
    for (Engine::Component* component : model->GetComponentsInChildren(*Engine::TypeOf<GpuSkinPlayerJoint>(), false))
        found.emplace_back(static_cast<GpuSkinPlayerJoint*>(component));
    std::vector<bool> taken(found.size(), false);
    const auto& bones = res->anim->bones->items;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        GpuSkinBone* bone = bones[i].get();
        if (!bone || !bone->isExposed) continue;
        if (!joints) joints = Engine::MakeRef<Engine::List<Engine::Ref<GpuSkinPlayerJoint>>>();
        GpuSkinPlayerJoint* joint = nullptr;
        for (std::size_t j = 0; j < found.size() && !joint; ++j) {
            // Matching by GUID keeps an existing joint object, with whatever hangs on it, when
            // bones change order; only its index is renewed. The taken flags stop two bones from
            // sharing one joint.
            if (taken[j] || found[j]->boneGUID != bone->guid) continue;
            taken[j] = true;
            joint = found[j].get();
            if (joint->boneIndex != std::int32_t(i)) joint->Init(std::int32_t(i), bone->guid);
        }
        if (!joint) {
            Engine::Ref<Engine::SceneObject> made = Engine::SceneObject::Create(bone->name, model->scene());
            made->transform().SetParent(&model->transform(), false);
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale(Engine::Vector3::one);
            joint = made->AddComponent<GpuSkinPlayerJoint>();
            joint->Init(std::int32_t(i), bone->guid);
        }
        joints->items.emplace_back(joint);
    }
    // Joints of bones no longer exposed: their children stay with the model.
    for (std::size_t j = 0; j < found.size(); ++j) {
        if (taken[j] || found[j]->destroyed() || !found[j]->object()) continue;
        Engine::SceneObject* object = found[j]->object();
        Engine::Transform& moved = object->transform();
        // Moving a child away lowers the count, so index 0 is always the next one. This must
        // finish before DestroyImmediate, which would take the remaining children along.
        while (moved.childCount() > 0) {
            Engine::Transform& child = moved.GetChild(0);
            child.SetParent(&model->transform(), false);
            child.SetLocalPosition({});
        }
        Engine::SceneObject::DestroyImmediate(object);
    }
}

void GpuSkinPlayer::UpdateJoints(GpuSkinFrame& frame) {
    if (!joints || !res || !res->anim) return;
    auto& list = joints->items;
    const auto& bones = res->anim->bones->items;
    const auto& matrices = frame.matrices->items;
    const bool rootOn = RootOn();
    for (std::size_t i = 0; i < list.size();) {
        GpuSkinPlayerJoint* joint = list[i].get();
        Engine::Transform* target = joint && !joint->destroyed() ? joint->bone.get() : nullptr;
        if (!target) {
            // Erasing shifts the next joint into slot i, so i advances only for joints that are
            // kept.
            list.erase(list.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
        const std::int32_t b = joint->boneIndex;
        if (b < 0 || b >= std::int32_t(matrices.size()) || b >= std::int32_t(bones.size()) || !bones[b]) continue;
        // A skinning matrix has the bind pose multiplied in; its inverse cancels that and leaves
        // the bone's pose in model space, which is local space for a joint directly under the
        // model.
        Engine::Matrix4x4 m = matrices[b] * bones[b]->BindposeInv();
        // DoRootMotion already moves the model itself, so the root's movement is taken out here;
        // otherwise joints would travel twice as far.
        if (rootOn) m = frame.RootMotionInv(res->anim->rootBoneIndex) * m;
        target->SetLocalPosition(m.MultiplyPoint3x4({}));
        target->SetLocalRotation(RotationOf(m));
    }
}

void GpuSkinPlayer::SetLODMesh(Engine::Mesh* mesh) {
    // With LOD off, or for a null mesh, the resources' full mesh is used, so passing null restores
    // it.
    if ((!lodEnabled || !mesh) && res) mesh = res->mesh.get();
    Engine::MeshFilter* filter = mf.get();
    if (filter && filter->sharedMesh() != mesh) filter->SetSharedMesh(mesh);
}

}  // namespace GameFrameWork
