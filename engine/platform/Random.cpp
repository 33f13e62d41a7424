/*
 * Drives one shared generator through static functions; it runs from seed 0 until InitState
 * reseeds it, and the order of draws decides the results.
 */
#include "engine/platform/Random.h"

namespace eng {

void Random::Generator::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t Random::Generator::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Generator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as the span can exceed int. From 3 to 7 it is 4, so a draw of 2147483648
    // gives offset 2 and result 5.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noticing.
    auto offset = (static_cast<uint64_t>(Next()) * span) >> 32u;
    return static_cast<int>(min + static_cast<int64_t>(offset));
}

float Random::Generator::Range(float min, float max) {
    float unit = static_cast<float>(Next()) / 4294967295.0f;  // both ends reachable
    return min + (max - min) * unit;
}

Random::Generator& Random::Shared() {
    static Generator generator(0);
    return generator;
}

void Random::InitState(uint64_t seed) {
    Shared().Seed(seed);
}
int Random::Range(int min, int max) {
    return Shared().Range(min, max);
}
float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}
float Random::Value() {
    return Shared().Range(0.0f, 1.0f);
}

}  // namespace eng
