#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Collision.h"
#include "engine/scene/Handle.h"
#include "engine/scene/HookMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class World;

// Base of every behaviour placed on a scene object. The world calls the hooks in this order:
// OnCreate (once, when added; for a scene being built, after the whole scene exists), OnEnable,
// OnStart (once, before the first frame it is active), then every frame OnFixedStep (0..n times),
// OnFrame and OnLateFrame; OnDisable when switched off; OnDestroy when its object goes.
class Component : public HandleOwner {
public:
    Component() = default;
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // For engine parts that run their components outside the frame loop's lists (animators step
    // from one table): OnAttached comes as soon as the component is on its object, before its
    // creation hooks; OnRunnableChanged whenever Runnable() changes.
    virtual void OnAttached() {}
    virtual void OnRunnableChanged() {}

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Started, enabled, active in the hierarchy and not destroyed: whether the frame loop runs it.
    bool Runnable() const { return runnable_; }
    // A component whose frame hook has nothing to do for a while (a setter following nothing)
    // says so: the frame walk then passes it by without loading it, until it is woken. It keeps
    // its place in the walk's order. Components without a frame hook ignore it.
    void SetFrameHookIdle(bool idle);

    template <class T>
    T* GetComponent() const;
    // The number of its concrete type (see ComponentKindOf), given when it is added; 0 before.
    uint16_t Kind() const { return kind_; }

    // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls action once, scaledDelay seconds from now (follows the time scale).
    RoutineId Invoke(std::function<void()> action, float scaledDelay);
    // Calls action after scaledDelay, then every period seconds.
    RoutineId InvokeRepeating(std::function<void()> action, float scaledDelay, float period);

private:
    friend class SceneObject;
    friend class World;

    // Started, enabled and active in the hierarchy: what the frame loop tests, kept up to date
    // on every change so the loop reads one flag.
    void RefreshRunnable();
    void SetRunnable(bool runnable);

    SceneObject* object_ = nullptr;
    // Which per-frame hooks the concrete type overrides (a HookMask), set when it is added.
    uint8_t hooks_ = 0;
    // One byte of flags, so that the places below still leave the component's last four bytes
    // to the fields of the types made from it.
    bool runnable_ : 1 = false;
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool runsRoutines_ : 1 = false;   // it started a routine: its teardown tells the scheduler
    uint16_t kind_ = 0;
    uint32_t framerPlace_ = 0;  // its place in the world's frame walk, with a frame hook
    uint32_t listPlace_ = 0;    // its place in the world's list of components
};

}  // namespace eng

#include "engine/scene/SceneObject.h"

inline eng::Transform& eng::Component::GetTransform() const {
    return object_->transform;
}
inline eng::World& eng::Component::GetWorld() const {
    return object_->GetWorld();
}

template <class T>
T* eng::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
