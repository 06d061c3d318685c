#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/base/value.h"
#include "engine/math/gradient.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/path_tweener.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweener.h"

namespace GameFrameWork {

/// Extension helpers on scene objects, shaped for scripts: vectors as numbers, optional components skipped when
/// missing, and hierarchy chores in one call. Scripts call them as methods of the object. Unless a member says
/// otherwise it needs a live object and a present component; a missing one is an error that reaches the script.
///
/// Hierarchy, transform, rendering order and physics members are in scene_object_hierarchy.cpp and
/// scene_object_transform.cpp; animation, GPU-skin, march, tween and trail members in scene_object_animation.cpp and
/// scene_object_tweens.cpp.
struct SceneObjectExtention {
    using Callback = Engine::Delegate<void()>;

    // ---- Active state and hierarchy.
    /// Only when the state differs from the object's own; none is ignored.
    static void SetActiveEx(Engine::SceneObject* go, bool active);
    static void SetActiveEx(Engine::Transform* t, bool active);
    /// The same on the child at `path`; a missing child is ignored.
    static void SetChildActiveEx(Engine::SceneObject& go, std::string_view path, bool active);
    /// Every direct child in order, whatever its state; with `recursive` each child's children right after it.
    static void SetAllChildActive(Engine::SceneObject& go, bool active, bool recursive);
    /// No parent detaches and keeps the world position whatever `worldPositionStays` says.
    static void SetParent(Engine::SceneObject& go, Engine::SceneObject* parent, bool worldPositionStays);
    static void SetParentWithPositionXYZ(Engine::SceneObject& go, Engine::SceneObject* parent, float x, float y,
                                         float z);
    static void SetParentWithLocalPositionXYZ(Engine::SceneObject& go, Engine::SceneObject* parent, float x, float y,
                                              float z);
    static Engine::Transform* GetParent(const Engine::SceneObject& go) { return go.transform().parent(); }
    /// An active clone of `templateObject` under the object; none for a missing template.
    static Engine::Ref<Engine::SceneObject> AddChild(Engine::SceneObject& go, Engine::SceneObject* templateObject,
                                                     bool worldPositionStays);
    /// By path, else depth first through the children, inactive ones too; an empty name gives none.
    static Engine::SceneObject* FindChild(const Engine::SceneObject& go, std::string_view name);
    /// None outside 0..childCount-1.
    static Engine::SceneObject* GetChild(const Engine::SceneObject& go, std::int32_t index);
    /// Destroys every child at the end of the frame and detaches them now: the child count is 0 at once.
    static void DestroyAllChild(Engine::SceneObject& go);
    static void Destroy(Engine::SceneObject* go);
    /// True for none and for a destroyed object.
    static bool is_nil(const Engine::Value& value);

    // ---- Transform values.
    static void SetPosition(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().SetPosition({x, y, z});
    }
    static void SetLocalPosition(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().SetLocalPosition({x, y, z});
    }
    static Engine::Vector3 GetPosition(const Engine::SceneObject& go) { return go.transform().position(); }
    static Engine::Vector3 GetLocalPosition(const Engine::SceneObject& go) { return go.transform().localPosition(); }
    static void GetPositionXYZ(const Engine::SceneObject& go, float& x, float& y, float& z);
    static void GetLocalPositionXYZ(const Engine::SceneObject& go, float& x, float& y, float& z);
    static void AddPosition(Engine::SceneObject& go, float x, float y, float z);
    static void AddLocalPosition(Engine::SceneObject& go, float x, float y, float z);
    /// A missing other object is ignored.
    static void SetPositionWithSceneObject(Engine::SceneObject& go, const Engine::SceneObject* other);
    static void SetEulerAngles(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().SetEulerAngles({x, y, z});
    }
    static void SetLocalEulerAngles(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().SetLocalEulerAngles({x, y, z});
    }
    static Engine::Vector3 GetEulerAngles(const Engine::SceneObject& go) { return go.transform().eulerAngles(); }
    static Engine::Vector3 GetLocalEulerAngles(const Engine::SceneObject& go) {
        return go.transform().localEulerAngles();
    }
    static void SetLocalScale(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().SetLocalScale({x, y, z});
    }
    static Engine::Vector3 GetLocalScale(const Engine::SceneObject& go) { return go.transform().localScale(); }
    static Engine::Vector3 GetLossyScale(const Engine::Transform& t) { return t.lossyScale(); }
    static void Rotate(Engine::SceneObject& go, float x, float y, float z) { go.transform().Rotate({x, y, z}); }
    static void RotateInWorldSpace(Engine::SceneObject& go, float x, float y, float z) {
        go.transform().Rotate({x, y, z}, Engine::Transform::Space::World);
    }
    static void ResetTransform(Engine::SceneObject& go);
    /// The other's world position, world rotation and local scale, in that order.
    static void PasteTransformValues(Engine::SceneObject& go, const Engine::SceneObject& other);
    /// Moves along the world forward; the new local position comes back.
    static void MoveForwardLocal(Engine::SceneObject& go, float distance, float& x, float& y, float& z);
    /// Points the forward axis along the direction; a direction of about 0 gives the zero forward.
    static void SetForward(Engine::SceneObject& go, float x, float y, float z);
    static void SetForward(Engine::SceneObject& go, float bx, float by, float bz, float ex, float ey, float ez) {
        SetForward(go, ex - bx, ey - by, ez - bz);
    }
    static void GetForward(const Engine::SceneObject& go, float& x, float& y, float& z);
    /// The point of the quadratic curve at `t` (not clamped) as the world or local position, or with `asAngles` as
    /// the Euler angles.
    static void SimpleBezier(Engine::SceneObject& go, float p0x, float p0y, float p0z, float p1x, float p1y, float p1z,
                             float p2x, float p2y, float p2z, float t, bool world, bool asAngles);

