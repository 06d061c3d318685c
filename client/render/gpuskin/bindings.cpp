/*
 * Opens the GPU-skinning classes to scripts through the reflection registry. The Reflect functions
 * list the reachable members on a TypeBuilder, and RegisterGpuSkinTypes adds enums and classes
 * under their script names, then registers the file importer. The kind of entry sets how far a
 * script may go: Field exposes the member itself, ReadOnly keeps it from being set, and Property
 * goes through a getter and, where one is given, a setter.
 */
#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_file.h"
#include "client/render/gpuskin/gpu_skin_player.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/render/gpuskin/gpu_skin_util.h"
#include "client/render/gpuskin/gpuskin_types.h"
#include "engine/content/text_asset.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

// bindposeInv and BindposeInv differ only in case: the field is the stored value, the property
// calls the method. The lambda's deduced return type drops any reference, so a script would get a
// value even if the method returned a reference into the bone.
void GpuSkinBone::Reflect(Engine::TypeBuilder<GpuSkinBone>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("transform", &GpuSkinBone::transform)
        .Field("bindpose", &GpuSkinBone::bindpose)
        .Field("parentBoneIndex", &GpuSkinBone::parentBoneIndex)
        .Field("childrenBonesIndices", &GpuSkinBone::childrenBonesIndices)
        .Field("animationMatrix", &GpuSkinBone::animationMatrix)
        .Field("name", &GpuSkinBone::name)
        .Field("guid", &GpuSkinBone::guid)
        .Field("isExposed", &GpuSkinBone::isExposed)
        .Field("bindposeInvInit", &GpuSkinBone::bindposeInvInit)
        .Field("bindposeInv", &GpuSkinBone::bindposeInv)
        .Property("BindposeInv", [](GpuSkinBone& bone) { return bone.BindposeInv(); });
}

// As with the bone, the field rootMotionInv is the stored value while RootMotionInv runs the
// method. That one needs the argument root, so it is listed as a method and not as a property.
void GpuSkinFrame::Reflect(Engine::TypeBuilder<GpuSkinFrame>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("matrices", &GpuSkinFrame::matrices)
        .Field("rootMotionDeltaPositionQ", &GpuSkinFrame::rootMotionDeltaPositionQ)
        .Field("rootMotionDeltaPositionL", &GpuSkinFrame::rootMotionDeltaPositionL)
        .Field("rootMotionDeltaRotation", &GpuSkinFrame::rootMotionDeltaRotation)
        .Field("rootMotionInvInit", &GpuSkinFrame::rootMotionInvInit)
        .Field("rootMotionInv", &GpuSkinFrame::rootMotionInv)
        .Method("RootMotionInv", [](GpuSkinFrame& frame, std::int32_t root) { return frame.RootMotionInv(root); });
}

void GpuSkinAnimEvent::Reflect(Engine::TypeBuilder<GpuSkinAnimEvent>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("frameIndex", &GpuSkinAnimEvent::frameIndex)
        .Field("eventId", &GpuSkinAnimEvent::eventId)
        .Method("CompareTo", &GpuSkinAnimEvent::CompareTo);
}

// The entries are plain fields with no setter in between, so writing one of them adjusts none of
// the others.
void GpuSkinClip::Reflect(Engine::TypeBuilder<GpuSkinClip>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("name", &GpuSkinClip::name)
        .Field("length", &GpuSkinClip::length)
        .Field("fps", &GpuSkinClip::fps)
        .Field("wrapMode", &GpuSkinClip::wrapMode)
        .Field("frames", &GpuSkinClip::frames)
        .Field("pixelSegmentation", &GpuSkinClip::pixelSegmentation)
        .Field("rootMotionEnabled", &GpuSkinClip::rootMotionEnabled)
        .Field("individualDifferenceEnabled", &GpuSkinClip::individualDifferenceEnabled)
        .Field("events", &GpuSkinClip::events);
}

// Scripts can construct an animation and fill it in field by field. No methods are listed; the
// work is done by code that takes the animation, such as GpuSkinUtil::BoneHierarchyPath and the
// four-argument GpuSkinPlayerBehaviour::Init.
void GpuSkinAnimation::Reflect(Engine::TypeBuilder<GpuSkinAnimation>& type) {
    type.Base<Engine::Object>()
        .Constructor<>()
        .Field("guid", &GpuSkinAnimation::guid)
        .Field("name", &GpuSkinAnimation::name)
        .Field("bones", &GpuSkinAnimation::bones)
        .Field("rootBoneIndex", &GpuSkinAnimation::rootBoneIndex)
        .Field("clips", &GpuSkinAnimation::clips)
        .Field("bounds", &GpuSkinAnimation::bounds)
        .Field("textureWidth", &GpuSkinAnimation::textureWidth)
        .Field("textureHeight", &GpuSkinAnimation::textureHeight)
        .Field("lodDistances", &GpuSkinAnimation::lodDistances)
        .Field("lodMeshes", &GpuSkinAnimation::lodMeshes)
        .Field("sphereRadius", &GpuSkinAnimation::sphereRadius);
}

