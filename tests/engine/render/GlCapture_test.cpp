// Draws a city block, 2,000 instanced people with shadows, cars, a line and labels through the GL
// backend and writes the picture as a PNG. Needs a display (run under xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/procedural/CarBuilder.h"
#include "engine/render/procedural/Effects.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/procedural/PersonClips.h"
#include "engine/render/procedural/SampleCity.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace eng {
namespace {

constexpr glm::vec4 LABEL_YELLOW{1.0f, 0.9f, 0.0f, 1.0f};

// Gives each test its own window, GL renderer and glyph atlas. The mesh handles belong to that
// renderer and are made on the first BuildScene, so a test that fills the queue by hand never pays
// for them.
class GlCapture : public testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none. Skipping or a failed ASSERT in SetUp keeps the test
        // body from running, so the bodies use the pointers without checking them.
        if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run to draw";
        // OpenGL calls need a current context and CreateGlRenderer is given no window, so the
        // window has to be open first.
        auto opened = Window::Create(WindowSettings{});
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        window = std::move(*opened);
        auto made = CreateGlRenderer();
        ASSERT_TRUE(made) << made.ErrorMessage();
        renderer = std::move(*made);
        auto loaded = GlyphAtlas::Load(GlyphAtlas::DEFAULT_FONT, 48);
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        atlas = std::move(*loaded);
    }

    // Fills the queue with the demo scene at `time` seconds.
    void BuildScene(int people, float time) {
        // The city handle stands for all the meshes: once it is set, later calls reuse them and
        // only refill the queue.
        if (!city) {
            city = renderer->CreateMesh(BuildCity(SampleCityBlock()));
            for (const PersonStyle& s : PersonSkins()) skins.push_back(renderer->CreateMesh(BuildPerson(s)));
            neutral = renderer->CreateMesh(BuildPerson(NeutralPersonStyle()));
            shadow = renderer->CreateMesh(BuildBlobShadow());
            car = renderer->CreateMesh(BuildCar({0.95f, 0.25f, 0.2f, 1}));
        }
        queue.Clear();
        // The city must go in first as a single instance: the shadow loop below counts on people
        // starting at index 1.
        queue.AddMesh(city, Material{}, glm::mat4(1));
        const int groups = static_cast<int>(skins.size()) + 1;
        const int columns = 50;
        for (int g = 0; g < groups; ++g) {
            // The remainder goes one each to the first groups. With 13 groups, 2000 people give
            // 153 each and 11 left over, so groups 0 to 10 get 154 and the last two 153.
            const int count = people / groups + (g < people % groups ? 1 : 0);
            const MeshHandle mesh = g == 0 ? neutral : skins[static_cast<size_t>(g - 1)];
            std::span<InstanceData> batch = queue.AddInstances(mesh, Material{}, static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                // Numbers people across the groups, so each n from 0 to people - 1 comes up once
                // and skins are mixed on the grid. With 13 groups, i = 2 and g = 3 give 29, which
                // is row 0, column 29.
                const int n = i * groups + g;
                const float x = -30.0f + 1.3f * static_cast<float>(n % columns),
                            z = -14.0f + 1.4f * static_cast<float>(n / columns);
                const auto clip = static_cast<enPersonClip>(n % 4);
                // Translation times rotation turns each person on the spot and then moves them;
                // the other order would swing them around the origin. The angle runs from 0 to 1.8
                // radians.
                batch[static_cast<size_t>(i)].model =
                    glm::rotate(glm::translate(glm::mat4(1), {x, 0, z}), 0.3f * static_cast<float>(n % 7), {0, 1, 0});
                // The phase stays below 1, a fraction of a cycle, and keeps neighbours from moving
                // in step.
                batch[static_cast<size_t>(i)].pose = EvaluatePersonClip(clip, time, static_cast<float>(n % 13) / 13.0f);
            }
        }
        std::span<InstanceData> shadows = queue.AddInstances(shadow, ShadowMaterial(), static_cast<size_t>(people));
        for (size_t i = 0; i < shadows.size(); ++i) {
            // Skips the city at index 0. Column 3 of the model matrix is the person's translation,
            // so each shadow takes the position without the turn.
            const glm::vec3 at = glm::vec3(queue.Instances()[i + 1].model[3]);
            shadows[i].model = glm::scale(glm::translate(glm::mat4(1), at + glm::vec3(0, 0.05f, 0)), glm::vec3(0.45f));
        }
        queue.AddMesh(car, Material{}, glm::translate(glm::mat4(1), {4, 0, -2}));
        queue.AddMesh(car, Material{{0.3f, 0.5f, 1.0f, 1}},
                      glm::rotate(glm::translate(glm::mat4(1), {-5, 0, 14}), 1.57f, {0, 1, 0}));
        const glm::vec3 path[] = {{-20, 0.3f, -18}, {0, 0.3f, -18}, {10, 0.3f, -8}};
        queue.AddLine(path, 0.4f, {0.1f, 0.9f, 0.3f, 1});
        queue.AddLabel({-2, 3.2f, 0}, "Игрок 125", LABEL_YELLOW, 1.6f, atlas.get());
        queue.AddLabel({8, 3.2f, 10}, "Bot 48", {1, 0.2f, 0.6f, 1}, 1.6f, atlas.get());
        ScreenQuad bar;
        bar.SetRect({20, 900}, {520, 940});
        bar.colour = {0, 0, 0, 0.5f};
        queue.AddScreenQuad(bar);
    }

    // Takes the size of the picture being drawn, so that the projection has the same proportions
    // as the target.
    Camera GameCamera(int width, int height) const {
        Camera cam;
        cam.pixelWidth = width;
        cam.pixelHeight = height;
        cam.position = {0, 24, -26};
        cam.LookAt({0, 0, 2});
        return cam;
    }

    // Members are destroyed in reverse order, so the atlas and the renderer go while the window is
    // still open.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<GlyphAtlas> atlas;
    RenderQueue queue;
    MeshHandle city, neutral, shadow, car;
    std::vector<MeshHandle> skins;
};

