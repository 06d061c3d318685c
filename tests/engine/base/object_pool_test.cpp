/*
 * Tests AllocateObject and FreeObject by writing into blocks and looking for bytes that changed.
 * Blocks are filled with a mark of their owner while others are live, so an overlap or a block
 * handed out twice shows as a foreign value. One test looks at addresses instead, to fix the order
 * in which a pool hands out and reuses blocks. Each block is freed with the size and alignment it
 * was allocated with.
 */
#include "engine/base/object_pool.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace Engine::Detail {
namespace {

std::uintptr_t At(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory); }

TEST(ObjectPool, BlocksAreAlignedAndWholeForEverySizeAndAlignment) {
    struct Case {
        std::size_t size, align;
    };
    // Small and line-sized classes, the largest pooled size, one past it, and an alignment the slabs do not give.
    const Case cases[] = {{1, 16},    {40, 16},   {100, 32},  {160, 64},  {257, 16},
                          {1344, 64}, {2048, 16}, {2049, 16}, {100, 128}, {24, 64}};
    for (const Case& c : cases) {
        std::vector<void*> blocks;
        // All hundred blocks stay live until they have been checked, and i fits in one byte, so
        // each has its own mark.
        for (int i = 0; i < 100; ++i) {
            void* block = AllocateObject(c.size, c.align);
            EXPECT_EQ(At(block) % c.align, 0u) << c.size << " bytes aligned to " << c.align;
            std::memset(block, i, c.size);
            blocks.push_back(block);
        }
        // Runs after all blocks are filled, so that a later block reaching into an earlier one has
        // already overwritten its mark. The first and last bytes are where neighbours would meet.
        for (int i = 0; i < 100; ++i) {
            const auto* bytes = static_cast<const unsigned char*>(blocks[static_cast<std::size_t>(i)]);
            EXPECT_EQ(bytes[0], i) << c.size << " bytes: a block overlaps another";
            EXPECT_EQ(bytes[c.size - 1], i) << c.size << " bytes: a block overlaps another";
        }
        for (void* block : blocks) FreeObject(block, c.size, c.align);
    }
}

TEST(ObjectPool, BlocksOfOneSizeLieInOrderAndAFreedOneIsReusedFirst) {
    // Order and reuse are promises of the pool, not of the global allocator.
    if (!objectsPooled) GTEST_SKIP() << "this build uses the global allocator";
    constexpr std::size_t size = 1344;  // A line-sized class: 1344 bytes is 21 lines.
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) blocks.push_back(AllocateObject(size, 64));
    int inOrder = 0;
    // Each comparison adds 0 or 1. Forty blocks make 39 neighbouring pairs, so 37 leaves room for
    // two breaks.
    for (std::size_t i = 1; i < blocks.size(); ++i) inOrder += At(blocks[i]) == At(blocks[i - 1]) + size;
    EXPECT_GE(inOrder, 37) << "only a new slab may break the order";
    FreeObject(blocks[7], size, 64);
    // The block comes back at the same address, so the list is whole again and the loop below
    // frees each block once.
    EXPECT_EQ(AllocateObject(size, 64), blocks[7]);
    for (void* block : blocks) FreeObject(block, size, 64);
}

// Threads making and freeing blocks of mixed sizes: a block handed out twice shows as another thread's bytes.
TEST(ObjectPool, ThreadsNeverShareABlock) {
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the results are read after the joins, so no lock
    // is needed.
    std::vector<int> overlaps(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &overlaps] {
            // Seeded by thread number: every thread has its own sequence, the same on each run.
            std::mt19937 random(static_cast<unsigned>(t));
            struct Live {
                unsigned char* block;
                std::size_t size;
            };
            std::vector<Live> live;
            for (int i = 0; i < 20000; ++i) {
                // Allocates about two times in three until 64 blocks are live, then frees. With
                // nothing live, a turn may do neither.
                if (live.size() < 64 && random() % 3 != 0) {
                    // Sizes from 16 to 615 bytes.
                    const std::size_t size = 16 + random() % 600;
                    auto* block = static_cast<unsigned char*>(AllocateObject(size));
                    // Marks run from 1 to 4, so zeroed memory counts as foreign too.
                    std::memset(block, t + 1, size);
                    live.push_back({block, size});
                } else if (!live.empty()) {
                    const Live gone = live.back();
                    live.pop_back();
                    // Checks the whole block while it is still owned; after FreeObject another
                    // thread may be writing there.
                    for (std::size_t b = 0; b < gone.size; ++b)
                        overlaps[static_cast<std::size_t>(t)] += gone.block[b] != t + 1;
                    FreeObject(gone.block, gone.size);
                }
            }
            for (const Live& block : live) FreeObject(block.block, block.size);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_THAT(overlaps, testing::Each(0));
}

}  // namespace
}  // namespace Engine::Detail
