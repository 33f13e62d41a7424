// The bot leaders' choice of target, ten times a second in a match: a bot keeps its target while
// it is worth chasing, otherwise it takes the nearest eligible one.
#include "engine/platform/Random.h"
#include "game/control/Extensions.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "engine/nav/DestinationSetter.h"

namespace game {
namespace {
constexpr std::size_t PREFETCH_AHEAD = 8;  // candidates between a load's start and its use
}  // namespace

void NPCManager::SetNearlyNPCFounded() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    for (std::size_t i = 0; i < teamLeaders.size(); ++i) {
        Team* bot = teamLeaders[i].Get();
        if (!bot || !bot->isBot) continue;
        if (bot->isFlee) {
            bot->npcTarget = nullptr;
            continue;
        }
        if (!bot->npcTarget) {
            eng::SceneObject* target = GetNearestNPC(&bot->Object());
            bot->npcTarget = target;
            if (auto* setter = bot->GetComponent<eng::DestinationSetter>()) setter->target = target;
            continue;
        }
        // The destination setter keeps the old target until a new one is chosen next pass.
        if (bot->npcTarget.Get() == &bot->Object()) bot->npcTarget = nullptr;
        if (eng::SceneObject* target = bot->npcTarget.Get()) {
            const NPCComponent* person = target->GetComponent<NPCComponent>();
            if (const Team* owner = person ? person->teamLeader() : nullptr) {
                if (owner == bot) bot->npcTarget = nullptr;
                if (bot->npcTarget && owner->TeamCount() >= bot->TeamCount()) bot->npcTarget = nullptr;
            }
        }
    }
}

eng::SceneObject* NPCManager::GetNearestNPC(eng::SceneObject* _main) {
    Team* self = _main ? _main->GetComponent<Team>() : nullptr;
    if (!self) return nullptr;
    // The candidates are npcs without _main, walked in place.
    const std::vector<NpcEntry>& npcs = Npcs();
    std::size_t mainAt = npcs.size();
    for (std::size_t i = 0; i < npcs.size(); ++i)
        if (npcs[i].object.Get() == _main) {
            mainAt = i;
            break;
        }
    const std::size_t candidates = npcs.size() - (mainAt < npcs.size() ? 1 : 0);
    if (candidates == 0) return nullptr;
    // The start is drawn from every candidate, eligible or not, and stands unless one is strictly closer.
    std::size_t drawn = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates)));
    if (drawn >= mainAt) ++drawn;
    eng::SceneObject* best = npcs[drawn].object.Get();
    if (!best) return nullptr;  // an empty start: nothing can be compared with it

    const bool peace = GameManager::Instance()->invulnerbability;
    const int size = self->TeamCount();
    const glm::vec3 from = _main->transform.Position();
    float bestDistance = Extensions::GetDistance(nullptr, best->transform.Position(), from);
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        if (i + 2 * PREFETCH_AHEAD < npcs.size()) {
            // Two stages ahead: first the handle slots that tell whether a candidate is alive,
            // then its object (the transform comes first) and its person, whose team sits on
            // the person's second cache line.
            npcs[i + 2 * PREFETCH_AHEAD].object.PrefetchAlive();
            npcs[i + 2 * PREFETCH_AHEAD].person.PrefetchAlive();
        }
        if (i + PREFETCH_AHEAD < npcs.size()) {
            npcs[i + PREFETCH_AHEAD].object.Prefetch(2);
            npcs[i + PREFETCH_AHEAD].person.Prefetch(2);
        }
        const NpcEntry& entry = npcs[i];
        eng::SceneObject* c = entry.object.Get();
        if (!c || c == _main) continue;
        NPCComponent* person = entry.person.Get();
        if (const Team* leader = entry.team.Get()) {
            if (peace || leader->invincible || !(leader->TeamCount() < size)) continue;
        } else if (person) {
            if (const Team* owner = person->teamLeader()) {
                if (peace || owner->invincible || owner == self || !(owner->TeamCount() < size)) continue;
            } else if (person->pursuer) {
                continue;
            }
        } else {
            continue;
        }
        const float d = Extensions::GetDistance(nullptr, c->transform.Position(), from);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
            if (person && !person->pursuer) person->pursuer = self;
        }
    }
    return best;
}

}  // namespace game