// Counts pixels whose red, green and blue each lie within the tolerance; alpha is ignored. Colours
// are cut to whole numbers, so 0.9 becomes 229. Writing the bound as i + 3 < size avoids unsigned
// wrap-around on an empty buffer.
size_t CountNear(const std::vector<uint8_t>& rgba, glm::vec4 colour, int tolerance) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int dr = rgba[i] - static_cast<int>(colour.r * 255), dg = rgba[i + 1] - static_cast<int>(colour.g * 255),
                  db = rgba[i + 2] - static_cast<int>(colour.b * 255);
        if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance) ++n;
    }
    return n;
}

TEST_F(GlCapture, OffScreenTargetAtTwiceTheWindowSizeBecomesAPng) {
    const int scale = 2;
    const int w = window->DrawableWidth() * scale, h = window->DrawableHeight() * scale;
    const Result<RenderTargetHandle> made = renderer->CreateRenderTarget(w, h);
    ASSERT_TRUE(made) << made.ErrorMessage();
    const RenderTargetHandle target = *made;
    BuildScene(2000, 0.4f);
    const Camera cam = GameCamera(w, h);
    FrameDesc frame;
    frame.camera = &cam;
    frame.target = target;
    // The same factor that enlarged the target is given to the overlay.
    frame.overlayScale = static_cast<float>(scale);
    renderer->Render(queue, frame);
    // 2000 people and 2000 shadows make the 4000; the city and the two cars come on top.
    EXPECT_GE(renderer->Stats().instances, 4000u);
    EXPECT_EQ(renderer->Stats().labels, 2u);

    Result<Pixels> read = renderer->ReadPixels(target);
    ASSERT_TRUE(read) << read.ErrorMessage();
    const std::vector<uint8_t>& rgba = read->rgba;
    const int rw = read->width, rh = read->height;
    ASSERT_EQ(rw, w);
    // The sizes must match before pixels are judged. At four bytes a pixel, rgba.size() / 8 below
    // is half the picture, so under half may resemble the first pixel.
    ASSERT_EQ(rh, h);
    // A drawn scene, not one flat colour, with the label's yellow on it.
    EXPECT_LT(CountNear(rgba, glm::vec4(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1), 4), rgba.size() / 8);
    // The yellow is (255, 229, 0), so a pixel counts with red from 235, green from 209 to 249 and
    // blue up to 20. The second label is pink and adds nothing.
    EXPECT_GT(CountNear(rgba, LABEL_YELLOW, 20), 200u);

    const char* out = std::getenv("THRONG_RENDER_PNG");
    // An unset or empty variable falls back to the test's temporary folder.
    const std::string path = out && *out ? out : testing::TempDir() + "render_demo.png";
    const Status written = WritePng(path, rw, rh, rgba);
    ASSERT_TRUE(written) << written.ErrorMessage();
    std::printf("render demo written to %s\n", path.c_str());
}

