#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/World.h"
#include "engine/ui/UiService.h"

namespace eng {

float Canvas::ScaleFactorFor(const glm::vec2& screen) const {
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) || !(screen.y > 0.0f))
        return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatch) {
        case enScreenMatch::EXPAND:
            return std::min(byWidth, byHeight);
        case enScreenMatch::SHRINK:
            return std::max(byWidth, byHeight);
        case enScreenMatch::MATCH_WIDTH_OR_HEIGHT:
            break;
    }
    // Blended in log space, so halfway between ×2 and ×0.5 is ×1 and not ×1.25.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

UiService& Canvas::Ui() const {
    if (!ui_) ui_ = &UiService::Of(GetWorld());
    return *ui_;
}

glm::vec2 Canvas::ScreenSize() const {
    return Ui().ScreenSize();
}

RectFrame Canvas::RootFrame() const {
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactorFor(screen);
    RectFrame f;
    f.pivot = glm::vec2(0.0f);
    f.size = screen / scale;
    f.localToScreen = glm::scale(glm::mat4(1.0f), {scale, scale, 1.0f});
    return f;
}

void Canvas::OnEnable() {
    Ui().Register(this);
}
void Canvas::OnDisable() {
    if (auto* ui = GetWorld().GetService<UiService>()) ui->Unregister(this);
}

}  // namespace eng
