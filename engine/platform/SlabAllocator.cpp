#include "engine/platform/SlabAllocator.h"

#include <atomic>
#include <mutex>
#include <new>
#include <semaphore>
#include <system_error>
#include <thread>
#include <type_traits>

#include <sys/mman.h>

#include "engine/platform/Prefetch.h"

namespace eng {
namespace {

constexpr std::size_t CLASSES = SlabAllocator::LARGEST_POOLED / SlabAllocator::GRANULE;
// Blocks of one class are cut side by side from runs this long, so a frame walking every
// component of a kind walks mostly contiguous memory.
constexpr std::size_t RUN_BYTES = 64 * 1024;
static_assert(SlabAllocator::CHUNK_BYTES % RUN_BYTES == 0);

struct FreeBlock {
    FreeBlock* next;
};

// The uncut rest of a stretch of memory.
struct Span {
    char* cursor = nullptr;
    char* end = nullptr;
    std::size_t Left() const { return static_cast<std::size_t>(end - cursor); }
};

// The lock is almost never contended (the game allocates from one thread), and a request is a
// handful of instructions: a spin lock costs one atomic exchange where a mutex costs two calls.
class SpinLock {
public:
    void lock() noexcept {
        while (flag_.test_and_set(std::memory_order_acquire))
            while (flag_.test(std::memory_order_relaxed)) Pause();
    }
    void unlock() noexcept { flag_.clear(std::memory_order_release); }

private:
    static void Pause() noexcept {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic_flag flag_;
};

struct Slabs {
    SpinLock lock;
    FreeBlock* freeLists[CLASSES] = {};
    Span runs[CLASSES];  // each class cuts its blocks from its own run
    Span chunk;          // the newest chunk, cut into runs
    std::size_t chunks = 0;
    std::atomic<std::uint64_t> handedOut{0};
};
// Blocks may be freed by static destructors that run after this file's, so the state must need
// no destructor of its own.
static_assert(std::is_trivially_destructible_v<Slabs>);
constinit Slabs slabs;

constexpr std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / SlabAllocator::GRANULE;
}

// A 2 MB-aligned chunk (so it can be one huge page): map twice the size and trim both ends.
char* MapChunk() {
    constexpr std::size_t bytes = SlabAllocator::CHUNK_BYTES;
    void* raw = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const std::uintptr_t tail = start + 2 * bytes - (aligned + bytes))
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // only a hint: works without
    return reinterpret_cast<char*>(aligned);
}

// The next chunk, mapped and faulted in by a helper thread while the game runs. A fresh chunk's
// first touch has the kernel zero its 2 MB on the spot, and a crowd growing by thousands of
// people a second took a new chunk every few frames: the zeroing was about a tenth of a
// crowded match's time. At most one chunk is asked for at a time; until it is ready the caller
// maps one itself, as without a helper.
class ChunkAhead {
public:
    // A chunk ready for use (the one prepared, else a fresh one), and asks for the next.
    // Called under the slab lock.
    char* Take() {
        char* chunk = nullptr;
        if (asked_) {
            chunk = ready_.exchange(nullptr, std::memory_order_acquire);
            if (chunk) asked_ = false;
        }
        if (!chunk) chunk = MapChunk();
        if (!asked_ && StartHelper()) {
            asked_ = true;
            wanted_.release();
        }
        return chunk;
    }

private:
    bool StartHelper() {
        if (started_) return true;
        if (failed_) return false;
        try {
            std::thread([this] { Prepare(); }).detach();  // waits for requests for the process's life
            started_ = true;
        } catch (const std::system_error&) {
            failed_ = true;
        }
        return started_;
    }
    void Prepare() {
        for (;;) {
            wanted_.acquire();
            char* chunk = nullptr;
            try {
                chunk = MapChunk();
            } catch (const std::bad_alloc&) {
                return;  // no chunk comes: the caller keeps mapping its own
            }
            // One write a page has the kernel back (with a huge page, at the first) and zero it.
            for (std::size_t at = 0; at < SlabAllocator::CHUNK_BYTES; at += 4096)
                reinterpret_cast<volatile char*>(chunk)[at] = 0;
            ready_.store(chunk, std::memory_order_release);
        }
    }

    std::atomic<char*> ready_{nullptr};
    std::binary_semaphore wanted_{0};
    bool asked_ = false;  // a chunk was asked for and not yet taken (under the slab lock)
    bool started_ = false;
    bool failed_ = false;
};

// Never destroyed: blocks, and so chunks, may be asked for until the process ends, and the
// helper thread waits on it for as long.
ChunkAhead& Ahead() {
    static ChunkAhead* ahead = new ChunkAhead();
    return *ahead;
}

}  // namespace

void* SlabAllocator::Allocate(std::size_t size) {
    if (!POOLS || size > LARGEST_POOLED) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    std::lock_guard held(slabs.lock);
    void* block;
    if (FreeBlock* reused = slabs.freeLists[cls]) {
        slabs.freeLists[cls] = reused->next;
        block = reused;
        // Freed blocks go back in batches and are cold by the time they are handed out: start
        // loading the next one, whose link the next request of this size reads and whose memory
        // its constructor writes.
        if (reused->next) PrefetchLine(reused->next);
    } else {
        const std::size_t bytes = (cls + 1) * GRANULE;
        Span& run = slabs.runs[cls];
        if (run.Left() < bytes) {  // the old run's short tail is left unused
            if (slabs.chunk.Left() < RUN_BYTES) {
                slabs.chunk.cursor = Ahead().Take();
                slabs.chunk.end = slabs.chunk.cursor + CHUNK_BYTES;
                ++slabs.chunks;
            }
            run = {slabs.chunk.cursor, slabs.chunk.cursor + RUN_BYTES};
            slabs.chunk.cursor += RUN_BYTES;
        }
        block = run.cursor;
        run.cursor += bytes;
    }
    // Only written under the lock: a plain add, read from anywhere.
    slabs.handedOut.store(slabs.handedOut.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return block;
}

void SlabAllocator::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!POOLS || size > LARGEST_POOLED) {
        ::operator delete(block, size);
        return;
    }
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    std::lock_guard held(slabs.lock);
    FreeBlock*& head = slabs.freeLists[ClassOf(size)];
    freed->next = head;
    head = freed;
}

std::uint64_t SlabAllocator::BlocksHandedOut() {
    return slabs.handedOut.load(std::memory_order_relaxed);
}

std::size_t SlabAllocator::ChunksTaken() {
    std::lock_guard held(slabs.lock);
    return slabs.chunks;
}

}  // namespace eng
