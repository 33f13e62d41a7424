#pragma once
// A list of listeners a control calls when something happens to it (a click, a changed text).
// Listeners run in the order they were added. A listener may rebind the event while it runs
// (remove all, add another): the call in progress still runs the list it started with.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Listener> running = listeners_;  // a listener may rebind the event
        for (const Listener& listener : running) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
