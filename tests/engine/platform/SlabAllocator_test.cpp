#include "engine/platform/SlabAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace {

using eng::SlabAllocator;

bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % SlabAllocator::GRANULE == 0;
}

#define SKIP_WITHOUT_POOLING()                                                          \
    if (!SlabAllocator::POOLS) {                                                        \
        GTEST_SKIP() << "built with AddressSanitizer: blocks come from ::operator new"; \
    }

// A freed block comes back for any size of its class, and only for that class.
TEST(SlabAllocator, SizesShareABlockOnlyWithinTheirClass) {
    SKIP_WITHOUT_POOLING();
    struct Case {
        std::size_t freed, sameClass, nextClass;
    };
    for (const Case& c : {Case{1, 16, 17}, Case{17, 32, 33}, Case{100, 112, 113}, Case{2033, 2048, 0}}) {
        SCOPED_TRACE(c.freed);
        void* block = SlabAllocator::Allocate(c.freed);
        SlabAllocator::Free(block, c.freed);
        if (c.nextClass) {
            void* other = SlabAllocator::Allocate(c.nextClass);
            EXPECT_NE(other, block);
            SlabAllocator::Free(other, c.nextClass);
        }
        void* again = SlabAllocator::Allocate(c.sameClass);
        EXPECT_EQ(again, block);
        SlabAllocator::Free(again, c.sameClass);
    }
}

TEST(SlabAllocator, FreedBlocksComeBackNewestFirst) {
    SKIP_WITHOUT_POOLING();
    void* a = SlabAllocator::Allocate(48);
    void* b = SlabAllocator::Allocate(48);
    EXPECT_NE(a, b);
    SlabAllocator::Free(a, 48);
    SlabAllocator::Free(b, 48);
    EXPECT_EQ(SlabAllocator::Allocate(48), b);
    EXPECT_EQ(SlabAllocator::Allocate(48), a);
    SlabAllocator::Free(a, 48);
    SlabAllocator::Free(b, 48);
}

// Blocks of mixed sizes are aligned to the granule and never overlap, across chunk boundaries
// too; once freed, the same load needs no new chunk.
TEST(SlabAllocator, ManyMixedBlocksAreAlignedDisjointAndReused) {
    struct Block {
        char* at;
        std::size_t size;
    };
    std::vector<Block> blocks;
    const std::size_t chunksBefore = SlabAllocator::ChunksTaken();
    auto fill = [&] {
        std::size_t total = 0;
        for (std::size_t i = 0; total < 3 * SlabAllocator::CHUNK_BYTES; ++i) {
            const std::size_t size = 1 + (i * 97) % SlabAllocator::LARGEST_POOLED;
            auto* at = static_cast<char*>(SlabAllocator::Allocate(size));
            std::memset(at, static_cast<int>(i & 0xff), size);
            blocks.push_back({at, size});
            total += size;
        }
    };
    fill();
    const std::size_t chunksAfterFill = SlabAllocator::ChunksTaken();
    if (SlabAllocator::POOLS) {
        EXPECT_GE(chunksAfterFill - chunksBefore, 2u);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_TRUE(Aligned(blocks[i].at)) << blocks[i].size;
        ASSERT_EQ(blocks[i].at[blocks[i].size - 1], static_cast<char>(i & 0xff)) << "overwritten by a later block";
    }
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [](const Block& x, const Block& y) { return x.at < y.at; });
    for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i].at, sorted[i - 1].at + sorted[i - 1].size);

    for (const Block& b : blocks) SlabAllocator::Free(b.at, b.size);
    blocks.clear();
    fill();
    EXPECT_EQ(SlabAllocator::ChunksTaken(), chunksAfterFill);
    for (const Block& b : blocks) SlabAllocator::Free(b.at, b.size);
}

TEST(SlabAllocator, LargeRequestsGoToTheGlobalAllocator) {
    const std::uint64_t before = SlabAllocator::BlocksHandedOut();
    const std::size_t size = SlabAllocator::LARGEST_POOLED + 1;
    auto* big = static_cast<char*>(SlabAllocator::Allocate(size));
    std::memset(big, 7, size);
    EXPECT_TRUE(Aligned(big));
    SlabAllocator::Free(big, size);
    EXPECT_EQ(SlabAllocator::BlocksHandedOut(), before);
}

