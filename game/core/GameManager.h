#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Event.h"
#include "game/core/MatchScreens.h"
#include "game/core/Singleton.h"
#include "game/core/Skins.h"

namespace eng {
class SkinnedCharacter;
}

namespace game {

class Team;

// The match manager: owns the three outcome events, runs the peace time and the countdown, keeps
// the stored counters and best scores (write-through properties), dresses the player's leader,
// starts or skips the tutorial and grants the daily and the free roulette spin.
class GameManager : public Singleton<GameManager> {
public:
    // A runner-up as the win ranking shows it.
    struct SaveTeamLeaders {
        std::string saveName;
        glm::vec4 saveColor{1.0f};
        int32_t saveTeamCount = 0;
    };

    eng::Event& playerDie() { return playerDie_; }
    eng::Event& playerWin() { return playerWin_; }
    eng::Event& timeOut() { return timeOut_; }

    ComponentLink<ITutorSteps> tutorial;
    float timerMinuts = 0.0f;                      // countdown: whole minutes left
    float timerSeconds = 0.0f;                     // countdown: seconds left within the minute
    float invulnerabilityTime = 0.0f;              // peace time left, seconds
    bool invulnerbability = true;                  // peace time on: no team takes from another
    std::vector<glm::vec4> teamColors;             // pool consumed by the team colouring
    std::array<SaveTeamLeaders, 2> saveLeaders{};  // [0] second place, [1] third place
    eng::Ref<Team> playerKilled;
    // Wired by the scene, which knows the crowd (the match manager only holds its teams for the
    // crowd and the screens): gives the player's team the chosen skin when the scene starts, so
    // that the people who join it wear that skin.
    std::function<void(SkinMesh, const SkinMaterial&)> onPlayerSkin;
    int32_t countGames = 0;
    int32_t freespin = 0;
    int32_t countWinGames = 0;
    int32_t bestScore = 0;
    int32_t soloBestScore = 0;
    int32_t tutorialIsPassed = 0;
    eng::ObjectTemplate bloodEffect;  // played where a person joins a team
    eng::Ref<Team> playerTeam;
    eng::Ref<eng::SkinnedCharacter> playerMesh;  // the drawn model of the player's leader
    bool playerDieFromCar = false;
    // The screens that show the countdown, the peace time and the prompts; set by the scene.
    ComponentLink<IMatchScreens> screens;
    // Where the crowd's delayed notices wait (real time); set by the scene.
    ComponentLink<IDelayedCalls> delayedCalls;

    int32_t CountGames() const { return countGames; }
    void SetCountGames(int32_t value);
    int32_t FreeSpin() const { return freespin; }
    void SetFreeSpin(int32_t value);
    int32_t CountWinGames() const { return countWinGames; }
    void SetCountWinGames(int32_t value);
    int32_t BestScore() const { return bestScore; }
    void SetBestScore(int32_t value);
    int32_t SoloBestScore() const { return soloBestScore; }
    void SetSoloBestScore(int32_t value);
    int32_t TutorialIsPassed() const { return tutorialIsPassed; }
    void SetTutorialIsPassed(int32_t value);

    void StartTutorial();
    void SetData();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void StopTutorial();
    void SetPlayerSkin();
    void Timer();
    void InvulnerabilityTimer();
    void SetChest();
    // A best score changes, and is stored, only when the new value is greater.
    static void KeepGreater(int32_t& best, const char* key, int32_t value);

    eng::Event playerDie_;
    eng::Event playerWin_;
    eng::Event timeOut_;
};

}  // namespace game
