#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_lists.h"
#include "engine/content/text_asset.h"
#include "engine/graphics/culling_group.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

namespace GameFrameWork {

class GpuSkinPlayer;
class GpuSkinPlayerBehaviour;

/// Lets work run once per engine frame, however many callers ask.
struct GpuSkinExecuteOncePerFrame {
    std::int32_t frameCount = -1;
    bool CanBeExecute() const;
    void MarkAsExecuted();
};

/// One of the six material variants, with its own once-per-frame guard.
struct GpuSkinMaterial {
    Engine::Ref<Engine::Material> material;
    GpuSkinExecuteOncePerFrame executeOncePerFrame;
    void Destroy();
};

/// What every model of one animation shares: the bone texture, six copies of the model's material that differ by
/// shader keyword, and one culling group that reports each model's visibility and distance band.
///
/// Shader values: each variant's material gets "_GpuSkin_TextureMatrix" (the texture) and
/// "_GpuSkin_TextureSize_NumPixelsPerFrame" (width, height, bones × 3, 0) once per frame; each model's property
/// block gets "_GpuSkin_FrameIndex_PixelSegmentation" (frame, clip's first texel, 0, 0), "_GpuSkin_RootMotion"
/// (the inverse of the root bone's matrix) with root motion, and during a cross-fade
/// "_GpuSkin_FrameIndex_PixelSegmentation_Blend_CrossFade" (fade frame, previous clip's first texel, blend, 0) and
/// "_GpuSkin_RootMotion_CrossFade".
class GpuSkinPlayerResources final : public Engine::Object {
public:
    enum class MaterialState {
        RootOn_BlendOff = 0,
        RootOn_BlendOn_CrossFadeRootOn = 1,
        RootOn_BlendOn_CrossFadeRootOff = 2,
        RootOff_BlendOff = 3,
        RootOff_BlendOn_CrossFadeRootOn = 4,
        RootOff_BlendOn_CrossFadeRootOff = 5,
        Count = 6
    };
    static constexpr int stateCount = int(MaterialState::Count);
    static void Reflect(Engine::TypeBuilder<GpuSkinPlayerResources>& type);
    /// The shader keyword of each state, which also names its material.
    static constexpr std::array<std::string_view, stateCount> keywords = {
        "ROOTON_BLENDOFF",  "ROOTON_BLENDON_CROSSFADEROOTON",  "ROOTON_BLENDON_CROSSFADEROOTOFF",
        "ROOTOFF_BLENDOFF", "ROOTOFF_BLENDON_CROSSFADEROOTON", "ROOTOFF_BLENDON_CROSSFADEROOTOFF"};

    GpuSkinPlayerResources();
    ~GpuSkinPlayerResources() override;

    Engine::Ref<GpuSkinAnimation> anim;
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Ref<Engine::Texture2D> texture;
    /// Index i owns culling sphere i. Each component leaves the list when it is destroyed.
    std::vector<GpuSkinPlayerBehaviour*> players;
    Engine::Ref<Engine::CullingGroup> cullingGroup;
    GpuSkinBetterList<Engine::BoundingSphere> cullingBounds{100};
    std::vector<GpuSkinMaterial> mtrls;  ///< Empty, or the six variants by state.
    GpuSkinExecuteOncePerFrame executeOncePerFrame;

    /// Makes the six variants from `source` unless they exist.
    void InitMaterial(Engine::Material* source);
    void EnableKeywords(int state, GpuSkinMaterial& variant);
    /// The variant of a state; null before `InitMaterial` or outside the states.
    GpuSkinMaterial* GetMaterial(int state);
    /// Once per frame: the culling spheres, and the variant's texture values.
    void Update(float deltaTime, GpuSkinMaterial& variant);
    void UpdatePlayingData(Engine::MaterialPropertyBlock& block, GpuSkinClip& clip, std::int32_t frameIndex,
                           GpuSkinFrame* frame, bool rootOn, GpuSkinClip* lastClip, std::int32_t fadeFrameIndex,
                           float crossFadeTime, float crossFadeProgress);
    static float CrossFadeBlendFactor(float progress, float length);
    static bool IsCrossFadeBlending(const GpuSkinClip* lastClip, float length, float progress);

    void AddCullingBounds();
    void RemoveCullingBounds(std::int32_t index);
    void UpdateCullingBounds();
    void LODSettingChanged(GpuSkinPlayer& player);
    void SetLODMeshByDistanceIndex(std::int32_t band, GpuSkinPlayer& player);
    void DestroyCullingGroup();
    void Destroy();

private:
    void OnCullingStateChanged(const Engine::CullingGroupEvent& event);
    void HandSpheres();
};

/// The one registry of shared resources, one entry per animation `guid`.
class GpuSkinPlayerBehaviourManager {
public:
    std::vector<Engine::Ref<GpuSkinPlayerResources>> items;

    /// The resources of the animation's `guid`, made by the first registration; null when the animation, the
    /// material, the raw file or the component is missing. Later registrations use the first one's mesh,
    /// material and texture.
    GpuSkinPlayerResources* Register(GpuSkinAnimation* anim, Engine::Mesh* mesh, Engine::Material* mtrl,
                                     Engine::TextAsset* textureRawData, GpuSkinPlayerBehaviour* player);
    /// Drops the component; the last one of an animation destroys its resources.
    void Unregister(GpuSkinPlayerBehaviour* player);
};

}  // namespace GameFrameWork
