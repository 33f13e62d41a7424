#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A multicast event carrying ARGS to its listeners. Listeners run in the order they were added;
// Invoke walks a copy, so a listener that adds another, or rebinds the event (removes all and
// adds one), does not disturb the walk in progress.
template <class... Args>
class BasicEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

// The parameterless event of the match's moments and the controls' clicks.
using Event = BasicEvent<>;

}  // namespace eng
