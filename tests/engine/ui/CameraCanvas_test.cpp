/*
 * Draws and raycasts a canvas shown through a camera beside an overlay canvas, and checks where
 * its images land and which canvas wins. Images are placed in 1080 × 1920 canvas units while the
 * screen is half that size, so an expected pixel is half the unit value. Drawing is checked by
 * reading quads back from a render queue, pointing by handing screen points to the raycaster. Quad
 * corners run bottom-left, bottom-right, top-right, top-left, and the edge measurements rely on
 * that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/ui/GraphicRaycaster.h"

namespace {

using glm::vec2;

// A camera canvas in front of a camera at the origin looking along +z, on a 540 × 960 screen
// (the camera's default view), beside the fixture's overlay canvas.
class CameraCanvas : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ui->SetScreenSize({540, 960});
        camera = world->CreateObject("Tutorial Camera")->AddComponent<eng::CameraComponent>();
        onCamera = world->CreateObject("Tutorial Canvas")->AddComponent<eng::Canvas>();
        onCamera->renderMode = eng::enCanvasRenderMode::SCREEN_SPACE_CAMERA;
        onCamera->worldCamera = camera;
        onCamera->planeDistance = 10.0f;
        world->RunFrames(1);
    }
    // Each call fills a fresh queue, so the quad counts below cover one draw and not the sum of
    // several.
    std::vector<eng::ScreenQuad> Drawn() {
        eng::RenderQueue queue;
        ui->Draw(queue);
        return queue.ScreenQuads();
    }
    eng::CameraComponent* camera = nullptr;
    eng::Canvas* onCamera = nullptr;
};

TEST_F(CameraCanvas, AFlatCanvasFillsTheCamerasViewAndATurnedOneShowsPerspective) {
    eng::Image* card = ImageAt("card", {340, 760}, {400, 400}, &onCamera->Object());  // centred on 1080 × 1920
    world->RunFrames(1);
    std::vector<eng::ScreenQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].corners[0].x, 170.0f, 0.01f);  // half the reference size on a half-size view
    EXPECT_NEAR(quads[0].corners[0].y, 380.0f, 0.01f);
    EXPECT_NEAR(quads[0].corners[2].x, 370.0f, 0.01f);
    EXPECT_NEAR(quads[0].corners[2].y, 580.0f, 0.01f);

    // Turned about its upright axis: the edge that comes nearer the camera grows.
    card->Rect()->pivot = {0.5f, 0.5f};
    // With the pivot now in the middle, this position keeps the card where it was: 340 + 400 / 2 =
    // 540 and 760 + 400 / 2 = 960.
    card->Rect()->anchoredPosition = {540, 960, 0};
    card->Rect()->localEulerAngles = {0, 40, 0};
    // No frame is run after the turn, so the draw itself has to pick up the changed rect.
    quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    const float left = quads[0].corners[3].y - quads[0].corners[0].y;
    const float right = quads[0].corners[2].y - quads[0].corners[1].y;
    EXPECT_GT(std::abs(left - right), 5.0f);

    // On the overlay the same card keeps its edges equal.
    card->Object().transform.SetParent(&canvas->GetTransform(), false);
    world->RunFrames(1);
    quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    // Without perspective, a turn about the upright axis narrows the card but leaves both side
    // edges the same height.
    EXPECT_NEAR(quads[0].corners[3].y - quads[0].corners[0].y, quads[0].corners[2].y - quads[0].corners[1].y, 1e-3f);
}

// Makes a round trip: Point turns a local point into a screen pixel, and ScreenPointToLocalPoint
// must bring that pixel back to within 0.05 units. The card reaches 300 units each way from its
// centred pivot, so the three sample points lie on it and the same pixels must also hit it.
TEST_F(CameraCanvas, PointersHitThroughTheCameraAndLandOnTheRightLocalPoint) {
    eng::Image* card = ImageAt("card", {540, 960}, {600, 600}, &onCamera->Object());
    card->Rect()->pivot = {0.5f, 0.5f};
    card->Rect()->localEulerAngles = {25, 35, 0};
    world->RunFrames(1);
    const eng::RectFrame frame = card->Rect()->Frame();
    for (const vec2 local : {vec2(0, 0), vec2(-250, 120), vec2(280, -270)}) {
        const vec2 screen = frame.Point(local);
        vec2 back;
        ASSERT_TRUE(eng::ScreenPointToLocalPoint(frame, screen, camera, back));
        EXPECT_NEAR(back.x, local.x, 0.05f);
        EXPECT_NEAR(back.y, local.y, 0.05f);
        std::vector<eng::RaycastHit> hits;
        eng::RaycastGraphics(ui->Canvases(), screen, hits);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().graphic, card);
        EXPECT_EQ(hits.front().canvas->EventCamera(), camera);
    }
    std::vector<eng::RaycastHit> hits;
    // 400 is past the half-width of 300 but still on the card's plane, so a raycast that tested
    // the plane without the rect would fail here.
    eng::RaycastGraphics(ui->Canvases(), frame.Point({400, 0}), hits);  // beside the turned card
    EXPECT_TRUE(hits.empty());
}

TEST_F(CameraCanvas, OverlaysLieAboveAndATextureCameraDrawsNoCanvasInTheWindow) {
    // The orders are set against the expected result: by number alone the camera canvas would come
    // last and on top.
    onCamera->sortingOrder = 50;
    canvas->sortingOrder = -50;
    ImageAt("in the picture", {0, 0}, {1080, 1920}, &onCamera->Object())->SetColor({1, 0, 0, 1});
    ImageAt("over it", {0, 0}, {1080, 1920})->SetColor({0, 0, 1, 1});
    world->RunFrames(1);
    std::vector<eng::ScreenQuad> quads = Drawn();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].colour, glm::vec4(0, 0, 1, 1));  // the overlay last, whatever the orders
    std::vector<eng::RaycastHit> hits;
    eng::RaycastGraphics(ui->Canvases(), {100, 100}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits.front().canvas, canvas);

    // Without its camera a camera canvas is an overlay again.
    onCamera->worldCamera = nullptr;
    EXPECT_EQ(onCamera->EventCamera(), nullptr);
    // Put back, because the next step needs a camera that is set but renders elsewhere.
    onCamera->worldCamera = camera;

    camera->SetTargetTexture(eng::RenderTargetHandle{9}, 256, 256);
    quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour, glm::vec4(0, 0, 1, 1));
}

}  // namespace
