#include "engine/physics/ProximityGrid.h"

#include <algorithm>
#include <cassert>

namespace eng {

ProximityGrid::ProximityGrid(float cellSize) : cellSize_(cellSize), invCellSize_(1.0f / cellSize) {
    assert(cellSize > 0.0f);
}

void ProximityGrid::Clear() { added_.clear(); }

void ProximityGrid::Build() {
    // About two buckets per item keeps shared buckets rare; a power of two makes the hash a mask.
    uint32_t buckets = 64;
    while (buckets < 2 * added_.size()) buckets *= 2;
    bucketMask_ = buckets - 1;

    bucketStart_.assign(buckets + 1, 0);
    for (Entry& e : added_) {
        e.bucket = BucketOf(e.cx, e.cz);
        ++bucketStart_[e.bucket + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];

    sorted_.resize(added_.size());
    // bucketStart_[b] serves as the write cursor of bucket b, then is moved back by one bucket.
    for (const Entry& e : added_) sorted_[bucketStart_[e.bucket]++] = e;
    std::copy_backward(bucketStart_.begin(), bucketStart_.end() - 1, bucketStart_.end());
    bucketStart_[0] = 0;
}

}  // namespace eng
