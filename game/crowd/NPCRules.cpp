#include "game/crowd/NPCRules.h"

#include "engine/platform/Random.h"
#include "game/control/Extensions.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/TeamOptions.h"
#include "game/crowd/cache/CrowdPrefetch.h"

namespace game {
namespace {
constexpr float PLAYER_DIE_DELAY = 0.6f;      // real seconds after the player's leader is eliminated
constexpr float PLAYER_CAR_DIE_DELAY = 0.4f;  // real seconds after a car killed the lone player's leader
}  // namespace

void NPCRules::Reserve(std::size_t leaders) {
    passTeams_.reserve(leaders);
}

void NPCRules::DistanceCheck() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    Capture(TeamOptions::Instance()->distanceToCapture);
    if (GameManager::Instance()->invulnerbability) return;
    Fights();
}

// A person who joins a team leaves the neutral list, and the one behind moves up into its place
// and meets only the teams still ahead in this pass. One sweep plays that out: the read index
// steps past a person taken instead of shifting the list, and the people taken leave together at
// the end. A capture moves nobody and changes no centre or spread, so both are read once.
void NPCRules::Capture(float reach) {
    std::vector<eng::Ref<NPCComponent>>& neutral = crowd_.neutralOnScene;
    const std::vector<eng::Ref<Team>>& leaders = crowd_.teamLeaders;
    passTeams_.clear();
    for (std::size_t t = 0; t < leaders.size(); ++t) {
        Team* team = leaders[t].Get();
        passTeams_.push_back({team, team ? team->centerOfSphere : glm::vec3(0.0f), crowd_.Spread(t) - 1.0f});
    }
    const std::size_t count = neutral.size();
    const std::size_t teams = passTeams_.size();
    captured_.clear();
    for (std::size_t r = 0; r < count; ++r) {
        crowd_prefetch::PeopleAhead(neutral, r);
        NPCComponent* person = neutral[r].Get();
        if (!person) continue;
        glm::vec3 at = person->GetTransform().Position();
        for (std::size_t t = 0; t < teams && r < count; ++t) {
            const PassTeam& reaching = passTeams_[t];
            if (!reaching.team || !person) continue;
            const float d = Extensions::GetDistance(nullptr, at, reaching.centre);
            if (!(reach > d - reaching.spreadLessOne)) continue;
            crowd_prefetch::ComponentsOf(person->Object());
            const bool wasNeutral = !person->teamLeader();
            reaching.team->TakeNeutral(*person);
            if (!wasNeutral) continue;  // it changed teams: listed here by mistake, it stays listed
            captured_.push_back(r);
            if (++r < count) {
                // It left: the next one takes its place.
                person = neutral[r].Get();
                if (person) at = person->GetTransform().Position();
            }
        }
    }
    if (captured_.empty()) return;
    std::size_t kept = 0;
    for (std::size_t r = 0, next = 0; r < count; ++r) {
        if (next < captured_.size() && captured_[next] == r) {
            ++next;
            continue;
        }
        if (kept != r) neutral[kept] = std::move(neutral[r]);
        ++kept;
    }
    neutral.resize(kept);
}

// By index: a victim leaving the list moves the later teams up one place.
void NPCRules::Fights() {
    std::vector<eng::Ref<Team>>& teamLeaders = crowd_.teamLeaders;
    for (std::size_t a = 0; a < teamLeaders.size(); ++a) {
        for (std::size_t v = 0; v < teamLeaders.size() && a < teamLeaders.size(); ++v) {
            if (a == v) continue;
            Team* attacker = teamLeaders[a].Get();
            Team* victim = teamLeaders[v].Get();
            if (!attacker || !victim) continue;
            if (victim->invincible && attacker->isBot && victim->isBot) continue;
            if (!(victim->TeamCount() < attacker->TeamCount())) continue;
            const float d = Extensions::GetDistance(nullptr, attacker->GetTransform().Position(),
                                                    victim->GetTransform().Position());
            if (!(d - crowd_.Spread(a) - crowd_.Spread(v) < 0.0f)) continue;
            if (victim->TeamCount() > 0) {
                NPCComponent* newest = victim->team.back().Get();
                if (newest)
                    attacker->AddMember(&newest->Object());
                else
                    victim->team.pop_back();  // a member destroyed from outside: drop its entry
            } else {
                RedistributionNpc(attacker, victim);
            }
        }
    }
}

