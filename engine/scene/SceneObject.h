#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/Prefetch.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Handle.h"
#include "engine/scene/HookMask.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class World;

// A named thing in the scene: a transform, a tag, a layer, an active flag and components.
// Create with World::CreateObject; destroy with World::Destroy (deferred to the frame's end).
class SceneObject final : public HandleOwner {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();

    // Each object starts on a cache line: the passes over thousands of people read and write
    // every one's pose, which then sits in the object's first line (see Transform::POSE_BYTES).
    static constexpr std::size_t LINE = 64;
    static void* operator new(std::size_t size) { return ::operator new (size, std::align_val_t{LINE}); }
    static void operator delete(void* block) noexcept { ::operator delete (block, std::align_val_t{LINE}); }

    Transform transform;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return *tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Objects kept across loads survive a scene reload (only root objects can be kept).
    void KeepAcrossLoads() { keepAcrossLoads_ = true; }
    bool KeptAcrossLoads() const { return keepAcrossLoads_; }
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    World& GetWorld() const { return world_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth-first; includes inactive children when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // An object's components, in the order added.
    using ComponentList = std::vector<std::unique_ptr<Component>>;
    const ComponentList& Components() const { return components_; }
    // Starts loading every component, so that a run of lookups on a cold object waits on them
    // together instead of one after another; only a hint.
    void PrefetchComponents() const {
        for (const auto& c : components_) PrefetchLine(c.get());
    }
    // Starts loading the object's own lines (its name, transform and list of components), the
    // first stage of reading a cold object; then the list itself, once those have come, a stage
    // before PrefetchComponents. Only hints.
    void PrefetchObject() const {
        const auto first = reinterpret_cast<std::uintptr_t>(this) / 64;
        const auto last = (reinterpret_cast<std::uintptr_t>(this) + sizeof(SceneObject) - 1) / 64;
        PrefetchLines(this, static_cast<int>(last - first + 1));
    }
    void PrefetchComponentList() const { PrefetchLine(components_.data()); }

private:
    friend class Transform;
    friend class World;
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    Component* Attach(std::unique_ptr<Component> component, uint8_t hooks, uint16_t kind);

    World& world_;
    std::string name_;
    // Tags are few and shared by many objects: each is kept once, for the process, and an object
    // points at its own.
    static const std::string& Untagged();
    const std::string* tag_ = &Untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool beingDestroyed_ = false;
    ComponentList components_;
};

// The hooks T overrides: naming T's member gives Component's own unless T (or a base between)
// declares one.
template <class T>
constexpr uint8_t HooksOf() {
    using Hook = void (Component::*)();
    return (std::is_same_v<decltype(&T::OnFixedStep), Hook> ? 0 : HOOK_FIXED_STEP) |
           (std::is_same_v<decltype(&T::OnFrame), Hook> ? 0 : HOOK_FRAME) |
           (std::is_same_v<decltype(&T::OnLateFrame), Hook> ? 0 : HOOK_LATE_FRAME) |
           (std::is_same_v<decltype(&T::OnRunnableChanged), Hook> ? 0 : HOOK_RUNNABLE_CHANGED);
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    return static_cast<T*>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), HooksOf<T>(), ComponentKindOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* typed = ComponentCast<T>::From(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* typed = ComponentCast<T>::From(c.get())) found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform.ChildCount(); ++i)
        if (T* found = transform.GetChild(i)->Object().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

}  // namespace eng