// Scripts can create this component, but beyond its base they see none of its members.
void GpuSkinSampler::Reflect(Engine::TypeBuilder<GpuSkinSampler>& type) {
    type.Base<Engine::Behaviour>().Constructor<>();
}

void GpuSkinUtil::Reflect(Engine::TypeBuilder<GpuSkinUtil>& type) {
    using Bones = const Engine::List<Engine::Ref<GpuSkinBone>>*;
    // With neither base nor constructor listed, this is a set of functions called on the type
    // itself. BoneHierarchyPath has two overloads, one taking the animation and one a bare bone
    // list. The casts spell out the full signatures because the name alone would be ambiguous, so
    // changing a signature means changing its cast too. The optional result leaves room for "no
    // path".
    type.Static("CreateTexture2D", &GpuSkinUtil::CreateTexture2D)
        .Static("NormalizeTimeToFrameIndex", &GpuSkinUtil::NormalizeTimeToFrameIndex)
        .Static("FrameIndexToNormalizedTime", &GpuSkinUtil::FrameIndexToNormalizedTime)
        .Static("BoneHierarchyPath", static_cast<std::optional<std::string> (*)(const GpuSkinAnimation*, std::int32_t)>(
                                         &GpuSkinUtil::BoneHierarchyPath))
        .Static("BoneHierarchyPath",
                static_cast<std::optional<std::string> (*)(Bones, std::int32_t)>(&GpuSkinUtil::BoneHierarchyPath))
        .Static("BonesHierarchyTree", &GpuSkinUtil::BonesHierarchyTree)
        .Static("MD5", &GpuSkinUtil::MD5)
        .Static("MarkAllScenesDirty", &GpuSkinUtil::MarkAllScenesDirty);
}

// The fields and the properties are separate ways in: boneIndex, boneGUID and bone give direct
// access, while BoneIndex, BoneGUID and Transform call getters and have no setter.
void GpuSkinPlayerJoint::Reflect(Engine::TypeBuilder<GpuSkinPlayerJoint>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("boneIndex", &GpuSkinPlayerJoint::boneIndex)
        .Field("boneGUID", &GpuSkinPlayerJoint::boneGUID)
        .Field("bone", &GpuSkinPlayerJoint::bone)
        .Method("Init", &GpuSkinPlayerJoint::Init)
        .Property("BoneIndex", &GpuSkinPlayerJoint::BoneIndex)
        .Property("BoneGUID", &GpuSkinPlayerJoint::BoneGUID)
        .Property("Transform", &GpuSkinPlayerJoint::Transform);
}

namespace {

// The player's clocks and speed, which scripts may set but never to a NaN or an infinity: it would stay for good.
template <float GpuSkinPlayer::*member>
float Clock(const GpuSkinPlayer& player) {
    return player.*member;
}
// The member is a template argument, so each clock gets a plain function of its own whose address
// Property can take, with no lambda written out per clock.
template <float GpuSkinPlayer::*member>
void SetClock(GpuSkinPlayer& player, float value) {
    // The check runs before the assignment. A NaN would persist because adding a frame's time to
    // it gives NaN again, and comparing it by < or > is false, so a limit tested that way would
    // never be reached.
    player.*member = GameTools::Utils::RequireFinite(value, "a GPU-skin player's clock or speed");
}

}  // namespace

