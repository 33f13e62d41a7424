// A person's drawn clip follows its animator's "Running" flag when the frame is drawn.
#include "game/scene/RunningClip.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

// Sets up a person as the scene does in small: the animator on the parent, the drawn character and
// its RunningClip on a child. The world owns them all, and the raw pointers here only borrow.
class RunningClipTest : public testsupport::WorldFixture {
protected:
    RunningClipTest() : render(world->AddService<eng::RenderService>(eng::CreateNullRenderer())) {
        world->CreateObject("Main Camera")->AddComponent<eng::CameraComponent>();
        eng::SceneObject* person = world->CreateObject("Person");
        // The controller has the flag but no running state, so a RUN clip can only come from the
        // flag itself.
        animator = person->AddComponent<eng::Animator>(eng::AnimatorController::Builder("people")
                                                           .Bool("Running")
                                                           .State("Idle", eng::AnimationClip::Looping("idle", 1.0f))
                                                           .Build()
                                                           .Value());
        eng::SceneObject* mesh = world->CreateObject("Mesh", &person->transform);
        drawn = mesh->AddComponent<eng::SkinnedCharacter>();
        clip = mesh->AddComponent<RunningClip>();
    }
    eng::RenderService& render;
    eng::Animator* animator = nullptr;
    eng::SkinnedCharacter* drawn = nullptr;
    RunningClip* clip = nullptr;
};

TEST_F(RunningClipTest, DrawnFramesShowTheFlag) {
    animator->SetBool("Running", true);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::RUN);
    const float started = drawn->ClipTime();
    Frames();
    // Strictly greater, because restarting the clip each frame would bring the time back to where
    // it was.
    EXPECT_GT(drawn->ClipTime(), started) << "the same clip again does not restart it";
    animator->SetBool("Running", false);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::IDLE);
}

TEST_F(RunningClipTest, NothingDrawnOrSwitchedOffLeavesTheClip) {
    // One drawn frame with the flag still off, so the character is known to show IDLE before
    // drawing stops.
    Frames();
    render.SetDrawing(false);
    animator->SetBool("Running", true);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::IDLE) << "a frame nobody sees asks nothing";
    render.SetDrawing(true);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::RUN);

    // Switched off, it leaves the last clip standing, so RUN stays although the flag is now false.
    // Switched on again, it catches up at the next drawn frame.
    clip->SetEnabled(false);
    animator->SetBool("Running", false);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::RUN);
    clip->SetEnabled(true);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::IDLE);

    // The clip pointer must not be used after this.
    world->Destroy(clip);
    animator->SetBool("Running", true);
    Frames();
    EXPECT_EQ(drawn->Clip(), eng::enPersonClip::IDLE) << "a destroyed source is no longer asked";
}

}  // namespace
}  // namespace game
