#include <cmath>
#include <numbers>

#include "CrowdFixture.h"
#include "engine/render/scene/CameraComponent.h"

using namespace game;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// One frame of the given scaled length: with a bot speed of 18 and 1/3 s the members step the whole
// way to their slots (k = 18 / 6 × 1/3 = 1), so their positions are the slots.
void SnapFrame(eng::World& world, Team* team) {
    world.TimeState().deltaTime = 1.0f / 3.0f;
    team->SquadFormation();
}

using Formation = CrowdFixture;

TEST_F(Formation, RingsHoldFiveElevenTwentyOneThenFortyOneWithThetaFromTheOverallIndex) {
    Team* bot = Leader("Bot", true, {10.0f, 1.0f, 20.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 18.0f;
    constexpr int COUNT = 5 + 11 + 21 + 41 + 41 + 3;
    Grow(bot, COUNT);
    SnapFrame(*world, bot);

    const int ringSizes[] = {5, 11, 21, 41, 41};
    const int capacities[] = {5, 10, 20, 40, 40, 40};
    int member = 0;
    for (int ring = 0; ring < 6; ++ring) {
        const int size = ring < 5 ? ringSizes[ring] : 3;
        for (int n = 0; n < size; ++n, ++member) {
            const glm::vec3 p = bot->team[member]->GetTransform().Position() - glm::vec3(10.0f, 1.0f, 20.0f);
            SCOPED_TRACE("member " + std::to_string(member));
            EXPECT_NEAR(std::hypot(p.x, p.z), 2.0f + 2.0f * ring, 1e-3f);
            EXPECT_NEAR(p.y, 0.0f, 1e-5f) << "slots stand at the leader's height";
            const float theta = 2.0f * PI / capacities[ring] * member;
            EXPECT_NEAR(p.x, std::sin(theta) * (2.0f + 2.0f * ring), 1e-3f);
            EXPECT_NEAR(p.z, std::cos(theta) * (2.0f + 2.0f * ring), 1e-3f);
        }
    }
    const glm::vec3 newest = bot->team.back()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(bot->lastPosition, newest), 0.0f, 1e-4f) << "lastPosition is the newest member's slot";
}

// A member destroyed while still listed is passed over, in the very frame after it goes and in
// every frame after, while the others keep their slots; members that join later are placed too.
TEST_F(Formation, AMemberDestroyedWhileListedIsPassedOverFromTheNextFrameOn) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 18.0f;
    Grow(bot, 8);
    SnapFrame(*world, bot);
    SnapFrame(*world, bot);  // a pass that found them all alive
    const glm::vec3 lastSlot = bot->team[7]->GetTransform().Position();
    // Enough going with it that the world sweeps, and frees the member's memory, at once.
    std::vector<eng::SceneObject*> gone{&bot->team[3]->Object()};
    for (int i = 0; i < 400; ++i) {
        gone.push_back(world->CreateObject("filler"));
        gone.back()->AddComponent<eng::Component>();
    }
    for (eng::SceneObject* o : gone) world->Destroy(o);
    Frames();
    for (int frame = 0; frame < 3; ++frame) {
        SnapFrame(*world, bot);
        EXPECT_EQ(bot->team[3].Get(), nullptr);
        EXPECT_EQ(bot->TeamCount(), 8) << "the emptied entry stays listed";
        EXPECT_NEAR(glm::distance(bot->team[7]->GetTransform().Position(), lastSlot), 0.0f, 1e-4f);
    }
    bot->RemoveMember(nullptr);  // an empty argument changes nothing: the emptied entry stays
    ASSERT_EQ(bot->TeamCount(), 8);
    EXPECT_EQ(bot->team[3].Get(), nullptr);
    Grow(bot, 1);
    SnapFrame(*world, bot);
    SnapFrame(*world, bot);
    EXPECT_NEAR(glm::distance(bot->team[7]->GetTransform().Position(), lastSlot), 0.0f, 1e-4f)
        << "the eighth member keeps its slot";
    // Index 8 is in the second ring (radius 4, ten places): θ = 2π / 10 × 8.
    const float theta = 2.0f * PI / 10.0f * 8.0f;
    const glm::vec3 ninthSlot(std::sin(theta) * 4.0f, 0.0f, std::cos(theta) * 4.0f);
    ASSERT_EQ(bot->TeamCount(), 9);
    EXPECT_NEAR(glm::distance(bot->team[8]->GetTransform().Position(), ninthSlot), 0.0f, 1e-4f)
        << "the newcomer stands in the ninth slot, behind the emptied entry";
}

