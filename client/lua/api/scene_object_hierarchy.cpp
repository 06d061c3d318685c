/*
 * Carries out scene-graph chores for scripts on a live object: switching it on and off,
 * reparenting, cloning, searching, placing, ordering its rendering and setting up physics. It
 * keeps no state of its own; each call reads and writes the object's transform or components
 * directly, so the result depends on the order in which a script makes its calls. Paths that may
 * lack a target mostly test for it and return quietly or with a substitute value. The variants
 * that place an object under a parent go through `SetParent` first and write the position
 * afterwards. Two text-to-integer helpers share one strict parser that reports failure only
 * through the caller's fallback.
 */
#include <charconv>

#include "client/lua/api/scene_object_extention.h"
#include "engine/base/error.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sorting_group.h"
#include "engine/physics/rigidbody.h"

// The hierarchy, transform, rendering-order and physics members of `SceneObjectExtention`.
namespace GameFrameWork {
namespace {

using Engine::Vector3;

/// Shorter than this, a direction is passed on as the zero vector.
constexpr float minForwardLength = 0.00001f;

void Out(const Vector3& v, float& x, float& y, float& z) {
    x = v.x;
    y = v.y;
    z = v.z;
}

// Accepts the text only if the whole of it, after trimming, is one decimal number in the range of
// `T`. " +42 " gives 42, while "12abc", "4 2" and an empty text give the fallback.
template <class T>
T ParseInteger(std::string_view text, T fallback) {
    // The characters are compared directly, so the current locale has no influence, unlike with
    // `std::isspace`.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // `std::from_chars` takes a leading minus but not a leading plus, so the plus has to be
    // removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `error` covers text without digits and values out of range; the `end` test turns down a
    // number followed by other characters.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

}  // namespace

// Compares with the object's own flag, not with its effective state under its parents, so an
// object hidden by an inactive parent still has its flag changed.
void SceneObjectExtention::SetActiveEx(Engine::SceneObject* go, bool active) {
    if (go && !go->destroyed() && go->activeSelf() != active) go->SetActive(active);
}

void SceneObjectExtention::SetActiveEx(Engine::Transform* t, bool active) {
    if (t && !t->destroyed()) SetActiveEx(t->object(), active);
}

void SceneObjectExtention::SetChildActiveEx(Engine::SceneObject& go, std::string_view path, bool active) {
    if (Engine::Transform* child = go.transform().Find(path)) SetActiveEx(child->object(), active);
}

// Calls `SetActive` on each child without comparing states first, unlike `SetActiveEx`. The object
// itself is left as it is.
void SceneObjectExtention::SetAllChildActive(Engine::SceneObject& go, bool active, bool recursive) {
    Engine::Transform& t = go.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Engine::SceneObject& child = *t.GetChild(i).object();
        child.SetActive(active);
        if (recursive) SetAllChildActive(child, active, true);
    }
}

// A null parent moves the object to the top level; the flag is then overridden with true.
void SceneObjectExtention::SetParent(Engine::SceneObject& go, Engine::SceneObject* parent, bool worldPositionStays) {
    if (!parent) {
        go.transform().SetParent(nullptr, true);
        return;
    }
    go.transform().SetParent(&parent->transform(), worldPositionStays);
}

void SceneObjectExtention::SetParentWithPositionXYZ(Engine::SceneObject& go, Engine::SceneObject* parent, float x,
                                                    float y, float z) {
    SetParent(go, parent, true);
    go.transform().SetPosition({x, y, z});
}

// The parent must be set first: a local position is relative to the current parent, and
// reparenting with the world position kept would rewrite one set earlier.
void SceneObjectExtention::SetParentWithLocalPositionXYZ(Engine::SceneObject& go, Engine::SceneObject* parent, float x,
                                                         float y, float z) {
    SetParent(go, parent, true);
    go.transform().SetLocalPosition({x, y, z});
}

Engine::Ref<Engine::SceneObject> SceneObjectExtention::AddChild(Engine::SceneObject& go,
                                                                Engine::SceneObject* templateObject,
                                                                bool worldPositionStays) {
    if (!templateObject || templateObject->destroyed()) return nullptr;
    Engine::Ref<Engine::SceneObject> clone = Engine::SceneObject::Instantiate(*templateObject);
    // Makes the clone active whatever state the template was in.
    clone->SetActive(true);
    Engine::Transform& placed = clone->transform();
    placed.SetParent(&go.transform(), worldPositionStays);
    if (!worldPositionStays) {
        placed.SetLocalPosition(Vector3::zero);
        placed.SetLocalRotation(Engine::Quaternion::identity);
    }
    // Written last and in both modes, so whatever scale the reparenting leaves is replaced by the
    // template's local one. With `worldPositionStays` this means position is kept, but world size
    // follows the new parent's scale.
    placed.SetLocalScale(templateObject->transform().localScale());
    return clone;
}

// Each level tries `Find` with the full name before descending, so a relative path can match at
// any depth. A direct child wins over deeper ones, but an earlier child's whole subtree is
// searched before the next child: with A/B/x and C/x, looking for "x" returns the one under A/B.
Engine::SceneObject* SceneObjectExtention::FindChild(const Engine::SceneObject& go, std::string_view name) {
    if (name.empty()) return nullptr;
    const Engine::Transform& t = go.transform();
    if (Engine::Transform* found = t.Find(name)) return found->object();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (Engine::SceneObject* found = FindChild(*t.GetChild(i).object(), name)) return found;
    return nullptr;
}

Engine::SceneObject* SceneObjectExtention::GetChild(const Engine::SceneObject& go, std::int32_t index) {
    const Engine::Transform& t = go.transform();
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // number. With 3 children, 0 to 2 pass.
    if (index < 0 || std::size_t(index) >= t.childCount()) return nullptr;
    return t.GetChild(std::size_t(index)).object();
}

void SceneObjectExtention::DestroyAllChild(Engine::SceneObject& go) {
    Engine::Transform& t = go.transform();
    // Counts down with the decrement inside the test, which suits an unsigned index: 3 children
    // are visited as 2, 1, 0, and 0 children end the loop at once. The children must be handed to
    // `Destroy` before detaching, because afterwards they can't be reached through `t`.
    for (std::size_t i = t.childCount(); i-- > 0;) Engine::SceneObject::Destroy(t.GetChild(i).object());
    t.DetachChildren();
}

void SceneObjectExtention::Destroy(Engine::SceneObject* go) {
    if (go && !go->destroyed()) Engine::SceneObject::Destroy(go);
}

// A value of any kind other than object is never nil, whatever it holds. An object value is nil
// when its pointer is null or its object has been destroyed.
bool SceneObjectExtention::is_nil(const Engine::Value& value) {
    if (value.IsNone()) return true;
    if (value.kind() != Engine::ValueKind::Object) return false;
    const Engine::Object* object = value.AsObject();
    return !object || object->destroyed();
}

void SceneObjectExtention::GetPositionXYZ(const Engine::SceneObject& go, float& x, float& y, float& z) {
    Out(go.transform().position(), x, y, z);
}

void SceneObjectExtention::GetLocalPositionXYZ(const Engine::SceneObject& go, float& x, float& y, float& z) {
    Out(go.transform().localPosition(), x, y, z);
}

void SceneObjectExtention::AddPosition(Engine::SceneObject& go, float x, float y, float z) {
    go.transform().SetPosition(go.transform().position() + Vector3{x, y, z});
}

void SceneObjectExtention::AddLocalPosition(Engine::SceneObject& go, float x, float y, float z) {
    go.transform().SetLocalPosition(go.transform().localPosition() + Vector3{x, y, z});
}

void SceneObjectExtention::SetPositionWithSceneObject(Engine::SceneObject& go, const Engine::SceneObject* other) {
    if (other && !other->destroyed()) go.transform().SetPosition(other->transform().position());
}

void SceneObjectExtention::ResetTransform(Engine::SceneObject& go) {
    Engine::Transform& t = go.transform();
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalEulerAngles(Vector3::zero);
    t.SetLocalScale(Vector3::one);
}

// Position and rotation are copied in world space but scale in local space, so under differently
// scaled parents the two objects can end up with different world sizes.
void SceneObjectExtention::PasteTransformValues(Engine::SceneObject& go, const Engine::SceneObject& other) {
    Engine::Transform& t = go.transform();
    t.SetPosition(other.transform().position());
    t.SetRotation(other.transform().rotation());
    t.SetLocalScale(other.transform().localScale());
}

void SceneObjectExtention::MoveForwardLocal(Engine::SceneObject& go, float distance, float& x, float& y, float& z) {
    Engine::Transform& t = go.transform();
    t.SetLocalPosition(t.localPosition() + t.forward() * distance);
    // Read back after the write, so the script gets the stored position without a second call.
    Out(t.localPosition(), x, y, z);
}

void SceneObjectExtention::SetForward(Engine::SceneObject& go, float x, float y, float z) {
    const Vector3 raw{x, y, z};
    const float length = raw.magnitude();
    // Normalises the direction, so only where it points matters: (0, 3, 4) has length 5 and
    // becomes (0, 0.6, 0.8). The threshold keeps a length near 0 out of the division.
    const Vector3 forward = length > minForwardLength ? raw / length : Vector3::zero;
    go.transform().SetRotation(Engine::Quaternion::LookRotation(forward));
}

void SceneObjectExtention::GetForward(const Engine::SceneObject& go, float& x, float& y, float& z) {
    Out(go.transform().forward(), x, y, z);
}

void SceneObjectExtention::SimpleBezier(Engine::SceneObject& go, float p0x, float p0y, float p0z, float p1x, float p1y,
                                        float p1z, float p2x, float p2y, float p2z, float t, bool world,
                                        bool asAngles) {
    const float u = 1 - t;
    // The three weights add up to 1 for any `t`. At 0 the result is `a`, at 1 it is `c`, and `b`
    // only pulls the curve: for 0, 10, 0 at 0.5 the weights 0.25, 0.5, 0.25 give 5. Outside 0..1
    // the curve runs on past its ends.
    const auto at = [&](float a, float b, float c) { return u * u * a + 2 * u * t * b + t * t * c; };
    const Vector3 point{at(p0x, p1x, p2x), at(p0y, p1y, p2y), at(p0z, p1z, p2z)};
    Engine::Transform& transform = go.transform();
    if (asAngles) {
        // Angles are blended as plain numbers with no wrap at 360, so a curve from 350 to 10 runs
        // down through the values between them unless the control points say otherwise.
        world ? transform.SetEulerAngles(point) : transform.SetLocalEulerAngles(point);
    } else {
        world ? transform.SetPosition(point) : transform.SetLocalPosition(point);
    }
}

void SceneObjectExtention::SetRendererOrder(Engine::SceneObject& go, std::int32_t sortingLayerId, std::int32_t order) {
    for (Engine::Renderer* renderer : go.GetComponentsInChildren<Engine::Renderer>()) {
        renderer->SetSortingLayerID(sortingLayerId);
        renderer->SetSortingOrder(order);
    }
}

// An existing group is reused, so repeated calls only change its order.
void SceneObjectExtention::AddSortingGroupComponent(Engine::SceneObject& go, std::int32_t order) {
    auto* group = go.GetComponent<Engine::SortingGroup>();
    if (!group) group = go.AddComponent<Engine::SortingGroup>();
    group->sortingOrder = order;
}

void SceneObjectExtention::SetAnchorPosition(Engine::SceneObject& go, float x, float y) {
    if (Engine::RectTransform* rect = go.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({x, y});
}

Engine::Vector2 SceneObjectExtention::GetAnchorPosition(const Engine::SceneObject& go) {
    const Engine::RectTransform* rect = go.GetComponent<Engine::RectTransform>();
    return rect ? rect->anchoredPosition() : Engine::Vector2{-1, -1};
}

void SceneObjectExtention::SetSizeDelta(Engine::SceneObject& go, float width, float height) {
    if (Engine::RectTransform* rect = go.GetComponent<Engine::RectTransform>()) rect->SetSizeDelta({width, height});
}

void SceneObjectExtention::SetOrderForMeshRenderer(Engine::SceneObject& go, std::int32_t order) {
    if (auto* renderer = go.GetComponent<Engine::MeshRenderer>()) renderer->SetSortingOrder(order);
}

// Does no lookup first, unlike `GetOrAddComponent`, so calling it twice leaves two colliders.
Engine::BoxCollider* SceneObjectExtention::AddBoxCollider(Engine::SceneObject& go, float sx, float sy, float sz,
                                                          float cx, float cy, float cz) {
    auto* collider = go.AddComponent<Engine::BoxCollider>();
    collider->SetSize({sx, sy, sz});
    collider->SetCenter({cx, cy, cz});
    return collider;
}

Engine::Vector3 SceneObjectExtention::GetCenter(const Engine::SceneObject& go) {
    if (auto* collider = go.GetComponentInChildren<Engine::Collider>()) return collider->bounds().center;
    return go.transform().position();
}

// Changes only the one collider that `GetComponent` returns on the object itself, not those of its
// children. Without a collider nothing happens, so the combined setter still goes on to the
// rigidbody.
void SceneObjectExtention::SetColliderTrigger(Engine::SceneObject& go, bool trigger) {
    if (auto* collider = go.GetComponent<Engine::Collider>()) collider->SetTrigger(trigger);
}

void SceneObjectExtention::SetRigidbodyKinematic(Engine::SceneObject& go, bool kinematic) {
    if (auto* body = go.GetComponent<Engine::Rigidbody>()) body->SetKinematic(kinematic);
}

Engine::Component* SceneObjectExtention::GetOrAddComponent(Engine::SceneObject& go, const Engine::Type& type) {
    if (Engine::Component* found = go.GetComponent(type)) return found;
    return go.AddComponent(type);
}

// The 32-bit range applies: "3000000000" gives the fallback here, while `ToLong` returns the
// number.
std::int32_t DictionaryExtension::ToInt(std::string_view text, std::int32_t fallback) {
    return ParseInteger<std::int32_t>(text, fallback);
}

std::int64_t DictionaryExtension::ToLong(std::string_view text, std::int64_t fallback) {
    return ParseInteger<std::int64_t>(text, fallback);
}

}  // namespace GameFrameWork
