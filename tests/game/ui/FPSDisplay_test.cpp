/*
 * Steps a world with a fixed frame time and checks the smoothed frame time, the label made from it
 * and where that label is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderQueue.h"
#include "engine/scene/World.h"
#include "engine/ui/UiService.h"
#include "game/ui/FPSDisplay.h"

namespace {

TEST(FPSDisplay, AverageStartsAtZeroAndSettlesOnTheFrameTime) {
    eng::World world;
    auto* fps = world.CreateObject("FPS")->AddComponent<game::FPSDisplay>();
    world.Step(0.02f);
    EXPECT_NEAR(fps->DeltaTime(), 0.002f, 1e-6f);  // a tenth of the first frame
    // 0.002 s reads as 2.0 ms, and 1 / 0.002 gives 500 fps.
    EXPECT_EQ(std::string(fps->Label()), "2.0 ms (500 fps)");
    // Each frame closes a tenth of the gap, so after 200 more the remaining 0.018 s has shrunk by
    // 0.9 to the power 200, far below the tolerance.
    world.RunFrames(200, 0.02f);
    EXPECT_NEAR(fps->DeltaTime(), 0.02f, 1e-5f);
    EXPECT_EQ(std::string(fps->Label()), "20.0 ms (50 fps)");
}

TEST(FPSDisplay, DrawsItsLabelInTheTopStripOfTheScreen) {
    eng::World world;
    eng::UiService::Of(world).SetScreenSize({540, 960});
    world.CreateObject("FPS")->AddComponent<game::FPSDisplay>();
    world.RunFrames(3, 1.0f / 60);
    eng::RenderQueue queue;
    eng::UiService::Of(world).Draw(queue);
    ASSERT_FALSE(queue.ScreenQuads().empty());
    for (const eng::ScreenQuad& q : queue.ScreenQuads()) {
        EXPECT_EQ(q.colour, glm::vec4(0, 0, 0.5f, 1));
        EXPECT_GE(q.corners[0].y, 960 - 19 - 6);  // a 19 pixel strip (2% of 960), descenders a little below
        EXPECT_LE(q.corners[2].y, 960 + 1);
    }
}

}  // namespace
