#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/platform/SlabAllocator.h"

namespace {
std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
// Scene objects and components bypass the global operator new: their blocks count too.
std::uint64_t slabBlocksAtStart = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (armed) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (sorting's temporary buffers take it): the runtime's own would hand out
// blocks that come back through the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (armed) ++allocations;
    return std::malloc(size ? size : 1);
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
#pragma GCC diagnostic pop

namespace testsupport {

void StartCountingAllocations() {
    allocations = 0;
    slabBlocksAtStart = eng::SlabAllocator::BlocksHandedOut();
    armed = true;
}

long StopCountingAllocations() {
    armed = false;
    return allocations.load() + static_cast<long>(eng::SlabAllocator::BlocksHandedOut() - slabBlocksAtStart);
}

}  // namespace testsupport
