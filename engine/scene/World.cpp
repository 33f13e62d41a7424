#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/platform/Prefetch.h"

namespace eng {
namespace {
World* currentWorld = nullptr;
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;  // in construction order
    return worlds;
}
}  // namespace

std::size_t World::NextServiceKind() {
    static std::atomic<std::size_t> kinds{0};
    return kinds++;
}

World::World() {
    liveWorlds().push_back(this);
    MakeCurrent();
}

World::~World() {
    BeginBatch();  // nothing made while tearing down gets creation hooks
    // OnDestroy hooks may create objects (a lookup that makes a manager); sweep until empty.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        DestroyRoots(/*keepMarked=*/false);
        RemoveDead(/*force=*/true);
    }
    foundServices_.clear();
    services_.clear();
    std::erase(liveWorlds(), this);
    if (currentWorld == this) {
        // The newest world still alive becomes current again.
        World* next = liveWorlds().empty() ? nullptr : liveWorlds().back();
        currentWorld = next;
        Time::Bind(next ? &next->time_ : nullptr);
        Input::Bind(next ? &next->input_ : nullptr);
    }
}

void World::DestroyRoots(bool keepMarked) {
    // By index from the back: hooks may append objects, which this sweep leaves alone.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        SceneObject* o = objects_[i].get();
        if (!o->transform.Parent() && !(keepMarked && o->keepAcrossLoads_)) DestroyNow(o);
    }
}

World& World::Current() {
    assert(currentWorld && "no world exists");
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

void World::MakeCurrent() {
    currentWorld = this;
    Time::Bind(&time_);
    Input::Bind(&input_);
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* object = objects_.back().get();
    if (parent) object->transform.SetParent(parent, false);
    return object;
}

SceneObject* World::Instantiate(const ObjectTemplate& recipe, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    BeginBatch();
    SceneObject* object = CreateObject("", parent);
    object->transform.SetPosition(position);
    object->transform.SetRotation(rotation);
    recipe(*object);
    EndBatch();
    return object;
}

void World::RegisterComponent(Component& component) {
    component.listPlace_ = static_cast<uint32_t>(components_.size());
    components_.push_back(&component);
    if (component.hooks_ & HOOK_FIXED_STEP) fixedSteppers_.push_back(&component);
    if (component.hooks_ & HOOK_FRAME) {
        component.framerPlace_ = static_cast<uint32_t>(framers_.size());
        framers_.push_back(&component);
        framerIdle_.push_back(0);
    }
    if (component.hooks_ & HOOK_LATE_FRAME) lateFramers_.push_back(&component);
    pendingCreate_.push_back(&component);
    // Outside a batch a component is created at once. Inside one, or while a batch's creation
    // hooks run, it joins the end of the walk in progress.
    if (batchDepth_ == 0 && !creating_) {
        ++batchDepth_;
        EndBatch();
    }
}

void World::EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ > 0) return;
    creating_ = true;
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i].Get();
        if (!c || c->created_) continue;
        c->created_ = true;
        c->OnCreate();
        if (!c->IsAlive()) continue;  // it destroyed itself while being created
        if (c->IsActiveAndEnabled()) CallEnable(*c);
        pendingStart_.push_back(c);
    }
    pendingCreate_.clear();
    creating_ = false;
}

void World::CallEnable(Component& c) {
    if (c.enabledCalled_ || !c.created_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
}

void World::CallDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::NotifyActiveChanged(SceneObject& object, bool nowActive) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.RefreshRunnable();
        if (!c.enabled_) continue;
        if (nowActive) {
            CallEnable(c);
        } else {
            CallDisable(c);
        }
    }
    // Deactivation stops the routines of every component of the object, enabled or not.
    if (!nowActive)
        for (auto& c : object.components_) routines_.StopAll(*c);
}

void World::NotifyEnabledChanged(Component& c) {
    c.RefreshRunnable();
    if (!c.object_->ActiveInHierarchy()) return;
    if (c.enabled_)
        CallEnable(c);
    else
        CallDisable(c);
}

void World::Destroy(SceneObject* object) {
    if (!object || object->beingDestroyed_) return;
    pendingDestroyObjects_.push_back(object);
    // Mark the subtree now so finders stop returning it; hooks run at the end of the frame.
    MarkBeingDestroyed(*object);
    if (!inFrame_ && batchDepth_ == 0) FlushDestroys();
}

void World::Destroy(SceneObject* object, float scaledDelay) {
    if (object) timedDestroys_.Add(object, time_.time + scaledDelay, routines_.frame + 1);
}