TEST_F(Formation, TheSixthMemberStandsFourBehindWhateverWayTheLeaderFaces) {
    Team* bot = Leader("Bot", true, {3.0f, 0.0f, -2.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 18.0f;
    bot->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Grow(bot, 6);
    SnapFrame(*world, bot);
    const glm::vec3 offset = bot->team[5]->GetTransform().Position() - bot->GetTransform().Position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.z, -4.0f, 1e-4f);
}

TEST_F(Formation, SlotsFollowChangedFormationConstants) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 18.0f;
    Grow(bot, 4);
    SnapFrame(*world, bot);  // the default rings first, so a stale table would show
    TeamOptions* options = TeamOptions::Instance();
    options->saveMaxCountInCicle = 3;
    options->saveDistance = 1.0f;
    SnapFrame(*world, bot);
    // Ring one holds three at radius 1; the fourth opens ring two (radius 3, six places) at θ = π.
    const glm::vec3 offset = bot->team[3]->GetTransform().Position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.z, -3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(bot->team[0]->GetTransform().Position()), 1.0f, 1e-4f);
}

TEST_F(Formation, AnEmptyTeamsCentreTrailsTheLeaderAndItsLastPositionIsTheLeader) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    bot->GetComponent<eng::InterpolatingNavAgent>()->speed = 3.0f;
    bot->GetTransform().SetPosition({12.0f, 0.0f, 0.0f});
    world->TimeState().deltaTime = 1.0f;  // k = 3 / 6 × 1 = 0.5
    bot->SquadFormation();
    EXPECT_NEAR(bot->centerOfSphere.x, 6.0f, 1e-5f);
    EXPECT_EQ(bot->lastPosition, glm::vec3(12.0f, 0.0f, 0.0f));
    npc->CenterChecK();
    EXPECT_NEAR(npc->Spread(0), 6.0f, 1e-5f) << "the spread is the centre's lag";
}

TEST_F(Formation, MembersRunWhileFarFromTheirSlotAndBotsRunWhileTheyHaveSpeed) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    auto* agent = bot->GetComponent<eng::InterpolatingNavAgent>();
    agent->speed = 0.6f;  // k = 0.1 per second of frame
    Grow(bot, 1);
    eng::Animator* anim = bot->team[0]->Anim();
    world->TimeState().deltaTime = FRAME;
    bot->SquadFormation();
    EXPECT_TRUE(anim->GetBool("Running")) << "2 units from its slot";
    bot->team[0]->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    bot->SquadFormation();
    EXPECT_FALSE(anim->GetBool("Running")) << "on its slot";

    // A member who comes over from another team running, and stands on its new slot: it stops.
    Team* other = Leader("Other", true, {30.0f, 0.0f, 0.0f});
    Grow(other, 1);
    other->SquadFormation();
    NPCComponent* convert = other->team[0].Get();
    ASSERT_TRUE(convert->Anim()->GetBool("Running")) << "2 units from its slot in the other team";
    bot->RemoveMember(&bot->team[0]->Object());
    bot->AddMember(&convert->Object());
    convert->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    bot->SquadFormation();
    EXPECT_FALSE(convert->Anim()->GetBool("Running")) << "on its slot in the new team";

    auto* leaderAnim = bot->GetComponent<eng::Animator>();
    bot->CheckSpeed();
    EXPECT_TRUE(leaderAnim->GetBool("Running"));
    agent->speed = 0.0f;
    bot->CheckSpeed();
    EXPECT_FALSE(leaderAnim->GetBool("Running"));
}

using Membership = CrowdFixture;

TEST_F(Membership, JoiningTakesThePersonOffTheNeutralListDressesItAndDropsItsAgent) {
    // The capture sweep, walking the neutral list, has the person join through TakeNeutral and
    // takes it off the list itself; everything else is as AddMember does it.
    for (const bool sweep : {false, true}) {
        SCOPED_TRACE(sweep ? "TakeNeutral" : "AddMember");
        TearDown();
        SetUp();
        Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
        Build();
        bot->teamMesh = 4;
        bot->teamMaterial = {0.5f, 1.0f, 1.0f, 1.0f};
        NPCComponent* person = Neutral({1.0f, 0.0f, 0.0f});
        person->pursuer = bot;
        bot->npcTarget = &person->Object();
        if (sweep)
            bot->TakeNeutral(*person);
        else
            bot->AddMember(&person->Object());

        EXPECT_EQ(person->teamLeader(), bot);
        EXPECT_EQ(bot->TeamCount(), 1);
        EXPECT_EQ(npc->neutralOnScene.size(), sweep ? 1u : 0u);
        EXPECT_FALSE(person->pursuer);
        EXPECT_FALSE(bot->npcTarget) << "a bot that captures its target drops it";
        EXPECT_EQ(person->GetComponent<eng::NavAgent>(), nullptr);
        EXPECT_EQ(person->GetComponent<eng::PathRequester>(), nullptr);
        EXPECT_EQ(person->GetComponent<eng::DestinationSetter>(), nullptr);
        auto* skin = person->GetTransform().Find("Mesh")->Object().GetComponent<SkinnedMeshRenderer>();
        EXPECT_EQ(skin->skin, 4);
        EXPECT_EQ(skin->tint, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(bot->CountText()->text, "1");
    }
}

TEST_F(Membership, APersonAddedTwiceMovesToTheEndAndAnEmptyOneChangesNothing) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Build();
    Grow(bot, 3);
    NPCComponent* first = bot->team[0].Get();
    bot->AddMember(&first->Object());
    ASSERT_EQ(bot->TeamCount(), 3);
    EXPECT_EQ(bot->team[2].Get(), first);
    bot->AddMember(nullptr);
    bot->RemoveMember(nullptr);
    EXPECT_EQ(bot->TeamCount(), 3);
}

