#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <set>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eng {
namespace {
// Most objects carry one or two components (a person's look, a capture puff), a few half a dozen
// (a person): a list makes room for two at its first component, then grows four times at a go.
constexpr std::size_t FIRST_COMPONENT_ROOM = 2;
constexpr std::size_t COMPONENT_ROOM_GROWTH = 4;
}  // namespace

SceneObject::SceneObject(World& world, std::string name) : transform(*this), world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

const std::string& SceneObject::Untagged() {
    static const std::string untagged = "Untagged";
    return untagged;
}

void SceneObject::SetTag(std::string tag) {
    static std::set<std::string, std::less<>> tags;  // a node-based set: the strings never move
    if (tag == Untagged()) {
        tag_ = &Untagged();
        return;
    }
    tag_ = &*tags.insert(std::move(tag)).first;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    Transform* parent = transform.Parent();
    bool now = activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        world_.NotifyActiveChanged(*this, now);
    }
    for (int i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i)->Object().RefreshActiveInHierarchy();
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, uint8_t hooks, uint16_t kind) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->hooks_ = hooks;
    raw->kind_ = kind;
    // Growing one doubling at a time cost a person four allocations and three frees; room for
    // eight from the first cost a look or a puff 48 bytes it never used.
    if (components_.size() == components_.capacity())
        components_.reserve(std::max(FIRST_COMPONENT_ROOM, COMPONENT_ROOM_GROWTH * components_.capacity()));
    components_.push_back(std::move(component));
    raw->OnAttached();
    world_.RegisterComponent(*raw);
    return raw;
}

}  // namespace eng
