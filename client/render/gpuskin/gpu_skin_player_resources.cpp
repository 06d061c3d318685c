/*
 * Keeps one set of GPU resources per animation and spreads it over the models that use it.
 * `Register` finds or makes the entry and gives the component a culling sphere; `Unregister` takes
 * both back and destroys the entry with its last component. In between, players call `Update` for
 * the shared values and `UpdatePlayingData` for their own property block, while culling events set
 * visibility and the level-of-detail mesh. `players`, `cullingBounds` and the group's spheres are
 * paired by index, so they have to change together.
 */
#include "client/render/gpuskin/gpu_skin_player_resources.h"

#include <algorithm>

#include "client/render/gpuskin/gpu_skin_player.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/render/gpuskin/gpu_skin_util.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

/// The shader property ids, looked up when the first resources are made.
struct PropertyIds {
    // -1 means not looked up yet.
    int textureMatrix = -1;
    int textureSize = -1;
    int frameIndex = -1;
    int rootMotion = -1;
    int frameIndexCrossFade = -1;
    int rootMotionCrossFade = -1;
};

PropertyIds& ids() {
    static PropertyIds made;
    return made;
}

}  // namespace

// Tests for a different frame, not a later one, so the guard opens as soon as the engine's counter
// leaves the marked value.
bool GpuSkinExecuteOncePerFrame::CanBeExecute() const { return frameCount != Engine::Time::frameCount(); }

void GpuSkinExecuteOncePerFrame::MarkAsExecuted() { frameCount = Engine::Time::frameCount(); }

void GpuSkinMaterial::Destroy() {
    if (!material) return;
    material->MarkDestroyed();
    material = nullptr;
}

GpuSkinPlayerResources::GpuSkinPlayerResources() {
    PropertyIds& table = ids();
    // One id stands for the whole table, since all six are filled together.
    if (table.textureMatrix != -1) return;
    table.textureMatrix = Engine::PropertyToID("_GpuSkin_TextureMatrix");
    table.textureSize = Engine::PropertyToID("_GpuSkin_TextureSize_NumPixelsPerFrame");
    table.frameIndex = Engine::PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation");
    table.rootMotion = Engine::PropertyToID("_GpuSkin_RootMotion");
    table.frameIndexCrossFade = Engine::PropertyToID("_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade");
    table.rootMotionCrossFade = Engine::PropertyToID("_GpuSkin_RootMotion_CrossFade");
}

// The group's callback holds a plain `this`, so it must be cut before the object goes away.
GpuSkinPlayerResources::~GpuSkinPlayerResources() { DestroyCullingGroup(); }

void GpuSkinPlayerResources::InitMaterial(Engine::Material* source) {
    // A null source leaves the list empty, so a later registration can still fill it.
    if (!mtrls.empty() || !source) return;
    mtrls.resize(stateCount);
    for (int i = 0; i < stateCount; ++i) {
        // Copies let the keywords differ per state without touching the source material.
        mtrls[i].material = Engine::MakeRef<Engine::Material>(*source);
        mtrls[i].material->name = std::string(keywords[i]);
        EnableKeywords(i, mtrls[i]);
    }
}

void GpuSkinPlayerResources::EnableKeywords(int state, GpuSkinMaterial& variant) {
    if (!variant.material) return;
    // The source may arrive with some of these keywords on, so the other five are switched off
    // explicitly and exactly one stays enabled.
    for (int j = 0; j < stateCount; ++j) {
        if (j == state)
            variant.material->EnableKeyword(keywords[j]);
        else
            variant.material->DisableKeyword(keywords[j]);
    }
}

GpuSkinMaterial* GpuSkinPlayerResources::GetMaterial(int state) {
    return state >= 0 && state < int(mtrls.size()) ? &mtrls[std::size_t(state)] : nullptr;
}

void GpuSkinPlayerResources::Update(float, GpuSkinMaterial& variant) {
    // Two guards work side by side. With three models on two variants, the spheres move once in
    // the frame and each of the two materials is written once.
    if (executeOncePerFrame.CanBeExecute()) {
        executeOncePerFrame.MarkAsExecuted();
        UpdateCullingBounds();
    }
    if (variant.executeOncePerFrame.CanBeExecute() && variant.material && anim) {
        variant.executeOncePerFrame.MarkAsExecuted();
        variant.material->SetTexture(ids().textureMatrix, texture.get());
        // The third value is the number of texels per frame, three per bone: 40 bones give 120.
        variant.material->SetVector(
            ids().textureSize,
            Engine::Vector4(float(anim->textureWidth), float(anim->textureHeight), float(anim->boneCount() * 3), 0));
    }
}