TEST_F(Membership, RemovingAMemberKeepsTheOthersInJoiningOrder) {
    // A member is found by when it joined; an entry emptied from outside, a member who rejoined
    // (and so stands last) and a person of another team must not throw the search off.
    struct Case {
        const char* name;
        int removed;  // index taken out
        int emptied;  // index destroyed from outside first, or -1
        bool rejoin;  // the first member joins again first (moving to the end)
    };
    const Case cases[] = {
        {"first", 0, -1, false},
        {"middle", 4, -1, false},
        {"newest", 8, -1, false},
        {"past an emptied one", 6, 2, false},
        {"before an emptied one", 1, 5, false},
        {"the rejoined one", 8, -1, true},
        {"after a rejoin", 3, -1, true},
    };
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Team* other = Leader("Other", true, {50.0f, 0.0f, 0.0f});
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bot->ClearTeam();
        Grow(bot, 9);
        Grow(other, 1);
        if (c.rejoin) bot->AddMember(&bot->team[0]->Object());
        if (c.emptied >= 0) world->Destroy(&bot->team[static_cast<std::size_t>(c.emptied)]->Object());
        std::vector<NPCComponent*> expected;
        for (const auto& m : bot->team) expected.push_back(m.Get());
        eng::SceneObject* gone = &bot->team[static_cast<std::size_t>(c.removed)]->Object();
        expected.erase(expected.begin() + c.removed);

        bot->RemoveMember(&other->team.back()->Object());
        EXPECT_EQ(bot->TeamCount(), 9) << "a person of another team is not removed";
        bot->RemoveMember(gone);
        std::vector<NPCComponent*> left;
        for (const auto& m : bot->team) left.push_back(m.Get());
        EXPECT_EQ(left, expected);
    }
}

TEST_F(Membership, ConversionMovesTheMemberBetweenTeams) {
    Team* a = Leader("A", true, {0.0f, 0.0f, 0.0f});
    Team* b = Leader("B", true, {5.0f, 0.0f, 0.0f});
    Build();
    Grow(a, 2);
    NPCComponent* moved = a->team[1].Get();
    b->AddMember(&moved->Object());
    EXPECT_EQ(a->TeamCount(), 1);
    EXPECT_EQ(b->TeamCount(), 1);
    EXPECT_EQ(moved->teamLeader(), b);
    EXPECT_EQ(a->CountText()->text, "1");
}

TEST_F(Membership, ABotTeamLosesInvincibleForGoodAtSixteenAndThePlayersNeverHasIt) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Team* player = Leader("You", false, {9.0f, 0.0f, 0.0f});
    Build();
    EXPECT_FALSE(player->invincible);
    Grow(bot, 15);
    EXPECT_TRUE(bot->invincible);
    Grow(bot, 1);
    EXPECT_FALSE(bot->invincible);
    while (bot->TeamCount() > 2) bot->RemoveMember(&bot->team.back()->Object());
    bot->CheckInvincible();
    EXPECT_FALSE(bot->invincible) << "losing members does not bring it back";
}

}  // namespace

namespace {

TEST_F(Formation, TheCountLabelTurnsToFaceTheMainCamera) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    eng::SceneObject* camera = world->CreateObject("Camera");
    camera->AddComponent<eng::CameraComponent>();
    camera->transform.SetPosition({0.0f, 10.0f, -10.0f});
    Build();
    bot->TextLookPlayer();
    const glm::vec3 forward = bot->GetTransform().Find("TableSquadSize")->Forward();
    const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, 10.0f, -10.0f));
    EXPECT_NEAR(glm::distance(forward, expected), 0.0f, 1e-4f);
}

}  // namespace
