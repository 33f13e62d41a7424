#include "game/crowd/NPCManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/SteeringNavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/control/Extensions.h"
#include "game/control/Indicator.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"

namespace game {

void NPCManager::OnCreate() {
    if (eng::Transform* parent = GetTransform().Find("NpcParent")) npcsParent = &parent->Object();
    for (Team* leader : GetWorld().FindAllOfType<Team>()) {
        RegisterLeader(leader);
        teamLeaders.emplace_back(leader);
    }
    passTeams_.reserve(teamLeaders.size());  // the leaders only ever leave
    searches_.reserve(teamLeaders.size());
    CenterChecK();
}

void NPCManager::OnStart() {
    tiles = &eng::NavMeshService::Of(GetWorld()).Mesh().Tiles();
    tilesHaveNodes = std::any_of(tiles->begin(), tiles->end(), [](const eng::NavTile& t) { return !t.nodes.empty(); });
    if (!tilesHaveNodes)
        eng::Log::Warning("crowd", "the navigation graph has no nodes: no people will spawn or wander");
    CenterChecK();
    StartRoutine(SpawnRoutine());
    StartRoutine(RulesRoutine());
    StartRoutine(SpreadRoutine());
    SetTeamColors();
    SetTeamNames();
    for (Indicator* indicator : GetWorld().FindAllOfType<Indicator>()) indicators.emplace_back(indicator);
}

bool NPCManager::MatchIsOver() const {
    const enGameState state = GameStatManager::Instance()->curGameState;
    return state == enGameState::GAME_OVER || state == enGameState::WIN;
}

// Each routine checks the state before it waits, so the work that follows the wait runs even if
// the match ended meanwhile.
eng::Routine NPCManager::SpawnRoutine() {
    while (!MatchIsOver()) {
        co_await eng::WaitForSeconds(SPAWN_PERIOD);
        SpawnNeutral();
    }
}

eng::Routine NPCManager::RulesRoutine() {
    while (!MatchIsOver()) {
        co_await eng::WaitForSeconds(RULES_PERIOD);
        SweepRemoved();  // the register stays short even when no bot reads it
        SetRandomDestination();
        DistanceCheck();
        SetNearlyNPCFounded();
    }
}

eng::Routine NPCManager::SpreadRoutine() {
    while (!MatchIsOver()) {
        co_await eng::WaitForSeconds(SPREAD_PERIOD);
        CenterChecK();
    }
}

void NPCManager::OnFrame() {
    TeamLeaderSquadFormation();
    IndicatorsUpdate();
    PathUpdate();
    if (eng::Input::GetKeyDown(eng::enKey::L)) AddPlayerNpc();
    if (eng::Input::GetKeyDown(eng::enKey::J)) {
        for (std::size_t i = 0; i < teamLeaders.size(); ++i)
            if (Team* leader = teamLeaders[i].Get(); leader && leader->isBot) AddBotNpc(&leader->Object());
    }
}

void NPCManager::TeamLeaderSquadFormation() {
    for (std::size_t i = 0; i < teamLeaders.size(); ++i) {
        Team* leader = teamLeaders[i].Get();
        if (!leader) continue;
        leader->SquadFormation();
        leader->TextLookPlayer();
    }
}

void NPCManager::IndicatorsUpdate() {
    for (auto& indicator : indicators)
        if (indicator) indicator->PlaceIndicators();
}

void NPCManager::PathUpdate() {
    const float dt = eng::Time::DeltaTime();
    for (std::size_t i = 0; i < steerers_.size(); ++i)
        if (eng::SteeringNavAgent* agent = steerers_[i].agent.Get()) agent->MovementStep(dt);
}

void NPCManager::CenterChecK() {
    // Eight entries at least; more only if the scene holds more leaders than that.
    if (massiveNUmbers.size() < teamLeaders.size()) massiveNUmbers.resize(teamLeaders.size(), 0.0f);
    for (std::size_t i = 0; i < teamLeaders.size(); ++i) {
        const Team* leader = teamLeaders[i].Get();
        if (leader) massiveNUmbers[i] = Extensions::GetDistance(nullptr, leader->centerOfSphere, leader->lastPosition);
    }
}

void NPCManager::SetTeamColors() {
    std::vector<glm::vec4>& pool = GameManager::Instance()->teamColors;
    for (auto& ref : teamLeaders) {
        Team* leader = ref.Get();
        if (!leader) continue;
        TextLabel3D* label = leader->CountText();
        if (pool.empty()) {
            if (label) label->colour = {0.0f, 0.0f, 0.0f, 1.0f};
            continue;
        }
        const int j = eng::Random::Range(0, static_cast<int>(pool.size()));
        if (label) label->colour = pool[static_cast<std::size_t>(j)];
        leader->teamColor = pool[static_cast<std::size_t>(j)];
        pool.erase(pool.begin() + j);
    }
}

void NPCManager::SetTeamNames() {
    std::vector<std::string>& names = DataContainer::Instance()->names;
    for (std::size_t i = 0; i < teamLeaders.size() && !names.empty(); ++i) {
        Team* leader = teamLeaders[i].Get();
        if (!leader || !leader->isBot) continue;
        const int j = eng::Random::Range(0, static_cast<int>(names.size()));
        leader->nick = names[static_cast<std::size_t>(j)];
        names.erase(names.begin() + j);
    }
}

void NPCManager::RemoveNeutral(const NPCComponent* person) {
    // The capture sweep drops the person it is reading once it is done.
    if (passReadAt_ != NO_PASS && neutralOnScene[passReadAt_] == person) {
        leftInPass_.push_back(passReadAt_);
        return;
    }
    auto at = std::find_if(neutralOnScene.begin(), neutralOnScene.end(),
                           [person](const eng::Ref<NPCComponent>& n) { return n == person; });
    if (at != neutralOnScene.end()) neutralOnScene.erase(at);
}

void NPCManager::RegisterLeader(Team* leader) {
    npcs_.push_back({&leader->Object(), leader, nullptr, ++registrations_});
    AddSteerer(leader->GetComponent<eng::SteeringNavAgent>());
}

void NPCManager::RegisterPerson(NPCComponent* person) {
    person->registration = ++registrations_;
    person->registeredWith = this;
    npcs_.push_back({&person->Object(), nullptr, person, registrations_});
    teamByRegistration_.resize(registrations_ + 1);
    teamByRegistration_[registrations_] = person->teamLeader();
    AddSteerer(person->GetComponent<eng::SteeringNavAgent>());
}

void NPCManager::NoteTeamLeader(const NPCComponent& person) {
    if (person.registration < teamByRegistration_.size())
        teamByRegistration_[person.registration] = person.teamLeader();
}

void NPCManager::AddSteerer(eng::SteeringNavAgent* agent) {
    if (agent) steerers_.push_back({registrations_, agent});
}

const std::vector<NPCManager::NpcEntry>& NPCManager::Npcs() const {
    SweepRemoved();
    return npcs_;
}

void NPCManager::SweepRemoved() const {
    if (removedNpcs_ == 0) return;
    std::erase_if(npcs_, [](const NpcEntry& e) { return e.removed; });
    removedNpcs_ = 0;
}

void NPCManager::RemoveFromNpcs(const eng::SceneObject* object) {
    if (!object) return;
    auto at = npcs_.end();
    // A person's entry is found by its registration; a leader's (or an unregistered object's) by a
    // walk: the leaders are registered first.
    const NPCComponent* person = object->GetComponent<NPCComponent>();
    if (person && person->registration > 0) {
        at = std::lower_bound(npcs_.begin(), npcs_.end(), person->registration,
                              [](const NpcEntry& e, uint64_t serial) { return e.serial < serial; });
        if (at != npcs_.end() && !(at->serial == person->registration && at->object == object)) at = npcs_.end();
    }
    if (at == npcs_.end())
        at = std::find_if(npcs_.begin(), npcs_.end(), [object](const NpcEntry& e) { return e.object == object; });
    if (at == npcs_.end()) return;
    std::erase_if(steerers_, [serial = at->serial](const Steerer& s) { return s.serial == serial; });
    *at = NpcEntry{.serial = at->serial, .removed = true};
    ++removedNpcs_;
}

}  // namespace game
