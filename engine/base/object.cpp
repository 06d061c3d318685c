#include "engine/base/object.h"

#include <atomic>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/base/object_types.h"

namespace Engine {
namespace {

std::atomic<std::int32_t> lastId = 0;
TypeFinder typeFinder = nullptr;

}  // namespace

void SetTypeFinder(TypeFinder finder) noexcept { typeFinder = finder; }

Object::Object() noexcept : _id(++lastId) {}
Object::Object(const Object& other) noexcept : RefCounted(other), _id(++lastId), _hideFlags(other._hideFlags) {}

Object::~Object() {
    if (_tracker) {
        _tracker->target = nullptr;
        _tracker->Release();
    }
}

const Type& Object::GetType() const {
    if (!_type && typeFinder) _type = typeFinder(typeid(*this));
    if (!_type) throw Error("the class {} is not registered", typeid(*this).name());
    return *_type;
}

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    if (_tracker) _tracker->target = nullptr;
    OnDestroyed();
}

Detail::Tracker& Object::tracker() const {
    if (!_tracker) {
        _tracker = new Detail::Tracker(_destroyed ? nullptr : const_cast<Object*>(this));
        _tracker->Retain();
    }
    return *_tracker;
}

namespace Detail {

void SetCreatedType(Object& object, const Type* type) noexcept { object._type = type; }

void ThrowHandleGone(bool wasSet) {
    if (wasSet) throw Error("the object has been destroyed but is still being used");
    throw Error("the reference is not set to an object");
}

}  // namespace Detail
}  // namespace Engine
