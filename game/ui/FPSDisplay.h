#pragma once
#include <array>

#include "engine/ui/ImmediateGui.h"

namespace game {

// The frame time and rate in the top-left corner, for development builds: an exponential moving
// average of the unscaled frame duration (it starts at 0, so the first readings show about ten
// times the real rate and settle over a few dozen frames).
class FPSDisplay : public eng::GuiComponent {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnGui(eng::ImmediateGui& gui) override;

    float DeltaTime() const { return deltaTime; }
    // The label's text for the current average, e.g. "16.7 ms (60 fps)".
    const char* Label();

private:
    float deltaTime = 0.0f;
    eng::GuiStyle style;
    eng::GuiRect rect;
    std::array<char, 48> text{};
};

}  // namespace game
