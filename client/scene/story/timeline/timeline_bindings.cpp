// How the story mode's timeline classes appear to scripts, templates and timeline files.
#include "client/scene/story/timeline/signal_receivers.h"
#include "client/scene/story/timeline/story_timeline_types.h"
#include "client/scene/story/timeline/story_tracks.h"
#include "client/scene/story/timeline/timeline_binders.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skinned_mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/navigation/navmesh_cut.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/timeline/playable_director.h"

namespace GameFrameWork {

// Each string below matches the name of the member it is paired with. Scripts and timeline files
// know the member by that string, so after a rename in C++ the old string has to stay for existing
// data to keep its meaning.
void DynamicStartPosMoveClip::Reflect(Engine::TypeBuilder<DynamicStartPosMoveClip>& type) {
    using C = DynamicStartPosMoveClip;
    // The chain first names the parent class, then the constructor without arguments, then the
    // fields. Constructor<>() means that the class has to stay constructible with no arguments, so
    // new members need default values.
    type.Base<Engine::PlayableAsset>()
        .Constructor<>()
        .Field("posParent", &C::posParent)
        .Field("rotTarget", &C::rotTarget)
        .Field("is2DDir", &C::is2DDir)
        .Field("dir2DOffset", &C::dir2DOffset)
        .Field("isControlRot", &C::isControlRot)
        .Field("rotTimeScale", &C::rotTimeScale)
        .Field("endTime", &C::endTime)
        .Field("endPos", &C::endPos)
        .Field("endRot", &C::endRot)
        .Field("moveCurve", &C::moveCurve)
        .Field("endRotDistance", &C::endRotDistance);
}

void DynamicStartPosMoveTrack::Reflect(Engine::TypeBuilder<DynamicStartPosMoveTrack>& type) {
    // The track adds no named data of its own; what differs from clip to clip, such as endPos and
    // moveCurve, sits on DynamicStartPosMoveClip.
    type.Base<Engine::TrackAsset>().Constructor<>();
}

void TransformBlendClip::Reflect(Engine::TypeBuilder<TransformBlendClip>& type) {
    // This rotTimeScale is a separate member from the one in DynamicStartPosMoveClip; the two
    // classes share the name but no common declaration here, so changing one leaves the other as
    // it is.
    type.Base<Engine::PlayableAsset>().Constructor<>().Field("rotTimeScale", &TransformBlendClip::rotTimeScale);
}

void TransformBlendTrack::Reflect(Engine::TypeBuilder<TransformBlendTrack>& type) {
    // localObj belongs to the track and not to the clip, so there is one value for a whole track,
    // while rotTimeScale can differ between its clips.
    type.Base<Engine::TrackAsset>().Constructor<>().Field("localObj", &TransformBlendTrack::localObj);
}

void TransformLocalObjBind::Reflect(Engine::TypeBuilder<TransformLocalObjBind>& type) {
    using B = TransformLocalObjBind;
    // The parent is Behaviour, not PlayableAsset or TrackAsset, so this is a component of a scene
    // object. It therefore carries its own startTime and endTime as plain fields.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("startTime", &B::startTime)
        .Field("endTime", &B::endTime)
        .Field("posOffset", &B::posOffset)
        .Field("rotOffset", &B::rotOffset)
        .Field("rotTime", &B::rotTime)
        .Field("localObj", &B::localObj);
}

void ParticleLoopAddPlayClip::Reflect(Engine::TypeBuilder<ParticleLoopAddPlayClip>& type) {
    // The one setting is the iteration count, kept per clip, so two clips on the same track can
    // hold different counts.
    type.Base<Engine::PlayableAsset>().Constructor<>().Field("playIterations",
                                                             &ParticleLoopAddPlayClip::playIterations);
}

void ParticleLoopAddPlayTrack::Reflect(Engine::TypeBuilder<ParticleLoopAddPlayTrack>& type) {
    type.Base<Engine::TrackAsset>().Constructor<>();
}

void SkeletonPlayClip::Reflect(Engine::TypeBuilder<SkeletonPlayClip>& type) {
    // animationName is kept as data beside the count, so a clip names its animation by text and a
    // renamed animation needs its clips changed too.
    type.Base<Engine::PlayableAsset>()
        .Constructor<>()
        .Field("playIterations", &SkeletonPlayClip::playIterations)
        .Field("animationName", &SkeletonPlayClip::animationName);
}

void SkeletonPlayTrack::Reflect(Engine::TypeBuilder<SkeletonPlayTrack>& type) {
    type.Base<Engine::TrackAsset>().Constructor<>();
}

void SpriteRenderClip::Reflect(Engine::TypeBuilder<SpriteRenderClip>& type) {
    // The two rectangles are independent fields; nothing here orders them or checks one against
    // the other.
    type.Base<Engine::PlayableAsset>()
        .Constructor<>()
        .Field("startRect", &SpriteRenderClip::startRect)
        .Field("endRect", &SpriteRenderClip::endRect);
}

void SpriteRenderTrack::Reflect(Engine::TypeBuilder<SpriteRenderTrack>& type) {
    type.Base<Engine::TrackAsset>().Constructor<>();
}

void TimeLineDynBinder::Reflect(Engine::TypeBuilder<TimeLineDynBinder>& type) {
    // The track name and the object path are two separate fields that describe one binding, so
    // they have to be changed together.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("dynBindTrackName", &TimeLineDynBinder::dynBindTrackName)
        .Field("dynBindObjPath", &TimeLineDynBinder::dynBindObjPath);
}

void TimelineColliderDirectorBind::Reflect(Engine::TypeBuilder<TimelineColliderDirectorBind>& type) {
    using B = TimelineColliderDirectorBind;
    // Most settings come in pairs, one for enter and one for exit, or one plain and one with
    // Collider in its name. The spelling isTrrggerExitHide is the same in the string and in the
    // member, and data has to use exactly that spelling. The two handlers are listed as methods so
    // that they can be called by name.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("bindEnterDirectors", &B::bindEnterDirectors)
        .Field("bindExitDirectors", &B::bindExitDirectors)
        .Field("isTriggerEnterHide", &B::isTriggerEnterHide)
        .Field("isTrrggerExitHide", &B::isTrrggerExitHide)
        .Field("needEnterDirectorsStop", &B::needEnterDirectorsStop)
        .Field("needExitDirectorsStop", &B::needExitDirectorsStop)
        .Field("dynBindTrackName", &B::dynBindTrackName)
        .Field("dynBindObj", &B::dynBindObj)
        .Field("dynBindColliderObj", &B::dynBindColliderObj)
        .Field("dynBindPosParent", &B::dynBindPosParent)
        .Field("dynBindColliderPosParent", &B::dynBindColliderPosParent)
        .Field("dynBindRotTarget", &B::dynBindRotTarget)
        .Field("dynBindColliderRotTarget", &B::dynBindColliderRotTarget)
        .Field("directorsMatchCollider", &B::directorsMatchCollider)
        .Method("TriggerEnterHandler", &B::TriggerEnterHandler)
        .Method("TriggerExitHandler", &B::TriggerExitHandler);
}

void TimelineColliderTrigger::Reflect(Engine::TypeBuilder<TimelineColliderTrigger>& type) {
    using T = TimelineColliderTrigger;
    // Only settings are listed here; the class offers no method by name, unlike
    // TimelineColliderDirectorBind with its two handlers.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("isTriggerBind", &T::isTriggerBind)
        .Field("isBindParent", &T::isBindParent)
        .Field("isTriggerHide", &T::isTriggerHide)
        .Field("isSimulateLuaSignal", &T::isSimulateLuaSignal)
        .Field("signalParmStr", &T::signalParmStr);
}

void SignalCommonLuaReceiver::Reflect(Engine::TypeBuilder<SignalCommonLuaReceiver>& type) {
    using S = SignalCommonLuaReceiver;
    // The three receivers have different names instead of being overloads of one, so a caller
    // picks one by name alone, without regard to argument types.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Method("SignalCommonReceive", &S::SignalCommonReceive)
        .Method("SignalCommonReceiveEventType", &S::SignalCommonReceiveEventType)
        .Method("SignalCommonReceiveParam", &S::SignalCommonReceiveParam);
}

void SignalUpdateColliderReceiver::Reflect(Engine::TypeBuilder<SignalUpdateColliderReceiver>& type) {
    using S = SignalUpdateColliderReceiver;
    // The three members with a leading underscore are listed through Private, apart from
    // sizeOffset, which is an ordinary field. UpdateCollider is the one entry point that can be
    // called by name.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Private("_myCollider", &S::_myCollider)
        .Private("_myNavmeshCut", &S::_myNavmeshCut)
        .Private("_mySkinMesh", &S::_mySkinMesh)
        .Field("sizeOffset", &S::sizeOffset)
        .Method("UpdateCollider", &S::UpdateCollider);
}

}  // namespace GameFrameWork

