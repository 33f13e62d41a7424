/*
 * Moves a team one step toward its formation slots in blocks of up to 32 members, each block going
 * through gather, compute and write back. Place sets up a walk of three cursors and PlaceBlock
 * advances them, so the walk carries on from block to block. The gather loop copies poses and
 * slots into arrays, the lane loop fills in new positions, facings and distances, and the last
 * loop touches the bodies and animators. The arrays belong to the object, so two Place calls on
 * one FormationPass must not overlap.
 */
#include "game/crowd/cache/FormationPass.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/FloatLanes.h"
#include "engine/platform/Prefetch.h"
#include "engine/scene/Transform.h"
#include "game/control/Extensions.h"
#include "game/crowd/FormationSlots.h"

namespace game {
namespace {
constexpr int AHEAD = 48;  // members whose pose is loading while one is read
}  // namespace

void FormationPass::Place(TeamMembers& members, const glm::vec3& leader, float k, const FormationSlots& slots,
                          float runDistance) {
    const int count = static_cast<int>(members.size());
    // The clamps keep the cursors inside a small team: with 60 members the pose cursor starts at
    // 48 and the entry cursor at 60, which is the end, so no entry is loaded ahead.
    Walk walk{members.begin(), members.begin() + std::min(AHEAD, count), members.begin() + std::min(2 * AHEAD, count),
              members.end()};
    // The last block may be short: 70 members go as 32, 32 and 6.
    for (int first = 0; first < count; first += Block::SIZE)
        PlaceBlock(walk, first, std::min(Block::SIZE, count - first), leader, k, slots, runDistance);
}

void FormationPass::PlaceBlock(Walk& walk, int first, int n, const glm::vec3& leader, float k,
                               const FormationSlots& slots, float runDistance) {
    Block& b = block_;
    const MemberIterator end = walk.end;
    MemberIterator& member = walk.member;
    for (int j = 0; j < n; ++j, ++member) {
        // The entries stream in well ahead of their members' poses, whose loads they start.
        if (walk.entryAhead != end) eng::PrefetchLine(&*(walk.entryAhead++));
        if (walk.poseAhead != end) (walk.poseAhead++)->PrefetchPose();
        // The slot goes by the place in the whole team, emptied entries included, so a gap does
        // not shift the members after it.
        const glm::vec2& offset = slots.Offset(first + j);
        const glm::vec3 slot(leader.x + offset.x, leader.y, leader.z + offset.y);
        b.member[j] = &*member;
        b.body[j] = *member ? &member->Body() : nullptr;
        // An emptied entry counts as standing on its slot, which gives the lanes defined numbers;
        // its null body keeps it out of the write back.
        const glm::vec3 here = b.body[j] ? b.body[j]->Position() : slot;
        b.slotX[j] = slot.x, b.slotY[j] = slot.y, b.slotZ[j] = slot.z;
        b.hereX[j] = here.x, b.hereY[j] = here.y, b.hereZ[j] = here.z;
    }
    // The whole block, members or not, four members side by side: a loop of fixed length with
    // no branch.
    using Lanes = eng::FloatLanes;
    // With k 0.25, a member at 0 and its slot at 8 give 0 * 0.75 + 8 * 0.25 = 2.
    const Lanes towards = Lanes::All(k), stay = Lanes::All(1.0f - k);  // glm::mix(here, slot, k), term by term
    for (int j = 0; j < Block::SIZE; j += 4) {
        const Lanes hereX = Lanes::Load(b.hereX + j), hereY = Lanes::Load(b.hereY + j),
                    hereZ = Lanes::Load(b.hereZ + j);
        const Lanes slotX = Lanes::Load(b.slotX + j), slotY = Lanes::Load(b.slotY + j),
                    slotZ = Lanes::Load(b.slotZ + j);
        const Lanes movedX = hereX * stay + slotX * towards;
        const Lanes movedY = hereY * stay + slotY * towards;
        const Lanes movedZ = hereZ * stay + slotZ * towards;
        movedX.Store(b.movedX + j), movedY.Store(b.movedY + j), movedZ.Store(b.movedZ + j);
        Lanes w, x, y, z;
        // Faces from the moved position, not the old one. One bit per lane tells whether a facing
        // was found: 0101 in binary means lanes 0 and 2.
        const unsigned faced =
            eng::Transform::FacingAlongLanes(slotX - movedX, slotY - movedY, slotZ - movedZ, w, x, y, z).Bits();
        w.Store(b.facingW + j), x.Store(b.facingX + j), y.Store(b.facingY + j), z.Store(b.facingZ + j);
        for (int lane = 0; lane < 4; ++lane) b.faced[j + lane] = (faced >> lane) & 1u;
        Extensions::GroundDistance(slotX, slotZ, hereX, hereZ).Store(b.fromSlot + j);
    }
    // Stops at n because the pointers past it may be left from an earlier block or an earlier
    // call.
    for (int j = 0; j < n; ++j) {
        eng::Transform* body = b.body[j];
        if (!body) continue;
        TeamMember& entry = *b.member[j];
        const bool run = b.fromSlot[j] > runDistance;
        // The animator is touched only when the state changes; a distance of exactly runDistance
        // does not run.
        if (run != entry.Running())
            if (eng::Animator* anim = entry.Anim()) entry.SetRunning(*anim, run);
        const glm::vec3 moved(b.movedX[j], b.movedY[j], b.movedZ[j]);
        if (b.faced[j]) {
            body->SetPositionAndRotation(moved, glm::quat(b.facingW[j], b.facingX[j], b.facingY[j], b.facingZ[j]));
        } else {
            // The position goes first, as LookAt is given only the target. With k at 1 the member
            // lands on its slot and comes this way.
            body->SetPosition(moved);
            // At its slot already, or looking nearly straight up or down.
            body->LookAt(glm::vec3(b.slotX[j], b.slotY[j], b.slotZ[j]));
        }
    }
}

}  // namespace game
