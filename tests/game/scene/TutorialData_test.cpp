/*
 * Checks how the tutorial's steps are loaded: the shipped file must form one straight chain that
 * ends the tutorial in its last step, and spoilt variants must be refused with the file, the field
 * and the reason. The variants are made by altering the shipped file in one spot, so the indices
 * and expected messages depend on its content and have to change with it. Faults in the content
 * are parsed from memory, while the check of the art writes real files and loads them.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/scene/TutorialData.h"
#include "tests/support/FreshStore.h"

namespace {

const std::string TUTORIAL = THRONG_DATA_DIR "/ui/tutorial.json";

// Reads the file anew on each call, so a caller may spoil its copy. A missing or malformed file
// makes parse throw, which fails the test.
nlohmann::json Shipped() {
    std::ifstream in(TUTORIAL);
    return nlohmann::json::parse(in);
}

TEST(TutorialData, TheShippedStepsFollowEachOtherOnNextAndEndTheTutorialLast) {
    eng::Result<game::TutorialData> data = game::LoadTutorialData(TUTORIAL);
    ASSERT_TRUE(data.Ok()) << data.ErrorMessage();
    const eng::AnimatorController& steps = *data->steps;
    // The bound also keeps the count above zero, which State(StateCount() - 1) below needs.
    ASSERT_GE(steps.StateCount(), 7);
    EXPECT_EQ(steps.DefaultState(), 0);
    // The last step has no next and is left out: with nine steps, i runs from 0 to 7. The size is
    // asserted before element 0 is read.
    for (int i = 0; i + 1 < steps.StateCount(); ++i) {
        ASSERT_EQ(steps.TransitionsFrom(i).size(), 1u) << steps.State(i).name;
        EXPECT_EQ(steps.TransitionsFrom(i)[0].to, i + 1);
    }
    const eng::AnimationClip& last = steps.State(steps.StateCount() - 1).clip;
    ASSERT_FALSE(last.events.empty());
    EXPECT_EQ(last.events.back().method, "EndTutor");
    EXPECT_TRUE(std::filesystem::exists(data->tutorFile)) << data->tutorFile;
    EXPECT_TRUE(std::filesystem::exists(data->handFile)) << data->handFile;
}

TEST(TutorialData, AFaultyFileIsRefusedWithTheFieldAndTheReason) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        std::string error;
    };
    const Case cases[] = {
        {"misspelt call", [](nlohmann::json& d) { d["steps"][1]["events"][0]["call"] = "SetDialogText"; },
         "steps[1].events[0].call: \"SetDialogText\" is not one of ApplyClick, SetStrtAnim, SetDialogueText, "
         "PastClick, ChangeInputFieldAccess, UnAnableHand, EndTutor, PointHand"},
        {"line without its number", [](nlohmann::json& d) { d["steps"][1]["events"][0].erase("argument"); },
         "steps[1].events[0].argument: missing"},
        {"hand past its targets", [](nlohmann::json& d) { d["steps"][2]["events"][1]["argument"] = 9; },
         "steps[2].events[1].argument: 9 is out of range 0..4"},
        {"argument where none is taken", [](nlohmann::json& d) { d["steps"][1]["events"][1]["argument"] = 1; },
         "steps[1].events[1].argument: UnAnableHand takes no argument"},
        {"ending too early",
         [](nlohmann::json& d) {
             // The step ships with three events, so the added one is events[3]. Its time of 1 is
             // still inside 0..1, which leaves the call as the only fault.
             d["steps"][1]["events"].push_back({{"time", 1}, {"call", "EndTutor"}});
         },
         "steps[1].events[3].call: only the last step may end the tutorial"},
        {"a step after the end",
         [](nlohmann::json& d) {
             // The shipped last step, steps[8], is no longer last, so the error names its EndTutor
             // call and not the added step.
             d["steps"].push_back({{"name", "Extra"}});
         },
         "steps[8].events[1].call: only the last step may end the tutorial"},
        {"never ending", [](nlohmann::json& d) { d["steps"][8]["events"].erase(1); },
         "steps[8]: the last step must call EndTutor"},
        {"twice the same step", [](nlohmann::json& d) { d["steps"][3]["name"] = "Name"; },
         "steps[3].name: \"Name\" is also steps[2]"},
        {"unknown control", [](nlohmann::json& d) { d["handTargets"][3] = "shopButon"; },
         "handTargets[3]: \"shopButon\" is not a role the screens use"},
        {"event after the step", [](nlohmann::json& d) { d["steps"][1]["events"][0]["time"] = 1.5; },
         "steps[1].events[0].time: 1.5 is out of range 0..1"},
    };
    for (const Case& c : cases) {
        // Each case starts from an unspoilt copy, so faults do not add up.
        nlohmann::json doc = Shipped();
        c.spoil(doc);
        eng::Result<game::TutorialData> data = game::ParseTutorialData(doc.dump(1), "tutorial.json");
        ASSERT_FALSE(data.Ok()) << c.what;
        // The whole message is compared; it begins with the name passed to the parser, not with a
        // path on disk.
        EXPECT_EQ(data.ErrorMessage(), "tutorial.json: " + c.error) << c.what;
    }
}

TEST(TutorialData, SkeletalFilesWithoutTheTutorsArtRefuseTheTutorial) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / testsupport::CurrentTestName();
    std::filesystem::create_directories(dir);
    // Serves as the valid hand in both cases and as the tutor in the first: a file that can be
    // read but lacks the tutor's armature.
    const std::string hand = THRONG_DATA_DIR "/skeletal/hand.json";
    struct Case {
        const char* tutor;
        std::string error;
    };
    const Case cases[] = {
        {hand.c_str(), "hand.json: has no armature \"DragonBoy\", which the tutorial shows"},
        {"missing.json", "missing.json: cannot be read"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Shipped();
        doc["tutor"] = c.tutor;
        doc["hand"] = hand;
        const std::string path = (dir / "tutorial.json").string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path) << doc.dump(1);
        eng::Result<game::TutorialData> data = game::LoadTutorialData(path);
        ASSERT_FALSE(data.Ok()) << c.tutor;
        // Searches for the text inside the message, since a directory may stand before the file
        // name.
        EXPECT_NE(data.ErrorMessage().find(c.error), std::string::npos) << data.ErrorMessage();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
