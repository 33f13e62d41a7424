#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/World.h"
#include "game/crowd/NPCBots.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/NPCPopulation.h"
#include "game/crowd/NPCRegister.h"
#include "game/crowd/NPCRules.h"
#include "game/crowd/Team.h"

namespace game {

class Indicator;

// The population manager of the match scene: the component the game finds by type. It holds the
// crowd's lists and settings, paces the work with three routines and drives the per-frame work
// of every team; the work itself is done by three parts that read its lists:
//  - NPCPopulation: the neutral people (spawning, wandering) and the leaders' placement;
//  - NPCRules: capture, fights, elimination and removal;
//  - NPCBots: the bot leaders' choice of target.
//
// The routines run in scaled time: spawning every 0.6 s, the rules every 0.1 s, the spread every
// 0.4 s; they end once the match is lost or won.
class NPCManager : public eng::Component {
public:
    using NpcEntry = NPCRegister::Entry;

    static constexpr float SPAWN_PERIOD = 0.6f;
    static constexpr float RULES_PERIOD = 0.1f;
    static constexpr float SPREAD_PERIOD = 0.4f;
    static constexpr int MIN_LEADER_SLOTS = 8;  // spread entries kept even with fewer leaders

    eng::ObjectTemplate personTemplate;          // a person: NPCComponent, Animator, agent, child "Mesh"
    int32_t maxNeutralOnScene = 0;               // target number of neutral people
    eng::AnimatorControllerPtr neutralAnimator;  // look of a neutral person
    eng::AnimatorControllerPtr zombieAnimator;   // look of a team member
    std::vector<eng::Ref<NPCComponent>> neutralOnScene;
    // The leaders still in the match; the live leaderboard re-sorts it in place, largest first.
    std::vector<eng::Ref<Team>> teamLeaders;
    float carsSpeed = 5.0f;  // units per second, shared by every car
    std::vector<eng::Ref<eng::SceneObject>> leadersSpawnPoints;
    eng::Ref<Team> player;  // the player's team (test keys)

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Places every leader for a new match on a diagonal from one random spawn point; a solo match
    // drops every bot team.
    void LeadersSpawn() { population_.LeadersSpawn(rules_); }
    // Recomputes every crowd's spread by its index in teamLeaders.
    void CenterChecK();
    // Removes a person or a leader from the match (a car hit, a dropped bot team) with the same
    // consequences for the match as an elimination.
    void DeleteNpc(eng::SceneObject* _npc) { rules_.DeleteNpc(_npc); }

    // The periodic and per-frame work, one step each; the routines and the frame call them in
    // this order. Public so a match can be stepped piece by piece.
    void SpawnNeutral() { population_.SpawnNeutral(); }
    void SetRandomDestination() { population_.SetRandomDestination(); }
    void DistanceCheck() { rules_.DistanceCheck(); }
    void RedistributionNpc(Team* _killer, Team* _victim) { rules_.RedistributionNpc(_killer, _victim); }
    void SetNearlyNPCFounded() { bots_.SetNearlyNPCFounded(); }
    eng::SceneObject* GetNearestNPC(eng::SceneObject* _main) { return bots_.GetNearestNPC(_main); }
    void SetTeamColors();
    void SetTeamNames();
    void IndicatorsUpdate();
    void PathUpdate();
    void TeamLeaderSquadFormation();
    void AddPlayerNpc();
    void AddBotNpc(eng::SceneObject* _bot);

    // Every leader and person registered, in registration order. People leave it when removed; a
    // leader eliminated by another team stays as an empty entry.
    const std::vector<NpcEntry>& Npcs() const { return register_.Entries(); }
    NPCRegister& Register() { return register_; }
    void RegisterLeader(Team* leader) { register_.AddLeader(*leader); }
    void RegisterPerson(NPCComponent* person);
    // Called by a registered person whose team changed.
    void NoteTeamLeader(const NPCComponent& person) { register_.NoteTeamLeader(person); }

    // The spread of the crowd at index i of teamLeaders, as last measured; 0 past the table.
    float Spread(std::size_t i) const { return i < massiveNUmbers.size() ? massiveNUmbers[i] : 0.0f; }
    // Takes a person off the neutral list (it joined a team or was removed).
    void RemoveNeutral(const NPCComponent* person);

private:
    eng::Routine SpawnRoutine();
    eng::Routine RulesRoutine();
    eng::Routine SpreadRoutine();
    bool MatchIsOver() const;

    NPCRegister register_;
    NPCPopulation population_{*this};
    NPCRules rules_{*this};
    NPCBots bots_{*this};
    std::vector<eng::Ref<Indicator>> indicators;
    std::vector<float> massiveNUmbers = std::vector<float>(MIN_LEADER_SLOTS, 0.0f);
};

}  // namespace game
