#include "engine/base/object.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/base/object_memory.h"
#include "engine/base/object_pool.h"
#include "engine/base/object_types.h"

namespace Engine {
namespace {

std::atomic<std::int32_t> lastId = 0;
TypeFinder typeFinder = nullptr;
HeapCopier heapCopier = nullptr;

/// Memory that `RefCounted::operator new` handed out whose object has not been constructed yet. Nearly always one
/// block; a constructor that makes further counted objects before its own base runs adds more.
struct PendingAllocations {
    static constexpr int capacity = 8;
    struct Block {
        const std::byte* begin;
        const std::byte* end;
    };
    Block blocks[capacity] = {};
    int count = 0;

    void Add(const void* memory, std::size_t size) noexcept {
        if (count == capacity) [[unlikely]]
            DropOldest();
        const auto* begin = static_cast<const std::byte*>(memory);
        blocks[count++] = {begin, begin + size};
    }
    [[gnu::noinline]] void DropOldest() noexcept { RemoveAt(0); }
    void RemoveAt(int index) noexcept {
        std::copy(blocks + index + 1, blocks + count, blocks + index);
        --count;
    }
};

constinit thread_local PendingAllocations pending;  // Constant-initialised: read with no check for a first use.

void ForgetAllocation(const void* memory) noexcept {
    if (pending.count == 0) return;  // As nearly always: every object made has claimed its block.
    for (int i = pending.count; i-- > 0;) {
        if (pending.blocks[i].begin == memory) {
            pending.RemoveAt(i);
            return;
        }
    }
}

/// Claims a block noted before the last one.
[[gnu::noinline]] bool ClaimEarlier(const std::byte* at) noexcept {
    for (int i = pending.count - 1; i-- > 0;) {
        if (at >= pending.blocks[i].begin && at < pending.blocks[i].end) {
            pending.RemoveAt(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void SetTypeFinder(TypeFinder finder) noexcept { typeFinder = finder; }
void SetHeapCopier(HeapCopier copier) noexcept { heapCopier = copier; }

Ref<Object> Detail::CopyToHeap(const Object& object) {
    if (!heapCopier) throw Error("the {} lives off the heap and cannot be held", typeid(object).name());
    return heapCopier(object);
}

bool Detail::ClaimHeapAllocation(const void* object) noexcept {
    const auto* at = static_cast<const std::byte*>(object);
    if (pending.count == 0) return false;
    // Nearly always the block noted last, which goes without moving the others.
    if (const auto& last = pending.blocks[pending.count - 1]; at >= last.begin && at < last.end) {
        --pending.count;
        return true;
    }
    return ClaimEarlier(at);
}

void Detail::NoteHeapAllocation(const void* memory, std::size_t size) noexcept { pending.Add(memory, size); }
void Detail::ForgetHeapAllocation(const void* memory) noexcept { ForgetAllocation(memory); }

void RefCounted::Free() const noexcept { delete this; }

void* RefCounted::operator new(std::size_t size) {
    void* memory = Detail::AllocateObject(size);
    pending.Add(memory, size);
    return memory;
}

void* RefCounted::operator new(std::size_t size, std::align_val_t align) {
    void* memory = Detail::AllocateObject(size, static_cast<std::size_t>(align));
    pending.Add(memory, size);
    return memory;
}

void RefCounted::operator delete(void* memory, std::size_t size) noexcept {
    ForgetAllocation(memory);  // Only when a constructor threw before its object claimed the block.
    Detail::FreeObject(memory, size);
}

void RefCounted::operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
    ForgetAllocation(memory);
    Detail::FreeObject(memory, size, static_cast<std::size_t>(align));
}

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

void ThrowNullRef() { throw Error("the reference is not set to an object"); }

void ThrowHandleGone(bool wasSet) {
    if (wasSet) throw Error("the object has been destroyed but is still being used");
    throw Error("the reference is not set to an object");
}

}  // namespace Detail
}  // namespace Engine