void World::MarkBeingDestroyed(SceneObject& object) {
    object.beingDestroyed_ = true;
    for (int i = 0; i < object.transform.ChildCount(); ++i) MarkBeingDestroyed(object.transform.GetChild(i)->Object());
}

void World::Destroy(Component* component) {
    if (!component) return;
    pendingDestroyComponents_.push_back(component);
    if (!inFrame_ && batchDepth_ == 0) FlushDestroys();
}

void World::DestroyNow(SceneObject* object) {
    if (!object->IsAlive()) return;
    object->beingDestroyed_ = true;
    object->PrefetchComponents();  // torn down below
    // Children first, so a child's OnDestroy still sees its parent.
    while (object->transform.ChildCount() > 0) {
        SceneObject& child = object->transform.GetChild(object->transform.ChildCount() - 1)->Object();
        DestroyNow(&child);
        child.transform.SetParent(nullptr, false);
    }
    for (auto& c : object->components_)
        if (c->IsAlive()) TearDown(*c);
    object->Invalidate();
    needsCompaction_ = true;
    ++deadComponents_;  // an object counts like a component toward the next sweep
}

void World::TearDown(Component& c) {
    CallDisable(c);
    c.OnDestroy();  // its routines end with its handle: the scheduler drops routines of gone owners
    c.Invalidate();
    if (c.runsRoutines_) routines_.OwnerGone();
    c.SetRunnable(false);
    needsCompaction_ = true;
    ++deadComponents_;
}

namespace {
// The destroyed things lie scattered and cold: the flush loads the ones this far ahead.
constexpr std::size_t FLUSH_AHEAD = 4;
}  // namespace

void World::FlushDestroys() {
    // Destroying may ask for more destruction; keep going until nothing is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Each round works on its own list (a hook run here may flush again, outside a frame);
        // an emptied list goes back as the pending one when nothing new came in, so the
        // capacity is reused frame after frame.
        std::vector<Ref<Component>> components;
        components.swap(pendingDestroyComponents_);
        for (std::size_t i = 0; i < components.size(); ++i) {
            // Three stages ahead: the component; then its object's list of components; then
            // the list itself, which the erase below searches.
            if (i + 2 * FLUSH_AHEAD < components.size()) {
                components[i + 2 * FLUSH_AHEAD].PrefetchAlive();
                components[i + 2 * FLUSH_AHEAD].Prefetch();
            }
            if (i + FLUSH_AHEAD < components.size())
                if (const Component* ahead = components[i + FLUSH_AHEAD].Get())
                    PrefetchLine(&ahead->object_->components_);
            if (i + FLUSH_AHEAD / 2 < components.size())
                if (const Component* ahead = components[i + FLUSH_AHEAD / 2].Get())
                    PrefetchLine(ahead->object_->components_.data());
            Component* c = components[i].Get();
            if (!c) continue;
            TearDown(*c);
            // A live object lists only live components; the frame loop's list still points at
            // this one until the next sweep, so its memory waits in the graveyard.
            auto& own = c->Object().components_;
            auto it = std::find_if(own.begin(), own.end(), [c](const auto& p) { return p.get() == c; });
            graveyard_.push_back(std::move(*it));
            own.erase(it);
        }
        components.clear();
        if (pendingDestroyComponents_.empty()) pendingDestroyComponents_.swap(components);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (i + FLUSH_AHEAD < objects.size()) {
                objects[i + FLUSH_AHEAD].PrefetchAlive();
                objects[i + FLUSH_AHEAD].Prefetch(4);  // through its list of components
            }
            SceneObject* o = objects[i].Get();
            if (!o) continue;
            DestroyNow(o);
            o->transform.SetParent(nullptr, false);
        }
        objects.clear();
        if (pendingDestroyObjects_.empty()) pendingDestroyObjects_.swap(objects);
    }
    RemoveDead();
}

namespace {
// How far ahead the sweeps below load: each step does little more than wait on one load.
constexpr std::size_t AHEAD = 32;

// Keeps the live entries of a list in order. Telling whether one is alive reads it, and the
// entries lie scattered over the heap, so the ones a few steps ahead are loaded meanwhile.
// `moved(component, from, to)` hears of each entry kept, for lists with data beside them.
template <class Moved>
void EraseDead(std::vector<Component*>& list, Moved moved) {
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count && list[i + AHEAD]) PrefetchLine(list[i + AHEAD]);
        Component* c = list[i];
        if (!c || !c->IsAlive()) continue;  // hook lists hold nulls too
        moved(*c, i, kept);
        list[kept++] = c;
    }
    list.resize(kept);
}
void EraseDead(std::vector<Component*>& list) {
    EraseDead(list, [](Component&, std::size_t, std::size_t) {});
}

}  // namespace

