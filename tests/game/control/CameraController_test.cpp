/*
 * Tests the camera's zoom and follow in two layers. The first tests feed tables of worked values
 * to the free functions that pick a zoom factor from a team size and move a point towards a goal.
 * The CameraFollow tests run the component in a scene: a size update changes its offset, and
 * frames in the GAME state move it towards its target plus that offset.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ControlFixture.h"
#include "game/control/CameraController.h"
#include "game/control/CameraZoom.h"

namespace {

using game::CameraZoomFactor;

// No value means the size lies in a gap between steps: 9–10, 31–40 or 61–70. Both ends of each
// closed band are listed, so a bound moved by one fails.
TEST(CameraZoom, StepTableBySize) {
    constexpr float S = 2.0f;
    struct Row {
        int size;
        std::optional<float> factor;
    };
    const std::vector<Row> rows = {
        {0, 1.0f},       {8, 1.0f},       {9, std::nullopt},  {10, std::nullopt}, {11, S},        {20, S},
        {21, S * 1.05f}, {30, S * 1.05f}, {31, std::nullopt}, {40, std::nullopt}, {41, S * 1.1f}, {50, S * 1.1f},
        {51, S * 1.15f}, {60, S * 1.15f}, {61, std::nullopt}, {70, std::nullopt}, {71, S * 1.2f}, {80, S * 1.2f},
        {81, S * 1.25f}, {90, S * 1.25f}, {91, S * 1.3f},     {5000, S * 1.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        const std::optional<float> got = CameraZoomFactor(row.size, S);
        ASSERT_EQ(got.has_value(), row.factor.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *row.factor);
        }
    }
}

TEST(CameraZoom, FollowCoversItsShareAndSnapsFromAFactorOfOne) {
    const glm::vec3 from(0.0f), to(10.0f, 0.0f, -20.0f);
    struct Row {
        float dt, smooth, share;
    };
    for (const Row& row :
         std::vector<Row>{{0.1f, 5.0f, 0.5f}, {0.2f, 5.0f, 1.0f}, {0.5f, 5.0f, 1.0f}, {0.0f, 5.0f, 0.0f}}) {
        SCOPED_TRACE(row.dt);
        const glm::vec3 got = game::CameraFollowStep(from, to, row.dt, row.smooth);
        EXPECT_NEAR(got.x, 10.0f * row.share, 1e-4f);
        EXPECT_NEAR(got.z, -20.0f * row.share, 1e-4f);
    }
}

// A player's leader with a follow point, and the main camera following that point.
class CameraFollow : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        world->BeginBatch();  // as a scene build: creation hooks run once everything is set
        leader = Make("Leader");
        leader->SetTag("Player");
        point = Make("CameraTarget", &leader->transform);
        point->transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
        eng::SceneObject* cameraObject = Make("Main Camera");
        camera = cameraObject->AddComponent<game::CameraController>();
        camera->target = point;
        camera->offset = {0.0f, 10.0f, -10.0f};
        camera->sizeOffset = 2.0f;
        camera->playerTeamSize = [this]() { return teamSize; };
        world->EndBatch();
        // Zero seconds also make the follow share 0, so the camera is still at the origin when a
        // test body starts.
        Frames(1, 0.0f);  // scene start: the start offset is saved
    }

    // Sets the player team to SIZE members and tells the camera, as a membership change does.
    void Resize(int size) {
        teamSize = size;
        camera->CameraSizeUpdate();
    }

    eng::SceneObject* leader = nullptr;
    eng::SceneObject* point = nullptr;
    std::optional<int> teamSize = 0;  // the player's team size the camera is told
    game::CameraController* camera = nullptr;
};

TEST_F(CameraFollow, WithoutAPlayerTeamTheZoomStays) {
    Resize(20);
    const glm::vec3 zoomed = camera->offset;
    teamSize = std::nullopt;
    camera->CameraSizeUpdate();
    EXPECT_EQ(camera->offset, zoomed);
    camera->playerTeamSize = nullptr;
    camera->CameraSizeUpdate();
    EXPECT_EQ(camera->offset, zoomed);
}

// In a gap the step before decides: 10 keeps 1.0 after 8 but 2.0 after 11. Factors multiply the
// start offset, not the current one, so size 30 takes y from 20 to 21, not to 42.
TEST_F(CameraFollow, SizesBetweenStepsKeepTheStepTheyCameFrom) {
    const glm::vec3 start(0.0f, 10.0f, -10.0f);
    struct Step {
        int size;
        float factor;  // of the start offset, after the change
    };
    // Grows through every gap, then shrinks back through them.
    const std::vector<Step> path = {
        {8, 1.0f},  {10, 1.0f}, {11, 2.0f}, {10, 2.0f}, {30, 2.1f}, {35, 2.1f},  {45, 2.2f}, {35, 2.2f},
        {30, 2.1f}, {55, 2.3f}, {65, 2.3f}, {75, 2.4f}, {91, 2.6f}, {400, 2.6f}, {9, 2.6f},  {3, 1.0f},
    };
    for (const Step& step : path) {
        SCOPED_TRACE(step.size);
        Resize(step.size);
        EXPECT_NEAR(camera->offset.y, start.y * step.factor, 1e-4f);
        EXPECT_NEAR(camera->offset.z, start.z * step.factor, 1e-4f);
    }
}

TEST_F(CameraFollow, FollowsOnlyInAMatchAndOnlyWithALiveTarget) {
    leader->transform.SetPosition({100.0f, 0.0f, 0.0f});
    SetState(game::enGameState::MENU);
    Frames(3);
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0.0f));

    SetState(game::enGameState::GAME);
    Frames(1, 0.1f);  // half the way with smooth 5
    EXPECT_NEAR(camera->GetTransform().Position().x, 50.0f, 1e-3f);
    Frames(1, 0.25f);  // a long frame snaps
    // The goal is 100 from the leader, 1 from the point's local height, and the offset (0, 10,
    // −10). 0.25 × 5 is above 1, so the match is exact.
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(100.0f, 11.0f, -10.0f));

    const glm::vec3 before = camera->GetTransform().Position();
    // Only the point goes; the leader lives on and moves, so a camera that turned to the leader
    // would be caught.
    world->Destroy(point);
    Frames(1);
    leader->transform.SetPosition({-50.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(camera->GetTransform().Position(), before);
}

}  // namespace
