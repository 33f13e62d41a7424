#pragma once
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class SceneObject;
}

namespace game {

class NPCManager;
class Team;

// The bot leaders' choice of target, ten times a second in a match: a bot keeps its target while
// it is worth chasing, otherwise it takes the nearest eligible one (a neutral person no bot has
// claimed, or a person or leader of a smaller team that is not invincible).
class NPCBots {
public:
    explicit NPCBots(NPCManager& crowd) : crowd_(crowd) {}

    // Room for this many bots' searches (the leaders only ever leave), so a pass allocates nothing.
    void Reserve(std::size_t leaders) { searches_.reserve(leaders); }

    // One decision pass over every bot, in a match.
    void SetNearlyNPCFounded();
    // The chase target chosen for the bot whose leader is `_main`.
    eng::SceneObject* GetNearestNPC(eng::SceneObject* _main);

private:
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
    // Draws the search's start; then one walk of the register advances every search.
    void StartSearch(eng::SceneObject* _main, Search& search);
    void WalkSearches(std::span<Search> searches);

    NPCManager& crowd_;
    std::vector<Search> searches_;  // this pass's, in bot order
};

}  // namespace game
