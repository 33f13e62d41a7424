#include "CrowdFixture.h"

using namespace game;

namespace {

using Joining = CrowdFixture;

// A person who joins takes the members' look (their animation controller, not the neutral one)
// and gets its own copy of the capture effect, where it stands.
TEST_F(Joining, ThePersonTakesTheMembersLookAndACaptureEffectOfItsOwn) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    npc->zombieAnimator = eng::AnimatorController::Builder("members").Bool("Running").State("Walk").Build().Value();
    manager->bloodEffect = [](eng::SceneObject& o) { o.SetName("Puff"); };
    NPCComponent* person = Neutral({3.0f, 0.0f, 4.0f});
    ASSERT_EQ(person->Anim()->Controller(), npc->neutralAnimator);
    bot->AddMember(&person->Object());
    EXPECT_EQ(person->Anim()->Controller(), npc->zombieAnimator);
    const eng::Transform* puff = person->GetTransform().Find("Puff");
    ASSERT_NE(puff, nullptr) << "the effect is a child of the person";
    EXPECT_EQ(puff->Position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

}  // namespace
