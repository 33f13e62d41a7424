#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/SteeringNavAgent.h"
#include "engine/scene/World.h"
#include "game/crowd/NPCComponent.h"
#include "game/crowd/Team.h"

namespace game {

class Indicator;

// The population manager of the match scene. It registers the leaders placed in the scene, keeps
// the neutral people topped up at random points of the navigation mesh and makes them wander,
// places the leaders when a match starts, colours and names the teams, measures each crowd's
// spread, runs the crowd rules (capture, fights, elimination, removal) and the bots' choice of
// target, and drives the per-frame work of every team.
//
// Three routines pace it, in scaled time: spawning every 0.6 s, the rules every 0.1 s, the spread
// every 0.4 s; they end once the match is lost or won.
class NPCManager : public eng::Component {
public:
    // One registered leader or person. The object's team or person component is looked up once,
    // when it is registered, so the rules need no per-pass lookups.
    struct NpcEntry {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<Team> team;            // set for a leader
        eng::Ref<NPCComponent> person;  // set for a person
        uint64_t serial = 0;   // registrations so far when made: rising, so a person's entry is found by halving
        bool removed = false;  // taken out; dropped before the list is next read
    };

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
    void LeadersSpawn();
    // Recomputes every crowd's spread by its index in teamLeaders.
    void CenterChecK();
    // Removes a person or a leader from the match (a car hit, a dropped bot team) with the same
    // consequences for the match as an elimination.
    void DeleteNpc(eng::SceneObject* _npc);

    // The periodic and per-frame work, one step each; the routines and the frame call them in
    // this order. Public so a match can be stepped piece by piece.
    void SpawnNeutral();
    void SetRandomDestination();
    void DistanceCheck();
    void RedistributionNpc(Team* _killer, Team* _victim);
    void SetNearlyNPCFounded();
    eng::SceneObject* GetNearestNPC(eng::SceneObject* _main);
    void SetTeamColors();
    void SetTeamNames();
    void IndicatorsUpdate();
    void PathUpdate();
    void TeamLeaderSquadFormation();
    void AddPlayerNpc();
    void AddBotNpc(eng::SceneObject* _bot);

    // Every leader and person registered, in registration order. People leave it when removed; a
    // leader eliminated by another team stays as an empty entry.
    const std::vector<NpcEntry>& Npcs() const;
    void RegisterLeader(Team* leader);
    void RegisterPerson(NPCComponent* person);
    // Called by a registered person whose team changed.
    void NoteTeamLeader(const NPCComponent& person);

    // The spread of the crowd at index i of teamLeaders, as last measured; 0 past the table.
    float Spread(std::size_t i) const { return i < massiveNUmbers.size() ? massiveNUmbers[i] : 0.0f; }
    // Takes a person off the neutral list (it joined a team).
    void RemoveNeutral(const NPCComponent* person);

private:
    eng::Routine SpawnRoutine();
    eng::Routine RulesRoutine();
    eng::Routine SpreadRoutine();
    bool MatchIsOver() const;
    // A random node of a random tile with nodes, in world units; false when the graph has none.
    bool RandomNodePosition(glm::vec3& out) const;
    NPCComponent* MakePerson(const glm::vec3& position);
    void RemoveFromNpcs(const eng::SceneObject* object);
    void AddSteerer(eng::SteeringNavAgent* agent);  // registers the newest entry's agent, if any
    void SweepRemoved() const;
    void RecordRunnerUp(const Team& team);
    void RaisePlayerDie(float delay);
    void RaiseWinIfPlayerLast();
    // Whether the leader is the last of the match and the player's.
    bool OnlyPlayerLeft() const;

    // Removal marks an entry; the marked ones leave in one sweep before the list is next read, so
    // the cars' many kills do not each shift thousands of entries.
    mutable std::vector<NpcEntry> npcs_;
    mutable std::size_t removedNpcs_ = 0;
    uint64_t registrations_ = 0;
    // Each registered person's team, as its teamLeader() gives it, by registration: the person
    // tells of every change, so the bots' search judges a member by its team without loading the
    // person (and walks this table in step with the register).
    std::vector<eng::Ref<Team>> teamByRegistration_;
    // The registered objects that steer (the bot leaders), stepped every frame in registration
    // order: a handful among tens of thousands of entries, so the frame does not walk the register.
    struct Steerer {
        uint64_t serial;
        eng::Ref<eng::SteeringNavAgent> agent;
    };
    std::vector<Steerer> steerers_;

    static constexpr std::size_t NO_PASS = static_cast<std::size_t>(-1);

    std::vector<eng::Ref<Indicator>> indicators;
    // The capture sweep of DistanceCheck: each team's reach, read once per pass; the index it is
    // reading; and the people who left the neutral list during it, by index, in order.
    struct PassTeam {
        Team* team;
        glm::vec3 centre;
        float spreadLessOne;
    };
    std::vector<PassTeam> passTeams_;
    // A bot's search for the nearest target; `main` stays empty when there is nothing to walk
    // for (no team, no candidates, or an empty start), and `best` is the answer.
    struct Search {
        Team* bot = nullptr;
        Team* self = nullptr;
        eng::SceneObject* main = nullptr;
        eng::SceneObject* best = nullptr;
        glm::vec3 from{0.0f};
        float bestDistance = 0.0f;
        int size = 0;
    };
    std::vector<Search> searches_;  // this pass's, in bot order
    // Draws the search's start; then one walk of the register advances every search.
    void StartSearch(eng::SceneObject* _main, Search& search);
    void WalkSearches(std::span<Search> searches);
    std::size_t passReadAt_ = NO_PASS;
    std::vector<std::size_t> leftInPass_;
    eng::Ref<eng::SceneObject> npcsParent;  // child "NpcParent"
    std::vector<float> massiveNUmbers = std::vector<float>(MIN_LEADER_SLOTS, 0.0f);
    const std::vector<eng::NavTile>* tiles = nullptr;
    bool tilesHaveNodes = false;
};

}  // namespace game
