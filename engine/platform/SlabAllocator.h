#pragma once
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define THRONG_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THRONG_SLABS 0
#endif
#endif
#ifndef THRONG_SLABS
#define THRONG_SLABS 1
#endif

namespace eng {

// Process-wide storage for the many small, long-lived things a scene is made of (objects and
// components). Blocks come in size classes of 16-byte steps; each class cuts its blocks side by
// side from 64 KB runs, and the runs come from 2 MB chunks the kernel is asked to back with huge
// pages: a crowd of thousands spans a few TLB entries instead of thousands, and a frame walking
// every component of one kind walks mostly contiguous memory.
// A freed block goes on its class's free list and is the next one handed out (warm memory for
// the next spawn). Chunks stay for the life of the process. Larger requests go to ::operator new.
// Callers pass the size on free (sized delete), so blocks carry no header.
// Safe to use from several threads (one spin lock). Built with AddressSanitizer, every request goes to
// ::operator new so heap errors stay visible.
class SlabAllocator {
public:
    static constexpr std::size_t GRANULE = 16;           // size-class step and block alignment
    static constexpr std::size_t LARGEST_POOLED = 2048;  // bigger requests use ::operator new
    static constexpr std::size_t CHUNK_BYTES = std::size_t{2} << 20;
    static constexpr bool POOLS = THRONG_SLABS;  // false under AddressSanitizer

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;

    // Blocks handed out from chunks since start (not the ::operator new fallbacks), so a test
    // that counts allocations sees these too.
    static std::uint64_t BlocksHandedOut();
    static std::size_t ChunksTaken();
};

}  // namespace eng
