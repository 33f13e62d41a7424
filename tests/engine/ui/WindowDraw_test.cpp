// Every control drawn through the GL backend in a window: buttons at rest, held and switched
// off, a focused name field with a selection and its caret, a filled bar, a scrolled view, a
// panel halfway through its Show, and a card on a camera canvas turned in depth. Checks a few
// pixels and writes the picture as a PNG ($THRONG_UI_SHOT, or ui_controls.png in the temporary
// folder) to look at. Needs a display (run under xvfb-run); skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelAnimations.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "tests/support/WorldFixture.h"

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 GREEN{0.18f, 0.72f, 0.35f, 1.0f};
constexpr vec4 SKY{0.55f, 0.75f, 0.92f, 1.0f};  // the camera's clear colour

class WindowDraw : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run to draw";
        auto opened = eng::Window::Create(eng::WindowSettings{});
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        window = std::move(opened).Value();
        auto renderer = eng::CreateGlRenderer();
        ASSERT_TRUE(renderer) << renderer.ErrorMessage();
        render = &world->AddService<eng::RenderService>(std::move(renderer).Value());
        render->SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
        camera = world->CreateObject("Main Camera")->AddComponent<eng::CameraComponent>();
        camera->Object().SetTag("MainCamera");
        canvas = world->CreateObject("Canvas")->AddComponent<eng::Canvas>();
    }
    eng::RectTransform* Rect(const char* name, eng::SceneObject* parent, vec2 at, vec2 size) {
        eng::SceneObject* o = world->CreateObject(name, &(parent ? parent : &canvas->Object())->transform);
        auto* r = o->AddComponent<eng::RectTransform>();
        r->SetFixed({0, 0}, size, {0, 0});
        r->anchoredPosition = {at, 0};
        return r;
    }
    eng::Image* Box(const char* name, vec2 at, vec2 size, vec4 colour, eng::SceneObject* parent = nullptr) {
        auto* image = Rect(name, parent, at, size)->Object().AddComponent<eng::Image>();
        image->SetColor(colour);
        image->sprite = eng::UiService::Of(*world).Shape(eng::enUiShape::ROUNDED);
        image->type = eng::enImageType::SLICED;
        return image;
    }
    eng::Text* Label(eng::SceneObject* parent, const char* text, float size, vec4 colour,
                     eng::enTextAnchor anchor = eng::enTextAnchor::MIDDLE_CENTER) {
        eng::RectTransform* r = Rect("Text", parent, {0, 0}, {0, 0});
        r->SetStretch({0, 0}, {1, 1}, {24, 0}, {-24, 0});
        auto* t = r->Object().AddComponent<eng::Text>();
        t->text = text;
        t->fontSize = size;
        t->alignment = anchor;
        t->wrap = false;
        t->SetColor(colour);
        return t;
    }
    eng::Button* MakeButton(const char* name, vec2 at, const char* text) {
        eng::Image* back = Box(name, at, {300, 170}, GREEN);
        Label(&back->Object(), text, 64, vec4(1));
        return back->Object().AddComponent<eng::Button>();
    }
    // The window's pixel at canvas point P (reference units, origin bottom-left), as 0..1 colour.
    vec4 PixelAt(vec2 p) const {
        const float scale = static_cast<float>(width) / 1080.0f;
        const int x = static_cast<int>(p.x * scale), y = static_cast<int>(p.y * scale);
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;  // rows from the top
        return vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
    }

    std::unique_ptr<eng::Window> window;  // outlives the world (TearDown drops it), whose drawing needs its context
    eng::RenderService* render = nullptr;
    eng::CameraComponent* camera = nullptr;
    eng::Canvas* canvas = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(WindowDraw, EveryControlDrawsInAWindow) {
    // Buttons: at rest, held (pressed by a finger that stays down), switched off.
    MakeButton("Play", {60, 1640}, "Играть");
    MakeButton("Held", {390, 1640}, "Play");
    MakeButton("Off", {720, 1640}, "Off")->interactable = false;

    // A focused name field with "Пупкин" selected.
    eng::Image* fieldBack = Box("Name", {60, 1420}, {960, 150}, vec4(1));
    auto* field = fieldBack->Object().AddComponent<eng::InputField>();
    field->textComponent = Label(&fieldBack->Object(), "", 64, {0.1f, 0.1f, 0.15f, 1}, eng::enTextAnchor::MIDDLE_LEFT);

    // A loading bar filled to 60 %.
    Box("Bar", {60, 1260}, {960, 60}, {0.2f, 0.2f, 0.25f, 1});
    eng::Image* fill = Box("Fill", {60, 1260}, {960, 60}, {1.0f, 0.6f, 0.1f, 1});
    fill->fillMethod = eng::enFillMethod::HORIZONTAL;
    fill->fillAmount = 0.6f;

    // A scroll view of cards, scrolled a little to the left.
    eng::Image* viewBack = Box("View", {60, 860}, {960, 340}, {1, 1, 1, 0.6f});
    auto* view = viewBack->Object().AddComponent<eng::ScrollRect>();
    viewBack->Object().AddComponent<eng::RectMask>();
    view->content = Rect("Content", &viewBack->Object(), {0, 0}, {1800, 340});
    const vec4 cards[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.9f, 1}};
    for (int i = 0; i < 4; ++i)
        Box("Card", {40.0f + 440.0f * static_cast<float>(i), 30}, {400, 280}, cards[i], &view->content->Object());
    view->content->anchoredPosition.x = -260;

    // A window coming in: a tenth of a second into its Show.
    eng::Image* panel = Box("Panel", {140, 420}, {800, 380}, {1, 1, 1, 1});
    Label(&panel->Object(), "Победа!", 110, {0.1f, 0.5f, 0.2f, 1});
    auto* animator = panel->Object().AddComponent<eng::Animator>(eng::panel_motion::WindowController());
    panel->Object().AddComponent<eng::AnimatedPanel>();

    // A card on a canvas in front of the camera, turned in depth.
    auto* onCamera = world->CreateObject("Camera Canvas")->AddComponent<eng::Canvas>();
    onCamera->renderMode = eng::enCanvasRenderMode::SCREEN_SPACE_CAMERA;
    onCamera->worldCamera = camera;
    onCamera->planeDistance = 10;
    eng::SceneObject* cardParent = &onCamera->Object();
    eng::Image* tilted = Box("Tilted", {540, 200}, {600, 300}, {0.95f, 0.45f, 0.6f, 1}, cardParent);
    tilted->Rect()->pivot = {0.5f, 0.5f};
    tilted->Rect()->localEulerAngles = {0, 50, 0};
    Label(&tilted->Object(), "Камера", 80, vec4(1));

    Frames();
    const vec2 held(540, 1725);
    eng::Input::PushPointer({eng::enPointerPhase::DOWN, 4, held * 0.5f});  // 540 × 960 window pixels
    Frames();
    ASSERT_TRUE(field->SetText("Вася Пупкин").Ok());
    field->ActivateInputField();
    field->Select(5, 11);
    animator->SetTrigger("Show");
    Seconds(0.1f);

    // Drawn as the window draws it, into a target whose pixels can be read.
    width = window->DrawableWidth(), height = window->DrawableHeight();
    eng::Renderer& gl = render->GetRenderer();
    const eng::Result<eng::RenderTargetHandle> target = gl.CreateRenderTarget(width, height);
    ASSERT_TRUE(target) << target.ErrorMessage();
    eng::RenderQueue queue;
    eng::UiService::Of(*world).Draw(queue);
    const eng::Camera eye = camera->View();
    eng::FrameDesc frame;
    frame.camera = &eye;
    frame.target = *target;
    frame.width = width, frame.height = height;
    frame.clearColour = SKY;
    gl.Render(queue, frame);
    eng::Result<eng::Pixels> read = gl.ReadPixels(*target);
    ASSERT_TRUE(read) << read.ErrorMessage();
    ASSERT_EQ(read->width, width);
    rgba = std::move(read->rgba);

    const char* named = std::getenv("THRONG_UI_SHOT");
    const std::string path =
        named && *named ? named : (std::filesystem::temp_directory_path() / "ui_controls.png").string();
    const eng::Status written = eng::WritePng(path, width, height, rgba);
    ASSERT_TRUE(written) << written.ErrorMessage();
    std::printf("wrote %s\n", path.c_str());

    const vec4 rest = PixelAt({100, 1660}), pressed = PixelAt({430, 1660}), off = PixelAt({760, 1660});
    EXPECT_NEAR(rest.g, GREEN.g, 0.03f);
    EXPECT_NEAR(pressed.g, GREEN.g * eng::Button::PRESSED_SHADE, 0.04f);  // darker while held
    EXPECT_NEAR(off.g, (GREEN.g + SKY.g) * 0.5f, 0.04f);                  // half over the sky
    EXPECT_NEAR(PixelAt({60 + 960 * 0.5f, 1290}).r, 1.0f, 0.03f);         // the filled part
    EXPECT_NEAR(PixelAt({60 + 960 * 0.7f, 1290}).r, 0.2f, 0.03f);         // the rest of the bar
    EXPECT_NEAR(PixelAt({30, 1000}).b, SKY.b, 0.03f);                     // the first card is cut at the view's edge
    const vec4 panelMiddle = PixelAt({160, 610});
    EXPECT_GT(panelMiddle.r, SKY.r + 0.05f);  // coming in, already mostly there
}

}  // namespace
