#pragma once

#include <string>

#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {
class Animator;
class ParticleSystem;
class SkeletonAnimation;
class SkeletonTrackEntry;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace GameFrameWork {

// The story mode's own timeline tracks. Each is a track, its clip asset and the behaviour of the clip's playable.
// Every track hands its director binding (when it is a component of the kind the track drives) and the owning clip
// to its clip assets while its mixer is made, which happens before the clips' playables are made; the behaviours
// copy them from there. Behaviours compute from the director's time, never from frame times. Run-time state lives
// on the clip asset, shared by every playable made from it.

/// Moves the bound animator's object from wherever it stands when its clip starts to `endPos` along `moveCurve`,
/// turning it toward where it goes and, within `endRotDistance` of the end, to `endRot`.
class DynamicStartPosMoveClip final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<DynamicStartPosMoveClip>& type);

    Engine::ExposedReference posParent;  ///< When it resolves, `endPos` is a point in its space.
    Engine::ExposedReference rotTarget;  ///< The transform turned; none turns the bound object.
    bool is2DDir = false;                ///< The direction of travel is taken in the XY plane.
    float dir2DOffset = 0;               ///< Degrees added to the look-at yaw in the XY-plane mode.
    bool isControlRot = true;
    float rotTimeScale = 1;  ///< The turn toward the travel takes this share of the move's time.
    float endTime = -1;      ///< Director seconds at which the move ends, when above 0; else the clip's end.
    Engine::Vector3 endPos;  ///< Local to the bound object's parent (or a point of `posParent`).
    Engine::Vector3 endRot;  ///< Final local Euler angles.
    Engine::Ref<Engine::AnimationCurve> moveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float endRotDistance = 1;

    // Written by the track and the behaviour.
    Engine::Handle<Engine::TimelineClip> owerClip;
    Engine::Handle<Engine::Animator> refence;
    bool isInit = false;
    Engine::Vector3 startPos, startRot, lookAtStartRot, lookAtDir;
    double outEndRotTime = 0;
    bool isOutEndRot = true;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

class DynamicStartPosMoveTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<DynamicStartPosMoveTrack>& type);
    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

class TransformBlendTrack;

/// Gives `localObj` the offset between the bound animator's pose and its animation track's recorded offset, then
/// blends it back to zero over the clip (the yaw over `rotTimeScale` of it, always by the larger arc).
class TransformBlendClip final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<TransformBlendClip>& type);

    float rotTimeScale = 1;
    // Written by the track.
    double startTime = 0, endTime = 0;
    Engine::Handle<TransformBlendTrack> myTrack;
    Engine::Handle<Engine::Animator> refence;
    Engine::Handle<Engine::Transform> localObj;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

class TransformBlendTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<TransformBlendTrack>& type);

    Engine::ExposedReference localObj;  ///< The child object that carries the offset.

    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

/// Scene data only: the same kind of offset for one object. Nothing reads it.
class TransformLocalObjBind final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<TransformLocalObjBind>& type);

    double startTime = 0, endTime = 0;
    Engine::Vector3 posOffset;
    Engine::Quaternion rotOffset = Engine::Quaternion::identity;
    float rotTime = 0.7f;
    Engine::Handle<Engine::Transform> localObj;
};

/// Shows the bound particle system as it stands `playIterations` seconds into a restart, repeating, across its clip.
class ParticleLoopAddPlayClip final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<ParticleLoopAddPlayClip>& type);

    float playIterations = 1;  ///< The repeat period in seconds; at 0 or less the time does not repeat.
    Engine::Handle<Engine::TimelineClip> owerClip;
    Engine::Handle<Engine::ParticleSystem> refence;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

class ParticleLoopAddPlayTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<ParticleLoopAddPlayTrack>& type);
    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

/// Plays `animationName` of the bound skeleton once on track 0 and sets its time from the director, repeating with
/// the period `playIterations` seconds.
class SkeletonPlayClip final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<SkeletonPlayClip>& type);

    float playIterations = 1;  ///< The repeat period in seconds; at 0 or less the time does not repeat.
    std::string animationName;
    Engine::Handle<Engine::TimelineClip> owerClip;
    Engine::Handle<Engine::SkeletonAnimation> refence;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

class SkeletonPlayTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<SkeletonPlayTrack>& type);
    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

/// Resizes the bound sprite renderer's draw size from `startRect` to `endRect` over its clip, holding it after.
class SpriteRenderClip final : public Engine::PlayableAsset {
public:
    static void Reflect(Engine::TypeBuilder<SpriteRenderClip>& type);

    Engine::Vector2 startRect;
    Engine::Vector2 endRect;
    Engine::Handle<Engine::TimelineClip> owerClip;
    Engine::Handle<Engine::SpriteRenderer> refence;

    Engine::Playable CreatePlayable(Engine::PlayableGraph& graph, Engine::SceneObject* owner) override;
};

class SpriteRenderTrack final : public Engine::TrackAsset {
public:
    static void Reflect(Engine::TypeBuilder<SpriteRenderTrack>& type);
    const Engine::Type* bindingType() const override;
    bool AcceptsClip(const Engine::PlayableAsset& asset) const override;
    Engine::Playable CreateTrackMixer(Engine::PlayableGraph& graph, Engine::SceneObject* owner,
                                      int inputCount) override;
};

}  // namespace GameFrameWork
