#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/threads/thread_behavior.h"
#include "client/util/containers/serializable_dictionaries.h"
#include "engine/base/sync_queue.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/event.h"

namespace Engine {
class Animation;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Shader;
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace GameFrameWork {

/// Where the main thread puts a bound node: its local position and rotation.
struct BoneData {
    Engine::Vector3 curPos;
    Engine::Quaternion curDir = Engine::Quaternion::identity;
};

/// Plays the legacy clips of a skinned model by swapping baked meshes instead of skinning every frame.
///
/// When created it bakes every clip of the model's `Animation` into one mesh per `bakeOneFrameTime` seconds, replaces
/// the skinned renderer by a plain mesh renderer and from then on shows the mesh of the current frame. Nodes bound
/// to bones (`_bindBoneNode`) follow the positions and rotations recorded while baking; texts keyed by frame
/// (`_animationEvent`) reach `onAnimEvent` on the main thread, one per step.
///
/// Baked meshes and bone values are kept for the whole process, keyed by "`curAnimationName`@clip": later instances
/// with the same animation name bake nothing. The play clock runs on the shared worker of `ThreadBehavior`, so it
/// advances only while something calls `ThreadBehavior::StaticUpdate` (the scripts do, each frame); the main thread
/// applies the frame the worker chose last. `bakeOneFrameTime` and `curAnimationName` are read at creation.
class DynamicBakeMesh final : public ThreadBehavior {
public:
    static void Reflect(Engine::TypeBuilder<DynamicBakeMesh>& type);

    using OnAnimEvent = Engine::Event<void(DynamicBakeMesh* srcTarget, std::string eventMsg)>;
    OnAnimEvent onAnimEvent;

    std::vector<Engine::Handle<Engine::SceneObject>> destoryList;  ///< Destroyed at creation, then dropped.
    float bakeOneFrameTime = 0.033f;                               ///< Seconds per baked frame.
    float movieSpeedPercent = 1;                                   ///< Speed factor of every clip.
    bool isIgnoreTimeScale = false;                                ///< Play by the unscaled frame time.
    std::string curAnimationName;                                  ///< First half of every cache key.
    std::string _curMotionName = "stand";                          ///< The clip shown first.
    Engine::Ref<DictionaryKStringVFloat> _motionNormalSpeed = Engine::MakeRef<DictionaryKStringVFloat>();
    /// Clip key to (frame index to event text).
    Engine::Ref<DictionaryKStringVDictionaryKIntVString> _animationEvent =
        Engine::MakeRef<DictionaryKStringVDictionaryKIntVString>();
    /// Node to the model's bone it follows; read at creation and dropped.
    Engine::Ref<DictionaryKTransVTrans> _bindBoneNode = Engine::MakeRef<DictionaryKTransVTrans>();

    /// Makes `motionName` the current clip. A new clip, or `isResetTime`, forgets the events queued and raised so far;
    /// `isResetTime` restarts the clip, otherwise the play time carries over.
    void ChangeMotion(const std::string& motionName, bool isResetTime);
    /// The speed factor of one clip; at once when it is the current one.
    void SetMotionSpeed(const std::string& motionName, float speed);
    /// Empties every baked mesh (the mesh objects stay) and every cache. Playing instances freeze on their now
    /// empty mesh; new instances bake again.
    static void ClearBakeMeshCache();

    Engine::MeshRenderer* meshRenderer() const { return _meshRenderer.get(); }
    Engine::Material* myMaterial() const { return _myMaterial.get(); }
    Engine::Shader* myShader() const { return _myShader.get(); }
    const std::string& curMotionName() const { return _curMotionName; }

    /// The frame index the worker chose last, and its clip key; for tools and tests.
    std::int32_t curFrameIndex() const;
    std::string curPlayClipName() const;
    /// Clock steps the worker has run for this component.
    std::int64_t clockSteps() const;
    /// Meshes baked for a clip key so far, process-wide.
    static std::int32_t BakedFrameCount(const std::string& clipKey);

    void CustomUpdate() override;

private:
    struct Shared;

    void OnCreate() override;
    void Bake(Engine::Animation& animation, Engine::SkinnedMeshRenderer& skinned,
              const std::vector<std::pair<Engine::Transform*, Engine::Transform*>>& bound);
    void MakeRenderObject(Engine::SkinnedMeshRenderer& skinned);

    // Play state, shared with the worker through its update function so that a step still running when this
    // component dies touches nothing freed.
    std::shared_ptr<Shared> _shared;
    std::vector<Engine::Handle<Engine::Transform>> _boundNodes;  // Parallel to the shared bone values.
    Engine::Handle<Engine::MeshFilter> _meshFilter;
    Engine::Handle<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::Material> _myMaterial;
    Engine::Ref<Engine::Shader> _myShader;
    std::map<std::string, Engine::WrapMode> _motionWrapMode;
};

}  // namespace GameFrameWork
