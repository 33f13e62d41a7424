#pragma once
#include <glm/vec3.hpp>

#include "game/crowd/TeamMember.h"

namespace eng {
class Transform;
}

namespace game {

class FormationSlots;

// One frame of a team's formation, worked out for the speed of crowds of thousands: the members
// walk a step toward their slots and turn to face them, and run while far from them. Members are
// taken a block at a time: first every member's body and slot are read (the entries and then the
// poses loaded well ahead), then the new positions and facings are worked out with nothing but
// arithmetic, four members side by side, and then written back. Each member's result is what
// placing it alone would give, bit for bit.
class FormationPass {
public:
    // Moves every member of `members` by `k` of the way from where it stands to its slot around
    // `leader`; a member farther than `runDistance` (on the ground) from its slot runs.
    void Place(TeamMembers& members, const glm::vec3& leader, float k, const FormationSlots& slots, float runDistance);

private:
    // What is read and worked out for a block of members before it is written back, one array
    // per coordinate. Past the block's members the arrays hold what an earlier block left there,
    // worked out and unused.
    struct Block {
        static constexpr int SIZE = 32;  // a whole number of four-member lanes
        static_assert(SIZE % 4 == 0);
        eng::Transform* body[SIZE];  // null for an emptied entry
        TeamMember* member[SIZE];
        float slotX[SIZE], slotY[SIZE], slotZ[SIZE];
        float hereX[SIZE], hereY[SIZE], hereZ[SIZE];
        float movedX[SIZE], movedY[SIZE], movedZ[SIZE];
        float facingW[SIZE], facingX[SIZE], facingY[SIZE], facingZ[SIZE];
        bool faced[SIZE];
        float fromSlot[SIZE];  // ground distance from where the member stood to its slot
    };
    using MemberIterator = TeamMembers::iterator;
    // Where a pass stands: the next member to place, and two walks further on that load, a number
    // of members ahead, first the entries, then the poses they point at.
    struct Walk {
        MemberIterator member, poseAhead, entryAhead, end;
    };
    // Places the n members from walk.member on, the first of them the team's `first`, and moves
    // every part of the walk on as many.
    void PlaceBlock(Walk& walk, int first, int n, const glm::vec3& leader, float k, const FormationSlots& slots,
                    float runDistance);

    Block block_{};
};

}  // namespace game
