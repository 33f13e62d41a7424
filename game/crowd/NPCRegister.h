#pragma once
#include <cstdint>
#include <vector>

#include "engine/nav/SteeringNavAgent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class NPCComponent;
class Team;

// Every leader and person of the match, in registration order, with what the bots' search and
// the frame's agent steps read about each one at hand. A person's entry leaves when the person
// is removed; a leader eliminated by another team stays as an entry that reads empty.
class NPCRegister {
public:
    // One registered leader or person. The object's team or person component is looked up once,
    // when it is registered, so the rules need no per-pass lookups.
    struct Entry {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<Team> team;            // set for a leader
        eng::Ref<NPCComponent> person;  // set for a person
        uint64_t serial = 0;   // registrations so far when made: rising, so a person's entry is found by halving
        bool removed = false;  // taken out; dropped before the list is next read
    };

    // The entries, the removed ones dropped first.
    const std::vector<Entry>& Entries() const;
    void AddLeader(Team& leader);
    // Stamps the person with its registration.
    void AddPerson(NPCComponent& person);
    // Called when a registered person's team changed.
    void NoteTeamLeader(const NPCComponent& person);
    // Takes the object's entry out, if it has one.
    void Remove(const eng::SceneObject* object);
    // Drops the removed entries now rather than at the next read.
    void SweepRemoved() const;

    // A registered person's team as it last told of it, by the entry's serial; none for a leader.
    const Team* TeamBySerial(uint64_t serial) const {
        return serial < teamBySerial_.size() ? teamBySerial_[serial].Get() : nullptr;
    }
    // Runs the movement step of every registered steering agent (the bot leaders), in
    // registration order.
    void StepSteerers(float dt);

private:
    void AddSteerer(eng::SteeringNavAgent* agent);  // the newest entry's agent, if any

    // Removal marks an entry; the marked ones leave in one sweep before the list is next read, so
    // the cars' many kills do not each shift thousands of entries.
    mutable std::vector<Entry> entries_;
    mutable std::size_t removed_ = 0;
    uint64_t registrations_ = 0;
    // Each registered person's team, as its teamLeader() gives it, by registration: the person
    // tells of every change, so the bots' search judges a member by its team without loading the
    // person (and walks this table in step with the entries).
    std::vector<eng::Ref<Team>> teamBySerial_;
    // The registered objects that steer (the bot leaders), stepped every frame: a handful among
    // tens of thousands of entries, so the frame does not walk the entries.
    struct Steerer {
        uint64_t serial;
        eng::Ref<eng::SteeringNavAgent> agent;
    };
    std::vector<Steerer> steerers_;
};

}  // namespace game