void GpuSkinPlayerResources::UpdatePlayingData(Engine::MaterialPropertyBlock& block, GpuSkinClip& clip,
                                               std::int32_t frameIndex, GpuSkinFrame* frame, bool rootOn,
                                               GpuSkinClip* lastClip, std::int32_t fadeFrameIndex, float crossFadeTime,
                                               float crossFadeProgress) {
    const std::int32_t root = anim ? anim->rootBoneIndex : 0;
    // Frame values go to the model's own block, which lets models on the same shared material show
    // different frames.
    block.SetVector(ids().frameIndex, Engine::Vector4(float(frameIndex), float(clip.pixelSegmentation), 0, 0));
    if (rootOn && frame) block.values().SetMatrix(ids().rootMotion, frame->RootMotionInv(root));
    // Outside a fade the fade values are neither written nor reset here.
    if (!IsCrossFadeBlending(lastClip, crossFadeTime, crossFadeProgress)) return;
    // The previous clip's root motion follows its own flag, while `rootOn` from the caller governs
    // the current clip.
    if (lastClip->rootMotionEnabled) {
        if (GpuSkinFrame* fade = lastClip->Frame(fadeFrameIndex))
            block.values().SetMatrix(ids().rootMotionCrossFade, fade->RootMotionInv(root));
    }
    block.SetVector(ids().frameIndexCrossFade,
                    Engine::Vector4(float(fadeFrameIndex), float(lastClip->pixelSegmentation),
                                    CrossFadeBlendFactor(crossFadeProgress, crossFadeTime), 0));
}

float GpuSkinPlayerResources::CrossFadeBlendFactor(float progress, float length) {
    // Written as a negation so that NaN is caught along with zero and negative lengths; such a
    // fade counts as finished. Otherwise 0.1 s into a 0.4 s fade gives 0.25.
    if (!(length > 0)) return 1;
    return std::clamp(progress / length, 0.0f, 1.0f);
}

bool GpuSkinPlayerResources::IsCrossFadeBlending(const GpuSkinClip* lastClip, float length, float progress) {
    // Progress equal to the length still blends, with a factor of 1. The player's default length
    // of -1 means no fade.
    return lastClip && length > 0 && progress <= length;
}

void GpuSkinPlayerResources::HandSpheres() {
    if (!cullingGroup) return;
    cullingGroup->SetBoundingSpheres(
        std::vector<Engine::BoundingSphere>(cullingBounds.buffer.begin(), cullingBounds.buffer.end()));
    // The count comes from `players`, not from the buffer, so callers must update `players` before
    // the spheres are handed over.
    cullingGroup->SetBoundingSphereCount(std::int32_t(players.size()));
}

void GpuSkinPlayerResources::AddCullingBounds() {
    if (!cullingGroup) {
        cullingGroup = Engine::MakeRef<Engine::CullingGroup>();
        // The main camera is looked up once, when the first model arrives, and stays the target
        // for the life of the group. Without a camera no distance reference point is set.
        Engine::Camera* camera = Engine::Camera::main();
        cullingGroup->targetCamera = camera;
        if (anim) cullingGroup->SetBoundingDistances(anim->lodDistances->items);
        if (camera) cullingGroup->SetDistanceReferencePoint(camera->transform());
        cullingGroup->onStateChanged = [this](const Engine::CullingGroupEvent& event) { OnCullingStateChanged(event); };
    }
    // A placeholder that keeps the index pairing; `UpdateCullingBounds` puts in the real position
    // once the component has a player.
    cullingBounds.Add(Engine::BoundingSphere{});
    HandSpheres();
}

void GpuSkinPlayerResources::RemoveCullingBounds(std::int32_t index) {
    // `index` must be the place just erased from `players`, or the following models would be
    // paired with the wrong spheres.
    cullingBounds.RemoveAt(index);
    HandSpheres();
}

void GpuSkinPlayerResources::UpdateCullingBounds() {
    const float radius = anim ? anim->sphereRadius : 1.0f;
    std::vector<Engine::BoundingSphere>* spheres = cullingGroup ? &cullingGroup->spheres() : nullptr;
    for (std::size_t i = 0; i < players.size() && i < cullingBounds.buffer.size(); ++i) {
        GpuSkinPlayerBehaviour* component = players[i];
        GpuSkinPlayer* player = component ? component->Player() : nullptr;
        // A component is registered before its player is made, so an entry can be without one for
        // a while; its sphere then stays as it was.
        if (!player) continue;
        const Engine::BoundingSphere sphere{player->Position(), radius};
        cullingBounds.buffer[i] = sphere;
        // The group reads its own copy of the storage; both stay equal.
        if (spheres && i < spheres->size()) (*spheres)[i] = sphere;
    }
}

void GpuSkinPlayerResources::OnCullingStateChanged(const Engine::CullingGroupEvent& event) {
    if (event.index < 0 || event.index >= std::int32_t(players.size())) return;
    GpuSkinPlayerBehaviour* component = players[std::size_t(event.index)];
    GpuSkinPlayer* player = component ? component->Player() : nullptr;
    if (!player) return;
    if (event.isVisible) {
        // The mesh is chosen only on visible events, so a hidden model keeps its last mesh until
        // it is seen again.
        SetLODMeshByDistanceIndex(event.currentDistance, *player);
        player->visible = true;
    } else {
        player->visible = false;
    }
}

