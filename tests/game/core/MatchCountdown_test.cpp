#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/ui/UIManager.h"

using namespace game;

namespace {

using MatchCountdown = CoreFixture;

// The frame on which a match times out tells every part of the countdown apart: the roll-over
// frame that spends no time, 59 seconds (not 60) to a minute, the scaled frame time, and the peace
// time that holds the clock first (classic only). Frames are 0.25 s of real time, exact in floats.
TEST_F(MatchCountdown, TimeOutComesOnTheFrameTheCountdownRunsOut) {
    struct Case {
        const char* name;
        enGameType type;
        bool peaceOn;  // invulnerbability at the match start
        float peaceTime;
        float minutes, seconds;
        float timeScale;
        int timeOutFrame;  // GAME frames counted from 1
    };
    const Case cases[] = {
        {"10 s", enGameType::SOLO, false, 0.0f, 0.0f, 10.0f, 1.0f, 41},
        {"1:00 rolls over to 0:59", enGameType::SOLO, false, 0.0f, 1.0f, 0.0f, 1.0f, 1 + 236 + 1},
        {"2:00.5 rolls over twice", enGameType::SOLO, false, 0.0f, 2.0f, 0.5f, 1.0f, 2 + 1 + 236 + 1 + 236 + 1},
        {"10 s at half speed", enGameType::SOLO, false, 0.0f, 0.0f, 10.0f, 0.5f, 81},
        {"a solo match ignores the peace flag", enGameType::SOLO, true, 1.0f, 0.0f, 10.0f, 1.0f, 41},
        {"classic: 1 s of peace first", enGameType::CLASSIC, true, 1.0f, 0.0f, 10.0f, 1.0f, 4 + 41},
        {"classic at half speed", enGameType::CLASSIC, true, 1.0f, 0.0f, 10.0f, 0.5f, 8 + 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<eng::World>();
        GameStatManager* stats = GameStatManager::Instance();
        GameManager* manager = GameManager::Instance();
        manager->screens.Set(UIManager::Instance());  // the HUD ends the peace time
        stats->currentGameType = c.type;
        manager->invulnerbability = c.peaceOn;
        manager->invulnerabilityTime = c.peaceTime;
        manager->timerMinuts = c.minutes;
        manager->timerSeconds = c.seconds;
        int frame = 0;
        std::vector<int> timeOuts;
        manager->timeOut().AddListener([&] { timeOuts.push_back(frame); });
        world->Step(0.25f);  // scene start, still on the menu: nothing counts
        world->TimeState().timeScale = c.timeScale;
        GameEventManager::Instance()->startGame().Invoke();
        while (stats->curGameState == enGameState::GAME && frame < 2000) {
            ++frame;
            world->Step(0.25f);
        }
        EXPECT_EQ(timeOuts, std::vector<int>{c.timeOutFrame});
        EXPECT_EQ(stats->curGameState, enGameState::TIME_OUT);
    }
}

}  // namespace