    // ---- Rect transforms of the canvas UI, and rendering order. Nothing happens without a rect transform.
    static void SetAnchorPosition(Engine::SceneObject& go, float x, float y);
    /// (-1, -1) without a rect transform.
    static Engine::Vector2 GetAnchorPosition(const Engine::SceneObject& go);
    static void SetSizeDelta(Engine::SceneObject& go, float width, float height);
    /// Every renderer in the object and its active descendants.
    static void SetRendererOrder(Engine::SceneObject& go, std::int32_t sortingLayerId, std::int32_t order);
    /// The object's sorting group, added when missing, takes `order`: its renderers sort as one.
    static void AddSortingGroupComponent(Engine::SceneObject& go, std::int32_t order);
    /// The mesh renderer on the object; nothing without one.
    static void SetOrderForMeshRenderer(Engine::SceneObject& go, std::int32_t order);

    // ---- Physics and components.
    /// Always a new one, even beside another; size first, then centre.
    static Engine::BoxCollider* AddBoxCollider(Engine::SceneObject& go, float sx, float sy, float sz, float cx,
                                               float cy, float cz);
    /// The centre of the first collider's world bounds in the object, else the object's world position.
    static Engine::Vector3 GetCenter(const Engine::SceneObject& go);
    static void SetColliderTrigger(Engine::SceneObject& go, bool trigger);
    static void SetRigidbodyKinematic(Engine::SceneObject& go, bool kinematic);
    static void SetColliderTriggerAndRigidbodyKinematic(Engine::SceneObject& go, bool trigger, bool kinematic) {
        SetColliderTrigger(go, trigger);
        SetRigidbodyKinematic(go, kinematic);
    }
    static Engine::Component* GetOrAddComponent(Engine::SceneObject& go, const Engine::Type& type);

