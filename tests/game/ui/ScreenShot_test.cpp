/*
 * Checks the screenshot key from the file name to the PNG on disk. The name tests compare ticks,
 * hash and name with a table of fixed dates. The key tests fix the local clock and use a temporary
 * data folder, so the exact path is known before the key is pressed; then they press space, run
 * frames and look at the file, the count of pictures or the log. PixelRenderer stands in for a
 * drawing renderer, a null renderer gives the headless case, and one test opens a real window.
 */
#include "game/ui/ScreenShot.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScreenshotFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::LocalDateTime;

// Tick counts and hashes worked out apart from the game's code (big-integer arithmetic over the
// calendar); the first three tick counts are the well-known ones of those dates.
struct HashCase {
    LocalDateTime time;
    // Units of 100 ns since the start of year 1. For 1970 that is 719162 days times 864000000000
    // ticks a day, which gives 621355968000000000.
    int64_t ticks;
    // The low and high 32 bits of the ticks combined by exclusive or, read as a signed number. For
    // 1970, 0x089F7FF5 and 0xF7B58000 give 0xFF2AFFF5, which is -13959179; the minus sign then
    // stands as the dash in the name.
    int32_t hash;
    const char* name;
};
const HashCase HASH_CASES[] = {
    {{1, 1, 1, 0, 0, 0, 0}, 0, 0, "screenshot0.png"},
    {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000, -13959179, "screenshot-13959179.png"},
    {{9999, 12, 31, 23, 59, 59, 9999999}, 3155378975999999999, -537061494, "screenshot-537061494.png"},
    {{2000, 1, 1, 0, 0, 0, 0}, 630822816000000000, 1327849986, "screenshot1327849986.png"},
    {{2024, 2, 29, 12, 0, 0, 0}, 638448048000000000, -62334691, "screenshot-62334691.png"},  // leap day
    {{2023, 3, 1, 0, 0, 0, 0}, 638132256000000000, -297641497, "screenshot-297641497.png"},  // after a common February
    {{2026, 12, 22, 20, 25, 53, 1234567}, 639335679531234567, -831629970, "screenshot-831629970.png"},
};

TEST(ScreenShotName, TicksHashAndNameFollowTheDateAndTime) {
    for (const HashCase& c : HASH_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::ScreenShot::Ticks(c.time), c.ticks);
        EXPECT_EQ(game::ScreenShot::DateTimeHash(c.time), c.hash);
        EXPECT_EQ(game::ScreenShot::FileName(c.time), c.name);
    }
}

TEST(ScreenShotName, SubSecondTicksChangeTheName) {
    LocalDateTime a{2026, 12, 22, 20, 25, 53, 0};
    LocalDateTime b = a;
    // Both times fall in the same second, so a name built from whole seconds would be equal.
    b.tick = 1;
    EXPECT_NE(game::ScreenShot::FileName(a), game::ScreenShot::FileName(b));
}

// Draws nothing but reads back a target of the size it was made with, so the capture path up to
// the PNG file runs without a display.
class PixelRenderer : public eng::Renderer {
public:
    eng::MeshHandle CreateMesh(const eng::MeshData& d) override { return inner->CreateMesh(d); }
    void DestroyMesh(eng::MeshHandle m) override { inner->DestroyMesh(m); }
    size_t MeshTriangles(eng::MeshHandle m) const override { return inner->MeshTriangles(m); }
    eng::TextureHandle CreateTexture(int w, int h, eng::enTextureFormat f, const void* p) override {
        return inner->CreateTexture(w, h, f, p);
    }
    void UpdateTexture(eng::TextureHandle t, const void* p) override { inner->UpdateTexture(t, p); }
    void DestroyTexture(eng::TextureHandle t) override { inner->DestroyTexture(t); }
    eng::Result<eng::RenderTargetHandle> CreateRenderTarget(int w, int h) override {
        // ReadPixels ignores the handle it is given and answers with this size, so the last target
        // made is the one that counts.
        width = w, height = h;
        return inner->CreateRenderTarget(w, h);
    }
    void DestroyRenderTarget(eng::RenderTargetHandle t) override { inner->DestroyRenderTarget(t); }
    eng::TextureHandle RenderTargetTexture(eng::RenderTargetHandle t) const override {
        return inner->RenderTargetTexture(t);
    }
    void Render(const eng::RenderQueue& q, const eng::FrameDesc& f) override { inner->Render(q, f); }
    eng::Result<eng::Pixels> ReadPixels(eng::RenderTargetHandle) override {
        eng::Pixels read{{}, width, height};
        // Four bytes a pixel, each set to 200. The sizes are widened first so that the
        // multiplication is not done in int.
        read.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
        return read;
    }
    eng::RenderStats Stats() const override { return inner->Stats(); }
    // A capture through a headless renderer is refused, so this must answer false for the capture
    // to get as far as ReadPixels.
    bool Headless() const override { return false; }

private:
    std::unique_ptr<eng::Renderer> inner = eng::CreateNullRenderer();
    int width = 0, height = 0;
};

