#pragma once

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

// The same for `lines` cache lines from `address` on.
inline void PrefetchLines(const void* address, int lines) {
    for (int line = 0; line < lines; ++line) PrefetchLine(static_cast<const char*>(address) + 64 * line);
}

}  // namespace eng