// Chunks come one after another, each prepared ahead by a helper thread while the last is cut:
// the blocks of many chunks are all distinct and each keeps what was written to it.
TEST(SlabAllocator, BlocksOverManyChunksAreDistinct) {
    SKIP_WITHOUT_POOLING();
    constexpr std::size_t SIZE = SlabAllocator::LARGEST_POOLED;
    constexpr std::size_t BLOCKS = 5 * SlabAllocator::CHUNK_BYTES / SIZE;
    const std::size_t chunksBefore = SlabAllocator::ChunksTaken();
    std::vector<std::size_t*> blocks;
    for (std::size_t i = 0; i < BLOCKS; ++i) {
        auto* p = static_cast<std::size_t*>(SlabAllocator::Allocate(SIZE));
        std::fill(p, p + SIZE / sizeof(std::size_t), i);
        blocks.push_back(p);
    }
    EXPECT_GE(SlabAllocator::ChunksTaken() - chunksBefore, 4u);
    bool intact = true;
    for (std::size_t i = 0; i < BLOCKS; ++i)
        intact = intact &&
                 std::all_of(blocks[i], blocks[i] + SIZE / sizeof(std::size_t), [i](std::size_t v) { return v == i; });
    EXPECT_TRUE(intact);
    for (std::size_t* p : blocks) SlabAllocator::Free(p, SIZE);
}

TEST(SlabAllocator, ThreadsAllocatingAtOnceGetTheirOwnBlocks) {
    constexpr int THREADS = 4;
    constexpr int BLOCKS = 20000;
    std::vector<bool> intact(THREADS, false);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t, &intact] {
            std::vector<int*> mine;
            for (int i = 0; i < BLOCKS; ++i) {
                auto* p = static_cast<int*>(SlabAllocator::Allocate(sizeof(int) * 4));
                p[0] = t * BLOCKS + i;
                mine.push_back(p);
                if (i % 3 == 0) {  // free some at once, so free lists change hands too
                    SlabAllocator::Free(mine.back(), sizeof(int) * 4);
                    mine.pop_back();
                }
            }
            bool ok = true;
            for (int* p : mine) ok = ok && p[0] / BLOCKS == t;
            for (int* p : mine) SlabAllocator::Free(p, sizeof(int) * 4);
            intact[t] = ok;
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < THREADS; ++t) EXPECT_TRUE(intact[t]) << "thread " << t;
}

struct Bulky : eng::Component {
    char payload[600] = {};
};

// Objects and components come from the slabs, are freed at their real size, and the next ones
// take the memory their predecessors left.
TEST(SlabAllocator, SceneObjectsAndComponentsLiveInSlabs) {
    SKIP_WITHOUT_POOLING();
    eng::SceneObject* first = nullptr;
    Bulky* firstBulky = nullptr;
    {
        eng::World world;
        const std::uint64_t before = SlabAllocator::BlocksHandedOut();
        first = world.CreateObject("first");
        firstBulky = first->AddComponent<Bulky>();
        EXPECT_EQ(SlabAllocator::BlocksHandedOut() - before, 3u);  // the object, its component list, the component
    }
    eng::World world;
    eng::SceneObject* second = world.CreateObject("second");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->AddComponent<Bulky>(), firstBulky);
}

// The passes over thousands of people read each one's pose; every object keeps it in one cache
// line, however many objects of whatever kinds were made and dropped before.
TEST(SlabAllocator, EveryObjectsPoseSitsInOneCacheLine) {
    eng::World world;
    std::vector<eng::SceneObject*> objects;
    auto make = [&](int count) {
        for (int i = 0; i < count; ++i) {
            eng::SceneObject* o = world.CreateObject("person");
            if (i % 3 == 0) o->AddComponent<Bulky>();
            objects.push_back(o);
        }
    };
    make(3000);
    std::vector<eng::SceneObject*> kept;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i % 2 == 0)
            world.Destroy(objects[i]);  // at once: outside a frame
        else
            kept.push_back(objects[i]);
    }
    objects = kept;
    make(2000);  // into the freed blocks, then new ones
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto pose = reinterpret_cast<std::uintptr_t>(&objects[i]->transform);
        ASSERT_EQ(pose / 64, (pose + eng::Transform::POSE_BYTES - 1) / 64) << "object " << i;
    }
}

}  // namespace
