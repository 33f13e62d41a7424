/*
 * Runs one crowd: people join and leave the member list, and each change refreshes the count label
 * and, for the player's team, the camera size. Both ways of joining end in Join, which first takes
 * the person out of any earlier team, so a person is listed in one team at a time. SquadFormation
 * moves the crowd's centre and its members towards the leader at a rate set by the leader's speed.
 * The remaining methods keep the leader's running animation, label direction, invincibility and
 * re-access timer up to date.
 */
#include "game/crowd/Team.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/common.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/control/CameraController.h"
#include "game/control/Extensions.h"
#include "game/control/PlayerMove.h"
#include "game/control/RunningFlag.h"
#include "game/core/GameManager.h"
#include "game/crowd/FormationSlots.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/TeamOptions.h"
#include "game/crowd/cache/CrowdPrefetch.h"

namespace game {
namespace {
constexpr int INVINCIBLE_UNTIL = 16;  // a team of this many members is no longer invincible
constexpr float RUN_DISTANCE = 0.7f;  // a member farther than this from its slot runs
}  // namespace

void Team::OnCreate() {
    if (eng::Transform* table = GetTransform().Find("TableSquadSize")) {
        tableSquadSize = &table->Object();
        if (eng::Transform* text = table->Find("TeamCountText"))
            teamCountText = text->Object().GetComponent<TextLabel3D>();
    }
    UpdateCountText();
    npcManager = GetWorld().FindFirstOfType<NPCManager>();
    // NPCRules lets no bot eliminate an invincible leader, so a player left with the default could
    // not lose to one. isBot must therefore be set before this runs.
    if (!isBot) invincible = false;
    lastPosition = GetTransform().Position();
}

bool Team::IsPlayerLeader() const {
    return Object().Tag() == "Player";
}

// Gives 0 while the component is missing, which also holds the crowd's centre still in
// SquadFormation.
float Team::LeaderSpeed() const {
    // Both are asked for every frame: found once, and again only while missing.
    if (isBot) {
        if (!leaderAgent) leaderAgent = GetComponent<eng::NavAgent>();
        return leaderAgent ? leaderAgent->speed : 0.0f;
    }
    if (!leaderMove) leaderMove = GetComponent<PlayerMove>();
    return leaderMove ? leaderMove->moveSpeed : 0.0f;
}

void Team::AddMember(eng::SceneObject* _member) {
    if (!_member) return;
    NPCComponent* person = _member->GetComponent<NPCComponent>();
    if (!person) return;  // only people follow a leader
    Join(*person, true);
}

// The capture sweep is walking the neutral list by index, so removing the person from it here
// would shift the entries under that walk.
void Team::TakeNeutral(NPCComponent& person) {
    Join(person, false);
}

void Team::Join(NPCComponent& joining, bool offNeutralList) {
    NPCComponent* person = &joining;
    eng::SceneObject* body = &person->Object();
    eng::World& world = GetWorld();
    const crowd_prefetch::LookLoads look(*body);  // for the dressing, last
    const GameManager* manager = GameManager::Instance();
    if (manager->bloodEffect)
        world.Instantiate(manager->bloodEffect, body->transform.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                          &body->transform);
    // The loads for DressCharacter are spread over the steps of Join, so each stage has time to
    // arrive before the next one needs it. They are hints: moving them changes speed, not results.
    look.ComponentList();
    if (person->pursuer) person->pursuer = nullptr;
    // From now on the person moves only by the formation.
    auto drop = [&world](eng::Component* c) {
        if (!c) return;
        c->SetEnabled(false);
        world.Destroy(c);
    };
    drop(body->GetComponent<eng::NavAgent>());
    drop(body->GetComponent<eng::PathRequester>());
    drop(body->GetComponent<eng::DestinationSetter>());
    look.Components();
    if (eng::Animator* anim = person->Anim(); anim && npcManager) anim->SetController(npcManager->zombieAnimator);
    if (!isBot) {
        if (!mainCamera) mainCamera = eng::CameraComponent::Main();
        if (mainCamera)
            if (auto* sound = mainCamera->GetComponent<eng::AudioSource>(); sound && !sound->IsPlaying()) sound->Play();
        PlayerTeamChanged();
    } else if (npcTarget.Get() == body) {
        npcTarget = nullptr;
    }
    DressCharacter(*body, teamMesh, teamMaterial);
    if (Team* previous = person->teamLeader()) {
        previous->RemoveMember(body);  // conversion, or the same team: the person moves to the end
    } else if (offNeutralList && npcManager) {
        npcManager->RemoveNeutral(person);
    }
    person->SetTeamLeader(this);
    // The new entry copies the person's joining stamp, animator and running flag as they are now,
    // so the controller change and SetTeamLeader have to come before it.
    team.emplace_back(person);
    UpdateCountText();
    if (invincible && TeamCount() >= INVINCIBLE_UNTIL) invincible = false;
}

// Only the list entry goes; the person's own teamLeader() is left as it was. Join overwrites it
// right after, and DeleteNpc destroys the person.
void Team::RemoveMember(eng::SceneObject* _member) {
    if (!_member) return;
    const NPCComponent* person = _member->GetComponent<NPCComponent>();
    auto same = [person](const TeamMember& m) { return m == person; };
    if (person) {
        // A live person is listed once. The entries' joining stamps rise along the team, so its
        // place is found by halving over the entries alone; a miss falls back to a search from
        // the end (the one taken is mostly the newest).
        const uint64_t joined = person->Joined();
        const auto at = std::partition_point(team.begin(), team.end(),
                                             [joined](const TeamMember& m) { return m.Joined() < joined; });
        if (at != team.end() && *at == person) {
            team.erase(at);
        } else if (auto last = std::find_if(team.rbegin(), team.rend(), same); last != team.rend()) {
            // A reverse iterator's base() is one place further on, hence the step first: for a
            // match at index 4, last.base() is index 5 and next(last).base() is index 4.
            team.erase(std::next(last).base());
        }
    } else if (auto at = std::find_if(team.begin(), team.end(), same); at != team.end()) {
        team.erase(at);  // no person: the first emptied entry goes
    }
    MembersChanged();
}

// The index must be within the team, as nothing checks it here.
void Team::RemoveMemberAt(int index) {
    team.erase(team.begin() + index);
    MembersChanged();
}

void Team::MembersChanged() {
    if (!isBot) PlayerTeamChanged();
    UpdateCountText();
}

void Team::PlayerTeamChanged() {
    if (!cameraController) cameraController = GetWorld().FindFirstOfType<CameraController>();
    if (cameraController) cameraController->CameraSizeUpdate();
}

void Team::SquadFormation() {
    const glm::vec3 leader = GetTransform().Position();
    // The share of the remaining gap closed this frame: speed 6 with a 0.02 s frame gives 0.02, or
    // 2 percent. The clamp keeps a long frame from overshooting the leader, and a standing leader
    // gives 0.
    const float k = std::clamp(LeaderSpeed() / 6.0f * eng::Time::DeltaTime(), 0.0f, 1.0f);
    centerOfSphere = glm::mix(centerOfSphere, leader, k);
    lastPosition = leader;
    // Without members the slot lookup below would ask for index -1; lastPosition already holds the
    // leader's position for this case.
    if (team.empty()) return;

    const int count = TeamCount();
    const FormationSlots& slots = FormationSlots::For(*TeamOptions::Instance(), count);
    const glm::vec2& outermost = slots.Offset(count - 1);
    // Slot offsets are flat: their y is added to the world's z, and the height is the leader's.
    lastPosition = glm::vec3(leader.x + outermost.x, leader.y, leader.z + outermost.y);
    formation_.Place(team, leader, k, slots, RUN_DISTANCE);
}

// Drives only a bot leader's animation. The flag is cleared only if it is set, so a bot that stays
// still causes no repeated writes.
void Team::CheckSpeed() {
    if (!isBot) return;
    if (!leaderAnim) leaderAnim = GetComponent<eng::Animator>();
    eng::Animator* anim = leaderAnim.Get();
    if (!anim) return;
    if (LeaderSpeed() > 0.0f)
        anim->SetBool(RUNNING, true);
    else if (anim->GetBool(RUNNING))
        anim->SetBool(RUNNING, false);
}

void Team::TextLookPlayer() {
    if (!tableSquadSize) return;
    if (!mainCamera) mainCamera = eng::CameraComponent::Main();
    if (!mainCamera) return;
    tableSquadSize->transform.LookAt(mainCamera->GetTransform().Position());
}

// The same limit as in Join: more than 15 is 16 or more. Nothing in this class sets the flag
// again, so a team that shrinks later does not regain it.
void Team::CheckInvincible() {
    if (TeamCount() > INVINCIBLE_UNTIL - 1) invincible = false;
}

void Team::ResurrectAccsess() {
    // One timer at a time: calls made while it runs are ignored and do not extend the wait.
    if (corutineIsStart) return;
    corutineIsStart = true;
    StartRoutine(ReAccessTimer());
}

eng::Routine Team::ReAccessTimer() {
    co_await eng::WaitForSeconds(currentTimerValue);
    // Each completed wait shortens the next: 0.1 s, then 0.09, 0.08 and so on, down to the 0.01
    // floor.
    currentTimerValue = std::max(currentTimerValue - changeTimerValue, minTimerValue);
    corutineIsStart = false;
    // RedistributionNpc refuses this leader as killer while the flag is false, so from here it can
    // eliminate others again.
    accessForInviteMember = true;
}

void Team::UpdateCountText() {
    if (teamCountText) teamCountText->text = std::to_string(TeamCount());
}

}  // namespace game
