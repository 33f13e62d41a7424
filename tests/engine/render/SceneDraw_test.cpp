// The scene side of drawing, headless: components register with the RenderService and end up in the
// null renderer's frame counts.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/procedural/PersonBuilder.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/CaptureEffect.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/render/scene/SkinnedCharacter.h"
#include "engine/render/scene/Text3D.h"
#include "engine/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace eng {
namespace {

// A world with a render service on the null renderer and one tagged main camera, placed at (0, 10,
// -10) and looking at the origin. Tests add objects, step the world with Frames and read the
// counts of what was drawn.
class SceneDraw : public testsupport::WorldFixture {
protected:
    // The world comes from the base class, so it already exists when the service reference is
    // bound.
    SceneDraw() : service(world->AddService<RenderService>(CreateNullRenderer())) {
        SceneObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform.SetPosition({0, 10, -10});
        cam->transform.LookAt({0, 0, 0});
        camera = cam->AddComponent<CameraComponent>();
    }

    // Returns the component so that a test can change it before the first frame; the world made
    // the object and destroys it.
    SkinnedCharacter* Person(int skin, glm::vec3 at, int layer = 0) {
        SceneObject* o = world->CreateObject("Person");
        o->SetLayer(layer);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<SkinnedCharacter>();
        c->skin = skin;
        return c;
    }

    RenderService& service;
    CameraComponent* camera = nullptr;
};

TEST_F(SceneDraw, PeopleOfOneSkinShareABatchWithTheirShadows) {
    Person(0, {0, 0, 0});
    Person(0, {1, 0, 0});
    Person(SkinnedCharacter::NEUTRAL_SKIN, {2, 0, 0});
    Person(999, {3, 0, 0})->castShadow = false;  // unknown skin looks neutral
    SceneObject* prop = world->CreateObject("Prop");
    prop->AddComponent<MeshRenderer>()->mesh = service.ShadowMesh();
    auto* label = world->CreateObject("Label")->AddComponent<Text3D>();
    label->text = "12";
    Frames();
    const RenderStats& s = service.FrameStats();
    // Four people, three shadows, since one person casts none, and the prop. Skin 999 joins the
    // neutral batch, which is why four people need only two calls.
    EXPECT_EQ(s.instances, 4u + 3u + 1u);
    EXPECT_EQ(s.drawCalls, 4u);  // skin 0, neutral, shadows, prop
    EXPECT_EQ(s.labels, 1u);
}

TEST_F(SceneDraw, DisabledAndDestroyedDrawablesLeaveTheFrame) {
    SkinnedCharacter* a = Person(0, {0, 0, 0});
    SkinnedCharacter* b = Person(1, {1, 0, 0});
    Person(2, {2, 0, 0})->Object().SetActive(false);
    Frames();
    // Two people with their shadows; the inactive third adds neither.
    EXPECT_EQ(service.FrameStats().instances, 4u);
    a->SetEnabled(false);
    world->Destroy(&b->Object());
    Frames();
    Frames();
    EXPECT_EQ(service.FrameStats().instances, 0u);
    a->SetEnabled(true);
    Frames();
    // Only the first person and its shadow return: the second was destroyed and the third is still
    // inactive.
    EXPECT_EQ(service.FrameStats().instances, 2u);
}

TEST_F(SceneDraw, CullingMasksSplitTheMainViewFromAPreviewCamera) {
    constexpr int PREVIEW_LAYER = 5;
    Person(0, {0, 0, 0});
    Person(3, {0, 0, 0}, PREVIEW_LAYER)->castShadow = false;
    // Clears bit 5 alone, so the main camera sees every layer but the preview's. That leaves the
    // layer 0 person and its shadow.
    camera->cullingMask = ~(1u << PREVIEW_LAYER);
    Frames();
    EXPECT_EQ(service.FrameStats().instances, 2u);

    SceneObject* previewObject = world->CreateObject("Preview Camera");
    auto* preview = previewObject->AddComponent<CameraComponent>();
    // Only bit 5 is set, so this camera sees the preview person and nothing on layer 0. The
    // frame's counts add up both cameras: 2 + 1 = 3.
    preview->cullingMask = 1u << PREVIEW_LAYER;
    const RenderTargetHandle target = *service.GetRenderer().CreateRenderTarget(128, 128);
    preview->SetTargetTexture(target, 128, 128);
    Frames();
    EXPECT_EQ(service.FrameStats().instances, 3u);  // the preview adds its one person
    EXPECT_EQ(CameraComponent::Main(), camera);     // a camera with a target is never the main one
    EXPECT_EQ(preview->PixelWidth(), 128);
}

TEST_F(SceneDraw, MainCameraPrefersTheTaggedOneAndConvertsPoints) {
    world->CreateObject("Other")->AddComponent<CameraComponent>();
    EXPECT_EQ(CameraComponent::Main(), camera);
    service.SetOutputSize(1080, 1920);
    // The camera looks at this point, so it lands at half of 1080 by 1920. Its depth is the
    // distance, the square root of 200 or about 14.14.
    const glm::vec3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 960, 1e-2f);
    EXPECT_NEAR(s.z, glm::length(glm::vec3(0, 10, -10)), 1e-3f);
    // This point lies on the line of sight but as far behind the camera as the origin is ahead, so
    // its depth is negative.
    EXPECT_LT(camera->WorldToViewportPoint({0, 20, -20}).z, 0);
    camera->Object().SetActive(false);
    EXPECT_NE(CameraComponent::Main(), camera);
}

