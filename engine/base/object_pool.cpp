#include "engine/base/object_pool.h"

#include <array>
#include <mutex>
#include <new>

namespace Engine::Detail {
namespace {

// Sizes up to 256 bytes go in steps of 16, larger ones in steps of a cache line, so that a large object starts on
// one and its hot fields share as few as they can.
constexpr std::size_t smallStep = 16;
constexpr std::size_t smallMost = 256;
constexpr std::size_t lineStep = 64;
constexpr std::size_t smallClasses = smallMost / smallStep;
constexpr std::size_t classCount = smallClasses + (pooledMost - smallMost) / lineStep;
constexpr std::size_t slabBytes = std::size_t{64} << 10;

static_assert(pooledMost % lineStep == 0 && smallMost % lineStep == 0);

struct FreeBlock {
    FreeBlock* next;
};

/// The blocks of one size: those freed, then the rest of the newest slab.
struct SizeClass {
    std::mutex mutex;
    FreeBlock* freed = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

std::array<SizeClass, classCount>& Classes() {
    static auto* classes = new std::array<SizeClass, classCount>;  // Lives to the end: objects outlive statics.
    return *classes;
}

// The class of a block, and its size; the alignment counts as size, so that a block of a class is aligned to it.
std::size_t ClassOf(std::size_t size, std::size_t align) {
    if (align > smallStep && size < align) size = align;
    if (align > smallStep && size <= smallMost) size = (size + lineStep - 1) / lineStep * lineStep;
    if (size <= smallMost) return (size == 0 ? 0 : (size - 1) / smallStep);
    return smallClasses + (size - smallMost - 1) / lineStep;
}

std::size_t SizeOf(std::size_t index) {
    return index < smallClasses ? (index + 1) * smallStep : smallMost + (index - smallClasses + 1) * lineStep;
}

bool Pooled(std::size_t size, std::size_t align) { return objectsPooled && size <= pooledMost && align <= lineStep; }

}  // namespace

void* AllocateObject(std::size_t size, std::size_t align) {
    if (!Pooled(size, align)) return ::operator new(size, std::align_val_t(align));
    const std::size_t index = ClassOf(size, align);
    SizeClass& sizeClass = Classes()[index];
    const std::lock_guard lock(sizeClass.mutex);
    if (FreeBlock* block = sizeClass.freed) {
        sizeClass.freed = block->next;
        return block;
    }
    const std::size_t blockBytes = SizeOf(index);
    if (sizeClass.next == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        sizeClass.next = static_cast<std::byte*>(::operator new(slabBytes, std::align_val_t(lineStep)));
        sizeClass.end = sizeClass.next + slabBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

void FreeObject(void* memory, std::size_t size, std::size_t align) noexcept {
    if (!memory) return;
    if (!Pooled(size, align)) return ::operator delete(memory, std::align_val_t(align));
    SizeClass& sizeClass = Classes()[ClassOf(size, align)];
    const std::lock_guard lock(sizeClass.mutex);
    sizeClass.freed = ::new (memory) FreeBlock{sizeClass.freed};
}

}  // namespace Engine::Detail
