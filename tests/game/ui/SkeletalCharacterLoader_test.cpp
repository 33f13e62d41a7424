/*
 * Checks that the loader, when its scene starts, builds an armature from a skeleton file as a
 * child of its own object, and that an unusable file costs one warning and no character. The tests
 * write their JSON into a temporary folder, create a loader on a stage and run frames. The
 * loader's callback leaves the built armature in loaded, which stays null if nothing was built.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeletal/Armature.h"
#include "game/ui/SkeletalCharacterLoader.h"
#include "tests/support/FreshStore.h"
#include "tests/support/WorldFixture.h"

namespace {

// A character whose hand bone sits 150 art pixels to the right of its root.
constexpr std::string_view CHARACTER = R"({"name": "people", "armatures": [
  {"name": "Other", "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "slots": []}],
   "animations": []},
  {"name": "DragonBoy", "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 150}],
   "slots": [], "skins": [{"name": "default", "slots": []}],
   "animations": [{"name": "wave", "duration": 1, "playTimes": 0},
                  {"name": "stand", "duration": 1, "playTimes": 0}]}]})";

class SkeletalCharacterLoaderTest : public testsupport::WorldFixture {
protected:
    std::string File(const std::string& name, std::string_view text) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / testsupport::CurrentTestName();
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(path) << text;
        return path;
    }
    game::SkeletalCharacterLoader* Loader(const std::string& file) {
        eng::SceneObject* stage = world->CreateObject("Stage");
        // Moved off the origin so that the character's local and world positions differ.
        stage->transform.SetPosition({10.0f, 0.0f, 0.0f});
        auto* loader = stage->AddComponent<game::SkeletalCharacterLoader>();
        loader->skeletonData = file;
        loader->onLoaded = [this](eng::ArmatureComponent& built) { loaded = &built; };
        return loader;
    }

    eng::ArmatureComponent* loaded = nullptr;
};

TEST_F(SkeletalCharacterLoaderTest, TheSceneStartBuildsTheStandingDragonBoyBelowTheLoader) {
    game::SkeletalCharacterLoader* loader = Loader(File("people.json", CHARACTER));
    Frames(1);
    ASSERT_NE(loaded, nullptr);
    // DragonBoy is the second armature in the file and stand its second animation, so taking the
    // first of either would fail here.
    EXPECT_EQ(loaded->Armature().name, "DragonBoy");
    EXPECT_EQ(loaded->Object().Name(), "DragonBoy");
    EXPECT_TRUE(loaded->GetTransform().IsChildOf(loader->GetTransform()));
    EXPECT_EQ(loaded->GetTransform().LocalPosition(), glm::vec3(0.0f, -2.0f, 1.0f));
    ASSERT_NE(loaded->Current(), nullptr);
    EXPECT_EQ(loaded->Current()->Name(), "stand");
    EXPECT_EQ(loaded->Current()->PlayTimes(), 0) << "the animation's own count";
    // The hand is 150 pixels from the root: 150 / 100 = 1.5. The stage's shift of 10 is not in it,
    // so bone positions here are relative to the character.
    EXPECT_FLOAT_EQ(loaded->BoneWorld()[1].origin.x, 1.5f) << "a hundredth of a unit per art pixel";
}

TEST_F(SkeletalCharacterLoaderTest, AFileThatCannotGiveTheCharacterLeavesItOutWithALine) {
    const std::string noBoy = File("no_boy.json", R"({"name": "few", "armatures": [
        {"name": "Other", "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "slots": []}],
         "animations": []}]})");
    const std::string broken = File("broken.json", R"({"name": "few", "armatures": [)");
    // Three ways to fail: no DragonBoy in the file, JSON cut off in the middle, and a path that
    // does not exist, made by adding .missing to one that does.
    for (const std::string& file : {noBoy, broken, File("gone.json", "") + ".missing"}) {
        TearDown();
        SetUp();
        loaded = nullptr;
        eng::LogCapture log;
        Loader(file);
        // Two frames and still one line: the failure is not logged again on the next frame.
        Frames(2);
        EXPECT_EQ(loaded, nullptr) << file;
        EXPECT_TRUE(world->FindAllOfType<eng::ArmatureComponent>().empty()) << file;
        ASSERT_EQ(log.Lines().size(), 1u) << file;
        EXPECT_EQ(log.Lines()[0].level, eng::enLogLevel::WARNING);
        EXPECT_NE(log.Lines()[0].message.find("the skeletal character is left out"), std::string::npos);
    }
}

}  // namespace