TEST_F(SceneDraw, LinePositionsReadBackAndLocalLinesFollowTheirObject) {
    SceneObject* o = world->CreateObject("Path");
    o->transform.SetPosition({10, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    const glm::vec3 pts[] = {{0, 0, 0}, {0, 0, 5}, {3, 0, 5}};
    line->SetPositions(pts);
    EXPECT_EQ(line->PositionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), pts[2]);
    // Reading past the end gives a zero vector.
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0));
    line->SetPosition(1, {1, 1, 1});
    line->SetPosition(-1, {9, 9, 9});  // ignored
    EXPECT_EQ(line->GetPosition(1), glm::vec3(1, 1, 1));
    line->SetPositionCount(2);
    EXPECT_EQ(line->Positions().size(), 2u);

    RenderQueue q;
    Camera cam;
    // The line is submitted by hand to a queue of the test's own, so its points can be read
    // without drawing a frame.
    DrawContext ctx{q, cam, service};
    line->useWorldSpace = false;
    line->Submit(ctx);
    ASSERT_EQ(q.LinePoints().size(), 2u);
    // The second local point, (1, 1, 1), is moved by the object's position, (10, 0, 0).
    EXPECT_EQ(q.LinePoints()[1], glm::vec3(11, 1, 1));
}

TEST_F(SceneDraw, SwitchingClipRestartsItButSettingTheSameOneDoesNot) {
    SkinnedCharacter* p = Person(0, {0, 0, 0});
    Frames(30);
    // Thirty frames make half a second, so one frame is a sixtieth of a second.
    EXPECT_NEAR(p->ClipTime(), 0.5f, 1e-3f);
    // Keeping the time here relies on IDLE being the clip a new character starts with.
    p->SetClip(enPersonClip::IDLE);
    EXPECT_NEAR(p->ClipTime(), 0.5f, 1e-3f);
    p->SetClip(enPersonClip::RUN);
    EXPECT_NEAR(p->ClipTime(), 0.0f, 1e-6f);
    Frames();
    EXPECT_GT(std::abs(p->CurrentPose().legLeft) + std::abs(p->CurrentPose().legRight), 0.0f);
}

TEST_F(SceneDraw, CaptureEffectDrawsItsParticlesUntilTheyFade) {
    auto* fx = world->CreateObject("Effects")->AddComponent<CaptureEffect>();
    fx->Emit({0, 0, 0}, {1, 0, 0, 1}, 12);
    Frames();
    EXPECT_EQ(service.FrameStats().instances, 12u);
    // Sixty frames are one second, by which time each particle must be gone.
    Frames(60);
    EXPECT_EQ(service.FrameStats().instances, 0u);
}

TEST_F(SceneDraw, HeadlessScreenshotAndMissingCameraFailWithAReason) {
    const Status headless = service.CaptureScreenshot(testing::TempDir() + "shot.png", 2);
    EXPECT_FALSE(headless);
    EXPECT_NE(headless.ErrorMessage().find("headless"), std::string::npos);
    camera->SetEnabled(false);
    // The renderer is still headless, yet the missing camera is what gets reported, so the camera
    // has to be checked first.
    const Status noCamera = service.CaptureScreenshot(testing::TempDir() + "shot.png", 2);
    EXPECT_FALSE(noCamera);
    EXPECT_NE(noCamera.ErrorMessage().find("no main camera"), std::string::npos);
}

