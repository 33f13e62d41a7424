#include "engine/platform/ChunkedSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Small chunks, so a few thousand edits open, empty and merge chunks all the time.
using Sequence = eng::ChunkedSequence<int, 4>;

std::vector<int> Contents(const Sequence& s) {
    return {s.begin(), s.end()};
}

// Appends, erases anywhere (near the front, the middle, the back), pops and clears give the same
// order as a plain vector; an erase returns where the element after the erased one now is; and
// reading by index, stepping and jumping with iterators agree with the vector throughout.
TEST(ChunkedSequence, KeepsTheOrderOfAPlainVectorThroughAnyMixOfEdits) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        Sequence chunked;
        std::vector<int> plain;
        int next = 0;
        for (int step = 0; step < 4000; ++step) {
            const unsigned op = random() % 10;
            if (op < 5 || plain.empty()) {
                chunked.emplace_back(next);
                plain.push_back(next++);
            } else if (op < 9) {
                const std::size_t at = random() % plain.size();
                auto after = chunked.erase(chunked.begin() + static_cast<std::ptrdiff_t>(at));
                auto expected = plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
                ASSERT_EQ(after - chunked.begin(), expected - plain.begin());
                ASSERT_EQ(after == chunked.end(), expected == plain.end());
                if (expected != plain.end()) {
                    ASSERT_EQ(*after, *expected);
                }
            } else if (step % 500 == 0) {
                chunked.clear();
                plain.clear();
            } else {
                chunked.pop_back();
                plain.pop_back();
            }
            ASSERT_EQ(chunked.size(), plain.size());
            ASSERT_EQ(Contents(chunked), plain) << "step " << step;
            if (!plain.empty()) {
                const std::size_t mid = plain.size() / 2;
                ASSERT_EQ(chunked.front(), plain.front());
                ASSERT_EQ(chunked.back(), plain.back());
                ASSERT_EQ(chunked[mid], plain[mid]);
                auto it = chunked.end() - static_cast<std::ptrdiff_t>(plain.size() - mid);
                ASSERT_EQ(*it, plain[mid]);
                if (mid > 0) {
                    ASSERT_EQ(*--it, plain[mid - 1]) << "step " << step;
                }
            }
        }
    }
}

// Erasing from the front over and over, as a crowd loses its oldest members, keeps the order
// and reads back through reverse iteration the same way; erases through a reverse iterator's base
// take the element it pointed at, as they do in a vector.
TEST(ChunkedSequence, RepeatedFrontAndReverseErasesKeepTheRestInOrder) {
    Sequence s;
    for (int i = 0; i < 1000; ++i) s.emplace_back(i);
    for (int i = 0; i < 990; ++i) s.erase(s.begin() + 1);
    std::vector<int> expected{0};
    for (int i = 991; i < 1000; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(s), expected);
    EXPECT_TRUE(std::equal(s.rbegin(), s.rend(), expected.rbegin(), expected.rend()));
    auto found = std::find(s.rbegin(), s.rend(), 995);
    s.erase(std::next(found).base());
    std::erase(expected, 995);
    EXPECT_EQ(Contents(s), expected);
    s.erase(s.begin());
    s.erase(s.end() - 1);
    EXPECT_EQ(s.size(), 7u);
    EXPECT_EQ(s.front(), 991);
    EXPECT_EQ(s.back(), 998);
    while (!s.empty()) s.pop_back();
    EXPECT_EQ(s.begin(), s.end());
    s.emplace_back(7);
    EXPECT_EQ(Contents(s), std::vector<int>{7});
}

}  // namespace
