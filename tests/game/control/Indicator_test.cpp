/*
 * Tests how a tracked object is shown on screen: by a marker while it is in view, by an arrow near
 * the screen's edge while it is not. The placement tests check the pure functions for visibility,
 * arrow position and arrow angle. The scene tests join a camera, an overlay and an indicator, move
 * the object and read the two images. The last one follows an arrow whose target is destroyed,
 * counting colour writes to show that it fades once and not on each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ControlFixture.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/control/Indicator.h"
#include "game/control/IndicatorPlacement.h"

namespace {

constexpr float W = 540.0f;
constexpr float H = 960.0f;

TEST(IndicatorPlacement, OnScreenOnlyStrictlyInsideAndInFront) {
    struct Row {
        glm::vec3 s;
        bool on;
    };
    const std::vector<Row> rows = {
        {{270, 480, 10}, true}, {{0, 480, 10}, false},  {{W, 480, 10}, false},    {{270, 0, 10}, false},
        {{270, H, 10}, false},  {{270, 480, 0}, false}, {{270, 480, -10}, false}, {{1, 1, 0.01f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.s.x << "," << row.s.y << "," << row.s.z);
        EXPECT_EQ(game::IsOnScreen(row.s, W, H), row.on);
    }
}

// The arrow sits 80 in from the left, right and top, but 330 up from the bottom. An axis moves
// only when strictly beyond its edge: x = 0 stays 0, and y = 100 stays 100 though it is under 330.
// Behind the camera both coordinates change sign to pick the side: (600, 500) counts as (−600,
// −500), left and below, so (80, 330). An axis that needs no move keeps its raw value.
TEST(IndicatorPlacement, ArrowSitsAtTheEdgeOnTheObjectsSide) {
    struct Row {
        const char* where;
        glm::vec3 s;
        glm::vec2 arrow;
    };
    const std::vector<Row> rows = {
        {"right, vertically inside: keeps its y", {700, 400, 5}, {W - 80, 400}},
        {"left", {-30, 500, 5}, {80, 500}},
        {"above", {200, 1200, 5}, {200, H - 80}},
        {"below: higher margin", {300, -40, 5}, {300, 330}},
        {"right and above", {900, 1500, 5}, {W - 80, H - 80}},
        {"left and below", {-10, -10, 5}, {80, 330}},
        {"on the left edge, inside vertically", {0, 100, 5}, {0, 100}},
        {"behind, mirrored inside: keeps the raw point", {-200, -500, -5}, {-200, -500}},
        {"behind, mirrored to the left and below", {600, 500, -5}, {80, 330}},
        {"behind, mirrored above and right", {-800, -1200, -5}, {W - 80, H - 80}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        const game::ArrowPlacement a = game::PlaceArrow(row.s, {1, 0, 0}, W, H);
        EXPECT_FLOAT_EQ(a.position.x, row.arrow.x);
        EXPECT_FLOAT_EQ(a.position.y, row.arrow.y);
        EXPECT_EQ(a.position.z, 0.0f);
    }
}

// A negative angle is clockwise. Depth plays no part, as (1, 1, −5) still gives −45, and the
// screen point is the same in each row because the angle comes from the local direction.
TEST(IndicatorPlacement, ArrowTurnsClockwiseFromCameraUpTowardTheObject) {
    struct Row {
        glm::vec3 local;
        float degrees;
    };
    const std::vector<Row> rows = {
        {{0, 1, 5}, 0.0f}, {{1, 0, 5}, -90.0f}, {{-1, 0, 5}, 90.0f}, {{1, 1, -5}, -45.0f}, {{0, -1, 5}, -180.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.local.x << "," << row.local.y);
        EXPECT_NEAR(game::PlaceArrow({-50, 0, 1}, row.local, W, H).angleZ, row.degrees, 1e-3f);
    }
}

// An overlay image that counts colour writes.
class CountingImage : public eng::Image {
public:
    int colorWrites = 0;
    void SetColor(const glm::vec4& rgba) override {
        ++colorWrites;
        Image::SetColor(rgba);
    }
    glm::vec3 Position() const { return Rect()->Position(); }
    float AngleZ() const { return Rect()->LocalEulerAngles().z; }
};

// A main camera at the origin looking along +z over a 540 × 960 view, and one tracked object.
class IndicatorScene : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        eng::SceneObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<eng::CameraComponent>();  // 540 × 960 without a drawing service
        eng::SceneObject* overlay = Make("Overlay");
        overlay->AddComponent<eng::Canvas>();  // the screen is the camera's 540 × 960
        marker = OverlayImage("Marker", overlay);
        arrow = OverlayImage("Arrow", overlay);
        // Full alpha and three distinct channels, so a fade shows as alpha 0 with the colour kept.
        arrow->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        tracked = Make("Bot");
        indicator = tracked->AddComponent<game::Indicator>();
        indicator->OnScreenSprite = marker;
        indicator->OffScreenSprite = arrow;
        Frames(1);  // scene start: the indicator takes its object
    }

    CountingImage* OverlayImage(const char* name, eng::SceneObject* canvas) {
        eng::SceneObject* o = Make(name, &canvas->transform);
        o->AddComponent<eng::RectTransform>()->SetFixed({0, 0}, {90, 90});
        return o->AddComponent<CountingImage>();
    }

    // Places the images without running a frame, so they can be read straight after.
    void PlaceAt(const glm::vec3& world) {
        tracked->transform.SetPosition(world);
        indicator->PlaceIndicators();
    }

    eng::SceneObject* tracked = nullptr;
    game::Indicator* indicator = nullptr;
    CountingImage* marker = nullptr;
    CountingImage* arrow = nullptr;
};

TEST_F(IndicatorScene, MarkerFollowsAnObjectOnScreenAndTheArrowGoesOff) {
    // Straight ahead projects to the centre (270, 480), and z carries the distance of 10.
    PlaceAt({0, 0, 10});
    EXPECT_FALSE(arrow->Enabled());
    EXPECT_NEAR(marker->Position().x, W / 2, 0.01f);
    EXPECT_NEAR(marker->Position().y, H / 2, 0.01f);
    EXPECT_NEAR(marker->Position().z, 10.0f, 1e-4f);
}

TEST_F(IndicatorScene, OffScreenShowsTheTurnedArrowAndLeavesTheMarker) {
    PlaceAt({0, 0, 10});
    const glm::vec3 markerWas = marker->Position();
    PlaceAt({100, 0, 10});  // far right of the view
    EXPECT_TRUE(arrow->Enabled());
    EXPECT_FLOAT_EQ(arrow->Position().x, W - 80);
    EXPECT_NEAR(arrow->Position().y, H / 2, 0.01f);
    EXPECT_NEAR(arrow->AngleZ(), -90.0f, 1e-3f);
    EXPECT_EQ(marker->Position(), markerWas);

    PlaceAt({0, -3, -10});  // behind and below: points down
    EXPECT_TRUE(arrow->Enabled());
    // Straight down may read back as 180 or −180, the same turn, hence the absolute value.
    EXPECT_NEAR(std::abs(arrow->AngleZ()), 180.0f, 1e-3f);
}

TEST_F(IndicatorScene, DestroyedTargetFadesTheArrowOnceAndKeepsItEnabled) {
    PlaceAt({100, 0, 10});
    ASSERT_TRUE(arrow->Enabled());
    // A separate indicator tracking the object, so it outlives it.
    eng::SceneObject* watcher = Make("Watcher");
    auto* remote = watcher->AddComponent<game::Indicator>();
    remote->OnScreenSprite = marker;
    remote->OffScreenSprite = arrow;
    Frames(1);
    // Assigned after the frame in which the new indicator takes its own object, so it holds the
    // bot when that is destroyed.
    remote->obj = tracked;
    world->Destroy(tracked);
    Frames(1);

    const int writesAfterOwnFade = arrow->colorWrites;  // the carried indicator fades as it goes
    EXPECT_EQ(arrow->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    // Alpha is already 0, so these calls must not write the colour again.
    for (int i = 0; i < 3; ++i) remote->PlaceIndicators();
    EXPECT_EQ(arrow->colorWrites, writesAfterOwnFade);
    EXPECT_TRUE(arrow->Enabled());

    arrow->SetColor({0.2f, 0.4f, 0.6f, 0.5f});  // shown again by someone else: faded once more
    const int writesAfterShown = arrow->colorWrites;
    // The first call fades from 0.5; the second finds 0 and writes nothing, hence exactly one more
    // write.
    remote->PlaceIndicators();
    remote->PlaceIndicators();
    EXPECT_EQ(arrow->colorWrites, writesAfterShown + 1);
    EXPECT_EQ(arrow->Color().a, 0.0f);
}

}  // namespace
