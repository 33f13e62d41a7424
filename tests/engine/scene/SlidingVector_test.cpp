#include "engine/platform/SlidingVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using eng::SlidingVector;

std::vector<int> Contents(const SlidingVector<int>& v) { return {v.begin(), v.end()}; }

// Appends, erases anywhere (near the front, the middle, the back), pops and clears give the same
// order as a plain vector, and an erase returns where the element after the erased one now is.
TEST(SlidingVector, KeepsTheOrderOfAPlainVectorThroughAnyMixOfEdits) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        SlidingVector<int> sliding;
        std::vector<int> plain;
        int next = 0;
        for (int step = 0; step < 4000; ++step) {
            const unsigned op = random() % 10;
            if (op < 5 || plain.empty()) {
                sliding.emplace_back(next);
                plain.push_back(next++);
            } else if (op < 9) {
                const std::size_t at = random() % plain.size();
                auto after = sliding.erase(sliding.begin() + at);
                auto expected = plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
                ASSERT_EQ(after - sliding.begin(), expected - plain.begin());
                if (expected != plain.end()) {
                    ASSERT_EQ(*after, *expected);
                }
            } else if (step % 500 == 0) {
                sliding.clear();
                plain.clear();
            } else {
                sliding.pop_back();
                plain.pop_back();
            }
            ASSERT_EQ(sliding.size(), plain.size());
            ASSERT_EQ(Contents(sliding), plain) << "step " << step;
            if (!plain.empty()) {
                ASSERT_EQ(sliding.front(), plain.front());
                ASSERT_EQ(sliding.back(), plain.back());
                ASSERT_EQ(sliding[plain.size() / 2], plain[plain.size() / 2]);
            }
        }
    }
}

// Erasing from the front over and over, as a crowd loses its oldest members, keeps the order
// and reads back through reverse iteration the same way.
TEST(SlidingVector, RepeatedFrontErasesKeepTheRestInOrder) {
    SlidingVector<int> v;
    for (int i = 0; i < 1000; ++i) v.emplace_back(i);
    for (int i = 0; i < 990; ++i) v.erase(v.begin() + 1);  // each moves only the first element
    std::vector<int> expected{0};
    for (int i = 991; i < 1000; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(v), expected);
    EXPECT_TRUE(std::equal(v.rbegin(), v.rend(), expected.rbegin(), expected.rend()));
    v.erase(v.begin());
    v.erase(v.end() - 1);
    EXPECT_EQ(v.size(), 8u);
    EXPECT_EQ(v.front(), 991);
    EXPECT_EQ(v.back(), 998);
    while (!v.empty()) v.pop_back();
    v.emplace_back(7);
    EXPECT_EQ(Contents(v), std::vector<int>{7});
}

}  // namespace