// Enters each class described above once. A new class needs both its own Reflect function and a
// line here. The public names leave out the C++ namespace GameFrameWork, so they cannot be derived
// from the qualified C++ name.
void RegisterStoryTimelineTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Add<DynamicStartPosMoveClip>("Client.DynamicStartPosMoveClip");
    registry.Add<DynamicStartPosMoveTrack>("Client.DynamicStartPosMoveTrack");
    registry.Add<TransformBlendClip>("Client.TransformBlendClip");
    registry.Add<TransformBlendTrack>("Client.TransformBlendTrack");
    registry.Add<TransformLocalObjBind>("Client.TransformLocalObjBind");
    registry.Add<ParticleLoopAddPlayClip>("Client.ParticleLoopAddPlayClip");
    registry.Add<ParticleLoopAddPlayTrack>("Client.ParticleLoopAddPlayTrack");
    registry.Add<SkeletonPlayClip>("Client.SkeletonPlayClip");
    registry.Add<SkeletonPlayTrack>("Client.SkeletonPlayTrack");
    registry.Add<SpriteRenderClip>("Client.SpriteRenderClip");
    registry.Add<SpriteRenderTrack>("Client.SpriteRenderTrack");
    registry.Add<TimeLineDynBinder>("Client.TimeLineDynBinder");
    registry.Add<TimelineColliderDirectorBind>("Client.TimelineColliderDirectorBind");
    registry.Add<TimelineColliderTrigger>("Client.TimelineColliderTrigger");
    registry.Add<SignalCommonLuaReceiver>("Client.SignalCommonLuaReceiver");
    registry.Add<SignalUpdateColliderReceiver>("Client.SignalUpdateColliderReceiver");
}
