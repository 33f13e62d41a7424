#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ControlFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "game/control/JoysticController.h"

namespace {

constexpr glm::vec2 SIZE(200.0f, 100.0f);

// Local points are measured from the pivot at the bottom-right corner: x in −200..0, y in 0..100.
TEST(JoystickDrag, AcrossTheBackgroundEachAxisSpansMinusOneToOne) {
    struct Row {
        glm::vec2 local;
        glm::vec3 input;
    };
    const float d = 0.70710678f;
    const std::vector<Row> rows = {
        {{-100, 50}, {0, 0, 0}},     // centre
        {{-100, 75}, {0, 0, 0.5f}},  // short vectors pass unchanged: no dead zone
        {{-150, 50}, {-0.5f, 0, 0}},
        {{0, 50}, {1, 0, 0}},      // right edge: exactly 1
        {{-200, 0}, {-d, 0, -d}},  // corner: cut to length 1, same direction
        {{100, 150}, {d, 0, d}},   // dragged past the rectangle: still length 1
        {{-10, 95}, glm::normalize(glm::vec3(0.9f, 0, 0.9f))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.local.x << "," << row.local.y);
        const std::optional<glm::vec3> got = game::JoystickDragVector(row.local, SIZE);
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->x, row.input.x, 1e-5f);
        EXPECT_EQ(got->y, 0.0f);
        EXPECT_NEAR(got->z, row.input.z, 1e-5f);
    }
}

TEST(JoystickDrag, BackgroundWithoutAreaGivesNoInput) {
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {0, 100}));
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {200, 0}));
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {-5, 100}));
}

// A full-screen touch area carrying the joystick on a canvas of one pixel per unit, and the
// background inside it, its pivot at the bottom-right corner.
class Joystick : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        game::JoysticController::Instance = nullptr;
        eng::UiService::Of(*world).SetScreenSize({1080, 1920});
        eng::SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::SceneObject* area = Make("JoystickArea", &canvas->transform);
        area->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
        area->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0});  // invisible, but takes the pointer
        joystick = area->AddComponent<game::JoysticController>();
        eng::SceneObject* bg = Make("JoystickBg", &area->transform);
        background = bg->AddComponent<eng::RectTransform>();
        background->SetFixed({0, 0}, SIZE, {1, 0});
        joystick->ImgBg = bg->AddComponent<eng::Image>();
        joystick->ImgBg->raycastTarget = false;
        Frames(1);
    }
    static eng::PointerEventData At(float x, float y) {
        eng::PointerEventData d;
        d.pointerId = 0;
        d.position = {x, y};
        return d;
    }
    glm::vec3 BackgroundPosition() const { return background->Position(); }

    game::JoysticController* joystick = nullptr;
    eng::RectTransform* background = nullptr;
};

TEST_F(Joystick, PressCentresTheBackgroundDragSteersReleaseStops) {
    // The pivot is the bottom-right corner: half the size right of and below the press.
    joystick->OnPointerDown(At(400, 300));
    EXPECT_EQ(BackgroundPosition(), glm::vec3(500, 250, 0));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));  // a press alone does not steer

    joystick->OnDrag(At(400, 300));  // no move from the press: no input
    EXPECT_NEAR(glm::length(joystick->InputVector()), 0.0f, 1e-5f);

    joystick->OnDrag(At(450, 325));  // local (−50, 75): u −0.25, v 0.75
    EXPECT_NEAR(joystick->InputVector().x, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->InputVector().z, 0.5f, 1e-5f);

    joystick->OnPointerUp(At(450, 325));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
    EXPECT_EQ(BackgroundPosition(), glm::vec3(500, 250, 0));  // the background stays

    joystick->OnPointerDown(At(100, 100));  // a new press: moves it, still no input
    EXPECT_EQ(BackgroundPosition(), glm::vec3(200, 50, 0));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
}

TEST_F(Joystick, FailedConversionOrEmptyBackgroundKeepsTheInput) {
    joystick->OnPointerDown(At(400, 300));
    joystick->OnDrag(At(400, 350));
    const glm::vec3 held = joystick->InputVector();
    background->localEulerAngles = {0, 90, 0};  // turned edge-on: the screen point has no local point
    joystick->OnDrag(At(250, 250));
    EXPECT_EQ(joystick->InputVector(), held);
    background->localEulerAngles = {0, 0, 0};
    background->sizeDelta = {0, 0};
    joystick->OnDrag(At(250, 250));
    EXPECT_EQ(joystick->InputVector(), held);
}

TEST_F(Joystick, EachAxisFallsBackToThePlatformAxisOnItsOwn) {
    eng::Input::SetAxis("Horizontal", -0.75f);
    eng::Input::SetAxis("Vertical", 0.25f);
    EXPECT_EQ(joystick->Horizontal(), -0.75f);
    EXPECT_EQ(joystick->Vertical(), 0.25f);

    joystick->_inputVector = {0.0f, 0.0f, 0.6f};  // straight up on the joystick
    EXPECT_EQ(joystick->Horizontal(), -0.75f);
    EXPECT_EQ(joystick->Vertical(), 0.6f);

    joystick->_inputVector = {0.3f, 0.0f, 0.0f};
    EXPECT_EQ(joystick->Horizontal(), 0.3f);
    EXPECT_EQ(joystick->Vertical(), 0.25f);
}

TEST_F(Joystick, FirstLiveJoystickIsTheInstanceUntilItsObjectGoes) {
    EXPECT_EQ(game::JoysticController::Instance.Get(), joystick);
    eng::SceneObject* other = Make("SecondArea");
    other->AddComponent<game::JoysticController>();
    Frames(1);
    EXPECT_EQ(game::JoysticController::Instance.Get(), joystick);

    world->Destroy(&joystick->Object());
    Frames(1);
    EXPECT_FALSE(game::JoysticController::Instance);
    eng::SceneObject* next = Make("AfterReload");
    auto* replacement = next->AddComponent<game::JoysticController>();
    Frames(1);
    EXPECT_EQ(game::JoysticController::Instance.Get(), replacement);
}

TEST_F(Joystick, TouchAndMouseReachItThroughTheEventSystem) {
    for (int id : {-1, 4}) {
        SCOPED_TRACE(id);
        eng::Input::PushPointer({eng::enPointerPhase::DOWN, id, {600, 500}});
        Frames(1);
        EXPECT_EQ(BackgroundPosition(), glm::vec3(700, 450, 0));  // centred on the press
        EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
        eng::Input::PushPointer({eng::enPointerPhase::MOVE, id, {650, 525}});  // local (−50, 75)
        Frames(1);
        EXPECT_NEAR(joystick->InputVector().x, 0.5f, 1e-5f);
        EXPECT_NEAR(joystick->InputVector().z, 0.5f, 1e-5f);
        eng::Input::PushPointer({eng::enPointerPhase::UP, id, {650, 525}});
        Frames(1);
        EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
    }
}

}  // namespace
