#pragma once

#include <string>
#include <unordered_map>

#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_lists.h"
#include "client/util/calc/finite.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

class GpuSkinPlayer;
class GpuSkinPlayerResources;
struct GpuSkinMaterial;

/// The component on an object that follows an exposed bone of a GPU-skinned model. Its player moves `bone` to the
/// bone's place in the model every time the shown frame changes.
class GpuSkinPlayerJoint final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinPlayerJoint>& type);

    std::int32_t boneIndex = 0;
    std::string boneGUID;
    Engine::Handle<Engine::Transform> bone;  ///< Its own transform.

    void Init(std::int32_t index, const std::string& guid) {
        boneIndex = index;
        boneGUID = guid;
    }
    std::int32_t BoneIndex() const { return boneIndex; }
    const std::string& BoneGUID() const { return boneGUID; }
    Engine::Transform* Transform() const { return bone.get(); }

private:
    void OnCreate() override;
};

/// Plays the clips of one `GpuSkinAnimation` on one model: the clock of the current clip, a cross-fade from the
/// one before, speeds kept per clip name, a queue of follow-up clips, root motion, frame events, joints, the
/// level-of-detail mesh and visibility-dependent updating. It writes the frame to show into a property block on the
/// model's mesh renderer; the bone texture and the six material variants are its resources', shared by every model
/// of the animation. `GpuSkinPlayerBehaviour` makes it and steps it each frame.
///
/// Frames: a clip has `(int)(length × fps)` of them. A looping clip shows frame `(int)(t × fps)` modulo that count;
/// a clip played once shows the same but never past its last frame, and its last frame from its length on. Times
/// below 0 (negative speeds) and clips shorter than a frame show frame 0.
class GpuSkinPlayer final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinPlayer>& type);

    using OnAnimEvent = Engine::Delegate<void(GpuSkinPlayer*, std::int32_t)>;

    /// Takes the model's mesh renderer and mesh filter (adding them when missing), shows the base mesh with the
    /// variant for no clip, and builds the joints of the exposed bones.
    GpuSkinPlayer(Engine::SceneObject* go, GpuSkinPlayerResources* res);

    // Fields in the order the scripts know them.
    Engine::Handle<Engine::SceneObject> go;
    Engine::Handle<Engine::Transform> transform;
    Engine::Handle<Engine::MeshRenderer> mr;
    Engine::Handle<Engine::MeshFilter> mf;
    float mResTime = 0;        ///< Clock of a looping clip, seconds; never reset by a start.
    float time = 0;            ///< Clock of a clip played once, seconds; 0 at each start.
    float timeDiff = 0;        ///< Random phase of the current clip.
    float crossFadeTime = -1;  ///< Length of the current cross-fade; ≤ 0: none.
    float crossFadeProgress = 0;
    float lastPlayedTime = 0;  ///< Clock of the previous clip; advances with the current one.
    Engine::Ref<GpuSkinClip> lastPlayedClip;
    std::int32_t lastPlayingFrameIndex = -1;
    Engine::Ref<GpuSkinClip> lastPlayingClip;
    Engine::Ref<GpuSkinClip> playingClip;
    Engine::Ref<GpuSkinPlayerResources> res;
    std::vector<Engine::Ref<GpuSkinClip>> mQueueClips;
    bool mQueueLoop = false;
    std::int32_t mQueueIndex = -1;
    float mQueueCrossFadeDuration = -1;
    Engine::Ref<Engine::MaterialPropertyBlock> mpb = Engine::MakeRef<Engine::MaterialPropertyBlock>();
    std::int32_t rootMotionFrameIndex = -1;
    /// Called with (this player, event id) when playback enters a frame that carries an event.
    Engine::Event<void(GpuSkinPlayer*, std::int32_t)> onAnimEvent;
    bool rootMotionEnabled = false;
    GpuSkinCullingMode cullingMode = GpuSkinCullingMode::AlwaysAnimate;
    bool visible = false;
    bool lodEnabled = true;
    bool isPlaying = false;
    /// Null until the first exposed bone.
    Engine::Ref<Engine::List<Engine::Ref<GpuSkinPlayerJoint>>> joints;
    float currentSpeed = 1;
    std::unordered_map<std::string, float> animName2Speed;

    Engine::MaterialPropertyBlock* Mpb() const { return mpb.get(); }
    bool RootMotionEnabled() const { return rootMotionEnabled; }
    void SetRootMotionEnabled(bool value) {
        rootMotionEnabled = value;
        rootMotionFrameIndex = -1;
    }
    GpuSkinCullingMode CullingMode() const { return cullingMode; }
    void SetCullingMode(GpuSkinCullingMode mode) { cullingMode = mode; }
    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    bool LODEnabled() const { return lodEnabled; }
    /// Asks the resources for the mesh of the model's distance band, or the base mesh when turned off.
    void SetLODEnabled(bool value);
    bool IsPlaying() const { return isPlaying; }
    /// None before the first start.
    std::optional<std::string> PlayingClipName() const;
    Engine::Vector3 Position() const;
    Engine::Vector3 LocalPosition() const;
    Engine::List<Engine::Ref<GpuSkinPlayerJoint>>* Joints() const { return joints.get(); }
    GpuSkinWrapMode WrapMode() const { return playingClip ? playingClip->wrapMode : GpuSkinWrapMode::Once; }
    bool IsTimeAtTheEndOfLoop() const;
    /// The shown frame over the last one; 0 without a clip.
    float NormalizedTime() const;
    /// Sets the clock of the current clip to `value` (clamped to 0..1) of its length.
    void SetNormalizedTime(float value);

    /// Starts the clip of that name at `normalizedTime`, unless it is the current clip and still running.
    void Play(const std::string& clipName, float normalizedTime);
    /// Starts the clip of that name with a cross-fade of `duration` seconds from the current one.
    void CrossFade(const std::string& clipName, float duration);
    /// Freezes clock, shader values, root motion and events; the clip stays current.
    void Stop() { isPlaying = false; }
    void Resume() { isPlaying = playingClip != nullptr; }
    /// Stores the speed for the clip name; applies it at once when that clip is current. A speed that is not a
    /// finite number is an error.
    void SetSpeed(const std::string& clipName, float speed);
    /// Makes clip `index` the one follow-up clip (when it exists), cross-fading into it over `crossFadeDuration`
    /// seconds when that is above 0. The queue it builds does not loop.
    void SetQueue(std::int32_t index, bool loop, float crossFadeDuration);
    /// Queues the clips named in the comma-separated text (parts are not trimmed), looping when `loop`.
    void PlayQueue(const std::string& clipNames, bool loop);
    void ClearQueue();
    /// Advances by `timeStep` × `currentSpeed` seconds. A step that is not a finite number is an error: the clocks
    /// would keep it for good.
    void Update(float timeStep) {
        Update_Internal(GameTools::Utils::RequireFinite(timeStep, "GpuSkinPlayer.Update: the time step") *
                        currentSpeed);
    }
    /// Shows `mesh`, or the base mesh while level of detail is off.
    void SetLODMesh(Engine::Mesh* mesh);

    /// The frame the current clip shows now.
    std::int32_t GetFrameIndex() const;
    std::int32_t GetCrossFadeFrameIndex() const;
    float GetCurrentTime() const;
    /// The index into the resources' six variants of what the model draws with now; -1 without resources.
    std::int32_t GetCurrentMaterial() const;

    /// Raises the event of each clip at its frame, as a frame change does: at most one per clip.
    void UpdateEvents(GpuSkinClip* clip1, std::int32_t frameIndex1, GpuSkinClip* clip2, std::int32_t frameIndex2);
    /// Empties `list` and fills it with the events of `clip` (none without a clip).
    static void FillEvents(const GpuSkinClip* clip, GpuSkinBetterList<Engine::Ref<GpuSkinAnimEvent>>& list);

    /// The frame index of `clip` at `t` seconds by the looping rule; 0 for a clip without frames or before its start.
    static std::int32_t GetFrameIndex_WrapMode_Loop(const GpuSkinClip& clip, float t);

protected:
    void OnDestroyed() override;

private:
    void SetNewPlayingClip(GpuSkinClip* clip);
    bool IsRunning(const GpuSkinClip* clip) const;
    bool Fading() const;
    bool RootOn() const;
    void CheckQueue();
    void Update_Internal(float dt);
    void UpdateMaterial(float dt, GpuSkinMaterial& variant);
    void DoRootMotion(GpuSkinFrame* frame, float blend, bool rotate);
    void UpdateClipEvent(GpuSkinClip* clip, std::int32_t frameIndex);
    void BuildJoints();
    void UpdateJoints(GpuSkinFrame& frame);
};

}  // namespace GameFrameWork
