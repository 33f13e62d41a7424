/*
 * Smooths the frame time on each frame and draws it as text in a strip that is laid out once at
 * the start.
 */
#include "game/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiService.h"

namespace game {

void FPSDisplay::OnStart() {
    const glm::vec2 screen = eng::UiService::Of(GetWorld()).ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    // Integer arithmetic: a height of 1080 gives 2160 / 100 = 21 for both the strip and the font.
    rect = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    style.alignment = eng::enTextAnchor::UPPER_LEFT;
    style.fontSize = h * 2 / 100;
    style.textColor = {0.0f, 0.0f, 0.5f, 1.0f};
}

void FPSDisplay::OnFrame() {
    // Closes a tenth of the gap each frame: from 0, steady 16 ms frames read 1.6, then 3.04 ms.
    deltaTime += (eng::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

const char* FPSDisplay::Label() {
    std::snprintf(text.data(), text.size(), "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
    return text.data();
}

void FPSDisplay::OnGui(eng::ImmediateGui& gui) {
    gui.Label(rect, Label(), style);
}

}  // namespace game
