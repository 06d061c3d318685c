// How the skeleton module's classes appear to scripts, templates and clones.
#include "engine/content/asset_name_index.h"
#include "engine/content/content_importers.h"
#include "engine/graphics/texture.h"
#include "engine/reflect/registry.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_types.h"

namespace Engine {

// Both members are read-only, so scripts can inspect a clip but not rename it or change its
// length.
void SkeletonClip::Reflect(TypeBuilder<SkeletonClip>& type) {
    type.Base<Object>().ReadOnly("name", &SkeletonClip::name).ReadOnly("duration", &SkeletonClip::duration);
}

// The lambdas give the lookups a plain `std::string` parameter for scripts. `FindBone` gives an
// index, negative for an unknown name.
void SkeletonData::Reflect(TypeBuilder<SkeletonData>& type) {
    type.Base<Object>()
        .Field("name", &SkeletonData::name)
        .Method("FindAnimation",
                [](const SkeletonData& self, const std::string& name) { return self.FindAnimation(name); })
        .Method("FindBone", [](const SkeletonData& self, const std::string& name) { return self.FindBone(name); })
        .Method("FindSlot", [](const SkeletonData& self, const std::string& name) { return self.FindSlot(name); });
}

// The bone and slot arrays are not exposed; scripts go through names instead. After
// `SetToSetupPose`, a script must call `UpdateWorldTransform` before `BoneWorld` reflects the new
// pose.
void Skeleton::Reflect(TypeBuilder<Skeleton>& type) {
    type.Base<Object>()
        .Property("data", &Skeleton::data)
        .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
        .Method("UpdateWorldTransform", &Skeleton::UpdateWorldTransform)
        .Method("SetAttachment",
                [](Skeleton& self, const std::string& slot, const std::string& name) {
                    // Scripts name the slot, while the C++ method takes its index. An index out of
                    // range gives false, unlike `BoneWorld`, which throws for an unknown bone.
                    return self.SetAttachment(self.data()->FindSlot(slot), name);
                })
        .Method("BoneWorld", [](const Skeleton& self, const std::string& bone) { return self.BoneWorld(bone); });
}

void SkeletonStateData::Reflect(TypeBuilder<SkeletonStateData>& type) {
    type.Base<Object>().ReadOnly("skeletonData", &SkeletonStateData::skeletonData);
}

// `loop`, `trackTime` and `timeScale` can be written while an entry plays; the animation and track
// index are fixed for scripts.
void SkeletonTrackEntry::Reflect(TypeBuilder<SkeletonTrackEntry>& type) {
    type.Base<Object>()
        .ReadOnly("animation", &SkeletonTrackEntry::animation)
        .ReadOnly("trackIndex", &SkeletonTrackEntry::trackIndex)
        .Field("loop", &SkeletonTrackEntry::loop)
        .Field("trackTime", &SkeletonTrackEntry::trackTime)
        .Field("timeScale", &SkeletonTrackEntry::timeScale)
        .Property("animationTime", &SkeletonTrackEntry::animationTime)
        .Method("IsComplete", &SkeletonTrackEntry::IsComplete);
}

// The lambda pins `SetAnimation` to the form that takes an animation name.
void SkeletonAnimationState::Reflect(TypeBuilder<SkeletonAnimationState>& type) {
    using S = SkeletonAnimationState;
    type.Base<Object>()
        .Field("timeScale", &S::timeScale)
        .Property("data", &S::data)
        .Method("SetAnimation", [](S& self, int track, const std::string& name,
                                   bool loop) { return self.SetAnimation(track, name, loop); })
        .Method("GetCurrent", &S::GetCurrent)
        .Method("ClearTrack", &S::ClearTrack)
        .Method("ClearTracks", &S::ClearTracks)
        .Method("Update", &S::Update);
}

// The only type here that declares a constructor. `_data` binds the stored member itself, whereas
// assigning `skeletonData` goes through `SetSkeletonData`, so the two are not interchangeable.
// `skeleton` and `state` have getters only.
void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& type) {
    using A = SkeletonAnimation;
    type.Base<Renderer>()
        .Constructor<>()
        .Private("_data", &A::_data)
        .Field("texture", &A::texture)
        .Field("initialAnimation", &A::initialAnimation)
        .Field("loop", &A::loop)
        .Field("timeScale", &A::timeScale)
        .Property("skeletonData", &A::skeletonData, &A::SetSkeletonData)
        .Property("skeleton", &A::skeleton)
        .Property("state", &A::state)
        .Method("Update", &A::Update)
        .Method("ApplyPose", &A::ApplyPose);
}

// Must run before the registry is sealed, which has to happen before a `LuaVM` can open. Scripts
// reach the types by these dotted names, so renaming one breaks the scripts that use it.
void RegisterSkeletonTypes(Registry& registry) {
    registry.Add<SkeletonClip>("Engine.SkeletonClip");
    registry.Add<SkeletonData>("Engine.SkeletonData");
    registry.Add<Skeleton>("Engine.Skeleton");
    registry.Add<SkeletonStateData>("Engine.SkeletonStateData");
    registry.Add<SkeletonTrackEntry>("Engine.SkeletonTrackEntry");
    registry.Add<SkeletonAnimationState>("Engine.SkeletonAnimationState");
    registry.Add<SkeletonAnimation>("Engine.SkeletonAnimation");
}

// Separate from the type registration: this one teaches the content system to load ".skeleton"
// files. Later calls return at once, so the importer is registered a single time.
void RegisterSkeleton() {
    static bool done = false;
    if (done) return;
    done = true;
    ContentImporters::RegisterOnMainThread(".skeleton", [](const AssetSource& source) {
        Ref<SkeletonData> data = SkeletonData::FromJson(AsText(source.bytes), source.path);
        // A name in the file wins; only an empty one is replaced by a name taken from the asset's
        // path.
        if (data->name.empty()) data->name = std::string(AssetNameIndex::BareName(source.path));
        return Ref<Object>(data);
    });
}

}  // namespace Engine
