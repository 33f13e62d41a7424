/*
 * Tests an on-screen joystick from the drag arithmetic up to the component. The first tests turn a
 * local point on the background into an input vector of length 1 at most. The Joystick tests call
 * the pointer handlers directly: a press moves the background, a drag converts the screen point
 * and sets the input, a release clears it. They also cover drags that give no new input, the
 * fallback to platform axes, and which joystick holds the static instance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ControlFixture.h"
#include "game/control/JoysticController.h"
#include "game/control/ScreenImageRecord.h"

namespace {

constexpr glm::vec2 SIZE(200.0f, 100.0f);

// Local points are measured from the pivot at the bottom-right corner: x in −200..0, y in 0..100.
TEST(JoystickDrag, AcrossTheBackgroundEachAxisSpansMinusOneToOne) {
    struct Row {
        glm::vec2 local;
        glm::vec3 input;
    };
    const float d = 0.70710678f;
    // With u = x / width and v = y / height, the input is (2u + 1, 0, 2v − 1). The last row has u
    // −0.05 and v 0.95, so (0.9, 0.9); its length of about 1.27 exceeds 1 and is cut to 1.
    const std::vector<Row> rows = {
        {{-100, 50}, {0, 0, 0}},         // centre
        {{-100, 75}, {0, 0, 0.5f}},      // short vectors pass unchanged: no dead zone
        {{-150, 50}, {-0.5f, 0, 0}},
        {{0, 50}, {1, 0, 0}},            // right edge: exactly 1
        {{-200, 0}, {-d, 0, -d}},        // corner: cut to length 1, same direction
        {{100, 150}, {d, 0, d}},         // dragged past the rectangle: still length 1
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

// One side of zero or less is enough to give no value, whatever the other side is.
TEST(JoystickDrag, BackgroundWithoutAreaGivesNoInput) {
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {0, 100}));
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {200, 0}));
    EXPECT_FALSE(game::JoystickDragVector({-10, 10}, {-5, 100}));
}

// A background image whose screen-to-local conversion can be made to fail.
class Background : public game::ScreenImageRecord {
public:
    bool convertible = true;
    bool ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const override {
        // While the flag is off the base conversion is not run and the local point stays
        // unwritten.
        return convertible && ScreenImageRecord::ScreenPointToLocalPoint(screen, local);
    }
};

class Joystick : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // Static and shared between tests, so each starts from none and the joystick made below
        // can take it.
        game::JoysticController::Instance = nullptr;
        eng::SceneObject* area = Make("JoystickArea");
        joystick = area->AddComponent<game::JoysticController>();
        background = area->AddComponent<Background>();
        background->size = SIZE;
        joystick->ImgBg = background;
        Frames(1);
    }
    // The phase is MOVE even for presses and releases, as the tests choose the handler by calling
    // it.
    static eng::PointerEvent At(float x, float y) { return {eng::enPointerPhase::MOVE, 0, {x, y}}; }

    game::JoysticController* joystick = nullptr;
    Background* background = nullptr;
};

TEST_F(Joystick, PressMovesTheBackgroundDragSteersReleaseStops) {
    joystick->OnPointerDown(At(400, 300));
    EXPECT_EQ(background->position, glm::vec3(400, 300, 0));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));  // a press alone does not steer

    joystick->OnDrag(At(350, 325));  // local (−50, 25): u −0.25, v 0.25
    EXPECT_NEAR(joystick->InputVector().x, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->InputVector().z, -0.5f, 1e-5f);

    joystick->OnPointerUp(At(350, 325));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
    EXPECT_EQ(background->position, glm::vec3(400, 300, 0));  // the background stays

    joystick->OnPointerDown(At(100, 100));  // a new press: moves it, still no input
    EXPECT_EQ(background->position, glm::vec3(100, 100, 0));
    EXPECT_EQ(joystick->InputVector(), glm::vec3(0.0f));
}

TEST_F(Joystick, FailedConversionOrEmptyBackgroundKeepsTheInput) {
    joystick->OnPointerDown(At(400, 300));
    // Local (0, 50) gives (1, 0, 0). The held input is not zero, so a failed drag that cleared it
    // would be noticed.
    joystick->OnDrag(At(400, 350));
    const glm::vec3 held = joystick->InputVector();
    background->convertible = false;
    joystick->OnDrag(At(250, 250));
    EXPECT_EQ(joystick->InputVector(), held);
    background->convertible = true;
    // Conversion works again here; now the missing area is what keeps the drag from giving a
    // vector.
    background->size = {0, 0};
    joystick->OnDrag(At(250, 250));
    EXPECT_EQ(joystick->InputVector(), held);
}

// A component of exactly 0 hands that axis to the platform, while the other keeps the joystick's
// value: with (0, 0, 0.6), Horizontal reads −0.75 and Vertical 0.6.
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
    // The second joystick is still alive but does not move up; the instance stays empty until a
    // new joystick starts.
    EXPECT_FALSE(game::JoysticController::Instance);
    eng::SceneObject* next = Make("AfterReload");
    auto* replacement = next->AddComponent<game::JoysticController>();
    Frames(1);
    EXPECT_EQ(game::JoysticController::Instance.Get(), replacement);
}

}  // namespace
