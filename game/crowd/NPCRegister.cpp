/*
 * Keeps leaders and people in one list sorted by a rising serial, with two side lists keyed by
 * that serial: each person's team, and the agents to step. Removal only blanks an entry in place
 * and counts it; the next Entries() or SweepRemoved() call compacts the list, so an index into it
 * holds only until then.
 */
#include "game/crowd/NPCRegister.h"

#include <algorithm>

#include "game/crowd/NPCComponent.h"
#include "game/crowd/Team.h"

namespace game {

const std::vector<NPCRegister::Entry>& NPCRegister::Entries() const {
    SweepRemoved();
    return entries_;
}

void NPCRegister::AddLeader(Team& leader) {
    // The serial is raised before it is stored, so the first is 1 and 0 can mean unregistered.
    // AddSteerer then reads registrations_ as this entry's serial, so it must follow directly.
    entries_.push_back({&leader.Object(), &leader, nullptr, ++registrations_});
    AddSteerer(leader.GetComponent<eng::SteeringNavAgent>());
}

void NPCRegister::AddPerson(NPCComponent& person) {
    person.registration = ++registrations_;
    entries_.push_back({&person.Object(), nullptr, &person, registrations_});
    // Leaders use up serials too and leave empty slots: after one leader and two people the table
    // has size 4, with slots 0 and 1 empty.
    teamBySerial_.resize(registrations_ + 1);
    teamBySerial_[registrations_] = person.teamLeader();
    AddSteerer(person.GetComponent<eng::SteeringNavAgent>());
}

void NPCRegister::NoteTeamLeader(const NPCComponent& person) {
    if (person.registration < teamBySerial_.size()) teamBySerial_[person.registration] = person.teamLeader();
}

void NPCRegister::AddSteerer(eng::SteeringNavAgent* agent) {
    if (agent) steerers_.push_back({registrations_, agent});
}

void NPCRegister::StepSteerers(float dt) {
    for (std::size_t i = 0; i < steerers_.size(); ++i)
        if (eng::SteeringNavAgent* agent = steerers_[i].agent.Get()) agent->MovementStep(dt);
}

void NPCRegister::SweepRemoved() const {
    if (removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
}

void NPCRegister::Remove(const eng::SceneObject* object) {
    if (!object) return;
    auto at = entries_.end();
    // A person's entry is found by its registration; a leader's (or an unregistered object's) by a
    // walk: the leaders are registered first.
    const NPCComponent* person = object->GetComponent<NPCComponent>();
    if (person && person->registration > 0) {
        // Blanked entries keep their serial, so the list stays sorted for this search even before
        // a sweep.
        at = std::lower_bound(entries_.begin(), entries_.end(), person->registration,
                              [](const Entry& e, uint64_t serial) { return e.serial < serial; });
        if (at != entries_.end() && !(at->serial == person->registration && at->object == object)) at = entries_.end();
    }
    if (at == entries_.end())
        at = std::find_if(entries_.begin(), entries_.end(), [object](const Entry& e) { return e.object == object; });
    if (at == entries_.end()) return;
    std::erase_if(steerers_, [serial = at->serial](const Steerer& s) { return s.serial == serial; });
    *at = Entry{.serial = at->serial, .removed = true};
    ++removed_;
}

}  // namespace game