// No constructor is listed, so scripts get a player from elsewhere, such as the Player property of
// GpuSkinPlayerBehaviour. Several switches appear twice: visible or lodEnabled writes the member
// directly, while Visible or LODEnabled goes through SetVisible or SetLODEnabled, so only the
// second runs what the setter does. Clip and queue state is read-only and left to the methods.
// Play's default 0 is given through Defaults because a pointer to a member function carries no
// default arguments.
void GpuSkinPlayer::Reflect(Engine::TypeBuilder<GpuSkinPlayer>& type) {
    type.Base<Engine::Object>()
        .ReadOnly("go", &GpuSkinPlayer::go)
        .ReadOnly("transform", &GpuSkinPlayer::transform)
        .ReadOnly("mr", &GpuSkinPlayer::mr)
        .ReadOnly("mf", &GpuSkinPlayer::mf)
        .Property("mResTime", &Clock<&GpuSkinPlayer::mResTime>, &SetClock<&GpuSkinPlayer::mResTime>)
        .Property("time", &Clock<&GpuSkinPlayer::time>, &SetClock<&GpuSkinPlayer::time>)
        .Property("timeDiff", &Clock<&GpuSkinPlayer::timeDiff>, &SetClock<&GpuSkinPlayer::timeDiff>)
        .Property("crossFadeTime", &Clock<&GpuSkinPlayer::crossFadeTime>, &SetClock<&GpuSkinPlayer::crossFadeTime>)
        .Property("crossFadeProgress", &Clock<&GpuSkinPlayer::crossFadeProgress>,
                  &SetClock<&GpuSkinPlayer::crossFadeProgress>)
        .Property("lastPlayedTime", &Clock<&GpuSkinPlayer::lastPlayedTime>, &SetClock<&GpuSkinPlayer::lastPlayedTime>)
        .ReadOnly("lastPlayedClip", &GpuSkinPlayer::lastPlayedClip)
        .ReadOnly("lastPlayingFrameIndex", &GpuSkinPlayer::lastPlayingFrameIndex)
        .ReadOnly("lastPlayingClip", &GpuSkinPlayer::lastPlayingClip)
        .ReadOnly("playingClip", &GpuSkinPlayer::playingClip)
        .ReadOnly("mQueueLoop", &GpuSkinPlayer::mQueueLoop)
        .ReadOnly("mQueueIndex", &GpuSkinPlayer::mQueueIndex)
        .ReadOnly("mQueueCrossFadeDuration", &GpuSkinPlayer::mQueueCrossFadeDuration)
        .ReadOnly("res", &GpuSkinPlayer::res)
        .ReadOnly("mpb", &GpuSkinPlayer::mpb)
        .Field("rootMotionFrameIndex", &GpuSkinPlayer::rootMotionFrameIndex)
        .Field("onAnimEvent", &GpuSkinPlayer::onAnimEvent)
        .Field("rootMotionEnabled", &GpuSkinPlayer::rootMotionEnabled)
        .Field("cullingMode", &GpuSkinPlayer::cullingMode)
        .Field("visible", &GpuSkinPlayer::visible)
        .Field("lodEnabled", &GpuSkinPlayer::lodEnabled)
        .Field("isPlaying", &GpuSkinPlayer::isPlaying)
        .ReadOnly("joints", &GpuSkinPlayer::joints)
        .Property("currentSpeed", &Clock<&GpuSkinPlayer::currentSpeed>, &SetClock<&GpuSkinPlayer::currentSpeed>)
        .Property("Mpb", &GpuSkinPlayer::Mpb)
        .Property("RootMotionEnabled", &GpuSkinPlayer::RootMotionEnabled, &GpuSkinPlayer::SetRootMotionEnabled)
        .Property("CullingMode", &GpuSkinPlayer::CullingMode, &GpuSkinPlayer::SetCullingMode)
        .Property("Visible", &GpuSkinPlayer::Visible, &GpuSkinPlayer::SetVisible)
        .Property("LODEnabled", &GpuSkinPlayer::LODEnabled, &GpuSkinPlayer::SetLODEnabled)
        .Property("IsPlaying", &GpuSkinPlayer::IsPlaying)
        .Property("PlayingClipName", &GpuSkinPlayer::PlayingClipName)
        .Property("Position", &GpuSkinPlayer::Position)
        .Property("LocalPosition", &GpuSkinPlayer::LocalPosition)
        .Property("Joints", &GpuSkinPlayer::Joints)
        .Property("WrapMode", &GpuSkinPlayer::WrapMode)
        .Property("IsTimeAtTheEndOfLoop", &GpuSkinPlayer::IsTimeAtTheEndOfLoop)
        .Property("NormalizedTime", &GpuSkinPlayer::NormalizedTime, &GpuSkinPlayer::SetNormalizedTime)
        .Method("Play", &GpuSkinPlayer::Play, Engine::Defaults(0.0f))
        .Method("CrossFade", &GpuSkinPlayer::CrossFade)
        .Method("Stop", &GpuSkinPlayer::Stop)
        .Method("Resume", &GpuSkinPlayer::Resume)
        .Method("SetSpeed", &GpuSkinPlayer::SetSpeed)
        .Method("SetQueue", &GpuSkinPlayer::SetQueue)
        .Method("PlayQueue", &GpuSkinPlayer::PlayQueue)
        .Method("ClearQueue", &GpuSkinPlayer::ClearQueue)
        .Method("Update", &GpuSkinPlayer::Update)
        .Method("SetLODMesh", &GpuSkinPlayer::SetLODMesh)
        .Method("GetFrameIndex", &GpuSkinPlayer::GetFrameIndex)
        .Method("GetCrossFadeFrameIndex", &GpuSkinPlayer::GetCrossFadeFrameIndex)
        .Method("GetCurrentTime", &GpuSkinPlayer::GetCurrentTime);
}

