#pragma once
#include <cstddef>

#include "engine/platform/SlabAllocator.h"

namespace eng {

// A standard-library allocator over the slab allocator: small buffers that objects make and drop
// by the thousand (a capture puff's particles) take a block of their size class instead of a trip
// through the general heap.
template <class T>
struct SlabStlAllocator {
    using value_type = T;

    SlabStlAllocator() = default;
    template <class U>
    SlabStlAllocator(const SlabStlAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(SlabAllocator::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { SlabAllocator::Free(block, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const SlabStlAllocator&, const SlabStlAllocator<U>&) {
        return true;  // one process-wide slab: any of them frees what another allocated
    }
};

}  // namespace eng
