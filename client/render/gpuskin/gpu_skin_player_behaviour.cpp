/*
 * Ties a scene object to a GPU-skinned player. Creation registers the component for the shared
 * resources, builds the player from the component's fields and starts the default clip. Starts
 * requested here go through `Play`, which reads `defaultPlayingClipIndex` and copies it to
 * `lastPlayingClipIndex`; the frame step compares the two, so writing the field is enough to
 * switch clips. Destruction lets go of player and assets before leaving the registry.
 */
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace GameFrameWork {

GpuSkinPlayerBehaviourManager& GpuSkinPlayerBehaviour::playerManager() {
    static GpuSkinPlayerBehaviourManager manager;
    return manager;
}

void GpuSkinPlayerBehaviour::OnCreate() { Init(); }

void GpuSkinPlayerBehaviour::Init() {
    // The mesh has to be tested here, because `Register` accepts a null one.
    if (player || !anim || !mesh || !mtrl || !textureRawData) return;
    GpuSkinPlayerResources* resources =
        playerManager().Register(anim.get(), mesh.get(), mtrl.get(), textureRawData.get(), this);
    if (!resources) return;
    _resources = resources;
    player = Engine::MakeRef<GpuSkinPlayer>(object(), resources);
    player->rootMotionEnabled = rootMotionEnabled;
    player->rootMotionFrameIndex = -1;
    player->SetLODEnabled(lodEnabled);
    player->cullingMode = cullingMode;
    // Speeds are stored by clip name, so when two clips share a name the later index wins.
    for (std::int32_t i = 0; i < speeds->Count(); ++i) SetSpeed(i, speeds->items[std::size_t(i)]);
    Play(-1, -1);
}

void GpuSkinPlayerBehaviour::Init(GpuSkinAnimation* animation, Engine::Mesh* model, Engine::Material* material,
                                  Engine::TextAsset* rawData) {
    // Assets stored while one is still missing stay in the fields, so a later `Init()` can finish
    // the job.
    if (player) return;
    anim = animation;
    mesh = model;
    mtrl = material;
    textureRawData = rawData;
    Init();
}

void GpuSkinPlayerBehaviour::PlayAni(std::int32_t index) {
    if (!anim || index < 0 || index >= anim->clipCount()) return;
    defaultPlayingClipIndex = index;
    Play(-1, -1);
}

void GpuSkinPlayerBehaviour::PlayAniWithIdle(std::int32_t index, std::int32_t idleIndex, float) {
    if (!anim || index < 0 || index >= anim->clipCount() || idleIndex < 0 || idleIndex >= anim->clipCount()) return;
    defaultPlayingClipIndex = index;
    Play(idleIndex, -1);
}

void GpuSkinPlayerBehaviour::SetSpeed(std::int32_t index, float speed) {
    if (!player || !anim) return;
    if (GpuSkinClip* clip = anim->ClipAt(index)) player->SetSpeed(clip->name, speed);
}

void GpuSkinPlayerBehaviour::Play(std::int32_t idleIndex, float crossDuration) {
    if (!anim || anim->clipCount() == 0) return;
    // Recorded before the range check, so a bad index is reported once and not on each frame. With
    // 3 clips, index 7 logs and plays clip 2; a negative index plays clip 0 without a message.
    lastPlayingClipIndex = defaultPlayingClipIndex;
    if (defaultPlayingClipIndex > anim->clipCount() - 1) {
        Engine::Console::Log("DefaultPlayingClipIndex is Out Range ------------ " +
                             (object() ? object()->name() : std::string()));
    }
    GpuSkinClip* clip = anim->ClipAt(std::clamp(defaultPlayingClipIndex, 0, anim->clipCount() - 1));
    if (!clip) return;
    // The request is used up by one start. The flag is written to the clip itself, so it also
    // holds for other users of the same animation object.
    if (isSetIndividualDifference) {
        clip->individualDifferenceEnabled = isIndividualDifferenceCache;
        isSetIndividualDifference = false;
    }
    if (!player) return;
    player->Play(clip->name, 0);
    if (idleIndex < 0)
        player->ClearQueue();
    else
        player->SetQueue(idleIndex, false, crossDuration);
}

void GpuSkinPlayerBehaviour::OnUpdate() {
    if (!player) return;
    if (defaultPlayingClipIndex != lastPlayingClipIndex) Play(-1, -1);
    if (player) player->Update(Engine::Time::deltaTime());
}

void GpuSkinPlayerBehaviour::OnDestroy() {
    // Moved out first, so `Player()` already returns null while the player is being torn down.
    Engine::Ref<GpuSkinPlayer> gone = std::move(player);
    if (gone) gone->MarkDestroyed();
    anim = nullptr;
    mesh = nullptr;
    mtrl = nullptr;
    textureRawData = nullptr;
    _resources = nullptr;
    playerManager().Unregister(this);
}

}  // namespace GameFrameWork