// Read-only entries and no constructor: scripts may look at the animation, mesh and texture, but
// cannot put others in their place through this type.
void GpuSkinPlayerResources::Reflect(Engine::TypeBuilder<GpuSkinPlayerResources>& type) {
    type.Base<Engine::Object>()
        .ReadOnly("anim", &GpuSkinPlayerResources::anim)
        .ReadOnly("mesh", &GpuSkinPlayerResources::mesh)
        .ReadOnly("texture", &GpuSkinPlayerResources::texture)
        .Method("GetMaterial",
                [](GpuSkinPlayerResources& resources, MaterialState state) -> Engine::Material* {
                    // The C++ method takes a plain int, hence the cast from the enum, and its
                    // result may be null.
                    GpuSkinMaterial* variant = resources.GetMaterial(int(state));
                    // Scripts get the bare material, or null when the state has no variant. The
                    // pointer is borrowed from the variant, which goes on holding the material.
                    return variant ? variant->material.get() : nullptr;
                })
        .Static("CrossFadeBlendFactor", &GpuSkinPlayerResources::CrossFadeBlendFactor)
        .Static("IsCrossFadeBlending", &GpuSkinPlayerResources::IsCrossFadeBlending);
}

// Init is listed once per overload, the casts choosing between the one without arguments and the
// one taking animation, mesh, material and text asset. PlayAniWithIdle may be called without its
// last argument, which is then -1; this value, like Play's, has to be kept in step with any
// default in the C++ declaration.
void GpuSkinPlayerBehaviour::Reflect(Engine::TypeBuilder<GpuSkinPlayerBehaviour>& type) {
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("speeds", &GpuSkinPlayerBehaviour::speeds)
        .Field("anim", &GpuSkinPlayerBehaviour::anim)
        .Field("mesh", &GpuSkinPlayerBehaviour::mesh)
        .Field("mtrl", &GpuSkinPlayerBehaviour::mtrl)
        .Field("textureRawData", &GpuSkinPlayerBehaviour::textureRawData)
        .Field("textureRaw", &GpuSkinPlayerBehaviour::textureRaw)
        .Field("defaultPlayingClipIndex", &GpuSkinPlayerBehaviour::defaultPlayingClipIndex)
        .Field("lastPlayingClipIndex", &GpuSkinPlayerBehaviour::lastPlayingClipIndex)
        .Field("isIndividualDifferenceCache", &GpuSkinPlayerBehaviour::isIndividualDifferenceCache)
        .Field("isSetIndividualDifference", &GpuSkinPlayerBehaviour::isSetIndividualDifference)
        .Field("rootMotionEnabled", &GpuSkinPlayerBehaviour::rootMotionEnabled)
        .Field("lodEnabled", &GpuSkinPlayerBehaviour::lodEnabled)
        .Field("cullingMode", &GpuSkinPlayerBehaviour::cullingMode)
        .Property("Player", &GpuSkinPlayerBehaviour::Player)
        .Property("Animation", &GpuSkinPlayerBehaviour::Animation)
        .Method("Init", static_cast<void (GpuSkinPlayerBehaviour::*)()>(&GpuSkinPlayerBehaviour::Init))
        .Method("Init",
                static_cast<void (GpuSkinPlayerBehaviour::*)(GpuSkinAnimation*, Engine::Mesh*, Engine::Material*,
                                                             Engine::TextAsset*)>(&GpuSkinPlayerBehaviour::Init))
        .Method("PlayAni", &GpuSkinPlayerBehaviour::PlayAni)
        .Method("PlayAniWithIdle", &GpuSkinPlayerBehaviour::PlayAniWithIdle, Engine::Defaults(-1.0f))
        .Method("SetSpeed", &GpuSkinPlayerBehaviour::SetSpeed)
        .Method("SetIndividualDifferenceEnabled", &GpuSkinPlayerBehaviour::SetIndividualDifferenceEnabled)
        .Method("Play", &GpuSkinPlayerBehaviour::Play);
}

}  // namespace GameFrameWork

void RegisterGpuSkinTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    // Items are listed by hand, so an enumerator added in C++ has no registered name until it gets
    // an Item here.
    registry.Enum<GpuSkinWrapMode>("Client.GpuSkinWrapMode")
        .Item("Once", GpuSkinWrapMode::Once)
        .Item("Loop", GpuSkinWrapMode::Loop);
    registry.Enum<GpuSkinCullingMode>("Client.GpuSkinCullingMode")
        .Item("AlwaysAnimate", GpuSkinCullingMode::AlwaysAnimate)
        .Item("CullUpdateTransforms", GpuSkinCullingMode::CullUpdateTransforms)
        .Item("CullCompletely", GpuSkinCullingMode::CullCompletely);
    registry.Enum<GpuSkinQuality>("Client.GpuSkinQuality")
        .Item("Bone1", GpuSkinQuality::Bone1)
        .Item("Bone2", GpuSkinQuality::Bone2)
        .Item("Bone4", GpuSkinQuality::Bone4);
    registry.Enum<GpuSkinShaderType>("Client.GpuSkinShaderType")
        .Item("Unlit", GpuSkinShaderType::Unlit)
        .Item("StandardSpecular", GpuSkinShaderType::StandardSpecular)
        .Item("StandardMetallic", GpuSkinShaderType::StandardMetallic)
        .Item("Shadow", GpuSkinShaderType::Shadow)
        .Item("StandardSpecular_ForBattle", GpuSkinShaderType::StandardSpecular_ForBattle);
    // These names leave out the C++ namespace GameFrameWork, which the fog types keep in theirs; a
    // class added here should follow the short form.
    registry.Add<GpuSkinBone>("Client.GpuSkinBone");
    registry.Add<GpuSkinFrame>("Client.GpuSkinFrame");
    registry.Add<GpuSkinAnimEvent>("Client.GpuSkinAnimEvent");
    registry.Add<GpuSkinClip>("Client.GpuSkinClip");
    registry.Add<GpuSkinAnimation>("Client.GpuSkinAnimation");
    registry.Add<GpuSkinSampler>("Client.GpuSkinSampler");
    registry.Add<GpuSkinUtil>("Client.GpuSkinUtil");
    // Registered ahead of GpuSkinPlayerResources, whose GetMaterial takes it. The names pair
    // RootOn or RootOff with three cases, no blend, blend with CrossFadeRootOn and blend with
    // CrossFadeRootOff, which makes 2 × 3 = 6 states; Count is listed after them but is not one of
    // these combinations.
    registry.Enum<GpuSkinPlayerResources::MaterialState>("Client.GpuSkinPlayerResources.MaterialState")
        .Item("RootOn_BlendOff", GpuSkinPlayerResources::MaterialState::RootOn_BlendOff)
        .Item("RootOn_BlendOn_CrossFadeRootOn", GpuSkinPlayerResources::MaterialState::RootOn_BlendOn_CrossFadeRootOn)
        .Item("RootOn_BlendOn_CrossFadeRootOff", GpuSkinPlayerResources::MaterialState::RootOn_BlendOn_CrossFadeRootOff)
        .Item("RootOff_BlendOff", GpuSkinPlayerResources::MaterialState::RootOff_BlendOff)
        .Item("RootOff_BlendOn_CrossFadeRootOn", GpuSkinPlayerResources::MaterialState::RootOff_BlendOn_CrossFadeRootOn)
        .Item("RootOff_BlendOn_CrossFadeRootOff",
              GpuSkinPlayerResources::MaterialState::RootOff_BlendOn_CrossFadeRootOff)
        .Item("Count", GpuSkinPlayerResources::MaterialState::Count);
    registry.Add<GpuSkinPlayerResources>("Client.GpuSkinPlayerResources");
    registry.Add<GpuSkinPlayerJoint>("Client.GpuSkinPlayerJoint");
    registry.Add<GpuSkinPlayer>("Client.GpuSkinPlayer");
    registry.Add<GpuSkinPlayerBehaviour>("Client.GpuSkinPlayerBehaviour");
    // Comes after the types are in place. It takes no registry, so the importer is not tied to the
    // one passed in here.
    GpuSkinFile::RegisterImporter();
}