// The frame walk's idle marks move with their entries, and its components learn their new places.
void World::EraseDeadFramers() {
    EraseDead(framers_, [this](Component& c, std::size_t from, std::size_t to) {
        c.framerPlace_ = static_cast<uint32_t>(to);
        framerIdle_[to] = framerIdle_[from];
    });
    framerIdle_.resize(framers_.size());
}

namespace {
// Frees a list's components front to back, loading the ones ahead (deleting reads each one's
// vtable).
void FreeAll(std::vector<std::unique_ptr<Component>>& list) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count) PrefetchLine(list[i + AHEAD].get());
        list[i].reset();
    }
    list.clear();
}
}  // namespace

void World::RemoveDead(bool force) {
    if (!needsCompaction_) return;
    // Destroyed objects and components are already invisible (empty handles, not runnable); their
    // memory is reclaimed in batches, so a crowd losing people every frame costs no full sweep
    // per frame.
    const std::size_t threshold = components_.size() / 4 + 64;
    if (!force && deadComponents_ < threshold) return;
    needsCompaction_ = false;
    deadComponents_ = 0;
    EraseDead(components_, [](Component& c, std::size_t from, std::size_t to) {
        if (from != to) c.listPlace_ = static_cast<uint32_t>(to);
    });
    for (auto* list : {&fixedSteppers_, &lateFramers_}) EraseDead(*list);
    EraseDeadFramers();
    EraseDeadObjects();
    FreeAll(graveyard_);
}

// Components destroyed alone (a person's walking parts, dropped as a crowd takes the person in)
// are freed once the frame's destroys are done instead of at the next sweep, which in a crowded
// match comes seconds and thousands of them later: their places in the finders' list and the
// frame walk are emptied, and the sweep closes them up. Their memory goes to what is made next
// while it is still warm, and the match does not hold a sweep's worth of dead walkers. One in
// the fixed-step or late-frame walks, which keep no places, waits for the sweep. Every component
// in the graveyard still holds its places: a sweep empties the graveyard.
void World::FreeGraveyard() {
    const std::size_t count = graveyard_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count) {
            const Component* ahead = graveyard_[i + AHEAD].get();
            PrefetchLine(components_.data() + ahead->listPlace_);
            if (ahead->hooks_ & HOOK_FRAME) PrefetchLine(framers_.data() + ahead->framerPlace_);
        }
        std::unique_ptr<Component>& c = graveyard_[i];
        if (c->hooks_ & (HOOK_FIXED_STEP | HOOK_LATE_FRAME)) {
            if (kept != i) graveyard_[kept] = std::move(c);
            ++kept;
            continue;
        }
        components_[c->listPlace_] = nullptr;
        if (c->hooks_ & HOOK_FRAME) framers_[c->framerPlace_] = nullptr;
        c.reset();
    }
    graveyard_.resize(kept);
}

void World::EraseDeadObjects() {
    // A dead object is deleted with its components: the object's list of them and each of them
    // lie elsewhere on the heap, cold. Three stages ahead: the object; then, if it is dead, its
    // list; then the components on it.
    const std::size_t count = objects_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count) {
            const SceneObject* ahead = objects_[i + AHEAD].get();
            PrefetchLine(ahead);
            PrefetchLine(&ahead->components_);
        }
        if (i + AHEAD / 2 < count)
            if (const SceneObject* o = objects_[i + AHEAD / 2].get(); !o->IsAlive())
                PrefetchLine(o->components_.data());
        if (i + AHEAD / 4 < count)
            if (const SceneObject* o = objects_[i + AHEAD / 4].get(); !o->IsAlive()) o->PrefetchComponents();
        if (!objects_[i]->IsAlive()) continue;
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        ++kept;
    }
    objects_.resize(kept);
}

std::size_t World::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsAlive(); }));
}

bool World::IsFindable(const SceneObject& o) {
    return o.activeInHierarchy_ && !o.beingDestroyed_ && o.IsAlive();
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (*o->tag_ == tag && IsFindable(*o)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_)
        if (*o->tag_ == tag && IsFindable(*o)) found.push_back(o.get());
    return found;
}

SceneObject* World::FindRootByName(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->transform.Parent() && o->name_ == name && !o->beingDestroyed_) return o.get();
    return nullptr;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    assert(scenes_.count(name) && "a scene is registered before it is loaded");
    if (inFrame_) {
        pendingScene_ = name;
        hasPendingScene_ = true;
        return;
    }
    LoadSceneNow(name);
}

