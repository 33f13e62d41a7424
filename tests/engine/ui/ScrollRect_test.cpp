#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace {

using glm::vec2;

// What the area around the view hears.
class SwipeArea : public eng::Component,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler,
                  public eng::IDropHandler {
public:
    std::vector<std::string> heard;
    vec2 dropDelta{0.0f};
    void OnBeginDrag(const eng::PointerEventData&) override { heard.push_back("begin"); }
    void OnDrag(const eng::PointerEventData&) override { heard.push_back("drag"); }
    void OnEndDrag(const eng::PointerEventData&) override { heard.push_back("end"); }
    void OnDrop(const eng::PointerEventData& d) override {
        heard.push_back("drop");
        dropDelta = d.delta;
    }
};

// A swipe area over the whole screen holding a 1000 × 400 view at (40, 700) whose 3000-unit
// content starts at its left edge.
class Scroll : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Image* areaImage = ImageAt("area", {0, 0}, {1080, 1920});
        area = areaImage->Object().AddComponent<SwipeArea>();
        eng::Image* viewImage = ImageAt("view", {40, 700}, {1000, 400}, &areaImage->Object());
        view = viewImage->Object().AddComponent<eng::ScrollRect>();
        view->content = Rect("content", &viewImage->Object(), {0, 0}, {3000, 400});
        world->RunFrames(1);
    }
    float ContentX() const { return view->content->anchoredPosition.x; }
    // Presses at FROM and moves STEP a frame for FRAMES frames, without letting go.
    void Drag(vec2 from, vec2 step, int frames) {
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, from});
        world->RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            eng::Input::PushPointer({eng::enPointerPhase::MOVE, -1, from + step * float(i)});
            world->RunFrames(1);
        }
        at = from + step * float(frames);
    }
    void Release() {
        eng::Input::PushPointer({eng::enPointerPhase::UP, -1, at});
        world->RunFrames(1);
    }

    SwipeArea* area = nullptr;
    eng::ScrollRect* view = nullptr;
    vec2 at{0.0f};
};

TEST_F(Scroll, ADragMovesTheContentAlongItsAxisOnly) {
    Drag({600, 900}, {-20, 7}, 10);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_FLOAT_EQ(ContentX(), -200.0f);                            // with the pointer, from the press
    EXPECT_EQ(view->content->anchoredPosition.y, 0.0f);              // vertical scrolling is off
    EXPECT_NEAR(view->velocity.x, -20 * 60.0f, 20 * 60.0f * 0.25f);  // about the drag's speed
    EXPECT_EQ(view->velocity.y, 0.0f);
}

TEST_F(Scroll, ReleasedItCoastsSlowerEachFrameAndStops) {
    Drag({600, 900}, {-30, 0}, 12);
    Release();
    float speed = std::abs(view->velocity.x);
    ASSERT_GT(speed, 1000.0f);
    float x = ContentX();
    int frames = 0;
    while (view->velocity.x != 0.0f && frames < 2000) {
        world->RunFrames(1);
        ++frames;
        if (view->velocity.x != 0.0f) {
            EXPECT_LT(ContentX(), x);  // still going the drag's way
        }
        EXPECT_LT(std::abs(view->velocity.x), speed);
        x = ContentX();
        speed = std::abs(view->velocity.x);
    }
    EXPECT_EQ(view->velocity.x, 0.0f);
    EXPECT_LT(frames, 600);  // a few seconds at 0.135 kept a second
    world->RunFrames(5);
    EXPECT_EQ(ContentX(), x);  // stopped for good

    // Without inertia it stops where it is let go.
    view->inertia = false;
    Drag({600, 900}, {30, 0}, 12);
    const float released = ContentX();
    Release();
    world->RunFrames(3);
    EXPECT_EQ(view->velocity.x, 0.0f);
    EXPECT_EQ(ContentX(), released);
}

TEST_F(Scroll, DragEventsReachTheAreaAroundAndTheDropCarriesTheLastMove) {
    Drag({600, 900}, {-25, 0}, 3);
    Release();
    EXPECT_EQ(area->heard, (std::vector<std::string>{"begin", "drag", "drag", "drag", "drop", "end"}));
    EXPECT_EQ(area->dropDelta, vec2(-25, 0));  // released where it last moved: the move before counts
}

TEST_F(Scroll, AClampedContentKeepsTheViewCovered) {
    view->movementType = eng::enScrollMovement::CLAMPED;
    Drag({600, 900}, {40, 0}, 5);  // pulling the left edge into the view
    EXPECT_EQ(ContentX(), 0.0f);
    Release();
    Drag({600, 900}, {-400, 0}, 8);  // far past the right end
    EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
    Release();
    world->RunFrames(10);
    EXPECT_FLOAT_EQ(ContentX(), -2000.0f);
    EXPECT_EQ(view->velocity.x, 0.0f);
}

}  // namespace

namespace {

TEST_F(Scroll, ASwipeOverAButtonInTheContentScrollsAndDoesNotTapIt) {
    eng::Image* card = ImageAt("card", {100, 50}, {600, 300}, &view->content->Object());
    auto* button = card->Object().AddComponent<eng::Button>();
    int taps = 0;
    button->onClick.AddListener([&] { ++taps; });
    world->RunFrames(1);
    Drag({500, 900}, {-30, 0}, 4);
    eng::Input::PushPointer({eng::enPointerPhase::MOVE, -1, {500, 900}});  // back over the card
    world->RunFrames(1);
    at = {500, 900};
    Release();
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(button->IsPressed());
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, -1, {500, 900}});
    eng::Input::PushPointer({eng::enPointerPhase::UP, -1, {503, 900}});  // inside the drag threshold
    world->RunFrames(1);
    EXPECT_EQ(taps, 1);
}

}  // namespace
