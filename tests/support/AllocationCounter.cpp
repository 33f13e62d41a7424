#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};

void* Counted(std::size_t size, std::size_t alignment) {
    if (armed) ++allocations;
    size = size ? size : 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Counted(size, 0)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (sorting's temporary buffers take it): the runtime's own would hand out
// blocks that come back through the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size, 0);
}
// Scene objects ask for cache-line aligned blocks: they count too.
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = Counted(size, static_cast<std::size_t>(alignment))) return p;
    throw std::bad_alloc();
}
// The matching deletes; GCC cannot see that the replaced new above uses malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace testsupport {

void StartCountingAllocations() {
    allocations = 0;
    armed = true;
}

long StopCountingAllocations() {
    armed = false;
    return allocations.load();
}

}  // namespace testsupport
