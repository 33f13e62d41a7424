#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"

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

namespace {

TEST_F(Fill, ASlicedImageKeepsItsBordersAndAMaskCutsWhatLiesOutside) {
    eng::Image* box = ImageAt("box", {100, 100}, {400, 100});
    box->sprite = eng::TextureHandle{5};
    box->type = eng::enImageType::SLICED;
    box->borderSize = 30;
    world->RunFrames(1);
    eng::RenderQueue queue;
    ui->Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 9u);
    const eng::ScreenQuad& corner = queue.ScreenQuads()[0];  // bottom-left
    EXPECT_EQ(corner.corners[0], glm::vec2(100, 100));
    EXPECT_EQ(corner.corners[2], glm::vec2(130, 130));
    EXPECT_EQ(corner.uvs[0], glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(corner.uvs[2], glm::vec2(0.25f, 0.75f));
    const eng::ScreenQuad& middle = queue.ScreenQuads()[4];
    EXPECT_EQ(middle.corners[2], glm::vec2(470, 170));
    box->borderSize = 500;  // never more than half the box: the middle row goes, the corners meet
    queue.Clear();
    ui->Draw(queue);
    EXPECT_EQ(queue.ScreenQuads().size(), 6u);

    // A mask 200 wide from x 0: the box is cut at 200 with its picture, the pointer stops there.
    box->type = eng::enImageType::SIMPLE;
    eng::RectTransform* window = Rect("window", nullptr, {0, 0}, {200, 1000});
    window->Object().AddComponent<eng::RectMask>();
    box->Object().transform.SetParent(&window->GetTransform(), false);
    eng::Image* hidden = ImageAt("hidden", {300, 500}, {50, 50}, &window->Object());
    world->RunFrames(1);
    queue.Clear();
    ui->Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 1u);  // the one wholly outside is gone
    const eng::ScreenQuad& cut = queue.ScreenQuads()[0];
    EXPECT_FLOAT_EQ(cut.corners[2].x, 200.0f);
    EXPECT_FLOAT_EQ(cut.uvs[2].x, 0.25f);  // a quarter of the picture shows
    std::vector<eng::RaycastHit> hits;
    eng::RaycastGraphics(ui->Canvases(), {150, 150}, hits);
    EXPECT_EQ(hits.size(), 1u);
    eng::RaycastGraphics(ui->Canvases(), {320, 520}, hits);
    EXPECT_TRUE(hits.empty());
    (void)hidden;
}

}  // namespace
