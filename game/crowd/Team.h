#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/crowd/CharacterLook.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/TeamMember.h"
#include "game/crowd/cache/FormationPass.h"

namespace eng {
class Animator;
class CameraComponent;
class NavAgent;
}  // namespace eng

namespace game {

class NPCManager;
class CameraController;
class PlayerMove;

// A crowd: the leader this sits on and the people who follow it, in the order they joined.
// Every frame the members walk into rings around the leader (SquadFormation); the count label
// above the leader shows the size. The leader is not counted.
class Team : public eng::Component {
public:
    std::string nick;                                         // shown on boards and kill notices
    SkinMesh teamMesh = eng::SkinnedCharacter::NEUTRAL_SKIN;  // given to every person who joins
    SkinMaterial teamMaterial{1.0f};                          // given to every person who joins
    glm::vec4 teamColor{1.0f};                                // the team's colour on labels and boards
    TeamMembers team;                                         // the members, oldest first
    bool isBot = false;
    eng::Ref<eng::SceneObject> npcTarget;  // a bot's chase target: a person or a leader
    bool accessForInviteMember = true;     // while false this leader cannot eliminate another
    glm::vec3 centerOfSphere{0.0f};        // the crowd's centre, trailing the leader
    bool isFlee = false;                   // while true a bot holds no target
    bool invincible = true;                // bots leave an invincible bot team alone; lost for good at 16
    glm::vec3 lastPosition{0.0f};          // slot of the newest member; the leader's position when empty
    bool corutineIsStart = false;          // a re-access timer is running

    void AddMember(eng::SceneObject* _member);
    // A neutral person joins as AddMember has it join, except that it stays on the manager's
    // list of neutral people: the caller, walking that list, takes it off itself.
    void TakeNeutral(NPCComponent& person);
    void RemoveMember(eng::SceneObject* _member);
    // Removes the member at `index` of the team, as RemoveMember would remove it, without the search.
    void RemoveMemberAt(int index);
    int TeamCount() const { return static_cast<int>(team.size()); }
    void SquadFormation();
    void CheckSpeed();
    void TextLookPlayer();
    TeamMembers& GetTeam() { return team; }
    void ClearTeam() { team.clear(); }
    void CheckInvincible();
    void ResurrectAccsess();

    // The leader's walking speed: a bot's agent speed, or the player's movement speed.
    float LeaderSpeed() const;
    // Whether this is the player's leader: the one tagged "Player".
    bool IsPlayerLeader() const;
    // The count label above the leader ("TableSquadSize"/"TeamCountText"), if the leader has one.
    TextLabel3D* CountText() const { return teamCountText.Get(); }

    void OnCreate() override;

private:
    // AddMember's steps once the person is known; `offNeutralList`: take it off the neutral list.
    void Join(NPCComponent& person, bool offNeutralList);
    void UpdateCountText();
    void MembersChanged();
    void PlayerTeamChanged();
    eng::Routine ReAccessTimer();

    eng::Ref<TextLabel3D> teamCountText;
    eng::Ref<eng::SceneObject> tableSquadSize;
    eng::Ref<NPCManager> npcManager;
    eng::Ref<eng::CameraComponent> mainCamera;
    eng::Ref<CameraController> cameraController;
    mutable eng::Ref<eng::NavAgent> leaderAgent;  // a bot's
    mutable eng::Ref<PlayerMove> leaderMove;      // the player's
    eng::Ref<eng::Animator> leaderAnim;           // a bot's
    FormationPass formation_;
    float minTimerValue = 0.01f;
    float currentTimerValue = 0.1f;
    float changeTimerValue = 0.01f;
};

}  // namespace game
