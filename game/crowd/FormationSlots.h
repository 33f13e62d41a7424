#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

class TeamOptions;

// Where each member of a team stands around its leader, by the member's place in the team: the
// (x, z) offset of its slot. The offsets depend only on the formation constants, so every team
// reads one table, grown as teams grow and rebuilt when the constants change.
//
// Rings fill outward. A ring takes `saveMaxCountInCicle` members, each further ring is
// `addDistance` wider and, up to the fourth, twice the capacity of the one before; the first
// member of a new ring comes on top of that capacity (5, 11, 21, 41, 41 ... by default). The
// angle runs over the whole team, not the ring, so two members of one ring may share a slot.
class FormationSlots {
public:
    // The table for these constants with at least `count` slots.
    static const FormationSlots& For(const TeamOptions& options, int count);

    const glm::vec2& Offset(int index) const { return offsets_[static_cast<std::size_t>(index)]; }

private:
    struct Constants {
        float angleDegrees = 0.0f;
        float firstDistance = 0.0f;
        float addDistance = 0.0f;
        int32_t firstCapacity = 0;
        bool operator==(const Constants&) const = default;
    };

    void Reset(const Constants& constants);
    void Grow(int count);

    Constants constants_;
    std::vector<glm::vec2> offsets_;
    // Where the walk over the rings stands after the last slot made.
    int32_t inRing_ = 0;
    int32_t ring_ = 0;
    int32_t capacity_ = 0;
    float distance_ = 0.0f;
};

}  // namespace game
