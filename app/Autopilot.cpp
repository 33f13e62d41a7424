/*
 * Turns the positions of crowds and neutral people into two input axes, frame by frame. OnFrame
 * first checks that a match is running, then whether the leader is stuck; a detour in progress
 * overrides ChooseHeading until its time is up. Every path through OnFrame ends in Steer, so the
 * axes are set anew each frame.
 */
#include "app/Autopilot.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"

namespace app {
namespace {
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}
float Length(glm::vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
}  // namespace

// Leaves the axes at zero rather than at the last heading set.
void Autopilot::OnDisable() {
    Steer(glm::vec3(0.0f));
}

void Autopilot::OnFrame() {
    game::GameManager* manager = game::GameManager::Instance();
    if (!npcManager) npcManager = GetWorld().FindFirstOfType<game::NPCManager>();
    game::NPCManager* npcs = npcManager.Get();
    if (game::GameStatManager::Instance()->curGameState != game::enGameState::GAME || !npcs || !manager->playerTeam) {
        Steer(glm::vec3(0.0f));
        return;
    }
    const game::Team& player = *manager->playerTeam;
    const glm::vec3 here = player.GetTransform().Position();

    // A leader pressed against a wall barely moves: take a random detour for a moment.
    const float moved = Length(here - lastPosition);
    lastPosition = here;
    // At 1/60 s a frame, 0.02 is 1.2 units a second; about 25 such slow frames in a row pass the
    // 0.4 s limit below.
    stuckTime = moved < 0.02f ? stuckTime + eng::Time::DeltaTime() : 0.0f;
    // stuckTime goes on growing during a detour, so a detour that is blocked too is followed at
    // once by another random direction.
    if (stuckTime > 0.4f && detourTime <= 0.0f) {
        const float angle = eng::Random::Range(0.0f, 6.2831853f);
        detour = {std::cos(angle), 0.0f, std::sin(angle)};
        detourTime = 0.8f;
        stuckTime = 0.0f;
    }
    if (detourTime > 0.0f) {
        detourTime -= eng::Time::DeltaTime();
        Steer(detour);
        return;
    }
    Steer(ChooseHeading(player, *npcs));
}

// Crowds of equal size, and bigger ones beyond fleeRadius, neither attract nor repel.
glm::vec3 Autopilot::ChooseHeading(const game::Team& player, const game::NPCManager& npcs) const {
    const glm::vec3 here = Flat(player.GetTransform().Position());
    const int mine = player.TeamCount();
    glm::vec3 flee(0.0f);
    glm::vec3 best(0.0f);
    float bestDistance = chaseRadius;

    for (const auto& leaderRef : npcs.teamLeaders) {
        const game::Team* other = leaderRef.Get();
        if (!other || other == &player) continue;
        const glm::vec3 offset = Flat(other->GetTransform().Position()) - here;
        const float d = Length(offset);
        if (other->TeamCount() > mine && d < fleeRadius && d > 1e-3f) {
            flee -= offset / (d * d);  // closer threats push harder
        } else if (other->TeamCount() < mine && d < bestDistance) {
            bestDistance = d;
            best = offset;
        }
    }
    // Carries on with the same bestDistance, so a neutral person wins only when strictly nearer
    // than the best smaller crowd.
    for (const auto& personRef : npcs.neutralOnScene) {
        const game::NPCComponent* person = personRef.Get();
        if (!person) continue;
        const glm::vec3 offset = Flat(person->GetTransform().Position()) - here;
        const float d = Length(offset);
        if (d < bestDistance) {
            bestDistance = d;
            best = offset;
        }
    }
    glm::vec3 heading = Length(best) > 1e-3f ? best / Length(best) : glm::vec3(0.0f);
    // Fleeing outweighs the chase, whose length is at most 1: a single threat at distance 10 gives
    // flee a length of 0.1, hence a push of 6 * 0.8 = 4.8. Threats on opposite sides nearly
    // cancel, and the 0.05 floor then keeps the push small.
    if (Length(flee) > 1e-4f)
        heading += 6.0f * flee / std::max(Length(flee), 0.05f) * std::min(Length(flee) * 8.0f, 1.0f);
    return heading;
}

void Autopilot::Steer(const glm::vec3& heading) {
    const float length = Length(heading);
    // Only headings longer than 1 are scaled down, so a zero heading passes through without a
    // division by zero.
    const glm::vec3 unit = length > 1.0f ? heading / length : heading;
    eng::Input::SetAxis("Horizontal", unit.x);
    eng::Input::SetAxis("Vertical", unit.z);
}

}  // namespace app
