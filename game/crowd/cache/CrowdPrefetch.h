#pragma once
// The crowd's load-ahead schedules, kept here apart from the rules they serve. The loops over
// thousands of people scattered in memory would each wait on a cache miss per person; instead,
// at each index they ask for what a person some places ahead will need, in stages (a stage loads
// only what the one before has brought in), so the loads overlap. Everything here but
// DelayedTargets is only a hint: it reads nothing that can be gone (only handles and addresses),
// changes nothing, and a loop without it does the same work, only slower. The distances suit the
// crowded bench matches (bench/app_match); change them only with paired bench runs. The
// schedules are forced inline: called once per person, a call would cost more than the loads save.
#include <cstddef>
#include <vector>

#include "engine/nav/InterpolatingNavAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/platform/Prefetch.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/crowd/NPCComponent.h"

namespace game::crowd_prefetch {

// A loop over a list of people at index `at`: the person a few places ahead, and the transform
// and animator of the one half as far.
[[gnu::always_inline]] inline void PeopleAhead(const std::vector<eng::Ref<NPCComponent>>& people, std::size_t at) {
    constexpr std::size_t AHEAD = 8;
    if (at + 2 * AHEAD < people.size()) {
        people[at + 2 * AHEAD].PrefetchAlive();
        people[at + 2 * AHEAD].Prefetch();
    }
    if (at + AHEAD < people.size())
        if (const NPCComponent* ahead = people[at + AHEAD].Get()) ahead->PrefetchBody();
}

// The wandering step at index `at`: the person whole (its agent's reference lies past its first
// line), then its agent, then its body and animator and the agent's path requester.
[[gnu::always_inline]] inline void WanderersAhead(const std::vector<eng::Ref<NPCComponent>>& people, std::size_t at) {
    constexpr std::size_t PERSON_AHEAD = 24;
    constexpr std::size_t AGENT_AHEAD = 16;
    constexpr std::size_t REQUESTER_AHEAD = 8;
    // A component starts at most 48 bytes into a cache line (its blocks are 16-byte aligned).
    constexpr int PERSON_LINES = static_cast<int>((sizeof(NPCComponent) + 48 + 63) / 64);
    constexpr int AGENT_LINES = static_cast<int>((sizeof(eng::InterpolatingNavAgent) + 63) / 64);
    if (at + PERSON_AHEAD < people.size()) {
        people[at + PERSON_AHEAD].PrefetchAlive();
        people[at + PERSON_AHEAD].Prefetch(PERSON_LINES);
    }
    PeopleAhead(people, at);
    if (at + AGENT_AHEAD < people.size())
        if (const NPCComponent* ahead = people[at + AGENT_AHEAD].Get())
            if (const eng::InterpolatingNavAgent* agent = ahead->Agent()) eng::PrefetchLines(agent, AGENT_LINES);
    if (at + REQUESTER_AHEAD < people.size())
        if (const NPCComponent* ahead = people[at + REQUESTER_AHEAD].Get())
            if (const eng::InterpolatingNavAgent* agent = ahead->Agent()) agent->PrefetchSearch();
}

// An object whose components are about to be looked up one after another (a person joining a
// team, a person or leader being removed).
[[gnu::always_inline]] inline void ComponentsOf(const eng::SceneObject& object) {
    object.PrefetchComponents();
}

// A person joining a team is dressed last, which reads its child "Mesh" (its first child), the
// child's list of components and the renderer on it, all cold by then: they are loaded in three
// stages while the joining does the rest. Made at the start of the joining (the first stage).
class LookLoads {
public:
    explicit LookLoads(const eng::SceneObject& person)
        : look_(person.transform.ChildCount() > 0 ? &person.transform.GetChild(0)->Object() : nullptr) {
        if (look_) look_->PrefetchObject();
    }
    void ComponentList() const {
        if (look_) look_->PrefetchComponentList();
    }
    void Components() const {
        if (look_) look_->PrefetchComponents();
    }

private:
    const eng::SceneObject* look_;
};

// The wandering step's redrawn targets: a drawn node lies anywhere in the mesh's node lists, so
// it is loaded when drawn and read into the person's target at the next redraw (or at the end of
// the walk), while the people in between are handled. Nothing in the walk reads a person's target
// but the person's own step.
class DelayedTargets {
public:
    void Draw(NPCComponent& person, const eng::NavNode& node) {
        Flush();
        person_ = &person;
        node_ = &node;
        eng::PrefetchLine(node_);
    }
    // Writes the last target drawn.
    void Flush() const {
        if (person_) person_->SetTarget(node_->position.ToWorld());
    }

private:
    NPCComponent* person_ = nullptr;
    const eng::NavNode* node_ = nullptr;
};

// The bots' walk over the register's entries at index `at`, two stages ahead: first the handle
// slots that tell whether a candidate's object and person are alive, then the object (the
// transform comes first) and the person, whose team sits on its second cache line. Candidates
// that `examined` says no search will look at are not loaded.
template <class Entry, class Examined>
[[gnu::always_inline]] inline void CandidatesAhead(const std::vector<Entry>& entries, std::size_t at,
                                                   const Examined& examined) {
    constexpr std::size_t AHEAD = 8;
    if (at + 2 * AHEAD < entries.size() && examined(entries[at + 2 * AHEAD])) {
        entries[at + 2 * AHEAD].object.PrefetchAlive();
        entries[at + 2 * AHEAD].person.PrefetchAlive();
    }
    if (at + AHEAD < entries.size() && examined(entries[at + AHEAD])) {
        entries[at + AHEAD].object.Prefetch(2);
        entries[at + AHEAD].person.Prefetch(2);
    }
}

}  // namespace game::crowd_prefetch
