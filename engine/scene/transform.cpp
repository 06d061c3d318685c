/*
 * Keeps a tree of transforms and works out world placement from local placement on demand. Setters
 * store local values only and call Changed, which marks the transform and its descendants dirty;
 * world getters call Refresh, which brings the ancestors up to date first and then combines the
 * parent's matrix and rotation with the local ones. World setters convert their argument into the
 * parent's space and end in the local setters. SetParent relinks the lists, restores the placement
 * and runs component callbacks last, when hierarchy and values already agree.
 */
#include "engine/scene/transform.h"

#include "engine/base/error.h"
#include "engine/base/object_memory.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_block.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Divides each axis on its own and gives 0 where the divisor is 0. Keeping a world scale of (6, 4,
// 1) under a parent scale of (2, 0, 1) stores (3, 0, 1), so no infinity or NaN gets into the local
// scale.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto divide = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

// Goes through lists of counted references, not the live child lists, so callbacks can change the
// hierarchy during the walk. The destroyed check is made just before each call because an earlier
// callback may have destroyed the component.
void NotifyParentChanged(SceneObject& root) {
    for (Ref<SceneObject>& object : Lifecycle::Subtree(root).items) {
        for (Ref<Component>& component : Lifecycle::ComponentsOf(*object).items) {
            if (!component->destroyed()) Guarded([&] { component->CallTransformParentChanged(); });
        }
    }
}

// Takes null, which is what SetParent passes for a root's missing parent. The component count is
// read again on every turn because a callback may add or remove components, and the counted
// reference keeps the component alive during its own call.
void NotifyChildrenChanged(Transform* transform) {
    if (!transform || !transform->object() || transform->object()->destroyed()) return;
    SceneObject& object = *transform->object();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Ref<Component> component(&object.componentAt(i));
        if (!component->destroyed()) Guarded([&] { component->CallTransformChildrenChanged(); });
    }
}

}  // namespace

Transform::Transform() = default;

void* Transform::operator new(std::size_t size) {
    void* memory = Detail::ObjectBlock::Allocate(size);
    Detail::NoteHeapAllocation(memory, size);
    return memory;
}

void Transform::operator delete(void* memory) noexcept {
    Detail::ForgetHeapAllocation(memory);  // Only when a constructor threw before its object claimed the memory.
    Detail::ObjectBlock::Free(memory);
}

// Hierarchy.

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the present parent again does nothing: no callbacks run and the sibling order stays.
    if (parent == _parent) return;
    SceneObject& self = *object();
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        throw Error("cannot make {} a child of {}: that is {} itself or one of its descendants", self.name(),
                    parent->name(), self.name());
    }
    // Every refusal comes before the first change, so a throw leaves the lists and the placement
    // as they were.
    if (destroyed() || self._destroying) throw Error("cannot move the destroyed object {}", self.name());
    if (parent && (parent->destroyed() || parent->object()->_destroying)) {
        throw Error("cannot make {} a child of the destroyed object {}", self.name(), parent->name());
    }

    // The world placement to keep; not worked out when only the local one stays.
    Vector3 worldPosition, worldScale;
    Quaternion worldRotation;
    // Has to be read while the old parent is still linked, because Refresh combines the local
    // values with whatever _parent points at.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }

    Transform* previous = _parent;
    if (previous) {
        previous->_children.Remove(*this);
    } else if (self._scene) {
        self._scene->_roots.Remove(*this);
    }
    _parent = parent;
    // Without a new parent the object stays in its present scene and becomes a root there.
    Scene* scene = parent ? parent->object()->_scene : self._scene;
    if (parent) {
        parent->_children.Append(*this);
    } else if (scene) {
        scene->_roots.Append(*this);
    }
    // The scene pointer is stored on each object, so a move between scenes has to rewrite it for
    // the whole subtree.
    if (scene != self._scene) {
        for (Ref<SceneObject>& each : Lifecycle::Subtree(self).items) each->_scene = scene;
    }

    if (worldPositionStays) {
        if (parent) {
            // With the parent at (10, 0, 0) and scaled by 2, a world position of (14, 0, 0)
            // becomes the local position (2, 0, 0).
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized();
            _localScale = SafeDivide(worldScale, parent->lossyScale());
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are unchanged, since the cached world values still belong
    // to the old parent.
    Changed();

    // Holds the object through the callbacks below, which could drop the last other reference to
    // it.
    const Ref<SceneObject> keep(&self);
    Lifecycle::RefreshActive(self);
    NotifyParentChanged(self);
    NotifyChildrenChanged(previous);
    NotifyChildrenChanged(parent);
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->_parent) top = top->_parent;
    return *top;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw Error("child {} of {} is out of range: it has {} children", index, name(), _children.size());
    }
    return _children.at(index);
}

