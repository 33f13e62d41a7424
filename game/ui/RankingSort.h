#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// Orders LIST by SIZE, largest first, in place with an exchange sort: position i swaps with each
// later position j (in rising order) that is strictly bigger. A list already in order is left as
// it is, so equal teams keep the places they had; when sizes change, ties come out in the order
// this exact procedure gives, which a library sort would not keep.
template <class T, class SizeOf>
void RankingSort(std::vector<T>& list, SizeOf size) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (size(list[j]) > size(list[i])) std::swap(list[i], list[j]);
}

}  // namespace game
