#pragma once
#include "engine/scene/Component.h"

namespace game {

// Counts the game time since the last full-screen ad. One timer serves the whole run: it survives
// scene reloads, and the copies that later loads bring remove themselves. It counts scaled time
// at the end of every frame, so a paused game adds nothing; menus and end screens count.
class AdsTimer : public eng::Component {
public:
    float adTime = 120.0f;  // no rule reads it; the win screen's rule holds its own 120 s
    float currentTime = 0.0f;

    static inline AdsTimer* singleton = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    eng::Routine SendAds();
};

}  // namespace game
