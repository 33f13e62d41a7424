/*
 * Checks the reading of skeletal JSON into plain data, its scaling, and the sampling of its
 * timelines. Most tests start from the fixture's ARM text: they parse it and compare fields with
 * the numbers written there, or spoil one piece of it and expect an error naming the place.
 * Timelines and curves are also built by hand, so that each expected value can be worked out on
 * paper. The last test goes through real paths to cover what only loading from disk can meet.
 */
#include "engine/skeletal/SkeletalData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/skeletal/SkeletalFixture.h"

namespace {

using skeletaltest::ARM;

TEST(SkeletalData, ReadsTheBoneTreeSlotsSkinsAndAnimations) {
    // Held for the whole test, because arm points into this data.
    auto data = skeletaltest::ArmData();
    const eng::ArmatureData* arm = data->FindArmature("Arm");
    ASSERT_NE(arm, nullptr);
    // Parents are indices into the same list: root is 0, upper 1, lower 2.
    EXPECT_EQ(arm->bones[2].parent, 1);
    EXPECT_EQ(arm->bones[2].rest.position, glm::vec2(10, 0));
    ASSERT_EQ(arm->slots.size(), 2u);
    EXPECT_EQ(arm->slots[1].colour, glm::vec4(1, 1, 1, 0.5f));
    // A quad is its four corners, bottom-left first, about its centre.
    const eng::AttachmentData& bar = arm->skins[0].slots[0][0];
    // The file gives centre x 5, width 10 and height 2, so x runs from 5 - 5 = 0 to 5 + 5 = 10 and
    // y from -1 to 1; corner 2 is the top right.
    ASSERT_TRUE(bar.quad);
    EXPECT_EQ(bar.vertices[0], glm::vec2(0, -1));
    EXPECT_EQ(bar.vertices[2], glm::vec2(10, 1));
    const eng::AnimationData& swing = arm->animations[arm->FindAnimation("swing")];
    EXPECT_EQ(swing.playTimes, 0);
    EXPECT_EQ(arm->animations[arm->FindAnimation("nod")].playTimes, 1);  // one pass unless told
    ASSERT_EQ(swing.events.size(), 1u);
    EXPECT_EQ(swing.events[0].intValue, 7);
    // The gold skin lists only "body", yet its slots can still be indexed by the armature's slot
    // number; the one it leaves out is simply empty.
    EXPECT_EQ(arm->FindSkin("gold")->slots[1].size(), 0u);  // the tip keeps the default art
}

TEST(SkeletalData, ScaleMovesBonesByTheArmatureScaleAndArtByBoth) {
    // Scale works in place and the fixture hands out const data, so the test scales a copy.
    eng::SkeletalData data = *skeletaltest::ArmData();
    data.Scale(0.5f, 2.0f);
    const eng::ArmatureData& arm = data.armatures[0];
    EXPECT_EQ(arm.bones[2].rest.position, glm::vec2(5, 0));
    EXPECT_EQ(arm.skins[0].slots[0][0].vertices[2], glm::vec2(10, 1));  // art × 0.5 × 2
    // An animation's bones are counted by its own tracks, not by the skeleton: bones[1] is the
    // track of "lower", which is bone 2 above. Its key of 4 becomes 4 × 0.5 = 2; the art scale of
    // 2 has no part in it.
    EXPECT_EQ(arm.animations[0].bones[1].translate.keys[1].value.x, 2.0f);
    EXPECT_EQ(arm.animations[0].bones[0].rotate.keys[1].value.x, 90.0f);  // angles stay
}

// Keys sampled on a key, between keys, before the first and after the last, for each curve.
TEST(SkeletalData, TimelineSamplesKeysAndEasesBetweenThem) {
    eng::Timeline line;
    eng::Curve step{eng::enCurveType::STEP};
    // x follows the time (x1 = 1/3, x2 = 2/3); y = 3(1-s)s²·1 + s³ with y1 = 0, y2 = 1.
    eng::Curve bezier{eng::enCurveType::BEZIER, 1.0f / 3, 0, 2.0f / 3, 1};
    // A key's curve shapes the way from that key to the next: linear from 10 to 20, held at 20
    // until time 4, then eased from 0 to 8.
    line.keys = {{1, glm::vec4(10), {}}, {3, glm::vec4(20), step}, {4, glm::vec4(0), bezier}, {6, glm::vec4(8), {}}};
    struct Case {
        float time, value;
    };
    // Time 4.5 is a quarter of the way from 4 to 6, so s = 0.25, y = 0.140625 + 0.015625 = 0.15625
    // and the value is 1.25. Outside the keys the nearest one holds: 10 before time 1, 8 after
    // time 6.
    for (const Case c : {Case{0, 10}, Case{1, 10}, Case{2, 15}, Case{3, 20}, Case{3.9f, 20}, Case{5, 8 * 0.5f},
                         Case{4.5f, 8 * (3 * 0.75f * 0.0625f + 0.015625f)}, Case{6, 8}, Case{9, 8}})
        EXPECT_NEAR(line.Sample(c.time).x, c.value, 1e-4f) << "at " << c.time;
}

// A cubic whose control points lie on the diagonal is the straight line, however its x runs: the
// solver must find the parameter for flat ends (0, 0, 1, 1) as well as for steep ones.
TEST(SkeletalData, CubicCurvesOnTheDiagonalEaseLinearly) {
    // The pair (1, 0) is flat in the middle instead: its x has slope 3(1 - 2s)², which is 0 at s =
    // 0.5, just where p = 0.5 lies, so a solver that divides by the slope needs another way there.
    for (const glm::vec2 controls :
         {glm::vec2(0, 1), glm::vec2(0.42f, 0.58f), glm::vec2(1, 0), glm::vec2(0.9f, 0.05f)}) {
        const eng::Curve curve{eng::enCurveType::BEZIER, controls.x, controls.x, controls.y, controls.y};
        // The tolerance is smaller than the 0.0001 sampled near the start, so an answer stuck at 0
        // would not pass.
        for (const float p : {0.0f, 0.0001f, 0.01f, 0.3f, 0.5f, 0.77f, 0.999f, 1.0f})
            EXPECT_NEAR(curve.Ease(p), p, 2e-5f) << controls.x << ", " << controls.y << " at " << p;
    }
}

// Each malformed file is refused whole, with the file, the field and the reason.
TEST(SkeletalData, RefusesABadFileSayingWhereAndWhy) {
    struct Case {
        std::string from, to, message;
    };
    // Each row makes one change to ARM. The tip's six numbers are three points, so triangle index
    // 3 falls outside 0..2; moving the key at 0.5 to 0 gives two keys the same time, which also
    // counts as out of order.
    const Case cases[] = {
        {R"("parent": "upper", "x": 10)", R"("parent": "elbow", "x": 10)",
         "arm.json: armatures[0].bones[2].parent: no earlier bone named \"elbow\""},
        {R"({"name": "root"},)", R"({"name": "root"}, {"name": "root"},)",
         "armatures[0].bones[1].name: a second bone named \"root\""},
        {R"("bone": "upper", "attachment": "bar")", R"("bone": "upper", "attachment": "bat")",
         "armatures[0].slots[0].attachment: the default skin has no art named \"bat\""},
        {R"("triangles": [0, 1, 2])", R"("triangles": [0, 1, 3])",
         "skins[0].slots[1].attachments[0].triangles[2]: 3 is outside 0..2"},
        {R"({"time": 1, "angle": 90})", R"({"time": 1.5, "angle": 90})",
         "animations[0].bones[0].rotate[1].time: 1.5 is outside 0..1"},
        {R"({"time": 0.5, "x": 4, "curve": "step"})", R"({"time": 0, "x": 4, "curve": "step"})",
         "translate[1].time: keys must be in order of time"},
        {R"("curve": "step")", R"("curve": "bounce")", "translate[1].curve: \"bounce\" is not a curve"},
        {R"("playTimes": 2)", R"("playTimes": -1)", "animations[1].playTimes: -1 is outside 0..1000000"},
        {R"("colour": [1, 1, 1, 0.5])", R"("colour": [1, 1, 1])", "slots[1].colour: expected four numbers"},
        {R"("duration": 0,)", R"("duration": 0, "loop": true,)", "animations[3].loop: unknown field"},
        {R"("name": "nod", "duration": 1,)", R"("name": "nod",)", "animations[2].duration: missing"},
        {R"("name": "nod", "duration": 1,)", R"("name": "nod", "duration": 0.001,)",
         "animations[2].duration: a pass lasts 0 (a single pose) or at least 0.01 s"},
        {R"({"time": 2, "name": "end"})", R"({"time": 2, "name": ""})", "events[1].name: empty"},
        {R"("x": 10})", R"("x": 10,})", "arm.json: not JSON: "},
    };
    for (const Case& c : cases) {
        std::string text(ARM);
        const std::size_t at = text.find(c.from);
        // Stops when the fixture no longer holds the piece to change; replace would throw
        // std::out_of_range at npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        eng::Result<eng::SkeletalData> data = eng::ParseSkeletalData(text, "arm.json");
        ASSERT_FALSE(data.Ok()) << c.to;
        EXPECT_NE(data.ErrorMessage().find(c.message), std::string::npos) << data.ErrorMessage();
        // rfind from position 0 can match only at the start, so this asks that the message begins
        // with the file name; most rows leave that prefix out.
        EXPECT_EQ(data.ErrorMessage().rfind("arm.json: ", 0), 0u) << data.ErrorMessage();
    }
}

TEST(SkeletalData, RefusesDeepNestingAndFilesThatAreNotThere) {
    // The 17th bracket is the first beyond the limit of 16, hence column 17: reading stops there
    // however many follow.
    const std::string deep(100000, '[');
    eng::Result<eng::SkeletalData> nested = eng::ParseSkeletalData(deep, "deep.json");
    ASSERT_FALSE(nested.Ok());
    EXPECT_NE(nested.ErrorMessage().find("deep.json: line 1, column 17: nested more than 16"), std::string::npos)
        << nested.ErrorMessage();

    eng::Result<eng::SkeletalData> missing = eng::LoadSkeletalData("/nonexistent/arm.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.ErrorMessage().rfind("/nonexistent/arm.json: cannot be read", 0), 0u) << missing.ErrorMessage();
    eng::Result<eng::SkeletalData> folder = eng::LoadSkeletalData("/tmp");
    EXPECT_EQ(folder.ErrorMessage(), "/tmp: not a regular file");

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skeletal_load_test.json";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is loaded.
    std::ofstream(file) << ARM;
    eng::Result<eng::SkeletalData> loaded = eng::LoadSkeletalData(file.string());
    // Removed before the assertion, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    EXPECT_EQ(loaded->name, "test");
}

}  // namespace