TEST_F(GlCapture, WindowFrameIsReadBackTheRightWayUp) {
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    queue.Clear();
    // Top half red, bottom half blue.
    ScreenQuad top, bottom;
    // Screen y grows upwards, so the top half runs from h / 2 to h.
    top.SetRect({0, static_cast<float>(h) / 2}, {static_cast<float>(w), static_cast<float>(h)});
    top.colour = {1, 0, 0, 1};
    bottom.SetRect({0, 0}, {static_cast<float>(w), static_cast<float>(h) / 2});
    bottom.colour = {0, 0, 1, 1};
    queue.AddScreenQuad(top);
    queue.AddScreenQuad(bottom);
    const Camera cam = GameCamera(w, h);
    FrameDesc frame;
    frame.camera = &cam;
    frame.width = w;
    frame.height = h;
    renderer->Render(queue, frame);
    // An empty handle means the window. It is read before SwapBuffers, since the back buffer's
    // content is undefined after a swap.
    Result<Pixels> read = renderer->ReadPixels(RenderTargetHandle{});
    ASSERT_TRUE(read) << read.ErrorMessage();
    const std::vector<uint8_t>& rgba = read->rgba;
    const int rw = read->width, rh = read->height;
    window->SwapBuffers();
    ASSERT_EQ(rw, w);
    // Row 0 of the result must be the top one, though OpenGL itself reads from the bottom up. The
    // last row starts at (rh - 1) * rw * 4: byte 32 for a picture 4 wide and 3 high.
    const size_t firstRow = 0, lastRow = static_cast<size_t>(rh - 1) * static_cast<size_t>(rw) * 4;
    EXPECT_EQ(rgba[firstRow], 255);
    EXPECT_EQ(rgba[firstRow + 2], 0);
    EXPECT_EQ(rgba[lastRow], 0);
    EXPECT_EQ(rgba[lastRow + 2], 255);
}

TEST_F(GlCapture, SceneScreenshotThroughTheRenderServiceAtTheWindowSize) {
    World world;
    // The service takes over the renderer, which leaves the fixture's pointer empty; from here on
    // it is reached through GetRenderer. The world is local, so it ends before the fixture's
    // window.
    RenderService& service = world.AddService<RenderService>(std::move(renderer));
    service.SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
    SceneObject* cam = world.CreateObject("Main Camera");
    cam->transform.SetPosition({0, 24, -26});
    cam->transform.LookAt({0, 0, 2});
    cam->AddComponent<CameraComponent>();
    world.CreateObject("City")->AddComponent<MeshRenderer>()->mesh =
        service.GetRenderer().CreateMesh(BuildCity(SampleCityBlock()));
    for (int i = 0; i < 600; ++i) {
        SceneObject* o = world.CreateObject("Person");
        o->transform.SetPosition(
            {-15.0f + 1.2f * static_cast<float>(i % 25), 0, -16.0f + 1.3f * static_cast<float>(i / 25)});
        auto* p = o->AddComponent<SkinnedCharacter>();
        // Runs from -1 to 15, so the crowd mixes skins; a number that has no skin is drawn as
        // neutral.
        p->skin = i % 17 - 1;
        p->SetClip(enPersonClip::RUN);
    }
    auto* label = world.CreateObject("Label")->AddComponent<Text3D>();
    label->text = "Игрок 600";
    label->colour = LABEL_YELLOW;
    label->characterSize = 1.6f;
    label->GetTransform().SetPosition({0, 3, -10});
    world.RunFrames(10);
    const char* out = std::getenv("THRONG_RENDER_SCENE_PNG");
    const std::string path = out && *out ? out : testing::TempDir() + "render_scene.png";
    const Status written = service.CaptureScreenshot(path, 1);
    ASSERT_TRUE(written) << written.ErrorMessage();
    // 600 people with a shadow each make 1200, so passing takes at least one more instance, such
    // as the city.
    EXPECT_GT(service.FrameStats().instances, 1200u);
}

}  // namespace
}  // namespace eng
