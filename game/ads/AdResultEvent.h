#pragma once
#include "engine/scene/Event.h"

namespace game {

// The event an ad result is announced on. The scene may place listeners of its own (`scene`);
// the flow adds its own while running and rebinds them for each request, which leaves the
// scene's listeners in place. The scene's listeners run first.
class AdResultEvent {
public:
    eng::Event scene;

    void AddListener(eng::Event::Listener listener) { runtime_.AddListener(std::move(listener)); }
    // Removes the listeners added while running; the scene's stay.
    void RemoveAllListeners() { runtime_.RemoveAllListeners(); }
    std::size_t ListenerCount() const { return scene.ListenerCount() + runtime_.ListenerCount(); }

    void Invoke() const {
        scene.Invoke();
        runtime_.Invoke();
    }

private:
    eng::Event runtime_;
};

}  // namespace game
