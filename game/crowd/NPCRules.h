#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class SceneObject;
}

namespace game {

class NPCManager;
class Team;

// The crowd rules, ten times a second in a match: neutral people within reach of a crowd join
// it, a bigger crowd touching a smaller one takes its newest member, and a leader with an empty
// team touched by a bigger crowd is eliminated. Removal from outside the rules (cars, a dropped
// bot team) shares the match endings.
class NPCRules {
public:
    explicit NPCRules(NPCManager& crowd) : crowd_(crowd) {}

    // Room for a pass over this many leaders (they only ever leave), so a pass allocates nothing.
    void Reserve(std::size_t leaders);

    // One pass, in a match: capture, then (outside the peace time) fights.
    void DistanceCheck();
    // Eliminates a leader whose team is empty, unless the killer may not.
    void RedistributionNpc(Team* _killer, Team* _victim);
    // Removes a person or a leader from the match (a car hit, a dropped bot team).
    void DeleteNpc(eng::SceneObject* _npc);

private:
    // Neutral people within `reach` of a crowd's edge join it.
    void Capture(float reach);
    void Fights();
    void RecordRunnerUp(const Team& team);
    void RaisePlayerDie(float delay);
    void RaiseWinIfPlayerLast();
    // Whether the leader is the last of the match and the player's.
    bool OnlyPlayerLeft() const;

    NPCManager& crowd_;
    // Each team's reach for one capture sweep, read once at its start.
    struct PassTeam {
        Team* team;
        glm::vec3 centre;
        float spreadLessOne;
    };
    std::vector<PassTeam> passTeams_;
    std::vector<std::size_t> captured_;  // one sweep's captures, by neutral index, rising
};

}  // namespace game
