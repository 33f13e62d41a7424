/*
 * Draws small canvases without a window and reads back the quads they leave in a render queue. The
 * first test runs a frame through a render service on the null renderer, whose stats give only a
 * count, and then has the UI service draw again into a queue of its own, where order, corners and
 * texture coordinates can be read. The second sets the screen size by hand and works with the UI
 * service alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiService.h"

namespace {

// Anchors the image to opposite corners of its parent, so it covers the canvas at whatever output
// size, and colour tells the resulting quads apart.
eng::Image* AddImage(eng::World& world, eng::Canvas& canvas, const char* name, glm::vec4 colour) {
    eng::SceneObject* o = world.CreateObject(name, &canvas.GetTransform());
    o->AddComponent<eng::RectTransform>()->SetStretch({0, 0}, {1, 1});
    auto* image = o->AddComponent<eng::Image>();
    image->SetColor(colour);
    return image;
}

// Two canvases in one drawing service's overlay, on the headless renderer.
TEST(UiDraw, CanvasesComposeInTheOverlayBySortingOrder) {
    eng::World world;
    auto& render = world.AddService<eng::RenderService>(eng::CreateNullRenderer());
    render.SetOutputSize(540, 960);
    world.CreateObject("Main Camera")->AddComponent<eng::CameraComponent>();
    auto* hud = world.CreateObject("Hud")->AddComponent<eng::Canvas>();
    auto* popup = world.CreateObject("Popup")->AddComponent<eng::Canvas>();
    popup->sortingOrder = 5;
    hud->sortingOrder = 1;
    // The upper canvas gets its image first, so the expected order cannot come from the order in
    // which the images were made.
    AddImage(world, *popup, "dim", {0, 0, 0, 0.5f});
    AddImage(world, *hud, "bar", {1, 0, 0, 1});
    eng::Image* half = AddImage(world, *hud, "fill", {0, 1, 0, 1});
    half->fillMethod = eng::enFillMethod::HORIZONTAL;
    half->fillAmount = 0.25f;
    world.RunFrames(1);
    EXPECT_EQ(render.FrameStats().screenQuads, 3u);

    eng::RenderQueue queue;
    eng::UiService::Of(world).Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 3u);
    EXPECT_EQ(queue.ScreenQuads()[0].colour, glm::vec4(1, 0, 0, 1));  // the lower canvas first
    const eng::ScreenQuad& fill = queue.ScreenQuads()[1];
    EXPECT_FLOAT_EQ(fill.corners[2].x, 540 * 0.25f);  // a quarter of the width, from the left
    EXPECT_FLOAT_EQ(fill.uvs[2].x, 0.25f);
    EXPECT_EQ(queue.ScreenQuads()[2].colour, glm::vec4(0, 0, 0, 0.5f));

    // Shapes become textures of this renderer once.
    const eng::TextureHandle ring = eng::UiService::Of(world).Shape(eng::enUiShape::RING);
    EXPECT_TRUE(ring);
    EXPECT_EQ(eng::UiService::Of(world).Shape(eng::enUiShape::RING), ring);
}

TEST(UiDraw, RawImageShowsItsWindowOfTheTexture) {
    eng::World world;
    eng::UiService::Of(world).SetScreenSize({1080, 1920});
    auto* canvas = world.CreateObject("Canvas")->AddComponent<eng::Canvas>();
    eng::SceneObject* o = world.CreateObject("preview", &canvas->GetTransform());
    o->AddComponent<eng::RectTransform>()->SetFixed({0, 0}, {200, 100}, {0, 0});
    auto* raw = o->AddComponent<eng::RawImage>();
    raw->texture = eng::TextureHandle{7};
    raw->uvRect = {0.5f, 0.0f, 0.5f, 0.5f};  // the bottom-right quarter
    world.RunFrames(1);
    eng::RenderQueue queue;
    eng::UiService::Of(world).Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 1u);
    const eng::ScreenQuad& q = queue.ScreenQuads()[0];
    EXPECT_EQ(q.texture, eng::TextureHandle{7});
    EXPECT_EQ(q.uvs[0], glm::vec2(0.5f, 1.0f));  // bottom-left: rows from the top, so v turns over
    // Top-right: u is 0.5 + 0.5 = 1, and v is 1 - (0 + 0.5) = 0.5.
    EXPECT_EQ(q.uvs[2], glm::vec2(1.0f, 0.5f));
    raw->rowsFromBottom = true;  // a camera's render target
    // The queue is not cleared, so this draw's quad is appended after the first and read at index
    // 1. With rows counted from the bottom v is not turned over, and the bottom-left corner gets 0
    // where it had 1.
    eng::UiService::Of(world).Draw(queue);
    EXPECT_EQ(queue.ScreenQuads()[1].uvs[0], glm::vec2(0.5f, 0.0f));
}

}  // namespace
