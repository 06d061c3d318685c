#pragma once

#include "client/render/gpuskin/gpu_skin_player.h"
#include "client/render/gpuskin/gpu_skin_player_resources.h"

namespace GameFrameWork {

/// Makes its object a GPU-skinned model: holds the animation, mesh, material and raw bone texture, makes the
/// `GpuSkinPlayer` when created (or at `Init`), steps it every frame by the scaled frame time, and plays clips by
/// index for scripts and the battle layer. Resources are shared per animation through `playerManager`.
class GpuSkinPlayerBehaviour final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<GpuSkinPlayerBehaviour>& type);

    Engine::Ref<Engine::List<float>> speeds = Engine::MakeRef<Engine::List<float>>();  ///< Per clip index.
    Engine::Ref<GpuSkinAnimation> anim;
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Ref<Engine::Material> mtrl;  ///< The six variants are copies of it.
    Engine::Ref<Engine::TextAsset> textureRawData;
    Engine::Ref<Engine::Texture2D> textureRaw;  ///< Kept for the scripts; no start-up path reuses it.
    std::int32_t defaultPlayingClipIndex = 0;
    std::int32_t lastPlayingClipIndex = 0;
    bool isIndividualDifferenceCache = false;
    bool isSetIndividualDifference = false;
    bool rootMotionEnabled = false;
    bool lodEnabled = true;
    GpuSkinCullingMode cullingMode = GpuSkinCullingMode::AlwaysAnimate;
    static GpuSkinPlayerBehaviourManager& playerManager();
    Engine::Ref<GpuSkinPlayer> player;

    GpuSkinPlayer* Player() const { return player.get(); }
    GpuSkinAnimation* Animation() const { return anim.get(); }

    /// Makes the player from the fields; nothing once it exists or while any of the four assets is missing.
    void Init();
    /// Stores the four and runs `Init()` when there is no player yet.
    void Init(GpuSkinAnimation* animation, Engine::Mesh* model, Engine::Material* material, Engine::TextAsset* rawData);
    /// Plays clip `index` with no follow-up clip; nothing outside the clips.
    void PlayAni(std::int32_t index);
    /// Plays clip `index` and lets clip `idleIndex` follow when it ends; nothing unless both are clips.
    /// `crossDuration` is not passed on: the idle clip follows with a cut.
    void PlayAniWithIdle(std::int32_t index, std::int32_t idleIndex, float crossDuration = -1);
    /// Stores the speed under clip `index`'s name in the player; nothing without a player or outside the clips.
    void SetSpeed(std::int32_t index, float speed);
    /// Requests the clip's individual difference for the next start.
    void SetIndividualDifferenceEnabled(bool value) {
        isIndividualDifferenceCache = value;
        isSetIndividualDifference = true;
    }
    /// Starts `defaultPlayingClipIndex`, and queues `idleIndex` after it (none when negative).
    void Play(std::int32_t idleIndex, float crossDuration);

    GpuSkinPlayerResources* resources() const { return _resources.get(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Engine::Ref<GpuSkinPlayerResources> _resources;
};

}  // namespace GameFrameWork
