/*
 * Folds the state of a running match into one number by feeding selected values, in a fixed order,
 * to a running digest. HashSimulationState walks the clock, the managers, the teams, the people
 * and the cars, and ends with the random generator. The digest depends on order, so moving, adding
 * or dropping an Add changes the result, and digests compare only between builds that feed the
 * same values.
 */
#include "game/scene/StateHash.h"

#include <bit>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/vehicles/Vehil.h"

namespace game {
namespace {

// FNV-1a over the values' bit patterns: a float's exact bits, so the least rounding apart shows.
class Digest {
public:
    // Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order.
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFF;
            hash_ *= PRIME;
        }
    }
    // Equality of bits is stricter than equality of values: 0.0 and -0.0 hash differently.
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(bool v) { Add(static_cast<uint64_t>(v)); }
    // Widening through the signed type fills the upper bytes with the sign, so -1 goes in as eight
    // 0xFF bytes.
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(const glm::vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(std::string_view s) {
        // The length goes first to keep neighbouring strings apart: "ab" then "c" would otherwise
        // feed the same bytes as "a" then "bc".
        Add(static_cast<uint64_t>(s.size()));
        for (const char c : s) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= PRIME;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    static constexpr uint64_t PRIME = 0x100000001b3ULL;
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddTeam(Digest& d, const Team* team) {
    // A missing team still leaves a mark, so its place in the list counts.
    if (team == nullptr) return d.Add(std::string_view("-"));
    d.Add(std::string_view(team->nick));
    d.Add(team->TeamCount());
    d.Add(team->GetTransform().Position());
    d.Add(team->centerOfSphere);
    d.Add(team->lastPosition);
    d.Add(team->isBot), d.Add(team->isFlee), d.Add(team->invincible), d.Add(team->accessForInviteMember);
    // No target is written as (-1, -1, -1), so a team feeds the same number of values either way.
    d.Add(team->npcTarget ? team->npcTarget->transform.Position() : glm::vec3(-1.0f));
}

}  // namespace

uint64_t HashSimulationState(const eng::World& world) {
    Digest d;
    d.Add(static_cast<uint64_t>(eng::Time::FrameCount()));
    d.Add(eng::Time::TimeSinceStart());
    if (const auto* state = world.FindFirstOfType<GameStatManager>()) {
        d.Add(static_cast<int>(state->curGameState));
        d.Add(static_cast<int>(state->currentGameType));
    }
    if (const auto* match = world.FindFirstOfType<GameManager>()) {
        d.Add(match->timerMinuts), d.Add(match->timerSeconds);
        d.Add(match->invulnerabilityTime), d.Add(match->invulnerbability);
    }
    if (const auto* npcs = world.FindFirstOfType<NPCManager>()) {
        d.Add(static_cast<uint64_t>(npcs->teamLeaders.size()));
        for (const eng::Ref<Team>& leader : npcs->teamLeaders) AddTeam(d, leader.Get());
        // This counts all entries, including those skipped below for having no person.
        d.Add(static_cast<uint64_t>(npcs->Npcs().size()));
        for (const NPCManager::NpcEntry& entry : npcs->Npcs()) {
            const NPCComponent* person = entry.person.Get();
            if (person == nullptr) continue;  // a leader: hashed with its team
            d.Add(person->GetTransform().Position());
            d.Add(person->target());
            const Team* team = person->teamLeader();
            d.Add(std::string_view(team ? team->nick : "-"));
        }
        d.Add(static_cast<uint64_t>(npcs->neutralOnScene.size()));
    }
    // Cars go in as the world lists them, so two runs agree only if that order agrees too.
    for (const Vehil* car : world.FindAllOfType<Vehil>()) {
        d.Add(car->GetTransform().Position());
        d.Add(car->currentWayPoint ? car->currentWayPoint->transform.Position() : glm::vec3(-1.0f));
    }
    // A copy of the generator tells where its sequence stands without moving the game's own.
    eng::Random::Generator next = eng::Random::Shared();
    d.Add(static_cast<uint64_t>(next.Next()));
    d.Add(static_cast<uint64_t>(next.Next()));
    return d.Value();
}

}  // namespace game
