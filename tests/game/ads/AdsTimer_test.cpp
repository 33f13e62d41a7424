/*
 * Checks that one ad timer adds up frame time, survives a scene reload and stands still at time
 * scale 0. The scene callback makes a timer on every load, so the reload yields a second copy that
 * has to remove itself; the test follows the first through the static pointer.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdsTimer.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A scene whose every load brings an ad timer, as the match scene does.
void RegisterTimedScene(eng::World& world) {
    world.RegisterScene("timed", [](eng::World& w) { w.CreateObject("AdsTimer")->AddComponent<game::AdsTimer>(); });
    world.LoadScene("timed");
}

TEST(AdsTimer, OneTimerCountsGameTimeAcrossReloadsAndNotWhilePaused) {
    eng::World world;
    RegisterTimedScene(world);
    world.RunFrames(60, FRAME);
    game::AdsTimer* first = game::AdsTimer::singleton;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->currentTime, 60 * FRAME, 1e-4f) << "each frame counts at its end, the first one too";
    world.ReloadScene();
    world.RunFrames(60, FRAME);
    EXPECT_EQ(world.FindAllOfType<game::AdsTimer>().size(), 1u) << "the reload's copy removed itself";
    EXPECT_EQ(game::AdsTimer::singleton, first);
    EXPECT_NEAR(first->currentTime, 120 * FRAME, 1e-3f) << "it kept counting across the reload";
    eng::Time::SetTimeScale(0.0f);
    world.RunFrames(60, FRAME);
    // Set back to 1 because the scale is static, not part of this world.
    eng::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(first->currentTime, 120 * FRAME, 1e-3f) << "a paused game adds nothing";
}

}  // namespace