void GpuSkinPlayerResources::SetLODMeshByDistanceIndex(std::int32_t band, GpuSkinPlayer& player) {
    Engine::Mesh* chosen = mesh.get();
    // Band 0 is the base mesh and band n takes entry n - 1, held at the last one. With two meshes,
    // band 1 gives entry 0, and bands 2 and 5 both give entry 1. A missing or destroyed entry
    // falls back to the base mesh.
    if (band >= 1 && anim && anim->lodMeshes->Count() > 0) {
        const auto& meshes = anim->lodMeshes->items;
        const std::size_t at = std::min(std::size_t(band - 1), meshes.size() - 1);
        if (meshes[at] && !meshes[at]->destroyed()) chosen = meshes[at].get();
    }
    player.SetLODMesh(chosen);
}

void GpuSkinPlayerResources::LODSettingChanged(GpuSkinPlayer& player) {
    if (!player.lodEnabled) {
        player.SetLODMesh(nullptr);
        return;
    }
    // The player does not know its index, so it is searched for through the components. This also
    // works during start-up, because `Init` stores the player before it sets the level of detail.
    for (std::size_t i = 0; i < players.size(); ++i) {
        GpuSkinPlayerBehaviour* component = players[i];
        if (!component || component->Player() != &player) continue;
        // Before a group exists the model counts as being in band 0.
        SetLODMeshByDistanceIndex(cullingGroup ? cullingGroup->GetDistance(std::int32_t(i)) : 0, player);
        return;
    }
}

void GpuSkinPlayerResources::DestroyCullingGroup() {
    if (!cullingGroup) return;
    // Cleared first, so that destroying the group cannot call back into this object.
    cullingGroup->onStateChanged = nullptr;
    cullingGroup->MarkDestroyed();
    cullingGroup = nullptr;
}

// The animation and source mesh are only released, since they belong to others; the material
// copies and the texture were made for this entry and are marked destroyed. Anyone still holding a
// reference is left with an empty entry.
void GpuSkinPlayerResources::Destroy() {
    anim = nullptr;
    mesh = nullptr;
    cullingBounds.Release();
    DestroyCullingGroup();
    for (GpuSkinMaterial& variant : mtrls) variant.Destroy();
    mtrls.clear();
    if (texture) texture->MarkDestroyed();
    texture = nullptr;
    players.clear();
}

GpuSkinPlayerResources* GpuSkinPlayerBehaviourManager::Register(GpuSkinAnimation* anim, Engine::Mesh* mesh,
                                                                Engine::Material* mtrl,
                                                                Engine::TextAsset* textureRawData,
                                                                GpuSkinPlayerBehaviour* player) {
    if (!anim || !mtrl || !textureRawData || !player) return nullptr;
    GpuSkinPlayerResources* entry = nullptr;
    for (const auto& item : items)
        if (item->anim && item->anim->guid == anim->guid) {
            entry = item.get();
            break;
        }
    if (!entry) {
        items.push_back(Engine::MakeRef<GpuSkinPlayerResources>());
        entry = items.back().get();
    }
    // Pieces are filled in only while empty: the first registration decides, yet a mesh that was
    // null then can still be supplied by a later one.
    if (!entry->anim) entry->anim = anim;
    if (!entry->mesh) entry->mesh = mesh;
    entry->InitMaterial(mtrl);
    // Built with the entry's own animation, which may be a different object from the argument.
    if (!entry->texture) entry->texture = GpuSkinUtil::CreateTexture2D(textureRawData, entry->anim.get());
    // Registering the same component again returns the entry without a second sphere.
    const bool known =
        std::any_of(entry->players.begin(), entry->players.end(), [&](const auto* known) { return known == player; });
    if (!known) {
        // The component goes in first because `AddCullingBounds` passes the size of `players` as
        // the sphere count.
        entry->players.emplace_back(player);
        entry->AddCullingBounds();
    }
    return entry;
}

void GpuSkinPlayerBehaviourManager::Unregister(GpuSkinPlayerBehaviour* player) {
    if (!player) return;
    for (std::size_t e = 0; e < items.size(); ++e) {
        GpuSkinPlayerResources& entry = *items[e];
        for (std::size_t i = 0; i < entry.players.size(); ++i) {
            if (entry.players[i] != player) continue;
            // Erased before its sphere, for the same count.
            entry.players.erase(entry.players.begin() + std::ptrdiff_t(i));
            entry.RemoveCullingBounds(std::int32_t(i));
            if (entry.players.empty()) {
                entry.Destroy();
                // This ends the life of the registry's reference and shifts the later entries, so
                // `entry` and both loop indices must not be used afterwards; the return below sees
                // to that.
                items.erase(items.begin() + std::ptrdiff_t(e));
            }
            return;
        }
    }
}

}  // namespace GameFrameWork
