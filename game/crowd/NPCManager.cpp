/*
 * Sets up the crowd's lists, then drives the crowd from two sides: OnFrame does the per-frame
 * steps, and three routines do the slower work until the match is over. The parts hold a reference
 * to this manager and share its leader list, neutral list and register, so a change made by one
 * step is seen by the next. OnCreate has to fill teamLeaders before OnStart hands out colours and
 * names, because both are dealt by walking that list.
 */
#include "game/crowd/NPCManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/control/Extensions.h"
#include "game/control/Indicator.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"

namespace game {

void NPCManager::OnCreate() {
    population_.OnCreate();
    for (Team* leader : GetWorld().FindAllOfType<Team>()) {
        RegisterLeader(leader);
        teamLeaders.emplace_back(leader);
    }
    rules_.Reserve(teamLeaders.size());
    bots_.Reserve(teamLeaders.size());
    CenterChecK();
}

// The population takes the navigation tiles first, since spawning and wandering draw from them.
// Each routine waits before it works, so the first person is spawned only after a full
// SPAWN_PERIOD, when colours and names have been dealt.
void NPCManager::OnStart() {
    population_.OnStart();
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
        register_.SweepRemoved();  // the register stays short even when no bot reads it
        SetRandomDestination();
        DistanceCheck();
        // Bots choose last, so the team sizes they compare already reflect the captures and fights
        // of this pass.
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
    register_.StepSteerers(eng::Time::DeltaTime());
}

void NPCManager::CenterChecK() {
    // Eight entries at least; more only if the scene holds more leaders than that.
    if (massiveNUmbers.size() < teamLeaders.size()) massiveNUmbers.resize(teamLeaders.size(), 0.0f);
    // The index in teamLeaders is the key that Spread reads by. An empty reference is skipped and
    // its entry keeps the last value measured.
    for (std::size_t i = 0; i < teamLeaders.size(); ++i) {
        const Team* leader = teamLeaders[i].Get();
        if (leader) massiveNUmbers[i] = Extensions::GetDistance(nullptr, leader->centerOfSphere, leader->lastPosition);
    }
}

void NPCManager::SetTeamColors() {
    // This is a reference to the game manager's own list, so each colour drawn is used up there as
    // well, and a second call would deal only from what is left.
    std::vector<glm::vec4>& pool = GameManager::Instance()->teamColors;
    for (auto& ref : teamLeaders) {
        Team* leader = ref.Get();
        if (!leader) continue;
        TextLabel3D* label = leader->CountText();
        // With three colours and five leaders, the last two get a black label and their teamColor
        // stays as it was.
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
    // The walk ends when the names run out, and the bots not reached keep the nick they had.
    // Leaders that are not bots use up no name.
    for (std::size_t i = 0; i < teamLeaders.size() && !names.empty(); ++i) {
        Team* leader = teamLeaders[i].Get();
        if (!leader || !leader->isBot) continue;
        const int j = eng::Random::Range(0, static_cast<int>(names.size()));
        leader->nick = names[static_cast<std::size_t>(j)];
        names.erase(names.begin() + j);
    }
}

void NPCManager::AddPlayerNpc() {
    if (player) population_.AddPersonTo(*player, player->GetTransform().Position());
}

void NPCManager::AddBotNpc(eng::SceneObject* _bot) {
    // A null object, or one without a Team, is ignored.
    if (Team* bot = _bot ? _bot->GetComponent<Team>() : nullptr)
        population_.AddPersonTo(*bot, _bot->transform.Position());
}

void NPCManager::RegisterPerson(NPCComponent* person) {
    // The link back to this manager is how the person's later team changes find their way to the
    // register.
    person->registeredWith = this;
    register_.AddPerson(*person);
}

void NPCManager::RemoveNeutral(const NPCComponent* person) {
    // At most one entry is erased and the rest keep their order. A person who is not on the list
    // changes nothing.
    auto at = std::find_if(neutralOnScene.begin(), neutralOnScene.end(),
                           [person](const eng::Ref<NPCComponent>& n) { return n == person; });
    if (at != neutralOnScene.end()) neutralOnScene.erase(at);
}

}  // namespace game
