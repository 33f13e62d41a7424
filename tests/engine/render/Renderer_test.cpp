/*
 * Tests the drawing layer without a display: how the render queue groups and stores what it is
 * given, what the null renderer counts when it is handed such a queue, and how the PNG writer
 * reports failures. The queue is filled first and then passed to Render with a frame that points
 * to a camera; the counts are read from Stats afterwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/procedural/Effects.h"
#include "engine/render/procedural/PersonBuilder.h"

namespace eng {
namespace {

TEST(RenderQueue, MergesConsecutiveCopiesOfOneMeshAndMaterialOnly) {
    RenderQueue q;
    const MeshHandle a{1}, b{2};
    const Material plain, red{{1, 0, 0, 1}};
    q.AddMesh(a, plain, glm::mat4(1));
    q.AddInstances(a, plain, 3);
    q.AddInstances(a, red, 2);
    q.AddMesh(b, red, glm::mat4(1));
    q.AddMesh(a, plain, glm::mat4(1));
    // The batches hold 1 + 3, 2, 1 and 1 instances. The last matches the first in mesh and
    // material but is not next to it, so it stays separate and starts at 4 + 2 + 1 = 7.
    ASSERT_EQ(q.Batches().size(), 4u);
    EXPECT_EQ(q.Batches()[0].instanceCount, 4u);
    EXPECT_EQ(q.Batches()[3].firstInstance, 7u);
    EXPECT_EQ(q.Instances().size(), 8u);
    q.Clear();
    EXPECT_TRUE(q.Batches().empty() && q.Instances().empty());
}

TEST(RenderQueue, KeepsLinesAndLabelsAndDropsEmptyOnes) {
    RenderQueue q;
    const glm::vec3 pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    q.AddLine(pts, 0.2f, glm::vec4(1));
    q.AddLine(std::span(pts, 1), 0.2f, glm::vec4(1));  // one point is no line
    ASSERT_EQ(q.Lines().size(), 1u);
    EXPECT_EQ(q.Lines()[0].pointCount, 3u);
    EXPECT_EQ(q.LinePoints()[2], pts[2]);

    GlyphAtlas* atlas = reinterpret_cast<GlyphAtlas*>(&q);  // never dereferenced by the queue
    q.AddLabel({0, 2, 0}, "12", glm::vec4(1), 1.0f, atlas);
    q.AddLabel({0, 2, 0}, "Команда", glm::vec4(1), 1.0f, atlas);
    q.AddLabel({0, 2, 0}, "", glm::vec4(1), 1.0f, atlas);
    q.AddLabel({0, 2, 0}, "x", glm::vec4(1), 1.0f, nullptr);
    ASSERT_EQ(q.Labels().size(), 2u);
    // The text is looked up through the queue, so it is checked for both labels to show that they
    // do not overlap.
    EXPECT_EQ(q.LabelText(q.Labels()[0]), "12");
    EXPECT_EQ(q.LabelText(q.Labels()[1]), "Команда");
}

TEST(NullRenderer, FrameCountsWhatWouldBeDrawn) {
    auto r = CreateNullRenderer();
    ASSERT_TRUE(r->Headless());
    const MeshHandle person = r->CreateMesh(BuildPerson(PersonSkins()[0]));
    const MeshHandle shadow = r->CreateMesh(BuildBlobShadow());
    EXPECT_NE(person, shadow);
    RenderQueue q;
    q.AddInstances(person, Material{}, 2000);
    q.AddInstances(shadow, ShadowMaterial(), 2000);
    q.AddMesh(MeshHandle{999}, Material{}, glm::mat4(1));  // unknown mesh draws nothing
    Camera cam;
    FrameDesc frame;
    frame.camera = &cam;
    r->Render(q, frame);
    const RenderStats s = r->Stats();
    // The unknown mesh still counts as a draw call and an instance; only the triangle count leaves
    // it out.
    EXPECT_EQ(s.drawCalls, 3u);
    EXPECT_EQ(s.instances, 4001u);
    EXPECT_EQ(s.triangles, (r->MeshTriangles(person) + r->MeshTriangles(shadow)) * 2000);

    const RenderTargetHandle target = *r->CreateRenderTarget(64, 64);
    EXPECT_TRUE(static_cast<bool>(r->RenderTargetTexture(target)));
    // The null renderer hands out targets and textures but has no pixels to give back.
    EXPECT_FALSE(r->ReadPixels(target));
    r->DestroyRenderTarget(target);
    EXPECT_FALSE(static_cast<bool>(r->RenderTargetTexture(target)));
}

TEST(WritePng, RefusesPixelsThatDoNotMatchTheSize) {
    // A 4 by 4 picture needs 64 bytes at four a pixel; it gets 10.
    const Status shortPixels = WritePng(testing::TempDir() + "bad.png", 4, 4, std::vector<uint8_t>(10));
    EXPECT_FALSE(shortPixels);
    EXPECT_NE(shortPixels.ErrorMessage().find("4x4"), std::string::npos);
    // The pixel count is right here, so the failure comes from the path.
    const Status noFolder = WritePng("/nonexistent-dir/x.png", 1, 1, std::vector<uint8_t>(4));
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.ErrorMessage().find("/nonexistent-dir/x.png"), std::string::npos);
    // A disk that fills while the picture is written is a failure, not a silent success.
    const Status full = WritePng("/dev/full", 1, 1, std::vector<uint8_t>(4));
    // On Linux /dev/full opens normally and refuses each write for lack of space, so the error
    // shows only if write results are checked.
    EXPECT_EQ(full.ErrorMessage(), "PNG /dev/full: could not be written (No space left on device)");
}

}  // namespace
}  // namespace eng
