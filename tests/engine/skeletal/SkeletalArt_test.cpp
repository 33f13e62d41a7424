// The tutorial's art: the files load, carry the armatures and animations the game plays by name,
// and their animations move what they should.
#include <gtest/gtest.h>

#include "engine/skeletal/Armature.h"
#include "engine/skeletal/SkeletalFactory.h"
#include "tests/support/WorldFixture.h"

namespace {

struct ArtCase {
    const char* file;
    const char* armature;
    std::vector<std::pair<const char*, int>> animations;  // name and its own play count (0: for ever)
};

using SkeletalArt = testsupport::WorldFixture;

TEST_F(SkeletalArt, TheTutorAndTheHandLoadWithTheirAnimations) {
    const ArtCase cases[] = {
        {"tutor.json", "DragonBoy", {{"stand", 0}, {"newAnimation", 0}, {"newAnimation_3", 1}}},
        {"hand.json", "hand", {{"point", 0}}},
    };
    for (const ArtCase& c : cases) {
        eng::SkeletalFactory& factory = eng::SkeletalFactory::Of(*world);
        // BuildArmature below names no data set, so without automatic search it would be refused.
        factory.autoSearch = true;
        eng::Result<std::string> loaded = factory.LoadData(std::string(THRONG_DATA_DIR "/skeletal/") + c.file, 0.01f);
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
        eng::Result<eng::ArmatureComponent*> built = factory.BuildArmature(c.armature);
        ASSERT_TRUE(built.Ok()) << built.ErrorMessage();
        eng::ArmatureComponent& arm = **built;
        // A copy, taken before anything plays: Advance changes the armature's own bones, and the
        // animations of a case are all measured against this one pose, not against where the last
        // one stopped.
        const std::vector<eng::Affine2> rest = arm.BoneWorld();
        for (const auto& [name, playTimes] : c.animations) {
            // Play gets no count here, so PlayTimes must be the one the animation carries itself.
            const eng::AnimationState* state = arm.Play(name);
            ASSERT_NE(state, nullptr) << c.file << ": " << name;
            EXPECT_EQ(state->PlayTimes(), playTimes) << c.file << ": " << name;
            float moved = 0;
            // The largest difference over the 60 steps counts, not the last one, since a looping
            // animation may be back near its start when the steps end.
            for (int frame = 0; frame < 60; ++frame) {
                arm.Advance(FRAME);
                for (std::size_t b = 0; b < rest.size(); ++b)
                    moved = std::max(moved, glm::distance(arm.BoneWorld()[b].xAxis, rest[b].xAxis) +
                                                glm::distance(arm.BoneWorld()[b].origin, rest[b].origin));
            }
            // The xAxis part grows when a bone turns in place, the origin part when it shifts, so
            // either kind of movement is enough.
            EXPECT_GT(moved, 0.01f) << c.file << ": " << name << " moves nothing";
        }
    }
}

}  // namespace