// Gives 0 for a transform with neither parent nor scene, the same answer as for a first sibling.
std::size_t Transform::siblingIndex() const {
    auto* self = const_cast<Transform*>(this);
    if (_parent) return _parent->_children.IndexOf(*self);
    Scene* scene = object() ? object()->scene() : nullptr;
    return scene ? scene->_roots.IndexOf(*self) : 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    Detail::ChildList* list =
        _parent ? &_parent->_children : (object()->scene() ? &object()->scene()->_roots : nullptr);
    if (!list) return;
    // Taken out first, so the index refers to the list without this transform: moving A to 1 in A,
    // B, C inserts it at 1 in B, C. For a root no callback runs, as _parent is null.
    list->Remove(*this);
    list->Insert(*this, index);
    NotifyChildrenChanged(_parent);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

Transform* Transform::Find(std::string_view path) const {
    // Takes one name off the path per turn and goes down to the first living child of that name,
    // without backtracking: if two children are called "a" and only the second has a "b", "a/b"
    // gives null. Empty parts are skipped, so "/a//b/" means "a/b".
    const Transform* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->_children.entries) {
            // Entries can be null, so the pointer is tested before its name is read.
            if (child && child->object() && !child->object()->destroyed() && child->name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    // Still at the start means the path held no names, which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

void Transform::DetachChildren() {
    // Works on a snapshot because SetParent removes entries from _children. A callback may have
    // moved a later child already, hence the second look at its parent.
    for (Transform* child : _children.Snapshot()) {
        if (child && child->_parent == this) child->SetParent(nullptr, true);
    }
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at; at = at->_parent) {
        if (at == &other) return true;
    }
    return false;
}

// Placement.

void Transform::Changed() {
    // Counted before the early return, so a further change to a dirty transform is seen too.
    ++_changeCount;
    // Refresh cleans the ancestors before the transform itself, so nothing below a dirty transform
    // is clean. Several moves without a read in between therefore walk the subtree once.
    if ((_dirty & World) != 0) return;  // Its descendants are dirty already.
    _dirty = All;
    for (Transform* child : _children.entries) {
        if (child) child->Changed();
    }
}

void Transform::Refresh() const {
    if ((_dirty & World) == 0) return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // Recurses upwards until it meets a clean ancestor or the root; the parent's caches can be
        // read directly afterwards.
        _parent->Refresh();
        _localToWorld = _parent->_localToWorld * local;
        // Built from quaternions and not taken from the matrix, which also contains scale.
        // Normalizing keeps rounding errors from growing with depth.
        _rotation = (_parent->_rotation * _localRotation).normalized();
        _position = _parent->_localToWorld.MultiplyPoint3x4(_localPosition);
    } else {
        _localToWorld = local;
        _rotation = _localRotation;
        _position = _localPosition;
    }
    // The scale left once the world rotation is taken out of the matrix.
    const Quaternion unrotate = Quaternion::Inverse(_rotation);
    // Only the matching component of each axis is kept; what skew adds to the others is dropped.
    // Turned 90 degrees about z with an x scale of 2, the matrix sends (1, 0, 0) to (0, 2, 0),
    // which unrotates to (2, 0, 0) and gives 2.
    _lossyScale = {(unrotate * _localToWorld.MultiplyVector({1, 0, 0})).x,
                   (unrotate * _localToWorld.MultiplyVector({0, 1, 0})).y,
                   (unrotate * _localToWorld.MultiplyVector({0, 0, 1})).z};
    // Inverse and Euler stay set, so those two values are worked out from the new matrix and
    // rotation when next asked for.
    _dirty &= static_cast<unsigned char>(~World);
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = rotation.normalized();
    Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Changed();
}

Vector3 Transform::localEulerAngles() const { return _localRotation.eulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

const Vector3& Transform::position() const {
    Refresh();
    return _position;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

const Quaternion& Transform::rotation() const {
    Refresh();
    return _rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * rotation : rotation);
}

const Vector3& Transform::lossyScale() const {
    Refresh();
    return _lossyScale;
}

Transform::Rarely& Transform::rarely() const {
    if (!_rarely) _rarely = std::make_unique<Rarely>();
    return *_rarely;
}

const Vector3& Transform::eulerAngles() const {
    Refresh();
    Rarely& kept = rarely();
    // Refresh has to run before this test, since the angles come from _rotation.
    if ((_dirty & Euler) != 0) {
        kept.eulerAngles = _rotation.eulerAngles();
        _dirty &= static_cast<unsigned char>(~Euler);
    }
    return kept.eulerAngles;
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Refresh();
    return _localToWorld;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    Refresh();
    Rarely& kept = rarely();
    if ((_dirty & Inverse) != 0) {
        kept.worldToLocal = _localToWorld.inverse();
        _dirty &= static_cast<unsigned char>(~Inverse);
    }
    return kept.worldToLocal;
}

Vector3 Transform::right() const { return rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::up() const { return rotation() * Vector3{0, 1, 0}; }
Vector3 Transform::forward() const { return rotation() * Vector3{0, 0, 1}; }

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }
Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled: (0, 0, 1) moves one world unit forward even when
    // the object is scaled by 3.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(degrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back. From (1, 0, 0), 90 degrees about
    // y around the origin leads to (0, 0, -1).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    // A target at the object's own position has no direction, and LookRotation then gives the
    // identity world rotation.
    SetRotation(Quaternion::LookRotation(target - position(), up));
}

void Transform::LookAt(const Transform& target, const Vector3& up) { LookAt(target.position(), up); }

}  // namespace Engine
