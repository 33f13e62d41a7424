#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TimedDestroys.h"
#include "engine/scene/WorldService.h"
#include "engine/time/Time.h"

namespace eng {

// Builds an object's components and children; the world runs the creation hooks afterwards.
using ObjectTemplate = std::function<void(SceneObject&)>;
// Builds a whole scene into the world.
using SceneBuilder = std::function<void(World&)>;

// Holds the scene objects, the services and the clock, and runs the frame loop:
//   input → start hooks → fixed steps (hooks, services, routines) → frame hooks → routines →
//   services' after-frame step (animation) → late frame → draw → end-of-frame routines →
//   deferred destroys → pending scene load.
// The world constructed last is the current one (what Time, Input and finders use).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Objects.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Makes an object from a template at a pose; creation hooks run once the template is built.
    SceneObject* Instantiate(const ObjectTemplate& recipe, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    // Destruction happens at the end of the frame (children with their parent).
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys the object once `scaledDelay` seconds of scaled time have run, as a delayed call
    // would: in the first later frame whose time has reached it, after that frame's routines.
    void Destroy(SceneObject* object, float scaledDelay);

    // Finders skip inactive objects and objects being destroyed; results in creation order.
    template <class T>
    T* FindFirstOfType() const;
    template <class T>
    std::vector<T*> FindAllOfType() const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindRootByName(std::string_view name) const;
    std::size_t ObjectCount() const;  // live objects

    // Scenes. LoadScene inside a frame takes effect at the end of that frame, otherwise at once;
    // the name must be registered.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void LoadScene(const std::string& name);
    void ReloadScene() { LoadScene(activeScene_); }
    const std::string& ActiveSceneName() const { return activeScene_; }
    int SceneLoadCount() const { return sceneLoads_; }

    // Groups object creation: creation hooks of everything made inside run when the outermost
    // batch ends, in creation order. Scene builders and templates run inside one.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Frames.
    void Step(float frameDuration);
    void RunFrames(int frames, float frameDuration = 1.0f / 60.0f);
    bool InFrame() const { return inFrame_; }

    // Services outlive scene reloads; the world owns them.
    template <class T, class... Args>
    T& AddService(Args&&... args);
    template <class T>
    T* GetService() const;

    // Frame rate the game asks for; the window loop paces to it (0 = as fast as possible).
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int TargetFrameRate() const { return targetFrameRate_; }

    RoutineScheduler& Routines() { return routines_; }
    Time::State& TimeState() { return time_; }
    Input::State& InputState() { return input_; }

    // Finders see active objects that are not being destroyed.
    static bool IsFindable(const SceneObject& object);

    // Internal, called by SceneObject and Component.
    void RegisterComponent(Component& component);
    void NotifyActiveChanged(SceneObject& object, bool nowActive);
    void NotifyEnabledChanged(Component& component);
    void SetFramerIdle(uint32_t place, bool idle) { framerIdle_[place] = idle ? 1 : 0; }

private:
    void RunStartHooks();
    void RunFixedSteps();
    // The hook is a template argument, so each walk makes a plain virtual call. With idle marks
    // (one per entry), the entries marked are passed by unread.
    template <void (Component::*Hook)()>
    static void CallEach(std::vector<Component*>& list, const std::vector<uint8_t>* idle = nullptr);
    void FlushDestroys();
    void DestroyNow(SceneObject* object);
    static void MarkBeingDestroyed(SceneObject& object);  // the object and its subtree
    void TearDown(Component& component);                  // the last hooks of a component, then its handle goes
    void DestroyRoots(bool keepMarked);
    void RemoveDead(bool force = false);
    void EraseDeadObjects();  // in order; the dead ones are deleted
    void EraseDeadFramers();
    void FreeGraveyard();
    void CallEnable(Component& c);
    void CallDisable(Component& c);
    void LoadSceneNow(const std::string& name);

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    // Creation order, what finders walk; a component freed before the next sweep leaves its place
    // empty (null).
    std::vector<Component*> components_;
    // The components overriding each per-frame hook, in creation order: what the loop walks. A
    // walk empties the place of a destroyed one it meets (null until the next sweep).
    std::vector<Component*> fixedSteppers_, framers_, lateFramers_;
    std::vector<uint8_t> framerIdle_;  // per framers_ entry: 1 while its component is idle
    // Destroyed alone; freed at the frame's end (FreeGraveyard) or at the next sweep.
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<Ref<Component>> pendingCreate_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> starting_;  // the start hooks' walk (RunStartHooks)
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    TimedDestroys timedDestroys_;
    std::vector<Ref<SceneObject>> dueDestroys_;  // a frame's timed destroys (kept for its capacity)
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<WorldService>> services_;
    // GetService's answers by the kind of service asked for (as the asked type, cast once).
    mutable std::vector<void*> foundServices_;
    static std::size_t NextServiceKind();
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    int sceneLoads_ = 0;
    int batchDepth_ = 0;
    bool creating_ = false;  // a batch's creation hooks are running
    bool inFrame_ = false;
    bool needsCompaction_ = false;
    std::size_t deadComponents_ = 0;  // destroyed since the last sweep
    int targetFrameRate_ = 0;
    RoutineScheduler routines_;
    Time::State time_;
    Input::State input_;
};

template <class T>
T* World::FindFirstOfType() const {
    for (Component* c : components_) {
        if (!c || !IsFindable(c->Object()) || !c->IsAlive()) continue;  // emptied places too
        if (auto* typed = ComponentCast<T>::From(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindAllOfType() const {
    std::vector<T*> found;
    for (Component* c : components_) {
        if (!c || !IsFindable(c->Object()) || !c->IsAlive()) continue;
        if (auto* typed = ComponentCast<T>::From(c)) found.push_back(typed);
    }
    return found;
}

template <class T, class... Args>
T& World::AddService(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    services_.push_back(std::move(service));
    return ref;
}

template <class T>
T* World::GetService() const {
    // Each type asked for has a place in a small table, filled once its service is found:
    // services only come (until the world goes), so a service found stays the answer.
    static const std::size_t kind = NextServiceKind();
    if (kind < foundServices_.size() && foundServices_[kind]) return static_cast<T*>(foundServices_[kind]);
    for (const auto& s : services_)
        if (auto* typed = dynamic_cast<T*>(s.get())) {
            if (kind >= foundServices_.size()) foundServices_.resize(kind + 1, nullptr);
            foundServices_[kind] = typed;
            return typed;
        }
    return nullptr;
}

}  // namespace eng
