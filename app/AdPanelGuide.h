#pragma once
#include "app/ScreenGuide.h"

namespace eng {
class Animator;
}

namespace app {

// Autoplay on the ad flow's panels, as a player who wants the reward: "OK" on the question, the
// result panels' "OK" once read, and "Close" on a loading panel that waits too long for a video.
class AdPanelGuide final : public ScreenGuide {
public:
    static constexpr int TAP_PAUSE_FRAMES = 20;          // a tap has its effect before the next one
    static constexpr int LOADING_PATIENCE_FRAMES = 600;  // past the network's own 7.75 s

    bool Act(eng::World& world) override;

private:
    // Taps BUTTON of PANEL once the panel has fully come in.
    bool TapWhenIn(const eng::Animator& panel, const char* button);

    int pause_ = 0;
    int loadingFrames_ = 0;
};

}  // namespace app
