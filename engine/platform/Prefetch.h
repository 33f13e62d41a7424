#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Asks the processor to start loading the cache line at `address` while other work goes on.
// Only a hint: it never faults, so an address of a destroyed object is safe. It is written as an
// instruction the optimiser must keep: a small helper holding nothing but built-in prefetches
// looks free of effects to it, and calls to such a helper are deleted.
inline void PrefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#elif defined(__aarch64__)
    asm volatile("prfm pldl1keep, [%0]" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

// The same for `lines` cache lines from `address` on. The lines' addresses are worked out as
// integers: walks pass the entries ahead of them as they come, null ones too, and stepping a null
// pointer is undefined even when nothing reads through it.
inline void PrefetchLines(const void* address, int lines) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(address);
    for (int line = 0; line < lines; ++line)
        PrefetchLine(reinterpret_cast<const void*>(first + 64 * static_cast<std::uintptr_t>(line)));
}

// The line of entry `index` of the array at `base`, worked out as an integer for the same reason:
// an index past either end of the array, or a null array, is a hint like any other.
template <class T>
inline void PrefetchEntry(const T* base, std::ptrdiff_t index) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(base) + static_cast<std::uintptr_t>(index) * sizeof(T);
    PrefetchLine(reinterpret_cast<const void*>(at));
}

}  // namespace eng
