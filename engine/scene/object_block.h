#pragma once
// One allocation for an object and its transform, which are made together and nearly always freed together.

#include <cstddef>

namespace Engine::Detail {

/// Heap memory shared by up to two counted objects, freed when the last of them is. Each object's memory is
/// preceded by a header that names its block, so that either can be freed first (a script may keep a transform
/// after its object is gone).
struct ObjectBlock {
    /// Room before each object; keeps the objects at the allocator's alignment.
    static constexpr std::size_t header = 16;

    /// A block with room for an object of `size` bytes, and after it for one of `spare` bytes (none when 0). Gives
    /// the first object's memory.
    static void* Allocate(std::size_t size, std::size_t spare = 0);
    /// The memory after the first object of a block made with a spare part, for the object `SpareTaken` then
    /// claims.
    static void* Spare(void* first, std::size_t size) noexcept;
    /// An object now lives in the spare part: the block waits for it too.
    static void SpareTaken(void* first) noexcept;
    /// Frees the object's part; the block goes with its last part.
    static void Free(void* object) noexcept;
};

}  // namespace Engine::Detail