// The PNG header's width and height (big-endian, after the signature and the IHDR tag).
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so bytes that a short file lacks read as 0. The signature takes 8 bytes, the
    // chunk length 4 and its tag 4, which puts the width at byte 16 and the height at byte 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    auto be = [&](int at) {
        // Each byte is made an unsigned 32-bit value before the shift, since a top byte of 128 or
        // more would run into the sign bit of an int. The bytes 0, 0, 5, 0 give 5 * 256 = 1280.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               uint32_t(head[at + 3]);
    };
    return {be(16), be(20)};
}

class ScreenShotKey : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The process id and the test name keep runs side by side out of each other's folder. A
        // folder of the same name from an earlier run is removed before the test starts.
        dataFolder =
            std::filesystem::temp_directory_path() / ("throng-screenshot-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        eng::ScreenshotFolder::SetDataFolder(dataFolder);
        // With a fixed clock, the name that the key gives its file and the one in Expected come
        // from the same time.
        eng::LocalClock::Set(TIME);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        window.reset();  // after the world: its renderer needs the window's GL context
        eng::LocalClock::Reset();
        eng::ScreenshotFolder::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
    }

    // A scene with a main camera and the screenshot key, drawing through RENDERER.
    game::ScreenShot& MakeScene(std::unique_ptr<eng::Renderer> renderer) {
        // The service takes over the renderer, which then dies with the world.
        world->AddService<eng::RenderService>(std::move(renderer));
        world->CreateObject("Main Camera")->AddComponent<eng::CameraComponent>();
        auto* key = world->CreateObject("ScreenShot")->AddComponent<game::ScreenShot>();
        Frames();
        return *key;
    }
    void PressSpace() {
        eng::Input::PressKey(eng::enKey::SPACE);
        Frames();
    }
    std::filesystem::path Expected() const { return dataFolder / "screenshots" / game::ScreenShot::FileName(TIME); }

    // The same time as the last row of HASH_CASES, so the file is screenshot-831629970.png.
    static constexpr LocalDateTime TIME{2026, 12, 22, 20, 25, 53, 1234567};
    std::filesystem::path dataFolder;
    std::unique_ptr<eng::Window> window;
    eng::LogCapture log;
};

TEST_F(ScreenShotKey, SpaceWritesTwiceTheWindowSizeIntoANewScreenshotsFolder) {
    game::ScreenShot& key = MakeScene(std::make_unique<PixelRenderer>());
    Frames();
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "screenshots")) << "nothing is made before the key";

    PressSpace();
    ASSERT_TRUE(std::filesystem::exists(Expected())) << Expected();
    const eng::RenderService& render = *world->GetService<eng::RenderService>();
    const auto [w, h] = PngSize(Expected());
    EXPECT_EQ(w, static_cast<uint32_t>(render.OutputWidth() * 2));
    EXPECT_EQ(h, static_cast<uint32_t>(render.OutputHeight() * 2));
    EXPECT_EQ(key.Taken(), 1);

    Frames();  // a key held down takes one picture, not one a frame
    EXPECT_EQ(key.Taken(), 1);
}

// In a real window (needs a display: run under xvfb-run; skipped without one), the picture taken
// in the middle of a frame is twice the window's drawable size and the window goes on drawing.
TEST_F(ScreenShotKey, InAWindowTheKeyWritesTwiceTheDrawableSize) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display; run under xvfb-run to draw";
    auto opened = eng::Window::Create(eng::WindowSettings{});
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    window = std::move(*opened);
    // The window is made first, because the GL renderer needs its context.
    auto gl = eng::CreateGlRenderer();
    ASSERT_TRUE(gl) << gl.ErrorMessage();
    MakeScene(std::move(*gl));
    world->GetService<eng::RenderService>()->SetOutputSize(window->DrawableWidth(), window->DrawableHeight());
    PressSpace();
    window->SwapBuffers();
    ASSERT_TRUE(std::filesystem::exists(Expected())) << log.Lines().back().message;
    const auto [w, h] = PngSize(Expected());
    EXPECT_EQ(w, static_cast<uint32_t>(window->DrawableWidth() * 2));
    EXPECT_EQ(h, static_cast<uint32_t>(window->DrawableHeight() * 2));
    Frames();
    window->SwapBuffers();
    // A second capture, after another frame, shows that the first left the renderer able to go on.
    const eng::Status after =
        world->GetService<eng::RenderService>()->CaptureScreenshot((dataFolder / "after.png").string(), 1);
    EXPECT_TRUE(after) << after.ErrorMessage();
}

TEST_F(ScreenShotKey, HeadlessRunReportsWhyNoPictureWasTaken) {
    game::ScreenShot& key = MakeScene(eng::CreateNullRenderer());
    PressSpace();
    // The count goes up for a refused capture too, so it does not tell how many files were
    // written.
    EXPECT_EQ(key.Taken(), 1);
    EXPECT_FALSE(std::filesystem::exists(Expected()));
    EXPECT_TRUE(log.Contains("screenshot not taken")) << "a refused capture is reported, not passed over";
}

TEST_F(ScreenShotKey, AFileWhereTheFolderShouldBeIsReported) {
    std::filesystem::create_directories(dataFolder);
    // The temporary stream closes at the end of this statement, so the plain file is on disk
    // before the key tries to make a folder of that name.
    std::ofstream(dataFolder / "screenshots") << "not a folder";
    MakeScene(std::make_unique<PixelRenderer>());
    PressSpace();
    EXPECT_TRUE(log.Contains("cannot make the screenshots folder")) << "the message names the folder";
}

}  // namespace
