#include "game/crowd/NPCComponent.h"

#include "game/crowd/Team.h"

namespace game {

void NPCComponent::OnCreate() {
    anim_ = GetComponent<eng::Animator>();
    agent_ = GetComponent<eng::InterpolatingNavAgent>();
    carriesTeam_ = GetComponent<Team>() != nullptr;
}

}  // namespace game
