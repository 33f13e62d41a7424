#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace game {

// Developer tool for the grid: a click on the scene (a press released without a drag) casts the
// main camera's ray through the pointer and sends the path client (PathFindClient::Instance()) to
// the grid cell nearest the point it hits.
class GridClickMover : public eng::Component {
public:
    static constexpr float CLICK_SLOP = 8.0f;           // pixels a press may travel and still be a click
    static constexpr float MAX_RAY_DISTANCE = 2000.0f;  // world units

    std::function<void()> onClick;  // after a click sent the client on its way

    void OnFrame() override;

    // Sends the client to the cell under SCREEN (pixels, origin bottom-left). False when there is
    // no camera, grid or client, or the ray hits nothing.
    bool ClickAt(const glm::vec2& screen);

private:
    bool pressed_ = false;
    bool dragged_ = false;
    int pressId_ = 0;
    glm::vec2 pressAt_{0.0f};
};

}  // namespace game
