#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

class Type;

namespace Detail {
[[noreturn]] void ThrowNullRef();
/// Whether `object` lies in memory that `RefCounted::operator new` handed out and no object has claimed yet.
bool ClaimHeapAllocation(const void* object) noexcept;
}  // namespace Detail

/// An intrusively counted object. Counts are not atomic: an object and every `Ref` to it belong to one thread at a
/// time, and move between threads only through a synchronized queue.
///
/// An object knows whether `new` made it. One that lives on the stack, inside another object or in a container can
/// still be counted, but the last release never frees it; what would hand it on for good (a `Value`, a script)
/// copies it to the heap instead.
class RefCounted {
public:
    RefCounted() noexcept : _heap(Detail::ClaimHeapAllocation(this)) {}
    RefCounted(const RefCounted&) noexcept : RefCounted() {}  // A copy starts with no owners of its own.
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    virtual ~RefCounted() = default;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept;

    void Retain() const noexcept { ++_refs; }
    void Release() const noexcept {
        if (--_refs == 0 && _heap) Free();
    }
    int refCount() const noexcept { return _refs; }
    /// Made by `new` (or `MakeRef`): the last release frees it.
    bool onHeap() const noexcept { return _heap; }

protected:
    /// Whether `new` made the object, for a class whose own `operator new` knows that without noting its memory.
    struct MadeByNew {
        bool value;
    };
    explicit RefCounted(MadeByNew made) noexcept : _heap(made.value) {}

private:
    void Free() const noexcept;

    mutable int _refs = 0;
    bool _heap;
};

/// An owning pointer to a `RefCounted`.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) noexcept : _target(target) {
        if (_target) _target->Retain();
    }
    Ref(const Ref& other) noexcept : Ref(other._target) {}
    Ref(Ref&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) noexcept : Ref(other.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U>&& other) noexcept : _target(other.Detach()) {}
    ~Ref() {
        if (_target) _target->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(_target, other._target);
        return *this;
    }

    T* get() const noexcept { return _target; }
    /// The target; throws when there is none (a script may pass nil where C++ expects an object).
    T* operator->() const {
        if (!_target) Detail::ThrowNullRef();
        return _target;
    }
    T& operator*() const {
        if (!_target) Detail::ThrowNullRef();
        return *_target;
    }
    explicit operator bool() const noexcept { return _target != nullptr; }

    /// Gives up ownership without releasing.
    T* Detach() noexcept { return std::exchange(_target, nullptr); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a._target == b._target; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a._target == nullptr; }

private:
    T* _target = nullptr;
};

/// Engine types that `Object` subclasses do not need to know about.
class Object;
namespace Detail {
struct Tracker;
void SetCreatedType(Object& object, const Type* type) noexcept;
}  // namespace Detail

/// Bits that tell tools and the asset sweep how to treat an object.
enum class HideFlags : std::int32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,  // DontSaveInEditor, DontSaveInBuild and DontUnloadUnusedAsset.
    HideAndDontSave = 61,
};

/// The base of everything a script can hold by reference: scene objects, components, assets, containers.
///
/// An object can be destroyed while references to it remain: it then stays allocated, every `Handle` to it reads as
/// null, and scripts that use it get an error. Memory goes when the last `Ref` does.
class Object : public RefCounted {
public:
    Object() noexcept;
    Object(const Object& other) noexcept;
    Object& operator=(const Object&) noexcept { return *this; }
    ~Object() override;

    /// The registered type of the object's class. Throws when that class was never registered.
    const Type& GetType() const;
    /// Unique within the process and never reused.
    std::int32_t GetInstanceID() const noexcept { return _id; }
    bool destroyed() const noexcept { return _destroyed; }

    HideFlags hideFlags() const noexcept { return static_cast<HideFlags>(_hideFlags); }
    void SetHideFlags(HideFlags flags) noexcept { _hideFlags = static_cast<std::uint8_t>(flags); }
    bool HasHideFlag(HideFlags flag) const noexcept { return (_hideFlags & static_cast<std::int32_t>(flag)) != 0; }

    /// Marks the object destroyed at once, breaks its handles and calls `OnDestroyed`. Later calls do nothing.
    void MarkDestroyed();

protected:
    /// Frees what the object holds once it is destroyed. It may not be called for an object freed undestroyed.
    virtual void OnDestroyed() {}

private:
    friend struct Detail::Tracker;
    template <class T>
    friend class Handle;
    friend void Detail::SetCreatedType(Object& object, const Type* type) noexcept;

    Detail::Tracker& tracker() const;

    mutable const Type* _type = nullptr;  // Found from the dynamic type on first use.
    mutable Detail::Tracker* _tracker = nullptr;
    std::int32_t _id;
    bool _destroyed = false;
    std::uint8_t _hideFlags = 0;  // Every flag fits in a byte, and the object stays as small as it was.
};

namespace Detail {
/// What a `Handle` holds: a counted note of whether its object is still alive.
struct Tracker final : RefCounted {
    Object* target;
    explicit Tracker(Object* target) : target(target) {}
};
}  // namespace Detail

/// A non-owning reference to an object that reads as null once the object is destroyed or freed.
/// Dereferencing a null handle throws.
template <class T>
class Handle {
public:
    Handle() noexcept = default;
    Handle(std::nullptr_t) noexcept {}
    Handle(const T* target) : _tracker(target ? &target->tracker() : nullptr) {}
    Handle(const Ref<T>& target) : Handle(target.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) noexcept : _tracker(other._tracker) {}

    /// The target, or null once it is destroyed.
    T* get() const noexcept {
        Object* target = _tracker ? _tracker->target : nullptr;
        return static_cast<T*>(target);
    }
    /// The target; throws when it is gone.
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    Ref<T> lock() const { return Ref<T>(get()); }

    friend bool operator==(const Handle& a, const Handle& b) noexcept { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) noexcept { return a.get() == b; }

private:
    template <class U>
    friend class Handle;

    T* Checked() const {
        T* target = get();
        if (!target) ThrowGone(_tracker != nullptr);
        return target;
    }
    [[noreturn]] static void ThrowGone(bool wasSet);

    Ref<Detail::Tracker> _tracker;
};

namespace Detail {
[[noreturn]] void ThrowHandleGone(bool wasSet);
}
template <class T>
void Handle<T>::ThrowGone(bool wasSet) {
    Detail::ThrowHandleGone(wasSet);
}

namespace Detail {
template <class T>
inline const Type* typeSlot = nullptr;  // Filled in by the registry.
}

/// The registered type of `T`, or null while `T` is unregistered.
template <class T>
const Type* TypeOf() noexcept {
    return Detail::typeSlot<std::remove_cvref_t<T>>;
}

/// Allocates a counted object. An object made here knows its type without a look-up.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    Ref<T> made(new T(std::forward<Args>(args)...));
    if constexpr (std::is_base_of_v<Object, T>) {
        // A class template may have set a shared type in its constructor (typed lists share one).
        if (const Type* type = TypeOf<T>()) Detail::SetCreatedType(*made, type);
    }
    return made;
}

}  // namespace Engine