    // ---- Legacy animation. The clip is the named one, or the default one for none; a callback runs once the
    // clip's length has passed in unscaled time, whatever happens to the object meanwhile.
    static void PlayAnimationAndPause(Engine::SceneObject& go, const std::optional<std::string>& clip);
    static void PlayAnimationForward(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                     const Callback& callback);
    static void PlayAnimationReverse(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                     const Callback& callback);
    static void EndAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip);
    static void PauseAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip,
                               const Callback& callback);
    static void ContinuePlayAnimation(Engine::SceneObject& go, const std::optional<std::string>& clip,
                                      const Callback& callback);
    /// Stops the first playing state, first showing its last pose with `toEnd`; nothing when none plays.
    static void StopAnimationEx(Engine::SceneObject& go, bool toEnd);
    static void ChangeAnimatorUpdateMode(Engine::SceneObject& go, Engine::AnimatorUpdateMode mode);
    /// Seconds of the controller's first clip of that name; 0 without an animator or such a clip.
    static float GetAnimatorTimeWithClipName(const Engine::SceneObject& go, std::string_view clipName);

    // ---- GPU-skin players in the object; clip indices from 0.
    static void PlayGpuSkinAnimation(Engine::SceneObject& go, std::int32_t index);
    static void PlayGpuSkinAnimationSpeed(Engine::SceneObject& go, std::int32_t index, float speed);
    static void StopAndPlayGpuSkinAnimation(Engine::SceneObject& go, std::int32_t index);
    static void SetIndividualDifferenceEnabled(Engine::SceneObject& go, bool enabled);
    /// The first player only.
    static void PlayGpuSkinAnimationWithIdle(Engine::SceneObject& go, std::int32_t index, std::int32_t idleIndex,
                                             float crossFade);
    static bool IsGpuSkin(const Engine::SceneObject& go);
    /// Obsolete: logs so and does nothing.
    static void PlayGpuSkinAnimationInChildren(Engine::SceneObject& go, std::int32_t index);
    static float GetGpuSkinAnimationLenght(const Engine::SceneObject& go, std::int32_t index);
    static float GetCurrentGpuSkinAnimationLenght(const Engine::SceneObject& go);
    static std::vector<std::string> GetGpuSkinAnimationClipNames(const Engine::SceneObject& go, std::int32_t& count);

    // ---- Troop marches.
    static void TeamMemberMarch(Engine::SceneObject& go, float angle, std::int32_t clipIndex);
    /// A missing shadow is ignored; a shadow without a parent is an error.
    static void TeamMemberMarchShadowTS(Engine::SceneObject* shadow, float x, float y, float z, float scale);

    // ---- Video.
    /// Adds to the object's video player a set of handlers (play once prepared; `started`, `ended` at the end,
    /// `error` with the message; none are skipped) and asks it to prepare. Nothing without a player. The handlers
    /// stay, so each call adds another set.
    static void PlayVideo(Engine::SceneObject& go, const Callback& started, const Callback& ended,
                          const Engine::Delegate<void(std::string)>& error);

    // ---- Tweens; each calls `completion` when it completes and uses `ease`.
    static Engine::Ref<Engine::Tweener> Move(Engine::SceneObject& go, float x, float y, float z, float duration,
                                             const Callback& completion, Engine::Ease ease);
    static Engine::Ref<Engine::Tweener> LocalMove(Engine::SceneObject& go, float x, float y, float z, float duration,
                                                  const Callback& completion, Engine::Ease ease);
    static Engine::Ref<Engine::Tweener> LocalRotate(Engine::SceneObject& go, float x, float y, float z, float duration,
                                                    const Callback& completion, Engine::Ease ease,
                                                    Engine::RotateMode mode);
    static Engine::Ref<Engine::Tweener> Scale(Engine::SceneObject& go, float x, float y, float z, float duration,
                                              const Callback& completion, Engine::Ease ease);
    /// Tweens the anchored position of the object's rect transform to (x, y); `z` is not used. An error without one.
    static Engine::Ref<Engine::Tweener> AnchorMove(Engine::SceneObject& go, float x, float y, float z, float duration,
                                                   const Callback& completion, Engine::Ease ease);
    /// The same tween; none without a rect transform.
    static Engine::Value AnchorPos(Engine::SceneObject& go, float x, float y, float duration,
                                   const Callback& completion, Engine::Ease ease);
    /// Tweens the fill amount of the canvas image on the object; none without one.
    static Engine::Value FillAmount(Engine::SceneObject& go, float end, float duration, const Callback& completion,
                                    Engine::Ease ease);
    /// Along the world points, at a resolution of 10.
    static Engine::Ref<Engine::Tweener> Path(Engine::SceneObject& go, const std::vector<Engine::Vector3>& points,
                                             float duration, const Callback& completion, Engine::Ease ease,
                                             Engine::PathType type, Engine::PathMode mode);
    /// Kills without completing the tweens whose target or id is the object itself; those of its transform stay.
    static void KillTweens(Engine::SceneObject& go);
    static void KillChildTweens(Engine::SceneObject& go, std::string_view path);

    // ---- Trails.
    /// Fades every alpha key of the trail on the object to 0 over `duration`; the fade has no target.
    static void FadeTrailRenderer(Engine::SceneObject& go, float duration);
    static void FadeTrailRendererChild(Engine::SceneObject& go, std::string_view path, float duration);
    /// New alpha keys, colour keys unchanged; nothing for no keys or no trail.
    static void SetTrailRendererChildAlphas(Engine::SceneObject& go, const std::vector<Engine::GradientAlphaKey>& keys);
    static void SetTrailRendererChildAlphas(Engine::SceneObject& go, std::string_view path,
                                            const std::vector<Engine::GradientAlphaKey>& keys);
    static std::optional<std::vector<float>> GetTrailRendererAlphas(const Engine::SceneObject& go);
    static std::optional<std::vector<Engine::GradientAlphaKey>> GetTrailRendererChildAlphas(
        const Engine::SceneObject& go, std::string_view path);
    static void ClearTrailRenderer(Engine::SceneObject& go);
};

/// Local scale of a transform.
struct TransformExtension {
    static void SetScale(Engine::Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
};

/// Null tests.
struct ObjectExtention {
    static void Reflect(Engine::TypeBuilder<ObjectExtention>& type);
    /// True for none, and for a destroyed engine object.
    static bool IsNull(const Engine::Value& value) { return SceneObjectExtention::is_nil(value); }
};

/// Text to integers, for C++ callers.
struct DictionaryExtension {
    /// Decimal, with white space and a sign allowed; `fallback` when it does not parse or fit.
    static std::int32_t ToInt(std::string_view text, std::int32_t fallback);
    static std::int64_t ToLong(std::string_view text, std::int64_t fallback);
};

}  // namespace GameFrameWork
