#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/child_list.h"
#include "engine/scene/component.h"

namespace Engine {

/// Where an object is: its place in the hierarchy and its position, rotation and scale relative to its parent.
/// Every scene object has exactly one, made with it and destroyed with it.
///
/// World values are cached and worked out again only after the transform or one of its parents changed.
class Transform final : public Component {
public:
    static void Reflect(TypeBuilder<Transform>& type);

    Transform();
    /// A transform made on its own has an allocation of its own; see `SceneObject::operator new`.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    // Hierarchy.
    Transform* parent() const { return _parent; }
    /// Keeps the world position, rotation and scale when `worldPositionStays`, else the local ones. A parent in
    /// another scene moves the object (and its children) there; null makes it a root of its scene. Making an object
    /// the child of itself or of one of its descendants is an Error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return _children.size(); }
    /// Throws an Error for an index out of range.
    Transform& GetChild(std::size_t index) const;
    /// Its position among its siblings (or among the roots of its scene).
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by path of names, "a/b/c"; null when there is none. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    /// Makes every child a root of the scene, keeping its world placement.
    void DetachChildren();
    /// This transform or one of its ancestors is `other`.
    bool IsChildOf(const Transform& other) const;

    // Local placement.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement, cached.
    const Vector3& position() const;
    void SetPosition(const Vector3& position);
    const Quaternion& rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// The world scale as far as a scale can express it (exact without skew).
    const Vector3& lossyScale() const;
    const Vector3& eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    /// Grows whenever any transform changes: a consumer that saw the same count has nothing to carry over.
    static std::uint64_t changeCount() { return _changeCount; }

    // Conversions between local and world space.
    Vector3 TransformPoint(const Vector3& point) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Movement.
    enum class Space { World, Self };
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    /// Euler degrees, applied z, then x, then y.
    void Rotate(const Vector3& degrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns forward towards `target`, with `up` as near as possible to world up.
    void LookAt(const Vector3& target, const Vector3& up = Vector3{0, 1, 0});
    void LookAt(const Transform& target, const Vector3& up = Vector3{0, 1, 0});

private:
    friend class SceneObject;
    friend class SceneFileReader;
    friend class SceneFileWriter;
    friend class Scene;
    friend struct Lifecycle;
    friend struct Detail::ChildList;

    enum Dirty : unsigned char { Clean = 0, World = 1, Inverse = 2, Euler = 4, All = 7 };

    void Changed();
    void Refresh() const;

    static inline std::uint64_t _changeCount = 0;

    // What moving an object touches comes first, on one cache line as often as the allocator allows: the flags (in
    // the room the base leaves at its end), the parent, the local position, and the children that a change marks.
    // The parent owns its children's objects, the scene its roots.
    mutable unsigned char _dirty = All;
    Transform* _parent = nullptr;
    Vector3 _localPosition{0, 0, 0};
    mutable Detail::ChildList _children;

    Quaternion _localRotation{0, 0, 0, 1};
    Vector3 _localScale{1, 1, 1};

    mutable Vector3 _position{0, 0, 0};
    mutable Quaternion _rotation{0, 0, 0, 1};
    mutable Vector3 _lossyScale{1, 1, 1};
    mutable Matrix4x4 _localToWorld;
    std::size_t _index = 0;  // In its parent's children or its scene's roots, while that list has no gaps.

    // World values that few transforms are ever asked for, kept apart so that every object does not carry them:
    // made on first use, and worked out again only when asked for after a change.
    struct Rarely {
        Vector3 eulerAngles{0, 0, 0};
        Matrix4x4 worldToLocal;
    };
    Rarely& rarely() const;
    mutable std::unique_ptr<Rarely> _rarely;
};

}  // namespace Engine