void NPCRules::RedistributionNpc(Team* _killer, Team* _victim) {
    if (!_killer || !_victim) return;
    if ((_killer->isBot && _victim->invincible) || !_killer->accessForInviteMember) return;
    if (_killer->isBot) _killer->npcTarget = nullptr;
    if (IMatchScreens* ui = GameManager::Instance()->screens.Get())
        ui->ShowDieInformation(_killer->nick, _victim->nick, _victim->teamColor);
    if (_victim->IsPlayerLeader()) {
        GameManager::Instance()->playerKilled = _killer;
        RaisePlayerDie(PLAYER_DIE_DELAY);
    } else {
        RecordRunnerUp(*_victim);
    }
    // The victim's entry in npcs stays and reads empty once its object is gone.
    std::erase_if(crowd_.teamLeaders, [_victim](const eng::Ref<Team>& t) { return t.Get() == _victim; });
    crowd_.GetWorld().Destroy(&_victim->Object());
    RaiseWinIfPlayerLast();
}

void NPCRules::DeleteNpc(eng::SceneObject* _npc) {
    if (!_npc) return;
    crowd_prefetch::ComponentsOf(*_npc);  // the lookups below walk them
    if (Team* leader = _npc->GetComponent<Team>()) {
        if (leader->TeamCount() > 0) {
            // A member dies in the leader's place, and the leader stands where it stood.
            const int j = eng::Random::Range(0, leader->TeamCount());
            NPCComponent* member = leader->team[static_cast<std::size_t>(j)].Get();
            if (!member) {
                leader->team.erase(leader->team.begin() + j);
                return;
            }
            eng::SceneObject* body = &member->Object();
            leader->GetTransform().SetPosition(body->transform.Position());
            leader->RemoveMemberAt(j);  // a live person is listed once: at j
            crowd_.Register().Remove(body);
            crowd_.GetWorld().Destroy(body);
            return;
        }
        const bool isPlayer = leader->IsPlayerLeader();
        if (!isPlayer) RecordRunnerUp(*leader);
        const enGameType type = GameStatManager::Instance()->currentGameType;
        IMatchScreens* ui = GameManager::Instance()->screens.Get();
        if (ui && (type == enGameType::CLASSIC || (type == enGameType::SOLO && isPlayer)))
            ui->ShowDieInformation("Car", leader->nick, leader->teamColor);
        if (isPlayer) RaisePlayerDie(PLAYER_CAR_DIE_DELAY);
        std::erase_if(crowd_.teamLeaders, [leader](const eng::Ref<Team>& t) { return t.Get() == leader; });
    }
    if (NPCComponent* person = _npc->GetComponent<NPCComponent>()) {
        if (Team* owner = person->teamLeader())
            owner->RemoveMember(_npc);
        else
            crowd_.RemoveNeutral(person);
    }
    crowd_.Register().Remove(_npc);
    crowd_.GetWorld().Destroy(_npc);
    if (GameStatManager::Instance()->currentGameType != enGameType::SOLO) RaiseWinIfPlayerLast();
}

void NPCRules::RecordRunnerUp(const Team& team) {
    // Three leaders left: the victim is third; two left: second.
    GameManager* manager = GameManager::Instance();
    std::size_t record = 2;
    if (crowd_.teamLeaders.size() == 3)
        record = 1;
    else if (crowd_.teamLeaders.size() == 2)
        record = 0;
    if (record > 1) return;
    manager->saveLeaders[record].saveName = team.nick;
    manager->saveLeaders[record].saveColor = team.teamColor;
}

void NPCRules::RaisePlayerDie(float delay) {
    eng::Ref<GameManager> manager(GameManager::Instance());
    if (IDelayedCalls* calls = manager->delayedCalls.Get())
        calls->RunLater(
            [manager] {
                if (manager) manager->playerDie().Invoke();
            },
            delay);
}

bool NPCRules::OnlyPlayerLeft() const {
    const std::vector<eng::Ref<Team>>& teamLeaders = crowd_.teamLeaders;
    return teamLeaders.size() == 1 && teamLeaders[0] && teamLeaders[0]->IsPlayerLeader();
}

void NPCRules::RaiseWinIfPlayerLast() {
    if (OnlyPlayerLeft() && GameStatManager::Instance()->curGameState != enGameState::WIN)
        GameManager::Instance()->playerWin().Invoke();
}

}  // namespace game
