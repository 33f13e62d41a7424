/*
 * Builds the slot offsets by walking ring by ring. The walk's position is kept between calls, so
 * For can lengthen the table without moving slots already made. A change of constants clears the
 * table and restarts the walk from the first ring.
 */
#include "game/crowd/FormationSlots.h"

#include <cmath>
#include <numbers>

#include "game/crowd/TeamOptions.h"

namespace game {
namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
}  // namespace

const FormationSlots& FormationSlots::For(const TeamOptions& options, int count) {
    static FormationSlots shared;
    const Constants constants{options.saveAngle, options.saveDistance, options.addDistance,
                              options.saveMaxCountInCicle};
    // The empty check sets up the walk even when the constants asked for equal the zero defaults
    // of a new table.
    if (!(constants == shared.constants_) || shared.offsets_.empty()) shared.Reset(constants);
    shared.Grow(count);
    return shared;
}

void FormationSlots::Reset(const Constants& constants) {
    constants_ = constants;
    offsets_.clear();
    inRing_ = 0;
    ring_ = 0;
    capacity_ = constants.firstCapacity;
    distance_ = constants.firstDistance;
}

void FormationSlots::Grow(int count) {
    const float angle = constants_.angleDegrees * DEG_TO_RAD;
    for (int i = static_cast<int>(offsets_.size()); i < count; ++i) {
        if (inRing_ < capacity_) {
            ++inRing_;
        } else {
            // The next ring: wider, and twice the capacity up to the fourth ring.
            ++ring_;
            distance_ += constants_.addDistance;
            if (ring_ <= 3) capacity_ *= 2;
            inRing_ = 0;
        }
        // With a first capacity of 5, i = 5 opens a ring of capacity 10 and lands at 5/10 of the
        // angle.
        const float theta = angle / static_cast<float>(capacity_) * static_cast<float>(i);
        offsets_.emplace_back(std::sin(theta) * distance_, std::cos(theta) * distance_);
    }
}

}  // namespace game
