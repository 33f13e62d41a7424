/*
 * Carries the agent in a straight line towards its destination, one step a frame.
 */
#include "game/crowd/seam/Navigation.h"

#include <glm/geometric.hpp>

#include "engine/time/Time.h"

namespace game::seam {

void InterpolatingNavAgent::OnFrame() {
    if (!hasPath_ || reached_) return;
    eng::Transform& t = GetTransform();
    const glm::vec3 here = t.Position();
    const glm::vec3 to = destination - here;
    const float left = glm::length(to);
    const float step = speed * eng::Time::DeltaTime();
    // Snapping onto the destination for the last step prevents overshoot and keeps a zero distance
    // out of the division below.
    if (left <= step || left < 0.1f) {
        t.SetPosition(destination);
        reached_ = true;
        return;
    }
    t.SetPosition(here + to * (step / left));
}

}  // namespace game::seam
