/*
 * Caches the person's sibling components on creation; a team change is stored and stamped first,
 * so the register reads the new team when told.
 */
#include "game/crowd/NPCComponent.h"

#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"

namespace game {

void NPCComponent::OnCreate() {
    anim_ = GetComponent<eng::Animator>();
    agent_ = GetComponent<eng::InterpolatingNavAgent>();
    carriesTeam_ = GetComponent<Team>() != nullptr;
}

void NPCComponent::SetTeamLeader(Team* value) {
    teamLeader_ = value;
    joined_ = ++joins_;
    if (NPCManager* manager = registeredWith.Get()) manager->NoteTeamLeader(*this);
}

}  // namespace game
