/*
 * Checks the path from JSON text to a drawn armature: the factory parses and keeps data sets under
 * their names, builds armature objects from them, and those are drawn either in the world or on a
 * canvas. The factory belongs to the world, so a data set has to be parsed into it before an
 * armature is built. The first two tests cover lookup, refusal and replacement. The last two read
 * the render queue and compare it with positions worked out from the fixture's bones and art.
 */
#include "engine/skeletal/SkeletalFactory.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/scene/RenderService.h"
#include "engine/scene/World.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "tests/engine/skeletal/SkeletalFixture.h"
#include "tests/support/WorldFixture.h"

namespace {

using skeletaltest::ARM;

class SkeletalFactoryTest : public testsupport::WorldFixture {
protected:
    // This initialiser runs while the fixture is constructed, before SetUp, so it relies on the
    // base class already having made world.
    eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(*world);
};

TEST_F(SkeletalFactoryTest, FindsArmaturesByDataSetOrBySearch) {
    eng::Result<std::string> name = factory.ParseData(ARM, "arm.json");
    ASSERT_TRUE(name.Ok()) << name.ErrorMessage();
    // The set is known by the "name" inside the text, not by the "arm.json" given for messages.
    EXPECT_EQ(*name, "test");
    EXPECT_EQ(&eng::SkeletalFactory::Of(*world), &factory) << "one factory per world";

    eng::Result<eng::ArmatureComponent*> unsearched = factory.BuildArmature("Arm");
    EXPECT_EQ(unsearched.ErrorMessage(), "armature \"Arm\": no data set named, and automatic search is off");
    eng::Result<eng::ArmatureComponent*> named = factory.BuildArmature("Arm", "test");
    ASSERT_TRUE(named.Ok()) << named.ErrorMessage();
    factory.autoSearch = true;
    // The empty data name asks for a search, allowed since autoSearch was set just above.
    eng::Result<eng::ArmatureComponent*> searched = factory.BuildArmature("Arm", {}, "gold");
    ASSERT_TRUE(searched.Ok()) << searched.ErrorMessage();
    EXPECT_EQ((*searched)->Object().Name(), "Arm");
    EXPECT_EQ((*searched)->SlotArt(0)->colour, glm::vec4(1, 0.8f, 0, 1)) << "the skin's own art";
    EXPECT_EQ((*searched)->SlotArt(1)->name, "point") << "art the skin lacks comes from the default skin";

    const std::size_t objects = world->ObjectCount();
    struct Case {
        const char *armature, *data, *skin, *message;
    };
    // An empty data name searches the loaded sets, while a given one is looked up alone even with
    // autoSearch on, so the same missing "Leg" gets two different messages.
    for (const Case c : {Case{"Leg", "", "", "armature \"Leg\": in none of the 1 loaded data sets"},
                         Case{"Arm", "other", "", "armature \"Arm\": no skeletal data named \"other\" is loaded"},
                         Case{"Leg", "test", "", "armature \"Leg\": not in the skeletal data \"test\""},
                         Case{"Arm", "test", "silver", "armature \"Arm\": has no skin \"silver\""}}) {
        eng::Result<eng::ArmatureComponent*> built = factory.BuildArmature(c.armature, c.data, c.skin);
        EXPECT_EQ(built.ErrorMessage(), c.message);
    }
    EXPECT_EQ(world->ObjectCount(), objects) << "a refused build makes no object";
}

TEST_F(SkeletalFactoryTest, ARefusedFileOrScaleKeepsWhatWasLoaded) {
    ASSERT_TRUE(factory.ParseData(ARM, "arm.json", 0.01f).Ok());
    auto before = factory.FindData("test");
    std::string broken(ARM);
    // The first "x": 10 in the text is the position of "lower", and 7 is the length of that piece;
    // bones[2].x in the message follows from this.
    broken.replace(broken.find("\"x\": 10"), 7, "\"x\": \"ten\"");
    eng::Result<std::string> refused = factory.ParseData(broken, "arm.json");
    EXPECT_EQ(refused.ErrorMessage(), "arm.json: armatures[0].bones[2].x: expected a number, found a string");
    EXPECT_EQ(factory.ParseData(ARM, "arm.json", 0).ErrorMessage(),
              "skeletal data \"test\": the armature and texture scales must be above 0");
    // The same pointer as before, so neither the broken text nor the scale of 0 touched the stored
    // set.
    EXPECT_EQ(factory.FindData("test"), before);
    EXPECT_FLOAT_EQ(before->armatures[0].bones[2].rest.position.x, 0.1f);

    // Loading the set again replaces it; what was built from the old one keeps it.
    auto* built = *factory.BuildArmature("Arm", "test");
    // An armature scale of 2 gives 10 × 2 = 20 for the new set, while the armature built before
    // stays at 10 × 0.01 = 0.1.
    ASSERT_TRUE(factory.ParseData(ARM, "arm.json", 2.0f, 0.5f).Ok());
    EXPECT_EQ(factory.FindData("test")->armatures[0].bones[2].rest.position.x, 20.0f);
    EXPECT_FLOAT_EQ(built->Armature().bones[2].rest.position.x, 0.1f);
    factory.RemoveData("test");
    EXPECT_EQ(factory.FindData("test"), nullptr);
    // Upper sits at the origin and nothing is playing, so lower's place in the armature is its own
    // rest offset, even with the set gone from the factory.
    EXPECT_FLOAT_EQ(built->BoneWorld()[2].origin.x, 0.1f);
}

// In the world each shown slot is one mesh at the object's transform times its bone, tinted by the
// slot's colour, back to front.
TEST_F(SkeletalFactoryTest, DrawsInTheWorldThroughItsObject) {
    auto& render = world->AddService<eng::RenderService>(eng::CreateNullRenderer());
    ASSERT_TRUE(factory.ParseData(ARM, "arm.json").Ok());
    eng::ArmatureComponent* arm = *factory.BuildArmature("Arm", "test");
    arm->GetTransform().SetLocalPosition({0, -2, 1});
    arm->Play("swing");
    arm->timeScale = 2;
    Frames(15);  // a quarter of a second at twice the speed: upper at 45°, lower 14 along it

    eng::RenderQueue queue;
    eng::Camera camera;
    eng::DrawContext context{queue, camera, render};
    // Submit is called by hand with a queue of the test's own, so the queue holds this armature
    // and nothing else.
    arm->GetComponent<eng::ArmatureRenderer>()->Submit(context);
    ASSERT_EQ(queue.Batches().size(), 2u);
    EXPECT_EQ(render.GetRenderer().MeshTriangles(queue.Batches()[0].mesh), 2u);  // the bar
    EXPECT_EQ(render.GetRenderer().MeshTriangles(queue.Batches()[1].mesh), 1u);  // the tip
    const eng::InstanceData& tip = queue.Instances()[1];
    const glm::vec4 at = tip.model * glm::vec4(0, 0, 0, 1);
    // Lower lies 10 + 4 = 14 along upper, which is turned by 45°, so x is 14 × 0.7071 = 9.899 and
    // y is that less the object's 2, or 7.899.
    EXPECT_NEAR(at.x, 14 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(at.y, -2 + 14 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(at.z, 1, 1e-6f);
    // Only the slot's colour is in the tint; the green of the "point" art does not show here,
    // unlike in the canvas test's quad colour.
    EXPECT_EQ(tip.tint, glm::vec4(1, 1, 1, 0.5f));

    arm->Play("raise");
    // timeScale is still 2, but the tip is hidden either way: at 1.5 s, or at 3 s, which is 1 s
    // into the second pass.
    arm->Advance(1.5f);  // the tip is hidden from 1 s on
    // Without this the two batches of the first Submit would be counted again.
    queue.Clear();
    arm->GetComponent<eng::ArmatureRenderer>()->Submit(context);
    EXPECT_EQ(queue.Batches().size(), 1u);
}

// On a canvas the armature's origin is its rectangle's pivot: a quad is one screen quad, a mesh one
// per triangle.
TEST_F(SkeletalFactoryTest, DrawsOnACanvasAsAnElement) {
    eng::UiService& ui = eng::UiService::Of(*world);
    ui.SetScreenSize({1080, 1920});  // one pixel per canvas unit
    auto* canvas = world->CreateObject("Canvas")->AddComponent<eng::Canvas>();
    ASSERT_TRUE(factory.ParseData(ARM, "arm.json").Ok());
    // Parented to the canvas's transform, the armature must come with the RectTransform that the
    // next lines place.
    eng::ArmatureComponent* arm = *factory.BuildArmature("Arm", "test", {}, true, &canvas->GetTransform());
    auto* rect = arm->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    rect->SetFixed({0, 0}, {0, 0});
    rect->anchoredPosition = {100, 200, 0};
    // A frame has to run between moving the rectangle and drawing it.
    Frames();

    eng::RenderQueue queue;
    ui.Draw(queue);
    ASSERT_EQ(queue.ScreenQuads().size(), 2u);
    const eng::ScreenQuad& bar = queue.ScreenQuads()[0];
    // Nothing is playing, so this is the rest pose: the bar's 0..10 by -1..1 moved by (100, 200).
    const glm::vec2 barCorners[4] = {{100, 199}, {110, 199}, {110, 201}, {100, 201}};
    const eng::ScreenQuad& tip = queue.ScreenQuads()[1];
    // Lower is 10 further along x, so the triangle (0, 0), (2, 0), (0, 2) starts at (110, 200);
    // its last corner is repeated to fill the quad's four.
    const glm::vec2 tipCorners[4] = {{110, 200}, {112, 200}, {110, 202}, {110, 202}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::distance(bar.corners[i], barCorners[i]), 0, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(tip.corners[i], tipCorners[i]), 0, 1e-3f) << i;
    }
    // The art's colour times the slot's: (0, 1, 0, 1) × (1, 1, 1, 0.5).
    EXPECT_EQ(tip.colour, glm::vec4(0, 1, 0, 0.5f));
}

}  // namespace
