#include "game/crowd/NPCBots.h"

#include <algorithm>

#include "engine/nav/DestinationSetter.h"
#include "engine/platform/Random.h"
#include "game/control/Extensions.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/cache/CrowdPrefetch.h"

namespace game {

void NPCBots::SetNearlyNPCFounded() {
    if (GameStatManager::Instance()->curGameState != enGameState::GAME) return;
    // The bots without a target search one walk of the register together. Each search draws its
    // start before any walk, in bot order, as searching one after another would (nothing else
    // here draws), and at each candidate the searches run in bot order, so a claim made by one
    // is seen by the later ones just as after a whole walk of its own: a search reads and claims
    // only the candidate it is at.
    const std::vector<eng::Ref<Team>>& teamLeaders = crowd_.teamLeaders;
    searches_.clear();
    for (std::size_t i = 0; i < teamLeaders.size(); ++i) {
        Team* bot = teamLeaders[i].Get();
        if (!bot || !bot->isBot) continue;
        if (bot->isFlee) {
            bot->npcTarget = nullptr;
            continue;
        }
        if (!bot->npcTarget) {
            searches_.push_back({.bot = bot});
            StartSearch(&bot->Object(), searches_.back());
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
    if (searches_.empty()) return;
    WalkSearches(searches_);
    for (const Search& search : searches_) {
        search.bot->npcTarget = search.best;
        if (auto* setter = search.bot->GetComponent<eng::DestinationSetter>()) setter->SetTarget(search.best);
    }
}

eng::SceneObject* NPCBots::GetNearestNPC(eng::SceneObject* _main) {
    Search search;
    StartSearch(_main, search);
    WalkSearches(std::span<Search>(&search, 1));
    return search.best;
}

void NPCBots::StartSearch(eng::SceneObject* _main, Search& search) {
    search.self = _main ? _main->GetComponent<Team>() : nullptr;
    if (!search.self) return;
    // The candidates are npcs without _main, walked in place.
    const std::vector<NPCManager::NpcEntry>& npcs = crowd_.Npcs();
    std::size_t mainAt = npcs.size();
    for (std::size_t i = 0; i < npcs.size(); ++i)
        if (npcs[i].object.Get() == _main) {
            mainAt = i;
            break;
        }
    const std::size_t candidates = npcs.size() - (mainAt < npcs.size() ? 1 : 0);
    if (candidates == 0) return;
    // The start is drawn from every candidate, eligible or not, and stands unless one is strictly closer.
    std::size_t drawn = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates)));
    if (drawn >= mainAt) ++drawn;
    search.best = npcs[drawn].object.Get();
    if (!search.best) return;  // an empty start: nothing can be compared with it
    search.main = _main;
    search.size = search.self->TeamCount();
    search.from = _main->transform.Position();
    search.bestDistance = Extensions::GetDistance(nullptr, search.best->transform.Position(), search.from);
}

void NPCBots::WalkSearches(std::span<Search> searches) {
    const bool walking = std::any_of(searches.begin(), searches.end(), [](const Search& s) { return s.main; });
    if (!walking) return;
    const bool peace = GameManager::Instance()->invulnerbability;
    // Whether some search may take a member of `owner`: the rule below for a member, which asks
    // only its team. A member no search may take is passed over without loading it.
    auto takeable = [&searches, peace](const Team* owner) {
        if (peace || owner->invincible) return false;
        return std::any_of(searches.begin(), searches.end(), [owner](const Search& s) {
            return s.main && owner != s.self && owner->TeamCount() < s.size;
        });
    };
    const NPCRegister& npcRegister = crowd_.Register();
    auto examined = [&npcRegister, &takeable](const NPCManager::NpcEntry& entry) {
        const Team* owner = npcRegister.TeamBySerial(entry.serial);
        return !owner || takeable(owner);
    };
    const std::vector<NPCManager::NpcEntry>& npcs = crowd_.Npcs();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        crowd_prefetch::CandidatesAhead(npcs, i, examined);
        const NPCManager::NpcEntry& entry = npcs[i];
        if (!examined(entry)) continue;
        eng::SceneObject* c = entry.object.Get();
        if (!c) continue;
        NPCComponent* person = entry.person.Get();
        const Team* leader = entry.team.Get();
        if (!leader && !person) continue;
        glm::vec3 at;
        bool placed = false;  // the candidate's place is read once some search needs it
        for (Search& s : searches) {
            if (!s.main || c == s.main) continue;
            if (leader) {
                if (peace || leader->invincible || !(leader->TeamCount() < s.size)) continue;
            } else if (const Team* owner = person->teamLeader()) {
                if (peace || owner->invincible || owner == s.self || !(owner->TeamCount() < s.size)) continue;
            } else if (person->pursuer) {
                continue;
            }
            if (!placed) {
                at = c->transform.Position();
                placed = true;
            }
            const float d = Extensions::GetDistance(nullptr, at, s.from);
            if (d < s.bestDistance) {
                s.best = c;
                s.bestDistance = d;
                if (person && !person->pursuer) person->pursuer = s.self;
            }
        }
    }
}

}  // namespace game
