// The crowd rules, ten times a second in a match: neutral people within reach of a crowd join it,
// a bigger crowd touching a smaller one takes its newest member, and a leader with an empty team
// touched by a bigger crowd is eliminated. Removal from outside the rules (cars, a dropped bot
// team) shares the match endings.
#include "engine/platform/Random.h"
#include "game/control/Extensions.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/TeamOptions.h"

namespace game {
namespace {
constexpr float PLAYER_DIE_DELAY = 0.6f;      // real seconds after the player's leader is eliminated
constexpr float PLAYER_CAR_DIE_DELAY = 0.4f;  // real seconds after a car killed the lone player's leader
}  // namespace

void NPCManager::DistanceCheck() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    const float reach = TeamOptions::Instance()->distanceToCapture;

    // Capture. A person who joins a team leaves the neutral list, and the one behind moves up into
    // its place and meets only the teams still ahead in this pass. One sweep plays that out: the
    // read index steps past a leaver instead of shifting the list, and leavers go at the end.
    // A capture moves nobody and changes no centre or spread, so both are read once per pass.
    passTeams_.clear();
    for (std::size_t t = 0; t < teamLeaders.size(); ++t) {
        Team* team = teamLeaders[t].Get();
        passTeams_.push_back({team, team ? team->centerOfSphere : glm::vec3(0.0f), Spread(t) - 1.0f});
    }
    const std::size_t count = neutralOnScene.size();
    leftInPass_.clear();
    for (std::size_t r = 0; r < count; ++r) {
        NPCComponent::PrefetchAhead(neutralOnScene, r);
        NPCComponent* person = neutralOnScene[r].Get();
        if (!person) continue;
        glm::vec3 at = person->GetTransform().Position();
        for (std::size_t t = 0; t < passTeams_.size() && r < count; ++t) {
            const PassTeam& reaching = passTeams_[t];
            if (!reaching.team || !person) continue;
            const float d = Extensions::GetDistance(nullptr, at, reaching.centre);
            if (!(reach > d - reaching.spreadLessOne)) continue;
            passReadAt_ = r;
            person->Object().PrefetchComponents();  // joining looks up several of them
            reaching.team->AddMember(&person->Object());
            passReadAt_ = NO_PASS;
            if (!leftInPass_.empty() && leftInPass_.back() == r && ++r < count) {
                // It left: the next one takes its place.
                person = neutralOnScene[r].Get();
                if (person) at = person->GetTransform().Position();
            }
        }
    }
    if (!leftInPass_.empty()) {
        std::size_t kept = 0;
        for (std::size_t r = 0, next = 0; r < count; ++r) {
            if (next < leftInPass_.size() && leftInPass_[next] == r) {
                ++next;
                continue;
            }
            if (kept != r) neutralOnScene[kept] = std::move(neutralOnScene[r]);
            ++kept;
        }
        neutralOnScene.resize(kept);
    }

    if (GameManager::Instance()->invulnerbability) return;

    // Fights, by index: a victim leaving the list moves the later teams up one place.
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
            if (!(d - Spread(a) - Spread(v) < 0.0f)) continue;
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

void NPCManager::RedistributionNpc(Team* _killer, Team* _victim) {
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
    std::erase_if(teamLeaders, [_victim](const eng::Ref<Team>& t) { return t.Get() == _victim; });
    GetWorld().Destroy(&_victim->Object());
    RaiseWinIfPlayerLast();
}

void NPCManager::DeleteNpc(eng::SceneObject* _npc) {
    if (!_npc) return;
    _npc->PrefetchComponents();  // the lookups below walk them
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
            RemoveFromNpcs(body);
            GetWorld().Destroy(body);
            return;
        }
        const bool isPlayer = leader->IsPlayerLeader();
        if (!isPlayer) RecordRunnerUp(*leader);
        const enGameType type = GameStatManager::Instance()->currentGameType;
        IMatchScreens* ui = GameManager::Instance()->screens.Get();
        if (ui && (type == enGameType::CLASSIC || (type == enGameType::SOLO && isPlayer)))
            ui->ShowDieInformation("Car", leader->nick, leader->teamColor);
        if (isPlayer) RaisePlayerDie(PLAYER_CAR_DIE_DELAY);
        std::erase_if(teamLeaders, [leader](const eng::Ref<Team>& t) { return t.Get() == leader; });
    }
    if (NPCComponent* person = _npc->GetComponent<NPCComponent>()) {
        if (Team* owner = person->teamLeader())
            owner->RemoveMember(_npc);
        else
            RemoveNeutral(person);
    }
    RemoveFromNpcs(_npc);
    GetWorld().Destroy(_npc);
    if (GameStatManager::Instance()->currentGameType != enGameType::SOLO) RaiseWinIfPlayerLast();
}

void NPCManager::RecordRunnerUp(const Team& team) {
    // Three leaders left: the victim is third; two left: second.
    GameManager* manager = GameManager::Instance();
    std::size_t record = 2;
    if (teamLeaders.size() == 3)
        record = 1;
    else if (teamLeaders.size() == 2)
        record = 0;
    if (record > 1) return;
    manager->saveLeaders[record].saveName = team.nick;
    manager->saveLeaders[record].saveColor = team.teamColor;
}

void NPCManager::RaisePlayerDie(float delay) {
    eng::Ref<GameManager> manager(GameManager::Instance());
    if (IDelayedCalls* calls = manager->delayedCalls.Get())
        calls->RunLater(
            [manager] {
                if (manager) manager->playerDie().Invoke();
            },
            delay);
}

bool NPCManager::OnlyPlayerLeft() const {
    return teamLeaders.size() == 1 && teamLeaders[0] && teamLeaders[0]->IsPlayerLeader();
}

void NPCManager::RaiseWinIfPlayerLast() {
    if (OnlyPlayerLeft() && GameStatManager::Instance()->curGameState != enGameState::WIN)
        GameManager::Instance()->playerWin().Invoke();
}

}  // namespace game
