#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class NPCManager;
class Team;

// A person of the crowd: neutral (no team) or a member of a team.
class NPCComponent : public eng::Component {
public:
    // The bot team that has claimed this neutral person as its chase target; cleared on joining.
    eng::Ref<Team> pursuer;

    Team* teamLeader() const { return teamLeader_.Get(); }
    // Also stamps when the person joined: a team lists its members in joining order, so the stamps
    // rise along it and a member's place is found by halving.
    // The register the person is listed in hears of it too.
    void SetTeamLeader(Team* value);
    uint64_t Joined() const { return joined_; }
    // The next wandering target; the origin until the first redraw.
    const glm::vec3& target() const { return target_; }
    void SetTarget(const glm::vec3& value) { target_ = value; }

    // The person's animation controller and walking agent, taken when it is created: the formation
    // and the wandering step ask for them every frame and every pass.
    eng::Animator* Anim() const { return anim_.Get(); }
    eng::InterpolatingNavAgent* Agent() const { return agent_.Get(); }
    // Starts loading the person's pose and animator (only a hint; see cache/CrowdPrefetch.h).
    void PrefetchBody() const {
        GetTransform().PrefetchPose();
        anim_.Prefetch();
    }
    // Whether the person's object also carries a leader's Team (a scene error the wandering skips).
    bool CarriesTeam() const { return carriesTeam_; }

    // Where the population manager registered the person (0: not registered), and the manager.
    uint64_t registration = 0;
    eng::Ref<NPCManager> registeredWith;

    void OnCreate() override;

private:
    eng::Ref<Team> teamLeader_;
    uint64_t joined_ = 0;
    static inline uint64_t joins_ = 0;  // stamps handed out, process-wide
    glm::vec3 target_{0.0f};
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::InterpolatingNavAgent> agent_;
    bool carriesTeam_ = false;
};

}  // namespace game
