/*
 * Makes the people of the crowd, moves the neutral ones about and places the leaders for a match.
 * Every new person passes through MakePerson, which enters it in both the register and the neutral
 * list, even when it is about to join a team. OnStart must run before anything is spawned or sent
 * wandering, because it fetches the tiles and records whether any has nodes; until then random
 * positions are refused. Leader placement does not use the tiles.
 */
#include "game/crowd/NPCPopulation.h"

#include <algorithm>

#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/control/RunningFlag.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/NPCRules.h"
#include "game/crowd/cache/CrowdPrefetch.h"

namespace game {

namespace {

// A node of a tile drawn at random among those with nodes; the tile's last node is never drawn,
// and a one-node tile gives its only node.
const eng::NavNode& DrawNode(const std::vector<eng::NavTile>& all) {
    const eng::NavTile* tile = nullptr;
    // This loop ends only if some tile has nodes, so callers test tilesHaveNodes_ first. Tiles are
    // drawn with equal chance whatever their node count, so a node in a sparse tile comes up more
    // often than one in a dense tile.
    do {
        tile = &all[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
    } while (tile->nodes.empty());
    const int node = eng::Random::Range(0, static_cast<int>(tile->nodes.size()) - 1);
    return tile->nodes[static_cast<std::size_t>(node)];
}

}  // namespace

void NPCPopulation::OnCreate() {
    // Without this child the reference stays empty and people are made with no parent.
    if (eng::Transform* parent = crowd_.GetTransform().Find("NpcParent")) npcsParent_ = &parent->Object();
}

void NPCPopulation::OnStart() {
    // Only a pointer to the mesh's tile list is kept, and the node check is made once, here.
    tiles_ = &eng::NavMeshService::Of(crowd_.GetWorld()).Mesh().Tiles();
    tilesHaveNodes_ =
        std::any_of(tiles_->begin(), tiles_->end(), [](const eng::NavTile& t) { return !t.nodes.empty(); });
    if (!tilesHaveNodes_)
        eng::Log::Warning("crowd", "the navigation graph has no nodes: no people will spawn or wander");
}

bool NPCPopulation::RandomNodePosition(glm::vec3& out) const {
    if (!tilesHaveNodes_) return false;
    out = DrawNode(*tiles_).position.ToWorld();
    return true;
}

NPCComponent* NPCPopulation::MakePerson(const glm::vec3& position) {
    if (!crowd_.personTemplate) return nullptr;
    eng::Transform* parent = npcsParent_ ? &npcsParent_->transform : nullptr;
    eng::SceneObject* object =
        crowd_.GetWorld().Instantiate(crowd_.personTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    NPCComponent* person = object->GetComponent<NPCComponent>();
    // The object is destroyed before it reaches any list, so the register and the neutral list
    // hold only real persons.
    if (!person) {
        eng::Log::Error("crowd", "the person template makes no NPCComponent; the object is dropped");
        crowd_.GetWorld().Destroy(object);
        return nullptr;
    }
    if (eng::Animator* anim = person->Anim()) anim->SetController(crowd_.neutralAnimator);
    crowd_.RegisterPerson(person);
    crowd_.neutralOnScene.emplace_back(person);
    return person;
}

void NPCPopulation::SpawnNeutral() {
    // With a target of 50 and 47 listed, three are made. A surplus gives a negative number and the
    // loop does not run, so nobody is removed.
    const int missing = crowd_.maxNeutralOnScene - static_cast<int>(crowd_.neutralOnScene.size());
    glm::vec3 at;
    for (int made = 0; made < missing; ++made) {
        // The first failure ends the pass, as a missing template or a graph without nodes would
        // fail for the rest too.
        if (!RandomNodePosition(at) || !MakePerson(at)) return;
    }
}

void NPCPopulation::SetRandomDestination() {
    std::vector<eng::Ref<NPCComponent>>& neutral = crowd_.neutralOnScene;
    crowd_prefetch::DelayedTargets redraws;
    for (std::size_t i = 0; i < neutral.size(); ++i) {
        crowd_prefetch::WanderersAhead(neutral, i);
        NPCComponent* person = neutral[i].Get();
        if (!person || person->teamLeader()) continue;
        eng::InterpolatingNavAgent* agent = person->Agent();
        if (!agent || person->CarriesTeam()) continue;
        if (eng::Animator* anim = person->Anim()) anim->SetBool(RUNNING, agent->speed > 0.1f);
        if (agent->PathPending() || (!agent->ReachedEndOfPath() && agent->HasPath())) {
            // On the way: redraw the target it heads for on arrival, and ask again toward the current one.
            if (tilesHaveNodes_) redraws.Draw(*person, DrawNode(*tiles_));
            agent->SearchPath();
        } else {
            // Arrived or without a path: the person sets off for the target drawn on an earlier
            // pass, which is the origin if none has been drawn yet.
            agent->SetDestination(person->target());
            agent->SearchPath();
        }
    }
    redraws.Flush();
}

void NPCPopulation::LeadersSpawn(NPCRules& rules) {
    std::vector<eng::Ref<Team>>& leaders = crowd_.teamLeaders;
    const bool solo = GameStatManager::Instance()->currentGameType == enGameType::SOLO;
    const std::vector<eng::Ref<eng::SceneObject>> points = crowd_.leadersSpawnPoints;
    const int a = eng::Random::Range(0, static_cast<int>(points.size()));
    const eng::SceneObject* point = points.empty() ? nullptr : points[static_cast<std::size_t>(a)].Get();
    if (!point) eng::Log::Error("crowd", "no leader spawn point: the leaders start where they stand");
    const glm::vec3 origin = point ? point->transform.Position() : glm::vec3(0.0f);
    float o = 0.0f;
    // Walking from the back keeps the indexes still to visit valid when a dropped bot leader
    // leaves the list.
    for (std::size_t i = leaders.size(); i-- > 0;) {
        Team* leader = leaders[i].Get();
        if (!leader) continue;
        if (solo && leader->isBot) {
            // The bot team leaves the match whole: its members go first, then the leader.
            eng::SceneObject* object = &leader->Object();
            while (leader->TeamCount() > 0) rules.DeleteNpc(object);
            rules.DeleteNpc(object);
            continue;
        }
        eng::Transform& body = leader->GetTransform();
        if (point) {
            // The last leader in the list takes the point itself and each one placed after it
            // moves one unit further in x and z, so with four placed, index 0 stands at +3, +3.
            // Height stays the leader's own. Dropped leaders leave no gap, as the offset grows
            // only at the end of a full step.
            const glm::vec3 q(origin.x + o, body.Position().y, origin.z + o);
            auto* agent = leader->isBot ? leader->GetComponent<eng::NavAgent>() : nullptr;
            if (agent)
                agent->Teleport(q, true);
            else
                body.SetPosition(q);
        }
        // Targeting itself marks the bot as having no real target yet: the first decision pass in
        // a match clears it, and the next one searches.
        if (leader->isBot) leader->npcTarget = &leader->Object();
        // Read after the move, so that the next spread is measured from the new place.
        leader->centerOfSphere = body.Position();
        o += 1.0f;
    }
}

void NPCPopulation::AddPersonTo(Team& team, const glm::vec3& position) {
    // If no person could be made, the team is left unchanged.
    if (NPCComponent* person = MakePerson(position)) team.AddMember(&person->Object());
}

}  // namespace game
