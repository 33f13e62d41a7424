#pragma once
#include <functional>
#include <vector>

namespace eng {

// A parameterless multicast event. Listeners run in the order they were added; Invoke walks a
// copy, so a listener that adds another does not disturb the walk in progress.
class Event {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke() const {
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot) listener();
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace eng
