// The neutral population and the leaders' placement: spawning, wandering, the match start's
// diagonal and the test keys that add people to teams.
#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/SteeringNavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefetch.h"
#include "engine/platform/Random.h"
#include "game/control/RunningFlag.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"

namespace game {

namespace {

// A node of a tile drawn at random among those with nodes; the tile's last node is never drawn,
// and a one-node tile gives its only node.
const eng::NavNode& DrawNode(const std::vector<eng::NavTile>& all) {
    const eng::NavTile* tile = nullptr;
    do {
        tile = &all[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
    } while (tile->nodes.empty());
    const int node = eng::Random::Range(0, static_cast<int>(tile->nodes.size()) - 1);
    return tile->nodes[static_cast<std::size_t>(node)];
}

}  // namespace

bool NPCManager::RandomNodePosition(glm::vec3& out) const {
    if (!tilesHaveNodes) return false;
    out = DrawNode(*tiles).position.ToWorld();
    return true;
}

NPCComponent* NPCManager::MakePerson(const glm::vec3& position) {
    if (!personTemplate) return nullptr;
    eng::Transform* parent = npcsParent ? &npcsParent->transform : nullptr;
    eng::SceneObject* object =
        GetWorld().Instantiate(personTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    NPCComponent* person = object->GetComponent<NPCComponent>();
    if (!person) {
        eng::Log::Error("crowd", "the person template makes no NPCComponent; the object is dropped");
        GetWorld().Destroy(object);
        return nullptr;
    }
    if (eng::Animator* anim = person->Anim()) anim->SetController(neutralAnimator);
    RegisterPerson(person);
    neutralOnScene.emplace_back(person);
    return person;
}

void NPCManager::SpawnNeutral() {
    const int missing = maxNeutralOnScene - static_cast<int>(neutralOnScene.size());
    glm::vec3 at;
    for (int made = 0; made < missing; ++made) {
        if (!RandomNodePosition(at) || !MakePerson(at)) return;
    }
}

void NPCManager::SetRandomDestination() {
    constexpr std::size_t PERSON_AHEAD = 24;
    constexpr std::size_t AGENT_AHEAD = 16;
    constexpr std::size_t REQUESTER_AHEAD = 8;
    // A component starts at most 48 bytes into a cache line (its blocks are 16-byte aligned).
    constexpr int PERSON_LINES = static_cast<int>((sizeof(NPCComponent) + 48 + 63) / 64);
    constexpr int AGENT_LINES = static_cast<int>((sizeof(eng::InterpolatingNavAgent) + 63) / 64);
    // A redrawn target's node lies anywhere in the mesh's node lists: it is drawn where it was,
    // loaded, and read into the person's target at the next redraw (or after the walk), while
    // the people in between are handled. Nothing in the walk reads a person's target but the
    // person's own step.
    struct Redraw {
        NPCComponent* person = nullptr;
        const eng::NavNode* node = nullptr;
        void Set() const {
            if (person) person->SetTarget(node->position.ToWorld());
        }
    } redraw;
    for (std::size_t i = 0; i < neutralOnScene.size(); ++i) {
        // Loaded in stages, each reading only what the one before loaded: the person whole (its
        // agent's reference lies past its first line), then its agent, then its body and animator
        // and the agent's requester.
        if (i + PERSON_AHEAD < neutralOnScene.size()) {
            neutralOnScene[i + PERSON_AHEAD].PrefetchAlive();
            neutralOnScene[i + PERSON_AHEAD].Prefetch(PERSON_LINES);
        }
        NPCComponent::PrefetchAhead(neutralOnScene, i);
        if (i + AGENT_AHEAD < neutralOnScene.size())
            if (const NPCComponent* ahead = neutralOnScene[i + AGENT_AHEAD].Get())
                if (const eng::InterpolatingNavAgent* agent = ahead->Agent()) eng::PrefetchLines(agent, AGENT_LINES);
        if (i + REQUESTER_AHEAD < neutralOnScene.size())
            if (const NPCComponent* ahead = neutralOnScene[i + REQUESTER_AHEAD].Get())
                if (const eng::InterpolatingNavAgent* agent = ahead->Agent()) agent->PrefetchSearch();
        NPCComponent* person = neutralOnScene[i].Get();
        if (!person || person->teamLeader()) continue;
        eng::InterpolatingNavAgent* agent = person->Agent();
        if (!agent || person->CarriesTeam()) continue;
        if (eng::Animator* anim = person->Anim()) anim->SetBool(RUNNING, agent->speed > 0.1f);
        if (agent->PathPending() || (!agent->ReachedEndOfPath() && agent->HasPath())) {
            // On the way: redraw the target it heads for on arrival, and ask again toward the current one.
            if (tilesHaveNodes) {
                redraw.Set();
                redraw = {person, &DrawNode(*tiles)};
                eng::PrefetchLine(redraw.node);
            }
            agent->SearchPath();
        } else {
            agent->SetDestination(person->target());
            agent->SearchPath();
        }
    }
    redraw.Set();
}

void NPCManager::LeadersSpawn() {
    const bool solo = GameStatManager::Instance()->currentGameType == enGameType::SOLO;
    const std::vector<eng::Ref<eng::SceneObject>> points = leadersSpawnPoints;
    const int a = eng::Random::Range(0, static_cast<int>(points.size()));
    const eng::SceneObject* point = points.empty() ? nullptr : points[static_cast<std::size_t>(a)].Get();
    if (!point) eng::Log::Error("crowd", "no leader spawn point: the leaders start where they stand");
    const glm::vec3 origin = point ? point->transform.Position() : glm::vec3(0.0f);
    float o = 0.0f;
    for (std::size_t i = teamLeaders.size(); i-- > 0;) {
        Team* leader = teamLeaders[i].Get();
        if (!leader) continue;
        if (solo && leader->isBot) {
            // The bot team leaves the match whole: its members go first, then the leader.
            eng::SceneObject* object = &leader->Object();
            while (leader->TeamCount() > 0) DeleteNpc(object);
            DeleteNpc(object);
            continue;
        }
        eng::Transform& body = leader->GetTransform();
        if (point) {
            const glm::vec3 q(origin.x + o, body.Position().y, origin.z + o);
            auto* agent = leader->isBot ? leader->GetComponent<eng::NavAgent>() : nullptr;
            if (agent)
                agent->Teleport(q, true);
            else
                body.SetPosition(q);
        }
        if (leader->isBot) leader->npcTarget = &leader->Object();
        leader->centerOfSphere = body.Position();
        o += 1.0f;
    }
}

void NPCManager::AddPlayerNpc() {
    if (!player) return;
    if (NPCComponent* person = MakePerson(player->GetTransform().Position())) player->AddMember(&person->Object());
}

void NPCManager::AddBotNpc(eng::SceneObject* _bot) {
    Team* bot = _bot ? _bot->GetComponent<Team>() : nullptr;
    if (!bot) return;
    if (NPCComponent* person = MakePerson(_bot->transform.Position())) bot->AddMember(&person->Object());
}

}  // namespace game