TEST_F(SceneDraw, SkinIconsAreMadeOnceOnePerSkin) {
    const std::vector<TextureHandle> icons = service.SkinIcons(64);
    ASSERT_EQ(icons.size(), PersonSkins().size());
    for (size_t i = 1; i < icons.size(); ++i) EXPECT_NE(icons[i], icons[i - 1]);
    // A second call with the same size must give the same handles, not a new set of textures.
    EXPECT_EQ(service.SkinIcons(64), icons);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(SceneDraw, FarPeopleUseTheLowDetailMesh) {
    Person(0, {0, 0, 0})->castShadow = false;
    // About 410 units from the camera along z, against 10 for the first person. Both have skin 0,
    // so two draw calls mean two different meshes.
    Person(0, {0, 0, 400})->castShadow = false;
    Frames();
    const RenderStats& s = service.FrameStats();
    EXPECT_EQ(s.drawCalls, 2u);
    EXPECT_EQ(s.triangles, service.GetRenderer().MeshTriangles(service.PersonMesh(0)) +
                               service.GetRenderer().MeshTriangles(service.PersonMesh(0, enPersonDetail::LOW)));
}

// A driver that cannot draw off screen: everything else as the null backend, and the views it is
// asked to draw into the window counted.
class NoOffScreenTargets : public Renderer {
public:
    // The count lives outside because the service takes ownership of the renderer; the int must
    // stay valid as long as Render can be called.
    explicit NoOffScreenTargets(int* windowViews) : windowViews_(windowViews) {}
    MeshHandle CreateMesh(const MeshData& d) override { return inner_->CreateMesh(d); }
    void DestroyMesh(MeshHandle m) override { inner_->DestroyMesh(m); }
    size_t MeshTriangles(MeshHandle m) const override { return inner_->MeshTriangles(m); }
    TextureHandle CreateTexture(int w, int h, enTextureFormat f, const void* p) override {
        return inner_->CreateTexture(w, h, f, p);
    }
    void UpdateTexture(TextureHandle t, const void* p) override { inner_->UpdateTexture(t, p); }
    void DestroyTexture(TextureHandle t) override { inner_->DestroyTexture(t); }
    Result<RenderTargetHandle> CreateRenderTarget(int, int) override { return Fail("no framebuffers here"); }
    void DestroyRenderTarget(RenderTargetHandle t) override { inner_->DestroyRenderTarget(t); }
    TextureHandle RenderTargetTexture(RenderTargetHandle t) const override { return inner_->RenderTargetTexture(t); }
    void Render(const RenderQueue& q, const FrameDesc& f) override {
        // An empty target means the window.
        if (!f.target) ++*windowViews_;
        inner_->Render(q, f);
    }
    Result<Pixels> ReadPixels(RenderTargetHandle t) override { return inner_->ReadPixels(t); }
    RenderStats Stats() const override { return inner_->Stats(); }
    // Answers false although the inner renderer is headless, so a caller's headless check cannot
    // hide the refused target.
    bool Headless() const override { return false; }

private:
    std::unique_ptr<Renderer> inner_ = CreateNullRenderer();
    int* windowViews_;
};

// Without off-screen targets the skin icons stay blank, each one said in the log, and none of
// the skins is drawn over the player's window instead.
TEST(SkinIconsWithoutTargets, StayBlankAndLeaveTheWindowAlone) {
    LogCapture log;
    World world;
    int windowViews = 0;
    RenderService& service = world.AddService<RenderService>(std::make_unique<NoOffScreenTargets>(&windowViews));
    const std::vector<TextureHandle> icons = service.SkinIcons(64);
    // The list keeps its full length with empty handles, so a skin number still works as an index.
    EXPECT_EQ(icons.size(), PersonSkins().size());
    for (TextureHandle icon : icons) EXPECT_FALSE(icon);
    EXPECT_EQ(windowViews, 0);
    EXPECT_TRUE(log.Contains("skin icon 0 not drawn: no framebuffers here"));
}

// A run that draws nothing still has people come and go: the list of drawables keeps pace with
// the live ones instead of holding an entry for every person the match ever had; those that stay
// are drawn once drawing resumes.
TEST_F(SceneDraw, ListOfDrawablesStaysBoundedWhileNothingIsDrawn) {
    service.SetDrawing(false);
    // Created before the others, so it has to survive each clean-up of the list around it.
    SkinnedCharacter* stays = Person(0, {0, 0, 0});
    stays->castShadow = false;
    for (int frame = 0; frame < 200; ++frame) {
        // Each person is destroyed before any frame runs: 50 in each of 200 frames, 10,000 in all.
        for (int i = 0; i < 50; ++i) world->Destroy(&Person(1, {1, 0, 0})->Object());
        Frames();
    }
    // The limit leaves room for dead entries to be removed in batches instead of at once.
    EXPECT_LE(service.ListedDrawables(), 1000u);  // 10,001 were listed in all
    service.SetDrawing(true);
    Frames();
    EXPECT_EQ(service.FrameStats().instances, 1u);
    // A drawn frame leaves only the live entry in the list.
    EXPECT_EQ(service.ListedDrawables(), 1u);
}

}  // namespace
}  // namespace eng
