#pragma once

#include <string>

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/skeleton/skeleton_animation_state.h"

namespace Engine {

class Texture;

/// Plays and draws a 2D skeleton on its object's xy plane (one skeleton unit is one local unit): its state advances
/// with the frame's update, and the pose is applied in the late update, after tweens, animation and timelines set
/// track times, so a frame shows exactly the times they set. Draws every slot's attachment in slot order as one
/// mesh with "Sprites/Default" unless given another material, `texture` as its main texture.
class SkeletonAnimation final : public Renderer {
public:
    static void Reflect(TypeBuilder<SkeletonAnimation>& type);

    SkeletonAnimation();

    Ref<Texture> texture;
    std::string initialAnimation;  ///< Started on track 0 when the skeleton is made; empty for none.
    bool loop = true;              ///< Of the initial animation.
    float timeScale = 1;

    SkeletonData* skeletonData() const { return _data.get(); }
    /// Replaces the data; the skeleton and state are made again.
    void SetSkeletonData(SkeletonData* data);
    /// Made on first use; null without data.
    Skeleton* skeleton();
    SkeletonAnimationState* state();

    /// Advances by `deltaTime` seconds and poses at once.
    void Update(float deltaTime);
    /// Poses from the state as it stands.
    void ApplyPose();

    Bounds bounds() const override;
    int partCount() const override;
    const PropertySheet* values() const override;

protected:
    Mesh* PartMesh(int index, int& subMesh) const override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Initialize();
    void Rebuild() const;

    Ref<SkeletonData> _data;
    Ref<Skeleton> _skeleton;
    Ref<SkeletonAnimationState> _state;
    mutable Ref<Mesh> _mesh;
    mutable bool _dirty = true;
    mutable PropertySheet _values;
    mutable uint32_t _valuesFrom = 0;
    mutable const Texture* _valuesTexture = nullptr;
};

}  // namespace Engine
