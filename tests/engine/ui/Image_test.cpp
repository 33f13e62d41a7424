#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/render/RenderQueue.h"

namespace {

using Fill = UiFixture;

// A 400-unit bar at x 100: how much of it each fill amount draws, from either edge.
TEST_F(Fill, HorizontalFillIsClampedAndDrawnFromItsOrigin) {
    eng::Image* bar = ImageAt("bar", {100, 50}, {400, 40});
    bar->sprite = eng::TextureHandle{3};
    bar->fillMethod = eng::enFillMethod::HORIZONTAL;
    world->RunFrames(1);
    struct Case {
        float amount;
        eng::enFillOrigin origin;
        bool drawn;
        float left, right, u0, u1;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.5f, eng::enFillOrigin::LEFT, true, 100, 300, 0.0f, 0.5f},
        {0.25f, eng::enFillOrigin::RIGHT, true, 400, 500, 0.75f, 1.0f},
        {1.0f, eng::enFillOrigin::LEFT, true, 100, 500, 0.0f, 1.0f},
        {1.7f, eng::enFillOrigin::LEFT, true, 100, 500, 0.0f, 1.0f},  // more than full is full
        {0.0f, eng::enFillOrigin::LEFT, false, 0, 0, 0, 0},
        {-0.3f, eng::enFillOrigin::RIGHT, false, 0, 0, 0, 0},
        {nan, eng::enFillOrigin::LEFT, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        bar->fillAmount = c.amount;
        bar->fillOrigin = c.origin;
        eng::RenderQueue queue;
        ui->Draw(queue);
        ASSERT_EQ(queue.ScreenQuads().size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        const eng::ScreenQuad& q = queue.ScreenQuads()[0];
        EXPECT_FLOAT_EQ(q.corners[0].x, c.left);
        EXPECT_FLOAT_EQ(q.corners[2].x, c.right);
        EXPECT_FLOAT_EQ(q.corners[0].y, 50);
        EXPECT_FLOAT_EQ(q.corners[2].y, 90);
        EXPECT_FLOAT_EQ(q.uvs[0].x, c.u0);  // the picture is cut, not squeezed
        EXPECT_FLOAT_EQ(q.uvs[2].x, c.u1);
    }
}

}  // namespace
