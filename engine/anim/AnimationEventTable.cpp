/*
 * Keeps named handlers in a flat list, so a name is looked up once and then called by index until
 * the version changes, which happens when a name is added or removed but not when a handler is
 * replaced.
 */
#include "engine/anim/AnimationEventTable.h"

namespace eng {

void AnimationEventTable::Register(std::string method, Handler handler, Component* owner) {
    Entry entry{std::move(method), std::make_shared<const Handler>(std::move(handler)), owner, owner != nullptr};
    const int found = Find(entry.method);
    if (found >= 0) {
        entries_[found] = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
        ++version_;
    }
}

void AnimationEventTable::Unregister(std::string_view method) {
    const int found = Find(method);
    if (found < 0) return;
    // Later entries move down one, so indices held for them go stale.
    entries_.erase(entries_.begin() + found);
    ++version_;
}

int AnimationEventTable::Find(std::string_view method) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].method == method) return static_cast<int>(i);
    return -1;
}

bool AnimationEventTable::Call(int index, int intArgument) const {
    const Entry& e = entries_[index];
    // hasOwner tells a dead owner from a handler registered without one.
    if (e.hasOwner && !e.owner) return false;
    // Held while it runs: the handler may replace or unregister itself, or move the table.
    const std::shared_ptr<const Handler> handler = e.handler;
    if (*handler) (*handler)(intArgument);
    return true;
}

}  // namespace eng
