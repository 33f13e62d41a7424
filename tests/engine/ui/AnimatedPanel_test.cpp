#include "engine/ui/AnimatedPanel.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PanelAnimations.h"
#include "engine/ui/SubtreeTint.h"

namespace {

namespace motion = eng::panel_motion;

// A panel laid out at (100, 200) with a scale of 2, an image on it, and a stock controller.
class Panel : public UiFixture {
protected:
    void Make(eng::AnimatorControllerPtr controller) {
        image = ImageAt("panel", {100, 200}, {600, 400});
        rect = image->Rect();
        rect->localScale = {2, 2, 1};
        animator = image->Object().AddComponent<eng::Animator>(std::move(controller));
        image->Object().AddComponent<eng::AnimatedPanel>();
        world->RunFrames(1);
    }
    float Alpha() const {
        const auto* group = rect->GetComponent<eng::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    glm::vec2 Position() const { return glm::vec2(rect->anchoredPosition); }

    eng::Image* image = nullptr;
    eng::RectTransform* rect = nullptr;
    eng::Animator* animator = nullptr;
};

TEST_F(Panel, ShowGrowsAndFadesInWithAnEaseOutThenHideTakesItAway) {
    Make(motion::WindowController());
    EXPECT_EQ(Alpha(), 1.0f);  // idle: as laid out
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));

    animator->SetTrigger("Show");
    world->RunFrames(1);
    EXPECT_LT(Alpha(), 0.25f);  // the first frame shows the start, not the whole panel
    EXPECT_LT(rect->localScale.x, 2 * 0.95f);
    Seconds(motion::SHOW_SECONDS / 2);
    EXPECT_GT(Alpha(), 0.7f);  // ease-out: most of the way at half time
    Seconds(motion::SHOW_SECONDS);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));
    EXPECT_EQ(Position(), glm::vec2(100, 200));

    // Drawn under the fade.
    animator->SetTrigger("Show");
    world->RunFrames(3);
    eng::RenderQueue queue;
    ui->Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 1u);
    EXPECT_EQ(queue.ScreenQuads()[0].colour.a, Alpha());
    EXPECT_LT(Alpha(), 1.0f);

    animator->SetTrigger("Hide");
    Seconds(motion::HIDE_SECONDS + 0.1f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(rect->localScale.x, 2 * motion::SHOW_FROM_SCALE);

    // Closed and opened again: back at rest before any trigger.
    image->Object().SetActive(false);
    image->Object().SetActive(true);
    world->RunFrames(1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));
}

TEST_F(Panel, AToggleSlidesInWhileShowIsTrueAndBackOut) {
    eng::Image* under = ImageAt("under", {0, 0}, {1080, 1920});
    Make(motion::ToggleController({0, 150}));
    EXPECT_EQ(Position(), glm::vec2(100, 350));
    EXPECT_EQ(Alpha(), 0.0f);
    // Hidden, it lets a tap through to what lies under it; shown, it takes it.
    const auto topAt = [&](glm::vec2 at) {
        std::vector<eng::RaycastHit> hits;
        eng::RaycastGraphics(ui->Canvases(), at, hits);
        return hits.empty() ? nullptr : hits.front().graphic;
    };
    EXPECT_EQ(topAt({300, 500}), under);
    animator->SetBool("Show", true);
    Seconds(0.4f);
    EXPECT_EQ(Position(), glm::vec2(100, 200));
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(topAt({300, 300}), image);
    animator->SetBool("Show", false);
    Seconds(0.4f);
    EXPECT_EQ(Position(), glm::vec2(100, 350));
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(Panel, TheCountdownDropsInOnShowTimerAndPulsesWhileWarned) {
    Make(motion::TimerController({0, 200}));
    EXPECT_EQ(Position(), glm::vec2(100, 200));  // switched on without the trigger: simply there
    animator->SetTrigger("ShowTimer");
    world->RunFrames(1);
    EXPECT_GT(Position().y, 300.0f);
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(Position(), glm::vec2(100, 200));
    EXPECT_EQ(Alpha(), 1.0f);

    animator->SetBool("Show", true);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world->RunFrames(1);
        largest = std::max(largest, rect->localScale.x);
    }
    EXPECT_GT(largest, 2 * 1.08f);
    animator->SetBool("Show", false);
    world->RunFrames(2);
    EXPECT_EQ(rect->localScale, glm::vec3(2, 2, 1));
}

}  // namespace
