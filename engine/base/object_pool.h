#pragma once
// Memory for counted objects: blocks of one size come from slabs of their own, so that objects of a class made one
// after another lie side by side, and a walk over them each frame reads memory in order.

#include <cstddef>

namespace Engine::Detail {

/// The largest block that comes from the slabs; larger ones are the global allocator's.
constexpr std::size_t pooledMost = 2048;

/// Whether blocks come from the slabs at all: builds that check memory use the global allocator throughout, so that
/// the checker sees each object's block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool objectsPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool objectsPooled = false;
#else
constexpr bool objectsPooled = true;
#endif
#else
constexpr bool objectsPooled = true;
#endif

/// A block of `size` bytes aligned to `align` (a power of two). Blocks of up to `pooledMost` bytes and an alignment
/// of up to 64 are cut from slabs kept per size; a freed one is the next of its size handed out. The slabs are never
/// given back: a game that made many objects once makes them again soon.
void* AllocateObject(std::size_t size, std::size_t align = alignof(std::max_align_t));
/// Frees a block of `AllocateObject`, given the same size and alignment.
void FreeObject(void* memory, std::size_t size, std::size_t align = alignof(std::max_align_t)) noexcept;

}  // namespace Engine::Detail
