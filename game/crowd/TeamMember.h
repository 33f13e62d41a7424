#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/crowd/NPCComponent.h"

namespace game {

// A member's entry in its team: a weak reference to the person, as a Ref is, with the person's
// body and animator taken beside it. The formation visits every member every frame; with these
// at hand it reaches them without first reading the person, and can start loading them well ahead.
class TeamMember {
public:
    TeamMember() = default;
    TeamMember(NPCComponent* person)
        : person_(person), body_(person ? &person->GetTransform() : nullptr), anim_(person ? person->Anim() : nullptr) {}

    NPCComponent* Get() const { return person_.Get(); }
    explicit operator bool() const { return bool(person_); }
    NPCComponent* operator->() const { return person_.operator->(); }
    NPCComponent& operator*() const { return *person_; }
    friend bool operator==(const TeamMember& a, const NPCComponent* b) { return a.person_ == b; }

    // The person's transform: a part of its object, so valid exactly while Get() is not null.
    eng::Transform& Body() const { return *body_; }
    // The person's animator, as the person's own Anim() gives it.
    eng::Animator* Anim() const { return anim_.Get(); }

    // Starts loading what the formation reads and writes: the pose and the animator's state.
    // Only a hint, so safe on a destroyed member too.
    void PrefetchPose() const {
        if (!body_) return;
        person_.PrefetchAlive();
        anim_.PrefetchAlive();
        body_->PrefetchPose();
        anim_.Prefetch(2);
    }

private:
    eng::Ref<NPCComponent> person_;
    eng::Transform* body_ = nullptr;
    eng::Ref<eng::Animator> anim_;
};

}  // namespace game
