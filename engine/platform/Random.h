#pragma once
#include <cstdint>

namespace eng {

// The game's one seedable random generator (PCG32). Our own arithmetic, so a seed gives the same
// sequence on every machine and standard library.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integers: [min, max) — max excluded; an empty range (max <= min) returns min.
    static int Range(int min, int max);
    // Floats: [min, max] — both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]

    // The generator itself, for code that wants its own stream (benchmarks, tests).
    class Generator {
    public:
        explicit Generator(uint64_t seed = 0) { Seed(seed); }
        void Seed(uint64_t seed);
        uint32_t Next();
        int Range(int min, int max);
        float Range(float min, float max);

    private:
        uint64_t state_ = 0;
        uint64_t increment_ = 1;
    };

    static Generator& Shared();
};

}  // namespace eng
