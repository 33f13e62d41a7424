#pragma once
#include "engine/anim/Animator.h"
#include "engine/platform/ChunkedSequence.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/control/RunningFlag.h"
#include "game/crowd/NPCComponent.h"

namespace game {

// A member's entry in its team: a weak reference to the person, as a Ref is, with the person's
// body and animator taken beside it. The formation visits every member every frame; with these
// at hand it reaches them without first reading the person, and can start loading them well ahead.
//
// The entry also holds a copy of the animator's running flag, taken when the person joins. Once a
// person has joined, the formation is the one writer of that flag, so it compares with the copy
// and touches the animator only when the member starts or stops running.
class TeamMember {
public:
    TeamMember() = default;
    TeamMember(NPCComponent* person)
        : person_(person),
          body_(person ? &person->GetTransform() : nullptr),
          anim_(person ? person->Anim() : nullptr),
          joined_(person ? person->Joined() : 0),
          running_(anim_ && anim_->GetBool(RUNNING)) {}

    NPCComponent* Get() const { return person_.Get(); }
    explicit operator bool() const { return bool(person_); }
    NPCComponent* operator->() const { return person_.operator->(); }
    NPCComponent& operator*() const { return *person_; }
    friend bool operator==(const TeamMember& a, const NPCComponent* b) { return a.person_ == b; }

    // The person's transform: a part of its object, so valid exactly while Get() is not null.
    eng::Transform& Body() const { return *body_; }
    // The person's animator, as the person's own Anim() gives it.
    eng::Animator* Anim() const { return anim_.Get(); }
    // The person's joining stamp when the entry was made: the team's order, read without the person.
    uint64_t Joined() const { return joined_; }
    // The animator's running flag as last written or read through this entry.
    bool Running() const { return running_; }
    // Switches the animator's running flag and keeps the copy of what the animator then holds.
    void SetRunning(eng::Animator& anim, bool running) {
        anim.SetBool(RUNNING, running);
        running_ = anim.GetBool(RUNNING);
    }

    // Starts loading what the formation reads and writes every frame: whether the person lives,
    // and the pose. Only a hint, so safe on a destroyed member too.
    void PrefetchPose() const {
        if (!body_) return;
        person_.PrefetchAlive();
        body_->PrefetchPose();
    }

private:
    eng::Ref<NPCComponent> person_;
    eng::Transform* body_ = nullptr;
    eng::Ref<eng::Animator> anim_;
    uint64_t joined_ = 0;
    bool running_ = false;
};

// A team's members, oldest first, in chunks of 128: a car that kills one in the middle of a crowd
// of thousands moves at most a few kilobytes of entries.
using TeamMembers = eng::ChunkedSequence<TeamMember, 128>;

}  // namespace game