void World::LoadSceneNow(const std::string& name) {
    BeginBatch();
    DestroyRoots(/*keepMarked=*/true);
    pendingDestroyObjects_.clear();
    pendingDestroyComponents_.clear();
    RemoveDead(/*force=*/true);
    std::erase_if(pendingStart_, [](const Ref<Component>& c) { return !c; });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnSceneUnloaded();
    activeScene_ = name;
    ++sceneLoads_;
    scenes_.at(name)(*this);
    EndBatch();
}

void World::RunStartHooks() {
    if (pendingStart_.empty()) return;
    // A start hook may add components; those start next frame. The list walked is a member, so
    // both lists keep their room from frame to frame.
    std::vector<Ref<Component>>& waiting = starting_;
    waiting.swap(pendingStart_);
    // The new components lie scattered and cold: the walk loads the handle slots and components
    // of the ones a few places ahead, the objects of the ones nearer, and the pose of the parent
    // of the next ones (a start hook placing something at its object reads it: a capture puff
    // on its person).
    constexpr std::size_t NEXT = 2, NEAR = 4, FAR = 8;
    const std::size_t count = waiting.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + FAR < count) {
            waiting[i + FAR].PrefetchAlive();
            waiting[i + FAR].Prefetch();
        }
        if (i + NEAR < count)
            if (const Component* ahead = waiting[i + NEAR].Get()) PrefetchLines(ahead->object_, 2);  // to its parent
        if (i + NEXT < count)
            if (const Component* ahead = waiting[i + NEXT].Get())
                if (const Transform* parent = ahead->object_->transform.Parent()) parent->PrefetchPose();
        Component* c = waiting[i].Get();
        if (!c || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            pendingStart_.push_back(c);  // starts when it is first enabled
            continue;
        }
        c->started_ = true;
        c->RefreshRunnable();
        c->OnStart();
    }
    waiting.clear();
}

template <void (Component::*Hook)()>
void World::CallEach(std::vector<Component*>& list, const std::vector<uint8_t>* idle) {
    // Components added by a hook wait for the next pass: walk only what was there.
    const std::size_t count = list.size();
    // The components lie scattered on the heap and the walk is memory-bound: ask for the ones a
    // few steps ahead while this one runs, their first two cache lines (the flag read here, and
    // what a short hook reads past the component's own fields).
    constexpr std::size_t AHEAD = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count && !(idle && (*idle)[i + AHEAD])) PrefetchLines(list[i + AHEAD], 2);
        if (idle && (*idle)[i]) continue;
        Component* c = list[i];
        if (!c) continue;
        if (c->runnable_) (c->*Hook)();
        // A destroyed component stays listed until the next sweep; walks after this one skip it
        // without loading it.
        else if (!c->IsAlive())
            list[i] = nullptr;
    }
}

void World::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        CallEach<&Component::OnFixedStep>(fixedSteppers_);
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFixedStep(time_.fixedDeltaTime);
        ++routines_.fixedStep;
        routines_.Resume(RoutineScheduler::enPhase::FIXED_STEP);
        time_.inFixedStep = false;
    }
}

void World::Step(float frameDuration) {
    MakeCurrent();
    inFrame_ = true;
    ++routines_.frame;
    ++time_.frameCount;
    float real = std::min(frameDuration, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.realTime += real;
    time_.time += time_.deltaTime;

    Input::BeginFrame();
    RunStartHooks();
    RunFixedSteps();

    // By index: a hook a service runs may add a service (the first animator of a world adds the
    // one that steps animators), which joins the walk.
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFrameBegin();
    CallEach<&Component::OnFrame>(framers_, &framerIdle_);
    routines_.Resume(RoutineScheduler::enPhase::FRAME);
    if (!timedDestroys_.Empty()) {
        timedDestroys_.TakeDue(time_.time, routines_.frame, dueDestroys_);
        for (const Ref<SceneObject>& object : dueDestroys_)
            if (SceneObject* o = object.Get()) Destroy(o);
        dueDestroys_.clear();
    }
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnAfterFrameHooks();
    CallEach<&Component::OnLateFrame>(lateFramers_);
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnDraw();
    routines_.inEndOfFrame = true;
    routines_.Resume(RoutineScheduler::enPhase::END_OF_FRAME);
    routines_.inEndOfFrame = false;

    inFrame_ = false;
    FlushDestroys();
    FreeGraveyard();
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        LoadSceneNow(pendingScene_);
    }
}

void World::RunFrames(int frames, float frameDuration) {
    for (int i = 0; i < frames; ++i) Step(frameDuration);
}

}  // namespace eng
