#pragma once
#include "game/control/ScreenImage.h"

namespace game {

// A screen image kept as plain values: an unrotated, unscaled overlay rectangle in screen pixels.
// Headless runs and tests use it where no drawn image exists.
class ScreenImageRecord : public ScreenImage {
public:
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 size{100.0f};

    glm::vec3 Position() const override { return position; }
    void SetPosition(const glm::vec3& screen) override { position = screen; }
    void SetEulerAngles(const glm::vec3& degrees) override { eulerAngles = degrees; }
    glm::vec4 Color() const override { return color; }
    void SetColor(const glm::vec4& rgba) override { color = rgba; }
    glm::vec2 RectSize() const override { return size; }
    bool ScreenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const override {
        local = screen - glm::vec2(position);
        return true;
    }
};

}  // namespace game
