#include <set>
#include <string>
#include <tuple>

#include "CrowdFixture.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshService.h"

using namespace game;

namespace {

// The wandering step, called by hand on a few neutral people standing on open ground. The
// routines are ended at the scene start (a won match), so nothing else steps them.
class Wandering : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        eng::NavBuildInput ground;
        ground.AddGroundRect(-20.0f, -20.0f, 20.0f, 20.0f);
        ASSERT_TRUE(eng::NavMeshService::Of(*world).Build(ground).ok);
        Build();
        stats->curGameState = enGameState::WIN;
        Frames();  // scene start: the manager takes the graph's tiles
    }

    // Where a redrawn target may be: a node of a tile, never a tile's last (unless it is the only one).
    std::set<std::tuple<float, float, float>> NodePlaces() const {
        std::set<std::tuple<float, float, float>> places;
        for (const eng::NavTile& tile : eng::NavMeshService::Of(*world).Mesh().Tiles())
            for (std::size_t n = 0; n + 1 < tile.nodes.size() || (tile.nodes.size() == 1 && n == 0); ++n) {
                const glm::vec3 p = tile.nodes[n].position.ToWorld();
                places.insert({p.x, p.y, p.z});
            }
        return places;
    }

    // Steps frames until the agent's answer has come.
    void AwaitPath(eng::NavAgent* agent) {
        for (int i = 0; i < 10 && agent->PathPending(); ++i) Frames();
        ASSERT_FALSE(agent->PathPending());
    }
};

TEST_F(Wandering, APersonRunsOnlyWhileItsAgentIsFasterThanATenth) {
    const struct {
        float speed;
        bool running;
    } cases[] = {{0.0f, false}, {0.1f, false}, {0.11f, true}, {3.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        NPCComponent* person = Neutral({0.0f, 0.0f, 0.0f});
        person->Agent()->speed = c.speed;
        person->Anim()->SetBool("Running", !c.running);
        npc->SetRandomDestination();
        EXPECT_EQ(person->Anim()->GetBool("Running"), c.running);
        npc->DeleteNpc(&person->Object());
    }
}

// A person on its way (a search pending, or a path not yet walked) keeps its destination and has
// its stored target redrawn at a mesh node; one who has arrived, or has no path, heads for the
// stored target. Either way it asks for a path.
TEST_F(Wandering, OnTheWayTheTargetIsRedrawnAndOnArrivalItBecomesTheDestination) {
    enum class enWay { FRESH, PENDING, WALKING, ARRIVED };
    const struct {
        const char* name;
        enWay way;
        bool redrawn;
    } cases[] = {
        {"no path, none pending", enWay::FRESH, false},
        {"a search pending", enWay::PENDING, true},
        {"walking its path", enWay::WALKING, true},
        {"at the end of its path", enWay::ARRIVED, false},
    };
    const glm::vec3 stored(5.3f, 0.0f, 5.3f);  // on no node
    const auto places = NodePlaces();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NPCComponent* person = Neutral({-10.0f, 0.0f, -10.0f});
        eng::InterpolatingNavAgent* agent = person->Agent();
        agent->canSearch = false;  // only the wandering step asks
        agent->speed = 0.0f;
        const glm::vec3 away(10.0f, 0.0f, 10.0f);
        if (c.way != enWay::FRESH) {
            agent->SetDestination(c.way == enWay::ARRIVED ? person->GetTransform().Position() : away);
            agent->SearchPath();
        }
        if (c.way == enWay::WALKING || c.way == enWay::ARRIVED) AwaitPath(agent);
        ASSERT_EQ(agent->ReachedEndOfPath(), c.way == enWay::ARRIVED);
        const glm::vec3 destination = agent->Destination();
        person->SetTarget(stored);

        npc->SetRandomDestination();
        if (c.redrawn) {
            const glm::vec3 t = person->target();
            EXPECT_TRUE(places.count({t.x, t.y, t.z})) << "a node's place";
            EXPECT_EQ(agent->Destination(), destination) << "the destination stays";
        } else {
            EXPECT_EQ(person->target(), stored);
            EXPECT_EQ(agent->Destination(), stored);
        }
        EXPECT_TRUE(agent->PathPending()) << "a path is asked for either way";
        npc->DeleteNpc(&person->Object());
    }
}

TEST_F(Wandering, PeopleInATeamAreLeftAlone) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    npc->RegisterLeader(bot);
    NPCComponent* person = Neutral({3.0f, 0.0f, 0.0f});
    person->SetTeamLeader(bot);  // listed as neutral still, as a person is in mid-capture
    person->Agent()->speed = 3.0f;
    person->SetTarget({1.0f, 0.0f, 1.0f});
    npc->SetRandomDestination();
    EXPECT_FALSE(person->Anim()->GetBool("Running"));
    EXPECT_FALSE(person->Agent()->HasDestination());
}

}  // namespace
