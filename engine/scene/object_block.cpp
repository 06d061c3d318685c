#include "engine/scene/object_block.h"

#include <cstdint>
#include <new>

#include "engine/base/object_pool.h"

namespace Engine::Detail {
namespace {

struct Block {
    int parts;
    std::uint32_t size;  // Of the whole block.
};
static_assert(sizeof(Block) + sizeof(Block*) <= ObjectBlock::header);

constexpr std::size_t Rounded(std::size_t size) {
    return (size + ObjectBlock::header - 1) / ObjectBlock::header * ObjectBlock::header;
}

// The word just before each object names its block.
Block*& BlockOf(void* object) { return *reinterpret_cast<Block**>(static_cast<std::byte*>(object) - sizeof(Block*)); }

}  // namespace

// Layout: the count, the first object, then (with a spare part) the second; each object is `header` bytes after
// what comes before it, the block's name in the last word of that room.
void* ObjectBlock::Allocate(std::size_t size, std::size_t spare) {
    const std::size_t total = header + Rounded(size) + (spare ? header + spare : 0);
    auto* block = ::new (AllocateObject(total)) Block{1, static_cast<std::uint32_t>(total)};
    void* first = reinterpret_cast<std::byte*>(block) + header;
    BlockOf(first) = block;
    if (spare) BlockOf(Spare(first, size)) = block;
    return first;
}

void* ObjectBlock::Spare(void* first, std::size_t size) noexcept {
    return static_cast<std::byte*>(first) + Rounded(size) + header;
}

void ObjectBlock::SpareTaken(void* first) noexcept { ++BlockOf(first)->parts; }

void ObjectBlock::Free(void* object) noexcept {
    Block* block = BlockOf(object);
    if (--block->parts == 0) FreeObject(block, block->size);
}

}  // namespace Engine::Detail
